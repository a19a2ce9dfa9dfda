// Every dialog the program makes: how it is opened, and for each field that takes input
// (a date, a number, a relation number, a period, a file, a text) a value its check
// refuses, where it has one, and a good one that differs from what it shows, through every
// way out of the dialog - Tab, a click on another field, its buttons, its window's close
// button, the window made inactive and active again, the navigator's check mark - and
// every way back: "Annuleren", Escape once and twice, Escape after Tab, the navigator's x,
// after "+" too. A refused value is told, kept and never stored, and the dialog's run does
// not start; a good one is stored once (a dialog that edits a record) or taken by its
// run; a way back stores, judges and tells nothing, and leaves the record shown as stored.
// A record made on the spot from journal entry or a picker is walked through every way
// with a record typed (nieuwRecord). Dialogs that take no typing, those that cannot be
// walked here and the bases no one opens by themselves are named with the reason. The
// list is checked against the dialog classes of the source tree, so a new dialog without
// a row here fails.

#include "app/DlgHerstel.h"
#include "app/DlgNieuw.h"
#include "app/FrmEersteWachtwoord.h"
#include "app/Inloggen.h"
#include "app/NorvekHoofdScherm.h"
#include "app/PaginaTabel.h"
#include "banking/ui/FrmBekClieOp.h"
#include "banking/ui/FrmClpInvoer.h"
#include "banking/ui/FrmOnderhoudRekeningnummersAlgemeen.h"
#include "banking/ui/FrmUitvoerenInlezenBankafschriften.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/FrmEdit.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "data/ui/FrmLookup.h"
#include "data/ui/FrmRelatieZoek.h"
#include "data/ui/FrmSelecties.h"
#include "exchange/StandAnd.h"
#include "exchange/ui/FrmArchief.h"
#include "exchange/ui/FrmDivKopAndFin.h"
#include "exchange/ui/FrmUitvoerenBoekhoudingenVerplaatsen.h"
#include "journal/JournaalInvoer.h"
#include "journal/ui/FrmMutAfsInv.h"
#include "journal/ui/FrmZoekenJournaal.h"
#include "journal/ui/TbsMutInvMut.h"
#include "masterdata/ui/FrmActieDocumentToevoegen.h"
#include "masterdata/ui/FrmEditDocument.h"
#include "masterdata/ui/FrmPrtGrbSchema.h"
#include "masterdata/ui/FrmPrtRelatieSchema.h"
#include "masterdata/ui/FrmSelectieDocument.h"
#include "masterdata/ui/FrmUitvoerenExportCrediteuren.h"
#include "masterdata/ui/FrmUitvoerenExportDebiteuren.h"
#include "masterdata/ui/FrmUitvoerenExportVasteActiva.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "masterdata/ui/TbsVast.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "reports/ui/FrmEditGrootboekNotities.h"
#include "reports/ui/FrmZoekenDebMut.h"
#include "reports/ui/FrmZoekenGrbMut.h"
#include "support/EchteToetsen.h"
#include "support/Invoerwegen.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"
#include "vat_assets_closing/ui/AfsluitingKeuzes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// What a dialog is to the walk.
enum class Soort {
    Invoer,     // walked here: it has fields with a check of their own
    Gewoon,     // takes input, but no field of it has a check of its own (said why)
    GeenInvoer, // takes no input: a message, a view, a picker without an edit
    Raster,     // its input is a grid, walked with the grids
    Eigen,      // walked by a test function of its own (said which)
    Basis,      // a base of other dialogs, never opened by itself
};

struct Dialoog {
    QString klasse;
    QString geopend; // how the program opens it
    Soort soort = Soort::GeenInvoer;
    QString reden;   // why it is not walked, or what its fields hold
    // Makes it, shown beside the main window, on a bookkeeping that has what it shows.
    std::function<QDialog *(TNorvekHoofdScherm &hs)> openen;
    // Its buttons that carry out (OK, Start) and that drop what was typed (Annuleren),
    // by their caption.
    QStringList uitvoeren;
    QStringList laten;
    // Its record lives in the statement database.
    bool bankDb = false;
    // The record and field of an edit the dialog fills and stores itself.
    std::function<std::pair<Tabel *, QString>(QWidget *veld)> binding;
};

// The other bookkeeping of the copy dialogs: a copy of the walk's own, opened once, closed
// with the walk.
std::unique_ptr<TStandAnd> g_ander;
std::unique_ptr<QTemporaryDir> g_anderMap;

TStandAnd &andereBoekhouding()
{
    if (!g_ander) {
        g_anderMap = std::make_unique<QTemporaryDir>();
        g_ander = std::make_unique<TStandAnd>();
        const QString pad = g_anderMap->filePath(u"Ander.mdb"_s);
        QFile::copy(Hoofdscherm().HuidigeBoekhouding, pad);
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
        AndereBoekhoudingOpenen(*g_ander, pad);
    }
    return *g_ander;
}

QDialog *toon(QDialog *d)
{
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    MaakActief(d);
    LaatGebeuren();
    return d;
}

const QList<Dialoog> &dialogen()
{
    static const QList<Dialoog> lijst = [] {
        QList<Dialoog> d;
        const auto invoer = [&d](const char *klasse, const char *geopend, std::function<QDialog *(TNorvekHoofdScherm &)> openen,
                                 QStringList uitvoeren, QStringList laten, const char *reden = "") {
            Dialoog x;
            x.klasse = QString::fromLatin1(klasse);
            x.geopend = QString::fromUtf8(geopend);
            x.soort = Soort::Invoer;
            x.reden = QString::fromUtf8(reden);
            x.openen = std::move(openen);
            x.uitvoeren = std::move(uitvoeren);
            x.laten = std::move(laten);
            d << x;
            return &d.last();
        };
        const auto zonder = [&d](Soort soort, const char *klasse, const char *geopend, const char *reden) {
            Dialoog x;
            x.klasse = QString::fromLatin1(klasse);
            x.geopend = QString::fromUtf8(geopend);
            x.soort = soort;
            x.reden = QString::fromUtf8(reden);
            d << x;
        };

        // ---- dialogs with fields that have a check of their own ----
        invoer("TFrmClpInvoer", "SEPA, Invoeren: \"Selecteren facturen\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmClpInvoer(false, QDate(2024, 3, 1), &hs)); },
               {u"Start verwerking"_s}, {u"Annuleren"_s});
        invoer("TFrmMutAfsInv", "Invoeren mutaties: after a purchase line on a fixed-asset account",
               [](TNorvekHoofdScherm &hs) {
                   auto *d = new TFrmMutAfsInv(&hs);
                   d->KostenplaatsInstellen(0);
                   return toon(d);
               },
               {u"Ok"_s}, {u"Annuleren"_s});
        invoer("TFrmBekClieOp2", "Invoeren mutaties: \"SEPA-verwerking inlezen\" (bank book)",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmBekClieOp2(2, &hs)); }, {u"Ok"_s}, {u"Annuleren"_s});
        invoer("TFrmActieDocumentToevoegen", "a document column's menu: \"Document toevoegen\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmActieDocumentToevoegen(&hs)); }, {u"OK"_s},
               {u"Annuleren"_s});
        invoer("TFrmEditDocument", "a document column's menu: \"Document wijzigen\"",
               [](TNorvekHoofdScherm &hs) {
                   DataDocumenten().QueryDocumentenOpenen(1, 1);
                   auto *d = new TFrmEditDocument(&hs);
                   d->ModusInstellen(&DataDocumenten().QueryDocumenten, TFrmEdit::Wijzigen);
                   return toon(d);
               },
               {u"OK"_s}, {u"Annuleren"_s});
        Dialoog *notities = invoer("TFrmEditGrootboekNotities", "Bekijken, Grootboekmutaties and Kolommen: \"Notities\"",
               [](TNorvekHoofdScherm &hs) {
                   StandJet().TableAGrb.locate(u"Nummer"_s, 4500);
                   auto *d = new TFrmEditGrootboekNotities(&hs);
                   d->Jaar = 0;
                   d->ModusInstellen(&StandJet().TableAGrb, TFrmEdit::Wijzigen);
                   return toon(d);
               },
               {u"OK"_s}, {u"Annuleren"_s});
        notities->binding = [](QWidget *veld) -> std::pair<Tabel *, QString> {
            if (veld->objectName() == u"DBMemoNotities")
                return {&StandJet().TableAGrb, u"Notities"_s};
            return {};
        };
        Dialoog *rek = invoer(
            "TFrmOnderhoudRekeningnummersAlgemeen", "Inlezen elektronische bankafschriften: \"Rekeningnummers algemeen\"",
            [](TNorvekHoofdScherm &hs) { return toon(new TFrmOnderhoudRekeningnummersAlgemeen(&hs)); }, {}, {});
        rek->bankDb = true;

        // ---- dialogs that run one task from what is typed: number and relation-number
        // ranges, files and folders, texts; the run takes a good value ----
        const auto zonderVoorbeeld = [](auto *d) {
            d->toonVoorbeeld = [](const PaginaModel &, const RapportInstellingen &) {};
            return toon(d);
        };
        invoer("TFrmPrtGrbSchema", "Vaste gegevens, Grootboek: \"Printen\"",
               [zonderVoorbeeld](TNorvekHoofdScherm &hs) { return zonderVoorbeeld(new TFrmPrtGrbSchema(&hs)); },
               {u"Start printen"_s}, {u"Annuleren"_s}, "account numbers of a range, each a picker edit");
        invoer("TFrmPrtDebSchema", "Vaste gegevens, Debiteuren: \"Printen\"",
               [zonderVoorbeeld](TNorvekHoofdScherm &hs) { return zonderVoorbeeld(new TFrmPrtDebSchema(&hs)); },
               {u"Start printen"_s}, {u"Annuleren"_s}, "relation numbers of a range");
        invoer("TFrmPrtCreSchema", "Vaste gegevens, Crediteuren: \"Printen\"",
               [zonderVoorbeeld](TNorvekHoofdScherm &hs) { return zonderVoorbeeld(new TFrmPrtCreSchema(&hs)); },
               {u"Start printen"_s}, {u"Annuleren"_s}, "relation numbers of a range");
        invoer("TFrmUitvoerenExportDebiteuren", "Vaste gegevens, Debiteuren: \"Exporteren\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmUitvoerenExportDebiteuren(&hs)); }, {u"OK"_s},
               {u"Annuleren"_s}, "relation numbers of a range and a file name");
        invoer("TFrmUitvoerenExportCrediteuren", "Vaste gegevens, Crediteuren: \"Exporteren\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmUitvoerenExportCrediteuren(&hs)); }, {u"OK"_s},
               {u"Annuleren"_s}, "relation numbers of a range and a file name");
        invoer("TFrmUitvoerenExportVasteActiva", "Vaste gegevens, Afschrijvingen: \"Exporteren\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmUitvoerenExportVasteActiva(&hs)); }, {u"OK"_s},
               {u"Annuleren"_s}, "two depreciation groups chosen from a list and a file name");
        invoer("TFrmArchiefIn", "Bestand: \"Boekhouding archiveren\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmArchiefIn(&hs)); }, {}, {u"Annuleren"_s},
               "file names and a password twice; \"Archiveren\" waits for all of them, so one field alone runs nothing");
        invoer("TFrmArchiefUit", "Bestand: \"Boekhouding uit archief terugplaatsen\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmArchiefUit(&hs)); }, {}, {u"Annuleren"_s},
               "an archive, a folder and the password; \"Terugplaatsen\" waits for an archive that exists");
        invoer("TFrmUitvoerenBoekhoudingenVerplaatsen", "Bestand: \"Boekhoudingen verplaatsen\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmUitvoerenBoekhoudingenVerplaatsen(&hs)); }, {},
               {u"Annuleren"_s}, "two folders; the run waits for both to exist");
        invoer("TDlgNieuw", "Bestand: \"Nieuwe boekhouding\"", [](TNorvekHoofdScherm &hs) { return toon(new TDlgNieuw(&hs)); },
               {}, {u"Annuleren"_s}, "source and target file; \"Aanmaken\" waits for a source that exists");
        invoer("TDlgHerstel", "Bestand: \"Herstellen\"", [](TNorvekHoofdScherm &hs) { return toon(new TDlgHerstel(&hs)); }, {},
               {u"Annuleren"_s}, "the file to repair; \"Repareren\" waits for one that exists");
        invoer("TInloggen", "the program's start", [](TNorvekHoofdScherm &hs) { return toon(new TInloggen(&hs)); },
               {u"Doorgaan"_s}, {u"Afsluiten"_s}, "user name and password, checked together");
        invoer("TFrmEersteWachtwoord", "the first start, without a users database",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmEersteWachtwoord(&hs)); }, {}, {u"Afsluiten"_s},
               "a password twice; OK waits for both to be the same");
        invoer("TFrmUitvoerenInlezenBankafschriften", "Inlezen elektronische bankafschriften: \"Inlezen\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmUitvoerenInlezenBankafschriften(&hs)); }, {u"OK"_s},
               {u"Annuleren"_s}, "the bank code (a list) and the file, which the run reads");
        invoer("TFrmZoekenJournaal", "Invoeren mutaties: \"Zoeken in journaalmutaties\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmZoekenJournaal(&hs)); }, {u"Zoeken"_s}, {},
               "the text to look for; nothing is stored");
        invoer("TFrmZoekenGrbMut", "Bekijken, Grootboekmutaties: \"Zoeken\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmZoekenGrbMut(&hs)); }, {u"Zoeken"_s}, {},
               "the text to look for; nothing is stored");
        invoer("TFrmZoekenDebMut", "Bekijken, Debiteuren: \"Zoeken\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmZoekenDebMut(&hs)); }, {u"Zoeken"_s}, {},
               "the text to look for; nothing is stored");
        invoer("TFrmZoekenCreMut", "Bekijken, Crediteuren: \"Zoeken\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmZoekenCreMut(&hs)); }, {u"Zoeken"_s}, {},
               "the text to look for; nothing is stored");
        invoer("TFrmDebiteurZoek", "Vaste gegevens, Debiteuren: \"Zoeken\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmDebiteurZoek(&hs)); }, {u"Zoeken"_s}, {},
               "a part of a name or address to look for; nothing is stored");
        invoer("TFrmCrediteurZoek", "Vaste gegevens, Crediteuren: \"Zoeken\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmCrediteurZoek(&hs)); }, {u"Zoeken"_s}, {},
               "a part of a name or address to look for; nothing is stored");
        const auto kiezer = [&invoer](const char *klasse, std::function<QDialog *(TNorvekHoofdScherm &)> openen) {
            invoer(klasse, "F3, F4 or F5 in a number field or column", std::move(openen), {u"Selecteren"_s}, {u"Sluiten"_s},
                   "a search text that moves the list; nothing is stored");
        };
        kiezer("TFrmSelectieGrbNaam", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieGrbNaam(&hs)); });
        kiezer("TFrmSelectieGrbNummer", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieGrbNummer(&hs)); });
        kiezer("TFrmSelectieDebNaam", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieDebNaam(&hs)); });
        kiezer("TFrmSelectieDebNummer", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieDebNummer(&hs)); });
        kiezer("TFrmSelectieCreNaam", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieCreNaam(&hs)); });
        kiezer("TFrmSelectieCreNummer", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieCreNummer(&hs)); });
        kiezer("TFrmSelectieKstPNaam", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieKstPNaam(&hs)); });
        kiezer("TFrmSelectieKstPNummer", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieKstPNummer(&hs)); });
        kiezer("TFrmSelectieDocument", [](TNorvekHoofdScherm &hs) { return toon(new TFrmSelectieDocument(&hs)); });
        const auto periodeKiezer = [&invoer](const char *klasse, std::function<TFrmLookup *(TNorvekHoofdScherm &)> maak) {
            invoer(klasse, "the button of a period or year field",
                   [maak](TNorvekHoofdScherm &hs) {
                       TFrmLookup *d = maak(hs);
                       d->VulLijst(PeriodeRegels(1, 12));
                       return toon(d);
                   },
                   {u"Selecteren"_s}, {u"Sluiten"_s}, "a period typed to move the list; nothing is stored");
        };
        periodeKiezer("TFrmLookup", [](TNorvekHoofdScherm &hs) { return new TFrmLookup(&hs); });
        periodeKiezer("TFrmLookupPeriode", [](TNorvekHoofdScherm &hs) { return new TFrmLookupPeriode(&hs); });
        periodeKiezer("TFrmLookupPeriodeNaar", [](TNorvekHoofdScherm &hs) { return new TFrmLookupPeriodeNaar(&hs); });
        invoer("RapportVoorbeeld", "every print's preview",
               [](TNorvekHoofdScherm &hs) {
                   PaginaModel model;
                   model.titel = u"Wandeling"_s;
                   model.paginas.resize(3);
                   return toon(new RapportVoorbeeld(model, RapportInstellingen(), &hs));
               },
               {}, {}, "the page number (a spin box that takes only a page there is) and the zoom");

        // ---- dialogs that take input and cannot be walked here ----
        // On a copy of the bookkeeping as the other one. Their runs copy it into this one, which
        // the rows after read: "Kopiëren" and "Consolideren" are left out of the walk.
        invoer("TFrmDivKopAndFin", "Diversen, Kopiëren andere boekhouding: \"Kopiëren financiele gegevens\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmDivKopAndFin(andereBoekhouding(), &hs)); }, {},
               {u"Afsluiten"_s}, "the source and target year (picker edits)");
        invoer("TFrmDivKopAndCon", "Diversen, Kopiëren andere boekhouding: \"Consolideren\"",
               [](TNorvekHoofdScherm &hs) { return toon(new TFrmDivKopAndCon(andereBoekhouding(), &hs)); }, {},
               {u"Afsluiten"_s}, "the source and target year (picker edits)");
        zonder(Soort::Gewoon, "TFrmDivKopAndGrb", "Diversen, Kopiëren andere boekhouding: \"Rekeningschema\"",
               "takes no typing: a list of the other bookkeeping's accounts to tick and check boxes");
        zonder(Soort::Gewoon, "TFrmDivKopAndEnkel", "Diversen, Kopiëren andere boekhouding: subtotals, result groups",
               "takes no typing: a check box");
        zonder(Soort::Gewoon, "TFrmDivKopAndVast", "Diversen, Kopiëren andere boekhouding: \"Vaste activa\"",
               "takes no typing: a check box");
        zonder(Soort::Gewoon, "TFrmUitvoerenConversieDatabase", "opening a bookkeeping of an older version",
               "opened only while a file of an older version is converted, which its run replaces: the empty template "
               "(a picker edit)");
        zonder(Soort::Gewoon, "TFrmUitvoerenConversieBankafschriftenDatabase", "opening a statement database of an older version",
               "opened only while a statement file of an older version is converted: the empty template (a picker edit)");
        zonder(Soort::Gewoon, "TFrmLayoutEditor", "Systeembeheer, Rapporten and the report generator: \"Layout\"",
               "opened on a report's layout and the sources of its fields: texts, lists and spin boxes that take only what "
               "they can hold; tests/rapportgereedschap walks its ways out");
        zonder(Soort::Gewoon, "TFrmGeneratorGegevens", "the report generator: \"Gegevens\"",
               "opened on the generator's dictionary and query: the query (checked as one read-only query at OK) and "
               "choices from lists");
        zonder(Soort::Gewoon, "TFrmCalculator", "the tool bar's calculator",
               "takes keys on its buttons and its read-only display, no field to type into; nothing is stored");
        zonder(Soort::Gewoon, "TFrmPrintRapportgenerator", "Systeembeheer, Rapportgenerator",
               "an explorer of reports: names asked in a box of their own");
        zonder(Soort::Eigen, "TFrmInvGrbDebCre", "journal entry and the pickers: a master-data record to add",
               "nieuwRecord: a record made from journal entry and from the picker, through every way out and back; the "
               "hosted tab's fields tst_invoerwegen.cpp walks on the page");

        // ---- grids ----
        zonder(Soort::Raster, "TFrmOnderhoudDebiteurMandaten", "Vaste gegevens, Debiteuren: \"Mandaten\"",
               "its grid: tst_invoerwegenrasters.cpp");

        // ---- no input ----
        zonder(Soort::GeenInvoer, "TFrmDialoog", "every Ja/Nee question", "a question: Ja or Nee");
        zonder(Soort::GeenInvoer, "TInfoBox", "Help: \"Info\"", "the about box");
        zonder(Soort::GeenInvoer, "TFrmSysteemInfo", "Help: \"Systeeminformatie\"", "read-only texts");
        zonder(Soort::GeenInvoer, "TFrmVerslagInlezenBankafschriften", "after reading statements", "a read-only report");
        zonder(Soort::GeenInvoer, "TFrmActieBankafschriftenSelecteren", "Invoeren mutaties: \"Electronische afschriften inlezen\"",
               "statements chosen by a double click in a read-only list");
        zonder(Soort::GeenInvoer, "TFrmBekijkenBankafschriften", "Inlezen elektronische bankafschriften: \"Bekijken\"",
               "read-only texts and list");
        zonder(Soort::GeenInvoer, "TFrmBekijkenBankafschriftenRegels", "a double click on a statement", "read-only texts and list");
        zonder(Soort::GeenInvoer, "TFrmBekClieOp", "SEPA, Invoeren: \"Oude bestanden opzoeken\"", "a read-only list to choose from");
        zonder(Soort::GeenInvoer, "TFrmBekOpenPostDeb", "journal entry, SEPA, debtor views: the open items",
               "a read-only list to choose from");
        zonder(Soort::GeenInvoer, "TFrmBekOpenPostCre", "journal entry, SEPA, creditor views: the open items",
               "a read-only list to choose from");
        zonder(Soort::GeenInvoer, "TFrmBekDebMut", "Bekijken, Debiteuren: a double click", "a read-only list");
        zonder(Soort::GeenInvoer, "TFrmBekCreMut", "Bekijken, Crediteuren: a double click", "a read-only list");
        zonder(Soort::GeenInvoer, "TFrmBekGrbKolMut", "Bekijken, Kolommen and Budget: a double click", "a read-only list");
        zonder(Soort::GeenInvoer, "TFrmBekGrbKolSaldi", "Bekijken, Kolommen: \"Saldi\"", "read-only amounts");
        zonder(Soort::GeenInvoer, "TFrmBekKstPMut", "Bekijken, Kostenplaatsen: a double click", "a read-only list");
        zonder(Soort::GeenInvoer, "TFrmBepaalVolgordeGrbMut", "Bekijken, Grootboekmutaties: \"Volgorde\"",
               "an order chosen with radio buttons");
        zonder(Soort::GeenInvoer, "TFrmPrtJournaal", "Printen, Journaal: a batch's \"Printen\"", "check boxes");
        zonder(Soort::GeenInvoer, "TFrmVwkJournaal", "Verwerking, Boeken mutaties: \"Verwerken\"", "a run's status");
        zonder(Soort::GeenInvoer, "TFrmGeneratorBezig", "a report of the generator that takes a while", "a run's status");

        // ---- bases ----
        for (const char *basis : {"TFrmActie", "TFrmBekijken", "TFrmEdit", "TFrmOnderhoud", "TFrmSelectie", "TFrmUitvoeren",
                                  "TFrmZoeken", "TFrmSelectieOpzoeken", "TFrmRelatieZoek", "TFrmBekClieOpBasis",
                                  "TFrmDivKopAndJaren", "TFrmZoekenRelMut", "TFrmBekRelMut", "TFrmPrtRelatieSchema",
                                  "TFrmUitvoerenExportRelaties", "TFrmBekOpenPost"})
            zonder(Soort::Basis, basis, "", "a base of the dialogs named after it");
        return d;
    }();
    return lijst;
}

// The dialog classes of the source tree: every class that derives from QDialog, or from
// one that does, in the program's headers.
QStringList dialoogKlassenInBron()
{
    QHash<QString, QString> basisVan;
    const QRegularExpression klasse(u"^class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(\\w+)"_s,
                                    QRegularExpression::MultilineOption);
    const QDir bron(TestBoekhouding::bronmap());
    QDirIterator it(bron.path(), {u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        const QString relatief = bron.relativeFilePath(pad);
        if (relatief.startsWith(u"build"_s) || relatief.startsWith(u"tests/"_s) || relatief.startsWith(u"bench/"_s)
            || relatief.startsWith(u"."_s))
            continue;
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString tekst = QString::fromUtf8(f.readAll());
        for (auto m = klasse.globalMatch(tekst); m.hasNext();) {
            const auto gevonden = m.next();
            basisVan.insert(gevonden.captured(1), gevonden.captured(2));
        }
    }
    QStringList uit;
    for (auto k = basisVan.cbegin(); k != basisVan.cend(); ++k) {
        QString b = k.value();
        for (int diepte = 0; diepte < 10 && b != u"QDialog" && basisVan.contains(b); ++diepte)
            b = basisVan.value(b);
        if (b == u"QDialog")
            uit << k.key();
    }
    uit.sort();
    return uit;
}

QString soortVan(const QWidget *w)
{
    if (qobject_cast<const DatumEdit *>(w))
        return u"datum"_s;
    if (qobject_cast<const TQelNumDBEdit *>(w))
        return u"getal"_s;
    if (qobject_cast<const KnopEdit *>(w))
        return u"knop"_s;
    return QString::fromLatin1(w->metaObject()->className());
}

QString sleutelVan(QWidget *veld, QWidget *dialoog)
{
    if (!veld->objectName().isEmpty())
        return veld->objectName();
    int n = 0;
    for (QWidget *w : InvoerVelden(dialoog)) {
        if (w == veld)
            break;
        if (soortVan(w) == soortVan(veld))
            ++n;
    }
    return u"%1#%2"_s.arg(soortVan(veld)).arg(n + 1);
}

QWidget *zoekVeld(QWidget *dialoog, const QString &sleutel)
{
    for (QWidget *w : InvoerVelden(dialoog))
        if (sleutelVan(w, dialoog) == sleutel)
            return w;
    return nullptr;
}

// The caption left of a field on its line, else its key.
QString naamVan(QWidget *veld, QWidget *dialoog, const QString &sleutel)
{
    const QRect r(veld->mapTo(dialoog, QPoint(0, 0)), veld->size());
    QLabel *beste = nullptr;
    int afstand = 1 << 30;
    for (QLabel *l : dialoog->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(dialoog) || l->text().trimmed().isEmpty())
            continue;
        const QRect lr(l->mapTo(dialoog, QPoint(0, 0)), l->size());
        if (lr.right() > r.left() || qAbs(lr.center().y() - r.center().y()) > r.height() / 2 + 2)
            continue;
        if (r.left() - lr.right() < afstand) {
            afstand = r.left() - lr.right();
            beste = l;
        }
    }
    return beste ? beste->text().remove(u'&').remove(u':').trimmed() : sleutel;
}

struct Binding {
    Tabel *tabel = nullptr;
    QString veld;
    const KolomDef *kolom() const { return tabel ? tabel->definitie().kolom(veld) : nullptr; }
};
Binding bindingVan(QWidget *veld, QWidget *dialoog, const Dialoog &opzet)
{
    if (opzet.binding)
        if (const auto [tabel, naam] = opzet.binding(veld); tabel)
            return {tabel, naam};
    for (QDataWidgetMapper *m : dialoog->findChildren<QDataWidgetMapper *>()) {
        const int kolom = m->mappedSection(veld);
        if (kolom >= 0)
            if (auto *t = qobject_cast<Tabel *>(m->model()))
                return {t, t->definitie().kolommen.at(size_t(kolom)).naam};
    }
    return {};
}

bool isSleutel(const Tabel &tabel, const QString &veld)
{
    for (const IndexDef &i : tabel.definitie().indexen)
        if (i.uniek && i.kolommen.contains(veld, Qt::CaseInsensitive))
            return true;
    return false;
}

// What the field's check refuses: by the kind of edit, else by the rule of the column
// it is bound to.
QStringList foutWaarden(QWidget *veld, const Binding &binding)
{
    const KolomDef *k = binding.kolom();
    if (qobject_cast<DatumEdit *>(veld))
        return FouteDatums();
    if (qobject_cast<TQelNumDBEdit *>(veld)) {
        QStringList fout{u"-"_s};
        if (!k || k->soort != Kolomsoort::Reeel)
            fout << u"99999999999999999999"_s;
        return fout;
    }
    if (k)
        return FouteWaardenVoorKolom(*k);
    return {};
}

// The record navigator a dialog shows, when it has one on a table.
TDBNavigator *navigatorVan(QWidget *dialoog)
{
    auto *n = dialoog->findChild<TDBNavigator *>();
    return n && n->isVisibleTo(dialoog) && n->tabel() ? n : nullptr;
}

// Values a field takes, by its kind, other than what it shows: a date a day on, a number
// with and without thousands separators, another relation, a page there is, a file in the
// same folder, a text.
QStringList goedeWaarden(QWidget *veld)
{
    const QString nu = TekstVan(veld);
    if (qobject_cast<DatumEdit *>(veld))
        return {GoedeDatum(nu)};
    if (qobject_cast<TQelNumDBEdit *>(veld))
        return GoedeGetallen(nu);
    if (qobject_cast<RelatieNummerEdit *>(veld))
        return {nu == u"1001" ? u"1002"_s : u"1001"_s};
    if (auto *getal = qobject_cast<QSpinBox *>(veld))
        return {QString::number(getal->value() < getal->maximum() ? getal->value() + 1 : getal->minimum())};
    static const QRegularExpression cijfers(u"^\\d+$"_s);
    if (cijfers.match(nu).hasMatch())
        return {GoedGetal(nu)};
    if (nu.contains(u'/')) {
        const QFileInfo bestand(nu);
        return {bestand.absolutePath() + u"/Wandeling"_s + (bestand.suffix().isEmpty() ? QString() : u'.' + bestand.suffix())};
    }
    return {nu == u"Wandeling" ? u"Wandeling 2"_s : u"Wandeling"_s};
}

// The ways out (Tab .. Activering) and the ways back: the navigator's "Wijziging annuleren"
// (x), Escape pressed twice, and Escape once the field was left with Tab (its value in the
// record, not stored).
enum class Weg { Tab, Klik, Uitvoeren, Laten, Vinkje, Escape, Venster, Activering, Annuleren, EscapeTwee, TabEscape };

QString wegNaam(Weg w, const QString &knop)
{
    switch (w) {
    case Weg::Tab: return u"Tab"_s;
    case Weg::Klik: return u"klik"_s;
    case Weg::Uitvoeren:
    case Weg::Laten: return u"knop "_s + knop;
    case Weg::Vinkje: return u"vinkje"_s;
    case Weg::Escape: return u"Escape"_s;
    case Weg::Venster: return u"venster sluiten"_s;
    case Weg::Activering: return u"ander venster en terug"_s;
    case Weg::Annuleren: return u"x"_s;
    case Weg::EscapeTwee: return u"tweemaal Escape"_s;
    case Weg::TabEscape: return u"Tab en Escape"_s;
    }
    return {};
}

// The rows still open, each with what it waits for (NogOpen::zet); none now.
const NogOpen &nogOpen()
{
    static const NogOpen open;
    return open;
}

} // namespace

class TstInvoerwegenDialogen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void elkeDialoogHeeftEenRij();
    void velden_data();
    void velden();
    void nieuwRecord_data();
    void nieuwRecord();
    void nieuwRecordOnderX_data();
    void nieuwRecordOnderX();
    void cleanup();

private:
    QDialog *open(int dialoog);
    Verbinding &bankLezer();
    // A fresh copy of the filled bookkeeping in a new main window.
    bool nieuwVenster();

    std::unique_ptr<WandelOmgeving> m_omgeving;
    std::unique_ptr<TNorvekHoofdScherm> m_venster;
    QPointer<QDialog> m_dialoog;
    std::unique_ptr<Verbinding> m_bank;
    // The record made on the spot is typed with real keys and closed by the window's
    // close button as the X server hands it on.
    bool m_echt = false;
};

void TstInvoerwegenDialogen::initTestCase()
{
    m_omgeving = std::make_unique<WandelOmgeving>();
    // A counter account of the statements, to maintain.
    Verbinding bank(UniekeVerbindingsnaam(u"bank"_s));
    bank.open(Instellingen::DataDirectory() + u"NorvekBankafschriften.mdb"_s);
    bank.voerUit(u"INSERT INTO RekeningnummersAlgemeen (Rekeningnummer, Omschrijving, Grootboekrekening, GrootboekNaam, "
                 "RekeningSoort, Forceren, AutomatischAanmaken, IBAN, BIC, Markeren) "
                 "VALUES (123456789, 'Huur kantoor', 4500, 'Huur', 'W', 0, 0, 'NL91ABNA0417164300', 'ABNANL2A', 0)"_s);
    m_venster = m_omgeving->venster();
    QVERIFY(m_venster);
}

void TstInvoerwegenDialogen::cleanupTestCase()
{
    if (m_dialoog)
        delete m_dialoog.data();
    g_ander.reset();
    g_anderMap.reset();
    m_bank.reset();
    if (m_venster) {
        MeldingScript stil;
        Dialogen dialogen;
        m_venster->close();
        m_venster.reset();
    }
    m_omgeving.reset();
}

void TstInvoerwegenDialogen::cleanup()
{
    if (m_dialoog) {
        for (QDataWidgetMapper *m : m_dialoog->findChildren<QDataWidgetMapper *>())
            if (auto *t = qobject_cast<Tabel *>(m->model()); t && t->isBewerkend())
                t->cancel();
        delete m_dialoog.data();
    }
    if (m_venster && !Hoofdscherm().BoekhoudingOpen) {
        m_venster.reset();
        m_omgeving->opruimen();
        m_venster = m_omgeving->venster();
    }
}

Verbinding &TstInvoerwegenDialogen::bankLezer()
{
    if (!m_bank) {
        m_bank = std::make_unique<Verbinding>(UniekeVerbindingsnaam(u"banklezer"_s));
        m_bank->open(Instellingen::DataDirectory() + u"NorvekBankafschriften.mdb"_s);
    }
    return *m_bank;
}

QDialog *TstInvoerwegenDialogen::open(int dialoog)
{
    if (m_dialoog)
        delete m_dialoog.data();
    MeldingScript stil;
    Dialogen anderen;
    m_dialoog = dialogen()[dialoog].openen(*m_venster);
    LaatGebeuren();
    return m_dialoog;
}

// Every dialog class in the source tree has a row in the table, and every row names a
// class there.
void TstInvoerwegenDialogen::elkeDialoogHeeftEenRij()
{
    const QStringList inBron = dialoogKlassenInBron();
    QVERIFY2(inBron.size() > 50, qPrintable(u"%1 dialoogklassen gevonden"_s.arg(inBron.size())));
    QStringList inTabel;
    for (const Dialoog &d : dialogen())
        inTabel << d.klasse;
    QStringList zonderRij, zonderKlasse;
    for (const QString &k : inBron)
        if (!inTabel.contains(k))
            zonderRij << k;
    for (const QString &k : inTabel)
        if (!inBron.contains(k))
            zonderKlasse << k;
    QVERIFY2(zonderRij.isEmpty(), qPrintable(u"zonder rij: "_s + zonderRij.join(u", "_s)));
    QVERIFY2(zonderKlasse.isEmpty(), qPrintable(u"zonder klasse: "_s + zonderKlasse.join(u", "_s)));
    if (qEnvironmentVariableIsSet("NORVEK_WANDELING_TONEN"))
        for (const Dialoog &d : dialogen())
            qInfo("%s | %s | %s", qPrintable(d.klasse), qPrintable(d.geopend), qPrintable(d.reden));
}

void TstInvoerwegenDialogen::velden_data()
{
    QTest::addColumn<int>("dialoog");
    QTest::addColumn<QString>("sleutel");
    QTest::addColumn<int>("weg");
    QTest::addColumn<QString>("knop");
    QTest::addColumn<bool>("nieuw"); // typed into a record added with the navigator's "+"

    for (int i = 0; i < dialogen().size(); ++i) {
        const Dialoog &opzet = dialogen()[i];
        if (opzet.soort != Soort::Invoer)
            continue;
        QDialog *d = open(i);
        if (!d) {
            QTest::addRow("%s", qPrintable(opzet.klasse)) << i << QString() << int(Weg::Tab) << QString() << false;
            continue;
        }
        const QString titel = opzet.klasse + u" ("_s + d->windowTitle() + u')';
        // A dialog walked here shows a field to type into; none fails its row.
        if (InvoerVelden(d).isEmpty())
            QTest::addRow("%s", qPrintable(titel)) << i << QString() << int(Weg::Tab) << QString() << false;
        const bool record = !d->findChildren<QDataWidgetMapper *>().isEmpty() || opzet.binding;
        for (QWidget *veld : InvoerVelden(d)) {
            const Binding binding = bindingVan(veld, d, opzet);
            if (binding.tabel && isSleutel(*binding.tabel, binding.veld))
                continue;
            const QString sleutel = sleutelVan(veld, d);
            const QString plaats = titel + u'/' + naamVan(veld, d, sleutel);
            QList<std::pair<Weg, QString>> wegen;
            // Tab in a text box types a tab; a click needs another field.
            if (auto *memo = qobject_cast<QPlainTextEdit *>(veld); !memo || memo->tabChangesFocus())
                wegen.append({Weg::Tab, {}});
            if (InvoerVelden(d).size() > 1)
                wegen.append({Weg::Klik, {}});
            for (const QString &k : opzet.uitvoeren)
                wegen.append({Weg::Uitvoeren, k});
            for (const QString &k : opzet.laten)
                wegen.append({Weg::Laten, k});
            // The navigator's ways act on its own record's fields.
            const bool navigator = navigatorVan(d) && binding.tabel == navigatorVan(d)->tabel();
            if (navigator)
                wegen.append({Weg::Vinkje, {}});
            wegen << std::pair{Weg::Escape, QString()} << std::pair{Weg::Venster, QString()}
                  << std::pair{Weg::Activering, QString()};
            if (navigator)
                wegen << std::pair{Weg::Annuleren, QString()} << std::pair{Weg::EscapeTwee, QString()};
            else if (record)
                wegen << std::pair{Weg::EscapeTwee, QString()};
            if (binding.tabel && wegen.contains(std::pair{Weg::Tab, QString()}))
                wegen << std::pair{Weg::TabEscape, QString()};
            for (const auto &[weg, knop] : wegen)
                QTest::addRow("%s, %s", qPrintable(plaats), qPrintable(wegNaam(weg, knop)))
                    << i << sleutel << int(weg) << knop << false;
            // The ways back after "+": the new record goes, the stored one shows again.
            if (navigator)
                for (Weg weg : {Weg::Annuleren, Weg::Escape, Weg::EscapeTwee})
                    QTest::addRow("%s, nieuw, %s", qPrintable(plaats), qPrintable(wegNaam(weg, {})))
                        << i << sleutel << int(weg) << QString() << true;
        }
        delete d;
    }
}

// A value the field's check refuses is told, kept and never stored, and the dialog's
// run does not start; a good value is stored once, or taken by the run.
void TstInvoerwegenDialogen::velden()
{
    QFETCH(int, dialoog);
    QFETCH(QString, sleutel);
    QFETCH(int, weg);
    QFETCH(QString, knop);
    QFETCH(bool, nieuw);
    const Dialoog &opzet = dialogen()[dialoog];
    const Weg w = Weg(weg);

    QPointer<QDialog> d = open(dialoog);
    QVERIFY2(d, qPrintable(opzet.klasse + u": niet te openen"_s));
    QPointer<QWidget> veld = zoekVeld(d, sleutel);
    QVERIFY2(veld, qPrintable(u"geen veld "_s + sleutel));
    QWidget *edit = veld.data();
    const Binding binding = bindingVan(veld, d, opzet);
    const KolomDef *kolom = binding.kolom();
    const bool record = binding.tabel != nullptr;
    const qint64 rowid = record ? binding.tabel->rowid() : 0;
    Verbinding &lezer = opzet.bankDb ? bankLezer() : m_omgeving->lezer();

    Invoerplek plek;
    TDBNavigator *navigator = navigatorVan(d);
    plek.typ = [&](const QString &tekst) {
        if (!veld || !d || !d->isVisible())
            return false;
        MaakActief(d);
        if (nieuw && navigator && navigator->tabel()->staat() != Dataset::Staat::Toevoegen) {
            QTest::mouseClick(navigator->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
            if (navigator->tabel()->staat() != Dataset::Staat::Toevoegen)
                return false;
        }
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        edit->setFocus(Qt::MouseFocusReason);
        TypVervangend(edit, tekst);
        return true;
    };
    plek.getoond = [&] { return veld ? TekstVan(edit) : QString(); };
    plek.bestaat = [&] { return d && d->isVisible() && veld; };
    if (record) {
        const QString tabel = binding.tabel->naam();
        const QString naam = binding.veld;
        plek.opgeslagen = [&lezer, tabel, naam, rowid] {
            return lezer.waarde(u"SELECT \"%1\" FROM \"%2\" WHERE rowid = ?"_s.arg(naam, tabel), {rowid}).toString();
        };
        plek.opslagVan = [kolom](const QString &tekst) { return OpslagVan(*kolom, tekst); };
        plek.aantal = [&lezer, tabel] { return lezer.waarde(u"SELECT count(*) FROM \"%1\""_s.arg(tabel)).toInt(); };
    }
    if (auto *datum = qobject_cast<DatumEdit *>(edit))
        plek.eigenMelding = datum->foutmelding();
    if (auto *getal = qobject_cast<TQelNumDBEdit *>(edit); getal && getal->isLosstaand())
        plek.eigenMelding = getal->foutmelding();

    const QString eersteKnop = opzet.uitvoeren.value(0);
    const auto klikKnop = [&](const QString &naam) {
        QAbstractButton *b = d ? ZoekKnop(d, naam) : nullptr;
        if (!b || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    };
    QWidget *ander = nullptr;
    Uitweg uitweg;
    uitweg.nemen = [&]() -> bool {
        switch (w) {
        case Weg::Tab:
            TabVerder(edit);
            return true;
        case Weg::Klik:
            return KlikOpAnderVeld(d, edit);
        case Weg::Uitvoeren:
        case Weg::Laten: return klikKnop(knop);
        case Weg::Vinkje: {
            auto *n = d->findChild<TDBNavigator *>();
            QAbstractButton *b = n ? n->knop(TDBNavigator::Opslaan) : nullptr;
            if (!b || !b->isEnabled())
                return false;
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
        case Weg::Escape:
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.data(), Qt::Key_Escape);
            return true;
        case Weg::TabEscape:
            TabVerder(edit);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.data(), Qt::Key_Escape);
            return true;
        case Weg::EscapeTwee:
            for (int i = 0; i < 2 && d && d->isVisible(); ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.data(), Qt::Key_Escape);
            return true;
        case Weg::Annuleren: {
            QAbstractButton *b = navigator ? navigator->knop(TDBNavigator::Annuleren) : nullptr;
            if (!b || !b->isEnabled())
                return false;
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
        case Weg::Venster: d->close(); return true;
        case Weg::Activering:
            if (!ander) {
                ander = new QWidget(m_venster.get());
                ander->setWindowFlags(Qt::Window);
                ander->resize(200, 100);
            }
            ander->show();
            MaakActief(ander);
            ander->hide();
            MaakActief(d);
            // Back at the dialog, the user ends it: a record's dialog by its window's close
            // button, a run's by its button.
            if (record || eersteKnop.isEmpty()) {
                d->close();
                return true;
            }
            return klikKnop(eersteKnop);
        }
        return false;
    };
    // The dialog's own store, after a way that does not end it: its check mark, else OK.
    if ((w == Weg::Tab || w == Weg::Klik) && record)
        uitweg.opslaanNa = [&] {
            if (auto *n = d ? d->findChild<TDBNavigator *>() : nullptr)
                QTest::mouseClick(n->knop(TDBNavigator::Opslaan), Qt::LeftButton);
            else if (!eersteKnop.isEmpty())
                klikKnop(eersteKnop);
        };
    // The ways back drop what was typed: nothing stored, judged or told. Escape in a field
    // first puts back what it held, in sight, as the field's own undo.
    uitweg.laatVallen = w == Weg::Laten || w == Weg::Escape || w == Weg::EscapeTwee || w == Weg::Annuleren
        || w == Weg::TabEscape || (!record && w == Weg::Venster);
    uitweg.magTerugzetten = w == Weg::Escape;
    // Once the record's typing is gone, the field shows the record as stored.
    uitweg.toontOpgeslagen = record && (w == Weg::Annuleren || ((w == Weg::EscapeTwee || w == Weg::TabEscape) && navigator));
    uitweg.gebruikt = !record;
    uitweg.sluit = w != Weg::Tab && w != Weg::Klik && w != Weg::Vinkje && w != Weg::Annuleren;

    // Tab tells a refused value itself: the way back after it is tried with a good one.
    const QStringList fout = w == Weg::TabEscape ? QStringList() : foutWaarden(edit, binding);
    const QStringList goed = kolom ? GoedeWaardenVoorKolom(*kolom, TekstVan(edit)) : goedeWaarden(edit);
    const QStringList fouten = Probeer(lezer, plek, uitweg, fout, goed, d);
    delete ander;
    if (const QString open = nogOpen().voorDezeRij(); !open.isEmpty())
        QEXPECT_FAIL("", qPrintable(open), Continue);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u"; "_s)));
}

bool TstInvoerwegenDialogen::nieuwVenster()
{
    if (m_dialoog)
        delete m_dialoog.data();
    if (m_venster) {
        MeldingScript stil;
        Dialogen dialogen;
        if (Tabel *t = Hoofdscherm().TabelInBewerking; t && t->isBewerkend())
            t->cancel();
        if (auto *jrn = qobject_cast<TTbsMutInvMut *>(m_venster->TabbladForm()); jrn && jrn->QueryJrn().isOpen())
            jrn->QueryJrn().regels().cancel();
        m_venster->close();
        m_venster.reset();
    }
    m_omgeving->opruimen();
    m_venster = m_omgeving->venster();
    return m_venster != nullptr;
}

void TstInvoerwegenDialogen::nieuwRecord_data()
{
    QTest::addColumn<QString>("bron");   // d, c, g: journal entry's number column with an unknown number; kiezer: the
                                         // account picker's "Nieuw"
    QTest::addColumn<QString>("weg");    // what the user does with the record typed, its last field still in edit
    QTest::addColumn<QString>("daarna"); // alles: the record stored as typed; eerste: without the last field's typing;
                                         // niets: nothing stored
    const struct {
        const char *weg;
        const char *daarna;
    } wegen[] = {
        // The ways out store what is typed (the close button through QWidget::close(), as the window
        // manager's request arrives); each way that keeps the host open is followed by its close button.
        {"sluitknop", "alles"},
        {"ander venster en terug, sluitknop", "alles"},
        {"vinkje, sluitknop", "alles"},
        // The ways back drop exactly what was typed.
        {"x, sluitknop", "niets"},
        {"Escape, sluitknop", "eerste"},
        {"tweemaal Escape, sluitknop", "niets"},
        {"driemaal Escape", "niets"},
    };
    for (const char *bron : {"d", "c", "g", "kiezer"})
        for (const auto &w : wegen)
            QTest::addRow("%s, %s", bron, w.weg) << bron << w.weg << w.daarna;
}

void TstInvoerwegenDialogen::nieuwRecordOnderX_data()
{
    QTest::addColumn<QString>("bron");
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QString>("daarna");
    for (const char *bron : {"d", "c", "g", "kiezer"}) {
        QTest::addRow("%s, sluitknop", bron) << bron << u"sluitknop"_s << u"alles"_s;
        QTest::addRow("%s, ander venster en terug, sluitknop", bron) << bron << u"ander venster en terug, sluitknop"_s
                                                                     << u"alles"_s;
        QTest::addRow("%s, Escape, sluitknop", bron) << bron << u"Escape, sluitknop"_s << u"eerste"_s;
    }
}

// The same with the keys a user types and the close button the window manager hands on.
void TstInvoerwegenDialogen::nieuwRecordOnderX()
{
    ECHTE_TOETSEN_NODIG();
    const QScopedValueRollback echt(m_echt, true);
    nieuwRecord();
}

// A record made on the spot, from journal entry ("d", 1999, Return, Ja) or from the account
// picker's "Nieuw", typed in its host and left by each way: the ways out store it (or tell
// why not and keep the host open), the ways back drop exactly what was typed and tell nothing.
void TstInvoerwegenDialogen::nieuwRecord()
{
    QFETCH(QString, bron);
    QFETCH(QString, weg);
    QFETCH(QString, daarna);
    QVERIFY(nieuwVenster());
    const struct Bron {
        const char *tabel;
        qint64 nummer;
        // Typed in turn: each field left with Tab but the last, still in edit.
        QList<std::pair<const char *, const char *>> velden;
        // What the last field of a new record holds untyped.
        const char *leeg;
    } bronnen[] = {
        {"Debiteuren", 1999, {{"Naam", "Bakker BV"}, {"Adres", "Kerkweg 5"}}, ""},
        {"Crediteuren", 2999, {{"Naam", "Molen Zuid"}, {"Adres", "Dijkweg 2"}}, ""},
        {"Grootboekrekeningen", 9100, {{"Naam", "Rente bank"}, {"GrootboekConsolidatie", "8000"}}, "0"},
        {"Grootboekrekeningen", 9200, {{"Nummer", "9200"}, {"Naam", "Kas filiaal"}}, ""},
    };
    const Bron &b = bronnen[bron == u"d" ? 0 : bron == u"c" ? 1 : bron == u"g" ? 2 : 3];
    Verbinding &lezer = m_omgeving->lezer();
    QMap<QString, QStringList> voor = Inhoud(lezer);

    MeldingScript meldingen;
    meldingen.antwoorden({true});
    QStringList mis;
    QPointer<QWidget> ander = new QWidget(m_venster.get());
    ander->setWindowFlags(Qt::Window);
    ander->resize(200, 100);
    ModaalBestuurder bestuurder([&](QWidget *w) {
        auto *vast = w->findChild<TTbsVast *>();
        if (!vast || !vast->tabel() || vast->tabel()->staat() != Dataset::Staat::Toevoegen) {
            mis << u"geen nieuw record"_s;
            return;
        }
        // Real keys go where the X focus is: asked for, not left to luck.
        if (m_echt) {
            w->activateWindow();
            QTest::qWaitForWindowActive(w);
        }
        MaakActief(w);
        for (int i = 0; i < b.velden.size(); ++i) {
            QWidget *e = vast->editor(QString::fromLatin1(b.velden[i].first));
            if (!e) {
                mis << u"geen veld "_s + QString::fromLatin1(b.velden[i].first);
                return;
            }
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
            const QString tekst = QString::fromLatin1(b.velden[i].second);
            if (m_echt) {
                if (auto *regel = qobject_cast<QLineEdit *>(e))
                    regel->selectAll();
                EchteToetsen toetsen;
                toetsen.typ(tekst, 30);
                if (i + 1 < b.velden.size())
                    toetsen.druk({u"Tab"_s});
                if (!toetsen.wachtTotKlaar()) {
                    mis << u"xdotool"_s;
                    return;
                }
                continue;
            }
            TypVervangend(e, tekst);
            if (i + 1 < b.velden.size())
                QTest::keyClick(e, Qt::Key_Tab);
        }
        const auto escape = [this, w] {
            if (m_echt) {
                EchteToetsen toetsen;
                toetsen.druk({u"Escape"_s});
                toetsen.wachtTotKlaar();
                return;
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
        };
        for (const QString &stap : weg.split(u", "_s)) {
            if (!w->isVisible())
                break;
            if (stap == u"sluitknop") {
                if (m_echt && !VensterSluitknop(w))
                    mis << u"de sluitknop"_s;
                else if (!m_echt)
                    w->close();
            } else if (stap == u"ander venster en terug") {
                ander->show();
                if (m_echt)
                    ander->activateWindow();
                MaakActief(ander);
                ander->hide();
                if (m_echt)
                    w->activateWindow();
                MaakActief(w);
            } else if (stap == u"vinkje") {
                QTest::mouseClick(vast->DBNavigatorVast->knop(TDBNavigator::Opslaan), Qt::LeftButton);
            } else if (stap == u"x") {
                QTest::mouseClick(vast->DBNavigatorVast->knop(TDBNavigator::Annuleren), Qt::LeftButton);
            } else {
                const int keer = stap == u"Escape" ? 1 : stap == u"tweemaal Escape" ? 2 : 3;
                for (int i = 0; i < keer; ++i)
                    escape();
            }
            LaatGebeuren();
        }
    });
    bestuurder.past = [](QWidget *w) { return qobject_cast<TFrmInvGrbDebCre *>(w) != nullptr; };
    bestuurder.wachten = 500;

    if (bron == u"kiezer") {
        auto *kies = new TFrmSelectieGrbNummer(m_venster.get());
        m_dialoog = kies;
        toon(kies);
        QTest::mouseClick(kies->ButtonNieuw, Qt::LeftButton);
    } else {
        const PaginaRij *pagina = ZoekPaginaVanKlasse(u"TTbsMutInvMut"_s);
        QVERIFY(pagina && m_venster->KiesPagina(pagina->hoofd, pagina->sub));
        auto *tab = qobject_cast<TTbsMutInvMut *>(m_venster->TabbladForm());
        QVERIFY(tab);
        tab->JvDBLookupComboDagboek->setCurrentIndex(tab->JvDBLookupComboDagboek->findData(2));
        tab->RzButtonEditPeriode->setText(u"3"_s);
        tab->JvDateEditBoekingsdatum->setDatum(QDate(2024, 3, 14));
        tab->SpdBOpenClick();
        QVERIFY(tab->QueryJrn().isOpen());
        MaakActief(m_venster.get());
        tab->DBGridJrn->setFocus();
        tab->KolomSelecteren(JournaalKolom::Srt);
        // Each key where the keyboard is: the first opens the cell's editor.
        const auto doel = [tab] {
            QWidget *f = QApplication::focusWidget();
            return f && tab->isAncestorOf(f) ? f : static_cast<QWidget *>(tab->DBGridJrn);
        };
        const auto typ = [&doel](const QString &tekst) {
            for (QChar c : tekst)
                QTest::keyClick(doel(), c.toLatin1());
        };
        typ(bron);
        tab->KolomSelecteren(JournaalKolom::Nummer);
        voor = Inhoud(lezer);
        typ(QString::number(b.nummer));
        QTest::keyClick(doel(), Qt::Key_Return);
    }
    LaatGebeuren();
    delete ander.data();
    QVERIFY2(bestuurder.gedaan, "geen invoerscherm");
    QVERIFY2(!bestuurder.bleefOpen, "het invoerscherm bleef open");
    QVERIFY2(mis.isEmpty(), qPrintable(mis.join(u"; "_s)));
    QVERIFY2(!qobject_cast<TFrmInvGrbDebCre *>(QApplication::activeModalWidget()), "het invoerscherm bleef open");
    QCOMPARE(meldingen.meldingen(), QStringList());

    // What the file holds of the record: each typed field, or nothing.
    const QString tabel = QString::fromLatin1(b.tabel);
    QStringList velden;
    for (const auto &v : b.velden)
        velden << QString::fromLatin1(v.first);
    QStringList verwacht;
    if (daarna != u"niets")
        for (int i = 0; i < b.velden.size(); ++i)
            verwacht << QString::fromLatin1(daarna == u"eerste" && i == b.velden.size() - 1 ? b.leeg : b.velden[i].second);
    QStringList opgeslagen;
    QSqlQuery q = lezer.voerUit(u"SELECT COALESCE(\"%1\", '') FROM \"%2\" WHERE Nummer = ?"_s.arg(velden.join(u"\", ''), COALESCE(\""_s), tabel),
                                {b.nummer});
    if (q.next())
        for (int i = 0; i < velden.size(); ++i)
            opgeslagen << q.value(i).toString();
    QCOMPARE(opgeslagen, verwacht);
    // Nothing else changed.
    QStringList anders = Verschil(voor, Inhoud(lezer));
    anders.removeAll(tabel);
    QCOMPARE(anders, QStringList());
}

NORVEK_PROGRAMMA_TEST_MAIN(TstInvoerwegenDialogen)
#include "tst_invoerwegendialogen.moc"

// Every dialog the program makes: how it is opened, and for each field that takes input
// and has a check of its own (a date, a number, the rule of its column) a value the
// check refuses and a good one through every way out of the dialog: Tab, a click on
// another field, its buttons, Escape, its window's close button, and the window made
// inactive and active again. A refused value is told, kept and never stored, and the
// dialog's run does not start; a good one is stored once (a dialog that edits a record)
// or taken by its run. Dialogs that take no input, and the bases no one opens by
// themselves, are named with the reason. The list is checked against the dialog
// classes of the source tree, so a new dialog without a row here fails.

#include "app/NorvekHoofdScherm.h"
#include "banking/ui/FrmBekClieOp.h"
#include "banking/ui/FrmClpInvoer.h"
#include "banking/ui/FrmOnderhoudRekeningnummersAlgemeen.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/FrmEdit.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/ui/FrmMutAfsInv.h"
#include "masterdata/ui/FrmActieDocumentToevoegen.h"
#include "masterdata/ui/FrmEditDocument.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "reports/ui/FrmEditGrootboekNotities.h"
#include "support/Invoerwegen.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/TestBoekhouding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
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

        // ---- dialogs that take input, none of it with a check of its own ----
        zonder(Soort::Gewoon, "TFrmPrtGrbSchema", "Vaste gegevens, Grootboek: \"Printen\"",
               "account numbers of a range, each a picker edit that takes six digits; a letter opens the picker by name");
        zonder(Soort::Gewoon, "TFrmPrtDebSchema", "Vaste gegevens, Debiteuren: \"Printen\"",
               "relation numbers of a range (picker edits of six digits) and the order");
        zonder(Soort::Gewoon, "TFrmPrtCreSchema", "Vaste gegevens, Crediteuren: \"Printen\"",
               "relation numbers of a range (picker edits of six digits) and the order");
        zonder(Soort::Gewoon, "TFrmUitvoerenExportDebiteuren", "Vaste gegevens, Debiteuren: \"Exporteren\"",
               "relation numbers of a range (picker edits of six digits) and a file name");
        zonder(Soort::Gewoon, "TFrmUitvoerenExportCrediteuren", "Vaste gegevens, Crediteuren: \"Exporteren\"",
               "relation numbers of a range (picker edits of six digits) and a file name");
        zonder(Soort::Gewoon, "TFrmUitvoerenExportVasteActiva", "Vaste gegevens, Afschrijvingen: \"Exporteren\"",
               "two depreciation groups chosen from a list and a file name");
        zonder(Soort::Gewoon, "TFrmDivKopAndFin", "Diversen, Kopiëren andere boekhouding: \"Kopiëren financiele gegevens\"",
               "the source and target year (picker edits); a code not in the list runs nothing and, as the run's rule has it, "
               "says nothing");
        zonder(Soort::Gewoon, "TFrmDivKopAndCon", "Diversen, Kopiëren andere boekhouding: \"Consolideren\"",
               "the source and target year (picker edits), as TFrmDivKopAndFin");
        zonder(Soort::Gewoon, "TFrmDivKopAndGrb", "Diversen, Kopiëren andere boekhouding: \"Rekeningschema\"",
               "a list of accounts to tick and check boxes");
        zonder(Soort::Gewoon, "TFrmDivKopAndEnkel", "Diversen, Kopiëren andere boekhouding: subtotals, result groups",
               "a check box");
        zonder(Soort::Gewoon, "TFrmDivKopAndVast", "Diversen, Kopiëren andere boekhouding: \"Vaste activa\"", "a check box");
        zonder(Soort::Gewoon, "TFrmArchiefIn", "Bestand: \"Boekhouding archiveren\"",
               "file names (picker edits) and a password; the run tells a missing file or a password that is too short");
        zonder(Soort::Gewoon, "TFrmArchiefUit", "Bestand: \"Boekhouding uit archief terugplaatsen\"",
               "an archive and a folder (picker edits) and the password, which the archive checks");
        zonder(Soort::Gewoon, "TFrmUitvoerenBoekhoudingenVerplaatsen", "Bestand: \"Boekhoudingen verplaatsen\"",
               "two folders (picker edits); the button stays disabled until both exist");
        zonder(Soort::Gewoon, "TDlgNieuw", "Bestand: \"Nieuwe boekhouding\"",
               "source and target file (picker edits); \"Aanmaken\" stays disabled until the source exists and the target "
               "does not");
        zonder(Soort::Gewoon, "TDlgHerstel", "Bestand: \"Herstellen\"",
               "the file to repair (a picker edit); \"Repareren\" stays disabled until it exists");
        zonder(Soort::Gewoon, "TInloggen", "the program's start", "user name and password, checked together at OK");
        zonder(Soort::Gewoon, "TFrmEersteWachtwoord", "the first start, without a users database",
               "a password twice; OK stays disabled until both are the same and not blank");
        zonder(Soort::Gewoon, "TFrmCalculator", "the tool bar's calculator", "a sum; nothing is stored");
        zonder(Soort::Gewoon, "TFrmUitvoerenConversieDatabase", "opening a bookkeeping of an older version",
               "the empty template to convert with (a picker edit)");
        zonder(Soort::Gewoon, "TFrmUitvoerenConversieBankafschriftenDatabase", "opening a statement database of an older version",
               "the empty template to convert with (a picker edit)");
        zonder(Soort::Gewoon, "TFrmUitvoerenInlezenBankafschriften", "Inlezen elektronische bankafschriften: \"Inlezen\"",
               "the bank code (a list) and the file (a picker edit), which the run reads");
        zonder(Soort::Gewoon, "TFrmLayoutEditor", "Systeembeheer, Rapporten and the report generator: \"Layout\"",
               "texts, a source and field from lists, and numbers in spin boxes that take only what they can hold");
        zonder(Soort::Gewoon, "TFrmGeneratorGegevens", "the report generator: \"Gegevens\"",
               "the query (checked as one read-only query at OK) and choices from lists");
        zonder(Soort::Gewoon, "TFrmPrintRapportgenerator", "Systeembeheer, Rapportgenerator",
               "an explorer of reports: names asked in a box of their own");
        zonder(Soort::Gewoon, "TFrmZoekenJournaal",
               "Invoeren mutaties: \"Zoeken in journaalmutaties\"",
               "a field chosen from a list and the text to look for; nothing is stored");
        zonder(Soort::Gewoon, "TFrmZoekenGrbMut", "Bekijken, Grootboekmutaties: \"Zoeken\"",
               "a field chosen from a list and the text to look for; nothing is stored");
        zonder(Soort::Gewoon, "TFrmZoekenDebMut", "Bekijken, Debiteuren: \"Zoeken\"",
               "a field chosen from a list and the text to look for; nothing is stored");
        zonder(Soort::Gewoon, "TFrmZoekenCreMut", "Bekijken, Crediteuren: \"Zoeken\"",
               "a field chosen from a list and the text to look for; nothing is stored");
        zonder(Soort::Gewoon, "TFrmDebiteurZoek", "Vaste gegevens, Debiteuren: \"Zoeken\"",
               "a part of a name or address to look for; nothing is stored");
        zonder(Soort::Gewoon, "TFrmCrediteurZoek", "Vaste gegevens, Crediteuren: \"Zoeken\"",
               "a part of a name or address to look for; nothing is stored");
        for (const char *picker : {"TFrmSelectieGrbNaam", "TFrmSelectieGrbNummer", "TFrmSelectieDebNaam", "TFrmSelectieDebNummer",
                                   "TFrmSelectieCreNaam", "TFrmSelectieCreNummer", "TFrmSelectieKstPNaam",
                                   "TFrmSelectieKstPNummer", "TFrmSelectieDocument"})
            zonder(Soort::Gewoon, picker, "F3, F4 or F5 in a number field or column",
                   "a search text that moves the list; nothing is stored");
        for (const char *picker : {"TFrmLookup", "TFrmLookupPeriode", "TFrmLookupPeriodeNaar"})
            zonder(Soort::Gewoon, picker, "the button of a period or year field",
                   "a search text that moves the list; nothing is stored");
        zonder(Soort::Gewoon, "RapportVoorbeeld", "every print's preview",
               "the page number (a spin box that takes only a page there is) and the zoom");

        zonder(Soort::Gewoon, "TFrmInvGrbDebCre", "journal entry and the pickers: a master-data record to add",
               "hosts a master-data tab sheet, whose fields tst_invoerwegen.cpp walks on the page; its own ways out with a "
               "new record typed are not walked");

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

enum class Weg { Tab, Klik, Uitvoeren, Laten, Vinkje, Escape, Venster, Activering };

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
    void cleanup();

private:
    QDialog *open(int dialoog);
    Verbinding &bankLezer();

    std::unique_ptr<WandelOmgeving> m_omgeving;
    std::unique_ptr<TNorvekHoofdScherm> m_venster;
    QPointer<QDialog> m_dialoog;
    std::unique_ptr<Verbinding> m_bank;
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

    for (int i = 0; i < dialogen().size(); ++i) {
        const Dialoog &opzet = dialogen()[i];
        if (opzet.soort != Soort::Invoer)
            continue;
        QDialog *d = open(i);
        if (!d) {
            QTest::addRow("%s", qPrintable(opzet.klasse)) << i << QString() << int(Weg::Tab) << QString();
            continue;
        }
        const QString titel = opzet.klasse + u" ("_s + d->windowTitle() + u')';
        const bool record = !d->findChildren<QDataWidgetMapper *>().isEmpty() || opzet.binding;
        for (QWidget *veld : InvoerVelden(d)) {
            const Binding binding = bindingVan(veld, d, opzet);
            if (binding.tabel && isSleutel(*binding.tabel, binding.veld))
                continue;
            // A field of a record is tried with a good value at least; a field of a run
            // only where its check can refuse.
            if (foutWaarden(veld, binding).isEmpty() && !(record && binding.tabel))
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
            if (d->findChild<TDBNavigator *>())
                wegen.append({Weg::Vinkje, {}});
            wegen << std::pair{Weg::Escape, QString()} << std::pair{Weg::Venster, QString()}
                  << std::pair{Weg::Activering, QString()};
            for (const auto &[weg, knop] : wegen)
                QTest::addRow("%s, %s", qPrintable(plaats), qPrintable(wegNaam(weg, knop))) << i << sleutel << int(weg) << knop;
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
    const bool isDatum = qobject_cast<DatumEdit *>(edit) != nullptr;

    Invoerplek plek;
    plek.typ = [&](const QString &tekst) {
        if (!veld || !d || !d->isVisible())
            return false;
        MaakActief(d);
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
    uitweg.laatVallen = w == Weg::Laten || (!record && (w == Weg::Escape || w == Weg::Venster));
    // Escape in a field may put back what it held, in sight, as the field's own undo.
    uitweg.magTerugzetten = w == Weg::Escape;
    uitweg.gebruikt = !record;
    uitweg.sluit = w != Weg::Tab && w != Weg::Klik && w != Weg::Vinkje;

    const QStringList fout = foutWaarden(edit, binding);
    const QStringList goed = kolom ? GoedeWaardenVoorKolom(*kolom, TekstVan(edit))
                           : isDatum ? QStringList{GoedeDatum(TekstVan(edit))}
                                     : GoedeGetallen(TekstVan(edit));
    const QStringList fouten = Probeer(lezer, plek, uitweg, fout, goed, d);
    delete ander;
    if (const QString open = nogOpen().voorDezeRij(); !open.isEmpty())
        QEXPECT_FAIL("", qPrintable(open), Continue);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u"; "_s)));
}

NORVEK_PROGRAMMA_TEST_MAIN(TstInvoerwegenDialogen)
#include "tst_invoerwegendialogen.moc"

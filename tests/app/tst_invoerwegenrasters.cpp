// Every editable cell of every grid that takes typing, through every way out of its
// view: the journal entry grid, the SEPA grid, Conversie IBAN and the mandates of a
// debtor. Each grid is opened on its rows (a batch, a table, a debtor) and each column
// the model offers for editing, shown in the grid, is tried on a stored row: a value
// its check refuses must be told, never stored and kept in the cell, and the way out
// must not go on; a good value must be stored once. A view shown once stays for the
// next row as long as the rows before left it as they found it. The ways back of the
// mandates and IBAN conversion grids are tried with real keys (wegenTerugOnderX).

#include "app/NorvekHoofdScherm.h"
#include "app/PaginaTabel.h"
#include "banking/ui/FrmOnderhoudDebiteurMandaten.h"
#include "banking/ui/TbsClpInvoer.h"
#include "banking/ui/TbsDivConvIBAN.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/TabSheetForm.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/ui/InvoerRaster.h"
#include "journal/ui/TbsMutInvMut.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "support/EchteToetsen.h"
#include "support/Invoerwegen.h"
#include "support/ProgrammaAfhandeling.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The ways out of a cell: what the user does after typing.
enum class Weg {
    Return,     // Return: the next column of the row
    Tab,        // Tab: the next column of the row
    Omlaag,     // Down: the next row
    Klik,       // a click on the same column of another row
    Opdracht,   // a command of the view that stores the row first
    Pagina,     // another page of the main window
    Sluiten,    // the main window closed
    Vinkje,     // the navigator's check mark
    Escape,     // Escape
    Venster,    // the dialog's window closed (its close button)
    Activering, // another window made active and this one again, then its close button
};

QString wegNaam(Weg weg)
{
    switch (weg) {
    case Weg::Return: return u"Return"_s;
    case Weg::Tab: return u"Tab"_s;
    case Weg::Omlaag: return u"omlaag"_s;
    case Weg::Klik: return u"klik op andere rij"_s;
    case Weg::Opdracht: return u"opdracht"_s;
    case Weg::Pagina: return u"pagina"_s;
    case Weg::Sluiten: return u"programma sluiten"_s;
    case Weg::Vinkje: return u"vinkje"_s;
    case Weg::Escape: return u"Escape"_s;
    case Weg::Venster: return u"venster sluiten"_s;
    case Weg::Activering: return u"ander venster, terug en venster sluiten"_s;
    }
    return {};
}

// A command of a view that stores the row being typed first: a button, or a key.
struct Opdracht {
    QString naam;
    std::function<QAbstractButton *(QWidget *view)> knop;
    Qt::Key toets = Qt::Key_unknown;
    // The view offers it now.
    bool beschikbaar(QWidget *view) const
    {
        QAbstractButton *k = knop ? knop(view) : nullptr;
        return k ? k->isEnabled() && k->isVisibleTo(view) : toets != Qt::Key_unknown;
    }
};

bool klik(QAbstractButton *k)
{
    if (!k || !k->isEnabled())
        return false;
    QTest::mouseClick(k, Qt::LeftButton);
    return true;
}
// A key where the user's keys go: the focus, when it is in the view.
bool toets(QWidget *view, Qt::Key sleutel)
{
    QWidget *doel = QApplication::focusWidget() && view->isAncestorOf(QApplication::focusWidget())
        ? QApplication::focusWidget()
        : view;
    QTest::keyClick(doel, sleutel);
    return true;
}

// A grid, the view that holds it, and how the walk treats its columns.
struct Raster {
    QString titel;
    // Brings up the view with the grid on its rows (at least two stored ones); the
    // grid, or nullptr when it cannot be opened.
    std::function<DBRaster *(TNorvekHoofdScherm &hs, QPointer<QWidget> &dialoog)> openen;
    QList<Opdracht> opdrachten;
    bool dialoog = false;
    // What a column's own check refuses and takes, beyond what its kind and name say.
    QHash<QString, QStringList> fout;
    QHash<QString, QString> goed;
    // Columns whose rule is a rule of the row, judged at its store.
    QStringList bijOpslaan;
    // The stored row a column is tried on (0 when not named): the one whose account lets
    // a good value differ from the one it holds.
    QHash<QString, int> rij;
    // Only these columns, when named; and columns tried in another grid's rows, with why.
    QStringList alleen;
    QHash<QString, QString> elders;
};

TTbsMutInvMut *journaal(QWidget *w)
{
    return qobject_cast<TTbsMutInvMut *>(w);
}
TTbsClpInvoer *sepa(QWidget *w)
{
    return qobject_cast<TTbsClpInvoer *>(w);
}
TTbsDivConvIBAN *conversie(QWidget *w)
{
    return qobject_cast<TTbsDivConvIBAN *>(w);
}
TFrmOnderhoudDebiteurMandaten *mandaten(QWidget *w)
{
    return qobject_cast<TFrmOnderhoudDebiteurMandaten *>(w);
}

TTabSheetForm *toonPagina(TNorvekHoofdScherm &hs, const QString &klasse)
{
    const PaginaRij *rij = ZoekPaginaVanKlasse(klasse);
    if (!rij || !hs.KiesPagina(rij->hoofd, rij->sub))
        return nullptr;
    return hs.TabbladForm();
}

const QList<Raster> &rasters()
{
    static const QList<Raster> lijst = [] {
        QList<Raster> r;

        // A journal batch of period 3 on journal entry, the new line it opens on dropped as
        // Escape drops it.
        const auto journaalOpenen = [](int dagboek, QDate datum) {
            return [dagboek, datum](TNorvekHoofdScherm &hs, QPointer<QWidget> &) -> DBRaster * {
                TTbsMutInvMut *tab = journaal(toonPagina(hs, u"TTbsMutInvMut"_s));
                if (!tab)
                    return nullptr;
                const JournaalInvoerStatus &status = tab->QueryJrn().status();
                if (tab->QueryJrn().isOpen() && (status.Dagboek != dagboek || status.Boekingsdatum != datum))
                    tab->SpdBSluitClick();
                if (!tab->QueryJrn().isOpen()) {
                    tab->JvDBLookupComboDagboek->setCurrentIndex(tab->JvDBLookupComboDagboek->findData(dagboek));
                    tab->RzButtonEditPeriode->setText(u"3"_s);
                    tab->JvDateEditBoekingsdatum->setDatum(datum);
                    tab->SpdBOpenClick();
                }
                if (tab->QueryJrn().isOpen() && tab->QueryJrn().regels().staat() == Dataset::Staat::Toevoegen) {
                    MaakActief(&hs);
                    tab->DBGridJrn->setFocus();
                    QTest::keyClick(tab->DBGridJrn, Qt::Key_Escape);
                }
                return tab->QueryJrn().isOpen() && tab->QueryJrn().regels().staat() != Dataset::Staat::Toevoegen ? tab->DBGridJrn
                                                                                                                 : nullptr;
            };
        };

        // Bank book 2 (fixed contra account 1100), period 3, 14-03-2024: lines 1 and 2.
        Raster jrn;
        jrn.titel = u"Mutaties: Invoeren mutaties"_s;
        jrn.openen = journaalOpenen(2, QDate(2024, 3, 14));
        jrn.opdrachten = {
            {u"Journaalbestand sluiten"_s, [](QWidget *v) { return journaal(v)->SpdBSluit; }},
            {u"SEPA-verwerking inlezen"_s, [](QWidget *v) { return journaal(v)->SpdBClieOp; }},
            {u"Electronische afschriften inlezen"_s, [](QWidget *v) { return journaal(v)->SpdBAfschrift; }},
            {u"Printen kas op datum"_s, [](QWidget *v) { return journaal(v)->SpdBKascontrole; }},
            {u"Zoeken in journaalmutaties"_s, [](QWidget *v) { return journaal(v)->SpdBZoeken; }},
            // F9 works where the statements' take-over does.
            {u"F9"_s, [](QWidget *v) { return journaal(v)->SpdBAfschrift; }, Qt::Key_F9},
        };
        // Line 1 books on 4500, an account without VAT: its VAT cells hold nothing else.
        jrn.fout = {
            {u"GrbDebCre"_s, {u"4321"_s}},
            {u"Kostenplaats"_s, {u"20"_s, u"99"_s}},
            {u"SoortBoeking"_s, {u"X"_s}},
            {u"DebetCredit"_s, {u"X"_s}},
            {u"BTWKode"_s, {u"9"_s, u"6"_s}},
            {u"BTWKodeTegenrekening"_s, {u"9"_s}},
            {u"BTWGrootboek"_s, {u"4321"_s, u"1520"_s}},
            {u"BTWGrootboekTegenrekening"_s, {u"4321"_s, u"1520"_s}},
            {u"BTWBedrag"_s, {u"1"_s, u"99999999999999999999"_s}},
            {u"BTWBedragTegenrekening"_s, {u"1"_s, u"99999999999999999999"_s}},
            {u"Documentnummer"_s, {u"99"_s}},
        };
        jrn.goed = {
            {u"GrbDebCre"_s, u"4000|4500"_s},
            {u"Kostenplaats"_s, u"40|10"_s},
            {u"DebetCredit"_s, u"C|D"_s},
            {u"Documentnummer"_s, u"1|0"_s},
        };
        // The rules of the line as a whole, told when the line is stored.
        jrn.bijOpslaan = {u"GrbDebCre"_s, u"Kostenplaats"_s, u"SoortBoeking"_s, u"DebetCredit"_s, u"Documentnummer"_s,
                          u"Rekeningnummer"_s, u"IBAN"_s, u"BIC"_s};
        // Line 1 is a "G" line on an account without VAT: the kind and the VAT cells take a
        // good value other than the one they hold on lines of their own.
        for (const char *veld : {"SoortBoeking", "BTWKode", "BTWGrootboek", "BTWBedrag"})
            jrn.elders.insert(QString::fromLatin1(veld), u"Mutaties: Invoeren mutaties, BTW"_s);
        for (const char *veld : {"BTWKodeTegenrekening", "BTWGrootboekTegenrekening", "BTWBedragTegenrekening"})
            jrn.elders.insert(QString::fromLatin1(veld), u"Mutaties: Invoeren mutaties, memoriaal"_s);
        r << jrn;

        // Bank book 2, 15-03-2024: a payment to creditor 2001 (also a debtor), a purchase on
        // 4700 with VAT code 7 and one with code 98 (its VAT account and amount as typed).
        Raster jrnBtw = jrn;
        jrnBtw.titel = u"Mutaties: Invoeren mutaties, BTW"_s;
        jrnBtw.openen = journaalOpenen(2, QDate(2024, 3, 15));
        jrnBtw.elders.clear();
        jrnBtw.alleen = {u"SoortBoeking"_s, u"BTWKode"_s, u"BTWGrootboek"_s, u"BTWBedrag"_s};
        jrnBtw.rij = {{u"SoortBoeking"_s, 0}, {u"BTWKode"_s, 1}, {u"BTWGrootboek"_s, 2}, {u"BTWBedrag"_s, 2}};
        jrnBtw.fout = {{u"SoortBoeking"_s, {u"X"_s}}};
        jrnBtw.goed = {{u"SoortBoeking"_s, u"D|C"_s},
                       {u"BTWKode"_s, u"6|7"_s},
                       {u"BTWGrootboek"_s, u"1530|1520"_s},
                       {u"BTWBedrag"_s, u"8|9"_s}};
        r << jrnBtw;

        // Memorial book 6 (no fixed contra account), 16-03-2024: 4500 against 4700 with contra
        // VAT code 7, and with 98.
        Raster jrnTegen = jrnBtw;
        jrnTegen.titel = u"Mutaties: Invoeren mutaties, memoriaal"_s;
        jrnTegen.openen = journaalOpenen(6, QDate(2024, 3, 16));
        jrnTegen.opdrachten = {jrn.opdrachten[0], jrn.opdrachten[4]};
        jrnTegen.alleen = {u"BTWKodeTegenrekening"_s, u"BTWGrootboekTegenrekening"_s, u"BTWBedragTegenrekening"_s};
        jrnTegen.rij = {{u"BTWKodeTegenrekening"_s, 0}, {u"BTWGrootboekTegenrekening"_s, 1}, {u"BTWBedragTegenrekening"_s, 1}};
        jrnTegen.fout = {};
        jrnTegen.goed = {{u"BTWKodeTegenrekening"_s, u"6|7"_s},
                         {u"BTWGrootboekTegenrekening"_s, u"1530|1520"_s},
                         {u"BTWBedragTegenrekening"_s, u"2|3"_s}};
        r << jrnTegen;

        // Bank day book 2, payments delivered 04-03-2024: rows for invoice 9001 of
        // creditor 2001 and 9002 of 2002, typed as a user does.
        Raster clp;
        clp.titel = u"SEPA: Betalingen en incasso"_s;
        clp.openen = [](TNorvekHoofdScherm &hs, QPointer<QWidget> &) -> DBRaster * {
            TTbsClpInvoer *tab = sepa(toonPagina(hs, u"TTbsClpInvoer"_s));
            if (!tab)
                return nullptr;
            if (!tab->Batch().isOpen()) {
                tab->Batch().vandaag = [] { return QDate(2024, 3, 1); };
                tab->DBLookupComboBoxDagboek->setCurrentIndex(tab->DBLookupComboBoxDagboek->findData(2));
                tab->EditVasteOmschrijving->setText(u"Betalingen maart"_s);
                tab->ComboBoxSoortVerwerking->setCurrentIndex(0);
                tab->DateEditInleverdatum->setDatum(QDate(2024, 3, 4));
                tab->DateEditVerwerkingsdatumPeriodiek->setDatum(QDate());
                tab->SpdBOpenClick();
                if (!tab->Batch().isOpen())
                    return nullptr;
            }
            Tabel &t = tab->Batch().QueryClieOpRegel();
            MaakActief(&hs);
            const auto doel = [tab] {
                QWidget *f = QApplication::focusWidget();
                return f && tab->isAncestorOf(f) ? f : static_cast<QWidget *>(tab->DBGridClieOp);
            };
            const auto druk = [&doel](Qt::Key toets) { QTest::keyClick(doel(), toets); };
            for (const auto &[relatie, factuur] : {std::pair{u"2001"_s, u"9001"_s}, std::pair{u"2002"_s, u"9002"_s}}) {
                if (t.aantal() >= 2)
                    break;
                tab->DBGridClieOp->setFocus();
                druk(Qt::Key_Down);
                for (const QString &cel : {relatie, factuur}) {
                    for (QChar c : cel)
                        QTest::keyClick(doel(), c.toLatin1());
                    druk(Qt::Key_Return);
                }
                druk(Qt::Key_Down);
            }
            tab->DBGridClieOp->editorAfsluiten();
            if (t.isBewerkend())
                t.cancel();
            return t.aantal() >= 2 ? tab->DBGridClieOp : nullptr;
        };
        clp.opdrachten = {
            {u"Bestand sluiten"_s, [](QWidget *v) { return sepa(v)->SpdBSluit; }},
            {u"Selecteren facturen"_s, [](QWidget *v) { return sepa(v)->SpdBSelecteren; }},
            {u"Printen"_s, [](QWidget *v) { return sepa(v)->SpdBPrinten; }},
            {u"Bestand aanmaken"_s, [](QWidget *v) { return sepa(v)->SpdBAanmaken; }},
            {u"Sorteren op alfabet"_s, [](QWidget *v) { return sepa(v)->SpdBSorteren; }},
        };
        clp.fout = {
            {u"Nummer"_s, {u"2999"_s}},
            {u"Factuur"_s, {u"7777"_s}},
            {u"Bedrag"_s, {u"0"_s, u"99999999999999999999"_s}},
        };
        // Both creditors have invoices 9001 and 9003.
        clp.goed = {{u"Nummer"_s, u"2002|2001"_s}, {u"Factuur"_s, u"9003|9001"_s}};
        clp.bijOpslaan = {u"Nummer"_s, u"Factuur"_s, u"IBAN"_s, u"BIC"_s, u"Bedrag"_s};
        r << clp;

        // The conversion table, rows 123456789 (no IBAN yet) and 417164300.
        Raster iban;
        iban.titel = u"Diversen: ConversieIBAN"_s;
        iban.openen = [](TNorvekHoofdScherm &hs, QPointer<QWidget> &) -> DBRaster * {
            TTbsDivConvIBAN *tab = conversie(toonPagina(hs, u"TTbsDivConvIBAN"_s));
            if (!tab)
                return nullptr;
            tab->kiesBestand = [](const QString &) { return QString(); };
            if (tab->SpeedButtonOpen->isEnabled())
                tab->SpeedButtonOpen->click();
            return tab->DBGridConversieIBAN->isVisible() ? tab->DBGridConversieIBAN : nullptr;
        };
        iban.opdrachten = {
            {u"Conversietabel sluiten"_s, [](QWidget *v) { return conversie(v)->SpeedButtonSluit; }},
            {u"Stap 3"_s, [](QWidget *v) { return conversie(v)->RzBitBtnStap3; }},
            {u"vinkje"_s, [](QWidget *v) { return conversie(v)->DBNavigatorConversieIBAN->knop(TDBNavigator::Opslaan); }},
        };
        iban.bijOpslaan = {u"Bankrekening"_s, u"IBAN"_s, u"BIC"_s};
        r << iban;

        // Debtor 1001's mandates M1001-1 and M1001-2, from the debtor tab's "Mandaten".
        Raster mnd;
        mnd.titel = u"Vaste gegevens: Debiteuren, Mandaten"_s;
        mnd.dialoog = true;
        mnd.openen = [](TNorvekHoofdScherm &hs, QPointer<QWidget> &dialoog) -> DBRaster * {
            if (!dialoog) {
                if (!toonPagina(hs, u"TTbsVastDebiteuren"_s) || !StandJet().TableADeb.locate(u"Nummer"_s, 1001))
                    return nullptr;
                auto *d = new TFrmOnderhoudDebiteurMandaten(&hs);
                d->setAttribute(Qt::WA_DeleteOnClose);
                d->show();
                MaakActief(d);
                dialoog = d;
            }
            return mandaten(dialoog)->DBGridMandaten;
        };
        mnd.opdrachten = {
            {u"Sluiten"_s, [](QWidget *v) { return mandaten(v)->ButtonSluiten; }},
            {u"Printen van een machtiging"_s, [](QWidget *v) { return mandaten(v)->ButtonPrinten; }},
        };
        mnd.bijOpslaan = {u"IBAN"_s, u"BIC"_s, u"MandaatID"_s, u"Soort"_s, u"Status"_s};
        // "Vnr" is the mandate's number within its debtor, which nobody types.
        mnd.fout = {{u"Volgnummer"_s, {u"3"_s}}, {u"Soort"_s, {u"7"_s}}, {u"Status"_s, {u"7"_s}}};
        mnd.goed = {{u"Volgnummer"_s, QString()},
                    {u"Soort"_s, u"1"_s},
                    {u"Status"_s, u"0"_s},
                    {u"DatumFirst"_s, u"01-02-2020"_s},
                    {u"DatumLaatsteRecurrent"_s, u"01-03-2020"_s}};
        r << mnd;
        return r;
    }();
    return lijst;
}

// The cells still open, each with what it waits for (NogOpen::zet); none now.
const NogOpen &nogOpen()
{
    static const NogOpen open;
    return open;
}

} // namespace

class TstInvoerwegenRasters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void elkRasterIsBekend();
    void cellen_data();
    void cellen();
    void wegenTerugOnderX_data();
    void wegenTerugOnderX();
    void aangehangenRegel_data();
    void aangehangenRegel();
    void voorstellen_data();
    void voorstellen();
    void cleanup();

private:
    // The grid of `raster` on its rows, in the window kept from the row before when it
    // still shows them; nullptr when it cannot be opened.
    DBRaster *toon(int raster);
    void weg();
    void herstel();

    std::unique_ptr<WandelOmgeving> m_omgeving;
    std::unique_ptr<TNorvekHoofdScherm> m_venster;
    QPointer<QWidget> m_dialoog;
    int m_raster = -1;
    bool m_schoon = false;
};

void TstInvoerwegenRasters::initTestCase()
{
    m_omgeving = std::make_unique<WandelOmgeving>();
}

void TstInvoerwegenRasters::cleanupTestCase()
{
    weg();
    m_omgeving.reset();
}

void TstInvoerwegenRasters::weg()
{
    if (m_dialoog) {
        if (auto *t = qobject_cast<Tabel *>(mandaten(m_dialoog) ? mandaten(m_dialoog)->DBGridMandaten->model() : nullptr))
            if (t->isBewerkend())
                t->cancel();
        delete m_dialoog.data();
    }
    if (m_venster) {
        // What a failed row left in edit is given up, so the window closes.
        if (Tabel *t = Hoofdscherm().TabelInBewerking; t && t->isBewerkend())
            t->cancel();
        for (DBRaster *r : m_venster->findChildren<DBRaster *>())
            if (auto *t = qobject_cast<Tabel *>(r->model()); t && t->isBewerkend())
                t->cancel();
        Dialogen dialogen;
        MeldingScript stil;
        m_venster->close();
        m_venster.reset();
    }
    m_omgeving->opruimen();
    m_raster = -1;
}

void TstInvoerwegenRasters::cleanup()
{
    if (!m_schoon || QTest::currentTestFailed())
        herstel();
}

void TstInvoerwegenRasters::herstel()
{
    if (!m_venster || !Hoofdscherm().BoekhoudingOpen) {
        weg();
        return;
    }
    // What a row left typed is given up: the open cell's editor closed without its text,
    // the record's edit cancelled; the grid is opened anew for the next row.
    MeldingScript stil;
    Dialogen dialogen;
    for (DBRaster *r : m_venster->findChildren<DBRaster *>()) {
        if (QWidget *e = r->openEditor())
            QMetaObject::invokeMethod(r, "closeEditor", Q_ARG(QWidget *, e),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
        if (auto *t = qobject_cast<Tabel *>(r->model()); t && t->isBewerkend())
            t->cancel();
    }
    if (m_dialoog)
        delete m_dialoog.data();
    if (Tabel *t = Hoofdscherm().TabelInBewerking; t && t->isBewerkend())
        t->cancel();
    LaatGebeuren();
}

DBRaster *TstInvoerwegenRasters::toon(int raster)
{
    if (m_venster && !Hoofdscherm().BoekhoudingOpen)
        weg();
    if (!m_venster) {
        m_venster = m_omgeving->venster();
        if (!m_venster)
            return nullptr;
    }
    if (m_raster != raster && m_dialoog) {
        delete m_dialoog.data();
        LaatGebeuren();
    }
    m_raster = raster;
    MeldingScript stil;
    Dialogen dialogen(m_dialoog);
    DBRaster *r = rasters()[raster].openen(*m_venster, m_dialoog);
    if (!r)
        qWarning("%s: %s", qPrintable(rasters()[raster].titel), qPrintable((stil.teksten() + dialogen.geopend).join(u" / "_s)));
    if (r)
        MaakActief(r->window());
    return r;
}

// Every grid on a tab sheet that takes typing is one the walk knows: a new one fails
// here until it has its row in the table above.
void TstInvoerwegenRasters::elkRasterIsBekend()
{
    const QStringList bekend{u"TTbsMutInvMut"_s, u"TTbsClpInvoer"_s, u"TTbsDivConvIBAN"_s};
    MeldingScript stil;
    Dialogen dialogen;
    auto w = m_omgeving->venster();
    QVERIFY(w);
    QStringList onbekend;
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!w->SubPaginas(rij.hoofd)->isTabVisible(rij.sub) || !w->KiesPagina(rij.hoofd, rij.sub) || !w->TabbladForm())
            continue;
        for (QAbstractItemView *v : w->TabbladForm()->findChildren<QAbstractItemView *>()) {
            if (v->editTriggers() == QAbstractItemView::NoEditTriggers || !v->model())
                continue;
            bool bewerkbaar = qobject_cast<DBRaster *>(v) && v->model()->rowCount() == 0;
            for (int c = 0; c < v->model()->columnCount() && v->model()->rowCount() > 0; ++c)
                bewerkbaar |= bool(v->model()->flags(v->model()->index(0, c)) & Qt::ItemIsEditable);
            if (bewerkbaar && !bekend.contains(rij.klasse))
                onbekend << rij.titel + u": "_s + QString::fromLatin1(v->metaObject()->className());
        }
    }
    Hoofdscherm().TabelInBewerking = nullptr;
    w->close();
    m_omgeving->opruimen();
    QVERIFY2(onbekend.isEmpty(), qPrintable(onbekend.join(u", "_s)));
}

void TstInvoerwegenRasters::cellen_data()
{
    QTest::addColumn<int>("raster");
    QTest::addColumn<QString>("veld");
    QTest::addColumn<int>("weg");
    QTest::addColumn<int>("opdracht");

    const bool tonen = qEnvironmentVariableIsSet("NORVEK_WANDELING_TONEN");
    for (int i = 0; i < rasters().size(); ++i) {
        const Raster &raster = rasters()[i];
        DBRaster *r = toon(i);
        // A grid that does not open fails each of its rows.
        if (!r) {
            QTest::addRow("%s", qPrintable(raster.titel)) << i << QString() << int(Weg::Return) << -1;
            continue;
        }
        auto *tabel = qobject_cast<Tabel *>(r->model());
        QVERIFY(tabel);
        QStringList velden;
        for (int v = 0; v < r->horizontalHeader()->count(); ++v) {
            const int kolom = r->horizontalHeader()->logicalIndex(v);
            if (r->isColumnHidden(kolom) || !(tabel->flags(tabel->index(0, kolom)) & Qt::ItemIsEditable))
                continue;
            const QString veld = tabel->kolom(kolom).naam;
            // A yes/no cell is a check box: nothing is typed into it.
            if (tabel->kolom(kolom).soort == Kolomsoort::JaNee)
                continue;
            if ((!raster.alleen.isEmpty() && !raster.alleen.contains(veld)) || raster.elders.contains(veld))
                continue;
            if (tonen)
                qInfo("%s: %s (%s)", qPrintable(raster.titel), qPrintable(veld),
                      qPrintable(tabel->headerData(kolom, Qt::Horizontal).toString()));
            velden << veld;
        }
        QList<std::pair<Weg, int>> wegen{{Weg::Return, -1}, {Weg::Tab, -1}, {Weg::Omlaag, -1}, {Weg::Klik, -1}};
        QWidget *view = raster.dialoog ? r->window() : static_cast<QWidget *>(m_venster->TabbladForm());
        for (int o = 0; o < raster.opdrachten.size(); ++o)
            if (raster.opdrachten[o].beschikbaar(view))
                wegen.append({Weg::Opdracht, o});
        if (raster.dialoog)
            wegen << std::pair{Weg::Vinkje, -1} << std::pair{Weg::Escape, -1} << std::pair{Weg::Venster, -1}
                  << std::pair{Weg::Activering, -1};
        else
            wegen << std::pair{Weg::Pagina, -1} << std::pair{Weg::Sluiten, -1};
        for (const QString &veld : velden) {
            const QString kop = tabel->headerData(tabel->veldIndex(veld), Qt::Horizontal).toString();
            const QString naam = kop.isEmpty() || kop == veld ? veld : kop + u" ("_s + veld + u')';
            for (const auto &[weg, opdracht] : wegen)
                QTest::addRow("%s/%s, %s", qPrintable(raster.titel), qPrintable(naam),
                              qPrintable(weg == Weg::Opdracht ? u"opdracht "_s + raster.opdrachten[opdracht].naam : wegNaam(weg)))
                    << i << veld << int(weg) << opdracht;
        }
    }
    weg();
}

// A value the cell's check refuses is told, never stored and kept in the cell, and the
// way out does not go on; then a good value through the same way is stored once.
void TstInvoerwegenRasters::cellen()
{
    QFETCH(int, raster);
    QFETCH(QString, veld);
    QFETCH(int, weg);
    QFETCH(int, opdracht);
    const Weg w = Weg(weg);
    const Raster &opzet = rasters()[raster];
    m_schoon = false;

    QPointer<DBRaster> r = toon(raster);
    QVERIFY2(r, qPrintable(opzet.titel + u": niet te openen"_s));
    TNorvekHoofdScherm *hs = m_venster.get();
    QPointer<QWidget> view = opzet.dialoog ? r->window() : static_cast<QWidget *>(hs->TabbladForm());
    auto *tabel = qobject_cast<Tabel *>(r->model());
    QVERIFY(tabel);
    const int kolom = tabel->veldIndex(veld);
    QVERIFY(kolom >= 0);
    const KolomDef &def = tabel->kolom(kolom);
    Verbinding &lezer = m_omgeving->lezer();
    // The stored row the column is tried on; a click goes to another.
    const int rij = opzet.rij.value(veld, 0);

    // The first stored row, current with the cell of this column.
    const auto maakHuidig = [&](int rij) {
        const QModelIndex doel = tabel->index(rij, kolom);
        if (r->currentIndex() != doel) {
            r->scrollTo(doel);
            QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(doel).center());
            if (r->currentIndex() != doel)
                QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(doel).center());
        }
        if (tabel->rij() != rij && !tabel->isBewerkend())
            tabel->gaNaar(rij);
        return r->currentIndex() == doel;
    };
    {
        MeldingScript stil;
        QVERIFY(maakHuidig(rij));
    }
    const qint64 rowid = tabel->rowid();
    QVERIFY(rowid > 0);
    const QString tabelnaam = tabel->naam();
    const QString beginwaarde = tabel->data(tabel->index(rij, kolom), Qt::EditRole).toString();

    // The editor open on the cell, not one left on another.
    const auto editor = [&]() -> QLineEdit * {
        if (!r || r->currentIndex() != tabel->index(rij, kolom))
            return nullptr;
        auto *e = qobject_cast<QLineEdit *>(r->openEditor());
        return e && e->isVisible() && r->visualRect(r->currentIndex()).contains(e->geometry().center()) ? e : nullptr;
    };
    Invoerplek plek;
    plek.typ = [&](const QString &tekst) {
        if (!r || !maakHuidig(rij))
            return false;
        if (!editor()) {
            r->setFocus();
            QTest::keyClick(r, Qt::Key_F2);
            if (!editor())
                r->edit(r->currentIndex());
        }
        QLineEdit *e = editor();
        if (!e)
            return false;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, tekst);
        return true;
    };
    plek.getoond = [&]() -> QString {
        if (QLineEdit *e = editor())
            return e->text();
        return r ? tabel->data(tabel->index(rij, kolom), Qt::EditRole).toString() : QString();
    };
    plek.gelijk = [def](const QString &getoond, const QString &getypt) { return ZelfdeWaarde(def, getoond, getypt); };
    plek.bestaat = [&] {
        return r && view && view->isVisible() && r->isVisible() && Hoofdscherm().BoekhoudingOpen
            && (opzet.dialoog || hs->TabbladForm() == view.data());
    };
    plek.opgeslagen = [&lezer, tabelnaam, veld, rowid] {
        return lezer.waarde(u"SELECT \"%1\" FROM \"%2\" WHERE rowid = ?"_s.arg(veld, tabelnaam), {rowid}).toString();
    };
    plek.opslagVan = [def](const QString &tekst) { return OpslagVan(def, tekst); };
    plek.aantal = [&lezer, tabelnaam] { return lezer.waarde(u"SELECT count(*) FROM \"%1\""_s.arg(tabelnaam)).toInt(); };
    plek.oordeelBijOpslaan = opzet.bijOpslaan.contains(veld);

    // The view's own store of the row: leaving it for the next.
    const auto opslaan = [&] {
        if (opzet.dialoog)
            klik(mandaten(view)->Navigator->knop(TDBNavigator::Opslaan));
        else
            toets(r, Qt::Key_Down);
    };
    QWidget *ander = nullptr;
    Uitweg uitweg;
    uitweg.naam = wegNaam(w);
    uitweg.nemen = [&]() -> bool {
        switch (w) {
        case Weg::Return: return toets(view, Qt::Key_Return);
        case Weg::Tab: return toets(view, Qt::Key_Tab);
        case Weg::Omlaag: return toets(view, Qt::Key_Down);
        case Weg::Klik: {
            const QModelIndex doel = tabel->index(rij == 0 ? 1 : 0, kolom);
            r->scrollTo(doel);
            QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(doel).center());
            return true;
        }
        case Weg::Opdracht: {
            const Opdracht &o = opzet.opdrachten[opdracht];
            return o.toets != Qt::Key_unknown ? toets(view, o.toets) : klik(o.knop(view));
        }
        case Weg::Pagina: hs->KiesPagina(7, 1); return true;
        case Weg::Sluiten: hs->close(); return true;
        case Weg::Vinkje: return klik(mandaten(view)->Navigator->knop(TDBNavigator::Opslaan));
        case Weg::Escape: return toets(view, Qt::Key_Escape);
        case Weg::Venster: view->close(); return true;
        case Weg::Activering:
            if (!ander) {
                ander = new QWidget(hs);
                ander->setWindowFlags(Qt::Window);
                ander->resize(200, 100);
            }
            ander->show();
            MaakActief(ander);
            ander->hide();
            MaakActief(view);
            view->close();
            return true;
        }
        return false;
    };
    if (w == Weg::Return || w == Weg::Tab)
        uitweg.opslaanNa = opslaan;
    // Escape in a cell puts back what it held, in sight: the grid's own undo.
    uitweg.magTerugzetten = w == Weg::Escape;
    // A command may close or reorder the rows, so the next value would land on another.
    uitweg.sluit = w == Weg::Pagina || w == Weg::Sluiten || w == Weg::Escape || w == Weg::Venster || w == Weg::Activering
        || w == Weg::Opdracht;
    // A page change or closing the program may be held up while the row is in edit.
    uitweg.magOphouden = w == Weg::Pagina || w == Weg::Sluiten;

    const QStringList fout = opzet.fout.contains(veld) ? opzet.fout.value(veld) : FouteWaardenVoorKolom(def);
    // "a|b": the first that differs from what the cell holds, so a good value is always
    // one the store must write.
    QStringList goed = opzet.goed.contains(veld) ? QStringList{opzet.goed.value(veld)} : GoedeWaardenVoorKolom(def, beginwaarde);
    if (goed.size() == 1 && goed.first().contains(u'|')) {
        const QStringList keuzes = goed.first().split(u'|');
        goed = {ZelfdeWaarde(def, beginwaarde, keuzes.first()) ? keuzes.last() : keuzes.first()};
    }
    if (def.soort == Kolomsoort::Datum)
        plek.eigenMelding.clear();
    QStringList fouten = Probeer(lezer, plek, uitweg, fout, goed, opzet.dialoog ? view.data() : nullptr);
    delete ander;
    m_schoon = fouten.isEmpty() && !uitweg.sluit && w != Weg::Opdracht;
    if (const QString open = nogOpen().voorDezeRij(); !open.isEmpty())
        QEXPECT_FAIL("", qPrintable(open), Continue);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u"; "_s)));
}

void TstInvoerwegenRasters::wegenTerugOnderX_data()
{
    QTest::addColumn<QString>("raster");     // mandaten: debtor 1001's mandates; iban: Conversie IBAN
    QTest::addColumn<bool>("nieuw");         // a row added with "+", else the first stored row changed
    QTest::addColumn<QStringList>("getypt"); // "Veld=tekst", typed in turn; each left with Tab, the last too unless open
    QTest::addColumn<bool>("open");          // the last cell still in edit
    QTest::addColumn<QStringList>("weg");    // x: the navigator's "Wijziging annuleren"; Escape
    QTest::addColumn<QString>("daarna");     // rij: the row still in edit without the open cell's typing; weg: the row's
                                             // typing gone; dicht: the dialog closed
    const QString goedIBAN = u"IBAN=NL39RABO0300065264"_s;
    const QStringList x{u"x"_s}, esc{u"Escape"_s}, tweemaal{u"Escape"_s, u"Escape"_s};
    for (const char *raster : {"mandaten", "iban"}) {
        const bool mnd = QByteArrayView(raster) == "mandaten";
        const QString sleutel = mnd ? u"MandaatID=M200"_s : u"Bankrekening=123456703"_s;
        // A new row typed, its last cell in edit or left with Tab (the next cell open, nothing
        // typed in it: Escape is the row's at once), then each way back. With nothing typed
        // left, Escape closes the dialog.
        for (const bool open : {true, false}) {
            const char *cel = open ? "cel open" : "na Tab";
            QTest::addRow("%s, nieuw, %s, x", raster, cel) << raster << true << QStringList{sleutel, goedIBAN} << open << x << "weg";
            QTest::addRow("%s, nieuw, %s, Escape", raster, cel)
                << raster << true << QStringList{sleutel, goedIBAN} << open << esc << (open ? "rij" : "weg");
            QTest::addRow("%s, nieuw, %s, tweemaal Escape", raster, cel)
                << raster << true << QStringList{sleutel, goedIBAN} << open << tweemaal << (open || !mnd ? "weg" : "dicht");
        }
        QTest::addRow("%s, nieuw, tweemaal Escape en x", raster)
            << raster << true << QStringList{sleutel, goedIBAN} << true << QStringList{u"Escape"_s, u"Escape"_s, u"x"_s} << "weg";
        // What is dropped is not judged: a wrong IBAN, a date that does not exist.
        QTest::addRow("%s, nieuw, fout IBAN, x", raster)
            << raster << true << QStringList{sleutel, u"IBAN=NL00RABO0300065264"_s} << true << x << "weg";
        QTest::addRow("%s, nieuw, fout IBAN na Tab, Escape", raster)
            << raster << true << QStringList{sleutel, u"IBAN=NL00RABO0300065264"_s} << false << esc << "weg";
        // Nothing typed: the stored row the new one stood before stays shown.
        QTest::addRow("%s, nieuw, niets getypt, x", raster) << raster << true << QStringList{} << false << x << "weg";
        // A change of a stored row.
        QTest::addRow("%s, wijziging, cel open, x", raster) << raster << false << QStringList{goedIBAN} << true << x << "weg";
        QTest::addRow("%s, wijziging, cel open, Escape", raster) << raster << false << QStringList{goedIBAN} << true << esc << "rij";
        QTest::addRow("%s, wijziging, cel open, tweemaal Escape", raster)
            << raster << false << QStringList{goedIBAN} << true << tweemaal << "weg";
        QTest::addRow("%s, wijziging, na Tab, Escape", raster) << raster << false << QStringList{goedIBAN} << false << esc << "weg";
        QTest::addRow("%s, wijziging, fout IBAN, x", raster)
            << raster << false << QStringList{u"IBAN=NL00RABO0300065264"_s} << true << x << "weg";
    }
    QTest::newRow("mandaten, nieuw, 31 februari, x")
        << "mandaten" << true << QStringList{u"MandaatID=M200"_s, u"DatumHandtekening=31-02-2024"_s} << true
        << QStringList{u"x"_s} << "weg";
    QTest::newRow("mandaten, nieuw, 31 februari, tweemaal Escape")
        << "mandaten" << true << QStringList{u"MandaatID=M200"_s, u"DatumHandtekening=31-02-2024"_s} << true
        << QStringList{u"Escape"_s, u"Escape"_s} << "weg";
    // Only with nothing typed does Escape close the dialog; it stores nothing.
    QTest::newRow("mandaten, nieuw, driemaal Escape")
        << "mandaten" << true << QStringList{u"MandaatID=M200"_s, goedIBAN} << true
        << QStringList{u"Escape"_s, u"Escape"_s, u"Escape"_s} << "dicht";
}

// The ways back of the mandates and IBAN conversion grids, with real keys and clicks: the
// navigator's x and Escape drop exactly what was typed since the last store and store
// nothing; nothing they drop is judged or told; every stored row stays shown as stored,
// and the dialog stays open until Escape finds nothing typed.
void TstInvoerwegenRasters::wegenTerugOnderX()
{
    QFETCH(QString, raster);
    QFETCH(bool, nieuw);
    QFETCH(QStringList, getypt);
    QFETCH(bool, open);
    QFETCH(QStringList, weg);
    QFETCH(QString, daarna);
    ECHTE_TOETSEN_NODIG();
    m_schoon = false;
    const bool mnd = raster == u"mandaten";
    // A window of its own: what the ways back leave is what the row shows.
    this->weg();
    int nummer = 0;
    while (nummer < rasters().size() && !(mnd ? rasters()[nummer].dialoog : rasters()[nummer].titel.contains(u"IBAN"_s)))
        ++nummer;
    QPointer<DBRaster> r = toon(nummer);
    QVERIFY(r);
    QPointer<QWidget> view = mnd ? r->window() : static_cast<QWidget *>(m_venster->TabbladForm());
    auto *tabel = qobject_cast<Tabel *>(r->model());
    QVERIFY(tabel);
    TDBNavigator *navigator = mnd ? mandaten(view)->Navigator : conversie(view)->DBNavigatorConversieIBAN;
    Verbinding &lezer = m_omgeving->lezer();
    const QString sleutel = mnd ? u"MandaatID"_s : u"Bankrekening"_s;
    // What the file holds and what the grid shows, a row each: key and IBAN.
    const auto inBestand = [&] {
        QStringList rijen;
        QSqlQuery q = lezer.voerUit(mnd ? u"SELECT MandaatID, IBAN FROM DebiteurenMandaten WHERE Debiteurennummer = 1001"_s
                                        : u"SELECT Bankrekening, IBAN FROM ConversieIBAN"_s);
        while (q.next())
            rijen << q.value(0).toString() + u':' + q.value(1).toString();
        rijen.sort();
        return rijen;
    };
    const auto getoond = [&](bool zonderNieuw) {
        QStringList rijen;
        for (int i = 0; r && i < tabel->rowCount(); ++i) {
            if (zonderNieuw && tabel->staat() == Dataset::Staat::Toevoegen && i == tabel->rij())
                continue;
            rijen << tabel->index(i, tabel->veldIndex(sleutel)).data(Qt::EditRole).toString() + u':'
                    + tabel->index(i, tabel->veldIndex(u"IBAN"_s)).data(Qt::EditRole).toString();
        }
        rijen.sort();
        return rijen;
    };
    const QMap<QString, QStringList> voor = Inhoud(lezer);
    const QStringList opgeslagen = inBestand();
    QCOMPARE(getoond(false), opgeslagen);

    MeldingScript meldingen;
    EchteToetsen toetsen;
    QVERIFY(VensterWeerActief(r->window()));
    if (nieuw) {
        QToolButton *plus = navigator->knop(TDBNavigator::Toevoegen);
        QVERIFY(EchteKlik(plus, plus->rect().center()));
        QVERIFY(QTest::qWaitFor([&] { return tabel->staat() == Dataset::Staat::Toevoegen; }, 5000));
    }
    const int rij = tabel->rij();
    QString voorOpen;
    for (int i = 0; i < getypt.size(); ++i) {
        const QString veld = getypt[i].section(u'=', 0, 0);
        const QModelIndex cel = tabel->index(rij, tabel->veldIndex(veld));
        r->setFocus();
        r->setCurrentIndex(cel);
        voorOpen = cel.data(Qt::EditRole).toString();
        toetsen.typ(getypt[i].section(u'=', 1), 20);
        if (i < getypt.size() - 1 || !open)
            toetsen.druk({u"Tab"_s});
        QVERIFY(toetsen.wachtTotKlaar());
        QTest::qWait(50);
    }
    if (open)
        QVERIFY(r->openEditor() && r->openEditor()->isVisible());
    for (const QString &stap : weg) {
        if (stap == u"x") {
            QToolButton *x = navigator->knop(TDBNavigator::Annuleren);
            QVERIFY(EchteKlik(x, x->rect().center()));
        } else {
            toetsen.druk({stap});
            QVERIFY(toetsen.wachtTotKlaar());
        }
        QTest::qWait(100);
    }
    LaatGebeuren();

    QCOMPARE(meldingen.teksten(), QStringList());
    QCOMPARE(Verschil(voor, Inhoud(lezer)), QStringList());
    if (daarna == u"dicht") {
        QVERIFY(!view || !view->isVisible());
        m_dialoog.clear();
        return;
    }
    QVERIFY(view && view->isVisible());
    if (daarna == u"rij") {
        // The open cell's typing went; the row keeps what was typed before it.
        QVERIFY(tabel->isBewerkend());
        QVERIFY(!r->openEditor() || !r->openEditor()->isVisible());
        const QString veld = getypt.last().section(u'=', 0, 0);
        QCOMPARE(tabel->index(rij, tabel->veldIndex(veld)).data(Qt::EditRole).toString(), voorOpen);
        QCOMPARE(getoond(true), opgeslagen);
    } else {
        QVERIFY(!tabel->isBewerkend());
        QCOMPARE(getoond(false), opgeslagen);
        // The grid's row is the cursor's, on a stored row.
        QVERIFY(r->currentIndex().isValid());
        QCOMPARE(r->currentIndex().row(), tabel->rij());
    }
}

namespace {

// A journal batch of period 3 opened on journal entry in a fresh window, as the user
// opens it: the tab, or nullptr when it does not open.
TTbsMutInvMut *batchOpenen(TNorvekHoofdScherm &hs, int dagboek, QDate datum)
{
    TTbsMutInvMut *tab = journaal(toonPagina(hs, u"TTbsMutInvMut"_s));
    if (!tab)
        return nullptr;
    tab->JvDBLookupComboDagboek->setCurrentIndex(tab->JvDBLookupComboDagboek->findData(dagboek));
    tab->RzButtonEditPeriode->setText(u"3"_s);
    tab->JvDateEditBoekingsdatum->setDatum(datum);
    tab->SpdBOpenClick();
    if (!tab->QueryJrn().isOpen())
        return nullptr;
    MaakActief(&hs);
    tab->DBGridJrn->setFocus();
    return tab;
}

// The journal grid's commands that store the line being typed first, by the names the
// walk's rows give them.
const QStringList &journaalOpdrachten()
{
    static const QStringList namen{u"Journaalbestand sluiten"_s, u"SEPA-verwerking inlezen"_s,
                                   u"Electronische afschriften inlezen"_s, u"Zoeken in journaalmutaties"_s, u"F9"_s};
    return namen;
}

// Takes one of the ways out of the journal grid that the walks below name: "omlaag", "op",
// "Tab", "Return", "klik <kolom>" (a click on that column of line 1), a command, "pagina"
// (another page) or "programma sluiten". False when it could not be taken.
bool journaalWeg(TNorvekHoofdScherm &hs, TTbsMutInvMut *tab, const QString &weg)
{
    InvoerRaster *r = tab->DBGridJrn;
    QWidget *focus = QApplication::focusWidget() && tab->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget()
                                                                                                    : static_cast<QWidget *>(r);
    if (weg == u"omlaag" || weg == u"op" || weg == u"Tab" || weg == u"Return") {
        QTest::keyClick(focus, weg == u"omlaag" ? Qt::Key_Down : weg == u"op" ? Qt::Key_Up : weg == u"Tab" ? Qt::Key_Tab : Qt::Key_Return);
        return true;
    }
    if (weg.startsWith(u"klik ")) {
        const QString titel = weg.mid(5);
        Tabel &t = tab->QueryJrn().regels();
        for (int c = 0; c < t.columnCount(); ++c) {
            if (r->isColumnHidden(c) || t.headerData(c, Qt::Horizontal).toString() != titel)
                continue;
            const QModelIndex doel = t.index(0, c);
            r->scrollTo(doel);
            QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(doel).center());
            return true;
        }
        return false;
    }
    if (weg == u"F9") {
        QTest::keyClick(focus, Qt::Key_F9);
        return true;
    }
    if (weg == u"pagina") {
        hs.KiesPagina(7, 1);
        return true;
    }
    if (weg == u"programma sluiten") {
        hs.close();
        return true;
    }
    QToolButton *knop = weg == u"Journaalbestand sluiten"         ? tab->SpdBSluit
        : weg == u"SEPA-verwerking inlezen"                       ? tab->SpdBClieOp
        : weg == u"Electronische afschriften inlezen"             ? tab->SpdBAfschrift
        : weg == u"Zoeken in journaalmutaties"                    ? tab->SpdBZoeken
                                                                  : nullptr;
    return klik(knop);
}

// The lines of a batch as the file holds them, and as the grid shows its stored ones.
QStringList batchInBestand(Verbinding &lezer, int dagboek, QDate datum)
{
    QStringList regels;
    QSqlQuery q = lezer.voerUit(u"SELECT * FROM Journaal WHERE Dagboek = ? AND Periode = 3 AND Boekingsdatum = ? "
                                "ORDER BY Regelnummer"_s,
                                {dagboek, datum.toString(Qt::ISODate)});
    while (q.next()) {
        QStringList velden;
        for (int c = 0; c < q.record().count(); ++c)
            velden << q.value(c).toString();
        regels << velden.join(u'|');
    }
    return regels;
}
QStringList batchInRaster(TTbsMutInvMut *tab)
{
    Tabel &t = tab->QueryJrn().regels();
    QStringList regels;
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.staat() == Dataset::Staat::Toevoegen && r == t.rij())
            continue;
        QStringList velden;
        for (int c = 0; c < int(t.definitie().kolommen.size()); ++c)
            velden << t.data(t.index(r, c), ModelRol::Opslag).toString();
        regels << velden.join(u'|');
    }
    return regels;
}

} // namespace

void TstInvoerwegenRasters::aangehangenRegel_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addColumn<bool>("doorDeRegel"); // first Tab through the new line's columns
    QStringList wegen{u"omlaag"_s, u"op"_s};
    for (const char *titel : {"Regel", "Srt", "Nummer", "Kostenpl", "Tegenr.", "Referentienr", "Datum", "Bedrag", "DC",
                              "Omschrijving", "Document", "BtwK", "BtwKt", "V", "BTW-bedrag", "BTW-rekening", "BTW-bedrag Tr",
                              "BTW-rekening Tr", "Rekeningnummer", "Transactietype", "IBAN", "BIC"})
        wegen << u"klik "_s + QString::fromLatin1(titel);
    wegen << journaalOpdrachten() << u"pagina"_s << u"programma sluiten"_s;
    for (const bool door : {false, true})
        for (const QString &weg : std::as_const(wegen))
            QTest::addRow("%s%s", door ? "door de regel, " : "", qPrintable(weg)) << weg << door;
}

// The batch opens on a new line, a copy of its last one (8000, VAT code 1), for the user to
// overwrite. Left without typing - at once or after a Tab through its columns - by any way,
// it is never stored: the file's lines stay as they were, every stored line shows as stored,
// and nothing is told.
void TstInvoerwegenRasters::aangehangenRegel()
{
    QFETCH(QString, weg);
    QFETCH(bool, doorDeRegel);
    this->weg();
    const QDate datum(2024, 3, 21);
    Verbinding *lezer = nullptr;
    QStringList voor;
    QStringList gezegd;
    QStringList geopend;
    QStringList getoond;
    bool open = false;
    {
        MeldingScript meldingen;
        Dialogen dialogen;
        m_venster = m_omgeving->venster();
        QVERIFY(m_venster);
        lezer = &m_omgeving->lezer();
        TTbsMutInvMut *tab = batchOpenen(*m_venster, 2, datum);
        QVERIFY(tab);
        Tabel &t = tab->QueryJrn().regels();
        QCOMPARE(t.staat(), Dataset::Staat::Toevoegen);
        QCOMPARE(t.rowCount(), 3);
        voor = batchInBestand(*lezer, 2, datum);
        QCOMPARE(voor.size(), 2);
        if (doorDeRegel) {
            for (int i = 0; i < 18; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tab->DBGridJrn, Qt::Key_Tab);
        }
        QVERIFY2(journaalWeg(*m_venster, tab, weg), qPrintable(weg));
        LaatGebeuren();
        gezegd = meldingen.teksten();
        geopend = dialogen.geopend;
        open = m_venster && m_venster->isVisible() && Hoofdscherm().BoekhoudingOpen && m_venster->TabbladForm() == tab
            && tab->QueryJrn().isOpen();
        if (open)
            getoond = batchInRaster(tab);
    }
    QCOMPARE(batchInBestand(*lezer, 2, datum), voor);
    if (open)
        QCOMPARE(getoond, voor);
    // A search asked for opens its window, the statements' take-over says it found none;
    // nothing else is told or opened.
    if (weg == u"Electronische afschriften inlezen")
        gezegd.removeAll(u"Er zijn geen afschriften beschikbaar in deze boekingsperiode"_s);
    QCOMPARE(gezegd, QStringList());
    if (weg != u"Zoeken in journaalmutaties")
        QCOMPARE(geopend, QStringList());
    this->weg();
}

void TstInvoerwegenRasters::voorstellen_data()
{
    // The proposal's column; the batch: day book and day of period 3.
    QTest::addColumn<QString>("kolom");
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QDate>("datum");
    // What the user does on the new line: "typ:..." into the current cell, a key by name
    // ("Return"), "klik:<kolom>" a click on that cell of the line.
    QTest::addColumn<QStringList>("stappen");
    // Fields the user typed after the proposal ran, as they must stay: "veld=waarde", with
    // "*" when the store keeps it (the VAT account of a code is the store's to set).
    QTest::addColumn<QStringList>("getypt");
    QTest::addColumn<QString>("weg");
    struct Opzet {
        const char *kolom;
        int dagboek;
        QDate datum;
        QStringList stappen;
        QStringList getypt;
    };
    const QDate bank(2024, 3, 14), bankBtw(2024, 3, 21), verkoop(2024, 3, 22);
    const QList<Opzet> opzetten{
        // The relation's contra account proposed, the user's own typed over it.
        {"Nummer", 3, verkoop, {u"typ:1001"_s, u"Return"_s, u"typ:8100"_s, u"Return"_s}, {u"Tegenrekening=8100*"_s}},
        // The contra VAT code of 4700 proposed (7), the user's 6 typed over it.
        {"Tegenr.", 3, verkoop, {u"klik:Tegenr."_s, u"typ:4700"_s, u"Return"_s, u"klik:BtwKt"_s, u"typ:6"_s, u"Return"_s},
         {u"BTWKodeTegenrekening=6*"_s}},
        // The open amount of invoice 4711 proposed (100,00 C), the 60,00 paid typed over it.
        {"Referentienr", 2, bank, {u"klik:Srt"_s, u"typ:d"_s, u"typ:1001"_s, u"Return"_s, u"typ:4711"_s, u"Return"_s, u"Return"_s, u"typ:60"_s},
         {u"Bedrag=600000*"_s, u"DebetCredit=C*"_s}},
        // The VAT account of code 6 proposed (1520), the user's 1530 typed over it.
        {"BtwK", 2, bankBtw, {u"typ:4700"_s, u"Return"_s, u"klik:BtwK"_s, u"typ:6"_s, u"Return"_s, u"klik:BTW-rekening"_s, u"typ:1530"_s, u"Return"_s},
         {u"BTWKode=6*"_s, u"BTWGrootboek=1530"_s}},
        {"BtwKt", 3, verkoop,
         {u"klik:Tegenr."_s, u"typ:4700"_s, u"Return"_s, u"klik:BtwKt"_s, u"typ:6"_s, u"Return"_s, u"klik:BTW-rekening Tr"_s,
          u"typ:1530"_s, u"Return"_s},
         {u"BTWKodeTegenrekening=6*"_s, u"BTWGrootboekTegenrekening=1530"_s}},
    };
    for (const Opzet &o : opzetten) {
        QStringList wegen{u"Tab"_s, u"Return"_s, u"omlaag"_s, u"klik Omschrijving"_s, u"Journaalbestand sluiten"_s,
                          u"Zoeken in journaalmutaties"_s, u"pagina"_s, u"programma sluiten"_s};
        if (o.dagboek == 2)
            wegen << u"SEPA-verwerking inlezen"_s << u"Electronische afschriften inlezen"_s << u"F9"_s;
        for (const QString &weg : std::as_const(wegen))
            QTest::addRow("%s, %s", o.kolom, qPrintable(weg))
                << QString::fromLatin1(o.kolom) << o.dagboek << o.datum << o.stappen << o.getypt << weg;
    }
}

// Each proposal column: its value typed and the column left (the proposal runs), another
// column typed over what the proposal filled in, then the proposal's column entered again
// and left unchanged by a way out: nothing the user typed is overwritten, neither in the
// line being typed nor in the line stored.
void TstInvoerwegenRasters::voorstellen()
{
    QFETCH(QString, kolom);
    QFETCH(int, dagboek);
    QFETCH(QDate, datum);
    QFETCH(QStringList, stappen);
    QFETCH(QStringList, getypt);
    QFETCH(QString, weg);
    this->weg();
    QStringList gezegd;
    QStringList fouten;
    {
        MeldingScript meldingen;
        Dialogen dialogen;
        m_venster = m_omgeving->venster();
        QVERIFY(m_venster);
        Verbinding &lezer = m_omgeving->lezer();
        TTbsMutInvMut *tab = batchOpenen(*m_venster, dagboek, datum);
        QVERIFY(tab);
        const int voor = batchInBestand(lezer, dagboek, datum).size();
        InvoerRaster *r = tab->DBGridJrn;
        Tabel &t = tab->QueryJrn().regels();
        const auto focus = [&] {
            QWidget *f = QApplication::focusWidget();
            return f && tab->isAncestorOf(f) ? f : static_cast<QWidget *>(r);
        };
        const auto klikOp = [&](const QString &titel) {
            for (int c = 0; c < t.columnCount(); ++c) {
                if (r->isColumnHidden(c) || t.headerData(c, Qt::Horizontal).toString() != titel)
                    continue;
                const QModelIndex doel = t.index(r->currentIndex().row(), c);
                r->scrollTo(doel);
                QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(doel).center());
                return r->currentIndex() == doel;
            }
            return false;
        };
        for (const QString &stap : std::as_const(stappen)) {
            if (stap.startsWith(u"typ:")) {
                // Each key where the user's keys go: the first opens the cell's editor.
                for (const QChar c : stap.mid(4))
                    QTest::keyClick(focus(), c.toLatin1());
            } else if (stap.startsWith(u"klik:"))
                QVERIFY2(klikOp(stap.mid(5)), qPrintable(stap));
            else
                QTest::keyClick(focus(), stap == u"Return" ? Qt::Key_Return : Qt::Key_Tab);
            LaatGebeuren();
        }
        // Into the proposal's column again, and out by the way.
        QVERIFY(klikOp(kolom));
        LaatGebeuren();
        QVERIFY2(meldingen.teksten().isEmpty(), qPrintable(meldingen.teksten().join(u" / "_s)));
        const QVariantMap waardenVoor = tab->QueryJrn().regel().naarOpslag();
        for (const QString &g : std::as_const(getypt)) {
            const QString veld = g.section(u'=', 0, 0);
            QCOMPARE(waardenVoor.value(veld).toString(), g.section(u'=', 1).remove(u'*'));
        }
        QVERIFY2(journaalWeg(*m_venster, tab, weg), qPrintable(weg));
        LaatGebeuren();
        const bool inBewerking = m_venster->isVisible() && m_venster->TabbladForm() == tab && tab->QueryJrn().isOpen()
            && t.isBewerkend() && batchInBestand(lezer, dagboek, datum).size() == voor;
        if (inBewerking) {
            // Still in the line (a move within it): what the user typed shows as typed.
            const QVariantMap nu = tab->QueryJrn().regel().naarOpslag();
            for (const QString &g : std::as_const(getypt)) {
                const QString veld = g.section(u'=', 0, 0);
                if (nu.value(veld).toString() != g.section(u'=', 1).remove(u'*'))
                    fouten << u"in de regel: %1 is %2"_s.arg(veld, nu.value(veld).toString());
            }
            QTest::keyClick(focus(), Qt::Key_Down);
            LaatGebeuren();
        }
        const QStringList regels = batchInBestand(lezer, dagboek, datum);
        if (regels.size() != voor + 1) {
            fouten << u"%1 regels opgeslagen, %2 verwacht"_s.arg(regels.size()).arg(voor + 1);
        } else {
            for (const QString &g : std::as_const(getypt)) {
                if (!g.endsWith(u'*'))
                    continue;
                const QString veld = g.section(u'=', 0, 0);
                const QString opgeslagen =
                    lezer.waarde(u"SELECT \"%1\" FROM Journaal WHERE Dagboek = ? AND Periode = 3 AND Boekingsdatum = ? "
                                 "ORDER BY Regelnummer DESC LIMIT 1"_s.arg(veld),
                                 {dagboek, datum.toString(Qt::ISODate)})
                        .toString();
                if (opgeslagen != g.section(u'=', 1).chopped(1))
                    fouten << u"opgeslagen: %1 is %2"_s.arg(veld, opgeslagen);
            }
        }
        gezegd = meldingen.teksten();
    }
    this->weg();
    if (weg == u"Electronische afschriften inlezen")
        gezegd.removeAll(u"Er zijn geen afschriften beschikbaar in deze boekingsperiode"_s);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u"; "_s)));
    QCOMPARE(gezegd, QStringList());
}

NORVEK_PROGRAMMA_TEST_MAIN(TstInvoerwegenRasters)
#include "tst_invoerwegenrasters.moc"

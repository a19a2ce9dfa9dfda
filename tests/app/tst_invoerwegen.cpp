// Every field that takes input on every tab sheet, through every way out of its view: a
// value its check refuses is told, never stored and kept to correct; a good value, other
// than the one shown, is stored once. Every way back of a sheet with a navigator drops
// what was typed, stores nothing and shows every stored row as stored. The sheets and their fields are found by walking the main window, so a
// new sheet or field is walked without a word here. The grids and the sheets that show
// their fields only once something is opened: tst_invoerwegenrasters.cpp; the dialogs:
// tst_invoerwegendialogen.cpp.

#include "app/NorvekHoofdScherm.h"
#include "app/PaginaTabel.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/TabSheetForm.h"
#include "data/DataModules.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/GeheelSpinEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "reports/ui/OverzichtBereikEdits.h"
#include "vat_assets_closing/ui/AfschrijvingGroepKeuze.h"
#include "vat_assets_closing/ui/TbsMutAfs.h"
#include "support/Invoerwegen.h"
#include "support/ProgrammaAfhandeling.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The kinds of field the walk types into, each with what its check refuses and takes.
enum class Soort {
    Datum,         // a date edit
    Getal,         // a number edit
    Relatienummer, // the number edits of a range of relations, accounts or cost centres
    Periode,       // a period edit with its picker
    Koers,         // "Koers Euro" of the year's closing
    Geheel,        // a spin box
    Tekst,         // any other line edit: a bound field, or one a run reads
};

QString soortNaam(Soort soort)
{
    switch (soort) {
    case Soort::Datum: return u"datum"_s;
    case Soort::Getal: return u"getal"_s;
    case Soort::Relatienummer: return u"relatienummer"_s;
    case Soort::Periode: return u"periode"_s;
    case Soort::Koers: return u"koers"_s;
    case Soort::Geheel: return u"geheel getal"_s;
    case Soort::Tekst: return u"tekst"_s;
    }
    return {};
}

// The kind of a field that takes input; nothing for one the walk does not type into: a
// search line (it finds, it stores nothing), a memo (Tab types into it), a choice list.
std::optional<Soort> invoerSoort(const QWidget *w)
{
    if (w->objectName().startsWith(u"EditZoeken"_s))
        return std::nullopt;
    if (qobject_cast<const DatumEdit *>(w))
        return Soort::Datum;
    if (qobject_cast<const TQelNumDBEdit *>(w))
        return Soort::Getal;
    if (qobject_cast<const RelatieNummerEdit *>(w))
        return Soort::Relatienummer;
    if (w->objectName() == u"RzNumericEditKoersEuro")
        return Soort::Koers;
    if (auto *knop = qobject_cast<const KnopEdit *>(w);
        knop && (qobject_cast<const PeriodeBereikEdits *>(w->parentWidget()) || w->objectName().contains(u"Periode"_s)
                 || knop->knopActie()->toolTip().contains(u"eriode"_s)))
        return Soort::Periode;
    if (qobject_cast<const QAbstractSpinBox *>(w))
        return Soort::Geheel;
    if (qobject_cast<const QLineEdit *>(w))
        return Soort::Tekst;
    return std::nullopt;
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

// The caption of the inner tab page that holds `w` under `tab`; empty when none does.
QString binnenTab(const QWidget *w, const QWidget *tab)
{
    for (const QWidget *p = w; p && p != tab; p = p->parentWidget()) {
        if (auto *tabs = qobject_cast<const QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(const_cast<QWidget *>(p));
            if (i >= 0)
                return tabs->tabText(i).remove(u'&');
        }
    }
    return {};
}

// Brings the inner tab page `binnen` to the front; false when the sheet has none such.
bool kiesBinnenTab(QWidget *tab, const QString &binnen)
{
    if (binnen.isEmpty())
        return true;
    for (QTabWidget *tabs : tab->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i).remove(u'&') == binnen) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                return true;
            }
        }
    }
    return false;
}

// How a field is found again on a new sheet of its class: its bound field, else its
// object name, else its place among the fields of its kind on its inner tab page.
QString sleutelVan(QWidget *veld, QWidget *tab)
{
    if (const QString v = veld->property("norvekVeld").toString(); !v.isEmpty())
        return v;
    if (!veld->objectName().isEmpty())
        return veld->objectName();
    int n = 0;
    for (QWidget *w : InvoerVelden(tab)) {
        if (w == veld)
            break;
        if (soortVan(w) == soortVan(veld) && binnenTab(w, tab) == binnenTab(veld, tab))
            ++n;
    }
    return u"%1#%2"_s.arg(soortVan(veld)).arg(n + 1);
}

QWidget *zoekVeld(QWidget *tab, const QString &binnen, const QString &sleutel)
{
    for (QWidget *w : InvoerVelden(tab))
        if (binnenTab(w, tab) == binnen && sleutelVan(w, tab) == sleutel)
            return w;
    return nullptr;
}

// What the user reads as the field's name: its accessible name, else the caption left
// of it on the same line, else its key.
QString naamVan(QWidget *veld, QWidget *tab, const QString &sleutel)
{
    if (!veld->accessibleName().isEmpty())
        return veld->accessibleName();
    const QRect r(veld->mapTo(tab, QPoint(0, 0)), veld->size());
    QLabel *beste = nullptr;
    int afstand = 1 << 30;
    for (QLabel *l : tab->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(tab) || l->text().trimmed().isEmpty())
            continue;
        const QRect lr(l->mapTo(tab, QPoint(0, 0)), l->size());
        if (lr.right() > r.left() || qAbs(lr.center().y() - r.center().y()) > r.height() / 2 + 2)
            continue;
        if (r.left() - lr.right() < afstand) {
            afstand = r.left() - lr.right();
            beste = l;
        }
    }
    if (beste)
        return beste->text().remove(u'&').remove(u':').trimmed();
    return sleutel;
}

// The table and field an edit is bound to, when it is.
struct Binding {
    Tabel *tabel = nullptr;
    QString veld;
    const KolomDef *kolom() const { return tabel ? tabel->definitie().kolom(veld) : nullptr; }
};
Binding bindingVan(QWidget *veld, QWidget *tab)
{
    for (QDataWidgetMapper *m : tab->findChildren<QDataWidgetMapper *>()) {
        const int kolom = m->mappedSection(veld);
        if (kolom >= 0)
            if (auto *t = qobject_cast<Tabel *>(m->model()))
                return {t, t->definitie().kolommen.at(size_t(kolom)).naam};
    }
    return {};
}

// The ways out of a field: what the user does after typing.
enum class Weg {
    Tab,       // Tab to the next field
    Klik,      // a click on another field of the view
    Vinkje,    // the navigator's check mark
    Binnentab, // another inner tab page, then the check mark
    Opdracht,  // a command of the sheet that runs or stores
    Pagina,    // another page of the main window
    BoekhoudingSluiten, // "Sluiten": the bookkeeping closed
    Sluiten,   // the main window closed
};

QString wegNaam(Weg weg)
{
    switch (weg) {
    case Weg::Tab: return u"Tab"_s;
    case Weg::Klik: return u"klik"_s;
    case Weg::Vinkje: return u"vinkje"_s;
    case Weg::Binnentab: return u"binnentab+vinkje"_s;
    case Weg::Opdracht: return u"opdracht"_s;
    case Weg::Pagina: return u"pagina"_s;
    case Weg::BoekhoudingSluiten: return u"boekhouding sluiten"_s;
    case Weg::Sluiten: return u"sluiten"_s;
    }
    return {};
}

// The ways back of a sheet with a navigator: what drops what was typed.
enum class Terug {
    AnnulerenNaPlus,      // "+", a field typed, the navigator's x
    AnnulerenNaWijziging, // a field of a stored record typed, the navigator's x
    EscapeNaWijziging,    // a field of a stored record typed, Escape
    EscapeTweeNaWijziging,// the same, Escape twice
    EscapeTweeNaPlus,     // "+", a field typed, Escape twice
};

QString terugNaam(Terug terug)
{
    switch (terug) {
    case Terug::AnnulerenNaPlus: return u"x na +"_s;
    case Terug::AnnulerenNaWijziging: return u"x na wijziging"_s;
    case Terug::EscapeNaWijziging: return u"Escape na wijziging"_s;
    case Terug::EscapeTweeNaWijziging: return u"Escape twee keer na wijziging"_s;
    case Terug::EscapeTweeNaPlus: return u"Escape twee keer na +"_s;
    }
    return {};
}

// The commands of a sheet that run or store what its fields hold, by their hint or
// caption.
const QHash<QString, QStringList> &opdrachten()
{
    static const QHash<QString, QStringList> b{
        {u"TTbsMutInvMut"_s, {u"Journaalbestand openen"_s}},
        {u"TTbsMutBankafschriften"_s, {u"Bankafschriften opzoeken"_s}},
        {u"TTbsVwkVstJnp"_s, {u"Start verwerking"_s}},
        {u"TTbsVwkBtw"_s, {u"Gegevens inlezen"_s}},
        {u"TTbsPrtDeb"_s, {u"Overzicht starten"_s}},
        {u"TTbsPrtCre"_s, {u"Overzicht starten"_s}},
        {u"TTbsPrtBtw"_s, {u"Overzicht starten"_s}},
        {u"TTbsDivOpsFac"_s, {u"Start opschonen"_s}},
        {u"TTbsClpInvoer"_s, {u"Bestand openen"_s}},
        {u"TTbsSysteemImport"_s, {u"Start importeren"_s}},
        {u"TTbsMutAfs"_s, {u"Gegevens afsluiten"_s}},
    };
    return b;
}

// What brings a sheet to where its fields show: the asset items of group 300 opened.
void voorbereiden(TTabSheetForm *tab)
{
    if (auto *afs = qobject_cast<TTbsMutAfs *>(tab); afs && afs->geopendeGroep() == 0) {
        afs->JvDBLookupComboAfsGrp->kies(300);
        afs->SpdOpenClick();
    }
}

// The navigator of the table a field is bound to, else the sheet's shown one.
TDBNavigator *navigatorVan(QWidget *tab, const Binding &binding)
{
    TDBNavigator *zichtbaar = nullptr;
    for (TDBNavigator *n : tab->findChildren<TDBNavigator *>()) {
        if (!n->isVisibleTo(tab))
            continue;
        if (binding.tabel && n->tabel() == binding.tabel)
            return n;
        if (!zichtbaar)
            zichtbaar = n;
    }
    return zichtbaar;
}

bool isSleutel(const Tabel &tabel, const QString &veld)
{
    for (const IndexDef &i : tabel.definitie().indexen)
        if (i.uniek && i.kolommen.contains(veld, Qt::CaseInsensitive))
            return true;
    return false;
}

// The places still open, each with what it waits for (NogOpen::zet); none now.
const NogOpen &nogOpen()
{
    static const NogOpen open;
    return open;
}

// What the field's check refuses, by the kind of edit: a date that does not exist or has
// no separators; a number that is no number or that no column holds; what the rule of
// the bound column refuses (an IBAN, a BIC, a bank account number).
QStringList foutWaarden(const QWidget *veld, const Binding &binding)
{
    const KolomDef *k = binding.kolom();
    if (qobject_cast<const DatumEdit *>(veld))
        return FouteDatums();
    if (qobject_cast<const TQelNumDBEdit *>(veld)) {
        QStringList fout{u"-"_s};
        // A rate or percentage holds any number; a whole number or an amount has a range.
        if (!k) {
            fout << u"99999999999999999999"_s;
        } else {
            for (const QString &w : FouteWaardenVoorKolom(*k))
                if (!fout.contains(w))
                    fout << w;
        }
        return fout;
    }
    if (veld->objectName() == u"RzNumericEditKoersEuro")
        return {u"abc"_s};
    // A whole-number spin box keeps a text that is no whole number, to be told.
    if (qobject_cast<const QAbstractSpinBox *>(veld))
        return {u"2,5"_s, u"12.500"_s};
    if (k && qobject_cast<const QLineEdit *>(veld) && k->isTekst())
        return FouteWaardenVoorKolom(*k);
    return {};
}

// Values the field takes that differ from what it shows: a day later, one more (an amount
// also with thousands separators), another relation or period, another text.
QStringList goedeWaarden(QWidget *veld, Soort soort, const Binding &binding)
{
    const QString nu = TekstVan(veld);
    if (const KolomDef *k = binding.kolom()) {
        // A period's end a day later runs into the next period's start, which the control
        // record refuses as a whole: a day earlier keeps the periods in order.
        if (binding.veld.startsWith(u"Einddatum"_s))
            return {QDate::fromString(nu, u"dd-MM-yyyy"_s).addDays(-1).toString(u"dd-MM-yyyy"_s)};
        // One period more has no dates yet; one less keeps them in order.
        if (binding.veld == u"Maximumperiode")
            return {QString::number(nu.toInt() - 1)};
        QStringList goed = GoedeWaardenVoorKolom(*k, nu);
        if (auto *regel = qobject_cast<QLineEdit *>(veld); regel && k->isTekst())
            for (QString &g : goed)
                if (g.size() > regel->maxLength())
                    g = (nu.startsWith(u'W') ? u"V"_s : u"W"_s).left(regel->maxLength());
        return goed;
    }
    switch (soort) {
    case Soort::Datum: return {GoedeDatum(nu)};
    case Soort::Getal: return GoedeGetallen(nu);
    case Soort::Geheel: return {GoedGetal(nu)};
    case Soort::Relatienummer: return {nu.toInt() > 0 ? QString::number(nu.toInt() - 1) : u"1"_s};
    case Soort::Periode: return {QString::number(nu.toInt() > 1 ? nu.toInt() - 1 : nu.toInt() + 1)};
    case Soort::Koers: return {nu.startsWith(u"2,5"_s) ? u"2,25"_s : u"2,5"_s};
    case Soort::Tekst: return {nu == u"W1" ? u"W2"_s : u"W1"_s};
    }
    return {};
}

// One place the walk types into.
struct Plek {
    int hoofd = 0;
    int sub = 0;
    QString klasse;
    QString binnen;
    QString sleutel;
    QString plaats; // "Printen: Debiteuren/Datum van", as the rows name it
    Soort soort = Soort::Tekst;
    bool gebonden = false;
    bool navigator = false;
    bool anderVeld = false; // another field to click on
    QStringList opdrachten;
};

// The sheets the walk leaves out, each with why.
const QHash<QString, QString> &nietGewandeld()
{
    static const QHash<QString, QString> b{
        {u"TTbsDivConvIBAN"_s, u"alleen een raster: de rasterwandeling loopt het, ook zijn wegen terug"_s},
        {u"TTbsSysteemGebr"_s, u"naam en wachtwoorden staan in het gebruikersbestand, niet in de boekhouding: "
                               "tst_systeemtabbladen loopt ze, ook de bevestiging die verschilt"_s},
    };
    return b;
}

// Every place of every sheet the walk types into, in page order. A numbered series
// (Begindatum01 ... Begindatum66) is one field the program makes alike: its first stands
// for it. Of the text fields and spin boxes of a page the first stands for the kind; every
// date, number, range and period field is walked, named or not. `geen` gets the sheets
// that open but hold no field the walk types into.
QList<Plek> plekken(TNorvekHoofdScherm &w, QStringList *geen = nullptr)
{
    QList<Plek> uit;
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!w.SubPaginas(rij.hoofd)->isTabVisible(rij.sub) || !w.KiesPagina(rij.hoofd, rij.sub))
            continue;
        TTabSheetForm *tab = w.TabbladForm();
        if (!tab)
            continue;
        voorbereiden(tab);
        QStringList binnenPaginas{QString()};
        for (QTabWidget *t : tab->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i)
                binnenPaginas << t->tabText(i).remove(u'&');
        QSet<QString> gehad;
        const int voor = int(uit.size());
        for (const QString &binnen : binnenPaginas) {
            kiesBinnenTab(tab, binnen);
            for (QWidget *veld : InvoerVelden(tab)) {
                const std::optional<Soort> soort = invoerSoort(veld);
                if (!soort || binnenTab(veld, tab) != binnen)
                    continue;
                const Binding binding = bindingVan(veld, tab);
                // The key of a record is typed into a new record only; an existing one's is kept.
                if (binding.tabel && isSleutel(*binding.tabel, binding.veld))
                    continue;
                const QString sleutel = sleutelVan(veld, tab);
                QString reeks = sleutel;
                if (!sleutel.contains(u'#'))
                    while (!reeks.isEmpty() && reeks.back().isDigit())
                        reeks.chop(1);
                const bool eenPerSoort = soort == Soort::Tekst || soort == Soort::Geheel;
                const QString soortSleutel = binnen + u"/soort "_s + soortNaam(*soort) + (binding.tabel ? u"+"_s : u"-"_s);
                if (gehad.contains(binnen + u'/' + sleutel) || gehad.contains(binnen + u'/' + reeks + u'*')
                    || (eenPerSoort && gehad.contains(soortSleutel)))
                    continue;
                // A text field bound to a column with a rule (an IBAN) is walked as every one is.
                if (eenPerSoort && !(binding.kolom() && !FouteWaardenVoorKolom(*binding.kolom()).isEmpty()))
                    gehad.insert(soortSleutel);
                gehad.insert(binnen + u'/' + sleutel);
                if (reeks != sleutel)
                    gehad.insert(binnen + u'/' + reeks + u'*');
                const QString naam = naamVan(veld, tab, sleutel);
                Plek p;
                p.hoofd = rij.hoofd;
                p.sub = rij.sub;
                p.klasse = rij.klasse;
                p.binnen = binnen;
                p.sleutel = sleutel;
                p.soort = *soort;
                p.gebonden = binding.tabel != nullptr;
                p.navigator = navigatorVan(tab, binding) != nullptr;
                p.anderVeld = InvoerVelden(tab).size() > 1;
                p.plaats = rij.titel + (binnen.isEmpty() ? QString() : u"/"_s + binnen) + u'/' + naam
                           + (naam == sleutel || veld->property("norvekVeld").toString() != sleutel ? QString()
                                                                                                    : u" ("_s + sleutel + u')');
                for (const QString &opdracht : opdrachten().value(rij.klasse))
                    if (ZoekKnop(tab, opdracht))
                        p.opdrachten << opdracht;
                uit << p;
            }
        }
        if (geen && uit.size() == voor)
            *geen << rij.klasse;
    }
    return uit;
}

// A look at what a sheet shows: every field that takes input and every check box.
QStringList beeld(QWidget *tab)
{
    QStringList uit;
    for (QWidget *veld : InvoerVelden(tab))
        uit << sleutelVan(veld, tab) + u'=' + TekstVan(veld);
    for (QCheckBox *vakje : tab->findChildren<QCheckBox *>())
        if (vakje->isVisibleTo(tab))
            uit << vakje->objectName() + u'=' + QString::number(vakje->isChecked());
    return uit;
}

} // namespace

class TstInvoerwegen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void elkTabbladBereikt();
    void tabbladen_data();
    void tabbladen();
    void wegenTerug_data();
    void wegenTerug();
    void cleanup();

private:
    // A data table of places, on the walk's own bookkeeping: the columns that name one.
    void plekKolommen();
    // The main window, active, on the sheet and inner tab of the row, with its field
    // `sleutel`; a check that fails fails the row.
    void naarVeld(int hoofd, int sub, const QString &binnen, const QString &sleutel, QPointer<TTabSheetForm> &tab,
                  QPointer<QWidget> &veld);

    std::unique_ptr<WandelOmgeving> m_omgeving;
    std::unique_ptr<TNorvekHoofdScherm> m_venster;
    bool m_schoon = false;
};

void TstInvoerwegen::plekKolommen()
{
    // A window a row kept loses its bookkeeping to the one opened here.
    m_schoon = false;
    cleanup();
    QTest::addColumn<int>("hoofd");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QString>("binnen");
    QTest::addColumn<QString>("sleutel");
}

void TstInvoerwegen::naarVeld(int hoofd, int sub, const QString &binnen, const QString &sleutel,
                              QPointer<TTabSheetForm> &tab, QPointer<QWidget> &veld)
{
    m_schoon = false;
    if (!m_venster)
        m_venster = m_omgeving->venster();
    QVERIFY(m_venster);
    TNorvekHoofdScherm *hs = m_venster.get();
    // The window the user works in is the active one, as after a click on it.
    MaakActief(hs);
    QVERIFY(hs->KiesPagina(hoofd, sub));
    tab = hs->TabbladForm();
    QVERIFY(tab);
    voorbereiden(tab);
    QVERIFY(kiesBinnenTab(tab, binnen));
    veld = zoekVeld(tab, binnen, sleutel);
    QVERIFY2(veld, qPrintable(u"geen veld "_s + sleutel));
}

void TstInvoerwegen::initTestCase()
{
    m_omgeving = std::make_unique<WandelOmgeving>();
}

void TstInvoerwegen::cleanupTestCase()
{
    m_schoon = false;
    cleanup();
    m_omgeving.reset();
}

void TstInvoerwegen::cleanup()
{
    // A window a row left as it found it serves the next row.
    if (m_schoon && !QTest::currentTestFailed() && Hoofdscherm().BoekhoudingOpen)
        return;
    if (m_venster) {
        // What a failed row left in edit is given up, so the window closes.
        if (Tabel *t = Hoofdscherm().TabelInBewerking; t && t->isBewerkend())
            t->cancel();
        for (DatumEdit *d : m_venster->findChildren<DatumEdit *>())
            d->setDatumTekst(QString());
        Dialogen dialogen;
        MeldingScript stil;
        m_venster->close();
        m_venster.reset();
    }
    m_omgeving->opruimen();
}

void TstInvoerwegen::tabbladen_data()
{
    plekKolommen();
    QTest::addColumn<int>("weg");
    QTest::addColumn<QString>("opdracht");

    MeldingScript meldingen;
    Dialogen dialogen;
    auto w = m_omgeving->venster();
    QVERIFY(w);
    for (const Plek &p : plekken(*w)) {
        if (nietGewandeld().contains(p.klasse))
            continue;
        QList<std::pair<Weg, QString>> wegen{{Weg::Tab, {}}};
        if (p.anderVeld)
            wegen.append({Weg::Klik, {}});
        if (p.gebonden && p.navigator)
            wegen.append({Weg::Vinkje, {}});
        if (!p.binnen.isEmpty())
            wegen.append({Weg::Binnentab, {}});
        for (const QString &opdracht : p.opdrachten)
            wegen.append({Weg::Opdracht, opdracht});
        // A field the page only reads for its command (a print's dates) holds nothing to
        // store when the page closes: the page keeps no state, it is made anew each time.
        if (p.gebonden) {
            wegen.append({Weg::Pagina, {}});
            wegen.append({Weg::BoekhoudingSluiten, {}});
            wegen.append({Weg::Sluiten, {}});
        }
        for (const auto &[weg, opdracht] : wegen)
            QTest::addRow("%s, %s%s", qPrintable(p.plaats), qPrintable(wegNaam(weg)),
                          qPrintable(opdracht.isEmpty() ? QString() : u" "_s + opdracht))
                << p.hoofd << p.sub << p.binnen << p.sleutel << int(weg) << opdracht;
    }
    Hoofdscherm().TabelInBewerking = nullptr;
    w->close();
    m_omgeving->opruimen();
}

// A value the field's check refuses is told, never stored and kept in the field, and the
// way out does not go on; then a good value, other than the one shown, through the same
// way is stored once.
void TstInvoerwegen::tabbladen()
{
    QFETCH(int, hoofd);
    QFETCH(int, sub);
    QFETCH(QString, binnen);
    QFETCH(QString, sleutel);
    QFETCH(int, weg);
    QFETCH(QString, opdracht);
    const Weg w = Weg(weg);

    MeldingScript meldingen;
    QPointer<TTabSheetForm> tab;
    QPointer<QWidget> veld;
    naarVeld(hoofd, sub, binnen, sleutel, tab, veld);
    if (QTest::currentTestFailed())
        return;
    Verbinding &lezer = m_omgeving->lezer();
    TNorvekHoofdScherm *hs = m_venster.get();
    const std::optional<Soort> soort = invoerSoort(veld);
    QVERIFY(soort);
    const Binding binding = bindingVan(veld, tab);
    const qint64 rowid = binding.tabel ? binding.tabel->rowid() : 0;
    const KolomDef *kolom = binding.kolom();

    Invoerplek plek;
    plek.typ = [&](const QString &tekst) {
        if (!veld)
            return false;
        // At the left end: a field's right end may hold its picker's buttons.
        QTest::mouseClick(veld, Qt::LeftButton, {}, QPoint(4, veld->height() / 2));
        veld->setFocus(Qt::MouseFocusReason);
        TypVervangend(veld, tekst);
        return true;
    };
    plek.getoond = [&] { return veld ? TekstVan(veld) : QString(); };
    plek.bestaat = [&] { return veld && hs->TabbladForm() == tab.data() && Hoofdscherm().BoekhoudingOpen; };
    if (binding.tabel) {
        const QString tabel = binding.tabel->naam();
        const QString naam = binding.veld;
        plek.opgeslagen = [&lezer, tabel, naam, rowid] {
            return lezer.waarde(u"SELECT \"%1\" FROM \"%2\" WHERE rowid = ?"_s.arg(naam, tabel), {rowid}).toString();
        };
        plek.opslagVan = [kolom](const QString &tekst) { return OpslagVan(*kolom, tekst); };
        plek.gelijk = [kolom](const QString &getoond, const QString &getypt) { return ZelfdeWaarde(*kolom, getoond, getypt); };
        plek.aantal = [&lezer, tabel] { return lezer.waarde(u"SELECT count(*) FROM \"%1\""_s.arg(tabel)).toInt(); };
    }
    if (auto *datum = qobject_cast<DatumEdit *>(veld.data()))
        plek.eigenMelding = datum->foutmelding();
    if (auto *getal = qobject_cast<TQelNumDBEdit *>(veld.data()); getal && getal->isLosstaand())
        plek.eigenMelding = getal->foutmelding();
    if (auto *spin = qobject_cast<GeheelSpinEdit *>(veld.data()); spin && spin->isLosstaand())
        plek.eigenMelding = spin->foutmelding();

    Uitweg uitweg;
    uitweg.naam = wegNaam(w);
    uitweg.nemen = [&]() -> bool {
        switch (w) {
        case Weg::Tab:
            TabVerder(veld);
            return true;
        case Weg::Klik:
            return KlikOpAnderVeld(tab, veld);
        case Weg::Binnentab:
        case Weg::Vinkje: {
            if (w == Weg::Binnentab) {
                QTabWidget *tabs = nullptr;
                for (QTabWidget *t : tab->findChildren<QTabWidget *>())
                    if (t->isAncestorOf(veld))
                        tabs = t;
                if (!tabs)
                    return false;
                const int ander = tabs->currentIndex() == 0 ? 1 : 0;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(ander).center());
                LaatGebeuren();
                if (!binding.tabel)
                    return true;
            }
            TDBNavigator *n = navigatorVan(tab, binding);
            const bool kan = n && n->knop(TDBNavigator::Opslaan)->isEnabled();
            if (kan)
                QTest::mouseClick(n->knop(TDBNavigator::Opslaan), Qt::LeftButton);
            return kan || w == Weg::Binnentab;
        }
        case Weg::Opdracht: {
            QAbstractButton *knop = ZoekKnop(tab, opdracht);
            if (!knop || !knop->isEnabled())
                return false;
            QTest::mouseClick(knop, Qt::LeftButton);
            return true;
        }
        case Weg::Pagina:
            hs->KiesPagina(hoofd == 7 && sub == 1 ? 4 : 7, hoofd == 7 && sub == 1 ? 0 : 1);
            return true;
        case Weg::BoekhoudingSluiten:
            hs->Bestand_Sluiten->trigger();
            return true;
        case Weg::Sluiten:
            hs->close();
            return true;
        }
        return false;
    };
    // Tab and a click store nothing yet: the view's check mark does.
    if ((w == Weg::Tab || w == Weg::Klik) && binding.tabel)
        uitweg.opslaanNa = [&] {
            if (TDBNavigator *n = navigatorVan(tab, binding); n && n->knop(TDBNavigator::Opslaan)->isEnabled())
                QTest::mouseClick(n->knop(TDBNavigator::Opslaan), Qt::LeftButton);
        };
    uitweg.gebruikt = !binding.tabel;
    uitweg.magOphouden = binding.tabel != nullptr;
    // A command ends what the page shows (a batch opened, the items closed).
    uitweg.sluit = w == Weg::Pagina || w == Weg::Sluiten || w == Weg::BoekhoudingSluiten || w == Weg::Opdracht;

    const QStringList goed = goedeWaarden(veld, *soort, binding);
    // A good value the place holds already would be "stored" by doing nothing; each next
    // differs from the one before it.
    const QString eerste = goed.value(0);
    QVERIFY2(!(plek.gelijk ? plek.gelijk(TekstVan(veld), eerste) : TekstVan(veld) == eerste),
             qPrintable(u"de goede waarde \"%1\" staat er al"_s.arg(eerste)));
    QStringList fouten = Probeer(lezer, plek, uitweg, foutWaarden(veld, binding), goed);
    m_schoon = fouten.isEmpty() && tab && hs->TabbladForm() == tab.data() && !uitweg.sluit
        && !(binding.tabel && binding.tabel->isBewerkend());
    if (const QString open = nogOpen().voorDezeRij(); !open.isEmpty())
        QEXPECT_FAIL("", qPrintable(open), Continue);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u"; "_s)));
}

// Every sheet of the main window is walked here, by the grids' walk, or named with why
// not; the figures tell how far the walk reaches.
void TstInvoerwegen::elkTabbladBereikt()
{
    // A window a row kept loses its bookkeeping to the one opened here.
    m_schoon = false;
    cleanup();
    MeldingScript meldingen;
    Dialogen dialogen;
    auto w = m_omgeving->venster();
    QVERIFY(w);
    QStringList geen;
    const QList<Plek> alle = plekken(*w, &geen);
    QSet<QString> gewandeld;
    QMap<QString, int> perSoort;
    for (const Plek &p : alle) {
        if (nietGewandeld().contains(p.klasse))
            continue;
        gewandeld.insert(p.klasse);
        ++perSoort[soortNaam(p.soort) + (p.gebonden ? u" (opgeslagen)"_s : u" (door de opdracht gebruikt)"_s)];
    }
    QStringList nietBereikt;
    for (const PaginaRij &rij : PaginaTabel()) {
        if (gewandeld.contains(rij.klasse))
            continue;
        if (nietGewandeld().contains(rij.klasse))
            qInfo("niet hier: %s: %s", qPrintable(rij.titel), qPrintable(nietGewandeld().value(rij.klasse)));
        else if (geen.contains(rij.klasse))
            qInfo("niet gewandeld: %s: geen veld om in te typen (alleen keuzes, knoppen of een lijst)", qPrintable(rij.titel));
        else
            nietBereikt << rij.titel;
    }
    for (auto it = perSoort.cbegin(); it != perSoort.cend(); ++it)
        qInfo("velden %s: %d", qPrintable(it.key()), it.value());
    qInfo("tabbladen gewandeld: %d van %d", int(gewandeld.size()), int(PaginaTabel().size()));
    Hoofdscherm().TabelInBewerking = nullptr;
    w->close();
    m_omgeving->opruimen();
    QVERIFY2(nietBereikt.isEmpty(), qPrintable(u"niet geopend: "_s + nietBereikt.join(u", "_s)));
}

void TstInvoerwegen::wegenTerug_data()
{
    plekKolommen();
    QTest::addColumn<int>("terug");

    MeldingScript meldingen;
    Dialogen dialogen;
    auto w = m_omgeving->venster();
    QVERIFY(w);
    // On every sheet with a navigator, the first field of a record it stores.
    QSet<QString> gehad;
    for (const Plek &p : plekken(*w)) {
        if (!p.gebonden || !p.navigator || nietGewandeld().contains(p.klasse) || gehad.contains(p.klasse)
            || (p.soort != Soort::Tekst && p.soort != Soort::Getal))
            continue;
        gehad.insert(p.klasse);
        QVERIFY(w->KiesPagina(p.hoofd, p.sub));
        TTabSheetForm *tab = w->TabbladForm();
        voorbereiden(tab);
        kiesBinnenTab(tab, p.binnen);
        QWidget *veld = zoekVeld(tab, p.binnen, p.sleutel);
        TDBNavigator *n = veld ? navigatorVan(tab, bindingVan(veld, tab)) : nullptr;
        if (!n)
            continue;
        const bool plus = n->knop(TDBNavigator::Toevoegen)->isVisibleTo(tab);
        for (Terug t : {Terug::AnnulerenNaPlus, Terug::AnnulerenNaWijziging, Terug::EscapeNaWijziging,
                        Terug::EscapeTweeNaWijziging, Terug::EscapeTweeNaPlus}) {
            if (!plus && (t == Terug::AnnulerenNaPlus || t == Terug::EscapeTweeNaPlus))
                continue;
            QTest::addRow("%s, %s", qPrintable(p.plaats), qPrintable(terugNaam(t)))
                << p.hoofd << p.sub << p.binnen << p.sleutel << int(t);
        }
    }
    Hoofdscherm().TabelInBewerking = nullptr;
    w->close();
    m_omgeving->opruimen();
}

// A way back drops what was typed and stores nothing: the file is as it was, nothing is
// told, and the sheet shows every stored row as stored - the record it showed, as many
// rows as before; Escape once puts back the field typed into.
void TstInvoerwegen::wegenTerug()
{
    QFETCH(int, hoofd);
    QFETCH(int, sub);
    QFETCH(QString, binnen);
    QFETCH(QString, sleutel);
    QFETCH(int, terug);
    const Terug t = Terug(terug);

    MeldingScript meldingen;
    QPointer<TTabSheetForm> tab;
    QPointer<QWidget> veld;
    naarVeld(hoofd, sub, binnen, sleutel, tab, veld);
    if (QTest::currentTestFailed())
        return;
    Verbinding &lezer = m_omgeving->lezer();
    TNorvekHoofdScherm *hs = m_venster.get();
    const Binding binding = bindingVan(veld, tab);
    TDBNavigator *n = navigatorVan(tab, binding);
    QVERIFY(binding.tabel && n);
    Tabel &tabel = *binding.tabel;

    const QMap<QString, QStringList> voor = Inhoud(lezer);
    const QStringList beeldVoor = beeld(tab);
    const int rijenVoor = tabel.rowCount();
    Dialogen dialogen;
    const bool naPlus = t == Terug::AnnulerenNaPlus || t == Terug::EscapeTweeNaPlus;
    if (naPlus) {
        QTest::mouseClick(n->knop(TDBNavigator::Toevoegen), Qt::LeftButton);
        LaatGebeuren();
    }
    const QString getoond = TekstVan(veld);
    const QString goed = goedeWaarden(veld, invoerSoort(veld).value_or(Soort::Tekst), binding).value(0);
    QTest::mouseClick(veld, Qt::LeftButton, {}, QPoint(4, veld->height() / 2));
    veld->setFocus(Qt::MouseFocusReason);
    TypVervangend(veld, goed);
    QVERIFY(TekstVan(veld) != getoond);
    // What leaving the field the user was in tells (a new record's empty mask) is told now.
    LaatGebeuren();
    meldingen.wis();
    switch (t) {
    case Terug::AnnulerenNaPlus:
    case Terug::AnnulerenNaWijziging:
        QTest::mouseClick(n->knop(TDBNavigator::Annuleren), Qt::LeftButton);
        break;
    case Terug::EscapeNaWijziging:
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : veld.data(), Qt::Key_Escape);
        break;
    case Terug::EscapeTweeNaWijziging:
    case Terug::EscapeTweeNaPlus:
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : veld.data(), Qt::Key_Escape);
            LaatGebeuren();
        }
        break;
    }
    LaatGebeuren();

    QStringList mis;
    if (!meldingen.teksten().isEmpty())
        mis << u"gezegd: "_s + meldingen.teksten().join(u" / "_s);
    if (!dialogen.geopend.isEmpty())
        mis << u"geopend: "_s + dialogen.geopend.join(u", "_s);
    if (const QStringList anders = Verschil(voor, Inhoud(lezer)); !anders.isEmpty())
        mis << u"opgeslagen in "_s + anders.join(u", "_s);
    if (t == Terug::EscapeNaWijziging) {
        if (!veld || TekstVan(veld) != getoond)
            mis << u"het veld toont \"%1\", niet \"%2\""_s.arg(veld ? TekstVan(veld) : QString(), getoond);
    } else {
        if (tabel.isBewerkend())
            mis << u"het record is nog in bewerking"_s;
        if (tabel.rowCount() != rijenVoor)
            mis << u"%1 rijen getoond, %2 opgeslagen"_s.arg(tabel.rowCount()).arg(rijenVoor);
        if (const QStringList na = beeld(tab); na != beeldVoor) {
            QStringList anders;
            for (const QString &v : na)
                if (!beeldVoor.contains(v))
                    anders << v;
            mis << u"getoond wordt "_s + anders.join(u", "_s);
        }
    }
    // What a failed row left in edit is given up, so the next row starts from the file.
    if (tabel.isBewerkend())
        tabel.cancel();
    m_schoon = mis.isEmpty() && tab && hs->TabbladForm() == tab.data();
    if (const QString open = nogOpen().voorDezeRij(); !open.isEmpty())
        QEXPECT_FAIL("", qPrintable(open), Continue);
    QVERIFY2(mis.isEmpty(), qPrintable(mis.join(u"; "_s)));
}

NORVEK_PROGRAMMA_TEST_MAIN(TstInvoerwegen)
#include "tst_invoerwegen.moc"

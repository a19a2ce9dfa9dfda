// Every field that takes input on every tab sheet, through every way out of its view: a
// value its check refuses is told, never stored and kept to correct; a good value is
// stored once. The sheets and their fields are found by walking the main window, so a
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
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "vat_assets_closing/ui/AfschrijvingGroepKeuze.h"
#include "vat_assets_closing/ui/TbsMutAfs.h"
#include "support/Invoerwegen.h"
#include "support/ProgrammaAfhandeling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDataWidgetMapper>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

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
    case Weg::Sluiten: return u"sluiten"_s;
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
    if (k && qobject_cast<const QLineEdit *>(veld) && k->isTekst())
        return FouteWaardenVoorKolom(*k);
    return {};
}

} // namespace

class TstInvoerwegen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void tabbladen_data();
    void tabbladen();
    void cleanup();

private:
    std::unique_ptr<WandelOmgeving> m_omgeving;
    std::unique_ptr<TNorvekHoofdScherm> m_venster;
    bool m_schoon = false;
};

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
    QTest::addColumn<int>("hoofd");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QString>("binnen");
    QTest::addColumn<QString>("sleutel");
    QTest::addColumn<int>("weg");
    QTest::addColumn<QString>("opdracht");

    MeldingScript meldingen;
    Dialogen dialogen;
    auto w = m_omgeving->venster();
    QVERIFY(w);
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!w->SubPaginas(rij.hoofd)->isTabVisible(rij.sub) || !w->KiesPagina(rij.hoofd, rij.sub))
            continue;
        TTabSheetForm *tab = w->TabbladForm();
        if (!tab)
            continue;
        voorbereiden(tab);
        QStringList binnenPaginas{QString()};
        for (QTabWidget *t : tab->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i)
                binnenPaginas << t->tabText(i).remove(u'&');
        QSet<QString> gehad;
        for (const QString &binnen : binnenPaginas) {
            kiesBinnenTab(tab, binnen);
            for (QWidget *veld : InvoerVelden(tab)) {
                const Binding binding = bindingVan(veld, tab);
                if (foutWaarden(veld, binding).isEmpty() || binnenTab(veld, tab) != binnen)
                    continue;
                const QString sleutel = sleutelVan(veld, tab);
                // A numbered series (Begindatum01 ... Begindatum66) is one field the
                // program makes alike: its first stands for it.
                QString reeks = sleutel;
                while (!reeks.isEmpty() && reeks.back().isDigit())
                    reeks.chop(1);
                if (gehad.contains(binnen + u'/' + sleutel) || gehad.contains(binnen + u'/' + reeks + u'*'))
                    continue;
                gehad.insert(binnen + u'/' + sleutel);
                if (reeks != sleutel)
                    gehad.insert(binnen + u'/' + reeks + u'*');
                // The key of a record is typed into a new record only; an existing one's is kept.
                if (binding.tabel && isSleutel(*binding.tabel, binding.veld))
                    continue;
                const QString naam = naamVan(veld, tab, sleutel);
                const QString plaats = rij.titel + (binnen.isEmpty() ? QString() : u"/"_s + binnen) + u'/' + naam
                                       + (naam == sleutel || veld->property("norvekVeld").toString() != sleutel ? QString()
                                                                                                                : u" ("_s + sleutel + u')');
                QList<std::pair<Weg, QString>> wegen{{Weg::Tab, {}}, {Weg::Klik, {}}};
                if (navigatorVan(tab, binding))
                    wegen.append({Weg::Vinkje, {}});
                if (!binnen.isEmpty())
                    wegen.append({Weg::Binnentab, {}});
                for (const QString &opdracht : opdrachten().value(rij.klasse))
                    if (ZoekKnop(tab, opdracht))
                        wegen.append({Weg::Opdracht, opdracht});
                // A field the page only reads for its command (a print's dates) holds
                // nothing to store when the page closes.
                if (binding.tabel) {
                    wegen.append({Weg::Pagina, {}});
                    wegen.append({Weg::Sluiten, {}});
                }
                for (const auto &[weg, opdracht] : wegen)
                    QTest::addRow("%s, %s%s", qPrintable(plaats), qPrintable(wegNaam(weg)),
                                  qPrintable(opdracht.isEmpty() ? QString() : u" "_s + opdracht))
                        << rij.hoofd << rij.sub << binnen << sleutel << int(weg) << opdracht;
            }
        }
    }
    Hoofdscherm().TabelInBewerking = nullptr;
    w->close();
    m_omgeving->opruimen();
}

// A value the field's check refuses is told, never stored and kept in the field, and the
// way out does not go on; then a good value through the same way is stored once.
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
    m_schoon = false;
    if (!m_venster)
        m_venster = m_omgeving->venster();
    QVERIFY(m_venster);
    Verbinding &lezer = m_omgeving->lezer();
    TNorvekHoofdScherm *hs = m_venster.get();
    QVERIFY(hs->KiesPagina(hoofd, sub));
    QPointer<TTabSheetForm> tab = hs->TabbladForm();
    QVERIFY(tab);
    voorbereiden(tab);
    QVERIFY(kiesBinnenTab(tab, binnen));
    QPointer<QWidget> veld = zoekVeld(tab, binnen, sleutel);
    QVERIFY2(veld, qPrintable(u"geen veld "_s + sleutel));
    const Binding binding = bindingVan(veld, tab);
    const qint64 rowid = binding.tabel ? binding.tabel->rowid() : 0;
    auto *edit = qobject_cast<QLineEdit *>(veld.data());
    QVERIFY(edit);
    const KolomDef *kolom = binding.kolom();

    Invoerplek plek;
    plek.typ = [&](const QString &tekst) {
        if (!veld)
            return false;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, tekst);
        return true;
    };
    plek.getoond = [&] { return veld ? edit->text() : QString(); };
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
    if (auto *datum = qobject_cast<DatumEdit *>(edit))
        plek.eigenMelding = datum->foutmelding();
    if (auto *getal = qobject_cast<TQelNumDBEdit *>(edit); getal && getal->isLosstaand())
        plek.eigenMelding = getal->foutmelding();

    // Tab and a click store nothing yet: the view's check mark does.
    const auto vinkje = [&] {
        if (TDBNavigator *n = navigatorVan(tab, binding); n && n->knop(TDBNavigator::Opslaan)->isEnabled())
            QTest::mouseClick(n->knop(TDBNavigator::Opslaan), Qt::LeftButton);
    };
    Uitweg uitweg;
    uitweg.naam = wegNaam(w);
    uitweg.nemen = [&]() -> bool {
        switch (w) {
        case Weg::Tab:
            TabVerder(edit);
            return true;
        case Weg::Klik:
            return KlikOpAnderVeld(tab, edit);
        case Weg::Binnentab:
        case Weg::Vinkje: {
            if (w == Weg::Binnentab) {
                QTabWidget *tabs = nullptr;
                for (QTabWidget *t : tab->findChildren<QTabWidget *>())
                    if (t->isAncestorOf(edit))
                        tabs = t;
                if (!tabs)
                    return false;
                const int ander = tabs->currentIndex() == 0 ? 1 : 0;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(ander).center());
                LaatGebeuren();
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
        case Weg::Sluiten:
            hs->close();
            return true;
        }
        return false;
    };
    if ((w == Weg::Tab || w == Weg::Klik) && binding.tabel)
        uitweg.opslaanNa = vinkje;
    uitweg.gebruikt = !binding.tabel;
    uitweg.magOphouden = binding.tabel != nullptr;
    // A command ends what the page shows (a batch opened, the items closed).
    uitweg.sluit = w == Weg::Pagina || w == Weg::Sluiten || w == Weg::Opdracht;

    QStringList goed = kolom ? GoedeWaardenVoorKolom(*kolom, edit->text())
        : qobject_cast<DatumEdit *>(edit) ? QStringList{GoedeDatum(edit->text())}
                                          : GoedeGetallen(edit->text());
    // A period's end a day later runs into the next period's start, which the control
    // record refuses as a whole: a day earlier keeps the periods in order.
    if (binding.veld.startsWith(u"Einddatum"_s))
        goed = {QDate::fromString(edit->text(), u"dd-MM-yyyy"_s).addDays(-1).toString(u"dd-MM-yyyy"_s)};
    QStringList fouten = Probeer(lezer, plek, uitweg, foutWaarden(edit, binding), goed);
    m_schoon = fouten.isEmpty() && tab && hs->TabbladForm() == tab.data() && w != Weg::Pagina && w != Weg::Sluiten
        && w != Weg::Opdracht && !(binding.tabel && binding.tabel->isBewerkend());
    if (const QString open = nogOpen().voorDezeRij(); !open.isEmpty())
        QEXPECT_FAIL("", qPrintable(open), Continue);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u"; "_s)));
}

NORVEK_PROGRAMMA_TEST_MAIN(TstInvoerwegen)
#include "tst_invoerwegen.moc"

// Every field that takes input on every tab sheet, through every way out of its view: a
// value its check refuses is told, never stored and kept to correct; a good value is
// stored once. The sheets and their fields are found by walking the main window, so a
// new sheet or field is walked without a word here.

#include "app/NorvekHoofdScherm.h"
#include "app/Opstartlijst.h"
#include "app/PaginaTabel.h"
#include "app/StandErr.h"
#include "app/TabbladFabriek.h"
#include "banking/DataDebiteurenMandaten.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/ui/TabSheetForm.h"
#include "data/BoekhoudingOpenen.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "data/StandJet.h"
#include "journal/JournaalOpzet.h"
#include "platform/db/Tabel.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/ProgrammaOmgeving.h"
#include "support/TestBoekhouding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The bookkeeping every row starts from: every master table, every page's record.
void vul(TestBoekhouding &fx)
{
    JournaalOpzet opzet = JournaalOpzet::standaard();
    opzet.journaal << journaalLijn(1, 3, QDate(2024, 3, 14), 1, "G", 4000, "25.00", "D")
                   << journaalLijn(1, 3, QDate(2024, 3, 14), 2, "G", 8000, "40.00", "C");
    opzet.schrijfNaar(fx);
    fx.db().voerUit(u"UPDATE Controlebestand SET Licentienaam = 'Bakkerij Oost', Licentieplaats = 'Velsterhout', "
                    "Administratienummer = 7, Periodenummer = 3"_s);
    fx.voegToe(u"Subtotalen"_s, {{"Masker", u"001XXX"_s}, {"Omschrijving", u"Vlottende middelen"_s}});
    fx.voegToe(u"Budgetten"_s, {{"Nummer", 1}, {"Naam", u"Kwartaal"_s}, {"Percentage01", 25.0}});
    fx.voegToe(u"Kostensoorten"_s, {{"Nummer", 1}, {"Naam", u"Huisvesting"_s}});
    fx.voegToe(u"Resultaatgroepen"_s, {{"Nummer", 20}, {"Naam", u"Kosten"_s}});
    fx.voegToe(u"AfschrijvingGroepen"_s, {{"Afschrijvingsgroep", 300}, {"Naam", u"Inventaris"_s}, {"GrootboekAfschrijving", 1000},
                                          {"GrootboekKosten", 4000}, {"GrootboekBoekwaarde", 8000}, {"Methode", 1},
                                          {"PercentageBedrag", QVariant::fromValue(Currency::fromUnits(20))}});
}

// Every table of the bookkeeping as text, but the log: what a way out changed.
QMap<QString, QStringList> inhoud(Verbinding &v)
{
    QMap<QString, QStringList> uit;
    QSqlQuery tabellen = v.voerUit(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'Logboek' ORDER BY name"_s);
    QStringList namen;
    while (tabellen.next())
        namen << tabellen.value(0).toString();
    for (const QString &naam : namen) {
        QSqlQuery q = v.voerUit(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(naam));
        QStringList rijen;
        while (q.next()) {
            QStringList velden;
            for (int i = 0; i < q.record().count(); ++i)
                velden << q.record().fieldName(i) + u'=' + q.value(i).toString();
            rijen << velden.join(u'|');
        }
        uit.insert(naam, rijen);
    }
    return uit;
}

// The tables whose rows differ.
QStringList verschil(const QMap<QString, QStringList> &voor, const QMap<QString, QStringList> &na)
{
    QStringList tabellen;
    for (auto it = na.cbegin(); it != na.cend(); ++it)
        if (voor.value(it.key()) != it.value())
            tabellen << it.key();
    return tabellen;
}

// A widget the user types a value into: a line edit (not the inner one of a spin box or
// a combo box), a text edit, a spin box, an editable combo box.
bool neemtInvoer(const QWidget *w)
{
    if (!w->isEnabled() || !w->isVisibleTo(w->window()) || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    if (const auto *regel = qobject_cast<const QLineEdit *>(w))
        return !regel->isReadOnly() && !qobject_cast<const QComboBox *>(w->parentWidget())
            && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    if (const auto *tekst = qobject_cast<const QPlainTextEdit *>(w))
        return !tekst->isReadOnly();
    if (const auto *getal = qobject_cast<const QAbstractSpinBox *>(w))
        return !getal->isReadOnly();
    if (const auto *keuze = qobject_cast<const QComboBox *>(w))
        return keuze->isEditable();
    return false;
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

// The input widgets of the sheet shown now, in the order they were made.
QList<QWidget *> invoerVelden(QWidget *tab)
{
    QList<QWidget *> velden;
    for (QWidget *w : tab->findChildren<QWidget *>())
        if (neemtInvoer(w))
            velden << w;
    return velden;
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
    for (QWidget *w : invoerVelden(tab)) {
        if (w == veld)
            break;
        if (soortVan(w) == soortVan(veld) && binnenTab(w, tab) == binnenTab(veld, tab))
            ++n;
    }
    return u"%1#%2"_s.arg(soortVan(veld)).arg(n + 1);
}

QWidget *zoekVeld(QWidget *tab, const QString &binnen, const QString &sleutel)
{
    for (QWidget *w : invoerVelden(tab))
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

// Every modal dialog that opens while it lives is noted and closed, as a user who did
// not expect it would close it.
class Dialogen : public QObject {
public:
    Dialogen()
    {
        m_klok.setInterval(10);
        connect(&m_klok, &QTimer::timeout, this, [this] {
            QWidget *d = QApplication::activeModalWidget();
            if (!d || !d->isVisible())
                return;
            geopend << QString::fromLatin1(d->metaObject()->className()) + u' ' + d->windowTitle();
            if (auto *dialoog = qobject_cast<QDialog *>(d))
                dialoog->reject();
            else
                d->close();
        });
        m_klok.start();
    }
    QStringList geopend;

private:
    QTimer m_klok;
};

void laatGebeuren()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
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
    // A copy of the filled bookkeeping in the main window, as user "Alles" with every
    // right, "/SPECIAL" and the statement database open: every sheet shown.
    std::unique_ptr<TNorvekHoofdScherm> venster();

    std::unique_ptr<ProgrammaOmgeving> m_omgeving;
    QTemporaryDir m_map;
    QString m_sjabloon;
    QString m_bestand;
    int m_teller = 0;
    std::unique_ptr<TNorvekHoofdScherm> m_venster;
};

void TstInvoerwegen::initTestCase()
{
    m_omgeving = std::make_unique<ProgrammaOmgeving>();
    RegistreerAlleTabbladen();
    RegistreerAlleOpstartModules();
    {
        TestBoekhouding fx;
        vul(fx);
        BoekhoudingSluiten();
        m_sjabloon = m_map.filePath(u"Gevuld.mdb"_s);
        QVERIFY(QFile::copy(fx.bestand(), m_sjabloon));
    }
    MaakGebruikersbestand(GebruikersbestandNaam(), u"beheer"_s);
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    StandGeb().DAODatabaseGebruiker.voerUit(u"INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (?, ?, ?)"_s,
                                            {u"Alles"_s, WachtwoordVersleutelen(u"x"_s), QString(100, u'1')});
    const QString bank = Instellingen::DataDirectory() + u"NorvekBankafschriften.mdb"_s;
    QVERIFY(QFile::copy(TestBoekhouding::bouwmap() + u"Bestanden/NorvekBankafschriftenLeeg.mdb"_s, bank));
    QFile::setPermissions(bank, QFile::ReadOwner | QFile::WriteOwner);
    OpstartModulesAanmaken();
}

void TstInvoerwegen::cleanupTestCase()
{
    OpstartModulesOpruimen();
    DataModulesOpruimen();
    m_omgeving.reset();
}

std::unique_ptr<TNorvekHoofdScherm> TstInvoerwegen::venster()
{
    m_bestand = m_map.filePath(u"Boek%1.mdb"_s.arg(++m_teller));
    if (!QFile::copy(m_sjabloon, m_bestand))
        return nullptr;
    QFile::setPermissions(m_bestand, QFile::ReadOwner | QFile::WriteOwner);
    DataModulesAanmaken();
    // Closing the window before closed the users database.
    if (!StandGeb().TableGeb.isOpen())
        StandGeb().Openen(GebruikersbestandNaam());
    StandGeb().TableGeb.ververs();
    if (!StandGeb().TableGeb.locate(u"Naam"_s, u"Alles"_s))
        return nullptr;
    auto w = std::make_unique<TNorvekHoofdScherm>(QStringList{u"/SPECIAL"_s});
    w->StartWerk();
    if (!w->BoekhoudingKiezenEnOpenen(m_bestand))
        return nullptr;
    w->resize(1024, 768);
    w->show();
    return w;
}

namespace {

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
// caption; and what brings the sheet to where its fields show.
struct Bladgegevens {
    QStringList opdrachten;
};

const QHash<QString, Bladgegevens> &bladen()
{
    static const QHash<QString, Bladgegevens> b{
        {u"TTbsMutInvMut"_s, {{u"Journaalbestand openen"_s}}},
        {u"TTbsMutBankafschriften"_s, {{u"Bankafschriften opzoeken"_s}}},
        {u"TTbsVwkVstJnp"_s, {{u"Start verwerking"_s}}},
        {u"TTbsVwkBtw"_s, {{u"Gegevens inlezen"_s}}},
        {u"TTbsPrtDeb"_s, {{u"Overzicht starten"_s}}},
        {u"TTbsPrtCre"_s, {{u"Overzicht starten"_s}}},
        {u"TTbsPrtBtw"_s, {{u"Overzicht starten"_s}}},
        {u"TTbsDivOpsFac"_s, {{u"Start opschonen"_s}}},
        {u"TTbsClpInvoer"_s, {{u"Bestand openen"_s}}},
        {u"TTbsSysteemImport"_s, {{u"Start importeren"_s}}},
    };
    return b;
}

QAbstractButton *zoekKnop(QWidget *tab, const QString &naam)
{
    for (QAbstractButton *b : tab->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(tab) && (b->toolTip() == naam || b->text().remove(u'&').trimmed() == naam))
            return b;
    return nullptr;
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

// A date the user may type into a field that holds `nu`: a day later, or a day in the
// open period when it is empty.
QString goedeDatum(const QString &nu)
{
    const QDate d = QDate::fromString(nu, u"dd-MM-yyyy"_s);
    return (d.isValid() ? d.addDays(1) : QDate(2024, 3, 14)).toString(u"dd-MM-yyyy"_s);
}

// The places still open, by row, with what they wait for; a row that passes while listed
// here fails, so the list follows the program.
const QHash<QString, QString> &nogOpen()
{
    static const QHash<QString, QString> open = [] {
        QHash<QString, QString> o;
        const auto zet = [&o](std::initializer_list<const char *> rijen, const QString &waarop) {
            for (const char *rij : rijen)
                o.insert(QString::fromUtf8(rij), waarop);
        };
        zet({
            "Vaste gegevens: Dagboeken/Boekingsdatum (AfschriftenBoekingsdatum), Tab",
            "Vaste gegevens: Dagboeken/Boekingsdatum (AfschriftenBoekingsdatum), vinkje",
            "Vaste gegevens: Stambestand/Perioden/Begindatum periode 1 (Begindatum01), Tab",
            "Vaste gegevens: Stambestand/Perioden/Begindatum periode 1 (Begindatum01), binnentab+vinkje",
            "Vaste gegevens: Stambestand/Perioden/Einddatum periode 1 (Einddatum01), Tab",
            "Vaste gegevens: Stambestand/Perioden/Einddatum periode 1 (Einddatum01), binnentab+vinkje"},
            u"a bound date field refuses its text at Tab and at the store of every inner tab"_s);
        zet({
            "Vaste gegevens: Grootboek/Consolidatierekening (GrootboekConsolidatie), Tab",
            "Vaste gegevens: Grootboek/Consolidatierekening (GrootboekConsolidatie), klik",
            "Vaste gegevens: Grootboek/Consolidatierekening (GrootboekConsolidatie), vinkje",
            "Vaste gegevens: Grootboek/Consolidatierekening (GrootboekConsolidatie), pagina",
            "Vaste gegevens: Grootboek/Huidig boekjaar (BudgetBedrag), Tab",
            "Vaste gegevens: Grootboek/Huidig boekjaar (BudgetBedrag), klik",
            "Vaste gegevens: Grootboek/Huidig boekjaar (BudgetBedrag), vinkje",
            "Vaste gegevens: Grootboek/Huidig boekjaar (BudgetBedrag), pagina",
            "Vaste gegevens: Grootboek/Periode 61 (BudgetBedrag61), Tab",
            "Vaste gegevens: Grootboek/Periode 61 (BudgetBedrag61), klik",
            "Vaste gegevens: Grootboek/Periode 61 (BudgetBedrag61), vinkje",
            "Vaste gegevens: Grootboek/Periode 61 (BudgetBedrag61), pagina",
            "Vaste gegevens: Grootboek/Begroting, Tab",
            "Vaste gegevens: Grootboek/Begroting, klik",
            "Vaste gegevens: Grootboek/Begroting, vinkje",
            "Vaste gegevens: Grootboek/Begroting, pagina",
            "Vaste gegevens: Dagboeken/Rekeningnr (Rekeningnummer), Tab",
            "Vaste gegevens: Dagboeken/Rekeningnr (Rekeningnummer), klik",
            "Vaste gegevens: Dagboeken/Rekeningnr (Rekeningnummer), vinkje",
            "Vaste gegevens: Dagboeken/Rekeningnr (Rekeningnummer), pagina",
            "Vaste gegevens: Dagboeken/Saldo (VreemdeValutaSaldo), Tab",
            "Vaste gegevens: Dagboeken/Saldo (VreemdeValutaSaldo), klik",
            "Vaste gegevens: Dagboeken/Saldo (VreemdeValutaSaldo), vinkje",
            "Vaste gegevens: Dagboeken/Saldo (VreemdeValutaSaldo), pagina",
            "Vaste gegevens: Dagboeken/Koers (VreemdeValutaKoers), Tab",
            "Vaste gegevens: Dagboeken/Koers (VreemdeValutaKoers), klik",
            "Vaste gegevens: Dagboeken/Koers (VreemdeValutaKoers), vinkje",
            "Vaste gegevens: Dagboeken/Koers (VreemdeValutaKoers), pagina",
            "Vaste gegevens: Dagboeken/Afschriftnummer (AfschriftenVolgnummer), Tab",
            "Vaste gegevens: Dagboeken/Afschriftnummer (AfschriftenVolgnummer), klik",
            "Vaste gegevens: Dagboeken/Afschriftnummer (AfschriftenVolgnummer), vinkje",
            "Vaste gegevens: Dagboeken/Afschriftnummer (AfschriftenVolgnummer), pagina",
            "Vaste gegevens: Budget/Percentage periode 1 (Percentage01), Tab",
            "Vaste gegevens: Budget/Percentage periode 1 (Percentage01), klik",
            "Vaste gegevens: Budget/Percentage periode 1 (Percentage01), vinkje",
            "Vaste gegevens: Budget/Percentage periode 1 (Percentage01), pagina",
            "Vaste gegevens: Kostenplaatsen/1 (Budget01), Tab",
            "Vaste gegevens: Kostenplaatsen/1 (Budget01), klik",
            "Vaste gegevens: Kostenplaatsen/1 (Budget01), vinkje",
            "Vaste gegevens: Kostenplaatsen/1 (Budget01), pagina",
            "Vaste gegevens: Kostenplaatsen/1 (Percentage01), Tab",
            "Vaste gegevens: Kostenplaatsen/1 (Percentage01), klik",
            "Vaste gegevens: Kostenplaatsen/1 (Percentage01), vinkje",
            "Vaste gegevens: Kostenplaatsen/1 (Percentage01), pagina",
            "Vaste gegevens: Stambestand/BTW/1 (PercentageBTW01), Tab",
            "Vaste gegevens: Stambestand/BTW/1 (PercentageBTW01), klik",
            "Vaste gegevens: Stambestand/BTW/1 (PercentageBTW01), vinkje",
            "Vaste gegevens: Stambestand/BTW/1 (PercentageBTW01), binnentab+vinkje",
            "Vaste gegevens: Stambestand/BTW/1 (PercentageBTW01), pagina",
            "Vaste gegevens: Stambestand/Afschrijvingen/Afronden op (Afronding), Tab",
            "Vaste gegevens: Stambestand/Afschrijvingen/Afronden op (Afronding), klik",
            "Vaste gegevens: Stambestand/Afschrijvingen/Afronden op (Afronding), vinkje",
            "Vaste gegevens: Stambestand/Afschrijvingen/Afronden op (Afronding), binnentab+vinkje",
            "Vaste gegevens: Stambestand/Afschrijvingen/Afronden op (Afronding), pagina",
            "Vaste gegevens: Stambestand/Afschrijvingen/Afronden op (Afronding), sluiten",
            "Vaste gegevens: Stambestand/Diversen/Administratienummer, Tab",
            "Vaste gegevens: Stambestand/Diversen/Administratienummer, klik",
            "Vaste gegevens: Stambestand/Diversen/Administratienummer, vinkje",
            "Vaste gegevens: Stambestand/Diversen/Administratienummer, binnentab+vinkje",
            "Vaste gegevens: Stambestand/Diversen/Administratienummer, pagina",
            "Vaste gegevens: Stambestand/Diversen/Administratiekosten aanmaning (AanmaningAdministratiekosten), Tab",
            "Vaste gegevens: Stambestand/Diversen/Administratiekosten aanmaning (AanmaningAdministratiekosten), klik",
            "Vaste gegevens: Stambestand/Diversen/Administratiekosten aanmaning (AanmaningAdministratiekosten), vinkje",
            "Vaste gegevens: Stambestand/Diversen/Administratiekosten aanmaning (AanmaningAdministratiekosten), binnentab+vinkje",
            "Vaste gegevens: Stambestand/Diversen/Administratiekosten aanmaning (AanmaningAdministratiekosten), pagina",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag debiteuren (AfboekingsbedragDebiteuren), Tab",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag debiteuren (AfboekingsbedragDebiteuren), klik",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag debiteuren (AfboekingsbedragDebiteuren), vinkje",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag debiteuren (AfboekingsbedragDebiteuren), binnentab+vinkje",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag debiteuren (AfboekingsbedragDebiteuren), pagina",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag crediteuren (AfboekingsbedragCrediteuren), Tab",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag crediteuren (AfboekingsbedragCrediteuren), klik",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag crediteuren (AfboekingsbedragCrediteuren), vinkje",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag crediteuren (AfboekingsbedragCrediteuren), binnentab+vinkje",
            "Vaste gegevens: Stambestand/Diversen/Maximum afboekingsbedrag crediteuren (AfboekingsbedragCrediteuren), pagina",
            "Vaste gegevens: Afschrijvingen/Percentage/Bedrag (PercentageBedrag), Tab",
            "Vaste gegevens: Afschrijvingen/Percentage/Bedrag (PercentageBedrag), klik",
            "Vaste gegevens: Afschrijvingen/Percentage/Bedrag (PercentageBedrag), vinkje",
            "Vaste gegevens: Afschrijvingen/Percentage/Bedrag (PercentageBedrag), pagina",
            "Vaste gegevens: Afschrijvingen/Percentage/Bedrag (PercentageBedrag), sluiten"},
            u"a number field tells a text that is no number or lies outside its column's range, keeps it and stores nothing"_s);
        return o;
    }();
    return open;
}

// What the field's check refuses, by the kind of edit: a date that does not exist or has
// no separators; a number that is no number or that no column holds.
QStringList foutWaarden(const QWidget *veld)
{
    if (qobject_cast<const DatumEdit *>(veld))
        return {u"31-02-2025"_s, u"14032025"_s};
    if (qobject_cast<const TQelNumDBEdit *>(veld))
        return {u"-"_s, u"99999999999999999999"_s};
    return {};
}

// A rate or percentage holds any number; a whole number or an amount has a range.
QStringList foutWaarden(const QWidget *veld, const Binding &binding)
{
    QStringList fout = foutWaarden(veld);
    if (binding.tabel && qobject_cast<const TQelNumDBEdit *>(veld)
        && binding.tabel->definitie().kolom(binding.veld)->soort == Kolomsoort::Reeel)
        fout.removeLast();
    return fout;
}

// A number the user may type into a field that holds `nu`: one more.
QString goedGetal(const QString &nu)
{
    const std::optional<Currency> c = Currency::parseDutch(nu.trimmed(), true);
    const qint64 heel = c ? qint64(c->truncatedTo(0).toDouble()) : 0;
    return QString::number(heel + 1);
}

// How the file holds `tekst` typed into a column of this kind.
QString opslagVan(const KolomDef &k, const QString &tekst)
{
    switch (k.soort) {
    case Kolomsoort::Datum: return QDate::fromString(tekst, u"dd-MM-yyyy"_s).toString(Qt::ISODate);
    case Kolomsoort::Bedrag: return QString::number(Currency::parseDutch(tekst)->toVariant().toLongLong());
    case Kolomsoort::Reeel: return QString::number(tekst.toDouble());
    default: return tekst;
    }
}

bool isSleutel(const Tabel &tabel, const QString &veld)
{
    for (const IndexDef &i : tabel.definitie().indexen)
        if (i.uniek && i.kolommen.contains(veld, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isDatumMelding(const QString &tekst)
{
    return tekst.contains(u"datum"_s, Qt::CaseInsensitive)
        && (tekst.contains(u"niet correct"_s) || tekst.contains(u"geen geldige datum"_s));
}

} // namespace

void TstInvoerwegen::cleanup()
{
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
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
}

void TstInvoerwegen::tabbladen_data()
{
    QTest::addColumn<int>("hoofd");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QString>("binnen");
    QTest::addColumn<QString>("sleutel");
    QTest::addColumn<int>("weg");
    QTest::addColumn<QString>("opdracht");
    QTest::addColumn<QStringList>("fout");

    MeldingScript meldingen;
    Dialogen dialogen;
    auto w = venster();
    QVERIFY(w);
    for (const PaginaRij &rij : PaginaTabel()) {
        if (!w->SubPaginas(rij.hoofd)->isTabVisible(rij.sub) || !w->KiesPagina(rij.hoofd, rij.sub))
            continue;
        TTabSheetForm *tab = w->TabbladForm();
        if (!tab)
            continue;
        QStringList binnenPaginas{QString()};
        for (QTabWidget *t : tab->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i)
                binnenPaginas << t->tabText(i).remove(u'&');
        QSet<QString> gehad;
        for (const QString &binnen : binnenPaginas) {
            kiesBinnenTab(tab, binnen);
            for (QWidget *veld : invoerVelden(tab)) {
                if (foutWaarden(veld).isEmpty() || binnenTab(veld, tab) != binnen)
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
                const Binding binding = bindingVan(veld, tab);
                const QStringList fout = foutWaarden(veld, binding);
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
                for (const QString &opdracht : bladen().value(rij.klasse).opdrachten)
                    if (zoekKnop(tab, opdracht))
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
                        << rij.hoofd << rij.sub << binnen << sleutel << int(weg) << opdracht
                        << fout;
            }
        }
    }
    Hoofdscherm().TabelInBewerking = nullptr;
    w->close();
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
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
    QFETCH(QStringList, fout);
    const Weg w = Weg(weg);

    MeldingScript meldingen;
    m_venster = venster();
    QVERIFY(m_venster);
    Verbinding lezer(UniekeVerbindingsnaam(u"wandeling"_s));
    lezer.open(m_bestand);
    TNorvekHoofdScherm *hs = m_venster.get();
    QApplication::setActiveWindow(hs);
    QVERIFY(QTest::qWaitForWindowActive(hs));
    QVERIFY(hs->KiesPagina(hoofd, sub));
    QPointer<TTabSheetForm> tab = hs->TabbladForm();
    QVERIFY(tab);
    QVERIFY(kiesBinnenTab(tab, binnen));
    QPointer<QWidget> veld = zoekVeld(tab, binnen, sleutel);
    QVERIFY2(veld, qPrintable(u"geen veld "_s + sleutel));
    const Binding binding = bindingVan(veld, tab);
    const qint64 rowid = binding.tabel ? binding.tabel->rowid() : 0;
    auto *edit = qobject_cast<QLineEdit *>(veld.data());
    QVERIFY(edit);
    const bool isDatum = qobject_cast<DatumEdit *>(edit) != nullptr;
    const QString goed = isDatum ? goedeDatum(edit->text()) : goedGetal(edit->text());
    const QString eigenMelding = qobject_cast<DatumEdit *>(edit) ? qobject_cast<DatumEdit *>(edit)->foutmelding() : QString();
    meldingen.wis();

    QStringList fouten;
    const auto typ = [&](const QString &tekst) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, tekst);
    };
    // Leaves the field the way of this row; false when the way could not be taken.
    const auto verlaat = [&]() -> bool {
        switch (w) {
        case Weg::Tab:
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : edit, Qt::Key_Tab);
            return true;
        case Weg::Klik: {
            // The first other field, a date field only when there is no other.
            QWidget *doel = nullptr;
            for (QWidget *ander : invoerVelden(tab))
                if (ander != edit && (!doel || (qobject_cast<DatumEdit *>(doel) && !qobject_cast<DatumEdit *>(ander))))
                    doel = ander;
            if (!doel)
                return false;
            QTest::mouseClick(doel, Qt::LeftButton, {}, QPoint(4, doel->height() / 2));
            return true;
        }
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
                laatGebeuren();
            }
            TDBNavigator *n = navigatorVan(tab, binding);
            const bool kan = n && n->knop(TDBNavigator::Opslaan)->isEnabled();
            if (kan)
                QTest::mouseClick(n->knop(TDBNavigator::Opslaan), Qt::LeftButton);
            return kan || w == Weg::Binnentab;
        }
        case Weg::Opdracht: {
            QAbstractButton *knop = zoekKnop(tab, opdracht);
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

    for (const QString &tekst : fout) {
        const QMap<QString, QStringList> voor = inhoud(lezer);
        Dialogen dialogen;
        typ(tekst);
        // What the edit does not let be typed (more digits than it takes) it refuses itself.
        if (edit->text() != tekst)
            continue;
        meldingen.wis();
        const bool genomen = verlaat();
        laatGebeuren();
        QStringList mis;
        const QStringList gezegd = meldingen.meldingen();
        if (!genomen) {
            fouten << u"\"%1\": de weg kon niet genomen worden"_s.arg(tekst);
            break;
        }
        if (gezegd.isEmpty())
            mis << u"niets gezegd"_s;
        else if (!eigenMelding.isEmpty() && !gezegd.contains(eigenMelding) && !gezegd.contains(u"Wijziging is nog niet opgeslagen"_s))
            mis << u"niet de melding van het veld"_s;
        if (!dialogen.geopend.isEmpty())
            mis << u"de opdracht liep door: "_s + dialogen.geopend.join(u", "_s);
        if (const QStringList anders = verschil(voor, inhoud(lezer)); !anders.isEmpty())
            mis << u"opgeslagen in "_s + anders.join(u", "_s);
        if (!veld)
            mis << u"het veld is weg"_s;
        else if (edit->text() != tekst)
            mis << u"het veld toont \"%1\""_s.arg(edit->text());
        if (hs->TabbladForm() != tab.data() || !Hoofdscherm().BoekhoudingOpen)
            mis << u"de pagina of het programma is gesloten"_s;
        if (!mis.isEmpty())
            fouten << u"\"%1\": "_s.arg(tekst) + mis.join(u", "_s)
                          + (gezegd.isEmpty() ? QString() : u" (gezegd: "_s + gezegd.join(u" / "_s) + u')');
        if (!veld || hs->TabbladForm() != tab.data())
            break;
    }

    if (veld && hs->TabbladForm() == tab.data()) {
        const QMap<QString, QStringList> voorGoed = inhoud(lezer);
        const int rijenVoor = binding.tabel ? voorGoed.value(binding.tabel->naam()).size() : 0;
        Dialogen dialogen;
        typ(goed);
        meldingen.wis();
        verlaat();
        laatGebeuren();
        // Tab and a click store nothing yet: the view's check mark does.
        if ((w == Weg::Tab || w == Weg::Klik) && binding.tabel) {
            if (TDBNavigator *n = navigatorVan(tab, binding); n && n->knop(TDBNavigator::Opslaan)->isEnabled()) {
                QTest::mouseClick(n->knop(TDBNavigator::Opslaan), Qt::LeftButton);
                laatGebeuren();
            }
        }
        const QString waar = u"\"%1\": "_s.arg(goed);
        const QStringList gezegd = meldingen.meldingen();
        for (const QString &m : gezegd)
            if (isDatumMelding(m) || (!isDatum && !binding.tabel))
                fouten << waar + u"geweigerd: "_s + m;
        // A way out the program refuses while a record is in edit, or a rule of the record
        // that refuses the value, told, with the value kept on screen and nothing stored.
        const bool opgehouden = !gezegd.isEmpty() && veld && hs->TabbladForm() == tab.data() && verschil(voorGoed, inhoud(lezer)).isEmpty();
        if (binding.tabel && !opgehouden) {
            const QString opgeslagen =
                lezer.waarde(u"SELECT \"%1\" FROM \"%2\" WHERE rowid = ?"_s.arg(binding.veld, binding.tabel->naam()), {rowid}).toString();
            const QString verwacht = opslagVan(*binding.tabel->definitie().kolom(binding.veld), goed);
            if (opgeslagen != verwacht)
                fouten << waar + u"opgeslagen is \"%1\""_s.arg(opgeslagen) + (gezegd.isEmpty() ? QString() : u" (gezegd: "_s + gezegd.join(u" / "_s) + u')');
            if (inhoud(lezer).value(binding.tabel->naam()).size() != rijenVoor)
                fouten << waar + u"het aantal records veranderde"_s;
        }
    }
    if (const QString open = nogOpen().value(QString::fromUtf8(QTest::currentDataTag())); !open.isEmpty())
        QEXPECT_FAIL("", qPrintable(open), Continue);
    QVERIFY2(fouten.isEmpty(), qPrintable(fouten.join(u"; "_s)));
}

NORVEK_PROGRAMMA_TEST_MAIN(TstInvoerwegen)
#include "tst_invoerwegen.moc"

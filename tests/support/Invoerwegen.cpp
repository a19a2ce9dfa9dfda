/*
 * Support for the walk tests, which type wrong and good values into the program's input fields and
 * check how it answers. WandelingVullen fills a bookkeeping with rows the fields' rules accept;
 * WandelOmgeving copies that file once as a template and gives each window a fresh copy, plus a
 * read connection of its own. Probeer is the core: for one input place and one way of leaving it,
 * it types each value, takes the way, runs events and compares messages, opened dialogs and
 * database snapshots before and after. The other functions find fields and buttons, make wrong and
 * good values per column kind and compare shown text with stored values.
 */
#include "support/Invoerwegen.h"

#include "app/NorvekHoofdScherm.h"
#include "app/Opstartlijst.h"
#include "app/TabbladFabriek.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "journal/JournaalOpzet.h"
#include "platform/db/Currency.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/DatumEdit.h"
#include "support/ProgrammaOmgeving.h"
#include "support/TestBoekhouding.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

void WandelingVullen(TestBoekhouding &fx)
{
    // Starts from the standard journal setup; the lines are added to it and the whole is written
    // to fx in one go.
    JournaalOpzet opzet = JournaalOpzet::standaard();
    // Lines the entry's rules take as they stand: the bank book's contra account, a cost
    // centre on the cost account.
    JournaalRegel huur = journaalLijn(2, 3, QDate(2024, 3, 14), 1, "G", 4500, "25.00", "D");
    huur.Kostenplaats = 10;
    JournaalRegel prive = journaalLijn(2, 3, QDate(2024, 3, 14), 2, "G", 2000, "40.00", "C");
    for (JournaalRegel *r : {&huur, &prive}) {
        r->Tegenrekening = 1100;
        r->Referentiedatum = r->Boekingsdatum;
    }
    opzet.journaal << huur << prive;
    // Batches whose last line books on an account with a VAT code, as a real firm's do: bank
    // book 2 of 21-03-2024 ends on revenue 8000 (code 1), sales book 3 of 22-03-2024 on
    // debtor 1001 against 8000.
    JournaalRegel huurMaart = journaalLijn(2, 3, QDate(2024, 3, 21), 1, "G", 4500, "25.00", "D");
    huurMaart.Kostenplaats = 10;
    JournaalRegel omzet = journaalLijn(2, 3, QDate(2024, 3, 21), 2, "G", 8000, "121.00", "C");
    omzet.BTWKode = 1;
    omzet.BTWGrootboek = 1500;
    // 21 whole units: the VAT part of the 121.00 line.
    omzet.BTWBedrag = Currency::fromUnits(21);
    for (JournaalRegel *r : {&huurMaart, &omzet}) {
        r->Tegenrekening = 1100;
        r->Referentiedatum = r->Boekingsdatum;
    }
    JournaalRegel verkoop = journaalLijn(3, 3, QDate(2024, 3, 22), 1, "D", 1001, "121.00", "D");
    verkoop.Tegenrekening = 8000;
    verkoop.Referentienummer = 5001;
    verkoop.Referentiedatum = verkoop.Boekingsdatum;
    verkoop.BTWKodeTegenrekening = 1;
    verkoop.BTWGrootboekTegenrekening = 1500;
    verkoop.BTWBedragTegenrekening = Currency::fromUnits(21);
    opzet.journaal << huurMaart << omzet << verkoop;
    // Lines whose cells take more than one good value: a payment to creditor 2001 (also a
    // debtor), and purchases on 4700, where the user chooses the VAT code (7, and 98 with
    // the VAT account and amount typed); in the memorial book the same on the contra side.
    const auto inkoopMetBtw = [](int dagboek, QDate datum, qint64 nummer, qint64 rekening, const char *bedrag, bool tegen, int kode,
                                 qint64 grootboek, qint64 btw) {
        // Puts the VAT code, VAT account and raw VAT amount on the line's own side or, with
        // `tegen`, on the contra side; the contra account is then 4700 with cost centre 10,
        // otherwise 1100 with none.
        JournaalRegel r = journaalLijn(dagboek, 3, datum, nummer, "G", rekening, bedrag, "D");
        (tegen ? r.BTWKodeTegenrekening : r.BTWKode) = kode;
        (tegen ? r.BTWGrootboekTegenrekening : r.BTWGrootboek) = grootboek;
        (tegen ? r.BTWBedragTegenrekening : r.BTWBedrag) = Currency::fromRaw(btw);
        r.Tegenrekening = tegen ? 4700 : 1100;
        r.Kostenplaats = tegen ? 10 : 0;
        return r;
    };
    JournaalRegel betaling = journaalLijn(2, 3, QDate(2024, 3, 15), 1, "C", 2001, "50.00", "D");
    betaling.Tegenrekening = 1100;
    // fromRaw takes the amount in Currency's raw stored unit, unlike the fromUnits calls above.
    JournaalRegel inkoop = inkoopMetBtw(2, QDate(2024, 3, 15), 2, 4700, "121.00", false, 7, 1530, 99900);
    JournaalRegel inkoopZelf = inkoopMetBtw(2, QDate(2024, 3, 15), 3, 4700, "50.00", false, 98, 1520, 86800);
    JournaalRegel memoriaal = inkoopMetBtw(6, QDate(2024, 3, 16), 1, 4500, "25.00", true, 7, 1530, 20600);
    JournaalRegel memoriaalZelf = inkoopMetBtw(6, QDate(2024, 3, 16), 2, 4500, "30.00", true, 98, 1520, 24800);
    for (JournaalRegel *r : {&betaling, &inkoop, &inkoopZelf, &memoriaal, &memoriaalZelf})
        r->Referentiedatum = r->Boekingsdatum;
    opzet.journaal << betaling << inkoop << inkoopZelf << memoriaal << memoriaalZelf;
    // The journal goes into fx first; the rows below are added to or updated in fx's database
    // directly.
    opzet.schrijfNaar(fx);
    fx.voegToe(u"Kostenplaatsen"_s, {{"Nummer", 40}, {"Naam", u"Bezorging"_s}});
    fx.voegToe(u"Debiteuren"_s, {{"Nummer", 2001}, {"Naam", u"Molen De Hoop"_s}, {"Grootboekrekening", 8100}});
    fx.db().voerUit(u"UPDATE Controlebestand SET Licentienaam = 'Bakkerij Oost', Licentieplaats = 'Velsterhout', "
                    "Administratienummer = 7, Periodenummer = 3, IncassantID = 'NL79ZZZ999999990000', CodeConversieIBAN = 2"_s);
    fx.voegToe(u"Subtotalen"_s, {{"Masker", u"001XXX"_s}, {"Omschrijving", u"Vlottende middelen"_s}});
    fx.voegToe(u"Budgetten"_s, {{"Nummer", 1}, {"Naam", u"Kwartaal"_s}, {"Percentage01", 25.0}});
    fx.voegToe(u"Kostensoorten"_s, {{"Nummer", 1}, {"Naam", u"Huisvesting"_s}});
    fx.voegToe(u"Resultaatgroepen"_s, {{"Nummer", 20}, {"Naam", u"Kosten"_s}});
    fx.voegToe(u"AfschrijvingGroepen"_s, {{"Afschrijvingsgroep", 300}, {"Naam", u"Inventaris"_s}, {"GrootboekAfschrijving", 1000},
                                          {"GrootboekKosten", 4000}, {"GrootboekBoekwaarde", 8000}, {"Methode", 1},
                                          {"PercentageBedrag", QVariant::fromValue(Currency::fromUnits(20))}});
    fx.voegToe(u"AfschrijvingItems"_s, {{"Afschrijvingsgroep", 300}, {"Omschrijving", u"Oven"_s},
                                        {"Aanschafdatum", QDate(2024, 1, 10)},
                                        {"Aanschafwaarde", QVariant::fromValue(Currency::fromUnits(5000))},
                                        {"Methode", 1}, {"PercentageBedrag1", QVariant::fromValue(Currency::fromUnits(20))}});
    fx.voegToe(u"AfschrijvingItems"_s, {{"Afschrijvingsgroep", 300}, {"Omschrijving", u"Toonbank"_s},
                                        {"Aanschafdatum", QDate(2024, 2, 1)},
                                        {"Aanschafwaarde", QVariant::fromValue(Currency::fromUnits(1200))},
                                        {"Methode", 1}, {"PercentageBedrag1", QVariant::fromValue(Currency::fromUnits(20))}});
    // The bank book reads statements: its account, and where lines of unknown counter accounts go.
    fx.db().voerUit(u"UPDATE Dagboeken SET IBAN = 'NL39RABO0300065264', BIC = 'RABONL2U', KodeBank = 2, Rekeningnummer = 300065264, "
                    "GrootboekOnbekend = 2000 WHERE Nummer = 2"_s);
    fx.db().voerUit(u"UPDATE Crediteuren SET IBAN = 'NL20INGB0001234567', BIC = 'INGBNL2A' WHERE Nummer = 2001"_s);
    fx.db().voerUit(u"UPDATE Crediteuren SET IBAN = 'NL36INGB0007654321' WHERE Nummer = 2002"_s);
    fx.voegToe(u"CrediteurenFacturen"_s, {{"Crediteurennummer", 2002}, {"Factuur", 9002}, {"Factuurdatum", QDate(2024, 2, 1)},
                                          {"Bedrag", QVariant::fromValue(Currency::fromUnits(50))},
                                          {"Saldo", QVariant::fromValue(Currency::fromUnits(50))}, {"Periode", 2}});
    // Invoices 9001 and 9003 of both creditors, so a payment row may name either creditor
    // and either invoice.
    for (const auto &[crediteur, factuur] : {std::pair{2002, 9001}, std::pair{2001, 9003}, std::pair{2002, 9003}})
        fx.voegToe(u"CrediteurenFacturen"_s, {{"Crediteurennummer", crediteur}, {"Factuur", factuur},
                                              {"Factuurdatum", QDate(2024, 2, 15)},
                                              {"Bedrag", QVariant::fromValue(Currency::fromUnits(20))},
                                              {"Saldo", QVariant::fromValue(Currency::fromUnits(20))}, {"Periode", 2}});
    fx.db().voerUit(u"UPDATE Debiteuren SET IBAN = 'NL91ABNA0417164300', Betaalkode = 5 WHERE Nummer = 1001"_s);
    // Two mandates for debtor 1001, of which only the first is active.
    for (int volgnummer : {1, 2})
        fx.voegToe(u"DebiteurenMandaten"_s,
                   {{"Debiteurennummer", 1001}, {"Volgnummer", volgnummer}, {"MandaatID", u"M1001-%1"_s.arg(volgnummer)},
                    {"IBAN", u"NL91ABNA0417164300"_s}, {"BIC", u""_s}, {"Soort", 0}, {"Status", 0},
                    {"DatumHandtekening", QDate(2020, 1, 15)}, {"Actief", volgnummer == 1}});
    fx.db().voerUit(u"INSERT INTO ConversieIBAN (Bankrekening, IBAN) VALUES (123456789, ''), (417164300, 'NL91ABNA0417164300')"_s);
}

WandelOmgeving::WandelOmgeving()
{
    m_omgeving = std::make_unique<ProgrammaOmgeving>();
    RegistreerAlleTabbladen();
    RegistreerAlleOpstartModules();
    {
        // The filled bookkeeping lives in a scope of its own: fx goes away at the closing brace,
        // after its file was copied as Gevuld.mdb.
        TestBoekhouding fx;
        WandelingVullen(fx);
        BoekhoudingSluiten();
        m_sjabloon = m_map.filePath(u"Gevuld.mdb"_s);
        // A failed copy leaves the template empty, and every later venster() then returns nullptr.
        if (!QFile::copy(fx.bestand(), m_sjabloon))
            m_sjabloon.clear();
    }
    MaakGebruikersbestand(GebruikersbestandNaam(), u"beheer"_s);
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    // The same user as HoofdschermMetBoekhouding makes: Alles, with a hundred '1' rights.
    StandGeb().DAODatabaseGebruiker.voerUit(u"INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (?, ?, ?)"_s,
                                            {u"Alles"_s, WachtwoordVersleutelen(u"x"_s), QString(100, u'1')});
    const QString bank = Instellingen::DataDirectory() + u"NorvekBankafschriften.mdb"_s;
    // An empty bank statements database from the build folder goes into the data folder;
    // QFile::copy carries the source's permissions over, so owner write is set on the copy.
    if (QFile::copy(TestBoekhouding::bouwmap() + u"Bestanden/NorvekBankafschriftenLeeg.mdb"_s, bank))
        QFile::setPermissions(bank, QFile::ReadOwner | QFile::WriteOwner);
    OpstartModulesAanmaken();
}

WandelOmgeving::~WandelOmgeving()
{
    // Torn down in the reverse order of setup: the open bookkeeping closes before the modules it
    // uses go away.
    opruimen();
    OpstartModulesOpruimen();
    DataModulesOpruimen();
    m_omgeving.reset();
}

std::unique_ptr<TNorvekHoofdScherm> WandelOmgeving::venster()
{
    // The previous file's read connection is dropped first; lezer() opens one on the new file when
    // asked.
    m_lezer.reset();
    // Each window gets its own numbered copy (Boek1.mdb, Boek2.mdb, ...), so no window sees
    // changes made through another.
    m_bestand = m_map.filePath(u"Boek%1.mdb"_s.arg(++m_teller));
    if (m_sjabloon.isEmpty() || !QFile::copy(m_sjabloon, m_bestand))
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
    // A fixed size of 1024 by 768 and an active window, so clicks and focus behave the same on
    // every run.
    w->resize(1024, 768);
    w->show();
    MaakActief(w.get());
    return w;
}

Verbinding &WandelOmgeving::lezer()
{
    if (!m_lezer) {
        // Opened on first use, with a unique connection name, on the current window's file.
        m_lezer = std::make_unique<Verbinding>(UniekeVerbindingsnaam(u"wandeling"_s));
        m_lezer->open(m_bestand);
    }
    return *m_lezer;
}

void WandelOmgeving::opruimen()
{
    m_lezer.reset();
    // Closes only when the data modules exist and a bookkeeping is open, so opruimen may also run
    // after a failed venster() or twice.
    if (DataModulesBestaan() && Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
}

// A snapshot of every table but Logboek: each row as "field=value|field=value", in rowid order, so
// two snapshots are equal only when no stored value changed; log entries never count as a change.
QMap<QString, QStringList> Inhoud(Verbinding &v)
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

QStringList Verschil(const QMap<QString, QStringList> &voor, const QMap<QString, QStringList> &na)
{
    QStringList tabellen;
    // Names the tables of `na` whose rows differ from `voor`. A table missing from `voor` counts
    // only when it has rows, since value() gives an empty list; tables only in `voor` are not
    // reported.
    for (auto it = na.cbegin(); it != na.cend(); ++it)
        if (voor.value(it.key()) != it.value())
            tabellen << it.key();
    return tabellen;
}

Dialogen::Dialogen(QWidget *behalve) : m_behalve(behalve)
{
    m_klok.setInterval(10);
    // Every 10 ms, any visible modal widget other than `behalve` is recorded by class name and
    // title and then shut: a QDialog is rejected, anything else closed.
    connect(&m_klok, &QTimer::timeout, this, [this] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d || !d->isVisible() || d == m_behalve.data())
            return;
        geopend << QString::fromLatin1(d->metaObject()->className()) + u' ' + d->windowTitle();
        if (auto *dialoog = qobject_cast<QDialog *>(d))
            dialoog->reject();
        else
            d->close();
    });
    m_klok.start();
}

void LaatGebeuren()
{
    // Five rounds of sending posted events and processing, so events that post further events a
    // few levels deep are handled too.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool NeemtInvoer(const QWidget *w)
{
    // Only a widget that is enabled, shown within its window and reachable by Tab can take typed
    // input.
    if (!w->isEnabled() || !w->isVisibleTo(w->window()) || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // A line edit inside a combo or spin box belongs to that box, which is counted itself;
    // read-only edits never count.
    if (const auto *regel = qobject_cast<const QLineEdit *>(w))
        return !regel->isReadOnly() && !qobject_cast<const QComboBox *>(w->parentWidget())
            && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    if (const auto *tekst = qobject_cast<const QPlainTextEdit *>(w))
        return !tekst->isReadOnly();
    if (const auto *getal = qobject_cast<const QAbstractSpinBox *>(w))
        return !getal->isReadOnly();
    // A combo box that cannot be edited is a choice, not typed input.
    if (const auto *keuze = qobject_cast<const QComboBox *>(w))
        return keuze->isEditable();
    return false;
}

QList<QWidget *> InvoerVelden(QWidget *houder)
{
    QList<QWidget *> velden;
    for (QWidget *w : houder->findChildren<QWidget *>())
        if (NeemtInvoer(w))
            velden << w;
    return velden;
}

QAbstractButton *ZoekKnop(QWidget *houder, const QString &naam)
{
    for (QAbstractButton *b : houder->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(houder) && (b->text().remove(u'&').trimmed() == naam || b->toolTip() == naam))
            return b;
    return nullptr;
}

void TabVerder(QWidget *veld)
{
    // Tab goes to whatever has the focus now, and to veld only when nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : veld, Qt::Key_Tab);
}

bool KlikOpAnderVeld(QWidget *houder, QWidget *veld)
{
    QWidget *doel = nullptr;
    // The first field other than veld becomes the target, but a date edit is replaced by a later
    // field that is not one, so a date edit is clicked only when it is the only choice.
    for (QWidget *ander : InvoerVelden(houder))
        if (ander != veld && (!doel || (qobject_cast<DatumEdit *>(doel) && !qobject_cast<DatumEdit *>(ander))))
            doel = ander;
    if (!doel)
        return false;
    // Clicks 4 pixels in from the left edge, halfway down.
    QTest::mouseClick(doel, Qt::LeftButton, {}, QPoint(4, doel->height() / 2));
    return true;
}

QStringList FouteDatums()
{
    return {u"31-02-2025"_s, u"14032025"_s};
}

QString GoedeDatum(const QString &nu)
{
    const QDate d = QDate::fromString(nu, u"dd-MM-yyyy"_s);
    // The next day, so the value always differs: 14-03-2024 gives 15-03-2024; empty or unreadable
    // text gives 14-03-2024.
    return (d.isValid() ? d.addDays(1) : QDate(2024, 3, 14)).toString(u"dd-MM-yyyy"_s);
}

QString GoedGetal(const QString &nu)
{
    const std::optional<Currency> c = Currency::parseDutch(nu.trimmed(), true);
    // The whole part plus one: "12,75" reads as 12 and gives "13"; text that does not parse gives
    // "1".
    const qint64 heel = c ? qint64(c->truncatedTo(0).toDouble()) : 0;
    return QString::number(heel + 1);
}

QStringList GoedeGetallen(const QString &nu)
{
    // The first value always differs from the one shown: when 1.234,56 is shown, 12.500,00 comes
    // first.
    if (Currency::parseDutch(nu.trimmed(), true) == Currency::fromCents(123456))
        return {u"12.500,00"_s, u"1.234,56"_s};
    return {u"1.234,56"_s, u"12.500,00"_s};
}

namespace {

bool isIban(const KolomDef &k)
{
    return k.naam.compare(u"IBAN"_s, Qt::CaseInsensitive) == 0;
}
bool isBic(const KolomDef &k)
{
    return k.naam.compare(u"BIC"_s, Qt::CaseInsensitive) == 0;
}
// A bank account number the eleven test reads (Rekeningnummer, Bankrekening), not a
// ledger account's.
bool isBankrekening(const KolomDef &k)
{
    // Only whole-number columns of these two names; a ledger account column goes through the
    // general number cases.
    return k.isGeheel() && (k.naam == u"Bankrekening" || k.naam == u"Rekeningnummer");
}

} // namespace

QStringList FouteWaardenVoorKolom(const KolomDef &k)
{
    if (isIban(k))
        return {u"NL00ABNA0417164300"_s};
    if (isBic(k))
        return {u"ABNANL2"_s};
    if (k.soort == Kolomsoort::Datum)
        return FouteDatums();
    QStringList fout;
    // Bank account columns get an extra wrong number on top of the general ones.
    if (isBankrekening(k))
        fout << u"123456788"_s;
    // Twenty nines, more than a 64-bit integer holds.
    if (k.isGeheel() || k.soort == Kolomsoort::Bedrag)
        fout << u"99999999999999999999"_s;
    // A lone '.' is the decimal comma, so this is 12,5: no whole number.
    if (k.isGeheel())
        fout << u"12.500"_s;
    return fout;
}

QString GoedeWaardeVoorKolom(const KolomDef &k, const QString &nu)
{
    // Each kind switches between two fixed values, so the value typed always differs from `nu`.
    if (isIban(k))
        return nu == u"NL91ABNA0417164300" ? u"NL20INGB0001234567"_s : u"NL91ABNA0417164300"_s;
    if (isBic(k))
        return nu == u"ABNANL2A" ? u"INGBNL2A"_s : u"ABNANL2A"_s;
    if (k.soort == Kolomsoort::Datum)
        return GoedeDatum(nu);
    if (isBankrekening(k))
        return nu == u"123456703" ? u"123456711"_s : u"123456703"_s;
    if (k.isGeheel() || k.soort == Kolomsoort::Bedrag || k.soort == Kolomsoort::Reeel)
        return GoedGetal(nu);
    // Text columns switch between "Wandeling" and "Wandeling 2".
    return nu == u"Wandeling" ? u"Wandeling 2"_s : u"Wandeling"_s;
}

QStringList GoedeWaardenVoorKolom(const KolomDef &k, const QString &nu)
{
    // A share of a whole (a budget's period, a cost centre's part) is at most 100: typed
    // with a lone point, the decimal comma.
    static const QRegularExpression aandeel(u"^Percentage\\d\\d$"_s);
    // When 12,5 is already stored, 99,75 comes first, otherwise 12.5, so the first value typed
    // always changes the field.
    if (k.soort == Kolomsoort::Reeel && aandeel.match(k.naam).hasMatch())
        return TekstNaarOpslag(k, nu) == TekstNaarOpslag(k, u"12,5"_s) ? QStringList{u"99,75"_s, u"12.5"_s}
                                                                      : QStringList{u"12.5"_s, u"99,75"_s};
    if (k.soort == Kolomsoort::Bedrag || k.soort == Kolomsoort::Reeel)
        return GoedeGetallen(nu);
    if (!k.isGeheel() || isBankrekening(k))
        return {GoedeWaardeVoorKolom(k, nu)};
    // Whole columns get GoedGetal and one more, stepped back by 3 when above the column's maximum:
    // with maximum 10 and 9 shown, een is 10 and twee 11 becomes 8. When twee then falls below the
    // minimum, only een is given.
    const QString een = GoedGetal(nu);
    qint64 twee = een.toLongLong() + 1;
    if (twee > k.grootsteWaarde())
        twee -= 3;
    if (twee < k.kleinsteWaarde())
        return {een};
    return {een, Currency::fromUnits(twee).toDutch(2, true)};
}

namespace {

// A number as the walk types it, in the plain form: "1.234,56" is "1234.56", "25,00" is
// "25.00", "11" stays.
QString kaalGetal(const QString &tekst)
{
    QString t = tekst.trimmed();
    // Only with a comma are the points thousands separators; "12.5" has no comma and stays as it
    // is.
    if (t.contains(u','))
        t.remove(u'.').replace(u',', u'.');
    return t;
}

} // namespace

QString OpslagVan(const KolomDef &k, const QString &tekst)
{
    // Whole columns keep what stands before the point: "1.234,56" becomes "1234".
    if (k.isGeheel())
        return kaalGetal(tekst).section(u'.', 0, 0);
    switch (k.soort) {
    // "14-03-2024" becomes "2024-03-14".
    case Kolomsoort::Datum: return QDate::fromString(tekst, u"dd-MM-yyyy"_s).toString(Qt::ISODate);
    // Amounts compare as the integer Currency's toVariant gives.
    case Kolomsoort::Bedrag: return QString::number(Currency::parsePlain(kaalGetal(tekst))->toVariant().toLongLong());
    case Kolomsoort::Reeel: return QString::number(kaalGetal(tekst).toDouble());
    default: return tekst;
    }
}

bool ZelfdeWaarde(const KolomDef &k, const QString &getoond, const QString &getypt)
{
    if (k.isTekst())
        return getoond == getypt;
    const std::optional<QVariant> a = TekstNaarOpslag(k, getoond);
    const std::optional<QVariant> b = TekstNaarOpslag(k, getypt);
    // When either side converts, both must convert to the same stored value; the texts are
    // compared only when neither converts.
    if (a || b)
        return a && b && *a == *b;
    // A lone '.' typed into a number edit shows as the decimal comma.
    const bool getal = k.isGeheel() || k.soort == Kolomsoort::Bedrag || k.soort == Kolomsoort::Reeel;
    // Typed "12.5" shown as "12,5" counts as the same in a number column.
    return getoond == getypt
        || (getal && getypt.count(u'.') == 1 && !getypt.contains(u',') && getoond == QString(getypt).replace(u'.', u','));
}

bool IsDatumMelding(const QString &tekst)
{
    // A message is a date message when it mentions "datum" in any case and says the date is not
    // correct or not valid.
    return tekst.contains(u"datum"_s, Qt::CaseInsensitive)
        && (tekst.contains(u"niet correct"_s) || tekst.contains(u"geen geldige datum"_s));
}

QString TekstVan(const QWidget *veld)
{
    if (const auto *regel = qobject_cast<const QLineEdit *>(veld))
        return regel->text();
    if (const auto *tekst = qobject_cast<const QPlainTextEdit *>(veld))
        return tekst->toPlainText();
    if (const auto *keuze = qobject_cast<const QComboBox *>(veld))
        return keuze->currentText();
    if (const auto *getal = qobject_cast<const QAbstractSpinBox *>(veld))
        return getal->text();
    return {};
}

void TypVervangend(QWidget *veld, const QString &tekst)
{
    // Everything is selected first so the typed keys replace the old text; an editable combo gets
    // the keys in its line edit, and any other widget gets them without a selection.
    QWidget *doel = veld;
    if (auto *regel = qobject_cast<QLineEdit *>(veld))
        regel->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(veld))
        memo->selectAll();
    else if (auto *keuze = qobject_cast<QComboBox *>(veld); keuze && keuze->lineEdit()) {
        doel = keuze->lineEdit();
        keuze->lineEdit()->selectAll();
    } else if (auto *getal = qobject_cast<QAbstractSpinBox *>(veld))
        getal->selectAll();
    QTest::keyClicks(doel, tekst);
}

void MaakActief(QWidget *venster)
{
    if (QApplication::activeWindow() == venster)
        return;
    // Asks Qt to activate the window, then waits up to 20 times 5 ms for it; a window that never
    // becomes active is not reported.
    QApplication::setActiveWindow(venster);
    for (int i = 0; i < 20 && QApplication::activeWindow() != venster; ++i)
        QTest::qWait(5);
}

namespace {

bool zelfde(const Invoerplek &plek, const QString &getoond, const QString &getypt)
{
    // Exact equality, or the place's own comparison when it has one.
    return getoond == getypt || (plek.gelijk && plek.gelijk(getoond, getypt));
}

} // namespace

QStringList Probeer(Verbinding &lezer, const Invoerplek &plek, const Uitweg &weg, const QStringList &fout,
                    const QStringList &goede, QWidget *dialoog)
{
    MeldingScript meldingen;
    QStringList fouten;
    // The text shown before anything is typed: a way that puts the field back is judged against
    // it, and so is a way that drops the input.
    const QString oorspronkelijk = plek.bestaat() ? plek.getoond() : QString();
    // Put back in sight, nothing stored.
    const auto teruggezet = [&](const QMap<QString, QStringList> &voor) {
        // Put back means the way may do that, the field still exists and shows its original text
        // again, and no table changed.
        return weg.magTerugzetten && plek.bestaat() && zelfde(plek, plek.getoond(), oorspronkelijk)
            && Verschil(voor, Inhoud(lezer)).isEmpty();
    };
    const auto gezegdTekst = [&meldingen] {
        return meldingen.teksten().isEmpty() ? QString() : u" (gezegd: "_s + meldingen.teksten().join(u" / "_s) + u')';
    };

    for (const QString &tekst : fout) {
        if (!plek.bestaat())
            break;
        const QMap<QString, QStringList> voor = Inhoud(lezer);
        // A new Dialogen for each value, with the place's own dialog left alone, so only dialogs
        // opened by this value are counted.
        Dialogen dialogen(dialoog);
        if (!plek.typ(tekst)) {
            fouten << u"\"%1\": kon niet getypt worden"_s.arg(tekst);
            break;
        }
        // What the edit does not let be typed (more digits than it takes) it refuses itself.
        if (!zelfde(plek, plek.getoond(), tekst))
            continue;
        if (qEnvironmentVariableIsSet("NORVEK_WANDELING_TONEN"))
            qInfo("fout getypt | %s", qPrintable(tekst));
        meldingen.wis();
        // A way that cannot be taken ends the wrong values at once.
        if (!weg.nemen()) {
            fouten << u"\"%1\": de weg kon niet genomen worden"_s.arg(tekst);
            break;
        }
        LaatGebeuren();
        // Nothing told yet by a way that stores nothing: the view's store then must.
        if (meldingen.teksten().isEmpty() && weg.opslaanNa && plek.oordeelBijOpslaan && plek.bestaat()) {
            weg.opslaanNa();
            LaatGebeuren();
        }
        QStringList mis;
        const QStringList gezegd = meldingen.teksten();
        // Three outcomes: put back is fine; a way that drops the input (laatVallen) must store
        // nothing, say nothing and show the original; any other way must bring a message,
        // preferably the field's own, open no dialog, store nothing and still show the wrong text.
        if (teruggezet(voor)) {
            // Escape put the field back: what was refused is gone, as the user asked.
        } else if (weg.laatVallen) {
            if (const QStringList anders = Verschil(voor, Inhoud(lezer)); !anders.isEmpty())
                mis << u"opgeslagen in "_s + anders.join(u", "_s);
            if (!gezegd.isEmpty())
                mis << u"beoordeeld"_s;
            if (weg.toontOpgeslagen && plek.bestaat() && !zelfde(plek, plek.getoond(), oorspronkelijk))
                mis << u"getoond wordt \"%1\" in plaats van \"%2\""_s.arg(plek.getoond(), oorspronkelijk);
        } else {
            if (gezegd.isEmpty())
                mis << u"niets gezegd"_s;
            else if (!plek.eigenMelding.isEmpty() && !gezegd.contains(plek.eigenMelding))
                mis << u"niet de melding van het veld"_s;
            if (!dialogen.geopend.isEmpty())
                mis << u"de opdracht liep door: "_s + dialogen.geopend.join(u", "_s);
            if (const QStringList anders = Verschil(voor, Inhoud(lezer)); !anders.isEmpty())
                mis << u"opgeslagen in "_s + anders.join(u", "_s);
            if (!plek.bestaat())
                mis << u"het venster of de pagina is gesloten"_s;
            else if (!zelfde(plek, plek.getoond(), tekst))
                mis << u"getoond wordt \"%1\""_s.arg(plek.getoond());
        }
        if (!mis.isEmpty())
            fouten << u"\"%1\": "_s.arg(tekst) + mis.join(u", "_s) + gezegdTekst();
        // A closed window or page ends the wrong values; the good values then stop at once too.
        if (!plek.bestaat())
            break;
    }

    // Each good value through the way: false when the next cannot follow.
    const auto probeerGoed = [&](const QString &goed) -> bool {
        const QMap<QString, QStringList> voor = Inhoud(lezer);
        // aantal is optional; without it the record count is not checked.
        const int aantalVoor = plek.aantal ? plek.aantal() : 0;
        Dialogen dialogen(dialoog);
        if (!plek.typ(goed)) {
            fouten << u"\"%1\": kon niet getypt worden"_s.arg(goed);
            return false;
        }
        // What the walk typed where, to be counted.
        if (qEnvironmentVariableIsSet("NORVEK_WANDELING_TONEN"))
            qInfo("getypt | %s", qPrintable(goed));
        meldingen.wis();
        if (!weg.nemen()) {
            fouten << u"\"%1\": de weg kon niet genomen worden"_s.arg(goed);
            return false;
        }
        LaatGebeuren();
        if (weg.opslaanNa && plek.bestaat()) {
            weg.opslaanNa();
            LaatGebeuren();
        }
        const QString waar = u"\"%1\": "_s.arg(goed);
        const QStringList gezegd = meldingen.teksten();
        // Put back with no message counts as taken.
        if (teruggezet(voor) && gezegd.isEmpty())
            return true;
        if (weg.laatVallen) {
            if (const QStringList anders = Verschil(voor, Inhoud(lezer)); !anders.isEmpty())
                fouten << waar + u"na het laten vallen opgeslagen in "_s + anders.join(u", "_s);
            if (weg.toontOpgeslagen && plek.bestaat() && !zelfde(plek, plek.getoond(), oorspronkelijk))
                fouten << waar + u"getoond wordt \"%1\" in plaats van \"%2\""_s.arg(plek.getoond(), oorspronkelijk);
            return true;
        }
        // A way held up as a whole names no field and keeps what was typed.
        const bool opgehouden = weg.magOphouden && !gezegd.isEmpty() && plek.bestaat() && zelfde(plek, plek.getoond(), goed)
            && Verschil(voor, Inhoud(lezer)).isEmpty()
            && std::none_of(gezegd.cbegin(), gezegd.cend(), [&plek](const QString &m) {
                   return IsDatumMelding(m) || (!plek.eigenMelding.isEmpty() && m == plek.eigenMelding);
               });
        if (opgehouden)
            return true;
        // A value stored as typed, once, was taken, whatever a command said after it (that it
        // found nothing to read, say); a value used by a run was taken when no message of the
        // field's check came.
        if (plek.opgeslagen && !weg.gebruikt) {
            const QString opgeslagen = plek.opgeslagen();
            // opslagVan turns the typed text into the stored form, a date "14-03-2024" into
            // "2024-03-14", say; without it the typed text itself is expected.
            const QString verwacht = plek.opslagVan ? plek.opslagVan(goed) : goed;
            if (opgeslagen != verwacht)
                fouten << waar + u"opgeslagen is \"%1\", getoond \"%2\""_s.arg(opgeslagen, plek.bestaat() ? plek.getoond() : QString()) + gezegdTekst();
            if (plek.aantal && plek.aantal() != aantalVoor)
                fouten << waar + u"het aantal records veranderde"_s;
        } else if (std::any_of(gezegd.cbegin(), gezegd.cend(), [&plek, &weg](const QString &m) {
                       return !weg.gebruikt || IsDatumMelding(m) || (!plek.eigenMelding.isEmpty() && m == plek.eigenMelding);
                   })) {
            fouten << waar + u"geweigerd"_s + gezegdTekst();
        }
        return true;
    };
    // Good values stop at a null string, a closed place, a failed step, or after the first value
    // when the way closes the place (weg.sluit).
    for (const QString &goed : goede)
        if (goed.isNull() || !plek.bestaat() || !probeerGoed(goed) || weg.sluit)
            break;
    return fouten;
}

void NogOpen::zet(std::initializer_list<const char *> rijen, const QString &waarop)
{
    // Marks rows by their data tag with a note of what they still wait for.
    for (const char *rij : rijen)
        m_rijen.insert(QString::fromUtf8(rij), waarop);
}

QString NogOpen::voorDezeRij() const
{
    // With NORVEK_WANDELING_ALLES set nothing is held back: every row gets an empty note.
    if (qEnvironmentVariableIsSet("NORVEK_WANDELING_ALLES"))
        return {};
    // Looked up by the running test's data tag; a row never marked gives an empty string.
    return m_rijen.value(QString::fromUtf8(QTest::currentDataTag()));
}

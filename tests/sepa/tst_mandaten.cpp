// Debtor mandates: numbering and defaults, the rules, the Vorig_ fields, the active
// mandate, the date text handler, the form text and the run that gives every debtor
// with an IBAN a first mandate.

#include "SepaOpzet.h"
#include "banking/DataDebiteurenMandaten.h"
#include "banking/Machtiging.h"
#include "banking/ui/SepaTabbladen.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/MandatenAanmaken.h"
#include "platform/report/Rapport.h"
#include "platform/report/RapportUitvoer.h"

// Exercises the debtor-mandate module through its editable table QueryMDDebiteurenMandaten and
// through its direct queries. Most tests build data with SepaOpzet and catch user messages with
// MeldingScript. They open one debtor's mandates with MandatenOpenen, drive the table with append,
// zet, post and cancel, then call MandatenSluiten before checking what was stored. module() pins
// the module's clock to 1 March 2024, so default signature dates and the future-date rule do not
// depend on the real date. Each data-driven test pairs its inputs with the exact joined rule
// message it expects, and an empty expected message means the row must store.
class TstMandaten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nummering();
    void regels_data();
    void regels();
    void vorigeWaarden_data();
    void vorigeWaarden();
    void kenmerk_data();
    void kenmerk();
    void actiefMandaat();
    void datumtekst_data();
    void datumtekst();
    void machtiging();
    void mandatenAanmaken();
};

namespace {

// The module's "today"; default signature dates and the future-date rule are measured against it.
const QDate Vandaag(2024, 3, 1);

// Returns the module reference from DataDebiteurenMandaten() after replacing its clock. Every
// caller goes through here, so no test depends on the clock another test left behind.
TDataDebiteurenMandaten &module()
{
    TDataDebiteurenMandaten &m = DataDebiteurenMandaten();
    m.vandaag = [] { return Vandaag; };
    return m;
}

} // namespace

void TstMandaten::nummering()
{
    SepaOpzet o;
    MeldingScript meldingen;
    // Debtor 7 has both an IBAN and a BIC, so a new mandate copies both as defaults.
    o.debiteur(7, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"), QStringLiteral("ABNANL2A"));
    TDataDebiteurenMandaten &m = module();
    m.MandatenOpenen(7);
    Tabel &t = m.QueryMDDebiteurenMandaten;
    // Append fills defaults. The ID is the debtor number padded to six digits, a dash, then the
    // sequence padded to two digits (7 and 1 give 000007-01). The row is signed today and active,
    // with status 0 and kind 0.
    t.append();
    QCOMPARE(t.geheel(QStringLiteral("Debiteurennummer")), 7);
    QCOMPARE(t.geheel(QStringLiteral("Volgnummer")), 1);
    QCOMPARE(t.tekst(QStringLiteral("MandaatID")), QStringLiteral("000007-01"));
    QCOMPARE(t.datum(QStringLiteral("DatumHandtekening")), Vandaag);
    QCOMPARE(t.tekst(QStringLiteral("IBAN")), QStringLiteral("NL91ABNA0417164300"));
    QCOMPARE(t.tekst(QStringLiteral("BIC")), QStringLiteral("ABNANL2A"));
    QVERIFY(t.jaNee(QStringLiteral("Actief")));
    QCOMPARE(t.geheel(QStringLiteral("Status")), 0);
    QCOMPARE(t.geheel(QStringLiteral("Soort")), 0);
    // The calc fields are the display texts of Status 0 and Soort 0.
    QCOMPARE(t.tekst(QStringLiteral("calcStatus")), QStringLiteral("Eerste (First)"));
    QCOMPARE(t.tekst(QStringLiteral("calcSoort")), QStringLiteral("Doorlopend"));
    QVERIFY(t.post());
    // The next sequence number is the stored highest plus one: 1 + 1 = 2 gives 000007-02.
    t.append();
    QCOMPARE(t.tekst(QStringLiteral("MandaatID")), QStringLiteral("000007-02"));
    QVERIFY(t.post());
    // The next number is the highest there is plus one: the highest deleted, its number comes again.
    QVERIFY(t.locate(QStringLiteral("Volgnummer"), 2));
    QVERIFY(t.verwijder());
    t.append();
    QCOMPARE(t.tekst(QStringLiteral("MandaatID")), QStringLiteral("000007-02"));
    // Cancel drops the unposted row, so it is never stored.
    t.cancel();
    m.MandatenSluiten();
    // None of the steps above raised a message.
    QCOMPARE(meldingen.meldingen(), QStringList());
    // Out-of-range codes (kind 2, status -1) get the text Onbekend instead of failing.
    QCOMPARE(MandaatSoortTekst(1), QStringLiteral("Eenmalig"));
    QCOMPARE(MandaatSoortTekst(2), QStringLiteral("Onbekend"));
    QCOMPARE(MandaatStatusTekst(3), QStringLiteral("Wijziging mandaat"));
    QCOMPARE(MandaatStatusTekst(-1), QStringLiteral("Onbekend"));
}

void TstMandaten::regels_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QDate>("getekend");
    QTest::addColumn<int>("soort");
    QTest::addColumn<int>("status");
    QTest::addColumn<QDate>("eerste");
    QTest::addColumn<QDate>("periodiek");
    QTest::addColumn<QString>("fout");
    // Most rows use one valid IBAN and break one or two rules. The expected text shows the order
    // in which faults are joined, each ending in "; ".
    const QString iban = QStringLiteral("NL91ABNA0417164300");
    // A BIC may be empty, and a mandate signed today is accepted.
    QTest::newRow("goed") << iban << "" << Vandaag << 0 << 0 << QDate() << QDate() << "";
    // A one-off mandate signed 300 days ago is accepted, so an old signature date is no fault.
    QTest::newRow("eenmalig") << iban << "ABNANL2A" << Vandaag.addDays(-300) << 1 << 0 << QDate() << QDate() << "";
    QTest::newRow("morgen getekend") << iban << "" << Vandaag.addDays(1) << 0 << 0 << QDate() << QDate()
                                     << "Datum handtekening mag niet in de toekomst liggen; ";
    QTest::newRow("niet getekend") << iban << "" << QDate() << 0 << 0 << QDate() << QDate() << "Datum handtekening ontbreekt; ";
    // An empty IBAN fails the IBAN check alone; the empty BIC beside it raises nothing.
    QTest::newRow("IBAN leeg") << "" << "" << Vandaag << 0 << 0 << QDate() << QDate() << "IBAN niet correct; ";
    // A changed check digit and a three-letter BIC give two faults, IBAN first.
    QTest::newRow("IBAN fout") << "NL92ABNA0417164300" << "ABN" << Vandaag << 0 << 0 << QDate() << QDate()
                               << "IBAN niet correct; BIC niet correct; ";
    // Status 1 on a new row breaks two rules: a new mandate must be First, and a status above 0
    // needs DatumFirst.
    QTest::newRow("nieuw recurrent") << iban << "" << Vandaag << 0 << 1 << QDate() << QDate()
                                     << "Nieuw mandaat moet altijd First zijn; Status>0 en datum eerste niet ingevuld; ";
    // With DatumFirst filled in, only the First rule remains.
    QTest::newRow("nieuw recurrent met datum") << iban << "" << Vandaag << 0 << 1 << Vandaag << QDate()
                                               << "Nieuw mandaat moet altijd First zijn; ";
    // Kind 2 and status -1 give only the two range faults; the negative status does not also raise
    // the new-mandate rule.
    QTest::newRow("soort en status") << iban << "" << Vandaag << 2 << -1 << QDate() << QDate()
                                     << "Soort niet correct; Status niet correct; ";
    // A last-recurrent date one day before the first date is refused.
    QTest::newRow("periodiek voor eerste") << iban << "" << Vandaag << 0 << 0 << QDate(2024, 2, 2) << QDate(2024, 2, 1)
                                           << "Datum periodiek mag niet voor datum eerste liggen; ";
    // A last-recurrent date without a first date is refused on its own.
    QTest::newRow("periodiek zonder eerste") << iban << "" << Vandaag << 0 << 0 << QDate() << QDate(2024, 2, 1)
                                             << "Datum periodiek kan niet zonder datum eerste; ";
}

void TstMandaten::regels()
{
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QDate, getekend);
    QFETCH(int, soort);
    QFETCH(int, status);
    QFETCH(QDate, eerste);
    QFETCH(QDate, periodiek);
    QFETCH(QString, fout);
    SepaOpzet o;
    MeldingScript meldingen;
    // Debtor 7 is made without an IBAN, so the row holds only the values set below.
    o.debiteur(7, QStringLiteral("Jansen"), QString());
    TDataDebiteurenMandaten &m = module();
    m.MandatenOpenen(7);
    Tabel &t = m.QueryMDDebiteurenMandaten;
    t.append();
    t.zet(QStringLiteral("IBAN"), iban);
    t.zet(QStringLiteral("BIC"), bic);
    t.zet(QStringLiteral("DatumHandtekening"), getekend);
    t.zet(QStringLiteral("Soort"), soort);
    t.zet(QStringLiteral("Status"), status);
    t.zet(QStringLiteral("DatumFirst"), eerste);
    t.zet(QStringLiteral("DatumLaatsteRecurrent"), periodiek);
    // Post succeeds exactly when no fault is expected, and all faults arrive as one joined
    // message.
    QCOMPARE(t.post(), fout.isEmpty());
    QCOMPARE(meldingen.meldingen(), fout.isEmpty() ? QStringList() : QStringList{fout});
    // A refused post leaves the row being edited, so the user can correct it in place.
    QCOMPARE(t.isBewerkend(), !fout.isEmpty());
    m.MandatenSluiten();
    // After closing, the stored row count shows a refused row was never written.
    QCOMPARE(o.fx.aantal(QStringLiteral("DebiteurenMandaten")), fout.isEmpty() ? 1 : 0);
}

void TstMandaten::vorigeWaarden_data()
{
    QTest::addColumn<QString>("veld");
    QTest::addColumn<QString>("waarde");
    QTest::addColumn<QString>("vorigID");
    QTest::addColumn<QString>("vorigIBAN");
    // Changing only the BIC leaves both Vorig_ fields empty.
    QTest::newRow("BIC") << "BIC" << "RABONL2U" << "" << "";
    // Changing the IBAN or the mandate ID copies the previous ID and IBAN into Vorig_MandaatID and
    // Vorig_IBAN.
    QTest::newRow("IBAN") << "IBAN" << "NL39RABO0300065264" << "000007-01" << "NL91ABNA0417164300";
    QTest::newRow("kenmerk") << "MandaatID" << "JANSEN-2024" << "000007-01" << "NL91ABNA0417164300";
}

void TstMandaten::vorigeWaarden()
{
    QFETCH(QString, veld);
    QFETCH(QString, waarde);
    QFETCH(QString, vorigID);
    QFETCH(QString, vorigIBAN);
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(7, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    TDataDebiteurenMandaten &m = module();
    m.MandatenOpenen(7);
    Tabel &t = m.QueryMDDebiteurenMandaten;
    // The row is first stored with its defaults (000007-01 and the debtor's IBAN), so the edit
    // below has earlier values to keep.
    t.append();
    QVERIFY(t.post());
    t.edit();
    t.zet(veld, waarde);
    QVERIFY(t.post());
    // The Vorig_ fields hold the values from before the edit, while the edited field holds the new
    // value.
    QCOMPARE(t.tekst(QStringLiteral("Vorig_MandaatID")), vorigID);
    QCOMPARE(t.tekst(QStringLiteral("Vorig_IBAN")), vorigIBAN);
    QCOMPARE(t.tekst(veld), waarde);
    m.MandatenSluiten();
}

// The reference goes into the bank's file as it stands: one the SEPA character set
// cannot hold is refused when typed, never rewritten later.
void TstMandaten::kenmerk_data()
{
    QTest::addColumn<QString>("kenmerk");
    QTest::addColumn<QString>("fout");
    // Letters, digits, the signs - / ? : ( ) . , ' + and an inner space are all accepted.
    QTest::newRow("alle toegestane tekens") << "Ab-1/2?:().,'+ 9" << "";
    // A reference of 35 characters is accepted.
    QTest::newRow("35 tekens") << QString(35, u'K') << "";
    // The message names the refused characters in the order they appear, separated by spaces.
    QTest::newRow("umlaut, ampersand, underscore")
        << "MND ä/&_1" << "Mandaat-ID niet correct (bevat tekens die niet in een SEPA-bestand mogen: ä & _); ";
    QTest::newRow("accent") << "CAFÉ-1" << "Mandaat-ID niet correct (bevat tekens die niet in een SEPA-bestand mogen: É); ";
    // Slash rules: a double slash, a leading slash and a trailing slash are each refused with
    // their own text.
    QTest::newRow("dubbele schuine streep") << "MND//1" << "Mandaat-ID niet correct (bevat //); ";
    QTest::newRow("begint met schuine streep") << "/MND1" << "Mandaat-ID niet correct (begint met /); ";
    QTest::newRow("eindigt met schuine streep") << "MND1/" << "Mandaat-ID niet correct (eindigt met /); ";
    // A leading or trailing space is refused.
    QTest::newRow("begint met spatie") << " MND1" << "Mandaat-ID niet correct (begint met een spatie); ";
    QTest::newRow("eindigt met spatie") << "MND1 " << "Mandaat-ID niet correct (eindigt met een spatie); ";
    // No reference at all is not rewritten either; the file run leaves its rows out.
    QTest::newRow("leeg") << "" << "";
}

void TstMandaten::kenmerk()
{
    QFETCH(QString, kenmerk);
    QFETCH(QString, fout);
    SepaOpzet o;
    MeldingScript meldingen;
    o.debiteur(7, QStringLiteral("Jansen"), QStringLiteral("NL91ABNA0417164300"));
    // Stored before the rule, as an older program may have left it.
    o.mandaat(7, 1, QStringLiteral("OUD ä&_1"), 0, 0, QDate(2020, 1, 15));
    TDataDebiteurenMandaten &m = module();
    m.MandatenOpenen(7);
    Tabel &t = m.QueryMDDebiteurenMandaten;
    // The reference typed into the row being edited meets the rule.
    const auto kenmerkPosten = [&] {
        t.zet(QStringLiteral("MandaatID"), kenmerk);
        QCOMPARE(t.post(), fout.isEmpty());
        QCOMPARE(meldingen.meldingen(), fout.isEmpty() ? QStringList() : QStringList{fout});
        // A refused row is cancelled so the next step starts clean, and the messages are cleared
        // so each step is checked on its own.
        if (!fout.isEmpty())
            t.cancel();
        meldingen.wis();
    };

    // A new mandate.
    t.append();
    // On a new row the rule applies. An accepted reference, empty included, stores a second
    // mandate.
    kenmerkPosten();

    // The stored one: other fields change without a word about its reference (so it can
    // still be set inactive); a changed reference meets the rule.
    QVERIFY(t.locate(QStringLiteral("Volgnummer"), 1));
    t.edit();
    // Deactivating the stored mandate is posted without a word, even though its reference breaks
    // the rule.
    t.zet(QStringLiteral("Actief"), false);
    QVERIFY(t.post());
    QCOMPARE(meldingen.meldingen(), QStringList());
    t.edit();
    // Changing the stored mandate's reference meets the rule; if it is refused, the cancel keeps
    // the old reference.
    kenmerkPosten();
    m.MandatenSluiten();
    // Mandate 1 ends with the new reference when accepted, otherwise the old one. The table ends
    // with two rows when the new row was accepted, otherwise one.
    QCOMPARE(o.waarde(QStringLiteral("SELECT MandaatID FROM DebiteurenMandaten WHERE Volgnummer = 1")).toString(),
             fout.isEmpty() ? kenmerk : QStringLiteral("OUD ä&_1"));
    QCOMPARE(o.waarde(QStringLiteral("SELECT count(*) FROM DebiteurenMandaten")).toInt(), fout.isEmpty() ? 2 : 1);
}

void TstMandaten::actiefMandaat()
{
    SepaOpzet o;
    // Debtor 7 has four mandates: sequence 1 with status 0, sequence 2 with status 1 and
    // DatumFirst 4 January 2021, sequence 3 with status 2, and sequence 4 inactive.
    o.mandaat(7, 1, QStringLiteral("000007-01"), 0);
    o.mandaat(7, 2, QStringLiteral("000007-02"), 1, 0, QDate(2020, 1, 15), true, QDate(2021, 1, 4));
    o.mandaat(7, 3, QStringLiteral("000007-03"), 2);
    o.mandaat(7, 4, QStringLiteral("000007-04"), 0, 0, QDate(2020, 1, 15), false);
    o.mandaat(8, 1, QStringLiteral("000008-01"), 2);
    // Sequence 2 is chosen over sequence 1. The status-2 mandate and the inactive mandate are
    // passed over.
    const std::optional<ActiefMandaat> a = module().QueryDebiteurenMandatenDebiteurActief(7);
    QVERIFY(a);
    QCOMPARE(a->Volgnummer, 2);
    QCOMPARE(a->MandaatID, QStringLiteral("000007-02"));
    QCOMPARE(a->DatumFirst, QDate(2021, 1, 4));
    // A debtor whose only mandate has status 2 has no active mandate, and neither does a debtor
    // with no mandates.
    QVERIFY(!module().QueryDebiteurenMandatenDebiteurActief(8));
    QVERIFY(!module().QueryDebiteurenMandatenDebiteurActief(9));
    // The next-number query gives the highest stored sequence, the inactive mandate included (4),
    // and 0 for a debtor without mandates.
    QCOMPARE(module().QueryBepaalVolgnummerDM(7), 4);
    QCOMPARE(module().QueryBepaalVolgnummerDM(9), 0);
}

void TstMandaten::datumtekst_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QDate>("uitkomst");
    QTest::newRow("volledig") << "15-02-2014" << QDate(2014, 2, 15);
    // A day and month alone take the year of the date already in the cell (2014 from the stored
    // row), not the year of today.
    QTest::newRow("dag en maand") << "12-03" << QDate(2014, 3, 12);
    QTest::newRow("met scheidingsteken") << "12-03-" << QDate(2014, 3, 12);
    // An empty edit mask or empty text clears the date.
    QTest::newRow("leeg masker") << "  -  -    " << QDate();
    QTest::newRow("leeg") << "" << QDate();
    // An impossible date or nonsense leaves the previous date, 1 January 2014, in the cell, and no
    // message is shown.
    QTest::newRow("geen datum") << "31-02-2014" << QDate(2014, 1, 1);
    QTest::newRow("onzin") << "xx" << QDate(2014, 1, 1);
}

void TstMandaten::datumtekst()
{
    QFETCH(QString, tekst);
    QFETCH(QDate, uitkomst);
    SepaOpzet o;
    MeldingScript meldingen;
    // The mandate is signed on 1 January 2014, so a kept date and a borrowed year both show.
    o.mandaat(7, 1, QStringLiteral("000007-01"), 0, 0, QDate(2014, 1, 1));
    TDataDebiteurenMandaten &m = module();
    m.MandatenOpenen(7);
    Tabel &t = m.QueryMDDebiteurenMandaten;
    // Typed into the grid, as the user does.
    const QModelIndex cel = t.index(0, t.veldIndex(QStringLiteral("DatumHandtekening")));
    // setData reports success even when the text is no date; the cell then keeps its value.
    QVERIFY(t.setData(cel, tekst, Qt::EditRole));
    QCOMPARE(t.datum(QStringLiteral("DatumHandtekening")), uitkomst);
    t.cancel();
    m.MandatenSluiten();
    QCOMPARE(meldingen.meldingen(), QStringList());
}

void TstMandaten::machtiging()
{
    SepaOpzet o;
    // The name parts give calcNaam as initials, prefixes and surname joined by spaces.
    o.fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", 7}, {"Naam", "Jansen"}, {"Voorletters", "P."}, {"Voorvoegsels", "de"},
                                                {"Adres", "Kerkweg 4"}, {"Postcode", "8471 CD"}, {"Plaats", "Wolvega"},
                                                {"Land", "Nederland"}});
    // Mandate 1 is kind 0 and mandate 2 is kind 1; the form's title and body text follow the kind.
    o.mandaat(7, 1, QStringLiteral("000007-01"), 0, 0);
    o.mandaat(7, 2, QStringLiteral("000007-02"), 0, 1);
    TDataDebiteurenMandaten &m = module();
    // The print query looks a mandate up by debtor and sequence; sequence 3 does not exist and
    // gives no value.
    const std::optional<MachtigingGegevens> doorlopend = m.QueryPrintDebiteurenMandaat(7, 1);
    QVERIFY(doorlopend);
    QCOMPARE(doorlopend->calcSoortMachtiging, QStringLiteral("Doorlopende machtiging"));
    QCOMPARE(doorlopend->calcNaam, QStringLiteral("P. de Jansen"));
    QCOMPARE(doorlopend->calcTekstMachtiging,
             QStringLiteral("Door ondertekening van dit formulier geeft u toestemmming aan Bakkerij De Korenschoof om doorlopende "
                            "incasso-opdrachten te sturen naar uw bank om een bedrag van uw rekening af te schrijven en aan uw "
                            "bank om doorlopend een bedrag van uw rekening af te schrijven overeenkomstig de opdracht van "
                            "Bakkerij De Korenschoof"));
    const std::optional<MachtigingGegevens> eenmalig = m.QueryPrintDebiteurenMandaat(7, 2);
    // The eenmalig result is not checked before use; it relies on mandate 2 existing.
    QCOMPARE(eenmalig->calcSoortMachtiging, QStringLiteral("Eenmalige machtiging"));
    QVERIFY(eenmalig->calcTekstMachtiging.contains(QStringLiteral(" om een eenmalige incasso-opdracht te sturen")));
    QVERIFY(!m.QueryPrintDebiteurenMandaat(7, 3));

    // The form is built into a report, laid out against the rows of MachtigingBron, and must fit
    // on one page. Its text must contain every label and value listed.
    Rapport r;
    MachtigingOpbouwen(r, *doorlopend);
    RijenBron bron = MachtigingBron();
    const PaginaModel model = r.opmaak(bron);
    QCOMPARE(model.paginas.size(), 1);
    const QString tekst = TekstWeergave(model);
    for (const QString &t : {QStringLiteral("Doorlopende machtiging"), QStringLiteral("Incassant ID:"), SepaOpzet::IncassantID(),
                             QStringLiteral("Kenmerk machtiging:"), QStringLiteral("000007-01"), QStringLiteral("P. de Jansen"),
                             QStringLiteral("Bank Indentificatie [BIC]*:"), QStringLiteral("Handtekening:"),
                             QStringLiteral("* Geen verplicht veld bij Nederlandse IBAN"), QStringLiteral("binnen 8 weken")})
        QVERIFY2(tekst.contains(t), qPrintable(t));
}

void TstMandaten::mandatenAanmaken()
{
    SepaOpzet o;
    MeldingScript meldingen;
    // The SEPA tabs are registered so GeregistreerdMandaatToevoegen() has an adder to hand to the
    // run; the last line clears that registration.
    RegistreerSepaTabbladen();
    o.debiteur(1, QStringLiteral("Met IBAN"), QStringLiteral("NL91ABNA0417164300"));
    // A blank IBAN counts as none, so debtor 2 gets no mandate.
    o.debiteur(2, QStringLiteral("Zonder IBAN"), QStringLiteral("  "));
    o.debiteur(3, QStringLiteral("Heeft er een"), QStringLiteral("NL44RABO0123456789"));
    // Debtor 3 already has a mandate, and the run leaves it alone.
    o.mandaat(3, 1, QStringLiteral("eigen"), 2);
    // Debtor 4's IBAN fails the check. The run reports it and stops, so debtor 5 after it gets no
    // mandate either.
    o.debiteur(4, QStringLiteral("Fout IBAN"), QStringLiteral("NL00ABNA0417164300"));
    o.debiteur(5, QStringLiteral("Na de fout"), QStringLiteral("NL36INGB0007654321"));
    TabellenVernieuwen();
    // The single scripted answer, yes, confirms the run's question before it starts.
    meldingen.antwoorden({true});
    // The run returns false because it stopped at the refused IBAN.
    QVERIFY(!DebiteurenMandatenAanmaken(GeregistreerdMandaatToevoegen()));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("IBAN niet correct; ")});
    // Only debtor 1 got a new mandate, 000001-01, signed on 1 November 2009 rather than today.
    QCOMPARE(o.waarde(QStringLiteral("SELECT group_concat(Debiteurennummer || ' ' || MandaatID || ' ' || DatumHandtekening, '|') "
                                     "FROM DebiteurenMandaten"))
                 .toString(),
             QStringLiteral("3 eigen 2020-01-15|1 000001-01 2009-11-01"));
    RegistreerMandaatToevoegen({});
}

QTEST_MAIN(TstMandaten)
#include "tst_mandaten.moc"

/*
 * Tests the journal line check JournaalregelControleren and the per-column checks against a
 * JournaalOpzoekenFake lookup. A table of cases pairs a book, a period and a change to a base line
 * with the refusal text and focus column expected. For each case, regels builds a status with
 * statusVoor, lets the case's optional hook alter the fake and status, builds the line with
 * basisRegel, applies the change and runs the check. Further slots cover what a passing check does
 * to the line: the VAT set on store, cutting amounts to cents, counting identical lines, the
 * out-of-period warning and the write-off question. In most slots a MeldingScript records the
 * messages and questions shown and supplies answers queued beforehand.
 */
#include "common/Meldingen.h"
#include "journal/JournaalControle.h"
#include "journal/JournaalOpzet.h"

#include <QTest>
#include <functional>

Q_DECLARE_METATYPE(JournaalKolom)

namespace {

using RegelAanpassing = std::function<void(JournaalRegel &)>;
using OpzetAanpassing = std::function<void(JournaalOpzoekenFake &, JournaalInvoerStatus &)>;

// One table row: the book, a change applied to the base line, the expected refusal text (empty
// when the line must pass), the expected focus column, an optional hook run on the fake and status
// before the line is built, and the period, which is 1 unless given.
struct Geval {
    const char *naam;
    int dagboek;
    RegelAanpassing regel;
    QString melding;
    JournaalKolom kolom = JournaalKolom::Geen;
    OpzetAanpassing opzet = {};
    int periode = 1;
};

// A line that passes in the book: "G" 2000 against the book's fixed contra account,
// a new sales invoice in the sales book, a new purchase invoice in the purchase book.
JournaalRegel basisRegel(JournaalOpzoekenFake &f, int dagboek, int periode)
{
    JournaalRegel r;
    r.Dagboek = dagboek;
    r.Periode = periode;
    r.Regelnummer = 1;
    r.Referentiedatum = QDate(2024, 1, 15);
    r.Bedrag = Currency::fromUnits(100);
    r.DebetCredit = QStringLiteral("D");
    // The book must exist in the fake, since the result of f.dagboek is dereferenced without a
    // check.
    const int soort = f.dagboek(dagboek)->Soort;
    if (soort == 3) {
        r.SoortBoeking = QStringLiteral("D");
        r.GrbDebCre = 1001;
        r.Referentienummer = 5000;
        r.Tegenrekening = 8000;
    } else if (soort == 4) {
        r.SoortBoeking = QStringLiteral("C");
        r.GrbDebCre = 2001;
        r.Referentienummer = 9100;
        r.Tegenrekening = 4600;
        r.DebetCredit = QStringLiteral("C");
    } else {
        r.SoortBoeking = QStringLiteral("G");
        r.GrbDebCre = 2000;
        r.Tegenrekening = f.dagboek(dagboek)->GrootboekTegen;
    }
    return r;
}

// Builds the entry state for a book and period: the booking date from the calendar through
// PeriodeDatum, the fixed contra account from the book, and the blocked accounts computed from the
// fake and its settings. regels calls this before a case's hook, so a hook that changes settings
// does not change the blocked list already filled here.
JournaalInvoerStatus statusVoor(JournaalOpzoekenFake &f, int dagboek, int periode)
{
    JournaalInvoerStatus s;
    s.Dagboek = dagboek;
    s.Periode = periode;
    s.Boekingsdatum = PeriodeDatum(f.opzet.instellingen.Kalender, periode, true);
    s.VasteTegenrekening = f.dagboek(dagboek)->GrootboekTegen;
    s.GeblokkeerdeRekeningen = GeblokkeerdeRekeningenVullen(f, f.opzet.instellingen);
    return s;
}

// Returns a case change that turns the base line into a payment of the given kind for a relation
// and invoice; a D payment is credited and any other kind debited, opposite to the side of the
// invoice line in basisRegel.
RegelAanpassing betaling(const char *soort, qint64 relatie, qint64 factuur)
{
    return [=](JournaalRegel &r) {
        r.SoortBoeking = QLatin1String(soort);
        r.GrbDebCre = relatie;
        r.Referentienummer = factuur;
        r.DebetCredit = r.SoortBoeking == u"D" ? QStringLiteral("C") : QStringLiteral("D");
    };
}

JournaalRegel onverwerkteVerkoop(int dagboek, qint64 factuur)
{
    JournaalRegel r;
    r.Dagboek = dagboek;
    r.Periode = 1;
    r.Boekingsdatum = QDate(2024, 1, 10);
    r.Regelnummer = 1;
    r.SoortBoeking = QStringLiteral("D");
    r.GrbDebCre = 1002;
    r.Referentienummer = factuur;
    r.Bedrag = Currency::fromUnits(10);
    r.DebetCredit = QStringLiteral("D");
    return r;
}

const QList<Geval> &gevallen()
{
    using K = JournaalKolom;
    // Built once, on the first call; rows run in this order, grouped under the rule numbers that
    // start their names, and each refusal text ends in "; " so that several can be joined.
    static const QList<Geval> g = {
        // Lines that pass, one of each kind.
        {"G memoriaal", 6, [](JournaalRegel &) {}, {}},
        {"G kas", 1, [](JournaalRegel &) {}, {}},
        {"D verkoop", 3, [](JournaalRegel &) {}, {}},
        {"C inkoop", 4, [](JournaalRegel &) {}, {}},
        {"D betaling", 2, betaling("D", 1001, 4711), {}},
        {"C betaling", 2, betaling("C", 2001, 9001), {}},

        // 1
        {"1 derde identieke regel", 6, [](JournaalRegel &r) { r.Regelnummer = 3; }, "Laatste 2 regels zijn identiek; ", K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &s) {
             // The previous line is the base line itself, and one identical line is already
             // counted, so this new line, which differs only in line number, is the third in a
             // row; it is refused with no focus column.
             s.NieuweRegel = true;
             s.AantalIdentiek = 1;
             s.VorigeRegel = basisRegel(f, 6, 1);
         }},
        {"1 tweede identieke regel mag", 6, [](JournaalRegel &r) { r.Regelnummer = 2; }, {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &s) {
             // With no identical line counted yet, the same new line is only the second and
             // passes.
             s.NieuweRegel = true;
             s.VorigeRegel = basisRegel(f, 6, 1);
         }},
        {"1 drie toegestaan", 6, [](JournaalRegel &r) { r.Regelnummer = 3; }, {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &s) {
             // Raising InputAantalDezelfdeRegels to 3 lets the same third line through.
             f.opzet.instellingen.InputAantalDezelfdeRegels = 3;
             s.NieuweRegel = true;
             s.AantalIdentiek = 1;
             s.VorigeRegel = basisRegel(f, 6, 1);
         }},
        {"1 bij inlezen afschriften", 6, [](JournaalRegel &r) { r.Regelnummer = 3; }, {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &s) {
             // While AfschriftenInlezenBezig is set, the identical-line count does not refuse.
             s.NieuweRegel = true;
             s.AantalIdentiek = 1;
             s.AfschriftenInlezenBezig = true;
             s.VorigeRegel = basisRegel(f, 6, 1);
         }},
        // 2 to 4
        {"2 soort X", 6, [](JournaalRegel &r) { r.SoortBoeking = QStringLiteral("X"); }, "Soort boeking niet G,D of C; ", K::Srt},
        {"3 D bij vaste journaalposten", 9, betaling("D", 1001, 0),
         "Soort boeking niet toegestaan bij vaste journaalposten; ", K::Srt},
        {"4 D in periode 61", 6, betaling("D", 1001, 0), "Soort boeking niet toegestaan in deze periode; ", K::Srt, {}, 61},
        // 5 to 7
        {"5 rekening onbekend", 6, [](JournaalRegel &r) { r.GrbDebCre = 7777; }, "Grootboekrekening niet aanwezig; ", K::Nummer},
        {"5 rekening vervallen", 6, [](JournaalRegel &r) { r.GrbDebCre = 9999; }, "Grootboekrekening niet aanwezig; ", K::Nummer},
        {"6 verzamelrekening debiteuren", 6, [](JournaalRegel &r) { r.GrbDebCre = 1300; }, "Grootboekrekening is geblokkeerd; ",
         K::Nummer},
        {"6 verzamelrekening in beginbalans", 5, [](JournaalRegel &r) { r.GrbDebCre = 1300; }, {}, K::Geen, {}, 0},
        {"7 kasrekening in bankboek", 2, [](JournaalRegel &r) { r.GrbDebCre = 1000; },
         "Grootboekrekening is vaste tegenrekening; ", K::Nummer},
        {"7 kasrekening in memoriaal", 6, [](JournaalRegel &r) { r.GrbDebCre = 1000; },
         "Grootboekrekening is vaste tegenrekening; ", K::Nummer},
        {"7 kasrekening in beginbalans", 5, [](JournaalRegel &r) { r.GrbDebCre = 1000; }, {}, K::Geen, {}, 0},
        // 8, 9
        {"8 debiteur onbekend", 3, [](JournaalRegel &r) { r.GrbDebCre = 1999; }, "Debiteur niet aanwezig; ", K::Nummer},
        {"8 debiteur vervallen", 3, [](JournaalRegel &r) { r.GrbDebCre = 1003; }, "Debiteur niet aanwezig; ", K::Nummer},
        {"9 crediteur onbekend", 4, [](JournaalRegel &r) { r.GrbDebCre = 2999; }, "Crediteur niet aanwezig; ", K::Nummer},
        // 10 to 12
        {"10 kostenplaats op debiteur", 3, [](JournaalRegel &r) { r.Kostenplaats = 10; }, "Kostenplaats niet toegestaan; ",
         K::Kostenpl},
        {"11 kostenrekening zonder kostenplaats", 6, [](JournaalRegel &r) { r.GrbDebCre = 4500; }, "Kostenplaats niet aanwezig; ",
         K::Kostenpl},
        {"11 kostenplaats vervallen", 6,
         [](JournaalRegel &r) {
             // On cost account 4500, cost centre 20 is refused as absent, while the next row, with
             // cost centre 10, passes.
             r.GrbDebCre = 4500;
             r.Kostenplaats = 20;
         },
         "Kostenplaats niet aanwezig; ", K::Kostenpl},
        {"11 kostenrekening met kostenplaats", 6,
         [](JournaalRegel &r) {
             r.GrbDebCre = 4500;
             r.Kostenplaats = 10;
         },
         {}},
        {"12 kostenplaats op balansrekening", 6, [](JournaalRegel &r) { r.Kostenplaats = 10; }, "Kostenplaats niet toegestaan; ",
         K::Kostenpl},
        // 13 to 16
        {"13 tegenrekening onbekend", 6, [](JournaalRegel &r) { r.Tegenrekening = 7777; }, "Tegenrekening niet aanwezig; "},
        {"14 kostenrekening als tegenrekening", 6, [](JournaalRegel &r) { r.Tegenrekening = 4500; },
         "I.v.m. kostenplaats tegenrekening boeking omdraaien of splitsen; "},
        {"15 verzamelrekening als tegenrekening", 6, [](JournaalRegel &r) { r.Tegenrekening = 1600; },
         "Tegenrekening is geblokkeerd; ", K::Tegenr},
        {"16 bankboek zonder tegenrekening", 8, [](JournaalRegel &) {}, "Tegenrekening moet ingevuld zijn; "},
        {"16 bankboek met tegenrekening", 8, [](JournaalRegel &r) { r.Tegenrekening = 1100; }, {}},
        // 17: debtor invoices
        {"17 verkoopfactuur bestaat", 3, [](JournaalRegel &r) { r.Referentienummer = 4800; }, "Factuur reeds aanwezig; ",
         K::Referentienr},
        {"17 verkoopfactuur bestaat, supplement", 3, [](JournaalRegel &r) { r.Referentienummer = 4800; }, {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.instellingen.SupplementFacturen = true; }},
        {"17 verkoopfactuur onverwerkt in ander journaal", 3, [](JournaalRegel &) {},
         "Factuur reeds onverwerkt aanwezig: dagboek 3; ", K::Referentienr,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) {
             // An unprocessed line for invoice 5000 in the same sales book but numbered 7 is
             // another line, so the new invoice is refused and the text names that book.
             f.opzet.journaal << onverwerkteVerkoop(3, 5000);
             f.opzet.journaal.last().Regelnummer = 7;
         }},
        {"17 verkoopfactuur verwerkt in ander journaal", 3, [](JournaalRegel &) {}, {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) {
             // KodeVerwerkt Z marks the stored line as processed, so it no longer blocks the
             // invoice.
             f.opzet.journaal << onverwerkteVerkoop(3, 5000);
             f.opzet.journaal.last().KodeVerwerkt = QStringLiteral("Z");
         }},
        {"17 verkoopfactuur onverwerkt in beginbalans", 3, [](JournaalRegel &) {},
         "Factuur reeds onverwerkt aanwezig: dagboek 5; ", K::Referentienr,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.journaal << onverwerkteVerkoop(5, 5000); }},
        {"17 de regel zelf telt niet", 3, [](JournaalRegel &) {}, {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &s) {
             // This line shares book, line number and booking date with the entry and is skipped
             // as the line itself. The row after it differs only in keeping its own booking date,
             // and is refused.
             JournaalRegel zelf = onverwerkteVerkoop(3, 5000);
             zelf.Boekingsdatum = s.Boekingsdatum;
             f.opzet.journaal << zelf;
         }},
        {"17 zelfde regelnummer in ander journaal telt", 3, [](JournaalRegel &) {},
         "Factuur reeds onverwerkt aanwezig: dagboek 3; ", K::Referentienr,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.journaal << onverwerkteVerkoop(3, 5000); }},
        {"17 verkoopfactuur in bankboek telt niet", 3, [](JournaalRegel &) {}, {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.journaal << onverwerkteVerkoop(2, 5000); }},
        {"17 factuurnummer te hoog", 3, [](JournaalRegel &r) { r.Referentienummer = 99000001; },
         "Factuurnummer niet toegestaan; ", K::Referentienr},
        {"17 factuur van andere debiteur", 2, betaling("D", 1001, 4800),
         "Factuur niet aanwezig; Factuur hoort bij debiteur 1002; ", K::Referentienr},
        {"17 factuur onbekend", 2, betaling("D", 1001, 1234), "Factuur niet aanwezig; ", K::Referentienr},
        {"17 betaling zonder factuur", 2, betaling("D", 1001, 0), {}},
        {"17 betaling zonder factuur geblokkeerd", 2, betaling("D", 1001, 0), "Factuur niet aanwezig; ", K::Referentienr,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.instellingen.InputFactuurNulBlokkeren = true; }},
        {"17 voorschotfactuur", 2, betaling("D", 1001, 99001001), {}, K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.instellingen.InputFactuurNulBlokkeren = true; }},
        // 18: creditor invoices
        {"18 inkoopfactuur bestaat", 4, [](JournaalRegel &r) { r.Referentienummer = 9001; }, "Factuur reeds aanwezig; ",
         K::Referentienr},
        {"18 inkoopfactuur onverwerkt", 4, [](JournaalRegel &) {}, "Factuur reeds onverwerkt aanwezig: dagboek 4; ",
         K::Referentienr,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) {
             // The same seed, turned into a C line for invoice 9100 in book 4, blocks the base
             // purchase line.
             JournaalRegel r = onverwerkteVerkoop(4, 9100);
             r.SoortBoeking = QStringLiteral("C");
             f.opzet.journaal << r;
         }},
        {"18 debiteurfactuur telt niet voor crediteur", 4, [](JournaalRegel &r) { r.Referentienummer = 4711; }, {}},
        {"18 factuur van andere crediteur", 2, betaling("C", 2002, 9001),
         "Factuur niet aanwezig; Factuur hoort bij crediteur 2001; ", K::Referentienr},
        {"18 voorschotfactuur crediteur", 2, betaling("C", 2002, 99002002), {}},
        // 20 to 24
        {"20 bedrag negatief", 6, [](JournaalRegel &r) { r.Bedrag = -bedragVan("10.129"); }, "Bedrag moet groter dan nul zijn; ",
         K::Bedrag},
        {"20 bedrag nul", 6, [](JournaalRegel &r) { r.Bedrag = Currency(); }, {}},
        {"21 DC X", 6, [](JournaalRegel &r) { r.DebetCredit = QStringLiteral("X"); }, "DC niet D of C; ", K::DC},
        {"21 DC 1 wordt C", 6, [](JournaalRegel &r) { r.DebetCredit = QStringLiteral("1"); }, {}},
        {"22 document onbekend", 6, [](JournaalRegel &r) { r.Documentnummer = 5; }, "Document niet aanwezig; ", K::Document},
        {"22 document bekend", 6, [](JournaalRegel &r) { r.Documentnummer = 1; }, {}},
        {"23 BTW-kode 11", 6, [](JournaalRegel &r) { r.BTWKode = 11; }, "BTW-kode niet correct; ", K::BtwK},
        {"24 BTW-kode tegenrekening 99", 6, [](JournaalRegel &r) { r.BTWKodeTegenrekening = 99; },
         "BTW-kode tegenrekening niet correct; ", K::BtwKt},
        // 26, 27
        {"26 BTW-rekening onbekend", 6, [](JournaalRegel &r) { r.GrbDebCre = 8000; }, "BTW-rekening niet aanwezig; ",
         K::BTWRekening, [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.instellingen.GrootboekBTW[0] = 7777; }},
        {"26 zelf ingevuld zonder rekening", 6,
         [](JournaalRegel &r) {
             // A VAT amount entered under code 98, on an account whose own code is 98, is refused
             // on the VAT account column.
             r.BTWKode = 98;
             r.BTWBedrag = Currency::fromUnits(3);
         },
         "BTW-rekening niet aanwezig; ", K::BTWRekening,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.rekening(2000)->BTWKode = 98; }},
        {"27 BTW-tegenrekening onbekend", 6, [](JournaalRegel &r) { r.Tegenrekening = 8000; },
         "BTW-Tegenrekening niet aanwezig; ", K::BTWRekeningTr,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &) { f.opzet.instellingen.GrootboekBTW[0] = 7777; }},
        // 28 to 31
        {"28 rekeningnummer negatief", 6, [](JournaalRegel &r) { r.Rekeningnummer = -1; },
         "Rekeningnummer moet groter dan nul zijn; ", K::Rekeningnummer},
        {"29 rekeningnummer elfproef", 6, [](JournaalRegel &r) { r.Rekeningnummer = 123456780; },
         "Rekeningnummer voldoet niet aan elfproef; "},
        {"29 rekeningnummer geldig", 6, [](JournaalRegel &r) { r.Rekeningnummer = 123456789; }, {}},
        {"30 IBAN", 6, [](JournaalRegel &r) { r.IBAN = QStringLiteral("NL91ABNA0417164301"); }, "IBAN niet correct; "},
        {"30 IBAN geldig", 6, [](JournaalRegel &r) { r.IBAN = QStringLiteral("NL91ABNA0417164300"); }, {}},
        {"31 BIC", 6, [](JournaalRegel &r) { r.BIC = QStringLiteral("ABNANL2"); }, "BIC niet correct; "},
        {"31 BIC geldig", 6, [](JournaalRegel &r) { r.BIC = QStringLiteral("ABNANL2A"); }, {}},

        // Several refusals in one text, in rule order; the focus on the last named column.
        {"samen in volgorde", 6,
         [](JournaalRegel &r) {
             // Unknown account, negative amount, code 11 and a bad IBAN each add their text in
             // rule order; an IBAN refusal sets no column of its own, so the focus ends on the VAT
             // code column.
             r.GrbDebCre = 7777;
             r.Bedrag = -Currency::fromUnits(1);
             r.BTWKode = 11;
             r.IBAN = QStringLiteral("XX");
         },
         "Grootboekrekening niet aanwezig; Bedrag moet groter dan nul zijn; BTW-kode niet correct; IBAN niet correct; ", K::BtwK},
        // Rule 7 only when nothing failed before it.
        {"7 na een eerdere fout", 2,
         [](JournaalRegel &r) {
             // On the bank book, account 1000 alone is refused as the fixed contra account, but
             // here the identical-line rule fires first and its text is the only one.
             r.GrbDebCre = 1000;
             r.SoortBoeking = QStringLiteral("G");
             r.Regelnummer = 3;
         },
         "Laatste 2 regels zijn identiek; ", K::Geen,
         [](JournaalOpzoekenFake &f, JournaalInvoerStatus &s) {
             s.NieuweRegel = true;
             s.AantalIdentiek = 1;
             // The previous line is the bank book's base line moved to account 1000, equal to the
             // checked line apart from its number.
             JournaalRegel v = basisRegel(f, 2, 1);
             v.GrbDebCre = 1000;
             s.VorigeRegel = v;
         }},
    };
    // Returned by reference to the static table; regels_data and regels both index it by position.
    return g;
}

} // namespace

// Each private slot is one test; a slot named with _data supplies the rows for its partner slot.
class TestJournaalControle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regels_data();
    void regels();
    void btwBijOpslaan();
    void normaliseren();
    void geenControleBijHernummeren();
    void identiekeRegelsTellen();
    void datumBuitenPeriode();
    void afboeken_data();
    void afboeken();
    void wijzigenEnVerwijderen_data();
    void wijzigenEnVerwijderen();
    void soortBoekingKolom_data();
    void soortBoekingKolom();
    void debetCreditKolom_data();
    void debetCreditKolom();
    void bedragKolom();
};

void TestJournaalControle::regels_data()
{
    // A row holds only its index into gevallen(), and the row name is the case name.
    QTest::addColumn<int>("geval");
    for (int i = 0; i < gevallen().size(); ++i)
        QTest::newRow(gevallen()[i].naam) << i;
}

void TestJournaalControle::regels()
{
    QFETCH(int, geval);
    const Geval &g = gevallen()[geval];
    // Created first, so it records anything shown while the line is checked.
    MeldingScript script;
    JournaalOpzoekenFake f;
    // The status is built before the hook runs. A hook can therefore read s.Boekingsdatum and
    // overwrite fields such as VorigeRegel, and settings it changes on f reach the check through
    // f.
    JournaalInvoerStatus status = statusVoor(f, g.dagboek, g.periode);
    if (g.opzet)
        g.opzet(f, status);
    // Built after the hook, so changes the hook makes to the fake's books or accounts are seen by
    // basisRegel.
    JournaalRegel r = basisRegel(f, g.dagboek, g.periode);
    g.regel(r);

    const Controleresultaat uitslag = JournaalregelControleren(r, status, f);
    QCOMPARE(uitslag.melding, g.melding);
    // geweigerd() must agree with whether any text was gathered.
    QCOMPARE(uitslag.geweigerd(), !g.melding.isEmpty());
    QCOMPARE(uitslag.kolom, g.kolom);
    // The gathered text is the caller's to show; the checks themselves ask nothing here.
    QCOMPARE(script.teksten(), QStringList());
}

void TestJournaalControle::btwBijOpslaan()
{
    MeldingScript script;
    JournaalOpzoekenFake f;
    JournaalInvoerStatus status = statusVoor(f, 3, 1);
    JournaalRegel r = basisRegel(f, 3, 1);
    // With 121,00 the contra account 8000 takes code 1: 12100 / 1,21 = 10000 cents net, so 21,00
    // VAT is booked on account 1500.
    r.Bedrag = Currency::fromUnits(121);
    r.BTWKode = 5; // a debtor line takes the VAT of the collective account: none
    r.BTWBedrag = Currency::fromUnits(1);
    // The line passes, and its own code and amount are then cleared while the contra side is
    // filled in.
    QVERIFY(!JournaalregelControleren(r, status, f).geweigerd());
    QCOMPARE(r.BTWKode, 0);
    QCOMPARE(r.BTWBedrag, Currency());
    QCOMPARE(r.BTWKodeTegenrekening, 1);
    QCOMPARE(r.BTWBedragTegenrekening, Currency::fromUnits(21));
    QCOMPARE(r.BTWGrootboekTegenrekening, qint64(1500));

    // A refused line keeps the VAT it had: the step runs only for lines that pass.
    JournaalRegel fout = basisRegel(f, 3, 1);
    fout.GrbDebCre = 1999;
    fout.BTWKodeTegenrekening = 2;
    QVERIFY(JournaalregelControleren(fout, status, f).geweigerd());
    QCOMPARE(fout.BTWKodeTegenrekening, 2);
    QCOMPARE(fout.BTWBedragTegenrekening, Currency());
}

void TestJournaalControle::normaliseren()
{
    MeldingScript script;
    JournaalOpzoekenFake f;
    JournaalInvoerStatus status = statusVoor(f, 6, 1);
    JournaalRegel r = basisRegel(f, 6, 1);
    // Amounts are cut toward zero, not rounded: 10,129 becomes 10,12, -0,019 becomes -0,01 and
    // 3,3333 becomes 3,33, even though the line passes.
    r.Bedrag = bedragVan("10.129");
    r.Afboeking = bedragVan("-0.019");
    r.VreemdeValutaBedragN = bedragVan("3.3333");
    QVERIFY(!JournaalregelControleren(r, status, f).geweigerd());
    QCOMPARE(r.Bedrag, bedragVan("10.12"));
    QCOMPARE(r.Afboeking, bedragVan("-0.01"));
    QCOMPARE(r.VreemdeValutaBedragN, bedragVan("3.33"));

    // Cut also when the line is refused; -10,129 becomes -10,12 and is then refused.
    JournaalRegel n = basisRegel(f, 6, 1);
    n.Bedrag = -bedragVan("10.129");
    QCOMPARE(JournaalregelControleren(n, status, f).melding, QStringLiteral("Bedrag moet groter dan nul zijn; "));
    QCOMPARE(n.Bedrag, -bedragVan("10.12"));
}

void TestJournaalControle::geenControleBijHernummeren()
{
    JournaalOpzoekenFake f;
    // In both modes, each with a fresh status, an unknown account 7777 passes and 1,005 is left
    // uncut, so neither the checks nor the cutting run.
    for (bool invoegen : {false, true}) {
        JournaalInvoerStatus status = statusVoor(f, 6, 1);
        (invoegen ? status.RegelInvoegenBezig : status.Hernummeren) = true;
        JournaalRegel r = basisRegel(f, 6, 1);
        r.GrbDebCre = 7777;
        r.Bedrag = bedragVan("1.005");
        QVERIFY(!JournaalregelControleren(r, status, f).geweigerd());
        QCOMPARE(r.Bedrag, bedragVan("1.005"));
    }
}

// With the default of 2 the third identical new line in a row is refused, and
// every refused attempt counts again; a changed line starts the count anew.
void TestJournaalControle::identiekeRegelsTellen()
{
    MeldingScript script;
    JournaalOpzoekenFake f;
    JournaalInvoerStatus status = statusVoor(f, 6, 1);
    const JournaalRegel eerste = basisRegel(f, 6, 1);
    status.VorigeRegel = eerste;
    // Each call marks the status as holding a new line and checks a copy of the first line with
    // only its number changed; the status carries over between calls.
    const auto nieuw = [&](qint64 nummer) {
        JournaalRegel r = eerste;
        r.Regelnummer = nummer;
        status.NieuweRegel = true;
        return JournaalregelControleren(r, status, f).melding;
    };
    // The first call passes and the next two are refused; every call is counted, leaving
    // AantalIdentiek at 3.
    QCOMPARE(nieuw(2), QString());
    QCOMPARE(nieuw(3), QStringLiteral("Laatste 2 regels zijn identiek; "));
    QCOMPARE(nieuw(3), QStringLiteral("Laatste 2 regels zijn identiek; "));
    QCOMPARE(status.AantalIdentiek, 3);
    JournaalRegel gewijzigd = eerste;
    gewijzigd.Regelnummer = 2;
    // With NieuweRegel false the same line content passes and the count drops back to 0.
    status.NieuweRegel = false;
    QCOMPARE(JournaalregelControleren(gewijzigd, status, f).melding, QString());
    QCOMPARE(status.AantalIdentiek, 0);
}

void TestJournaalControle::datumBuitenPeriode()
{
    MeldingScript script;
    JournaalOpzoekenFake f;
    JournaalInvoerStatus status = statusVoor(f, 6, 1);
    JournaalRegel r = basisRegel(f, 6, 1);
    // A reference date past the end of period 1; the warning never refuses the line.
    r.Referentiedatum = QDate(2024, 2, 1);
    QVERIFY(!JournaalregelControleren(r, status, f).geweigerd());
    QCOMPARE(script.teksten(), QStringList()); // a changed line is not warned
    // Only a new line shows the warning, as a message, and the check still passes.
    status.NieuweRegel = true;
    QVERIFY(!JournaalregelControleren(r, status, f).geweigerd());
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Datum valt buiten boekingsperiode")});
    // Clears what the script recorded, so the last check starts from nothing.
    script.wis();
    r.Referentiedatum = QDate(2024, 1, 31);
    QVERIFY(!JournaalregelControleren(r, status, f).geweigerd());
    QCOMPARE(script.teksten(), QStringList());
}

void TestJournaalControle::afboeken_data()
{
    // Columns give the payment kind, book, amount paid and side, then the answers queued and the
    // questions expected, then the write-off left on the line, the ClieOpInlezenBezig flag, and
    // the write-off set beforehand.
    QTest::addColumn<QString>("soort");
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<QString>("bedrag");
    QTest::addColumn<QString>("kant");
    QTest::addColumn<QList<bool>>("antwoorden");
    QTest::addColumn<QStringList>("vragen");
    QTest::addColumn<QString>("afboeking");
    QTest::addColumn<bool>("clieOp");
    QTest::addColumn<QString>("vooraf"); // Afboeking before the store

    const QString vraag2 = QStringLiteral("Restant bedrag ad 0,02 afboeken ?");
    // The rows show 100,00 open on invoice 4711: paying 99,98 asks about 0,02, and yes writes 0,02
    // off while no writes 0. Overpaying by 0,02 asks the same question and writes -0,02 off.
    QTest::newRow("debiteur ja") << "D" << 2 << "99.98" << "C" << QList<bool>{true} << QStringList{vraag2} << "0.02" << false << "9.99";
    QTest::newRow("debiteur nee") << "D" << 2 << "99.98" << "C" << QList<bool>{false} << QStringList{vraag2} << "0" << false << "9.99";
    QTest::newRow("debiteur teveel betaald") << "D" << 2 << "100.02" << "C" << QList<bool>{true} << QStringList{vraag2} << "-0.02"
                                             << false << "9.99";
    // A remainder of 4,99 is asked about and 5,00 is not, so the limit lies between them; without
    // a question the preset 9,99 becomes 0.
    QTest::newRow("debiteur 4,99 onder de grens") << "D" << 2 << "95.01" << "C" << QList<bool>{true}
                                                  << QStringList{QStringLiteral("Restant bedrag ad 4,99 afboeken ?")} << "4.99"
                                                  << false << "9.99";
    QTest::newRow("debiteur 5,00 op de grens") << "D" << 2 << "95.00" << "C" << QList<bool>{} << QStringList{} << "0" << false << "9.99";
    QTest::newRow("debiteur precies betaald") << "D" << 2 << "100.00" << "C" << QList<bool>{} << QStringList{} << "0" << false << "9.99";
    // A debit payment for a debtor asks nothing and clears the preset write-off.
    QTest::newRow("debiteur D-regel telt negatief") << "D" << 2 << "100.00" << "D" << QList<bool>{} << QStringList{} << "0"
                                                    << false << "9.99";
    // Book 7 asks nothing; its preset of 0 stays 0.
    QTest::newRow("vreemde valuta vraagt niets") << "D" << 7 << "99.98" << "C" << QList<bool>{} << QStringList{} << "0"
                                                 << false << "0";
    // With ClieOpInlezenBezig set, no question is asked and the preset 9,99 is kept.
    QTest::newRow("bij inlezen SEPA niets") << "D" << 2 << "99.98" << "C" << QList<bool>{} << QStringList{} << "9.99" << true << "9.99";
    // The rows show 200,00 open on invoice 9001 of creditor 2001: a debit payment of 199,99 asks
    // about 0,01, and a credit payment asks nothing.
    QTest::newRow("crediteur ja") << "C" << 2 << "199.99" << "D" << QList<bool>{true}
                                  << QStringList{QStringLiteral("Restant bedrag ad 0,01 afboeken ?")} << "0.01" << false << "9.99";
    QTest::newRow("crediteur C-regel") << "C" << 2 << "199.99" << "C" << QList<bool>{} << QStringList{} << "0" << false << "9.99";
}

void TestJournaalControle::afboeken()
{
    QFETCH(QString, soort);
    QFETCH(int, dagboek);
    QFETCH(QString, bedrag);
    QFETCH(QString, kant);
    QFETCH(QList<bool>, antwoorden);
    QFETCH(QStringList, vragen);
    QFETCH(QString, afboeking);
    QFETCH(bool, clieOp);
    QFETCH(QString, vooraf);
    MeldingScript script;
    // Each answer is queued by its own call, in row order.
    for (bool a : antwoorden)
        script.antwoorden({a});
    JournaalOpzoekenFake f;
    JournaalInvoerStatus status = statusVoor(f, dagboek, 1);
    status.ClieOpInlezenBezig = clieOp;
    JournaalRegel r = basisRegel(f, dagboek, 1);
    // Turns the base line into a payment of the row's kind, on invoice 4711 for debtor 1001 or on
    // invoice 9001 for creditor 2001.
    betaling(qPrintable(soort), soort == u"D" ? 1001 : 2001, soort == u"D" ? 4711 : 9001)(r);
    r.Bedrag = bedragVan(qPrintable(bedrag));
    r.DebetCredit = kant;
    r.Afboeking = bedragVan(qPrintable(vooraf));
    // The write-off question never refuses the line; only its answer changes Afboeking.
    QCOMPARE(JournaalregelControleren(r, status, f).melding, QString());
    QCOMPARE(script.vragen(), vragen);
    QCOMPARE(r.Afboeking.toPlain(), bedragVan(qPrintable(afboeking)).toPlain());
}

void TestJournaalControle::wijzigenEnVerwijderen_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("wijzigen");
    QTest::addColumn<bool>("verwijderen");
    // Empty and a single space count as open, and Z and P block both change and delete; any other
    // code still allows a change but refuses a delete.
    QTest::newRow("open") << "" << true << true;
    QTest::newRow("Z") << "Z" << false << false;
    QTest::newRow("P") << "P" << false << false;
    QTest::newRow("andere code") << "X" << true << false;
    QTest::newRow("spatie") << " " << true << true;
}

void TestJournaalControle::wijzigenEnVerwijderen()
{
    QFETCH(QString, code);
    QFETCH(bool, wijzigen);
    QFETCH(bool, verwijderen);
    MeldingScript script;
    JournaalRegel r;
    r.KodeVerwerkt = code;
    // A refused change shows its message through the script; an allowed change shows nothing.
    QCOMPARE(RegelMagGewijzigdWorden(r), wijzigen);
    QStringList verwacht;
    if (!wijzigen)
        verwacht << QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden");
    QCOMPARE(script.meldingen(), verwacht);
    // A delete is judged on the line as the file holds it: the refusal is answered, the table tells it.
    QCOMPARE(RegelVerwijderenGeweigerd(code),
             verwijderen ? QString() : QStringLiteral("Deze regel is reeds (gedeeltelijk) verwerkt en mag dus niet verwijderd worden"));
}

void TestJournaalControle::soortBoekingKolom_data()
{
    QTest::addColumn<int>("dagboek");
    QTest::addColumn<int>("periode");
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("soort");
    QTest::addColumn<bool>("magVerder");
    // A typed letter is upper-cased whether it is accepted or not, as the X row also shows.
    QTest::newRow("g wordt G") << 6 << 1 << "g" << "G" << true;
    QTest::newRow("D in memoriaal") << 6 << 1 << "d" << "D" << true;
    QTest::newRow("D in inkoop") << 4 << 1 << "D" << "D" << false;
    QTest::newRow("C in verkoop") << 3 << 1 << "C" << "C" << false;
    QTest::newRow("C in inkoop") << 4 << 1 << "C" << "C" << true;
    QTest::newRow("D na periode 14") << 6 << 61 << "D" << "D" << false;
    QTest::newRow("D bij vaste journaalposten") << 9 << 1 << "D" << "D" << false;
    QTest::newRow("X") << 6 << 1 << "x" << "X" << false;
}

void TestJournaalControle::soortBoekingKolom()
{
    QFETCH(int, dagboek);
    QFETCH(int, periode);
    QFETCH(QString, getypt);
    QFETCH(bool, magVerder);
    MeldingScript script;
    JournaalOpzoekenFake f;
    const JournaalInvoerStatus status = statusVoor(f, dagboek, periode);
    JournaalRegel r;
    // Only SoortBoeking is set on the line; the book and period come from the status.
    r.SoortBoeking = getypt;
    QCOMPARE(SoortBoekingKolomVerlaten(r, status, f), magVerder);
    QTEST(r.SoortBoeking, "soort");
    // A refusal shows exactly one message, and an accepted kind shows none.
    QCOMPARE(script.meldingen(), magVerder ? QStringList() : QStringList{QStringLiteral("Soort boeking niet toegestaan")});
}

void TestJournaalControle::debetCreditKolom_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("kant");
    QTest::addColumn<bool>("magVerder");
    // Lower case is upper-cased, 0 becomes D and 1 becomes C; anything else, including empty, is
    // left as typed and refused.
    QTest::newRow("d") << "d" << "D" << true;
    QTest::newRow("c") << "c" << "C" << true;
    QTest::newRow("0") << "0" << "D" << true;
    QTest::newRow("1") << "1" << "C" << true;
    QTest::newRow("x") << "x" << "x" << false;
    QTest::newRow("leeg") << "" << "" << false;
}

void TestJournaalControle::debetCreditKolom()
{
    QFETCH(QString, getypt);
    QFETCH(bool, magVerder);
    MeldingScript script;
    JournaalRegel r;
    r.DebetCredit = getypt;
    QCOMPARE(DebetCreditKolomVerlaten(r), magVerder);
    QTEST(r.DebetCredit, "kant");
    // Neither an accepted nor a refused side shows any text.
    QCOMPARE(script.teksten(), QStringList());
}

void TestJournaalControle::bedragKolom()
{
    MeldingScript script;
    JournaalRegel r;
    r.Bedrag = Currency();
    // Zero is accepted in this column, as in the full check, while one cent below zero is refused
    // with a message.
    QVERIFY(BedragKolomVerlaten(r));
    r.Bedrag = -Currency::fromCents(1);
    QVERIFY(!BedragKolomVerlaten(r));
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("Bedrag moet groter dan nul zijn")});
}

QTEST_GUILESS_MAIN(TestJournaalControle)
#include "tst_journaalcontrole.moc"

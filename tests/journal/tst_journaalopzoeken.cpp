// The look-ups over the open bookkeeping answer as the plain in-memory model does,
// for one fixture written into both.

#include "data/StandJet.h"
#include "journal/JournaalOpzet.h"

#include <QTest>

namespace {

// Each tekst overload turns a look-up result into one line of text, so a single QCOMPARE reports
// every field at once and an empty optional shows as "-". This makes "not found" on one side and a
// record on the other fail visibly instead of crashing on dereference.
QString tekst(const std::optional<Dagboekgegevens> &d)
{
    if (!d)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2 soort %3 tegen %4 vv %5 koers %6 %7 ingebruik %8")
        .arg(d->Nummer)
        .arg(d->Naam)
        .arg(d->Soort)
        .arg(d->GrootboekTegen)
        .arg(d->VreemdeValuta)
        .arg(d->VreemdeValutaKoers)
        .arg(d->VreemdeValutaOmschrijving)
        .arg(d->InGebruik);
}

QString tekst(const std::optional<Grootboekgegevens> &g)
{
    if (!g)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2 btw %3/%4 kostensoort %5 vervallen %6")
        .arg(g->Nummer)
        .arg(g->Naam)
        .arg(g->BTWKode)
        .arg(g->BTWKode99)
        .arg(g->Kostensoort)
        .arg(g->Vervallen);
}

// The four-argument arg call fills %2 to %5 in one pass with name, address, postcode and place.
QString tekst(const std::optional<Relatiegegevens> &r)
{
    if (!r)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2, %3, %4 %5 tegen %6 btw %7 vervallen %8")
        .arg(r->Nummer)
        .arg(r->Naam, r->Adres, r->Postcode, r->Plaats)
        .arg(r->Grootboekrekening)
        .arg(r->BTWKode)
        .arg(r->Vervallen);
}

QString tekst(const std::optional<Kostenplaatsgegevens> &k)
{
    return k ? QStringLiteral("%1 %2 %3").arg(k->Nummer).arg(k->Naam).arg(k->Vervallen) : QStringLiteral("-");
}

QString tekst(const std::optional<Factuurgegevens> &f)
{
    return f ? QStringLiteral("%1/%2 saldo %3 vv %4 %5")
                   .arg(f->Relatie)
                   .arg(f->Factuur)
                   .arg(f->Saldo.toPlain(4), f->VreemdeValutaBedrag.toPlain(4), f->VreemdeValutaOmschrijving)
             : QStringLiteral("-");
}

QString tekst(const std::optional<Tegenrekeningvoorstel> &t)
{
    return t ? QStringLiteral("%1 %2 %3").arg(t->Tegenrekening).arg(t->BTWKodeTegenrekening).arg(t->BTWGrootboekTegenrekening)
             : QStringLiteral("-");
}

// Fallback for optional results that have no dedicated overload, rendered through QVariant. The
// non-template overloads above and below win over this template when their types match exactly.
template <typename T> QString tekst(const std::optional<T> &w)
{
    return w ? QVariant::fromValue(*w).toString() : QStringLiteral("-");
}

// Amounts get four decimals; for example 1200 units becomes "1200.0000", as grootboekSaldo
// expects.
QString tekst(const std::optional<Currency> &c)
{
    return c ? c->toPlain(4) : QStringLiteral("-");
}

// Each journal line is rendered as book/period/ISO date/line number, joined by spaces in list
// order, so comparing the strings also checks the order of the lines.
QString tekst(const QList<JournaalRegel> &regels)
{
    QStringList t;
    for (const JournaalRegel &r : regels)
        t << QStringLiteral("%1/%2/%3/%4").arg(r.Dagboek).arg(r.Periode).arg(r.Boekingsdatum.toString(Qt::ISODate)).arg(r.Regelnummer);
    return t.join(u' ');
}

// Wraps journaalLijn and also sets the reference number, which the look-ups treat as the invoice
// number. The optional code marks lines such as "Z" and "P" that the fixture comments call posted.
JournaalRegel lijn(int dagboek, int periode, QDate datum, qint64 nummer, const char *soort, qint64 relatie, qint64 ref,
                   const char *bedrag, const char *kant, const char *code = "")
{
    JournaalRegel r = journaalLijn(dagboek, periode, datum, nummer, soort, relatie, bedrag, kant, code);
    r.Referentienummer = ref;
    return r;
}

// Builds the shared fixture. The same value is loaded into the fake and written to the database,
// so both sides start from identical data.
JournaalOpzet fixture()
{
    JournaalOpzet o = JournaalOpzet::standaard();
    // The tests assert these two settings back as 4 and true.
    o.instellingen.InputAantalDezelfdeRegels = 4;
    o.instellingen.SupplementFacturen = true;
    o.dagboek(2)->InGebruik = true;
    o.dagboek(6)->InputOmschrAutomVullen = true;
    // A debtor invoice 1002/4711 with an odd four-decimal balance and a USD amount, so rounding
    // and foreign-currency fields get compared.
    o.debiteurFacturen << Factuurgegevens{1002, 4711, bedragVan("12.3456"), bedragVan("6.10"), QStringLiteral("USD")};
    // Ledger 1000 gets an opening balance and mutations in periods 1, 3, 4 and 62. Up to period 3
    // this sums to 1000 + 50 + 150 = 1200, while period 62 is reported on its own as 321.
    o.beginbalans.insert(1000, Currency::fromUnits(1000));
    o.mutatie.insert({1000, 1}, Currency::fromUnits(50));
    o.mutatie.insert({1000, 3}, Currency::fromUnits(150));
    o.mutatie.insert({1000, 4}, Currency::fromUnits(7));
    o.mutatie.insert({1000, 62}, Currency::fromUnits(321));
    const QDate jan10(2024, 1, 10), jan31(2024, 1, 31), feb29(2024, 2, 29);
    o.journaal << lijn(3, 1, jan10, 1, "D", 1002, 5000, "10", "D")       // sales, unposted
               << lijn(3, 1, jan31, 1, "D", 1001, 5001, "10", "D", "Z")  // sales, posted
               << lijn(5, 0, QDate(2024, 1, 1), 2, "D", 1001, 5002, "1", "D")
               << lijn(2, 1, jan10, 1, "D", 1001, 4711, "40", "C")       // bank payment
               << lijn(8, 2, feb29, 1, "D", 1001, 4711, "5.5", "D")      // correction
               << lijn(2, 1, jan10, 2, "D", 1001, 4711, "1", "C", "P")   // posted: not counted
               << lijn(3, 1, jan10, 2, "D", 1001, 4711, "3", "C")        // sales book: not counted
               << lijn(42, 1, jan10, 1, "D", 1001, 4711, "3", "C")       // book that does not exist
               << lijn(2, 61, jan10, 3, "D", 1001, 4711, "2", "C")       // period 61
               << lijn(4, 1, jan10, 1, "C", 2001, 9100, "20", "C")
               << lijn(2, 1, jan10, 4, "C", 2001, 9001, "30", "D")
               << lijn(1, 1, jan10, 1, "G", 4000, 0, "10", "D")
               << lijn(1, 2, feb29, 1, "G", 4000, 0, "20", "C")
               << lijn(1, 3, QDate(2024, 3, 5), 1, "G", 4000, 0, "40", "C")
               << lijn(1, 2, QDate(2024, 2, 1), 2, "G", 4000, 0, "99", "C", "Z");
    // Usage for the proposals: VAT accounts of 8000 and contra accounts of creditor 2002.
    for (auto [btw, aantal] : {std::pair{1500, 2}, std::pair{1510, 3}}) {
        // VAT account 1500 is used twice and 1510 three times for relation 8000, so 1510 is the
        // most used. Only the 1500 rows carry contra VAT account 1520.
        for (int i = 0; i < aantal; ++i) {
            JournaalRegel r = lijn(6, 1, jan31, 10 + i, "G", 8000, 0, "1", "D", "Z");
            r.BTWGrootboek = btw;
            r.Tegenrekening = 4600;
            r.BTWGrootboekTegenrekening = btw == 1500 ? 1520 : 0;
            o.journaal << r;
        }
    }
    // Creditor 2002 uses contra account 4000 once and 4600 twice, always in book 4 with VAT code 6
    // and account 1520. The proposal for book 4 is therefore "4600 6 1520", and book 6 has none.
    for (auto [tegen, aantal] : {std::pair{4000, 1}, std::pair{4600, 2}}) {
        for (int i = 0; i < aantal; ++i) {
            JournaalRegel r = lijn(4, 1, jan31, 20 + i, "C", 2002, 9200 + i, "1", "C", "Z");
            r.Tegenrekening = tegen;
            r.BTWKodeTegenrekening = 6;
            r.BTWGrootboekTegenrekening = 1520;
            o.journaal << r;
        }
    }
    return o;
}

} // namespace

// Each test slot asks the database-backed look-ups and the in-memory fake the same question and
// compares the rendered answers. Some slots also pin exact expected values.
class TestJournaalOpzoeken : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void instellingen();
    void stamgegevens();
    void facturen();
    void journaalregels();
    void grootboekSaldo();

private:
    // Owns the test database; m_db reads from it and must not outlive it.
    std::unique_ptr<TestBoekhouding> m_fx;
    std::unique_ptr<JournaalOpzoekenBoekhouding> m_db;
    // In-memory model holding the same fixture as the database.
    JournaalOpzoekenFake m_fake;
};

// Runs before every slot, so each test gets a fresh database. The fixture goes into the fake
// first, is then written to the database, and the reader is built last on the filled database.
void TestJournaalOpzoeken::init()
{
    m_fx = std::make_unique<TestBoekhouding>();
    m_fake.opzet = fixture();
    m_fake.opzet.schrijfNaar(*m_fx);
    m_db = std::make_unique<JournaalOpzoekenBoekhouding>(m_fx->db());
}

void TestJournaalOpzoeken::cleanup()
{
    // The reader is released before the database it was built on.
    m_db.reset();
    m_fx.reset();
}

void TestJournaalOpzoeken::instellingen()
{
    const JournaalInstellingen a = m_db->instellingen();
    const JournaalInstellingen b = m_fake.instellingen();
    QCOMPARE(a.Kalender.Maximumperiode, 12);
    // Periods 61 and 66 lie beyond the maximum period of 12, so out-of-range periods are compared
    // too, with the boolean flag both false and true.
    for (int p : {1, 2, 12, 61, 66}) {
        QCOMPARE(PeriodeDatum(a.Kalender, p, false), PeriodeDatum(b.Kalender, p, false));
        QCOMPARE(PeriodeDatum(a.Kalender, p, true), PeriodeDatum(b.Kalender, p, true));
    }
    QCOMPARE(a.VasteJnpDagboek, 9);
    QCOMPARE(a.PercentageBTW, b.PercentageBTW);
    QCOMPARE(a.GrootboekBTW, b.GrootboekBTW);
    QCOMPARE(a.GrootboekDebiteur, qint64(1300));
    QCOMPARE(a.GrootboekCrediteur, qint64(1600));
    QCOMPARE(a.InputAantalDezelfdeRegels, 4);
    QCOMPARE(a.SupplementFacturen, true);
    QCOMPARE(a.InputFactuurNulBlokkeren, false);
    QCOMPARE(a.AfboekingsbedragDebiteuren, Currency::fromUnits(5));
    QCOMPARE(a.AfboekingsbedragCrediteuren, Currency::fromUnits(5));
}

void TestJournaalOpzoeken::stamgegevens()
{
    // Book 42 does not exist in the fixture, so both sides must render "-" for it.
    for (int d : {1, 2, 6, 7, 9, 42})
        QCOMPARE(tekst(m_db->dagboek(d)), tekst(m_fake.dagboek(d)));
    QStringList a, b;
    // Full book lists are compared as ordered string lists, so ordering must match as well.
    for (const auto &d : m_db->dagboeken())
        a << tekst(std::optional(d));
    for (const auto &d : m_fake.dagboeken())
        b << tekst(std::optional(d));
    QCOMPARE(a, b);
    for (qint64 g : {1000, 4000, 4700, 9999, 7777})
        QCOMPARE(tekst(m_db->grootboekrekening(g)), tekst(m_fake.grootboekrekening(g)));
    // Every relation number is asked for as both debtor and creditor, so a number of the wrong
    // kind must give the same answer on both sides.
    for (qint64 r : {1001, 1003, 2001, 1999})
        for (Relatiesoort s : {Relatiesoort::Debiteur, Relatiesoort::Crediteur})
            QCOMPARE(tekst(m_db->relatie(s, r)), tekst(m_fake.relatie(s, r)));
    for (qint64 k : {10, 20, 30})
        QCOMPARE(tekst(m_db->kostenplaats(k)), tekst(m_fake.kostenplaats(k)));
    QVERIFY(m_db->documentAanwezig(1));
    QVERIFY(!m_db->documentAanwezig(2));
}

void TestJournaalOpzoeken::facturen()
{
    const auto D = Relatiesoort::Debiteur;
    const auto C = Relatiesoort::Crediteur;
    for (auto [s, rel, f] : {std::tuple{D, 1001, 4711}, std::tuple{D, 1002, 4711}, std::tuple{D, 1002, 4800},
                             std::tuple{D, 1001, 4800}, std::tuple{C, 2001, 9001}, std::tuple{C, 1001, 4711}})
        QCOMPARE(tekst(m_db->factuur(s, rel, f)), tekst(m_fake.factuur(s, rel, f)));
    for (auto [s, f] : {std::pair{D, 4711}, std::pair{D, 4800}, std::pair{D, 1}, std::pair{C, 9001}})
        QCOMPARE(tekst(m_db->factuurOpNummer(s, f)), tekst(m_fake.factuurOpNummer(s, f)));
    // The debtor invoice 1001/4711 comes from the standard setup, not from the 1002 invoice added
    // in the fixture.
    QCOMPARE(tekst(m_db->factuurOpNummer(D, 4711)), QStringLiteral("1001/4711 saldo 100.0000 vv 0.0000 "));
    QCOMPARE(tekst(m_db->hoogsteFactuurnummer(D)), QStringLiteral("4800"));
    QCOMPARE(tekst(m_db->hoogsteFactuurnummer(C)), QStringLiteral("9001"));
    // Emptying the creditor invoice table directly checks that the highest number becomes absent
    // instead of zero.
    m_fx->db().voerUit(QStringLiteral("DELETE FROM CrediteurenFacturen"));
    QCOMPARE(tekst(m_db->hoogsteFactuurnummer(C)), QStringLiteral("-"));
}

void TestJournaalOpzoeken::journaalregels()
{
    const auto D = Relatiesoort::Debiteur;
    const auto C = Relatiesoort::Crediteur;
    const QDate jan10(2024, 1, 10), jan31(2024, 1, 31);
    struct Geboekt {
        Relatiesoort soort;
        qint64 factuur;
        int dagboekSoort;
        int dagboek;
        int periode;
        QDate datum;
        qint64 regel;
        const char *verwacht;
    };
    // Each row holds arguments and the expected answer: the book number of an unposted line for
    // that invoice other than the given line, or "-" when none exists.
    const QList<Geboekt> geboekt = {
        {D, 5000, 3, 3, 1, jan31, 5, "3"},     // another batch
        {D, 5000, 3, 3, 1, jan10, 1, "-"},     // the line itself
        {D, 5000, 3, 3, 1, jan31, 1, "3"},     // same number, other date
        {D, 5001, 3, 3, 1, jan10, 9, "-"},     // posted
        {D, 5002, 3, 3, 1, jan10, 9, "5"},     // opening balance book
        {D, 4711, 3, 3, 1, jan10, 9, "3"},     // the sales line among the payments
        {C, 9100, 4, 4, 1, jan31, 1, "4"},
        {C, 5000, 4, 4, 1, jan31, 1, "-"},
    };
    // Each case is checked against the fake and against the literal expectation, so both
    // implementations cannot agree on a wrong answer.
    for (const Geboekt &g : geboekt) {
        const QString db = tekst(m_db->factuurOnverwerktGeboekt(g.soort, g.factuur, g.dagboekSoort, g.dagboek, g.periode,
                                                                g.datum, g.regel));
        QCOMPARE(db, tekst(m_fake.factuurOnverwerktGeboekt(g.soort, g.factuur, g.dagboekSoort, g.dagboek, g.periode, g.datum,
                                                            g.regel)));
        QCOMPARE(db, QLatin1String(g.verwacht));
    }

    // 40,00 paid (C) and 5,50 corrected (D) in bank books; 2,00 more in period 61.
    QCOMPARE(m_db->onverwerktAfgeboekt(D, 1001, 4711, false).toPlain(), QStringLiteral("36.50"));
    // With the flag true, the period-61 line is left out: 36.50 − 2.00 = 34.50.
    QCOMPARE(m_db->onverwerktAfgeboekt(D, 1001, 4711, true).toPlain(), QStringLiteral("34.50"));
    QCOMPARE(m_db->onverwerktAfgeboekt(C, 2001, 9001, false).toPlain(), QStringLiteral("30.00"));
    for (bool onder20 : {false, true})
        for (auto [s, rel, f] : {std::tuple{D, 1001, 4711}, std::tuple{C, 2001, 9001}, std::tuple{D, 1002, 4711}})
            QCOMPARE(m_db->onverwerktAfgeboekt(s, rel, f, onder20), m_fake.onverwerktAfgeboekt(s, rel, f, onder20));

    // 1510 wins with three uses against two for 1500; relation 2000 has no lines, giving "-".
    QCOMPARE(tekst(m_db->meestGebruiktBTWGrootboek(8000)), QStringLiteral("1510"));
    QCOMPARE(tekst(m_db->meestGebruiktBTWGrootboek(2000)), QStringLiteral("-"));
    // Contra account 4600 carries 1520 on four rows, against 0 on three.
    QCOMPARE(tekst(m_db->meestGebruiktBTWGrootboekTegen(4600)), QStringLiteral("1520"));
    QCOMPARE(tekst(m_db->meestGebruiktBTWGrootboekTegen(4600)), tekst(m_fake.meestGebruiktBTWGrootboekTegen(4600)));
    QCOMPARE(tekst(m_db->meestGebruikteTegenrekening(C, 2002, 4)), QStringLiteral("4600 6 1520"));
    QCOMPARE(tekst(m_db->meestGebruikteTegenrekening(C, 2002, 4)), tekst(m_fake.meestGebruikteTegenrekening(C, 2002, 4)));
    QCOMPARE(tekst(m_db->meestGebruikteTegenrekening(C, 2002, 6)), QStringLiteral("-"));

    for (auto [periode, datum] : {std::pair{3, QDate(2024, 3, 31)}, std::pair{2, QDate(2024, 2, 29)},
                                  std::pair{1, QDate(2024, 1, 31)}}) {
        // Book 1 is queried up to the end of periods 3, 2 and 1, comparing the growing prefixes.
        QCOMPARE(tekst(m_db->onverwerkteRegelsVoor(1, periode, datum)), tekst(m_fake.onverwerkteRegelsVoor(1, periode, datum)));
    }
    // The posted period-2 line dated 2024-02-01 is excluded, leaving the three unposted lines in
    // period order.
    QCOMPARE(tekst(m_db->onverwerkteRegelsVoor(1, 3, QDate(2024, 3, 31))),
             QStringLiteral("1/1/2024-01-10/1 1/2/2024-02-29/1 1/3/2024-03-05/1"));
}

void TestJournaalOpzoeken::grootboekSaldo()
{
    // The periods include 0, the 14 past the maximum, and 62 and 66, so the boundary handling has
    // to match.
    for (int p : {0, 1, 2, 3, 12, 14, 62, 66})
        QCOMPARE(tekst(m_db->grootboekSaldo(1000, p)), tekst(m_fake.grootboekSaldo(1000, p)));
    QCOMPARE(tekst(m_db->grootboekSaldo(1000, 3)), QStringLiteral("1200.0000"));
    QCOMPARE(tekst(m_db->grootboekSaldo(1000, 62)), QStringLiteral("321.0000"));
    // Ledger 7777 has no balance in the fixture, so the result is absent rather than zero.
    QCOMPARE(tekst(m_db->grootboekSaldo(7777, 3)), QStringLiteral("-"));
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestJournaalOpzoeken)
#include "tst_journaalopzoeken.moc"

/*
 * Builds an in-memory journal bookkeeping that serves two purposes: JournaalOpzoekenFake answers
 * every JournaalOpzoeken look-up by scanning JournaalOpzet's lists, and schrijfNaar copies the
 * same values into the tables of a TestBoekhouding. A test starts from standaard(), edits the
 * public lists directly, and then either queries the fake or writes the data to the database, so
 * both paths see identical data. The fake keeps no state of its own and reads its opzet on every
 * call, so an edit made between calls is visible to the next look-up. JournaalBoekhouding fixes
 * the order: customise first, write once.
 */
#pragma once
// A small bookkeeping for the journal-entry tests, kept as plain values: it answers
// the entry's look-ups from memory (JournaalOpzoekenFake) and can be written into a
// test bookkeeping (schrijfNaar), so the same fixture checks the rules and the SQL.
//
// standaard() is a calendar year 2024 in twelve months with these books:
//   1 Kas (contra 1000)   2 Bank (contra 1100)   3 Verkoop   4 Inkoop   5 Beginbalans
//   6 Memoriaal           7 Bank USD (contra 1200, rate 2)   8 Bank without contra
//   9 fixed entries (the control record's VasteJnpDagboek)
// and the accounts
//   1000 Kas, 1100 Bank, 1200 Bank USD, 1300 Debiteuren, 1600 Crediteuren,
//   1500/1510 VAT payable high/low (codes 1, 2), 1520/1530 VAT receivable (6, 7),
//   2000 Privé (no VAT), 4000 Kosten (cost type 1, input VAT 6), 4500 Huur (cost type 1),
//   4600 Inkopen (input VAT 6), 4700 Diversen (VAT chosen, proposal 7),
//   8000 Omzet hoog (1), 8100 Omzet laag (2), 9999 obsolete;
// cost centres 10 and 20 (obsolete); debtors 1001 (contra 8000), 1002, 1003
// (obsolete); creditors 2001 (contra 4600), 2002; invoices 4711 of 1001 (open
// 100,00), 4800 of 1002 (50,00), 9001 of creditor 2001 (200,00); document 1.

#include "common/Meldingen.h"
#include "journal/JournaalOpzoeken.h"
#include "journal/JournaalRegel.h"
#include "platform/db/Schema.h"
#include "support/TestBoekhouding.h"

#include <QMap>
#include <algorithm>
#include <functional>

inline Currency bedragVan(const char *tekst)
{
    // Text that parsePlain cannot read yields a default-constructed Currency instead of failing,
    // so a mistyped amount in a test passes silently rather than aborting.
    return Currency::parsePlain(QString::fromLatin1(tekst)).value_or(Currency());
}

// A journal line of a test: batch (day book, period, booking date), line number,
// kind ("G", "D", "C") and account, amount ("12.50") and side, and its code
// ("" open, "Z" posted, "P" printed). A test sets any further field itself.
inline JournaalRegel journaalLijn(int dagboek, int periode, QDate datum, qint64 nummer, const char *soort, qint64 rekening,
                                  const char *bedrag, const char *kant, const char *code = "")
{
    // Only the listed fields are set; all others keep JournaalRegel's defaults.
    JournaalRegel r;
    r.Dagboek = dagboek;
    r.Periode = periode;
    r.Boekingsdatum = datum;
    r.Regelnummer = nummer;
    r.SoortBoeking = QLatin1String(soort);
    r.GrbDebCre = rekening;
    r.Bedrag = bedragVan(bedrag);
    r.DebetCredit = QLatin1String(kant);
    r.KodeVerwerkt = QLatin1String(code);
    return r;
}

// Plain value holder for the whole fixture. The lists are public and unsorted. Look-ups return the
// first element with a matching number, so a duplicate number added by a test is shadowed by the
// earlier entry.
struct JournaalOpzet {
    JournaalInstellingen instellingen;
    QList<Dagboekgegevens> dagboeken;
    QList<Grootboekgegevens> rekeningen;
    QList<Relatiegegevens> debiteuren;
    QList<Relatiegegevens> crediteuren;
    QList<Kostenplaatsgegevens> kostenplaatsen;
    QList<Factuurgegevens> debiteurFacturen;
    QList<Factuurgegevens> crediteurFacturen;
    QList<qint64> documenten;
    QList<JournaalRegel> journaal;
    QMap<qint64, Currency> beginbalans;             // Beginbalans of an account ...
    QMap<std::pair<qint64, int>, Currency> mutatie; // ... and Debet - Credit of (account, period), as Debet

    // Indexes the calendar from 1 to 12 and leaves slot 0 and periods 13 and 14 at their defaults.
    // Each end date is the first day of the next month minus one day, e.g. p = 2 gives 2024-03-01
    // − 1 = 2024-02-29.
    static JournaalOpzet standaard()
    {
        JournaalOpzet o;
        JournaalInstellingen &s = o.instellingen;
        for (int p = 1; p <= 12; ++p) {
            s.Kalender.Begindatum[size_t(p)] = QDate(2024, p, 1);
            s.Kalender.Einddatum[size_t(p)] = QDate(2024, p, 1).addMonths(1).addDays(-1);
        }
        for (int i = 0; i < 6; ++i) {
            // History slots 0..5 hold the years 2023 down to 2018, and schrijfNaar stores them as
            // periods 61..66.
            s.Kalender.BegindatumHistorie[size_t(i)] = QDate(2023 - i, 1, 1);
            s.Kalender.EinddatumHistorie[size_t(i)] = QDate(2023 - i, 12, 31);
        }
        s.Kalender.Maximumperiode = 12;
        s.VasteJnpDagboek = 9;
        s.PercentageBTW = {21.0, 9.0, 0.0, 0.0, 0.0};
        // Index i holds the ledger for VAT code i + 1: slot 0 is code 1 → 1500 and slot 5 is code
        // 6 → 1520. The zero slots leave codes 3–5 and 8–10 without a ledger.
        s.GrootboekBTW = {1500, 1510, 0, 0, 0, 1520, 1530, 0, 0, 0};
        s.GrootboekDebiteur = 1300;
        s.GrootboekCrediteur = 1600;
        s.AfboekingsbedragDebiteuren = Currency::fromUnits(5);
        s.AfboekingsbedragCrediteuren = Currency::fromUnits(5);

        // Appends to o.dagboeken, so the .last() edits that follow apply to whichever book was
        // added just before them.
        const auto dagboek = [&o](int nummer, const char *naam, int soort, qint64 tegen) {
            Dagboekgegevens d;
            d.Nummer = nummer;
            d.Naam = QLatin1String(naam);
            d.Soort = soort;
            d.GrootboekTegen = tegen;
            o.dagboeken << d;
        };
        dagboek(1, "Kas", 1, 1000);
        dagboek(2, "Bank", 2, 1100);
        dagboek(3, "Verkoop", 3, 0);
        dagboek(4, "Inkoop", 4, 0);
        dagboek(5, "Beginbalans", 5, 0);
        dagboek(6, "Memoriaal", 6, 0);
        dagboek(7, "Bank USD", 2, 1200);
        // Must come directly after dagboek(7, …); these three settings make book 7 the only
        // foreign-currency book.
        o.dagboeken.last().VreemdeValuta = true;
        o.dagboeken.last().VreemdeValutaKoers = 2.0;
        o.dagboeken.last().VreemdeValutaOmschrijving = QStringLiteral("USD");
        dagboek(8, "Bank zonder tegenrekening", 2, 0);
        dagboek(9, "Vaste journaalposten", 6, 0);

        const auto rekening = [&o](qint64 nummer, const char *naam, int btw, int btw99, int kostensoort, bool vervallen) {
            // Aggregate order is Nummer, Naam, RekeningSoort, BTWKode, BTWKode99, Kostensoort,
            // Vervallen. Every account gets RekeningSoort "B".
            o.rekeningen << Grootboekgegevens{nummer, QString::fromUtf8(naam), QStringLiteral("B"), btw, btw99, kostensoort,
                                              vervallen};
        };
        rekening(1000, "Kas", 0, 0, 0, false);
        rekening(1100, "Bank", 0, 0, 0, false);
        rekening(1200, "Bank USD", 0, 0, 0, false);
        rekening(1300, "Debiteuren", 0, 0, 0, false);
        rekening(1500, "Af te dragen BTW hoog", 0, 0, 0, false);
        rekening(1510, "Af te dragen BTW laag", 0, 0, 0, false);
        rekening(1520, "Voorbelasting hoog", 0, 0, 0, false);
        rekening(1530, "Voorbelasting laag", 0, 0, 0, false);
        rekening(1600, "Crediteuren", 0, 0, 0, false);
        rekening(2000, "Privé", 0, 0, 0, false);
        rekening(4000, "Kosten", 6, 0, 1, false);
        rekening(4500, "Huur", 0, 0, 1, false);
        rekening(4600, "Inkopen", 6, 0, 0, false);
        rekening(4700, "Diversen", 99, 7, 0, false);
        rekening(8000, "Omzet hoog", 1, 0, 0, false);
        rekening(8100, "Omzet laag", 2, 0, 0, false);
        rekening(9999, "Vervallen", 0, 0, 0, true);

        o.kostenplaatsen << Kostenplaatsgegevens{10, QStringLiteral("Winkel"), false}
                         << Kostenplaatsgegevens{20, QStringLiteral("Oud"), true};
        // Fields in order: number, name, address, postcode, town, contra ledger, VAT code,
        // obsolete.
        o.debiteuren << Relatiegegevens{1001, QStringLiteral("Jansen"), QStringLiteral("Dorpsstraat 1"),
                                        QStringLiteral("1234 AB"), QStringLiteral("Velsterhout"), 8000, 0, false}
                     << Relatiegegevens{1002, QStringLiteral("Pietersen"), {}, {}, {}, 0, 0, false}
                     << Relatiegegevens{1003, QStringLiteral("Weg"), {}, {}, {}, 0, 0, true};
        o.crediteuren << Relatiegegevens{2001, QStringLiteral("Leverancier"), {}, {}, {}, 4600, 0, false}
                      << Relatiegegevens{2002, QStringLiteral("Groothandel"), {}, {}, {}, 0, 0, false};
        // Fields in order: relation, invoice number, open balance, foreign amount, foreign
        // currency label.
        o.debiteurFacturen << Factuurgegevens{1001, 4711, Currency::fromUnits(100), {}, {}}
                           << Factuurgegevens{1002, 4800, Currency::fromUnits(50), {}, {}};
        o.crediteurFacturen << Factuurgegevens{2001, 9001, Currency::fromUnits(200), {}, {}};
        o.documenten << 1;
        return o;
    }

    // Returns a pointer into the list, or nullptr if no book has that number. The pointer is
    // non-const so a test can change a book in place, and it stays valid only while the list is
    // not resized.
    Dagboekgegevens *dagboek(int nummer)
    {
        for (Dagboekgegevens &d : dagboeken)
            if (d.Nummer == nummer)
                return &d;
        return nullptr;
    }
    // Same first-match, pointer-into-list rule as dagboek().
    Grootboekgegevens *rekening(qint64 nummer)
    {
        for (Grootboekgegevens &g : rekeningen)
            if (g.Nummer == nummer)
                return &g;
        return nullptr;
    }

    // Writes the fixture into fx: the control record is updated in place, and every other list
    // becomes inserted rows. It is const and does not clear anything, so calling it twice inserts
    // every row twice.
    void schrijfNaar(TestBoekhouding &fx) const
    {
        const auto lang = [](qint64 n) { return QVariant::fromValue<qlonglong>(n); };
        // Zero-pads to two digits for column suffixes: 3 → "03", giving Begindatum03,
        // PercentageBTW01 and so on.
        const auto twee = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        const JournaalInstellingen &s = instellingen;
        // Column name → value. qint64 values go through lang so they are stored as qlonglong
        // variants, and the two booleans are written as 1/0.
        QVariantMap ctr{{QStringLiteral("Maximumperiode"), s.Kalender.Maximumperiode},
                        {QStringLiteral("VasteJnpDagboek"), s.VasteJnpDagboek},
                        {QStringLiteral("GrootboekDebiteur"), lang(s.GrootboekDebiteur)},
                        {QStringLiteral("GrootboekCrediteur"), lang(s.GrootboekCrediteur)},
                        {QStringLiteral("InputAantalDezelfdeRegels"), s.InputAantalDezelfdeRegels},
                        {QStringLiteral("SupplementFacturen"), s.SupplementFacturen ? 1 : 0},
                        {QStringLiteral("InputFactuurNulBlokkeren"), s.InputFactuurNulBlokkeren ? 1 : 0},
                        {QStringLiteral("AfboekingsbedragDebiteuren"), s.AfboekingsbedragDebiteuren.toVariant()},
                        {QStringLiteral("AfboekingsbedragCrediteuren"), s.AfboekingsbedragCrediteuren.toVariant()}};
        // Periods 13 and 14 are written too, even though standaard() leaves them at their
        // defaults.
        for (int p = 1; p <= 14; ++p) {
            ctr.insert(QStringLiteral("Begindatum") + twee(p), DatumNaarOpslag(s.Kalender.Begindatum[size_t(p)]));
            ctr.insert(QStringLiteral("Einddatum") + twee(p), DatumNaarOpslag(s.Kalender.Einddatum[size_t(p)]));
        }
        for (int i = 0; i < 6; ++i) {
            // History columns take the period number itself with no padding: slot 0 →
            // Begindatum61/Einddatum61, slot 5 → …66.
            ctr.insert(QStringLiteral("Begindatum%1").arg(61 + i), DatumNaarOpslag(s.Kalender.BegindatumHistorie[size_t(i)]));
            ctr.insert(QStringLiteral("Einddatum%1").arg(61 + i), DatumNaarOpslag(s.Kalender.EinddatumHistorie[size_t(i)]));
        }
        for (int i = 0; i < 5; ++i)
            ctr.insert(QStringLiteral("PercentageBTW") + twee(i + 1), s.PercentageBTW[size_t(i)]);
        for (int i = 0; i < 10; ++i)
            ctr.insert(QStringLiteral("GrootboekBTW") + twee(i + 1), lang(s.GrootboekBTW[size_t(i)]));
        // Both lists are filled in the same QMap key order, so the n-th "?" binds the n-th value.
        QStringList sets;
        QVariantList waarden;
        for (auto it = ctr.cbegin(); it != ctr.cend(); ++it) {
            sets << it.key() + QStringLiteral(" = ?");
            waarden << it.value();
        }
        // One UPDATE without WHERE, so it changes whatever control rows already exist in the test
        // database.
        fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ") + sets.join(u','), waarden);

        for (const Dagboekgegevens &d : dagboeken)
            fx.voegToe(QStringLiteral("Dagboeken"),
                       {{"Nummer", d.Nummer}, {"Naam", d.Naam}, {"Soort", d.Soort}, {"GrootboekTegen", lang(d.GrootboekTegen)},
                        {"Rekeningnummer", lang(d.Rekeningnummer)}, {"KodeBank", d.KodeBank},
                        {"GrootboekOnbekend", lang(d.GrootboekOnbekend)}, {"VreemdeValuta", d.VreemdeValuta},
                        {"VreemdeValutaSaldo", QVariant::fromValue(d.VreemdeValutaSaldo)},
                        {"VreemdeValutaKoers", d.VreemdeValutaKoers}, {"VreemdeValutaOmschrijving", d.VreemdeValutaOmschrijving},
                        {"InGebruik", d.InGebruik}, {"InputTerug1eKolom", d.InputTerug1eKolom},
                        {"InputUitschakelenZoekTegen", d.InputUitschakelenZoekTegen},
                        {"InputOmschrAutomVullen", d.InputOmschrAutomVullen}});
        for (const Grootboekgegevens &g : rekeningen) {
            // An account without a beginbalans entry gets a default Currency through QMap::value.
            QVariantMap rij{{"Nummer", lang(g.Nummer)}, {"Naam", g.Naam}, {"RekeningSoort", g.RekeningSoort},
                            {"BTWKode", g.BTWKode}, {"BTWKode99", g.BTWKode99}, {"Kostensoort", g.Kostensoort},
                            {"Vervallen", g.Vervallen}, {"Beginbalans", QVariant::fromValue(beginbalans.value(g.Nummer))}};
            // Scans the whole mutatie map for each account. Periods 1..14 land in DebetNN, e.g.
            // (1300, 3) → Debet03. Periods 61 and up land in SaldoNN, e.g. (1300, 61) → Saldo61.
            // Every other period is dropped without notice.
            for (auto it = mutatie.cbegin(); it != mutatie.cend(); ++it) {
                if (it.key().first == g.Nummer && it.key().second >= 1 && it.key().second <= 14)
                    rij.insert(QStringLiteral("Debet") + twee(it.key().second), QVariant::fromValue(it.value()));
                else if (it.key().first == g.Nummer && it.key().second >= 61)
                    rij.insert(QStringLiteral("Saldo%1").arg(it.key().second), QVariant::fromValue(it.value()));
            }
            fx.voegToe(QStringLiteral("Grootboekrekeningen"), rij);
        }
        for (const Kostenplaatsgegevens &k : kostenplaatsen)
            fx.voegToe(QStringLiteral("Kostenplaatsen"), {{"Nummer", lang(k.Nummer)}, {"Naam", k.Naam}, {"Vervallen", k.Vervallen}});
        // Pairs each table name with a pointer to its list, so debtors and creditors share one
        // column mapping.
        for (const auto &[tabel, lijst] : {std::pair{QStringLiteral("Debiteuren"), &debiteuren},
                                           std::pair{QStringLiteral("Crediteuren"), &crediteuren}}) {
            for (const Relatiegegevens &r : *lijst)
                fx.voegToe(tabel, {{"Nummer", lang(r.Nummer)}, {"Naam", r.Naam}, {"Adres", r.Adres}, {"Postcode", r.Postcode},
                                   {"Plaats", r.Plaats}, {"Grootboekrekening", lang(r.Grootboekrekening)},
                                   {"BTWKode", r.BTWKode}, {"Vervallen", r.Vervallen}});
        }
        // Debtor and creditor invoices differ only in the table name and the relation column name.
        for (const Factuurgegevens &f : debiteurFacturen)
            fx.voegToe(QStringLiteral("DebiteurenFacturen"),
                       {{"Debiteurennummer", lang(f.Relatie)}, {"Factuur", lang(f.Factuur)}, {"Saldo", QVariant::fromValue(f.Saldo)},
                        {"VreemdeValutaBedrag", QVariant::fromValue(f.VreemdeValutaBedrag)},
                        {"VreemdeValutaOmschrijving", f.VreemdeValutaOmschrijving}});
        for (const Factuurgegevens &f : crediteurFacturen)
            fx.voegToe(QStringLiteral("CrediteurenFacturen"),
                       {{"Crediteurennummer", lang(f.Relatie)}, {"Factuur", lang(f.Factuur)}, {"Saldo", QVariant::fromValue(f.Saldo)},
                        {"VreemdeValutaBedrag", QVariant::fromValue(f.VreemdeValutaBedrag)},
                        {"VreemdeValutaOmschrijving", f.VreemdeValutaOmschrijving}});
        for (qint64 d : documenten)
            fx.voegToe(QStringLiteral("Documenten"), {{"Documentnummer", lang(d)}, {"Bestandsnaam", QStringLiteral("factuur.pdf")}});
        for (const JournaalRegel &r : journaal)
            fx.voegToe(QStringLiteral("Journaal"), r.naarOpslag());
    }
};

// Implements every JournaalOpzoeken look-up by linear scans over the public opzet, which starts as
// the standard fixture. Results are copies, so a caller cannot change opzet through them.
class JournaalOpzoekenFake : public JournaalOpzoeken {
public:
    JournaalOpzet opzet = JournaalOpzet::standaard();

    JournaalInstellingen instellingen() override { return opzet.instellingen; }
    std::optional<Dagboekgegevens> dagboek(int nummer) override
    {
        if (const Dagboekgegevens *d = opzet.dagboek(nummer))
            return *d;
        return std::nullopt;
    }
    QList<Dagboekgegevens> dagboeken() override
    {
        // Sorts a copy by number; opzet.dagboeken keeps its insertion order.
        QList<Dagboekgegevens> lijst = opzet.dagboeken;
        std::sort(lijst.begin(), lijst.end(), [](const auto &a, const auto &b) { return a.Nummer < b.Nummer; });
        return lijst;
    }
    std::optional<Grootboekgegevens> grootboekrekening(qint64 nummer) override
    {
        if (const Grootboekgegevens *g = opzet.rekening(nummer))
            return *g;
        return std::nullopt;
    }
    std::optional<Relatiegegevens> relatie(Relatiesoort soort, qint64 nummer) override
    {
        // Any kind other than Debiteur searches the creditor list.
        for (const Relatiegegevens &r : soort == Relatiesoort::Debiteur ? opzet.debiteuren : opzet.crediteuren)
            if (r.Nummer == nummer)
                return r;
        return std::nullopt;
    }
    std::optional<Kostenplaatsgegevens> kostenplaats(qint64 nummer) override
    {
        for (const Kostenplaatsgegevens &k : opzet.kostenplaatsen)
            if (k.Nummer == nummer)
                return k;
        return std::nullopt;
    }
    bool documentAanwezig(qint64 documentnummer) override { return opzet.documenten.contains(documentnummer); }
    std::optional<Factuurgegevens> factuur(Relatiesoort soort, qint64 relatie, qint64 factuur) override
    {
        // Matches relation and invoice number together; factuurOpNummer below ignores the
        // relation.
        for (const Factuurgegevens &f : facturen(soort))
            if (f.Relatie == relatie && f.Factuur == factuur)
                return f;
        return std::nullopt;
    }
    std::optional<Factuurgegevens> factuurOpNummer(Relatiesoort soort, qint64 factuur) override
    {
        // Returns the first invoice with that number from any relation, in list order.
        for (const Factuurgegevens &f : facturen(soort))
            if (f.Factuur == factuur)
                return f;
        return std::nullopt;
    }
    std::optional<qint64> hoogsteFactuurnummer(Relatiesoort soort) override
    {
        std::optional<qint64> hoogste;
        for (const Factuurgegevens &f : facturen(soort))
            hoogste = std::max(hoogste.value_or(f.Factuur), f.Factuur);
        return hoogste;
    }
    // Looks for another unposted line of this relation kind whose Referentienummer is the invoice.
    // The relation number itself is not compared. The line identified by (dagboek, periode,
    // boekingsdatum, regelnummer) is skipped, so a line never finds itself. Returns the book of
    // the first hit, in journal order, whose kind is dagboekSoort or 5. A line in an unknown book
    // has kind 0 and matches only when dagboekSoort is 0.
    std::optional<int> factuurOnverwerktGeboekt(Relatiesoort soort, qint64 factuur, int dagboekSoort, int dagboek, int periode,
                                                const QDate &boekingsdatum, qint64 regelnummer) override
    {
        for (const JournaalRegel &r : opzet.journaal) {
            if (r.SoortBoeking != SoortBoekingVan(soort) || r.Referentienummer != factuur || verwerkt(r))
                continue;
            if (r.Dagboek == dagboek && r.Periode == periode && r.Boekingsdatum == boekingsdatum && r.Regelnummer == regelnummer)
                continue;
            const int s = soortVan(r.Dagboek);
            if (s == dagboekSoort || s == 5)
                return r.Dagboek;
        }
        return std::nullopt;
    }
    // Sums unposted lines of this relation and invoice, optionally only those in periods below 20.
    // Lines in unknown books and in books of kind 3, 4 or 5 are left out.
    Currency onverwerktAfgeboekt(Relatiesoort soort, qint64 relatie, qint64 factuur, bool alleenPeriodeOnder20) override
    {
        Currency som;
        for (const JournaalRegel &r : opzet.journaal) {
            if (r.SoortBoeking != SoortBoekingVan(soort) || r.GrbDebCre != relatie || r.Referentienummer != factuur
                || verwerkt(r) || (alleenPeriodeOnder20 && r.Periode >= 20))
                continue;
            const int s = soortVan(r.Dagboek);
            if (s == 0 || s == 3 || s == 4 || s == 5)
                continue;
            // A line whose side equals the SoortBoekingVan string counts negative, any other side
            // positive. So 30,00 on that side plus 10,00 on the other gives −20,00.
            som += r.DebetCredit == SoortBoekingVan(soort) ? -r.Bedrag : r.Bedrag;
        }
        return som;
    }
    std::optional<qint64> meestGebruiktBTWGrootboek(qint64 grootboekrekening) override
    {
        // Counts every value of BTWGrootboek, 0 included, over "G" lines on that account, posted
        // or not.
        QMap<qint64, int> aantal;
        for (const JournaalRegel &r : opzet.journaal)
            if (r.SoortBoeking == u"G" && r.GrbDebCre == grootboekrekening)
                ++aantal[r.BTWGrootboek];
        return meeste(aantal);
    }
    std::optional<qint64> meestGebruiktBTWGrootboekTegen(qint64 tegenrekening) override
    {
        QMap<qint64, int> aantal;
        // Counts by Tegenrekening alone, over lines of any kind and any posting state.
        for (const JournaalRegel &r : opzet.journaal)
            if (r.Tegenrekening == tegenrekening)
                ++aantal[r.BTWGrootboekTegenrekening];
        return meeste(aantal);
    }
    // Groups lines of this relation, booked in books of the given kind, by (contra account, VAT
    // code, VAT ledger) and proposes the combination seen most often. It returns nullopt when no
    // line matches.
    std::optional<Tegenrekeningvoorstel> meestGebruikteTegenrekening(Relatiesoort soort, qint64 relatie, int dagboekSoort) override
    {
        QMap<std::tuple<qint64, int, qint64>, int> aantal;
        for (const JournaalRegel &r : opzet.journaal)
            if (r.SoortBoeking == SoortBoekingVan(soort) && r.GrbDebCre == relatie && soortVan(r.Dagboek) == dagboekSoort)
                ++aantal[{r.Tegenrekening, r.BTWKodeTegenrekening, r.BTWGrootboekTegenrekening}];
        std::optional<Tegenrekeningvoorstel> beste;
        int meesteAantal = 0;
        for (auto it = aantal.cbegin(); it != aantal.cend(); ++it) { // key order breaks ties
            if (it.value() > meesteAantal) {
                meesteAantal = it.value();
                beste = Tegenrekeningvoorstel{std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key())};
            }
        }
        return beste;
    }
    std::optional<Currency> grootboekSaldo(qint64 rekening, int periode) override
    {
        if (!opzet.rekening(rekening))
            return std::nullopt;
        // History periods 61..66 return the stored value as is, or a default if none is stored.
        // They do not add the begin balance.
        if (periode >= 61 && periode <= 66)
            return opzet.mutatie.value({rekening, periode});
        // For any other period: begin balance plus the mutations of periods 1 up to min(periode,
        // 14). Begin 100, period 1 = 20, period 2 = −5 and periode 2 give 115. Periode 0 or below
        // gives the begin balance alone.
        Currency saldo = opzet.beginbalans.value(rekening);
        for (int k = 1; k <= std::min(periode, 14); ++k)
            saldo += opzet.mutatie.value({rekening, k});
        return saldo;
    }
    QList<JournaalRegel> onverwerkteRegelsVoor(int dagboek, int periodeTm, const QDate &boekingsdatum) override
    {
        QList<JournaalRegel> regels;
        for (const JournaalRegel &r : opzet.journaal)
            if (r.Dagboek == dagboek && r.Periode >= 1 && r.Periode <= periodeTm && !verwerkt(r) && r.Boekingsdatum < boekingsdatum)
                regels << r;
        // Orders by (period, line number). Stable sorting keeps journal order for lines that share
        // both.
        std::stable_sort(regels.begin(), regels.end(), [](const JournaalRegel &a, const JournaalRegel &b) {
            return std::pair(a.Periode, a.Regelnummer) < std::pair(b.Periode, b.Regelnummer);
        });
        return regels;
    }

private:
    // Returns a reference into opzet, valid only while this fake exists. Any kind other than
    // Debiteur gives the creditor invoices.
    const QList<Factuurgegevens> &facturen(Relatiesoort soort) const
    {
        return soort == Relatiesoort::Debiteur ? opzet.debiteurFacturen : opzet.crediteurFacturen;
    }
    // 0 stands for an unknown book, and the callers above treat that value as a kind of its own.
    int soortVan(int dagboek)
    {
        const Dagboekgegevens *d = opzet.dagboek(dagboek);
        return d ? d->Soort : 0;
    }
    // Only "Z" and "P" count as processed; "" and any other code count as open.
    static bool verwerkt(const JournaalRegel &r) { return r.KodeVerwerkt == u"Z" || r.KodeVerwerkt == u"P"; }
    // Returns the key with the highest count. The strict > keeps the first such key in ascending
    // QMap order, so equal counts favour the lowest key: 1520 and 1530 seen twice each give 1520.
    // An empty map gives nullopt.
    static std::optional<qint64> meeste(const QMap<qint64, int> &aantal)
    {
        std::optional<qint64> beste;
        int meesteAantal = 0;
        for (auto it = aantal.cbegin(); it != aantal.cend(); ++it) {
            if (it.value() > meesteAantal) {
                meesteAantal = it.value();
                beste = it.key();
            }
        }
        return beste;
    }
};

// A test bookkeeping holding the standard fixture, changed first by `aanpassen`,
// with every message and question scripted.
struct JournaalBoekhouding {
    // Members are built in declaration order, so fx exists and opzet holds the standard fixture
    // before the constructor body runs.
    MeldingScript script;
    TestBoekhouding fx;
    JournaalOpzet opzet = JournaalOpzet::standaard();

    // aanpassen runs before the one call to schrijfNaar, so its edits reach the database. Edits
    // made to opzet afterwards are not written. An empty function leaves the standard fixture as
    // is.
    explicit JournaalBoekhouding(const std::function<void(JournaalOpzet &)> &aanpassen = {})
    {
        if (aanpassen)
            aanpassen(opzet);
        opzet.schrijfNaar(fx);
    }
};

/*
 * Derives account figures from the bookkeeping's tables: balances and debit/credit totals over a
 * range of the 14 periods or one of the six history balances, budget shares per period, subtotal
 * rows fed by account masks, the capital correction of a column balance, the effect of unposted
 * journal lines on each account, and an account's mutation list. Subtotal updates go through
 * SubtotaalOpbouw: its constructor reads every mask once, each account's figures are added in
 * memory to the rows whose mask it matches, and opslaan writes the touched rows under one
 * savepoint and then refreshes the subtotal cursor. Journal lines are read once into
 * JournaalRegels, which splits each line into roles per account through voorElkEffect and caches
 * the per-account sums on first use. MutatieLijstVullen joins an opening row, the posted mutations
 * and those journal roles into one list.
 */
#include "data/StandKol.h"

#include "common/Bewaarpunt.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Dataset.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Periods run from 1 to 14; arrays indexed by period have LaatstePeriode + 1 slots and never use
// slot 0.
constexpr int LaatstePeriode = 14;

// Column names built once: index k holds the name of period k.
struct Periodevelden {
    std::array<QString, LaatstePeriode + 1> debet;
    std::array<QString, LaatstePeriode + 1> credit;
    std::array<QString, LaatstePeriode + 1> percentage;
    std::array<QString, 6> saldoHistorie; // Saldo61..Saldo66
    Periodevelden()
    {
        // The number is padded to two digits, so period 3 gives "Debet03", "Credit03" and
        // "Percentage03".
        for (int k = 1; k <= LaatstePeriode; ++k) {
            const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            debet[size_t(k)] = QStringLiteral("Debet") + nn;
            credit[size_t(k)] = QStringLiteral("Credit") + nn;
            percentage[size_t(k)] = QStringLiteral("Percentage") + nn;
        }
        for (int j = 0; j < 6; ++j)
            saldoHistorie[size_t(j)] = QStringLiteral("Saldo%1").arg(61 + j);
    }
};

// Built on first use and then shared, so the column names are formatted once for the whole
// program.
const Periodevelden &velden()
{
    static const Periodevelden v;
    return v;
}

// A start period from 61 to 66 selects one stored history balance (Saldo61..Saldo66) in place of a
// range of periods.
bool isHistorie(int periode)
{
    return periode >= 61 && periode <= 66;
}

const Verbinding &boekhouding()
{
    return StandJet().DAODatabaseKalvor;
}

// A field of the control record, read fresh from the database; 0 when there is none.
qint64 controleGetal(const char *veld)
{
    return boekhouding()
        .waarde(QStringLiteral("SELECT %1 FROM Controlebestand ORDER BY rowid LIMIT 1").arg(QLatin1String(veld)))
        .toLongLong();
}

// The subtotal table's cursor shows the new figures the next time it is read.
void subtotaalCursorVernieuwen()
{
    // When the data modules are gone there is no cursor to refresh.
    if (!DataModulesBestaan())
        return;
    Tabel &t = StandJet().TableASub;
    // A cursor being edited is not refreshed, so an edit in progress is not lost; it sees the new
    // figures on its next read.
    if (t.isOpen() && !t.isBewerkend())
        t.ververs();
}

// Compares the first six characters: 'X' in the mask matches any character, anything else must be
// equal. Example: mask "0080XX" against "008012" matches; against "008112" it fails at the fourth
// character. `nummer` needs at least six characters, which MaskerNummer's padding gives.
bool maskerPastOp(const QString &masker, const QString &nummer)
{
    if (masker.size() < 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        const QChar m = masker.at(i);
        if (m != u'X' && m != nummer.at(i))
            return false;
    }
    return true;
}

// Soort of a subtotal row fed by an account of this kind; nullopt leaves it as it is.
std::optional<int> subtotaalSoort(const QString &rekeningSoort)
{
    // "W" gives 1 and "P" gives 2; every other kind, including "B", leaves the row's Soort
    // unchanged.
    if (rekeningSoort == u"W")
        return 1;
    if (rekeningSoort == u"P")
        return 2;
    return std::nullopt;
}

// The figures that one build adds to the subtotal rows, gathered in memory and
// written in one go: a run over a thousand accounts posts each row once.
class SubtotaalOpbouw {
public:
    SubtotaalOpbouw()
    {
        // Every mask is read once per build; the ordering fixes only the order in which the rows
        // are later updated.
        QSqlQuery q = boekhouding().voerUit(QStringLiteral("SELECT rowid, Masker FROM Subtotalen ORDER BY Masker, rowid"));
        while (q.next()) {
            Rij r;
            r.rowid = q.value(0).toLongLong();
            r.masker = q.value(1).toString();
            // Only prefix masks (all 'X' at the end) take over the matched account's number and
            // kind.
            r.prefix = IsPrefixMasker(r.masker);
            // A mask of fewer than six characters matches nothing.
            r.bruikbaar = r.masker.size() >= 6;
            for (int i = 0; r.bruikbaar && i < 6; ++i)
                r.tekens[size_t(i)] = r.masker.at(i).unicode();
            m_rijen.push_back(std::move(r));
        }
    }

    // A positive amount adds to Debet; zero or a negative amount goes to Credit as its absolute
    // value. Every amount also adds, with its sign, to Saldo. Example: -250 adds 250 to Credit and
    // -250 to Saldo.
    void eenKolom(qint64 nummer, const QString &soort, Currency bedrag)
    {
        voorPassende(nummer, [&](Rij &r) {
            if (bedrag > Currency())
                r.debet += bedrag;
            else
                r.credit -= bedrag;
            r.saldo[0] += bedrag;
            if (r.prefix) {
                // With several accounts, the last account passed here is the Narekening written.
                r.narekening = nummer;
                if (const auto s = subtotaalSoort(soort))
                    r.soort = s;
            }
        });
    }

    // The budget build reuses the row's columns: the balance goes to Debet, the period budget to
    // Credit and the annual budget to Saldo2.
    void budget(qint64 nummer, Currency saldo, Currency periodeBudget, Currency begroting)
    {
        voorPassende(nummer, [&](Rij &r) {
            r.debet += saldo;
            r.credit += periodeBudget;
            r.saldo[1] += begroting;
            if (r.prefix)
                r.narekening = nummer;
        });
    }

    // The five column amounts go, one for one, to Saldo and Saldo2..Saldo5.
    void kolommen(qint64 nummer, const QString &soort, const std::array<Currency, 5> &bedragen)
    {
        voorPassende(nummer, [&](Rij &r) {
            for (size_t i = 0; i < 5; ++i)
                r.saldo[i] += bedragen[i];
            if (r.prefix) {
                r.narekening = nummer;
                if (const auto s = subtotaalSoort(soort))
                    r.soort = s;
            }
        });
    }

    void opslaan()
    {
        // All updates of one build run under one savepoint; vrijgeven is reached only after every
        // update has run.
        Bewaarpunt bewaarpunt(boekhouding(), QStringLiteral("subtotalen"));
        // The SQL adds to the stored values rather than replacing them, with NULL taken as 0, so
        // several builds in a row accumulate until the rows are cleared. Narekening and Soort are
        // written only when the build set them (the :zetNa and :zetSoort flags).
        QSqlQuery q = boekhouding().bereid(QStringLiteral(
            "UPDATE Subtotalen SET Debet = COALESCE(Debet, 0) + :debet, Credit = COALESCE(Credit, 0) + :credit, "
            "Saldo = COALESCE(Saldo, 0) + :s1, Saldo2 = COALESCE(Saldo2, 0) + :s2, Saldo3 = COALESCE(Saldo3, 0) + :s3, "
            "Saldo4 = COALESCE(Saldo4, 0) + :s4, Saldo5 = COALESCE(Saldo5, 0) + :s5, "
            "Narekening = CASE WHEN :zetNa THEN :na ELSE Narekening END, "
            "Soort = CASE WHEN :zetSoort THEN :soort ELSE Soort END WHERE rowid = :id"));
        for (const Rij &r : m_rijen) {
            // A row that no account matched is not written at all.
            if (!r.geraakt)
                continue;
            // Amounts are bound as Currency's raw integer, not as a double.
            q.bindValue(QStringLiteral(":debet"), QVariant::fromValue<qlonglong>(r.debet.raw()));
            q.bindValue(QStringLiteral(":credit"), QVariant::fromValue<qlonglong>(r.credit.raw()));
            for (int i = 0; i < 5; ++i)
                q.bindValue(QStringLiteral(":s%1").arg(i + 1), QVariant::fromValue<qlonglong>(r.saldo[size_t(i)].raw()));
            q.bindValue(QStringLiteral(":zetNa"), r.narekening.has_value() ? 1 : 0);
            q.bindValue(QStringLiteral(":na"), QVariant::fromValue<qlonglong>(r.narekening.value_or(0)));
            q.bindValue(QStringLiteral(":zetSoort"), r.soort.has_value() ? 1 : 0);
            q.bindValue(QStringLiteral(":soort"), r.soort.value_or(0));
            q.bindValue(QStringLiteral(":id"), QVariant::fromValue<qlonglong>(r.rowid));
            Uitvoeren(q);
        }
        bewaarpunt.vrijgeven();
        // Only after the write, so the refreshed cursor shows the new figures.
        subtotaalCursorVernieuwen();
    }

private:
    struct Rij {
        qint64 rowid = 0;
        QString masker;
        std::array<char16_t, 6> tekens{}; // its first six characters
        // False for a mask shorter than six characters; such a row is skipped when matching.
        bool bruikbaar = false;
        bool prefix = false;
        // Set as soon as one account matches, which decides whether opslaan writes the row.
        bool geraakt = false;
        Currency debet;
        Currency credit;
        std::array<Currency, 5> saldo{}; // Saldo, Saldo2..Saldo5
        std::optional<qint64> narekening;
        std::optional<int> soort;
    };

    // Calls `bijwerken` for each usable row whose mask matches `nummer`. The account's six
    // characters are worked out once per call, not once per row. Example: account 8012 becomes
    // "008012" and matches rows with masks "0080XX" and "00XXXX".
    template <typename F>
    void voorPassende(qint64 nummer, F &&bijwerken)
    {
        // Every account meets every mask: compared as six characters, as maskerPastOp does.
        const QString n = MaskerNummer(nummer);
        std::array<char16_t, 6> cijfers{};
        for (int i = 0; i < 6; ++i)
            cijfers[size_t(i)] = n.at(i).unicode();
        for (Rij &r : m_rijen) {
            if (!r.bruikbaar)
                continue;
            bool past = true;
            for (size_t i = 0; i < 6 && past; ++i)
                past = r.tekens[i] == u'X' || r.tekens[i] == cijfers[i];
            if (past) {
                r.geraakt = true;
                bijwerken(r);
            }
        }
    }

    std::vector<Rij> m_rijen;
};

// Rows of a dataset that the filter lets through, from its first row.
template <typename F>
void doorloop(Dataset &query, const RijFilter &filter, F &&perRij)
{
    // Starts from the first row and leaves the dataset at its end; an empty filter lets every row
    // through.
    for (query.first(); !query.eof(); query.next()) {
        if (!filter || filter(query))
            perRij(query);
    }
}

} // namespace

// ---- Period balances -------------------------------------------------------

const QStringList &Periodebedragen::kolommen()
{
    // The order of these 35 names (Beginbalans, then Debet and Credit for each period in turn,
    // then Saldo61..Saldo66) is the order both uitRij versions read, so a SELECT built from this
    // list fits them.
    static const QStringList namen = [] {
        QStringList n{QStringLiteral("Beginbalans")};
        for (int k = 1; k <= LaatstePeriode; ++k)
            n << velden().debet[size_t(k)] << velden().credit[size_t(k)];
        for (const QString &h : velden().saldoHistorie)
            n << h;
        return n;
    }();
    return namen;
}

// Reads the 35 amounts from the columns starting at `eerste`, in the order of kolommen().
Periodebedragen Periodebedragen::uitRij(const QSqlQuery &rij, int eerste)
{
    Periodebedragen p;
    int i = eerste;
    const auto volgende = [&rij, &i] { return Currency::fromVariant(rij.value(i++)); };
    p.Beginbalans = volgende();
    for (int k = 1; k <= LaatstePeriode; ++k) {
        p.Debet[size_t(k)] = volgende();
        p.Credit[size_t(k)] = volgende();
    }
    for (Currency &h : p.Saldo)
        h = volgende();
    return p;
}

// Same order as the QSqlQuery version, with amounts read through DirecteOpdracht::bedrag.
Periodebedragen Periodebedragen::uitRij(const DirecteOpdracht &rij, int eerste)
{
    Periodebedragen p;
    int i = eerste;
    p.Beginbalans = rij.bedrag(i++);
    for (int k = 1; k <= LaatstePeriode; ++k) {
        p.Debet[size_t(k)] = rij.bedrag(i++);
        p.Credit[size_t(k)] = rij.bedrag(i++);
    }
    for (Currency &h : p.Saldo)
        h = rij.bedrag(i++);
    return p;
}

// Reads by column name, so the dataset's field order does not matter.
Periodebedragen Periodebedragen::uitDataset(const Dataset &record)
{
    Periodebedragen p;
    p.Beginbalans = record.bedrag(QStringLiteral("Beginbalans"));
    for (int k = 1; k <= LaatstePeriode; ++k) {
        p.Debet[size_t(k)] = record.bedrag(velden().debet[size_t(k)]);
        p.Credit[size_t(k)] = record.bedrag(velden().credit[size_t(k)]);
    }
    for (size_t j = 0; j < p.Saldo.size(); ++j)
        p.Saldo[j] = record.bedrag(velden().saldoHistorie[j]);
    return p;
}

// A history start returns that balance alone and ignores `tm`. Otherwise the start period 0 adds
// the opening balance, and periods from max(van, 1) to min(tm, 14) add debit minus credit.
// Example: van 0, tm 2 gives Beginbalans + (Debet01 - Credit01) + (Debet02 - Credit02). A start
// above 14 that is not a history period, or tm below van, adds no period and gives zero (or only
// the opening balance for van 0).
Currency SaldoPeriode(const Periodebedragen &record, int van, int tm)
{
    if (isHistorie(van))
        return record.Saldo[size_t(van - 61)];
    Currency saldo;
    if (van == 0)
        saldo = record.Beginbalans;
    for (int k = std::max(van, 1); k <= std::min(tm, LaatstePeriode); ++k)
        saldo += record.Debet[size_t(k)] - record.Credit[size_t(k)];
    return saldo;
}

Currency SaldoPeriode(const Dataset &record, int van, int tm)
{
    return SaldoPeriode(Periodebedragen::uitDataset(record), van, tm);
}

// Debit and credit are kept apart: the opening balance or a history balance goes whole to one side
// by its sign, while period columns add to their own sides. Example: Beginbalans -500 with Debet01
// 200 and Credit01 50 gives Debet 200, Credit 550, Saldo -350.
DebetCreditSaldo DebetCreditPeriode(const Periodebedragen &record, int van, int tm)
{
    DebetCreditSaldo r;
    const auto naarZijde = [&r](Currency bedrag) {
        if (bedrag >= Currency())
            r.Debet += bedrag;
        else
            r.Credit += bedrag.abs();
    };
    if (van == 0)
        naarZijde(record.Beginbalans);
    if (isHistorie(van)) {
        naarZijde(record.Saldo[size_t(van - 61)]);
    } else {
        for (int k = std::max(van, 1); k <= std::min(tm, LaatstePeriode); ++k) {
            r.Debet += record.Debet[size_t(k)];
            r.Credit += record.Credit[size_t(k)];
        }
    }
    r.Saldo = r.Debet - r.Credit;
    return r;
}

DebetCreditSaldo DebetCreditPeriode(const Dataset &record, int van, int tm)
{
    return DebetCreditPeriode(Periodebedragen::uitDataset(record), van, tm);
}

// ---- Budget spread ---------------------------------------------------------

Currency StandaardBudgetPercentage(int periode, int aantalPerioden)
{
    // Out-of-range input gives a share of zero.
    if (aantalPerioden < 1 || periode < 1 || periode > aantalPerioden)
        return Currency();
    // Twelve periods get 8.33 each, and every third period gets 8.34: four of 8.34 and eight of
    // 8.33 add up to exactly 100.00.
    if (aantalPerioden == 12)
        return Currency::fromCents(periode % 3 == 0 ? 834 : 833);
    // Whole hundredths: 100 / n cut, the remainder on the last period.
    const int64_t deel = 10000 / aantalPerioden;
    if (periode < aantalPerioden)
        return Currency::fromCents(deel);
    return Currency::fromCents(10000 - deel * (aantalPerioden - 1));
}

Currency BudgetAandeel(const Budgetpercentages *budget, int van, int tm, int aantalPerioden)
{
    // A start from 50 upward, which covers the history periods, always takes the whole budget, 100
    // percent.
    if (van >= 50)
        return Currency::fromUnits(100);
    const int eerste = std::max(van, 1);
    const int laatste = std::min(tm, LaatstePeriode);
    Currency aandeel;
    for (int k = eerste; k <= laatste; ++k)
        aandeel += budget ? (*budget)[size_t(k)] : StandaardBudgetPercentage(k, aantalPerioden);
    return aandeel;
}

namespace {

QString budgetpercentageKolommen()
{
    QStringList kolommen;
    for (int k = 1; k <= LaatstePeriode; ++k)
        kolommen << velden().percentage[size_t(k)];
    return kolommen.join(u',');
}

// Reads Percentage01..Percentage14 from consecutive columns starting at `eerste` into slots 1..14,
// going through double.
Budgetpercentages budgetUitRij(const QSqlQuery &q, int eerste)
{
    Budgetpercentages b{};
    for (int k = 1; k <= LaatstePeriode; ++k)
        b[size_t(k)] = Currency::fromDouble(q.value(eerste + k - 1).toDouble());
    return b;
}

} // namespace

Currency BudgetAandeel(const Dataset &rekening, int van, int tm, int aantalPerioden)
{
    const qint64 budgetKode = rekening.geheel(QStringLiteral("BudgetKode"));
    // An account without a budget code (0) uses the standard spread.
    if (van >= 50 || budgetKode == 0)
        return BudgetAandeel(nullptr, van, tm, aantalPerioden);
    QSqlQuery q = boekhouding().voerUit(
        QStringLiteral("SELECT %1 FROM Budgetten WHERE Nummer = ?").arg(budgetpercentageKolommen()),
        {QVariant::fromValue<qlonglong>(budgetKode)});
    // A budget code that no Budgetten row holds also falls back to the standard spread.
    if (!q.next())
        return BudgetAandeel(nullptr, van, tm, aantalPerioden);
    const Budgetpercentages budget = budgetUitRij(q, 0);
    return BudgetAandeel(&budget, van, tm, aantalPerioden);
}

std::unordered_map<qint64, Budgetpercentages> LeesBudgetpercentages()
{
    std::unordered_map<qint64, Budgetpercentages> budgetten;
    QSqlQuery q = boekhouding().voerUit(QStringLiteral("SELECT Nummer, %1 FROM Budgetten").arg(budgetpercentageKolommen()));
    // With duplicate Nummer values, emplace keeps the first row read.
    while (q.next())
        budgetten.emplace(q.value(0).toLongLong(), budgetUitRij(q, 1));
    return budgetten;
}

double BudgetPercentage(const Dataset &rekening, int van, int tm, int aantalPerioden)
{
    return BudgetAandeel(rekening, van, tm, aantalPerioden).toDouble();
}

// The share is a percentage, so the 64-bit raw values are multiplied in 128 bits, where the
// product cannot overflow. Example: an annual budget of 1200.00 at 8.33 gives 1200 x 8.33 = 9996
// as cents, which is 99.96.
Currency BudgetPeriodeBedrag(Currency jaarbudget, Currency percentage)
{
    // raw * raw is in 10^-8 units of "amount x percent"; / 100 for the percent and
    // / 100 more for whole cents: integer division cuts towards zero.
    const __int128 product = static_cast<__int128>(jaarbudget.raw()) * percentage.raw();
    const __int128 centen = product / (static_cast<__int128>(Currency::Scale) * Currency::Scale);
    return Currency::fromCents(static_cast<int64_t>(centen));
}

// ---- Subtotal masks --------------------------------------------------------

QString MaskerNummer(qint64 rekeningnummer)
{
    // Pads to six digits with leading zeros (8012 becomes "008012"); a longer number stays as it
    // is, and only its first six digits meet a mask.
    QString tekst = QString::number(rekeningnummer);
    if (tekst.size() < 6)
        tekst.prepend(QString(6 - tekst.size(), u'0'));
    return tekst;
}

bool MaskerPast(const QString &masker, qint64 rekeningnummer)
{
    return maskerPastOp(masker, MaskerNummer(rekeningnummer));
}

// True when the mask has no 'X' or when everything from its first 'X' onward is 'X'. Example:
// "0080XX" and "12XX" are prefixes; "0X80XX" is not.
bool IsPrefixMasker(const QString &masker)
{
    const qsizetype p = masker.indexOf(u'X');
    if (p < 0)
        return true;
    return masker.mid(p) == QStringLiteral("XXXXXX").mid(p, masker.size() - p);
}

void SubtotalenLeegmaken()
{
    // Clears the scratch columns, then refreshes the cursor so it does not show the old sums.
    StandJet().QuerySubLeeg();
    subtotaalCursorVernieuwen();
}

// Each of these single-account calls reads every mask and writes once; to feed many accounts, use
// the SubtotalenOpbouwen functions, which collect all accounts before writing.
void SubtotaalBijwerken(qint64 rekeningnummer, const QString &rekeningSoort, Currency bedrag)
{
    SubtotaalOpbouw opbouw;
    opbouw.eenKolom(rekeningnummer, rekeningSoort, bedrag);
    opbouw.opslaan();
}

void SubtotaalBijwerkenBudget(qint64 rekeningnummer, Currency saldo, Currency periodeBudget, Currency begroting)
{
    SubtotaalOpbouw opbouw;
    opbouw.budget(rekeningnummer, saldo, periodeBudget, begroting);
    opbouw.opslaan();
}

void SubtotaalBijwerkenKolommen(qint64 rekeningnummer, const QString &rekeningSoort,
                                const std::array<Currency, 5> &kolommen)
{
    SubtotaalOpbouw opbouw;
    opbouw.kolommen(rekeningnummer, rekeningSoort, kolommen);
    opbouw.opslaan();
}

void SubtotalenOpbouwen(const std::vector<SubtotaalRekening> &rekeningen)
{
    // The balance-sheet accounts ("B") are totalled first, because the capital account takes the
    // correction from the whole set.
    Currency totaalBalans;
    for (const SubtotaalRekening &r : rekeningen) {
        if (r.RekeningSoort == u"B")
            totaalBalans += r.Saldo;
    }
    const qint64 kapitaal = controleGetal("GrootboekKapitaal");
    SubtotaalOpbouw opbouw;
    for (const SubtotaalRekening &r : rekeningen)
        opbouw.eenKolom(r.Nummer, r.RekeningSoort, r.Nummer == kapitaal ? r.Saldo - totaalBalans : r.Saldo);
    opbouw.opslaan();
}

void SubtotalenOpbouwenBudget(const std::vector<SubtotaalRekeningBudget> &rekeningen)
{
    SubtotaalOpbouw opbouw;
    for (const SubtotaalRekeningBudget &r : rekeningen)
        opbouw.budget(r.Nummer, r.Saldo, r.PeriodeBudget, r.Begroting);
    opbouw.opslaan();
}

void SubtotalenOpbouwenKolommen(const std::vector<SubtotaalRekeningKolommen> &rekeningen)
{
    // The same capital correction as above, done per column over the five columns.
    std::array<Currency, 5> totaalBalans{};
    for (const SubtotaalRekeningKolommen &r : rekeningen) {
        if (r.RekeningSoort == u"B") {
            for (size_t i = 0; i < 5; ++i)
                totaalBalans[i] += r.Kolom[i];
        }
    }
    const qint64 kapitaal = controleGetal("GrootboekKapitaal");
    SubtotaalOpbouw opbouw;
    for (const SubtotaalRekeningKolommen &r : rekeningen) {
        std::array<Currency, 5> kolom = r.Kolom;
        if (r.Nummer == kapitaal) {
            for (size_t i = 0; i < 5; ++i)
                kolom[i] -= totaalBalans[i];
        }
        opbouw.kolommen(r.Nummer, r.RekeningSoort, kolom);
    }
    opbouw.opslaan();
}

void SubtotalenOpbouwen(Dataset &query, const RijFilter &filter)
{
    std::vector<SubtotaalRekening> rekeningen;
    // The Dis columns are read from each row the filter passes; the dataset ends at its last row.
    doorloop(query, filter, [&](const Dataset &d) {
        rekeningen.push_back({d.geheel(QStringLiteral("Nummer")), d.tekst(QStringLiteral("RekeningSoort")),
                              d.bedrag(QStringLiteral("DisSaldo"))});
    });
    SubtotalenOpbouwen(rekeningen);
}

void SubtotalenOpbouwenBudget(Dataset &query, const RijFilter &filter)
{
    std::vector<SubtotaalRekeningBudget> rekeningen;
    doorloop(query, filter, [&](const Dataset &d) {
        rekeningen.push_back({d.geheel(QStringLiteral("Nummer")), d.bedrag(QStringLiteral("DisSaldo")),
                              d.bedrag(QStringLiteral("DisPeriodeBudget")), d.bedrag(QStringLiteral("Begroting"))});
    });
    SubtotalenOpbouwenBudget(rekeningen);
}

void SubtotalenOpbouwenKolommen(Dataset &query, const RijFilter &filter)
{
    std::vector<SubtotaalRekeningKolommen> rekeningen;
    doorloop(query, filter, [&](const Dataset &d) {
        SubtotaalRekeningKolommen r;
        r.Nummer = d.geheel(QStringLiteral("Nummer"));
        r.RekeningSoort = d.tekst(QStringLiteral("RekeningSoort"));
        for (size_t i = 0; i < 5; ++i)
            r.Kolom[i] = d.bedrag(QStringLiteral("calcBedragKolom0%1").arg(i + 1));
        rekeningen.push_back(std::move(r));
    });
    SubtotalenOpbouwenKolommen(rekeningen);
}

// ---- Column balance totals and the capital correction ----------------------

KapitaalCorrectie KapitaalrekeningCorrigeren(Currency debet, Currency credit, Currency kapitaalmutatie,
                                             KolommenbalansTotalen &totalen)
{
    // `x` is the capital account's corrected balance. A non-negative x replaces the account's
    // debit in the debit total and takes its credit out of the credit total; a negative x does the
    // same the other way round. Example: debit 0, credit 800 and a mutation of -300 give x = -500,
    // so the correction is credit 500 and the credit total loses 800 and gains 500.
    const Currency x = debet - credit - kapitaalmutatie;
    KapitaalCorrectie c;
    if (x >= Currency()) {
        c.BalansDebet = x;
        totalen.BalansDebet = totalen.BalansDebet - debet + x;
        totalen.BalansCredit -= credit;
    } else {
        c.BalansCredit = -x;
        totalen.BalansDebet -= debet;
        totalen.BalansCredit = totalen.BalansCredit - credit - x;
    }
    return c;
}

// ---- Unposted journal lines ------------------------------------------------

Controlerekeningen Controlerekeningen::uitControlebestand()
{
    Controlerekeningen c;
    // Only the first control row by rowid is read; with no row the fields keep their initial
    // values.
    QSqlQuery q = boekhouding().voerUit(
        QStringLiteral("SELECT GrootboekDebiteur, GrootboekCrediteur, GrootboekDebiteurAfboeking, "
                       "GrootboekCrediteurAfboeking FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        c.GrootboekDebiteur = q.value(0).toLongLong();
        c.GrootboekCrediteur = q.value(1).toLongLong();
        c.GrootboekDebiteurAfboeking = q.value(2).toLongLong();
        c.GrootboekCrediteurAfboeking = q.value(3).toLongLong();
    }
    return c;
}

JournaalEffectRegel JournaalEffectRegel::uitDataset(const Dataset &d)
{
    JournaalEffectRegel r;
    r.SoortBoeking = d.tekst(QStringLiteral("SoortBoeking"));
    r.GrbDebCre = d.geheel(QStringLiteral("GrbDebCre"));
    r.DebetCredit = d.tekst(QStringLiteral("DebetCredit"));
    r.Bedrag = d.bedrag(QStringLiteral("Bedrag"));
    r.BTWBedrag = d.bedrag(QStringLiteral("BTWBedrag"));
    r.BTWGrootboek = d.geheel(QStringLiteral("BTWGrootboek"));
    r.Tegenrekening = d.geheel(QStringLiteral("Tegenrekening"));
    r.BTWBedragTegenrekening = d.bedrag(QStringLiteral("BTWBedragTegenrekening"));
    r.BTWGrootboekTegenrekening = d.geheel(QStringLiteral("BTWGrootboekTegenrekening"));
    r.Afboeking = d.bedrag(QStringLiteral("Afboeking"));
    r.Referentiedatum = d.datum(QStringLiteral("Referentiedatum"));
    r.Dagboek = int(d.geheel(QStringLiteral("Dagboek")));
    r.Periode = int(d.geheel(QStringLiteral("Periode")));
    r.Omschrijving = d.tekst(QStringLiteral("Omschrijving"));
    r.Referentienummer = d.geheel(QStringLiteral("Referentienummer"));
    r.Kostenplaats = d.geheel(QStringLiteral("Kostenplaats"));
    r.Documentnummer = d.geheel(QStringLiteral("Documentnummer"));
    return r;
}

// The 17 columns in the order uitRij reads them, so a query that selects this list fits uitRij.
const QStringList &JournaalEffectRegel::kolommen()
{
    static const QStringList namen{QStringLiteral("SoortBoeking"), QStringLiteral("GrbDebCre"), QStringLiteral("DebetCredit"),
                                   QStringLiteral("Bedrag"), QStringLiteral("BTWBedrag"), QStringLiteral("BTWGrootboek"),
                                   QStringLiteral("Tegenrekening"), QStringLiteral("BTWBedragTegenrekening"),
                                   QStringLiteral("BTWGrootboekTegenrekening"), QStringLiteral("Afboeking"),
                                   QStringLiteral("Referentiedatum"), QStringLiteral("Dagboek"), QStringLiteral("Periode"),
                                   QStringLiteral("Omschrijving"), QStringLiteral("Referentienummer"),
                                   QStringLiteral("Kostenplaats"), QStringLiteral("Documentnummer")};
    return namen;
}

JournaalEffectRegel JournaalEffectRegel::uitRij(const DirecteOpdracht &rij, int eerste)
{
    // As a cursor over Journaal reads them: texts as stored, whole numbers with a
    // real rounded, amounts and dates in their stored forms.
    const auto geheel = [&rij](int k) {
        const QVariant w = rij.waarde(k);
        // A whole-number column stored as a real is rounded (12.5 becomes 13) rather than cut, as
        // a cursor reading it would give.
        return w.typeId() == QMetaType::Double ? qint64(std::llround(w.toDouble())) : w.toLongLong();
    };
    const auto tekst = [&rij](int k) { return rij.waarde(k).toString(); };
    int i = eerste;
    JournaalEffectRegel r;
    r.SoortBoeking = tekst(i++);
    r.GrbDebCre = geheel(i++);
    r.DebetCredit = tekst(i++);
    r.Bedrag = rij.bedrag(i++);
    r.BTWBedrag = rij.bedrag(i++);
    r.BTWGrootboek = geheel(i++);
    r.Tegenrekening = geheel(i++);
    r.BTWBedragTegenrekening = rij.bedrag(i++);
    r.BTWGrootboekTegenrekening = geheel(i++);
    r.Afboeking = rij.bedrag(i++);
    r.Referentiedatum = rij.datum(i++);
    r.Dagboek = int(geheel(i++));
    r.Periode = int(geheel(i++));
    r.Omschrijving = tekst(i++);
    r.Referentienummer = geheel(i++);
    r.Kostenplaats = geheel(i++);
    r.Documentnummer = geheel(i++);
    return r;
}

namespace {

// Hands every role the line plays for the account to `effect`, in the order of
// JournaalRol: what JournaalEffecten lists and what an index adds up.
template <typename F>
void voorElkEffect(const JournaalEffectRegel &regel, qint64 rekening, const Controlerekeningen &controle,
                   Afboekingen afboekingen, F &&effect)
{
    // One line can hand the same account several roles (for example main and contra when both name
    // it), and each role is passed on separately.
    const bool afboekingTelt = afboekingen == Afboekingen::Meetellen;
    // The line's own side is debit only for "D"; the contra side is debit only for "C".
    const bool regelDebet = regel.DebetCredit == u"D";
    const bool tegenDebet = regel.DebetCredit == u"C";
    const QString &soort = regel.SoortBoeking;

    // The main account is the debtor or creditor collective account for "D" or "C" lines, and the
    // line's own account for "G" lines.
    const bool hoofd = (soort == u"D" && rekening == controle.GrootboekDebiteur)
        || (soort == u"C" && rekening == controle.GrootboekCrediteur) || (soort == u"G" && rekening == regel.GrbDebCre);
    if (hoofd)
        effect(JournaalEffect{JournaalRol::Hoofd, regelDebet,
                              regel.Bedrag - regel.BTWBedrag + (afboekingTelt ? regel.Afboeking : Currency())});
    if (rekening == regel.Tegenrekening)
        effect(JournaalEffect{JournaalRol::Tegen, tegenDebet, regel.Bedrag - regel.BTWBedragTegenrekening});
    if (rekening == regel.BTWGrootboek)
        effect(JournaalEffect{JournaalRol::BTW, regelDebet, regel.BTWBedrag});
    if (rekening == regel.BTWGrootboekTegenrekening)
        effect(JournaalEffect{JournaalRol::BTWTegen, tegenDebet, regel.BTWBedragTegenrekening});

    if (afboekingTelt && !regel.Afboeking.isZero()) {
        // A write-off lands opposite the collective account: +Afboeking on a
        // credit line, -Afboeking on a debit line.
        const bool afboekingDebet = (regel.DebetCredit == u"C" && regel.Afboeking > Currency())
            || (regel.DebetCredit == u"D" && regel.Afboeking < Currency());
        if (soort == u"D" && rekening == controle.GrootboekDebiteurAfboeking)
            effect(JournaalEffect{JournaalRol::AfboekingDebiteur, afboekingDebet, regel.Afboeking.abs()});
        if (soort == u"C" && rekening == controle.GrootboekCrediteurAfboeking)
            effect(JournaalEffect{JournaalRol::AfboekingCrediteur, afboekingDebet, regel.Afboeking.abs()});
    }
}

} // namespace

// The roles the line plays for one account, in voorElkEffect's order; empty when the account plays
// none.
std::vector<JournaalEffect> JournaalEffecten(const JournaalEffectRegel &regel, qint64 rekening,
                                             const Controlerekeningen &controle, Afboekingen afboekingen)
{
    std::vector<JournaalEffect> effecten;
    voorElkEffect(regel, rekening, controle, afboekingen, [&effecten](const JournaalEffect &e) { effecten.push_back(e); });
    return effecten;
}

JournaalRegels::JournaalRegels(Dataset &journaal, Controlerekeningen controle) : m_controle(controle)
{
    // Reads every journal row from the first; the dataset ends at its end.
    for (journaal.first(); !journaal.eof(); journaal.next())
        m_regels.push_back(JournaalEffectRegel::uitDataset(journaal));
}

// A new set with only the lines whose period lies from `van` to `tm` inclusive, keeping the same
// control accounts.
JournaalRegels JournaalRegels::vanPerioden(int van, int tm) const
{
    std::vector<JournaalEffectRegel> binnen;
    for (const JournaalEffectRegel &r : m_regels) {
        if (r.Periode >= van && r.Periode <= tm)
            binnen.push_back(r);
    }
    return JournaalRegels(std::move(binnen), m_controle);
}

// Every account the line can play a role for, each once (-1 for none).
std::array<qint64, 6> JournaalRegels::kandidaten(const JournaalEffectRegel &regel) const
{
    const Controlerekeningen &c = m_controle;
    // Any kind other than "G", "D" or "C" has no main account (-1).
    const qint64 hoofd = regel.SoortBoeking == u"G" ? regel.GrbDebCre
        : regel.SoortBoeking == u"D"                 ? c.GrootboekDebiteur
        : regel.SoortBoeking == u"C"                 ? c.GrootboekCrediteur
                                                     : -1;
    std::array<qint64, 6> k{hoofd, regel.Tegenrekening, regel.BTWGrootboek, regel.BTWGrootboekTegenrekening,
                            c.GrootboekDebiteurAfboeking, c.GrootboekCrediteurAfboeking};
    // Sorting brings equal accounts next to each other; each earlier copy is then set to -1.
    // Example: {400, 8000, 1600, 400, 1300, 1400} becomes {-1, 400, 1300, 1400, 1600, 8000}.
    // Without this, optellen would add a line's effects twice for an account named in two fields.
    std::sort(k.begin(), k.end());
    for (size_t i = 1; i < k.size(); ++i) {
        if (k[i] == k[i - 1])
            k[i - 1] = -1;
    }
    return k;
}

JournaalRegels::Bedragen JournaalRegels::optellen(Afboekingen afboekingen) const
{
    Bedragen som;
    for (const JournaalEffectRegel &regel : m_regels) {
        for (const qint64 rekening : kandidaten(regel)) {
            if (rekening < 0)
                continue;
            // voorElkEffect tests every field itself, so one call per distinct account counts each
            // role exactly once.
            voorElkEffect(regel, rekening, m_controle, afboekingen,
                          [&som, rekening](const JournaalEffect &e) { som[rekening] += e.getekend(); });
        }
    }
    return som;
}

// Built on the first call and kept; later calls return the cached index.
const JournaalRegels::Index &JournaalRegels::index() const
{
    if (m_index)
        return *m_index;
    Index ix;
    const Controlerekeningen &c = m_controle;
    // The cached sums include write-offs; the sums without them are kept apart in
    // m_zonderAfboeking.
    ix.bedrag = optellen(Afboekingen::Meetellen);
    bool afboekingAanwezig = false;
    for (const JournaalEffectRegel &regel : m_regels) {
        const qint64 hoofd = regel.SoortBoeking == u"G" ? regel.GrbDebCre
            : regel.SoortBoeking == u"D"                 ? c.GrootboekDebiteur
            : regel.SoortBoeking == u"C"                 ? c.GrootboekCrediteur
                                                         : -1;
        if (hoofd >= 0)
            ix.aanwezig.insert(hoofd);
        // Contra and VAT accounts are listed as they stand, so an account can be listed while its
        // sum is zero.
        ix.aanwezig.insert(regel.Tegenrekening);
        ix.aanwezig.insert(regel.BTWGrootboek);
        ix.aanwezig.insert(regel.BTWGrootboekTegenrekening);
        if ((regel.SoortBoeking == u"D" || regel.SoortBoeking == u"C") && !regel.Afboeking.isZero())
            afboekingAanwezig = true;
    }
    // Either write-off account is listed as soon as any relation line writes off.
    if (afboekingAanwezig) {
        ix.aanwezig.insert(c.GrootboekDebiteurAfboeking);
        ix.aanwezig.insert(c.GrootboekCrediteurAfboeking);
    }
    m_index = std::move(ix);
    return *m_index;
}

Currency JournaalRegels::bedragRekening(qint64 rekening, Afboekingen afboekingen) const
{
    // The sums without write-offs are worked out only when first asked for, then kept.
    if (afboekingen == Afboekingen::Weglaten && !m_zonderAfboeking)
        m_zonderAfboeking = optellen(Afboekingen::Weglaten);
    const Bedragen &bedragen = afboekingen == Afboekingen::Meetellen ? index().bedrag : *m_zonderAfboeking;
    const auto it = bedragen.find(rekening);
    // An account no line touches gives zero.
    return it == bedragen.end() ? Currency() : it->second;
}

bool JournaalRegels::rekeningAanwezig(qint64 rekening) const
{
    return index().aanwezig.count(rekening) > 0;
}

// Reads the whole journal for each call; for repeated lookups, keep one JournaalRegels.
Currency JournaalBedragRekening(Dataset &journaal, qint64 rekening)
{
    return JournaalRegels(journaal).bedragRekening(rekening);
}

bool JournaalRekeningAanwezig(Dataset &journaal, qint64 rekening)
{
    return JournaalRegels(journaal).rekeningAanwezig(rekening);
}

// ---- An account's mutation list --------------------------------------------

namespace {

MutatieLijstRegel mutatieRegel(const Dataset &m, qint64 rekening)
{
    MutatieLijstRegel r;
    r.Grootboekrekening = rekening;
    r.Referentiedatum = m.datum(QStringLiteral("Referentiedatum"));
    r.Dagboek = int(m.geheel(QStringLiteral("Dagboek")));
    r.GrootboekTegen = m.geheel(QStringLiteral("GrootboekTegen"));
    r.Kostenplaats = m.geheel(QStringLiteral("Kostenplaats"));
    r.Periode = int(m.geheel(QStringLiteral("Periode")));
    r.Omschrijving = m.tekst(QStringLiteral("Omschrijving"));
    r.Referentienummer = m.geheel(QStringLiteral("Referentienummer"));
    r.Documentnummer = m.geheel(QStringLiteral("Documentnummer"));
    r.Bedrag = m.bedrag(QStringLiteral("Bedrag"));
    r.DebetCredit = m.tekst(QStringLiteral("DebetCredit"));
    // The mutation's rowid is filled only when the dataset carries that column.
    if (m.heeftVeld(QLatin1String(MutatieRowidVeld)))
        r.Mutatie = m.geheel(QLatin1String(MutatieRowidVeld));
    // Only "D" fills the debit column; any other value counts as credit.
    if (r.DebetCredit == u"D")
        r.Debet = r.Bedrag;
    else
        r.Credit = r.Bedrag;
    r.Verwerkt = true;
    return r;
}

// The row of one role of an unposted line.
MutatieLijstRegel journaalRegel(const JournaalEffectRegel &regel, const JournaalEffect &e, qint64 rekening,
                                const Controlerekeningen &controle)
{
    MutatieLijstRegel r;
    r.Grootboekrekening = rekening;
    r.Referentiedatum = regel.Referentiedatum;
    r.Dagboek = regel.Dagboek;
    r.Periode = regel.Periode;
    r.Omschrijving = regel.Omschrijving;
    r.Referentienummer = regel.Referentienummer;
    r.Documentnummer = regel.Documentnummer;
    r.Verwerkt = false;
    r.Bedrag = e.Bedrag;
    if (e.Debet)
        r.Debet = e.Bedrag;
    else
        r.Credit = e.Bedrag;
    const QString zijde = e.Debet ? QStringLiteral("D") : QStringLiteral("C");
    // The account on the other side of the line: its own account, or the
    // collective account of its relation.
    const qint64 hoofdrekening = regel.SoortBoeking == u"G" ? regel.GrbDebCre
        : regel.SoortBoeking == u"D"                        ? controle.GrootboekDebiteur
                                                            : controle.GrootboekCrediteur;
    switch (e.Rol) {
    case JournaalRol::Hoofd:
    case JournaalRol::BTW:
        // Main and VAT roles are on the line's own side, with the line's contra account and cost
        // centre.
        r.GrootboekTegen = regel.Tegenrekening;
        r.Kostenplaats = regel.Kostenplaats;
        r.DebetCredit = regel.DebetCredit;
        break;
    case JournaalRol::Tegen:
    case JournaalRol::BTWTegen:
        r.GrootboekTegen = hoofdrekening;
        // Contra roles point back at the main account and take the opposite side: "C" becomes "D",
        // anything else "C".
        r.DebetCredit = regel.DebetCredit == u"C" ? QStringLiteral("D") : QStringLiteral("C");
        break;
    case JournaalRol::AfboekingDebiteur:
        r.GrootboekTegen = controle.GrootboekDebiteur;
        // A write-off row takes the side of the effect and points at the matching collective
        // account.
        r.DebetCredit = zijde;
        break;
    case JournaalRol::AfboekingCrediteur:
        r.GrootboekTegen = controle.GrootboekCrediteur;
        r.DebetCredit = zijde;
        break;
    }
    return r;
}

} // namespace

void MutatieLijstVullen(const Dataset &rekening, MutatieLijst &lijst, Dataset &mutaties, bool verdichten,
                        bool journalenOpnemen, int tm, int van, qint64 rekeningnummer, const JournaalRegels &journaal)
{
    // The period columns give the full totals; the listed mutations are subtracted from them to
    // get the opening row.
    const DebetCreditSaldo totaal = DebetCreditPeriode(rekening, van, tm);

    MutatieLijst geboekt;
    Currency debet;
    Currency credit;
    for (mutaties.first(); !mutaties.eof(); mutaties.next()) {
        geboekt.push_back(mutatieRegel(mutaties, rekeningnummer));
        if (geboekt.back().DebetCredit == u"D")
            debet += geboekt.back().Bedrag;
        else
            credit += geboekt.back().Bedrag;
    }

    // What the period columns hold beyond the listed mutations.
    MutatieLijstRegel opening;
    opening.Grootboekrekening = rekeningnummer;
    opening.Omschrijving = QStringLiteral("Vorig subtotaal");
    opening.Verwerkt = true;
    // Below 20 the opening row keeps debit and credit apart; from 20 on it shows one net amount on
    // its own side. Example: totals D 1000 and C 400 with listed D 700 and C 100 give an opening
    // of D 300 and C 300 below 20, and no opening row from 20 on, since 1000 - 400 - 700 + 100 =
    // 0.
    if (van < 20) {
        opening.Debet = totaal.Debet - debet;
        opening.Credit = totaal.Credit - credit;
    } else {
        const Currency netto = totaal.Debet - totaal.Credit - debet + credit;
        if (netto >= Currency())
            opening.Debet = netto;
        else
            opening.Credit = netto.abs();
    }

    lijst.clear();
    // An opening row with nothing on either side is left out.
    if (!opening.Debet.isZero() || !opening.Credit.isZero())
        lijst.push_back(opening);
    lijst.insert(lijst.end(), geboekt.begin(), geboekt.end());
    if (!journalenOpnemen)
        return;

    const Controlerekeningen &controle = journaal.controle();
    // Condensed, all roles of all journal lines become at most two unposted rows: one debit total
    // and one credit total, each only when above zero.
    if (verdichten) {
        Currency totaalDebet;
        Currency totaalCredit;
        // Journal lines are taken as passed in; this function does no period filtering of its own.
        for (const JournaalEffectRegel &regel : journaal.regels()) {
            for (const JournaalEffect &e : JournaalEffecten(regel, rekeningnummer, controle))
                (e.Debet ? totaalDebet : totaalCredit) += e.Bedrag;
        }
        const auto verdicht = [&](Currency d, Currency c) {
            MutatieLijstRegel r;
            r.Grootboekrekening = rekeningnummer;
            r.Omschrijving = QStringLiteral("Verdichte boekingen");
            r.Debet = d;
            r.Credit = c;
            r.Verwerkt = false;
            lijst.push_back(r);
        };
        if (totaalDebet > Currency())
            verdicht(totaalDebet, Currency());
        if (totaalCredit > Currency())
            verdicht(Currency(), totaalCredit);
        return;
    }
    for (const JournaalEffectRegel &regel : journaal.regels()) {
        for (const JournaalEffect &e : JournaalEffecten(regel, rekeningnummer, controle))
            lijst.push_back(journaalRegel(regel, e, rekeningnummer, controle));
    }
}

void MutatieLijstVullen(const Dataset &rekening, MutatieLijst &lijst, Dataset &mutaties, bool verdichten,
                        bool journalenOpnemen, int tm, int van, qint64 rekeningnummer, Dataset *journaal)
{
    // Asking for journal lines without a journal dataset throws rather than silently leaving them
    // out.
    if (journalenOpnemen && !journaal)
        throw EDAOError(QStringLiteral("Geen journaal voor de mutatielijst van rekening %1").arg(rekeningnummer));
    // Without journal lines an empty set is passed, and the journal dataset is never read.
    const JournaalRegels regels = journalenOpnemen ? JournaalRegels(*journaal) : JournaalRegels();
    MutatieLijstVullen(rekening, lijst, mutaties, verdichten, journalenOpnemen, tm, van, rekeningnummer, regels);
}

/*
 * Builds the VAT return of a VAT period from ledger balances, keeps it in BTWtotalen and marks a
 * period as processed. Each ledger account's BTWVraag code maps through CodeTabel to a box and a
 * sign, and AangifteGrootboekLezen sums balances per code up to the booking period.
 * BtwAangifte::AangifteBerekenen subtracts the returns stored for earlier periods, takes the boxes
 * with own input from the stored return, and rounds. Instellen must run first, since the calendar,
 * type and rates it reads drive the other methods. GegevensAfsluiten saves a draft;
 * DefinitiefVerwerken saves and raises BTWPeriodeVerwerkt in one transaction.
 */
#include "vat_assets_closing/BtwAangifte.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// One code of CodeTabel: the BTWVraag text, the box index it feeds and the sign applied to its
// balance.
struct CodeRegel {
    const char *code;
    int index;
    int teken;
};

// With the minus sign a credit balance counts positive (supplies made, VAT charged).
constexpr CodeRegel CodeTabel[] = {
    {"1AW", Vak::W1A, -1}, {"1AB", Vak::B1A, -1}, {"1BW", Vak::W1B, -1}, {"1BB", Vak::B1B, -1},
    {"1CW", Vak::W1C, -1}, {"1CB", Vak::B1C, -1}, {"1DW", Vak::W1D, -1}, {"1DB", Vak::B1D, -1},
    {"1EW", Vak::W1E, -1}, {"1EB", Vak::B1E, -1}, {"2AW", Vak::W2A, +1}, {"2AB", Vak::B2A, +1},
    {"3AW", Vak::W3A, -1}, {"3BW", Vak::W3B, -1}, {"3CW", Vak::W3C, -1}, {"4AW", Vak::W4A, +1},
    {"4AB", Vak::B4A, +1}, {"4BW", Vak::W4B, +1}, {"4BB", Vak::B4B, +1}, {"5B", Vak::B5B, +1},
};

// The boxes the user fills in; HandmatigVak accepts only these, and a computed return takes them
// from the stored one.
constexpr int VakkenMetEigenInvoer[] = {Vak::B5D, Vak::B5E, Vak::B5F, Vak::B6A, Vak::B6B};

// The whole euros of (raw + extra) ten-thousandths, cut towards zero.
Currency heleEuros(Currency bedrag, int64_t extra)
{
    // Adds `extra` ten-thousandths before cutting: with 9, 12,9991 becomes 13 but 12,9990 stays
    // 12; with 9900, 100,0100 becomes 101 while 100,0000 stays 100. Negative amounts are cut
    // towards zero as well.
    return Currency::fromUnits((bedrag.raw() + extra) / Currency::Scale);
}

QString tweeCijfers(int n)
{
    // Zero-padded to two digits, 5 giving "05", as the period and rate field names need.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

Boxvector leeg(int boekperiode, const QDate &boekingsdatum)
{
    Boxvector v;
    v.PeriodeBoekhouding = boekperiode;
    v.DatumBoekhouding = boekingsdatum;
    return v;
}

// The quoted field names in BoxvectorVelden order, for SELECT lists.
QString veldenLijst()
{
    QStringList velden;
    for (const QString &veld : BoxvectorVelden())
        velden << u'"' + veld + u'"';
    return velden.join(u',');
}

// Reads the amounts from the first AantalBedragen columns, then the booking period and date, so a
// SELECT must list them in that order.
Boxvector uitQuery(const QSqlQuery &q)
{
    Boxvector v;
    for (int i = 0; i < Boxvector::AantalBedragen; ++i)
        v[i] = Currency::fromVariant(q.value(i));
    v.PeriodeBoekhouding = q.value(Boxvector::AantalBedragen).toInt();
    v.DatumBoekhouding = DatumUitOpslag(q.value(Boxvector::AantalBedragen + 1));
    return v;
}

} // namespace

// Refreshes the VAT and control tables when open and not being edited; nothing happens without
// data modules.
void BTWCursorsVernieuwen()
{
    if (!DataModulesBestaan())
        return;
    for (Tabel *t : {&StandJet().TableABtw, &StandJet().TableACtr}) {
        if (t->isOpen() && !t->isBewerkend())
            t->ververs();
    }
}

const QStringList &BoxvectorVelden()
{
    // Built once. uitQuery and SchrijfAangifte pair these names with Boxvector indices by
    // position, so the order must follow the box indices and the count must equal AantalBedragen.
    static const QStringList velden = [] {
        QStringList v;
        for (const char *vak : {"1A", "1B", "1C", "1D", "1E", "2A"})
            v << QStringLiteral("VraagWaarde") + QLatin1String(vak) << QStringLiteral("VraagBedrag") + QLatin1String(vak);
        for (const char *vak : {"3A", "3B", "3C"})
            v << QStringLiteral("VraagWaarde") + QLatin1String(vak);
        for (const char *vak : {"4A", "4B"})
            v << QStringLiteral("VraagWaarde") + QLatin1String(vak) << QStringLiteral("VraagBedrag") + QLatin1String(vak);
        for (const char *vak : {"5A", "5B", "5C", "5D", "5E", "5F", "5G", "6A", "6B"})
            v << QStringLiteral("VraagBedrag") + QLatin1String(vak);
        v << QStringLiteral("TotaalAangifte");
        return v;
    }();
    return velden;
}

std::optional<BoxCode> BoxCodeVan(const QString &code)
{
    // A linear search of CodeTabel on the exact text; an unknown code gives nullopt.
    for (const CodeRegel &r : CodeTabel) {
        if (code == QLatin1String(r.code))
            return BoxCode{r.index, r.teken};
    }
    return std::nullopt;
}

QStringList BoxCodes()
{
    QStringList codes;
    for (const CodeRegel &r : CodeTabel)
        codes << QLatin1String(r.code);
    return codes;
}

// 5C 1.000, 5D 100, 5E 0 and 5F 50 give 5G 950.
void Box5gBerekenen(Boxvector &v)
{
    v[Vak::B5G] = v[Vak::B5C] - v[Vak::B5D] - v[Vak::B5E] + v[Vak::B5F];
}

void AangifteAfronden(Boxvector &v)
{
    // Every box from W1A to B4B rounds to whole euros after adding 9 ten-thousandths. 5B adds
    // 9900, so from one cent on it rounds up: 100,01 gives 101.
    for (int i = Vak::W1A; i <= Vak::B4B; ++i)
        v[i] = heleEuros(v[i], 9);
    v[Vak::B5B] = heleEuros(v[Vak::B5B], 9900);
    // 5A is the VAT of sections 1, 2A and 4, and 5C subtracts 5B together with 4A and 4B, so
    // section 4's VAT nets out: 1A 210, 4A 40 and 5B 100 give 5A 250 and 5C 110.
    v[Vak::B5A] = v[Vak::B1A] + v[Vak::B1B] + v[Vak::B1C] + v[Vak::B1D] + v[Vak::B1E] + v[Vak::B2A] + v[Vak::B4A]
        + v[Vak::B4B];
    v[Vak::B5C] = v[Vak::B5A] - (v[Vak::B5B] + v[Vak::B4A] + v[Vak::B4B]);
    Box5gBerekenen(v);
}

// Flags a rate mismatch above 10 euros: turnover 1.000,00 at 21,0000 expects 210,00, so VAT 205,00
// passes and 195,00 is flagged. The product is taken in 128 bits so that large turnovers times a
// rate do not overflow 64 bits.
bool TariefAfwijkend(Currency omzet, Currency btw, Currency tarief)
{
    // omzet x tarief in units of 10^-8; + 0,5 and cut towards zero gives the expected VAT in cents.
    const __int128 product = static_cast<__int128>(omzet.raw()) * tarief.raw() + 50000000;
    const Currency verwacht = Currency::fromCents(static_cast<int64_t>(product / 100000000));
    return (btw - verwacht).abs() > Currency::fromUnits(10);
}

Currency BTWTarief(int code)
{
    // Only codes 1 to 5 have a PercentageBTW field; any other code gives a default Currency.
    if (code < 1 || code > 5)
        return {};
    return Currency::fromDouble(Controlewaarde(QStringLiteral("PercentageBTW") + tweeCijfers(code)).toDouble());
}

int AantalBTWPeriodenVan(const QString &soortAangifte)
{
    // Any type other than J or M, an empty one included, counts as four quarters.
    if (soortAangifte == u"J")
        return 1;
    if (soortAangifte == u"M")
        return 12;
    return 4;
}

int BoekperiodeRegels(int v, int b, int a, int m, bool btwPeriodeGekozen)
{
    // With a = 4 and m = 12 a VAT period spans three booking periods, so v = 2 ends at 6; with m =
    // 13, not a multiple, einde is a itself.
    const bool veelvoud = a > 0 && m > 0 && m % a == 0;
    // The last booking period of VAT period v; with m = a that is v itself.
    const int einde = veelvoud ? v * (m / a) : a;
    // Trace a = 4, m = 12: a history VAT period 62 sets b to 62; v = 2 chosen sets b to 6; b = 63
    // with v = 2 is pulled back to 6; b = 15 with v = 2 not chosen is cut to 12.
    if (v > 60)
        b = v;
    if (v < 20 && veelvoud && btwPeriodeGekozen)
        b = einde;
    if (v < 20 && b > 60)
        b = einde;
    if (m < b && b <= 60)
        b = m;
    return b;
}

QStringList VulBTWPeriodeLijst(const QString &soort, const PeriodeKalender &k)
{
    // Each line reads "NN: start t/m end", with the dates taken from the calendar.
    const auto regel = [](int n, const QDate &begin, const QDate &einde) {
        return tweeCijfers(n) + QStringLiteral(": ") + DatumNaarTekst(begin) + QStringLiteral(" t/m ") + DatumNaarTekst(einde);
    };
    QStringList lijst;
    // Dates are shown only when the type fits the calendar, monthly on 12 or quarterly on 4
    // booking periods; a yearly return spans period 1 to the last.
    if ((soort == u"M" && k.Maximumperiode == 12) || (soort == u"K" && k.Maximumperiode == 4)) {
        for (int p = 1; p <= k.Maximumperiode; ++p)
            lijst << regel(p, PeriodeDatum(k, p, false), PeriodeDatum(k, p, true));
    } else if (soort == u"J") {
        lijst << regel(1, PeriodeDatum(k, 1, false), PeriodeDatum(k, k.Maximumperiode, true));
    } else {
        // Otherwise numbered lines without dates: four for K, twelve for M, one for any other
        // type.
        const int aantal = soort == u"K" ? 4 : soort == u"M" ? 12 : 1;
        for (int n = 1; n <= aantal; ++n)
            lijst << tweeCijfers(n) + QStringLiteral(" Periode BTW ") + QString::number(n);
    }
    // History periods 61 to 66 are always listed, with their dates.
    for (int p = 61; p <= 66; ++p)
        lijst << regel(p, PeriodeDatum(k, p, false), PeriodeDatum(k, p, true));
    return lijst;
}

std::optional<Boxvector> LeesAangifte(int periode)
{
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT %1, PeriodeBoekhouding, DatumBoekhouding FROM BTWtotalen WHERE Periode = ? "
                       "ORDER BY rowid LIMIT 1")
            .arg(veldenLijst()),
        {periode});
    // Only the first row of a period by rowid is read; no row gives nullopt.
    if (!q.next())
        return std::nullopt;
    return uitQuery(q);
}

void SchrijfAangifte(int periode, const Boxvector &v)
{
    // An existing row of the period, the first by rowid, is updated; otherwise a new row is
    // inserted with Periode in front of both fields and values.
    const QVariant rowid = Boekhouding().waarde(
        QStringLiteral("SELECT rowid FROM BTWtotalen WHERE Periode = ? ORDER BY rowid LIMIT 1"), {periode});
    QVariantList waarden;
    for (int i = 0; i < Boxvector::AantalBedragen; ++i)
        waarden << v[i].toVariant();
    // An invalid booking date is stored as NULL.
    waarden << v.PeriodeBoekhouding
            << (v.DatumBoekhouding.isValid() ? QVariant(DatumNaarOpslag(v.DatumBoekhouding)) : QVariant());
    QStringList velden = BoxvectorVelden();
    velden << QStringLiteral("PeriodeBoekhouding") << QStringLiteral("DatumBoekhouding");
    if (rowid.isValid()) {
        QStringList toewijzingen;
        for (const QString &veld : std::as_const(velden))
            toewijzingen << u'"' + veld + QStringLiteral("\" = ?");
        waarden << rowid;
        Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET %1 WHERE rowid = ?").arg(toewijzingen.join(u',')),
                              waarden);
    } else {
        waarden.prepend(periode);
        velden.prepend(QStringLiteral("Periode"));
        Boekhouding().voerUit(QStringLiteral("INSERT INTO BTWtotalen (%1) VALUES (%2)")
                                  .arg(velden.join(u','), QStringList(velden.size(), QStringLiteral("?")).join(u',')),
                              waarden);
    }
}

Boxvector AangifteGrootboekLezen(int boekperiode)
{
    QString saldo;
    // History periods read their stored Saldo column. A current period sums debit minus credit
    // over periods 1 up to itself, at most 14, so period 3 adds Debet01 - Credit01 through Debet03
    // - Credit03. Period 0 and any other number give 0.
    if (boekperiode >= 61 && boekperiode <= 66) {
        saldo = QStringLiteral("COALESCE(Saldo%1, 0)").arg(boekperiode);
    } else if (boekperiode < 20) {
        QStringList delen;
        for (int p = 1; p <= std::min(boekperiode, 14); ++p)
            delen << QStringLiteral("COALESCE(Debet%1, 0) - COALESCE(Credit%1, 0)").arg(tweeCijfers(p));
        saldo = delen.isEmpty() ? QStringLiteral("0") : delen.join(QStringLiteral(" + "));
    } else {
        saldo = QStringLiteral("0");
    }
    // There is one placeholder per known code, bound to the codes, so only known codes come back,
    // each summed on its trimmed text.
    QStringList tekens(BoxCodes().size(), QStringLiteral("?"));
    QVariantList codes;
    for (const QString &c : BoxCodes())
        codes << c;
    // The code is compared on the trimmed text, case and all (the column itself
    // compares without case).
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT trim(BTWVraag, ' ') COLLATE BINARY AS Code, sum(%1) FROM Grootboekrekeningen "
                       "WHERE trim(BTWVraag, ' ') COLLATE BINARY IN (%2) GROUP BY 1")
            .arg(saldo, tekens.join(u',')),
        codes);
    Boxvector v;
    while (q.next()) {
        const std::optional<BoxCode> code = BoxCodeVan(q.value(0).toString());
        if (!code)
            continue;
        const Currency bedrag = Currency::fromVariant(q.value(1));
        // The sign from CodeTabel applies, so a credit balance of -1.000 on 1AW adds 1.000 to W1A.
        v[code->index] += code->teken < 0 ? -bedrag : bedrag;
    }
    return v;
}

void BtwAangifte::Instellen()
{
    // The calendar and maximum period come first, as boekperiodeVolgen needs them at the end.
    Kalender = LeesPeriodeKalender();
    Maximumperiode = Kalender.Maximumperiode;
    Soort = Controlewaarde(QStringLiteral("BTWSoortAangifte")).toString();
    AantalBTWPerioden = AantalBTWPeriodenVan(Soort);
    const int verwerkt = Controlewaarde(QStringLiteral("BTWPeriodeVerwerkt")).toInt();
    // The VAT period after the processed one, back to 1 past the last: quarterly with 2 processed
    // gives 3, with 4 processed gives 1.
    BTWPeriode = AantalBTWPerioden < verwerkt + 1 ? 1 : verwerkt + 1;
    TariefHoog = BTWTarief(Controlewaarde(QStringLiteral("BTWKodeHoog")).toInt());
    TariefLaag = BTWTarief(Controlewaarde(QStringLiteral("BTWKodeLaag")).toInt());
    Boekperiode = 1;
    boekperiodeVolgen(true);
}

QString BtwAangifte::PeriodeLabel() const
{
    if (Soort == u"J")
        return QStringLiteral("BTW-aangifte Jaar:");
    if (Soort == u"M")
        return QStringLiteral("BTW-aangifte Maand:");
    return QStringLiteral("BTW-aangifte Kwartaal:");
}

QString BtwAangifte::TariefTekst(Currency tarief) const
{
    return QStringLiteral("Belast met ") + FormatN(6, 2, tarief).trimmed() + u'%';
}

void BtwAangifte::boekperiodeVolgen(bool btwPeriodeGekozen)
{
    // The booking period follows the VAT period through BoekperiodeRegels, and the booking date
    // moves to the end of the result.
    Boekperiode = BoekperiodeRegels(BTWPeriode, Boekperiode, AantalBTWPerioden, Maximumperiode, btwPeriodeGekozen);
    Boekingsdatum = PeriodeDatum(Kalender, Boekperiode, true);
}

void BtwAangifte::BTWPeriodeGetypt(const QString &tekst)
{
    // Empty text and text that is no number read as 0, which becomes 1.
    int v = VeiligStrToInt(tekst);
    // A number outside 1..AantalBTWPerioden and outside 61..66 becomes 1, e.g. 5 on a quarterly
    // return.
    if ((v < 1 || v > AantalBTWPerioden) && (v < 61 || v > 66))
        v = 1;
    BTWPeriode = v;
    boekperiodeVolgen(true);
}

void BtwAangifte::BTWPeriodeGekozen(int periode)
{
    // A chosen period is taken as it is, without a range check.
    BTWPeriode = periode;
    boekperiodeVolgen(true);
}

void BtwAangifte::BoekperiodeGetypt(const QString &tekst)
{
    int b = VeiligStrToInt(tekst);
    // The same range rule, against Maximumperiode. The rules then run as typed, so the booking
    // period is not moved to the end of the VAT period.
    if ((b < 1 || b > Maximumperiode) && (b < 61 || b > 66))
        b = 1;
    Boekperiode = b;
    boekperiodeVolgen(false);
}

void BtwAangifte::BoekperiodeGekozen(int periode)
{
    // A chosen booking period skips BoekperiodeRegels and only moves the date to its end.
    Boekperiode = periode;
    Boekingsdatum = PeriodeDatum(Kalender, Boekperiode, true);
}

bool BtwAangifte::BoekingsdatumGetypt(const QDate &datum)
{
    // A date outside the booking period is refused and leaves Boekingsdatum unchanged.
    if (!datum.isValid() || datum < PeriodeDatum(Kalender, Boekperiode, false)
        || datum > PeriodeDatum(Kalender, Boekperiode, true))
        return false;
    Boekingsdatum = datum;
    return true;
}

void BtwAangifte::GegevensInlezen()
{
    // The same range as typing, applied again before reading.
    if (BTWPeriode <= 0 || BTWPeriode > 66 || (BTWPeriode > AantalBTWPerioden && BTWPeriode <= 60))
        BTWPeriode = 1;
    // A booking period of another year, or beyond the year, gives way to the end of the
    // VAT period; the booking date moves with it, so the return never covers one year
    // and carries the date of another.
    const int b = BoekperiodeRegels(BTWPeriode, Boekperiode, AantalBTWPerioden, Maximumperiode, false);
    if (b != Boekperiode) {
        Boekperiode = b;
        Boekingsdatum = PeriodeDatum(Kalender, Boekperiode, true);
    }
    // Computing comes first, then showing: AangifteTonen recomputes 5G and the rate stars on the
    // computed return.
    AangifteBerekenen();
    AangifteTonen();
}

void BtwAangifte::AangifteBerekenen()
{
    const int v = BTWPeriode;
    AangifteDefinitief = false;
    // The stored return is read first, or an empty one, and given the current booking period and
    // date.
    AangifteOpgeslagen = LeesAangifte(v).value_or(Boxvector{});
    AangifteOpgeslagen.PeriodeBoekhouding = Boekperiode;
    AangifteOpgeslagen.DatumBoekhouding = Boekingsdatum;
    AangifteBerekend = AangifteVoorgaand = AangifteGrootboek = leeg(Boekperiode, Boekingsdatum);

    // Periods 2 to 19 subtract what earlier returns of the year held, since the ledger balance is
    // cumulative from period 1.
    if (v >= 2 && v < 20) {
        QSqlQuery q = Boekhouding().voerUit(
            QStringLiteral("SELECT %1, PeriodeBoekhouding, DatumBoekhouding, Periode FROM BTWtotalen "
                           "WHERE Periode BETWEEN 1 AND ? ORDER BY Periode, rowid")
                .arg(veldenLijst()),
            {v - 1});
        // Rows come ordered by period and rowid; vorige starts at 0 and periods start at 1, so the
        // first row of each period is always taken.
        int vorige = 0;
        while (q.next()) {
            const int u = q.value(Boxvector::AantalBedragen + 2).toInt();
            if (u == vorige)
                continue; // the first row of a period counts
            vorige = u;
            const Boxvector rij = uitQuery(q);
            for (int i = 0; i < Boxvector::AantalBedragen; ++i)
                AangifteVoorgaand[i] += rij[i];
        }
    }

    // A period up to BTWPeriodeVerwerkt is final: the stored return is shown, not recomputed.
    if (Controlewaarde(QStringLiteral("BTWPeriodeVerwerkt")).toInt() >= v) {
        AangifteDefinitief = true;
        AangifteBerekend = AangifteOpgeslagen;
    } else {
        // Otherwise the ledger is used, less earlier returns for current periods, with the
        // own-input boxes from the stored return; a history period keeps its stored total too.
        const Boxvector grootboek = AangifteGrootboekLezen(Boekperiode);
        for (int i = 0; i < Boxvector::AantalBedragen; ++i) {
            AangifteGrootboek[i] = grootboek[i];
            if (v < 20)
                AangifteGrootboek[i] -= AangifteVoorgaand[i];
        }
        AangifteBerekend = AangifteGrootboek;
        for (int i : VakkenMetEigenInvoer)
            AangifteBerekend[i] = AangifteOpgeslagen[i];
        if (v > 20)
            AangifteBerekend[Vak::TotaalAangifte] = AangifteOpgeslagen[Vak::TotaalAangifte];
    }
    // Rounding runs in both cases.
    AangifteAfronden(AangifteBerekend);
    // A history period counts as final when its 5G is within one euro of the stored total.
    if (v > 20 && (AangifteBerekend[Vak::B5G] - AangifteBerekend[Vak::TotaalAangifte]).abs() < Currency::fromUnits(1))
        AangifteDefinitief = true;
}

void BtwAangifte::AangifteTonen()
{
    Box5gBerekenen(AangifteBerekend);
    Ster1A = TariefAfwijkend(AangifteBerekend[Vak::W1A], AangifteBerekend[Vak::B1A], TariefHoog);
    Ster1B = TariefAfwijkend(AangifteBerekend[Vak::W1B], AangifteBerekend[Vak::B1B], TariefLaag);
}

bool BtwAangifte::HandmatigVak(int index, Currency waarde)
{
    // Only the own-input boxes accept a value; any other index returns false and changes nothing.
    if (std::find(std::begin(VakkenMetEigenInvoer), std::end(VakkenMetEigenInvoer), index) == std::end(VakkenMetEigenInvoer))
        return false;
    AangifteBerekend[index] = waarde;
    AangifteTonen();
    return true;
}

Currency BtwAangifte::Getoond5B() const
{
    // The 5B shown includes section 4's VAT, the same sum that 5C subtracts.
    return AangifteBerekend[Vak::B5B] + AangifteBerekend[Vak::B4A] + AangifteBerekend[Vak::B4B];
}

void BtwAangifte::GegevensAfsluiten()
{
    // A final return is never overwritten.
    if (AangifteDefinitief)
        return;
    AangifteOpgeslagen.PeriodeBoekhouding = Boekperiode;
    AangifteOpgeslagen.DatumBoekhouding = Boekingsdatum;
    // Current periods store the computed boxes up to 6B; a history period stores only its booking
    // period and date.
    if (BTWPeriode < 20) {
        for (int i = 0; i <= Vak::B6B; ++i)
            AangifteOpgeslagen[i] = AangifteBerekend[i];
    }
    SchrijfAangifte(BTWPeriode, AangifteOpgeslagen);
    BTWCursorsVernieuwen();
}

bool BtwAangifte::DefinitiefVerwerken()
{
    // Works on a copy, so AangifteOpgeslagen changes only after a commit.
    Boxvector opgeslagen = AangifteOpgeslagen;
    opgeslagen.PeriodeBoekhouding = Boekperiode;
    opgeslagen.DatumBoekhouding = Boekingsdatum;
    for (int i = 0; i <= Vak::B6B; ++i)
        opgeslagen[i] = AangifteBerekend[i];
    // A history period's total becomes its 5G, which AangifteBerekenen later compares against.
    if (BTWPeriode > 20)
        opgeslagen[Vak::TotaalAangifte] = opgeslagen[Vak::B5G];
    try {
        Transactie transactie(Boekhouding());
        SchrijfAangifte(BTWPeriode, opgeslagen);
        // Only current periods raise BTWPeriodeVerwerkt, on the first control row, and never lower
        // it: processing 2 after 3 leaves 3.
        if (BTWPeriode < 20)
            Boekhouding().voerUit(
                QStringLiteral("UPDATE Controlebestand SET BTWPeriodeVerwerkt = ? WHERE rowid = "
                               "(SELECT rowid FROM Controlebestand ORDER BY rowid LIMIT 1) "
                               "AND COALESCE(BTWPeriodeVerwerkt, 0) < ?"),
                {BTWPeriode, BTWPeriode});
        transactie.commit();
    } catch (const std::exception &fout) {
        // A failure is logged and told, nothing is committed, and the stored return in memory
        // stays as it was.
        RunAfgebroken(QStringLiteral("BTW-aangifte %1 verwerken").arg(BTWPeriode), fout, nullptr);
        BTWCursorsVernieuwen();
        return false;
    }
    AangifteOpgeslagen = opgeslagen;
    BTWCursorsVernieuwen();
    return true;
}

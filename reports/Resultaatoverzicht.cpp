/*
 * Computes and prints the profit-and-loss overview. ResultaatoverzichtBerekenen reads the selected
 * result groups and every ledger account. It fills each account's five column amounts from the
 * current ledger or from archived ResultaatGrootboek rows, then calls ResultaatBerekenen for group
 * sums, cumulative lines, tellings and percentages. ResultaatRegelsVullen writes the result into
 * scratch-table cells 1..12, which the detail band of ResultaatoverzichtRapport prints as
 * Kolom01..Kolom12. ResultaatPeriodeLijst supplies the period picker lines and the header dates.
 * Percentages are Currency values counted in hundredths and computed by exact 128-bit integer
 * division.
 */
#include "reports/Resultaatoverzicht.h"

#include "common/LijstVoet.h"
#include "common/StandFormaat.h"
#include "data/StandKol.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/OverzichtReservering.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Query.h"
#include "platform/report/Rapport.h"
#include "reports/RapportKop.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

bool isArchief(int code)
{
    // Accepts archived period codes k01..k14 for k 1..5: 214 is year 2, period 14, while 115 and
    // 300 are rejected.
    return code >= 101 && code <= 514 && code % 100 >= 1 && code % 100 <= 14;
}

// teller / noemer, rounded half away from zero.
qint64 deelAfgerond(__int128 teller, __int128 noemer)
{
    // Making the divisor positive gives the remainder the sign of the dividend under C++
    // truncation, so one rounding test covers both signs: 7/2 gives 3 rest 1, and 2*1 >= 2 makes
    // it 4; -7/2 gives -3 rest -1, which becomes -4. The divisor must not be zero; callers check
    // that first.
    if (noemer < 0) {
        teller = -teller;
        noemer = -noemer;
    }
    __int128 q = teller / noemer;
    const __int128 rest = teller % noemer;
    if (2 * (rest < 0 ? -rest : rest) >= noemer)
        q += teller < 0 ? -1 : 1;
    return qint64(q);
}

// A percentage in hundredths as an amount: 1667 is 16,67.
Currency honderdsten(qint64 h)
{
    return Currency::fromCents(h);
}

qint64 inHonderdsten(Currency percentage)
{
    return percentage.raw() / 100;
}

// The account percentages of one column of a group, with the rounding rest on the
// last account that has an amount there (the first when none has).
void verdeelPercentage(ResultaatGroepRegel &g, int k)
{
    // With no accounts there is nothing to spread and no last account to take the rest.
    if (g.rekeningen.empty())
        return;
    const qint64 groepHonderdsten = inHonderdsten(g.percentage[size_t(k)]);
    qint64 som = 0;
    size_t laatste = 0;
    for (size_t i = 0; i < g.rekeningen.size(); ++i) {
        ResultaatRekeningRegel &r = g.rekeningen[i];
        // Account amount over group amount, times the group's hundredths; the raw units cancel.
        // For a 50,00 group of 1.000,00, an account of 333,33 gets 5000*333,33/1000,00 = 1666,65,
        // rounded to 1667. The caller calls this only when the group amount is non-zero.
        const qint64 h = deelAfgerond(__int128(groepHonderdsten) * r.bedrag[size_t(k)].raw(), g.bedrag[size_t(k)].raw());
        r.percentage[size_t(k)] = honderdsten(h);
        som += h;
        // laatste ends on the last account with an amount, or stays 0 when none has one.
        if (!r.bedrag[size_t(k)].isZero())
            laatste = i;
    }
    // 5000 minus 3*1667 is -1, so the last account shows 16,66 and the accounts add up to the
    // group.
    g.rekeningen[laatste].percentage[size_t(k)] += honderdsten(groepHonderdsten - som);
}

QString bedragTekst(Currency bedrag, bool afronden)
{
    return afronden ? FormatN(14, 0, bedrag) : FormatN(12, 2, bedrag);
}

QString percentageTekst(Currency percentage, bool afronden)
{
    // The percentage is shown without sign, so -12,50 prints as 12,50.
    return bedragTekst(percentage.abs(), afronden).trimmed();
}

} // namespace

ResultaatKolom ResultaatKolomNormaliseren(int van, int tm, int maximumperiode)
{
    // A negative value becomes the widest current range: van 1, tm Maximumperiode.
    if (van < 0)
        van = 1;
    if (tm < 0)
        tm = maximumperiode;
    // Only a current-year end is capped here; 5 to 105 is capped later to 5 to Maximumperiode.
    if (tm <= 60 && tm > maximumperiode)
        tm = maximumperiode;
    // A history column covers exactly one year: 62 to 65 becomes 62 to 62.
    if (van >= 61 && van <= 66)
        tm = van;
    // A reversed range collapses to its end, so 105 to 103 becomes 103 to 103.
    if (tm < van)
        van = tm;
    // The final case is chosen on van. 0 to 0 stays 0 to 0 (column unused); 105 to 205 ends as 105
    // to 105 because the hundreds differ; 70 to 80 matches no case and becomes 1 to
    // Maximumperiode.
    if (van >= 0 && van <= 14)
        tm = std::min(tm, maximumperiode);
    else if (van >= 61 && van <= 66)
        tm = van;
    else if (isArchief(van)) {
        if (!isArchief(tm) || tm / 100 != van / 100)
            tm = van;
    } else {
        van = 1;
        tm = maximumperiode;
    }
    return {van, tm};
}

int ResultaatHuidigJaar(const PeriodeKalender &kalender)
{
    const int m = kalender.Maximumperiode;
    // Period 1's end is used when Maximumperiode is 1, 0 or above 14.
    const QDate eind = m > 1 && m <= 14 ? kalender.Einddatum[size_t(m)] : kalender.Einddatum[1];
    return eind.year();
}

ResultaatPeriodeLijst::ResultaatPeriodeLijst(const PeriodeKalender &kalender, const std::vector<ResultaatArchiefjaar> &archief)
{
    // Kept as the fallback date for codes the list does not hold.
    m_begin01 = kalender.Begindatum[1];
    m_lijst.push_back({0, {}, {}});
    // Current periods stop at 14 even if Maximumperiode is larger.
    for (int p = 1; p <= std::min(kalender.Maximumperiode, 14); ++p)
        m_lijst.push_back({p, kalender.Begindatum[size_t(p)], kalender.Einddatum[size_t(p)]});
    // History slot p is stored at index p-61, so code 61 reads index 0.
    for (int p = 61; p <= 66; ++p)
        m_lijst.push_back({p, kalender.BegindatumHistorie[size_t(p - 61)], kalender.EinddatumHistorie[size_t(p - 61)]});
    const int huidig = ResultaatHuidigJaar(kalender);
    // An archived year is matched by its year number, huidigJaar minus k. A missing year is
    // skipped, so its k01.. codes are absent and the header falls back to the begin of period 01.
    for (int k = 1; k <= 5; ++k) {
        const auto jaar = std::find_if(archief.begin(), archief.end(),
                                       [&](const ResultaatArchiefjaar &a) { return a.jaar == huidig - k; });
        if (jaar == archief.end())
            continue;
        for (int p = 1; p <= std::min(jaar->maximumperiode, 14); ++p)
            m_lijst.push_back({k * 100 + p, jaar->begindatum[size_t(p)], jaar->einddatum[size_t(p)]});
    }
    for (const Regel &r : m_lijst) {
        // The code is zero-padded to three digits, so 61 shows as "061: ".
        const QString code = QStringLiteral("%1: ").arg(r.code, 3, 10, QLatin1Char('0'));
        m_regels << (r.code == 0 ? code + QStringLiteral("Niet geselecteerd")
                                 : code + DatumNaarTekst(r.begin) + QStringLiteral(" t/m ") + DatumNaarTekst(r.eind));
    }
}

const ResultaatPeriodeLijst::Regel *ResultaatPeriodeLijst::regel(int code) const
{
    for (const Regel &r : m_lijst) {
        if (r.code == code)
            return &r;
    }
    return nullptr;
}

QString ResultaatPeriodeLijst::begindatum(int code) const
{
    // The same fallback applies in einddatum, so an unknown code shows the begin of period 01 in
    // both header rows.
    if (code <= 0)
        return {};
    const Regel *r = regel(code);
    return DatumNaarTekst(r ? r->begin : m_begin01);
}

QString ResultaatPeriodeLijst::einddatum(int code) const
{
    if (code <= 0)
        return {};
    const Regel *r = regel(code);
    return DatumNaarTekst(r ? r->eind : m_begin01);
}

Currency ResultaatPercentage(Currency deel, Currency geheel)
{
    if (geheel.isZero())
        return {};
    // deel*10000/geheel in hundredths: 1.000,00 against 2.000,00 gives 5000, which is 50,00. The
    // product can exceed 64 bits, hence __int128.
    return honderdsten(deelAfgerond(__int128(deel.raw()) * 10000, geheel.raw()));
}

std::vector<ResultaatGroepRegel> ResultaatBerekenen(const std::vector<ResultaatGroep> &groepen,
                                                    const std::vector<ResultaatRekening> &rekeningen, bool horizontaal)
{
    std::vector<ResultaatGroepRegel> uit;
    uit.reserve(groepen.size());
    // Maps a group number to its position in uit. With duplicate numbers the later group wins the
    // lookup.
    QHash<int, size_t> index;
    for (const ResultaatGroep &g : groepen) {
        index.insert(g.nummer, uit.size());
        uit.push_back(ResultaatGroepRegel{g, false, {}, {}, {}, {}});
    }
    for (const ResultaatRekening &r : rekeningen) {
        const auto it = index.constFind(r.groep);
        // Accounts of unselected groups are dropped here.
        if (it == index.constEnd())
            continue;
        ResultaatGroepRegel &g = uit[*it];
        // Set even when every amount is zero, so such a group is never a cumulative line.
        g.heeftRekeningen = true;
        for (int k = 0; k < ResultaatKolommen; ++k)
            g.bedrag[size_t(k)] += r.bedrag[size_t(k)];
        g.rekeningen.push_back(ResultaatRekeningRegel{r.nummer, r.naam, r.bedrag, {}});
    }
    // If group X names Y as NummerTelling, X's number is added to Y's telling list. Nothing is
    // added when Y is not selected.
    for (const ResultaatGroepRegel &g : uit) {
        if (g.groep.nummerTelling == 0)
            continue;
        const auto it = index.constFind(g.groep.nummerTelling);
        if (it != index.constEnd())
            uit[*it].telling.push_back(g.groep.nummer);
    }
    // Running total in group order: after A 100,00 and B -40,00, an empty group C shows 60,00.
    ResultaatBedragen lopend{};
    for (ResultaatGroepRegel &g : uit) {
        if (g.heeftRekeningen) {
            for (int k = 0; k < ResultaatKolommen; ++k)
                lopend[size_t(k)] += g.bedrag[size_t(k)];
        } else if (g.telling.empty()) {
            g.bedrag = lopend;
        }
    }
    // Tellings are added in group order, using each counted group's amount as it stands at that
    // moment.
    for (ResultaatGroepRegel &g : uit) {
        for (const int nummer : g.telling) {
            const ResultaatBedragen telt = uit[index.value(nummer)].bedrag;
            for (int k = 0; k < ResultaatKolommen; ++k)
                g.bedrag[size_t(k)] += telt[size_t(k)];
        }
    }

    if (horizontaal) {
        for (ResultaatGroepRegel &g : uit) {
            // A zero first column gives no base: the group and its accounts keep all percentages
            // at 0.
            if (g.bedrag[0].isZero())
                continue;
            for (int k = 0; k < ResultaatKolommen; ++k)
                g.percentage[size_t(k)] = ResultaatPercentage(g.bedrag[size_t(k)], g.bedrag[0]);
            if (!g.heeftRekeningen)
                continue;
            for (int k = 0; k < ResultaatKolommen; ++k) {
                if (g.bedrag[size_t(k)].isZero())
                    continue;
                for (ResultaatRekeningRegel &r : g.rekeningen)
                    r.percentage[size_t(k)] = ResultaatPercentage(r.bedrag[size_t(k)], r.bedrag[0]);
            }
        }
        return uit;
    }

    for (ResultaatGroepRegel &g : uit) {
        // A base group outside the selection gives no base: the percentages stay 0.
        ResultaatBedragen basis = g.bedrag;
        // With nummerPercentage 0 the base is the group itself, so every non-zero column shows
        // 100,00.
        if (g.groep.nummerPercentage != 0) {
            const auto it = index.constFind(g.groep.nummerPercentage);
            basis = it == index.constEnd() ? ResultaatBedragen{} : uit[*it].bedrag;
        }
        for (int k = 0; k < ResultaatKolommen; ++k)
            g.percentage[size_t(k)] = ResultaatPercentage(g.bedrag[size_t(k)], basis[size_t(k)]);
        if (!g.heeftRekeningen)
            continue;
        for (int k = 0; k < ResultaatKolommen; ++k) {
            // Account shares are spread only where the group amount is non-zero, which keeps
            // verdeelPercentage from dividing by zero.
            if (!g.bedrag[size_t(k)].isZero())
                verdeelPercentage(g, k);
        }
    }
    return uit;
}

void ResultaatRegelsVullen(OverzichtRegels &regels, const std::vector<ResultaatGroepRegel> &groepen,
                           const ResultaatParameters &p)
{
    const auto kolommen = [&p](int regel, OverzichtRegels &o, const ResultaatBedragen &bedrag,
                               const ResultaatBedragen &percentage) {
        for (int k = 0; k < ResultaatKolommen; ++k) {
            // Column 0 is always written; later columns are written only when their van is above
            // 0.
            if (k > 0 && p.kolommen[size_t(k)].van <= 0)
                continue;
            // Column k uses cells 3+2k and 4+2k: column 0 uses 3 and 4, column 4 uses 11 and 12.
            o.zet(regel, 3 + 2 * k, bedragTekst(bedrag[size_t(k)], p.afronden));
            o.zet(regel, 4 + 2 * k, percentageTekst(percentage[size_t(k)], p.afronden));
        }
    };
    for (const ResultaatGroepRegel &g : groepen) {
        // Group names and Totaal go in cell 1; account names go in cell 2, which the report prints
        // indented.
        regels.regel({{1, g.groep.naam}});
        if (!p.alleenTotalen) {
            for (const ResultaatRekeningRegel &r : g.rekeningen) {
                if (std::all_of(r.bedrag.begin(), r.bedrag.end(), [](Currency c) { return c.isZero(); }))
                    continue;
                const int n = regels.regel({{2, r.naam}});
                kolommen(n, regels, r.bedrag, r.percentage);
            }
        }
        const int totaal = regels.regel({{1, QStringLiteral("Totaal")}});
        kolommen(totaal, regels, g.bedrag, g.percentage);
        // The empty row separates one group from the next.
        regels.regel();
    }
}

std::vector<ResultaatArchiefjaar> ResultaatArchiefLezen(int huidigJaar)
{
    std::vector<ResultaatArchiefjaar> jaren;
    // Reads the five years before huidigJaar, newest first.
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(
        QStringLiteral("SELECT * FROM ResultaatControle WHERE Jaar >= ? AND Jaar <= ? ORDER BY Jaar DESC"),
        {huidigJaar - 5, huidigJaar - 1});
    while (q.next()) {
        ResultaatArchiefjaar j;
        const QSqlRecord rij = q.record();
        j.jaar = rij.value(QStringLiteral("Jaar")).toInt();
        j.maximumperiode = rij.value(QStringLiteral("Maximumperiode")).toInt();
        for (int p = 1; p <= 14; ++p) {
            // Columns are named with two digits, such as Begindatum01; index 0 of the arrays is
            // left unused.
            j.begindatum[size_t(p)] = DatumUitOpslag(rij.value(QStringLiteral("Begindatum%1").arg(p, 2, 10, QLatin1Char('0'))));
            j.einddatum[size_t(p)] = DatumUitOpslag(rij.value(QStringLiteral("Einddatum%1").arg(p, 2, 10, QLatin1Char('0'))));
        }
        jaren.push_back(j);
    }
    return jaren;
}

std::vector<ResultaatGroepRegel> ResultaatoverzichtBerekenen(const ResultaatParameters &p)
{
    Verbinding &db = StandJet().DAODatabaseKalvor;
    std::vector<ResultaatGroep> groepen;
    {
        // Group order follows Nummer, and the running totals and tellings in ResultaatBerekenen
        // depend on that order.
        QSqlQuery q = db.voerUit(QStringLiteral("SELECT Nummer, Naam, NummerPercentage, NummerTelling FROM Resultaatgroepen "
                                                "WHERE Nummer >= ? AND Nummer <= ? ORDER BY Nummer"),
                                 {p.groepVan, p.groepTm});
        while (q.next()) {
            groepen.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
        }
    }
    // An archived column code k01..k14 refers to year huidigJaar minus k.
    const int huidigJaar = ResultaatHuidigJaar(LeesPeriodeKalender());

    // The archived years' accounts, found by number and year.
    Query archief;
    archief.setVerbinding(db.naam());
    archief.setSql(QStringLiteral("SELECT * FROM ResultaatGrootboek WHERE Jaar >= ? AND Jaar <= ?"));
    archief.setParameters({huidigJaar - 5, huidigJaar - 1});
    archief.setKolomBronnen({BoekhoudingTabel(QStringLiteral("ResultaatGrootboek"))});
    archief.open();
    // The key (account number, year) gives the row in archief, so each account can move the cursor
    // straight to its archived row.
    QHash<QPair<qint64, int>, int> archiefRij;
    for (archief.first(); !archief.eof(); archief.next())
        archiefRij.insert({archief.geheel(QStringLiteral("Nummer")), int(archief.geheel(QStringLiteral("Jaar")))}, archief.rij());

    Query rekeningen;
    rekeningen.setVerbinding(db.naam());
    rekeningen.setSql(QStringLiteral("SELECT * FROM Grootboekrekeningen ORDER BY Nummer"));
    rekeningen.setKolomBronnen({BoekhoudingTabel(QStringLiteral("Grootboekrekeningen"))});
    rekeningen.open();
    std::vector<ResultaatRekening> lijst;
    // Every account is read; ResultaatBerekenen drops those whose group is not selected.
    for (rekeningen.first(); !rekeningen.eof(); rekeningen.next()) {
        ResultaatRekening r;
        r.nummer = rekeningen.geheel(QStringLiteral("Nummer"));
        r.naam = rekeningen.tekst(QStringLiteral("Naam"));
        r.groep = int(rekeningen.geheel(QStringLiteral("Resultaatgroep")));
        for (int k = 0; k < ResultaatKolommen; ++k) {
            const ResultaatKolom &kolom = p.kolommen[size_t(k)];
            // An unused column keeps a zero amount.
            if (kolom.van <= 0)
                continue;
            if (isArchief(kolom.van)) {
                // In 2024, column 203 to 205 takes periods 3..5 of the 2022 row. An account
                // without that row keeps zero.
                const auto it = archiefRij.constFind({r.nummer, huidigJaar - kolom.van / 100});
                if (it != archiefRij.constEnd() && archief.gaNaar(*it))
                    r.bedrag[size_t(k)] = -SaldoPeriode(archief, kolom.van % 100, kolom.tm % 100);
            } else {
                // Current periods 1..14 and history codes 61..66 go to SaldoPeriode unchanged.
                r.bedrag[size_t(k)] = -SaldoPeriode(rekeningen, kolom.van, kolom.tm);
            }
        }
        lijst.push_back(r);
    }
    return ResultaatBerekenen(groepen, lijst, p.horizontaal);
}

void ResultaatoverzichtRapport(Rapport &r, const ResultaatParameters &p, const ResultaatPeriodeLijst &lijst)
{
    constexpr double Breedte = 267;
    constexpr double Eerste = 64;   // the first amount column
    constexpr double Paar = 40;     // amount and percentage
    const RapportKop k = RapportKop::lezen();
    r.instellingen.titel = QStringLiteral("Resultaatoverzicht");
    r.instellingen.orientatie = Orientatie::Liggend;
    r.instellingen.marges = Marges{20, 10, 10, 16};
    Band &b = r.paginaKop(40);
    b.label(0, 0, 150, 7, QStringLiteral("Resultaatoverzicht")).grootte(14).vet();
    AdministratieRegel(b, 9, k);
    b.label(170, 9, 25, 5, QStringLiteral("Percentages:"));
    b.label(196, 9, 40, 5, p.horizontaal ? QStringLiteral("Horizontaal") : QStringLiteral("Verticaal"));
    b.label(170, 15, 25, 5, QStringLiteral("Valutasoort:"));
    b.label(196, 15, 40, 5, k.valutasoort);
    b.label(0, 23, 30, 5, QStringLiteral("Periode van:"));
    b.label(0, 28, 30, 5, QStringLiteral("t/m:"));
    for (int c = 0; c < ResultaatKolommen; ++c) {
        const ResultaatKolom &kolom = p.kolommen[size_t(c)];
        // Columns start at 64, 104, 144, 184 and 224; the last percentage cell ends at 224+27+12 =
        // 263, within the 267 width.
        const double x = Eerste + c * Paar;
        // The first column's dates are shown even when its van is 0; begindatum then returns
        // empty.
        const bool getoond = c == 0 || kolom.van > 0;
        b.label(x, 23, 26, 5, getoond ? lijst.begindatum(kolom.van) : QString()).rechts();
        b.label(x, 28, 26, 5, getoond ? lijst.einddatum(kolom.tm) : QString()).rechts();
        if (getoond)
            b.label(x + 27, 34, 12, 5, QStringLiteral("%")).rechts().vet();
    }
    b.lijn(0, 39.5, Breedte, 39.5);

    // The cells hold "%12.2n" text; its leading blanks play no part when right-aligned.
    const Formaat getrimd = Formaat::eigen([](const QVariant &v) { return v.toString().trimmed(); });
    Band &d = r.detail(5);
    // Cell 1 is bold for group and Totaal rows; cell 2 starts 4 further right for accounts.
    d.veld(0, 0, 62, 5, QStringLiteral("Kolom01")).vet();
    d.veld(4, 0, 58, 5, QStringLiteral("Kolom02"));
    for (int c = 0; c < ResultaatKolommen; ++c) {
        const double x = Eerste + c * Paar;
        // Field names are zero-padded to match Kolom03..Kolom12.
        d.veld(x, 0, 26, 5, QStringLiteral("Kolom%1").arg(3 + 2 * c, 2, 10, QLatin1Char('0')), getrimd).rechts();
        d.veld(x + 27, 0, 12, 5, QStringLiteral("Kolom%1").arg(4 + 2 * c, 2, 10, QLatin1Char('0')), getrimd).rechts();
    }

    LijstVoet(r, Breedte);
}

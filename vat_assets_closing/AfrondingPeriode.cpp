/*
 * Rounds the balances of one history year to whole amounts and books the differences. start first
 * checks the period and the day book, and stops if the day book has unposted lines or there are no
 * ledger accounts. Inside one transaction it then reads the accounts whose balance is not
 * negligible and sorts them by AfrondingSorteersleutel. It runs Afronden over them in that order
 * and writes each difference above the negligible limit as an open journal line at the period's
 * end date. The sort matters: Afronden only gives equal absolute balances the same rounding when
 * they sit next to each other. m_regels keeps the sorted, rounded lines for regels().
 */
#include "vat_assets_closing/AfrondingPeriode.h"

#include "common/PeriodeKalender.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/Boekingsregels.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"
#include "vat_assets_closing/Afsluitingsrun.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

constexpr int64_t Eenheid = Currency::Scale;
// 0,009 in ten-thousandths: a difference at or below it is no difference.
constexpr int64_t Verwaarloosbaar = 90;

int64_t absoluut(int64_t x)
{
    return x < 0 ? -x : x;
}

} // namespace

QString AfrondingSorteersleutel(Currency saldo, qint64 rekening)
{
    // Truncates the raw ten-thousandths to whole cents, so -1,2049 and 1,20 share the key part
    // 120.
    const qint64 centen = saldo.abs().raw() / 100;
    return QStringLiteral("%1%2").arg(centen, 20, 10, QLatin1Char('0')).arg(rekening, 6, 10, QLatin1Char('0'));
}

void Afronden(std::vector<Afrondingsregel> &regels)
{
    // Running total of what rounding took away, in raw units; it stays within one unit between
    // entries.
    int64_t verschil = 0;
    // Index of the last entry rounded by the general branch; -1 means none was, and any remainder
    // then goes to the final entry.
    int laatste = -1;
    for (size_t i = 0; i < regels.size(); ++i) {
        Afrondingsregel &r = regels[i];
        const int64_t saldo = r.saldo.raw();
        const int64_t teken = saldo < 0 ? -1 : 1;
        int64_t afgerond = 0;
        // A balance that rounds to whole cents with no cents left keeps its raw value, so sub-cent
        // remainders are not rounded and add nothing to verschil.
        if (r.saldo.roundedHalfAwayFromZero(2).raw() % Eenheid == 0) {
            afgerond = saldo; // no cents
        } else if (i > 0 && absoluut(saldo) == absoluut(regels[i - 1].saldo.raw())) {
            afgerond = teken * absoluut(regels[i - 1].afgerond.raw());
            verschil += saldo - afgerond;
        } else {
            // Example: 0,60 gives (6000 + 5009) / 10000 = 1, so 1,00, and verschil goes to -0,40;
            // 0,4991 reaches 1 too, while 0,4990 gives 0.
            afgerond = teken * ((absoluut(saldo) + 5009) / Eenheid) * Eenheid;
            verschil += saldo - afgerond;
            // In the header's example the third entry, -1,20, takes verschil from -0,80 to -1,00;
            // it moves on to -2, and verschil returns to 0.
            if (verschil <= -Eenheid) {
                afgerond -= Eenheid;
                verschil += Eenheid;
            } else if (verschil >= Eenheid) {
                afgerond += Eenheid;
                verschil -= Eenheid;
            }
            laatste = int(i);
        }
        r.afgerond = Currency::fromRaw(afgerond);
    }
    // Remainders of 0,009 or less are left unbooked.
    if (absoluut(verschil) > Verwaarloosbaar && !regels.empty()) {
        Afrondingsregel &r = regels[laatste >= 0 ? size_t(laatste) : regels.size() - 1];
        r.afgerond += Currency::fromRaw(verschil);
    }
}

int AfrondingPeriodeUitTekst(const QString &tekst)
{
    const int p = VeiligStrToInt(tekst);
    // Only history years are accepted; 5 or 70 give 0.
    return p >= 61 && p <= 66 ? p : 0;
}

AfrondingPeriode::Uitkomst AfrondingPeriode::start(int periode, int dagboek, qint64 standaardKostenplaats,
                                                   Voortgang *voortgang)
{
    // Cleared before any check, so regels() is empty after an early return.
    m_regels.clear();
    if (periode < 61 || periode > 66)
        return Uitkomst::Ongeldig;
    {
        QSqlQuery d = Boekhouding().voerUit(
            QStringLiteral("SELECT COALESCE(VreemdeValuta, 0), COALESCE(Soort, 0) FROM Dagboeken WHERE Nummer = ?"), {dagboek});
        // A missing day book, one in a foreign currency, or one whose Soort is not 6 all give
        // Ongeldig without a message.
        if (!d.next() || d.value(0).toInt() != 0 || d.value(1).toInt() != 6)
            return Uitkomst::Ongeldig;
    }
    // The log line is written before the open-lines and account checks, so refused runs are logged
    // too.
    SchrijfLogboek(QStringLiteral("Periode %1 afgerond").arg(periode));
    const int open = AantalOpenJournaalregels(dagboek, periode);
    const int rekeningen = Boekhouding().waarde(QStringLiteral("SELECT count(*) FROM Grootboekrekeningen")).toInt();
    if (open > 0) {
        MeldingEnLogboek(QStringLiteral("Niet alle journaalregels zijn verwerkt !!"));
        return Uitkomst::NietVerwerkt;
    }
    if (rekeningen == 0) {
        MeldingEnLogboek(QStringLiteral("Er zijn geen mutaties aanwezig !!"));
        return Uitkomst::GeenMutaties;
    }

    // Five steps, one for each status call inside the try.
    Stappen status(voortgang, 5);
    try {
        // Nothing is committed unless every step succeeds; an exception leaves before commit.
        Transactie transactie(Boekhouding());
        status(QStringLiteral("Inlezen grootboek"));
        // A history year's balance is its Saldo column; the column comes from the period checked above.
        const QString saldo = QStringLiteral("COALESCE(Saldo%1, 0)").arg(periode);
        // The column name is built from periode, which the check above limits to 61..66.
        QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT Nummer, %1, COALESCE(Kostensoort, 0) FROM Grootboekrekeningen "
                                                           "WHERE ABS(%1) > %2")
                                                .arg(saldo)
                                                .arg(Verwaarloosbaar));
        std::vector<std::pair<QString, Afrondingsregel>> gesorteerd;
        while (q.next()) {
            Afrondingsregel r;
            r.rekening = q.value(0).toLongLong();
            r.saldo = Currency::fromVariant(q.value(1));
            r.kostensoort = q.value(2).toInt();
            gesorteerd.emplace_back(AfrondingSorteersleutel(r.saldo, r.rekening), r);
        }
        status(QStringLiteral("Sorteren bedragen"));
        // Sorting compares the string keys only; the key ends in the account number, so equal
        // amounts order by account.
        std::sort(gesorteerd.begin(), gesorteerd.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[sleutel, r] : gesorteerd)
            m_regels.push_back(r);

        status(QStringLiteral("Afronden bedragen"));
        Afronden(m_regels);

        status(QStringLiteral("Berekenen boekingen"));
        Boekingsregels boekingen;
        for (const Afrondingsregel &r : m_regels) {
            // Example: 0,60 rounded to 1 books 0,40 on that account; a balance that was already
            // whole books nothing.
            const Currency bedrag = r.afgerond - r.saldo;
            if (bedrag.abs().raw() > Verwaarloosbaar)
                boekingen.boek(r.rekening, bedrag, r.kostensoort > 0 ? standaardKostenplaats : 0,
                               QStringLiteral("Automatische afronding"));
        }
        status(QStringLiteral("Verwerken boekingen"));
        // true selects the period's end date, as in AfschrijvingskolomBereik.
        boekingen.schrijf(dagboek, periode, PeriodeDatum(LeesPeriodeKalender(), periode, true));
        transactie.commit();
    } catch (const std::exception &fout) {
        AfsluitingAfgebroken(QStringLiteral("Afronden periode"), fout, voortgang);
        return Uitkomst::Afgebroken;
    }
    // Runs only after a successful commit, before the final status.
    JournaalCursorsVernieuwen();
    status.klaar(QStringLiteral("Verwerking gereed"));
    return Uitkomst::Afgerond;
}

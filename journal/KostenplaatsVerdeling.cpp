/*
 * Splits each cost centre's balance for one period over the target centres its record lists, for a
 * range of cost centres. verdeel first checks the day book, the open journal lines and the range,
 * then opens a transaction. It then calls KostenplaatsVerdelen for each centre in number order.
 * Each call collects paired lines in m_regels through boekPaar. Only after every centre has been
 * handled are the lines written and committed, so a failure part-way leaves no written lines and
 * sets the count to 0.
 */
#include "journal/KostenplaatsVerdeling.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "journal/Journaalbestanden.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QSqlRecord>
#include <cmath>

namespace {

constexpr qint64 GrootsteKostenplaats = 999999;
// 0,009 in ten-thousandths: what counts as no amount at all.
constexpr int64_t Verwaarloosbaar = 90;

QString tweeCijfers(int i)
{
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

} // namespace

// Periods 61 to 66 are accepted whatever the maximum. Anything else above maximumperiode, or
// negative, gives 0. With maximumperiode 12, "13" gives 0, "61" gives 61 and "67" gives 0.
int KostenplaatsPeriode(const QString &tekst, int maximumperiode)
{
    const int p = VeiligStrToInt(tekst);
    if (p < 0 || (p < 61 && p > maximumperiode) || p > 66)
        return 0;
    return p;
}

// An out-of-range upper bound becomes the largest centre, and the lower bound is then capped to it
// and floored at 0. For example, van "500" with tm "-1" gives 500 to 999999, and van "7" with tm
// "3" gives 3 to 3.
KostenplaatsBereik KostenplaatsBereikCorrigeren(const QString &van, const QString &tm)
{
    KostenplaatsBereik b;
    b.van = VeiligStrToInt(van);
    b.tm = VeiligStrToInt(tm);
    if (b.tm > GrootsteKostenplaats || b.tm < 0)
        b.tm = GrootsteKostenplaats;
    if (b.van > b.tm)
        b.van = b.tm;
    if (b.van < 0)
        b.van = 0;
    return b;
}

// Works on the absolute balance in 128 bits, adds 0,009 cent and truncates to cents, then restores
// the sign. For 100,00 at 33,3333%: 1000000 x 333333 + 900000 = 333333900000, divided by 10^8
// gives 3333 cents, so 33,33.
Currency KostenplaatsAandeel(Currency balans, qint64 percentageTienduizendsten)
{
    // |b| in ten-thousandths x percentage in ten-thousandths = cents x 10^8; 0,009 cent is 900000 of those.
    const __int128 product = static_cast<__int128>(balans.abs().raw()) * percentageTienduizendsten + 900000;
    const auto centen = static_cast<int64_t>(product / 100000000);
    const Currency aandeel = Currency::fromCents(centen);
    return balans.isNegative() ? -aandeel : aandeel;
}

// The two lines carry the same account with opposite amounts, so the account total is unchanged
// and only the cost centre moves.
void KostenplaatsVerdeling::boekPaar(qint64 rekening, qint64 bron, qint64 doel, Currency bedrag)
{
    m_regels.boek(rekening, bedrag, doel, QStringLiteral("Van kostenplaats %1").arg(bron));
    m_regels.boek(rekening, -bedrag, bron, QStringLiteral("Naar kostenplaats %1").arg(doel));
}

void KostenplaatsVerdeling::KostenplaatsVerdelen(qint64 bron, int periode)
{
    // The balance is debit minus credit over this centre's ledger mutations in the period.
    const Currency balans = Currency::fromVariant(Boekhouding().waarde(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DebetCredit = 'D' THEN Bedrag ELSE -Bedrag END), 0) "
                       "FROM Grootboekmutatie WHERE Kostenplaats = ? AND Periode = ?"),
        {bron, periode}));
    if (balans.abs().raw() <= Verwaarloosbaar)
        return;

    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT * FROM Kostenplaatsen WHERE Nummer = ?"), {bron});
    if (!q.next())
        return;
    const QSqlRecord centrum = q.record();
    const qint64 rekening = centrum.value(QStringLiteral("GrootboekVerdeling")).toLongLong();
    if (!RekeningBestaat(rekening))
        return;

    Currency verdeeld;
    // Slots with no target, a zero, negative or NaN percentage, or an unknown centre are skipped,
    // and their share falls into the remainder.
    for (int i = 1; i <= 24; ++i) {
        const qint64 doel = centrum.value(QStringLiteral("Kostenplaats") + tweeCijfers(i)).toLongLong();
        const double percentage = centrum.value(QStringLiteral("Percentage") + tweeCijfers(i)).toDouble();
        if (doel <= 0 || !(percentage > 0.0) || !KostenplaatsBestaat(doel))
            continue;
        // Exactly as the percentages are checked to add up to 100.
        const Currency aandeel = KostenplaatsAandeel(balans, PercentageTienduizendsten(percentage));
        boekPaar(rekening, bron, doel, aandeel);
        verdeeld += aandeel;
    }
    // With three slots of 33,3333% on 100,00, the shares total 99,99, so 0,01 (raw 100, above 90)
    // goes to the remainder centre.
    const Currency restant = balans - verdeeld;
    if (restant.abs().raw() > Verwaarloosbaar)
        boekPaar(rekening, bron, centrum.value(QStringLiteral("KostenplaatsRestant")).toLongLong(), restant);
}

KostenplaatsVerdeling::Uitkomst KostenplaatsVerdeling::verdeel(int dagboek, int periode, const KostenplaatsBereik &bereik,
                                                               Voortgang *voortgang)
{
    m_regels.wis();
    m_geschreven = 0;
    try {
        const std::optional<qint64> tegenrekening = DagboekTegenrekening(dagboek);
        if (periode <= 0 || !tegenrekening)
            return Uitkomst::Ongeldig;
        const QDate boekingsdatum = PeriodeDatum(LeesPeriodeKalender(), periode, true);

        // A line counts as open unless it is marked 'Z' or 'P'; a NULL mark counts as open.
        const int open = Boekhouding()
                             .waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Dagboek = ? AND Periode = ? AND "
                                                    "(KodeVerwerkt IS NULL OR KodeVerwerkt NOT IN ('Z', 'P'))"),
                                     {dagboek, periode})
                             .toInt();
        const int aantalCentra = Boekhouding()
                                     .waarde(QStringLiteral("SELECT count(*) FROM Kostenplaatsen WHERE Nummer BETWEEN ? AND ?"),
                                             {bereik.van, bereik.tm})
                                     .toInt();
        if (open > 0) {
            std::vector<Journaalbestand> openJournalen = NietVerwerkteJournalen();
            std::erase_if(openJournalen, [&](const Journaalbestand &j) { return j.Dagboek != dagboek || j.Periode != periode; });
            const QString welke = JournalenOpsomming(openJournalen);
            MeldingEnLogboek(QStringLiteral("Niet alle journaalregels zijn verwerkt !!")
                             + (welke.isEmpty() ? QString() : u' ' + welke));
            return Uitkomst::NietVerwerkt;
        }
        if (aantalCentra == 0) {
            MeldingEnLogboek(QStringLiteral("Er zijn geen mutaties aanwezig !!"));
            return Uitkomst::GeenMutaties;
        }

        Transactie transactie(Boekhouding());
        if (voortgang) {
            voortgang->positie(0, aantalCentra);
            voortgang->status(QStringLiteral("Inlezen kostenplaatsen"));
        }
        QSqlQuery centra = Boekhouding().voerUit(
            QStringLiteral("SELECT Nummer FROM Kostenplaatsen WHERE Nummer BETWEEN ? AND ? ORDER BY Nummer"),
            {bereik.van, bereik.tm});
        // All numbers are read before any distributing, so this cursor is not still being stepped
        // while KostenplaatsVerdelen runs its own queries.
        std::vector<qint64> nummers;
        while (centra.next())
            nummers.push_back(centra.value(0).toLongLong());
        int stap = 0;
        for (qint64 bron : nummers) {
            KostenplaatsVerdelen(bron, periode);
            if (voortgang)
                voortgang->positie(++stap, aantalCentra);
        }

        if (voortgang)
            voortgang->status(QStringLiteral("Verwerken grootboek"));
        m_geschreven = m_regels.schrijf(dagboek, periode, boekingsdatum, voortgang);
        transactie.commit();
    } catch (const std::exception &fout) {
        m_geschreven = 0;
        RunAfgebroken(QStringLiteral("Kostenplaatsen verdelen"), fout, voortgang);
        JournaalCursorsVernieuwen();
        return Uitkomst::Afgebroken;
    }
    JournaalCursorsVernieuwen();
    if (voortgang)
        voortgang->status(QStringLiteral("Verwerking gereed"));
    return Uitkomst::Verwerkt;
}

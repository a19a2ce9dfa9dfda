/*
 * Rounds the ledger's amount columns to whole units and stores the exact and the rounded values
 * together in GrootboekAfgerond. KolomAfronden() rounds one column, carrying the rounding
 * difference from row to row and putting what is left on one account. GrootboekAfgerondOpbouwen()
 * reads every account into memory and rounds the columns in a fixed order, so each one can copy
 * the rounding of a linked column done before it, then inserts each account with both sets of
 * values. GrootboekAfgerondVullen() runs this in one write transaction and logs and reports a
 * failure instead of throwing it.
 */
#include "exchange/ExportGrootboekAfgerond.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
// Amounts at or under this raw size are not rounded, and a remainder this small is not placed.
constexpr int64_t Verwaarloosbaar = 90; // 0,009
// The raw value of one whole unit.
constexpr int64_t Eenheid = Currency::Scale;

// True when the amount, rounded to cents, has no fraction: such an amount is kept as it is.
bool zonderCenten(Currency v)
{
    return v.roundedHalfAwayFromZero(2).raw() % Eenheid == 0;
}

// Zero counts as positive, so a zero sign source gives the plain magnitude.
Currency metTeken(Currency bedrag, Currency teken)
{
    return teken.isNegative() ? -bedrag.abs() : bedrag.abs();
}
} // namespace

KolomUitkomst KolomAfronden(const QList<KolomInvoer> &rijen, qint64 drager, Currency dd)
{
    KolomUitkomst uit;
    uit.afgerond.resize(rijen.size());
    std::vector<int> lijst;
    // Only amounts above 0,009, plus the carrier row whatever its amount, are rounded; the others
    // stay empty in the result.
    for (int i = 0; i < rijen.size(); ++i)
        if (rijen[i].exact.abs().raw() > Verwaarloosbaar || (drager != 0 && rijen[i].nummer == drager))
            lijst.push_back(i);
    // Ascending by magnitude in cents (raw divided by 100, since 90 raw is 0,009), then by account
    // number, so amounts equal to the cent sit together and the order is fixed.
    std::sort(lijst.begin(), lijst.end(), [&](int a, int b) {
        const int64_t ca = rijen[a].exact.abs().raw() / 100, cb = rijen[b].exact.abs().raw() / 100;
        return ca != cb ? ca < cb : rijen[a].nummer < rijen[b].nummer;
    });

    Currency q, vorigExact, vorigAfgerond;
    int laatsteNormaal = -1;
    bool eerste = true;
    for (int i : lijst) {
        const KolomInvoer &r = rijen[i];
        const Currency v = r.exact;
        Currency k;
        if (zonderCenten(v)) {
            k = v;
        } else if (r.partner1 && *r.partner1 == v.abs()) {
            k = metTeken(r.partner1Afgerond.value_or(Currency()), v);
            q += v - k;
        } else if (r.partner2 && *r.partner2 == v.abs()) {
            k = metTeken(r.partner2Afgerond.value_or(Currency()), v);
            q += v - k;
        } else if (eerste || v.abs() != vorigExact.abs()) {
            // Half-up on the magnitude: 5009 raw units are added before cutting, so 12,50 and
            // 12,4991 become 13 but 12,499 stays 12.
            k = metTeken(Currency::fromRaw((v.abs().raw() + 5009) / Eenheid * Eenheid), v);
            q += v - k;
            // A carry that reaches a whole unit is absorbed here. Example: three rows of 0,60
            // round to 1 each, the carry going -0,40, -0,80, -1,20, so the third becomes 0, carry
            // -0,20: 2 against an exact 1,80.
            if (q.raw() <= -Eenheid) {
                k -= Currency::fromUnits(1);
                q += Currency::fromUnits(1);
            } else if (q.raw() >= Eenheid) {
                k += Currency::fromUnits(1);
                q -= Currency::fromUnits(1);
            }
            laatsteNormaal = i;
        } else {
            // A repeat of the previous magnitude reuses its rounding without the carry check.
            k = metTeken(vorigAfgerond, v);
            q += v - k;
        }
        eerste = false;
        vorigExact = v;
        vorigAfgerond = k;
        uit.afgerond[i] = k;
    }
    // The debit column of the period kept dd more than exact; the credit column keeps
    // the same, so the period's debit minus credit stays exact.
    const Currency rest = q + dd;
    if (rest.abs().raw() > Verwaarloosbaar) {
        int plek = -1;
        // The remainder goes to the given account if there is one (the last matching row), else to
        // the last row rounded by the normal rule.
        if (drager != 0) {
            for (int i = 0; i < rijen.size(); ++i)
                if (rijen[i].nummer == drager)
                    plek = i;
        } else {
            plek = laatsteNormaal;
        }
        // With no row to take the remainder, the whole build throws.
        if (plek < 0)
            throw EDAOError(QStringLiteral("Fout bij afronden: geen rekening voor het verschil van %1")
                                .arg(rest.toDutch(2)));
        uit.afgerond[plek] = uit.afgerond[plek].value_or(Currency()) + rest;
        // Returned so the caller can give the same account the credit column's remainder.
        uit.drager = rijen[plek].nummer;
    }
    return uit;
}

namespace {

// The 35 amount columns: Beginbalans, Debet01, Credit01 .. Debet14, Credit14, Saldo61 .. Saldo66.
QStringList bedragKolommen()
{
    QStringList k{QStringLiteral("Beginbalans")};
    for (int p = 1; p <= 14; ++p)
        k << QStringLiteral("Debet%1").arg(p, 2, 10, QChar(u'0')) << QStringLiteral("Credit%1").arg(p, 2, 10, QChar(u'0'));
    for (int j = 61; j <= 66; ++j)
        k << QStringLiteral("Saldo%1").arg(j);
    return k;
}

// -1 for a name that is not one of the 35 columns.
int kolomIndex(const QString &naam)
{
    static const QStringList k = bedragKolommen();
    return int(k.indexOf(naam));
}

// Copied unchanged; Nummer must stay first, since kolom reads the account number from kopie.at(0).
const QStringList KopieVelden{QStringLiteral("Nummer"),     QStringLiteral("Naam"),       QStringLiteral("RekeningSoort"),
                              QStringLiteral("Verdichten"), QStringLiteral("BTWAutomatisch"), QStringLiteral("BTWKode"),
                              QStringLiteral("BTWKode99"),  QStringLiteral("BTWVraag"),   QStringLiteral("BudgetKode"),
                              QStringLiteral("BudgetBedrag"), QStringLiteral("Kostensoort"), QStringLiteral("Resultaatgroep"),
                              QStringLiteral("GrootboekConsolidatie"), QStringLiteral("Vervallen")};

// One account: copied fields, exact amounts in bedragKolommen() order, and rounded amounts that
// stay empty until their column is rounded, or for good when too small.
struct Rij {
    QVariantList kopie;
    std::array<Currency, 35> exact{};
    std::array<std::optional<Currency>, 35> afgerond{};
};

} // namespace

void GrootboekAfgerondOpbouwen(Voortgang *voortgang)
{
    const auto status = [voortgang](const QString &t) {
        if (voortgang)
            voortgang->status(t);
    };
    const QStringList kolommen = bedragKolommen();
    Boekhouding().voerUit(QStringLiteral("DELETE FROM GrootboekAfgerond"));
    status(QStringLiteral("Inlezen grootboek"));
    std::vector<Rij> rijen;
    {
        // Copy fields come first, so amount column i is at KopieVelden.size() + i.
        QSqlQuery q = Doorlopen(QStringLiteral("SELECT %1,%2 FROM Grootboekrekeningen WHERE Nummer>=1 AND Nummer<=999999 "
                                               "ORDER BY Nummer")
                                    .arg(KopieVelden.join(u','), kolommen.join(u',')));
        while (q.next()) {
            Rij r;
            for (int i = 0; i < KopieVelden.size(); ++i)
                r.kopie << q.value(i);
            for (int i = 0; i < 35; ++i)
                r.exact[i] = Currency::fromVariant(q.value(int(KopieVelden.size()) + i));
            rijen.push_back(std::move(r));
        }
    }

    // p2 comes before p1 here; p1 becomes partner1, which KolomAfronden() checks first.
    const auto kolom = [&](const QString &label, const QString &k, qint64 drager, const QString &p2, const QString &p1) {
        status(QStringLiteral("Afronden periode ") + label);
        const int ik = kolomIndex(k), i1 = p1.isEmpty() ? -1 : kolomIndex(p1), i2 = p2.isEmpty() ? -1 : kolomIndex(p2);
        QList<KolomInvoer> invoer;
        invoer.reserve(qsizetype(rijen.size()));
        Currency dd;
        const bool credit = k.startsWith(QLatin1String("Credit"));
        // The debit column of the same period, e.g. Credit05 gives Debet05.
        const int debet = credit ? kolomIndex(QStringLiteral("Debet") + k.mid(6)) : -1;
        for (const Rij &r : rijen) {
            KolomInvoer in;
            in.nummer = r.kopie.at(0).toLongLong();
            in.exact = r.exact[ik];
            if (i1 >= 0) {
                in.partner1 = r.exact[i1];
                in.partner1Afgerond = r.afgerond[i1].value_or(Currency());
            }
            if (i2 >= 0) {
                in.partner2 = r.exact[i2];
                in.partner2Afgerond = r.afgerond[i2].value_or(Currency());
            }
            // dd sums how much rounding raised the period's debit column; rows left unrounded
            // count as zero.
            if (credit)
                dd += r.afgerond[debet].value_or(Currency()) - r.exact[debet];
            invoer << in;
        }
        const KolomUitkomst uit = KolomAfronden(invoer, drager, dd);
        for (size_t i = 0; i < rijen.size(); ++i)
            rijen[i].afgerond[ik] = uit.afgerond[qsizetype(i)];
        return uit.drager;
    };

    // Partners must be rounded before the column that reads them: Saldo61 has none, each later
    // year follows the one before, the opening balance follows Saldo61.
    kolom(QStringLiteral("61"), QStringLiteral("Saldo61"), 0, {}, {});
    for (int j = 62; j <= 66; ++j)
        kolom(QString::number(j), QStringLiteral("Saldo%1").arg(j), 0, {}, QStringLiteral("Saldo%1").arg(j - 1));
    kolom(QStringLiteral("Beginbalans"), QStringLiteral("Beginbalans"), 0, {}, QStringLiteral("Saldo61"));
    for (int p = 1; p <= 14; ++p) {
        const auto nn = [](const QString &s, int n) { return s + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
        // Debit p links to debit p-1; credit p links to debit p and credit p-1 and gets the
        // account that took the debit's remainder.
        const qint64 drager = kolom(QString::number(p) + QStringLiteral(" (debet)"), nn(QStringLiteral("Debet"), p), 0, {},
                                    p == 1 ? QString() : nn(QStringLiteral("Debet"), p - 1));
        kolom(QString::number(p) + QStringLiteral(" (credit)"), nn(QStringLiteral("Credit"), p), drager,
              p == 1 ? QString() : nn(QStringLiteral("Credit"), p - 1), nn(QStringLiteral("Debet"), p));
    }

    // Copied fields, then exact amounts under the NA_ names, then rounded ones under the plain
    // names; the binds below follow this order.
    QStringList velden = KopieVelden;
    for (const QString &k : kolommen)
        velden << QStringLiteral("NA_") + k;
    velden << kolommen;
    QSqlQuery schrijf = Boekhouding().bereid(QStringLiteral("INSERT INTO GrootboekAfgerond (%1) VALUES (%2)")
                                                 .arg(velden.join(u','), QStringList(velden.size(), QStringLiteral("?")).join(u',')));
    for (const Rij &r : rijen) {
        for (const QVariant &v : r.kopie)
            schrijf.addBindValue(v);
        for (Currency c : r.exact)
            schrijf.addBindValue(c.toVariant());
        // An unrounded amount is stored as NULL.
        for (const auto &c : r.afgerond)
            schrijf.addBindValue(c ? c->toVariant() : QVariant());
        Uitvoeren(schrijf);
    }
}

bool GrootboekAfgerondVullen(Voortgang *voortgang)
{
    try {
        // The delete and inserts are committed only once the build finishes; an exception skips
        // commit().
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        GrootboekAfgerondOpbouwen(voortgang);
        transactie.commit();
        return true;
    } catch (const std::exception &e) {
        // Any std::exception is logged and reported here, and the caller gets false.
        AfrondenMislukt(e);
    }
    return false;
}

void AfrondenMislukt(const std::exception &fout)
{
    // The program's own exceptions give their log text; any other its what().
    const auto *eigen = dynamic_cast<const Exception *>(&fout);
    SchrijfLogboek(eigen ? eigen->logtekst() : QString::fromUtf8(fout.what()));
    MeldingEnLogboek(QStringLiteral("Fout bij afronden"));
}

/*
 * Empties the bookkeeping's transaction tables and sets the running totals of creditors, debtors,
 * ledger accounts and cost centres to 0, all inside one write-locked transaction. start asks two
 * yes/no questions and then calls Verwijderen. Verwijderen refuses when a day book is marked in
 * use. Otherwise it deletes every table of TeLegenTabellen in order, zeroes four tables through
 * ZetOpNul with the field lists built below, and commits. When data modules exist, their tables
 * are closed and reopened afterwards.
 */
#include "exchange/FinancieleGegevensVerwijderen.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QStringList>

namespace {

// Pairs a table's SQL name with the title shown in the progress status while that table is
// emptied.
struct TeLegenTabel {
    const char16_t *tabel;
    const char16_t *titel;
};

// Emptied whole, in this order.
constexpr TeLegenTabel TeLegenTabellen[] = {
    {u"AfschrijvingItems", u"Afschrijvingen items"},
    {u"BTWtotalen", u"BTW totalen"},
    {u"ClieOp", u"ClieOp"},
    {u"CrediteurenMutaties", u"Crediteurenmutaties"},
    {u"CrediteurenFacturen", u"Crediteurenfacturen"},
    {u"DebiteurenMutaties", u"Debiteurenmutaties"},
    {u"DebiteurenFacturen", u"Debiteurenfacturen"},
    {u"FactuurFactuurregels", u"Factuur Factuurregels"},
    {u"FactuurFacturen", u"Factuur Facturen"},
    {u"FactuurOrderregels", u"Factuur Orderregels"},
    {u"FactuurOrders", u"Factuur Orders"},
    {u"FactuurPakbonregels", u"Factuur Pakbonregels"},
    {u"FactuurPakbonnen", u"Factuur Pakbonnen"},
    {u"Grootboekmutatie", u"Grootboekmutaties"},
    {u"IntegratieSalarissen", u"Integratie salarissen"},
    {u"Journaal", u"Journaal"},
    {u"ResultaatControle", u"Resultaat controle"},
    {u"ResultaatGrootboek", u"Resultaat grootboek"},
};

// Builds stam followed by each number from van to tot inclusive, zero-padded to breedte digits.
// For example, Reeks("Debet", 1, 14, 2) gives Debet01 through Debet14. When van is greater than
// tot, the list is empty.
QStringList Reeks(const QString &stam, int van, int tot, int breedte)
{
    QStringList velden;
    for (int i = van; i <= tot; ++i)
        velden << stam + QStringLiteral("%1").arg(i, breedte, 10, QLatin1Char('0'));
    return velden;
}

QStringList CrediteurVelden()
{
    return {QStringLiteral("TotaalFacturenVorig"),   QStringLiteral("TotaalBetaaldVorig"),
            QStringLiteral("SaldoVorig"),            QStringLiteral("TotaalAfgeboektVorig"),
            QStringLiteral("TotaalFacturenHuidig"),  QStringLiteral("TotaalBetaaldHuidig"),
            QStringLiteral("SaldoHuidig"),           QStringLiteral("TotaalAfgeboektHuidig"),
            QStringLiteral("TotaalFacturenOud"),     QStringLiteral("TotaalAfgeboektOud")};
}

// 37 names in all: 13 totals, 6 advance fields for years 1 to 3, and OnderhandenWerk,
// OmzetJaar1–5, OmzetJaarverslag1–5, GeboektHuidig, DeclaratiePeriode and GeboektJaar1–5.
QStringList DebiteurVelden()
{
    QStringList v{QStringLiteral("TotaalFacturenVorig"),  QStringLiteral("TotaalBetaaldVorig"),
                  QStringLiteral("SaldoVorig"),           QStringLiteral("TotaalAfgeboektVorig"),
                  QStringLiteral("TotaalKortingVorig"),   QStringLiteral("TotaalFacturenHuidig"),
                  QStringLiteral("TotaalBetaaldHuidig"),  QStringLiteral("SaldoHuidig"),
                  QStringLiteral("TotaalAfgeboektHuidig"), QStringLiteral("TotaalKortingHuidig"),
                  QStringLiteral("TotaalFacturenOud"),    QStringLiteral("TotaalAfgeboektOud"),
                  QStringLiteral("TotaalKortingOud")};
    for (int i = 1; i <= 3; ++i)
        v << QStringLiteral("VoorschotGeboektJaar%1").arg(i) << QStringLiteral("VoorschotVerrekendJaar%1").arg(i);
    v << QStringLiteral("OnderhandenWerk") << Reeks(QStringLiteral("OmzetJaar"), 1, 5, 1)
      << Reeks(QStringLiteral("OmzetJaarverslag"), 1, 5, 1) << QStringLiteral("GeboektHuidig")
      << QStringLiteral("DeclaratiePeriode") << Reeks(QStringLiteral("GeboektJaar"), 1, 5, 1);
    return v;
}

// 35 names: Beginbalans, Debet01–Debet14, Credit01–Credit14 and Saldo61–Saldo66. Ledger accounts
// and cost centres both use this same list.
QStringList PeriodeVelden()
{
    return QStringList{QStringLiteral("Beginbalans")} + Reeks(QStringLiteral("Debet"), 1, 14, 2)
           + Reeks(QStringLiteral("Credit"), 1, 14, 2) + Reeks(QStringLiteral("Saldo"), 61, 66, 2);
}

// Every row at once: no master field changes, so no master-data rule can refuse a row.
void ZetOpNul(const QString &tabel, const QStringList &velden, const QString &status, Voortgang *voortgang)
{
    if (voortgang) {
        voortgang->status(status);
        // The whole update counts as one progress step: position 0 of 1 before it runs, 1 of 1
        // after.
        voortgang->positie(0, 1);
    }
    // Each field gets one "field = ?" and one bound 0, in the same order, so placeholders and
    // values stay aligned. For example, Crediteuren gets ten assignments and ten zeros in a single
    // UPDATE.
    QStringList toewijzingen;
    QVariantList nullen;
    for (const QString &veld : velden) {
        toewijzingen << SqlNaam(veld) + QStringLiteral(" = ?");
        nullen << 0;
    }
    Boekhouding().voerUit(QStringLiteral("UPDATE %1 SET %2").arg(SqlNaam(tabel), toewijzingen.join(QStringLiteral(", "))),
                          nullen);
    if (voortgang)
        voortgang->positie(1, 1);
}

// The first day book marked in use, as "Dagboek 20 (Verkoopboek)"; empty when none is.
QString DagboekInGebruik()
{
    // Ordering by Nummer with LIMIT 1 names the lowest-numbered day book in use. Trimming removes
    // padding from its name before it goes into the message.
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT Nummer, Naam FROM Dagboeken WHERE InGebruik <> 0 ORDER BY Nummer LIMIT 1"));
    if (!q.next())
        return QString();
    return QStringLiteral("Dagboek %1 (%2)").arg(q.value(0).toLongLong()).arg(q.value(1).toString().trimmed());
}

} // namespace

FinancieleGegevensVerwijdering::Uitkomst FinancieleGegevensVerwijdering::start(Voortgang *voortgang)
{
    // Because of the short-circuit, the backup question is asked only after a yes to the first
    // question. A no to either returns NietBevestigd before any transaction starts.
    if (!VraagJaNee(QStringLiteral("Weet u zeker dat u de gegevens wilt verwijderen ?"))
        || !VraagJaNee(QStringLiteral("Heeft u een back-up gemaakt ?")))
        return Uitkomst::NietBevestigd;
    return Verwijderen(voortgang);
}

FinancieleGegevensVerwijdering::Uitkomst FinancieleGegevensVerwijdering::Verwijderen(Voortgang *voortgang)
{
    try {
        // Written at once, so no workstation opens a batch between the check and the deletion.
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        // A batch someone is entering would lose its lines under their hands.
        const QString inGebruik = DagboekInGebruik();
        if (!inGebruik.isEmpty()) {
            // Ends the transaction with nothing written before the message and log entry are
            // produced.
            transactie.rollback();
            MeldingEnLogboek(inGebruik + QStringLiteral(" is in gebruik; de financiële gegevens zijn niet verwijderd"));
            if (voortgang)
                voortgang->status(QStringLiteral("Verwijderen financiële gegevens afgebroken"));
            return Uitkomst::DagboekInGebruik;
        }
        SchrijfLogboek(QStringLiteral("Financiële gegevens worden verwijderd"));
        // Counts 1 to 18, one step per table, so the progress bar reaches its end with the last
        // DELETE.
        int stap = 0;
        for (const TeLegenTabel &t : TeLegenTabellen) {
            if (voortgang) {
                voortgang->status(QStringLiteral("Verwijderen ") + QString::fromUtf16(t.titel));
                voortgang->positie(++stap, int(std::size(TeLegenTabellen)));
            }
            Boekhouding().voerUit(QStringLiteral("DELETE FROM %1").arg(SqlNaam(QString::fromUtf16(t.tabel))));
        }
        // Each call resets the progress bar and shows its own status, so the four zeroed tables
        // appear one after another.
        ZetOpNul(QStringLiteral("Crediteuren"), CrediteurVelden(),
                 QStringLiteral("Verwijderen financiële gegevens crediteuren"), voortgang);
        ZetOpNul(QStringLiteral("Debiteuren"), DebiteurVelden(), QStringLiteral("Verwijderen financiële gegevens debiteuren"),
                 voortgang);
        ZetOpNul(QStringLiteral("Grootboekrekeningen"), PeriodeVelden(),
                 QStringLiteral("Verwijderen financiële gegevens grootboek"), voortgang);
        ZetOpNul(QStringLiteral("Kostenplaatsen"), PeriodeVelden(),
                 QStringLiteral("Verwijderen financiële gegevens kostenplaatsen"), voortgang);
        // An exception from any DELETE or UPDATE skips this commit and lands in the catch below.
        transactie.commit();
    } catch (const std::exception &fout) {
        // Passes the error and the final status text. The table refresh below is reached only
        // after a commit.
        RunAfgebroken(QStringLiteral("Financiële gegevens verwijderen"), fout, voortgang,
                      QStringLiteral("Verwijderen financiële gegevens afgebroken"));
        return Uitkomst::Afgebroken;
    }
    // Every screen reads the emptied tables again.
    if (DataModulesBestaan()) {
        // Deactivating and then activating makes the data-module tables read the emptied data
        // again.
        TabellenActiveren(false);
        TabellenActiveren(true);
    }
    if (voortgang)
        voortgang->status(QStringLiteral("Verwijderen financiële gegevens gereed"));
    return Uitkomst::Verwijderd;
}

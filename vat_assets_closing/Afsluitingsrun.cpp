/*
 * Checks the control-record accounts a run depends on, and moves the result carried over onto the
 * capital account's opening balance.
 */
#include "vat_assets_closing/Afsluitingsrun.h"

#include "common/StandFnk.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Currency.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

QStringList OntbrekendeStamrekeningen(const QStringList &velden)
{
    QStringList ontbrekend;
    for (const QString &veld : velden) {
        // A control value of 0, or an account number not found, is listed as field name and
        // number.
        const qint64 nummer = Controlewaarde(veld).toLongLong();
        if (nummer == 0 || !RekeningBestaat(nummer))
            ontbrekend << veld + u' ' + QString::number(nummer);
    }
    return ontbrekend;
}

bool StamrekeningenAanwezig(const QStringList &velden)
{
    const QStringList ontbrekend = OntbrekendeStamrekeningen(velden);
    if (ontbrekend.isEmpty())
        return true;
    MeldingEnLogboek(QStringLiteral("Niet alle stambestand-grootboekrekeningen aanwezig; ") + ontbrekend.join(QStringLiteral(", ")));
    return false;
}

void BeginbalansSluitenOpKapitaal()
{
    // The sum of all opening balances; zero means they already balance.
    const Currency gedragen =
        Currency::fromVariant(Boekhouding().waarde(QStringLiteral("SELECT COALESCE(SUM(Beginbalans), 0) FROM Grootboekrekeningen")));
    if (gedragen.isZero())
        return;
    const qint64 kapitaal = Controlewaarde(QStringLiteral("GrootboekKapitaal")).toLongLong();
    // Subtracting the sum from capital brings the total to 0: a sum of 500,00 lowers capital's
    // opening balance by 500,00.
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("UPDATE Grootboekrekeningen SET Beginbalans = COALESCE(Beginbalans, 0) - ? WHERE Nummer = ?"),
        {gedragen.toVariant(), kapitaal});
    // Checked before the run; another workstation may have removed it since.
    if (q.numRowsAffected() != 1)
        throw EDAOError(QStringLiteral("Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekKapitaal %1").arg(kapitaal));
}

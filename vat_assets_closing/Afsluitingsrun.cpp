#include "vat_assets_closing/Afsluitingsrun.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

void ControlebestandBijwerken(const std::function<void(Tabel &)> &zet)
{
    Tabel &ctr = StandJet().TableACtr;
    if (ctr.isOpen())
        ctr.ververs();
    else
        ctr.open();
    ctr.first();
    if (ctr.isLeeg())
        throw EDAOError(QStringLiteral("Controlebestand is leeg"));
    ctr.edit();
    zet(ctr);
    if (!ctr.post()) {
        ctr.cancel();
        throw EAbort(QStringLiteral("Controlebestand niet bijgewerkt"));
    }
}

QStringList OntbrekendeStamrekeningen(const QStringList &velden)
{
    QStringList ontbrekend;
    for (const QString &veld : velden) {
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
    const Currency gedragen =
        Currency::fromVariant(Boekhouding().waarde(QStringLiteral("SELECT COALESCE(SUM(Beginbalans), 0) FROM Grootboekrekeningen")));
    if (gedragen.isZero())
        return;
    const qint64 kapitaal = Controlewaarde(QStringLiteral("GrootboekKapitaal")).toLongLong();
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("UPDATE Grootboekrekeningen SET Beginbalans = COALESCE(Beginbalans, 0) - ? WHERE Nummer = ?"),
        {gedragen.toVariant(), kapitaal});
    // Checked before the run; another workstation may have removed it since.
    if (q.numRowsAffected() != 1)
        throw EDAOError(QStringLiteral("Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekKapitaal %1").arg(kapitaal));
}

void AfsluitingAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang)
{
    try {
        SchrijfLogboek(QStringLiteral("VERWERKING IS AFGEBROKEN"));
    } catch (...) {
        // RunAfgebroken still tells the user.
    }
    RunAfgebroken(run, fout, voortgang);
}

void AfsluitingCursorsVernieuwen()
{
    if (!DataModulesBestaan())
        return;
    Tabel &ctr = StandJet().TableACtr;
    if (ctr.isBewerkend())
        ctr.cancel();
    if (ctr.isOpen())
        TabellenVernieuwen();
}

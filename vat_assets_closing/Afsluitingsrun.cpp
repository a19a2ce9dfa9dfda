#include "vat_assets_closing/Afsluitingsrun.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/SchemaDelen.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <algorithm>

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

GeenTussentijdsSchrijven::GeenTussentijdsSchrijven()
{
    Boekhouding().voerUit(QStringLiteral("PRAGMA cache_spill = OFF"));
}

GeenTussentijdsSchrijven::~GeenTussentijdsSchrijven()
{
    try {
        Boekhouding().voerUit(QStringLiteral("PRAGMA cache_spill = ON"));
    } catch (...) {
        // Only how the next run writes: nothing to tell.
    }
}

void AfsluitingAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang)
{
    AfsluitingCursorsVernieuwen();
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
        TabellenVernieuwen(Vernieuwen::BijGebruik);
}

void Stappen::operator()(const QString &tekst)
{
    if (!m_voortgang)
        return;
    m_deel = 0;
    m_delen = 1;
    m_voortgang->status(tekst);
    m_voortgang->positie(m_stap++ * Schaal, m_aantal * Schaal);
}

void Stappen::klaar(const QString &tekst)
{
    if (!m_voortgang)
        return;
    m_voortgang->positie(m_aantal * Schaal, m_aantal * Schaal);
    m_voortgang->status(tekst);
}

void Stappen::toonStatus(const QString &tekst)
{
    if (m_voortgang)
        m_voortgang->status(tekst);
}

Voortgang *Stappen::rijen(int deel, int delen)
{
    m_delen = std::max(delen, 1);
    m_deel = std::clamp(deel, 0, m_delen - 1);
    return m_voortgang ? this : nullptr;
}

void Stappen::positie(int waarde, int maximum)
{
    if (!m_voortgang || maximum <= 0)
        return;
    const qint64 begin = qint64(std::max(0, m_stap - 1)) * Schaal + qint64(m_deel) * Schaal / m_delen;
    const qint64 binnen = qint64(std::clamp(waarde, 0, maximum)) * Schaal / (qint64(maximum) * m_delen);
    m_voortgang->positie(int(begin + binnen), m_aantal * Schaal);
}

QStringList Kolomnamen(const QString &prefix, int van, int tot)
{
    QStringList r;
    for (int i = van; i <= tot; ++i)
        r << prefix + schema::tweeCijfers(i);
    return r;
}

QStringList PeriodeKolommen()
{
    QStringList r;
    for (int p = 1; p <= 14; ++p)
        r << QStringLiteral("Debet") + schema::tweeCijfers(p) << QStringLiteral("Credit") + schema::tweeCijfers(p);
    return r;
}

QString SaldoPeriodeSql(int van, int tm)
{
    if (van >= 61 && van <= 66)
        return QStringLiteral("COALESCE(Saldo%1, 0)").arg(van);
    QStringList delen;
    if (van == 0)
        delen << QStringLiteral("COALESCE(Beginbalans, 0)");
    for (int p = std::max(van, 1); p <= std::min(tm, 14); ++p)
        delen << QStringLiteral("COALESCE(Debet%1, 0) - COALESCE(Credit%1, 0)").arg(schema::tweeCijfers(p));
    return delen.isEmpty() ? QStringLiteral("0") : delen.join(QStringLiteral(" + "));
}

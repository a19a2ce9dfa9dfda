/*
 * These helpers open, close and move a bookkeeping through the shared StandJet connection and the
 * main-window state in Hoofdscherm. OpenBoekhouding comes before TabellenActiveren, and
 * SluitBoekhouding undoes both. Each TestBoekhouding copies the template into its own temporary
 * folder, so a test never writes to the built file. RijToevoegen builds a parameterised INSERT
 * from the schema definitions, and the query helpers all go through db().
 */
#include "TestBoekhouding.h"
#include "RijToevoegen.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/ChkBest.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Fouten.h"

#include <QFile>
#include <QSqlQuery>

QString TestBoekhouding::sjabloon()
{
    return bouwmap() + QStringLiteral("Bestanden/Administratie leeg.mdb");
}

TestBoekhouding::TestBoekhouding(Opties opties)
{
    m_bestand = m_dir.filePath(QStringLiteral("Test.mdb"));
    // The copy fails when the template is missing or the target exists; throwing stops the test
    // before it opens a file that is not there.
    if (!QFile::copy(sjabloon(), m_bestand))
        throw Exception(QStringLiteral("Kan sjabloon %1 niet kopiëren").arg(sjabloon()));
    // The copy can carry the template's read-only permission, so owner read and write are set for
    // the connection to write.
    QFile::setPermissions(m_bestand, QFile::ReadOwner | QFile::WriteOwner);
    OpenBoekhouding(m_bestand, QStringLiteral("Tester"));
    if (opties.tabellenOpenen) {
        TabellenActiveren(true);
        // This is only reached with tables opened, so controlebestandenVullen alone does nothing.
        if (opties.controlebestandenVullen)
            ControlebestandenInitialiseren();
    }
}

TestBoekhouding::~TestBoekhouding()
{
    SluitBoekhouding();
}

void OpenBoekhouding(const QString &bestand, const QString &gebruiker, int wachttijdMs)
{
    DataModulesAanmaken();
    // The wait time is set before open, so it already holds for this connection.
    StandJet().DAODatabaseKalvor.setWachttijd(wachttijdMs);
    StandJet().DAODatabaseKalvor.open(bestand);
    HoofdSchermStatus &s = Hoofdscherm();
    // The whole state is reset first, so nothing from an earlier bookkeeping remains.
    s = HoofdSchermStatus();
    s.HuidigeGebruiker = gebruiker;
    s.HuidigeRechten = QString(100, u'1');
    s.HuidigeBoekhouding = bestand;
    s.BoekhoudingOpen = true;
}

void SluitBoekhouding()
{
    // With no data modules only the cleanup and state reset run, so this may follow an open that
    // failed.
    if (DataModulesBestaan()) {
        TabellenActiveren(false);
        StandJet().DAODatabaseKalvor.close();
    }
    DataModulesOpruimen();
    Hoofdscherm() = HoofdSchermStatus();
}

bool BoekhoudingVerplaatsen(const QString &naar)
{
    // On a failed copy the bookkeeping stays closed and HuidigeBoekhouding keeps the old path.
    BoekhoudingLoslaten();
    if (!QFile::copy(Hoofdscherm().HuidigeBoekhouding, naar))
        return false;
    StandJet().DAODatabaseKalvor.open(naar);
    Hoofdscherm().HuidigeBoekhouding = naar;
    TabellenActiveren(true);
    return true;
}

void BoekhoudingLoslaten()
{
    TabellenActiveren(false);
    StandJet().DAODatabaseKalvor.close();
}

Verbinding &TestBoekhouding::db()
{
    return StandJet().DAODatabaseKalvor;
}

void RijToevoegen(const Verbinding &v, const QString &tabel, const QVariantMap &waarden)
{
    const TabelDef *def = BoekhoudingTabel(tabel);
    if (!def)
        throw Exception(QStringLiteral("Onbekende tabel %1").arg(tabel));
    QStringList kolommen;
    QStringList tekens;
    QVariantList parameters;
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it) {
        const KolomDef *k = def->kolom(it.key());
        if (!k)
            throw Exception(QStringLiteral("Onbekend veld %1.%2").arg(tabel, it.key()));
        kolommen << SqlNaam(k->naam);
        tekens << QStringLiteral("?");
        // QVariantMap iterates by key, and kolommen and parameters grow together, so the order
        // matches. For example, {Nummer, Naam} yields columns Naam,Nummer and VALUES (?,?).
        parameters << NaarOpslag(*k, it.value());
    }
    v.voerUit(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(SqlNaam(def->naam), kolommen.join(u','), tekens.join(u',')),
              parameters);
}

void TestBoekhouding::voegToe(const QString &tabel, const QVariantMap &waarden)
{
    RijToevoegen(db(), tabel, waarden);
}

QVariant TestBoekhouding::waarde(const QString &sql, std::initializer_list<QVariant> parameters)
{
    return db().waarde(sql, parameters);
}

int TestBoekhouding::aantal(const QString &tabel)
{
    // A table name cannot be a bound parameter, so it is quoted through SqlNaam instead.
    return db().waarde(QStringLiteral("SELECT count(*) FROM %1").arg(SqlNaam(tabel))).toInt();
}

QStringList TestBoekhouding::logboek()
{
    QStringList teksten;
    // rowid orders entries that share a DatumTijd.
    QSqlQuery q = db().voerUit(QStringLiteral("SELECT Tekst FROM Logboek ORDER BY DatumTijd, rowid"));
    while (q.next())
        teksten << q.value(0).toString();
    return teksten;
}

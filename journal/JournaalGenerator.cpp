/*
 * Provides the database helpers that programs writing journal lines share: a connection accessor,
 * reads of the control record and calendar, counts of journal lines, existence lookups,
 * construction of a generated line, and a writer that appends lines through one prepared insert
 * statement. Every query goes through the bookkeeping connection from StandJet, except
 * AantalBatchregels and JournaalSchrijver, which take a connection. JournaalSchrijver builds its
 * insert from JournaalRegel::opslagVelden and binds opslagWaarden by position, so both lists must
 * keep the same order. JournaalCursorsVernieuwen refreshes the open table cursors after writing.
 */
#include "journal/JournaalGenerator.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QSqlRecord>

const Verbinding &Boekhouding()
{
    return StandJet().DAODatabaseKalvor;
}

QVariant Controlewaarde(const QString &veld)
{
    // The field name is first checked against the schema, and only the schema's own column name is
    // placed into the SQL. An unknown field throws EDAOError instead of reaching the query text.
    const TabelDef *def = BoekhoudingTabel(QStringLiteral("Controlebestand"));
    const KolomDef *kolom = def ? def->kolom(veld) : nullptr;
    if (!kolom)
        throw EDAOError(QStringLiteral("Controlebestand heeft geen veld %1").arg(veld));
    // The control record is the first row by rowid.
    return Boekhouding().waarde(
        QStringLiteral("SELECT %1 FROM Controlebestand ORDER BY rowid LIMIT 1").arg(SqlNaam(kolom->naam)));
}

PeriodeKalender LeesPeriodeKalender()
{
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT * FROM Controlebestand ORDER BY rowid LIMIT 1"));
    // Without a control row the calendar is default-constructed.
    if (!q.next())
        return {};
    const QSqlRecord rij = q.record();
    return PeriodeKalender::uitRecord([&rij](const QString &veld) { return rij.value(veld); });
}

QSqlQuery Doorlopen(const QString &sql, const QVariantList &parameters)
{
    QSqlQuery q(Boekhouding().db());
    q.setForwardOnly(true);
    // A statement that cannot be prepared throws SqlFout with the query's error.
    if (!q.prepare(sql))
        throw SqlFout(q);
    // Parameters are bound by position, in the order of the "?" marks.
    for (int i = 0; i < parameters.size(); ++i)
        q.bindValue(i, parameters[i]);
    Uitvoeren(q);
    return q;
}

int AantalJournaalregels(int dagboek, int periode)
{
    return Boekhouding()
        .waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Dagboek = ? AND Periode = ?"), {dagboek, periode})
        .toInt();
}

int AantalBatchregels(const Verbinding &db, int dagboek, int periode, const QDate &boekingsdatum)
{
    // The date is converted with DatumNaarOpslag so that it compares equal to the stored form.
    return db.waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Dagboek = ? AND Periode = ? AND Boekingsdatum = ?"),
                     {dagboek, periode, DatumNaarOpslag(boekingsdatum)})
        .toInt();
}

int AantalOpenJournaalregels(int dagboek, int periode)
{
    // A NULL code counts as not posted, because NOT IN on NULL would otherwise drop the line.
    return Boekhouding()
        .waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Dagboek = ? AND Periode = ? AND "
                               "(KodeVerwerkt IS NULL OR KodeVerwerkt NOT IN ('Z', 'P'))"),
                {dagboek, periode})
        .toInt();
}

std::optional<qint64> DagboekTegenrekening(int dagboek)
{
    // A day book row with a NULL contra account gives 0; only a missing row gives nullopt.
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT COALESCE(GrootboekTegen, 0) FROM Dagboeken WHERE Nummer = ?"), {dagboek});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

bool RekeningBestaat(qint64 nummer)
{
    return Boekhouding()
        .waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM Grootboekrekeningen WHERE Nummer = ?)"), {nummer})
        .toBool();
}

bool KostenplaatsBestaat(qint64 nummer)
{
    return Boekhouding()
        .waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM Kostenplaatsen WHERE Nummer = ?)"), {nummer})
        .toBool();
}

JournaalRegel GegenereerdeRegel(int dagboek, int periode, const QDate &boekingsdatum, qint64 regelnummer,
                                qint64 rekening, qint64 tegenrekening, Currency bedragMetTeken)
{
    JournaalRegel r;
    r.Dagboek = dagboek;
    r.Periode = periode;
    r.Boekingsdatum = boekingsdatum;
    // Referentiedatum takes the booking date and Batchnummer takes the period.
    r.Referentiedatum = boekingsdatum;
    r.Batchnummer = periode;
    r.Regelnummer = regelnummer;
    r.SoortBoeking = QStringLiteral("G");
    r.GrbDebCre = rekening;
    r.Tegenrekening = tegenrekening;
    r.Bedrag = bedragMetTeken.abs();
    // The sign decides the side: -250,00 becomes 250,00 "C", and a zero amount becomes "D".
    r.DebetCredit = bedragMetTeken.isNegative() ? QStringLiteral("C") : QStringLiteral("D");
    return r;
}

namespace {

QString journaalInvoegen()
{
    QStringList kolommen, tekens;
    for (const QString &veld : JournaalRegel::opslagVelden()) {
        kolommen << SqlNaam(veld);
        tekens << QStringLiteral("?");
    }
    // Columns and placeholders follow opslagVelden in the same order, which schrijf relies on when
    // it binds by index.
    return QStringLiteral("INSERT INTO Journaal (%1) VALUES (%2)").arg(kolommen.join(u','), tekens.join(u','));
}

} // namespace

// The statement is prepared once, here, and reused by every schrijf.
JournaalSchrijver::JournaalSchrijver(const Verbinding &db) : m_opdracht(db.db(), journaalInvoegen())
{
}

void JournaalSchrijver::schrijf(const JournaalRegel &regel)
{
    const QVariantList waarden = regel.opslagWaarden();
    // Each value is bound at the index of its field in opslagVelden.
    for (qsizetype i = 0; i < waarden.size(); ++i)
        m_opdracht.bind(int(i), waarden[i]);
    m_opdracht.uitvoeren();
}

void JournaalCursorsVernieuwen()
{
    // Without the data modules there are no cursors to refresh.
    if (!DataModulesBestaan())
        return;
    for (Tabel *t : {&StandJet().TableAJrn, &StandJet().TableACtr, &StandJet().TableAFin}) {
        // Only open tables that are not in edit mode are refreshed; a table being edited is left
        // as it is.
        if (t->isOpen() && !t->isBewerkend())
            t->ververs();
    }
}

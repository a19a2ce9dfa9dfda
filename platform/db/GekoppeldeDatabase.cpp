#include "platform/db/GekoppeldeDatabase.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QSqlError>
#include <QUrl>
#include <sqlite3.h>

namespace {

// Whether another workstation reads or writes the file this moment: a connection of
// its own that does not wait tries to take the file whole.
bool inGebruik(const QString &bestand)
{
    sqlite3 *db = nullptr;
    bool bezet = false;
    if (sqlite3_open_v2(QFile::encodeName(bestand).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        bezet = (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) & 0xff) == SQLITE_BUSY;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return bezet;
}

// Whether the disk that holds the file has no room left, as the file system shows it.
bool schijfVol(const QString &bestand)
{
    return VertaalSysteemfout(0, Onderwerp::bestand(bestand), Handeling::Bijwerken).oorzaak == Foutsoort::SchijfVol;
}

} // namespace

GekoppeldeDatabase::GekoppeldeDatabase(const Verbinding &verbinding, QString schema, const QString &bestand,
                                       const Onderwerp &wat, Toegang toegang)
    : m_verbinding(verbinding), m_schema(std::move(schema)), m_bestand(bestand), m_wat(wat)
{
    {
        QSqlQuery los(m_verbinding.db());
        los.exec(QStringLiteral("DETACH DATABASE ") + m_schema); // left by a run that stopped
    }
    // As a URI with mode=ro the engine refuses any write to the file.
    const QString naam = toegang == Toegang::AlleenLezen
        ? QUrl::fromLocalFile(bestand).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro")
        : bestand;
    voerUit(QStringLiteral("ATTACH DATABASE ? AS ") + m_schema, {naam});
}

GekoppeldeDatabase::~GekoppeldeDatabase()
{
    QSqlQuery q(m_verbinding.db());
    q.exec(QStringLiteral("DETACH DATABASE ") + m_schema);
}

QSqlQuery GekoppeldeDatabase::voerUit(const QString &sql, const QVariantList &parameters) const
{
    QSqlQuery q(m_verbinding.db());
    if (!q.prepare(sql))
        throw EDAOError(VertaalSqlFout(q.lastError(), m_wat));
    for (int i = 0; i < parameters.size(); ++i)
        q.bindValue(i, parameters[i]);
    Uitvoeren(q, m_wat);
    return q;
}

EDAOError GekoppeldeDatabase::commitFout(const EDAOError &fout) const
{
    switch (fout.oorzaak()) {
    case Foutsoort::Bezet:
        if (inGebruik(m_verbinding.bestand()) || !inGebruik(m_bestand))
            return fout;
        return EDAOError(Foutzin(Foutsoort::Bezet, m_wat, Handeling::Gebruiken, fout.bron()));
    case Foutsoort::SchijfVol:
        if (schijfVol(m_verbinding.bestand()) || !schijfVol(m_bestand))
            return fout;
        return EDAOError(Foutzin(Foutsoort::SchijfVol, m_wat, Handeling::Bijwerken, fout.bron()));
    default:
        return fout;
    }
}

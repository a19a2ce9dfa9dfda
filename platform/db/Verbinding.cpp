#include "platform/db/Verbinding.h"

#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>
#include <optional>
#include <sqlite3.h>

namespace {

// Which connections hold a bookkeeping, so their messages say "de boekhouding".
QMutex g_inhoudSlot;
QSet<QString> g_boekhoudingen;

bool isBoekhouding(const QString &verbindingsnaam)
{
    QMutexLocker slot(&g_inhoudSlot);
    return g_boekhoudingen.contains(verbindingsnaam);
}

Onderwerp onderwerpVan(const QString &verbindingsnaam, const QString &bestand)
{
    return isBoekhouding(verbindingsnaam) ? Onderwerp::boekhouding(bestand) : Onderwerp::database(bestand);
}

Onderwerp onderwerpVan(const QSqlDatabase &db)
{
    return onderwerpVan(db.connectionName(), db.databaseName());
}

// A query knows its driver, not its connection: the connection is the one whose
// driver it is.
Onderwerp onderwerpVan(const QSqlQuery &q)
{
    for (const QString &naam : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(naam, false);
        if (db.driver() == q.driver())
            return onderwerpVan(db);
    }
    return Onderwerp::database(QString());
}

EDAOError foutVan(const QSqlError &error, const Onderwerp &wat)
{
    return EDAOError(VertaalSqlFout(error, wat));
}

void bindAll(QSqlQuery &q, const QVariantList &parameters)
{
    for (int i = 0; i < parameters.size(); ++i)
        q.bindValue(i, parameters[i]);
}

} // namespace

QString UniekeVerbindingsnaam(const QString &soort)
{
    return soort + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Verbinding::Verbinding(QString verbindingsnaam, Inhoud inhoud) : m_naam(std::move(verbindingsnaam))
{
    setInhoud(inhoud);
}

Verbinding::~Verbinding()
{
    close();
    setInhoud(Inhoud::Database);
}

void Verbinding::setInhoud(Inhoud inhoud)
{
    QMutexLocker slot(&g_inhoudSlot);
    if (inhoud == Inhoud::Boekhouding)
        g_boekhoudingen.insert(m_naam);
    else
        g_boekhoudingen.remove(m_naam);
}

Onderwerp Verbinding::onderwerp() const
{
    return onderwerpVan(m_naam, m_bestand);
}

void Verbinding::open(const QString &bestand, bool maakAan)
{
    close();
    const QFileInfo info(bestand);
    const Onderwerp wat = onderwerpVan(m_naam, bestand);
    if (!maakAan && !info.isFile())
        throw EDAOError(Foutzin(info.isDir() ? Foutsoort::IsMap : Foutsoort::Ontbreekt, wat, Handeling::Openen));
    if (m_slotSoort == Slot::Gedeeld && !maakAan && m_slot.neemGedeeld(bestand) == Bestandsslot::Uitkomst::InGebruik)
        throw EDAOError(QStringLiteral("Bestand %1 wordt op dit moment gerepareerd, geconverteerd of verplaatst").arg(bestand));
    std::optional<EDAOError> fout;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_naam);
        db.setDatabaseName(bestand);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_wachttijd));
        if (!db.open()) {
            fout = foutVan(db.lastError(), wat);
        } else {
            // The driver opens anything; a real read tells a database from another file,
            // and waits out a lock held by another workstation.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                fout = foutVan(probe.lastError(), wat);
            } else {
                try {
                    UnicodeRegistreren(db);
                } catch (const EDAOError &e) {
                    fout = e;
                }
            }
        }
        if (fout && db.isOpen())
            db.close();
    }
    if (fout) {
        QSqlDatabase::removeDatabase(m_naam);
        m_slot.vrijgeven();
        throw *fout;
    }
    m_bestand = bestand;
}

void Verbinding::close()
{
    if (QSqlDatabase::contains(m_naam)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_naam, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_naam);
    }
    // Only once the database is closed may a run replace the file.
    m_slot.vrijgeven();
    m_bestand.clear();
}

bool Verbinding::isOpen() const
{
    return QSqlDatabase::contains(m_naam) && QSqlDatabase::database(m_naam, false).isOpen();
}

QSqlDatabase Verbinding::db() const
{
    return QSqlDatabase::database(m_naam, false);
}

QSqlQuery Verbinding::bereid(const QString &sql) const
{
    return Bereid(db(), sql);
}

QSqlQuery Bereid(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw foutVan(q.lastError(), onderwerpVan(db));
    return q;
}

QSqlQuery Verbinding::voerUit(const QString &sql, std::initializer_list<QVariant> parameters) const
{
    return voerUit(sql, QVariantList(parameters));
}

QSqlQuery Verbinding::voerUit(const QString &sql, const QVariantList &parameters) const
{
    QSqlQuery q = bereid(sql);
    bindAll(q, parameters);
    Uitvoeren(q);
    return q;
}

QVariant Verbinding::waarde(const QString &sql, std::initializer_list<QVariant> parameters) const
{
    QSqlQuery q = voerUit(sql, parameters);
    if (q.next())
        return q.value(0);
    return QVariant();
}

bool Verbinding::tabelBestaat(const QString &tabel) const
{
    return waarde(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                  {tabel})
               .toInt()
        > 0;
}

QStringList Verbinding::kolommen(const QString &tabel) const
{
    QStringList namen;
    const QSqlRecord rec = db().record(tabel);
    for (int i = 0; i < rec.count(); ++i)
        namen << rec.fieldName(i);
    return namen;
}

void Verbinding::compacteerNaar(const QString &doel) const
{
    // SQLite writes into an empty file as into a new one (a temporary made ready for it).
    const QFileInfo info(doel);
    if (info.exists() && (!info.isFile() || info.size() > 0))
        throw EDAOError(Foutzin(Foutsoort::BestaatAl, Onderwerp::database(doel), Handeling::Aanmaken));
    voerUit(QStringLiteral("VACUUM INTO ?"), {doel});
}

void Uitvoeren(QSqlQuery &query)
{
    if (!query.exec())
        throw SqlFout(query);
}

EDAOError SqlFout(const QSqlQuery &query)
{
    return foutVan(query.lastError(), onderwerpVan(query));
}

Onderwerp OnderwerpVan(const QSqlDatabase &db)
{
    return onderwerpVan(db);
}

EDAOError SqlFout(const QSqlDatabase &db)
{
    return foutVan(db.lastError(), onderwerpVan(db));
}

Transactie::Transactie(const QSqlDatabase &db, Slot slot) : m_db(db)
{
    if (slot == Slot::Schrijven) {
        // The driver's commit and rollback are plain COMMIT and ROLLBACK, so they end this one too.
        QSqlQuery begin(m_db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw foutVan(begin.lastError(), onderwerpVan(m_db));
    } else if (!m_db.transaction()) {
        throw SqlFout(m_db);
    }
    m_actief = true;
}

Transactie::~Transactie()
{
    if (m_actief)
        m_db.rollback();
}

void Transactie::commit()
{
    if (!m_actief)
        return;
    if (!m_db.commit()) {
        const EDAOError fout = SqlFout(m_db);
        m_db.rollback();
        m_actief = false;
        throw fout;
    }
    m_actief = false;
}

void Transactie::commit(const std::function<void(const std::function<void()> &)> &uitvoeren)
{
    if (!m_actief)
        return;
    sqlite3 *handvat = SqliteHandvat(m_db);
    std::optional<EDAOError> fout;
    uitvoeren([&] {
        if (sqlite3_exec(handvat, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            fout = SqliteFout(handvat);
    });
    if (fout) {
        m_db.rollback();
        m_actief = false;
        throw *fout;
    }
    m_actief = false;
}

void Transactie::rollback()
{
    if (!m_actief)
        return;
    m_actief = false;
    m_db.rollback();
}

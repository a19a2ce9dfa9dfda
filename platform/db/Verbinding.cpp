#include "platform/db/Verbinding.h"

#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/UnicodeTekst.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>
#include <sqlite3.h>

namespace {

QString foutVan(const QSqlError &error)
{
    QString t = error.databaseText();
    if (t.isEmpty())
        t = error.text();
    if (!error.driverText().isEmpty() && !t.contains(error.driverText()))
        t = error.driverText() + QStringLiteral(": ") + t;
    return t.trimmed();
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

Verbinding::Verbinding(QString verbindingsnaam) : m_naam(std::move(verbindingsnaam)) {}

Verbinding::~Verbinding()
{
    close();
}

void Verbinding::open(const QString &bestand, bool maakAan)
{
    close();
    const QFileInfo info(bestand);
    if (!maakAan && !info.isFile())
        throw EDAOError(QStringLiteral("Bestand %1 niet gevonden").arg(bestand));
    if (m_slotSoort == Slot::Gedeeld && !maakAan && m_slot.neemGedeeld(bestand) == Bestandsslot::Uitkomst::InGebruik)
        throw EDAOError(QStringLiteral("Bestand %1 wordt op dit moment gerepareerd, geconverteerd of verplaatst").arg(bestand));
    QString fout;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_naam);
        db.setDatabaseName(bestand);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_wachttijd));
        if (!db.open()) {
            fout = foutVan(db.lastError());
        } else {
            // The driver opens anything; a real read tells a database from another file,
            // and waits out a lock held by another workstation.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                fout = foutVan(probe.lastError());
            } else {
                try {
                    UnicodeRegistreren(db);
                } catch (const EDAOError &e) {
                    fout = e.melding();
                }
            }
        }
        if (!fout.isEmpty() && db.isOpen())
            db.close();
    }
    if (!fout.isEmpty()) {
        QSqlDatabase::removeDatabase(m_naam);
        m_slot.vrijgeven();
        throw EDAOError(fout);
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
        throw EDAOError(foutVan(q.lastError()));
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
        throw EDAOError(QStringLiteral("Bestand %1 bestaat al").arg(doel));
    voerUit(QStringLiteral("VACUUM INTO ?"), {doel});
}

void Uitvoeren(QSqlQuery &query)
{
    if (!query.exec())
        throw EDAOError(foutVan(query.lastError()));
}

QString FoutTekst(const QSqlQuery &query)
{
    return foutVan(query.lastError());
}

Transactie::Transactie(const QSqlDatabase &db, Slot slot) : m_db(db)
{
    if (slot == Slot::Schrijven) {
        // The driver's commit and rollback are plain COMMIT and ROLLBACK, so they end this one too.
        QSqlQuery begin(m_db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw EDAOError(foutVan(begin.lastError()));
    } else if (!m_db.transaction()) {
        throw EDAOError(foutVan(m_db.lastError()));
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
        const QString fout = foutVan(m_db.lastError());
        m_db.rollback();
        m_actief = false;
        throw EDAOError(fout);
    }
    m_actief = false;
}

void Transactie::commit(const std::function<void(const std::function<void()> &)> &uitvoeren)
{
    if (!m_actief)
        return;
    sqlite3 *handvat = SqliteHandvat(m_db);
    int code = SQLITE_OK;
    QString engine;
    uitvoeren([&] {
        code = sqlite3_exec(handvat, "COMMIT", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            code = sqlite3_extended_errcode(handvat);
            engine = QString::fromUtf8(sqlite3_errmsg(handvat));
        }
    });
    if (code != SQLITE_OK) {
        m_db.rollback();
        m_actief = false;
        // Most often another workstation that still reads: said so, in Dutch.
        throw EDAOError(VertaalSqliteFout(code, engine, Onderwerp::boekhouding(m_db.databaseName())).tekst);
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

#pragma once
// Another workstation for the cases that show only with two processes: the test
// program started again as the other workstation (KindStarten, support/Kindproces.h)
// on the bookkeeping and statement database of the test's fixture; a read another
// workstation holds on a database; and the files through which the processes wait
// for each other (never a sleep that assumes how fast the other is).
//
//   std::unique_ptr<QProcess> kind(
//       KindStarten(u"overname"_s, {boek, afschriften, map}, QProcess::ForwardedErrorChannel));
//   QVERIFY(WachtOpBestand(boek + u"-journal"_s, *kind));   // it is writing its lines
//   kind->kill();                                            // kill -9

#include "banking/BankafschriftenInlezen.h"
#include "banking/DataBankafschriften.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Verbinding.h"
#include "support/Bestanden.h"
#include "support/Kindproces.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

// Waits until `bestand` exists; false when the process ended without it (or after a
// minute, which means the test hangs).
inline bool WachtOpBestand(const QString &bestand, QProcess &proces)
{
    const QDeadlineTimer grens(60000);
    while (!QFile::exists(bestand)) {
        if (proces.state() == QProcess::NotRunning || grens.hasExpired())
            return QFile::exists(bestand);
        proces.waitForFinished(2);
    }
    return true;
}

// Waits until the process has ended (at most a minute); true when it has.
inline bool Beeindigd(QProcess &proces)
{
    return proces.state() == QProcess::NotRunning || proces.waitForFinished(60000);
}

// A run killed (kill -9) at random moments, again and again: the first run goes whole
// and tells how long one lasts; each later one is killed after a random part of that.
// The seed is told, so that a series that failed can be looked into.
class WillekeurigeDood {
public:
    WillekeurigeDood() : m_zaad(QRandomGenerator::global()->generate()), m_rnd(m_zaad) {}
    quint32 zaad() const { return m_zaad; }
    qint64 duur() const { return m_duur; }
    // The run has begun.
    void begonnen() { m_klok.start(); }
    // Lets the first run end by itself; false when it did not end.
    bool heel(QProcess &proces)
    {
        const bool klaar = Beeindigd(proces);
        m_duur = m_klok.elapsed();
        return klaar;
    }
    // Kills the run at a random moment of its course; true when it was still at work.
    bool doden(QProcess &proces)
    {
        proces.waitForFinished(int(m_rnd.bounded(m_duur + 1)));
        const bool bezig = proces.state() != QProcess::NotRunning;
        proces.kill();
        Beeindigd(proces);
        return bezig;
    }

private:
    quint32 m_zaad;
    QRandomGenerator m_rnd;
    QElapsedTimer m_klok;
    qint64 m_duur = 0;
};

// In the child: waits for the test's go-ahead file (at most a minute).
inline void WachtOpSein(const QString &bestand)
{
    const QDeadlineTimer grens(60000);
    while (!QFile::exists(bestand) && !grens.hasExpired())
        QThread::msleep(2);
}

// A read another workstation holds on a database while this lives or until it lets go:
// in SQLite's rollback journal no other connection can commit a write to that file
// meanwhile; it waits, as the program's connections do, up to their wait time.
class Lezer {
public:
    explicit Lezer(const QString &bestand)
    {
        if (sqlite3_open_v2(QFile::encodeName(bestand).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_db, Verbinding::StandaardWachttijdMs);
        m_leest = sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Lezer()
    {
        loslaten();
        sqlite3_close(m_db);
    }
    Lezer(const Lezer &) = delete;
    Lezer &operator=(const Lezer &) = delete;
    bool leest() const { return m_leest; }
    void loslaten()
    {
        if (m_leest)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        m_leest = false;
    }

private:
    sqlite3 *m_db = nullptr;
    bool m_leest = false;
};

// In the child: a connection that, when it must wait for another workstation, first
// leaves the file `melding` (so the test knows it waits) and then waits as the
// connection would.
class WachtMelder {
public:
    WachtMelder(const QSqlDatabase &db, QString melding) : m_melding(std::move(melding))
    {
        sqlite3_busy_handler(SqliteHandvat(db), &WachtMelder::wacht, this);
    }

private:
    static int wacht(void *zelf, int keer)
    {
        auto *m = static_cast<WachtMelder *>(zelf);
        if (keer == 0) {
            QFile f(m->m_melding);
            if (f.open(QIODevice::WriteOnly))
                f.write("wacht");
        }
        constexpr int Stap = 10;
        if (keer * Stap >= Verbinding::StandaardWachttijdMs)
            return 0;
        QThread::msleep(Stap);
        return 1;
    }
    QString m_melding;
};

// In the child: the bookkeeping and the statement database of the test opened as the
// program opens them at start-up, for a user "Tester".
class WerkplekBoekhouding {
public:
    WerkplekBoekhouding(const QString &boekhouding, const QString &afschriften)
    {
        DataModulesAanmaken();
        StandJet().DAODatabaseKalvor.open(boekhouding);
        HoofdSchermStatus &s = Hoofdscherm();
        s.HuidigeGebruiker = QStringLiteral("Tester");
        s.HuidigeRechten = QString(100, u'1');
        s.HuidigeBoekhouding = boekhouding;
        s.BoekhoudingOpen = true;
        TabellenActiveren(true);
        DataBankafschriftenAanmaken();
        DataBankafschriften().OpenBankafschriften(afschriften);
        s.BankafschriftenOpen = true;
    }
    ~WerkplekBoekhouding()
    {
        DataBankafschriftenOpruimen();
        TabellenActiveren(false);
        StandJet().DAODatabaseKalvor.close();
        DataModulesOpruimen();
    }
    WerkplekBoekhouding(const WerkplekBoekhouding &) = delete;
    WerkplekBoekhouding &operator=(const WerkplekBoekhouding &) = delete;
};

// The child "inlezen": reads a statement file (arguments: statement database, file,
// bank code, and optionally the file it leaves when it must wait and the file it leaves
// as it begins) on its own connection, without a bookkeeping, and prints its report.
// Exit code 0 when it committed.
inline int InlezenAlsWerkplek(const QStringList &argumenten)
{
    MeldingScript meldingen;
    Verbinding afschriften(QStringLiteral("werkplek-afschriften"));
    afschriften.open(argumenten.value(1));
    std::optional<WachtMelder> melder;
    if (!argumenten.value(4).isEmpty())
        melder.emplace(afschriften.db(), argumenten.value(4));
    if (!argumenten.value(5).isEmpty()) {
        QFile begin(argumenten.value(5));
        if (!begin.open(QIODevice::WriteOnly))
            return 2;
    }
    BankafschriftenInlezen run(afschriften);
    run.Bestandsnaam = argumenten.value(2);
    run.Bankcode = argumenten.value(3).toInt();
    const bool gelukt = run.BestandInlezen();
    std::printf("%s\n", meldingen.meldingen().join(u'\n').toUtf8().constData());
    std::fflush(stdout);
    return gelukt ? 0 : 1;
}

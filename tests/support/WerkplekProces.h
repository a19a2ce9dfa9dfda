#pragma once
// Another workstation in a process of its own (python's sqlite3), holding a lock on
// a database (with changes of its own, if asked) until the test tells it to let go. The lock is held when the
// constructor returns; the process answers through a pipe, so nothing waits on time.
//
//   WerkplekProces ander(fx.bestand(), WerkplekProces::Slot::Exclusief);
//   QVERIFY(ander.bezet());
//   QTimer::singleShot(0, [&] { ander.loslaten(); });   // e.g. from inside a wait
//   ...
//   QVERIFY(ander.wachtTotLos());

#include <QProcess>
#include <QString>
#include <QStringList>

class WerkplekProces {
public:
    // Lezen: a read transaction (another workstation's commit waits for it);
    // Schrijven: the write lock (BEGIN IMMEDIATE: other writers wait, readers read);
    // Exclusief: an exclusive transaction (nobody reads or writes meanwhile).
    enum class Slot { Lezen, Schrijven, Exclusief };

    WerkplekProces(const QString &bestand, Slot slot);
    // Another workstation that changes the database: it runs `wijzigingen` in an
    // exclusive transaction (others wait for it even to read), and commits them when it
    // lets go.
    WerkplekProces(const QString &bestand, const QStringList &wijzigingen);
    // The same under the lock `slot`: with Schrijven others still read while it holds
    // its changes, and a writer that read first waits for them only when it writes.
    WerkplekProces(const QString &bestand, Slot slot, const QStringList &wijzigingen);
    ~WerkplekProces();
    WerkplekProces(const WerkplekProces &) = delete;
    WerkplekProces &operator=(const WerkplekProces &) = delete;

    // Another workstation that makes `wijzigingen` and is done with them: true once they
    // are stored and the process has ended.
    static bool wijzigt(const QString &bestand, const QStringList &wijzigingen);

    bool bezet() const { return m_bezet; }
    // Tells the process to let go; returns at once, so it may be called inside a wait.
    void loslaten();
    // Until the process has let go and ended; false when it failed.
    bool wachtTotLos();

private:
    void starten(const QStringList &argumenten);

    QProcess m_proces;
    bool m_bezet = false;
};

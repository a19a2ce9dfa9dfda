#pragma once
// Fixtures of the closing and period runs, on top of the processing fixtures: a
// year 2024 in twelve months (2023 is 61, 2022 is 62, ... 2018 is 66), accounts with
// their kind and figures, the whole content of a bookkeeping for before-and-after
// comparisons and a recorder of status texts.

#include "journal/VerwerkingOpzet.h"

#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Verbinding.h"

#include <QSqlRecord>
#include <QTest>
#include <QTimer>

namespace afsluiting {

using namespace opzet;

// The year 2024 in months, with an empty log.
inline void kalender(TestBoekhouding &fx)
{
    kalender2024(fx);
    fx.db().voerUit(QStringLiteral("DELETE FROM Logboek"));
}

// An account of kind "B" or "W" with amounts by field name ("Beginbalans", "Debet03").
inline void grootboek(TestBoekhouding &fx, qint64 nummer, const char *soort, const QVariantMap &bedragen = {})
{
    QVariantMap w{{QStringLiteral("Nummer"), nummer},
                  {QStringLiteral("Naam"), QStringLiteral("R%1").arg(nummer)},
                  {QStringLiteral("RekeningSoort"), QString::fromLatin1(soort)}};
    for (auto it = bedragen.cbegin(); it != bedragen.cend(); ++it)
        w.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), w);
}

inline QVariant geld(const char *tekst)
{
    return QVariant::fromValue(eur(tekst));
}

// One amount read by SQL, as "1.234,56".
inline QString bedrag(TestBoekhouding &fx, const QString &sql)
{
    return Currency::fromVariant(fx.waarde(sql)).toDutch();
}

// Every row of every table but the log, in rowid order, as text.
inline QStringList inhoud(TestBoekhouding &fx)
{
    QStringList r;
    for (const TabelDef &t : BoekhoudingTabellen()) {
        if (t.naam == u"Logboek")
            continue;
        QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.naam));
        while (q.next()) {
            QStringList rij;
            for (int i = 0; i < q.record().count(); ++i)
                rij << q.value(i).toString();
            r << t.naam + u':' + rij.join(u'|');
        }
    }
    return r;
}

struct Statussen : Voortgang {
    QStringList teksten;
    void toonStatus(const QString &tekst) override { teksten << tekst; }
};

// Updates fail on the table from now on, with the engine's message "schijf vol".
inline void bijwerkenFaalt(TestBoekhouding &fx, const QString &tabel, const QString &soort = QStringLiteral("UPDATE"))
{
    fx.db().voerUit(QStringLiteral("CREATE TRIGGER faal_%1 BEFORE %2 ON \"%1\" BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")
                        .arg(tabel, soort));
}

// The cases of a run while another workstation reads (AndereWerkplek), for a test's
// _data(): a read that ends within the commit's wait lets the run commit ("gelukt"),
// one that stays makes it roll back.
inline void andereWerkplekGevallen()
{
    QTest::addColumn<int>("leesMs"); // how long the other read stays open; -1 for good
    QTest::addColumn<bool>("gelukt");
    QTest::newRow("lezer klaar tijdens het wachten") << 300 << true;
    QTest::newRow("lezer blijft") << -1 << false;
}

// Another workstation that reads the bookkeeping: its open read holds the file's
// shared lock, so a commit waits for it. The read ends after `leesMs` on the window's
// passes, with -1 only when the test calls klaar() (or at the end of its scope).
class AndereWerkplek {
public:
    AndereWerkplek(TestBoekhouding &fx, int leesMs)
        : m_db(QStringLiteral("andere-werkplek"))
    {
        m_db.open(fx.bestand());
        m_db.voerUit(QStringLiteral("BEGIN"));
        m_db.waarde(QStringLiteral("SELECT count(*) FROM Grootboekrekeningen"));
        m_einde.setSingleShot(true);
        QObject::connect(&m_einde, &QTimer::timeout, [this] { klaar(); });
        if (leesMs >= 0)
            m_einde.start(leesMs);
    }
    ~AndereWerkplek() { klaar(); }
    AndereWerkplek(const AndereWerkplek &) = delete;
    AndereWerkplek &operator=(const AndereWerkplek &) = delete;

    void klaar()
    {
        if (m_db.isOpen())
            m_db.voerUit(QStringLiteral("COMMIT"));
        m_db.close();
    }

private:
    Verbinding m_db;
    QTimer m_einde;
};

} // namespace afsluiting

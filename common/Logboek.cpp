#include "common/Logboek.h"

#include "common/Bewaarpunt.h"
#include "common/HoofdSchermStatus.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

// How often kept rows try again; each try that meets the lock fails at once.
constexpr int NogEensMs = 200;

struct Regel {
    quint64 tekstnummer = 0; // the rows of one text share it
    QString bestand;
    QString gebruiker;
    QString moment;
    QString tekst; // one row: at most 80 characters
};

// Who writes and when: the rows of a text, with the moment it was logged.
struct Afzender {
    QString gebruiker;
    QString moment;
};

Afzender nu()
{
    return {Hoofdscherm().HuidigeGebruiker.left(10), DatumTijdNaarOpslag(QDateTime::currentDateTime())};
}

std::vector<Regel> regelsVan(const QString &bestand, const QString &tekst, const Afzender &afzender)
{
    std::vector<Regel> regels;
    for (qsizetype pos = 0; pos < tekst.size(); pos += 80)
        regels.push_back(Regel{0, bestand, afzender.gebruiker, afzender.moment, tekst.mid(pos, 80)});
    return regels;
}

// The rows of one text land together: one savepoint, its own transaction or nested
// in the caller's.
void voegIn(const QSqlDatabase &db, const std::vector<Regel> &regels)
{
    Bewaarpunt bewaarpunt(db, QStringLiteral("logboek"));
    QSqlQuery q = Bereid(db, QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES (?, ?, ?)"));
    for (const Regel &r : regels) {
        q.bindValue(0, r.gebruiker);
        q.bindValue(1, r.moment);
        q.bindValue(2, r.tekst);
        Uitvoeren(q);
    }
    q.finish();
    bewaarpunt.vrijgeven();
}

void naarFoutuitvoer(const std::vector<Regel> &regels, const QString &oorzaak)
{
    for (const Regel &r : regels)
        qWarning("Logboek %s niet bijgewerkt (%s): %s %s %s", qUtf8Printable(QDir::toNativeSeparators(r.bestand)),
                 qUtf8Printable(oorzaak), qUtf8Printable(r.moment), qUtf8Printable(r.gebruiker), qUtf8Printable(r.tekst));
}

// The rows that wait for their bookkeeping's lock, in the order they were logged.
class Wachtrij {
public:
    void bewaar(std::vector<Regel> regels)
    {
        const QMutexLocker slot(&m_slot);
        ++m_tekstnummer;
        for (Regel &r : regels) {
            r.tekstnummer = m_tekstnummer;
            m_regels.push_back(std::move(r));
        }
    }

    int aantal()
    {
        const QMutexLocker slot(&m_slot);
        return int(m_regels.size());
    }

    bool leeg() { return aantal() == 0; }

    // Writes what the locks allow now, without waiting: the rows of the open
    // bookkeeping on its own connection when nothing of the program's runs on it, the
    // rows of a closed one on a connection of their own.
    void schrijf()
    {
        if (!OpVensterdraad() || RunBezig())
            return;
        QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
        const QString open = db.isOpen() ? db.databaseName() : QString();
        if (!open.isEmpty() && vrijBuitenTransactie(db))
            schrijfVoor(open, db, false);
        for (const QString &bestand : bestanden()) {
            if (bestand != open)
                schrijfNaSluiten(bestand, false);
        }
        plan();
    }

    // The end: each file once more, with the wait of a connection.
    void afronden()
    {
        for (const QString &bestand : bestanden())
            schrijfNaSluiten(bestand, true);
        std::vector<Regel> over;
        {
            const QMutexLocker slot(&m_slot);
            over.assign(m_regels.begin(), m_regels.end());
            m_regels.clear();
        }
        naarFoutuitvoer(over, QStringLiteral("het programma is gestopt"));
    }

    // Whether the connection takes a row of ours now: on the window's thread, not
    // shielded by a wait or work beside the loop, no transaction open.
    static bool vrijBuitenTransactie(const QSqlDatabase &db)
    {
        sqlite3 *handvat = SqliteHandvatVan(db.driver());
        return handvat && !RunBezig() && VerbindingVrij(handvat) && sqlite3_get_autocommit(handvat) != 0;
    }

    // Tries again in a moment while rows are kept.
    void plan()
    {
        if (leeg() || !QCoreApplication::instance())
            return;
        if (!OpVensterdraad()) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { plan(); }, Qt::QueuedConnection);
            return;
        }
        if (!m_klok) {
            m_klok = new QTimer(QCoreApplication::instance());
            m_klok->setSingleShot(true);
            m_klok->setInterval(NogEensMs);
            QObject::connect(m_klok, &QTimer::timeout, m_klok, [this] { schrijf(); });
        }
        if (!m_klok->isActive())
            m_klok->start();
    }

private:
    std::vector<QString> bestanden()
    {
        const QMutexLocker slot(&m_slot);
        std::vector<QString> namen;
        for (const Regel &r : m_regels) {
            if (std::find(namen.begin(), namen.end(), r.bestand) == namen.end())
                namen.push_back(r.bestand);
        }
        return namen;
    }

    std::vector<Regel> regelsVoor(const QString &bestand)
    {
        const QMutexLocker slot(&m_slot);
        std::vector<Regel> regels;
        for (const Regel &r : m_regels) {
            if (r.bestand == bestand)
                regels.push_back(r);
        }
        return regels;
    }

    void weg(const std::vector<Regel> &regels)
    {
        const QMutexLocker slot(&m_slot);
        std::erase_if(m_regels, [&](const Regel &r) {
            return std::any_of(regels.begin(), regels.end(), [&](const Regel &w) { return w.tekstnummer == r.tekstnummer; });
        });
    }

    enum class Uitkomst { Geschreven, Bezet, Geweigerd };

    static Uitkomst probeer(const QSqlDatabase &db, const std::vector<Regel> &regels, bool wachten, QString *oorzaak)
    {
        try {
            std::optional<ZonderWachten> direct;
            if (!wachten)
                direct.emplace();
            voegIn(db, regels);
            return Uitkomst::Geschreven;
        } catch (const EInvalidOperation &) {
            return Uitkomst::Bezet;
        } catch (const Exception &fout) {
            if (!wachten && fout.oorzaak() == Foutsoort::Bezet)
                return Uitkomst::Bezet;
            *oorzaak = fout.logtekst();
            return Uitkomst::Geweigerd;
        }
    }

    // The file's kept rows, in one go; they stay kept while its lock holds them back.
    // A text the engine refuses goes to the error output without taking the others.
    void schrijfVoor(const QString &bestand, const QSqlDatabase &db, bool wachten)
    {
        const std::vector<Regel> regels = regelsVoor(bestand);
        if (regels.empty())
            return;
        QString oorzaak;
        const Uitkomst samen = probeer(db, regels, wachten, &oorzaak);
        if (samen == Uitkomst::Bezet)
            return;
        if (samen == Uitkomst::Geweigerd && regels.front().tekstnummer != regels.back().tekstnummer) {
            for (auto begin = regels.begin(); begin != regels.end();) {
                const auto einde = std::find_if(begin, regels.end(), [&](const Regel &r) { return r.tekstnummer != begin->tekstnummer; });
                const std::vector<Regel> tekst(begin, einde);
                const Uitkomst alleen = probeer(db, tekst, wachten, &oorzaak);
                if (alleen == Uitkomst::Bezet)
                    return;
                if (alleen == Uitkomst::Geweigerd)
                    naarFoutuitvoer(tekst, oorzaak);
                weg(tekst);
                begin = einde;
            }
            return;
        }
        if (samen == Uitkomst::Geweigerd)
            naarFoutuitvoer(regels, oorzaak);
        weg(regels);
    }

    // The rows of a bookkeeping that is no longer open, on a connection of their own
    // for as long as the try lasts.
    void schrijfNaSluiten(const QString &bestand, bool wachten)
    {
        Verbinding v(UniekeVerbindingsnaam(QStringLiteral("logboek")), Verbinding::Inhoud::Boekhouding);
        // Without a wait even its opening does not wait.
        if (!wachten)
            v.setWachttijd(0);
        try {
            v.open(bestand);
        } catch (const Exception &fout) {
            if (!wachten && fout.oorzaak() == Foutsoort::Bezet)
                return;
            // A file that is gone or no database keeps no log.
            const std::vector<Regel> regels = regelsVoor(bestand);
            naarFoutuitvoer(regels, fout.logtekst());
            weg(regels);
            return;
        }
        schrijfVoor(bestand, v.db(), wachten);
    }

    QMutex m_slot;
    std::deque<Regel> m_regels;
    quint64 m_tekstnummer = 0;
    QPointer<QTimer> m_klok;
};

Wachtrij &wachtrij()
{
    static Wachtrij w;
    return w;
}

void schrijf(const QString &tekst, const Afzender &afzender)
{
    if (tekst.isEmpty() || !Hoofdscherm().BoekhoudingOpen)
        return;
    if (!OpVensterdraad()) {
        wachtrij().bewaar(regelsVan(Hoofdscherm().HuidigeBoekhouding, tekst, afzender));
        wachtrij().plan();
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
    if (!db.isOpen())
        return;
    std::vector<Regel> regels = regelsVan(db.databaseName(), tekst, afzender);
    sqlite3 *handvat = SqliteHandvat(db);
    const bool vrij = !RunBezig() && VerbindingVrij(handvat);
    if (vrij && sqlite3_get_autocommit(handvat) == 0 && sqlite3_txn_state(handvat, "main") == SQLITE_TXN_WRITE) {
        // The caller's run holds the write lock: the rows share its fate.
        try {
            voegIn(db, regels);
            return;
        } catch (const Exception &fout) {
            if (sqlite3_get_autocommit(handvat) != 0)
                throw;
            if (fout.oorzaak() != Foutsoort::Bezet) {
                naarFoutuitvoer(regels, fout.logtekst());
                return;
            }
        }
    }
    wachtrij().bewaar(std::move(regels));
    if (Wachtrij::vrijBuitenTransactie(db))
        wachtrij().schrijf();
    else
        wachtrij().plan();
}

} // namespace

void SchrijfLogboek(const QString &tekst)
{
    schrijf(tekst, nu());
}

void MeldingEnLogboek(const QString &tekst)
{
    const Afzender afzender = nu();
    ToonMelding(tekst);
    schrijf(tekst, afzender);
}

void MeldingEnLogboek(const Exception &fout)
{
    if (!fout.bron().isEmpty())
        qWarning("%s", qUtf8Printable(fout.logtekst()));
    const Afzender afzender = nu();
    ToonMelding(fout.melding());
    schrijf(fout.logtekst(), afzender);
}

int BewaardeLogboekregels()
{
    return wachtrij().aantal();
}

void LogboekAfronden()
{
    wachtrij().afronden();
}

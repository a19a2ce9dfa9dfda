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
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// How often kept rows try again; each try that meets the lock fails at once.
constexpr int NogEensMs = 200;

// The folder of the data folder that keeps the rows waiting for their bookkeeping;
// empty without a data folder (the rows then wait in memory only).
QString bewaarMap()
{
    const QString data = Hoofdscherm().DataDirectory;
    return data.isEmpty() ? QString() : data + QStringLiteral("Logboek");
}

// Who writes and when: the rows of a text, with the moment it was logged.
struct Afzender {
    QString gebruiker;
    QString moment;
};

Afzender nu()
{
    return {Hoofdscherm().HuidigeGebruiker.left(10), DatumTijdNaarOpslag(QDateTime::currentDateTime())};
}

// The bookkeeping a path reaches, whatever path reached it.
QString identiteitVan(const QString &bestand)
{
    const QFileInfo info(bestand);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? info.absoluteFilePath() : echt;
}

class Bewaarbestand;

// One logged text: in the log one row per 80 characters, each with its moment.
struct Tekst {
    QString sleutel; // once kept: what the bookkeeping knows it by when it arrived
    QString bestand; // the bookkeeping as it was opened
    QString identiteit;
    QString gebruiker;
    QString moment;
    QString tekst;
    Bewaarbestand *bron = nullptr; // the file that keeps it; none when the data folder could not

    int regels() const { return int((tekst.size() + 79) / 80); }
};

Tekst tekstVan(const QString &bestand, const QString &tekst, const Afzender &afzender)
{
    return Tekst{QString(), bestand, identiteitVan(bestand), afzender.gebruiker, afzender.moment, tekst, nullptr};
}

// The rows of the texts land together: one savepoint, its own transaction or nested
// in the caller's.
void voegIn(const QSqlDatabase &db, const std::vector<Tekst> &teksten)
{
    Bewaarpunt bewaarpunt(db, QStringLiteral("logboek"));
    QSqlQuery q = Bereid(db, QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES (?, ?, ?)"));
    for (const Tekst &t : teksten) {
        for (qsizetype pos = 0; pos < t.tekst.size(); pos += 80) {
            q.bindValue(0, t.gebruiker);
            q.bindValue(1, t.moment);
            q.bindValue(2, t.tekst.mid(pos, 80));
            Uitvoeren(q);
        }
    }
    q.finish();
    bewaarpunt.vrijgeven();
}

// Kept texts reach the log with their key in table LogboekAfgeleverd, in the same
// transaction: a text whose key is there has arrived, also when the program stopped
// before its file could say so, and is never written twice. A key goes once the
// file says that its text arrived (`wissen`).
void voegBewaardIn(const QSqlDatabase &db, const std::vector<Tekst> &teksten, const QStringList &wissen)
{
    Bewaarpunt bewaarpunt(db, QStringLiteral("logboekbewaard"));
    // Made by the first text ever kept for the bookkeeping, not at each: a change of
    // the schema inside a run's transaction is no small thing.
    QSqlQuery bestaat = Bereid(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'LogboekAfgeleverd'"));
    Uitvoeren(bestaat);
    const bool tabel = bestaat.next();
    bestaat.finish();
    if (!tabel) {
        QSqlQuery maak = Bereid(db, QStringLiteral("CREATE TABLE LogboekAfgeleverd (Sleutel TEXT NOT NULL UNIQUE)"));
        Uitvoeren(maak);
    }
    QSqlQuery weg = Bereid(db, QStringLiteral("DELETE FROM LogboekAfgeleverd WHERE Sleutel = ?"));
    for (const QString &sleutel : wissen) {
        weg.bindValue(0, sleutel);
        Uitvoeren(weg);
    }
    QSqlQuery bekend = Bereid(db, QStringLiteral("SELECT 1 FROM LogboekAfgeleverd WHERE Sleutel = ?"));
    QSqlQuery nieuweSleutel = Bereid(db, QStringLiteral("INSERT INTO LogboekAfgeleverd (Sleutel) VALUES (?)"));
    std::vector<Tekst> nieuw;
    for (const Tekst &t : teksten) {
        bekend.bindValue(0, t.sleutel);
        Uitvoeren(bekend);
        const bool aangekomen = bekend.next();
        bekend.finish();
        if (aangekomen)
            continue;
        nieuweSleutel.bindValue(0, t.sleutel);
        Uitvoeren(nieuweSleutel);
        nieuw.push_back(t);
    }
    if (!nieuw.empty())
        voegIn(db, nieuw);
    bewaarpunt.vrijgeven();
}

void naarFoutuitvoer(const std::vector<Tekst> &teksten, const QString &oorzaak)
{
    for (const Tekst &t : teksten) {
        for (qsizetype pos = 0; pos < t.tekst.size(); pos += 80)
            qWarning("Logboek %s niet bijgewerkt (%s): %s %s %s", qUtf8Printable(QDir::toNativeSeparators(t.bestand)),
                     qUtf8Printable(oorzaak), qUtf8Printable(t.moment), qUtf8Printable(t.gebruiker),
                     qUtf8Printable(t.tekst.mid(pos, 80)));
    }
}

// A file of the data folder that keeps texts until they are in their bookkeeping,
// a line (JSON) for each text kept and one for each text that arrived. The program
// that writes it holds it (flock) while it runs; a file nobody holds is left by a
// program that stopped, and the next opening of a bookkeeping takes up its texts
// for that bookkeeping.
class Bewaarbestand {
public:
    ~Bewaarbestand() { sluit(); }

    // Opens the file and holds it; false when another program holds it or it cannot
    // be opened (or, with `aanmaken`, made).
    bool neem(const QString &pad, bool aanmaken)
    {
        const int vlaggen = O_RDWR | O_APPEND | O_CLOEXEC | (aanmaken ? O_CREAT | O_EXCL : 0);
        m_fd = ::open(QFile::encodeName(pad).constData(), vlaggen, 0600);
        if (m_fd < 0)
            return false;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            sluit();
            return false;
        }
        m_pad = pad;
        return true;
    }

    const QString &pad() const { return m_pad; }

    // Gives the held file another name (a file is made under a name no other program
    // looks at, and takes its real name once held).
    bool hernoem(const QString &naar)
    {
        if (::rename(QFile::encodeName(m_pad).constData(), QFile::encodeName(naar).constData()) != 0)
            return false;
        m_pad = naar;
        return true;
    }

    // Everything in it arrived: it starts again empty.
    void leegmaken()
    {
        if (::ftruncate(m_fd, 0) != 0) {
            // The arrived texts stay noted as arrived: nothing is read twice.
        }
    }

    // The texts kept here that have not arrived, in the order they were kept. A line
    // that a stop cut off is not read.
    std::vector<Tekst> open()
    {
        QByteArray inhoud;
        char buffer[65536];
        for (off_t plek = 0;;) {
            const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, plek);
            if (n <= 0)
                break;
            inhoud.append(buffer, n);
            plek += n;
        }
        std::vector<Tekst> teksten;
        QSet<QString> aangekomen;
        const QList<QByteArray> regels = inhoud.split('\n');
        for (qsizetype i = 0; i + 1 < regels.size(); ++i) {
            const QJsonObject o = QJsonDocument::fromJson(regels[i]).object();
            if (o.contains(QLatin1String("aangekomen"))) {
                aangekomen.insert(o.value(QLatin1String("aangekomen")).toString());
            } else if (o.contains(QLatin1String("sleutel"))) {
                Tekst t;
                t.sleutel = o.value(QLatin1String("sleutel")).toString();
                t.bestand = o.value(QLatin1String("bestand")).toString();
                t.identiteit = identiteitVan(t.bestand);
                t.gebruiker = o.value(QLatin1String("gebruiker")).toString();
                t.moment = o.value(QLatin1String("moment")).toString();
                t.tekst = o.value(QLatin1String("tekst")).toString();
                t.bron = this;
                teksten.push_back(t);
            }
        }
        std::erase_if(teksten, [&](const Tekst &t) { return aangekomen.contains(t.sleutel); });
        return teksten;
    }

    bool bewaar(const Tekst &t)
    {
        QJsonObject o;
        o.insert(QLatin1String("sleutel"), t.sleutel);
        o.insert(QLatin1String("bestand"), t.bestand);
        o.insert(QLatin1String("gebruiker"), t.gebruiker);
        o.insert(QLatin1String("moment"), t.moment);
        o.insert(QLatin1String("tekst"), t.tekst);
        return schrijf(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n', false);
    }

    // Notes that the texts arrived, on the disk before their keys may go.
    bool aangekomen(const QStringList &sleutels)
    {
        QByteArray regels;
        for (const QString &s : sleutels)
            regels += QJsonDocument(QJsonObject{{QLatin1String("aangekomen"), s}}).toJson(QJsonDocument::Compact) + '\n';
        return schrijf(regels, true);
    }

    // Lets go of the file; one whose texts have all arrived goes.
    void sluit()
    {
        if (m_fd < 0)
            return;
        if (!m_pad.isEmpty() && open().empty())
            ::unlink(QFile::encodeName(m_pad).constData());
        ::close(m_fd);
        m_fd = -1;
    }

private:
    // Whole lines or nothing: a line a full disk cuts off is taken back, so the next
    // one starts on a line of its own.
    bool schrijf(const QByteArray &regels, bool synchroon)
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            return false;
        QByteArray uit = regels;
        char laatste = '\n';
        if (st.st_size > 0 && ::pread(m_fd, &laatste, 1, st.st_size - 1) == 1 && laatste != '\n')
            uit.prepend('\n');
        for (qsizetype gedaan = 0; gedaan < uit.size();) {
            const ssize_t n = ::write(m_fd, uit.constData() + gedaan, size_t(uit.size() - gedaan));
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                if (::ftruncate(m_fd, st.st_size) != 0) {
                    // What stays of the line is not read back.
                }
                return false;
            }
            gedaan += n;
        }
        return !synchroon || ::fdatasync(m_fd) == 0;
    }

    int m_fd = -1;
    QString m_pad;
};

// The texts that wait for their bookkeeping's lock, in the order they were logged.
class Wachtrij {
public:
    // Keeps a text: in memory and in this program's file of the data folder.
    void bewaar(Tekst t)
    {
        const QMutexLocker slot(&m_slot);
        t.sleutel = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (Bewaarbestand *eigen = eigenBestand(); eigen && eigen->bewaar(t))
            t.bron = eigen;
        m_teksten.push_back(std::move(t));
    }

    int aantal()
    {
        const QMutexLocker slot(&m_slot);
        int n = 0;
        for (const Tekst &t : m_teksten)
            n += t.regels();
        return n;
    }

    bool heeftTeksten(const QString &identiteit)
    {
        const QMutexLocker slot(&m_slot);
        return std::any_of(m_teksten.begin(), m_teksten.end(), [&](const Tekst &t) { return t.identiteit == identiteit; });
    }

    // A bookkeeping was opened: the texts kept for it in a file no program holds (its
    // program stopped) are taken up, ahead of everything kept since.
    void opgenomen(const QString &bestand)
    {
        const QString identiteit = identiteitVan(bestand);
        const QString map = bewaarMap();
        if (map.isEmpty())
            return;
        const QMutexLocker slot(&m_slot);
        QSet<QString> bekend;
        for (const Tekst &t : m_teksten)
            bekend.insert(t.sleutel);
        std::vector<Tekst> gevonden;
        const auto neemOp = [&](Bewaarbestand &b) {
            for (Tekst &t : b.open()) {
                if (t.identiteit == identiteit && !bekend.contains(t.sleutel))
                    gevonden.push_back(std::move(t));
            }
        };
        if (m_eigen)
            neemOp(*m_eigen);
        for (const auto &b : m_overgenomen)
            neemOp(*b);
        for (const QString &naam : QDir(map).entryList({QStringLiteral("*.regels")}, QDir::Files)) {
            auto b = std::make_unique<Bewaarbestand>();
            if (!b->neem(map + u'/' + naam, false))
                continue;
            const size_t voor = gevonden.size();
            neemOp(*b);
            // A file with nothing for this bookkeeping is let go (and goes when all
            // its texts arrived); one with something is held until they arrived.
            if (gevonden.size() > voor)
                m_overgenomen.push_back(std::move(b));
        }
        std::stable_sort(gevonden.begin(), gevonden.end(), [](const Tekst &a, const Tekst &b) { return a.moment < b.moment; });
        m_teksten.insert(m_teksten.begin(), gevonden.begin(), gevonden.end());
    }

    // Writes what the locks allow now, without waiting: the texts of the open
    // bookkeeping on its own connection when nothing of the program's runs on it, those
    // of a closed one on a connection of their own. Tries again in a moment while
    // anything is left.
    void schrijf()
    {
        if (OpVensterdraad() && !RunBezig()) {
            QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
            const QString open = db.isOpen() ? identiteitVan(db.databaseName()) : QString();
            if (!open.isEmpty() && vrijBuitenTransactie(db))
                schrijfVoor(open, db);
            for (const auto &[identiteit, bestand] : bestanden()) {
                if (identiteit != open)
                    schrijfNaSluiten(identiteit, bestand);
            }
        }
        plan();
    }

    // Inside the caller's run on the open bookkeeping: its kept texts first, then the
    // new one, all in the run's transaction. The kept ones stay kept until a later try
    // finds them arrived (the run committed) or writes them (it rolled back).
    void schrijfInRun(const QSqlDatabase &db, const QString &identiteit, const Tekst &nieuw)
    {
        const std::vector<Tekst> eerder = tekstenVoor(identiteit);
        if (eerder.empty()) {
            voegIn(db, {nieuw});
            return;
        }
        Bewaarpunt bewaarpunt(db, QStringLiteral("logboekrun"));
        voegBewaardIn(db, eerder, {});
        voegIn(db, {nieuw});
        bewaarpunt.vrijgeven();
    }

    // The end: each file once more, without waiting. What still cannot be written
    // stays in the data folder for the next opening of its bookkeeping; only what
    // not even that could keep goes to the error output.
    void afronden()
    {
        for (const auto &[identiteit, bestand] : bestanden())
            schrijfNaSluiten(identiteit, bestand);
        std::vector<Tekst> over;
        {
            const QMutexLocker slot(&m_slot);
            for (Tekst &t : m_teksten) {
                if (!t.bron)
                    over.push_back(std::move(t));
            }
            m_teksten.clear();
            m_wissen.clear();
            m_overgenomen.clear();
            m_eigen.reset();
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

    // Tries again in a moment while anything waits.
    void plan()
    {
        if (!QCoreApplication::instance())
            return;
        {
            const QMutexLocker slot(&m_slot);
            if (m_teksten.empty() && m_wissen.empty())
                return;
        }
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
    // This program's own file, made at the first text it keeps; null when the data
    // folder cannot take it (the texts then wait in memory only).
    Bewaarbestand *eigenBestand()
    {
        const QString map = bewaarMap();
        // A file in a data folder the program no longer uses is let go once done with.
        if (m_eigen && QFileInfo(m_eigen->pad()).absolutePath() != QFileInfo(map).absoluteFilePath()
            && std::none_of(m_teksten.begin(), m_teksten.end(), [&](const Tekst &t) { return t.bron == m_eigen.get(); }))
            m_eigen.reset();
        if (m_eigen)
            return m_eigen.get();
        if (map.isEmpty() || !QDir().mkpath(map))
            return nullptr;
        const QString naam = QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto b = std::make_unique<Bewaarbestand>();
        if (!b->neem(map + QStringLiteral("/.norvek-") + naam + QStringLiteral(".nieuw"), true))
            return nullptr;
        if (!b->hernoem(map + u'/' + naam + QStringLiteral(".regels"))) {
            ::unlink(QFile::encodeName(b->pad()).constData());
            return nullptr;
        }
        m_eigen = std::move(b);
        return m_eigen.get();
    }

    // The bookkeepings that have texts waiting or keys to strike, each with a path to it.
    std::vector<std::pair<QString, QString>> bestanden()
    {
        const QMutexLocker slot(&m_slot);
        std::vector<std::pair<QString, QString>> uit;
        const auto voegToe = [&uit](const QString &identiteit, const QString &bestand) {
            if (std::none_of(uit.begin(), uit.end(), [&](const auto &p) { return p.first == identiteit; }))
                uit.emplace_back(identiteit, bestand);
        };
        for (const Tekst &t : m_teksten)
            voegToe(t.identiteit, t.bestand);
        for (const auto &[identiteit, wissen] : m_wissen)
            voegToe(identiteit, wissen.bestand);
        return uit;
    }

    std::vector<Tekst> tekstenVoor(const QString &identiteit)
    {
        const QMutexLocker slot(&m_slot);
        std::vector<Tekst> teksten;
        for (const Tekst &t : m_teksten) {
            if (t.identiteit == identiteit)
                teksten.push_back(t);
        }
        return teksten;
    }

    QStringList wissenVoor(const QString &identiteit)
    {
        const QMutexLocker slot(&m_slot);
        const auto it = m_wissen.find(identiteit);
        return it == m_wissen.end() ? QStringList() : it->second.sleutels;
    }

    // The texts are in their bookkeeping: their files note it, and where that note is
    // on the disk their keys may go. The keys `gewist` went.
    void aangekomen(const QString &identiteit, const std::vector<Tekst> &teksten, const QStringList &gewist)
    {
        const QMutexLocker slot(&m_slot);
        uitGeheugen(teksten);
        if (auto it = m_wissen.find(identiteit); it != m_wissen.end()) {
            it->second.sleutels.removeIf([&](const QString &s) { return gewist.contains(s); });
            if (it->second.sleutels.isEmpty())
                m_wissen.erase(it);
        }
        // A key goes once no file can bring its text back: its file noted the arrival,
        // or it never was in one.
        std::map<Bewaarbestand *, QStringList> perBestand;
        QStringList teWissen;
        for (const Tekst &t : teksten) {
            if (t.bron)
                perBestand[t.bron] << t.sleutel;
            else
                teWissen << t.sleutel;
        }
        for (const auto &[bron, sleutels] : perBestand) {
            if (bron->aangekomen(sleutels))
                teWissen << sleutels;
        }
        if (!teWissen.isEmpty()) {
            Wissen &w = m_wissen[identiteit];
            w.bestand = teksten.front().bestand;
            w.sleutels << teWissen;
        }
        opruimen();
    }

    // The engine refuses the texts (a damaged file, a full disk, a file that is gone):
    // those a file keeps wait there for the next opening of their bookkeeping, the
    // others go to the error output.
    void latenLiggen(const std::vector<Tekst> &teksten, const QString &oorzaak)
    {
        std::vector<Tekst> zonderBestand;
        std::copy_if(teksten.begin(), teksten.end(), std::back_inserter(zonderBestand), [](const Tekst &t) { return !t.bron; });
        naarFoutuitvoer(zonderBestand, oorzaak);
        const QMutexLocker slot(&m_slot);
        uitGeheugen(teksten);
        opruimen();
    }

    // Keys the engine will not strike stay in the bookkeeping: they only take room.
    void wissenOpgeven(const QString &identiteit)
    {
        const QMutexLocker slot(&m_slot);
        m_wissen.erase(identiteit);
    }

    void uitGeheugen(const std::vector<Tekst> &teksten)
    {
        QSet<QString> sleutels;
        for (const Tekst &t : teksten)
            sleutels.insert(t.sleutel);
        std::erase_if(m_teksten, [&](const Tekst &t) { return sleutels.contains(t.sleutel); });
    }

    // A file of another program is let go once none of its texts waits here (and goes
    // when all of them arrived); this program's own starts again empty.
    void opruimen()
    {
        const auto wacht = [this](const Bewaarbestand *b) {
            return std::any_of(m_teksten.begin(), m_teksten.end(), [&](const Tekst &t) { return t.bron == b; });
        };
        std::erase_if(m_overgenomen, [&](const std::unique_ptr<Bewaarbestand> &b) { return !wacht(b.get()); });
        if (m_eigen && !wacht(m_eigen.get()) && m_eigen->open().empty())
            m_eigen->leegmaken();
    }

    enum class Uitkomst { Geschreven, Bezet, Geweigerd };

    // One try that does not wait: a lock that holds it back leaves the texts kept.
    static Uitkomst probeer(const std::function<void()> &schrijven, QString *oorzaak)
    {
        try {
            const ZonderWachten direct;
            schrijven();
            return Uitkomst::Geschreven;
        } catch (const EInvalidOperation &) {
            return Uitkomst::Bezet;
        } catch (const Exception &fout) {
            if (fout.oorzaak() == Foutsoort::Bezet)
                return Uitkomst::Bezet;
            *oorzaak = fout.logtekst();
            return Uitkomst::Geweigerd;
        }
    }

    // The file's kept texts, in one go; they stay kept while its lock holds them back.
    // A text the engine refuses goes to the error output without taking the others.
    void schrijfVoor(const QString &identiteit, const QSqlDatabase &db)
    {
        const std::vector<Tekst> teksten = tekstenVoor(identiteit);
        const QStringList wissen = wissenVoor(identiteit);
        if (teksten.empty() && wissen.isEmpty())
            return;
        QString oorzaak;
        const Uitkomst samen = probeer([&] { voegBewaardIn(db, teksten, wissen); }, &oorzaak);
        if (samen == Uitkomst::Bezet)
            return;
        if (samen == Uitkomst::Geschreven) {
            aangekomen(identiteit, teksten, wissen);
            return;
        }
        if (teksten.size() < 2) {
            if (teksten.empty())
                wissenOpgeven(identiteit);
            latenLiggen(teksten, oorzaak);
            return;
        }
        for (const Tekst &t : teksten) {
            const Uitkomst alleen = probeer([&] { voegBewaardIn(db, {t}, {}); }, &oorzaak);
            if (alleen == Uitkomst::Bezet)
                return;
            if (alleen == Uitkomst::Geweigerd)
                latenLiggen({t}, oorzaak);
            else
                aangekomen(identiteit, {t}, {});
        }
    }

    // The texts of a bookkeeping that is no longer open, on a connection of their own
    // for as long as the try lasts. Not even its opening waits: a lock that holds it
    // up leaves the texts kept, and refuses nothing the user does meanwhile.
    void schrijfNaSluiten(const QString &identiteit, const QString &bestand)
    {
        Verbinding v(UniekeVerbindingsnaam(QStringLiteral("logboek")), Verbinding::Inhoud::Boekhouding);
        try {
            const ZonderWachten direct;
            v.open(bestand);
        } catch (const Exception &fout) {
            if (fout.oorzaak() == Foutsoort::Bezet)
                return;
            // A file that is gone or no database takes no log now.
            wissenOpgeven(identiteit);
            latenLiggen(tekstenVoor(identiteit), fout.logtekst());
            return;
        }
        schrijfVoor(identiteit, v.db());
    }

    // Keys of texts that arrived, to strike from their bookkeeping once its lock allows.
    struct Wissen {
        QString bestand;
        QStringList sleutels;
    };

    QMutex m_slot{};
    std::deque<Tekst> m_teksten;
    std::map<QString, Wissen> m_wissen;
    std::unique_ptr<Bewaarbestand> m_eigen;
    std::vector<std::unique_ptr<Bewaarbestand>> m_overgenomen;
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
        wachtrij().bewaar(tekstVan(Hoofdscherm().HuidigeBoekhouding, tekst, afzender));
        wachtrij().plan();
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
    if (!db.isOpen())
        return;
    Tekst nieuw = tekstVan(db.databaseName(), tekst, afzender);
    sqlite3 *handvat = SqliteHandvat(db);
    const bool vrij = !RunBezig() && VerbindingVrij(handvat);
    if (vrij && sqlite3_get_autocommit(handvat) == 0 && sqlite3_txn_state(handvat, "main") == SQLITE_TXN_WRITE) {
        // The caller's run holds the write lock: the rows share its fate, after the
        // rows kept before them.
        try {
            wachtrij().schrijfInRun(db, nieuw.identiteit, nieuw);
            return;
        } catch (const Exception &fout) {
            if (sqlite3_get_autocommit(handvat) != 0)
                throw;
            if (fout.oorzaak() != Foutsoort::Bezet && !wachtrij().heeftTeksten(nieuw.identiteit)) {
                naarFoutuitvoer({nieuw}, fout.logtekst());
                return;
            }
        }
    } else if (Wachtrij::vrijBuitenTransactie(db) && !wachtrij().heeftTeksten(nieuw.identiteit)) {
        // Nothing waits before it: straight into the log, unless the lock holds it back.
        try {
            const ZonderWachten direct;
            voegIn(db, {nieuw});
            return;
        } catch (const EInvalidOperation &) {
        } catch (const Exception &fout) {
            if (fout.oorzaak() != Foutsoort::Bezet) {
                naarFoutuitvoer({nieuw}, fout.logtekst());
                return;
            }
        }
    }
    wachtrij().bewaar(std::move(nieuw));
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

void LogboekGeopend(const QString &bestand)
{
    wachtrij().opgenomen(bestand);
}

int BewaardeLogboekregels()
{
    return wachtrij().aantal();
}

void LogboekAfronden()
{
    wachtrij().afronden();
}

#include "common/Logboek.h"

#include "common/Bewaarpunt.h"
#include "common/BoekhoudingIdentiteit.h"
#include "common/HoofdSchermStatus.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/Foutvertaling.h"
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
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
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

// A bookkeeping whose identity this program could not read (a connection that was
// not opened through LogboekGeopend) is known by its path, for as long as the
// program runs; its rows are kept in memory only.
QString padIdentiteit(const QString &bestand)
{
    const QFileInfo info(bestand);
    const QString echt = info.canonicalFilePath();
    return u'?' + (echt.isEmpty() ? info.absoluteFilePath() : echt);
}

bool isPadIdentiteit(const QString &identiteit)
{
    return identiteit.startsWith(u'?');
}

class Bewaarbestand;

// One logged text: in the log one row per 80 characters, each with its moment.
struct Tekst {
    QString bron;          // the program run that kept it: its file of the data folder is named so
    qint64 volgnummer = 0; // in the order that run kept its texts
    QString identiteit;    // the bookkeeping it belongs to
    QString bestand;       // where that bookkeeping lies, as far as this program knows
    QString gebruiker;
    QString moment;
    QString tekst;
    Bewaarbestand *houder = nullptr; // the file that keeps it; none when the data folder could not
    bool inFoutuitvoer = false;      // it went to the error output already

    QString sleutel() const { return bron + u'#' + QString::number(volgnummer); }
    int regels() const { return int((tekst.size() + 79) / 80); }
};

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

// The file at hand is not the bookkeeping the texts were kept for.
struct AnderBestand {};

// Kept texts reach the log of their own bookkeeping only, and once. A program run
// keeps its texts for a bookkeeping in order and they land in that order, in one
// transaction at a time; with them the bookkeeping notes the highest number of each
// run that arrived (LogboekAangekomen). A text at or below that number has arrived,
// also when the program stopped before its file could say so, and whatever older copy
// of that file comes back. The texts of a run that logged 1..3 for Bakkerij.mdb, all
// landed, note (run, 3); the same three read again from a copy land no more.
void voegBewaardIn(const QSqlDatabase &db, const QString &identiteit, const std::vector<Tekst> &teksten)
{
    Bewaarpunt bewaarpunt(db, QStringLiteral("logboekbewaard"));
    const QString eigen = IdentiteitLezen(db);
    if (isPadIdentiteit(identiteit) ? !eigen.isEmpty() : eigen != identiteit)
        throw AnderBestand{};
    // Made by the first text ever kept for the bookkeeping, not at each: a change of
    // the schema inside a run's transaction is no small thing.
    QSqlQuery bestaat = Bereid(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    bestaat.bindValue(0, LogboekAangekomenTabel);
    Uitvoeren(bestaat);
    const bool tabel = bestaat.next();
    bestaat.finish();
    if (!tabel) {
        QSqlQuery maak =
            Bereid(db, QStringLiteral("CREATE TABLE LogboekAangekomen (Bron TEXT NOT NULL UNIQUE, Volgnummer INTEGER NOT NULL)"));
        Uitvoeren(maak);
    }
    QSqlQuery lees = Bereid(db, QStringLiteral("SELECT Volgnummer FROM LogboekAangekomen WHERE Bron = ?"));
    std::map<QString, qint64> aangekomen;
    std::map<QString, qint64> hoogste;
    QSet<QString> nu; // a text two files keep lands once
    std::vector<Tekst> nieuw;
    for (const Tekst &t : teksten) {
        auto it = aangekomen.find(t.bron);
        if (it == aangekomen.end()) {
            lees.bindValue(0, t.bron);
            Uitvoeren(lees);
            it = aangekomen.emplace(t.bron, lees.next() ? lees.value(0).toLongLong() : 0).first;
            lees.finish();
        }
        if (t.volgnummer <= it->second || nu.contains(t.sleutel()))
            continue;
        nu.insert(t.sleutel());
        nieuw.push_back(t);
        qint64 &h = hoogste[t.bron];
        h = std::max(h, t.volgnummer);
    }
    if (!nieuw.empty())
        voegIn(db, nieuw);
    QSqlQuery noteer = Bereid(db, QStringLiteral("INSERT INTO LogboekAangekomen (Bron, Volgnummer) VALUES (?, ?) "
                                                 "ON CONFLICT(Bron) DO UPDATE SET Volgnummer = max(Volgnummer, excluded.Volgnummer)"));
    for (const auto &[bron, volgnummer] : hoogste) {
        noteer.bindValue(0, bron);
        noteer.bindValue(1, volgnummer);
        Uitvoeren(noteer);
    }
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
// for that bookkeeping. Lines of the older form (texts known by their path) are no
// longer taken up: they go to the error output once.
class Bewaarbestand {
public:
    ~Bewaarbestand() { sluit(); }

    // Opens the file and holds it; false (fout() says why) when another program holds
    // it or it cannot be opened (or, with `aanmaken`, made).
    bool neem(const QString &pad, bool aanmaken)
    {
        const int vlaggen = O_RDWR | O_APPEND | O_CLOEXEC | (aanmaken ? O_CREAT | O_EXCL : 0);
        m_fd = ::open(QFile::encodeName(pad).constData(), vlaggen, 0600);
        if (m_fd < 0) {
            m_fout = errno;
            return false;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            m_fout = errno;
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        m_pad = pad;
        return true;
    }

    const QString &pad() const { return m_pad; }
    // The errno of the last failure.
    int fout() const { return m_fout; }

    // Gives the held file another name (a file is made under a name no other program
    // looks at, and takes its real name once held).
    bool hernoem(const QString &naar)
    {
        if (::rename(QFile::encodeName(m_pad).constData(), QFile::encodeName(naar).constData()) != 0) {
            m_fout = errno;
            return false;
        }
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

    // A line of the older form: a text known by the path of its bookkeeping.
    struct Oud {
        QString sleutel;
        Tekst tekst;
    };

    struct Inhoud {
        std::vector<Tekst> wachtend; // kept and not arrived, in the order they were kept
        std::vector<Oud> oud;        // of the older form, not yet let go
        int afgehandeld = 0;         // lines of texts that arrived or were let go, and their notes
    };

    // What the file holds. A line that a stop cut off is not read.
    Inhoud lees()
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
        Inhoud uit;
        QSet<QString> aangekomen;
        const QList<QByteArray> regels = inhoud.split('\n');
        for (qsizetype i = 0; i + 1 < regels.size(); ++i) {
            const QJsonObject o = QJsonDocument::fromJson(regels[i]).object();
            const QJsonValue aankomst = o.value(QLatin1String("aangekomen"));
            if (aankomst.isString()) {
                aangekomen.insert(aankomst.toString());
                ++uit.afgehandeld;
            } else if (!aankomst.isUndefined()) {
                aangekomen.insert(o.value(QLatin1String("bron")).toString() + u'#' + QString::number(aankomst.toInteger()));
                ++uit.afgehandeld;
            } else if (o.contains(QLatin1String("identiteit"))) {
                Tekst t = tekstUit(o);
                t.bron = o.value(QLatin1String("bron")).toString();
                t.volgnummer = o.value(QLatin1String("volgnummer")).toInteger();
                t.identiteit = o.value(QLatin1String("identiteit")).toString();
                uit.wachtend.push_back(std::move(t));
            } else if (o.contains(QLatin1String("sleutel"))) {
                uit.oud.push_back(Oud{o.value(QLatin1String("sleutel")).toString(), tekstUit(o)});
            }
        }
        const auto weg = [&](const QString &sleutel) {
            if (!aangekomen.contains(sleutel))
                return false;
            ++uit.afgehandeld;
            return true;
        };
        std::erase_if(uit.wachtend, [&](const Tekst &t) { return weg(t.sleutel()); });
        std::erase_if(uit.oud, [&](const Oud &o) { return weg(o.sleutel); });
        for (Tekst &t : uit.wachtend)
            t.houder = this;
        return uit;
    }

    bool bewaar(const Tekst &t) { return schrijf(regel(t), false); }

    // Notes that the texts arrived (or were let go), on the disk before a later
    // reading may count on it.
    bool aangekomen(const std::vector<Tekst> &teksten)
    {
        QByteArray regels;
        for (const Tekst &t : teksten) {
            const QJsonObject o{{QLatin1String("aangekomen"), t.volgnummer}, {QLatin1String("bron"), t.bron}};
            regels += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        }
        return schrijf(regels, true);
    }

    bool oudeLosgelaten(const std::vector<Oud> &oud)
    {
        QByteArray regels;
        for (const Oud &o : oud)
            regels += QJsonDocument(QJsonObject{{QLatin1String("aangekomen"), o.sleutel}}).toJson(QJsonDocument::Compact) + '\n';
        return schrijf(regels, true);
    }

    // Writes the file anew with only the texts that wait, under its name once that is
    // on the disk, and holds it on: what arrived takes no room and no reading. A file
    // that cannot be written anew stays as it was.
    void herschrijf(const std::vector<Tekst> &wachtend)
    {
        QByteArray inhoud;
        for (const Tekst &t : wachtend)
            inhoud += regel(t);
        const QString tijdelijk = TijdelijkeNaamNaast(m_pad);
        const QByteArray naam = QFile::encodeName(tijdelijk);
        const int fd = ::open(naam.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        bool gelukt = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        for (qsizetype gedaan = 0; gelukt && gedaan < inhoud.size();) {
            const ssize_t n = ::write(fd, inhoud.constData() + gedaan, size_t(inhoud.size() - gedaan));
            if (n < 0 && errno == EINTR)
                continue;
            gelukt = n > 0;
            gedaan += std::max<ssize_t>(n, 0);
        }
        gelukt = gelukt && ::fdatasync(fd) == 0 && ::rename(naam.constData(), QFile::encodeName(m_pad).constData()) == 0;
        if (!gelukt) {
            ::unlink(naam.constData());
            ::close(fd);
            return;
        }
        ::close(m_fd);
        m_fd = fd;
    }

    // Lets go of the file: one where nothing waits goes, one that also holds what
    // arrived is written anew first.
    void sluit()
    {
        if (m_fd < 0)
            return;
        if (!m_pad.isEmpty()) {
            const Inhoud inhoud = lees();
            if (inhoud.wachtend.empty() && inhoud.oud.empty())
                ::unlink(QFile::encodeName(m_pad).constData());
            else if (inhoud.afgehandeld > 0 && inhoud.oud.empty())
                herschrijf(inhoud.wachtend);
        }
        ::close(m_fd);
        m_fd = -1;
    }

private:
    static Tekst tekstUit(const QJsonObject &o)
    {
        Tekst t;
        t.bestand = o.value(QLatin1String("bestand")).toString();
        t.gebruiker = o.value(QLatin1String("gebruiker")).toString();
        t.moment = o.value(QLatin1String("moment")).toString();
        t.tekst = o.value(QLatin1String("tekst")).toString();
        return t;
    }

    static QByteArray regel(const Tekst &t)
    {
        QJsonObject o;
        o.insert(QLatin1String("bron"), t.bron);
        o.insert(QLatin1String("volgnummer"), t.volgnummer);
        o.insert(QLatin1String("identiteit"), t.identiteit);
        o.insert(QLatin1String("bestand"), t.bestand);
        o.insert(QLatin1String("gebruiker"), t.gebruiker);
        o.insert(QLatin1String("moment"), t.moment);
        o.insert(QLatin1String("tekst"), t.tekst);
        return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }

    // Whole lines or nothing: a line a full disk cuts off is taken back, so the next
    // one starts on a line of its own.
    bool schrijf(const QByteArray &regels, bool synchroon)
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) {
            m_fout = errno;
            return false;
        }
        QByteArray uit = regels;
        char laatste = '\n';
        if (st.st_size > 0 && ::pread(m_fd, &laatste, 1, st.st_size - 1) == 1 && laatste != '\n')
            uit.prepend('\n');
        for (qsizetype gedaan = 0; gedaan < uit.size();) {
            const ssize_t n = ::write(m_fd, uit.constData() + gedaan, size_t(uit.size() - gedaan));
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                m_fout = n < 0 ? errno : ENOSPC;
                if (::ftruncate(m_fd, st.st_size) != 0) {
                    // What stays of the line is not read back.
                }
                return false;
            }
            gedaan += n;
        }
        if (synchroon && ::fdatasync(m_fd) != 0) {
            m_fout = errno;
            return false;
        }
        return true;
    }

    int m_fd = -1;
    int m_fout = 0;
    QString m_pad;
};

// The texts that wait for their bookkeeping's lock, in the order they were logged.
class Wachtrij {
public:
    // A new text for the bookkeeping open on `db` (the window's thread).
    Tekst nieuweTekst(const QSqlDatabase &db, const QString &tekst, const Afzender &afzender)
    {
        return Tekst{QString(), 0, identiteitVan(db), db.databaseName(), afzender.gebruiker, afzender.moment, tekst, nullptr, false};
    }

    // A new text for the open bookkeeping from another thread, which may not touch
    // the connection.
    Tekst nieuweTekstBuitenVenster(const QString &bestand, const QString &tekst, const Afzender &afzender)
    {
        const QMutexLocker slot(&m_slot);
        const QString identiteit =
            m_openIdentiteit.isEmpty() || m_openBestand != bestand ? padIdentiteit(bestand) : m_openIdentiteit;
        return Tekst{QString(), 0, identiteit, bestand, afzender.gebruiker, afzender.moment, tekst, nullptr, false};
    }

    // Keeps a text: in memory and in this program's file of the data folder. One the
    // data folder cannot take goes to the error output at once.
    void bewaar(Tekst t)
    {
        const QMutexLocker slot(&m_slot);
        t.bron = m_bron;
        t.volgnummer = ++m_volgnummer;
        const QString map = bewaarMap();
        if (!map.isEmpty() && !isPadIdentiteit(t.identiteit)) {
            int fout = 0;
            Bewaarbestand *eigen = eigenBestand(map, &fout);
            if (eigen && eigen->bewaar(t))
                t.houder = eigen;
            else
                nietBewaard(t, map, eigen ? eigen->fout() : fout);
        }
        m_teksten.push_back(std::move(t));
    }

    int aantal()
    {
        const QMutexLocker slot(&m_slot);
        int n = 0;
        QSet<QString> geteld;
        for (const Tekst &t : m_teksten) {
            if (!geteld.contains(t.sleutel()))
                n += t.regels();
            geteld.insert(t.sleutel());
        }
        return n;
    }

    bool heeftTeksten(const QString &identiteit)
    {
        const QMutexLocker slot(&m_slot);
        return std::any_of(m_teksten.begin(), m_teksten.end(), [&](const Tekst &t) { return t.identiteit == identiteit; });
    }

    // The bookkeeping was opened at `bestand`: its identity, made when it has none;
    // then its texts, kept by this program while it lay elsewhere or by a program that
    // stopped, are taken up ahead of everything kept since.
    void geopend(const QSqlDatabase &db, const QString &bestand)
    {
        // Where this program kept rows for it tells where it last had it, also when
        // the program stopped before the bookkeeping could note it: a copy opened
        // while the bookkeeping still stands there gets an identity of its own.
        const QString gelezen = IdentiteitLezen(db);
        const QString identiteit = IdentiteitBijOpenen(db, bestand, gelezen.isEmpty() ? QStringList() : bewaardBij(gelezen));
        const QMutexLocker slot(&m_slot);
        m_openHandvat = SqliteHandvatVan(db.driver());
        m_openBestand = db.databaseName();
        m_openIdentiteit = identiteit;
        for (Tekst &t : m_teksten) {
            if (t.identiteit == identiteit)
                t.bestand = bestand;
        }
        const QString map = bewaarMap();
        if (map.isEmpty())
            return;
        // A compaction that was killed leaves its temporary.
        TijdelijkeBestandenOpruimen(map);
        // A text two files keep (one a copy of the other) is taken up from each, so
        // both note its arrival; it lands once.
        QSet<std::pair<QString, Bewaarbestand *>> bekend;
        for (const Tekst &t : m_teksten)
            bekend.insert({t.sleutel(), t.houder});
        std::vector<Tekst> gevonden;
        const auto neemOp = [&](Bewaarbestand &b) {
            Bewaarbestand::Inhoud inhoud = b.lees();
            for (Tekst &t : inhoud.wachtend) {
                if (t.identiteit == identiteit && !bekend.contains({t.sleutel(), &b})) {
                    bekend.insert({t.sleutel(), &b});
                    t.bestand = bestand;
                    gevonden.push_back(std::move(t));
                }
            }
            return inhoud.oud;
        };
        if (m_eigen)
            neemOp(*m_eigen);
        for (const auto &b : m_overgenomen)
            neemOp(*b);
        const QString eigenNaam = m_bron + QStringLiteral(".regels");
        for (const QString &naam : QDir(map).entryList({QStringLiteral("*.regels")}, QDir::Files)) {
            if (naam == eigenNaam)
                continue;
            auto b = std::make_unique<Bewaarbestand>();
            if (!b->neem(map + u'/' + naam, false))
                continue;
            const size_t voor = gevonden.size();
            const std::vector<Bewaarbestand::Oud> oud = neemOp(*b);
            oudeLoslaten(*b, oud);
            // A file with nothing for this bookkeeping is let go (it goes when nothing
            // in it waits, else keeps only what does); one with something is held
            // until that arrived.
            if (gevonden.size() > voor)
                m_overgenomen.push_back(std::move(b));
        }
        std::stable_sort(gevonden.begin(), gevonden.end(), [](const Tekst &a, const Tekst &b) { return a.moment < b.moment; });
        m_teksten.insert(m_teksten.begin(), gevonden.begin(), gevonden.end());
    }

    // The files where the rows this program keeps, and those the data folder keeps
    // from a program that stopped, were kept for the bookkeeping.
    QStringList bewaardBij(const QString &identiteit)
    {
        QStringList uit;
        const auto neem = [&](const QString &bestand) {
            if (!bestand.isEmpty() && !uit.contains(bestand))
                uit << bestand;
        };
        {
            const QMutexLocker slot(&m_slot);
            for (const Tekst &t : m_teksten) {
                if (t.identiteit == identiteit)
                    neem(t.bestand);
            }
        }
        const QString map = bewaarMap();
        if (map.isEmpty())
            return uit;
        // Read only: a file another program holds is still where that program kept them.
        for (const QString &naam : QDir(map).entryList({QStringLiteral("*.regels")}, QDir::Files)) {
            QFile f(map + u'/' + naam);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &regel : f.readAll().split('\n')) {
                const QJsonObject o = QJsonDocument::fromJson(regel).object();
                if (o.value(QLatin1String("identiteit")).toString() == identiteit)
                    neem(o.value(QLatin1String("bestand")).toString());
            }
        }
        return uit;
    }

    // Writes what the locks allow now, without waiting: the texts of the open
    // bookkeeping on its own connection when nothing of the program's runs on it, those
    // of a closed one on a connection of their own. Tries again in a moment while
    // anything is left.
    void schrijf()
    {
        if (OpVensterdraad() && !RunBezig()) {
            QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
            const QString open = db.isOpen() ? identiteitVan(db) : QString();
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
    void schrijfInRun(const QSqlDatabase &db, const Tekst &nieuw)
    {
        const std::vector<Tekst> eerder = tekstenVoor(nieuw.identiteit);
        if (eerder.empty()) {
            voegIn(db, {nieuw});
            return;
        }
        Bewaarpunt bewaarpunt(db, QStringLiteral("logboekrun"));
        try {
            voegBewaardIn(db, nieuw.identiteit, eerder);
        } catch (const AnderBestand &) {
            // Cannot be: they were kept for the bookkeeping open on this connection.
        }
        voegIn(db, {nieuw});
        bewaarpunt.vrijgeven();
    }

    // The end: each bookkeeping once more, without waiting. What still cannot be
    // written stays in the data folder for the next opening of its bookkeeping; only
    // what not even that could keep goes to the error output.
    void afronden()
    {
        for (const auto &[identiteit, bestand] : bestanden())
            schrijfNaSluiten(identiteit, bestand);
        std::vector<Tekst> over;
        {
            const QMutexLocker slot(&m_slot);
            for (Tekst &t : m_teksten) {
                if (!t.houder && !t.inFoutuitvoer)
                    over.push_back(std::move(t));
            }
            m_teksten.clear();
            m_overgenomen.clear();
            m_eigen.reset();
            // What the program keeps after this is a run of its own, in a file of its own.
            m_bron = QUuid::createUuid().toString(QUuid::WithoutBraces);
            m_volgnummer = 0;
            m_openHandvat = nullptr;
            m_openBestand.clear();
            m_openIdentiteit.clear();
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

    // Tries again in a moment while anything waits, or the user is still to hear that
    // the data folder keeps nothing.
    void plan()
    {
        if (!QCoreApplication::instance())
            return;
        {
            const QMutexLocker slot(&m_slot);
            if (m_teksten.empty() && m_melding.isEmpty())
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
            QObject::connect(m_klok, &QTimer::timeout, m_klok, [this] {
                melden();
                schrijf();
            });
        }
        if (!m_klok->isActive())
            m_klok->start();
    }

private:
    // The identity of the bookkeeping open on `db`: the one its opening made; else read
    // now, without waiting; else (none, or not readable now) its path.
    QString identiteitVan(const QSqlDatabase &db)
    {
        sqlite3 *handvat = SqliteHandvatVan(db.driver());
        {
            const QMutexLocker slot(&m_slot);
            if (handvat && handvat == m_openHandvat && db.databaseName() == m_openBestand)
                return m_openIdentiteit;
        }
        if (!handvat || RunBezig() || !VerbindingVrij(handvat))
            return padIdentiteit(db.databaseName());
        QString identiteit;
        try {
            const ZonderWachten direct;
            identiteit = IdentiteitLezen(db);
        } catch (const Exception &) {
            // Read again at the next row.
            return padIdentiteit(db.databaseName());
        }
        // A file without one is known by its path while it stays open.
        if (identiteit.isEmpty())
            identiteit = padIdentiteit(db.databaseName());
        const QMutexLocker slot(&m_slot);
        m_openHandvat = handvat;
        m_openBestand = db.databaseName();
        m_openIdentiteit = identiteit;
        return identiteit;
    }

    // This program's own file, made at the first text it keeps; null (errno in
    // `fout`) when the data folder cannot take it.
    Bewaarbestand *eigenBestand(const QString &map, int *fout)
    {
        // A file in a data folder the program no longer uses is let go once done with.
        if (m_eigen && QFileInfo(m_eigen->pad()).absolutePath() != QFileInfo(map).absoluteFilePath()
            && std::none_of(m_teksten.begin(), m_teksten.end(), [&](const Tekst &t) { return t.houder == m_eigen.get(); }))
            m_eigen.reset();
        if (m_eigen)
            return m_eigen.get();
        std::error_code mapFout;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(map).toStdString()), mapFout);
        if (mapFout) {
            *fout = mapFout.value();
            return nullptr;
        }
        const QString naam = map + u'/' + m_bron + QStringLiteral(".regels");
        auto b = std::make_unique<Bewaarbestand>();
        if (!b->neem(TijdelijkeNaamNaast(naam), true)) {
            *fout = b->fout();
            return nullptr;
        }
        if (!b->hernoem(naam)) {
            *fout = b->fout();
            ::unlink(QFile::encodeName(b->pad()).constData());
            return nullptr;
        }
        m_eigen = std::move(b);
        return m_eigen.get();
    }

    // The data folder could not keep the text: it goes to the error output now, and
    // the user hears once why.
    void nietBewaard(Tekst &t, const QString &map, int fout)
    {
        const Foutvertaling f = VertaalSysteemfout(fout, Onderwerp::map(map), Handeling::Schrijven);
        naarFoutuitvoer({t}, f.logtekst());
        t.inFoutuitvoer = true;
        if (!m_gemeld) {
            m_gemeld = true;
            m_melding = QStringLiteral("Regels van het logboek die op hun boekhouding wachten, kunnen niet bewaard worden. ")
                + f.tekst
                + QStringLiteral(" Tot die tijd schrijft het programma zulke regels naar zijn foutuitvoer; ze komen in het "
                                 "logboek zodra de boekhouding ze aanneemt, zolang het programma niet stopt.");
        }
    }

    // Tells the user, once, that the data folder keeps nothing: after a wait or a
    // run's pass, as the timers are held there.
    void melden()
    {
        QString melding;
        {
            const QMutexLocker slot(&m_slot);
            if (m_melding.isEmpty() || RunBezig() || WachtBezig())
                return;
            melding = std::exchange(m_melding, QString());
        }
        ToonMelding(melding);
    }

    // The bookkeepings that have texts waiting, each with where it lies.
    std::vector<std::pair<QString, QString>> bestanden()
    {
        const QMutexLocker slot(&m_slot);
        std::vector<std::pair<QString, QString>> uit;
        for (const Tekst &t : m_teksten) {
            if (std::none_of(uit.begin(), uit.end(), [&](const auto &p) { return p.first == t.identiteit; }))
                uit.emplace_back(t.identiteit, t.bestand);
        }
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

    // Lines of the older form name a bookkeeping only by its path, which may now be
    // another one: they go to the error output, once.
    static void oudeLoslaten(Bewaarbestand &b, const std::vector<Bewaarbestand::Oud> &oud)
    {
        if (oud.empty())
            return;
        std::vector<Tekst> teksten;
        for (const Bewaarbestand::Oud &o : oud)
            teksten.push_back(o.tekst);
        naarFoutuitvoer(teksten, QStringLiteral("bewaard door een eerdere versie van het programma"));
        b.oudeLosgelaten(oud);
    }

    // The texts are in their bookkeeping (or were let go): their files note it.
    void aangekomen(const std::vector<Tekst> &teksten)
    {
        const QMutexLocker slot(&m_slot);
        uitGeheugen(teksten);
        std::map<Bewaarbestand *, std::vector<Tekst>> perBestand;
        for (const Tekst &t : teksten) {
            if (t.houder)
                perBestand[t.houder].push_back(t);
        }
        // A note that cannot be written is not needed: the bookkeeping knows they arrived.
        for (const auto &[houder, eigen] : perBestand)
            houder->aangekomen(eigen);
        opruimen();
    }

    // The bookkeeping is not where this program last had it (gone, or another file
    // stands under its name): its texts wait in their files for its next opening,
    // wherever that is. Those no file keeps cannot wait: they go to the error output.
    void elders(const QString &identiteit, const QString &oorzaak)
    {
        std::vector<Tekst> losgelaten;
        {
            const QMutexLocker slot(&m_slot);
            for (const Tekst &t : m_teksten) {
                if (t.identiteit == identiteit && !t.houder && !t.inFoutuitvoer)
                    losgelaten.push_back(t);
            }
            std::erase_if(m_teksten, [&](const Tekst &t) { return t.identiteit == identiteit; });
            opruimen();
        }
        naarFoutuitvoer(losgelaten, oorzaak);
    }

    // The engine refuses the texts (a damaged file, a full disk): they are tried again;
    // those no file keeps go to the error output meanwhile, once.
    void geweigerd(const QString &identiteit, const QString &oorzaak)
    {
        std::vector<Tekst> teksten;
        {
            const QMutexLocker slot(&m_slot);
            for (Tekst &t : m_teksten) {
                if (t.identiteit == identiteit && !t.houder && !t.inFoutuitvoer) {
                    t.inFoutuitvoer = true;
                    teksten.push_back(t);
                }
            }
        }
        naarFoutuitvoer(teksten, oorzaak);
    }

    void uitGeheugen(const std::vector<Tekst> &teksten)
    {
        QSet<QString> sleutels;
        for (const Tekst &t : teksten)
            sleutels.insert(t.sleutel());
        std::erase_if(m_teksten, [&](const Tekst &t) { return sleutels.contains(t.sleutel()); });
    }

    // A file of another program is let go once none of its texts waits here; this
    // program's own then keeps only what waits for a bookkeeping that is elsewhere,
    // and starts again empty when nothing does.
    void opruimen()
    {
        const auto wacht = [this](const Bewaarbestand *b) {
            return std::any_of(m_teksten.begin(), m_teksten.end(), [&](const Tekst &t) { return t.houder == b; });
        };
        std::erase_if(m_overgenomen, [&](const std::unique_ptr<Bewaarbestand> &b) { return !wacht(b.get()); });
        if (!m_eigen || wacht(m_eigen.get()))
            return;
        const Bewaarbestand::Inhoud inhoud = m_eigen->lees();
        if (inhoud.wachtend.empty())
            m_eigen->leegmaken();
        else if (inhoud.afgehandeld > 0)
            m_eigen->herschrijf(inhoud.wachtend);
    }

    enum class Uitkomst { Geschreven, Bezet, Elders, Geweigerd };

    // One try that does not wait: a lock that holds it back leaves the texts kept.
    static Uitkomst probeer(const std::function<void()> &schrijven, QString *oorzaak)
    {
        try {
            const ZonderWachten direct;
            schrijven();
            return Uitkomst::Geschreven;
        } catch (const AnderBestand &) {
            *oorzaak = QStringLiteral("daar staat een andere boekhouding");
            return Uitkomst::Elders;
        } catch (const EInvalidOperation &) {
            return Uitkomst::Bezet;
        } catch (const Exception &fout) {
            if (fout.oorzaak() == Foutsoort::Bezet)
                return Uitkomst::Bezet;
            *oorzaak = fout.logtekst();
            return Uitkomst::Geweigerd;
        }
    }

    // The bookkeeping's kept texts, in one go, on a connection to the file where it
    // lies; they stay kept while its lock holds them back or the engine refuses them.
    void schrijfVoor(const QString &identiteit, const QSqlDatabase &db)
    {
        const std::vector<Tekst> teksten = tekstenVoor(identiteit);
        if (teksten.empty())
            return;
        QString oorzaak;
        switch (probeer([&] { voegBewaardIn(db, identiteit, teksten); }, &oorzaak)) {
        case Uitkomst::Geschreven:
            aangekomen(teksten);
            break;
        case Uitkomst::Bezet:
            break;
        case Uitkomst::Elders:
            elders(identiteit, oorzaak);
            break;
        case Uitkomst::Geweigerd:
            geweigerd(identiteit, oorzaak);
            break;
        }
    }

    // The texts of a bookkeeping that is no longer open, on a connection of their own
    // for as long as the try lasts, to the file where it lay. Not even its opening
    // waits: a lock that holds it up leaves the texts kept, and refuses nothing the
    // user does meanwhile.
    void schrijfNaSluiten(const QString &identiteit, const QString &bestand)
    {
        Verbinding v(UniekeVerbindingsnaam(QStringLiteral("logboek")), Verbinding::Inhoud::Boekhouding);
        try {
            const ZonderWachten direct;
            v.open(bestand);
        } catch (const Exception &fout) {
            if (fout.oorzaak() != Foutsoort::Bezet)
                elders(identiteit, fout.logtekst());
            return;
        }
        schrijfVoor(identiteit, v.db());
    }

    QMutex m_slot{};
    std::deque<Tekst> m_teksten;
    std::unique_ptr<Bewaarbestand> m_eigen;
    std::vector<std::unique_ptr<Bewaarbestand>> m_overgenomen;
    QPointer<QTimer> m_klok;
    // This program run, as its kept texts name it, and the number of the last one.
    QString m_bron = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qint64 m_volgnummer = 0;
    // The bookkeeping open on the program's connection, by its handle and file.
    sqlite3 *m_openHandvat = nullptr;
    QString m_openBestand;
    QString m_openIdentiteit;
    // What the user is to hear about a data folder that keeps nothing; told once.
    QString m_melding;
    bool m_gemeld = false;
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
        wachtrij().bewaar(wachtrij().nieuweTekstBuitenVenster(Hoofdscherm().HuidigeBoekhouding, tekst, afzender));
        wachtrij().plan();
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
    if (!db.isOpen())
        return;
    Tekst nieuw = wachtrij().nieuweTekst(db, tekst, afzender);
    sqlite3 *handvat = SqliteHandvat(db);
    const bool vrij = !RunBezig() && VerbindingVrij(handvat);
    if (vrij && sqlite3_get_autocommit(handvat) == 0 && sqlite3_txn_state(handvat, "main") == SQLITE_TXN_WRITE) {
        // The caller's run holds the write lock: the rows share its fate, after the
        // rows kept before them.
        try {
            wachtrij().schrijfInRun(db, nieuw);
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
    const QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
    wachtrij().geopend(db, bestand);
}

int BewaardeLogboekregels()
{
    return wachtrij().aantal();
}

void LogboekAfronden()
{
    wachtrij().afronden();
}

#pragma once
// Real failures for the tests of failure paths: a bookkeeping another workstation
// holds, a damaged database, a text file where a database belongs, a damaged ZIP
// archive, a folder the user may not write in, a small disk that fills up. The
// program must meet them as a user does, so each is the real thing, not a stand-in.
//
//   AndereWerkplek bezet(fx.bestand());               // holds the lock until it goes
//   MapZonderSchrijfrecht ro(map + u"/ro"_s, {map});  // as root: the test runs as "nobody" meanwhile
//   KleineSchijf vol(map + u"/klein"_s, 64 * 1024);   // a tmpfs where the test may mount one
//   if (!vol.gelukt()) QSKIP("...");

#include <QString>
#include <QStringList>

struct sqlite3;

// Another workstation busy with the database: a connection of its own holding an
// exclusive transaction while it lives.
class AndereWerkplek {
public:
    explicit AndereWerkplek(const QString &bestand);
    ~AndereWerkplek();
    AndereWerkplek(const AndereWerkplek &) = delete;
    AndereWerkplek &operator=(const AndereWerkplek &) = delete;
    bool bezet() const { return m_bezet; }

private:
    sqlite3 *m_db = nullptr;
    bool m_bezet = false;
};

// Overwrites every page of an SQLite file but the first with noise: the file still
// opens and lists its tables, which cannot be read.
void BeschadigDatabase(const QString &bestand);
// A text file of a few lines, as a user may pick one by mistake.
void SchrijfTekstbestand(const QString &bestand);
// A ZIP archive holding `inhoud` under `naam`, its compressed data damaged halfway.
void SchrijfBeschadigdArchief(const QString &bestand, const QString &naam, const QByteArray &inhoud);

// A folder in which the running user may not create files. Root may write anywhere,
// so while this lives a test run as root runs as the user "nobody", and the folders
// in `eigen` (the test's own, holding its bookkeeping) become that user's.
class MapZonderSchrijfrecht {
public:
    explicit MapZonderSchrijfrecht(const QString &map, const QStringList &eigen = {});
    ~MapZonderSchrijfrecht();
    MapZonderSchrijfrecht(const MapZonderSchrijfrecht &) = delete;
    MapZonderSchrijfrecht &operator=(const MapZonderSchrijfrecht &) = delete;
    bool gelukt() const { return m_gelukt; }

private:
    QString m_map;
    QStringList m_eigen;
    bool m_alsRoot = false;
    bool m_gelukt = false;
};

// Fills the disk that holds `map` with a file of its own until `vrij` bytes are left;
// answers that file.
QString SchijfVullen(const QString &map, qint64 vrij);

// A folder on a disk of `grootte` bytes: a tmpfs, mounted in a mount namespace of
// the test's own thread, so nothing outside the test sees it. Only where the test
// may mount (root with the right to); gelukt() says.
class KleineSchijf {
public:
    KleineSchijf(const QString &map, qint64 grootte);
    ~KleineSchijf();
    KleineSchijf(const KleineSchijf &) = delete;
    KleineSchijf &operator=(const KleineSchijf &) = delete;
    bool gelukt() const { return m_gelukt; }

private:
    QString m_map;
    bool m_gelukt = false;
};

// The folder `bron` shown again at `map` (a bind mount), as a second mount of a
// network share shows the same files under another path; in the test's own mount
// namespace, as KleineSchijf. gelukt() says whether the test may mount here.
class TweedeKoppeling {
public:
    TweedeKoppeling(const QString &bron, const QString &map);
    ~TweedeKoppeling();
    TweedeKoppeling(const TweedeKoppeling &) = delete;
    TweedeKoppeling &operator=(const TweedeKoppeling &) = delete;
    bool gelukt() const { return m_gelukt; }

private:
    QString m_map;
    bool m_gelukt = false;
};

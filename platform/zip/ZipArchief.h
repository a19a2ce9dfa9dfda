#pragma once
// ZIP archives in and out, over libzip. An archive is written under a temporary
// name (TijdelijkBestand), readable by its owner only, and gets its own name only
// when complete, never over an existing file; with a password every entry is
// AES-256 encrypted, without one it is plain deflate. Each entry records the
// permission bits of its file, as a Unix archiver does.
//
// Reading understands AES and the legacy ZipCrypto of older archives. An AES entry
// of the AE-2 kind (as 7-Zip writes them) records no CRC: its authentication code
// is its check, and is verified before the entry is extracted.
//
// Extraction first checks every entry: a name that is absolute, has a ".." part or
// a drive letter, or an entry that is a link refuses the whole archive before
// anything is written; so does a file to be placed beside which an SQLite journal
// of that name lies ("-journal", "-wal", "-shm": a journal left by a crash would be
// rolled into the restored file the first time it is opened; the message says
// whether it holds changes of another bookkeeping of that name, to be put back and
// opened once, or nothing and may be removed), and one whose lock file another
// workstation holds. Each file is written to a temporary name, checked
// by the full read (CRC or authentication code), given the permission bits the
// archive recorded for it less the umask, and renamed into place only when no file
// of that name exists; an existing file is skipped. A failure removes what the
// extraction had written, the folders it made too.
//
//   ZipMaken(u"/data/QzBackup.zip"_s, {{u"/data/Boek.mdb"_s, u"Boek.mdb"_s}}, u"geheim"_s);
//   ZipUitkomst u = ZipUitpakken(u"/data/QzBackup.zip"_s, u"/terug"_s, u"geheim"_s);
//
// Failures throw ZipFout with a Dutch message naming the archive and the cause.

#include "platform/db/Fouten.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

using ZipMeldingen = std::function<void(const QString &tekst)>;

class ZipFout : public EInOutError {
public:
    explicit ZipFout(const QString &melding, const QString &detail = {}) : EInOutError(melding), m_detail(detail) {}
    // The library's or the system's own words, for the log.
    const QString &detail() const { return m_detail; }

private:
    QString m_detail;
};

// The archive holds encrypted files and no password was given.
class ZipWachtwoordNodig : public ZipFout {
public:
    using ZipFout::ZipFout;
};

struct ZipInvoer {
    QString bron; // the file on disk
    QString naam; // its name in the archive
    int modus = -1; // the permission bits recorded; -1: those of `bron`
};

struct ZipItem {
    QString naam;
    qint64 grootte = 0;
    bool versleuteld = false;
    bool map = false;
    bool link = false;
    bool zonderCrc = false; // AES (AE-2): the authentication code is the check
    int modus = -1;         // the permission bits recorded (-1: none)
};

struct ZipUitkomst {
    int bestanden = 0; // files the archive holds
    int uitgepakt = 0;
    QStringList overgeslagen; // names that already existed in the target folder
};

// Compression level of deflate (zip's -6).
inline constexpr int ZipNiveau = 6;

// While it writes, the window gets its passes (BerichtenDoorlaten); `gestopt` asked
// true stops it with EAbort, leaving no archive.
void ZipMaken(const QString &archief, const QList<ZipInvoer> &bestanden, const QString &wachtwoord = {},
              const ZipMeldingen &melding = {}, const std::function<bool()> &gestopt = {});
QList<ZipItem> ZipInhoud(const QString &archief);
ZipUitkomst ZipUitpakken(const QString &archief, const QString &doelmap, const QString &wachtwoord = {},
                         const ZipMeldingen &melding = {});

// True when the name may be written below a target folder ("a/b.txt"), false for
// "/etc/x", "../x", "a/../../x", "C:x", "\\server\x" and the empty name.
bool ZipNaamVeilig(const QString &naam);

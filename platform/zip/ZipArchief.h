#pragma once
// ZIP archives in and out, over libzip. An archive is written under a temporary
// name and gets its own name only when complete, never over an existing file; with
// a password every entry is AES-256 encrypted, without one it is plain deflate.
// Reading understands AES and the legacy ZipCrypto of older archives.
//
// Extraction first checks every entry: a name that is absolute, has a ".." part or
// a drive letter, or an entry that is a link refuses the whole archive before
// anything is written. Each file is written to a temporary name, its CRC checked by
// the full read, and renamed into place only when no file of that name exists; an
// existing file is skipped. A failure removes what the extraction had written.
//
//   ZipMaken(u"/data/QzBackup.zip"_s, {{u"/data/Boek.mdb"_s, u"Boek.mdb"_s}}, u"geheim"_s);
//   ZipUitkomst u = ZipUitpakken(u"/data/QzBackup.zip"_s, u"/terug"_s, u"geheim"_s);
//
// Failures throw EInOutError with a Dutch message naming the cause.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

using ZipMeldingen = std::function<void(const QString &tekst)>;

struct ZipInvoer {
    QString bron; // the file on disk
    QString naam; // its name in the archive
};

struct ZipItem {
    QString naam;
    qint64 grootte = 0;
    bool versleuteld = false;
    bool map = false;
    bool link = false;
};

struct ZipUitkomst {
    int uitgepakt = 0;
    QStringList overgeslagen; // names that already existed in the target folder
};

// Compression level of deflate (zip's -6).
inline constexpr int ZipNiveau = 6;

void ZipMaken(const QString &archief, const QList<ZipInvoer> &bestanden, const QString &wachtwoord = {},
              const ZipMeldingen &melding = {});
QList<ZipItem> ZipInhoud(const QString &archief);
ZipUitkomst ZipUitpakken(const QString &archief, const QString &doelmap, const QString &wachtwoord = {},
                         const ZipMeldingen &melding = {});

// True when the name may be written below a target folder ("a/b.txt"), false for
// "/etc/x", "../x", "a/../../x", "C:x", "\\server\x" and the empty name.
bool ZipNaamVeilig(const QString &naam);

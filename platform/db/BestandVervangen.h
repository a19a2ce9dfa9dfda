#pragma once
// Replacing or placing a file safely: the new file is written beside the target
// under a temporary name and renamed into place only when complete, so at every
// moment the target's name holds one whole file (the old one or the new one).
//
// A temporary carries the program's mark, a random part and its target's name:
// "Boek.mdb" gives e.g. ".norvek-3f9a2c1e07b45d68-Boek.mdb.tmp". A temporary fits
// wherever its target fits: where the mark would make the name longer than the disk
// takes (255 bytes, with room for a journal beside it), "_" and the start of the
// target's name follow the random part instead, ".norvek-3f9a2c1e07b45d68_Jaarverslag
// ... .tmp". It is made empty and locked (flock) by the run that writes it, and stays
// locked as long as that run has it. A run that is killed leaves its temporary
// behind; the next run that makes a temporary in that folder removes every file with
// the mark that no process holds, with the journal SQLite may have left beside it
// ("-journal", "-wal", "-shm"), and nothing else: a user's "rapport.20241231.tmp" or
// "Offerte.docx.0badc0de.tmp" is never touched, however much it looks like a
// temporary.
//
//   TijdelijkBestand nieuw(doel);
//   if (!nieuw.isGemaakt())
//       throw EInOutError(VertaalSysteemfout(nieuw.foutcode(), ...).tekst);
//   QFile f(nieuw.naam());                  // or SQLite, libzip, ... on that name
//   ... write and close ...
//   if (!nieuw.vervang(&fout))              // on disk first, then renamed over doel
//       ...                                 // the destructor removes what was not placed

#include <QFile>
#include <QString>

class TijdelijkBestand {
public:
    // Clears the folder of `doel` of temporaries killed runs left, then makes a new
    // empty temporary there with `modus` (the umask applies; 0600 for a file that
    // holds a bookkeeping).
    explicit TijdelijkBestand(const QString &doel, unsigned modus = 0666);
    ~TijdelijkBestand();
    TijdelijkBestand(const TijdelijkBestand &) = delete;
    TijdelijkBestand &operator=(const TijdelijkBestand &) = delete;

    // False when no temporary could be made; fout() says why in the system's words
    // (for the log), foutcode() is its errno (for VertaalSysteemfout), also after a
    // later failure of schrijf, kopieerVan, vervang or plaatsNieuw.
    bool isGemaakt() const { return m_fd >= 0; }
    const QString &fout() const { return m_fout; }
    int foutcode() const { return m_foutcode; }
    const QString &naam() const { return m_naam; }
    const QString &doel() const { return m_doel; }
    // The temporary opened for reading and writing, for a writer that takes a descriptor.
    int handle() const { return m_fd; }

    // Gives the temporary exactly these permission bits (no umask), e.g. those of the
    // file it is to replace.
    bool zetModus(unsigned modus);
    // Appends to the temporary through handle(); false (errno set) when the disk refuses.
    bool schrijf(const char *data, qint64 lengte);
    // Puts the contents of `bron` into the temporary (replacing what it held).
    bool kopieerVan(const QString &bron, QString *fout = nullptr);
    // Flushes the temporary to disk and renames it over `doel` in one step. False (the
    // reason in `fout`) when that fails; `doel` is then as it was.
    bool vervang(QString *fout = nullptr);
    // The same, but never over an existing file, also not one that appeared meanwhile.
    bool plaatsNieuw(QString *fout = nullptr);
    // Removes the temporary now (also done when the object ends unplaced).
    void verwijder();

private:
    bool plaats(bool over, QString *fout);
    void loslaten();

    QString m_doel;
    QString m_naam;
    QString m_fout;
    int m_foutcode = 0;
    int m_fd = -1;
};

// The name a temporary beside `bestand` gets ("Boek.mdb" gives e.g.
// ".norvek-3f9a2c1e07b45d68-Boek.mdb.tmp"), not taken yet. Only a TijdelijkBestand may
// make a file under it: any other file with the mark is taken for left over by the
// next run.
QString TijdelijkeNaamNaast(const QString &bestand);
// The file such a temporary name stands in for (".norvek-3f9a2c1e07b45d68-Boek.mdb.tmp"
// gives "Boek.mdb" in the same folder; a shortened one, the name this process gave it
// for); any other name as it is. Messages name the file, never its stand-in.
QString ZonderTijdelijkeNaam(const QString &bestand);

// Removes from `map` the temporaries with the mark above that no process holds, and
// an SQLite journal of such a temporary that is gone. Runs by itself for every
// temporary made; a run that writes no temporary may call it for its folder.
void TijdelijkeBestandenOpruimen(const QString &map);
// Whether a file name (without folder) is one of those temporaries or their journals.
// Names of other programs' temporaries, and of this program's before it marked its
// own, are not: what made them cannot be known.
bool IsTijdelijkeNaam(const QString &bestandsnaam);

// The process's umask (the permission bits a new file does not get).
unsigned HuidigeUmask();
// The permission bits of a file (as chmod takes them); `anders` when it cannot be read.
unsigned ModusVan(const QString &bestand, unsigned anders = 0644);

// Renames `nieuw` to `doel` in one step, replacing `doel` when it exists. False (with
// the system's reason in `fout`) when that is not possible; both files are then as
// they were.
bool VervangBestand(const QString &nieuw, const QString &doel, QString *fout = nullptr);

// Copies `bron` to `doel` through a temporary beside `doel`, replacing an existing
// `doel` only when the copy is complete. False when the copy fails; `doel` is then as
// it was.
bool KopieerBestandOver(const QString &bron, const QString &doel, QString *fout = nullptr);

// Copies `bron` to a new file `doel` the same way, but never over an existing file,
// also not one that appeared while copying: then false, and that file stays. The
// copy is on disk before it gets its name, with the permissions and modification
// time of `bron`.
bool KopieerBestandNieuw(const QString &bron, const QString &doel, QString *fout = nullptr);

// A file written like QSaveFile does it, through a TijdelijkBestand: open() makes
// the temporary and opens it, commit() places it over the target, whose permissions
// it keeps. A file that is not committed is removed when the object ends.
class VeiligBestand : public QFile {
public:
    explicit VeiligBestand(const QString &doel);
    ~VeiligBestand() override;

    bool open(OpenMode modus) override;
    // Flushes, closes and renames over the target; false (errorString() says why) when
    // anything failed, also an earlier write.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancelWriting();
    QString doelnaam() const { return m_doel; }

private:
    QString m_doel;
    TijdelijkBestand *m_tijdelijk = nullptr;
    QString m_fout;
};

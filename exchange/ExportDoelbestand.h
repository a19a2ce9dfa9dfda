#pragma once
// The files an export writes. Each is written under a temporary name beside its
// target (ExportDoelbestand); the files of one run form a set (ExportBestanden) that
// gets its names only when every file of it is whole on disk. Placing renames them
// one by one and keeps each file it replaces aside until the run confirms, so a
// failure at any step - the second file of a pair on a full disk, a rename refused,
// the run's commit - puts the older set back whole and leaves no new file.
//
//   ExportBestanden set;
//   ExportDoelbestand &rekeningen = set.tekst(u"/data/sar042.txt"_s);
//   ExportDoelbestand &saldi = set.tekst(u"/data/SDF042.txt"_s);
//   rekeningen.regel(u"@Accountcategory accounts"_s);   // Windows-1252, ended by CR LF
//   ...
//   set.plaats();          // both named, or neither
//   transactie.commit();
//   set.bevestig();        // the replaced files go; without it they come back
//
// Every failure throws EInOutError with the Dutch sentence of Foutvertaling.h: the
// file the user chose and the cause, found when it happens (a full disk is seen
// before the half-written temporary is removed again). The open bookkeeping itself
// is never a target.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class TijdelijkBestand;
struct Foutvertaling;

class ExportDoelbestand {
public:
    // Makes the temporary beside `doel`; throws when the folder or the file refuses.
    explicit ExportDoelbestand(const QString &doel);
    ~ExportDoelbestand();
    ExportDoelbestand(const ExportDoelbestand &) = delete;
    ExportDoelbestand &operator=(const ExportDoelbestand &) = delete;

    // One text line in Windows-1252 with CR LF.
    void regel(const QString &tekst);
    // Raw bytes.
    void schrijf(QByteArrayView bytes);
    // Writes over bytes written before, from `positie` on: a header whose figures
    // are known only after the lines below it.
    void overschrijf(qint64 positie, QByteArrayView bytes);
    // The file as a device, for the XML stream writer. A failed write returns -1 and
    // is thrown by the next call that throws (leeg() at the latest).
    QIODevice *apparaat();
    // Writes out what is buffered; throws the first failure of this file.
    void leeg();
    // Appends what this file holds to `doel`: a part written apart (the XML
    // auditfile's transactions, which must follow the totals they give).
    void kopieerNaar(ExportDoelbestand &doel);
    // Everything written is on disk; throws the first failure of this file.
    void klaar();

    const QString &doel() const { return m_doel; }
    TijdelijkBestand &tijdelijk() { return *m_tijdelijk; }

private:
    class Apparaat;
    void schrijfWeg(const char *data, qint64 lengte);
    [[noreturn]] void faal(int errnum, bool lezen = false);
    void controleer() const;

    QString m_doel;
    std::unique_ptr<TijdelijkBestand> m_tijdelijk;
    std::unique_ptr<Apparaat> m_apparaat;
    QByteArray m_buffer;
    std::unique_ptr<Foutvertaling> m_fout;
};

// The files of one run, named together.
class ExportBestanden {
public:
    ExportBestanden();
    // A set that was placed and not confirmed takes its files back and puts the older
    // ones in place again; unplaced temporaries are removed.
    ~ExportBestanden();
    ExportBestanden(const ExportBestanden &) = delete;
    ExportBestanden &operator=(const ExportBestanden &) = delete;

    // A text file of the set. A second file for the same target replaces the first
    // (the later one would have been written over it).
    ExportDoelbestand &tekst(const QString &doel);
    // A file its writer fills itself through the temporary (the workbook). A writer
    // that drops it (verwijder()) leaves it out of the set.
    TijdelijkBestand &tijdelijk(const QString &doel);

    // Every file on disk first, then each renamed over its target, the file it
    // replaces kept aside. Throws when any step fails; what was renamed so far is
    // taken back and the older files are in place again.
    void plaats();
    // The run is done: the files kept aside go.
    void bevestig();

private:
    struct Deel;
    void terugzetten();
    void bewaardeWeg();

    std::vector<std::unique_ptr<Deel>> m_delen;
    bool m_geplaatst = false;
};

// Throws EInOutError when the file cannot be an export target: the open bookkeeping,
// or a folder that does not exist.
void ControleerExportDoel(const QString &doel);

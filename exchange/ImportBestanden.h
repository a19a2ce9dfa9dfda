#pragma once
// The import run: files an outside invoicing or administration program leaves in
// the import folder become relations, open journal lines and collection batches of
// the open bookkeeping, in one transaction.
//
// A file of a kind with number n is the kind's prefix, n in five digits and ".TXT":
// SID00001.TXT is the first debtor file, and so is sid00001.txt (the programs that
// write them run where case does not count); two files of one number that differ in
// case alone refuse the run, naming both. Each kind keeps the number of its last file
// read in the control record (ImporterenVolgnummerD, C, F, G, I); a run reads the
// files counter + 1, counter + 2, ... up to the first number that is missing, so
// with counter 4 and SID00005 and SID00007 present only SID00005 is read.
//   SID, SIC  debtors and creditors, one fixed-width record a line
//   SIF, SIG  debtor and creditor invoices: a header record (type 1) books the
//             relation, its ledger records (type 3) the accounts; an invoice of
//             121,00 for debtor 123 with lines 100,00 on 8000 and 21,00 on 1500 gives
//             D 123 debit 121,00 and G 8000 credit 100,00, G 1500 credit 21,00
//   SII       collection information: a header naming the bank day book and the
//             processing date, then one batch row per invoice to collect
// The third kind is a CSV file of journal lines (ImportCSV.h), which is not moved.
//
// Each file read is noted in the bookkeeping (table ImportGelezen: its name in the
// import folder and the SHA-256 of what was read) in the run's transaction, with the
// counter; the files are moved to the processed folder only after the commit, and a
// note is struck only once its file is there. So a run that fails leaves the books,
// the counters and the files as they were and the next run reads the same files
// again; a file whose move failed or was cut off by a kill after the commit is never
// read again, and the next run moves it first. Two workstations may run the import
// at once, and both move what the first one read: a file gone from the import folder
// that stands in the processed folder as it was read has been moved; one gone and
// not there so is a failure, told with its cause. A file is known by its name and what
// it holds, wherever the folders are reached from (renamed, or mounted under another
// path at another workstation). Only noted files move: with "Volgnummer
// debiteurenfacturen" at 50, an SIF00001.TXT that no run read stays where it is, and
// the run names it with the reason, as it names a file beyond a missing number
// ("SID00007.TXT is niet ingelezen: SID00006.TXT ontbreekt."); a file that was read
// is never named so.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class Voortgang;

enum class ImportSoort { Relaties = 0, Incasso = 1, CSV = 2 };

struct ImportInvoer {
    ImportSoort Soort = ImportSoort::Relaties;
    QString Periode;          // as typed
    QDate Boekingsdatum;      // as typed; brought inside the period by the run
    QString DirectoryImport;
    QString DirectoryVerwerkt;
    QString Bestandsnaam;     // the CSV file
};

// The booking date inside the period: raised to its begin, lowered to its end.
QDate ImportBoekingsdatum(const QDate &datum, const QDate &begin, const QDate &einde);
// The name of file `nummer` of a kind: "SIF" and 12 give "SIF00012.TXT".
QString ImportBestandsnaam(const QString &prefix, qint64 nummer);
// Moves a file read into the processed folder, over a file of that name there. On
// one disk it is one rename, so a kill leaves it whole in the one folder or the
// other; across disks it is copied (named only when whole), then removed. False
// when it did not move it, also when the file was gone already.
bool ImportBestandVerplaatsen(const QString &bron, const QString &doel);

// The control total of a collection batch's account numbers: the sum S written as a
// whole number right-aligned in 20 characters, of which characters 11 to 19 are read
// as a number, so the last digit of S is left out: S = 123456789012 gives 345678901.
qint64 ImportControletotaal(qint64 som);

class SysteemImport {
public:
    enum class Uitkomst {
        Gereed,     // committed ("Verwerking gereed"); the files read moved
        Gestopt,    // no backup: nothing done
        Geweigerd,  // "Parameters niet correct": nothing done
        Afgebroken, // rolled back: books, counters and the files it read as they were
    };

    Uitkomst Uitvoeren(const ImportInvoer &invoer, Voortgang *voortgang = nullptr);

    // What moves a file read; a test puts another workstation's move before it.
    std::function<bool(const QString &bron, const QString &doel)> BestandVerplaatsen = ImportBestandVerplaatsen;

    // What the run used, after the checks: the period and the booking date.
    int periode() const { return m_periode; }
    QDate boekingsdatum() const { return m_boekingsdatum; }
    // The files moved, and those whose move failed (full paths).
    QStringList verplaatst() const { return m_verplaatst; }
    QStringList nietVerplaatst() const { return m_nietVerplaatst; }
    // CSV lines written and refused.
    int csvGeschreven() const { return m_csvGeschreven; }
    int csvGeweigerd() const { return m_csvGeweigerd; }

private:
    struct Run;
    // Moves the noted files that are still in the import folder as they were read into
    // the processed folder, and strikes their notes; one that cannot be moved is told
    // and stays noted.
    void verplaatsen(const QString &import, const QString &verwerkt);

    int m_periode = 0;
    QDate m_boekingsdatum;
    QStringList m_verplaatst;
    QStringList m_nietVerplaatst;
    int m_csvGeschreven = 0;
    int m_csvGeweigerd = 0;
};

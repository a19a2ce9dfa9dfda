#pragma once
// Reading one file of electronic bank statements into the statement database.
// The user names the bank code (the file's layout) and the file; the run loads the
// file's non-blank lines, checks that they fit the code, hands them to the reader
// of the code and commits everything in one transaction of the statement database.
//
//   code 1..10  Swift MT940 of ING, Rabobank, ABN AMRO, SNS, C&E, Postbank, Triodos,
//               Van Lanschot, ASN, KNAB: statements with balances (":60:", ":62:")
//               and transactions (":61:" with their ":86:" description)
//               (Mt940Inlezen.h)
//   code 31     ING csv (dates yyyymmdd), code 32 Rabobank csv 2013,
//   code 62     Rabobank asc (fixed width): transactions only; each run of lines of
//               one account and date makes one statement without balances
//               (CsvInlezen.h)
//
// The readers hand each statement to its storage (AfschriftOpslag.h), which meets it
// with the statement stored for its account and date by the rule of AfschriftVervolg.h:
// reading a file again changes nothing, every line of the file is stored once or named
// in the run's report, and lines are added to a stored statement only while it is not
// taken over (after that they are named). This file holds the run and its report.
// A file that does not fit its code, is cut short, lacks a statement's reference,
// account, number or balances, holds a date or an amount that cannot be read, or is no
// text at all is refused whole (AfschriftBestand.h): nothing of the run is stored, and
// the message names the file line.
//
// Example: abnamro.txt under code 3 stores statement 19321/1 of account 517852257
// dated 23-05-2011, from 3.236,28 to 876,84 with eight lines; the same file under
// code 2 is refused ("Bestandsformaat is niet correct"). A stored day from 100,00 to
// 100,00 with D 10,00 and C 10,00, then its export from 100,00 to 95,00 with D 10,00,
// C 10,00 and D 5,00: only D 5,00 is added.
//
// The run holds the statement database's write lock from its start, so it waits for
// another workstation (a take-over marking a statement) instead of failing halfway.

#include "banking/AfschriftBestand.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Verbinding;
class Voortgang;

// What a run did, for its closing report.
struct InleesVerslag {
    struct Afschrift {
        qint64 rekeningnummer = 0;
        QString rekeningTekst;
        QDate datum;
        QString nummer;
        int regels = 0;
    };
    // A line of the file that the run did not store, named for the bookkeeper.
    struct Regel {
        enum class Reden {
            Overgeslagen, // a csv or asc line that cannot be read (cut short, another layout)
            Overgenomen,  // new to a statement that is taken over into the journal already
            Afwijkend,    // of a statement that differs from the stored one
            Onzeker,      // equal to stored lines, or present: it may be new all the same
        };
        Reden reden = Reden::Overgeslagen;
        int bestandsregel = 0; // where it begins in the file
        QString tekst;         // as the report names it
    };
    QList<Afschrift> opgeslagen;
    QList<Afschrift> aangevuld;      // a stored statement continued: regels counts the lines added
    QList<Afschrift> aanwezig;       // account and date already stored, nothing new: skipped with its lines
    QList<Afschrift> zonderRegels;   // no line between its balances: not offered
    QList<Afschrift> zonderRekening; // no usable own account: not stored
    QStringList afwijkend;           // another statement of a stored account and date: not stored
    QStringList teltNietOp;          // stored, but its lines do not lead to its closing balance
    QList<Regel> nietOpgeslagen;

    int aantalRegels() const;
    int aantalToegevoegd() const;
    // The texts of the lines not stored for one reason.
    QStringList regels(Regel::Reden reden) const;
    // The report as the user reads it; a run that stored nothing says so first. It
    // names every statement and line of its lists, however many.
    QString tekst() const;
    // What the log keeps of it: the lists of what was not stored, and the statements
    // that do not add up, a line each.
    QStringList logregels() const;
};

// A statement as the report names it: "517852257  23-05-2011  19321/1".
QString AfschriftNaam(const InleesVerslag::Afschrift &afschrift);

// A bank code as the import writes it: "03", "31".
QString BankcodeTekst(int code);

// The bank codes the import offers, as "01 ING (Swift MT940)" ... "62 Rabobank (asc)".
QStringList BankcodeKeuzes();

class BankafschriftenInlezen {
public:
    explicit BankafschriftenInlezen(Verbinding &afschriften);
    ~BankafschriftenInlezen();

    int Bankcode = 0;
    QString Bestandsnaam;

    // The run: true when it committed. Shows its report at the end, or the reason
    // it stopped (the caller then shows "Fout bij inlezen afschriften"); nothing of
    // a failed run is stored. After a commit the file's folder is remembered in the
    // open bookkeeping's control record.
    bool BestandInlezen(Voortgang *voortgang = nullptr);
    // Where the closing report goes: a screen of its own that scrolls; without one, a
    // message (ToonMelding).
    std::function<void(const QString &verslag)> verslagTonen;
    const InleesVerslag &verslag() const { return m_verslag; }
    // Why the last run stopped; empty after a run that committed.
    const QString &fout() const { return m_fout; }

    // The kept lines (non-blank, untrimmed) and the file line each came from.
    const QStringList &regels() const { return m_bestand.regels(); }
    void setRegels(const QStringList &bestandsregels);

    // Whether the first two kept lines fit the bank code (Rabobank csv: the first).
    bool FormaatControleren() const;

private:
    void lees(Voortgang &voortgang);
    void directoryOnthouden();

    Verbinding &m_db;
    AfschriftBestand m_bestand;
    InleesVerslag m_verslag;
    QString m_fout;
};

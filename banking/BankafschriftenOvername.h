#pragma once
// Taking imported bank statements over into the open journal batch of their bank day
// book. The statements of the batch's period are listed; those that follow on from
// what was booked are preselected (codes up to 9: the first unread statement whose
// opening balance is the day book's running balance, and everything after it; code
// 10 and up: the first unread statement dated after the day book's
// "Boekingsdatum:", and everything after it). The user confirms the choice; every
// line of a chosen statement becomes a journal line with the account the
// recognition finds, and the statement is marked read.
//
// Example: with a running balance of 1.000,00 and statements opening at 900,00
// (read), 1.000,00 and 1.250,00, the last two are preselected. A statement without a
// number dated 1 February is number 32: its lines get reference 3200, or 32 when the
// day book numbers its statements without "00".
//
// The statements are those of the day book's own account: its IBAN, not only the ten
// digits in it. NL61INGB0417164300 and NL36RABO0417164300 are two accounts. Where the
// statement carries no IBAN (an older layout) or the day book has none, the bank tells
// its own: a bank is one bank whatever the layout of its file, so an ING MT940 day book
// (code 1) of 417164300 takes over the statements read as ING csv (code 31) too, never
// the Rabobank ones of the same digits (codes 2, 32 and 62).
//
// One statement is one unit: its journal lines and its mark go in together, in one
// transaction over the bookkeeping and the statement database (attached to the
// bookkeeping's connection), so a kill at any moment leaves both or neither. The
// transaction holds the write lock of both files from reading the statement's lines
// to the commit: a line another workstation adds meanwhile is either booked with them
// or comes after the mark (the import then lists it as taken over already). A
// statement offered as new that another workstation took over meanwhile is not
// booked again. A line that journal entry's rules refuse is taken as the proposal (a
// "G" line on the unknown account, no VAT, no cost centre) for the user to finish, and
// named in the closing message; only a line refused even then stops the run, its
// statement rolled back and named.
//
// No box opens while the locks are held: what journal entry says about a line
// ("Datum valt buiten boekingsperiode" for each card payment of the weekend before)
// is told once, in the closing message, with the lines it concerns; a question it
// asks about a line (a remainder to write off) is asked after the commit, when that
// line is stored once more. A run that another workstation stops still tells what
// it booked before, and why it stopped; a failure of the statement database names
// that file.

#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class AfschriftRegelHerkenning;
class JournaalBatch;
class JournaalOpzoeken;
class TDataBankafschriften;
class Verbinding;

struct BeschikbaarAfschrift {
    QDate Afschriftdatum;
    qint64 Afschriftnummer = 0;
    Currency Beginsaldo;
    Currency Eindsaldo;
    int Verwerkt = 0;
    bool Geselecteerd = false;
};

// The settings of the batch's day book that the take-over reads.
struct AfschriftenDagboek {
    int Nummer = 0;
    qint64 Rekeningnummer = 0;
    QString IBAN; // upper case, without blanks; empty when the day book has none
    int KodeBank = 0;
    qint64 GrootboekOnbekend = 0;
    QDate AfschriftenBoekingsdatum;
    int AfschriftenVolgnummerKode = 0; // 0 "Afschr.nr met 00", 1 "Afschr.nr zonder 00"
};

// The bank whose files a bank code reads: ING writes codes 1 (MT940) and 31 (csv),
// Rabobank 2 (MT940), 32 (csv) and 62 (asc); every other code is a bank of its own.
// The bank is answered as its MT940 code: 31 gives 1, 62 gives 2, 7 gives 7.
int BankVanCode(int bankcode);

// The statements of the day book's own account dated van to tot, in date order,
// without the preselection. A statement is its own when it carries the day book's IBAN,
// or when one of the two has none and the statement was read for the day book's bank.
QList<BeschikbaarAfschrift> EigenAfschriften(const Verbinding &afschriften, const AfschriftenDagboek &dagboek,
                                             const QDate &van, const QDate &tot);

// Marks the preselection in a list of statements in date order (see above); answers
// the index of the first preselected statement, -1 when none.
int BeschikbareAfschriftenBepalen(QList<BeschikbaarAfschrift> &afschriften, Currency dagboekSaldo, int bankcode,
                                  const QDate &afschriftenBoekingsdatum);

// The checks of "OK" in the selection dialog: nothing chosen ("Er zijn geen afschriften
// geselecteerd"), then, each only while the earlier ones were answered Ja, whether
// to go on with a selection that is not contiguous, whose first statement does not
// open at the running balance (codes up to 9) or is dated before the day book's
// "Boekingsdatum:" (codes 10 and up). True when the choice may be read.
bool SelectieAccepteren(const QList<BeschikbaarAfschrift> &afschriften, Currency dagboekSaldo, int bankcode,
                        const QDate &afschriftenBoekingsdatum);

// The reference number of a statement's lines: its number, or its day in the year
// when it has none; times 100 unless the day book numbers "zonder 00".
qint64 AfschriftReferentienummer(qint64 afschriftnummer, const QDate &afschriftdatum, int volgnummerKode);

class BankafschriftenOvername {
public:
    BankafschriftenOvername(JournaalBatch &batch, TDataBankafschriften &afschriften);

    const AfschriftenDagboek &dagboek() const { return m_dagboek; }
    Currency DagboekSaldo() const;

    // The statements of the day book's account in the batch's period, in date order,
    // with the preselection; none: "Er zijn geen afschriften beschikbaar in deze
    // boekingsperiode" is logged and shown and the list is empty.
    QList<BeschikbaarAfschrift> AfschriftenBepalen();

    // Reads the selected statements in list order; shows the closing message. Answers
    // the number of statements read.
    int AfschriftenInlezen(const QList<BeschikbaarAfschrift> &afschriften);

    // What the last run did.
    struct Verslag {
        int afschriften = 0;
        int regels = 0;
        QStringList alsVoorstel; // lines the rules refused, taken as the proposal
        QStringList elders;      // statements offered as new that another workstation took over since
        QStringList meldingen;   // what journal entry said about the lines, with the lines
        QString fout;            // why the run stopped; empty when it did not
    };
    const Verslag &verslag() const { return m_verslag; }

private:
    class Gekoppeld;
    class MeldingenBewaard;

    void afschriftInlezen(const BeschikbaarAfschrift &afschrift, const Gekoppeld &gekoppeld, JournaalOpzoeken &opzoeken,
                          AfschriftRegelHerkenning &herkenning, MeldingenBewaard &meldingen);

    JournaalBatch &m_batch;
    TDataBankafschriften &m_afschriften;
    AfschriftenDagboek m_dagboek;
    Verslag m_verslag;
};

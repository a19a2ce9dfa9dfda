#pragma once
// Reading one file of electronic bank statements into the statement database.
// The user names the bank code (the file's layout) and the file; the run loads the
// file's non-blank lines, checks that they fit the code, hands them to the reader
// of the code and commits everything in one transaction of the statement database.
//
//   code 1..10  Swift MT940 of ING, Rabobank, ABN AMRO, SNS, C&E, Postbank, Triodos,
//               Van Lanschot, ASN, KNAB: statements with balances (":60:", ":62:")
//               and transactions (":61:" with their ":86:" description)
//   code 31     ING csv (dates yyyymmdd), code 32 Rabobank csv 2013,
//   code 62     Rabobank asc (fixed width): transactions only; each run of lines of
//               one account and date makes one statement without balances
//
// A statement is one account on one date. One that is stored already meets the
// incoming one by the rule of AfschriftVervolg.h: reading a file again changes
// nothing, every line of the file is stored once or named in the run's report, and
// lines are added to a stored statement only while it is not taken over (after that
// they are named). The statements of one file are the bank's own sequence: one written
// twice is one. A statement that a run named instead of storing is remembered with
// its day (Afschriften.GenoemdeAfschriften) and named again whenever it comes back,
// also when what was read since would let it in: the bookkeeper may have booked its
// lines by hand. A statement of another bank code or another IBAN (the same ten
// digits at another bank) never joins a stored one: it is reported as differing, with
// both pairs of balances (csv and asc: the number of lines and their total), and its
// lines are named. Statements without lines between their balances or without a
// usable own account (0, or more than ten digits) are passed over, and an MT940
// statement whose lines do not lead from its opening to its closing balance is stored
// and reported; the closing report lists them all. A csv line with fewer fields than
// its layout (a download cut short) is not stored and is named by its file line.
// Texts are cut at whole characters, never inside one.
// A file that does not fit its code, is cut short, lacks a statement's reference,
// account, number or balances, holds a date or an amount that cannot be read, or is no
// text at all is refused whole: nothing of the run is stored, and the message names
// the file line. The DOS end-of-file character (26) is no part of the text.
//
// Example: abnamro.txt under code 3 stores statement 19321/1 of account 517852257
// dated 23-05-2011, from 3.236,28 to 876,84 with eight lines; the same file under
// code 2 is refused ("Bestandsformaat is niet correct"). A stored day from 100,00 to
// 100,00 with D 10,00 and C 10,00, then its export from 100,00 to 95,00 with D 10,00,
// C 10,00 and D 5,00: only D 5,00 is added.
//
// The run holds the statement database's write lock from its start, so it waits for
// another workstation (a take-over marking a statement) instead of failing halfway.

#include "banking/AfschriftVervolg.h"
#include "banking/OmschrijvingOntleden.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class RijenInvoegen;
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
    // The report as the user reads it; a run that stored nothing says so first.
    QString tekst() const;
};

// One statement line as it is stored (AfschriftenRegels).
struct AfschriftRegel {
    qint64 Rekeningnummer = 0;
    QDate Afschriftdatum;
    int Regelnummer = 0;
    Currency Bedrag;
    QString DebetCredit;
    QString Transactietype;
    qint64 Tegenrekening = 0;
    QString TegenrekeningTekst;
    QString TegenrekeningNaam;
    QString Omschrijving[6];
    QString Betalingskenmerk;
    QDate Valutadatum;
    QString IBAN;
    QString TegenrekeningIBAN;
    QString SCT_Kenmerk;
    QString SCT_Tegenrekeninghouder;
    QString SDD_Mandaat;
    int bestandsregel = 0; // where it begins in the file (not stored)
};

// The bank codes the import offers, as "01 ING (Swift MT940)" ... "62 Rabobank (asc)".
QStringList BankcodeKeuzes();

// The 50 fields of a csv line: commas outside double quotes separate, a quoted field
// loses its quotes and reads a doubled quote inside them as one, every field is trimmed
// of blanks; missing fields are empty.
//   "a","b,c","d"  gives a | b,c | d        "a",,"c" gives a | (empty) | c
//   """spoed"""    gives "spoed"
// aantal, when given, receives the number of fields the line holds.
QStringList CsvRegelSplitsen(const QString &regel, int *aantal = nullptr);

// A text file of a bank as lines: valid UTF-8 with bytes above 127 is read as UTF-8
// (a byte-order mark dropped; a file cut short inside its last character is UTF-8
// without that half character), anything else as Windows-1252; the DOS end-of-file
// character goes. Lines end at CR LF, LF or CR.
QStringList AfschriftBestandRegels(const QByteArray &inhoud);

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
    const InleesVerslag &verslag() const { return m_verslag; }
    // Why the last run stopped; empty after a run that committed.
    const QString &fout() const { return m_fout; }

    // The kept lines (non-blank, untrimmed) and the file line each came from.
    const QStringList &regels() const { return m_regels; }
    void setRegels(const QStringList &bestandsregels);

    // Whether the first two kept lines fit the bank code.
    bool FormaatControleren() const;
    // Stores a statement unless its account and date are there already (false).
    bool AfschriftToevoegen(qint64 afschriftnummer, const QString &afschriftnummerTekst, Currency eindsaldo,
                            Currency beginsaldo, const QString &iban, const QString &rekeningnummerTekst,
                            const QString &valutasoort, const QDate &afschriftdatumVorig, const QDate &afschriftdatum,
                            qint64 rekeningnummer, Saldosoort beginsoort = Saldosoort::Onbekend);

    // MT940: pass 1 indexes the tag lines of every statement, pass 2 reads them.
    void StructuurInlezen();
    void AfschriftenVerwerken();
    // The ":61:" lines between two positions, each with the last line of its block.
    void MutatiesBepalen(int eerste, int laatste);
    // Reads one transaction into the lines of the statement being read.
    void MutatieToevoegen(int regelnummer, int positie61, int laatstePositie, const QString &iban,
                          const QDate &afschriftdatum, qint64 rekeningnummer);

    void IngCsvInlezen();
    void RabobankCsvInlezen();
    void RabobankAscInlezen();

private:
    struct Mt940Afschrift {
        int p20 = -1, p25 = -1, p28 = -1, p60 = -1, p62 = -1;
    };
    struct Mutatie {
        int p61 = -1;
        int laatste = -1;
    };
    // A statement as a reader hands it over for storage.
    struct AfschriftKop {
        qint64 nummer = 0;
        QString nummerTekst;
        Currency beginsaldo;
        Currency eindsaldo;
        QString iban;
        QString rekeningTekst;
        QString valuta;
        QDate datumVorig;
        QDate datum;
        qint64 rekeningnummer = 0;
        // MT940: the marks of its balances (:60F:/:60M:, :62F:/:62M:).
        Saldosoort beginsoort = Saldosoort::Onbekend;
        Saldosoort eindsoort = Saldosoort::Onbekend;
    };
    struct CsvAfschrift {
        AfschriftKop kop;
        std::vector<AfschriftRegel> regels;
    };

    void lees(Voortgang &voortgang);
    void bereidVoor();
    void regelToevoegen(const AfschriftRegel &regel, int regelnummer);
    void vrijgeven();
    [[noreturn]] void weiger(int positie, const QString &reden) const;
    QDate jjmmdd(QStringView tekst, int positie) const;
    QDate jjjjmmdd(QStringView tekst, int positie) const;
    Currency mt940Bedrag(QStringView tekst, int positie) const;
    int bestandsregel(int positie) const;
    // What is stored of an account and date, as the continuation compares it.
    struct Opgeslagen;
    std::unique_ptr<Opgeslagen> opgeslagenAfschrift(qint64 rekeningnummer, const QDate &datum);
    // Another bank code or IBAN than the stored statement's: never joined.
    bool anderAfschrift(const Opgeslagen &opgeslagen, const AfschriftKop &kop) const;
    // Cuts the texts of the lines to their columns, as they will be stored.
    void alsOpgeslagen(std::vector<AfschriftRegel> &regels) const;
    // An MT940 statement: stored, or met with the stored one (AfschriftVervolg.h), after
    // the statement of the same day before it in the file (vorige). Uitgesteld, and
    // nothing reported, when it differs and this is not its last attempt.
    // The lines' texts are cut to their columns already (alsOpgeslagen); afschrift, when
    // given, is the statement as the rule compares it.
    struct Opslag {
        bool uitgesteld = false;
        // Where its lines end among the stored lines, when they stand there now.
        std::optional<size_t> tot;
    };
    Opslag afschriftOpslaan(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                            const VervolgAfschrift *afschrift, bool laatstePoging, const VorigeInBestand *vorige = nullptr);
    // The statement as the rule compares it.
    VervolgAfschrift mt940Afschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels) const;
    void nieuwAfschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, bool mt940);
    void afwijkendMelden(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, const Opgeslagen &opgeslagen);
    void noemen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, const std::vector<size_t> &welke,
                InleesVerslag::Regel::Reden reden);
    void regelsToevoegen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                         const std::vector<size_t> &welke, int eerste);
    void teltOp(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels);
    // The csv and asc readers make one statement of all lines of one account and date.
    void csvRegel(const AfschriftKop &kop, AfschriftRegel &regel);
    void csvAfschriftenOpslaan();
    // The days of one account in a csv or asc file, met with what is stored of it.
    void csvRekeningOpslaan(const std::vector<CsvAfschrift *> &dagen);
    // Begins a csv read and hands each line from the first on, split into its fields,
    // to regel; a line that cannot be split or holds fewer than `velden` fields is
    // skipped with its reason.
    void csvRegelsLezen(int eerste, int velden, const std::function<void(int positie, const QStringList &velden)> &regel);
    void regelOverslaan(int positie, const QString &reden);
    void directoryOnthouden();

    Verbinding &m_db;
    QStringList m_regels;
    QList<int> m_bestandsregels;
    std::vector<Mt940Afschrift> m_afschriften;
    std::vector<Mutatie> m_mutaties;
    Mt940Bestand m_mt940;
    InleesVerslag m_verslag;
    QString m_fout;
    Voortgang *m_voortgang = nullptr;

    // The lines of the MT940 statement being read.
    std::vector<AfschriftRegel> m_mutatieRegels;
    // The statements of the csv and asc readers, in the order of their first line.
    std::vector<CsvAfschrift> m_csvAfschriften;
    QHash<QPair<qint64, QDate>, size_t> m_csvIndex;

    std::unique_ptr<QSqlQuery> m_aanwezig;
    std::unique_ptr<QSqlQuery> m_opgeslagen;
    std::unique_ptr<QSqlQuery> m_opgeslagenDagen;
    std::unique_ptr<QSqlQuery> m_opgeslagenRegels;
    std::unique_ptr<QSqlQuery> m_afschriftInvoegen;
    std::unique_ptr<RijenInvoegen> m_regelInvoegen;
    std::vector<int> m_afschriftBreedtes;
    std::vector<int> m_regelBreedtes;
    QDate m_datum;        // the date of the statement last stored ...
    QString m_datumTekst; // ... in its stored form
};

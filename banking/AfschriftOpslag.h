#pragma once
// Storing the statements a reader hands over. A statement is one account on one date.
// A new one is stored with its lines. One whose account and date are stored already
// meets the stored statement by the rule of AfschriftVervolg.h: reading a file again
// changes nothing, every line of the file is stored once or named in the run's report,
// and lines are added to a stored statement only while it is not taken over (after that
// they are named). A statement that a run named instead of storing is remembered with
// its day (Afschriften.GenoemdeAfschriften) and named again whenever it comes back,
// also when what was read since would let it in: the bookkeeper may have booked its
// lines by hand. A statement of another bank code or another IBAN (the same ten
// digits at another bank) never joins a stored one: it is reported as differing, with
// both pairs of balances (csv and asc: the number of lines and their total), and its
// lines are named. An MT940 statement whose lines do not lead from its opening to its
// closing balance is stored and reported. Texts are cut to their columns at whole
// characters, never inside one.
//
// Example: stored 517852257 on 02-01-2013 from 100,00 to 90,00 with D 10,00; the same
// day from 100,00 to 85,00 with D 10,00 and D 5,00 adds D 5,00 as line 2 and closes the
// statement at 85,00; the same day from 500,00 to 400,00 is reported as differing
// ("beginsaldo 500,00, eindsaldo 400,00; opgeslagen beginsaldo 100,00, eindsaldo
// 90,00") and its line is named.

#include "banking/AfschriftVervolg.h"
#include "banking/BankafschriftenInlezen.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class RijenInvoegen;
class Verbinding;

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
    // MT940: the number of the last page of an export of several pages (the first page's
    // is nummerTekst); empty for a single statement.
    QString laatstePagina{};
};

// A csv or asc statement: all lines of one account and date in the file.
struct CsvAfschrift {
    AfschriftKop kop;
    std::vector<AfschriftRegel> regels;
};

class AfschriftOpslag {
public:
    // Prepares the statements of the run; the storage must go before the run commits.
    AfschriftOpslag(Verbinding &afschriften, int bankcode, InleesVerslag &verslag);
    ~AfschriftOpslag();

    // Stores a statement unless its account and date are there already (false).
    bool AfschriftToevoegen(qint64 afschriftnummer, const QString &afschriftnummerTekst, Currency eindsaldo,
                            Currency beginsaldo, const QString &iban, const QString &rekeningnummerTekst,
                            const QString &valutasoort, const QDate &afschriftdatumVorig, const QDate &afschriftdatum,
                            qint64 rekeningnummer, Saldosoort beginsoort = Saldosoort::Onbekend);

    // Cuts the texts of the lines to their columns, as they will be stored.
    void alsOpgeslagen(std::vector<AfschriftRegel> &regels) const;
    // An MT940 statement as the rule compares it.
    VervolgAfschrift mt940Afschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels) const;

    // An MT940 statement: stored, or met with the stored one (AfschriftVervolg.h), after
    // the statement of the same day before it in the file (vorige). Uitgesteld, and
    // nothing reported, when it differs and this is not its last attempt. One that is
    // present through lines another statement of the run stored or was present at (the
    // statements of a file are the bank's own sequence), or that differed at first and is
    // present when tried again, may as well be another statement with the same lines: its
    // lines are named.
    // The lines' texts are cut to their columns already (alsOpgeslagen); afschrift, when
    // given, is the statement as the rule compares it; paginas, for an export of several
    // pages, its pages one by one.
    enum class Poging { Eerste, Opnieuw, Laatste };
    struct Opslag {
        bool uitgesteld = false;
        // Where its lines end among the stored lines, when they stand there now.
        std::optional<size_t> tot;
        // Present, and all its lines named: the stored lines before this position may as
        // well not be its lines (VorigeInBestand).
        size_t onzekerTot = 0;
    };
    Opslag afschriftOpslaan(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                            const VervolgAfschrift *afschrift, Poging poging, const VorigeInBestand *vorige = nullptr,
                            const std::vector<VervolgAfschrift> *paginas = nullptr);

    // A statement of the file already in: reported present.
    void aanwezig(const AfschriftKop &kop);
    // A statement written twice in a file that may as well be the bank's next one with the
    // same lines: present, and its lines named.
    void mogelijkAanwezig(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels);

    // The csv and asc statements of a file, account by account in the order of their
    // first line: what the file is for an account (a repeat, a longer download, or
    // neither) is told by all its days.
    void csvAfschriftenOpslaan(std::vector<CsvAfschrift> &afschriften);

private:
    // What is stored of an account and date, as the continuation compares it.
    struct Opgeslagen;
    std::unique_ptr<Opgeslagen> opgeslagenAfschrift(qint64 rekeningnummer, const QDate &datum);
    // Another bank code or IBAN than the stored statement's: never joined.
    bool anderAfschrift(const Opgeslagen &opgeslagen, const AfschriftKop &kop) const;
    void nieuwAfschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, bool mt940);
    void afwijkendMelden(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, const Opgeslagen &opgeslagen);
    void noemen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, const std::vector<size_t> &welke,
                InleesVerslag::Regel::Reden reden);
    void regelsToevoegen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                         const std::vector<size_t> &welke, int eerste);
    void regelToevoegen(const AfschriftRegel &regel, int regelnummer);
    void teltOp(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels);
    // The days of one account in a csv or asc file, met with what is stored of it.
    void csvRekeningOpslaan(const std::vector<CsvAfschrift *> &dagen);

    Verbinding &m_db;
    int m_bankcode;
    InleesVerslag &m_verslag;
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
    // Per account and date: of each stored line in order, whether a statement of this run
    // stored it or was present there.
    QHash<QPair<qint64, QDate>, std::vector<bool>> m_gebruikt;
};

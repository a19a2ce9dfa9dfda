#pragma once
// One SEPA batch open on the SEPA tab: a payment batch "B" (credit transfers that pay
// creditor invoices) or a collection batch "I" (direct debits of debtor invoices under
// their mandates), for one bank day book and one delivery date, kept in table ClieOp
// as a header row (Nummer 0) and detail rows (Nummer > 0) numbered by Volgnummer.
//
// Example: "Bestand openen" for day book 2, "B", delivery 04-03-2024 finds no header,
// draws batch number 13 from ClieopBatchnummerBetalingen and writes the header; the
// selection then adds one row per open invoice of the chosen creditors (Saldo 10,129
// gives a row of 10,12); the file run writes SEPA_SCT-000013.xml beside the
// bookkeeping and marks the rows and their invoices with today's date. Closing a
// batch without rows deletes its header and gives number 13 back when no later batch
// took one.
//
// Every row is stored through the row rules (relation and invoice exist and belong
// together, an amount above 0 and, for a new row, at most the invoice's balance, a
// valid IBAN and BIC); the batch total follows every change.
//
// A collection row and the mandate it moves on are written in one transaction, and
// whether the row is the mandate's first collection (FRST) or a recurrent one (RCUR) is
// decided there, under the write lock, from the mandate as the file holds it: two
// workstations that each add a row for debtor 1001, whose mandate is still "First",
// store one FRST and one RCUR, whatever the grids showed while the rows were typed.
// Deleting a first collection gives its mandate back to "First" in the delete's
// transaction, and the rows are renumbered in it too.

#include "banking/DataDebiteurenMandaten.h"
#include "platform/db/Currency.h"
#include "platform/db/Tabel.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <optional>

class Verbinding;
class Voortgang;

struct ClieOpParameters {
    int Dagboek = 0;
    QString VasteOmschrijving;
    QString Soort = QStringLiteral("B"); // "B" Betalingen, "I" Incasso
    QDate Inleverdatum;
    QDate EersteVerwerkingsdatum;
    QDate PeriodiekeVerwerkingsdatum;
};

// The ranges of "Selecteren facturen".
struct ClpSelectie {
    qint64 RelatieVan = 0;
    qint64 RelatieTot = 999999;
    qint64 FactuurVan = 0;
    qint64 FactuurTot = 99999999;
    QDate FacturenTm;
};

struct ClpSelectieResultaat {
    int Toegevoegd = 0;
    bool Afgebroken = false;         // the row rules refused a row
    QStringList OntbrekendeMandaten; // "Debiteur 1001 Jansen", once per debtor
    QString OntbrekendBestand;       // the list file written, when there was one
};

// A header row as the lists of batches show it.
struct ClieOpKop {
    QString Soort;
    int Batchnummer = 0;
    int Dagboek = 0;
    QString Omschrijving;
    QDate ClieOpDatum;
    QDate Inleverdatum;
    QDate Verwerkingsdatum1;
    QDate Verwerkingsdatum2;
    Currency Bedrag;
};

// A processing date that lies before the delivery date becomes the delivery date (B)
// or the delivery date plus 2 working days (I); so does an empty one.
void VerwerkingsdatumsAanvullen(ClieOpParameters &p);

// Deletes a batch's header and rows (Shift+F10 in the list of batches), logging
// "Verwijderen ClieOp-batch d/n"; the batch counter stays.
void ClieOpBatchVerwijderen(Verbinding &db, const QString &soort, int batchnummer, int dagboek);

// Finishes what file runs of the open bookkeeping left when they stopped between
// writing their file and naming it: a file whose marks were committed gets its name
// (and its copy in the telebanking folder), "SEPA-bestand ... is alsnog aangemaakt";
// one whose run never committed is removed. Runs at the start of every file run and
// when the SEPA tab or the take-over of a batch opens. Answers the files placed.
QStringList SepaBestandenAfronden(Verbinding &db);

// The detail rows as the grid's model; the line number is the program's own.
class ClieOpRegels : public Tabel {
    Q_OBJECT
public:
    using Tabel::Tabel;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

class ClieOpBatch : public QObject {
    Q_OBJECT
public:
    explicit ClieOpBatch(Verbinding &db, QObject *parent = nullptr);
    ~ClieOpBatch() override;

    // The clock; tests set it.
    std::function<QDate()> vandaag = [] { return QDate::currentDate(); };
    std::function<QDateTime()> nu = [] { return QDateTime::currentDateTime(); };

    // What is wrong with the parameters; empty when they are correct.
    QStringList ParametersControleren(const ClieOpParameters &p);
    // "Bestand openen": completes the processing dates, checks the parameters
    // ("Parameters niet correct" and what is wrong) and opens or creates the batch.
    // The dates of a batch found again come from its header: read parameters().
    bool BestandOpenen(ClieOpParameters p, Voortgang *voortgang = nullptr);
    void ClieOpBatchOpenen(Voortgang *voortgang = nullptr);
    void ClieOpBatchSluiten(Voortgang *voortgang = nullptr);
    bool isOpen() const { return m_open; }

    const ClieOpParameters &parameters() const { return m_par; }
    const QString &Soort() const { return m_par.Soort; }
    bool Incasso() const { return m_par.Soort == u"I"; }
    int Batchnummer() const { return m_batchnummer; }
    Currency BatchTotaal() const { return m_batchTotaal; }
    QString DagboekIBAN;
    QString DagboekBIC;
    QString IncassantID;

    // The detail rows in Volgnummer order, with calcNaam, calcPlaats,
    // calcCreditFactuurAanwezig and calcMandaatStatus.
    Tabel &QueryClieOpRegel() { return m_regels; }
    int AantalRegels();

    // Leaving the invoice column of a new row: invoice amount and description,
    // the relation's IBAN and BIC and, for a collection, the active mandate. Only
    // when relation or invoice changed since the row was last filled.
    void FactuurInvullen();
    // Sets off a credit invoice of the row's relation (a negative balance) against the
    // row: 100,00 with a credit of -25,00 becomes 75,00. False, with
    // "De door u geselecteerde factuur kan niet verrekend worden !", when it does not fit.
    bool Verrekenen(Currency saldo);
    // Deletes the current row; a first collection gives its mandate back to "First".
    // The delete, the mandate and the renumbering of the rows are one unit.
    bool RegelVerwijderen();
    // Numbers the rows 1..n in their order, in a transaction of its own.
    void RegelsHernummeren();
    void SorterenOpAlfabet(Voortgang *voortgang = nullptr);
    ClpSelectieResultaat FacturenSelecteren(const ClpSelectie &selectie, Voortgang *voortgang = nullptr);

    // Writes the row count, description and total into the header (before the proposal print).
    void VoorstelKopBijwerken();
    ClieOpKop Kop();

    // The file's name and full path (beside the open bookkeeping).
    QString Bestandsnaam() const;
    QString Bestandspad() const;
    // The file run: writes the file, marks what it holds and copies it to the
    // telebanking folder. True when the file was made. The file and the marks are one
    // unit: the file is written whole under a waiting name, the marks are committed
    // together with the header's record of that file, the file is copied to the
    // telebanking folder, and only then does it get its name. A run that dies before its
    // commit leaves nothing marked and no file under its name; one that dies after it
    // leaves a file that SepaBestandenAfronden copies and places. What the run tells
    // the user comes in one message at its end: the outcome, the rows it left out, the copy.
    bool BestandAanmaken(Voortgang *voortgang = nullptr);

    // Relation data of the calculated fields (kept while the batch is open).
    struct Relatie {
        bool Aanwezig = false;
        QString Naam;
        QString Plaats;
        bool CreditFactuur = false;
    };
    Relatie RelatieGegevens(qint64 nummer);

Q_SIGNALS:
    void totaalGewijzigd();

private:
    struct Factuur {
        qint64 Relatie = 0;
        Currency Saldo;
        QString Omschrijving;
    };
    // What a collection row takes from its debtor's active mandate, and the mandate as
    // it is once the row is stored.
    struct MandaatKeuze {
        std::optional<ActiefMandaat> mandaat; // Status and dates moved on by the row
        QString MandaatID;
        int Soort = 0;
        int Status = 0; // the mandate's Status as it was: 0 the first collection
        QDate Datum;    // the row's collection date
        bool operator==(const MandaatKeuze &ander) const;
    };

    void QueryClieOpRegelNewRecord(Tabel &t);
    bool QueryClieOpRegelBeforePost(Tabel &t);
    void QueryClieOpRegelAfterPost(Tabel &t);
    void QueryClieOpRegelAfterDelete(const Tabel &t);
    // Under the write lock of the store and of the delete.
    void mandaatBijOpslaan(Tabel &t);
    void naVerwijderenInTransactie(const Tabel &t);
    // The choice of the debtor's active mandate as the file now holds it, and writing it
    // into the row being edited.
    MandaatKeuze mandaatKiezen(qint64 debiteur);
    static void mandaatInRegel(Tabel &t, const MandaatKeuze &keuze);
    // Numbers the rows 1..n in the caller's transaction.
    void hernummerenInBatch();
    // The rows shown anew after a renumbering, back on row number `volgnummer`.
    void naHernummerenTonen(qint64 volgnummer);
    void batchTotaalLezen();
    void regelsOpenen();
    // Stores a row being edited before a run; false when the row rules refused it.
    bool regelOpslaan();
    void cachesLegen();
    bool relatieBestaat(qint64 nummer);
    std::optional<Factuur> factuur(qint64 relatie, qint64 nummer);
    std::optional<Factuur> factuurOpNummer(qint64 nummer);
    QString relatieTabel() const;
    QString facturenTabel() const;
    QString relatieVeld() const;
    QString kopVoorwaarde() const;
    void kopZoeken();
    void ontbrekendeMandatenSchrijven(ClpSelectieResultaat &resultaat);

    Verbinding &m_db;
    ClieOpRegels m_regels;
    ClieOpParameters m_par;
    bool m_open = false;
    int m_batchnummer = 0;
    Currency m_batchTotaal;
    Currency m_oudBedrag;
    bool m_nieuweRegel = false;
    bool m_bulk = false;          // rows walked in bulk: no calculated fields
    bool m_hernummeren = false;   // no row rules
    // The mandate move the selection decided under its own write lock.
    std::optional<ActiefMandaat> m_mandaatBijPost;
    // The choice a new row of the grid was filled with; the store decides again.
    std::optional<MandaatKeuze> m_keuzeBijInvullen;
    bool m_hernummerdBijVerwijderen = false;
    QString m_meldingNaVerwijderen;
    // The relation and invoice a new row was last filled from: filled once, so an
    // amount changed afterwards (a set-off) stays.
    std::optional<std::pair<qint64, qint64>> m_gevuld;
    QHash<qint64, Relatie> m_relaties;
};

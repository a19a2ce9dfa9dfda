#pragma once
// The posting run: one journal batch (Journaalbestand: the open lines of one
// Dagboek, Periode and Boekingsdatum) goes into the ledger, the ledger mutations,
// the cost centres and the open items of debtors and creditors, all of it or
// nothing.
//
// First the checks, outside any transaction: the control record's accounts, the
// day book, the balance of the batch on the amounts as they will be posted, and
// every line (accounts, contra account, VAT accounts, cost centre, relation,
// invoice). Each line is normalised on the way: its amounts are truncated to cents
// (12,349 becomes 12,34) and its national amounts computed (in a foreign-currency
// day book at rate 1,5 an amount of 10,01 is 15,01 national). Then one transaction
// books every line (JournaalBoeking.h) and marks it 'Z'. A refused batch keeps its
// normalised amounts and stays open; a failed booking is rolled back entirely.
//
//   Journaalverwerking run(StandJet().DAODatabaseKalvor, &voortgang);
//   if (run.verwerk(dagboek, periode, boekingsdatum, aantal) != Journaalverwerking::Uitkomst::Verwerkt)
//       ... run.reden() says why; the user has been told and the log holds it
//
// Messages go through ToonMelding/MeldingEnLogboek, progress and status through
// Voortgang ("Controle stamgegevens", "Controle dagboek en saldo", "Controle
// journaalregels", "Verwerken journaalregels", then "Verwerking gereed" or
// "Verwerking afgebroken"); the run never shows a widget. It writes by SQL, so
// table cursors opened before show the posted figures after TabellenVernieuwen().

#include "journal/JournaalBoeking.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class Verbinding;
class Voortgang;

class Journaalverwerking {
public:
    enum class Uitkomst {
        Verwerkt,   // every line booked and marked 'Z'; committed
        Geweigerd,  // a check refused the batch: nothing booked, the lines stay open
        Afgebroken, // the booking failed: everything rolled back, the lines stay open
    };

    explicit Journaalverwerking(const Verbinding &verbinding, Voortgang *voortgang = nullptr);
    ~Journaalverwerking();
    Journaalverwerking(const Journaalverwerking &) = delete;
    Journaalverwerking &operator=(const Journaalverwerking &) = delete;

    // Posts the batch. aantalRegels is the line count the caller listed (for the
    // log); -1 logs the number of open lines found. Never throws: every failure
    // ends in Geweigerd or Afgebroken, told to the user and written to the log.
    Uitkomst verwerk(int dagboek, int periode, const QDate &boekingsdatum, int aantalRegels = -1);

    // Why the last run did not post: the refusal texts or the cause of the abort.
    const QString &reden() const { return m_reden; }
    // Open lines the last run read, and how many it posted.
    int aantalRegels() const { return int(m_regels.size()); }
    int aantalVerwerkt() const { return m_aantalVerwerkt; }
    // Rows the last successful booking inserted and changed, per table.
    const Schrijfaantallen &schrijfaantallen() const { return m_schrijfaantallen; }

private:
    struct Regel {
        BoekRegel boek;
        QString soortBoeking, debetCredit; // as stored, for the checks
        // As read, to store only what normalising changed.
        Currency oudBedrag, oudBTWBedrag, oudAfboeking, oudBTWBedragTegenrekening;
        Currency oudN, oudBN, oudAN, oudBTN;
        QVariant oudOmschrijving;
        Currency genormaliseerdN; // N before the currency correction
    };
    struct Relatie {
        bool bestaat = false;
        bool vervallen = false;
        bool facturenGeladen = false;
        QSet<qint64> facturen;
    };

    void leesRegels(int dagboek, int periode, const QString &boekingsdatum, std::vector<Regel> &regels) const;
    qint64 dataVersie() const;
    // The lines of this run that are gone or changed since they were read, in
    // their order; `weg` when the line was posted or deleted meanwhile.
    struct Afwijking {
        const Regel *regel;
        bool weg;
    };
    std::vector<Afwijking> afwijkingen(int dagboek, int periode, const QString &boekingsdatum) const;
    void controleerOngewijzigd(int dagboek, int periode, const QString &boekingsdatum) const;
    void leesStam();
    void leesDagboek(int dagboek);
    void leesRekeningen();
    void normaliseer(Regel &r) const;
    bool ControleerStamgrootboekrekeningen();
    bool ControleerDagboekEnSaldo(int dagboek, const QDate &boekingsdatum);
    bool ControleerJournaalregel(Regel &r);
    bool CorrigeerValutaverschil();
    bool boekAlles(int dagboek, int periode, const QString &boekingsdatum);
    void bewaarNormalisatie(int dagboek, int periode, const QString &boekingsdatum);
    static bool zelfdeRegel(const Regel &r, const Regel &n);

    bool rekeningAanwezig(qint64 nummer, bool vervallenToegestaan) const;
    bool kostenplaatsAanwezig(qint64 nummer, bool vervallenToegestaan) const;
    Relatie &relatie(bool debiteur, qint64 nummer);
    bool factuurVanRelatie(bool debiteur, qint64 relatie, qint64 factuur);
    bool factuurNummerBestaat(bool debiteur, qint64 factuur);
    void voortgang(int positie);
    void status(const QString &tekst);
    void weiger(const QString &tekst);
    Uitkomst afbreken(const QString &oorzaak);

    const Verbinding &m_verbinding;
    Voortgang *m_voortgang;

    std::vector<Regel> m_regels;
    QHash<qint64, BoekRekening> m_rekeningen;
    QHash<qint64, bool> m_kostenplaatsen; // number -> obsolete
    QHash<qint64, Relatie> m_debiteuren, m_crediteuren;
    QHash<qint64, bool> m_factuurBestaatDeb, m_factuurBestaatCre;
    // Invoice numbers earlier lines of the batch make, with the line that makes them.
    QHash<qint64, qint64> m_nieuweFacturenDeb, m_nieuweFacturenCre;

    // The control record.
    BoekStamrekeningen m_stam;
    std::vector<std::pair<QString, qint64>> m_stamrekeningen; // the sixteen fields whose accounts must exist
    int m_maximumperiode = 0;
    // The day book.
    bool m_dagboekBestaat = false;
    BoekDagboek m_dagboek;
    double m_koers = 0;

    qint64 m_dataVersie = 0; // of the database when the lines were read
    bool m_normalisatieBewaren = false; // the line checks ran: store what they normalised
    int m_periode = 0;
    int m_laatstePositie = -1;
    int m_aantalVerwerkt = 0;
    QString m_reden;
    Schrijfaantallen m_schrijfaantallen;
};

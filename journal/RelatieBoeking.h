#pragma once
// The open items of debtors or creditors: relation totals, invoices and relation
// mutations. Debtors and creditors differ only in their tables, in which day books
// hold invoices (3 or 5 for debtors, 4 or 5 for creditors) and in the side that
// counts positive: a debtor's invoice is a debit, his payment a credit.
//
// Example: a bank payment of 150,00 (credit, no invoice named) from a debtor with
// invoices 1 and 2 of 100,00 each pays invoice 1 in full and 50,00 of invoice 2,
// with one payment mutation (Kode 2) on each.
//
// Invoices of the relations a batch touches are read once, kept in memory while the
// batch books payments against them, and each changed one is written once by
// afronden(), still inside the posting transaction.

#include "journal/JournaalBoeking.h"
#include "journal/VoorbereideOpdracht.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <array>
#include <vector>

class RelatieBoeking {
public:
    RelatieBoeking(const QSqlDatabase &db, bool debiteur, int periode, const BoekDagboek &dagboek, bool supplement,
                   Schrijfaantallen &aantallen);

    // The line whose relation mutations follow.
    void nieuweRegel(const BoekRegel &r);
    // BoekDebiteurTotalen and VerwerkDebiteurFactuur (or the creditor twins).
    void boek(const BoekRegel &r);
    void SchrijfMutatie(qint64 factuur, int kode, Currency bedrag, Currency vreemd);
    void afronden();

private:
    struct Factuur {
        qint64 rowid = 0; // 0: new, inserted by afronden()
        qint64 nummer = 0;
        QVariant Factuurdatum;
        qint64 Bedrag = 0, Betaald = 0, Saldo = 0, Afgeboekt = 0;
        qint64 Periode = 0, AantalAanmaningen = 0, AanmaningsSelectie = 0;
        QVariant Omschrijving;
        qint64 VreemdeValutaBedrag = 0, VreemdeValutaBetaald = 0, VreemdeValutaSaldo = 0;
        QVariant VreemdeValutaOmschrijving;
        qint64 Documentnummer = 0;
        bool gewijzigd = false;
    };
    struct Relatie {
        std::vector<Factuur> facturen; // in Factuur order, new ones after equal numbers
        std::array<qint64, 6> totalen{}; // see Totaal
        bool totalenGewijzigd = false;
    };
    enum Totaal { FacturenHuidig, BetaaldHuidig, SaldoHuidig, AfgeboektHuidig, FacturenVorig, SaldoVorig };

    Relatie &relatie(qint64 nummer);
    static int zoek(const Relatie &rel, qint64 factuur);
    int nieuweFactuur(Relatie &rel, qint64 nummer);
    void betaal(Factuur &f, qint64 bedrag) // Betaald += bedrag, Saldo -= bedrag
    {
        f.Betaald += bedrag;
        f.Saldo -= bedrag;
        f.gewijzigd = true;
    }
    void schrijfFactuur(VoorbereideOpdracht &q, const Factuur &f, qint64 relatie, bool nieuw);

    QSqlDatabase m_db;
    bool m_debiteur;
    int m_periode;
    BoekDagboek m_dagboek;
    bool m_supplement;
    bool m_factuurDagboek;
    Schrijfaantallen &m_aantallen;
    qint64 m_mutatiesIngevoegd = 0;
    QString m_relaties, m_facturen, m_mutaties, m_nummerVeld;

    QSqlQuery m_laadFacturen;
    VoorbereideOpdracht m_mutatie;
    QHash<qint64, Relatie> m_relatiesGeladen;
    std::vector<qint64> m_volgorde; // relations in the order of first booking
};


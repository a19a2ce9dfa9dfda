#pragma once
// The booking half of the posting run: one checked, normalised journal line goes
// into the period columns of its ledger accounts and cost centre, into the ledger
// mutations and, for a debtor or creditor line, into the relation's totals, open
// items (invoices) and relation mutations. Only national amounts (the N fields)
// reach the ledger; the day-book amounts reach only the foreign-currency fields.
//
// Example: a G line of 121,00 credit on 8000 with VAT 21,00 (VAT account 1500)
// against 1100 in period 1 books Credit01 of 8000 += 100,00, Credit01 of 1500
// += 21,00 and Debet01 of 1100 += 121,00, with three Grootboekmutatie rows.
//
// Everything runs inside the caller's transaction. Period columns, relation totals,
// invoices and condensed mutations are gathered in memory and every touched row is
// written once by afronden(); plain mutation rows are inserted as they come. All
// statements are prepared once. Any failure throws, and the caller rolls back.

#include "journal/VoorbereideOpdracht.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

// A journal line as the booking needs it: read, checked and normalised.
struct BoekRegel {
    qint64 rowid = 0;
    qint64 Regelnummer = 0;
    char SoortBoeking = 0;     // 'G', 'D' or 'C'
    qint64 GrbDebCre = 0;
    qint64 Tegenrekening = 0;
    qint64 Referentienummer = 0;
    QVariant Referentiedatum;  // stored form, passed on unchanged
    Currency Bedrag;           // truncated to cents
    char DebetCredit = 0;      // 'D' or 'C'
    QVariant Omschrijving;     // trimmed; null stays null
    qint64 BTWGrootboek = 0;
    int BTWKode = 0;
    Currency BTWBedrag;
    qint64 BTWGrootboekTegenrekening = 0;
    int BTWKodeTegenrekening = 0;
    Currency BTWBedragTegenrekening;
    Currency Afboeking;
    qint64 Kostenplaats = 0;
    qint64 Documentnummer = 0;
    // National amounts as they are booked: N, BN, AN, BTN.
    Currency N, BN, AN, BTN;
    // False when the stored line already holds these amounts and this description
    // and its national amounts simply equal its amounts (a line in national currency).
    bool opslagGewijzigd = true;
};

struct BoekDagboek {
    int Nummer = 0;
    int Soort = 0;
    qint64 GrootboekTegen = 0;
    bool VreemdeValuta = false;
    QVariant VreemdeValutaOmschrijving;
};

struct BoekRekening {
    bool vervallen = false;
    bool verdichten = false;
    bool kostensoort = false; // Kostensoort <> 0
};

struct BoekStamrekeningen {
    qint64 GrootboekDebiteur = 0;
    qint64 GrootboekDebiteurAfboeking = 0;
    qint64 GrootboekCrediteur = 0;
    qint64 GrootboekCrediteurAfboeking = 0;
    bool SupplementFacturen = false;
};

// Rows written per table: inserted and changed.
struct Schrijfaantal {
    qint64 invoegingen = 0;
    qint64 wijzigingen = 0;
};
using Schrijfaantallen = QMap<QString, Schrijfaantal>;

class RelatieBoeking;

class JournaalBoeking {
public:
    JournaalBoeking(const QSqlDatabase &db, int periode, const QString &boekingsdatum, const BoekDagboek &dagboek,
                    const BoekStamrekeningen &stam, const QHash<qint64, BoekRekening> &rekeningen);
    ~JournaalBoeking();
    JournaalBoeking(const JournaalBoeking &) = delete;
    JournaalBoeking &operator=(const JournaalBoeking &) = delete;

    // Books one line and marks it 'Z'; the line must still be open.
    void VerwerkJournaalregel(const BoekRegel &r);
    // Writes every gathered row and applies the rule that an obsolete account keeps
    // no period amounts. Throws when any row cannot be written or found.
    void afronden();

    const Schrijfaantallen &schrijfaantallen() const { return m_aantallen; }

private:
    // What a row gains in the batch's period: debit and credit in periods 1..14, the
    // balance (debit positive) in debet for the opening balance and history years.
    struct Periodebedragen {
        qint64 debet = 0;
        qint64 credit = 0;
    };
    struct VerdichtSleutel {
        qint64 rekening;
        qint64 kostenplaats;
        char zijde;
        bool operator==(const VerdichtSleutel &o) const
        {
            return rekening == o.rekening && kostenplaats == o.kostenplaats && zijde == o.zijde;
        }
    };
    friend size_t qHash(const VerdichtSleutel &s, size_t seed) noexcept
    {
        return qHashMulti(seed, s.rekening, s.kostenplaats, s.zijde);
    }
    struct Verdicht {
        qint64 rowid = 0;
        qint64 aantal = 0; // bookings not yet written
        qint64 bedrag = 0;
    };

    const BoekRekening &rekening(qint64 nummer) const;
    void BoekGrootboekPeriode(qint64 rekening, char zijde, Currency x);
    void BoekKostenplaatsPeriode(qint64 kostenplaats, char zijde, Currency x);
    void SchrijfGrootboekmutatie(qint64 rekening, qint64 ander, char zijde, Currency x, int btwKode,
                                 qint64 kostenplaats);
    void boekPeriode(Periodebedragen &b, char zijde, Currency x) const;
    void markeerVerwerkt(const BoekRegel &r);
    void schrijfPeriodebedragen(const QHash<qint64, Periodebedragen> &rijen, const QString &tabel, const QString &soort);
    void telInvoeging(const QString &tabel, qint64 n = 1)
    {
        if (n != 0)
            m_aantallen[tabel].invoegingen += n;
    }
    void telWijziging(const QString &tabel, qint64 n = 1)
    {
        if (n != 0)
            m_aantallen[tabel].wijzigingen += n;
    }

    QSqlDatabase m_db;
    int m_periode;
    QString m_boekingsdatum;
    BoekDagboek m_dagboek;
    BoekStamrekeningen m_stam;
    const QHash<qint64, BoekRekening> &m_rekeningen;

    VoorbereideOpdracht m_mutatie; // INSERT Grootboekmutatie of a line
    QSqlQuery m_verdichtNieuw;    // INSERT of a new condensed row
    QSqlQuery m_verdichtZoek;     // the existing condensed row of a key
    QSqlQuery m_verdichtBij;      // adds to a condensed row
    VoorbereideOpdracht m_regelVerwerkt; // stores the line and marks it 'Z' when still open
    VoorbereideOpdracht m_regelVerwerktNationaal; // the same for a line that only needs its national amounts

    QHash<qint64, Periodebedragen> m_grootboek;
    QHash<qint64, Periodebedragen> m_kostenplaatsen;
    QHash<VerdichtSleutel, Verdicht> m_verdicht;
    std::vector<VerdichtSleutel> m_verdichtVolgorde;
    Currency m_vreemdeValutaSaldo;
    bool m_vreemdeValutaGewijzigd = false;

    std::unique_ptr<RelatieBoeking> m_debiteuren;
    std::unique_ptr<RelatieBoeking> m_crediteuren;
    Schrijfaantallen m_aantallen;
    qint64 m_mutatiesIngevoegd = 0; // counted apart from m_aantallen, per row
    qint64 m_regelsVerwerkt = 0;
    const QString m_dc[2] = {QStringLiteral("D"), QStringLiteral("C")};
};

#pragma once
// What journal entry needs to know about the rest of the bookkeeping while a line
// is typed and checked: the control record's VAT and entry settings, day books,
// ledger accounts, debtors, creditors, cost centres, invoices, documents and the
// lines already in the journal. The rules ask these questions through the
// interface below, so they run on the open bookkeeping (JournaalOpzoekenBoekhouding,
// SQL with bound parameters) as well as on a small in-memory set in tests.
//
// Example: a bank payment "D" on debtor 1001 with invoice 4711 asks
// factuur(Debiteur, 1001, 4711) for the invoice's open Saldo, and onverwerktAfgeboekt
// for what unposted payments in other batches already settle.

#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <map>
#include <optional>

class Verbinding;

// The two kinds of relation a line can book on: "D" debtors and "C" creditors.
enum class Relatiesoort { Debiteur, Crediteur };

// The kind of line ("G", "D", "C") that books on a relation of this kind.
QString SoortBoekingVan(Relatiesoort soort);
// "D" gives Debiteur, "C" Crediteur, anything else nothing.
std::optional<Relatiesoort> RelatiesoortVan(const QString &soortBoeking);

struct JournaalInstellingen {
    PeriodeKalender Kalender;             // periods and Maximumperiode
    int VasteJnpDagboek = 0;
    std::array<double, 5> PercentageBTW{}; // PercentageBTW01..05 at index 0..4
    std::array<qint64, 10> GrootboekBTW{}; // GrootboekBTW01..10 at index 0..9
    qint64 GrootboekDebiteur = 0;
    qint64 GrootboekCrediteur = 0;
    int InputAantalDezelfdeRegels = 0;
    bool SupplementFacturen = false;
    bool InputFactuurNulBlokkeren = false;
    Currency AfboekingsbedragDebiteuren;
    Currency AfboekingsbedragCrediteuren;
};

struct Dagboekgegevens {
    int Nummer = 0;
    QString Naam;
    int Soort = 0; // 1 Kas, 2 Bank/Postbank, 3 Verkoop, 4 Inkoop, 5 Beginbalans, 6 Diversen (memoriaal)
    qint64 GrootboekTegen = 0;
    qint64 Rekeningnummer = 0;
    int KodeBank = 0;
    qint64 GrootboekOnbekend = 0;
    bool VreemdeValuta = false;
    Currency VreemdeValutaSaldo;
    double VreemdeValutaKoers = 0.0;
    QString VreemdeValutaOmschrijving;
    bool InGebruik = false;
    bool InputTerug1eKolom = false;
    bool InputUitschakelenZoekTegen = false;
    bool InputOmschrAutomVullen = false;
};

struct Grootboekgegevens {
    qint64 Nummer = 0;
    QString Naam;
    QString RekeningSoort;
    int BTWKode = 0;   // 0 no VAT, 1..98 fixed code, 99 the user chooses (BTWKode99 proposed)
    int BTWKode99 = 0;
    int Kostensoort = 0;
    bool Vervallen = false;
};

struct Relatiegegevens {
    qint64 Nummer = 0;
    QString Naam; // a debtor's display name (calcNaam), a creditor's Naam
    QString Adres;
    QString Postcode;
    QString Plaats;
    qint64 Grootboekrekening = 0; // default contra account
    int BTWKode = 0;              // default contra VAT code
    bool Vervallen = false;
};

struct Kostenplaatsgegevens {
    qint64 Nummer = 0;
    QString Naam;
    bool Vervallen = false;
};

struct Factuurgegevens {
    qint64 Relatie = 0; // Debiteurennummer or Crediteurennummer
    qint64 Factuur = 0;
    Currency Saldo;
    Currency VreemdeValutaBedrag;
    QString VreemdeValutaOmschrijving;
};

// The contra account, with its VAT, most used before for one relation.
struct Tegenrekeningvoorstel {
    qint64 Tegenrekening = 0;
    int BTWKodeTegenrekening = 0;
    qint64 BTWGrootboekTegenrekening = 0;
};

struct JournaalRegel;

class JournaalOpzoeken {
public:
    virtual ~JournaalOpzoeken() = default;

    virtual JournaalInstellingen instellingen() = 0;
    virtual std::optional<Dagboekgegevens> dagboek(int nummer) = 0;
    // Every day book in number order.
    virtual QList<Dagboekgegevens> dagboeken() = 0;
    virtual std::optional<Grootboekgegevens> grootboekrekening(qint64 nummer) = 0;
    virtual std::optional<Relatiegegevens> relatie(Relatiesoort soort, qint64 nummer) = 0;
    virtual std::optional<Kostenplaatsgegevens> kostenplaats(qint64 nummer) = 0;
    virtual bool documentAanwezig(qint64 documentnummer) = 0;

    // The invoice of this relation with this number.
    virtual std::optional<Factuurgegevens> factuur(Relatiesoort soort, qint64 relatie, qint64 factuur) = 0;
    // The first invoice with this number of any relation (invoice order, then as stored).
    virtual std::optional<Factuurgegevens> factuurOpNummer(Relatiesoort soort, qint64 factuur) = 0;
    // The highest invoice number of the kind; nothing when there are no invoices.
    virtual std::optional<qint64> hoogsteFactuurnummer(Relatiesoort soort) = 0;

    // The day book of the first unposted line of this kind that already uses the
    // invoice number in a day book of kind `dagboekSoort` or 5 (opening balance);
    // the line (dagboek, periode, boekingsdatum, regelnummer) itself is left out.
    virtual std::optional<int> factuurOnverwerktGeboekt(Relatiesoort soort, qint64 factuur, int dagboekSoort, int dagboek,
                                                        int periode, const QDate &boekingsdatum, qint64 regelnummer) = 0;
    // What unposted lines of payment day books (kinds other than 3, 4 and 5) already
    // settle on one invoice: a line on the other side than the relation's own
    // ("C" for a debtor) adds its Bedrag, a line on the same side subtracts it.
    // With alleenPeriodeOnder20 only lines of a period below 20 count.
    virtual Currency onverwerktAfgeboekt(Relatiesoort soort, qint64 relatie, qint64 factuur,
                                         bool alleenPeriodeOnder20 = false) = 0;

    // The VAT account most used on "G" lines of this ledger account.
    virtual std::optional<qint64> meestGebruiktBTWGrootboek(qint64 grootboekrekening) = 0;
    // The contra VAT account most used with this contra account.
    virtual std::optional<qint64> meestGebruiktBTWGrootboekTegen(qint64 tegenrekening) = 0;
    // The contra account with its VAT most used for this relation in day books of this kind.
    virtual std::optional<Tegenrekeningvoorstel> meestGebruikteTegenrekening(Relatiesoort soort, qint64 relatie,
                                                                            int dagboekSoort) = 0;

    // The posted balance (debit positive) of a ledger account after a period: for
    // periods below 20 Beginbalans plus Debet - Credit of periods 1 up to the period
    // (at most 14), for 61..66 SaldoNN. Nothing when the account does not exist.
    virtual std::optional<Currency> grootboekSaldo(qint64 rekening, int periode) = 0;
    // Unposted lines of a day book in periods 1 up to periodeTm booked before the
    // date, in period and line order.
    virtual QList<JournaalRegel> onverwerkteRegelsVoor(int dagboek, int periodeTm, const QDate &boekingsdatum) = 0;
};

// The look-ups over the open bookkeeping, through SQL with bound parameters.
class JournaalOpzoekenBoekhouding : public JournaalOpzoeken {
public:
    explicit JournaalOpzoekenBoekhouding(Verbinding &db) : m_db(db) {}

    JournaalInstellingen instellingen() override;
    std::optional<Dagboekgegevens> dagboek(int nummer) override;
    QList<Dagboekgegevens> dagboeken() override;
    std::optional<Grootboekgegevens> grootboekrekening(qint64 nummer) override;
    std::optional<Relatiegegevens> relatie(Relatiesoort soort, qint64 nummer) override;
    std::optional<Kostenplaatsgegevens> kostenplaats(qint64 nummer) override;
    bool documentAanwezig(qint64 documentnummer) override;
    std::optional<Factuurgegevens> factuur(Relatiesoort soort, qint64 relatie, qint64 factuur) override;
    std::optional<Factuurgegevens> factuurOpNummer(Relatiesoort soort, qint64 factuur) override;
    std::optional<qint64> hoogsteFactuurnummer(Relatiesoort soort) override;
    std::optional<int> factuurOnverwerktGeboekt(Relatiesoort soort, qint64 factuur, int dagboekSoort, int dagboek,
                                                int periode, const QDate &boekingsdatum, qint64 regelnummer) override;
    Currency onverwerktAfgeboekt(Relatiesoort soort, qint64 relatie, qint64 factuur, bool alleenPeriodeOnder20) override;
    std::optional<qint64> meestGebruiktBTWGrootboek(qint64 grootboekrekening) override;
    std::optional<qint64> meestGebruiktBTWGrootboekTegen(qint64 tegenrekening) override;
    std::optional<Tegenrekeningvoorstel> meestGebruikteTegenrekening(Relatiesoort soort, qint64 relatie,
                                                                    int dagboekSoort) override;
    std::optional<Currency> grootboekSaldo(qint64 rekening, int periode) override;
    QList<JournaalRegel> onverwerkteRegelsVoor(int dagboek, int periodeTm, const QDate &boekingsdatum) override;

private:
    Verbinding &m_db;
};

// Another set of look-ups with the company's settings and the day books read once, for
// a run that books many lines (a take-over of statements or of a SEPA batch): nothing
// in the run changes them (the rules ask for the batch's own day book, which the batch
// holds as it was opened), and reading them for every line's checks was most of a
// line's cost. Every other look-up goes to `bron`.
class JournaalOpzoekenVasteInstellingen : public JournaalOpzoeken {
public:
    explicit JournaalOpzoekenVasteInstellingen(JournaalOpzoeken &bron) : m_bron(bron), m_instellingen(bron.instellingen()) {}

    JournaalInstellingen instellingen() override { return m_instellingen; }
    std::optional<Dagboekgegevens> dagboek(int nummer) override;
    QList<Dagboekgegevens> dagboeken() override;
    std::optional<Grootboekgegevens> grootboekrekening(qint64 nummer) override;
    std::optional<Relatiegegevens> relatie(Relatiesoort soort, qint64 nummer) override;
    std::optional<Kostenplaatsgegevens> kostenplaats(qint64 nummer) override;
    bool documentAanwezig(qint64 documentnummer) override;
    std::optional<Factuurgegevens> factuur(Relatiesoort soort, qint64 relatie, qint64 factuur) override;
    std::optional<Factuurgegevens> factuurOpNummer(Relatiesoort soort, qint64 factuur) override;
    std::optional<qint64> hoogsteFactuurnummer(Relatiesoort soort) override;
    std::optional<int> factuurOnverwerktGeboekt(Relatiesoort soort, qint64 factuur, int dagboekSoort, int dagboek,
                                                int periode, const QDate &boekingsdatum, qint64 regelnummer) override;
    Currency onverwerktAfgeboekt(Relatiesoort soort, qint64 relatie, qint64 factuur, bool alleenPeriodeOnder20) override;
    std::optional<qint64> meestGebruiktBTWGrootboek(qint64 grootboekrekening) override;
    std::optional<qint64> meestGebruiktBTWGrootboekTegen(qint64 tegenrekening) override;
    std::optional<Tegenrekeningvoorstel> meestGebruikteTegenrekening(Relatiesoort soort, qint64 relatie,
                                                                    int dagboekSoort) override;
    std::optional<Currency> grootboekSaldo(qint64 rekening, int periode) override;
    QList<JournaalRegel> onverwerkteRegelsVoor(int dagboek, int periodeTm, const QDate &boekingsdatum) override;

private:
    JournaalOpzoeken &m_bron;
    const JournaalInstellingen m_instellingen;
    std::map<int, std::optional<Dagboekgegevens>> m_dagboeken;
};

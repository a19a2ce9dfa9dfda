#pragma once
// Which account a bank-statement line books on. The take-over proposes a "G" line
// on the day book's account for unknown lines (GrootboekOnbekend); the recognition
// looks for something better in what the bookkeeping already knows, in this order:
//   1-3  the counter account: its entry in the general account-number list, or the
//        latest journal line with that counter account (the list wins when it
//        forces its ledger account, and may create that account);
//   4    a debtor or creditor whose bank account it is (receipts go to the debtor);
//   5    without counter account, the latest line with the same transaction type
//        (and description);
//   6    a "BK:" tag in a relation's free texts found in the line's name or text;
//   7    debtor and creditor lines only in ordinary periods;
//   8    the relation's open invoice of exactly this amount, else its own account;
//   9-12 VAT of the code found, the proposal when nothing was found, the reference
//        number and the description.
//
// Example: a receipt of 121,00 from the bank account of debtor 5, who has open
// invoices of 100,00 and 121,00, books "D" 5 on the 121,00 invoice; when an unposted
// payment of that invoice exists already, it books on the debtor's own ledger
// account with the debtor's VAT code instead.
//
// Within one run the latest line found per counter account (and per transaction type
// and description) is remembered, and every line the run writes is told to it, so a
// line costs the same however many earlier lines its counter account has: the tax
// office's thousands of lines that all stand on the unknown account are read once.
//
// F9 in journal entry runs a reduced recognition (no tags, no proposal, the line's
// own reference and description) over the open batch's lines still on the unknown
// account, and changes only the lines it finds something new for.

#include "platform/db/Currency.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class JournaalBatch;
class JournaalOpzoeken;
class TDataBankafschriften;
class Verbinding;
struct JournaalInstellingen;
struct JournaalRegel;

// What the take-over proposes for a line, and what the recognition answers.
struct Boekingsvoorstel {
    QString SoortBoeking;
    qint64 GrbDebCre = 0;
    qint64 Referentienummer = 0;
    QString Omschrijving;
    int BTWKode = 0;
    qint64 BTWGrootboek = 0;
    Currency BTWBedrag;
    qint64 Kostenplaats = 0;
};

// The statement line as the recognition reads it.
struct HerkenningRegel {
    qint64 Tegenrekening = 0; // 0 when the line has none
    QString DebetCredit;      // "C" money received, "D" money paid
    Currency Bedrag;
    QString TegenrekeningNaam;
    QString Transactietype;
    QString Omschrijving[6];
};

// The short name of a line: the counter party's name when it has one, else the first
// description line, cut to 40 and trimmed (a journal line's description).
QString KorteNaam(const HerkenningRegel &regel);

class AfschriftRegelHerkenning {
public:
    // afschriften may be null (the statement database is closed: no list entries).
    AfschriftRegelHerkenning(const Verbinding &boekhouding, TDataBankafschriften *afschriften, JournaalOpzoeken &opzoeken,
                             qint64 grootboekOnbekend, int periode);
    ~AfschriftRegelHerkenning();

    // Rules 1 to 12 for a line read from a statement.
    Boekingsvoorstel AfschriftRegelHerkennen(const Boekingsvoorstel &voorstel, const HerkenningRegel &regel);
    // The reduced recognition of F9 for an unposted journal line on the unknown
    // account; SoortBoeking stays empty when nothing was found.
    Boekingsvoorstel OnbekendeRegelHerkennen(const JournaalRegel &regel);

    // A line the run wrote (or changed): it may be the latest of its counter account
    // or transaction type for the lines that follow.
    void regelGeschreven(const JournaalRegel &regel);

    // Creates a ledger account for a list entry (rule 3) through the ledger table and
    // its rules; a refusal (its message shown) throws EAbort. Tests may replace it.
    std::function<void(qint64 nummer, const QString &naam, const QString &soort)> grootboekrekeningAanmaken;

private:
    struct Gevonden; // a journal line found by rules 2 and 5
    struct Relatie;
    // The latest line not on the unknown account of one key, per side, as far as read.
    struct Laatste;

    Boekingsvoorstel herken(const HerkenningRegel &regel, const QString &korteNaam, bool volledig, qint64 eigenReferentie,
                            const Boekingsvoorstel &voorstel);
    // The latest line of a key on the line's side, else on either side.
    bool laatsteRegel(QHash<QString, Laatste> &onthouden, const QString &sleutel, QSqlQuery &q,
                      const QVariantList &voorwaarden, const QString &debetCredit, Gevonden &gevonden);
    qint64 relatieMetRekening(bool debiteuren, qint64 rekening);
    const QList<Relatie> &bkRelaties(bool debiteuren);
    std::optional<qint64> factuurZoeken(bool debiteur, qint64 relatie, Currency bedrag, const QString &volledigeTekst,
                                        bool eerstePassage);
    bool onverwerktBetaald(const QString &soort, qint64 relatie, qint64 factuur);

    const Verbinding &m_db;
    TDataBankafschriften *m_afschriften;
    JournaalOpzoeken &m_opzoeken;
    qint64 m_onbekend;
    int m_periode;
    std::unique_ptr<JournaalInstellingen> m_instellingen;
    QSqlQuery m_opRekeningnummer;
    QSqlQuery m_opTransactietype;
    QSqlQuery m_opTransactietypeZO;
    QSqlQuery m_debRek;
    QSqlQuery m_creRek;
    QSqlQuery m_debFak;
    QSqlQuery m_creFak;
    QSqlQuery m_clieOp;
    QSqlQuery m_afgeboekt;
    std::unique_ptr<QList<Relatie>> m_bkDebiteuren;
    std::unique_ptr<QList<Relatie>> m_bkCrediteuren;
    struct Onthouden;
    std::unique_ptr<Onthouden> m_onthouden;
};

// F9: recognises again the open lines of the batch that stand as "G" on the day
// book's unknown account, changing each for which something new was found (the
// journal's rules apply; a line they refuse is left as it was and named at the end).
// Answers the number of lines changed.
int OnbekendeRegelsHerkennen(JournaalBatch &batch, TDataBankafschriften *afschriften);

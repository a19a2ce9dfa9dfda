#pragma once
// The SEPA files of a batch: a credit transfer (pain.001.001.03) for a payment batch
// "B", a core direct debit (pain.008.001.02) for a collection batch "I".
//
// The rows are grouped into payment-information blocks, one per execution date,
// sequence state and mandate kind, in that order. Block numbers count the blocks
// written, so batch 12 with rows on 1 and 8 March gives PmtInfId "12-1" and "12-2",
// and the row of creditor 2001 for invoice 4711 in the second block has EndToEndId
// "2001-4711-12-2". A collection block's SeqTp is OOFF for one-off mandates, else
// RCUR (state 1), FNAL (2) or FRST.
//
// Only rows that fit the schema go into the file: a row without a date, of an
// unknown relation, without a usable mandate, with an IBAN, BIC or name that does
// not fit, or with an amount outside 0,01 .. 99.999.999,99 is reported and left out;
// a block without a written row is not written at all. NbOfTxs and CtrlSum count
// what was written. Names and descriptions pass through XMLTekstFilter; identifiers
// never do: the debtor signed mandate "MND ä/&_1", so a file that says "MND /1"
// collects under a reference that does not exist. A row whose MandaatID, EndToEndId
// or InstrId the file cannot hold as it is, is reported and left out; such a creditor
// identifier refuses the whole file.

#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// What the file says about the batch and its sender.
struct SepaBestandKop {
    QString Soort;          // "B" credit transfer, "I" direct debit
    int Batchnummer = 0;
    QString EigenNaam;      // the firm (Licentienaam)
    QString EigenIBAN;      // the day book's
    QString EigenBIC;       // the day book's; may be empty
    QString IncassantID;    // the creditor identifier (direct debit)
    int ClieopNAW = 0;      // "Batchbooking SEPA:" 2 = Nee, else Ja
    int KodeBank = 0;       // 3 (ABN AMRO) writes "NOTPROVIDED" for a missing BIC
    QDateTime Aanmaakmoment;
};

// One detail row of the batch with what the file needs of its relation and mandate.
struct SepaBestandRegel {
    qint64 rowid = 0;
    int Volgnummer = 0;
    qint64 Nummer = 0;      // creditor or debtor
    qint64 Factuur = 0;
    QString Omschrijving;
    Currency Bedrag;
    QDate AfwijkendeDatum;
    QString IBAN;
    QString BIC;
    int MandaatSoort = 0;
    int MandaatStatus = 0;
    QString MandaatID;
    bool RelatieAanwezig = false;
    QString RelatieNaam;
    // The mandate of the row's debtor with the row's MandaatID, when there is one.
    bool MandaatAanwezig = false;
    QDate DatumHandtekening;
};

struct SepaBlok {
    int Nummer = 0;            // as written: 1, 2, ...
    QDate Datum;
    int MandaatStatus = 0;
    int MandaatSoort = 0;
    QList<int> Regels;         // indexes into the rows, in their order
};

// What goes into the file and what was left out.
struct SepaBestandIndeling {
    QList<SepaBlok> Blokken;
    int Aantal = 0;            // NbOfTxs
    Currency ControleTotaal;   // CtrlSum
    QStringList Overgeslagen;  // one text per row left out, after a first line for rows without a date
};

// Groups the rows (given in Volgnummer order) into blocks and keeps only those that fit.
SepaBestandIndeling SepaBestandIndelen(const SepaBestandKop &kop, const QList<SepaBestandRegel> &regels);

// The own account data as the file needs them; empty when it does not fit the schema
// (the file cannot be made then).
QString SepaIBAN(const QString &iban);   // upper case, without blanks; empty when it fails
QString SepaBIC(const QString &bic);     // upper case, without blanks; empty when empty or failing
bool SepaBICPast(const QString &bic);

// Why an identifier cannot stand in a SEPA file as it is ("bevat //"); empty when it
// can: 1 to 35 characters of a-z A-Z 0-9 / - ? : ( ) . , ' + and the blank, neither
// starting nor ending with "/" or a blank, without "//".
QString SepaKenmerkFout(const QString &kenmerk);

QString SeqTp(int mandaatStatus, int mandaatSoort);
QString SepaBedragTekst(Currency bedrag); // 1234.50
QString SepaEndToEndId(qint64 nummer, qint64 factuur, int batchnummer, int blok);
// MandaatID-invoice when it fits 35 characters, else the EndToEndId.
QString SepaInstrId(const QString &mandaatID, qint64 factuur, const QString &endToEndId);

// Write the message into the device (UTF-8, version 1.0). Throws Exception when the
// own IBAN or the creditor identifier does not fit or the device fails.
void BetalingsbestandSchrijven(QIODevice &uit, const SepaBestandKop &kop, const QList<SepaBestandRegel> &regels,
                               const SepaBestandIndeling &indeling);
void IncassobestandSchrijven(QIODevice &uit, const SepaBestandKop &kop, const QList<SepaBestandRegel> &regels,
                             const SepaBestandIndeling &indeling);

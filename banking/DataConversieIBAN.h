#pragma once
// Converting the old bank account numbers of a bookkeeping to IBAN and BIC with an
// outside conversion service, in four steps kept in Controlebestand.CodeConversieIBAN:
//   1  collect every old number (own accounts, day books, debtors, creditors, SEPA
//      rows, journal lines, the general account-number list) into ConversieIBAN,
//      one row per number with where it was found;
//   2  write the request file "SEPA_<administration>_<yyyymmdd>_<hhnn>.csv" beside the
//      bookkeeping: "123456789;000042-000001" per number of at most ten digits;
//   3  read the service's answer "number;IBAN;BIC;reference" back into the rows;
//   4  write IBAN and BIC into every row that held the old number (the tables' own
//      rules apply).
// Every step can be run again; the code only proposes the next one.
//
// Example: account 123456789 of debtor 12 and creditor 7 is one row with Debiteur 12,
// Crediteur 7 and Specificatie "Debiteur 12; Crediteur 7".
//
// An answer line counts only when it has four fields, names this administration,
// answers a number that was asked for (a whole number of at most ten digits) with a
// valid Dutch IBAN that holds that number and a valid BIC; other lines are listed
// and stored nowhere. Two different answers for one number store neither. A file
// without one line in that form is refused whole, and one of which no line is taken
// over says so; in both the step stays where it was. Step 2 writes its request file
// and its mark as one unit: both, or neither with the cause told; a run killed halfway
// is finished or undone by the next (AanvraagbestandAfronden).

#include "platform/db/Tabel.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

class Voortgang;

// The work table as the grid edits it: the old number, IBAN and BIC are typed, the
// columns that say where the number was found are only shown.
class ConversieIBANTabel : public Tabel {
    Q_OBJECT
public:
    using Tabel::Tabel;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

class TDataConversieIBAN : public QObject {
    Q_OBJECT
public:
    TDataConversieIBAN();

    // The grid's rows in account order, with the validation of typed rows.
    ConversieIBANTabel QueryConversieIBAN;
    int AantalToegevoegd = 0; // rows added by the last collection

    void OpenConversieIBAN(bool alleenLeeg);
    void SluitConversieIBAN();

    // Adds or updates the row of one account number (0 or less is ignored).
    void VerzamelRekeningnummer(qint64 rekening, int dagboek, qint64 debiteur, qint64 crediteur, bool clieOp, bool journaal,
                                const QString &specificatie);
    // Writes the converted IBAN (and BIC when there is one) of the account into the
    // current row of the table, through its rules; false when they refused. A number
    // without row or without IBAN leaves the row alone (true).
    bool SchrijfIBANTerug(Tabel &tabel, const QString &ibanVeld, const QString &bicVeld, qint64 rekening);

    // The four steps; each shows its own result message.
    bool RekeningnummersVerzamelen(Voortgang *voortgang = nullptr);
    // The file is written beside the open bookkeeping; nu names it.
    bool ConversiebestandAanmaken(Voortgang *voortgang = nullptr, const QDateTime &nu = QDateTime::currentDateTime());
    // Finishes what a step 2 left when it was stopped between writing its request file
    // and naming it: the file gets its name when the step stands at 2 ("Bestand ... is
    // alsnog aangemaakt"), else it goes. Runs before every step and when the tab opens.
    // Answers the files placed.
    QStringList AanvraagbestandAfronden();
    QString laatsteBestand() const { return m_laatsteBestand; }
    bool ConversiebestandInlezen(const QString &bestand, Voortgang *voortgang = nullptr);
    bool IBANsVerwerken(Voortgang *voortgang = nullptr);

    // The answer lines of the last step 3 that did not count, each with its reason.
    const QStringList &geweigerdeRegels() const { return m_geweigerd; }

    static int CodeConversieIBAN();

private:
    bool voorPost(Tabel &t);
    void zetCode(int code);
    // The refused answer lines as the step's message lists them.
    QString geweigerdeLijst() const;
    QString administratie() const;

    QString m_laatsteBestand;
    QStringList m_geweigerd;
};

// The fields of an answer line: the trimmed line cut at every ';' (at most 100).
QStringList AntwoordRegelSplitsen(const QString &regel);

// An answer line as the service writes it: "1234567;NL20INGB0001234567;INGBNL2A;000042-000001".
struct AntwoordRegel {
    qint64 rekening = 0;
    QString iban;     // upper case; empty when the service found none
    QString bic;
    QString kenmerk;  // the reference sent: administration, "-", sequence number
    QString fout;     // why the line is not in that form; empty when it is
};
// Reads the form of the line: four fields, a number of 1 to 10 digits, an IBAN that
// is empty or valid, a valid or empty BIC. Whose answer it is, is checked by the step.
AntwoordRegel AntwoordRegelLezen(const QString &regel);

TDataConversieIBAN &DataConversieIBAN();
bool DataConversieIBANBestaat();
void DataConversieIBANAanmaken();
void DataConversieIBANOpruimen();

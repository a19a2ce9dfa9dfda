#pragma once
// The description of one MT940 transaction: the ":86:" lines and continuation
// lines after its ":61:" line, up to the next ":61:" or the closing balance. Each
// bank writes the counter account, the counter party, the description and the
// payment reference there in its own way; OmschrijvingOntleden reads a block by
// the rules of the bank code (ING by the variant of its file).
//
// Example (ABN AMRO): the block
//   :86:GIRO   428428 KPN - DIGITENNE    BETALINGSKENM.  000000042188659
//   5314606715                       BETREFT FACTUUR D.D. 20-05-2011
// gives counter account 428428 ("GIRO   428428"), name "KPN - DIGITENNE",
// description lines 1 and 2, and payment reference 000000042188659 (taken from
// the line that holds the key, never running into the next line).
//
// A counter account number that fails the bank-account eleven-test becomes 0; its
// text and IBAN stay.

#include <QString>
#include <QStringList>

struct OmschrijvingVelden {
    qint64 Tegenrekening = 0;   // counter account as a number
    QString TegenrekeningTekst; // as written
    QString TegenrekeningNaam;
    QString Omschrijving[6];
    QString Betalingskenmerk;
    QString TegenrekeningIBAN;
};

// What the parser reads of the run besides the block.
struct Mt940Bestand {
    const QStringList *regels = nullptr; // the file's non-blank lines, untrimmed
    int bankcode = 0;
    bool gestructureerd = false;  // a Rabobank statement whose :20: line has "S" at position 8
    bool ingVariant = false;      // an ING file whose first line has "INGBNL2AB" at positions 7-15
    QString eersteRegel20;        // the :20: line of the file's first statement
};

// Reads the lines eerste..laatste (positions in the line list) with the
// transaction type of the ":61:" line.
OmschrijvingVelden OmschrijvingOntleden(const Mt940Bestand &bestand, int eerste, int laatste, const QString &transactietype);

// Characters a to b (counted from 1) of a text, as far as it reaches.
QString Tekens(const QString &tekst, int van, int tot);
// The number an account text stands for (0 for text that is no number).
qint64 GetalVanTekst(const QString &tekst);
// The account of an IBAN: its characters 9 to 18 as a number.
qint64 RekeningVanIBAN(const QString &iban);

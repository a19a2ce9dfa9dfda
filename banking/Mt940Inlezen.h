#pragma once
// Reading Swift MT940 statements (bank codes 1 to 10) in two passes over the file's
// kept lines: StructuurInlezen indexes the tag lines of every statement (":20:" begins
// one; ":25:" account, ":28:" number, ":60F:"/":60M:" opening and ":62F:"/":62M:"
// closing balance), AfschriftenVerwerken reads each statement's account, number,
// balances and dates and its transactions (the ":61:" line here, the description
// lines after it by the bank's parser, OmschrijvingOntleden.h) and hands it to the
// storage (AfschriftOpslag.h).
//
// Example: ":28C:00012/001" gives number 12 and number text "00012/001";
// ":60F:D130101EUR1234,56" an opening balance of -1.234,56 on 1 January 2013;
// ":61:1304010401RC1234,56NTRF" a credit of 1.234,56 (the reversal mark RC reads as C)
// of value date 1 April 2013 and transaction type NTRF.
//
// A statement without a line between its balances is not offered, one without a
// usable own account (0, or more than ten digits) is not stored: both are reported.
// The statements of one day in a file are the bank's own sequence: each is met after
// the one before it, one written twice is one, and one that differed is tried again
// once the later statements of the file are in (the page before the first one read
// comes before it in the file), so the file read again changes nothing. The pages of
// one account's day from :60F: to :62F: are one export of that day and are met
// together, also where another account's pages stand between them: the evening's
// export of a day in two pages adds its new lines to the morning's, also where they
// fall on its second page.

#include "banking/AfschriftOpslag.h"
#include "banking/OmschrijvingOntleden.h"

#include <vector>

class Voortgang;

class Mt940Inlezen {
public:
    Mt940Inlezen(const AfschriftBestand &bestand, int bankcode, AfschriftOpslag &opslag, InleesVerslag &verslag,
                 Voortgang &voortgang);

    // Pass 1 indexes the tag lines of every statement, pass 2 reads them.
    void StructuurInlezen();
    void AfschriftenVerwerken();
    // The ":61:" lines between two positions, each with the last line of its block.
    void MutatiesBepalen(int eerste, int laatste);
    // Reads one transaction into the lines of the statement being read.
    void MutatieToevoegen(int regelnummer, int positie61, int laatstePositie, const QString &iban,
                          const QDate &afschriftdatum, qint64 rekeningnummer);

private:
    struct Mt940Afschrift {
        int p20 = -1, p25 = -1, p28 = -1, p60 = -1, p62 = -1;
    };
    struct Mutatie {
        int p61 = -1;
        int laatste = -1;
    };

    const AfschriftBestand &m_bestand;
    const QStringList &m_regels;
    int m_bankcode;
    AfschriftOpslag &m_opslag;
    InleesVerslag &m_verslag;
    Voortgang &m_voortgang;
    std::vector<Mt940Afschrift> m_afschriften;
    std::vector<Mutatie> m_mutaties;
    Mt940Bestand m_mt940;
    // The lines of the statement being read.
    std::vector<AfschriftRegel> m_mutatieRegels;
};

#pragma once
// The journal batches (Journaalbestand) as the processing and print tabs list them:
// every Journaal line of one Dagboek, Periode and Boekingsdatum, counted.
// A line is open while its KodeVerwerkt is empty (or any letter but Z and P);
// posting marks it 'Z', the print with print codes moves 'Z' to 'P'.
//
// Example: day book 2 "Bank" holds three open lines of period 3 dated 31-03-2024
// and one posted line of the same date; the processing tab lists
//   2  Bank  3  31-03-2024  3
// and deleting that batch removes the three open lines only. Period 0 of the
// fixed-entry day book (Controlebestand.VasteJnpDagboek) holds the templates of the
// fixed journal entries: never listed, never posted. Lines of a day book that no
// longer exists are not listed either (they stay in Journaal).

#include <QDate>
#include <QString>
#include <vector>

// The SQL condition of an open line.
QString OnverwerktVoorwaarde();

struct Journaalbestand {
    int Dagboek = 0;
    QString Dagboeknaam;
    int Periode = 0;
    QDate Boekingsdatum;
    int AantalRegels = 0;
};

// The batches with open lines, counting those, in the order day book, period,
// booking date; the fixed-entry templates left out.
std::vector<Journaalbestand> NietVerwerkteJournalen();
// Every batch with its lines whatever their code; with alleenNieuw the lines
// already printed with print codes ('P') are left out (and so a batch of only
// such lines). The fixed-entry templates are left out.
std::vector<Journaalbestand> TePrintenJournalen(bool alleenNieuw);

// "d/p/dd-mm-yyyy/n", the batch as the log names it.
QString JournaalLogSleutel(int dagboek, int periode, const QDate &boekingsdatum, int aantalRegels);
// "Journaal dagboek 10, periode 3, boekingsdatum 31-03-2024", the batch as a
// message names it.
QString JournaalNaam(int dagboek, int periode, const QDate &boekingsdatum);
// The first few of these batches for a refusal that names what is still open:
// "Journaal dagboek 10, periode 3, boekingsdatum 31-03-2024 (2 regels); ..." and,
// past `maximum`, "en nog 4 journalen".
QString JournalenOpsomming(const std::vector<Journaalbestand> &journalen, int maximum = 5);

// Deletes the open lines of the batch (its posted lines stay) after logging
// "Verwijderen journaal " with the batch; answers the number of lines deleted.
// Throws EDAOError when the database refuses.
int JournaalbestandVerwijderen(const Journaalbestand &bestand);

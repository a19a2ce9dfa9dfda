#pragma once
// Searching journal lines on any of twenty fields, "contains" style: in the batch
// open in journal entry, in every batch of its day book, or in all day books.
// Each field is searched as the screens show it: amounts as "1234,50" (no
// grouping), dates as "31-03-2024", numbers as their digits. What the user typed
// is matched literally: '%' and '_' are characters, not wildcards.
//
// Example: field "Omschrijving", value "huur" finds "Huur maart" and
// "Voorschot huur"; field "Bedrag", value "12,5" finds 12,50 and 112,55.

#include <QDate>
#include <QString>
#include <vector>

class Query;

struct JournaalZoekVeld {
    enum class Soort { Tekst, Getal, Bedrag, Datum, JaNee };
    QString titel;  // as the field list shows it: "Omschrijving"
    QString kolom;  // "Journaal.Omschrijving"
    Soort soort;
};
// The searchable fields in the order the list offers them.
const std::vector<JournaalZoekVeld> &JournaalZoekVelden();

struct JournaalZoekKolom {
    QString veld;   // the query's field
    QString titel;  // the grid's heading
    int breedte;    // pixels; 0: as wide as the contents
};
// The result grid's columns in their order; the query's other fields stay hidden.
const std::vector<JournaalZoekKolom> &JournaalZoekKolommen();

enum class JournaalZoekBereik { HuidigJournaal = 0, DitDagboek = 1, AlleDagboeken = 2 };

struct JournaalZoekGrenzen {
    int dagboekVan = 0, dagboekTm = 0;
    int periodeVan = 0, periodeTm = 0;
    QDate datumVan, datumTm;
};
// The bounds of a scope around the batch open in journal entry.
JournaalZoekGrenzen JournaalZoekGrenzenVoor(JournaalZoekBereik bereik, int dagboek, int periode, const QDate &boekingsdatum);

// The column as SQL text in the form the screens show it, to match a typed value
// against: "1234,50" for an amount, "31-03-2024" for a date, "J"/"N" for yes/no.
// The column name comes from a fixed list in the code.
QString ZoekveldAlsTekst(const QString &kolom, JournaalZoekVeld::Soort soort);

// The query text for a field of the list (by its index), with the parameters
// :dagboekVan ... :datumTm and :waarde.
QString JournaalZoekSql(int veldIndex);

// Runs the search on the query: nothing (false) for an empty value or a field or
// scope outside the lists; a query that fails is closed and the failure shown
// (false). True when the query is open on its result, which may be empty.
bool JournaalZoeken(Query &query, int veldIndex, JournaalZoekBereik bereik, const QString &waarde);

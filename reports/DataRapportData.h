#pragma once
// The data dictionary of the report generator: which tables and fields a user may
// pick (rbTable, rbField with their shown names) and how two tables join (rbJoin).
// It is read from the open bookkeeping; a bookkeeping whose dictionary is empty uses
// the one of the report database.
//
// From a choice in the dictionary the generator writes the report's query:
//
//   table Debiteuren, joined with DebiteurenFacturen, fields Nummer, Naam and Saldo,
//   condition Saldo > 0, order by Naam
//   -> SELECT "Debiteuren"."Nummer", "Debiteuren"."Naam", "DebiteurenFacturen"."Saldo"
//      FROM "Debiteuren" JOIN "DebiteurenFacturen" ON "Debiteuren"."Nummer" = "DebiteurenFacturen"."Debiteurennummer"
//      WHERE "DebiteurenFacturen"."Saldo" > 0 ORDER BY "Debiteuren"."Naam"
//
// Only names that are tables and columns of the bookkeeping make it into the query;
// a typed value becomes an SQL literal of the field's kind (an amount "12,50" is the
// stored 125000, a date "31-12-2024" is '2024-12-31', a text is quoted).

#include <QString>
#include <QStringList>
#include <vector>

class Verbinding;

struct WoordenboekTabel {
    QString naam;
    QString alias;
};

struct WoordenboekVeld {
    QString tabel;
    QString naam;
    QString alias;
    QString soort;     // "dtString", "dtCurrency", "dtDate" ...
    bool selecteerbaar = true;
    bool zoekbaar = true;
    bool sorteerbaar = true;
};

struct WoordenboekKoppeling {
    QString tabel1;
    QString tabel2;
    QString soort;     // "dtInnerJoin" or "dtLeftOuterJoin"
    QStringList velden1;
    QStringList velden2;
};

class TDataRapportData {
public:
    // Far above the bookkeeping's own tables and columns (the dictionary the report
    // database template carries, about a thousand fields); a name is never longer
    // than a shown name needs.
    static constexpr int GrootsteWoordenboek = 20000;
    static constexpr int LangsteWoordenboeknaam = 128;

    // Reads the dictionary from the connection; a dictionary of another make, damaged
    // or too large throws EDAOError naming the file and the cause.
    void lezen(const Verbinding &db);
    bool leeg() const { return m_tabellen.empty(); }

    const std::vector<WoordenboekTabel> &tabellen() const { return m_tabellen; }
    std::vector<WoordenboekVeld> velden(const QString &tabel) const;
    // The tables the dictionary joins with this one.
    QStringList gekoppeld(const QString &tabel) const;
    const WoordenboekKoppeling *koppeling(const QString &tabel1, const QString &tabel2) const;
    const WoordenboekVeld *veld(const QString &tabel, const QString &naam) const;

private:
    void leesTabellen(const Verbinding &db, QString &oorzaak);

    std::vector<WoordenboekTabel> m_tabellen;
    std::vector<WoordenboekVeld> m_velden;
    std::vector<WoordenboekKoppeling> m_koppelingen;
};

// The first of the columns a reader needs that the table lacks; empty when it has them
// all. A file of another make is refused by what it lacks before anything is read.
QString OntbrekendeKolom(const Verbinding &db, const QString &tabel, const QStringList &kolommen);

// The dictionary that the report database template carries: every table and column of
// a bookkeeping, and the joins of relations with their invoices and mutations and of
// the ledger with its mutations, day books, cost centres and result groups.
void WoordenboekVullen(const Verbinding &db);

struct GeneratorVoorwaarde {
    QString veld;      // "Tabel.Veld"
    QString operatie;  // "=", "<>", "<", "<=", ">", ">=", "bevat", "begint met"
    QString waarde;    // as typed
};

struct GeneratorVraag {
    QString tabel;
    QString gekoppeld;          // empty: none
    QStringList velden;         // "Tabel.Veld"
    std::vector<GeneratorVoorwaarde> voorwaarden;
    QStringList volgorde;       // "Tabel.Veld"
};

// The operations of a condition, in the order the screen lists them.
const QStringList &GeneratorOperaties();

// The query; throws Exception naming what the dictionary or the bookkeeping does not
// know, or a value that does not fit its field.
QString GeneratorSql(const GeneratorVraag &vraag, const TDataRapportData &woordenboek);

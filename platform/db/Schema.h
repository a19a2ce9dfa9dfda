#pragma once
// The shape of a table as the program knows it: its columns in their fixed order,
// each with the kind that decides how it is stored, read, typed and shown.
//
// Storage per kind: text(n) is TEXT limited to n characters, memo TEXT; the
// whole-number kinds INTEGER; an amount (Bedrag) INTEGER ten-thousandths read
// through Currency; Reeel a REAL (percentages, rates, factors); a date TEXT
// "yyyy-MM-dd", a date with time "yyyy-MM-dd HH:mm:ss"; yes/no INTEGER 0/1.
// Text compares and sorts case-insensitively (COLLATE NOCASE).

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

enum class Kolomsoort {
    Tekst,      // text(n)
    Memo,       // long text
    Byte,       // 0..255
    Short,      // 16-bit signed
    Long,       // 32-bit signed
    Geheel,     // whole number kept in a double by the original (bank account numbers)
    Bedrag,     // money: Currency, INTEGER ten-thousandths
    Reeel,      // REAL: percentages, rates, factors
    Datum,      // date
    DatumTijd,  // date and time
    JaNee,      // yes/no
};

struct KolomDef {
    QString naam;
    Kolomsoort soort = Kolomsoort::Tekst;
    int lengte = 0;                   // text: the maximum number of characters
    std::optional<qint64> maximum;    // a typed value above it does not convert
    std::optional<qint64> minimum;    // a typed value below it does not convert
    bool verplicht = false;           // NOT NULL (key columns)

    bool isTekst() const { return soort == Kolomsoort::Tekst || soort == Kolomsoort::Memo; }
    bool isGeheel() const
    {
        return soort == Kolomsoort::Byte || soort == Kolomsoort::Short || soort == Kolomsoort::Long
            || soort == Kolomsoort::Geheel;
    }
    // The range a whole-number column can hold, narrowed by minimum/maximum.
    qint64 kleinsteWaarde() const;
    qint64 grootsteWaarde() const;
};

struct IndexDef {
    QStringList kolommen;
    bool uniek = false;
};

struct TabelDef {
    QString naam;
    std::vector<KolomDef> kolommen;
    QStringList volgorde;          // the cursor order of the table component (may be empty)
    std::vector<IndexDef> indexen; // the unique key and the indexes behind the cursor order
    // A column of the key that the program renumbers itself (a journal line's
    // Regelnummer): a record keeps its identity through that renumbering
    // (platform/db/Rijidentiteit.h).
    QString hernummerd{};

    int kolomIndex(const QString &kolom) const; // case-insensitive; -1 when absent
    const KolomDef *kolom(const QString &kolom) const;
};

// Short helpers for writing table definitions.
namespace kol {
inline KolomDef tekst(const QString &naam, int lengte = 20) { return {naam, Kolomsoort::Tekst, lengte, {}, {}, false}; }
inline KolomDef memo(const QString &naam) { return {naam, Kolomsoort::Memo, 0, {}, {}, false}; }
inline KolomDef byte_(const QString &naam) { return {naam, Kolomsoort::Byte, 0, {}, {}, false}; }
inline KolomDef kort(const QString &naam) { return {naam, Kolomsoort::Short, 0, {}, {}, false}; }
inline KolomDef lang(const QString &naam) { return {naam, Kolomsoort::Long, 0, {}, {}, false}; }
inline KolomDef geheel(const QString &naam) { return {naam, Kolomsoort::Geheel, 0, {}, {}, false}; }
inline KolomDef bedrag(const QString &naam) { return {naam, Kolomsoort::Bedrag, 0, {}, {}, false}; }
inline KolomDef reeel(const QString &naam) { return {naam, Kolomsoort::Reeel, 0, {}, {}, false}; }
inline KolomDef datum(const QString &naam) { return {naam, Kolomsoort::Datum, 0, {}, {}, false}; }
inline KolomDef datumTijd(const QString &naam) { return {naam, Kolomsoort::DatumTijd, 0, {}, {}, false}; }
inline KolomDef jaNee(const QString &naam) { return {naam, Kolomsoort::JaNee, 0, {}, {}, false}; }
inline KolomDef metMaximum(KolomDef k, qint64 maximum)
{
    k.maximum = maximum;
    return k;
}
inline KolomDef verplicht(KolomDef k)
{
    k.verplicht = true;
    return k;
}
} // namespace kol

// SQL for creating a table and its indexes; identifiers come from the definition only.
// A table, column or index name quoted for SQL: Naam gives "Naam", an embedded
// '"' is doubled.
QString SqlNaam(const QString &naam);

QString MaakTabelSql(const TabelDef &tabel);
QStringList MaakIndexSql(const TabelDef &tabel);
// "ORDER BY" clause of the cursor order (empty when the table has none); rowid breaks ties.
QString VolgordeSql(const QStringList &volgorde);

// Conversion between the stored form and the program's values.
// Stored: what goes into SQL; a null QVariant stays null.
QVariant NaarOpslag(const KolomDef &kolom, const QVariant &waarde);
// Typed text converted to the stored form of the column: nullopt when it does not
// convert (the caller refuses it). Numbers and dates use the Dutch forms.
std::optional<QVariant> TekstNaarOpslag(const KolomDef &kolom, const QString &tekst);
// What the user is told of typed text that does not convert into the column:
// "'12,5' is geen geldig geheel getal", "'abc' is geen geldig bedrag".
QString OmzettingGeweigerd(const KolomDef &kolom, const QString &tekst);
// The stored value as the program shows it ("1.234,56", "31-12-2024", "Ja").
QString OpslagNaarTekst(const KolomDef &kolom, const QVariant &opgeslagen);
// The stored value as an edit shows it: amounts without thousands separators.
QString OpslagNaarBewerkTekst(const KolomDef &kolom, const QVariant &opgeslagen);

// Date storage forms.
QString DatumNaarOpslag(const QDate &datum);
QString DatumTijdNaarOpslag(const QDateTime &moment);
QDate DatumUitOpslag(const QVariant &opgeslagen);
// The same for stored text as SQLite gives it (UTF-8): "2024-03-31" and anything
// after its first ten characters read without Qt's date parser.
QDate DatumUitOpslagTekst(QByteArrayView utf8);
QDateTime DatumTijdUitOpslag(const QVariant &opgeslagen);

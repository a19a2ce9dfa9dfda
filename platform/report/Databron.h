#pragma once
// Where a report's rows come from: a query on the bookkeeping (SqlBron) or rows the
// program computed itself (RijenBron). A source reads all its rows when the report
// is laid out, in the order it gives them; a report prints them in that order.
//
// Values are typed: text, whole numbers, amounts (Currency), dates. Amounts are
// stored as INTEGER ten-thousandths, which SQL cannot tell from a count, so an SQL
// source is told which of its fields are amounts and dates:
//
//   SqlBron bron(db, "SELECT Nummer, Naam, sum(Saldo) AS TotaalSaldo FROM ... WHERE Groep = :groep",
//                {{":groep", 7}}, {{"TotaalSaldo", VeldSoort::Bedrag}});
//
// gives rows whose TotaalSaldo is a Currency (123400 becomes 12,34).

#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>
#include <utility>

enum class VeldSoort { Tekst, Geheel, Bedrag, Datum, DatumTijd, Reeel };

// The field names of a source, found case-insensitively as the original's were.
class Veldlijst {
public:
    Veldlijst() = default;
    explicit Veldlijst(const QStringList &namen);
    const QStringList &namen() const { return m_namen; }
    int index(const QString &naam) const;   // -1 when absent
    int aantal() const { return int(m_namen.size()); }

private:
    QStringList m_namen;
    QHash<QString, int> m_index;
};

// The memory of the blocks rows are laid out in. A large block is aligned to 2 MB
// and asks the system for huge pages: filling a hundred thousand rows then takes a
// few hundred page faults instead of a hundred thousand, each of which costs
// microseconds on a virtual machine.
void *RijblokReserveren(std::size_t bytes);
void RijblokVrijgeven(void *blok, std::size_t bytes);

template <typename T>
struct Rijblokgeheugen {
    using value_type = T;
    Rijblokgeheugen() = default;
    template <typename U>
    Rijblokgeheugen(const Rijblokgeheugen<U> &) {}
    T *allocate(std::size_t n) { return static_cast<T *>(RijblokReserveren(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) { RijblokVrijgeven(p, n * sizeof(T)); }
    friend bool operator==(const Rijblokgeheugen &, const Rijblokgeheugen &) { return true; }
};
using Rijblok = std::vector<QVariant, Rijblokgeheugen<QVariant>>;

// One row of a source. A row of a source without rows (the summary of an empty
// report) has no fields; every value of it is null. Rows are cheap to copy: they
// share their values.
class Rij {
public:
    Rij() = default;
    Rij(std::shared_ptr<const Veldlijst> velden, const QVariantList &waarden);

    // The value of a field; null for a field the source does not have.
    QVariant waarde(const QString &veld) const;
    // The value at a position of the source's field list (Veldlijst::index); null
    // outside the row, so a field index of -1 reads null too.
    QVariant waarde(int i) const { return i >= 0 && i < m_aantal ? (*m_blok)[size_t(m_begin + i)] : QVariant(); }
    bool heeftVeld(const QString &veld) const { return m_velden && m_velden->index(veld) >= 0; }
    std::span<const QVariant> waarden() const { return {m_blok ? m_blok->data() + m_begin : nullptr, size_t(m_aantal)}; }

private:
    friend class Rijopslag;
    friend class BerekendeBron;

    std::shared_ptr<const Veldlijst> m_velden;
    std::shared_ptr<Rijblok> m_blok;
    qsizetype m_begin = 0;
    int m_aantal = 0;
    int m_ruimte = 0;   // slots after the values that belong to this row alone
};

// Lays the rows a source reads side by side in shared blocks: a report of a hundred
// thousand rows then takes a few hundred allocations instead of one for each row.
class Rijopslag {
public:
    // Slots per row: its values and the room after them.
    explicit Rijopslag(int breedte);

    // The slots of a new row, all null; they stay where they are.
    QVariant *nieuweRij();
    // The row made last, showing its first `aantal` slots as its values.
    Rij laatsteRij(std::shared_ptr<const Veldlijst> velden, int aantal) const;

private:
    int m_breedte;
    qsizetype m_rijenPerBlok = 16;
    std::shared_ptr<Rijblok> m_blok;
};

class Databron {
public:
    virtual ~Databron() = default;

    // (Re)reads the rows; the layout calls it once per run. Throws on failure.
    virtual void open() = 0;
    const Veldlijst &velden() const { return *m_velden; }
    const QList<Rij> &rijen() const { return m_rijen; }
    // Room for this many more values in each row read, for a source that adds
    // computed fields after them without copying the row.
    void ruimteVoorVelden(int aantal) { m_ruimte = aantal; }

protected:
    // Hands a source's rows over to the source built on it; the source has none after.
    static QList<Rij> neemRijen(Databron &bron) { return std::exchange(bron.m_rijen, {}); }

    std::shared_ptr<const Veldlijst> m_velden = std::make_shared<Veldlijst>();
    QList<Rij> m_rijen;
    int m_ruimte = 0;
};

// A prepared query with its parameters bound by name (":van") or, for '?'
// placeholders, by position (keys "0", "1", ...). Fields named in soorten are
// converted: Bedrag from ten-thousandths (or a REAL unit amount) to Currency, Datum
// from "yyyy-MM-dd" to QDate, DatumTijd from "yyyy-MM-dd HH:mm:ss" to QDateTime,
// Geheel to qlonglong, Reeel to double, Tekst to QString. Other fields keep the
// value the driver gives. A query that fails throws EDAOError with its message.
class SqlBron : public Databron {
public:
    SqlBron(QSqlDatabase db, QString sql, QVariantMap parameters = {}, QHash<QString, VeldSoort> soorten = {});

    // The rows of the report scratch table Overzicht in the order of Regelnummer;
    // its Kolom cells are text already formatted by the program that filled them.
    static SqlBron overzicht(QSqlDatabase db);

    void open() override;

private:
    QSqlDatabase m_db;
    QString m_sql;
    QVariantMap m_parameters;
    QHash<QString, VeldSoort> m_soorten;
};

// Rows computed in memory, given in print order. Amounts go in as Currency, dates as
// QDate; a value is printed by the format of the element that shows it.
class RijenBron : public Databron {
public:
    explicit RijenBron(const QStringList &velden);

    // By position in the field list; missing trailing values are null.
    RijenBron &voegToe(const QVariantList &waarden);
    // By field name; a name the source does not have is a programming error and throws.
    RijenBron &voegToe(const QVariantMap &waarden);

    void open() override {}

private:
    Rijopslag m_opslag;
};

// Converts a stored value into its field's kind (used by SqlBron, public for tests).
QVariant ZetOmNaarVeldSoort(const QVariant &waarde, VeldSoort soort);

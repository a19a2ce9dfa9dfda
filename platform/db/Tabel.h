#pragma once
// An editable cursor on one table, with the rule hooks the data modules hang on it:
// defaults for a new row, checks before a post or a delete, work after a post.
//
// A master-data screen edits in place:
//   tabel.insert();                       // new row, defaults from bijNieuwRecord
//   tabel.zetTekst(u"Nummer", u"8000");   // typed text; "abc" in a number clears the field
//   if (!tabel.post()) ...                // voorPost refused: its message was shown, still inserting
//
// Rows are identified by SQLite's rowid. Opening reads nothing; the first look at
// the rows reads their rowids in the cursor order, and the values a page at a time,
// so a large table costs nothing until it is used.

#include "platform/db/Dataset.h"

#include <QBitArray>
#include <QHash>

class Tabel : public Dataset {
    Q_OBJECT
public:
    explicit Tabel(TabelDef definitie, QObject *parent = nullptr);

    const TabelDef &definitie() const { return m_def; }
    const QString &naam() const { return m_def.naam; }

    void setVolgorde(const QStringList &volgorde) { m_volgorde = volgorde; }
    const QStringList &volgorde() const { return m_volgorde; }
    // A condition in SQL on the table's own columns, with bound parameters.
    void setFilter(const QString &sqlVoorwaarde, const QVariantList &parameters = {});

    void open() override;
    void close() override;
    // Reads the rows again and stays on the same row when it still exists.
    void ververs();

    // Editing. edit/insert/append leave a pending edit first (post when changed).
    void edit();
    void insert(); // before the current row
    void append(); // at the end
    // Post: runs voorPost (false cancels silently: the hook has told the user),
    // checks the text lengths and writes. A database refusal throws EDAOError; the
    // row then stays in edit or insert with the user's values.
    bool post();
    void cancel();
    // Delete: runs voorVerwijderen (false cancels) and deletes the current row.
    bool verwijder();
    bool isGewijzigd() const { return m_gewijzigd.count(true) > 0; }

    // Assigning fields needs edit or insert (else EDBEditError).
    void zet(const QString &veld, const QVariant &waarde);
    void zetBedrag(const QString &veld, Currency bedrag) { zet(veld, QVariant::fromValue(bedrag)); }
    void wis(const QString &veld) { zet(veld, QVariant()); }
    // Typed text: converted by the column's kind; text that does not convert (or
    // lies outside the column's range) clears the field without a message.
    // Answers whether the text converted.
    bool zetTekst(const QString &veld, const QString &tekst);

    qint64 rowid() const; // of the current row; 0 while a new row is not yet posted

    std::function<void(Tabel &)> bijNieuwRecord;
    std::function<bool(Tabel &)> voorPost;
    std::function<void(Tabel &)> naPost;
    std::function<bool(Tabel &)> voorVerwijderen;
    // Whether a view's edit may put the table into edit by itself.
    bool autoEdit = false;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // Asks bound edits to write what they hold into the record, before a post or
    // before the cursor leaves an edited record (so typing is never lost).
    void velddataOphalen();

protected:
    QVector<QVariant> rijWaarden(int r) const override;
    int rijAantal() const override;
    void alleRijenLaden() override { laadRowids(); }
    std::optional<QVector<QVariant>> gehoudenRij(int r) const override;
    qint64 rijSleutel(int r) const override;
    std::vector<int> zoekRijen(const QStringList &velden, const QVariantList &waarden, Zoekopties opties) override;
    bool verlaatBewerking() override;

private:
    void laadRowids() const;
    void laadPagina(int r) const;
    QVector<QVariant> leesRij(qint64 rowid) const;
    QString kolomLijst() const;
    void nieuweRij(int positie);
    void controleerLengtes() const;

    TabelDef m_def;
    QStringList m_volgorde;
    QString m_filter;
    QVariantList m_filterParameters;

    mutable bool m_rowidsGeladen = false;
    mutable std::vector<qint64> m_rowids;            // rows in cursor order; 0 marks the new row
    mutable QHash<qint64, QVector<QVariant>> m_cache;

    QVector<QVariant> m_buffer; // the current row while editing
    QBitArray m_gewijzigd;
    int m_nieuweRij = -1;       // index of the row being inserted
    int m_rijVoorInvoegen = -1; // the current row before the insert, for cancel
};

#pragma once
// A dataset is a cursor over rows of the bookkeeping: it stands on one current
// row, walks with first/next/prior/last, finds rows with locate and reads the
// current row's fields by name, typed by the column's kind. It is also a Qt item
// model, so grids and data-aware edits show the same rows.
//
//   Dataset &d = ...;
//   for (d.first(); !d.eof(); d.next())
//       totaal += d.bedrag(u"Beginbalans");
//
// Tabel (editable table with rules) and Query (read-only SQL) build on it.

#include "platform/db/Currency.h"
#include "platform/db/Schema.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QSqlDatabase>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// How locate compares text.
struct Zoekopties {
    bool hoofdletterOngevoelig = false; // text compares without regard to case
    bool deelSleutel = false;           // text matches when the field begins with the value
};

class Dataset : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Staat { Gesloten, Bladeren, Wijzigen, Toevoegen };
    using Zoekopties = ::Zoekopties;
    using Berekening = std::function<QVariant(const Dataset &)>;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    void setVerbinding(const QString &verbindingsnaam) { m_verbinding = verbindingsnaam; }
    const QString &verbinding() const { return m_verbinding; }
    QSqlDatabase database() const;

    virtual void open() = 0;
    virtual void close() = 0;
    bool isOpen() const { return m_staat != Staat::Gesloten; }
    Staat staat() const { return m_staat; }
    bool isBewerkend() const { return m_staat == Staat::Wijzigen || m_staat == Staat::Toevoegen; }

    // Cursor. Moving while a row is being edited first posts it (or cancels when
    // nothing changed); when that post is refused the cursor stays.
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isLeeg();
    int rij() const { return m_rij; }        // 0-based, -1 on an empty dataset
    bool gaNaar(int rij);
    int aantal();                            // number of rows (reads them all when needed)
    // Goes to the first row, in the dataset's order, whose fields hold the values;
    // false (and the cursor stays) when none does.
    bool locate(const QString &veld, const QVariant &waarde, Zoekopties opties = {});
    bool locate(const QStringList &velden, const QVariantList &waarden, Zoekopties opties = {});

    // Columns: the stored ones in table order, then the calculated ones.
    int veldAantal() const { return int(m_kolommen.size() + m_berekend.size()); }
    int veldIndex(const QString &veld) const; // case-insensitive; -1 when unknown
    bool heeftVeld(const QString &veld) const { return veldIndex(veld) >= 0; }
    const KolomDef &kolom(int index) const;
    const KolomDef &kolom(const QString &veld) const; // throws EDAOError for an unknown field
    void voegBerekendVeldToe(const KolomDef &kolom, Berekening berekening);
    void setKolomTitel(const QString &veld, const QString &titel);

    // Fields of the current row (its edit buffer while editing). Unknown field names
    // throw EDAOError; a null field reads as 0, empty text, an invalid date or false.
    QVariant waarde(const QString &veld) const;     // stored form; calculated fields computed
    bool isNull(const QString &veld) const;
    QString tekst(const QString &veld) const;       // as an edit shows it ("1234,56", "31-12-2024")
    qint64 geheel(const QString &veld) const;
    Currency bedrag(const QString &veld) const;
    double reeel(const QString &veld) const;
    QDate datum(const QString &veld) const;
    QDateTime datumTijd(const QString &veld) const;
    bool jaNee(const QString &veld) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void huidigeRijGewijzigd(int rij);
    void staatGewijzigd();

protected:
    // The stored values of row r in column order; r lies within 0..rijAantal()-1.
    virtual QVector<QVariant> rijWaarden(int r) const = 0;
    virtual int rijAantal() const = 0;
    virtual void alleRijenLaden() {}
    // The stored values of row r as far as the dataset holds them without reading (a
    // page read before, the row being edited); nullopt when it would have to read.
    virtual std::optional<QVector<QVariant>> gehoudenRij(int /*r*/) const { return std::nullopt; }
    // What stays the same for row r while the rows around it come and go; the
    // calculated fields a view showed are kept by it.
    virtual qint64 rijSleutel(int r) const { return r; }
    // The rows (indexes) matching the condition, lowest first; the default scans.
    virtual std::vector<int> zoekRijen(const QStringList &velden, const QVariantList &waarden, Zoekopties opties);
    // Called before the cursor moves while editing; false keeps the cursor.
    virtual bool verlaatBewerking() { return true; }
    // The values of the row the fields read: the current row, or the row a calculated
    // field is being computed for; empty when there is none.
    QVector<QVariant> huidigeRijWaarden() const;

    void setKolommen(std::vector<KolomDef> kolommen);
    void setStaat(Staat staat);
    void zetRij(int rij); // sets the cursor without leaving an edit; clamps; updates eof/bof
    // Puts the cursor on the first row, or on none, without counting the rows.
    void zetOpEersteRij(bool heeftRijen);
    void zetGrenzen(bool bof, bool eof)
    {
        m_bof = bof;
        m_eof = eof;
    }
    bool waardeKlopt(const KolomDef &kolom, const QVariant &opgeslagen, const QVariant &gezocht, Zoekopties opties) const;
    QVariant berekendeWaarde(int berekendIndex) const;
    const std::vector<KolomDef> &kolommen() const { return m_kolommen; }
    QVariant celWaarde(int r, int kolom) const; // stored value or calculated value of a cell

    mutable int m_berekenRij = -1; // the row a calculation reads, when not the current row
    // While set, the fields read these stored values: a version of the current row that
    // views do not show (the record as it stands in the file, judged by a rule).
    mutable const QVector<QVariant> *m_gelezenRij = nullptr;

private:
    // While the window's thread may not use the connection (VerbindingVrij()) a view reads
    // nothing: it keeps the row count it had, paints what the dataset holds and is drawn
    // again once it may.
    bool leesUitgesteld() const;
    // What a view reads does not wait for another workstation: when one holds the file,
    // nullopt - the view paints what it holds - and the view is drawn again shortly.
    template <typename Lezen>
    auto voorWeergave(Lezen lezen) const -> std::optional<decltype(lezen())>;
    void opnieuwTekenen();
    // A cell as a view shows it; without `lezen` only from what the dataset holds (a
    // row never read shows empty).
    QVariant celData(const QModelIndex &index, int role, bool lezen) const;
    std::optional<QVariant> getoondeWaarde(int r, int c, bool lezen) const;

    QString m_verbinding;
    mutable int m_getoondAantal = 0;
    // Calculated fields as views last showed them, by row key and column: they may read
    // more than the row itself.
    mutable QHash<QPair<qint64, int>, QVariant> m_getoondBerekend;
    mutable bool m_opnieuwTekenen = false;
    std::vector<KolomDef> m_kolommen;
    std::vector<std::pair<KolomDef, Berekening>> m_berekend;
    QHash<QString, QString> m_titels;
    Staat m_staat = Staat::Gesloten;
    int m_rij = -1;
    bool m_bof = true;
    bool m_eof = true;
};

#pragma once
// An editable cursor on one table, with the rule hooks the data modules hang on it:
// defaults for a new row, checks before a post or a delete, work after a post.
//
// A master-data screen edits in place:
//   tabel.insert();                       // new row, defaults from bijNieuwRecord
//   tabel.zetTekst(u"Nummer", u"8000");   // typed text; "abc" in a number clears the field
//   if (!tabel.post()) ...                // voorPost refused: its message was shown, still inserting
//
// Rows are found by SQLite's rowid. Opening reads nothing; the first look at
// the rows reads their rowids in the cursor order, and the values a page at a time,
// so a large table costs nothing until it is used.
//
// Another workstation may change or delete a row after this cursor showed it. An
// edit starts from the row as it now stands, never from what a view still shows:
// the user's first change of a field reads the row again before it is taken
// (beginWijziging). Say the tab shows account 8000 "Omzet" and another workstation
// renames it "Andere naam": typing "Zuid" over the name is not taken, the name shows
// "Andere naam" and the user is told, so it never becomes "Andere naamuid"; had the
// other changed only the VAT code, the new code shows and "Zuid" is taken. A row
// the other deleted leaves the cursor with a message, at the first change or at the
// post, and nothing is written for it.
//
// A record is known by its key, not by its rowid: SQLite gives the rowid of a
// deleted last row to the next new one, so account 8100 deleted and 8200 added may
// stand under the rowid 8100 had. A row whose key is no longer the one shown is the
// deleted record. The cursor's filter decides which rows it shows, never whether a
// record exists: the user's own change that takes a row out of the filter (an IBAN
// filled in a view of the empty ones) leaves the record there to edit and to delete.
// A table without a key of its own knows its rows by the columns it orders them by
// (its definition's order, else its first index): a journal line by its batch and
// line number, a payment row by its batch and sequence number; and by the columns its
// filter holds to one value (an open item's relation, where the items are ordered by
// invoice number only). Where the program renumbers a column of that key itself
// (TabelDef::hernummerd), a row keeps its identity through the renumbering: it is the
// same record while its rowid did not come free since it was read
// (platform/db/Rijidentiteit.h). Say the grid shows lines 28..39 and another
// workstation deletes line 28: the user's change of line 29 is taken, the line shows
// as 28 and, once it is stored, the rows show the batch as it now is; a line deleted,
// or the last line deleted and a new one added under its rowid, is told gone.
// A filter may also tell the cursor's records from the table's
// others of another kind (a batch's payment rows, Nummer above 0, from its header,
// Nummer 0): a row out of such a filter is not the record. A table of one record (a
// control record, setEenRecord) has one row, whatever is in it; one with neither key
// nor order counts every value of a row, so any change another workstation made to it
// is told.
//
// The post compares and writes as one unit, under the write lock: each field the
// user changed must still hold the value the edit began from. Where another
// workstation changed it meanwhile nothing is written, the user is told what it
// holds now, and the user's value stays in the record to be stored again; fields
// the user did not change are never written, so another workstation's change of
// them stays.
//
// A delete is meant for the record as the view showed it: where another workstation
// changed it since (other than the number the program renumbers), nothing is deleted,
// the record shows as it now stands and the user is told; a second delete deletes it.
//
// A row is known from the moment the cursor listed it, not from when it first read the
// row's values: of a batch of 300 lines whose last page was not read yet, the last
// line deleted by another workstation and its rowid taken by a line of another batch
// reads as gone when the view reaches it, never as the line of the other batch.
//
// Rules that refuse by the record's state (a posted journal line may not be changed
// or deleted) judge the record as it stands in the file, not as a view showed it:
// at the first change, and under the write lock of the store and of the delete.
//
// What a store or delete writes beside the record goes into the same transaction
// (binnenOpslaan, binnenVerwijderen): a collection row and the mandate it moves on, a
// journal line deleted and the lines renumbered after it. A stop at any moment leaves
// both or neither.

#include "platform/db/Dataset.h"

#include <QBitArray>
#include <QHash>
#include <optional>

class Transactie;

class Tabel : public Dataset {
    Q_OBJECT
public:
    explicit Tabel(TabelDef definitie, QObject *parent = nullptr);

    const TabelDef &definitie() const { return m_def; }
    const QString &naam() const { return m_def.naam; }

    void setVolgorde(const QStringList &volgorde) { m_volgorde = volgorde; }
    const QStringList &volgorde() const { return m_volgorde; }
    // What a filter is to the records: it chooses the records a view shows (the empty
    // IBANs), or it also tells the cursor's records from the table's others of another
    // kind (a batch's payment rows from its header): a row that left the latter is not
    // the record.
    enum class Filterrol { Weergave, Soort };
    // A condition in SQL on the table's own columns, with bound parameters.
    void setFilter(const QString &sqlVoorwaarde, const QVariantList &parameters = {}, Filterrol rol = Filterrol::Weergave);

    void open() override;
    void close() override;
    // Reads the rows again and stays on the same record when it still exists: by its
    // rowid, where that did not come free for another record meanwhile.
    void ververs();

    // Editing. edit/insert/append leave a pending edit first (post when changed).
    // edit reads the current row again and edits what it now holds; when another
    // workstation deleted it, the row leaves the cursor, the user is told and EAbort
    // follows, as it does when wijzigenGeweigerd refuses the row as it now stands.
    void edit();
    // A user's change of `veld` starts the edit (the edits of a screen call this
    // before they hand the table a value). The row is read again first: when it is as
    // shown, or another workstation changed only other fields (shown now as they
    // stand), the edit starts and the change may be taken: true. When another
    // workstation changed this field (or, in a table whose every value counts, any
    // field), the row shows as it now stands and the user is told to make the change
    // again; when it deleted the record, the row leaves the cursor and the user is
    // told; when wijzigenGeweigerd refuses the record as it now stands, the user is
    // told: false, and nothing is edited. True at once while already editing; on an
    // empty table it inserts, as edit does.
    bool beginWijziging(const QString &veld);
    void insert(); // before the current row
    void append(); // at the end
    // Post: runs voorPost (false cancels silently: the hook has told the user),
    // checks the text lengths and writes. A database refusal throws EDAOError; the
    // row then stays in edit or insert with the user's values. A row another
    // workstation deleted during the edit is not written: the user is told that the
    // change was not stored, the row leaves the cursor, and post answers false. A
    // field the user changed that another workstation changed too is not written
    // either: the user is told what it holds now, the row stays in edit with the
    // user's values, and a second post stores them (false). A record that
    // wijzigenGeweigerd refuses as the file holds it (another workstation posted it)
    // is not written: the edit ends, the row shows as it stands and the user is told
    // (false).
    bool post();
    void cancel();
    // Ends a pending edit before a command that needs the rows as stored: posted when the
    // user changed a field, dropped when nothing was typed (a new row left empty). False
    // when the post was refused (told): the edit stays.
    bool opslaanAlsGewijzigd();
    // Delete: reads the current record again, runs voorVerwijderen on it as it now
    // stands (false cancels) and deletes it, under the write lock, when it is still the
    // record the rules judged (else they judge it again). A record that was not deleted
    // here is never passed over in silence: one another workstation deleted already
    // leaves the cursor and the user is told (true: it is gone); one it changed since
    // the view showed it (its values, not a new number the program gave it), or that
    // verwijderenGeweigerd refuses, shows as it now stands and the user is told (false):
    // a second delete is meant for it as it now stands.
    bool verwijder();
    // Reads the current record again and shows it as the file now holds it (another
    // workstation's change, a new number the program gave it). When another
    // workstation deleted it, the row leaves the cursor and the user is told, once the
    // write lock `slot` the caller holds (if any) is let go: false. Not while editing.
    bool huidigRecordVerversen(std::optional<Transactie> *slot = nullptr);
    bool isGewijzigd() const { return m_gewijzigd.count(true) > 0; }
    // Whether the user typed into the record being edited: a view handed it text (setData),
    // or a screen marked its own user action (a picker's choice, a key that sets a field).
    // What the program filled in itself - defaults, a copy of the line before, proposals -
    // is no typing.
    bool isGetypt() const { return isBewerkend() && m_getypt; }
    void markeerGetypt()
    {
        if (isBewerkend())
            m_getypt = true;
    }
    // An edit the user typed nothing into is dropped, never stored, whatever leaves it
    // (a move, a command, a store asked for when changed): the journal's new line, a copy
    // of the line before it that the program offers to overwrite.
    bool alleenGetyptOpslaan = false;
    // Asks the views for what the user typed (velddataOphalen); false when one refused it:
    // a field's own check (a wrong date) told it and kept it to correct, and whatever asked
    // - a post, a move, a command - does not go on.
    bool getyptOphalen();
    // Called by a view while it answers velddataOphalen: what it holds is refused (told).
    void invoerGeweigerd() { m_invoerGeweigerd = true; }
    // The table holds one record (a control record): its one row is that record
    // whatever another workstation did to it; other fields changed meanwhile are
    // shown and kept as for a record with a key.
    void setEenRecord(bool eenRecord) { m_eenRecord = eenRecord; }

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
    // Work after a delete; the fields read the record as it was deleted.
    std::function<void(const Tabel &)> naVerwijderen;
    // What a store writes beside the record, in its transaction under the write lock:
    // after the record was compared with the file and before it is written, so it may
    // decide from what the file holds now and set fields of the record. It shows
    // nothing (a box would hold the lock); an exception undoes the whole store.
    std::function<void(Tabel &)> binnenOpslaan;
    // The same for a delete: after the record was deleted, before the commit; the
    // fields read the record as it was deleted.
    std::function<void(const Tabel &)> binnenVerwijderen;
    // The rules that refuse a change or a delete by the record's state. They judge the
    // record as it stands in the file (the fields read it meanwhile): at the first
    // change, and under the write lock where the store or the delete compares and
    // writes. They answer the refusal to tell the user, empty when the record may be
    // changed or deleted, and show nothing themselves: a box would hold the lock. A
    // change refused at the store is not written, the edit ends and the record shows
    // as it stands; the user is told.
    std::function<QString(const Tabel &)> wijzigenGeweigerd;
    std::function<QString(const Tabel &)> verwijderenGeweigerd;
    // How the messages name the current record ("Grootboek 8000"); without it, or for
    // a row that was already gone when it was read, "Dit record".
    std::function<QString(const Tabel &)> recordNaam;
    // Whether a view's edit may put the table into edit by itself.
    bool autoEdit = false;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // Asks bound edits and open cells to write what they hold into the record, before a
    // post, before the cursor leaves the row and before a command stores it (so typing is
    // never lost); a view whose field refuses its text calls invoerGeweigerd().
    void velddataOphalen();
    // The cursor met a row that another workstation changed or deleted after the
    // cursor showed it.
    void andereWerkplekGezien();

protected:
    QVector<QVariant> rijWaarden(int r) const override;
    int rijAantal() const override;
    void alleRijenLaden() override { laadRowids(); }
    std::optional<QVector<QVariant>> gehoudenRij(int r) const override;
    qint64 rijSleutel(int r) const override;
    std::vector<int> zoekRijen(const QStringList &velden, const QVariantList &waarden, Zoekopties opties) override;
    bool verlaatBewerking() override;

private:
    // A pending edit that leaving it stores: changed, and typed where only typing counts.
    bool teBewaren() const;
    void laadRowids() const;
    // The rows in cursor order; with `positie`, the log's position as they were listed
    // (-1 where rows are not followed through the renumbering, or there are none).
    std::vector<qint64> leesRowids(qint64 *positie = nullptr) const;
    // The log's position from which the row `rowid` is known to be the record the cursor
    // holds: when it was listed, or later found the same record.
    std::optional<qint64> bekendSinds(qint64 rowid) const;
    // Whether `rowid` came free after log position `positie`: another record may hold it.
    bool vrijgekomenSinds(qint64 rowid, qint64 positie) const;
    // Whether rows of this table are followed through the renumbering (the file holds
    // the log of rowids that came free).
    bool volgtHernummering() const;
    // After a store or delete that met another workstation's renumbering the rows show
    // the table as it now is, the cursor on the same record: once the command that
    // stored has ended (a grid moves to the row it aimed at first), no edit is open, no
    // box shows and no run or wait holds the connection.
    void rijenLaterVernieuwen();
    void geplandVernieuwen();
    void rijenVernieuwen();
    void laadPagina(int r) const;
    // The row as the database holds it now; nullopt when it is gone.
    std::optional<QVector<QVariant>> leesRij(qint64 rowid) const;
    // The row under `rowid` when it is still the record `toen` shows: under the same
    // key (where the filter tells records apart too, see above), whatever number the
    // program gave it since where the rowid did not come free meanwhile; nullopt when
    // that record is gone. The filter does not hide a record.
    std::optional<QVector<QVariant>> leesRecord(qint64 rowid, const QVector<QVariant> &toen) const;
    // Row r's record, shown as `getoond`, as the file now holds it. When another
    // workstation deleted it, the row leaves the cursor and the user is told, once the
    // write lock `slot` (if any) is let go: nullopt.
    std::optional<QVector<QVariant>> recordZoalsNu(int r, const QVector<QVariant> &getoond,
                                                   std::optional<Transactie> *slot = nullptr);
    // What `regel` answers on the record `record`.
    QString staatWeigert(const std::function<QString(const Tabel &)> &regel, const QVector<QVariant> &record) const;
    // Row r (rowid id), shown as `getoond`, shows `nu` as the file now holds it, when it
    // differs; the change is another workstation's.
    void toonAlsNu(int r, qint64 id, const QVector<QVariant> &getoond, const QVector<QVariant> &nu);
    // A change refused by the record's state: the edit of row r ends and the row shows
    // `nu`, what the file holds.
    void toonZoalsOpgeslagen(int r, const QVector<QVariant> &nu);
    // Row r (rowid id, `getoond` as the cursor last read it) as the file holds it at a
    // delete, before the rules (slot null) and under the write lock `slot`, which a
    // refusal lets go before it is told. Nullopt, told, when the record may not be
    // deleted: another workstation deleted it (it leaves the cursor), its state
    // refuses, or it changed since `getoond` (a new number the program gave it aside).
    std::optional<QVector<QVariant>> teVerwijderen(int r, qint64 id, const QVector<QVariant> &getoond,
                                                   std::optional<Transactie> *slot);
    // Whether every value tells the record apart (no key, no order, not one record).
    bool heleRijTelt() const { return m_sleutel.empty() && !m_eenRecord; }
    // The stored columns whose values differ between two versions of a row.
    QList<int> verschillen(const QVector<QVariant> &a, const QVector<QVariant> &b) const;
    // The same, without the number the program gives a record itself (the renumbered
    // column): what another workstation changed of the record.
    QList<int> waardenVerschillen(const QVector<QVariant> &a, const QVector<QVariant> &b) const;
    // Whether column c of the edit holds a value the user gave it, other than the one
    // the edit began from.
    bool doorGebruikerGewijzigd(int c) const;
    QString kolomLijst(const QString &voorvoegsel = QString()) const;
    void nieuweRij(int positie);
    void controleerLengtes() const;
    // Reads the current row again and, unless another workstation changed field
    // `kolom` (-1: none) or deleted the row, edits what it now holds.
    bool bewerkingStarten(int kolom);
    bool wijzigingOpslaan();
    bool regelsStaanToe();
    bool toevoegingOpslaan();
    // Writes the fields the user changed into the row `id`, which holds `nu`, and
    // answers what it holds then; the caller holds the write lock.
    QVector<QVariant> schrijfWijzigingen(qint64 id, const QVector<QVariant> &nu);
    // The edit of row r goes on from `nu`, what another workstation stored: it is
    // what the edit began from now, and the fields the user did not change show it.
    void neemOver(int r, const QVector<QVariant> &nu);
    // Ends an edit or insert once row r is stored as `waarden` under `id`.
    void opgeslagen(int r, qint64 id, const QVector<QVariant> &waarden);
    // Another workstation deleted the row of the edit: it leaves the cursor and the
    // user is told that the change was not stored.
    void bewerktRecordWeg(int r);
    // Drops the pages read long ago when the page cache is full; the current row and
    // the rows around r, which views show, stay as they were shown.
    void cacheBeperken(int r) const;
    // Views show what changed between the two versions of row r, and only that: an
    // edit that holds the user's keystroke keeps it.
    void toonVerschil(int r, const QVector<QVariant> &oud, const QVector<QVariant> &nieuw);
    // Row r leaves the cursor (deleted here or by another workstation); the cursor
    // stands on the row after it, or on the new last one.
    void rijWeg(int r);
    QString recordOmschrijving() const;

    TabelDef m_def;
    QStringList m_volgorde;
    QString m_filter;
    QVariantList m_filterParameters;

    mutable bool m_rowidsGeladen = false;
    mutable std::vector<qint64> m_rowids;            // rows in cursor order; 0 marks the new row
    mutable QHash<qint64, QVector<QVariant>> m_cache;
    // Of a table with a renumbered column: the position of the log of rowids that came
    // free when the rows were listed (-1: not known), and of the rows read or found the
    // same record since, the position then.
    mutable qint64 m_gelijstBij = -1;
    mutable QHash<qint64, qint64> m_gelezenBij;
    int m_hernummerd = -1;               // the renumbered column
    mutable int m_logAanwezig = -1;      // -1 not yet looked at
    mutable bool m_hernummeringGezien = false;
    bool m_vernieuwenGepland = false;

    QVector<QVariant> m_buffer; // the current row while editing
    QVector<QVariant> m_begin;  // the stored row the edit began from
    std::vector<int> m_sleutel; // the columns that tell its records apart
    bool m_eigenSleutel = false; // m_sleutel is a unique key
    // Of a table without a key of its own: the columns its filter holds to one value,
    // besides those of m_sleutel.
    std::vector<int> m_filterKolommen;
    Filterrol m_filterrol = Filterrol::Weergave;
    bool m_eenRecord = false;
    bool m_invoerGeweigerd = false;
    bool m_getypt = false;
    QBitArray m_gewijzigd;
    int m_nieuweRij = -1;       // index of the row being inserted
    int m_rijVoorInvoegen = -1; // the current row before the insert, for cancel
};

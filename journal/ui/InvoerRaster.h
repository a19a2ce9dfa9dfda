#pragma once
// The entry grid of journal entry: the data-aware grid with the hooks that journal
// entry hangs on it. Moving to another cell first asks whether the current one may
// be left (a column's check, storing the line when the row changes) and afterwards
// tells that a cell was entered (a column that has nothing to ask moves on). Keys
// reach the entry whether the grid or a cell's editor has the focus, as the entry
// gives meaning to '+', '-', letters and function keys in every state.
//
// An open editor is committed before any move, so typed text is never lost and the
// line is judged with it; a wrong date keeps its editor, as in every grid, and a commit
// the batch refused keeps the cell (DBRaster.h). A refusal of the entry's hooks is told
// and keeps the cell.
//
// A command that stores the row first (closing the batch, a page change, a print, a
// take-over) leaves the current cell the same way (verlatenVoorOpdracht): the row it
// stores is the row a move out of it would store, the column's checks and proposals
// included, or the refusal is told and the command does not run.

#include "platform/widgets/DBRaster.h"

#include <QItemSelectionModel>

class QStyleOptionViewItem;
class Tabel;

class InvoerRasterBesturing {
public:
    virtual ~InvoerRasterBesturing() = default;
    // The current cell is about to change; false keeps it. `naar` is invalid when a
    // command leaves the row to store it: a row the user changed is left as a move to
    // another row leaves it (the column's check and proposals) and stored.
    virtual bool celVerlaten(const QModelIndex &van, const QModelIndex &naar) = 0;
    // The current cell changed; true moves on to the next column.
    virtual bool celBinnengaan(const QModelIndex &van, const QModelIndex &naar) = 0;
    // A key typed in the grid (inEditor false) or in a cell's editor; true when handled.
    virtual bool toets(QKeyEvent *event, bool inEditor) = 0;
    // A double click on a cell; false when its column has no action of its own.
    virtual bool dubbelklik(const QModelIndex &index) = 0;
    // The context menu of a cell's column at a global position.
    virtual void contextmenu(const QModelIndex &index, const QPoint &globaal) = 0;
    // Colours of a cell; by default the grid's own.
    virtual void celOpmaak(const QModelIndex & /*index*/, QStyleOptionViewItem * /*optie*/) {}
    // A cell's editor was made (a DatumEdit for a date column, ...); the entry may set it up.
    virtual void editorInrichten(QWidget * /*editor*/, const QModelIndex & /*index*/) {}
};

class InvoerRaster : public DBRaster {
    Q_OBJECT
public:
    explicit InvoerRaster(QWidget *parent = nullptr);

    void setBesturing(InvoerRasterBesturing *besturing) { m_besturing = besturing; }
    InvoerRasterBesturing *besturing() const { return m_besturing; }

    // A shown column: the field, its caption and its width in pixels.
    struct Kolom {
        QString veld;
        QString titel;
        int breedte;
    };
    // Shows the entry's lines under its control, in the small font with fixed row
    // heights: only the given columns, in their order, with their captions and widths.
    void inrichten(Tabel &regels, InvoerRasterBesturing *besturing, const QList<Kolom> &kolommen);

    void setModel(QAbstractItemModel *model) override;

    // Makes a cell current without asking the entry (after the entry moved the line itself).
    void zetHuidigeCelStil(const QModelIndex &index);
    // Makes a cell current the way a user's move does; false when it was refused.
    bool gaNaarCel(const QModelIndex &index);
    // Before a command that stores the row: the current cell is left as a user's move
    // leaves it and the row the user changed is stored; false when that was refused
    // (told), and the command does not run.
    bool verlatenVoorOpdracht();
    // Makes the previous shown column current (Shift+Tab), within the row.
    bool naarVorigeKolom();

    // While set, moves are not reported to the entry.
    bool isStil() const { return m_stil > 0; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class JournaalSelectieModel;

    InvoerRasterBesturing *m_besturing = nullptr;
    int m_stil = 0;
};

// Runs every current-index change through the entry's leave and enter hooks.
class JournaalSelectieModel : public QItemSelectionModel {
    Q_OBJECT
public:
    JournaalSelectieModel(QAbstractItemModel *model, InvoerRaster *raster);
    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    // The open editor committed, then the entry's leave hook (`naar` invalid: for a
    // command); false keeps the cell.
    bool verlaten(const QModelIndex &van, const QModelIndex &naar);

private:
    InvoerRaster *m_raster;
    bool m_bezig = false;
};

#pragma once
// The data-aware grid: a table view on a model that offers the item roles of
// ModelRollen.h. Cells show the model's Dutch display text ("1.234,56",
// "31-12-2024"), numbers right-aligned. Editing uses an editor per column kind
// (ModelRol::Kolomsoort): amounts and rates a TQelNumDBEdit, whole numbers one
// that takes no ',', dates a DatumEdit, yes/no a check box, text a line edit
// holding at most ModelRol::Lengte characters. An editor starts from the
// EditRole text and writes its text back under EditRole ("Ja"/"Nee" for a
// check box); the model converts it by the column's kind.
//
// Enter moves on: it commits the cell being edited and makes the next column
// current, after the last column the first of the next row; Enter on the last
// cell emits naLaatsteCel() (a journal grid adds a line there). A wrong date in
// a date cell keeps its editor open and reports the conversion error as the
// DatumEdit does (DatumEdit.h); it is never written.
//
// A refusal of the model while a cell is committed - a wait for another workstation
// that ran out, a record another workstation changed or deleted, a check - is told once
// and leaves the grid taking edits as before: what the model throws is handed to the
// program's exception handler (MeldUitzondering) and never unwinds through the view,
// which would otherwise keep that editor as the one it is committing and silently drop
// every later commit; a model that answers no (setData false) has told the user itself.
// Whether Enter, Tab or a click on another cell committed it, the cell stays on the
// refused field and the keyboard focus in the grid, so the user's next key never lands
// in another column, another window's part or the tab bar. What the user types next
// replaces the cell's value as a new edit of a cell does: after a refusal by raising the
// editor stays open with what was typed, selected, to store again with Enter; after a
// no the cell shows what the record holds now (another workstation's text) and the next
// key opens a new edit of it. The editor is never committed again behind the user's
// back: a box over the window (which takes the focus) leaves it as it is. When the focus
// goes elsewhere (a button, another page) the cell is committed once that is done, unless
// the command the click runs committed it first (told once); a refusal keeps the typing.
//
// The way back drops what was typed and stores nothing: Escape in a cell puts back what
// the record holds, pressed again (or in a cell that holds nothing typed) it cancels the
// row's edit - a new row goes, a changed one shows as stored - and only with nothing
// typed does it go on to the window. Whatever cancels the table's edit (the navigator's "Wijziging annuleren" too)
// closes the open cell first without committing it: what the cell holds is dropped, not
// judged or told, and never stored by the view's own move off a new row that goes.
//
// A row that another workstation deleted leaves the grid when the table meets it (at the
// first key, the commit, the store or a delete) and the user is told. The keys that
// follow were typed for that record: after the box no cell is in edit or shown chosen,
// and keys that would edit or act on a row (text, Enter, Tab, Delete, function keys) do
// nothing, so they never land in the row the cursor moved to. The user chooses the next
// row on purpose: a click on a cell or a key that moves between rows (Up, Down, Page Up,
// Page Down, Ctrl+Home, Ctrl+End), and the grid takes keys as before.

#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

class DBRaster;

class DBRasterDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DBRasterDelegate(DBRaster *raster);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // Public so a form or test can see how a cell is shown.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

    // Commits the editor through the view; false when the model refused it (told), the
    // cell then kept as the comment above says.
    bool vastleggen(QWidget *editor);
    // Whether the user typed into (or clicked) the cell's editor since it opened.
    static bool isGetypt(const QWidget *editor);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QWidget *maakEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    enum class Weigering { Geen, Fout, Nee };

    DBRaster *m_raster;
    mutable Weigering m_weigering = Weigering::Geen;
};

class DBRaster : public QTableView {
    Q_OBJECT
public:
    explicit DBRaster(QWidget *parent = nullptr);

    // Enter moves to the next column (the default); off, Enter is left to the
    // view (activated()), as a picker's grid wants it.
    void setEnterNaarVolgendeKolom(bool aan) { m_enterNaarVolgendeKolom = aan; }
    bool enterNaarVolgendeKolom() const { return m_enterNaarVolgendeKolom; }

    // Makes the next shown column current, wrapping to the next row; false (and
    // naLaatsteCel()) when the current cell is the last one.
    bool naarVolgendeKolom();

    // A cell's editor is open.
    bool isBezigMetBewerken() const { return state() == QAbstractItemView::EditingState; }
    // Commits and closes an open cell editor; false when it holds a wrong date, which is
    // then reported and keeps its editor, or when the commit was refused (told).
    bool editorAfsluiten();
    QWidget *openEditor() const { return m_editor; }
    // Closes an open cell editor without committing it: what was typed there is dropped
    // and the cell shows what the record holds.
    void editorLaten();

    // On a table cursor the grid's open cell is committed whenever the cursor asks for
    // what is typed (before a post or before it leaves the row), as a form's fields are:
    // the navigator's check mark or a move never stores the row without it.
    void setModel(QAbstractItemModel *model) override;

    // Shows only these fields of the dataset the grid shows, in this order (names
    // compared without regard to case); the others are hidden.
    void toonVelden(const QStringList &velden);

    // The row the user worked on was deleted by another workstation: no row is chosen
    // until the user chooses one (see above).
    bool wachtOpKeuze() const { return m_wachtOpKeuze; }

Q_SIGNALS:
    void naLaatsteCel();
    // The user changed what the open editor of `index` holds (each key that changes its
    // text, a click on its box); not when the program fills it.
    void celGewijzigd(const QModelIndex &index);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    bool houdtFouteDatumVast();
    // The open editor is committed before the user moves to another cell; false keeps
    // the cell (a refusal, told).
    bool voorVerplaatsen(const QModelIndex &doel);

    void getyptOphalen();
    // The table met a row another workstation changed or deleted; when it was the
    // current one, the user chooses the next row.
    void andereWerkplekGezien();

    friend class DBRasterDelegate;

    bool m_enterNaarVolgendeKolom = true;
    QPointer<QWidget> m_editor;
    bool m_ophalen = false; // the open cell is being committed
    bool m_huidigeRijWeg = false; // the current row just left the model
    bool m_wachtOpKeuze = false;
    QList<QMetaObject::Connection> m_modelVerbindingen;
};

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
// that ran out, a record another workstation deleted, a check - is told once and
// leaves the grid taking edits as before: what the model throws is handed to the
// program's exception handler (MeldUitzondering) and never unwinds through the view,
// which would otherwise keep that editor as the one it is committing and silently drop
// every later commit. After a refused commit by Enter or Tab the editor stays open with
// what was typed, to store again; a commit the view makes itself (another cell
// clicked) shows the cell as the model holds it.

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

    // Commits the editor through the view; false when the model refused it.
    bool vastleggen(QWidget *editor);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    DBRaster *m_raster;
    mutable bool m_geweigerd = false;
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

    // Shows only these fields of the dataset the grid shows, in this order (names
    // compared without regard to case); the others are hidden.
    void toonVelden(const QStringList &velden);

Q_SIGNALS:
    void naLaatsteCel();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool houdtFouteDatumVast();

    bool m_enterNaarVolgendeKolom = true;
};

#pragma once
// Record navigator over a table cursor: first, prior, next, last, insert, delete,
// edit, post, cancel and refresh. Each button acts on the cursor; a failure is
// handed to the exception handler. Buttons follow the cursor's state (post and
// cancel only while editing).
//
// Over a form (setFormulier) the navigator also says where the keyboard is: after
// "Toevoegen" the new record's first field has the focus, so "1200", Tab, "Spaarrekening"
// fill its number and name. When the record shown leaves the cursor while the focus is in
// one of its fields - deleted, say by another workstation while the user typed into it,
// and a box tells so, or by the user after the question "Weet u zeker ..." - the focus
// goes to the page's search line (else the navigator): what the user types after the box
// never lands in the record the cursor moved to.
//
// "Wijziging annuleren" drops what was typed since the last store and stores nothing (the
// table tells its views to drop their typing first, Tabel::invoerLaten). Over a form,
// Escape that a field leaves to the form (it held nothing typed, VeldDelegate) does the
// same while the record is in edit; with nothing typed it goes on to the window.
//
//   DBNavigatorVast->setFormulier(PanelOnder, EditZoeken);

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class Tabel;
class QToolButton;

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Knop { Eerste, Vorige, Volgende, Laatste, Toevoegen, Verwijderen, Wijzigen, Opslaan, Annuleren, Verversen };

    explicit TDBNavigator(QWidget *parent = nullptr);
    void setTabel(Tabel *tabel);
    Tabel *tabel() const { return m_tabel; }
    void setKnopZichtbaar(Knop knop, bool zichtbaar);
    // The widget that holds the fields of the cursor's record, and where the keyboard
    // goes when the record leaves the cursor (nullptr: the navigator).
    void setFormulier(QWidget *velden, QWidget *zoekveld = nullptr);
    // Gives the first field of the form that takes input the keyboard focus: a new
    // record begun other than by "Toevoegen" (a host that adds one on the spot). The
    // fields in `gevuld`, which the program filled for the user, are passed over.
    void eersteVeldFocus(const QList<QWidget *> &gevuld = {});
    QToolButton *knop(Knop knop) const { return m_knoppen[knop]; }
    // Asked before a delete; false keeps the row. Default: no question.
    std::function<bool()> bevestigVerwijderen;
    // "Wijziging annuleren", as its button does.
    void annuleren() { voerUit(Annuleren); }

public Q_SLOTS:
    void werkKnoppenBij();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void voerUit(Knop knop);
    void rijenWeg(int van, int tm);
    void focusUitVelden();

    Tabel *m_tabel = nullptr;
    QToolButton *m_knoppen[10] = {};
    QPointer<QWidget> m_velden;
    QPointer<QWidget> m_zoekveld;
};

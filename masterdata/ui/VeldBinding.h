#pragma once
// How an edit is tied to a field of one table of the bookkeeping, the same on
// every master-data tab and settings page. A QDataWidgetMapper follows the
// table's current row. Typing into an edit, clicking a check box or making a
// choice puts the record into edit, read again as it now stands: a change to a
// field that another workstation changed meanwhile, or to a record it deleted, is
// not taken and the user is told (Tabel::beginWijziging). Leaving an edit writes
// back only what was changed (AlleenGewijzigdDelegate). The key of an existing record cannot be
// changed: the keystroke is undone. F3 in a ledger-account field opens the
// account picker, and the button of a folder field the folder dialog; the choice
// goes into the field.
//
// Whatever asks the table for what is typed - the check mark, a move to another
// record, a page's command, another inner tab or page - gets every edit judged by its
// field's check first (VeldDelegate): a wrong date or number is told with the field's
// message, stays in the field to correct, and the table is told the input was refused
// (Tabel::invoerGeweigerd), so nothing is stored. After a box that says another
// workstation changed the record, the field's text is selected: the user types the
// change again over it, never behind the colleague's text.
//
//   VeldBinding *b = new VeldBinding(this);
//   b->setTabel(StandJet().TableADag);
//   b->bind(EditNummer, u"Nummer"_s, VeldBinding::Soort::Sleutel);
//   b->bind(EditTegen, u"GrootboekTegen"_s, VeldBinding::Soort::Grootboekrekening);

#include <QObject>
#include <QPointer>
#include <QString>

class AlleenGewijzigdDelegate;
class QDataWidgetMapper;
class Tabel;

class VeldBinding : public QObject {
    Q_OBJECT
public:
    // Map: a folder field, a KnopEdit whose button chooses the folder.
    enum class Soort { Gewoon, Sleutel, Grootboekrekening, Map };

    explicit VeldBinding(QObject *ouder);

    QDataWidgetMapper *mapper() const { return m_mapper; }
    Tabel *tabel() const { return m_tabel; }
    // The table whose current row the edits show.
    void setTabel(Tabel &tabel);
    // Binds an edit (QLineEdit, QCheckBox, QComboBox, QPlainTextEdit, QSpinBox) to
    // a field and shows the current record in it at once; false when there is no
    // table or it has no such field.
    bool bind(QWidget *editor, const QString &veld, Soort soort = Soort::Gewoon);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void volg();
    // What the edits hold goes into the record, each judged by its field's check.
    void ophalen();
    // The user changes `veld`: the record goes into edit (Tabel::beginWijziging);
    // false when the change may not be taken, the edits then showing the record anew.
    bool inBewerking(const QString &veld);
    void herstelVeld(QWidget *editor);
    void kiesGrootboekrekening(QWidget *editor, const QString &veld);
    void kiesMap(QWidget *editor, const QString &veld);

    QDataWidgetMapper *m_mapper;
    AlleenGewijzigdDelegate *m_delegate;
    Tabel *m_tabel = nullptr;
    bool m_herlezen = false;
    // The field the user was in when the table met another workstation's change; a box
    // that tells it leaves its text selected.
    QPointer<QWidget> m_naWijziging;
};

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
//   VeldBinding *b = new VeldBinding(this);
//   b->setTabel(StandJet().TableADag);
//   b->bind(EditNummer, u"Nummer"_s, VeldBinding::Soort::Sleutel);
//   b->bind(EditTegen, u"GrootboekTegen"_s, VeldBinding::Soort::Grootboekrekening);

#include <QObject>
#include <QString>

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
    // The user changes `veld`: the record goes into edit (Tabel::beginWijziging);
    // false when the change may not be taken, the edits then showing the record anew.
    bool inBewerking(const QString &veld);
    void herstelVeld(QWidget *editor);
    void kiesGrootboekrekening(QWidget *editor, const QString &veld);
    void kiesMap(QWidget *editor, const QString &veld);

    QDataWidgetMapper *m_mapper;
    Tabel *m_tabel = nullptr;
    bool m_herlezen = false;
};

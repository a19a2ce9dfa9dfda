#pragma once
// The frame of every master-data tab: a search line with a search and a clear
// button, a record navigator over one table of the bookkeeping, and edits bound to
// that table's fields (VeldBinding.h): typing into a bound edit puts the record
// into edit; the key of an existing record cannot be changed (the keystroke is
// undone); F3 in a ledger-account field opens the account picker.
//
// A tab derives from it, calls bindTabel(...) in its constructor and declares its
// fields as rows (Velden.h), laid out in group boxes on PanelOnder:
//
//   bindTabel(StandJet().TableADag, u"Nummer"_s, u"Naam"_s);
//   layout->addWidget(groep(u"Algemeen"_s, {{"Nummer", "Nummer:", Veld::Soort::Sleutel, 3},
//                                          {"GrootboekTegen", "Tegenrekening:", Veld::Soort::Grootboek}}));

#include "common/ui/TabSheetForm.h"
#include "masterdata/ui/VeldBinding.h"
#include "masterdata/ui/Velden.h"

#include <QList>
#include <QString>
#include <QVariant>

class Tabel;
class TDBNavigator;
class QDataWidgetMapper;
class Dataset;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TTbsVast : public TTabSheetForm {
    Q_OBJECT
public:
    using Binding = VeldBinding::Soort;

    explicit TTbsVast(QWidget *parent = nullptr);
    ~TTbsVast() override;

    QFrame *PanelBoven = nullptr;
    QWidget *PanelOnder = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBLeeg = nullptr;
    TDBNavigator *DBNavigatorVast = nullptr;
    QDataWidgetMapper *Mapper = nullptr;

    Tabel *tabel() const { return m_tabel; }
    // The bound edit of a field and the caption in front of it; nullptr when the tab has none.
    QWidget *editor(const QString &veld) const { return m_velden->editor(veld); }
    template <typename T> T *editor(const QString &veld) const { return qobject_cast<T *>(editor(veld)); }
    QLabel *label(const QString &veld) const { return m_velden->label(veld); }
    // Closing: automatic edit off again; descendants refresh their lookup lists after this.
    void FormClose() override;
    // Runs the search of the search line (as the search button does).
    void SpdBZoekenClick();

    // Starts a new record for a host that adds one on the spot (search and print off).
    Q_INVOKABLE virtual void NieuwRecordInvoeren();
    // Fills a field of the new record for the user (the number typed in journal entry):
    // the keyboard goes to the first field the program did not fill.
    void nieuwRecordVullen(const QString &veld, const QVariant &waarde);
    // A page change or closing: what the fields hold is judged and goes into the record;
    // false when a field refused it (told, kept). A record the main window does not hold
    // the user for ("Wijziging is nog niet opgeslagen") is stored, or its refusal told.
    bool InvoerVastleggen() override;

    // The print button's action, when the tab has one.
    virtual void SpdPrintClick() {}

protected:
    // Binds the frame to the table: navigator, automatic edit, the cursor on its
    // first record; registers the table as the one being edited unless told not to.
    void bindTabel(Tabel &tabel, const QString &sleutelVeld, const QString &tekstVeld, bool registreren = true);
    // A group box of the rows' captions and bound edits on PanelOnder, in `kolommen`
    // columns filled top to bottom; one that fills its place (vullend) keeps its rows at the top.
    QGroupBox *groep(const QString &titel, const QList<Veld> &rijen, int kolommen = 1, bool vullend = false)
    {
        return m_velden->groep(titel, rijen, kolommen, vullend);
    }
    // Binds an edit the tab made itself (QLineEdit, QCheckBox, QComboBox, QPlainTextEdit, QSpinBox) to a field.
    void bind(QWidget *editor, const QString &veld, Binding soort = Binding::Gewoon) { m_binding->bind(editor, veld, soort); }
    // Number and name of every row of a master table, for a lookup of this tab.
    Dataset *nummerNaamLijst(const QString &tabel) { return m_velden->nummerNaamLijst(tabel); }
    // The bound edit of the key. A whole-number key takes digits only, at most
    // `lengte` typed; a longer number stored already shows whole, so leaving the
    // edit never writes back a number cut short. A text key (a subtotal mask)
    // takes at most `lengte` characters. A new record's number starts empty, not
    // "0" (posting it empty is refused as 0 would be).
    QLineEdit *maakSleutelEdit(const QString &veld, int lengte, QWidget *ouder);
    // The search for a text that does not begin with a digit; by default a partial,
    // case-insensitive locate on the text field. Debtors and creditors show a dialog.
    virtual void zoekOpTekst(const QString &tekst);
    // A button on the top panel after the navigator.
    QToolButton *voegKnopToe(const QString &tekst, const QString &hint);
    // The print button (SpdPrint) with its hint; it runs SpdPrintClick().
    void maakPrintknop(const QString &hint);
    // Before a command of the tab: what the fields hold is judged and goes into the
    // record, not stored; false when a field refused it (told, kept to correct).
    bool invoerGenomen();
    // The print button, when the tab has one.
    QToolButton *SpdPrint = nullptr;
    // For subtotals: the key is the mask text, searched upper-cased when it starts with a digit or X.
    bool m_maskerSleutel = false;

private:
    void EditZoekenChange();
    void nieuwRecordGetoond(const QModelIndex &van, const QModelIndex &tm);

    VeldBinding *m_binding = nullptr;
    VeldenBouwer *m_velden = nullptr;
    Tabel *m_tabel = nullptr;
    QString m_sleutelVeld;
    QString m_tekstVeld;
    bool m_geregistreerd = false;
    QLineEdit *m_sleutelEditor = nullptr;
    QString m_sleutelVeldNaam;
    QList<QWidget *> m_doorProgrammaGevuld;
};

#pragma once
// One way to declare the fields of a screen bound to one table: the master-data
// tabs, the relation tabs and the settings pages. A row names the column, its
// caption and the kind of edit; a VeldenBouwer makes the edit, binds it to the
// table (VeldBinding.h) and lays rows out in group boxes, caption left, edit right:
//
//   using S = Veld::Soort;
//   layout->addWidget(velden.groep("Algemeen", {
//       {"Nummer", "Nummer:", S::Sleutel, 6},
//       {"GrootboekTegen", "Tegenrekening:", S::Grootboek},
//       {"Vervallen", "Vervallen:", S::JaNee},
//   }));
//   velden.editor("Vervallen")   // the bound check box, for the screen's own checks
//
// A kind of field looks the same on every screen: a ledger account is a choice of
// every account as "8000  Omzet" (a number that is no account shows bare), with
// F3 for the account picker; a day book is "3  Bank".

#include "masterdata/VasteGegevensKeuzes.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "platform/widgets/GeheelSpinEdit.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSpinBox>
#include <QString>
#include <functional>

class Dataset;
class QGroupBox;
class QLabel;
class QLineEdit;
class Tabel;
class VeldBinding;

struct Veld {
    enum class Soort {
        Tekst,     // line edit, at most the column's length (or `lengte`)
        Sleutel,   // the key: typed freely in a new record only (the tab's frame makes it)
        Getal,     // amount or rate; a typed '.' becomes the decimal comma
        Procent,   // a percentage shown with two decimals (8,30)
        Geheel,    // whole number, at most `lengte` digits typed
        Spin,      // whole number with up and down
        JaNee,     // check box; a caption without ':' stands beside the box
        Keuze,     // one of `keuzes`
        Grootboek, // ledger account
        Dagboek,   // day book
        Lookup,    // number and name from `bron`
        Datum,     // date
        Tonen,     // shown only
        Map,       // folder, with a button for the folder dialog
    };
    QString veld;
    QString label = {};
    Soort soort = Soort::Tekst;
    int lengte = 0; // characters; 0: the column's own length
    QList<Keuze> keuzes = {};
    Dataset *bron = nullptr;
    LookupCombo::Tonen tonen = LookupCombo::Tonen::NummerEnNaam;
    bool naastVorige = false; // beside the previous row's edit, without a caption of its own
    QString hint = {};
    int breedte = 0; // characters the edit shows when narrower than its length; 0: the length
};

// A whole-number spin edit bound by its text: an empty stored value shows 0 and,
// untouched, writes nothing back. Typed text that is no whole number it holds goes to the
// record as typed, whose check tells it.
class SpinEdit : public GeheelSpinEdit {
    Q_OBJECT
    Q_PROPERTY(QString tekst READ tekst WRITE setTekst USER true)
public:
    explicit SpinEdit(QWidget *parent = nullptr);
    QString tekst() const;
    void setTekst(const QString &tekst);

private:
    QString m_tekst;
};

class VeldenBouwer : public QObject {
    Q_OBJECT
public:
    // Makes the key's edit, bound; the master-data frame has its own.
    using SleutelMaker = std::function<QLineEdit *(const QString &veld, int lengte, QWidget *ouder)>;

    // On a binding of its own to the table (a settings page).
    VeldenBouwer(Tabel &tabel, QWidget *ouder);
    // On the binding of a master-data tab; its group boxes go on `ouder`.
    VeldenBouwer(VeldBinding &binding, QWidget *ouder, SleutelMaker sleutel);

    Tabel &tabel() const;
    // The edit of one row, bound, without a caption (for rows the screen lays out itself).
    QWidget *maak(const Veld &rij, QWidget *ouder);
    // A group box of caption/edit rows in `kolommen` columns filled top to bottom.
    // A box that fills its place (vullend) keeps its rows at the top.
    QGroupBox *groep(const QString &titel, const QList<Veld> &rijen, int kolommen = 1, bool vullend = false);

    // The bound edit of a field, and its caption; nullptr when there is none.
    QWidget *editor(const QString &veld) const { return m_editors.value(veld.toLower()); }
    QLabel *label(const QString &veld) const { return m_labels.value(veld.toLower()); }
    // Number and name of every row of a master table (a name from the code, never
    // from input), in number order, for a lookup; read once per builder.
    Dataset *nummerNaamLijst(const QString &tabel);

private:
    VeldBinding *m_binding;
    QWidget *m_ouder;
    SleutelMaker m_sleutel;
    QHash<QString, QWidget *> m_editors;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, Dataset *> m_lijsten;
};

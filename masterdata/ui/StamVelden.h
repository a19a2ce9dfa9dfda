#pragma once
// The company settings are some 150 fields of three one-row records. Each page
// declares its fields as rows (field, caption, kind of editor) and a StamBinder
// makes the editors and binds them to the record through one QDataWidgetMapper:
//
//   StamBinder b(StandJet().TableACtr, this);
//   layout->addWidget(b.groep(u"Algemeen"_s, {
//       {u"Administratienummer"_s, u"Administratienummer:"_s, StamVeld::Soort::Geheel},
//       {u"Licentienaam"_s, u"Naam:"_s},
//       {u"VasteJnpDagboek"_s, u"Dagboek vaste journaalposten:"_s, StamVeld::Soort::Dagboek}}));
//
// The editors are bound as on the master-data tabs (VeldBinding.h): typing into an
// editor puts the record into edit, F3 in a ledger-account field opens the
// account picker, a folder field's button opens the folder dialog. The record is
// posted or cancelled with the navigator above the pages.

#include "masterdata/VasteGegevensKeuzes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSpinBox>
#include <QString>

class QDataWidgetMapper;
class QGroupBox;
class QLabel;
class Tabel;
class VeldBinding;

struct StamVeld {
    enum class Soort {
        Tekst,     // line edit, as long as the column allows
        Geheel,    // whole number
        Spin,      // whole number with up and down
        Getal,     // amount or rate: the decimal comma
        Datum,     // "dd-mm-yyyy"
        JaNee,     // check box
        Keuze,     // one of `keuzes`
        Grootboek, // ledger account: number, F3 picker, the name beside it
        Dagboek,   // day book chosen from the list of day books
        Map,       // folder with a button for the folder dialog
        Tonen,     // shown only
    };
    QString veld;
    QString label;
    Soort soort = Soort::Tekst;
    QList<Keuze> keuzes = {};
    QString hint = {};
};

// A whole-number spin edit bound by its text: an empty stored value shows 0 and,
// untouched, writes nothing back.
class SpinEdit : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(QString tekst READ tekst WRITE setTekst USER true)
public:
    explicit SpinEdit(QWidget *parent = nullptr);
    QString tekst() const;
    void setTekst(const QString &tekst);

private:
    QString m_tekst;
};

class StamBinder : public QObject {
    Q_OBJECT
public:
    StamBinder(Tabel &tabel, QWidget *ouder);

    Tabel &tabel() const { return m_tabel; }
    QDataWidgetMapper *mapper() const;

    // Makes and binds the editor of a row; answers what to place (for an account
    // the number edit with its name label).
    QWidget *maak(const StamVeld &rij);
    // A group box with one row per field, caption left, editor right.
    QGroupBox *groep(const QString &titel, const QList<StamVeld> &rijen);
    QWidget *editor(const QString &veld) const { return m_editors.value(veld); }
    QLabel *label(const QString &veld) const { return m_labels.value(veld); }

private:
    Tabel &m_tabel;
    QWidget *m_ouder;
    VeldBinding *m_binding;
    QHash<QString, QWidget *> m_editors;
    QHash<QString, QLabel *> m_labels;
};

// The day books as a choice: "0" (none) first, then "3  Bank" per day book.
QList<Keuze> DagboekKeuzes();

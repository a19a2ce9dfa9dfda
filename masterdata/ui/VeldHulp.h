#pragma once
// Small helpers of the master-data screens:
//  - BijVerlaten: a check that runs when the user leaves an edit (Tab, a click, a
//    shortcut), like "IBAN is ongeldig" on leaving the IBAN field; focus that goes
//    away because a message box or popup opens does not count, so a message never
//    calls itself again.
//  - NaamNaastNummer: a label beside a number field that shows whose number it is
//    (account 8000 shows "Omzet hoog"), following every change of the field;
//    NummerMetNaam: such a field with its label.
//  - MapKiezen: the folder dialog "Selecteer een map"; tests replace it.
//  - AlleenGewijzigdDelegate: for a QDataWidgetMapper over a table with automatic
//    edit: an edit that is merely passed through (Tab, a click elsewhere) writes
//    nothing, so walking through the fields does not put the record into edit.
//  - GetalEdit: a number edit whose length limit holds for typing only.

#include "platform/widgets/QelNumDBEdit.h"

#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

void BijVerlaten(QWidget *editor, std::function<void()> controle);

QLabel *NaamNaastNummer(QLineEdit *nummer, std::function<QString(qint64)> naam, QWidget *ouder);
// A number field of up to six digits with that label beside it, as an account or
// relation field shows: answers the row to place and gives the edit to bind.
QWidget *NummerMetNaam(QLineEdit *&nummer, std::function<QString(qint64)> naam, QWidget *ouder);
// The names of a ledger account, a debtor and a day book; empty when there is none.
QString GrootboekNaam(qint64 nummer);
QString DebiteurNaam(qint64 nummer);
QString DagboekNaam(qint64 nummer);

// Answers the chosen folder, or an empty text when the user cancelled.
using MapKiezer = std::function<QString(QWidget *ouder, const QString &huidig)>;
MapKiezer &MapKiezen();

class AlleenGewijzigdDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// A number edit whose length limit holds for typing only: a longer number that is
// stored already (from an import) is shown whole, so that leaving the edit can
// never write back a number cut short.
class GetalEdit : public TQelNumDBEdit {
    Q_OBJECT
    Q_PROPERTY(QString getalTekst READ text WRITE setGetalTekst USER true)
public:
    using TQelNumDBEdit::TQelNumDBEdit;

    void setTypLengte(int lengte);
    void setGetalTekst(const QString &tekst);

private:
    int m_typLengte = 32767;
};

#pragma once
// Small helpers of the master-data screens:
//  - BijVerlaten: a check that runs when the user leaves an edit (Tab, a click, a
//    shortcut), like "IBAN is ongeldig" on leaving the IBAN field; focus that goes
//    away because a message box or popup opens does not count, so a message never
//    calls itself again.
//  - MapKiezen: the folder dialog "Selecteer een map"; tests replace it.
//  - AlleenGewijzigdDelegate: for a QDataWidgetMapper over a table with automatic
//    edit: an edit that is merely passed through (Tab, a click elsewhere) writes
//    nothing, so walking through the fields does not put the record into edit; a
//    box or another window keeps the focus in the edit (VeldDelegate).
//  - GetalEdit: a number edit whose length limit holds for typing only.

#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/VeldDelegate.h"

#include <QString>
#include <functional>

class QWidget;

void BijVerlaten(QWidget *editor, std::function<void()> controle);

// Answers the chosen folder, or an empty text when the user cancelled.
using MapKiezer = std::function<QString(QWidget *ouder, const QString &huidig)>;
MapKiezer &MapKiezen();

class AlleenGewijzigdDelegate : public VeldDelegate {
    Q_OBJECT
public:
    using VeldDelegate::VeldDelegate;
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

#pragma once
// The financial integration tab ("Verwerking: Financiële integratie"): lists the
// salary rows not yet integrated by the period their month falls in, and turns the
// rows of a chosen period into an open batch of the salary day book.

#include "common/ui/TabSheetForm.h"

class QTableWidget;
class QToolButton;

class TTbsVwkFinInt : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVwkFinInt(QWidget *parent = nullptr);

    QToolButton *SpdOpen = nullptr;
    QTableWidget *StringGridFin = nullptr;

    void SpdOpenClick();
    void StringGridFinDblClick();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

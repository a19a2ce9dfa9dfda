#pragma once
// "Systeembeheer: Financiële gegevens verwijderen", shown only in the special mode:
// empties the bookkeeping of its transactions and totals, keeping the master data.

#include "common/ui/TabSheetForm.h"
#include "exchange/FinancieleGegevensVerwijderen.h"

#include <optional>

class QPushButton;
class StatusVerwerking;

class TTbsSysteemFinVerw : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemFinVerw(QWidget *parent = nullptr);

    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    void ButtonStartClick();
    std::optional<FinancieleGegevensVerwijdering::Uitkomst> uitkomst() const { return m_uitkomst; }

private:
    std::optional<FinancieleGegevensVerwijdering::Uitkomst> m_uitkomst;
};

#pragma once
// The tab "Opschonen facturen": deletes the settled invoices of closed years up to
// a limit date, for a range of debtors and a range of creditors.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/FacturenOpschonen.h"

class DatumEdit;
class QPushButton;
class RelatieBereikGroep;
class StatusVerwerking;

class TTbsDivOpsFac : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivOpsFac(QWidget *parent = nullptr);

    RelatieBereikGroep *Gegevens = nullptr;
    DatumEdit *JvDateEditTm = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    void JvDateEditTmExit();
    void ButtonStartClick();
    FacturenOpschonen::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    FacturenOpschonen::Uitkomst m_uitkomst = FacturenOpschonen::Uitkomst::Gestopt;
};

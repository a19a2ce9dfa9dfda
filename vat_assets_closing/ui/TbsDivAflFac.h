#pragma once
// The tab "Afletteren facturen": settles pairs of invoices that cancel each other,
// for a range of debtors and a range of creditors.

#include "common/ui/TabSheetForm.h"
#include "vat_assets_closing/FacturenAfletteren.h"

class QPushButton;
class RelatieBereikGroep;
class StatusVerwerking;

class TTbsDivAflFac : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivAflFac(QWidget *parent = nullptr);

    RelatieBereikGroep *Gegevens = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    void ButtonStartClick();
    FacturenAfletteren::Uitkomst uitkomst() const { return m_uitkomst; }

private:
    FacturenAfletteren::Uitkomst m_uitkomst = FacturenAfletteren::Uitkomst::Gestopt;
};

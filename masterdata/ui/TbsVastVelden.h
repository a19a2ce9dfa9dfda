#pragma once
// The master-data tabs with a list report: their fields are declared as rows
// (Velden.h) through the frame's groep(), and the print button shows the tab's
// list report after the printer set-up. A tab reads:
//
//   layout->addWidget(groep("Algemeen", {
//       {"Nummer", "Nummer:", Veld::Soort::Sleutel, 6},
//       {"Naam", "Naam:"},
//       {"Vervallen", "Vervallen:", Veld::Soort::JaNee},
//   }));
//   editor<QCheckBox>("Vervallen")   // the bound check box, for the tab's own checks

#include "masterdata/ui/TbsVast.h"

#include <functional>

struct PaginaModel;
struct RapportInstellingen;
struct StamLijst;

class TTbsVastVelden : public TTbsVast {
    Q_OBJECT
public:
    explicit TTbsVastVelden(QWidget *parent = nullptr);

    using TTbsVast::SpdPrint; // the print button, when the tab has one

    // How a laid-out report is shown: the screen preview, unless replaced (tests).
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;

protected:
    // Printer set-up, layout and preview of a list report of this tab.
    void lijstAfdrukken(const StamLijst &lijst);
};

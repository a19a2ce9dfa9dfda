#pragma once
// The group of a debtor range and a creditor range, each with its own tick box,
// shared by the matching and the clean-up tabs; a tab adds its own fields under it.

#include "vat_assets_closing/FacturenAfletteren.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QVBoxLayout;
class RelatieNummerEdit;

class RelatieBereikGroep : public QWidget {
    Q_OBJECT
public:
    RelatieBereikGroep(QWidget *parent, const QString &titel, const QString &werkwoord);

    QGroupBox *GroupBoxGegevens = nullptr;
    QCheckBox *CheckBoxDebiteuren = nullptr;
    QCheckBox *CheckBoxCrediteuren = nullptr;
    RelatieNummerEdit *RzButtonEditDebVan = nullptr;
    RelatieNummerEdit *RzButtonEditDebTm = nullptr;
    RelatieNummerEdit *RzButtonEditCreVan = nullptr;
    RelatieNummerEdit *RzButtonEditCreTm = nullptr;
    QVBoxLayout *extra = nullptr; // room for a tab's own fields under the ranges

    // The ticks and the ranges put right; the edits show the ranges as taken.
    RelatieKeuze keuze();
};

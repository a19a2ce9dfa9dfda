#pragma once
// "Boekhoudingen verplaatsen": the bookkeeping files and report layouts of one
// folder to another (exchange/BoekhoudingenVerplaatsen.h).

#include "common/ui/FrmUitvoeren.h"

class KnopEdit;

class TFrmUitvoerenBoekhoudingenVerplaatsen : public TFrmUitvoeren {
    Q_OBJECT
public:
    explicit TFrmUitvoerenBoekhoudingenVerplaatsen(QWidget *parent = nullptr);

    KnopEdit *RzButtonEditDirectoryVan = nullptr;
    KnopEdit *RzButtonEditDirectoryNaar = nullptr;

    void ButtonOKClick();
};

#pragma once
// "Zoeken in grootboekmutaties": every ledger mutation whose chosen field contains
// the typed value (GrbMutZoeken.h), shown read-only. A failing search says so.

#include "common/ui/FrmZoeken.h"

class TFrmZoekenGrbMut : public TFrmZoeken {
    Q_OBJECT
public:
    explicit TFrmZoekenGrbMut(QWidget *parent = nullptr);
    ~TFrmZoekenGrbMut() override;


protected:
    void ButtonZoekenClick() override;
};

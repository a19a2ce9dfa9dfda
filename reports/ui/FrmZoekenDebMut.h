#pragma once
// "Zoeken in debiteurenmutaties" / "Zoeken in crediteurenmutaties": the mutations of
// all relations whose chosen column holds the typed value (RelatieMutatieZoeken.h).

#include "common/ui/FrmZoeken.h"
#include "reports/RelatieSelectie.h"

class TFrmZoekenRelMut : public TFrmZoeken {
    Q_OBJECT
public:
    TFrmZoekenRelMut(RelatieSoort soort, QWidget *parent = nullptr);
    ~TFrmZoekenRelMut() override;


    void ButtonZoekenClick() override;

private:
    RelatieSoort m_soort;
};

class TFrmZoekenDebMut : public TFrmZoekenRelMut {
    Q_OBJECT
public:
    explicit TFrmZoekenDebMut(QWidget *parent = nullptr) : TFrmZoekenRelMut(RelatieSoort::Debiteuren, parent) {}
};

class TFrmZoekenCreMut : public TFrmZoekenRelMut {
    Q_OBJECT
public:
    explicit TFrmZoekenCreMut(QWidget *parent = nullptr) : TFrmZoekenRelMut(RelatieSoort::Crediteuren, parent) {}
};

#pragma once
// "Gr&ootboek: Kolommenbalans" of "Be&kijken": the column balance of a range of
// accounts and periods in a grid (KolommenbalansBerekening.h), with the notes of the
// year, and the door to an account's mutations (double click or F3), its period
// balances (F4) and its notes (double click on the notes; F5 / F6 read those of the
// year before / two years before).

#include "reports/ui/GrootboekOverzichtScherm.h"

class TTbsBekGrbKol : public TGrootboekRasterScherm {
    Q_OBJECT
public:
    explicit TTbsBekGrbKol(QWidget *parent = nullptr);

    QToolButton *SpdBVolgorde = nullptr;
    OverzichtRaster *StringGridGrbKol = nullptr;

    void StringGridGrbKolDblClick();
    void StringGridGrbKolKeyDown(int toets);

protected:
    GrootboekOverzichtRegels bereken(NummerBereik rekeningen, PeriodeBereik perioden, const JournaalRegels *journaal) override;
    QString journaalVolgorde() const override { return QStringLiteral("Periode, Dagboek, Regelnummer"); }
};

#pragma once
// "Grootboek: M&utatieoverzicht" of "Be&kijken": the posted mutations of one account
// over a range of periods, optionally followed by its unposted journal lines, with
// the balance and the debit and credit totals of the list (GrbMutatieLijst.h). From
// here the order of mutations is chosen, all mutations are searched, the account's
// notes edited and documents linked to mutations. An account that does not exist
// shows nothing.

#include "data/StandKol.h"
#include "common/ui/TabSheetForm.h"
#include "reports/OverzichtPerioden.h"

#include <optional>

class MutatieLijstRaster;
class PeriodeBereikEdits;
class QCheckBox;
class QLabel;
class QToolButton;
class RelatieNummerEdit;

class TTbsBekGrbMut : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsBekGrbMut(QWidget *parent = nullptr);
    void FormClose() override;

    RelatieNummerEdit *RzButtonEditGrbVan = nullptr;
    PeriodeBereikEdits *RzButtonEditPer = nullptr;
    QCheckBox *CheckBoxOnvJnl = nullptr;
    QToolButton *SpdStarten = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBVolgorde = nullptr;
    QToolButton *SpdBNotities = nullptr;
    QLabel *LabelGrbNaam = nullptr;
    QLabel *LabelPeriodeTekst = nullptr;
    QLabel *LabelSaldo = nullptr;
    QLabel *LabelDebet = nullptr;
    QLabel *LabelCredit = nullptr;
    MutatieLijstRaster *DBGridGrbMut = nullptr;

    void SpdStartenClick();
    void SpdBNotitiesClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void toon(bool zichtbaar);
    void plaatsTotalen();

    QWidget *m_totalen = nullptr;
    int m_maximumperiode = 12;
    qint64 m_rekening = 0;
    PeriodeBereik m_perioden;
    std::optional<JournaalRegels> m_journaal;
};

#pragma once
// "Kostenp&laatsen" of "Be&kijken": the cost centres of a range with their balance
// over a range of periods, on the debit or the credit side; a double click or F3
// opens the cost centre's ledger mutations of those periods (TFrmBekKstPMut).

#include "common/ui/TabSheetForm.h"
#include "reports/KostenplaatsOverzicht.h"

#include <QDialog>

class NummerBereikEdits;
class PeriodeBereikEdits;
class QCheckBox;
class QLabel;
class QTableWidget;
class QToolButton;

class TTbsBekKstPTot : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsBekKstPTot(QWidget *parent = nullptr);
    void FormClose() override;

    NummerBereikEdits *RzButtonEditKstP = nullptr;
    PeriodeBereikEdits *RzButtonEditPer = nullptr;
    QCheckBox *CheckBoxAlleenSaldo = nullptr;
    QToolButton *SpdStarten = nullptr;
    QLabel *LabelPeriodeTekst = nullptr;
    QTableWidget *DBGridKstP = nullptr;

    void SpdStartenClick();
    void DBGridKstPDblClick();
    const std::vector<KostenplaatsSaldo> &saldi() const { return m_saldi; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    int m_maximumperiode = 12;
    PeriodeBereik m_perioden;
    std::vector<KostenplaatsSaldo> m_saldi;
};

// "Kostenplaatsmutaties": the ledger mutations booked on one cost centre in the
// periods, each amount under Debet ("D") or, as its absolute value, under Credit.
class TFrmBekKstPMut : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBekKstPMut(QWidget *parent = nullptr);
    void Openen(qint64 kostenplaats, const QString &naam, PeriodeBereik perioden);

    QTableWidget *DBGridGrbMut = nullptr;
};

#pragma once
// "Kostenp&laatsen" of "Be&kijken": the cost centres of a range with their balance
// over a range of periods, on the debit or the credit side; a double click or F3
// opens the cost centre's ledger mutations of those periods (TFrmBekKstPMut).

#include "reports/KostenplaatsOverzicht.h"
#include "reports/ui/GrootboekOverzichtScherm.h"

#include <QDialog>

class QTableWidget;

class TTbsBekKstPTot : public TOverzichtScherm {
    Q_OBJECT
public:
    explicit TTbsBekKstPTot(QWidget *parent = nullptr);

    NummerBereikEdits *RzButtonEditKstP = nullptr; // the cost-centre range
    QCheckBox *CheckBoxAlleenSaldo = nullptr;
    QTableWidget *DBGridKstP = nullptr;

    void SpdStartenClick();
    void DBGridKstPDblClick();
    const std::vector<KostenplaatsSaldo> &saldi() const { return m_saldi; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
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

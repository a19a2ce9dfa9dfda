#pragma once
// Base of the pickers: a search text above a grid on a lookup query,
// "S&electeren" (default) to take the current row and "&Sluiten" to cancel.
// The caller shows it modally and, on OK, reads the query's current row.

#include <QDialog>

class Dataset;
class DBRaster;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TFrmSelectie : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectie(QWidget *parent = nullptr);

    // The dataset the grid shows; its current row follows the grid and back.
    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }

    QLabel *LabelZoekTekst = nullptr;
    QLineEdit *EditZoeken = nullptr;
    DBRaster *DBGrid = nullptr;
    QPushButton *ButtonSelecteren = nullptr;
    QPushButton *ButtonSluiten = nullptr;
    QStatusBar *StatusBar = nullptr;

protected:
    // "S&electeren", a double click and Enter in the grid.
    virtual void SelecterenClick();
    virtual void EditZoekenChange(const QString &tekst) { (void)tekst; }
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    Dataset *m_dataset = nullptr;
};

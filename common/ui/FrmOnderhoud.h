#pragma once
// Base of the dialogs that maintain records: a search text with a search and a
// clear button (enabled exactly while there is text) and a record navigator.

#include <QDialog>

class QLineEdit;
class QToolButton;
class QVBoxLayout;
class TDBNavigator;

class TFrmOnderhoud : public QDialog {
    Q_OBJECT
public:
    explicit TFrmOnderhoud(QWidget *parent = nullptr);

    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBLeeg = nullptr;
    TDBNavigator *Navigator = nullptr;
    QVBoxLayout *InhoudLayout = nullptr;

protected:
    virtual void EditZoekenChange();
    virtual void SpdBZoekenClick() {}
    virtual void SpdBLeegClick();
};

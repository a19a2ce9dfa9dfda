#pragma once
// Base of the dialogs that maintain records: a search text with a search and a
// clear button (enabled exactly while there is text) and a record navigator.
//
// Every way out of the dialog - its buttons, Escape, the window's close button - first
// stores what is typed into the navigator's record, a cell still being typed included,
// as leaving the record would: an IBAN typed into a mandate and the window closed is
// stored. A refusal (a date that is no date, a rule) is told and keeps the dialog open
// with what was typed, to correct.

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
    void done(int resultaat) override;
    virtual void EditZoekenChange();
    virtual void SpdBZoekenClick() {}
    virtual void SpdBLeegClick();
};

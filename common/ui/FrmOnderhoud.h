#pragma once
// Base of the dialogs that maintain records: a search text with a search and a
// clear button (enabled exactly while there is text) and a record navigator.
//
// Every way out of the dialog - its buttons, the window's close button - first stores
// what is typed into the navigator's record, a cell still being typed included, as
// leaving the record would: an IBAN typed into a mandate and the window closed is
// stored. A refusal (a date that is no date, a rule) is told and keeps the dialog open
// with what was typed, to correct.
//
// Escape is the way back and never stores: in a cell or field it drops that one's
// typing, pressed again the record's (as the navigator's "Wijziging annuleren": a new
// mandate typed with a wrong IBAN goes, unjudged), and only with nothing typed does it
// close the dialog.

#include <QDialog>

class QKeyEvent;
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
    void keyPressEvent(QKeyEvent *event) override;
    virtual void EditZoekenChange();
    virtual void SpdBZoekenClick() {}
    virtual void SpdBLeegClick();
};

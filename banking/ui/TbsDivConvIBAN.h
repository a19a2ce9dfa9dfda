#pragma once
// "Conversie IBAN": the four steps that turn the bookkeeping's old bank account
// numbers into IBAN and BIC through an outside conversion service
// (DataConversieIBAN.h), with the work table in a grid to look at and correct. The
// button of the step to take next is the default one.

#include "common/Voortgang.h"
#include "common/ui/TabSheetForm.h"

#include <functional>

class DBRaster;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TDBNavigator;

class TTbsDivConvIBAN : public TTabSheetForm, public Voortgang {
    Q_OBJECT
public:
    explicit TTbsDivConvIBAN(QWidget *parent = nullptr);
    void FormClose() override;
    bool InvoerVastleggen() override;

    static QString ServiceAdres(); // shown in the captions of steps 2 and 3
    static QString ServiceNaam();

    QToolButton *SpeedButtonOpen = nullptr;
    QToolButton *SpeedButtonSluit = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBLeeg = nullptr;
    QLineEdit *EditZoeken = nullptr;
    TDBNavigator *DBNavigatorConversieIBAN = nullptr;
    QCheckBox *CheckBoxAlleenLeegIBAN = nullptr;
    DBRaster *DBGridConversieIBAN = nullptr;
    QPushButton *RzBitBtnStap1 = nullptr;
    QPushButton *RzBitBtnStap2 = nullptr;
    QPushButton *RzBitBtnStap3 = nullptr;
    QPushButton *RzBitBtnStap4 = nullptr;
    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;

    // Makes the button of the step CodeConversieIBAN proposes (1 to 4) the default.
    void StapKnopInstellen();
    void SpeedButtonOpenClick();
    void SpeedButtonSluitClick();
    void RzBitBtnStap1Click();
    void RzBitBtnStap2Click();
    void RzBitBtnStap3Click();
    void RzBitBtnStap4Click();

    // The answer file chosen in step 3; tests replace the dialog.
    std::function<QString(const QString &map)> kiesBestand;

    void toonStatus(const QString &tekst) override;
    void positie(int waarde, int maximum) override;

private:
    void ConversietabelKnoppenInstellen(bool open);
    // The row being typed in the grid is stored before the grid closes or is read again;
    // false when the store was refused (told), and the command does not run.
    bool rijOpslaan();
    void stap(const std::function<void()> &uitvoeren);
    QList<QPushButton *> stapKnoppen() const;
};

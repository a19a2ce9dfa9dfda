#pragma once
// The tab "Diversen: Kopiëren uit andere boekhouding": the kind of data to take and
// the other bookkeeping's file. Start tests the file (exchange/StandAnd.h), opens the
// dialog of the chosen kind while the file is connected and disconnects it when the
// dialog returns. One start per opening of the tab.

#include "common/ui/TabSheetForm.h"

#include <memory>

class KnopEdit;
class QButtonGroup;
class QDialog;
class QGroupBox;
class QPushButton;
class TStandAnd;

class TTbsDivKopAnd : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsDivKopAnd(QWidget *parent = nullptr);
    ~TTbsDivKopAnd() override;

    QGroupBox *RadioGroupKop = nullptr;
    QButtonGroup *SoortKnoppen = nullptr;
    QGroupBox *GroupBoxDir = nullptr;
    KnopEdit *JvComboEditAndBoek = nullptr;
    QPushButton *ButtonStart = nullptr;

    int soort() const; // the radio group's index, 0..5
    void zetSoort(int index);
    void JvComboEditAndBoekButtonClick();
    void ButtonStartClick();
    void FormClose() override;
    TStandAnd &StandAnd() { return *m_ander; }

    // The dialog of a kind for the connected bookkeeping: the dispatch of the radio group.
    static std::unique_ptr<QDialog> KopieerDialoog(int soort, TStandAnd &ander, QWidget *ouder);

private:
    std::unique_ptr<TStandAnd> m_ander;
};

#pragma once
// "Inlezen elektronische afschriften": the user picks the bank code (the file's
// layout) and the file, and "OK" reads it into the statement database
// (BankafschriftenInlezen.h). The dialog opens on the bank code of the bookkeeping's
// first day book that has one; "OK" stays available for the next file. A run that
// fails shows its cause once; the dialog's status then reads "Fout bij inlezen
// afschriften". A run that committed shows its report in a window of its own, which
// scrolls when the report is long. While the run waits for another workstation, the
// status bar at the dialog's foot says so.

#include "common/ui/FrmUitvoeren.h"

#include <functional>

class KnopEdit;
class QComboBox;

class TFrmUitvoerenInlezenBankafschriften : public TFrmUitvoeren {
    Q_OBJECT
public:
    explicit TFrmUitvoerenInlezenBankafschriften(QWidget *parent = nullptr);

    QComboBox *ComboBoxKodeBank = nullptr;
    KnopEdit *RzButtonEditBestandsnaam = nullptr;

    void ButtonOKClick();
    // The file dialog of the name's button; tests replace it.
    std::function<QString(const QString &map)> kiesBestand;
    // Shows the run's report in a window that scrolls (TFrmVerslagInlezenBankafschriften).
    std::function<void(const QString &verslag)> toonVerslag;

private:
    void RzButtonEditBestandsnaamButtonClick();
};

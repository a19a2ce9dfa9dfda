#pragma once
// "Onderhoud rekeningnummers algemeen": the counter accounts that always book on one
// ledger account (a rent, a telephone company), with whether that account is used
// even when earlier lines of the counter account went elsewhere ("Forceren:"),
// whether the take-over may create it ("Automatisch aanmaken:") and whether journal
// entry marks the lines ("Markeren in journaal:"). The search goes to the first
// description beginning with the text, or to the account number typed.

#include "common/ui/FrmOnderhoud.h"

class KeuzeCombo;
class QCheckBox;
class QLineEdit;
class VeldBinding;

class TFrmOnderhoudRekeningnummersAlgemeen : public TFrmOnderhoud {
    Q_OBJECT
public:
    explicit TFrmOnderhoudRekeningnummersAlgemeen(QWidget *parent = nullptr);
    ~TFrmOnderhoudRekeningnummersAlgemeen() override;

    QLineEdit *DBEditRekeningnummer = nullptr;
    QLineEdit *DBEditOmschrijving = nullptr;
    QLineEdit *DBEditGrootboekrekening = nullptr;
    QLineEdit *DBEditGrootboekNaam = nullptr;
    KeuzeCombo *JvDBComboBoxRekeningSoort = nullptr;
    QCheckBox *DBCheckBoxForceren = nullptr;
    QCheckBox *DBCheckBoxAutomatischAanmaken = nullptr;
    QCheckBox *DBCheckBoxMarkeren = nullptr;
    QLineEdit *DBEditIBAN = nullptr;
    QLineEdit *DBEditBIC = nullptr;

    void DBEditRekeningnummerExit();
    void DBEditIBANExit();
    void DBEditBICExit();

protected:
    void SpdBZoekenClick() override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    VeldBinding *m_binding = nullptr;
};

#pragma once
// The conversion dialog of the statement database's gate (BankafschriftenConversie.h):
// it shows the database and the empty template to convert with, converts once on
// "OK" with its status and progress, and then offers "&Sluiten".

#include "common/ui/FrmUitvoeren.h"

class BankafschriftenConversie;
class KnopEdit;
class QLineEdit;

class TFrmUitvoerenConversieBankafschriftenDatabase : public TFrmUitvoeren {
    Q_OBJECT
public:
    TFrmUitvoerenConversieBankafschriftenDatabase(BankafschriftenConversie &conversie, QWidget *parent = nullptr);

    QLineEdit *EditBestand = nullptr;
    KnopEdit *RzButtonEditBestandLeeg = nullptr;

    void ButtonOKClick();
    bool ConversieGelukt() const;

private:
    void kiesSjabloon();

    BankafschriftenConversie &m_conversie;
};

// The gate with this dialog, as the start-up runs it: true when the database may be
// opened (it is of the current layout, or was converted now).
bool BankafschriftenVersieControlerenMetDialoog(const QString &bestand);

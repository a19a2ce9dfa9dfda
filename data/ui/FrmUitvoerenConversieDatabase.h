#pragma once
// The conversion dialog of the version gate: an older bookkeeping must be converted
// to the current layout before it can be opened. It shows the file and the empty
// template to convert with (which the user may choose), runs the conversion once on
// "OK" with its status text and progress, and then offers "&Sluiten".

#include "common/ui/FrmUitvoeren.h"

class DatabaseConversie;
class KnopEdit;
class QLineEdit;

class TFrmUitvoerenConversieDatabase : public TFrmUitvoeren {
    Q_OBJECT
public:
    TFrmUitvoerenConversieDatabase(DatabaseConversie &conversie, QWidget *parent = nullptr);

    QLineEdit *EditBestand = nullptr;
    KnopEdit *RzButtonEditKalvorLeeg = nullptr;

    void ButtonOKClick();

private:
    void kiesSjabloon();

    DatabaseConversie &m_conversie;
};

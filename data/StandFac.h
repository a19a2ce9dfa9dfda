#pragma once
// The invoicing control record that the bookkeeping shares with a sibling invoicing
// program: this program uses its payment terms and bank settings.

#include "platform/db/Tabel.h"

#include <QObject>

class TStandFac : public QObject {
    Q_OBJECT
public:
    TStandFac();

    Tabel TableFCtr; // FactuurControlebestand

private:
    bool TableFCtrBeforePost(Tabel &t);
};

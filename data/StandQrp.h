#pragma once
// Second cursors on eleven master tables, so a screen can look up or list rows of
// a table while the data module's own cursor on it is being edited.

#include "platform/db/Tabel.h"

#include <QObject>

class TStandQrp : public QObject {
    Q_OBJECT
public:
    TStandQrp();

    Tabel TableKGrb;  // Grootboekrekeningen
    Tabel TableKCtr;  // Controlebestand
    Tabel TableKKstP; // Kostenplaatsen
    Tabel TableKRes;  // Resultaatgroepen
    Tabel TableKDeb;  // Debiteuren
    Tabel TableKCre;  // Crediteuren
    Tabel TableKDag;  // Dagboeken
    Tabel TableKSub;  // Subtotalen
    Tabel TableKBud;  // Budgetten
    Tabel TableKKstS; // Kostensoorten
    Tabel TableKAfsG; // AfschrijvingGroepen

    QList<Tabel *> tabellen();
    void sluitAlle();
};

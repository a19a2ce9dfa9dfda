#pragma once
// "Grootboekmutaties": the mutation list of one account over the periods of the
// overview it was opened from (column balance or budget view), with its balance
// below ("Saldo: 1.234,56") and the document menu on the document column.
//
//   TFrmBekGrbKolMut d(this);
//   d.Openen({rekening, perioden, Hoofdscherm().VolgordeGrbMut, journalen}, journaal, u"1.234,56"_s);
//   d.exec();

#include "common/ui/FrmBekijken.h"
#include "reports/GrbMutatieLijst.h"

class MutatieLijstRaster;
class QLabel;

class TFrmBekGrbKolMut : public TFrmBekijken {
    Q_OBJECT
public:
    explicit TFrmBekGrbKolMut(QWidget *parent = nullptr);

    MutatieLijstRaster *DBGridGrbMut = nullptr;
    QLabel *LabelSaldo = nullptr;

    // Fills the list of the account; false (and nothing shown) when the account
    // does not exist. saldoTekst is the overview's balance cell ("" gives "0,00").
    bool Openen(const GrbMutatieLijstParameters &p, const JournaalRegels *journaal, const QString &saldoTekst);
};

// Opens the dialog on the account modally, when it exists.
void ToonGrootboekmutaties(QWidget *ouder, const GrbMutatieLijstParameters &p, const JournaalRegels *journaal,
                           const QString &saldoTekst);

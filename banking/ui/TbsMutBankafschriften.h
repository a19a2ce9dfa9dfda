#pragma once
// "Inlezen elektronische bankafschriften": the entrance to the statement database.
// It lists the bank accounts with statements in a date range (of this bookkeeping's
// day books, or of all bookkeepings), reads statement files, shows an account's
// statements (double click) and maintains the general account-number list.

#include "common/ui/TabSheetForm.h"

class DatumEdit;
class DBRaster;
class QComboBox;
class QToolButton;

class TTbsMutBankafschriften : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsMutBankafschriften(QWidget *parent = nullptr);
    void FormClose() override;

    QComboBox *ComboBoxKeuzeBoekhouding = nullptr; // "Deze boekhouding", "Alle boekhoudingen"
    DatumEdit *JvDateEditDatumVan = nullptr;
    DatumEdit *JvDateEditDatumTm = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBInlezenAfschrift = nullptr;
    QToolButton *SpdBOnderhoudRA = nullptr;
    DBRaster *DBGridBankrekeningen = nullptr;

    void SpdBZoekenClick();
    void SpdBInlezenAfschriftClick();
    void SpdBOnderhoudRAClick();
    void DBGridBankrekeningenDblClick();
};

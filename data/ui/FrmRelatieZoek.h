#pragma once
// The search dialogs of the debtor and creditor tabs: a part of the name, address,
// postcode, town or attention line, chosen under "Zoeken op:". "Zoeken" lists the
// relations that match (obsolete ones too); a double click on a row puts the tab's
// cursor (Debiteuren or Crediteuren of TStandJet) on that relation and closes.

#include "common/RelatieZoeken.h"
#include "common/ui/FrmOnderhoud.h"
#include "platform/db/Query.h"

class DBRaster;
class QListWidget;

class TFrmRelatieZoek : public TFrmOnderhoud {
    Q_OBJECT
public:
    QListWidget *ListBoxZoekenOp = nullptr;
    DBRaster *DBGrid = nullptr;
    Query QueryZoek;

    RelatieZoekKeuze keuze() const;
    // Runs the search; a failing query throws EDAOError.
    void Zoeken();
    void SpdBZoekenClick() override;
    // The double click: positions the relation cursor and closes; false without a row.
    bool RijKiezen();

protected:
    TFrmRelatieZoek(bool debiteuren, QWidget *parent);
    void done(int resultaat) override;

private:
    bool m_debiteuren;
};

class TFrmDebiteurZoek : public TFrmRelatieZoek {
    Q_OBJECT
public:
    explicit TFrmDebiteurZoek(QWidget *parent = nullptr);
};

class TFrmCrediteurZoek : public TFrmRelatieZoek {
    Q_OBJECT
public:
    explicit TFrmCrediteurZoek(QWidget *parent = nullptr);
};

#pragma once
// The cost centres tab "Kostenp&laatsen": name, obsolete mark, a budget per cost
// type, a budget code, and the distribution key by which the cost-centre
// distribution spreads the balance of one ledger account over up to 24 cost
// centres (a percentage each, at most 100 in all) with a remainder centre. The
// centres are chosen from the second cursor on the cost centres, so another
// centre can be picked while this one is being edited.

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastKostenplaats : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastKostenplaats(QWidget *parent = nullptr);
    void FormClose() override;
    void SpdPrintClick() override;

private:
    void DBCheckBoxVervallenExit();

    bool m_tweedeCursorGeopend = false;
};

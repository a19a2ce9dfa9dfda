#pragma once
// The result groups tab "&Resultaatgroepen": the groups of the result overview,
// each optionally pointing to the group it is a percentage of and the group it
// counts into. Both are chosen from the result groups themselves, through the
// second cursor, which the table rules refresh after every post, so a group just
// saved can be chosen at once.

#include "masterdata/ui/TbsVastVelden.h"

class TTbsVastResultaatgroep : public TTbsVastVelden {
    Q_OBJECT
public:
    explicit TTbsVastResultaatgroep(QWidget *parent = nullptr);
    void FormClose() override;
    void SpdPrintClick() override;

private:
    bool m_tweedeCursorGeopend = false;
};

#pragma once
// "Systeembeheer: Conversie grootboek", shown only in the special mode: the open
// bookkeeping copied into a new file with its accounts and day books renumbered
// (exchange/ConversieGrootboek.h).

#include "common/ui/TabSheetForm.h"
#include "exchange/ConversieGrootboek.h"

#include <optional>

class KnopEdit;
class QCheckBox;
class QPushButton;
class StatusVerwerking;

class TTbsSysteemConvGrb : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemConvGrb(QWidget *parent = nullptr);

    KnopEdit *RzButtonEditKalvorLeeg = nullptr;
    KnopEdit *RzButtonEditBestandNieuw = nullptr;
    QCheckBox *CheckBoxGrootboek = nullptr;
    QCheckBox *CheckBoxDagboek = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    void ButtonStartClick();
    std::optional<ConversieUitkomst> uitkomst() const { return m_uitkomst; }

private:
    void kiesBestand(KnopEdit *edit, const QString &filter, bool opslaan);

    std::optional<ConversieUitkomst> m_uitkomst;
};

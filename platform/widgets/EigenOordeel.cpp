/*
 * Checks a field's text through three callbacks (test, message, selection): controleer tells a
 * refused text at once, while laterMelden queues naVerlaten on the field so the report follows the
 * focus change; m_melden ties the two so one leave is told only once.
 */
#include "platform/widgets/EigenOordeel.h"

#include "platform/meldingen/MeldingAfhandeling.h"

#include <QWidget>
#include <utility>

EigenOordeel::EigenOordeel(QWidget *veld, std::function<bool()> geldig, std::function<QString()> melding,
                           std::function<void()> selecteren)
    : m_veld(veld), m_geldig(std::move(geldig)), m_melding(std::move(melding)), m_selecteren(std::move(selecteren))
{
}

bool EigenOordeel::controleer()
{
    if (m_geldig())
        return true;
    // This report is also the one of a leave not yet told.
    m_melden = false;
    ToonMelding(m_melding());
    m_veld->setFocus(Qt::OtherFocusReason);
    m_selecteren();
    return false;
}

void EigenOordeel::verlaten(int reden)
{
    if (reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason || reden == Qt::MouseFocusReason
        || reden == Qt::ShortcutFocusReason)
        laterMelden();
}

void EigenOordeel::laterMelden()
{
    if (m_geldig())
        return;
    m_melden = true;
    QMetaObject::invokeMethod(m_veld, [this] { naVerlaten(); }, Qt::QueuedConnection);
}

void EigenOordeel::naVerlaten()
{
    // Dropped when controleer already told it, the focus is back on the field, the text became
    // valid, or the field is hidden or disabled.
    if (!std::exchange(m_melden, false) || m_veld->hasFocus() || m_geldig() || !m_veld->isVisible()
        || !m_veld->isEnabled())
        return;
    controleer();
}

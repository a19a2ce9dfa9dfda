/*
 * Maps every step, and the rows inside it, onto one bar of aantal × Schaal units. operator()
 * starts a step. rijen hands out this object as the Voortgang that the rows report to through
 * positie.
 */
#include "common/Stappen.h"

#include <algorithm>

void Stappen::operator()(const QString &tekst)
{
    if (!m_voortgang)
        return;
    m_deel = 0;
    m_delen = 1;
    m_voortgang->status(tekst);
    // The step is shown before the increment, so the first step starts the bar at 0.
    m_voortgang->positie(m_stap++ * Schaal, m_aantal * Schaal);
}

void Stappen::klaar(const QString &tekst)
{
    if (!m_voortgang)
        return;
    m_voortgang->positie(m_aantal * Schaal, m_aantal * Schaal);
    m_voortgang->status(tekst);
}

void Stappen::toonStatus(const QString &tekst)
{
    if (m_voortgang)
        m_voortgang->status(tekst);
}

Voortgang *Stappen::rijen(int deel, int delen)
{
    m_delen = std::max(delen, 1);
    m_deel = std::clamp(deel, 0, m_delen - 1);
    return m_voortgang ? this : nullptr;
}

void Stappen::positie(int waarde, int maximum)
{
    if (!m_voortgang || maximum <= 0)
        return;
    // Example: aantal 13, step 9 (m_stap is 9), part 1 of 2, 50 of 100 rows: begin 8000+500,
    // binnen 50000/200 = 250, bar 8750 of 13000.
    const qint64 begin = qint64(std::max(0, m_stap - 1)) * Schaal + qint64(m_deel) * Schaal / m_delen;
    const qint64 binnen = qint64(std::clamp(waarde, 0, maximum)) * Schaal / (qint64(maximum) * m_delen);
    m_voortgang->positie(int(begin + binnen), m_aantal * Schaal);
}

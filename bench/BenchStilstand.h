#pragma once
// How long the window cannot repaint while work runs. Every pass of the loop in which
// it could - the loop itself, a long run's pass, a pass of a wait for another
// workstation, which only paints - is a tick (support/Paskijker.h); each gap between
// two ticks is reported with the processor time the thread had in it (on a busy
// machine a gap much longer than that is time the system gave to others). In the
// idle loop a tick comes every 5 ms.
//
//   Stilstandmeter meter([&](qint64 ns, qint64 rekenNs) { ... });
//   werk();
//   meter.stop();   // the last gap; meter.langsteNs() the longest

#include "support/Paskijker.h"

#include <QElapsedTimer>
#include <functional>
#include <time.h>

inline qint64 rekentijdNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

class Stilstandmeter {
public:
    using Gat = std::function<void(qint64 ns, qint64 rekenNs)>;
    explicit Stilstandmeter(Gat gat = {}) : m_gat(std::move(gat))
    {
        m_klok.start();
        m_vorigeRekentijd = rekentijdNs();
        m_kijker.zetActie([this](int) { tik(); });
    }
    // Counts the gap up to now and stops.
    void stop()
    {
        tik();
        m_kijker.zetActie({});
    }
    qint64 langsteNs() const { return m_langste; }
    qint64 langsteRekenNs() const { return m_langsteReken; }
    qint64 duurNs() const { return m_vorige; }

private:
    void tik()
    {
        const qint64 nu = m_klok.nsecsElapsed();
        const qint64 rekentijd = rekentijdNs();
        if (nu - m_vorige > m_langste) {
            m_langste = nu - m_vorige;
            m_langsteReken = rekentijd - m_vorigeRekentijd;
        }
        if (m_gat)
            m_gat(nu - m_vorige, rekentijd - m_vorigeRekentijd);
        m_vorige = nu;
        m_vorigeRekentijd = rekentijd;
    }

    Gat m_gat;
    Paskijker m_kijker{{}, true};
    QElapsedTimer m_klok;
    qint64 m_vorige = 0;
    qint64 m_vorigeRekentijd = 0;
    qint64 m_langste = 0;
    qint64 m_langsteReken = 0;
};

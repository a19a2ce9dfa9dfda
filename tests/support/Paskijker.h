#pragma once
// Code that runs at each pass of the loop that work makes - a long run's pass, a pass
// of a wait for another workstation, which delivers what painting needs and nothing
// else - or, with `overal`, wherever the window could repaint, the loop itself too.
// The watcher keeps an update request posted to itself - what a pass of a wait
// delivers - so a test can act while the window waits, as the window system would (a
// key typed, another window activated), and count the passes. In the loop itself it
// posts its next request from a short timer, so an idle loop still sleeps; opnieuw()
// posts it at once, before a command that will wait is started from the loop.
//
//   Paskijker kijker([&](int pas) { if (pas == 3) ander.loslaten(); });
//   v.voerUit(u"INSERT ..."_s);   // waits; each pass calls the watcher

#include "platform/lus/BerichtenDoorlaten.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <functional>

class Paskijker : public QObject {
public:
    using Actie = std::function<void(int pas)>;

    explicit Paskijker(Actie actie = {}, bool overal = false) : m_actie(std::move(actie)), m_overal(overal)
    {
        m_later.setSingleShot(true);
        QObject::connect(&m_later, &QTimer::timeout, this, [this] { opnieuw(); });
        opnieuw();
    }

    void zetActie(Actie actie) { m_actie = std::move(actie); }
    int passen() const { return m_passen; }

    void opnieuw()
    {
        if (m_gepost)
            return;
        m_gepost = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::UpdateRequest)
            return QObject::event(e);
        m_gepost = false;
        const bool inWerk = RunBezig();
        // The next request first: what the action throws stops no pass.
        if (inWerk)
            opnieuw();
        else
            m_later.start(5);
        if (inWerk || m_overal) {
            ++m_passen;
            if (m_actie)
                m_actie(m_passen);
        }
        return true;
    }

private:
    Actie m_actie;
    bool m_overal;
    QTimer m_later;
    int m_passen = 0;
    bool m_gepost = false;
};

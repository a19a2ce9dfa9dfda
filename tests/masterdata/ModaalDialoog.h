#pragma once
// Drives the next modal dialog of class T in a test: as soon as it shows, `doe`
// gets it (and closes it, with a choice or a cancel). A dialog that never shows
// leaves `doe` uncalled, which the test then notices; the timer gives up after a
// few seconds so nothing hangs.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

template <typename T> std::shared_ptr<bool> BijModaal(std::function<void(T *)> doe)
{
    auto gedaan = std::make_shared<bool>(false);
    auto *timer = new QTimer;
    auto pogingen = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, doe, gedaan, pogingen] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *gedaan = true;
            doe(d);
        } else if (++*pogingen > 1000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return gedaan;
}

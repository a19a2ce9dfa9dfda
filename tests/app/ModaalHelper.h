#pragma once
// Drives the next modal dialog of a test: waits until it shows, hands it to `doe`
// and, should it still be open long after, rejects it so a wrong answer fails the
// test instead of hanging it.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

class ModaalBestuurder : public QObject {
public:
    explicit ModaalBestuurder(std::function<void(QWidget *)> doe) : m_doe(std::move(doe))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { stap(); });
        m_timer.start();
    }

    bool gedaan = false;
    bool bleefOpen = false;

private:
    void stap()
    {
        QWidget *modaal = QApplication::activeModalWidget();
        if (!gedaan) {
            if (!modaal || !modaal->isVisible())
                return;
            gedaan = true;
            m_dialoog = modaal;
            m_doe(modaal);
            return;
        }
        if (++m_wachten > 300) {
            m_timer.stop();
            if (modaal && modaal == m_dialoog) {
                bleefOpen = true;
                if (auto *d = qobject_cast<QDialog *>(modaal))
                    d->reject();
                else
                    modaal->close();
            }
        }
    }

    std::function<void(QWidget *)> m_doe;
    QTimer m_timer;
    QWidget *m_dialoog = nullptr;
    int m_wachten = 0;
};

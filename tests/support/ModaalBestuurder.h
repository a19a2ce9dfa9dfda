#pragma once
// Drives the modal dialogs a test opens. A dialog's exec() blocks the test, so a
// timer looks for the dialog while it runs and hands it to the test's `doe`,
// which answers it as a user would (a key, a click, a choice). Should the dialog
// still be open long after, it is rejected, so a wrong answer fails the test
// instead of hanging it. A box of the program that appeared while keys were being typed
// takes only Return, Escape (once the keys pause) or a click (BoxTegenVooruittypen): the
// driver answers once the keys paused, as a user reads the box before answering it, and
// `doe` answers such a box as a user would, never by a letter or a space.
//
//   ModaalBestuurder bestuurder([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
//   VraagJaNee(...);                     // the dialog shows and is answered
//   QVERIFY(bestuurder.gedaan && !bestuurder.bleefOpen);
//
//   auto gekozen = BijModaal<TFrmSelectieGrbNummer>([](TFrmSelectieGrbNummer *d) { d->ButtonSelecteren->click(); });

#include "platform/lus/BerichtenDoorlaten.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class ModaalBestuurder : public QObject {
public:
    // `geduld`: ticks of 10 ms the dialog may stay open after `doe` before it is rejected.
    explicit ModaalBestuurder(std::function<void(QWidget *)> doe, int geduld = 300) : m_doe(std::move(doe)), m_geduld(geduld)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { stap(); });
        m_timer.start();
    }

    // Only a modal widget this accepts is driven; others are passed over.
    std::function<bool(QWidget *)> past;
    // Ticks to wait for the dialog before giving up; 0: as long as the driver lives.
    int wachten = 0;
    // Called once the driver has stopped.
    std::function<void()> klaar;

    bool gedaan = false;
    bool bleefOpen = false;
    // The dialog's title and its message (a message box's text or the label LabelMelding).
    QString titel;
    QString tekst;

private:
    void stap()
    {
        QWidget *modaal = QApplication::activeModalWidget();
        if (!gedaan) {
            if (modaal && modaal->isVisible() && (!past || past(modaal)) && BoxNeemtToetsAan()) {
                gedaan = true;
                m_dialoog = modaal;
                titel = modaal->windowTitle();
                if (auto *box = qobject_cast<QMessageBox *>(modaal))
                    tekst = box->text();
                else if (auto *label = modaal->findChild<QLabel *>(QStringLiteral("LabelMelding")))
                    tekst = label->text();
                m_doe(modaal);
            } else if (wachten > 0 && ++m_tikken > wachten) {
                stop();
            }
            return;
        }
        if (++m_wachtenNa > m_geduld) {
            if (modaal && modaal == m_dialoog) {
                bleefOpen = true;
                if (auto *d = qobject_cast<QDialog *>(modaal))
                    d->reject();
                else
                    modaal->close();
            }
            stop();
        }
    }

    void stop()
    {
        m_timer.stop();
        if (klaar)
            klaar();
    }

    std::function<void(QWidget *)> m_doe;
    int m_geduld;
    QTimer m_timer;
    QPointer<QWidget> m_dialoog;
    int m_tikken = 0;
    int m_wachtenNa = 0;
};

// Drives the next modal dialog of class T (other modal widgets are passed over)
// without a driver object to keep: the answer tells whether the dialog came. When
// none shows within 5 s the driver gives up, so it never takes a later one.
template <typename T> std::shared_ptr<bool> BijModaal(std::function<void(T *)> doe)
{
    auto gedaan = std::make_shared<bool>(false);
    auto *bestuurder = new ModaalBestuurder([doe, gedaan](QWidget *d) {
        *gedaan = true;
        doe(static_cast<T *>(d));
    });
    bestuurder->past = [](QWidget *d) { return qobject_cast<T *>(d) != nullptr; };
    bestuurder->wachten = 500;
    bestuurder->klaar = [bestuurder] { bestuurder->deleteLater(); };
    return gedaan;
}

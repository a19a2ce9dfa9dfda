#include "platform/lus/BerichtenDoorlaten.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// Drops what would be a command: the pass is only for painting. A dialog that opens
// within the pass (a message from a timer) is answered as usual: its modality keeps
// the other windows out.
class Afscherming : public QObject {
public:
    QWindow *modaalBijBegin = nullptr;

    bool eventFilter(QObject *doel, QEvent *e) override
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::modalWindow() != modaalBijBegin)
            return QObject::eventFilter(doel, e);
        switch (e->type()) {
        case QEvent::Close:
            e->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return QObject::eventFilter(doel, e);
        }
    }
};

struct Lus {
    QElapsedTimer klok;           // since the last pass or the first call of this stretch
    bool stukBegonnen = false;    // a stretch of work is under way
    bool inPas = false;
    bool aanwijzerGezet = false;
    bool gekoppeld = false;
    Afscherming afscherming;
    Werkweergave weergave;
    struct {
        QString tekst;
        qint64 waarde = 0;
        qint64 maximum = 0;
        bool nieuw = false;
        bool getoond = false;
    } werk;

    // The program waits for the user again: the next call begins a new stretch.
    void wachtOpGebruiker()
    {
        stukBegonnen = false;
        if (aanwijzerGezet) {
            aanwijzerGezet = false;
            QGuiApplication::restoreOverrideCursor();
        }
        werk.nieuw = false;
        if (werk.getoond) {
            werk.getoond = false;
            if (weergave)
                weergave(QString(), 0, 0);
        }
    }

    void werkTonen()
    {
        if (!werk.nieuw)
            return;
        werk.nieuw = false;
        werk.getoond = true;
        if (weergave)
            weergave(werk.tekst, werk.waarde, werk.maximum);
    }
};

Lus &lus()
{
    static Lus l;
    return l;
}

} // namespace

bool RunBezig()
{
    return lus().inPas;
}

void BerichtenDoorlaten(bool nu)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    Lus &l = lus();
    if (l.inPas)
        return;
    if (!l.gekoppeld) {
        if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(app->thread())) {
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, app, [] { lus().wachtOpGebruiker(); });
            l.gekoppeld = true;
        }
    }
    if (!l.stukBegonnen) {
        l.stukBegonnen = true;
        l.klok.start();
        if (!nu)
            return;
    } else if (!nu && l.klok.elapsed() < TussenpoosMs) {
        return;
    }

    l.werkTonen();
    if (!l.aanwijzerGezet && qobject_cast<QGuiApplication *>(app)) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        l.aanwijzerGezet = true;
    }
    struct Pas {
        Lus &l;
        QCoreApplication *app;
        Pas(Lus &lus, QCoreApplication *a) : l(lus), app(a)
        {
            l.inPas = true;
            l.afscherming.modaalBijBegin = qobject_cast<QGuiApplication *>(app) ? QGuiApplication::modalWindow() : nullptr;
            app->installEventFilter(&l.afscherming);
        }
        ~Pas()
        {
            app->removeEventFilter(&l.afscherming);
            l.inPas = false;
            l.klok.start();
        }
    } pas(l, app);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WerkVoortgang(const QString &tekst, qint64 waarde, qint64 maximum)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    Lus &l = lus();
    l.werk.tekst = tekst;
    l.werk.waarde = waarde;
    l.werk.maximum = maximum;
    l.werk.nieuw = true;
    BerichtenDoorlaten();
}

void InstalleerWerkweergave(Werkweergave weergave)
{
    lus().weergave = std::move(weergave);
}

void NaastDeLus(const std::function<void()> &werk)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || lus().inPas) {
        werk();
        return;
    }
    std::mutex m;
    std::condition_variable klaarSein;
    bool klaar = false;
    std::exception_ptr fout;
    std::thread draad([&] {
        try {
            werk();
        } catch (...) {
            fout = std::current_exception();
        }
        const std::lock_guard<std::mutex> slot(m);
        klaar = true;
        klaarSein.notify_one();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> slot(m);
            if (klaarSein.wait_for(slot, std::chrono::milliseconds(10), [&] { return klaar; }))
                break;
        }
        BerichtenDoorlaten();
    }
    draad.join();
    if (fout)
        std::rethrow_exception(fout);
}

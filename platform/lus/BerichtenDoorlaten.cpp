#include "platform/lus/BerichtenDoorlaten.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

bool isInvoer(QEvent::Type soort)
{
    switch (soort) {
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
        return false;
    }
}

// Drops what would be a command: the pass is only for painting. A dialog that opens
// within the pass (a message from a timer) is answered as usual: its modality keeps
// the other windows out. Input to a button of KnopTijdensPas gets through: the window
// hands it on, and only that button takes it.
class Afscherming : public QObject {
public:
    QWindow *modaalBijBegin = nullptr;
    QPointer<QObject> knop;
    QPointer<QWindow> knopVenster;

    bool eventFilter(QObject *doel, QEvent *e) override
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::modalWindow() != modaalBijBegin)
            return QObject::eventFilter(doel, e);
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        if (!isInvoer(e->type()))
            return QObject::eventFilter(doel, e);
        const bool naarKnop = knop && e->type() != QEvent::Shortcut
            && (doel == knop.data() || (knopVenster && doel == knopVenster.data()));
        return naarKnop ? QObject::eventFilter(doel, e) : true;
    }
};

// What came while a wait ran out is dropped: keys and clicks that were queued when
// the refusal came, so the refusal is not answered by a key typed before it was
// shown. Posted input goes before the first mark; the window system's input of the
// same round before the second. Of close requests only the posted ones go: the
// window system delivers the program's own closes (a box done with) as spontaneous
// as the user's, and a window a box blocks gets no close request of the user anyway.
class Weggooier : public QObject {
public:
    static constexpr QEvent::Type Merk = QEvent::Type(QEvent::User + 938);
    int merken = 0; // marks still to come

    void begin()
    {
        if (merken == 0)
            QCoreApplication::instance()->installEventFilter(this);
        merken = 2;
        QCoreApplication::removePostedEvents(nullptr, QEvent::Close);
        QCoreApplication::postEvent(this, new QEvent(Merk));
    }

    bool event(QEvent *e) override
    {
        if (e->type() != Merk)
            return QObject::event(e);
        if (--merken > 0)
            QCoreApplication::postEvent(this, new QEvent(Merk));
        else
            QCoreApplication::instance()->removeEventFilter(this);
        return true;
    }

    bool eventFilter(QObject *doel, QEvent *e) override
    {
        if (merken > 0 && isInvoer(e->type())) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(doel, e);
    }
};

using Klok = std::chrono::steady_clock;

qint64 nuMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Klok::now().time_since_epoch()).count();
}

struct Weergegeven {
    QString tekst;
    qint64 waarde = 0;
    qint64 maximum = 0;
    bool operator==(const Weergegeven &) const = default;
};

struct Lus {
    QElapsedTimer klok;           // since the last pass or the first call of this stretch
    bool stukBegonnen = false;    // a stretch of work is under way
    bool inPas = false;
    bool aanwijzerGezet = false;
    bool gekoppeld = false;
    int wachtDiepte = 0;          // waits of the window's thread, one inside another
    bool tekenen = false;         // a wait's pass paints
    bool naastBezig = false;      // NaastDeLus runs
    std::atomic<qint64> naastWachtMs{0}; // when the work beside the loop last waited
    quint64 opdracht = 0;
    int zelfdeOpdracht = 0;       // ZelfdeOpdracht objects that live
    Afscherming afscherming;
    Weggooier weggooier;
    Werkweergave weergave;
    struct {
        QString tekst;
        qint64 waarde = 0;
        qint64 maximum = 0;
        bool actief = false;
    } werk;
    Weergegeven getoond;

    // The program waits for the user again: the next call begins a new stretch.
    void wachtOpGebruiker()
    {
        if (zelfdeOpdracht == 0)
            ++opdracht;
        stukBegonnen = false;
        if (aanwijzerGezet) {
            aanwijzerGezet = false;
            QGuiApplication::restoreOverrideCursor();
        }
        werk.actief = false;
        toon(Weergegeven{});
    }

    void toon(const Weergegeven &nu)
    {
        if (nu == getoond)
            return;
        getoond = nu;
        if (weergave)
            weergave(nu.tekst, nu.waarde, nu.maximum);
    }

    // What the pass shows: a wait, else the work's own text.
    void tonen()
    {
        const bool naastWacht = naastBezig && nuMs() - naastWachtMs.load() < 2 * TussenpoosMs;
        if (wachtDiepte > 0 || naastWacht)
            toon(Weergegeven{WachtTekst(), 0, 0});
        else if (werk.actief)
            toon(Weergegeven{werk.tekst, werk.waarde, werk.maximum});
        else
            toon(Weergegeven{});
    }
};

Lus &lus()
{
    static Lus l;
    return l;
}

thread_local bool t_naastDeLus = false;

void koppel()
{
    Lus &l = lus();
    if (l.gekoppeld)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(app->thread())) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, app, [] { lus().wachtOpGebruiker(); });
        l.gekoppeld = true;
    }
}

} // namespace

bool OpVensterdraad()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool RunBezig()
{
    return lus().inPas;
}

namespace {

// Whether a pass is due: TussenpoosMs after the last one, or after the first call of
// this stretch of work; with nu at once.
bool pasNodig(Lus &l, bool nu)
{
    koppel();
    if (!l.stukBegonnen) {
        l.stukBegonnen = true;
        l.klok.start();
        return nu;
    }
    return nu || l.klok.elapsed() >= TussenpoosMs;
}

// What every pass shows: the wait or the work, and the busy cursor.
void bijPas(Lus &l, QCoreApplication *app)
{
    l.tonen();
    if (!l.aanwijzerGezet && qobject_cast<QGuiApplication *>(app)) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        l.aanwijzerGezet = true;
    }
}

} // namespace

void BerichtenDoorlaten(bool nu)
{
    if (!OpVensterdraad())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    Lus &l = lus();
    if (l.inPas || !pasNodig(l, nu))
        return;
    bijPas(l, app);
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
    if (!OpVensterdraad())
        return;
    Lus &l = lus();
    l.werk.tekst = tekst;
    l.werk.waarde = waarde;
    l.werk.maximum = maximum;
    l.werk.actief = true;
    BerichtenDoorlaten();
}

void InstalleerWerkweergave(Werkweergave weergave)
{
    lus().weergave = std::move(weergave);
    lus().getoond = Weergegeven{};
}

QString WachtTekst()
{
    return QStringLiteral("Wachten op een andere werkplek ...");
}

void WachtStap()
{
    Lus &l = lus();
    if (!OpVensterdraad()) {
        l.naastWachtMs.store(nuMs());
        return;
    }
    // A wait that begins while a wait's pass paints (a view reading) cannot paint again
    // before that paint is done.
    if (l.tekenen)
        return;
    ++l.wachtDiepte;
    const auto uit = qScopeGuard([&l] { --l.wachtDiepte; });
    if (!pasNodig(l, false))
        return;
    QCoreApplication *app = QCoreApplication::instance();
    bijPas(l, app);
    // Only what painting needs: every other posted event (a queued call, a key, a click,
    // a close request), the window system's input and its activation and focus changes,
    // and every timer stay where they are until the wait is over, as for a window that
    // stood still.
    const bool inPas = l.inPas;
    l.inPas = true;
    l.tekenen = true;
    const auto terug = qScopeGuard([&l, inPas] {
        l.tekenen = false;
        l.inPas = inPas;
        l.klok.start();
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

bool WachtBezig()
{
    return OpVensterdraad() && lus().wachtDiepte > 0;
}

void WachtGeweigerd()
{
    if (OpVensterdraad())
        lus().weggooier.begin();
}

bool NaastDeLusDraad()
{
    return t_naastDeLus;
}

quint64 Opdrachtnummer()
{
    if (OpVensterdraad())
        koppel();
    return lus().opdracht;
}

void NaastDeLus(const std::function<void()> &werk)
{
    NaastDeLusMetTussendoor(werk, {});
}

void NaastDeLusMetTussendoor(const std::function<void()> &werk, const std::function<void()> &tussendoor)
{
    if (!OpVensterdraad() || lus().inPas) {
        werk();
        return;
    }
    Lus &l = lus();
    std::mutex m;
    std::condition_variable klaarSein;
    bool klaar = false;
    std::exception_ptr fout;
    l.naastBezig = true;
    const auto terug = qScopeGuard([&l] { l.naastBezig = false; });
    std::thread draad([&] {
        t_naastDeLus = true;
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
        if (tussendoor)
            tussendoor();
        BerichtenDoorlaten();
    }
    draad.join();
    if (tussendoor)
        tussendoor();
    if (fout)
        std::rethrow_exception(fout);
}

ZelfdeOpdracht::ZelfdeOpdracht()
{
    ++lus().zelfdeOpdracht;
}

ZelfdeOpdracht::~ZelfdeOpdracht()
{
    --lus().zelfdeOpdracht;
}

KnopTijdensPas::KnopTijdensPas(QObject *knop, QWindow *venster)
{
    lus().afscherming.knop = knop;
    lus().afscherming.knopVenster = venster;
}

KnopTijdensPas::~KnopTijdensPas()
{
    lus().afscherming.knop = nullptr;
    lus().afscherming.knopVenster = nullptr;
}

#include "platform/lus/BerichtenDoorlaten.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegion>
#include <QScopeGuard>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// What a pass of the loop does with each kind of event. The one place that says it:
//  - a pass of a wait of the window's thread (WachtStap) paints what the window shows,
//    the parts another program uncovered too, and holds everything else for the end of
//    the wait, as for a window that stood still;
//  - a pass of a long run (BerichtenDoorlaten, also between the checks of NaastDeLus)
//    lets the loop run but takes no command: input and close requests are dropped;
//  - when a wait of the window's thread runs out (WachtGeweigerd), what came before the
//    refusal and would answer it is dropped;
//  - a box that appeared while the user was typing (BoxTegenVooruittypen) is answered on
//    purpose only: by Return, Enter or Escape once the keys have paused, or by the mouse
//    at once. Every other key is dropped for as long as it shows, also after a pause: a
//    letter, digit or space, Alt with a letter (a button's mnemonic), and Tab and the
//    arrows, so the typing does not move the focus to another button either.
enum class Soort {
    Tekenen,     // the layout and update requests of widgets
    Blootleggen, // the window system shows a part of a window again
    Venstervorm, // the window system moves or resizes a window, or changes its state
    Toets,       // keys, shortcuts, input-method text
    Antwoord,    // Return, Enter or Escape pressed without a modifier (soortVan of the event)
    Invoer,      // clicks, wheel turns, touches, drops, context menus
    Sluiten,     // a request to close a window
    Activering,  // focus and activation changes
    Oproep,      // queued calls, and every posted event not named here
    Timer,
};
enum class Doen {
    Bezorgen,
    Vasthouden,
    Weggooien,
    // The posted ones go; the window system's go to their window, which the refusal's
    // box blocks, while it delivers the program's own closes (a box done with) as
    // spontaneous as the user's.
    GepostWeggooien,
    // Delivered once the keys have paused since the box appeared and since the key
    // before; else dropped, and the pause begins again.
    NaPauze,
};
struct Regel {
    Soort soort;
    Doen wacht;     // in a pass of a wait of the window's thread
    Doen run;       // in a pass of a long run
    Doen weigering; // what came before a wait ran out
    Doen box;       // a box that appeared while the user typed, until the keys pause
};
constexpr Regel Passen[] = {
    // kind               wait's pass       run's pass       refused wait          box over typing
    {Soort::Tekenen,     Doen::Bezorgen,   Doen::Bezorgen,  Doen::Bezorgen,        Doen::Bezorgen},
    {Soort::Blootleggen, Doen::Bezorgen,   Doen::Bezorgen,  Doen::Bezorgen,        Doen::Bezorgen},
    // Qt hands a resize over only with the window system's other events, activation
    // among them; the window takes its new size when the wait is over.
    {Soort::Venstervorm, Doen::Vasthouden, Doen::Bezorgen,  Doen::Bezorgen,        Doen::Bezorgen},
    {Soort::Toets,       Doen::Vasthouden, Doen::Weggooien, Doen::Weggooien,       Doen::Weggooien},
    {Soort::Antwoord,    Doen::Vasthouden, Doen::Weggooien, Doen::Weggooien,       Doen::NaPauze},
    {Soort::Invoer,      Doen::Vasthouden, Doen::Weggooien, Doen::Weggooien,       Doen::Bezorgen},
    {Soort::Sluiten,     Doen::Vasthouden, Doen::Weggooien, Doen::GepostWeggooien, Doen::Bezorgen},
    {Soort::Activering,  Doen::Vasthouden, Doen::Bezorgen,  Doen::Bezorgen,        Doen::Bezorgen},
    {Soort::Oproep,      Doen::Vasthouden, Doen::Bezorgen,  Doen::Bezorgen,        Doen::Bezorgen},
    {Soort::Timer,       Doen::Vasthouden, Doen::Bezorgen,  Doen::Bezorgen,        Doen::Bezorgen},
};

// The kind of each event type that is not a queued call.
constexpr std::pair<QEvent::Type, Soort> Soorten[] = {
    {QEvent::LayoutRequest, Soort::Tekenen},
    {QEvent::UpdateRequest, Soort::Tekenen},
    {QEvent::UpdateLater, Soort::Tekenen},
    {QEvent::Paint, Soort::Tekenen},
    {QEvent::Expose, Soort::Blootleggen},
    {QEvent::Move, Soort::Venstervorm},
    {QEvent::Resize, Soort::Venstervorm},
    {QEvent::WindowStateChange, Soort::Venstervorm},
    {QEvent::MouseButtonPress, Soort::Invoer},
    {QEvent::MouseButtonRelease, Soort::Invoer},
    {QEvent::MouseButtonDblClick, Soort::Invoer},
    {QEvent::MouseMove, Soort::Invoer},
    {QEvent::NonClientAreaMouseButtonPress, Soort::Invoer},
    {QEvent::NonClientAreaMouseButtonRelease, Soort::Invoer},
    {QEvent::NonClientAreaMouseButtonDblClick, Soort::Invoer},
    {QEvent::Wheel, Soort::Invoer},
    {QEvent::KeyPress, Soort::Toets},
    {QEvent::KeyRelease, Soort::Toets},
    {QEvent::ShortcutOverride, Soort::Toets},
    {QEvent::Shortcut, Soort::Toets},
    {QEvent::ContextMenu, Soort::Invoer},
    {QEvent::InputMethod, Soort::Toets},
    {QEvent::TouchBegin, Soort::Invoer},
    {QEvent::TouchUpdate, Soort::Invoer},
    {QEvent::TouchEnd, Soort::Invoer},
    {QEvent::TouchCancel, Soort::Invoer},
    {QEvent::TabletPress, Soort::Invoer},
    {QEvent::TabletRelease, Soort::Invoer},
    {QEvent::TabletMove, Soort::Invoer},
    {QEvent::DragEnter, Soort::Invoer},
    {QEvent::DragMove, Soort::Invoer},
    {QEvent::Drop, Soort::Invoer},
    {QEvent::Close, Soort::Sluiten},
    {QEvent::FocusIn, Soort::Activering},
    {QEvent::FocusOut, Soort::Activering},
    {QEvent::FocusAboutToChange, Soort::Activering},
    {QEvent::WindowActivate, Soort::Activering},
    {QEvent::WindowDeactivate, Soort::Activering},
    {QEvent::ActivationChange, Soort::Activering},
    {QEvent::ApplicationStateChange, Soort::Activering},
    {QEvent::Timer, Soort::Timer},
};

constexpr Soort soortVan(QEvent::Type type)
{
    for (const auto &[t, soort] : Soorten) {
        if (t == type)
            return soort;
    }
    return Soort::Oproep;
}

constexpr const Regel &regelVoor(Soort soort)
{
    for (const Regel &r : Passen) {
        if (r.soort == soort)
            return r;
    }
    return Passen[0];
}

// The kind of an event: by its type, and for a key pressed also by the key, for only a box
// over typing tells the keys that answer it from the others.
Soort soortVan(const QEvent *e)
{
    const Soort soort = soortVan(e->type());
    if (soort != Soort::Toets || (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride))
        return soort;
    const auto *toets = static_cast<const QKeyEvent *>(e);
    const int k = toets->key();
    const bool antwoord = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape;
    return antwoord && (toets->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier ? Soort::Antwoord : soort;
}

constexpr Doen inRun(QEvent::Type type) { return regelVoor(soortVan(type)).run; }
constexpr Doen naWeigering(QEvent::Type type) { return regelVoor(soortVan(type)).weigering; }
Doen inBox(const QEvent *e) { return regelVoor(soortVan(e)).box; }

// A wait's pass (wachtPas) touches nothing but what it delivers, and it knows how to
// deliver painting and the window system's requests to paint, each on its own: the
// wait's column must say just that, and drop nothing.
constexpr bool wachtKolomKlopt()
{
    for (const Regel &r : Passen) {
        const bool kan = r.soort == Soort::Tekenen || r.soort == Soort::Blootleggen;
        if ((r.wacht == Doen::Bezorgen) != kan || (r.wacht != Doen::Bezorgen && r.wacht != Doen::Vasthouden))
            return false;
    }
    return true;
}
static_assert(wachtKolomKlopt());

// A box over typing keeps only keys out, all but its answer for good; a click answers it
// at once. Everywhere else an answer is a key like any other, for the passes and the
// refusals go by the event's type alone.
constexpr bool boxKolomKlopt()
{
    for (const Regel &r : Passen) {
        const Doen box = r.soort == Soort::Toets ? Doen::Weggooien : r.soort == Soort::Antwoord ? Doen::NaPauze : Doen::Bezorgen;
        if (r.box != box)
            return false;
    }
    const Regel &toets = regelVoor(Soort::Toets);
    const Regel &antwoord = regelVoor(Soort::Antwoord);
    return antwoord.wacht == toets.wacht && antwoord.run == toets.run && antwoord.weigering == toets.weigering;
}
static_assert(boxKolomKlopt());

// Notes a key that reached the program, also one a filter below drops: when the user
// last typed is what a box that appears decides by.
void toetsGezien(const QEvent *e);

// A long run's pass: what its column drops is dropped. A dialog that opens within the
// pass (a message from a timer) is answered as usual: its modality keeps the other
// windows out. Input to a button of KnopTijdensPas gets through: the window hands it
// on, and only that button takes it.
class Afscherming : public QObject {
public:
    QWindow *modaalBijBegin = nullptr;
    QPointer<QObject> knop;
    QPointer<QWindow> knopVenster;

    bool eventFilter(QObject *doel, QEvent *e) override
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::modalWindow() != modaalBijBegin)
            return QObject::eventFilter(doel, e);
        if (inRun(e->type()) == Doen::Bezorgen)
            return QObject::eventFilter(doel, e);
        const Soort soort = soortVan(e->type());
        const bool naarKnop = knop && (soort == Soort::Invoer || soort == Soort::Toets) && e->type() != QEvent::Shortcut
            && (doel == knop.data() || (knopVenster && doel == knopVenster.data()));
        if (naarKnop)
            return QObject::eventFilter(doel, e);
        toetsGezien(e);
        e->ignore();
        return true;
    }
};

// What came while a wait ran out is dropped, as the table's last column says, so the
// refusal is not answered by a key typed before it was shown. The posted events go at
// once; the window system's input of the same round goes until the second of two
// marks, each posted when the one before it arrives. A refusal that comes before the
// marks of an earlier one have passed starts them over.
class Weggooier : public QObject {
public:
    static constexpr QEvent::Type MerkSoort = QEvent::Type(QEvent::User + 938);
    struct Merk : QEvent {
        Merk(int g, int s) : QEvent(MerkSoort), generatie(g), stap(s) {}
        int generatie;
        int stap;
    };

    void begin()
    {
        ++m_generatie;
        if (!m_actief)
            QCoreApplication::instance()->installEventFilter(this);
        m_actief = true;
        for (const auto &[type, soort] : Soorten) {
            const Doen doen = regelVoor(soort).weigering;
            if (doen == Doen::Weggooien || doen == Doen::GepostWeggooien)
                QCoreApplication::removePostedEvents(nullptr, type);
        }
        QCoreApplication::postEvent(this, new Merk(m_generatie, 1));
    }

    bool event(QEvent *e) override
    {
        if (e->type() != MerkSoort)
            return QObject::event(e);
        const auto *merk = static_cast<const Merk *>(e);
        if (merk->generatie != m_generatie)
            return true;
        if (merk->stap == 1) {
            QCoreApplication::postEvent(this, new Merk(m_generatie, 2));
        } else {
            QCoreApplication::instance()->removeEventFilter(this);
            m_actief = false;
        }
        return true;
    }

    bool eventFilter(QObject *doel, QEvent *e) override
    {
        if (m_actief && naWeigering(e->type()) == Doen::Weggooien) {
            toetsGezien(e);
            e->ignore();
            return true;
        }
        return QObject::eventFilter(doel, e);
    }

private:
    int m_generatie = 0;
    bool m_actief = false;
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
    // The window that had the focus when a wait ran out: active again as soon as no
    // box of the command blocks it, whatever the box made of the activation.
    QPointer<QWindow> focusBijWeigering;
    // The window focusTerug activated, until the window system has done it: where the
    // focus is meanwhile.
    QPointer<QWindow> focusGevraagd;
    // The typing a box that appears decides by (BoxTegenVooruittypen).
    qint64 laatsteToetsMs = -PauzeMs;  // when a key last reached the program
    quint64 laatsteTijdstempel = 0;    // the window system's time of it; 0: none
    bool wachtNaToets = false;         // a wait may hold keys typed since
    int boxen = 0;                     // boxes that show
    bool boxBewaakt = false;           // a box over typing shows
    qint64 boxVanafMs = 0;             // when it appeared
    // What the box over typing made of the last keystroke, which the window hands on to
    // the widget with the focus and its parents, its override announcing the press.
    struct {
        const QEvent *event = nullptr;
        QEvent::Type type = QEvent::None;
        int toets = 0;
        quint64 tijd = 0;
        qint64 ms = 0;
        bool door = false;
    } toetsslag;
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
        // The loop is idle: whatever a wait held has been delivered.
        wachtNaToets = false;
        if (zelfdeOpdracht == 0) {
            ++opdracht;
            focusTerug();
        }
        stukBegonnen = false;
        if (aanwijzerGezet) {
            aanwijzerGezet = false;
            QGuiApplication::restoreOverrideCursor();
        }
        werk.actief = false;
        toon(Weergegeven{});
    }

    // After a refused wait the focus is where it was before it: the window that had it
    // is activated again, and gives the focus to the widget that had it in there. Not
    // while another window of the command blocks it; but as soon as the refusal's box
    // is closed, not only once the command is over: without a window manager nothing
    // else takes the focus back from the closed box, and what the user types during a
    // later wait of the command would reach no window at all. Asked also where the
    // window seems to have it still: what the window system did meanwhile waits for
    // the end of the wait.
    void focusTerug()
    {
        QWindow *venster = focusBijWeigering;
        if (!venster)
            return;
        if (!venster->isVisible()) {
            focusBijWeigering = nullptr;
            return;
        }
        if (QWindow *modaal = QGuiApplication::modalWindow(); modaal && modaal != venster)
            return;
        focusBijWeigering = nullptr;
        focusGevraagd = venster;
        venster->requestActivate();
    }

    // The window that has the focus, or will have it once the window system has done
    // what focusTerug asked.
    QWindow *focusVenster() const
    {
        if (focusGevraagd && focusGevraagd->isVisible())
            return focusGevraagd;
        return QGuiApplication::focusWindow();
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

void toetsGezien(const QEvent *e)
{
    if (soortVan(e->type()) != Soort::Toets)
        return;
    Lus &l = lus();
    l.laatsteToetsMs = nuMs();
    l.wachtNaToets = false;
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride) {
        if (const quint64 tijd = static_cast<const QKeyEvent *>(e)->timestamp())
            l.laatsteTijdstempel = tijd;
    }
}

// Whether no key came, by the clock, for PauzeMs since the last one and since the box
// appeared.
bool stilSindsBox(const Lus &l)
{
    return nuMs() - std::max(l.laatsteToetsMs, l.boxVanafMs) >= PauzeMs;
}

// Whether the keys paused before this one: by the clock (stilSindsBox), and where the
// window system stamps its keys also by their stamps, so keys typed quickly but handed
// over late, after the program was busy, are no pause.
bool naPauze(const Lus &l, const QEvent *e)
{
    if (!stilSindsBox(l))
        return false;
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
        return true;
    const quint64 tijd = static_cast<const QKeyEvent *>(e)->timestamp();
    return tijd == 0 || l.laatsteTijdstempel == 0 || tijd < l.laatsteTijdstempel || tijd - l.laatsteTijdstempel >= PauzeMs;
}

// Whether a box over typing takes this key event, as its column says. One keystroke is
// decided once: the same event handed on, and the press its override announced.
bool boxNeemt(Lus &l, const QEvent *e)
{
    const QEvent::Type t = e->type();
    const auto *toets = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride
        ? static_cast<const QKeyEvent *>(e)
        : nullptr;
    if (toets) {
        const auto &vorige = l.toetsslag;
        const bool zelfde = vorige.toets == toets->key() && vorige.tijd == toets->timestamp()
            && (vorige.type == t || (vorige.type == QEvent::ShortcutOverride && t == QEvent::KeyPress))
            && (vorige.event == e || vorige.tijd != 0 || nuMs() - vorige.ms <= 2);
        if (zelfde) {
            l.toetsslag.event = e;
            l.toetsslag.type = t;
            return vorige.door;
        }
    }
    const Doen doen = inBox(e);
    const bool door = doen == Doen::Bezorgen || (doen == Doen::NaPauze && naPauze(l, e));
    if (toets)
        l.toetsslag = {e, t, toets->key(), toets->timestamp(), nuMs(), door};
    return door;
}

// Sees every key the program gets: it notes when the user typed, and while a box that
// appeared over typing shows, drops the keys its column drops.
class Toetsenwacht : public QObject {
protected:
    bool eventFilter(QObject *doel, QEvent *e) override
    {
        if (soortVan(e->type()) != Soort::Toets)
            return QObject::eventFilter(doel, e);
        Lus &l = lus();
        const bool weg = l.boxBewaakt && !boxNeemt(l, e);
        toetsGezien(e);
        if (!weg)
            return QObject::eventFilter(doel, e);
        // An accepted override keeps the key from triggering a shortcut of the box.
        if (e->type() == QEvent::ShortcutOverride)
            e->accept();
        else
            e->ignore();
        return true;
    }
};

void toetsenwachtInstalleren()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new Toetsenwacht);
}
Q_COREAPP_STARTUP_FUNCTION(toetsenwachtInstalleren)

void koppel()
{
    Lus &l = lus();
    if (l.gekoppeld)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(app->thread())) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, app, [] { lus().wachtOpGebruiker(); });
        if (auto *gui = qobject_cast<QGuiApplication *>(app))
            QObject::connect(gui, &QGuiApplication::focusWindowChanged, app, [] { lus().focusGevraagd = nullptr; });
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

// A pass of a wait: the two kinds the table lets through, and nothing else is touched.
// The loop itself does not run, so every other posted event, the window system's
// events and every timer stay where they are until the wait is over. Only the loop
// would hand over the window system's request to paint a part another program
// uncovered, so every window puts what it shows on the screen again: a copy from its
// backing store, nothing is drawn anew for it.
void wachtPas()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    for (QWindow *venster : QGuiApplication::topLevelWindows()) {
        if (!venster->isVisible() || !venster->isExposed())
            continue;
        QExposeEvent bloot(QRegion(QRect(QPoint(), venster->size())));
        QCoreApplication::sendEvent(venster, &bloot);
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
    // A later wait of a command whose earlier wait ran out: the window that had the
    // focus takes what is typed now, also where a dialog of the command was closed.
    if (l.wachtDiepte == 0)
        l.focusTerug();
    l.wachtNaToets = true;
    ++l.wachtDiepte;
    const auto uit = qScopeGuard([&l] { --l.wachtDiepte; });
    if (!pasNodig(l, false))
        return;
    QCoreApplication *app = QCoreApplication::instance();
    bijPas(l, app);
    const bool inPas = l.inPas;
    l.inPas = true;
    l.tekenen = true;
    const auto terug = qScopeGuard([&l, inPas] {
        l.tekenen = false;
        l.inPas = inPas;
        l.klok.start();
    });
    wachtPas();
}

bool WachtBezig()
{
    return OpVensterdraad() && lus().wachtDiepte > 0;
}

void WachtGeweigerd()
{
    if (!OpVensterdraad())
        return;
    Lus &l = lus();
    l.weggooier.begin();
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QWindow *focus = l.focusVenster())
        l.focusBijWeigering = focus;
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
    // The box is closed: a refusal it told gives the focus back now.
    Lus &l = lus();
    if (--l.zelfdeOpdracht == 0 && OpVensterdraad())
        l.focusTerug();
}

BoxTegenVooruittypen::BoxTegenVooruittypen()
{
    Lus &l = lus();
    ++l.boxen;
    const qint64 nu = nuMs();
    if (nu - l.laatsteToetsMs < PauzeMs || l.wachtNaToets) {
        l.boxBewaakt = true;
        l.boxVanafMs = nu;
        l.toetsslag = {};
    }
}

BoxTegenVooruittypen::~BoxTegenVooruittypen()
{
    Lus &l = lus();
    if (--l.boxen == 0)
        l.boxBewaakt = false;
}

bool BoxNeemtToetsAan()
{
    const Lus &l = lus();
    return !l.boxBewaakt || stilSindsBox(l);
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

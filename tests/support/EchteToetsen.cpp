/*
 * Drives real keyboard and mouse input through the external xdotool program under X, so a test
 * sees input arrive as a user's would. EchteToetsen wraps one QProcess: typ and druk start an
 * xdotool run and return once it has started, and wachtTotKlaar runs the event loop until the run
 * ends, so the program keeps handling events meanwhile. BoxBeantwoorder polls for a visible
 * message box and, after a pause, presses Return through the same EchteToetsen, which must
 * therefore outlive it. The free functions send clicks, reactivate a window and send a close
 * request straight to the X server.
 */
#include "support/EchteToetsen.h"

#include "platform/lus/BerichtenDoorlaten.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Looks the program up on PATH on each call; an empty string means it is not installed.
QString xdotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

} // namespace

QString OntbreektVoorEchteToetsen()
{
    // Only the xcb platform has an X server for xdotool to talk to; any other platform gives the
    // reason text, naming the platform.
    if (QGuiApplication::platformName() != u"xcb")
        return QStringLiteral("echte toetsen alleen onder X (QT_QPA_PLATFORM=xcb), niet onder %1").arg(QGuiApplication::platformName());
    if (xdotool().isEmpty())
        return QStringLiteral("echte toetsen vragen xdotool, dat niet geïnstalleerd is");
    return QString();
}

bool OnderXGevraagd()
{
    // Only the exact value 1 counts; an unset variable or any other value reads as false.
    return qEnvironmentVariableIntValue("NORVEK_ONDER_X") == 1;
}

EchteToetsen::EchteToetsen()
{
    // ForwardedChannels puts xdotool's own output and errors in the test log instead of buffering
    // them unread.
    m_proces.setProcessChannelMode(QProcess::ForwardedChannels);
}

EchteToetsen::~EchteToetsen()
{
    // A run still going when the object dies is killed and reaped, so no xdotool keeps typing into
    // the next test.
    if (bezig()) {
        m_proces.kill();
        m_proces.waitForFinished();
    }
}

void EchteToetsen::typ(const QString &tekst, int msPerToets)
{
    // The text is one argument, so its spaces reach xdotool unsplit: typ("ab", 150) runs `xdotool
    // type --delay 150 ab`.
    start({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(msPerToets), tekst});
}

void EchteToetsen::druk(const QStringList &toetsen, int msPerToets)
{
    // Each key name is an argument of its own after the delay, so druk({"Tab", "Return"}) presses
    // them in that order.
    start(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(msPerToets)} + toetsen);
}

void EchteToetsen::start(const QStringList &argumenten)
{
    // One QProcess serves every run, and it cannot start again while running: a run still going is
    // waited out first, and its result is dropped here.
    if (bezig())
        wachtTotKlaar();
    m_proces.start(xdotool(), argumenten);
    m_proces.waitForStarted();
}

bool EchteToetsen::wachtTotKlaar()
{
    // qWaitFor processes events while it polls, so windows and boxes react to the keys as they
    // arrive; after 30000 ms it gives up with false.
    if (!QTest::qWaitFor([this] { return !bezig(); }, 30000))
        return false;
    // A crash and a nonzero exit code both count as failure.
    return m_proces.exitStatus() == QProcess::NormalExit && m_proces.exitCode() == 0;
}

bool TypMetPauzes(EchteToetsen &toetsen, const QString &getypt, int msPerToets)
{
    // A text without '|' gives one part, so one run and no pause; "a||b" gives an empty middle
    // part, which still costs a pause.
    const QStringList delen = getypt.split(u'|');
    for (int i = 0; i < delen.size(); ++i) {
        if (i > 0)
            QTest::qWait(1000);
        toetsen.typ(delen[i], msPerToets);
        // Waiting after each part keeps the parts in order and stops at the first failing run,
        // leaving the rest untyped.
        if (!toetsen.wachtTotKlaar())
            return false;
    }
    return true;
}

BoxBeantwoorder::BoxBeantwoorder(EchteToetsen &toetsen, std::function<void()> nieuweBox)
    : m_toetsen(toetsen), m_nieuweBox(std::move(nieuweBox))
{
    // A 10 ms timer also fires inside a message box's own modal loop, which is where the box has
    // to be found.
    m_kijk.setInterval(10);
    connect(&m_kijk, &QTimer::timeout, this, [this] { kijk(); });
    m_kijk.start();
}

bool BoxBeantwoorder::klaar() const
{
    // An empty teksten means no box came yet, so a fresh object is never klaar; a box still open
    // or keys still being sent also keep it false.
    return !teksten.isEmpty() && m_beantwoord && !m_toetsen.bezig() && !QApplication::activeModalWidget();
}

void BoxBeantwoorder::kijk()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // m_laatste is a QPointer and goes null once the old box is deleted, so a later box is seen as
    // new even at the same address.
    if (box != m_laatste) {
        m_laatste = box;
        teksten << box->text();
        m_sindsBox.start();
        m_beantwoord = false;
        if (m_nieuweBox)
            m_nieuweBox();
    }
    // Return goes once per box, only after the box has been seen for PauzeMs + 300 ms and while no
    // keys are being sent; m_beantwoord blocks a second press on the same box.
    if (!m_beantwoord && !m_toetsen.bezig() && m_sindsBox.elapsed() > PauzeMs + 300) {
        m_beantwoord = true;
        m_toetsen.druk({QStringLiteral("Return")});
    }
}

bool EchteKlik(QWidget *widget, QPoint punt, const QStringList &ervoor)
{
    // xdotool works in screen coordinates, so the widget-local point is mapped to global first.
    const QPoint globaal = widget->mapToGlobal(punt);
    QProcess xdotool;
    // The `ervoor` commands run in the same xdotool call before the move and left click: {"key",
    // "Return"} presses Return and then clicks.
    xdotool.start(QStringLiteral("xdotool"), ervoor + QStringList{QStringLiteral("mousemove"), QString::number(globaal.x()),
                                                                 QString::number(globaal.y()), QStringLiteral("click"),
                                                                 QStringLiteral("1")});
    // Waits up to 10 s with the event loop running; success needs the process to have ended with
    // exit code 0.
    return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000) && xdotool.exitCode() == 0;
}

bool VensterWeerActief(QWidget *venster)
{
    if (venster->isActiveWindow())
        return true;
    venster->activateWindow();
    // With no window manager to do it, the test asks for activation itself and waits for Qt to
    // report the window active; false when that does not come in time.
    return QTest::qWaitForWindowActive(venster);
}

bool VensterSluitknop(QWidget *venster)
{
    // Only the X11 native interface gives the xcb connection Qt itself uses; with no interface or
    // no native window there is nothing to send on.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !venster->windowHandle())
        return false;
    // The X library the platform itself runs on, taken where it is: the tests do not link it.
    QLibrary xcb(QStringLiteral("xcb"), 1);
    using Intern = xcb_intern_atom_cookie_t (*)(xcb_connection_t *, uint8_t, uint16_t, const char *);
    using Antwoord = xcb_intern_atom_reply_t *(*)(xcb_connection_t *, xcb_intern_atom_cookie_t, xcb_generic_error_t **);
    using Stuur = xcb_void_cookie_t (*)(xcb_connection_t *, uint8_t, xcb_window_t, uint32_t, const char *);
    using Doorsturen = int (*)(xcb_connection_t *);
    // Each function is looked up by name in the library loaded at run time; if any one is missing
    // the call gives up with false.
    const auto intern = reinterpret_cast<Intern>(xcb.resolve("xcb_intern_atom"));
    const auto antwoord = reinterpret_cast<Antwoord>(xcb.resolve("xcb_intern_atom_reply"));
    const auto stuur = reinterpret_cast<Stuur>(xcb.resolve("xcb_send_event"));
    const auto doorsturen = reinterpret_cast<Doorsturen>(xcb.resolve("xcb_flush"));
    if (!intern || !antwoord || !stuur || !doorsturen)
        return false;
    xcb_connection_t *c = x11->connection();
    // Interns an atom by name with only_if_exists 0, so the server creates it when needed; xcb
    // allocates the reply with malloc, so it is freed here, and a failed request gives
    // XCB_ATOM_NONE.
    const auto atoom = [&](const char *naam) -> xcb_atom_t {
        xcb_intern_atom_reply_t *a = antwoord(c, intern(c, 0, uint16_t(qstrlen(naam)), naam), nullptr);
        const xcb_atom_t id = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(a);
        return id;
    };
    xcb_client_message_event_t bericht{};
    bericht.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes data32 the payload, the ICCCM layout of a WM_PROTOCOLS message: the protocol
    // atom first, then a timestamp.
    bericht.format = 32;
    bericht.window = xcb_window_t(venster->windowHandle()->winId());
    bericht.type = atoom("WM_PROTOCOLS");
    bericht.data.data32[0] = atoom("WM_DELETE_WINDOW");
    bericht.data.data32[1] = XCB_CURRENT_TIME;
    if (bericht.type == XCB_ATOM_NONE || bericht.data.data32[0] == XCB_ATOM_NONE)
        return false;
    // Sent to the window with an empty event mask, so X delivers it to the client that made the
    // window, here Qt in this process; the flush sends the request out now.
    stuur(c, 0, bericht.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&bericht));
    doorsturen(c);
    // Delivered through the server, as the manager's request would be.
    QTest::qWait(200);
    return true;
}

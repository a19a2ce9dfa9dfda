#pragma once
// Real keys, as a user types them: under X (QT_QPA_PLATFORM=xcb, xvfb-run, no window
// manager) xdotool hands them to the X server, which sends them to the window that has
// the X input focus, at the pace the test asks, while the program runs its loop - so a
// box that opens meanwhile gets them as it would get a user's.
//
// Test functions that need them end in "OnderX": CTest runs those in a second entry of
// the same program under Xvfb with NORVEK_ONDER_X set, where anything missing (no X,
// no xdotool) fails the test; the offscreen entry skips them.
//
//   void TstX::typenOnderX()
//   {
//       ECHTE_TOETSEN_NODIG();
//       venster.activateWindow();                   // the X focus, asked for, not by luck
//       EchteToetsen typen;
//       typen.typ(u"Kerkweg 52"_s, 150);            // returns at once
//       QVERIFY(typen.wachtTotKlaar());             // the loop runs meanwhile
//   }

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QMessageBox;
class QWidget;

// Why real keys cannot be typed in this run; empty when they can.
QString OntbreektVoorEchteToetsen();
// Whether CTest runs this program for its functions under X.
bool OnderXGevraagd();

#define ECHTE_TOETSEN_NODIG()                                                                                          \
    do {                                                                                                               \
        const QString ontbreekt_ = OntbreektVoorEchteToetsen();                                                        \
        if (!ontbreekt_.isEmpty()) {                                                                                   \
            if (OnderXGevraagd())                                                                                      \
                QFAIL(qPrintable(ontbreekt_));                                                                         \
            QSKIP(qPrintable(ontbreekt_ + QStringLiteral(": loopt in de CTest-test onder X (-x)")));                   \
        }                                                                                                              \
    } while (false)

class EchteToetsen {
public:
    EchteToetsen();
    ~EchteToetsen();
    EchteToetsen(const EchteToetsen &) = delete;
    EchteToetsen &operator=(const EchteToetsen &) = delete;

    // Starts typing `tekst`, a key every `msPerToets`; returns at once.
    void typ(const QString &tekst, int msPerToets);
    // Starts pressing keys by their X names ("Return", "Tab", "Down", "space").
    void druk(const QStringList &toetsen, int msPerToets = 20);
    bool bezig() const { return m_proces.state() != QProcess::NotRunning; }
    // Runs the loop until xdotool is done; false when it failed or took over 30 s.
    bool wachtTotKlaar();

private:
    void start(const QStringList &argumenten);

    QProcess m_proces;
};

// Types `getypt` at a bookkeeper's pace: `msPerToets` a key, and a pause of a second at
// each '|' ("Zuid| west" is "Zuid", a second, " west"). False when xdotool failed.
bool TypMetPauzes(EchteToetsen &toetsen, const QString &getypt, int msPerToets = 150);

// Answers each message box the program shows as a user who reads it first: Return once
// the keys have paused since it appeared. `nieuweBox` runs when one appears (the other
// workstation lets go, say).
class BoxBeantwoorder : public QObject {
public:
    explicit BoxBeantwoorder(EchteToetsen &toetsen, std::function<void()> nieuweBox = {});

    // The texts of the boxes met, in order.
    QStringList teksten;
    // A box came, it was answered and is gone, and the keys are done.
    bool klaar() const;

private:
    void kijk();

    EchteToetsen &m_toetsen;
    std::function<void()> m_nieuweBox;
    QPointer<QMessageBox> m_laatste;
    bool m_beantwoord = false;
    QElapsedTimer m_sindsBox;
    QTimer m_kijk;
};

// A real click on a point of a widget, as the user's mouse gives it, after `ervoor`
// (xdotool's own commands: "key", "Return", "sleep", "0.3"); the loop runs meanwhile.
bool EchteKlik(QWidget *widget, QPoint punt, const QStringList &ervoor = {});

// What a window manager does once a box is gone: the window it belonged to is active
// again, and its own focus widget has the focus. Under Xvfb without one the test does it.
bool VensterWeerActief(QWidget *venster);

// The window's close button, as a window manager hands it on: the X server delivers the
// window its WM_DELETE_WINDOW request (Xvfb has no manager to draw the button); the loop
// runs until it arrived. False when the request could not be sent.
bool VensterSluitknop(QWidget *venster);

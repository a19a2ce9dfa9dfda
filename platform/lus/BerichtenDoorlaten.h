#pragma once

#include <QString>
#include <functional>

class QObject;
class QWindow;

// How long work keeps the window alive: a map.
//
// All work runs on the window's thread. Whatever keeps that thread busy longer than a
// blink passes the message loop now and then (a "pass", below): the window repaints,
// its bars move, the busy cursor shows, and no command is taken.
//  - Work in pieces calls BerichtenDoorlaten() between the pieces, or reports through
//    a Voortgang (common/Voortgang.h), whose screens pass the loop for it; a run of
//    several steps counts them with Stappen (common/Stappen.h), work without a status
//    of its own tells the main window through WerkVoortgang().
//  - One statement over a whole table runs in pieces of rowids (data/InStukken.h).
//  - A call that cannot be cut (the commit of a run, one long statement) runs beside
//    the window's thread: NaastDeLus() here, Transactie::commit(NaastDeLus) and
//    NaastDeLusOp() (platform/db/Verbinding.h); GeenTussentijdsSchrijven
//    (data/Runafloop.h) keeps a run's writes for that commit.
//  - A wait for another workstation (a lock, a commit, a snapshot step) passes the
//    loop from inside the wait: the busy handler of every connection
//    (platform/db/Verbinding.h) and the snapshot (platform/db/Momentopname.h) call
//    WachtStap(), which shows "Wachten op een andere werkplek ...". A wait of the
//    window's thread is one unit: its passes only paint, and everything else that
//    comes meanwhile waits for its end (WachtStap, below). Work the user started and
//    may stop lets its "Annuleren" through the passes (KnopTijdensPas).
//  - What a pass delivers, holds or drops of each kind of event - a wait's pass, a long
//    run's pass, what came before a wait that ran out, and the keys a box that appeared
//    over typing takes - is one table, Passen in BerichtenDoorlaten.cpp; nothing
//    else decides it.
//  - A run that changed the books ends through data/Runafloop.h (cursors shown
//    again, the failure told and logged).
// While the window's thread is inside a statement (a wait) or has one run beside it
// (NaastDeLus), a pass must not use that connection: a view paints what it holds
// without reading, and a statement of the program refuses (VerbindingVrij(),
// platform/db/Verbinding.h).
//
// A long run works on the window's thread and keeps the window alive by passing the
// message loop now and then: the window repaints, its progress bar moves, its clock
// runs and the busy cursor shows. A pass takes no command: clicks, keys, wheel turns
// and close requests that reach the program during a pass are dropped, so nothing
// re-enters the open bookkeeping while the run holds it. Once the program waits for
// the user again (the run has ended, or it asks a question) the cursor is the normal
// one again.
//
// A run calls BerichtenDoorlaten() between pieces of work of a few hundredths of a
// second at most. Passes come at most every TussenpoosMs, and not before a run has
// worked that long, so a short run never shows the busy cursor. The longest the
// window stands still is the longest piece plus the interval.
//
// Example: the year-end closing renumbers a million ledger mutations in pieces of some
// tens of thousands of rows; after each piece its bar moves, and every twentieth of a
// second the window repaints.

constexpr int TussenpoosMs = 50;

// A pass of the message loop when the last one, or the first call of this stretch of
// work, lies TussenpoosMs or more back; with nu at once. Does nothing without an
// application, outside the main thread or inside a pass.
void BerichtenDoorlaten(bool nu = false);

// True on the window's thread (false without an application).
bool OpVensterdraad();

// True during a pass: what the pass delivers (a timer, a posted call) runs inside a
// run's step, and no command may use the bookkeeping now.
bool RunBezig();

// Work without a status group of its own - a print reading its rows and laying out
// its pages - tells here what it does and how far it is (maximum 0: not known); then
// the window gets its pass when due. The main window shows it in its status bar from
// the next pass on, until the program waits for the user again.
void WerkVoortgang(const QString &tekst, qint64 waarde, qint64 maximum);
// Where the main window shows that work; an empty text clears it.
using Werkweergave = std::function<void(const QString &tekst, qint64 waarde, qint64 maximum)>;
void InstalleerWerkweergave(Werkweergave weergave);

// What a wait for another workstation shows: "Wachten op een andere werkplek ...".
QString WachtTekst();
// One step of a wait for another workstation, from any thread. On the window's thread
// it passes the message loop when due, showing WachtTekst() where work shows its
// status (WerkVoortgang) instead of the work's own text; from work beside the loop
// (NaastDeLus) the window shows it at its next pass. The work's own text returns at
// the first pass after the wait.
// A pass of a wait of the window's thread - also one that begins inside another pass -
// only lays out and paints: what widgets asked to have painted, and every window
// whole, so a part another program uncovered shows at once. Keys, clicks and close
// requests, the window system's activation and focus changes (so no editor commits)
// and its resizes, queued calls, timers and dialogs all come after the wait, in the
// order they came, as for a window that stood still; when the wait runs out,
// WachtGeweigerd() drops the input instead. A wait that begins while such a pass
// paints makes no pass of its own; views paint what they hold without reading
// (platform/db/Dataset.h).
void WachtStap();
// True while the window's thread makes a pass of a wait: what runs now (painting)
// must leave the books and the user alone, and a failure is told after the wait.
bool WachtBezig();
// A wait of the window's thread ran out: the keys and clicks (and the posted close
// requests) that came before and during it are dropped, so the refusal is shown
// until the user closes it. Each refusal drops what came before it, also the second
// of one command. Once no box of the command blocks it - the refusal's box closed, a
// later wait begun, the command over - the window that had the focus has it again,
// and in it the widget that had it, so what the user types during a later wait of
// the command reaches it and is delivered after that wait.
void WachtGeweigerd();

// A number that goes up each time the program waits for the user again: the work
// between two such moments is one command.
quint64 Opdrachtnummer();
// While it lives, the program waiting for the user - a message or question of the
// command that runs - starts no new command: what the command does after the box
// belongs to it, and waits no more than it would have without the box.
class ZelfdeOpdracht {
public:
    ZelfdeOpdracht();
    ~ZelfdeOpdracht();
    ZelfdeOpdracht(const ZelfdeOpdracht &) = delete;
    ZelfdeOpdracht &operator=(const ZelfdeOpdracht &) = delete;
};

// How long the keys must have paused before a box that appeared over typing takes its
// answer from the keyboard.
constexpr int PauzeMs = 500;
// While it lives, a box of the command shows: a message, a question, the refusal of a
// wait. When it appears while the user is typing - a key came less than PauzeMs before,
// or a wait may hold what was typed meanwhile - it is answered on purpose only: by a
// click at once, or by Return, Enter or Escape once the keys have paused for PauzeMs.
// Every other key is dropped for as long as it shows, and starts the pause again: a
// letter, digit or space, Alt with a letter, Tab and the arrows too. A bookkeeper pauses
// between words: the rest of the typing neither answers the box nor reaches the field or
// the record shown after it (browsers guard their dialogs' buttons the same way). Say
// the user types "Kerkweg", pauses, types " 52" and the box came at the "K": the space
// does not press its OK, and "52" lands nowhere; Return, a second later, answers it.
class BoxTegenVooruittypen {
public:
    BoxTegenVooruittypen();
    ~BoxTegenVooruittypen();
    BoxTegenVooruittypen(const BoxTegenVooruittypen &) = delete;
    BoxTegenVooruittypen &operator=(const BoxTegenVooruittypen &) = delete;
};
// Whether a box that shows takes its answer from the keyboard now: false while the box
// that appeared over typing waits for the keys to pause (and then it takes only Return,
// Enter and Escape).
bool BoxNeemtToetsAan();

// Runs `werk` beside the window's thread and passes the message loop meanwhile, until
// it is done; what it throws comes out here. For the one call of a run that cannot be
// cut into pieces, such as the commit that writes and syncs all the run changed. The
// passes take no command but do paint: nothing the window paints may use what `werk`
// uses (a connection: VerbindingAfgeschermd, platform/db/Verbinding.h).
// Without an application, or outside the main thread, `werk` simply runs.
void NaastDeLus(const std::function<void()> &werk);
// The same; between the passes `tussendoor` runs on the window's thread, to show
// what `werk` reports.
void NaastDeLusMetTussendoor(const std::function<void()> &werk, const std::function<void()> &tussendoor);
// True on the thread that runs the work of NaastDeLus.
bool NaastDeLusDraad();

// While it lives, the passes let input reach `knop` (the "Annuleren" of work the user
// started and may stop) inside `venster`; every other command is still dropped. What
// the button does runs inside a pass: it only notes that the work should stop.
class KnopTijdensPas {
public:
    KnopTijdensPas(QObject *knop, QWindow *venster);
    ~KnopTijdensPas();
    KnopTijdensPas(const KnopTijdensPas &) = delete;
    KnopTijdensPas &operator=(const KnopTijdensPas &) = delete;
};

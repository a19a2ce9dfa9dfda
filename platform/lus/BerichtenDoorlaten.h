#pragma once

#include <QString>
#include <functional>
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

// Runs `werk` beside the window's thread and passes the message loop meanwhile, until
// it is done; what it throws comes out here. For the one call of a run that cannot be
// cut into pieces, such as the commit that writes and syncs all the run changed. The
// passes take no command but do paint: nothing the window paints may use what `werk`
// uses. Without an application, or outside the main thread, `werk` simply runs.
void NaastDeLus(const std::function<void()> &werk);

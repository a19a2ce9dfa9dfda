#pragma once
// How a long run reports its progress without knowing the screen: the dialog or tab
// that starts the run passes its own Voortgang (a status text above a progress bar);
// tests and batch callers pass none. The screen's Voortgang shows each status text at
// once and passes the message loop (BerichtenDoorlaten): the window repaints and
// takes no command while the run holds the bookkeeping. A step that would keep the
// window still for long reports positions between its pieces (data/InStukken.h).
//
// Example: the closing's "Afsluiten journaal" shows its text, then moves the bar as it
// renumbers 200,000 journal lines a few thousand at a time.
// A status text is shown to the user like a message, so it passes the same check
// (ControleerGetoondeTekst) before the screen's toonStatus shows it.

#include "platform/meldingen/MeldingAfhandeling.h"

#include <QString>

class Voortgang {
public:
    virtual ~Voortgang() = default;
    void status(const QString &tekst)
    {
        ControleerGetoondeTekst(tekst);
        toonStatus(tekst);
    }
    virtual void positie(int waarde, int maximum) { (void)waarde; (void)maximum; }

protected:
    virtual void toonStatus(const QString &tekst) { (void)tekst; }
};

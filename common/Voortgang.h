#pragma once
// How a long run reports its progress without knowing the screen: the dialog that
// starts the run passes its own Voortgang; tests and batch callers pass none.

#include <QString>

class Voortgang {
public:
    virtual ~Voortgang() = default;
    virtual void status(const QString &tekst) { (void)tekst; }
    virtual void positie(int waarde, int maximum) { (void)waarde; (void)maximum; }
};

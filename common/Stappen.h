#pragma once
// The steps of a long run on its Voortgang (none in tests and batch use): each step
// shows its status text and moves the bar one step on, of `aantal`. A step that works
// through the rows of a table reports them to rijen(), which moves the bar within the
// step's share (part `deel` of `delen`, when the step walks several tables or one
// twice), so the bar never runs back.
//
// Example: the year-end closing has 13 steps; during "Afsluiten journaal", step 9,
// the rows renumbered so far move the bar from 8/13 towards 9/13.

#include "common/Voortgang.h"

#include <QString>

class Stappen : private Voortgang {
public:
    Stappen(Voortgang *voortgang, int aantal) : m_voortgang(voortgang), m_aantal(aantal) {}
    void operator()(const QString &tekst);
    // The closing status text ("Verwerking gereed") with the bar full.
    void klaar(const QString &tekst);
    // Where the rows of the current step report; nothing without a Voortgang.
    Voortgang *rijen(int deel = 0, int delen = 1);

private:
    static constexpr int Schaal = 1000;
    void toonStatus(const QString &tekst) override;
    void positie(int waarde, int maximum) override;

    Voortgang *m_voortgang;
    int m_aantal;
    int m_stap = 0;
    int m_deel = 0;
    int m_delen = 1;
};

#pragma once
// The journal rebuild: the journal of the earlier years (periods 61..66), from a
// chosen period on, is thrown away and written again from the posted ledger
// mutations, one line per mutation, as lines that count as posted and printed
// ('P'). Ledger and mutations are not touched; nor are the periods before the
// chosen one.
//
// Per batch (day book, period, booking date) the lines are numbered 1, 2, 3 ...
// A day book with a fixed contra account gets no line for that account: its
// lines carry it as Tegenrekening. The "Afronding Euro" mutations on the
// differences account are left out. A batch of a day book without a fixed contra
// account whose lines do not balance is balanced on its last line, with a log
// line "Afronding d/p/date/balance": a last line 40,00 credit in a batch that is
// 0,02 debit heavy becomes 40,02 credit; were it debit, it would become 39,98.

#include <QString>

class Voortgang;

// Open lines from the period on, the fixed-entry templates left out.
int NietVerwerkteRegelsVanaf(int periode);

class JournaalOpbouw {
public:
    enum class Uitkomst {
        Opgebouwd,      // rebuilt and committed
        NietBevestigd,  // the user answered Nee to a question
        NietVerwerkt,   // open lines from the period on: "Niet alle journaalbestanden zijn verwerkt"
        Ongeldig,       // not a period of the earlier years (61..66): nothing done
        Afgebroken,     // failed: rolled back (the old journal stays), logged and told
    };

    // The start button: asks whether the data may go and whether a backup was made,
    // checks that every batch from the period on is posted, then rebuilds.
    Uitkomst start(int vanafPeriode, Voortgang *voortgang = nullptr);
    // The rebuild itself, in one transaction.
    Uitkomst JournaalOpbouwen(int vanafPeriode, Voortgang *voortgang = nullptr);

    int aantalRegels() const { return m_aantal; }
    int aantalAfrondingen() const { return m_afrondingen; }

private:
    int m_aantal = 0;
    int m_afrondingen = 0;
};

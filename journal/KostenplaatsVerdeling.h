#pragma once
// The cost-centre distribution journal: the balance that a period left on a cost
// centre is spread over other cost centres by the percentages kept on it
// (Kostenplaats01..24 with Percentage01..24), what the percentages leave going to
// its KostenplaatsRestant. The result is an open journal batch on the centre's
// GrootboekVerdeling account; posting it moves the amounts.
//
// Example: centre 10 closed period 3 with 100,00 debit and distributes 33,33 % to
// each of 20, 30 and 40, remainder to 50. Each share is 100,00 x 33,33 % = 33,33;
// the three make 99,99, so 0,01 goes to 50. On account 4900 (GrootboekVerdeling)
// the batch gets per target a debit line "Van kostenplaats 10" on the target and a
// credit line "Naar kostenplaats <target>" on centre 10:
//   4900 kp 20 D 33,33 "Van kostenplaats 10"   4900 kp 10 C 33,33 "Naar kostenplaats 20"
//   ...                                        4900 kp 10 C  0,01 "Naar kostenplaats 50"
// A share is |balance| x percentage, counted in cents, plus 0,009 and cut to whole
// cents, with the balance's sign. A credit balance gives the opposite sides.

#include "journal/Boekingsregels.h"
#include "platform/db/Currency.h"

#include <QString>
#include <vector>

class Voortgang;

// A typed period: valid are 1..Maximumperiode and 61..66, anything else 0.
int KostenplaatsPeriode(const QString &tekst, int maximumperiode);
// The typed range, corrected: "to" above 999999 or negative becomes 999999, "from"
// above "to" becomes "to", a negative "from" 0. Text that is no number counts as 0.
struct KostenplaatsBereik {
    qint64 van = 0;
    qint64 tm = 999999;
};
KostenplaatsBereik KostenplaatsBereikCorrigeren(const QString &van, const QString &tm);

// A share of a balance: |balans| x percentage (in ten-thousandths, as
// PercentageTienduizendsten gives it), plus 0,009 of a cent as the books have always
// added, cut to whole cents, with the balance's sign. 33,333 % of 1.000,00 is 333,33.
Currency KostenplaatsAandeel(Currency balans, qint64 percentageTienduizendsten);

class KostenplaatsVerdeling {
public:
    static constexpr int MaximumRegels = 1000;

    enum class Uitkomst {
        Verwerkt,       // the batch was written (it may be empty when no centre had a balance)
        NietVerwerkt,   // the day book has open lines in the period: told and logged
        GeenMutaties,   // no cost centre in the range: told and logged
        Ongeldig,       // invalid period or a day book that does not exist: silent
        Afgebroken,     // the run failed: rolled back, logged and told
    };

    Uitkomst verdeel(int dagboek, int periode, const KostenplaatsBereik &bereik, Voortgang *voortgang = nullptr);
    // The lines of the last run's table, in the order they were made.
    const std::vector<Boekingsregel> &regels() const { return m_regels.regels(); }
    int aantalGeschreven() const { return m_geschreven; }

private:
    void KostenplaatsVerdelen(qint64 bron, int periode);
    void boekPaar(qint64 rekening, qint64 bron, qint64 doel, Currency bedrag);

    Boekingsregels m_regels{MaximumRegels};
    int m_geschreven = 0;
};

#pragma once
// Copying periods into a history year ("Kopiëren periode"): one of the oldest
// history years 64, 65 or 66 is filled from a range of periods. Its dates become
// the range's first begin and last end date, every account's and cost centre's
// balance of that year becomes its balance over the range, the mutations and
// journal lines booked on that year are deleted and, when asked, the range's
// mutations are copied into it.
//
// Example: 0 t/m 12 into 66 gives Begindatum66 = Begindatum01, Einddatum66 =
// Einddatum12 and Saldo66 = Beginbalans + Debet01 - Credit01 + ... + Debet12 - Credit12.
//
// The range is put right first: a history year V (61..66) is copied alone (T := V);
// V in 0..14 keeps T at most Maximumperiode and V at most T; any other V copies
// 0 t/m Maximumperiode. A target outside 64..66 is 0 and nothing happens; a
// history year copied onto itself is refused.

#include <QString>

class Voortgang;

struct KopieerBereik {
    int van = 0;
    int tm = 0;
    int naar = 0; // 64..66, else 0
    bool operator==(const KopieerBereik &) const = default;
};

// The three edits' texts, put right; text that is no number counts as empty (0).
KopieerBereik KopieerBereikNormaliseren(const QString &van, const QString &tm, const QString &naar, int maximumperiode);

class PeriodeKopieren {
public:
    enum class Uitkomst {
        Gekopieerd, // committed
        Ongeldig,   // no target year: nothing said
        Geweigerd,  // a year onto itself: told and logged
        Afgebroken, // the run failed: rolled back, logged and told
    };

    Uitkomst start(const KopieerBereik &bereik, bool inclusiefMutaties, Voortgang *voortgang = nullptr);
};

#pragma once
// The depreciation run of one period: every asset of a range of groups is computed
// again (AfschrijvingBerekening.h), the difference with what its column of the period
// holds is booked, and the asset's columns are written back. The amounts gather per
// account, cost centre and description (Boekingsregels) and become one open journal
// batch in the depreciation day book: period P, booking date the end of P. Asset rows
// and journal lines are written in one transaction, all or nothing.
//
// Example: two assets of group 210 (accumulated depreciation 215, costs 4810 with a
// cost type) on cost centre 10, each 200,00 due in period 3, write in period 3
//   215  C 400,00            4810  D 400,00  cost centre 10
// and add 200,00 to the AfschrPer03 of each asset.
//
// A sale books once, in the period of the sale (or at any run that corrects earlier
// periods): "Boekwinst <description>" moves the result on the sale from the group's
// account (the group number is the ledger account of the assets' cost) to the result
// account, and "Verkocht <description>" moves the accumulated depreciation off it.
//
// Before anything is written the run refuses a day book that does not exist and a
// sale line on a group number that is no ledger account, naming the group.

#include "journal/Boekingsregels.h"
#include "vat_assets_closing/AfschrijvingBerekening.h"

#include <QString>

class Voortgang;

class AfschrijvingVerwerking {
public:
    enum class Uitkomst {
        Verwerkt,     // committed (the batch may be empty when nothing changed)
        Gestopt,      // the user answered Nee to the question about earlier periods
        GeenMutaties, // no asset in the group range: told and logged
        Ongeldig,     // period 0 or no depreciation day book: nothing happens, nothing is said
        Geweigerd,    // the day book or a group's account is missing: told and logged
        Afgebroken,   // the run failed: rolled back, logged and told
    };

    // The period typed: a number within 1..Maximumperiode or 61..66, else 0.
    static int PeriodeNormaliseren(const QString &tekst, int maximumperiode);
    // The group range as the two choices show it ("0" and "999999" when none is chosen).
    struct Groepbereik {
        qint64 van = 0;
        qint64 tm = 999999;
    };

    Uitkomst verwerk(int dagboek, int periode, const Groepbereik &groepen, bool voorgaandeCorrigeren,
                     Voortgang *voortgang = nullptr);

    const Boekingsregels &boekingsregels() const { return m_regels; }
    int aantalItems() const { return m_items; }
    int aantalJournaalregels() const { return m_geschreven; }

private:
    Boekingsregels m_regels;
    int m_items = 0;
    int m_geschreven = 0;
};

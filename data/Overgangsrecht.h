#pragma once
// The transitional depreciation rule of 1 January 2007. A fixed asset bought
// before 2007 whose rate is above its group's gets, from 1 January 2007, a rate
// that writes off what is left over the rest of a five-year life (ten years when
// the group's rate is exactly 10 %).
//
// Example: bought January 2006 for 20.000,00 (method 1, rate 33,33, group rate 20),
// nothing written off yet: 48 months of the 60 remain from 2007, so the yearly
// amount is 12/48 x 20.000,00 = 5.000,00, which is 25,00 % of the base; rate 2
// becomes 25,00 from 01-01-2007.

class TStandJet;
class Tabel;

// Applies the rule to the AfschrijvingItems row the cursor stands on, which the
// caller has put in edit. It writes PercentageBedrag2 and Datum2 (when Datum2 is
// empty) or PercentageBedrag3 and Datum3 (when Datum3 is empty and Datum2 lies
// before 2007), only when the new rate is above 0, and never posts. It reads the
// period dates of the control record and moves the group cursor (TableAAfsG) to
// the asset's group.
// True when the asset qualifies (also when the rate came out 0); false when it does
// not, when its remaining life is exactly 0 months, or when anything failed.
bool OvergangsrechtToepassen(TStandJet &jet, Tabel &item);

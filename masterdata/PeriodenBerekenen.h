#pragma once
// "Datums berekenen": the period calendar of the control record worked out from the
// number of periods and the first begin date. With 12 periods from 1 January 2024
// each period is a month (period 1 ends on 31 January), periods 13 and 14 are
// emptied, and the six earlier years end on 31 December 2023, 2022, ...; with 4
// periods each is a quarter. Only 1, 2, 4 and 12 periods can be computed.
//
// A month later keeps the day of the month where it exists: from 31 January the
// next period begins on 29 February 2024 and every later one on the 29th.

class Tabel;

// Asks "Weet u zeker dat u de periodes wilt aanpassen ?" (default no), checks the
// number of periods and the first begin date ("Begindatum of aantal perioden
// (1,2,4,12) niet correct"), and writes the dates into the record, which stays in
// edit for the user to post or cancel. A failure while writing is logged and shown
// as "Invullen datums perioden mislukt". True when the dates were written.
bool DatumsPeriodenBerekenen(Tabel &controlebestand);

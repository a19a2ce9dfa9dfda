#pragma once
// The period calendar of the open bookkeeping, read from its control record.

#include "common/PeriodeKalender.h"

PeriodeKalender HuidigePeriodeKalender();
// PeriodeDatum on the open bookkeeping's calendar.
QDate PeriodeDatum(int periode, bool einde);

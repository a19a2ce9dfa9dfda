/*
 * Corrects a typed number range, t/m first and then van against it.
 */
#include "common/NummerBereik.h"

NummerBereik NummerBereikCorrigeren(qint64 van, qint64 tm)
{
    if (tm >= 1000000 || tm < 0)
        tm = 999999;
    if (van > tm)
        van = tm;
    if (van < 0)
        van = 0;
    return {van, tm};
}

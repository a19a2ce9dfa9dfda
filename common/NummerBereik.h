#pragma once
// A range of account, relation or cost-centre numbers as the range edits of the
// overviews and prints take it ("0" t/m "999999" at first): a t/m of 1000000 or
// more, or below 0, becomes 999999; then a van above t/m becomes t/m and a negative
// van 0. So "800" t/m "100" is 100..100 and "500" t/m "-1" is 500..999999.

#include <QtGlobal>

struct NummerBereik {
    qint64 van = 0;
    qint64 tm = 999999;
    bool operator==(const NummerBereik &) const = default;
};

NummerBereik NummerBereikCorrigeren(qint64 van, qint64 tm);

#pragma once
// Extra item roles that the table models of platform/db offer to views and
// data-aware edits. Qt::DisplayRole gives the Dutch display text ("1.234,56",
// "31-12-2024"), Qt::EditRole the text an edit starts from ("1234,56") and
// accepts back (converted by the column's kind; text that does not convert
// clears the field).

#include <Qt>

namespace ModelRol {
enum : int {
    Opslag = Qt::UserRole + 1,     // the stored value (amounts as int64 ten-thousandths)
    Kolomsoort = Qt::UserRole + 2, // int(Kolomsoort) of the column
    Lengte = Qt::UserRole + 3,     // maximum text length of the column (0 when none)
    Veldnaam = Qt::UserRole + 4,   // the column's field name
};
}

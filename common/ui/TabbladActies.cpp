#include "common/ui/TabbladActies.h"

#include "common/ui/TabSheetForm.h"

#include <exception>

void SluitBijVernietigen(TTabSheetForm *tab, const char *naam)
{
    try {
        tab->FormClose();
    } catch (const std::exception &e) {
        qWarning("%s niet gesloten: %s", naam, e.what());
    }
}

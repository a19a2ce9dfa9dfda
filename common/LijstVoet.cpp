/*
 * Draws the list foot in a page-footer band of height 7; both public functions differ only in the
 * width they pass.
 */
#include "common/LijstVoet.h"

#include "platform/report/Rapport.h"

namespace {

void lijstVoet(Rapport &r, double breedte)
{
    Band &voet = r.paginaVoet(7);
    voet.lijn(0, 0, breedte, 0);
    voet.label(0, 1, 12, 5, QStringLiteral("Datum:"));
    voet.afdrukMoment(13, 1, 35, 5, QStringLiteral("dd-MM-yyyy HH:mm"));
    // With width 180, "Blad:" spans 150–164 and the number 164–180, ending flush at the right
    // edge.
    voet.label(breedte - 30, 1, 14, 5, QStringLiteral("Blad:"));
    voet.paginanummer(breedte - 16, 1, 16, 5).rechts();
}

} // namespace

void StaandeLijstVoet(Rapport &r)
{
    lijstVoet(r, 180);
}

void LiggendeLijstVoet(Rapport &r)
{
    lijstVoet(r, 267);
}

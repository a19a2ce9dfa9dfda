#include "common/LijstVoet.h"

#include "platform/report/Rapport.h"

void StaandeLijstVoet(Rapport &r)
{
    Band &voet = r.paginaVoet(7);
    voet.lijn(0, 0, 180, 0);
    voet.label(0, 1, 12, 5, QStringLiteral("Datum:"));
    voet.afdrukMoment(13, 1, 35, 5, QStringLiteral("dd-MM-yyyy HH:mm"));
    voet.label(150, 1, 14, 5, QStringLiteral("Blad:"));
    voet.paginanummer(164, 1, 16, 5).rechts();
}

/*
 * Reads each argument against four prefixes in turn, so one argument sets at most one field.
 */
#include "app/Opdrachtregel.h"

Opdrachtregel LeesOpdrachtregel(const QStringList &argumenten)
{
    Opdrachtregel r;
    for (const QString &arg : argumenten) {
        // mid(3) drops the three characters "/B=", so a bare "/B=" leaves Boekhouding empty, which
        // counts as none.
        if (arg.startsWith(QLatin1String("/B=")))
            r.Boekhouding = arg.mid(3);
        else if (arg.startsWith(QLatin1String("/EXPEXCKST")))
            r.ExportExcelKostenplaatsen = true;
        else if (arg.startsWith(QLatin1String("/INTERNET")))
            r.InternetModus = true;
        else if (arg.startsWith(QLatin1String("/SPECIAL")))
            r.SpecialModus = true;
    }
    return r;
}

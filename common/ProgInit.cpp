/*
 * Returns the fixed version text that the program shows.
 */
#include "common/ProgInit.h"

QString ProgrammaVersie()
{
    return QStringLiteral("1.0a");
}

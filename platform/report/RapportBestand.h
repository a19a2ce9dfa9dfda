#pragma once
// Why a file of the report tools (a layout, an archive) could not be read or
// written, in words for the user: "het bestand bestaat niet", "er zijn geen rechten
// om in de map /srv/rapporten te schrijven". The system's own text is not shown.

#include <QString>

QString LeesfoutOorzaak(const QString &bestand);
QString SchrijffoutOorzaak(const QString &bestand);

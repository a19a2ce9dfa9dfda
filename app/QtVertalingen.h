#pragma once
// Qt's own texts (the file and print dialogs, the standard buttons "OK",
// "Annuleren", "Ja", "Nee") in Dutch, like the rest of the program. The translations
// come with Qt (Debian qt6-translations-l10n); without them the texts stay English.

#include <QCoreApplication>

class QTranslator;

// Installs Qt's Dutch translations on the application, which owns them; nullptr
// when they were not found.
QTranslator *QtVertalingenLaden(QCoreApplication &app);

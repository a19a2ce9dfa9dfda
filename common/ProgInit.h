#pragma once
// The program's version text, one for the splash ("Versie 1.0a"), the about box,
// the main window's caption ("Norvek 1.0a") and the exports.

#include <QString>

QString ProgrammaVersie();

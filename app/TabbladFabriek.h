#pragma once
// Registers every subsystem's tab sheets (common/ui/TabbladFabriek.h) once at
// start-up: one Registreer...Tabbladen() per subsystem ui folder.

#include "common/ui/TabbladFabriek.h"

void RegistreerAlleTabbladen();

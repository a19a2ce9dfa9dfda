#pragma once
// The export tab and the archive and moving dialogs of the exchange subsystem.
void RegistreerExportTabbladen();

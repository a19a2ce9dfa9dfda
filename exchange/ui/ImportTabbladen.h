#pragma once
// The import tab of the exchange subsystem.
void RegistreerImportTabbladen();

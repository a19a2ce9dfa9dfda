#pragma once
// Registers the processing, print and rebuild sheets of journal processing.

void RegistreerJournaalTabbladen();

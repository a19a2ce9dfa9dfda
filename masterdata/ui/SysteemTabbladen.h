#pragma once
// Registers the system tabs (users, log) with the main window's page table.

void RegistreerSysteemTabbladen();

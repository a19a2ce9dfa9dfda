#pragma once
// Registers the debtor and creditor tabs and the company-settings tab of the master
// data with the main window's page table.

void RegistreerRelatieTabbladen();

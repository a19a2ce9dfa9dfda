#pragma once
// Registers the master-data tabs of ledger accounts, day books, subtotals,
// budgets, cost types, result groups, cost centres and depreciation groups with
// the main window's page table.

void RegistreerStamgegevensTabbladen();

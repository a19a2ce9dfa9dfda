#pragma once
// What the bank-statement part brings to the program: its tab sheets
// ("Inlezen elektronische bankafschriften", "Conversie IBAN"), its work in journal
// entry (the statement take-over, F9 and the marked counter accounts), its data
// modules, and the opening of the statement database at start-up through its gate.

#include <QString>

// The sheets and journal entry's hooks; called once by RegistreerAlleTabbladen().
void RegistreerBankafschriftTabbladen();

// The start-up's opening: the version gate (with its conversion dialog), then the
// connection. True when the database is open.
bool BankafschriftenOpenen(const QString &bestand);
void BankafschriftenSluiten();

#pragma once
// What the SEPA part brings to the rest of the program: the tab "&Invoeren" of page
// "Sepa betalingen en in&casso", the mandate dialog of the debtor tab, the mandate
// writer of the SEPA settings page and journal entry's "SEPA-verwerking inlezen".

void RegistreerSepaTabbladen();

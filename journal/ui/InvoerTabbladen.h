#pragma once
// The tab sheets of journal entry, registered by class name for the main window.

void RegistreerInvoerTabbladen();

#pragma once
// The tab that copies from another bookkeeping.
void RegistreerKopierenTabbladen();

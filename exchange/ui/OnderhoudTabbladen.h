#pragma once
// The maintenance tabs of data exchange: copying, imports, conversion and deleting.
void RegistreerOnderhoudTabbladen();

#pragma once
// The ledger and cost-centre overviews of "Be&kijken" and "&Printen".

void RegistreerGrootboekOverzichtTabbladen();

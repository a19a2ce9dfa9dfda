#pragma once
// The sheets of the relation overviews, the result overview and the report tools.

void RegistreerRelatieOverzichtTabbladen();

#pragma once
// The foot of the program's lists (address lists, log, cash check, SEPA proposal):
// a rule over the width of the page, "Datum:" with the moment of printing on the
// left ("31-01-2024 14:05") and "Blad:" with the page number on the right.

class Rapport;

// A portrait list: 180 mm wide.
void StaandeLijstVoet(Rapport &r);
// A list `breedte` millimetres wide (267 for an A4 landscape page).
void LijstVoet(Rapport &r, double breedte);

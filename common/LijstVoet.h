#pragma once
// The foot of the program's lists (address lists, log, cash check, asset
// statements): a rule over the width of the page, "Datum:" with the moment of
// printing on the left ("31-01-2024 14:05") and "Blad:" with the page number on the
// right; portrait A4 is 180 mm wide between the margins, landscape 267 mm.

class Rapport;

void StaandeLijstVoet(Rapport &r);
void LiggendeLijstVoet(Rapport &r);

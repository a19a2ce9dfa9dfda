#pragma once
// The foot of the program's portrait lists (address lists, log, cash check): a
// rule over the width of the page, "Datum:" with the moment of printing on the
// left ("31-01-2024 14:05") and "Blad:" with the page number on the right.

class Rapport;

void StaandeLijstVoet(Rapport &r);

#pragma once
// Every opening gives the three one-row control records a default row when they are
// empty, so the rest of the program can read them without checking.

void ControlebestandenInitialiseren();

#pragma once
// The main window as a user has it: logged in with every right, a bookkeeping open.
//
//   TestBoekhouding fx;                 // fill it, then
//   auto w = HoofdschermMetBoekhouding(fx);
//   w->KiesPagina(5, 0);                // the year-end closing
//
// The users database goes into the data folder of the test (NORVEK_HOME), so the
// test sets that first.

#include <memory>

class TestBoekhouding;
class TNorvekHoofdScherm;

// Closes the bookkeeping of `fx` where the test filled it and opens it again in a new
// main window, as user "Alles" with every right; nullptr when it cannot be opened.
std::unique_ptr<TNorvekHoofdScherm> HoofdschermMetBoekhouding(TestBoekhouding &fx);

#pragma once
// The reminder letter that prints while the data folder holds no "Aanmaning.rtm": one
// letter per debtor on its own page, the address in the envelope window, the place
// and date, "L.S.,", the sentence about the state of the books, the debtor's invoices
// (those reminded before marked "*"), the totals and three closing sentences.
//
// The window is one of four places, measured on the paper from its top edge and from
// the left margin: "Linksboven (45 mm)" 45 mm down at the margin, "Linksboven (70 mm)"
// 70 mm down, "Rechtsboven (45 mm)" and "Rechtsboven (70 mm)" the same 90 mm to the
// right. The layout holds all four address blocks (elements "Venster1..4..."); the
// chosen one shows.
//
// The same letter is the sample that the layout tab opens when the data folder has no
// layout yet: saved there, it becomes the user's own "Aanmaning.rtm".

#include "platform/report/RapportLayout.h"

#include <QStringList>

// "Linksboven (45 mm)", "Linksboven (70 mm)", "Rechtsboven (45 mm)", "Rechtsboven (70 mm)".
const QStringList &VensterPosities();

// The letter with the address in window 0..3 (the order of VensterPosities).
RapportLayout AanmaningBriefLayout(int vensterpositie = 0);

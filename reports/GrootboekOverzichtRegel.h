#pragma once
// One line of the ledger overviews (column balance, budget overview, comparative
// balance), shared by their prints and views: the account number or subtotal mask,
// the name or caption, and up to six amounts. An amount that is not there leaves
// its cell empty; each overview decides which zeros it still shows as 0,00.
//
// The prints write the lines into Overzicht as Kolom01 number, Kolom02 name and
// Kolom03.. the amounts; the views put them in their grids in the same order.
//
//   8000 | Omzet | -300,00 | ... becomes Kolom01 "8000", Kolom02 "Omzet", Kolom04 "     -300,00"

#include "platform/db/Currency.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class OverzichtRegels;

// Where an overview goes: its print (Overzicht) or its view (a grid).
enum class OverzichtWeergave { Print, Scherm };

struct GrootboekOverzichtRegel {
    enum class Soort { Rekening, Subtotaal, Leeg, Totaal, Kapitaalmutatie, Resultaat };
    static constexpr int AantalBedragen = 6;

    Soort soort = Soort::Leeg;
    QString nummer;       // account number or mask
    QString naam;         // name, description or caption
    std::array<std::optional<Currency>, AantalBedragen> bedrag{};
    qint64 rekening = 0;  // the account of a Rekening row, else 0
    QString notities;     // the column balance view's notes of the year
};
using GrootboekOverzichtRegels = std::vector<GrootboekOverzichtRegel>;

// An amount or percentage as the ledger overviews show it: "%12.2n".
QString OverzichtBedrag(Currency bedrag);
// The amount, or nothing when it is 0.
std::optional<Currency> NietNul(Currency bedrag);
// teller / noemer x 100, cut towards zero to two decimals ("Verschil Perc."):
// 41,65 of 83,30 is 50,00; 1 of 3 is 33,33. noemer must not be 0.
Currency PercentageAfgekapt(Currency teller, Currency noemer);

// Writes the lines as Overzicht rows (Kolom01, Kolom02, Kolom03..).
void NaarOverzicht(const GrootboekOverzichtRegels &regels, OverzichtRegels &overzicht);

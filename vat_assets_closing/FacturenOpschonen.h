#pragma once
// Cleaning up invoices ("Opschonen facturen"): settled invoices (balance exactly 0)
// of closed years (period 0), dated on or before a limit date that lies before the
// last closed year, are deleted with all their mutations, at most 1998 per relation
// and run. Their amounts move in the relation's totals from "Vorig" to "Oud".
//
// Example: a settled invoice of 1.000,00 with 50,00 written off: TotaalFacturenVorig
// and TotaalBetaaldVorig drop by 1.000,00, TotaalAfgeboektVorig by 50,00;
// TotaalFacturenOud grows by 1.000,00 and TotaalAfgeboektOud by 50,00.

#include "vat_assets_closing/FacturenAfletteren.h"

#include <QDate>

class Voortgang;

class FacturenOpschonen {
public:
    static constexpr int MaximumPerRelatie = 1998;

    enum class Uitkomst {
        Opgeschoond, // committed
        Gestopt,     // a limit date in or after the last closed year, or Nee: nothing happens
        Afgebroken,  // the run failed: rolled back, logged and told
    };

    // The limit date proposed: the end of the year before the last closed one.
    static QDate StandaardGrens();
    // A limit date on or after the start of the last closed year becomes the proposal.
    static QDate GrensCorrigeren(const QDate &grens);

    Uitkomst start(const RelatieKeuze &keuze, const QDate &grens, Voortgang *voortgang = nullptr);
    int aantalVerwijderd() const { return m_verwijderd; }

private:
    void relatie(const RelatieTabellen &t, qint64 nummer, const QDate &grens);

    int m_verwijderd = 0;
};

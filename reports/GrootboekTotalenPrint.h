#pragma once
// The start run of the ledger totals print ("Gr&ootboek: Totalen" of "&Printen"):
// the kinds "Kolommenbalans", "Budgetoverzicht" and "Saldibalans vergelijkend" are
// computed into Overzicht under its reservation (OverzichtReservering.h) and printed
// from there; "Notities" prints the accounts' notes of the chosen year straight from
// the ledger. The caller has normalised the ranges (PeriodeBereikTotalenprint,
// NummerBereikCorrigeren) and shows the laid-out report (preview or printer).
//
// A run reads its unposted journal lines once. A run that fails leaves Overzicht as
// it was (its rows are written all or nothing) and frees the reservation; the
// failure reaches the caller.

#include "common/NummerBereik.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "reports/OverzichtPerioden.h"

#include <QDate>
#include <array>
#include <functional>

class GrootboekTotalenPrint {
public:
    enum class Soort { Kolommenbalans = 0, Budgetoverzicht = 1, Saldibalans = 2, Notities = 3 };
    enum class Uitkomst {
        Geprint,          // laid out and handed to the output
        NietGereserveerd, // Overzicht in use and the user chose not to go on
        GeenNotities,     // "Er zijn geen notities voor deze periode ingevoerd"
    };

    struct Parameters {
        Soort soort = Soort::Kolommenbalans;
        NummerBereik rekeningen;
        std::array<PeriodeBereik, 5> kolommen{}; // column 1 is the "Periode:" range of every kind
        std::array<bool, 5> gekozen{true, true, true, true, true};
        bool alleenMetMutaties = true;
        bool subtotalen = true;
        bool journalenOpnemen = false;
        QDate datumVan; // the header's period text
        QDate datumTm;
        int maximumperiode = 12;
    };

    // Runs the printer set-up on the settings, then shows or prints the model.
    using Afdrukken = std::function<void(const PaginaModel &model, RapportInstellingen &instellingen)>;
    // knopInschakelen runs at the end of the run whatever happened.
    Uitkomst start(const Parameters &p, const Afdrukken &afdrukken, const std::function<void()> &knopInschakelen = {});

    QDateTime afdrukMoment; // invalid: now
};

#pragma once
// The cost-centre overviews: the view of the balances (TTbsBekKstPTot) with the
// mutations of one cost centre, and the print (TTbsPrtKostP) in three kinds:
//   "Totalen"            one line per cost centre, its balance under "Debet" or, without
//                        sign, under "Credit" (through Overzicht);
//   "Mutaties"           per cost centre on pages of its own its ledger mutations in the
//                        periods, grouped by the cost type of their account, with the
//                        cost-type totals and the cost centre's "Saldo";
//   "Kostensoorttotalen" the same without the mutation lines.
// A cost centre is listed when its balance over the periods is not 0, when "Alleen
// rekeningen met mutaties" (the view: "... met saldo") is off, or, from period 0, when
// it has an opening balance. Mutations that net to 0 do not keep it in.
//
// Cost centre 12 with opening balance 100,00 and -100,00 in periods 1..12: over
// 0..12 its balance is 0 but it is listed (empty amounts); over 1..12 it shows
// 100,00 credit. Its "Saldo" line from period 0 includes the opening balance, while
// the debit and credit totals count only the listed mutations.

#include "common/NummerBereik.h"
#include "data/StandKol.h"
#include "platform/report/Databron.h"
#include "platform/report/Rapport.h"
#include "reports/GrootboekTotalenRapport.h"
#include "reports/OverzichtPerioden.h"

#include <QDateTime>
#include <functional>
#include <vector>

class OverzichtRegels;

struct KostenplaatsSaldo {
    qint64 Nummer = 0;
    QString Naam;
    Currency Saldo;   // over the periods
    Currency Debet;   // the balance when 0 or more
    Currency Credit;  // minus the balance when negative
};

// The cost centres van..tm (not obsolete) that the filter lists, in number order.
std::vector<KostenplaatsSaldo> KostenplaatsSaldi(NummerBereik bereik, PeriodeBereik perioden, bool alleenMetSaldo);

// "Totalen": Kolom01 number, Kolom02 name, Kolom03 debit, Kolom04 credit (only when not 0).
void KostenplaatsTotalenNaarOverzicht(const std::vector<KostenplaatsSaldo> &saldi, OverzichtRegels &regels);
Rapport KostenplaatsTotalenRapport(const GrootboekRapportKop &kop, const QString &periodeTekst, NummerBereik bereik);

// One ledger mutation booked on a cost centre.
struct KostenplaatsMutatie {
    QDate Referentiedatum;
    int Dagboek = 0;
    qint64 Grootboekrekening = 0;
    qint64 GrootboekTegen = 0;
    int Periode = 0;
    QString Omschrijving;
    qint64 Referentienummer = 0;
    Currency Debet;   // the amount of a "D" mutation
    Currency Credit;  // the absolute amount of any other
    int Kostensoort = 0;
    QString KostensoortNaam;
};
// The mutations of a cost centre in the periods. `volgorde`: the print groups by
// cost type (Kostensoort, account, period, date); the view's dialog lists by period,
// account and date.
enum class KostenplaatsMutatieVolgorde { Kostensoort, Periode };
std::vector<KostenplaatsMutatie> KostenplaatsMutaties(qint64 kostenplaats, PeriodeBereik perioden,
                                                      KostenplaatsMutatieVolgorde volgorde);

// The rows of the "Mutaties" and "Kostensoorttotalen" print: per listed cost centre
// its mutations with the cost centre's balance and totals on every row.
RijenBron KostenplaatsMutatieRijen(const std::vector<KostenplaatsSaldo> &saldi, PeriodeBereik perioden);
// The report of those rows; mutatieregels false leaves the lines out (Kostensoorttotalen).
Rapport KostenplaatsMutatieRapport(const GrootboekRapportKop &kop, const QString &periodeTekst, bool mutatieregels);

// The start run of the print tab, under the reservation of Overzicht (all three
// kinds, though only "Totalen" writes it). The caller normalised the ranges.
class KostenplaatsPrint {
public:
    enum class Soort { Totalen = 0, Mutaties = 1, Kostensoorttotalen = 2 };
    struct Parameters {
        Soort soort = Soort::Totalen;
        NummerBereik kostenplaatsen;
        PeriodeBereik perioden;
        bool alleenMetMutaties = true;
    };
    // Runs the printer set-up on the settings, then shows or prints the model.
    using Afdrukken = std::function<void(const PaginaModel &model, RapportInstellingen &instellingen)>;
    // False when Overzicht was in use and the user chose not to go on.
    bool start(const Parameters &p, const Afdrukken &afdrukken, const std::function<void()> &knopInschakelen = {});

    QDateTime afdrukMoment; // invalid: now
};

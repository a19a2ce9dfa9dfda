#pragma once
// The address list of a range of debtors or creditors: number, name, address,
// postcode and town of every relation in the range, obsolete ones and those
// without an address included, in number order or alphabetically (any case).
//
// The bounds are put right before printing: an upper bound of a million or more,
// or below 0, becomes 999999; a lower bound above the upper one becomes the upper
// one, a negative one 0. So "200" to "100" prints relation 100 only.
//
//   const RelatieBereik b = RelatieBereikCorrigeren(200, 100);   // {100, 100}
//   Rapport r;
//   RelatieAdreslijstOpbouwen(r, RelatieSoort::Debiteuren, b);
//   SqlBron bron = RelatieAdreslijstBron(RelatieSoort::Debiteuren, b, true);
//   PaginaModel model = r.opmaak(bron);

#include "platform/report/Databron.h"
#include "platform/report/Rapport.h"

enum class RelatieSoort { Debiteuren, Crediteuren };

struct RelatieBereik {
    qint64 van = 0;
    qint64 tm = 999999;
    bool operator==(const RelatieBereik &) const = default;
};

RelatieBereik RelatieBereikCorrigeren(qint64 van, qint64 tm);
// A range as typed in two edits, put right the same way; an empty upper bound
// leaves the range open to the end ("abc" to "" is 0 to 999999).
RelatieBereik RelatieBereikUitTekst(const QString &van, const QString &tm);

// The query of the list with the bound parameters :van and :tm.
QString RelatieAdreslijstSql(RelatieSoort soort, bool alfabet);
SqlBron RelatieAdreslijstBron(RelatieSoort soort, RelatieBereik bereik, bool alfabet);

// The report "Debiteuren" or "Crediteuren": title, "Administratie:" with the
// control record's number and name, "Debiteur:" van "t/m" tm, the column captions,
// one line per relation, "Datum:" and "Blad:" at the foot of each page.
void RelatieAdreslijstOpbouwen(Rapport &rapport, RelatieSoort soort, RelatieBereik bereik);

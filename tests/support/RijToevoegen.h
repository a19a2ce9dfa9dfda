#pragma once
// Inserts one row into a bookkeeping table by SQL, without the program's rules:
// values in the program's form (Currency for amounts, QDate for dates, bool for
// yes/no), columns by name. Throws for a table or field the schema does not know.
//
//   RijToevoegen(v, u"Grootboekrekeningen"_s, {{"Nummer", 8000}, {"Naam", "Omzet"}});

#include <QString>
#include <QVariantMap>

class Verbinding;

void RijToevoegen(const Verbinding &v, const QString &tabel, const QVariantMap &waarden);

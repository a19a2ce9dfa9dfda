#pragma once
// The master data of a range of debtors or creditors as a semicolon file for
// another package ("ExpDeb.csv", "ExpCre.csv"; format in CsvBestand.h). Each line
// holds the relation's fields in a fixed column order; the debtor file adds
// "NaamCombi", the name as an address label writes it: Voorletters "J.",
// Voorvoegsels "van" and Naam "Dam" give "J. van Dam".
//
//   ExporterenDebiteuren(0, 999999, ExportBestandBijBoekhouding(u"ExpDeb.csv"_s), &dialoog);
//
// The bounds are used as given (a lower bound above the upper one exports
// nothing but the header). Obsolete relations are exported like the others.
// Progress and the closing status ("Exporteren debiteuren is gereed" or
// "... is afgebroken") go to the Voortgang; the answer says whether the file was
// written, and `fout` gets the cause when it was not.

#include "common/Voortgang.h"

#include <QString>
#include <QStringList>

extern const QStringList DebiteurenExportKolommen;  // the 46 columns of "ExpDeb.csv"
extern const QStringList CrediteurenExportKolommen; // the 33 columns of "ExpCre.csv"

// Initials, prefix and name, each followed by a blank when present.
QString NaamCombi(const QString &naam, const QString &voorletters, const QString &voorvoegsels);

bool ExporterenDebiteuren(qint64 van, qint64 tm, const QString &bestand, Voortgang *voortgang = nullptr,
                          QString *fout = nullptr);
bool ExporterenCrediteuren(qint64 van, qint64 tm, const QString &bestand, Voortgang *voortgang = nullptr,
                           QString *fout = nullptr);

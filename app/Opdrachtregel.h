#pragma once
// The command line, read as the program always has: each argument by its
// beginning, case-sensitively. "/B=<file>" names the bookkeeping to open after the
// login (the whole rest of the argument; the last one wins), "/EXPEXCKST" adds the
// cost-centre sheets to the Excel export, "/INTERNET" starts in restricted mode,
// "/SPECIAL" shows the maintenance tabs. Anything else is ignored.
//
//   {"/B=/data/Boek.mdb", "/INTERNETX"} gives Boekhouding "/data/Boek.mdb" and
//   InternetModus; {"/b=Boek.mdb"} gives nothing.

#include <QString>
#include <QStringList>

struct Opdrachtregel {
    QString Boekhouding; // empty: none
    bool ExportExcelKostenplaatsen = false;
    bool InternetModus = false;
    bool SpecialModus = false;
};

Opdrachtregel LeesOpdrachtregel(const QStringList &argumenten);

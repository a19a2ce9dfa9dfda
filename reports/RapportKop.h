#pragma once
// What the heading of every overview print shows of the bookkeeping: "Administratie:"
// with its number and name ("Administratie:  1204  De Korenschoof") and
// "Valutasoort:" with its currency ("NLG" when the control record names none), and
// the kinds of the stored columns a report source reads, so amounts print as amounts.

#include "platform/report/Databron.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Band;

struct RapportKop {
    qint64 administratienummer = 0;
    QString licentienaam;
    QString valutasoort;

    // From the open bookkeeping's control record.
    static RapportKop lezen();
};

// "Administratie:" with the number ("####0") and the name on one line of the band.
void AdministratieRegel(Band &band, double y, const RapportKop &kop);

// The field kinds of the table's columns (only those named, when a list is given),
// as a report source takes them: amounts, dates, whole numbers.
QHash<QString, VeldSoort> VeldSoortenVan(const QString &tabel, const QStringList &velden = {});

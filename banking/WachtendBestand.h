#pragma once
// A file a run makes beside the open bookkeeping, together with rows that say it was
// made (the SEPA file and its batch's marks, the IBAN request file and its step), waits
// under a name of its own until those rows are committed, and only then gets its name.
// A run killed in between leaves the waiting file; the next run looks at the rows and
// either gives it its name, or removes it when no row says it was made. So the name is
// never there without the rows, nor the rows for long without the file.
//
//   Wachtnaam(u"/data/SEPA_SCT-000013.xml"_s, u"k3x9"_s)
//       == "/data/.SEPA_SCT-000013.xml.k3x9.Boek.mdb.wacht"    (Boek.mdb open)
//
// It is no temporary (BestandVervangen.h): the clean-up of temporaries leaves it for the
// next run to place. The bookkeeping's name in it keeps those of another bookkeeping in
// the same folder apart: they are that bookkeeping's business.

#include <QList>
#include <QRegularExpression>
#include <QString>

// The waiting name of `doel` (a file in the open bookkeeping's folder), with an own
// mark of the run when it has one.
QString Wachtnaam(const QString &doel, const QString &kenmerk = {});

struct WachtendBestand {
    QString Pad;  // the waiting file
    QString Doel; // the name it is to get
    // The match of `naam` (see WachtendeBestanden) on the target's name and mark.
    QRegularExpressionMatch Naam;
};

// The waiting files of the open bookkeeping whose target name and mark ("SEPA_SCT-000013.xml.k3x9",
// or "SEPA_000042_20240506_0907.csv" without mark) match `naam`; its first group must
// capture the target's file name.
QList<WachtendBestand> WachtendeBestanden(const QRegularExpression &naam);

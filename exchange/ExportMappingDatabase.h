#pragma once
// The mapping database of the audit program AuditAgent ("AuditAgent.mdb" in the data
// folder): which files to write for which account ranges ("Exportbestanden":
// Extensie, GrootboekrekeningVan, GrootboekrekeningTm) and the audit code of each
// account ("Grootboekrekeningen": Grootboekrekening, Mapping, Omschrijving). The file
// belongs to the audit program and is only read: an SQLite file directly, a Jet file
// through mdb-export.

#include <QHash>
#include <QList>
#include <QString>

struct MappingExport {
    QString extensie;
    qint64 van = 0;
    qint64 tm = 0;
};

struct MappingRekening {
    QString mapping;
    QString omschrijving;
};

struct MappingDatabase {
    QList<MappingExport> exportbestanden; // in table order
    QHash<qint64, MappingRekening> grootboek;
};

// Throws EInOutError naming the file and what is missing when it cannot be read.
MappingDatabase LeesMappingDatabase(const QString &bestand);

// The rows of mdb-export's CSV output (header line first): fields separated by
// commas, quoted fields with doubled quotes, line breaks inside quotes.
QList<QStringList> LeesCsvRijen(const QString &tekst);

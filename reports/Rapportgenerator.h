#pragma once
// A report of the report generator: a layout (RapportLayout) whose rows come from its
// own query, kept in the report database. The query runs read-only on the open
// bookkeeping (AlleenLezenVerbinding); the layout may also show the control record
// ("DBPipelineControlebestand"). A new report starts from a plain list of the query's
// fields, which the user then reshapes in the layout editor.

#include "platform/report/PaginaModel.h"
#include "platform/report/RapportLayout.h"

#include <QString>
#include <QStringList>

class Stopknop;
class Voortgang;

// The name under which a generator layout's own rows are known.
inline const QString GeneratorBron = QStringLiteral("Gegevens");

// A first layout for the fields: the title, the column captions, one line per row
// and the page foot; landscape when more than six fields.
RapportLayout GeneratorStandaardLayout(const QString &titel, const QString &sql, const QStringList &velden);

// The query's field names, checked as a run would check it (EDAOError when refused).
QStringList GeneratorVelden(const QString &sql, const QString &boekhouding);

// Runs the layout's query on a copy of the bookkeeping (AlleenLezenVerbinding::
// momentopname, so no other workstation waits for it) and lays the report out; `naam`
// names the report in the messages. It touches nothing of the program's own
// connection, so it may run on a thread of its own: `voortgang` hears how far it is,
// `stop` ends it. Throws EDAOError for a refused or failing query, EInOutError for a
// layout naming what the query lacks or a report that grows too large, EAbort when
// stopped.
PaginaModel GeneratorUitvoeren(const RapportLayout &layout, const QString &naam, const QString &boekhouding,
                               Voortgang *voortgang = nullptr, Stopknop *stop = nullptr);

#pragma once
// The read-only lookup queries behind the pickers: ledger accounts, cost centres,
// debtors and creditors, each by number and by name. Obsolete rows are left out,
// except by the ledger accounts by number, which lists every account.

#include "platform/db/Query.h"

#include <QObject>

class TDataQueryOpzoeken : public QObject {
    Q_OBJECT
public:
    TDataQueryOpzoeken();

    Query QueryGrbNummer;
    Query QueryGrbNaam;
    Query QueryKstPNummer;
    Query QueryKstPNaam;
    Query QueryDebNummer;
    Query QueryDebNaam;
    Query QueryCreNummer;
    Query QueryCreNaam;

    QList<Query *> queries();
    // Closes and opens an open query again; a closed one stays closed.
    void VerversQuery(Query &query);
};

#pragma once
// One journal line as entry, checks and posting see it: a row of table Journaal.
// A batch (Journaalbestand) is every line with one Dagboek, Periode and
// Boekingsdatum. Amounts are positive in the day book's currency; DebetCredit
// says the side of the line's own account (GrbDebCre, a ledger account,
// debtor or creditor by SoortBoeking), the contra account takes the other side.
//
// Example: a G line on 8000 of 121,00 credit with VAT code 1 (21 %) against
// 1100: Bedrag 121,00, DebetCredit "C", BTWBedrag 21,00 on the VAT account.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;
class QSqlQuery;

struct JournaalRegel {
    qint64 rowid = 0; // the row's identity in the database; 0 while not stored

    int Dagboek = 0;
    int Periode = 0;
    QDate Boekingsdatum;
    qint64 Batchnummer = 0;
    qint64 Regelnummer = 0;
    QString SoortBoeking;      // "G", "D" or "C"
    qint64 GrbDebCre = 0;
    qint64 Tegenrekening = 0;
    qint64 Referentienummer = 0;
    QDate Referentiedatum;
    Currency Bedrag;
    QString DebetCredit;       // "D" or "C"
    QString Omschrijving;
    qint64 BTWGrootboek = 0;
    int BTWKode = 0;
    Currency BTWBedrag;
    qint64 BTWGrootboekTegenrekening = 0;
    int BTWKodeTegenrekening = 0;
    Currency BTWBedragTegenrekening;
    Currency Afboeking;
    qint64 Kostenplaats = 0;
    QString KodeVerwerkt;      // empty: open; "Z" posted; "P" posted and printed
    Currency VreemdeValutaBedragN;
    Currency VreemdeValutaBTWBedragN;
    Currency VreemdeValutaAfboekingN;
    Currency VreemdeValutaBTWBedragTegenN;
    int Betaalkode = 0;
    qint64 Rekeningnummer = 0;
    qint64 Documentnummer = 0;
    QString Transactietype;
    QString IBAN;
    QString BIC;

    bool isOpen() const { return KodeVerwerkt.isEmpty(); }

    // Reads the current row of a dataset on Journaal (a Tabel or a Query of SELECT *).
    static JournaalRegel uitDataset(const Dataset &d);
    // Reads the current row of a query that selected rowid and every Journaal column by name.
    static JournaalRegel uitQuery(const QSqlQuery &q);
    // The values by column name in stored form, for INSERT/UPDATE statements.
    QVariantMap naarOpslag() const;
    // The same as two lists in one order: the column names, and the values of this line.
    static const QStringList &opslagVelden();
    QVariantList opslagWaarden() const;
};

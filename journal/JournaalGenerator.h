#pragma once
// What the runs that write journal lines by program share. A generated batch
// follows one convention and is then posted like a typed one:
//  - Dagboek, Periode, Boekingsdatum of the target batch; Referentiedatum = the
//    booking date; Batchnummer = the target period;
//  - Regelnummer continues after the lines the day book already holds in that
//    period (a batch of 3 lines on top of 5 existing ones gets 6, 7, 8);
//  - SoortBoeking "G", GrbDebCre the account, Tegenrekening the day book's fixed
//    contra account (0 when it has none);
//  - Bedrag the absolute amount, DebetCredit "C" when the signed amount is
//    negative, else "D": -250,00 on 4000 becomes 250,00 "C";
//  - VAT, write-off and the national amounts 0, KodeVerwerkt empty.
// The whole generation runs in one transaction; a failure rolls it back, is
// written to the log with its cause and shown, and the run reports it.

#include "common/PeriodeKalender.h"
#include "data/Runafloop.h"
#include "journal/JournaalRegel.h"
#include "platform/db/DirecteOpdracht.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <exception>
#include <optional>

class Verbinding;
class Voortgang;

// The bookkeeping's connection.
const Verbinding &Boekhouding();

// A field of the control record as the database holds it now.
QVariant Controlewaarde(const QString &veld);
// The period calendar as the database holds it now.
PeriodeKalender LeesPeriodeKalender();

// A query read once from first to last row (forward only, nothing cached).
QSqlQuery Doorlopen(const QString &sql, const QVariantList &parameters = {});

// The lines of a day book in a period, any booking date, posted or not.
int AantalJournaalregels(int dagboek, int periode);
// Those of them not posted yet (KodeVerwerkt neither 'Z' nor 'P').
int AantalOpenJournaalregels(int dagboek, int periode);
// The lines of one batch (day book, period, booking date) on `db`: a line appended
// to it follows them.
int AantalBatchregels(const Verbinding &db, int dagboek, int periode, const QDate &boekingsdatum);
// The day book's fixed contra account; nullopt when the day book does not exist.
std::optional<qint64> DagboekTegenrekening(int dagboek);
bool RekeningBestaat(qint64 nummer);
bool KostenplaatsBestaat(qint64 nummer);

// A line by the convention above; the signed amount decides the side.
JournaalRegel GegenereerdeRegel(int dagboek, int periode, const QDate &boekingsdatum, qint64 regelnummer,
                                qint64 rekening, qint64 tegenrekening, Currency bedragMetTeken);

// Appends lines to Journaal with one prepared statement (a rebuild writes a
// hundred thousand: on SQLite's own interface).
class JournaalSchrijver {
public:
    explicit JournaalSchrijver(const Verbinding &db = Boekhouding());
    void schrijf(const JournaalRegel &regel);

private:
    DirecteOpdracht m_opdracht;
};

// The table cursors show the lines and the control record as stored again.
void JournaalCursorsVernieuwen();


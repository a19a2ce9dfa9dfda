#pragma once
// The second bookkeeping: a bookkeeping file other than the open one, from which
// the copy, consolidation and master-data dialogs take data. It has its own
// connection, opened for reading only, and a plain cursor on each of its tables,
// with the same names and fields as those of the open bookkeeping, so a dialog
// reads "Grootboekrekeningen.Beginbalans" of either file alike. Its cursors carry
// no rules: nothing is ever written through them.
//
// A file is taken only when it exists, is not the open bookkeeping itself (also
// not under another name), has every table and field of these cursors and holds
// the current schema version (Systeem.VersienummerDatabase 22). A write-protected
// file is taken: it is only read.

#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QList>
#include <QObject>

class TStandAnd : public QObject {
    Q_OBJECT
public:
    TStandAnd();
    ~TStandAnd() override;

    Verbinding DAODatabaseKalvorAnder;

    Tabel TableAGrb;  // Grootboekrekeningen
    Tabel TableAAfsA; // AfschrijvingItems
    Tabel TableAAfsC; // AfschrijvingControle
    Tabel TableAAfsG; // AfschrijvingGroepen
    Tabel TableABtw;  // BTWtotalen
    Tabel TableABud;  // Budgetten
    Tabel TableACre;  // Crediteuren
    Tabel TableACreF; // CrediteurenFacturen
    Tabel TableACreM; // CrediteurenMutaties
    Tabel TableACtr;  // Controlebestand
    Tabel TableADeb;  // Debiteuren
    Tabel TableADebF; // DebiteurenFacturen
    Tabel TableADebM; // DebiteurenMutaties
    Tabel TableADag;  // Dagboeken
    Tabel TableAFin;  // IntegratieSalarissen
    Tabel TableAGrbM; // Grootboekmutatie
    Tabel TableAKstP; // Kostenplaatsen
    Tabel TableAKstS; // Kostensoorten
    Tabel TableARes;  // Resultaatgroepen
    Tabel TableASub;  // Subtotalen
    Tabel TableALog;  // Logboek
    Tabel TableAJrn;  // Journaal
    Tabel TableAResC; // ResultaatControle
    Tabel TableAResG; // ResultaatGrootboek
    Tabel TableAOvz;  // Overzicht
    Tabel TableAClp;  // ClieOp (never opened)
    Tabel TableASysteem; // Systeem

    bool AndereBoekhoudingVerbonden = false;
    QString AndereBoekhouding; // full path of the connected file; empty when none

    // The 26 tables opened together, in their opening order (all but ClieOp).
    QList<Tabel *> geopendeTabellen();

    // Connects the file (read-only) and opens its tables; does nothing when the file
    // does not exist. Throws EDAOError when the file cannot be read as a database.
    void AndereBoekhoudingVerbinden(const QString &pad);
    void TabellenAnderActiveren(bool openen);
    void AndereBoekhoudingSluiten();

    // The tables and fields of these cursors that the connected file lacks, as
    // "Tabel" or "Tabel.Veld"; empty when it has them all.
    QStringList OntbrekendeVelden() const;
    // Systeem.VersienummerDatabase of the connected file (its current row).
    int VersienummerDatabase();
};

// Whether two paths name the same file: after resolving links, and also when one
// is a hard link or another spelling of the other.
bool ZelfdeBestand(const QString &a, const QString &b);

// The test of the start button: connects the file and accepts it when it exists, is
// not the open bookkeeping, has every table and field and version 22. Otherwise it
// shows and logs "Andere boekhouding niet correct: " with the cause ("versie 21 in
// plaats van 22", "Budgetten.Percentage14 ontbreekt"; the engine's own words of a
// file it cannot read go to the log only) and leaves nothing connected. True when the
// dialogs may read it.
bool AndereBoekhoudingOpenen(TStandAnd &ander, const QString &pad);

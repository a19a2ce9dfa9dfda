/*
 * Copies master data from another bookkeeping into the open one: chosen accounts of its chart, its
 * subtotals, its depreciation statement and its result groups. Each run reads the other
 * bookkeeping through that bookkeeping's own connection and writes through the open bookkeeping's
 * tables inside one write transaction. Any exception, including a refused post from
 * NieuwRecordPosten, leaves that transaction uncommitted. Rows the open bookkeeping already has
 * are kept and only missing ones are added. The depreciation statement is the exception: it
 * empties its tables and refills them. After a successful run the open cursors are refreshed.
 */
#include "exchange/KopierenStamgegevens.h"

#include "common/StandFnk.h"
#include "common/Stappen.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/Periodekolommen.h"
#include "data/Runafloop.h"
#include "data/StandJet.h"
#include "exchange/KopierenGedeeld.h"
#include "exchange/StandAnd.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"

#include <QSqlQuery>
#include <QHash>
#include <QSet>
#include <QSqlRecord>

namespace {

// Only the first matching row counts. An empty record means the other bookkeeping has no such
// number, and callers treat that as nothing to copy.
QSqlRecord AnderRecord(TStandAnd &ander, const QString &tabel, const QVariant &nummer)
{
    QSqlQuery q = ander.DAODatabaseKalvorAnder.voerUit(QStringLiteral("SELECT * FROM %1 WHERE Nummer = ?").arg(tabel), {nummer});
    return q.next() ? q.record() : QSqlRecord();
}

// Every row is collected before returning, so callers iterate a finished list while they write to
// the open bookkeeping.
QList<QSqlRecord> AndereRijen(TStandAnd &ander, const QString &sql)
{
    QSqlQuery q = ander.DAODatabaseKalvorAnder.voerUit(sql);
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

bool InOpen(const QString &tabel, const QString &veld, const QVariant &waarde)
{
    return StandJet().RecordAanwezig(tabel, veld, waarde);
}

// Opens the table only when it is closed, so a table that is already open is reused as it stands;
// returns it for chaining.
Tabel &Open(Tabel &t)
{
    if (!t.isOpen())
        t.open();
    return t;
}

// A master row the account names (budget, cost type, result group): appended from
// the other bookkeeping first when only that one has it.
void StamrijOvernemen(TStandAnd &ander, Tabel &t, const QVariant &nummer, const QStringList &velden)
{
    // Number 0 means the account names no such row. A row the open bookkeeping already has is kept
    // and never overwritten from the other bookkeeping.
    if (nummer.toLongLong() == 0 || InOpen(t.naam(), QStringLiteral("Nummer"), nummer))
        return;
    const QSqlRecord bron = AnderRecord(ander, t.naam(), nummer);
    // A number the other bookkeeping lacks as well is skipped silently, yet the new account still
    // carries that number when its option is on.
    if (bron.isEmpty())
        return;
    Open(t).append();
    VeldenOvernemen(t, bron, velden);
    NieuwRecordPosten(t);
}

void Mislukt(const QString &run, const std::exception &fout, Voortgang *voortgang)
{
    AfsluitingAfgebroken(run, fout, voortgang);
}

} // namespace

// Accounts whose numbers the open bookkeeping already has are left out, so the list offers only
// accounts that can still be created.
QList<AndereRekening> RekeningschemaLijst(TStandAnd &ander)
{
    QList<AndereRekening> r;
    QSqlQuery q = ander.DAODatabaseKalvorAnder.voerUit(QStringLiteral("SELECT Nummer, Naam FROM Grootboekrekeningen ORDER BY Nummer"));
    while (q.next())
        if (!RekeningBestaat(q.value(0).toLongLong()))
            r << AndereRekening{q.value(0).toLongLong(), q.value(1).toString()};
    return r;
}

// Creates each listed account the open bookkeeping lacks, adding first the budget, cost type and
// result group rows it names when those options are on. Returns false when anything throws; the
// transaction is then not committed, and the failure is logged and shown.
bool RekeningschemaKopieren(TStandAnd &ander, const QList<qint64> &nummers, RekeningschemaOpties opties)
{
    try {
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        TStandJet &jet = StandJet();
        for (const qint64 nummer : nummers) {
            const QSqlRecord bron = AnderRecord(ander, QStringLiteral("Grootboekrekeningen"), nummer);
            // Checked per number inside the transaction, so a number listed twice creates one
            // account and the second is skipped.
            if (bron.isEmpty() || RekeningBestaat(nummer))
                continue;
            if (opties.budget) {
                QStringList velden{QStringLiteral("Nummer"), QStringLiteral("Naam")};
                velden << Kolomnamen(QStringLiteral("Percentage"), 1, 14);
                StamrijOvernemen(ander, jet.TableABud, bron.value(QStringLiteral("BudgetKode")), velden);
            }
            if (opties.kostensoort)
                StamrijOvernemen(ander, jet.TableAKstS, bron.value(QStringLiteral("Kostensoort")),
                                 {QStringLiteral("Nummer"), QStringLiteral("Naam")});
            if (opties.resultaatgroep)
                StamrijOvernemen(ander, jet.TableARes, bron.value(QStringLiteral("Resultaatgroep")),
                                 {QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("NummerPercentage"),
                                  QStringLiteral("NummerTelling")});
            Tabel &t = Open(jet.TableAGrb);
            t.append();
            VeldenOvernemen(t, bron, {QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("RekeningSoort"),
                                      QStringLiteral("Verdichten"), QStringLiteral("GrootboekConsolidatie")});
            const QStringList btw{QStringLiteral("BTWAutomatisch"), QStringLiteral("BTWKode"), QStringLiteral("BTWKode99"),
                                  QStringLiteral("BTWVraag")};
            if (opties.btw) {
                VeldenOvernemen(t, bron, btw);
            } else {
                // Without the VAT option the account gets no automatic VAT, codes 0 and an empty
                // question text.
                t.zet(btw[0], false);
                t.zet(btw[1], 0);
                t.zet(btw[2], 0);
                t.zet(btw[3], QString());
            }
            const QStringList budget = QStringList{QStringLiteral("BudgetKode"), QStringLiteral("BudgetBedrag")}
                + Kolomnamen(QStringLiteral("BudgetBedrag"), 61, 66) + QStringList{QStringLiteral("Begroting")};
            // Budget code, amounts, history-year budget amounts and Begroting come from the source
            // only with the budget option; otherwise each is 0.
            for (const QString &v : budget)
                t.zet(v, opties.budget ? bron.value(v) : QVariant(0));
            t.zet(QStringLiteral("Kostensoort"), opties.kostensoort ? bron.value(QStringLiteral("Kostensoort")) : QVariant(0));
            t.zet(QStringLiteral("Resultaatgroep"), opties.resultaatgroep ? bron.value(QStringLiteral("Resultaatgroep")) : QVariant(0));
            // Amounts are never copied: the opening balance, every period column and the
            // history-year balances of a new account all start at 0.
            for (const QString &k : QStringList{QStringLiteral("Beginbalans")} + PeriodeKolommen() + Kolomnamen(QStringLiteral("Saldo"), 61, 66))
                t.zet(k, 0);
            t.zet(QStringLiteral("Vervallen"), false);
            NieuwRecordPosten(t);
            SchrijfLogboek(QStringLiteral("Grootboekrekening %1 %2 aangelegd").arg(nummer).arg(bron.value(QStringLiteral("Naam")).toString()));
        }
        transactie.commit();
    } catch (const std::exception &fout) {
        AfsluitingCursorsVernieuwen();
        SchrijfLogboek(QStringLiteral("Kopiëren rekeningschema afgebroken: ") + FoutOorzaak(fout));
        MeldingEnLogboek(QStringLiteral("Kopiëren niet gelukt"));
        return false;
    }
    AfsluitingCursorsVernieuwen();
    return true;
}

// Adds each subtotal mask the open bookkeeping lacks. A mask already present keeps its own
// description.
KopieerUitkomst SubtotalenKopieren(TStandAnd &ander, Voortgang *voortgang)
{
    Stappen status(voortgang, 1);
    try {
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        SchrijfLogboek(QStringLiteral("Kopiëren subtotalen"));
        status(QStringLiteral("Kopiëren subtotalen"));
        Tabel &t = Open(StandJet().TableASub);
        for (const QSqlRecord &bron : AndereRijen(ander, QStringLiteral("SELECT Masker, Omschrijving FROM Subtotalen ORDER BY Masker"))) {
            if (InOpen(QStringLiteral("Subtotalen"), QStringLiteral("Masker"), bron.value(0)))
                continue;
            t.append();
            VeldenOvernemen(t, bron, {QStringLiteral("Masker"), QStringLiteral("Omschrijving")});
            NieuwRecordPosten(t);
        }
        transactie.commit();
    } catch (const std::exception &fout) {
        Mislukt(QStringLiteral("Kopiëren subtotalen"), fout, voortgang);
        return KopieerUitkomst::Afgebroken;
    }
    AfsluitingCursorsVernieuwen();
    status.klaar(QStringLiteral("Kopiëren subtotalen is gereed"));
    return KopieerUitkomst::Gereed;
}

KopieerUitkomst AfschrijvingsstaatKopieren(TStandAnd &ander, Voortgang *voortgang)
{
    // The assets' depreciation columns are periods: both calendars must agree.
    QStringList velden{QStringLiteral("Maximumperiode"), QStringLiteral("Begindatum01"), QStringLiteral("Einddatum01")};
    velden << Kolomnamen(QStringLiteral("Begindatum"), 61, 66) << Kolomnamen(QStringLiteral("Einddatum"), 61, 66);
    // A control table without rows yields an empty record, whose values read as empty text. That
    // fails the check unless the open values are empty too.
    const QSqlRecord anderCtr = AndereRijen(ander, QStringLiteral("SELECT * FROM Controlebestand LIMIT 1")).value(0);
    for (const QString &v : velden) {
        // Compared as text, so each value must match exactly as stored. A mismatch returns before
        // any transaction begins, so nothing is changed.
        if (anderCtr.value(v).toString() != Controlewaarde(v).toString()) {
            MeldingEnLogboek(QStringLiteral("Periodes zijn NIET gelijk !!"));
            if (voortgang)
                voortgang->status(QStringLiteral("Verwerking afgebroken"));
            return KopieerUitkomst::Ongeldig;
        }
    }
    // The four steps are emptying, the control row, the groups and the items.
    Stappen status(voortgang, 4);
    int fouten = 0;
    try {
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        SchrijfLogboek(QStringLiteral("Kopiëren afschrijvingsstaat"));
        TStandJet &jet = StandJet();
        status(QStringLiteral("Bestanden leegmaken"));
        // The tables are closed while their rows are deleted directly by SQL, then reopened empty
        // for the appends below. Both tables end up empty even when the other bookkeeping has
        // nothing to copy.
        jet.TableAAfsA.close();
        jet.TableAAfsG.close();
        Boekhouding().voerUit(QStringLiteral("DELETE FROM AfschrijvingItems"));
        Boekhouding().voerUit(QStringLiteral("DELETE FROM AfschrijvingGroepen"));
        jet.TableAAfsA.open();
        jet.TableAAfsG.open();

        status(QStringLiteral("Kopiëren controlebestand"));
        const QSqlRecord anderAfsC = AndereRijen(ander, QStringLiteral("SELECT * FROM AfschrijvingControle LIMIT 1")).value(0);
        // When the other bookkeeping has no depreciation control row, the open one's row is left
        // as it was.
        if (!anderAfsC.isEmpty()) {
            Tabel &c = Open(jet.TableAAfsC);
            c.first();
            // The single control row is overwritten in place, or created when the table has none.
            if (c.isLeeg())
                c.append();
            else
                c.edit();
            QStringList cv{QStringLiteral("KodeVerwerking"), QStringLiteral("Afronding"), QStringLiteral("Dagboeknummer")};
            cv << Kolomnamen(QStringLiteral("Masker"), 1, 10);
            VeldenOvernemen(c, anderAfsC, cv);
            NieuwRecordPosten(c);
        }

        status(QStringLiteral("Kopiëren afschrijvingsgroepen"));
        QSet<qint64> groepen;
        for (const QSqlRecord &bron : AndereRijen(ander, QStringLiteral("SELECT * FROM AfschrijvingGroepen ORDER BY Afschrijvingsgroep"))) {
            const qint64 groep = bron.value(QStringLiteral("Afschrijvingsgroep")).toLongLong();
            // A group is copied only when the open bookkeeping has an account with the group's
            // number; otherwise it counts as an error. For example, a missing group with three
            // items adds 4 to fouten, because its items are rejected below as well.
            if (!RekeningBestaat(groep)) {
                ++fouten;
                continue;
            }
            jet.TableAAfsG.append();
            VeldenOvernemen(jet.TableAAfsG, bron,
                            {QStringLiteral("Afschrijvingsgroep"), QStringLiteral("Naam"), QStringLiteral("GrootboekAfschrijving"),
                             QStringLiteral("GrootboekKosten"), QStringLiteral("GrootboekBoekwaarde"), QStringLiteral("Methode"),
                             QStringLiteral("PercentageBedrag")});
            NieuwRecordPosten(jet.TableAAfsG);
            groepen.insert(groep);
        }

        status(QStringLiteral("Kopiëren afschrijvingsitems"));
        QStringList itemVelden;
        // Items are copied with every column the open item table defines, each looked up by name
        // in the source row.
        for (const KolomDef &k : jet.TableAAfsA.definitie().kolommen)
            itemVelden << k.naam;
        for (const QSqlRecord &bron :
             AndereRijen(ander, QStringLiteral("SELECT * FROM AfschrijvingItems ORDER BY Afschrijvingsgroep, Aanschafdatum, rowid"))) {
            if (!groepen.contains(bron.value(QStringLiteral("Afschrijvingsgroep")).toLongLong())) {
                ++fouten;
                continue;
            }
            jet.TableAAfsA.append();
            VeldenOvernemen(jet.TableAAfsA, bron, itemVelden);
            NieuwRecordPosten(jet.TableAAfsA);
        }
        // Skipped groups and items do not stop the run: their count is logged and everything else
        // is committed.
        if (fouten > 0)
            SchrijfLogboek(QStringLiteral("Er zijn %1 fout(en) opgetreden").arg(fouten));
        transactie.commit();
    } catch (const std::exception &fout) {
        Mislukt(QStringLiteral("Kopiëren afschrijvingsstaat"), fout, voortgang);
        return KopieerUitkomst::Afgebroken;
    }
    AfsluitingCursorsVernieuwen();
    // Told after the commit, so no message waits while the books are locked.
    if (fouten > 0)
        ToonMelding(QStringLiteral("Er zijn %1 fout(en) opgetreden").arg(fouten));
    status.klaar(QStringLiteral("Kopiëren afschrijvingsstaat is gereed"));
    return KopieerUitkomst::Gereed;
}

// First adds the missing result groups. Then it sets every open account the other bookkeeping also
// has to that bookkeeping's result group, overwriting its own. Accounts only in the open
// bookkeeping keep theirs. For example, open 4000 in group 3 and other 4000 in group 5 gives 5.
KopieerUitkomst ResultaatgroepenKopieren(TStandAnd &ander, Voortgang *voortgang)
{
    Stappen status(voortgang, 2);
    try {
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        SchrijfLogboek(QStringLiteral("Kopiëren resultaatgroepen"));
        status(QStringLiteral("Kopiëren resultaatgroepen"));
        TStandJet &jet = StandJet();
        Tabel &res = Open(jet.TableARes);
        for (const QSqlRecord &bron :
             AndereRijen(ander, QStringLiteral("SELECT Nummer, Naam, NummerPercentage, NummerTelling FROM Resultaatgroepen ORDER BY Nummer"))) {
            if (InOpen(QStringLiteral("Resultaatgroepen"), QStringLiteral("Nummer"), bron.value(0)))
                continue;
            res.append();
            VeldenOvernemen(res, bron, {QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("NummerPercentage"),
                                        QStringLiteral("NummerTelling")});
            NieuwRecordPosten(res);
        }

        status(QStringLiteral("Grootboekrekeningen doorlopen"));
        QHash<qint64, QVariant> groepVan;
        for (const QSqlRecord &r : AndereRijen(ander, QStringLiteral("SELECT Nummer, Resultaatgroep FROM Grootboekrekeningen")))
            groepVan.insert(r.value(0).toLongLong(), r.value(1).isNull() ? QVariant(0) : r.value(1));
        Tabel &grb = Open(jet.TableAGrb);
        grb.ververs();
        for (grb.first(); !grb.eof(); grb.next()) {
            const auto it = groepVan.constFind(grb.geheel(QStringLiteral("Nummer")));
            if (it == groepVan.cend())
                continue;
            grb.edit();
            grb.zet(QStringLiteral("Resultaatgroep"), *it);
            // A refused account post aborts the whole run, including the groups added above.
            NieuwRecordPosten(grb);
        }
        transactie.commit();
    } catch (const std::exception &fout) {
        Mislukt(QStringLiteral("Kopiëren resultaatgroepen"), fout, voortgang);
        return KopieerUitkomst::Afgebroken;
    }
    AfsluitingCursorsVernieuwen();
    status.klaar(QStringLiteral("Kopiëren resultaatgroepen is gereed"));
    return KopieerUitkomst::Gereed;
}

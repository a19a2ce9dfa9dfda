/*
 * Keeps a second bookkeeping file open next to the current one. TStandAnd owns its own connection
 * and one plain cursor per table, all bound to that connection in the constructor.
 * AndereBoekhoudingVerbinden opens the file and then every cursor, and AndereBoekhoudingSluiten
 * closes them in reverse order. AndereBoekhoudingOpenen must pass before any dialog reads the
 * file: it rejects a missing file or the open bookkeeping itself, probes the raw connection for
 * every expected table and field, connects, and compares the schema version. On any failure it
 * disconnects again and reports one reason.
 */
#include "exchange/StandAnd.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/db/Momentopname.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace {

// The field set of a table as this module reads it: the program's own table less
// the fields that the other bookkeeping's cursors never had.
TabelDef AnderDef(const char *naam, const QStringList &zonder = {}, int tekstbreedte = 0)
{
    // Starts from the program's definition of the same table so names and types match the open
    // bookkeeping, then drops the listed fields by case-insensitive name; BTWtotalen, for
    // instance, loses MessageID and TijdstipAanmaak.
    TabelDef def = BoekhoudingTabelDef(naam);
    std::erase_if(def.kolommen, [&](const KolomDef &k) { return zonder.contains(k.naam, Qt::CaseInsensitive); });
    // A positive width overrides the length of every text column, as for Overzicht with 50; zero
    // keeps the program's lengths.
    if (tekstbreedte > 0)
        for (KolomDef &k : def.kolommen)
            if (k.soort == Kolomsoort::Tekst)
                k.lengte = tekstbreedte;
    return def;
}

QString OntbrekendeVeldenTekst(const QStringList &ontbrekend)
{
    // Lists at most five names and counts the rest: seven missing fields give the first five
    // joined by commas, then " en 2 meer ontbreekt".
    const int getoond = 5;
    QString t = QStringList(ontbrekend.mid(0, getoond)).join(QStringLiteral(", "));
    if (ontbrekend.size() > getoond)
        t += QStringLiteral(" en %1 meer").arg(ontbrekend.size() - getoond);
    return t + QStringLiteral(" ontbreekt");
}

} // namespace

TStandAnd::TStandAnd()
    : DAODatabaseKalvorAnder(UniekeVerbindingsnaam(QStringLiteral("ander")), Verbinding::Inhoud::Boekhouding),
      TableAGrb(AnderDef("Grootboekrekeningen")),
      TableAAfsA(AnderDef("AfschrijvingItems")),
      TableAAfsC(AnderDef("AfschrijvingControle")),
      TableAAfsG(AnderDef("AfschrijvingGroepen")),
      TableABtw(AnderDef("BTWtotalen", {QStringLiteral("MessageID"), QStringLiteral("TijdstipAanmaak")})),
      TableABud(AnderDef("Budgetten")),
      TableACre(AnderDef("Crediteuren")),
      TableACreF(AnderDef("CrediteurenFacturen")),
      TableACreM(AnderDef("CrediteurenMutaties")),
      TableACtr(AnderDef("Controlebestand")),
      TableADeb(AnderDef("Debiteuren")),
      TableADebF(AnderDef("DebiteurenFacturen")),
      TableADebM(AnderDef("DebiteurenMutaties")),
      TableADag(AnderDef("Dagboeken", {QStringLiteral("InputOmschrAutomVullen")})),
      TableAFin(AnderDef("IntegratieSalarissen")),
      TableAGrbM(AnderDef("Grootboekmutatie")),
      TableAKstP(AnderDef("Kostenplaatsen")),
      TableAKstS(AnderDef("Kostensoorten")),
      TableARes(AnderDef("Resultaatgroepen")),
      TableASub(AnderDef("Subtotalen")),
      TableALog(AnderDef("Logboek")),
      TableAJrn(AnderDef("Journaal")),
      TableAResC(AnderDef("ResultaatControle")),
      TableAResG(AnderDef("ResultaatGrootboek")),
      TableAOvz(AnderDef("Overzicht", {}, 50)),
      TableAClp(AnderDef("ClieOp")),
      TableASysteem(AnderDef("Systeem"))
{
    for (Tabel *t : geopendeTabellen())
        t->setVerbinding(DAODatabaseKalvorAnder.naam());
    // ClieOp is not in geopendeTabellen, so it gets its connection here but is never opened or
    // closed with the others.
    TableAClp.setVerbinding(DAODatabaseKalvorAnder.naam());
    // This module walks the log in writing order.
    TableALog.setVolgorde({});
}

TStandAnd::~TStandAnd()
{
    if (AndereBoekhoudingVerbonden)
        AndereBoekhoudingSluiten();
}

QList<Tabel *> TStandAnd::geopendeTabellen()
{
    return {&TableAGrb,  &TableAAfsA, &TableAAfsC, &TableAAfsG, &TableABtw,  &TableABud, &TableACre,
            &TableACreF, &TableACreM, &TableACtr,  &TableADeb,  &TableADebF, &TableADebM, &TableADag,
            &TableAFin,  &TableAGrbM, &TableAKstP, &TableAKstS, &TableARes,  &TableASub, &TableALog,
            &TableAJrn,  &TableAResC, &TableAResG, &TableAOvz,  &TableASysteem};
}

void TStandAnd::AndereBoekhoudingVerbinden(const QString &pad)
{
    if (!QFileInfo(pad).isFile())
        return;
    AndereBoekhouding = pad;
    DAODatabaseKalvorAnder.close();
    DAODatabaseKalvorAnder.open(pad);
    // Only read: the engine refuses any write through this connection.
    DAODatabaseKalvorAnder.voerUit(QStringLiteral("PRAGMA query_only = ON"));
    BerichtenDoorlaten(true);
    AndereBoekhoudingVerbonden = true;
    TabellenAnderActiveren(true);
}

void TStandAnd::TabellenAnderActiveren(bool openen)
{
    for (Tabel *t : geopendeTabellen()) {
        if (openen) {
            t->open();
            if (t == &TableALog)
                t->last();
        } else {
            t->close();
        }
    }
}

void TStandAnd::AndereBoekhoudingSluiten()
{
    // Cursors close before the connection they read through, and the path is cleared, so an empty
    // AndereBoekhouding means nothing is connected.
    TabellenAnderActiveren(false);
    DAODatabaseKalvorAnder.close();
    AndereBoekhoudingVerbonden = false;
    AndereBoekhouding.clear();
}

QStringList TStandAnd::OntbrekendeVelden() const
{
    QStringList ontbrekend;
    // geopendeTabellen is not const because it hands out mutable pointers; here only names and
    // definitions are read through them.
    auto *self = const_cast<TStandAnd *>(this);
    for (Tabel *t : self->geopendeTabellen()) {
        if (!DAODatabaseKalvorAnder.tabelBestaat(t->naam())) {
            ontbrekend << t->naam();
            continue;
        }
        const QStringList aanwezig = DAODatabaseKalvorAnder.kolommen(t->naam());
        // Each field left in the cursor's definition after AnderDef is looked up
        // case-insensitively among the file's real columns, and a missing one is reported as
        // "Tabel.Veld".
        for (const KolomDef &k : t->definitie().kolommen)
            if (!aanwezig.contains(k.naam, Qt::CaseInsensitive))
                ontbrekend << t->naam() + u'.' + k.naam;
    }
    return ontbrekend;
}

int TStandAnd::VersienummerDatabase()
{
    TableASysteem.first();
    // An empty Systeem table yields 0, which then fails the version comparison in
    // AndereBoekhoudingOpenen as "versie 0 in plaats van" the expected number.
    return TableASysteem.isLeeg() ? 0 : int(TableASysteem.geheel(QStringLiteral("VersienummerDatabase")));
}

bool ZelfdeBestand(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    // When both paths can be stat'ed, device and inode decide, so a hard link or a different
    // spelling of the same file still counts as the same file.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Used when stat fails on either path. Canonical paths are empty for a file that does not
    // exist, so two missing paths never compare equal.
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

bool AndereBoekhoudingOpenen(TStandAnd &ander, const QString &pad)
{
    QString reden;
    if (pad.trimmed().isEmpty() || !QFileInfo(pad).isFile()) {
        reden = QStringLiteral("bestand %1 bestaat niet").arg(pad);
    } else if (!Hoofdscherm().HuidigeBoekhouding.isEmpty() && ZelfdeBestand(pad, Hoofdscherm().HuidigeBoekhouding)) {
        reden = QStringLiteral("dit is de geopende boekhouding");
    } else {
        try {
            // The fields first: a cursor on a table that lacks one cannot read it.
            ander.DAODatabaseKalvorAnder.close();
            ander.DAODatabaseKalvorAnder.open(pad);
            const QStringList ontbrekend = ander.OntbrekendeVelden();
            ander.DAODatabaseKalvorAnder.close();
            if (!ontbrekend.isEmpty()) {
                reden = OntbrekendeVeldenTekst(ontbrekend);
            } else {
                ander.AndereBoekhoudingVerbinden(pad);
                const int versie = ander.VersienummerDatabase();
                // Here VersienummerDatabase is the program's own schema version, not the member of
                // the same name that just read the file's.
                if (versie != VersienummerDatabase)
                    reden = QStringLiteral("versie %1 in plaats van %2").arg(versie).arg(VersienummerDatabase);
            }
        } catch (const Exception &e) {
            // The engine's own words go to the log; the message names the cause in Dutch.
            SchrijfLogboek(QStringLiteral("%1: %2").arg(pad, e.logtekst()));
            // The reason is chosen from most to least specific: not a database file, a shared lock
            // that cannot be taken, a cause the engine recognised, and otherwise a generic
            // unreadable message.
            if (!IsSqliteBestand(pad))
                reden = QStringLiteral("bestand %1 is geen boekhouding").arg(pad);
            else if (Bestandsslot slot; slot.neemGedeeld(pad) == Bestandsslot::Uitkomst::InGebruik)
                reden = QStringLiteral("bestand %1 wordt op dit moment gerepareerd, geconverteerd of verplaatst").arg(pad);
            else if (e.oorzaak() != Foutsoort::Onbekend)
                reden = e.melding(); // the translated cause: another workstation, a damaged file, no rights
            else
                reden = QStringLiteral("bestand %1 kan niet worden gelezen (beschadigd, of vergrendeld door een andere werkplek)")
                            .arg(pad);
        }
    }
    if (reden.isEmpty())
        return true;
    // Both the flag and the raw connection are checked, because a failure during the probe can
    // leave the connection open without the flag set; either way nothing stays connected.
    if (ander.AndereBoekhoudingVerbonden || ander.DAODatabaseKalvorAnder.isOpen())
        ander.AndereBoekhoudingSluiten();
    const QString melding = QStringLiteral("Andere boekhouding niet correct: ") + reden;
    MeldingEnLogboek(melding);
    return false;
}

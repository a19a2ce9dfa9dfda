/*
 * Records when each table and column entered the bookkeeping layout and derives from the current
 * schema the layout of any older version, dropping the tables and columns that came later and any
 * cursor order or index that would name a dropped column. EersteVersie answers per table or
 * column; BoekhoudingTabellenVersie applies it to every current table in creation order.
 * MaakBoekhoudingVersie writes such a layout into a new file inside one transaction and removes
 * the file again when anything fails. ConversieTabellen is the fixed copy order, with status
 * texts, for converting an old file.
 */
#include "data/BoekhoudingVersies.h"

#include "data/BoekhoudingSchema.h"
#include "platform/db/Fouten.h"
#include "platform/db/Rijidentiteit.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The version whose layout first holds a table; a table absent from LatereTabellen counts as
// version 0.
struct TabelVersie {
    const char *tabel;
    int versie;
};

// Tables that came after the oldest layout; every other table was always there.
constexpr TabelVersie LatereTabellen[] = {
    {"Systeem", 1},
    {"FactuurControlebestand", 2},
    {"FactuurValutakode", 2},
    {"FactuurRoutes", 2},
    {"Groepen", 2},
    {"FactuurOmzetgroepen", 2},
    {"FactuurArtikelen", 2},
    {"FactuurPrijslijst", 2},
    {"FactuurPrijslijstArtikelen", 2},
    {"FactuurFacturen", 2},
    {"FactuurFactuurregels", 2},
    {"FactuurOrders", 2},
    {"FactuurOrderregels", 2},
    {"FactuurPakbonnen", 4},
    {"FactuurPakbonregels", 4},
    {"Documenten", 16},
    {"ConversieIBAN", 21},
    {"DebiteurenMandaten", 21},
    // Not in every file of version 22: the import makes it where it is missing.
    {"ImportGelezen", 22},
};

// A column that arrived in a later version than its table; the table's own entry still applies to
// the columns not listed here.
struct KolomVersie {
    const char *tabel;
    const char *kolom;
    int versie;
};

// Columns that came after their table. The ledger's budget and note columns follow
// BudgetBedrag's year as a run at the end of the row; the SEPA columns of the
// payment batches came with the mandates.
constexpr KolomVersie LatereKolommen[] = {
    {"Grootboekrekeningen", "BudgetBedrag61", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "BudgetBedrag62", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "BudgetBedrag63", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "BudgetBedrag64", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "BudgetBedrag65", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "BudgetBedrag66", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Begroting", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Notities", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Notities61", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Notities62", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Notities63", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Notities64", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Notities65", VersieBudgettenPerJaar},
    {"Grootboekrekeningen", "Notities66", VersieBudgettenPerJaar},
    {"ClieOp", "MandaatSoort", 21},
    {"ClieOp", "MandaatStatus", 21},
    {"ClieOp", "MandaatID", 21},
    {"ClieOp", "Verwerkingsdatum1", 21},
    {"ClieOp", "Verwerkingsdatum2", 21},
    {"ClieOp", "Batchsegment", 21},
};

// Case-insensitive, like the lookup in BoekhoudingTabel, so "clieop" still finds the "ClieOp"
// entries.
bool gelijk(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// A name the schema lacks gives -1 before the list is searched. A listed table gives its entry and
// any other table gives 0: "FactuurPakbonnen" gives 4, "Grootboekrekeningen" gives 0.
int EersteVersie(const QString &tabel)
{
    if (!BoekhoudingTabel(tabel))
        return -1;
    for (const TabelVersie &t : LatereTabellen) {
        if (gelijk(tabel, t.tabel))
            return t.versie;
    }
    return 0;
}

// Takes the later of the table's version and the column's entry, so a column is never placed
// before its table. ClieOp.MandaatID gives max(0, 21) = 21; an unlisted column of Documenten gives
// the table's 16.
int EersteVersie(const QString &tabel, const QString &kolom)
{
    const TabelDef *t = BoekhoudingTabel(tabel);
    if (!t || !t->kolom(kolom))
        return -1;
    int versie = EersteVersie(tabel);
    for (const KolomVersie &k : LatereKolommen) {
        if (gelijk(tabel, k.tabel) && gelijk(kolom, k.kolom))
            versie = std::max(versie, k.versie);
    }
    return versie;
}

// Each current table whose first version is at most versie is kept, in the current creation order.
// Its columns keep their current relative order.
std::vector<TabelDef> BoekhoudingTabellenVersie(int versie)
{
    std::vector<TabelDef> tabellen;
    for (const TabelDef &huidig : BoekhoudingTabellen()) {
        if (EersteVersie(huidig.naam) > versie)
            continue;
        // Starts from the name alone; the columns, cursor order and indexes that survive are added
        // below.
        TabelDef t{huidig.naam, {}, {}, {}};
        for (const KolomDef &k : huidig.kolommen) {
            if (EersteVersie(huidig.naam, k.naam) <= versie)
                t.kolommen.push_back(k);
        }
        // True when every named column survived the version filter; an empty list is always
        // present.
        const auto aanwezig = [&t](const QStringList &kolommen) {
            for (const QString &k : kolommen) {
                if (t.kolomIndex(k) < 0)
                    return false;
            }
            return true;
        };
        // A cursor order is kept whole or not at all. Below version 14, for example, an order or
        // index naming Notities61 is dropped, because that column is filtered out.
        if (aanwezig(huidig.volgorde))
            t.volgorde = huidig.volgorde;
        for (const IndexDef &i : huidig.indexen) {
            if (aanwezig(i.kolommen))
                t.indexen.push_back(i);
        }
        tabellen.push_back(std::move(t));
    }
    return tabellen;
}

// Built once, on the first call; each row of the list below is status text first, table name
// second.
const std::vector<ConversieTabel> &ConversieTabellen()
{
    static const std::vector<ConversieTabel> tabellen = [] {
        // Copy order, not creation order; Logboek is last and Systeem is absent.
        const char *const lijst[][2] = {
            {"Kostensoorten", "Kostensoorten"},
            {"Resultaatoverzicht groepen", "Resultaatgroepen"},
            {"Subtotalen", "Subtotalen"},
            {"Budgetten", "Budgetten"},
            {"Grootboekrekeningen", "Grootboekrekeningen"},
            {"Kostenplaatsen", "Kostenplaatsen"},
            {"Dagboeken", "Dagboeken"},
            {"Grootboekmutaties", "Grootboekmutatie"},
            {"Integratie Salarissen", "IntegratieSalarissen"},
            {"Controlebestand", "Controlebestand"},
            {"Afschrijvingen controlebestand", "AfschrijvingControle"},
            {"Afschrijvingen groepen", "AfschrijvingGroepen"},
            {"Afschrijvingen bedrijfsmiddelen", "AfschrijvingItems"},
            {"BTW gegevens", "BTWtotalen"},
            {"Crediteuren", "Crediteuren"},
            {"Crediteurenfacturen", "CrediteurenFacturen"},
            {"Crediteurenmutaties", "CrediteurenMutaties"},
            {"Debiteuren", "Debiteuren"},
            {"Debiteurenfacturen", "DebiteurenFacturen"},
            {"Debiteurenmutaties", "DebiteurenMutaties"},
            {"Resultaatoverzicht controle", "ResultaatControle"},
            {"Resultaatoverzicht grootboek", "ResultaatGrootboek"},
            {"ClieOp", "ClieOp"},
            {"Journaal", "Journaal"},
            {"Tollvane: Controlebestand", "FactuurControlebestand"},
            {"Tollvane: Valutakodes", "FactuurValutakode"},
            {"Tollvane: Routes", "FactuurRoutes"},
            {"Tollvane: Groepen", "Groepen"},
            {"Tollvane: Omzetgroepen", "FactuurOmzetgroepen"},
            {"Tollvane: Artikelen", "FactuurArtikelen"},
            {"Tollvane: Prijslijst", "FactuurPrijslijst"},
            {"Tollvane: Artikelen per prijslijst", "FactuurPrijslijstArtikelen"},
            {"Tollvane: Facturen", "FactuurFacturen"},
            {"Tollvane: Factuurregels", "FactuurFactuurregels"},
            {"Tollvane: Orders", "FactuurOrders"},
            {"Tollvane: Orderregels", "FactuurOrderregels"},
            {"Tollvane: Pakbonnen", "FactuurPakbonnen"},
            {"Tollvane: Pakbonregels", "FactuurPakbonregels"},
            {"Documenten", "Documenten"},
            {"ConversieIBAN", "ConversieIBAN"},
            {"DebiteurenMandaten", "DebiteurenMandaten"},
            {"Logboek", "Logboek"},
        };
        std::vector<ConversieTabel> t;
        for (const auto &regel : lijst)
            t.push_back({QString::fromUtf8(regel[0]), QString::fromUtf8(regel[1])});
        return t;
    }();
    return tabellen;
}

// Order matters: validate, open, create every table with its indexes, write the Systeem row, add
// the row-identity log for the current layout, then commit. Any exception closes the connection,
// deletes the file and is rethrown unchanged.
void MaakBoekhoudingVersie(const QString &bestand, int versie)
{
    // Both checks come before the file is touched, so a refusal here never deletes an existing
    // file.
    if (versie < 0)
        throw EDAOError(QStringLiteral("Versie %1 bestaat niet").arg(versie));
    if (QFileInfo::exists(bestand))
        throw EDAOError(QStringLiteral("Bestand %1 bestaat al").arg(bestand));
    // A connection of its own, kept apart from the connection of an open bookkeeping.
    Verbinding v(UniekeVerbindingsnaam(QStringLiteral("nieuw")));
    try {
        v.open(bestand, true);
        // All DDL and the Systeem row go into one transaction; nothing becomes permanent before
        // commit.
        Transactie t(v);
        bool metSysteem = false;
        for (const TabelDef &tabel : BoekhoudingTabellenVersie(versie)) {
            v.voerUit(MaakTabelSql(tabel));
            // Each table's indexes are created right after the table they stand on.
            for (const QString &sql : MaakIndexSql(tabel))
                v.voerUit(sql);
            // Systeem first exists in version 1, so version 0 never gets the INSERT.
            metSysteem = metSysteem || tabel.naam == u"Systeem";
        }
        if (metSysteem)
            v.voerUit(QStringLiteral("INSERT INTO Systeem (VersienummerDatabase) VALUES (?)"), {versie});
        // The current layout comes with the log that keeps renumbered rows known; an older
        // file gets it when it is opened.
        if (versie >= VersienummerDatabase) {
            // Built from the current tables rather than the versioned list. This branch runs only
            // from version 22 up, where both lists give the current layout.
            for (const QString &sql : RijidentiteitSql(BoekhoudingTabellen()))
                v.voerUit(sql);
        }
        t.commit();
    } catch (...) {
        // The file did not exist before: a half-made one is no use to anyone.
        v.close();
        // The connection is closed first, so the file is no longer held when it is removed.
        QFile::remove(bestand);
        // Rethrows the original exception, whatever its type.
        throw;
    }
}

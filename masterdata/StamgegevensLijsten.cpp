/*
 * Defines the fixed master-data lists (day books, subtotals, budget codes, cost types, result
 * groups, cost centres, depreciation groups) and turns any of them into a report and a data
 * source. Each list is a function-local static StamLijst built on first use, holding title,
 * orientation, query and columns; the column helpers set field type, format and alignment
 * together. StamLijstRapport places captions and detail fields left to right from the column list,
 * and StamLijstBron types the query's fields from the same list, so each column's field must
 * appear in the list's SELECT.
 */
#include "masterdata/StamgegevensLijsten.h"

#include "common/StandFormaat.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/report/Rapport.h"

#include <QSqlQuery>

namespace {

constexpr double KolomAfstand = 2; // mm between two columns

StamLijstKolom tekst(const char *veld, const char *caption, double breedte)
{
    return {QString::fromUtf8(veld), QString::fromUtf8(caption), breedte};
}

// Integer columns are typed Geheel, formatted as a whole number and right-aligned.
StamLijstKolom getal(const char *veld, const char *caption, double breedte)
{
    return {QString::fromUtf8(veld), QString::fromUtf8(caption), breedte, VeldSoort::Geheel, Formaat::geheel(),
            Uitlijning::Rechts};
}

// A number where 0 means "none": printed empty.
StamLijstKolom getalOfLeeg(const char *veld, const char *caption, double breedte)
{
    StamLijstKolom k = getal(veld, caption, breedte);
    k.formaat.leegBijNul();
    return k;
}

StamLijstKolom bedrag(const char *veld, const char *caption, double breedte)
{
    return {QString::fromUtf8(veld), QString::fromUtf8(caption), breedte, VeldSoort::Bedrag, Formaat::bedrag(),
            Uitlijning::Rechts};
}

// A percentage kept as a floating-point number, shown with two decimals: 8,33.
StamLijstKolom percentage(const QString &veld, const QString &caption, double breedte)
{
    // A null value prints empty instead of 0,00.
    return {veld, caption, breedte, VeldSoort::Reeel,
            Formaat::eigen([](const QVariant &v) { return v.isNull() ? QString() : VastePunt(v.toDouble(), 2); }),
            Uitlijning::Rechts};
}

} // namespace

// Number and licence name of the first control record by rowid; without any row both keep their
// defaults.
AdministratieKop LeesAdministratieKop()
{
    AdministratieKop kop;
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(
        QStringLiteral("SELECT Administratienummer, Licentienaam FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        kop.nummer = q.value(0).toLongLong();
        kop.naam = q.value(1).toString();
    }
    return kop;
}

// Printable width with the default margins; landscape turns the sheet, so its width is the A4
// height.
double StamPaginaBreedte(Orientatie orientatie)
{
    const Marges m;
    const double papier = orientatie == Orientatie::Liggend ? PaginaModel::A4Hoogte : PaginaModel::A4Breedte;
    return papier - m.links - m.rechts;
}

// Landscape; its columns take 232 mm plus 7 gaps of 2, 246 mm in all. A 0 in the account and
// sequence columns prints empty.
const StamLijst &Dagboekschema()
{
    static const StamLijst l{
        QStringLiteral("Dagboekschema"),
        Orientatie::Liggend,
        QStringLiteral("SELECT Nummer, Naam, GrootboekTegen, Soort, Rekeningnummer, AfschriftenVolgnummer, "
                       "GrootboekOnbekend, VreemdeValutaOmschrijving FROM Dagboeken ORDER BY Nummer"),
        {getal("Nummer", "Nummer", 16), tekst("Naam", "Naam", 70), getalOfLeeg("GrootboekTegen", "Tegenrekening", 28),
         getal("Soort", "Soort", 14), getalOfLeeg("Rekeningnummer", "Rekeningnummer", 32),
         getalOfLeeg("AfschriftenVolgnummer", "Afschrift", 22), getalOfLeeg("GrootboekOnbekend", "Grb. onbekend", 28),
         tekst("VreemdeValutaOmschrijving", "Vr. Valuta", 22)},
    };
    return l;
}

const StamLijst &SubtotalenLijst()
{
    static const StamLijst l{
        QStringLiteral("Subtotalen"),
        Orientatie::Staand,
        QStringLiteral("SELECT Masker, Omschrijving FROM Subtotalen ORDER BY Masker"),
        {tekst("Masker", "Masker", 20), tekst("Omschrijving", "Omschrijving", 100)},
    };
    return l;
}

const StamLijst &BudgetkodesLijst()
{
    // Built by a lambda because the 14 percentage columns and the field list of the query come
    // from the same loop and so stay in step: the query becomes SELECT Nummer, Naam, Percentage01,
    // ..., Percentage14 FROM Budgetten ORDER BY Nummer.
    static const StamLijst l = [] {
        StamLijst b{QStringLiteral("Budgetkodes"), Orientatie::Liggend, QString(),
                    {getal("Nummer", "Nummer", 14), tekst("Naam", "Naam", 60)}};
        QStringList velden{QStringLiteral("Nummer"), QStringLiteral("Naam")};
        // Index 2 is the first percentage column, so "Percentages per periode" is printed above
        // periods 1 to 14.
        b.kopBovenVanaf = 2;
        b.kopBoven = QStringLiteral("Percentages per periode");
        for (int p = 1; p <= 14; ++p) {
            const QString veld = QStringLiteral("Percentage%1").arg(p, 2, 10, QLatin1Char('0'));
            velden << veld;
            b.kolommen.push_back(percentage(veld, QString::number(p), 11.5));
        }
        b.sql = QStringLiteral("SELECT %1 FROM Budgetten ORDER BY Nummer").arg(velden.join(QStringLiteral(", ")));
        return b;
    }();
    return l;
}

const StamLijst &KostensoortenLijst()
{
    static const StamLijst l{
        QStringLiteral("Kostensoorten"),
        Orientatie::Staand,
        QStringLiteral("SELECT Nummer, Naam FROM Kostensoorten ORDER BY Nummer"),
        {getal("Nummer", "Nummer", 16), tekst("Naam", "Naam", 100)},
    };
    return l;
}

const StamLijst &ResultaatgroepenLijst()
{
    static const StamLijst l{
        QStringLiteral("Resultaatgroepen"),
        Orientatie::Staand,
        QStringLiteral("SELECT Nummer, Naam, NummerPercentage, NummerTelling FROM Resultaatgroepen ORDER BY Nummer"),
        {getal("Nummer", "Nummer", 16), tekst("Naam", "Naam", 80),
         getalOfLeeg("NummerPercentage", "Nummer percentage", 36), getalOfLeeg("NummerTelling", "Nummer telling", 30)},
    };
    return l;
}

const StamLijst &KostenplaatsenLijst()
{
    static const StamLijst l{
        QStringLiteral("Kostenplaatsen"),
        Orientatie::Staand,
        QStringLiteral("SELECT Nummer, Naam FROM Kostenplaatsen ORDER BY Nummer"),
        {getal("Nummer", "Nummer", 18), tekst("Naam", "Naam", 100)},
    };
    return l;
}

const StamLijst &AfschrijvingenLijst()
{
    static const StamLijst l{
        QStringLiteral("Afschrijvingen"),
        Orientatie::Staand,
        QStringLiteral("SELECT Afschrijvingsgroep, Naam, GrootboekAfschrijving, GrootboekKosten, GrootboekBoekwaarde, "
                       "Methode, PercentageBedrag FROM AfschrijvingGroepen ORDER BY Afschrijvingsgroep"),
        {getal("Afschrijvingsgroep", "Nummer", 16), tekst("Naam", "Naam", 46),
         getal("GrootboekAfschrijving", "Afschrijving", 24), getal("GrootboekKosten", "Kosten", 18),
         getal("GrootboekBoekwaarde", "Boekwaarde", 22), getal("Methode", "Methode", 16),
         bedrag("PercentageBedrag", "Perc/Bedrag", 24)},
    };
    return l;
}

// Shared page header and footer: the title across the width at y 0, the administration at y 9, and
// at the foot a rule, the print moment and "Blad:" with the page number flush with the right edge
// (breedte - 11 to breedte).
void StamKopEnVoet(Rapport &r, const QString &titel, const AdministratieKop &kop, double breedte)
{
    Band &boven = r.paginaKop(16);
    boven.label(0, 0, breedte, 7, titel).grootte(14).vet();
    boven.label(0, 9, 25, 5, QStringLiteral("Administratie:"));
    boven.label(26, 9, 14, 5, QString::number(kop.nummer));
    boven.label(41, 9, breedte - 41, 5, kop.naam);
    Band &voet = r.paginaVoet(7);
    voet.lijn(0, 0, breedte, 0);
    voet.label(0, 1, 12, 5, QStringLiteral("Datum:"));
    voet.afdrukMoment(13, 1, 35, 5, QStringLiteral("dd-MM-yyyy HH:mm"));
    voet.label(breedte - 22, 1, 10, 5, QStringLiteral("Blad:"));
    voet.paginanummer(breedte - 11, 1, 11, 5);
}

Rapport StamLijstRapport(const StamLijst &lijst, const AdministratieKop &kop)
{
    Rapport r(lijst.titel);
    r.instellingen.orientatie = lijst.orientatie;
    const double breedte = StamPaginaBreedte(lijst.orientatie);
    StamKopEnVoet(r, lijst.titel, kop, breedte);

    // A negative kopBovenVanaf means no upper caption; with one, the captions move down 5 mm and
    // the band grows by the same.
    const bool kopBoven = lijst.kopBovenVanaf >= 0;
    const double y = kopBoven ? 5 : 0;
    Band &kolommen = r.kolomKop(y + 7);
    Band &detail = r.detail(5);
    double x = 0;
    for (size_t i = 0; i < lijst.kolommen.size(); ++i) {
        const StamLijstKolom &k = lijst.kolommen[i];
        // The upper caption starts at the x of that column and runs to the page edge: for budget
        // codes at 14 + 2 + 60 + 2 = 78 mm.
        if (kopBoven && int(i) == lijst.kopBovenVanaf)
            kolommen.label(x, 0, breedte - x, 5, lijst.kopBoven).vet();
        // Caption and detail field share the column's x, width and alignment; only the field
        // carries the column's format.
        kolommen.label(x, y, k.breedte, 5, k.caption).vet().metFormaat(Formaat::standaard()).uitlijning = k.uitlijning;
        detail.veld(x, 0, k.breedte, 5, k.veld, k.formaat).uitlijning = k.uitlijning;
        // The next column starts after this width and the 2 mm gap.
        x += k.breedte + KolomAfstand;
    }
    kolommen.lijn(0, y + 6, breedte, y + 6);
    return r;
}

// Field types come from the column list; a field listed twice keeps the type of its last column.
// The query has no parameters.
SqlBron StamLijstBron(const StamLijst &lijst)
{
    QHash<QString, VeldSoort> soorten;
    for (const StamLijstKolom &k : lijst.kolommen)
        soorten.insert(k.veld, k.soort);
    return SqlBron(StandJet().DAODatabaseKalvor.db(), lijst.sql, {}, soorten);
}

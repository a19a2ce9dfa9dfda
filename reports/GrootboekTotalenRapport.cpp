/*
 * Lays out the ledger totals prints and the page header they share, and supplies the query for the
 * notes print. Each report function starts from an empty Rapport and sets the page header through
 * totalenKop and GrootboekPaginaKop. It then adds a column-header band and a detail band whose
 * Kolom01.. fields show text cells that arrive already formatted. GrootboekRapportKop::lees reads
 * the header values from Controlebestand. The notes helpers look up the memo column in the schema
 * before any SQL is built, so an unknown field name raises EDAOError and never reaches the query
 * text.
 */
#include "reports/GrootboekTotalenRapport.h"

#include "common/LijstVoet.h"
#include "data/BoekhoudingSchema.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"
#include "reports/OverzichtRekeningen.h"

namespace {

constexpr double Breedte = 180;      // A4 portrait within the margins
constexpr double Regelhoogte = 4.2;
constexpr double NummerBreedte = 13;
constexpr double NaamX = 14;
// Amounts get 180 - 62 = 118 mm. Six columns make b ≈ 19.67 mm each, and five make b = 23.6 mm.
constexpr double BedragX = 62;       // the first amount column

// The cells are formatted already; amounts carry the padding of "%12.2n".
Formaat celFormaat()
{
    // Trimming removes the "%12.2n" padding, so a right-aligned field aligns on the digits and not
    // on leading spaces.
    return Formaat::eigen([](const QVariant &v) { return v.toString().trimmed(); });
}

QString kolom(int k)
{
    // The number is zero-padded to two digits: kolom(3) gives "Kolom03" and kolom(12) gives
    // "Kolom12".
    return QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Kolom01 (right-aligned number or mask) and Kolom02 under "Grootboekrekening".
void nummerEnNaam(Band &kolomkop, Band &detail, double kopY)
{
    kolomkop.label(0, kopY, 60, Regelhoogte, QStringLiteral("Grootboekrekening")).vet();
    // The number field ends at 13 mm, 1 mm before the name at NaamX. The name is 62 - 14 - 1 = 47
    // mm wide, so it ends 1 mm before the first amount column.
    detail.veld(0, 0, NummerBreedte, Regelhoogte, kolom(1), celFormaat()).rechts();
    detail.veld(NaamX, 0, BedragX - NaamX - 1, Regelhoogte, kolom(2), celFormaat());
}

// Amount columns Kolom03.. of equal width from BedragX to the right edge.
void bedragkolommen(Band &detail, int aantal, double breedte)
{
    // Column i starts at BedragX + i * breedte and is 0.5 mm narrower than its slot. With six
    // columns, Kolom08 runs from ≈160.3 to ≈179.5, inside the 180 mm width.
    for (int i = 0; i < aantal; ++i)
        detail.veld(BedragX + i * breedte, 0, breedte - 0.5, Regelhoogte, kolom(3 + i), celFormaat()).rechts();
}

void kopLabel(Band &kolomkop, double x, double y, double b, const QString &tekst)
{
    // Headings are bold and right-aligned so they line up with the right-aligned amount fields
    // below them.
    kolomkop.label(x, y, b, Regelhoogte, tekst).vet().rechts();
}

} // namespace

GrootboekRapportKop GrootboekRapportKop::lees()
{
    GrootboekRapportKop kop;
    // Only the first row by rowid is used. With no row, administratie stays empty.
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral(
        "SELECT Administratienummer, Licentienaam, ValutaSoort FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        // The number goes through toLongLong, so a stored value that is not a number prints as 0.
        kop.administratie = QString::number(q.value(0).toLongLong()) + u' ' + q.value(1).toString();
        kop.valutasoort = q.value(2).toString();
    }
    // This also covers an empty Controlebestand, where no row was read at all.
    if (kop.valutasoort.isEmpty())
        kop.valutasoort = QStringLiteral("NLG");
    return kop;
}

QString BereikTekst(NummerBereik bereik)
{
    // For example, van 0 and tm 999999 give "0 t/m 999999".
    return QStringLiteral("%1 t/m %2").arg(bereik.van).arg(bereik.tm);
}

double GrootboekPaginaKop(Rapport &r, const QString &titel, const QList<std::pair<QString, QString>> &regels,
                          const QStringList &rechts)
{
    r.instellingen.titel = titel;
    r.instellingen.puntgrootte = 8;
    // The title takes 9 mm, then 4.5 mm per line of the longer side, plus 1 mm. Four left lines
    // and one right line give 9 + 18 + 1 = 28 mm.
    const double hoogte = 9 + 4.5 * std::max<qsizetype>(regels.size(), rechts.size()) + 1;
    Band &kop = r.paginaKop(hoogte);
    kop.label(0, 0, 120, 7, titel).grootte(14).vet();
    double y = 9;
    for (const auto &[titelRegel, waarde] : regels) {
        kop.label(0, y, 22, 4.5, titelRegel);
        kop.label(23, y, 97, 4.5, waarde);
        y += 4.5;
    }
    // The right-hand captions restart at y 9, so they share rows with the left-hand lines.
    y = 9;
    for (const QString &t : rechts) {
        kop.label(120, y, Breedte - 120, 4.5, t).rechts();
        y += 4.5;
    }
    // The footer is added here, so every print that uses this header also gets it.
    StaandeLijstVoet(r);
    return hoogte;
}

QString BeginbalansKop(int van)
{
    // For example, van 62 gives "Periode 63". Any value outside 61..65, including 0, gives
    // "Beginbalans".
    if (van >= 61 && van <= 65)
        return QStringLiteral("Periode %1").arg(van + 1);
    return QStringLiteral("Beginbalans");
}

namespace {

// The header of the totals reports; the comparative balance has no one period, so
// no "Periode:" line.
void totalenKop(Rapport &r, const QString &titel, const GrootboekRapportKop &kop, const QString *periodeTekst,
                NummerBereik rekeningen, bool journalenOpgenomen)
{
    QList<std::pair<QString, QString>> regels{{QStringLiteral("Administratie:"), kop.administratie}};
    // A null pointer leaves out the line. SaldibalansRapport passes nullptr.
    if (periodeTekst)
        regels.append({QStringLiteral("Periode:"), *periodeTekst});
    regels.append({QStringLiteral("Valutasoort:"), kop.valutasoort});
    regels.append({QStringLiteral("Grootboek:"), BereikTekst(rekeningen)});
    QStringList rechts;
    if (journalenOpgenomen)
        rechts << QStringLiteral("Onverwerkte journalen opgenomen");
    GrootboekPaginaKop(r, titel, regels, rechts);
}

} // namespace

Rapport KolommenbalansRapport(const GrootboekRapportKop &kop, const KolommenbalansRapportOpties &o)
{
    Rapport r;
    totalenKop(r, QStringLiteral("Kolommenbalans"), kop, &o.periodeTekst, o.rekeningen, o.journalenOpgenomen);
    const double b = (Breedte - BedragX) / 6;
    // There are two heading rows: group headings at y 0 and column headings at y 4.2. The rule
    // sits at 9.4 in a band 10.4 mm high.
    Band &kolomkop = r.kolomKop(2 * Regelhoogte + 2);
    Band &detail = r.detail(Regelhoogte);
    nummerEnNaam(kolomkop, detail, Regelhoogte);
    kopLabel(kolomkop, BedragX, Regelhoogte, b - 0.5, BeginbalansKop(o.van));
    kopLabel(kolomkop, BedragX + b, Regelhoogte, b - 0.5, QStringLiteral("Saldo"));
    // Each group heading spans two columns and is centred over its Debet/Credit pair.
    kolomkop.label(BedragX + 2 * b, 0, 2 * b - 0.5, Regelhoogte, QStringLiteral("Verlies en Winst")).vet().midden();
    kolomkop.label(BedragX + 4 * b, 0, 2 * b - 0.5, Regelhoogte, QStringLiteral("Balans")).vet().midden();
    // When i is 0, Debet/Credit go in columns 2 and 3 (Verlies en Winst). When i is 1, they go in
    // columns 4 and 5 (Balans).
    for (int i = 0; i < 2; ++i) {
        kopLabel(kolomkop, BedragX + (2 + 2 * i) * b, Regelhoogte, b - 0.5, QStringLiteral("Debet"));
        kopLabel(kolomkop, BedragX + (3 + 2 * i) * b, Regelhoogte, b - 0.5, QStringLiteral("Credit"));
    }
    kolomkop.lijn(0, 2 * Regelhoogte + 1, Breedte, 2 * Regelhoogte + 1);
    bedragkolommen(detail, 6, b);
    return r;
}

Rapport BudgetoverzichtRapport(const GrootboekRapportKop &kop, const KolommenbalansRapportOpties &o)
{
    Rapport r;
    totalenKop(r, QStringLiteral("Budgetoverzicht"), kop, &o.periodeTekst, o.rekeningen, o.journalenOpgenomen);
    const double b = (Breedte - BedragX) / 6;
    Band &kolomkop = r.kolomKop(Regelhoogte + 2);
    Band &detail = r.detail(Regelhoogte);
    nummerEnNaam(kolomkop, detail, 0);
    kopLabel(kolomkop, BedragX, 0, b - 0.5, QStringLiteral("Saldo"));
    kopLabel(kolomkop, BedragX + b, 0, b - 0.5, QStringLiteral("Budget"));
    // Verschil spans columns 2 and 3, over both of its detail fields.
    kolomkop.label(BedragX + 2 * b, 0, 2 * b - 0.5, Regelhoogte, QStringLiteral("Verschil")).vet().midden();
    kopLabel(kolomkop, BedragX + 4 * b, 0, b - 0.5, QStringLiteral("Budgetperc."));
    // Only the heading depends on van below 20. The sixth detail field is laid out in every case.
    if (o.van < 20)
        kopLabel(kolomkop, BedragX + 5 * b, 0, b - 0.5, QStringLiteral("Begroting"));
    kolomkop.lijn(0, Regelhoogte + 1, Breedte, Regelhoogte + 1);
    bedragkolommen(detail, 6, b);
    return r;
}

std::pair<QString, QString> SaldibalansKolomDatums(const PeriodeKalender &kalender, PeriodeBereik kolom)
{
    // Period 0 has no dates of its own: those of period 01 stand for it.
    const QDate begin = PeriodeDatum(kalender, kolom.van == 0 ? 1 : kolom.van, false);
    const QDate einde = PeriodeDatum(kalender, kolom.tm == 0 ? 1 : kolom.tm, true);
    return {DatumNaarTekst(begin), DatumNaarTekst(einde)};
}

Rapport SaldibalansRapport(const GrootboekRapportKop &kop, const SaldibalansRapportOpties &o)
{
    Rapport r;
    totalenKop(r, QStringLiteral("Saldibalans vergelijkend"), kop, nullptr, o.rekeningen, o.journalenOpgenomen);
    // Five comparative columns of 23.6 mm each.
    const double b = (Breedte - BedragX) / 5;
    Band &kolomkop = r.kolomKop(2 * Regelhoogte + 2);
    Band &detail = r.detail(Regelhoogte);
    nummerEnNaam(kolomkop, detail, Regelhoogte);
    for (int i = 0; i < 5; ++i) {
        // Each column shows its begin date on the top row and its end date below it. An empty
        // string prints a blank heading.
        kopLabel(kolomkop, BedragX + i * b, 0, b - 0.5, o.begindatum[size_t(i)]);
        kopLabel(kolomkop, BedragX + i * b, Regelhoogte, b - 0.5, o.einddatum[size_t(i)]);
    }
    kolomkop.lijn(0, 2 * Regelhoogte + 1, Breedte, 2 * Regelhoogte + 1);
    bedragkolommen(detail, 5, b);
    return r;
}

Rapport GrootboeknotitiesRapport(const GrootboekRapportKop &kop, const KolommenbalansRapportOpties &o)
{
    Rapport r;
    // The notes come from the accounts alone: unposted journals never show here.
    totalenKop(r, QStringLiteral("Notities kolommenbalans"), kop, &o.periodeTekst, o.rekeningen, false);
    // The memo grows the band; the separator below it moves down with it.
    Band &detail = r.detail(3 * Regelhoogte + 3);
    detail.label(0, 1, 36, Regelhoogte, QStringLiteral("Grootboekrekening:")).vet();
    // Nummer uses an integer format, which matches the Geheel type that GrootboeknotitiesBron
    // declares for it.
    detail.veld(37, 1, 15, Regelhoogte, QStringLiteral("Nummer"), Formaat::geheel()).vet();
    detail.veld(53, 1, Breedte - 53, Regelhoogte, QStringLiteral("Naam")).vet();
    // The notes start at 1 + 4.2 + 1 = 6.2 mm, one line below the account line.
    detail.veld(0, 1 + Regelhoogte + 1, Breedte, Regelhoogte, QStringLiteral("Notities")).rekbaar();
    // The separator sits at 15.1 mm in a band 15.6 mm high.
    detail.lijn(0, 3 * Regelhoogte + 2.5, Breedte, 3 * Regelhoogte + 2.5);
    return r;
}

namespace {

// The notes column by its name in the table's definition, never from outside.
QString notitiesKolom(const QString &notitiesVeld)
{
    // A missing table, a missing column or a column that is not Memo all throw. The returned
    // k->naam is the schema's own spelling, and only that name is put into SQL text.
    const TabelDef *def = BoekhoudingTabel(QStringLiteral("Grootboekrekeningen"));
    const KolomDef *k = def ? def->kolom(notitiesVeld) : nullptr;
    if (!k || k->soort != Kolomsoort::Memo)
        throw EDAOError(QStringLiteral("Grootboekrekeningen heeft geen notities %1").arg(notitiesVeld));
    return k->naam;
}

QString notitiesSql(const QString &select, const QString &kolom)
{
    // A NULL Vervallen counts as not obsolete, and NULL notes count as empty. Callers bind :van
    // and :tm.
    return QStringLiteral("SELECT %1 FROM Grootboekrekeningen WHERE COALESCE(Vervallen, 0) = 0 AND Nummer >= :van "
                          "AND Nummer <= :tm AND COALESCE(%2, '') <> '' ORDER BY Nummer")
        .arg(select, kolom);
}

} // namespace

SqlBron GrootboeknotitiesBron(NummerBereik bereik, const QString &notitiesVeld)
{
    const QString k = notitiesKolom(notitiesVeld);
    // Aliasing to Notities lets the layout's "Notities" field find the notes whatever the memo
    // column is called.
    return SqlBron(Boekhouding().db(), notitiesSql(QStringLiteral("Nummer, Naam, %1 AS Notities").arg(k), k),
                   {{QStringLiteral(":van"), bereik.van}, {QStringLiteral(":tm"), bereik.tm}},
                   {{QStringLiteral("Nummer"), VeldSoort::Geheel}});
}

bool GrootboeknotitiesAanwezig(NummerBereik bereik, const QString &notitiesVeld)
{
    const QString k = notitiesKolom(notitiesVeld);
    // This uses the same filter as GrootboeknotitiesBron, so both agree on which accounts have
    // notes. Selecting 1 with LIMIT 1 reads at most one row.
    QSqlQuery q = Boekhouding().bereid(notitiesSql(QStringLiteral("1"), k) + QStringLiteral(" LIMIT 1"));
    q.bindValue(QStringLiteral(":van"), bereik.van);
    q.bindValue(QStringLiteral(":tm"), bereik.tm);
    Uitvoeren(q);
    return q.next();
}

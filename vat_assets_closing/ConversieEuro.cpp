/*
 * Converts a whole guilder administration to euros in nine steps at one rate, an integer with five
 * decimals (220371 for 2,20371). Most tables are rewritten by UPDATE statements run in pieces,
 * where each amount column becomes euro(column): whole cents, rounded half away from zero.
 * BedragNaarEuro does the same rounding in C++ for the control settings. Because rounding makes
 * the ledger totals drift, the ledger and its mutations are then balanced against the account
 * named by GrootboekVerschillen. VAT totals have their derived boxes recomputed, and relation
 * totals are rebuilt from the converted invoices so the two agree exactly.
 */
#include "vat_assets_closing/ConversieEuro.h"

#include "common/PeriodeKalender.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/InStukken.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "vat_assets_closing/Afsluitingsrun.h"

#include <QSqlQuery>
#include <array>
#include <map>

namespace {

// 0,009 in ten-thousandths: a difference at or below it is no difference.
constexpr int64_t Verwaarloosbaar = 90;

// Prefix + van .. tot without leading zeros: VoorschotGeboektJaar1 .. 3.
QStringList reeksZonderNullen(const QString &prefix, int van, int tot)
{
    QStringList r;
    for (int i = van; i <= tot; ++i)
        r << prefix + QString::number(i);
    return r;
}

// The amount of a column in euros, exact in integers: cents = tenThousandths x 1000
// / koers, half away from zero; null stays null. The rate is the parameter :k.
QString euro(const QString &kolom)
{
    const QString k = SqlNaam(kolom);
    // Worked at rate 220371, 100 guilders is 1000000. Then (2000000000 + 220371) / 440742 = 4538
    // in integer division, and times 100 gives 453800, which is 45,38 euro. The negative branch
    // mirrors this. A null column fails both comparisons, so the ELSE branch yields null.
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN ((%1 * 2000 + :k) / (2 * :k)) * 100 "
                          "ELSE -((((-%1) * 2000 + :k) / (2 * :k)) * 100) END)")
        .arg(k);
}

QString zetEuro(const QStringList &kolommen)
{
    QStringList delen;
    for (const QString &k : kolommen)
        delen << SqlNaam(k) + QStringLiteral(" = ") + euro(k);
    return delen.join(QStringLiteral(", "));
}

// An UPDATE of a whole table at the rate :k, in pieces that move the step's bar; the
// statement ends in its WHERE clause, where the piece's condition goes.
void metKoers(const QString &tabel, const QString &sql, qint64 koers, Voortgang *rijen)
{
    // The piece's condition lands at %1 after the WHERE, and :k is bound to the rate in every
    // piece.
    InStukkenUitvoeren(Boekhouding(), tabel, sql + QStringLiteral(" %1"), {{QStringLiteral(":k"), koers}}, rijen);
}

QStringList grootboekBedragen()
{
    // The balancing in grootboek relies on this column order: index 0 is Beginbalans, 1..28 are
    // debit and credit of periods 1..14, and 29..34 are Saldo61..66.
    return QStringList{QStringLiteral("Beginbalans")} + PeriodeKolommen() + Kolomnamen(QStringLiteral("Saldo"), 61, 66);
}

// The sums of the columns over all accounts, in their order.
std::vector<Currency> kolomsommen(const QString &tabel, const QStringList &kolommen)
{
    QStringList delen;
    for (const QString &k : kolommen)
        delen << QStringLiteral("COALESCE(SUM(%1), 0)").arg(SqlNaam(k));
    // An aggregate without GROUP BY returns one row even on an empty table, and COALESCE turns its
    // sums into 0.
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT ") + delen.join(u',') + QStringLiteral(" FROM ") + tabel);
    std::vector<Currency> r;
    if (q.next()) {
        for (int i = 0; i < kolommen.size(); ++i)
            r.push_back(Currency::fromVariant(q.value(i)));
    }
    return r;
}

void grootboek(qint64 koers, qint64 verschillen, Voortgang *rijen)
{
    const QStringList bedragen = grootboekBedragen();
    // All accounts are converted first, the difference account included, so the sums below are in
    // euros and include that account's own amounts.
    metKoers(QStringLiteral("Grootboekrekeningen"),
             QStringLiteral("UPDATE Grootboekrekeningen SET ") + zetEuro(QStringList{QStringLiteral("BudgetBedrag")} + bedragen)
                 + QStringLiteral(" WHERE"),
             koers, rijen);
    const std::vector<Currency> totaal = kolomsommen(QStringLiteral("Grootboekrekeningen"), bedragen);

    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT ") + bedragen.join(u',') + QStringLiteral(" FROM Grootboekrekeningen WHERE Nummer = ?"), {verschillen});
    // The difference account must exist; without it the conversion stops here with an error.
    if (!q.next())
        throw EDAOError(QStringLiteral("Grootboekrekening %1 (GrootboekVerschillen) niet aanwezig").arg(verschillen));
    std::vector<Currency> eigen;
    for (int i = 0; i < bedragen.size(); ++i)
        eigen.push_back(Currency::fromVariant(q.value(i)));

    // Column 0 the opening balance, then debit and credit of periods 1..14, then 61..66.
    eigen[0] -= totaal[0];
    // Subtracting the total makes the opening balances of all accounts add up to 0: a rounded
    // total of 0,01 lowers the account's Beginbalans by 0,01. Per period the account absorbs the
    // overall debit-minus-credit difference, netted onto one side. Totals of D 1000,00 and C
    // 999,98 give 0,02, so own D 5,00 / C 0 becomes D 4,98 / C 0, and an empty account becomes D 0
    // / C 0,02. A difference of at most 0,009 leaves the period untouched.
    for (int p = 1; p <= 14; ++p) {
        const size_t d = size_t(2 * p - 1), c = d + 1;
        const Currency verschil = totaal[d] - totaal[c];
        if (verschil.abs().raw() <= Verwaarloosbaar)
            continue;
        const Currency rest = (eigen[d] - eigen[c]) - verschil;
        eigen[d] = rest.isNegative() ? Currency() : rest;
        eigen[c] = rest.isNegative() ? -rest : Currency();
    }
    // Saldo61..66 are corrected like the opening balance, without the tolerance.
    for (size_t i = 29; i < eigen.size(); ++i)
        eigen[i] -= totaal[i];

    QStringList zet;
    QVariantList waarden;
    // Every amount column of the difference account is written back, changed or not.
    for (int i = 0; i < bedragen.size(); ++i) {
        zet << SqlNaam(bedragen[i]) + QStringLiteral(" = ?");
        waarden << eigen[size_t(i)].toVariant();
    }
    waarden << verschillen;
    Boekhouding().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET ") + zet.join(u',') + QStringLiteral(" WHERE Nummer = ?"),
                          waarden);
}

void grootboekmutaties(qint64 koers, qint64 verschillen, int dagboek, Voortgang *rijen)
{
    metKoers(QStringLiteral("Grootboekmutatie"),
             QStringLiteral("UPDATE Grootboekmutatie SET ") + zetEuro({QStringLiteral("Bedrag")}) + QStringLiteral(" WHERE"), koers, rijen);
    // Debit less credit per period, added up over the pieces of the table.
    std::map<int, Currency> perPeriode;
    // NOT INDEXED makes SQLite scan the table in each piece; sums for the same period from several
    // pieces are added together in the map.
    InStukkenLezen(Boekhouding(), QStringLiteral("Grootboekmutatie"),
                   QStringLiteral("SELECT Periode, COALESCE(SUM(CASE WHEN DebetCredit = 'D' THEN Bedrag ELSE -Bedrag END), 0) "
                                  "FROM Grootboekmutatie NOT INDEXED "
                                  "WHERE (Periode BETWEEN 1 AND 14 OR Periode BETWEEN 61 AND 66) AND %1 GROUP BY Periode"),
                   {}, [&perPeriode](const QSqlQuery &q) { perPeriode[q.value(0).toInt()] += Currency::fromVariant(q.value(1)); },
                   nullptr);
    struct Afronding {
        int periode;
        Currency verschil; // debit - credit
    };
    std::vector<Afronding> afrondingen;
    // The map runs in period order, so corrections are inserted from the lowest period up; a
    // period within 0,009 gets none.
    for (const auto &[periode, verschil] : perPeriode) {
        if (verschil.abs().raw() > Verwaarloosbaar)
            afrondingen.push_back({periode, verschil});
    }
    if (afrondingen.empty())
        return;
    const PeriodeKalender kalender = LeesPeriodeKalender();
    QSqlQuery rij = Boekhouding().bereid(QStringLiteral(
        "INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, Boekingsdatum, "
        "Referentienummer, Referentiedatum, Bedrag, DebetCredit, Omschrijving, ReedsGeprint) "
        "VALUES (?, ?, 0, 0, ?, ?, 1, ?, ?, ?, 'Afronding Euro', 0)"));
    for (const Afronding &a : afrondingen) {
        // Both the booking date and the reference date come from PeriodeDatum for that period,
        // called with true.
        const QString datum = DatumNaarOpslag(PeriodeDatum(kalender, a.periode, true));
        // Each period gets one booking on the difference account for the absolute difference, on
        // the side that cancels it. A debit-minus-credit of -0,03 becomes a debit of 0,03, and
        // +0,03 becomes a credit of 0,03. Dagboek is the lowest day-book number, or 0 when there
        // are none.
        const QVariantList w{a.periode, verschillen, dagboek, datum, datum, a.verschil.abs().toVariant(),
                             a.verschil.isNegative() ? QStringLiteral("D") : QStringLiteral("C")};
        // Values are bound by position 0..6, matching the seven "?" in order.
        for (int i = 0; i < w.size(); ++i)
            rij.bindValue(i, w[i]);
        Uitvoeren(rij);
    }
}

QStringList btwBedragen()
{
    const TabelDef &def = BoekhoudingTabelDef("BTWtotalen");
    QStringList r;
    const int van = def.kolomIndex(QStringLiteral("VraagWaarde1A"));
    const int tot = def.kolomIndex(QStringLiteral("TotaalAangifte"));
    // Every column in definition order, from VraagWaarde1A through TotaalAangifte inclusive.
    for (int i = van; i <= tot; ++i)
        r << def.kolommen[size_t(i)].naam;
    return r;
}

void btwTotalen(qint64 koers)
{
    metKoers(QStringLiteral("BTWtotalen"), QStringLiteral("UPDATE BTWtotalen SET ") + zetEuro(btwBedragen()) + QStringLiteral(" WHERE"),
             koers, nullptr);
    // A positive input tax is rounded up to whole euros; 5B holds it without the tax of 4A and 4B.
    const auto c = [](const char *vak) { return QStringLiteral("COALESCE(VraagBedrag%1, 0)").arg(QLatin1String(vak)); };
    // This runs after the conversion, when amounts are whole cents (multiples of 100). For
    // example, 123,45 is 1234500; plus 9900 gives 1244400; divided by 10000 gives 124; stored as
    // 1240000, which is 124,00.
    Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET VraagBedrag5B = ((%1 + 9900) / 10000) * 10000").arg(c("5B")));
    // The derived boxes are recomputed from converted boxes, one statement after another, because
    // each one reads the previous result. With 1A 210, 4A 21, 5B 50 and the rest 0: 5A is 231, and
    // 5C = 231 - (50 + 21) = 160.
    Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET VraagBedrag5A = %1 + %2 + %3 + %4 + %5 + %6 + %7 + %8")
                              .arg(c("1A"), c("1B"), c("1C"), c("1D"), c("1E"), c("2A"), c("4A"), c("4B")));
    Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET VraagBedrag5C = %1 - (%2 + %3 + %4)").arg(c("5A"), c("5B"), c("4A"), c("4B")));
    Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET VraagBedrag5G = %1 - %2 - %3 + %4").arg(c("5C"), c("5D"), c("5E"), c("5F")));
}

void afschrijvingen(qint64 koers, Voortgang *rijen)
{
    // All listed amounts and the depreciation of periods 1..14 and 61..66 go into one SET.
    QStringList zet{zetEuro(QStringList{QStringLiteral("Aanschafwaarde"), QStringLiteral("Restwaarde"),
                                        QStringLiteral("Vervangingsreserve"), QStringLiteral("Verkoopwaarde"),
                                        QStringLiteral("VervangingsreserveBoekwaarde"), QStringLiteral("AfgeschrevenBedrag"),
                                        QStringLiteral("AfschrVoor66"), QStringLiteral("BoekwaardeGeboekt"),
                                        QStringLiteral("AfschrCorrectie")}
                            + Kolomnamen(QStringLiteral("AfschrPer"), 1, 14) + Kolomnamen(QStringLiteral("AfschrPer"), 61, 66))};
    // A rate up to 100 is a percentage and stays; above it an amount.
    for (int i = 1; i <= 3; ++i) {
        const QString k = QStringLiteral("PercentageBedrag%1").arg(i);
        // 1000000 ten-thousandths is 100, so a value of 25 stays as a percentage, while 1500 is
        // treated as an amount and converted.
        zet << QStringLiteral("%1 = CASE WHEN %1 > 1000000 THEN %2 ELSE %1 END").arg(SqlNaam(k), euro(k));
    }
    metKoers(QStringLiteral("AfschrijvingItems"),
             QStringLiteral("UPDATE AfschrijvingItems SET ") + zet.join(QStringLiteral(", ")) + QStringLiteral(" WHERE"), koers, rijen);
}

QString leeg(const QString &kolom)
{
    // True for both null and empty text.
    return QStringLiteral("COALESCE(%1, '') = ''").arg(kolom);
}

void relaties(qint64 koers, bool debiteuren, Stappen &stap)
{
    const QString relatie = debiteuren ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren");
    const QString nummer = debiteuren ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
    const QString mutaties = relatie + QStringLiteral("Mutaties");
    const QString facturen = relatie + QStringLiteral("Facturen");
    const QString vvo = QStringLiteral("VreemdeValutaOmschrijving");

    // The guilder amounts stay in the foreign-currency fields of items in the own currency.
    metKoers(mutaties,
             QStringLiteral("UPDATE %1 SET VreemdeValutaBedrag = CASE WHEN %2 THEN Bedrag ELSE VreemdeValutaBedrag END, "
                            "%3 = CASE WHEN %2 THEN 'NLG' ELSE %3 END, Bedrag = %4 WHERE")
                 .arg(mutaties, leeg(vvo), vvo, euro(QStringLiteral("Bedrag"))),
             koers, stap.rijen(0, 3));
    // Saldo is not converted on its own. It is rebuilt as converted Bedrag minus converted
    // Betaald, so it matches them to the cent; a null Bedrag or Betaald counts as 0.
    metKoers(facturen,
             QStringLiteral("UPDATE %1 SET VreemdeValutaBedrag = CASE WHEN %2 THEN Bedrag ELSE VreemdeValutaBedrag END, "
                            "VreemdeValutaBetaald = CASE WHEN %2 THEN Betaald ELSE VreemdeValutaBetaald END, "
                            "VreemdeValutaSaldo = CASE WHEN %2 THEN Saldo ELSE VreemdeValutaSaldo END, "
                            "%3 = CASE WHEN %2 THEN 'NLG' ELSE %3 END, Bedrag = %4, Betaald = %5, "
                            "Saldo = COALESCE(%4, 0) - COALESCE(%5, 0), Afgeboekt = %6 WHERE")
                 .arg(facturen, leeg(vvo), vvo, euro(QStringLiteral("Bedrag")), euro(QStringLiteral("Betaald")),
                      euro(QStringLiteral("Afgeboekt"))),
             koers, stap.rijen(1, 3));

    QStringList omrekenen{QStringLiteral("TotaalFacturenVorig"), QStringLiteral("TotaalBetaaldVorig"), QStringLiteral("SaldoVorig"),
                          QStringLiteral("TotaalAfgeboektVorig"), QStringLiteral("TotaalFacturenOud"),
                          QStringLiteral("TotaalAfgeboektOud")};
    if (debiteuren) {
        omrekenen << QStringLiteral("TotaalKortingVorig") << QStringLiteral("TotaalKortingHuidig")
                  << QStringLiteral("TotaalKortingOud") << QStringLiteral("Kredietlimiet") << QStringLiteral("Voorschotbedrag")
                  << reeksZonderNullen(QStringLiteral("VoorschotGeboektJaar"), 1, 3)
                  << reeksZonderNullen(QStringLiteral("VoorschotVerrekendJaar"), 1, 3) << QStringLiteral("OnderhandenWerk")
                  << reeksZonderNullen(QStringLiteral("OmzetJaar"), 1, 5) << reeksZonderNullen(QStringLiteral("OmzetJaarverslag"), 1, 5)
                  << QStringLiteral("GeboektHuidig") << QStringLiteral("VastePrijs")
                  << QStringLiteral("VastePrijsSalarisadministratie") << reeksZonderNullen(QStringLiteral("GeboektJaar"), 1, 5);
    }
    // Huidig is what the converted invoices add up to less the converted Vorig.
    QStringList zet{zetEuro(omrekenen)};
    const std::array<std::pair<const char *, const char *>, 4> huidig{{{"TotaalFacturen", "Bedrag"},
                                                                        {"TotaalBetaald", "Betaald"},
                                                                        {"Saldo", "Saldo"},
                                                                        {"TotaalAfgeboekt", "Afgeboekt"}}};
    for (const auto &[totaal, veld] : huidig) {
        const QString vorig = QLatin1String(totaal) + QStringLiteral("Vorig");
        // The subquery reads the invoices converted just above, so it must run after them. Vorig
        // is converted inline because within this UPDATE the column still holds guilders. Vorig
        // plus Huidig then equals the converted invoice total exactly.
        zet << QStringLiteral("%1Huidig = (SELECT COALESCE(SUM(f.%2), 0) FROM %3 f WHERE f.%4 = %5.Nummer) - COALESCE(%6, 0)")
                   .arg(QLatin1String(totaal), QLatin1String(veld), facturen, nummer, relatie, euro(vorig));
    }
    metKoers(relatie, QStringLiteral("UPDATE %1 SET ").arg(relatie) + zet.join(QStringLiteral(", ")) + QStringLiteral(" WHERE"), koers,
             stap.rijen(2, 3));
}

void controlebestand(qint64 koers)
{
    // Three amounts are converted in C++ with the same rounding. EuroFaktor keeps the rate as a
    // decimal, so 220371 gives 2.20371.
    ControlebestandBijwerken([koers](Tabel &t) {
        for (const char *veld : {"AfboekingsbedragDebiteuren", "AfboekingsbedragCrediteuren", "AanmaningAdministratiekosten"})
            t.zetBedrag(QLatin1String(veld), BedragNaarEuro(t.bedrag(QLatin1String(veld)), koers));
        t.zet(QStringLiteral("ValutaSoort"), QStringLiteral("EUR"));
        t.zet(QStringLiteral("EuroFaktor"), double(koers) / double(KoersSchaal));
    });
}

void journaal(qint64 koers, Voortgang *rijen)
{
    // A foreign-currency day book keeps its own amounts; the national ones are converted everywhere.
    QStringList zet;
    for (const char *veld : {"Bedrag", "BTWBedrag", "BTWBedragTegenrekening", "Afboeking"}) {
        const QString k = QLatin1String(veld);
        // A row converts these four fields only when its Dagboek is a day book whose VreemdeValuta
        // is 0 or null. A foreign-currency day book, or a number not found in Dagboeken, keeps
        // them.
        zet << QStringLiteral("%1 = CASE WHEN Dagboek IN (SELECT Nummer FROM Dagboeken WHERE NOT COALESCE(VreemdeValuta, 0)) "
                              "THEN %2 ELSE %1 END")
                   .arg(SqlNaam(k), euro(k));
    }
    // The N fields are converted in every row.
    zet << zetEuro({QStringLiteral("VreemdeValutaBedragN"), QStringLiteral("VreemdeValutaBTWBedragN"),
                    QStringLiteral("VreemdeValutaBTWBedragTegenN"), QStringLiteral("VreemdeValutaAfboekingN")});
    metKoers(QStringLiteral("Journaal"), QStringLiteral("UPDATE Journaal SET ") + zet.join(QStringLiteral(", ")) + QStringLiteral(" WHERE"),
             koers, rijen);
}

} // namespace

std::optional<qint64> KoersEuroUitTekst(QStringView tekst)
{
    // Read as every typed number is: "2.20371" and "2,20371", "1.000,5"; "2.20.371" is none.
    const std::optional<QString> getal = GetalUitTekst(tekst.toString());
    if (!getal)
        return std::nullopt;
    QStringView t(*getal);
    const bool negatief = t.startsWith(u'-');
    if (negatief)
        t = t.mid(1);
    const qsizetype punt = t.indexOf(u'.');
    const QStringView geheel = punt < 0 ? t : t.left(punt);
    const QStringView decimalen = punt < 0 ? QStringView() : t.mid(punt + 1);
    // At most 12 whole digits keeps the value times 100000 below 10^17, well inside qint64.
    if (geheel.size() > 12)
        return std::nullopt;
    qint64 waarde = geheel.toLongLong();
    // The first five decimals are taken, padded with zeros: "2,2" gives 220000 and "2,20371" gives
    // 220371.
    for (int i = 0; i < 5; ++i)
        waarde = waarde * 10 + (i < decimalen.size() ? decimalen.at(i).digitValue() : 0);
    // A sixth decimal of 5 or more rounds up, and later decimals are ignored: "2,203715" gives
    // 220372.
    if (decimalen.size() > 5 && decimalen.at(5).digitValue() >= 5)
        ++waarde;
    // A negative rate is returned as is; ConversieEuroUitvoeren rejects it.
    return negatief ? -waarde : waarde;
}

QString KoersEuroTekst(qint64 koers)
{
    const qint64 a = koers < 0 ? -koers : koers;
    // The output is the whole part, a comma, and the remainder padded to five digits: 220371 gives
    // "2,20371" and 5 gives "0,00005".
    return QStringLiteral("%1%2,%3")
        .arg(koers < 0 ? QStringLiteral("-") : QString())
        .arg(a / KoersSchaal)
        .arg(a % KoersSchaal, 5, 10, QLatin1Char('0'));
}

Currency BedragNaarEuro(Currency bedrag, qint64 koers)
{
    // cents = tenThousandths x 1000 / koers, so twice that plus koers over twice koers rounds half up.
    const __int128 a = bedrag.raw() < 0 ? -static_cast<__int128>(bedrag.raw()) : static_cast<__int128>(bedrag.raw());
    const auto centen = static_cast<int64_t>((a * 2000 + koers) / (2 * static_cast<__int128>(koers)));
    const Currency euro = Currency::fromCents(centen);
    return bedrag.isNegative() ? -euro : euro;
}

void ConversieEuroUitvoeren(qint64 koers, Voortgang *voortgang)
{
    // This rejects zero, which would divide by zero in every conversion, as well as negative
    // rates.
    if (koers <= 0)
        throw Exception(QStringLiteral("Koers Euro is niet correct"));
    const qint64 verschillen = Controlewaarde(QStringLiteral("GrootboekVerschillen")).toLongLong();
    // The day book for the correction bookings is the lowest number, or 0 when there are no day
    // books.
    const int dagboek = Boekhouding().waarde(QStringLiteral("SELECT COALESCE(MIN(Nummer), 0) FROM Dagboeken")).toInt();
    // There are nine steps, one per stap() call below; steps with a progress bar pass stap.rijen()
    // along.
    Stappen stap(voortgang, 9);

    stap(QStringLiteral("Conversie Euro: Grootboek"));
    grootboek(koers, verschillen, stap.rijen());
    stap(QStringLiteral("Conversie Euro: Grootboekmutaties"));
    grootboekmutaties(koers, verschillen, dagboek, stap.rijen());
    stap(QStringLiteral("Conversie Euro: BTW-totalen"));
    btwTotalen(koers);
    stap(QStringLiteral("Conversie Euro: Afschrijvingen"));
    afschrijvingen(koers, stap.rijen());
    stap(QStringLiteral("Conversie Euro: Debiteuren(-facturen)"));
    relaties(koers, true, stap);
    stap(QStringLiteral("Conversie Euro: Crediteuren(-facturen)"));
    relaties(koers, false, stap);
    stap(QStringLiteral("Conversie Euro: Controlebestand"));
    controlebestand(koers);
    stap(QStringLiteral("Conversie Euro: Resultaatoverzichten"));
    // The result overviews get the ledger's amount columns converted, without BudgetBedrag and
    // without any balancing of the rounding.
    metKoers(QStringLiteral("ResultaatGrootboek"),
             QStringLiteral("UPDATE ResultaatGrootboek SET ") + zetEuro(grootboekBedragen()) + QStringLiteral(" WHERE"), koers,
             stap.rijen());
    stap(QStringLiteral("Conversie Euro: Journaal"));
    journaal(koers, stap.rijen());
}

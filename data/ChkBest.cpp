#include "data/ChkBest.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/NlFormaat.h"

namespace {

QDate d(const char *tekst)
{
    return TekstNaarDatum(QLatin1String(tekst)).value_or(QDate());
}

// Appends and posts the default row through the table, so its own defaults and
// rules apply; a refused post leaves the row unwritten and is not logged.
void vulWanneerLeeg(Tabel &t, const std::function<void(Tabel &)> &vul, const QString &logregel)
{
    t.first();
    if (!t.isLeeg())
        return;
    t.append();
    vul(t);
    if (t.post())
        SchrijfLogboek(logregel);
    else
        t.cancel();
}

} // namespace

void ControlebestandenInitialiseren()
{
    TStandJet &jet = StandJet();
    vulWanneerLeeg(
        jet.TableAAfsC,
        [](Tabel &t) {
            t.zet(QStringLiteral("KodeVerwerking"), QStringLiteral("A"));
            t.zetBedrag(QStringLiteral("Afronding"), Currency::fromUnits(1));
        },
        QStringLiteral("Afschrijving Controlebestand geïnitialiseerd"));

    vulWanneerLeeg(
        jet.TableACtr,
        [](Tabel &t) {
            t.zet(QStringLiteral("Licentienaam"), QStringLiteral("Lege boekhouding"));
            t.zet(QStringLiteral("Licentieplaats"), QStringLiteral("Velsterhout"));
            t.zet(QStringLiteral("Begindatum01"), d("01-01-2002"));
            t.zet(QStringLiteral("Einddatum01"), d("31-12-2002"));
            int jaar = 2001;
            for (int p = 61; p <= 66; ++p, --jaar) {
                t.zet(QStringLiteral("Begindatum%1").arg(p), QDate(jaar, 1, 1));
                t.zet(QStringLiteral("Einddatum%1").arg(p), QDate(jaar, 12, 31));
            }
            t.zet(QStringLiteral("Periodenummer"), 1);
            t.zet(QStringLiteral("Maximumperiode"), 1);
            t.zet(QStringLiteral("PercentageBTW01"), 6.0);
            t.zet(QStringLiteral("PercentageBTW02"), 19.0);
            t.zetBedrag(QStringLiteral("AfboekingsbedragDebiteuren"), Currency());
            t.zetBedrag(QStringLiteral("AfboekingsbedragCrediteuren"), Currency());
            t.zetBedrag(QStringLiteral("AanmaningAdministratiekosten"), Currency());
            t.zet(QStringLiteral("Administratienummer"), 0);
        },
        QStringLiteral("Controlebestand geïnitialiseerd"));

    vulWanneerLeeg(
        StandFac().TableFCtr,
        [](Tabel &t) {
            t.zet(QStringLiteral("Begindatum"), d("01-01-2002"));
            t.zet(QStringLiteral("Einddatum"), d("31-12-2002"));
            const QList<std::pair<const char *, int>> waarden = {
                {"Factuurnummer", 0},     {"Betalingstermijn0", 30}, {"Betalingstermijn1", 15}, {"Betalingstermijn2", 8},
                {"Betalingstermijn3", 0}, {"Betalingstermijn4", 0},  {"Betalingstermijn5", 0},  {"DagboekFacturering", 0},
                {"Ordernummer", 0},       {"OrderkostenBTWKode", 0}, {"VrachtkostenBTWKode", 0}, {"AantalPakbonnen", 0},
                {"AantalOrderbevestigingen", 0}, {"AantalFacturen", 0}, {"GrootboekOrderkosten", 0},
                {"GrootboekVrachtkosten", 0}};
            for (const auto &[veld, waarde] : waarden)
                t.zet(QLatin1String(veld), waarde);
            t.zetBedrag(QStringLiteral("MinimumFactuurbedrag"), Currency());
            t.zetBedrag(QStringLiteral("Orderkosten"), Currency());
            t.zetBedrag(QStringLiteral("Vrachtkosten"), Currency());
            t.zet(QStringLiteral("ArtikelenInclusiefBTW"), false);
        },
        QStringLiteral("Controlebestand Tollvane geïnitialiseerd"));
}

QString NietAlleStamrekeningen(const QStringList &ontbrekend)
{
    return QStringLiteral("Niet alle stambestand-grootboekrekeningen aanwezig; ") + ontbrekend.join(QStringLiteral(", "));
}

#include "data/ChkBest.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace {

QDate d(const char *tekst)
{
    return TekstNaarDatum(QLatin1String(tekst)).value_or(QDate());
}

// A one-row control record and what a new bookkeeping gets in it.
struct Controlerecord {
    Tabel &tabel;
    std::function<void(Tabel &)> vul;
    QString logregel;
};

// What the file holds now, not what the cursor read before.
bool leeg(const QSqlDatabase &db, const Tabel &t)
{
    // The name comes from the table's definition, never from outside.
    QSqlQuery q = Bereid(db, QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(t.naam()));
    Uitvoeren(q);
    return !q.next();
}

// The empty records get their default rows in one write transaction, checked again
// under its lock: two workstations that open a new bookkeeping at the same moment
// fill each record once between them, and only the one that filled it logs it. The
// rows are posted through the tables, so their own defaults and rules apply; a
// refused post leaves the row unwritten and is not logged.
void vulWanneerLeeg(const std::vector<Controlerecord> &records)
{
    const QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
    // An opening of a bookkeeping in use takes no write lock.
    if (std::none_of(records.begin(), records.end(), [&](const Controlerecord &r) { return leeg(db, r.tabel); }))
        return;
    {
        Transactie transactie(db);
        for (const Controlerecord &r : records) {
            if (!leeg(db, r.tabel))
                continue;
            r.tabel.ververs();
            r.tabel.append();
            r.vul(r.tabel);
            if (r.tabel.post())
                SchrijfLogboek(r.logregel);
            else
                r.tabel.cancel();
        }
        transactie.commit();
    }
    // What another workstation wrote meanwhile shows too.
    for (const Controlerecord &r : records)
        r.tabel.ververs();
}

} // namespace

void ControlebestandenInitialiseren()
{
    TStandJet &jet = StandJet();
    std::vector<Controlerecord> records;
    records.push_back(Controlerecord{
        jet.TableAAfsC,
        [](Tabel &t) {
            t.zet(QStringLiteral("KodeVerwerking"), QStringLiteral("A"));
            t.zetBedrag(QStringLiteral("Afronding"), Currency::fromUnits(1));
        },
        QStringLiteral("Afschrijving Controlebestand geïnitialiseerd")});
    records.push_back(Controlerecord{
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
        QStringLiteral("Controlebestand geïnitialiseerd")});
    records.push_back(Controlerecord{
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
        QStringLiteral("Controlebestand Tollvane geïnitialiseerd")});
    vulWanneerLeeg(records);
}

QString NietAlleStamrekeningen(const QStringList &ontbrekend)
{
    return QStringLiteral("Niet alle stambestand-grootboekrekeningen aanwezig; ") + ontbrekend.join(QStringLiteral(", "));
}

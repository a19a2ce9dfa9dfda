// The workbook export (.xlsx): a sheet of period dates (NvekParam), the ledger
// accounts with their balances per period (NvekGrootboek), sheets with one fixed row
// per possible account number (NvekGrootboekVast1, 2, ...: account 8000 is always
// row 8000 of sheet 1, so a user's formulas can point at it) and, with "/EXPEXCKST",
// the amounts of the first ten cost centres (NvekKostenplaatsVast + number).
// An existing workbook keeps everything else: its program sheets are refilled in
// place, missing ones are inserted at their place, the user's sheets stay.
//
// A value row holds, from column C: the current year, 61..66, the opening balance and
// the net of periods 1 up to Maximumperiode (with 12 periods the row ends at column V).

#include "common/HoofdSchermStatus.h"
#include "common/Voortgang.h"
#include "exchange/ExportDoelbestand.h"
#include "exchange/ExportSchrijvers.h"
#include "exchange/ExportSysteem.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"
#include "platform/xlsx/XlsxBijwerken.h"
#include "platform/xlsx/XlsxWerkmap.h"

#include <QFileInfo>
#include <array>
#include <map>

namespace {

constexpr int BlokRijen = 50000;

using Waarden = std::array<Currency, 22>;

Waarden waardeRij(const GrootboekSaldi &r)
{
    Waarden w{};
    w[0] = r.HuidigJaar();
    for (int j = 0; j < 6; ++j)
        w[1 + j] = r.Saldo[j];
    w[7] = r.Beginbalans;
    for (int p = 1; p <= 14; ++p)
        w[7 + p] = r.Debet[p] - r.Credit[p];
    return w;
}

QString datum(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

struct Kop {
    QStringList periode, begin, einde; // from the column of the current year on
};

Kop periodeKop(const ExportBereik &b)
{
    const PeriodeKalender &k = b.kalender;
    const int m = std::clamp(k.Maximumperiode, 1, 14);
    Kop kop;
    kop.periode << QStringLiteral("Huidig boekjaar");
    kop.begin << datum(k.Begindatum[1]);
    kop.einde << datum(k.Einddatum[m]);
    for (int j = 0; j < 6; ++j) {
        kop.periode << QString::number(61 + j);
        kop.begin << datum(k.BegindatumHistorie[j]);
        kop.einde << datum(k.EinddatumHistorie[j]);
    }
    kop.periode << QStringLiteral("0");
    kop.begin << datum(k.Begindatum[1]);
    kop.einde << datum(k.Begindatum[1]);
    for (int p = 1; p <= m; ++p) {
        kop.periode << QString::number(p);
        kop.begin << datum(k.Begindatum[p]);
        kop.einde << datum(k.Einddatum[p]);
    }
    return kop;
}

void waardenSchrijven(XlsxWerkmap &w, int blad, int rij, const Waarden &v, int aantal)
{
    for (int i = 0; i < aantal; ++i)
        w.bedrag(blad, rij, 2 + i, v[size_t(i)].toDouble());
}

void breedtes(XlsxWerkmap &w, int blad)
{
    w.kolombreedte(blad, 0, 0, 10);
    w.kolombreedte(blad, 1, 1, 40);
    w.kolombreedte(blad, 2, 25, 14);
}

} // namespace

void ExcelbestandAanmaken(const ExportBereik &bereik, ExportBestanden &bestanden, Voortgang *voortgang)
{
    const auto status = [voortgang](const QString &t) {
        if (voortgang)
            voortgang->status(t);
    };
    const QString doel = bereik.p.ExportBestand;
    ControleerExportDoel(doel);
    // An existing workbook gets its program sheets refilled; one that cannot be read
    // is refused before anything is written.
    const bool bijwerken = QFileInfo::exists(doel);
    if (bijwerken)
        XlsxBladen(doel);
    const int aantal = std::clamp(bereik.kalender.Maximumperiode, 1, 14) + 8;
    const Kop kop = periodeKop(bereik);
    TijdelijkBestand &nieuw = bestanden.tijdelijk(doel);
    XlsxWerkmap w(nieuw.naam());

    // Where a sheet goes when the workbook does not have it yet: the parameters first,
    // the ledger second, fixed block q at q + 2, cost centre k after the fixed blocks.
    QList<XlsxBladPlaats> plaatsen;
    const auto blad = [&](const QString &naam, int invoegen) {
        plaatsen << XlsxBladPlaats{naam, invoegen};
        return w.blad(naam);
    };
    const int param = blad(QStringLiteral("NvekParam"), 0);
    w.tekst(param, 0, 0,
            QStringLiteral("Export ") + Hoofdscherm().HuidigeBoekhouding + u' ' + datum(QDate::currentDate()));
    const QStringList koppen{QStringLiteral("Periode"), QStringLiteral("Begin"), QStringLiteral("Einde")};
    for (int r = 0; r < 3; ++r) {
        const QStringList &rij = r == 0 ? kop.periode : r == 1 ? kop.begin : kop.einde;
        w.tekst(param, 2 + r, 0, koppen[r]);
        for (int c = 0; c < rij.size(); ++c)
            w.tekst(param, 2 + r, 1 + c, rij[c], true);
    }
    w.kolombreedte(param, 0, 0, 10);
    w.kolombreedte(param, 1, 25, 15);

    status(QStringLiteral("Verwerken grootboekrekening"));
    const int grb = blad(QStringLiteral("NvekGrootboek"), 1);
    for (int r = 0; r < 3; ++r) {
        const QStringList &rij = r == 0 ? kop.periode : r == 1 ? kop.begin : kop.einde;
        w.tekst(grb, r, 0, koppen[r]);
        for (int c = 0; c < rij.size(); ++c)
            w.tekst(grb, r, 2 + c, rij[c], true);
    }
    const qint64 van = bereik.p.GrootboekVan, tm = bereik.p.GrootboekTm;
    const int rekeningen = bereik.GrootboekAantal(van, tm);
    std::map<qint64, std::pair<QString, Waarden>> vast; // accounts of the range, for the fixed sheets
    int rij = 3, stap = 0;
    bereik.GrootboekLezen(van, tm, [&](const GrootboekSaldi &r) {
        const Waarden v = waardeRij(r);
        vast.emplace(r.Nummer, std::pair{r.Naam, v});
        bool opnemen = (bereik.p.BalansNul && r.RekeningSoort == u"B") || (bereik.p.VWNul && r.RekeningSoort == u"W");
        for (Currency c : v)
            opnemen = opnemen || !c.isZero();
        if (opnemen) {
            w.getal(grb, rij, 0, double(r.Nummer));
            w.tekst(grb, rij, 1, r.Naam);
            waardenSchrijven(w, grb, rij, v, aantal);
            ++rij;
        }
        if (voortgang)
            voortgang->positie(++stap, rekeningen);
    });
    breedtes(w, grb);

    const qint64 hoogste = vast.empty() ? 0 : vast.rbegin()->first;
    const int blokken = hoogste <= 0 ? 1 : int((hoogste - 1) / BlokRijen) + 1;
    auto it = vast.begin();
    for (int q = 1; q <= blokken; ++q) {
        status(QStringLiteral("Verwerken sheet grootboekrekening %1").arg(q));
        const int vastBlad = blad(QStringLiteral("NvekGrootboekVast%1").arg(q), q + 1);
        status(QStringLiteral("Opbouwen sheet grootboekrekening %1").arg(q));
        const qint64 eerste = qint64(q - 1) * BlokRijen + 1;
        const qint64 laatste = std::min<qint64>(hoogste, qint64(q) * BlokRijen);
        while (it != vast.end() && it->first < eerste)
            ++it;
        for (qint64 n = eerste; n <= laatste; ++n) {
            const int r = int(n - eerste);
            w.getal(vastBlad, r, 0, double(n));
            if (it != vast.end() && it->first == n) {
                w.tekst(vastBlad, r, 1, it->second.first);
                waardenSchrijven(w, vastBlad, r, it->second.second, aantal);
                ++it;
            }
        }
        status(QStringLiteral("Verwerken sheet grootboekrekening %1").arg(q));
        breedtes(w, vastBlad);
    }

    if (bereik.p.Kostenplaatsen) {
        QList<qint64> kostenplaatsen;
        QSqlQuery k = Doorlopen(QStringLiteral("SELECT Nummer FROM Kostenplaatsen ORDER BY Nummer LIMIT 10"));
        while (k.next())
            kostenplaatsen << k.value(0).toLongLong();
        for (int i = 0; i < kostenplaatsen.size(); ++i) {
            status(QStringLiteral("Verwerken sheet kostenplaats %1").arg(i + 1));
            std::map<qint64, std::pair<QString, Waarden>> rijen;
            QSqlQuery m = Doorlopen(
                QStringLiteral("SELECT m.Grootboekrekening, m.Periode, SUM(CASE WHEN m.DebetCredit='C' THEN -m.Bedrag ELSE "
                               "m.Bedrag END), g.Naam FROM Grootboekmutatie m LEFT JOIN Grootboekrekeningen g ON "
                               "m.Grootboekrekening=g.Nummer WHERE m.Kostenplaats=? AND m.Grootboekrekening BETWEEN 1 AND ? "
                               "GROUP BY m.Grootboekrekening, m.Periode, g.Naam"),
                {kostenplaatsen[i], BlokRijen});
            while (m.next()) {
                auto &[naam, v] = rijen[m.value(0).toLongLong()];
                naam = m.value(3).toString();
                const int periode = m.value(1).toInt();
                const Currency bedrag = Currency::fromVariant(m.value(2));
                // Periods outside 0..14 and 61..66 have no column and are left out.
                if (periode >= 0 && periode <= 14) {
                    v[0] += bedrag;
                    v[size_t(periode == 0 ? 7 : 7 + periode)] += bedrag;
                } else if (periode >= 61 && periode <= 66) {
                    v[size_t(periode - 60)] += bedrag;
                }
            }
            const int kpBlad = blad(QStringLiteral("NvekKostenplaatsVast%1").arg(kostenplaatsen[i]), blokken + i + 2);
            auto r = rijen.begin();
            for (int n = 1; n <= BlokRijen; ++n) {
                w.getal(kpBlad, n - 1, 0, n);
                if (r != rijen.end() && r->first == n) {
                    w.tekst(kpBlad, n - 1, 1, r->second.first);
                    waardenSchrijven(w, kpBlad, n - 1, r->second.second, aantal);
                    ++r;
                }
            }
            breedtes(w, kpBlad);
        }
    }
    status(QStringLiteral("Aanmaken bestand"));
    // A new workbook has its own empty sheet too, after the program's.
    if (!bijwerken)
        w.blad(QStringLiteral("Blad1"));
    w.sluit();
    if (bijwerken) {
        TijdelijkBestand &bijgewerkt = bestanden.tijdelijk(doel);
        XlsxBladenVervangen(doel, nieuw.naam(), plaatsen, bijgewerkt.handle());
        nieuw.verwijder();
    }
    // A workbook that appeared or went meanwhile is someone else's doing: left alone.
    if (QFileInfo::exists(doel) != bijwerken)
        throw EInOutError(Foutzin(bijwerken ? Foutsoort::Ontbreekt : Foutsoort::BestaatAl, Onderwerp::werkmap(doel),
                                  Handeling::Schrijven));
}

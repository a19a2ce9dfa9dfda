/*
 * Prepares and prints debtor reminder letters and writes their CSV list. QueryDebAanm joins each
 * selected invoice to its debtor and adds computed fields for name, address, payment term and
 * whether the invoice is due. AanmaningenPrinten first stores the due text, then picks the layout,
 * opens those rows and lays them out with the dates and the control row as extra sources. It shows
 * the result and raises the reminder counters of the printed invoices only when the letters were
 * carried out and counting was asked. AanmaningenCsvRegels builds one line per debtor from two
 * queries on the same selection.
 */
#include "reports/DataPrintenDebiteuren.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "masterdata/CsvBestand.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/report/BerekendeBron.h"
#include "platform/report/RapportLayout.h"
#include "reports/AanmaningBrief.h"
#include "reports/RapportKop.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <array>
#include <functional>

namespace {

Verbinding &boekhouding()
{
    return StandJet().DAODatabaseKalvor;
}

// Spaces alone count as empty, so a field of blanks never wins over another name or address.
bool gevuld(const QString &tekst)
{
    return !TrimSpaties(tekst).isEmpty();
}

// The fields a letter's computations read, found once per opening.
struct AanmaningVelden {
    // Each index is looked up by name in the opened field list. The calc names are computed fields
    // of QueryDebAanm, which lets one computation read another that was added before it.
    explicit AanmaningVelden(const Veldlijst &v)
        : debiteur(v.index(QStringLiteral("Debiteurennummer"))), factuur(v.index(QStringLiteral("Factuur"))),
          factuurdatum(v.index(QStringLiteral("Factuurdatum"))), saldo(v.index(QStringLiteral("Saldo"))),
          aantalAanmaningen(v.index(QStringLiteral("AantalAanmaningen"))),
          betalingstermijn(v.index(QStringLiteral("Betalingstermijn"))), naam(v.index(QStringLiteral("Naam"))),
          voorletters(v.index(QStringLiteral("Voorletters"))), voorvoegsels(v.index(QStringLiteral("Voorvoegsels"))),
          factuurnaam(v.index(QStringLiteral("FactuurNaam"))), calcNaam(v.index(QStringLiteral("calcNaam"))),
          calcBetalingstermijn(v.index(QStringLiteral("calcBetalingstermijn"))),
          calcVervallen(v.index(QStringLiteral("calcVervallen"))),
          factuurAdres{v.index(QStringLiteral("FactuurAdres")), v.index(QStringLiteral("FactuurPostcode")),
                       v.index(QStringLiteral("FactuurPlaats"))},
          adres{v.index(QStringLiteral("Adres")), v.index(QStringLiteral("Postcode")), v.index(QStringLiteral("Plaats")),
                v.index(QStringLiteral("Land"))},
          adres2{v.index(QStringLiteral("Adres2")), v.index(QStringLiteral("Postcode2")), v.index(QStringLiteral("Plaats2")),
                 v.index(QStringLiteral("Land2"))}
    {
    }

    int debiteur, factuur, factuurdatum, saldo, aantalAanmaningen, betalingstermijn, naam, voorletters, voorvoegsels,
        factuurnaam, calcNaam, calcBetalingstermijn, calcVervallen;
    std::array<int, 3> factuurAdres;
    std::array<int, 4> adres, adres2;
};

QString tekstVan(const Rij &r, int i)
{
    return r.waarde(i).toString();
}

struct Adres {
    QString adres, postcode, plaats, land;
};

// The first usable of the invoice address, the address and the second address
// (eerstTweede: the second address before the address), with its country.
Adres adresVan(const Rij &r, const AanmaningVelden &v, bool eerstTweede)
{
    // The invoice address has no country of its own, so it takes Land2 when the second address
    // comes first and Land otherwise.
    const Adres factuur{tekstVan(r, v.factuurAdres[0]), tekstVan(r, v.factuurAdres[1]), tekstVan(r, v.factuurAdres[2]),
                        tekstVan(r, eerstTweede ? v.adres2[3] : v.adres[3])};
    const Adres eerste{tekstVan(r, v.adres[0]), tekstVan(r, v.adres[1]), tekstVan(r, v.adres[2]), tekstVan(r, v.adres[3])};
    const Adres tweede{tekstVan(r, v.adres2[0]), tekstVan(r, v.adres2[1]), tekstVan(r, v.adres2[2]), tekstVan(r, v.adres2[3])};
    // Only the street line decides, and postcode and town go with it filled or not. With
    // FactuurAdres, Adres and Adres2 all empty, eerstTweede false returns the second address and
    // true returns the first.
    if (gevuld(factuur.adres))
        return factuur;
    if (eerstTweede)
        return gevuld(tweede.adres) ? tweede : eerste;
    return gevuld(eerste.adres) ? eerste : tweede;
}

using Aanmaningberekening = std::function<QVariant(const Rij &, const AanmaningVelden &)>;

// A computed field of the letters, with its fields found once per opening.
BerekendeBron::Voorbereiding perRij(Aanmaningberekening bereken)
{
    // The outer function runs once per opening with the field list. The inner one runs for each
    // row and uses the indexes resolved there.
    return [bereken = std::move(bereken)](const Veldlijst &velden) -> BerekendeBron::Berekening {
        return [bereken, v = AanmaningVelden(velden)](const Rij &r) { return bereken(r, v); };
    };
}

// A computed field that depends on the debtor alone (name, address, term): the rows
// come debtor by debtor, so it is computed once for each debtor's run of rows. The
// debtor fields are the joined row of the one debtor with that number.
BerekendeBron::Voorbereiding perDebiteur(Aanmaningberekening bereken)
{
    return [bereken = std::move(bereken)](const Veldlijst &velden) -> BerekendeBron::Berekening {
        struct Laatste {
            bool gezet = false;
            qlonglong debiteur = 0;
            QVariant waarde;
        };
        // The cache sits behind a shared_ptr so that copies of this function share it. It keeps
        // only the last debtor, so the value is computed again if a debtor's rows were not
        // adjacent; the ORDER BY of QueryDebAanmSql keeps them together.
        return [bereken, v = AanmaningVelden(velden), laatste = std::make_shared<Laatste>()](const Rij &r) {
            bool ok = false;
            const qlonglong debiteur = r.waarde(v.debiteur).toLongLong(&ok);
            // A debtor number that does not convert is never cached, so such rows are computed one
            // at a time.
            if (!ok)
                return bereken(r, v);
            if (!laatste->gezet || laatste->debiteur != debiteur)
                *laatste = Laatste{true, debiteur, bereken(r, v)};
            return laatste->waarde;
        };
    };
}

QString saldoRegel(const AanmaningParameters &p)
{
    if (!p.selectie.alleenMetSaldo)
        return {};
    // With credit invoices the threshold applies to the size of the balance, so negative balances
    // pass too. Otherwise only balances above it pass.
    return p.creditfacturenOpnemen ? QStringLiteral(" AND ABS(DebiteurenFacturen.Saldo) > %1").arg(SaldoDrempel)
                                   : QStringLiteral(" AND DebiteurenFacturen.Saldo > %1").arg(SaldoDrempel);
}

QString groepRegel(const AanmaningParameters &p)
{
    // Group 0 selects every group. parameters adds :groep under the same condition, so the clause
    // and its value always come together.
    return p.selectie.groep != 0 ? QStringLiteral(" AND Debiteuren.Groep = :groep") : QString();
}

QVariantMap parameters(const AanmaningParameters &p)
{
    const RelatieSelectie &s = p.selectie;
    QVariantMap m{{QStringLiteral(":van"), s.bereik.van},
                  {QStringLiteral(":tm"), s.bereik.tm},
                  {QStringLiteral(":datumVan"), DatumNaarOpslag(s.datumVan)},
                  {QStringLiteral(":datumTm"), DatumNaarOpslag(s.datumTm)}};
    if (s.groep != 0)
        m.insert(QStringLiteral(":groep"), s.groep);
    return m;
}

QString volgorde(const AanmaningParameters &p, const QString &nummer)
{
    // In alphabetical order the number follows the name, so two debtors of one name still keep
    // their rows apart and each run together.
    return p.selectie.alfabet ? NaamVolgorde(QStringLiteral("Debiteuren.Naam")) + QStringLiteral(", ") + nummer : nummer;
}

void bind(QSqlQuery &q, const QVariantMap &parameters)
{
    // Only names that occur in the query text are bound, so one map serves both CSV queries, and
    // the first of them has no :groep.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (q.lastQuery().contains(it.key()))
            q.bindValue(it.key(), it.value());
    }
}

// A text field of the list: a ',' or line break would shift the fields after it.
QString csvTekst(const QVariant &waarde)
{
    return CsvTekst(waarde.toString(), u',');
}

QString csvBedrag(const QVariant &opgeslagen)
{
    // Amounts as text of width 12 with 2 decimals, from the stored value read as Currency.
    return BedragNaarTekst(12, 2, Currency::fromVariant(opgeslagen));
}

} // namespace

// Initials are trimmed and followed by a space, while prefixes are taken as they are. "J.", "van",
// "Dijk" gives "J. van Dijk", and with both empty only the name remains.
QString AanmaningNaam(const QString &voorletters, const QString &voorvoegsels, const QString &naam)
{
    QString uit;
    if (!voorletters.isEmpty())
        uit += TrimSpaties(voorletters) + u' ';
    if (!voorvoegsels.isEmpty())
        uit += voorvoegsels + u' ';
    return uit + naam;
}

// The invoice code: 'D', the debtor number through GetalMetNullen to six, 'F', and the invoice
// number the same way.
QString FactuurDF(qint64 debiteur, qint64 factuur)
{
    return u'D' + GetalMetNullen(debiteur, 6) + u'F' + GetalMetNullen(factuur, 6);
}

TDataPrintenDebiteuren::TDataPrintenDebiteuren()
{
    // Terms 0..5 come from the first row of FactuurControlebestand. A null or non-numeric field
    // leaves that term unset, and with no row every term stays unset.
    QStringList velden;
    for (int i = 0; i <= 5; ++i)
        velden << QStringLiteral("Betalingstermijn%1").arg(i);
    QSqlQuery q = boekhouding().voerUit(
        QStringLiteral("SELECT %1 FROM FactuurControlebestand ORDER BY rowid LIMIT 1").arg(velden.join(QStringLiteral(", "))));
    if (q.next()) {
        for (int i = 0; i <= 5; ++i) {
            bool ok = false;
            const int dagen = q.value(i).toInt(&ok);
            if (!q.value(i).isNull() && ok)
                m_termijnen[size_t(i)] = dagen;
        }
    }
}

int TDataPrintenDebiteuren::Betalingstermijn(const QVariant &code) const
{
    bool ok = false;
    const qlonglong n = code.toLongLong(&ok);
    // A code that is null, not a number, outside 0..5 or without a set term gives 30 days. Code 2
    // with Betalingstermijn2 = 14 gives 14, and code 7 gives 30.
    if (code.isNull() || !ok || n < 0 || n > 5 || !m_termijnen[size_t(n)])
        return 30;
    return *m_termijnen[size_t(n)];
}

QString TDataPrintenDebiteuren::QueryDebAanmSql(const AanmaningParameters &p)
{
    QString sql = QStringLiteral(
        "SELECT DebiteurenFacturen.rowid AS FactuurRowid, DebiteurenFacturen.*, Debiteuren.Naam, Debiteuren.Adres, "
        "Debiteuren.Postcode, Debiteuren.Plaats, Debiteuren.Tav, Debiteuren.Voorletters, Debiteuren.Voorvoegsels, "
        "Debiteuren.Betalingstermijn, Debiteuren.FactuurNaam, Debiteuren.FactuurAdres, Debiteuren.FactuurPostcode, "
        "Debiteuren.FactuurPlaats, Debiteuren.Land, Debiteuren.Land2, Debiteuren.Adres2, Debiteuren.Postcode2, "
        "Debiteuren.Plaats2 FROM DebiteurenFacturen LEFT JOIN Debiteuren "
        "ON DebiteurenFacturen.Debiteurennummer = Debiteuren.Nummer "
        "WHERE DebiteurenFacturen.Debiteurennummer >= :van AND DebiteurenFacturen.Debiteurennummer <= :tm "
        "AND DebiteurenFacturen.Factuurdatum >= :datumVan AND DebiteurenFacturen.Factuurdatum <= :datumTm");
    sql += groepRegel(p) + saldoRegel(p);
    // The LEFT JOIN keeps invoices whose debtor is missing, with null debtor fields. The order
    // keeps each debtor's invoices together by date, invoice and rowid, which the per-debtor cache
    // relies on.
    sql += QStringLiteral(" ORDER BY ") + volgorde(p, QStringLiteral("DebiteurenFacturen.Debiteurennummer"))
        + QStringLiteral(", DebiteurenFacturen.Factuurdatum, DebiteurenFacturen.Factuur, DebiteurenFacturen.rowid");
    return sql;
}

std::unique_ptr<Databron> TDataPrintenDebiteuren::QueryDebAanm(const AanmaningParameters &p) const
{
    QHash<QString, VeldSoort> soorten = VeldSoortenVan(QStringLiteral("DebiteurenFacturen"));
    soorten.insert(VeldSoortenVan(QStringLiteral("Debiteuren"),
                                  {QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Postcode"),
                                   QStringLiteral("Plaats"), QStringLiteral("Tav"), QStringLiteral("Voorletters"),
                                   QStringLiteral("Voorvoegsels"), QStringLiteral("FactuurNaam"), QStringLiteral("FactuurAdres"),
                                   QStringLiteral("FactuurPostcode"), QStringLiteral("FactuurPlaats"), QStringLiteral("Land"),
                                   QStringLiteral("Land2"), QStringLiteral("Adres2"), QStringLiteral("Postcode2"),
                                   QStringLiteral("Plaats2")}));
    // FactuurRowid is the key that AanTeMakenTellers reads when raising counters.
    soorten.insert(QStringLiteral("FactuurRowid"), VeldSoort::Geheel);
    // The code stays as stored: a null code is no term at all.
    auto bron = std::make_unique<BerekendeBron>(
        std::make_unique<SqlBron>(boekhouding().db(), QueryDebAanmSql(p), parameters(p), soorten));

    // The term computation gets its own copy of this object, so the source keeps the terms after
    // this object is gone.
    const TDataPrintenDebiteuren kopie = *this;
    bron->voegToe(QStringLiteral("calcNaam"), perDebiteur([](const Rij &r, const AanmaningVelden &v) {
        return QVariant(AanmaningNaam(tekstVan(r, v.voorletters), tekstVan(r, v.voorvoegsels), tekstVan(r, v.naam)));
    }));
    bron->voegToe(QStringLiteral("calcNaamF"), perDebiteur([](const Rij &r, const AanmaningVelden &v) {
        const QString factuurnaam = tekstVan(r, v.factuurnaam);
        // FactuurNaam when it is filled, otherwise the row's calcNaam.
        return QVariant(gevuld(factuurnaam) ? factuurnaam : tekstVan(r, v.calcNaam));
    }));
    for (const bool eerstTweede : {false, true}) {
        // Suffix 12 prefers the address over the second address, and 21 prefers the second. Each
        // suffix yields four fields.
        const QString achter = eerstTweede ? QStringLiteral("21") : QStringLiteral("12");
        bron->voegToe(QStringLiteral("calcAdresF") + achter, perDebiteur([eerstTweede](const Rij &r, const AanmaningVelden &v) {
                          return QVariant(adresVan(r, v, eerstTweede).adres);
                      }));
        bron->voegToe(QStringLiteral("calcPostcodeF") + achter, perDebiteur([eerstTweede](const Rij &r, const AanmaningVelden &v) {
                          return QVariant(adresVan(r, v, eerstTweede).postcode);
                      }));
        bron->voegToe(QStringLiteral("calcPlaatsF") + achter, perDebiteur([eerstTweede](const Rij &r, const AanmaningVelden &v) {
                          return QVariant(adresVan(r, v, eerstTweede).plaats);
                      }));
        bron->voegToe(QStringLiteral("calcLand") + achter, perDebiteur([eerstTweede](const Rij &r, const AanmaningVelden &v) {
                          return QVariant(adresVan(r, v, eerstTweede).land);
                      }));
    }
    bron->voegToe(QStringLiteral("calcEerderAangemaand"), perRij([](const Rij &r, const AanmaningVelden &v) {
        // '*' marks an invoice that was reminded at least once; a null count reads as 0.
        return QVariant(r.waarde(v.aantalAanmaningen).toLongLong() >= 1 ? QStringLiteral("*") : QString());
    }));
    bron->voegToe(QStringLiteral("calcBetalingstermijn"), perDebiteur([kopie](const Rij &r, const AanmaningVelden &v) {
        return QVariant(qlonglong(kopie.Betalingstermijn(r.waarde(v.betalingstermijn))));
    }));
    // The reminder date and due text are taken when the source is built, so Aanmaningsdatum and
    // AanmaningTekstVervallen must be set before this call.
    const QDate aanmaning = Aanmaningsdatum;
    bron->voegToe(QStringLiteral("calcVervallen"), perRij([aanmaning](const Rij &r, const AanmaningVelden &v) {
        const QDate factuur = r.waarde(v.factuurdatum).toDate();
        const qint64 termijn = r.waarde(v.calcBetalingstermijn).toLongLong();
        // An invoice is due when its date plus the debtor's term is on or before the reminder
        // date. Invoiced on 1 March with 30 days, it is due on a reminder of 31 March but not of
        // 30 March. An invalid date on either side is never due.
        return QVariant(factuur.isValid() && aanmaning.isValid() && factuur.addDays(termijn) <= aanmaning);
    }));
    const QString vervallen = AanmaningTekstVervallen;
    bron->voegToe(QStringLiteral("calcVervallenTekst"), perRij([vervallen](const Rij &r, const AanmaningVelden &v) {
        return QVariant(r.waarde(v.calcVervallen).toBool() ? vervallen : QString());
    }));
    bron->voegToe(QStringLiteral("calcVervallenSaldo"), perRij([](const Rij &r, const AanmaningVelden &v) {
        // Only a due invoice carries its balance here; any other gives a zero Currency.
        const Currency saldo = r.waarde(v.calcVervallen).toBool() ? r.waarde(v.saldo).value<Currency>() : Currency();
        return QVariant::fromValue(saldo);
    }));
    bron->voegToe(QStringLiteral("calcFactuurDF"), perRij([](const Rij &r, const AanmaningVelden &v) {
        return QVariant(FactuurDF(r.waarde(v.debiteur).toLongLong(), r.waarde(v.factuur).toLongLong()));
    }));
    return bron;
}

Rij TDataPrintenDebiteuren::AanmVar(const QDate &datumAanmaning, const QDate &datumAdministratie)
{
    auto velden = std::make_shared<const Veldlijst>(QStringList{QStringLiteral("DatumAanmaning"), QStringLiteral("DatumAdministratie")});
    // A single row of two fields for the layout's BronAanmVar source.
    return Rij(velden, {datumAanmaning, datumAdministratie});
}

Rij TDataPrintenDebiteuren::Controlebestand()
{
    SqlBron bron(boekhouding().db(), QStringLiteral("SELECT * FROM Controlebestand ORDER BY rowid LIMIT 1"), {},
                 VeldSoortenVan(QStringLiteral("Controlebestand")));
    bron.open();
    if (!bron.rijen().isEmpty())
        return bron.rijen().first();
    // With no control row the layout still gets the field names, with no values.
    return Rij(std::make_shared<const Veldlijst>(bron.velden().namen()), {});
}

QString AanmaningLayoutBestand()
{
    const QString map = Hoofdscherm().DataDirectory;
    // No data directory gives an empty name, which AanmaningenPrinten takes as no own layout.
    return map.isEmpty() ? QString() : map + QStringLiteral("Aanmaning.rtm");
}

std::vector<qint64> AanTeMakenTellers(const Databron &rijen)
{
    std::vector<qint64> rowids;
    for (const Rij &r : rijen.rijen()) {
        // Only balances above the threshold get a counter, so a credit invoice shown on a letter
        // is never counted.
        if (r.waarde(QStringLiteral("Saldo")).value<Currency>().raw() > SaldoDrempel)
            rowids.push_back(r.waarde(QStringLiteral("FactuurRowid")).toLongLong());
    }
    return rowids;
}

void AanmaningstellerBijwerken(const std::vector<qint64> &facturen, const QDate &datumAanmaning)
{
    QString schuif;
    // For k from 4 down to 1, date k moves to k + 1 when it is set. Every right side of one UPDATE
    // reads the row's old values, so 1 = A and 2 = B become 1 = new, 2 = A, 3 = B, and the old
    // fifth date gives way to a set fourth.
    for (int k = 4; k >= 1; --k) {
        schuif += QStringLiteral("DatumLaatsteAanmaning%1 = CASE WHEN COALESCE(DatumLaatsteAanmaning%2, '') <> '' "
                                 "THEN DatumLaatsteAanmaning%2 ELSE DatumLaatsteAanmaning%1 END, ")
                      .arg(k + 1)
                      .arg(k);
    }
    // All counters are raised in one transaction; a throw from the loop leaves it before commit.
    Transactie t(boekhouding());
    QSqlQuery q = boekhouding().bereid(QStringLiteral("UPDATE DebiteurenFacturen SET AantalAanmaningen = "
                                                      "COALESCE(AantalAanmaningen, 0) + 1, %1DatumLaatsteAanmaning1 = ? "
                                                      "WHERE rowid = ?")
                                           .arg(schuif));
    for (const qint64 rowid : facturen) {
        q.bindValue(0, DatumNaarOpslag(datumAanmaning));
        q.bindValue(1, rowid);
        Uitvoeren(q);
        // Each rowid must match exactly one row. An invoice deleted since the letters were built
        // ends the update with an error.
        if (q.numRowsAffected() != 1)
            throw EDAOError(QStringLiteral("Een aangemaande factuur bestaat niet meer"));
    }
    t.commit();
}

PaginaModel AanmaningenOpmaken(Rapport &rapport, const RapportLayout &layout, const QString &naam, const AanmaningParameters &p,
                               const Databron &rijen)
{
    // The layout gets the reminder and administration dates and the control row as extra sources
    // next to the invoice rows.
    return LayoutOpmaken(rapport, layout, naam, rijen,
                         {{BronAanmVar, TDataPrintenDebiteuren::AanmVar(p.datumAanmaning, p.datumAdministratie)},
                          {BronControlebestand, TDataPrintenDebiteuren::Controlebestand()}});
}

AanmaningUitkomst AanmaningenPrinten(const AanmaningParameters &p, const AanmaningTonen &tonen)
{
    AanmaningUitkomst uitkomst;
    // The due text is cut to five characters and stored in Controlebestand before the letters are
    // built. An open TableACtr is refreshed to show the new value.
    const QString tekst = p.tekstVervallen.left(5);
    boekhouding().voerUit(QStringLiteral("UPDATE Controlebestand SET AanmaningTekstVervallen = ?"), {tekst});
    if (StandJet().TableACtr.isOpen())
        StandJet().TableACtr.ververs();

    TDataPrintenDebiteuren data;
    data.Aanmaningsdatum = p.datumAanmaning;
    data.AanmaningTekstVervallen = tekst;

    RapportLayout layout;
    const QString bestand = AanmaningLayoutBestand();
    // An own layout is Aanmaning.rtm in the data directory. It must read the BronDebAanm source,
    // or no letters are made.
    const bool eigenLayout = !bestand.isEmpty() && QFileInfo::exists(bestand);
    PaginaModel model;
    Rapport rapport;
    std::unique_ptr<Databron> rijen;
    try {
        if (eigenLayout) {
            layout = LeesLayout(bestand);
            if (layout.bron.compare(BronDebAanm, Qt::CaseInsensitive) != 0) {
                throw EInOutError(LayoutNietGeopend(
                    bestand, QStringLiteral("de layout leest de gegevensbron %1, niet %2").arg(layout.bron, BronDebAanm)));
            }
        } else {
            layout = AanmaningBriefLayout(p.vensterpositie);
        }
        rijen = data.QueryDebAanm(p);
        rijen->open();
        // No matching invoices gives a message and an outcome with nothing shown.
        if (rijen->rijen().isEmpty()) {
            ToonMelding(QStringLiteral("Er is niets aan te manen: geen facturen voldoen aan de selectie"));
            return uitkomst;
        }
        model = AanmaningenOpmaken(rapport, layout, eigenLayout ? bestand : layout.titel, p, *rijen);
    } catch (const EInOutError &fout) {
        MeldingEnLogboek(fout.melding());
        return uitkomst;
    }
    uitkomst.getoond = true;
    uitkomst.uitgevoerd = tonen(model, rapport.instellingen);
    // tonen reports whether the letters were carried out. Counters are raised only then, and only
    // when tellerBijwerken asks, from the same rows the letters were built from.
    if (!p.tellerBijwerken || !uitkomst.uitgevoerd)
        return uitkomst;

    const std::vector<qint64> facturen = AanTeMakenTellers(*rijen);
    try {
        AanmaningstellerBijwerken(facturen, p.datumAanmaning);
        uitkomst.tellersVerhoogd = int(facturen.size());
    } catch (const std::exception &fout) {
        // A failed counter update is reported and leaves tellersVerhoogd unset; the letters
        // themselves stand.
        MeldingEnLogboek(QStringLiteral("Aanmaningsteller is niet bijgewerkt: ") + FoutOorzaak(fout));
    }
    return uitkomst;
}

QString AanmaningenCsvBestand()
{
    return ExportBestandBijBoekhouding(QStringLiteral("Aanmaningen.csv"));
}

QStringList AanmaningenCsvRegels(const AanmaningParameters &p)
{
    const QVariantMap m = parameters(p);
    // Invoice fields per debtor number: six fields for each invoice whose balance passes the
    // threshold in either direction. These are in invoice order, whatever the group,
    // alleenMetSaldo or credit choice.
    QHash<qint64, QStringList> facturen;
    {
        QSqlQuery q = boekhouding().bereid(QStringLiteral(
            "SELECT Debiteurennummer, Factuur, Factuurdatum, Omschrijving, Bedrag, Betaald, Saldo FROM DebiteurenFacturen "
            "WHERE ABS(Saldo) > %1 AND Debiteurennummer >= :van AND Debiteurennummer <= :tm "
            "AND Factuurdatum >= :datumVan AND Factuurdatum <= :datumTm ORDER BY Debiteurennummer, Factuur, rowid")
                                               .arg(SaldoDrempel));
        bind(q, m);
        Uitvoeren(q);
        while (q.next()) {
            QStringList &velden = facturen[q.value(0).toLongLong()];
            velden << QString::number(q.value(1).toLongLong()) << DatumNaarTekst(DatumUitOpslag(q.value(2)))
                   << csvTekst(q.value(3)) << csvBedrag(q.value(4)) << csvBedrag(q.value(5)) << csvBedrag(q.value(6));
        }
    }
    const QString namen = QStringLiteral("Nummer, Naam, Adres, Postcode, Plaats, Tav, Voorletters, Voorvoegsels");
    // The inner JOIN leaves out debtors with no invoices in the dates. The sums cover only
    // invoices that pass the group and balance clauses.
    QString sql = QStringLiteral("SELECT %1, SUM(Bedrag), SUM(Betaald), SUM(Saldo) FROM Debiteuren JOIN DebiteurenFacturen "
                                 "ON Debiteuren.Nummer = DebiteurenFacturen.Debiteurennummer "
                                 "WHERE Debiteuren.Nummer >= :van AND Debiteuren.Nummer <= :tm "
                                 "AND DebiteurenFacturen.Factuurdatum >= :datumVan AND DebiteurenFacturen.Factuurdatum <= :datumTm")
                      .arg(namen);
    sql += groepRegel(p) + saldoRegel(p);
    sql += QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(namen, volgorde(p, QStringLiteral("Nummer")));
    QSqlQuery q = boekhouding().bereid(sql);
    bind(q, m);
    Uitvoeren(q);
    QStringList regels;
    while (q.next()) {
        const qint64 nummer = q.value(0).toLongLong();
        QStringList velden{QString::number(nummer)};
        // Columns 1..5 are Naam through Tav, and 8..10 are the three sums. Voorletters and
        // Voorvoegsels are grouped by but not written.
        for (int i = 1; i <= 5; ++i)
            velden << csvTekst(q.value(i));
        for (int i = 8; i <= 10; ++i)
            velden << csvBedrag(q.value(i));
        // A debtor's invoices follow its sums, six fields each, and a debtor with none past the
        // threshold ends at its sums.
        velden << facturen.value(nummer);
        regels << velden.join(u',');
    }
    return regels;
}

bool AanmaningenCsvSchrijven(const AanmaningParameters &p, const QString &bestand)
{
    // A false result with fout filled and an exception both end in the same message with the
    // cause.
    QString fout;
    try {
        if (SchrijfCsvBestand(bestand, AanmaningenCsvRegels(p), fout)) {
            MeldingEnLogboek(QStringLiteral("Bestand Aanmaningen.csv is aangemaakt"));
            return true;
        }
    } catch (const std::exception &e) {
        fout = FoutOorzaak(e);
    }
    MeldingEnLogboek(QStringLiteral("Bestand Aanmaningen.csv is niet aangemaakt (%1)").arg(fout));
    return false;
}

/*
 * Reads in one pass what the ledger overviews compute from: the accounts of a number range with
 * their budget, notes and period columns, the Subtotalen rows, and the unposted journal lines. It
 * also offers a prepared probe that tells whether an account has mutations, and the control
 * accounts. Each reader keeps its result columns at fixed positions. The only runtime choices, the
 * notes column and the journal order, are mapped onto known names before they reach the SQL text.
 */
#include "reports/OverzichtRekeningen.h"

#include "data/BoekhoudingSchema.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"
#include "reports/OverzichtPerioden.h"

#include <QSqlQuery>

QString NotitiesVeld(int periode)
{
    // Any period of 20 or below, negative ones included, reads the current year's notes.
    if (periode <= 20)
        return QStringLiteral("Notities");
    if (IsVorigJaarPeriode(periode))
        return QStringLiteral("Notities%1").arg(periode);
    return {};
}

std::vector<OverzichtRekening> LeesOverzichtRekeningen(NummerBereik bereik, const QString &notitiesVeld)
{
    QStringList velden{QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("RekeningSoort"),
                       QStringLiteral("Verdichten"), QStringLiteral("BudgetKode"), QStringLiteral("BudgetBedrag")};
    for (int j = 61; j <= 66; ++j)
        velden << QStringLiteral("BudgetBedrag%1").arg(j);
    velden << QStringLiteral("Begroting");
    // The notes column comes from the table's own definition, never from outside.
    const TabelDef *def = BoekhoudingTabel(QStringLiteral("Grootboekrekeningen"));
    // An unknown or empty name selects NULL instead of a column. Position 13 then still exists,
    // and the notes read as empty.
    const KolomDef *notities = notitiesVeld.isEmpty() || !def ? nullptr : def->kolom(notitiesVeld);
    velden << (notities ? notities->naam : QStringLiteral("NULL"));
    // Six fixed columns, six earlier-year budgets, Begroting and the notes give 14. The period
    // columns start at index 14, which is why the reads below use 12 and 13.
    const int eersteBedrag = int(velden.size());
    velden << Periodebedragen::kolommen();

    // Ten thousand accounts of 45 columns: read on SQLite's own interface.
    DirecteOpdracht q(Boekhouding().db(),
                      QStringLiteral("SELECT %1 FROM Grootboekrekeningen WHERE COALESCE(Vervallen, 0) = 0 "
                                     "AND Nummer >= ? AND Nummer <= ? ORDER BY Nummer")
                          .arg(velden.join(u',')));
    // Both ends of the number range are inclusive.
    q.bind(0, bereik.van);
    q.bind(1, bereik.tm);
    std::vector<OverzichtRekening> rekeningen;
    while (q.volgende()) {
        OverzichtRekening r;
        r.Nummer = q.waarde(0).toLongLong();
        r.Naam = q.waarde(1).toString();
        r.RekeningSoort = q.waarde(2).toString();
        r.Verdichten = q.waarde(3).toLongLong() != 0;
        r.BudgetKode = q.waarde(4).toLongLong();
        r.BudgetBedrag = q.bedrag(5);
        for (int j = 0; j < 6; ++j)
            r.BudgetBedragVorig[size_t(j)] = q.bedrag(6 + j);
        r.Begroting = q.bedrag(12);
        r.Notities = q.waarde(13).toString();
        r.Bedragen = Periodebedragen::uitRij(q, eersteBedrag);
        rekeningen.push_back(std::move(r));
    }
    return rekeningen;
}

std::vector<SubtotaalRij> LeesSubtotalen()
{
    std::vector<SubtotaalRij> rijen;
    // Rows with the same Masker keep their insertion order through rowid.
    QSqlQuery q = Doorlopen(QStringLiteral("SELECT Masker, Omschrijving, Debet, Credit, Narekening, Soort, Saldo, Saldo2, "
                                           "Saldo3, Saldo4, Saldo5 FROM Subtotalen ORDER BY Masker, rowid"));
    while (q.next()) {
        SubtotaalRij r;
        r.Masker = q.value(0).toString();
        r.Omschrijving = q.value(1).toString();
        r.Debet = Currency::fromVariant(q.value(2));
        r.Credit = Currency::fromVariant(q.value(3));
        r.Narekening = q.value(4).toLongLong();
        r.Soort = q.value(5).toInt();
        for (int i = 0; i < 5; ++i)
            r.Saldo[size_t(i)] = Currency::fromVariant(q.value(6 + i));
        rijen.push_back(std::move(r));
    }
    return rijen;
}

JournaalRegels LeesOnverwerkteJournaalregels(int van, int tm, const QString &volgorde)
{
    // The order is one of the two the overviews use, never text from outside.
    const QString orde = volgorde == u"Regelnummer" ? QStringLiteral("Regelnummer")
                                                    : QStringLiteral("Periode, Dagboek, Regelnummer");
    // Lines marked Z or P are skipped, and a missing mark counts as empty. The period-0 lines of
    // the first control row's VasteJnpDagboek are left out too. Without that value, -1 is compared
    // instead. rowid breaks ties in either order.
    DirecteOpdracht q(Boekhouding().db(),
                      QStringLiteral("SELECT %1 FROM Journaal WHERE Periode >= ? AND Periode <= ? "
                                     "AND COALESCE(KodeVerwerkt, '') NOT IN ('Z', 'P') "
                                     "AND NOT (Periode = 0 AND Dagboek = COALESCE((SELECT VasteJnpDagboek FROM Controlebestand "
                                     "ORDER BY rowid LIMIT 1), -1)) ORDER BY %2, rowid")
                          .arg(JournaalEffectRegel::kolommen().join(u','), orde));
    q.bind(0, van);
    q.bind(1, tm);
    std::vector<JournaalEffectRegel> regels;
    while (q.volgende())
        regels.push_back(JournaalEffectRegel::uitRij(q, 0));
    return JournaalRegels(std::move(regels), Controlerekeningen::uitControlebestand());
}

struct MutatieAanwezig::Data {
    QSqlQuery query;
};

MutatieAanwezig::MutatieAanwezig() : d(std::make_unique<Data>())
{
    // The statement is prepared once here, so each call only rebinds and runs it.
    d->query = Boekhouding().bereid(QStringLiteral(
        "SELECT 1 FROM Grootboekmutatie WHERE Grootboekrekening = ? AND Periode >= ? AND Periode <= ? LIMIT 1"));
    d->query.setForwardOnly(true);
}

MutatieAanwezig::~MutatieAanwezig() = default;

bool MutatieAanwezig::operator()(qint64 rekening, int van, int tm)
{
    d->query.bindValue(0, rekening);
    d->query.bindValue(1, van);
    d->query.bindValue(2, tm);
    // Uitvoeren runs the query, then next() reports whether any row exists; LIMIT 1 stops at the
    // first match.
    Uitvoeren(d->query);
    const bool gevonden = d->query.next();
    // Finishing releases the result so the same prepared statement can run again on the next call.
    d->query.finish();
    return gevonden;
}

OverzichtControlerekeningen OverzichtControlerekeningen::lees()
{
    OverzichtControlerekeningen c;
    c.Kapitaal = Controlewaarde(QStringLiteral("GrootboekKapitaal")).toLongLong();
    c.Relaties = Controlerekeningen::uitControlebestand();
    return c;
}

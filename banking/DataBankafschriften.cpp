/*
 * Holds the single data module of the bank statement database: its lifetime, its four datasets and
 * the queries that fill them. DataBankafschriftenAanmaken creates the instance and
 * DataBankafschriften hands it out, throwing if it does not exist yet. DataBankafschriftenOpruimen
 * destroys it, and its destructor closes every dataset and the database. The constructor binds the
 * datasets to the module's connection and adds calculated fields; each Openen method then sets a
 * dataset's SQL and parameters and reopens it. BankrekeningenPeriodeOpenen also fills m_dagboeken
 * from the bookkeeping, and the day book fields of the accounts list read from that map.
 */
#include "banking/DataBankafschriften.h"

#include "banking/BankafschriftenSchema.h"
#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Fouten.h"

#include <QSqlQuery>
#include <memory>

namespace {

std::unique_ptr<TDataBankafschriften> &instantie()
{
    // A function-local static, so the instance exists only between Aanmaken and Opruimen, or until
    // program exit if Opruimen is never called.
    static std::unique_ptr<TDataBankafschriften> d;
    return d;
}

const TabelDef &tabel(const char *naam)
{
    return BankafschriftenTabel(QString::fromLatin1(naam));
}

} // namespace

TDataBankafschriften &DataBankafschriften()
{
    // Callers reach the module only after DataBankafschriftenAanmaken; DataBankafschriftenBestaat
    // lets them test for it first.
    if (!instantie())
        throw EDAOError(QStringLiteral("De module bankafschriften is niet aangemaakt"));
    return *instantie();
}

bool DataBankafschriftenBestaat()
{
    return bool(instantie());
}

void DataBankafschriftenAanmaken()
{
    // A second call keeps the existing instance and its open datasets.
    if (!instantie())
        instantie() = std::make_unique<TDataBankafschriften>();
}

void DataBankafschriftenOpruimen()
{
    instantie().reset();
}

TDataBankafschriften::TDataBankafschriften()
    : DAODatabaseBankafschriften(verbindingsnaam()), QueryRekeningnummersAlgemeen(tabel("RekeningnummersAlgemeen"))
{
    // All four datasets use the module's own connection, not a default one.
    for (Dataset *d : std::initializer_list<Dataset *>{&QueryBankrekeningenPeriode, &QueryAfschriftenPeriode,
                                                       &QueryAfschriftenRegelsPeriode, &QueryRekeningnummersAlgemeen})
        d->setVerbinding(verbindingsnaam());

    QueryBankrekeningenPeriode.setKolomBronnen({&tabel("Afschriften")});
    QueryBankrekeningenPeriode.setKolomsoort(QStringLiteral("Begindatum"), Kolomsoort::Datum);
    QueryBankrekeningenPeriode.setKolomsoort(QStringLiteral("Einddatum"), Kolomsoort::Datum);
    // An account without a day book gets the default Dagboek from m_dagboeken.value; the next
    // field shows its number as empty unless it is above 0.
    const auto dagboekVan = [this](const Dataset &d) { return m_dagboeken.value(d.geheel(QStringLiteral("Rekeningnummer"))); };
    QueryBankrekeningenPeriode.voegBerekendVeldToe(kol::lang(QStringLiteral("calcDagboek")), [dagboekVan](const Dataset &d) {
        const Dagboek b = dagboekVan(d);
        return b.nummer > 0 ? QVariant(b.nummer) : QVariant();
    });
    QueryBankrekeningenPeriode.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcDagboekNaam"), 40),
                                                   [dagboekVan](const Dataset &d) { return QVariant(dagboekVan(d).naam); });
    QueryBankrekeningenPeriode.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcBankcode"), 25), [](const Dataset &d) {
        return QVariant(BankcodeNaam(int(d.geheel(QStringLiteral("Bankcode")))));
    });

    QueryAfschriftenPeriode.setKolomBronnen({&tabel("Afschriften")});
    QueryAfschriftenPeriode.setKolomsoort(QStringLiteral("TotaalDebet"), Kolomsoort::Bedrag);
    QueryAfschriftenPeriode.setKolomsoort(QStringLiteral("TotaalCredit"), Kolomsoort::Bedrag);
    // The statement's net movement: TotaalCredit 150,00 and TotaalDebet 40,00 give 110,00.
    QueryAfschriftenPeriode.voegBerekendVeldToe(kol::bedrag(QStringLiteral("calcMutatieSaldo")), [](const Dataset &d) {
        return (d.bedrag(QStringLiteral("TotaalCredit")) - d.bedrag(QStringLiteral("TotaalDebet"))).toVariant();
    });

    QueryAfschriftenRegelsPeriode.setKolomBronnen({&tabel("AfschriftenRegels")});
    QueryAfschriftenRegelsPeriode.voegBerekendVeldToe(kol::bedrag(QStringLiteral("calcDebet")), [](const Dataset &d) {
        // Each line shows its amount in exactly one column: D goes to calcDebet, and every other
        // value goes to calcCredit.
        return d.tekst(QStringLiteral("DebetCredit")) == u"D" ? d.bedrag(QStringLiteral("Bedrag")).toVariant() : QVariant();
    });
    QueryAfschriftenRegelsPeriode.voegBerekendVeldToe(kol::bedrag(QStringLiteral("calcCredit")), [](const Dataset &d) {
        return d.tekst(QStringLiteral("DebetCredit")) != u"D" ? d.bedrag(QStringLiteral("Bedrag")).toVariant() : QVariant();
    });

    QueryRekeningnummersAlgemeen.setVolgorde({QStringLiteral("Rekeningnummer")});
    // A new account starts as type W, with all three flags off.
    QueryRekeningnummersAlgemeen.bijNieuwRecord = [](Tabel &t) {
        t.zet(QStringLiteral("RekeningSoort"), QStringLiteral("W"));
        t.zet(QStringLiteral("Forceren"), false);
        t.zet(QStringLiteral("AutomatischAanmaken"), false);
        t.zet(QStringLiteral("Markeren"), false);
    };
    // These hooks send each post through the checks below and, after an insert, through the
    // relocation.
    QueryRekeningnummersAlgemeen.voorPost = [this](Tabel &t) { return rekeningnummersAlgemeenVoorPost(t); };
    QueryRekeningnummersAlgemeen.naPost = [this](Tabel &t) { rekeningnummersAlgemeenNaPost(t); };
    QueryRekeningnummersAlgemeen.recordNaam = [](const Tabel &t) {
        return QStringLiteral("Rekeningnummer ") + t.tekst(QStringLiteral("Rekeningnummer"));
    };
}

TDataBankafschriften::~TDataBankafschriften()
{
    SluitBankafschriften();
}

bool TDataBankafschriften::OpenBankafschriften(const QString &bestand)
{
    // Closing first lets a second open switch files without leaving datasets on the old file.
    SluitBankafschriften();
    DAODatabaseBankafschriften.open(bestand);
    return DAODatabaseBankafschriften.isOpen();
}

void TDataBankafschriften::SluitBankafschriften()
{
    for (Dataset *d : std::initializer_list<Dataset *>{&QueryBankrekeningenPeriode, &QueryAfschriftenPeriode,
                                                       &QueryAfschriftenRegelsPeriode, &QueryRekeningnummersAlgemeen}) {
        // Only tables can hold pending edits; they are cancelled before the close.
        if (auto *t = qobject_cast<Tabel *>(d))
            t->cancel();
        d->close();
    }
    DAODatabaseBankafschriften.close();
}

QString TDataBankafschriften::VolgordeAfschriftRegels(int bankcode)
{
    // Regelnummer last, so lines that agree on everything keep their file order.
    switch (bankcode) {
    // For banks 1 and 3, lines are grouped per value date with debits first, since 'D' sorts above
    // 'C' in descending order, and the largest amount first within each side: D 50, D 20, C 30, C
    // 10.
    case 1:
    case 3:
        return QStringLiteral("Valutadatum, DebetCredit DESC, Bedrag DESC, Regelnummer");
    // For bank 5, debits run from largest to smallest but credits from smallest to largest: D 50,
    // D 20, C 10, C 30.
    case 5:
        return QStringLiteral("Valutadatum, DebetCredit DESC, CASE WHEN DebetCredit = 'D' THEN -Bedrag ELSE Bedrag END, "
                              "Regelnummer");
    // For every other bank, Regelnummer alone gives the order.
    default:
        return QStringLiteral("Regelnummer");
    }
}

QString TDataBankafschriften::BankcodeNaam(int bankcode)
{
    switch (bankcode) {
    case 1: return QStringLiteral("ING (Swift MT940)");
    case 2: return QStringLiteral("Rabobank (Swift MT940)");
    case 3: return QStringLiteral("ABN AMRO (Swift MT940)");
    case 4: return QStringLiteral("SNS (Swift MT940)");
    case 5: return QStringLiteral("C&E (Swift MT940)");
    case 6: return QStringLiteral("Postbank (Swift MT940)");
    case 7: return QStringLiteral("Triodos (Swift MT940)");
    case 8: return QStringLiteral("Van Lanschot (Swift MT940)");
    case 9: return QStringLiteral("ASN (Swift MT940)");
    case 10: return QStringLiteral("KNAB (Swift MT940)");
    case 31: return QStringLiteral("ING (csv dd-mm-jjjj)");
    case 32: return QStringLiteral("Rabobank (csv 2013)");
    case 62: return QStringLiteral("Rabobank (asc)");
    // An unknown code gives an empty name, so calcBankcode shows nothing.
    default: return QString();
    }
}

bool TDataBankafschriften::RecordAanwezig(const QString &tabelnaam, const QString &veld, const QVariant &waarde)
{
    const TabelDef &t = BankafschriftenTabel(tabelnaam);
    const KolomDef *k = t.kolom(veld);
    // The field is looked up in the schema first, so an unknown name throws before any SQL is
    // built; names pass through SqlNaam, and the value is bound as a parameter in the column's
    // storage form.
    if (!k)
        throw EDAOError(QStringLiteral("Veld %1 bestaat niet in %2").arg(veld, t.naam));
    return DAODatabaseBankafschriften
        .waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE %2 = ?)").arg(SqlNaam(t.naam), SqlNaam(k->naam)),
                {NaarOpslag(*k, waarde)})
        .toBool();
}

bool TDataBankafschriften::Markeren(qint64 rekeningnummer)
{
    // With no open database or no positive account number, the result is false and no query runs.
    if (!isOpen() || rekeningnummer <= 0)
        return false;
    return DAODatabaseBankafschriften
        .waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM RekeningnummersAlgemeen WHERE Rekeningnummer = ? AND Markeren <> 0)"),
                {QVariant::fromValue<qlonglong>(rekeningnummer)})
        .toBool();
}

void TDataBankafschriften::BankrekeningenPeriodeOpenen(const QDate &van, const QDate &tm)
{
    QueryBankrekeningenPeriode.close();
    // The day books of the open bookkeeping: the first one of an account names it.
    m_dagboeken.clear();
    QList<qint64> rekeningen;
    // Without the bookkeeping module or its open database the map stays empty; then no day book
    // fields are shown, and with FilterOpDagboeken on, no accounts are listed.
    if (DataModulesBestaan() && StandJet().DAODatabaseKalvor.isOpen()) {
        QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(
            QStringLiteral("SELECT Nummer, Naam, Rekeningnummer FROM Dagboeken WHERE Rekeningnummer <> 0 ORDER BY Nummer"));
        while (q.next()) {
            const qint64 rekening = q.value(2).toLongLong();
            // Rows arrive in day book number order, so an account used by day books 2 and 5 is
            // named by 2 and listed once.
            if (!m_dagboeken.contains(rekening)) {
                m_dagboeken.insert(rekening, {q.value(0).toInt(), q.value(1).toString()});
                rekeningen << rekening;
            }
        }
    }
    QString sql = QStringLiteral("SELECT Rekeningnummer, Bankcode, IBAN, MIN(Afschriftdatum) AS Begindatum, "
                                 "MAX(Afschriftdatum) AS Einddatum FROM Afschriften "
                                 "WHERE Afschriftdatum >= ? AND Afschriftdatum <= ?");
    QVariantList parameters{DatumNaarOpslag(van), DatumNaarOpslag(tm)};
    if (FilterOpDagboeken) {
        if (rekeningen.isEmpty()) {
            // With the filter on and no day book accounts, the condition is false and the list is
            // empty.
            sql += QStringLiteral(" AND 0");
        } else {
            // Each account gets one placeholder, so the numbers travel as parameters.
            QStringList tekens;
            for (qint64 r : std::as_const(rekeningen)) {
                tekens << QStringLiteral("?");
                parameters << QVariant::fromValue<qlonglong>(r);
            }
            sql += QStringLiteral(" AND Rekeningnummer IN (") + tekens.join(u',') + u')';
        }
    }
    // An account read under two bank codes or IBANs gives one row for each, each with its own
    // first and last statement date.
    sql += QStringLiteral(" GROUP BY Rekeningnummer, Bankcode, IBAN ORDER BY Rekeningnummer, Bankcode, IBAN");
    QueryBankrekeningenPeriode.setSql(sql);
    QueryBankrekeningenPeriode.setParameters(parameters);
    QueryBankrekeningenPeriode.open();
}

void TDataBankafschriften::AfschriftenPeriodeOpenen(qint64 rekeningnummer, const QDate &van, const QDate &tm)
{
    QueryAfschriftenPeriode.close();
    // The subqueries total each statement's D and C lines by account and date. SUM over no lines
    // gives NULL, hence the COALESCE; the filter drops statements whose balances are equal and
    // whose totals are both 0.
    QueryAfschriftenPeriode.setSql(QStringLiteral(
        "SELECT * FROM (SELECT A.*, "
        "(SELECT SUM(R.Bedrag) FROM AfschriftenRegels R WHERE R.Rekeningnummer = A.Rekeningnummer "
        "AND R.Afschriftdatum = A.Afschriftdatum AND R.DebetCredit = 'D') AS TotaalDebet, "
        "(SELECT SUM(R.Bedrag) FROM AfschriftenRegels R WHERE R.Rekeningnummer = A.Rekeningnummer "
        "AND R.Afschriftdatum = A.Afschriftdatum AND R.DebetCredit = 'C') AS TotaalCredit "
        "FROM Afschriften A WHERE A.Rekeningnummer = ? AND A.Afschriftdatum >= ? AND A.Afschriftdatum <= ?) "
        "WHERE NOT (Beginsaldo = Eindsaldo AND COALESCE(TotaalDebet, 0) = 0 AND COALESCE(TotaalCredit, 0) = 0) "
        "ORDER BY Afschriftdatum"));
    QueryAfschriftenPeriode.setParameters(
        {QVariant::fromValue<qlonglong>(rekeningnummer), DatumNaarOpslag(van), DatumNaarOpslag(tm)});
    QueryAfschriftenPeriode.open();
}

void TDataBankafschriften::AfschriftenRegelsPeriodeOpenen(qint64 rekeningnummer, const QDate &afschriftdatum, int bankcode)
{
    QueryAfschriftenRegelsPeriode.close();
    // The order of the lines depends on the bank code; see VolgordeAfschriftRegels.
    QueryAfschriftenRegelsPeriode.setSql(QStringLiteral("SELECT * FROM AfschriftenRegels "
                                                        "WHERE Rekeningnummer = ? AND Afschriftdatum = ? ORDER BY ")
                                         + VolgordeAfschriftRegels(bankcode));
    QueryAfschriftenRegelsPeriode.setParameters(
        {QVariant::fromValue<qlonglong>(rekeningnummer), DatumNaarOpslag(afschriftdatum)});
    QueryAfschriftenRegelsPeriode.open();
}

void TDataBankafschriften::RekeningnummersAlgemeenOpenen()
{
    // A pending edit is cancelled so it does not survive the reopen.
    QueryRekeningnummersAlgemeen.cancel();
    QueryRekeningnummersAlgemeen.close();
    QueryRekeningnummersAlgemeen.open();
}

void TDataBankafschriften::AfschriftVerwijderen(qint64 rekeningnummer, const QDate &afschriftdatum)
{
    const QVariantList sleutel{QVariant::fromValue<qlonglong>(rekeningnummer), DatumNaarOpslag(afschriftdatum)};
    // The lines are deleted before the header, inside one transaction; commit runs only after both
    // deletes have returned.
    Transactie t(DAODatabaseBankafschriften);
    DAODatabaseBankafschriften.voerUit(
        QStringLiteral("DELETE FROM AfschriftenRegels WHERE Rekeningnummer = ? AND Afschriftdatum = ?"), sleutel);
    DAODatabaseBankafschriften.voerUit(QStringLiteral("DELETE FROM Afschriften WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                                       sleutel);
    t.commit();
}

bool TDataBankafschriften::rekeningnummersAlgemeenVoorPost(Tabel &t)
{
    QString fouten;
    const qint64 rekening = t.geheel(QStringLiteral("Rekeningnummer"));
    // The duplicate check runs only on insert, so an edit can keep its own number.
    if (t.staat() == Dataset::Staat::Toevoegen
        && RecordAanwezig(QStringLiteral("RekeningnummersAlgemeen"), QStringLiteral("Rekeningnummer"),
                          QVariant::fromValue<qlonglong>(rekening)))
        fouten += QStringLiteral("Record reeds aanwezig; ");
    // Each failed rule adds its text; all of them are shown together in one message and the post
    // is refused.
    if (rekening <= 0)
        fouten += QStringLiteral("Rekeningnummer mag niet nul zijn; ");
    else if (!ElfproefRekening(double(rekening)))
        fouten += QStringLiteral("Rekeningnummer voldoet niet aan elfproef; ");
    const QString iban = t.tekst(QStringLiteral("IBAN"));
    // IBAN and BIC are optional, and only a filled one is checked.
    if (!iban.isEmpty() && !IBANGeldig(iban))
        fouten += QStringLiteral("IBAN is ongeldig; ");
    const QString bic = t.tekst(QStringLiteral("BIC"));
    if (!bic.isEmpty() && !BICGeldig(bic))
        fouten += QStringLiteral("BIC is ongeldig; ");
    if (t.geheel(QStringLiteral("Grootboekrekening")) < 1)
        fouten += QStringLiteral("Grootboekrekening mag niet nul zijn; ");
    if (!fouten.isEmpty()) {
        ToonMelding(fouten);
        return false;
    }
    // The state is stored for rekeningnummersAlgemeenNaPost, which acts only after an insert.
    StatusVoorPost = t.staat();
    return true;
}

void TDataBankafschriften::rekeningnummersAlgemeenNaPost(Tabel &t)
{
    if (StatusVoorPost != Dataset::Staat::Toevoegen)
        return;
    // The list is in number order: find the new row there.
    const qint64 rekening = t.geheel(QStringLiteral("Rekeningnummer"));
    // The refresh re-sorts the list, which moves the new row to its place by number; locate then
    // puts the cursor back on it.
    t.ververs();
    t.locate(QStringLiteral("Rekeningnummer"), QVariant::fromValue<qlonglong>(rekening));
}

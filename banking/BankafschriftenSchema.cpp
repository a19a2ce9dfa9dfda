/*
 * Builds the table definitions of the bank-statement database and hands them out by list or by
 * name. MaakLegeBankafschriften creates a new file from them: every table and index plus the
 * Systeem row holding the layout version, all in one transaction, and the file is removed again if
 * any step throws. PastInKolom uses the same definitions to cut a text to the width of its column
 * before it is stored.
 */
#include "banking/BankafschriftenSchema.h"

#include "common/StandStr.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace kol;

TabelDef systeem()
{
    // One column and no key or index: the table holds just the row with the layout version that
    // MaakLegeBankafschriften inserts.
    return TabelDef{QStringLiteral("Systeem"), {lang(QStringLiteral("VersienummerDatabase"))}, {}, {}};
}

TabelDef afschriften()
{
    // Rekeningnummer and Afschriftdatum are required because together they form the key below.
    std::vector<KolomDef> k{verplicht(geheel(QStringLiteral("Rekeningnummer"))),
                            verplicht(datum(QStringLiteral("Afschriftdatum"))),
                            kort(QStringLiteral("Bankcode")),
                            lang(QStringLiteral("Afschriftnummer")),
                            tekst(QStringLiteral("AfschriftnummerTekst"), 20),
                            bedrag(QStringLiteral("Beginsaldo")),
                            bedrag(QStringLiteral("Eindsaldo")),
                            datum(QStringLiteral("AfschriftdatumVorig")),
                            tekst(QStringLiteral("Valutasoort"), 3),
                            tekst(QStringLiteral("RekeningnummerTekst"), 35),
                            kort(QStringLiteral("Verwerkt")),
                            tekst(QStringLiteral("IBAN"), 34),
                            tekst(QStringLiteral("LaatstePagina"), 20),
                            tekst(QStringLiteral("Beginmarkering"), 1),
                            memo(QStringLiteral("GenoemdeAfschriften"))};
    const QStringList sleutel{QStringLiteral("Rekeningnummer"), QStringLiteral("Afschriftdatum")};
    // The unique index on the key allows one statement per account per date, so a second statement
    // for the same account and day cannot be stored as a separate row.
    return TabelDef{QStringLiteral("Afschriften"), std::move(k), sleutel, {IndexDef{sleutel, true}}};
}

TabelDef afschriftenRegels()
{
    // The first three columns are required and form the key, so each line is one number within one
    // statement (account plus date).
    std::vector<KolomDef> k{verplicht(geheel(QStringLiteral("Rekeningnummer"))),
                            verplicht(datum(QStringLiteral("Afschriftdatum"))),
                            verplicht(lang(QStringLiteral("Regelnummer"))),
                            bedrag(QStringLiteral("Bedrag")),
                            tekst(QStringLiteral("DebetCredit"), 1),
                            tekst(QStringLiteral("Transactietype"), 4),
                            geheel(QStringLiteral("Tegenrekening")),
                            tekst(QStringLiteral("TegenrekeningTekst"), 35),
                            tekst(QStringLiteral("TegenrekeningNaam"), 70)};
    // Adds six description columns, Omschrijving1 to Omschrijving6, each 65 characters wide.
    for (int i = 1; i <= 6; ++i)
        k.push_back(tekst(QStringLiteral("Omschrijving%1").arg(i), 65));
    k.push_back(tekst(QStringLiteral("Betalingskenmerk"), 16));
    k.push_back(datum(QStringLiteral("Valutadatum")));
    k.push_back(tekst(QStringLiteral("IBAN"), 34));
    k.push_back(tekst(QStringLiteral("TegenrekeningIBAN"), 34));
    k.push_back(tekst(QStringLiteral("SCT_Kenmerk"), 35));
    k.push_back(tekst(QStringLiteral("SCT_Tegenrekeninghouder"), 35));
    k.push_back(tekst(QStringLiteral("SDD_Mandaat"), 35));
    const QStringList sleutel{QStringLiteral("Rekeningnummer"), QStringLiteral("Afschriftdatum"),
                              QStringLiteral("Regelnummer")};
    // The unique index on account, date and line number allows each line number only once per
    // statement.
    return TabelDef{QStringLiteral("AfschriftenRegels"), std::move(k), sleutel, {IndexDef{sleutel, true}}};
}

TabelDef rekeningnummersAlgemeen()
{
    std::vector<KolomDef> k{verplicht(geheel(QStringLiteral("Rekeningnummer"))),
                            tekst(QStringLiteral("Omschrijving"), 50),
                            lang(QStringLiteral("Grootboekrekening")),
                            tekst(QStringLiteral("GrootboekNaam"), 60),
                            tekst(QStringLiteral("RekeningSoort"), 1),
                            jaNee(QStringLiteral("Forceren")),
                            jaNee(QStringLiteral("AutomatischAanmaken")),
                            tekst(QStringLiteral("IBAN"), 34),
                            tekst(QStringLiteral("BIC"), 11),
                            jaNee(QStringLiteral("Markeren"))};
    const QStringList sleutel{QStringLiteral("Rekeningnummer")};
    // Keyed on the account number alone, so each counter account has one row.
    return TabelDef{QStringLiteral("RekeningnummersAlgemeen"), std::move(k), sleutel, {IndexDef{sleutel, true}}};
}

} // namespace

const std::vector<TabelDef> &BankafschriftenTabellen()
{
    // Built on the first call and shared afterwards. The order is also the order in which
    // MaakLegeBankafschriften creates the tables.
    static const std::vector<TabelDef> tabellen{systeem(), afschriften(), afschriftenRegels(), rekeningnummersAlgemeen()};
    return tabellen;
}

const TabelDef &BankafschriftenTabel(const QString &naam)
{
    for (const TabelDef &t : BankafschriftenTabellen()) {
        // Compared without regard to case, so "afschriften" finds the Afschriften definition.
        if (t.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return t;
    }
    throw EDAOError(QStringLiteral("Tabel %1 bestaat niet in de bankafschriften").arg(naam));
}

void MaakLegeBankafschriften(const QString &bestand)
{
    // Checked before anything is opened, so the cleanup in the catch below can never delete a file
    // that was already there.
    if (QFileInfo::exists(bestand))
        throw EDAOError(QStringLiteral("Bestand %1 bestaat al").arg(bestand));
    // A fresh connection name, so opening this file does not clash with any connection already
    // open in the program.
    Verbinding v(UniekeVerbindingsnaam(QStringLiteral("nieuweafschriften")));
    try {
        v.open(bestand, true);
        // Tables, indexes and the version row go in one transaction; a failure anywhere leaves no
        // half-built layout committed.
        Transactie t(v);
        for (const TabelDef &tabel : BankafschriftenTabellen()) {
            v.voerUit(MaakTabelSql(tabel));
            for (const QString &sql : MaakIndexSql(tabel))
                v.voerUit(sql);
        }
        // The version row makes a new file report VersienummerBankafschriften, the current layout.
        v.voerUit(QStringLiteral("INSERT INTO Systeem (VersienummerDatabase) VALUES (?)"), {VersienummerBankafschriften});
        t.commit();
    } catch (...) {
        // The connection is closed before the file is removed. The original exception is then
        // rethrown, so the caller sees the real cause and not a failed removal.
        v.close();
        QFile::remove(bestand);
        throw;
    }
}

QString PastInKolom(const TabelDef &tabel, const QString &kolom, const QString &tekst)
{
    const KolomDef *k = tabel.kolom(kolom);
    // An unknown column, or one with a width of zero or less, leaves the text as it is. Otherwise
    // the text is cut to the width: a 40-character value for IBAN (34 wide) keeps its first 34
    // characters.
    return !k || k->lengte <= 0 ? tekst : LinksHeel(tekst, k->lengte);
}

/*
 * Exports debtors or creditors within an inclusive number range to a semicolon file. Both public
 * functions call one helper, passing the table name, the word for the status text and the column
 * list. The helper builds a parameterised query ordered by Nummer, plus a line builder that writes
 * the listed columns in order. It then leaves the run, the file and the reporting to
 * CsvExporteren. Each column list serves as both the header and the field order. Every name in it
 * is looked up in the record, except NaamCombi, which is built from three other fields.
 */
#include "masterdata/ExportRelaties.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "masterdata/CsvBestand.h"
#include "platform/db/Query.h"

// The order here is the order of the file's columns. NaamCombi is not read from the table but
// built by NaamCombi().
const QStringList DebiteurenExportKolommen = {
    QStringLiteral("Nummer"),           QStringLiteral("Naam"),
    QStringLiteral("NaamCombi"),        QStringLiteral("Adres"),
    QStringLiteral("Postcode"),         QStringLiteral("Plaats"),
    QStringLiteral("Adres2"),           QStringLiteral("Postcode2"),
    QStringLiteral("Plaats2"),          QStringLiteral("Tav"),
    QStringLiteral("TelefoonZakelijk"), QStringLiteral("TelefoonPrive"),
    QStringLiteral("Fax"),              QStringLiteral("TelefoonMobiel"),
    QStringLiteral("IBAN"),             QStringLiteral("BIC"),
    QStringLiteral("Vrijetekst1"),      QStringLiteral("Vrijetekst2"),
    QStringLiteral("Vrijetekst3"),      QStringLiteral("Korting"),
    QStringLiteral("AfwijkendePrijs"),  QStringLiteral("BTWBerekenen"),
    QStringLiteral("Factuurdebiteur"),  QStringLiteral("BTWNummer"),
    QStringLiteral("Voorletters"),      QStringLiteral("ClieopTransactiegroep"),
    QStringLiteral("Betaalkode"),       QStringLiteral("Groep"),
    QStringLiteral("Naam2"),            QStringLiteral("Voorvoegsels"),
    QStringLiteral("Valutakode"),       QStringLiteral("Betalingstermijn"),
    QStringLiteral("Prijslijst"),       QStringLiteral("Land"),
    QStringLiteral("Land2"),            QStringLiteral("UitgesteldFactureren"),
    QStringLiteral("Vervallen"),        QStringLiteral("Route"),
    QStringLiteral("RouteVolgnummer"),  QStringLiteral("FactuurNaam"),
    QStringLiteral("FactuurAdres"),     QStringLiteral("FactuurPostcode"),
    QStringLiteral("FactuurPlaats"),    QStringLiteral("Email"),
    QStringLiteral("Website"),          QStringLiteral("Grootboekrekening"),
};

// Has no NaamCombi, so every creditor field is copied through CsvVeld.
const QStringList CrediteurenExportKolommen = {
    QStringLiteral("Nummer"),        QStringLiteral("Naam"),
    QStringLiteral("Adres"),         QStringLiteral("Postcode"),
    QStringLiteral("Plaats"),        QStringLiteral("Adres2"),
    QStringLiteral("Postcode2"),     QStringLiteral("Plaats2"),
    QStringLiteral("Tav"),           QStringLiteral("TelefoonZakelijk"),
    QStringLiteral("TelefoonPrive"), QStringLiteral("Fax"),
    QStringLiteral("TelefoonMobiel"), QStringLiteral("IBAN"),
    QStringLiteral("BIC"),           QStringLiteral("Vrijetekst1"),
    QStringLiteral("Vrijetekst2"),   QStringLiteral("Vrijetekst3"),
    QStringLiteral("StandaardBetalenPer"), QStringLiteral("Betaaltermijn"),
    QStringLiteral("ClieopTransactiegroep"), QStringLiteral("Groep"),
    QStringLiteral("BTWBerekenen"),  QStringLiteral("BTWNummer"),
    QStringLiteral("Land"),          QStringLiteral("Land2"),
    QStringLiteral("Vervallen"),     QStringLiteral("Valutakode"),
    QStringLiteral("AutomatischeIncasso"), QStringLiteral("GRekening"),
    QStringLiteral("Email"),         QStringLiteral("Website"),
    QStringLiteral("Grootboekrekening"),
};

QString NaamCombi(const QString &naam, const QString &voorletters, const QString &voorvoegsels)
{
    QString uit;
    // Only voorletters is trimmed. "J. ", "van" and "Dam" give "J. van Dam"; with both empty, the
    // name alone is returned.
    if (!voorletters.isEmpty())
        uit += voorletters.trimmed() + u' ';
    if (!voorvoegsels.isEmpty())
        uit += voorvoegsels + u' ';
    return uit + naam;
}

namespace {

bool exporteren(const QString &tabel, const QString &soort, const QStringList &kolommen, qint64 van, qint64 tm,
                const QString &bestand, Voortgang *voortgang, QString *fout)
{
    Query query;
    query.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    // The table name comes from the two callers below, never from outside.
    query.setSql(QStringLiteral("SELECT *\nFROM %1\nWHERE Nummer>=? AND\n  Nummer<=?\nORDER BY Nummer;").arg(tabel));
    query.setParameters({van, tm});
    // The row's column definitions come from the schema of that table; CsvVeld chooses a field's
    // format from them.
    query.setKolomBronnen({BoekhoudingTabel(tabel)});

    CsvExport exp;
    exp.status = QStringLiteral("Exporteren ") + soort;
    // Start and end use the same text, so the last status reads "Exporteren debiteuren is gereed"
    // or "… is afgebroken".
    exp.einde = exp.status;
    exp.kop = kolommen;
    // Capturing kolommen by reference is safe only because the builder is used inside the
    // CsvExporteren call below, while the list is still alive.
    exp.regel = [&kolommen](const Dataset &rij, int) {
        QStringList velden;
        velden.reserve(kolommen.size());
        for (const QString &kolom : kolommen) {
            if (kolom == QLatin1String("NaamCombi"))
                velden << CsvTekst(NaamCombi(rij.waarde(QStringLiteral("Naam")).toString(),
                                             rij.waarde(QStringLiteral("Voorletters")).toString(),
                                             rij.waarde(QStringLiteral("Voorvoegsels")).toString()));
            else
                velden << CsvVeld(rij, kolom);
        }
        return velden;
    };
    return CsvExporteren(exp, query, bestand, voortgang, fout);
}

} // namespace

bool ExporterenDebiteuren(qint64 van, qint64 tm, const QString &bestand, Voortgang *voortgang, QString *fout)
{
    // The table name, the status word and the column list must belong together; the list's names
    // are looked up in this table.
    return exporteren(QStringLiteral("Debiteuren"), QStringLiteral("debiteuren"), DebiteurenExportKolommen, van, tm, bestand,
                      voortgang, fout);
}

bool ExporterenCrediteuren(qint64 van, qint64 tm, const QString &bestand, Voortgang *voortgang, QString *fout)
{
    // Same path as the debtors, with the creditor table and its own column list.
    return exporteren(QStringLiteral("Crediteuren"), QStringLiteral("crediteuren"), CrediteurenExportKolommen, van, tm,
                      bestand, voortgang, fout);
}

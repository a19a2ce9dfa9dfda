/*
 * Lists journal batches by grouping Journaal lines on day book, period and booking date. It also
 * names batches for the log and for messages, and deletes the open lines of one batch. Both
 * listings run the same grouped query and differ only in which lines they count.
 * OnverwerktVoorwaarde is the one definition of an open line, used by the processing listing and
 * by the delete, so a deleted batch covers the lines that were listed.
 */
#include "journal/Journaalbestanden.h"

#include "common/StandFnk.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

namespace {

// One row per batch: grouped on the key, joined to its day book (a batch whose day
// book is gone is left out), the fixed-entry templates excluded.
std::vector<Journaalbestand> lijst(const QString &regelVoorwaarde)
{
    // The subquery reads the first control record's fixed-entry day book. Without a record or
    // value, COALESCE gives -1, so only period 0 of a day book numbered -1 would be excluded.
    const QString sql = QStringLiteral(
        "SELECT j.Dagboek, d.Naam, j.Periode, j.Boekingsdatum, count(*) "
        "FROM Journaal j JOIN Dagboeken d ON d.Nummer = j.Dagboek "
        "WHERE (%1) AND NOT (j.Periode = 0 AND j.Dagboek = "
        "  COALESCE((SELECT VasteJnpDagboek FROM Controlebestand ORDER BY rowid LIMIT 1), -1)) "
        "GROUP BY j.Dagboek, j.Periode, j.Boekingsdatum "
        "ORDER BY j.Dagboek, j.Periode, j.Boekingsdatum")
                            .arg(regelVoorwaarde);
    QSqlQuery q = Boekhouding().voerUit(sql);
    std::vector<Journaalbestand> bestanden;
    while (q.next()) {
        Journaalbestand b;
        b.Dagboek = q.value(0).toInt();
        b.Dagboeknaam = q.value(1).toString();
        b.Periode = q.value(2).toInt();
        b.Boekingsdatum = DatumUitOpslag(q.value(3));
        b.AantalRegels = q.value(4).toInt();
        bestanden.push_back(b);
    }
    return bestanden;
}

} // namespace

QString OnverwerktVoorwaarde()
{
    // The IS NULL branch is needed because a comparison with NULL is never true, so a line without
    // a code would otherwise fail both tests and never count as open.
    return QStringLiteral("((KodeVerwerkt <> 'Z' AND KodeVerwerkt <> 'P') OR KodeVerwerkt IS NULL)");
}

std::vector<Journaalbestand> NietVerwerkteJournalen()
{
    return lijst(OnverwerktVoorwaarde());
}

std::vector<Journaalbestand> TePrintenJournalen(bool alleenNieuw)
{
    // "1" is a condition every line meets.
    return lijst(alleenNieuw ? QStringLiteral("(KodeVerwerkt <> 'P' OR KodeVerwerkt IS NULL)") : QStringLiteral("1"));
}

QString JournaalLogSleutel(int dagboek, int periode, const QDate &boekingsdatum, int aantalRegels)
{
    return QStringLiteral("%1/%2/%3/%4").arg(dagboek).arg(periode).arg(DatumNaarTekst(boekingsdatum)).arg(aantalRegels);
}

QString JournaalNaam(int dagboek, int periode, const QDate &boekingsdatum)
{
    return QStringLiteral("Journaal dagboek %1, periode %2, boekingsdatum %3")
        .arg(dagboek)
        .arg(periode)
        .arg(boekingsdatum.isValid() ? DatumNaarTekst(boekingsdatum) : QStringLiteral("leeg"));
}

QString JournalenOpsomming(const std::vector<Journaalbestand> &journalen, int maximum)
{
    QStringList namen;
    for (const Journaalbestand &j : journalen) {
        // Example: seven batches with maximum 5 give five names and "en nog 2 journalen". An empty
        // list gives an empty text.
        if (namen.size() == maximum) {
            namen << QStringLiteral("en nog %1 journalen").arg(qsizetype(journalen.size()) - maximum);
            break;
        }
        namen << JournaalNaam(j.Dagboek, j.Periode, j.Boekingsdatum)
                + (j.AantalRegels == 1 ? QStringLiteral(" (1 regel)") : QStringLiteral(" (%1 regels)").arg(j.AantalRegels));
    }
    return namen.join(QStringLiteral("; "));
}

int JournaalbestandVerwijderen(const Journaalbestand &bestand)
{
    SchrijfLogboek(QStringLiteral("Verwijderen journaal ")
                   + JournaalLogSleutel(bestand.Dagboek, bestand.Periode, bestand.Boekingsdatum, bestand.AantalRegels));
    // IS rather than = lets the NULL bound for an invalid date match lines without a date. The
    // open-line condition keeps posted lines.
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("DELETE FROM Journaal WHERE Dagboek = ? AND Periode = ? AND Boekingsdatum IS ? AND ")
            + OnverwerktVoorwaarde(),
        {bestand.Dagboek, bestand.Periode,
         bestand.Boekingsdatum.isValid() ? QVariant(DatumNaarOpslag(bestand.Boekingsdatum)) : QVariant()});
    const int aantal = q.numRowsAffected();
    JournaalCursorsVernieuwen();
    return aantal;
}

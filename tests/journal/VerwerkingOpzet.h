/*
 * Shared fixtures that fill a test bookkeeping through plain SQL, for the processing runs. Each
 * helper writes through the fixture's database or its voegToe, so calls only need a
 * TestBoekhouding that already has its tables. The calendar helper rewrites the single control row
 * and refreshes the cached tables, and the line helpers build one field map per row. The journal
 * reader turns rows back into one text line each for comparison. The failure helper adds a trigger
 * that makes later Journaal inserts abort.
 */
#pragma once
// Small fixtures for the processing runs: a bookkeeping with the year 2024 in twelve
// monthly periods (2023 as period 61, 2022 as 62), journal lines and ledger
// mutations written by SQL, and a trigger that makes an insert fail half-way.

#include "support/TestBoekhouding.h"

#include "data/DataModules.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

namespace opzet {

inline Currency eur(const char *tekst)
{
    // The text must be a valid Dutch amount such as "10,00", because the parse result is
    // dereferenced without a check.
    return *Currency::parseDutch(QString::fromLatin1(tekst));
}

// Periods 1..12 are the months of 2024; 61 is 2023, 62 is 2022.
inline void kalender2024(TestBoekhouding &fx)
{
    // Column assignments and bound values are appended in the same order, so the n-th "?" takes
    // the n-th value.
    QStringList zet;
    QVariantList waarden;
    for (int p = 1; p <= 12; ++p) {
        // Month periods are padded to two digits: period 3 sets Begindatum03 and Einddatum03.
        zet << QStringLiteral("Begindatum%1 = ?").arg(p, 2, 10, QLatin1Char('0'))
            << QStringLiteral("Einddatum%1 = ?").arg(p, 2, 10, QLatin1Char('0'));
        const QDate begin(2024, p, 1);
        // The end date uses the month's own length, so period 2 ends on 2024-02-29.
        waarden << begin.toString(Qt::ISODate) << QDate(2024, p, begin.daysInMonth()).toString(Qt::ISODate);
    }
    for (int p = 61; p <= 66; ++p) {
        // Each later period is one year earlier: 61 gives 2023 and 66 gives 2018, each covering
        // the whole calendar year.
        const int jaar = 2023 - (p - 61);
        zet << QStringLiteral("Begindatum%1 = ?").arg(p) << QStringLiteral("Einddatum%1 = ?").arg(p);
        waarden << QDate(jaar, 1, 1).toString(Qt::ISODate) << QDate(jaar, 12, 31).toString(Qt::ISODate);
    }
    zet << QStringLiteral("Maximumperiode = ?");
    waarden << 12;
    // All eighteen periods and the maximum go in one UPDATE of Controlebestand.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET ") + zet.join(u','), waarden);
    TabellenVernieuwen();
}

inline void controle(TestBoekhouding &fx, const QString &veld, const QVariant &waarde)
{
    // The field name is quoted and placed into the SQL text, while the value is bound.
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET \"%1\" = ?").arg(veld), {waarde});
}

inline void dagboek(TestBoekhouding &fx, int nummer, const QString &naam, qint64 tegen = 0, bool vreemdeValuta = false)
{
    fx.voegToe(QStringLiteral("Dagboeken"), {{QStringLiteral("Nummer"), nummer},
                                             {QStringLiteral("Naam"), naam},
                                             {QStringLiteral("GrootboekTegen"), tegen},
                                             {QStringLiteral("VreemdeValuta"), vreemdeValuta}});
}

inline void rekening(TestBoekhouding &fx, qint64 nummer, const QString &naam = QString())
{
    fx.voegToe(QStringLiteral("Grootboekrekeningen"),
               {{QStringLiteral("Nummer"), nummer}, {QStringLiteral("Naam"), naam.isEmpty() ? QStringLiteral("R%1").arg(nummer) : naam}});
}

// A journal line; extra fields by name.
inline void regel(TestBoekhouding &fx, int dagboek, int periode, const QDate &datum, int regelnummer, qint64 rekening,
                  const char *bedrag, const char *zijde, const QString &code = QString(), QVariantMap extra = {})
{
    QVariantMap w{{QStringLiteral("Dagboek"), dagboek},
                  {QStringLiteral("Periode"), periode},
                  {QStringLiteral("Boekingsdatum"), datum},
                  {QStringLiteral("Regelnummer"), regelnummer},
                  {QStringLiteral("SoortBoeking"), QStringLiteral("G")},
                  {QStringLiteral("GrbDebCre"), rekening},
                  {QStringLiteral("Bedrag"), QVariant::fromValue(eur(bedrag))},
                  {QStringLiteral("DebetCredit"), QString::fromLatin1(zijde)}};
    // KodeVerwerkt is only written when a code is given.
    if (!code.isEmpty())
        w.insert(QStringLiteral("KodeVerwerkt"), code);
    // Extra fields are inserted after the fixed ones, so a key such as SoortBoeking in extra
    // replaces the default "G".
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        w.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("Journaal"), w);
}

inline void mutatie(TestBoekhouding &fx, int dagboek, int periode, const QDate &datum, qint64 rekening, const char *bedrag,
                    const char *zijde, QVariantMap extra = {})
{
    QVariantMap w{{QStringLiteral("Dagboek"), dagboek},
                  {QStringLiteral("Periode"), periode},
                  {QStringLiteral("Boekingsdatum"), datum},
                  {QStringLiteral("Grootboekrekening"), rekening},
                  {QStringLiteral("Bedrag"), QVariant::fromValue(eur(bedrag))},
                  {QStringLiteral("DebetCredit"), QString::fromLatin1(zijde)}};
    // As in regel, extra keys override the fixed fields.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        w.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("Grootboekmutatie"), w);
}

// Journal lines as "dagboek/periode/datum/regel rekening kp bedrag zijde omschrijving ref code", in order.
inline QStringList journaal(TestBoekhouding &fx, const QString &waar = QStringLiteral("1"))
{
    QStringList r;
    // waar is pasted into the SQL unchanged. The default "1" matches every line.
    QSqlQuery q = fx.db().voerUit(
        QStringLiteral("SELECT Dagboek, Periode, Boekingsdatum, Regelnummer, GrbDebCre, Kostenplaats, Bedrag, DebetCredit, "
                       "COALESCE(Omschrijving, ''), Referentienummer, COALESCE(KodeVerwerkt, '') FROM Journaal WHERE ")
        + waar + QStringLiteral(" ORDER BY Dagboek, Periode, Boekingsdatum, Regelnummer, rowid"));
    while (q.next()) {
        r << QStringLiteral("%1/%2/%3/%4 %5 %6 %7 %8 %9 %10 %11")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toInt())
                 .arg(q.value(2).toString())
                 .arg(q.value(3).toInt())
                 .arg(q.value(4).toLongLong())
                 .arg(q.value(5).toLongLong())
                 .arg(Currency::fromVariant(q.value(6)).toDutch(2, false), q.value(7).toString(), q.value(8).toString())
                 .arg(q.value(9).toLongLong())
                 .arg(q.value(10).toString())
                 .trimmed();
    }
    return r;
}

// Inserts into Journaal fail from the n-th line of a run on (counted by Regelnummer).
inline void journaalFaaltVanaf(TestBoekhouding &fx, int regelnummer)
{
    fx.db().voerUit(QStringLiteral("CREATE TRIGGER faal BEFORE INSERT ON Journaal WHEN NEW.Regelnummer >= %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")
                        .arg(regelnummer));
}

} // namespace opzet

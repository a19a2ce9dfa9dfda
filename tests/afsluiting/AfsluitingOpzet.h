#pragma once
// Fixtures of the closing and period runs, on top of the processing fixtures: a
// year 2024 in twelve months (2023 is 61, 2022 is 62, ... 2018 is 66), accounts with
// their kind and figures, the whole content of a bookkeeping for before-and-after
// comparisons and a recorder of status texts.

#include "journal/VerwerkingOpzet.h"

#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"

#include <QSqlRecord>

namespace afsluiting {

using namespace opzet;

// The year 2024 in months, with an empty log.
inline void kalender(TestBoekhouding &fx)
{
    kalender2024(fx);
    fx.db().voerUit(QStringLiteral("DELETE FROM Logboek"));
}

// An account of kind "B" or "W" with amounts by field name ("Beginbalans", "Debet03").
inline void grootboek(TestBoekhouding &fx, qint64 nummer, const char *soort, const QVariantMap &bedragen = {})
{
    QVariantMap w{{QStringLiteral("Nummer"), nummer},
                  {QStringLiteral("Naam"), QStringLiteral("R%1").arg(nummer)},
                  {QStringLiteral("RekeningSoort"), QString::fromLatin1(soort)}};
    for (auto it = bedragen.cbegin(); it != bedragen.cend(); ++it)
        w.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), w);
}

inline QVariant geld(const char *tekst)
{
    return QVariant::fromValue(eur(tekst));
}

// One amount read by SQL, as "1.234,56".
inline QString bedrag(TestBoekhouding &fx, const QString &sql)
{
    return Currency::fromVariant(fx.waarde(sql)).toDutch();
}

// Every row of every table but the log, in rowid order, as text.
inline QStringList inhoud(TestBoekhouding &fx)
{
    QStringList r;
    for (const TabelDef &t : BoekhoudingTabellen()) {
        if (t.naam == u"Logboek")
            continue;
        QSqlQuery q = fx.db().voerUit(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t.naam));
        while (q.next()) {
            QStringList rij;
            for (int i = 0; i < q.record().count(); ++i)
                rij << q.value(i).toString();
            r << t.naam + u':' + rij.join(u'|');
        }
    }
    return r;
}

struct Statussen : Voortgang {
    QStringList teksten;
    void status(const QString &tekst) override { teksten << tekst; }
};

// Updates fail on the table from now on, with the engine's message "schijf vol".
inline void bijwerkenFaalt(TestBoekhouding &fx, const QString &tabel, const QString &soort = QStringLiteral("UPDATE"))
{
    fx.db().voerUit(QStringLiteral("CREATE TRIGGER faal_%1 BEFORE %2 ON \"%1\" BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")
                        .arg(tabel, soort));
}

} // namespace afsluiting

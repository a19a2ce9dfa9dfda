#include "common/StandFnk.h"

#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

void SchrijfLogboek(const QString &tekst)
{
    const HoofdSchermStatus &status = Hoofdscherm();
    if (!status.BoekhoudingOpen || tekst.isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Logboek (Gebruiker, DatumTijd, Tekst) VALUES (?, ?, ?)"));
    const QString gebruiker = status.HuidigeGebruiker.left(10);
    for (qsizetype pos = 0; pos < tekst.size(); pos += 80) {
        q.bindValue(0, gebruiker);
        q.bindValue(1, DatumTijdNaarOpslag(QDateTime::currentDateTime()));
        q.bindValue(2, tekst.mid(pos, 80));
        Uitvoeren(q);
    }
}

void ToonMelding(const QString &tekst)
{
    Meldingen().toon(tekst, MeldingAfhandeling::Soort::Informatie);
}

void ToonFoutmelding(const QString &tekst)
{
    Meldingen().toon(tekst, MeldingAfhandeling::Soort::Fout);
}

void MeldingEnLogboek(const QString &tekst)
{
    SchrijfLogboek(tekst);
    ToonMelding(tekst);
}

bool VraagOkAnnuleren(const QString &tekst)
{
    return Meldingen().vraagOkAnnuleren(tekst);
}

bool VraagJaNee(const QString &tekst)
{
    return Meldingen().vraagJaNee(tekst, false);
}

bool VraagJaNeeStandaardNee(const QString &tekst)
{
    return Meldingen().vraagJaNee(tekst, true);
}

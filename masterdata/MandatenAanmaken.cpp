/*
 * Holds the one registered way of appending a mandate and runs it over every debtor with an IBAN
 * and no mandate. The mandate module registers its function first; DebiteurenMandatenAanmaken
 * takes it as an argument and stops at the first debtor it refuses.
 */
#include "masterdata/MandatenAanmaken.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QSqlQuery>

namespace {

// A function-local static, so it exists on first use whatever the start-up order; it stays empty
// until RegistreerMandaatToevoegen runs, and a later registration replaces the earlier one.
MandaatToevoegen &geregistreerd()
{
    static MandaatToevoegen f;
    return f;
}

} // namespace

void RegistreerMandaatToevoegen(MandaatToevoegen toevoegen)
{
    geregistreerd() = std::move(toevoegen);
}

const MandaatToevoegen &GeregistreerdMandaatToevoegen()
{
    return geregistreerd();
}

bool DebiteurHeeftMandaat(qint64 debiteur)
{
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(
        QStringLiteral("SELECT EXISTS(SELECT 1 FROM DebiteurenMandaten WHERE Debiteurennummer = ?)"), {debiteur});
    // EXISTS yields 1 or 0; no row at all also counts as no mandate.
    return q.next() && q.value(0).toInt() != 0;
}

bool DebiteurenMandatenAanmaken(const MandaatToevoegen &toevoegen, Voortgang *voortgang)
{
    if (!VraagOkAnnuleren(QStringLiteral("Weet u zeker dat u automatisch mandaten met datum 01-11-2009 wilt aanmaken?")))
        return false;
    // With no Voortgang given the statuses go to a local one, so the loop needs no null checks.
    Voortgang stil;
    Voortgang &v = voortgang ? *voortgang : stil;
    Tabel &deb = StandJet().TableADeb;
    const QDate getekend(2009, 11, 1);
    bool gelukt = true;
    qint64 geweigerd = 0;
    for (deb.first(); !deb.eof(); deb.next()) {
        const qint64 nummer = deb.geheel(QStringLiteral("Nummer"));
        v.status(QStringLiteral("Debiteur ") + QString::number(nummer));
        BerichtenDoorlaten();
        // A debtor whose IBAN is empty once ZonderRandtekens has been applied is skipped, as is
        // one with any mandate.
        if (ZonderRandtekens(deb.tekst(QStringLiteral("IBAN"))).isEmpty() || DebiteurHeeftMandaat(nummer))
            continue;
        if (!toevoegen(deb, getekend)) {
            gelukt = false;
            geweigerd = nummer;
            break;
        }
    }
    // Done on both paths, so the table is left on its first row.
    deb.first();
    if (!gelukt) {
        // The mandate rules have shown why; the log and the status say that the run stopped there.
        SchrijfLogboek(QStringLiteral("Mandaten aanmaken afgebroken bij debiteur ") + QString::number(geweigerd));
        v.status(QStringLiteral("Aanmaken is afgebroken"));
        return false;
    }
    v.status(QStringLiteral("Aanmaken is gereed"));
    return true;
}

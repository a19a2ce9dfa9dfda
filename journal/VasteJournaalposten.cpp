/*
 * Copies the fixed journal entries, the day book's lines kept under period 0 as templates, into
 * the next period as an open batch. voorbereiden() must run first: it renumbers the templates,
 * picks the period after the last one copied (VasteJnpPeriode) and proposes that period's end
 * date. zetPeriode() and zetBoekingsdatum() may then change period and date. kopieren() writes the
 * copies and records the period as copied.
 */
#include "journal/VasteJournaalposten.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <vector>

namespace {

// Templates are the day book's lines with Periode 0, in line-number order with rowid breaking
// ties.
std::vector<JournaalRegel> sjablonen(int dagboek)
{
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT rowid, * FROM Journaal WHERE Dagboek = ? AND Periode = 0 ORDER BY Regelnummer, rowid"),
        {dagboek});
    std::vector<JournaalRegel> regels;
    while (q.next())
        regels.push_back(JournaalRegel::uitQuery(q));
    return regels;
}

} // namespace

void VasteJournaalposten::voorbereiden()
{
    m_dagboek = Controlewaarde(QStringLiteral("VasteJnpDagboek")).toInt();
    const PeriodeKalender kalender = LeesPeriodeKalender();
    m_maximumperiode = kalender.Maximumperiode;

    // Renumbering all or nothing: a half-renumbered set would copy in a wrong order.
    const QDate begin = kalender.Begindatum[1];
    const std::vector<JournaalRegel> regels = sjablonen(m_dagboek);
    {
        Transactie transactie(Boekhouding());
        QSqlQuery zet = Boekhouding().bereid(
            QStringLiteral("UPDATE Journaal SET Regelnummer = ?, Boekingsdatum = ? WHERE rowid = ?"));
        qint64 nummer = 0;
        for (const JournaalRegel &r : regels) {
            ++nummer;
            // Rows already numbered correctly and dated at the begin of period 1 are skipped.
            // Example: templates numbered 1, 3, 3 become 1, 2, 3, and only the second is
            // rewritten.
            if (r.Regelnummer == nummer && r.Boekingsdatum == begin)
                continue;
            zet.bindValue(0, nummer);
            // An invalid begin date of period 1 is stored as NULL.
            zet.bindValue(1, begin.isValid() ? QVariant(DatumNaarOpslag(begin)) : QVariant());
            zet.bindValue(2, r.rowid);
            Uitvoeren(zet);
        }
        transactie.commit();
    }
    m_aantal = int(regels.size());
    JournaalCursorsVernieuwen();

    // After the last period the proposal becomes 0, which kopieren() rejects whenever
    // VasteJnpPeriode is 0 or more.
    const int volgende = Controlewaarde(QStringLiteral("VasteJnpPeriode")).toInt() + 1;
    zetPeriode(volgende > m_maximumperiode ? 0 : volgende);
}

void VasteJournaalposten::zetPeriode(int periode)
{
    m_periode = periode;
    // The proposed booking date is the period's last day.
    m_datum = PeriodeDatum(LeesPeriodeKalender(), periode, true);
}

QDate VasteJournaalposten::zetBoekingsdatum(const QDate &datum)
{
    // A date outside the period is ignored; the caller gets back the date in force.
    if (datumInPeriode(datum))
        m_datum = datum;
    return m_datum;
}

bool VasteJournaalposten::datumInPeriode(const QDate &datum) const
{
    const PeriodeKalender kalender = LeesPeriodeKalender();
    return datum.isValid() && PeriodeDatum(kalender, m_periode, false) <= datum && datum <= PeriodeDatum(kalender, m_periode, true);
}

VasteJournaalposten::Uitkomst VasteJournaalposten::kopieren(Voortgang *voortgang)
{
    try {
        // Any line already in this day book and period blocks the copy, so copies never land in a
        // batch that already has lines.
        if (AantalJournaalregels(m_dagboek, m_periode) > 0) {
            MeldingEnLogboek(QStringLiteral("Er zijn al mutaties aanwezig !!"));
            return Uitkomst::AlMutaties;
        }
        const int laatste = Controlewaarde(QStringLiteral("VasteJnpPeriode")).toInt();
        m_maximumperiode = LeesPeriodeKalender().Maximumperiode;
        // The period must come after the last one copied and lie within the year, so periods are
        // copied in rising order and none twice; a day book number of 0 or less is rejected as
        // well.
        if (m_dagboek <= 0 || m_periode <= laatste || m_periode > m_maximumperiode || !datumInPeriode(m_datum))
            return Uitkomst::Ongeldig;

        const std::vector<JournaalRegel> regels = sjablonen(m_dagboek);
        if (voortgang) {
            voortgang->positie(0, int(regels.size()));
            voortgang->status(QStringLiteral("Overboeken journaalregels"));
        }
        Transactie transactie(Boekhouding());
        JournaalSchrijver schrijver;
        int stap = 0;
        for (const JournaalRegel &sjabloon : regels) {
            JournaalRegel kopie;
            kopie.Dagboek = m_dagboek;
            kopie.Periode = m_periode;
            // The batch number equals the period. Regelnummer is kept from the renumbered
            // templates, while the booking and reference dates both take the chosen date.
            kopie.Batchnummer = m_periode;
            kopie.Boekingsdatum = m_datum;
            kopie.Referentiedatum = m_datum;
            kopie.Regelnummer = sjabloon.Regelnummer;
            kopie.SoortBoeking = sjabloon.SoortBoeking;
            kopie.GrbDebCre = sjabloon.GrbDebCre;
            kopie.Tegenrekening = sjabloon.Tegenrekening;
            kopie.Referentienummer = sjabloon.Referentienummer;
            kopie.Bedrag = sjabloon.Bedrag;
            kopie.DebetCredit = sjabloon.DebetCredit;
            kopie.Omschrijving = sjabloon.Omschrijving;
            kopie.BTWGrootboek = sjabloon.BTWGrootboek;
            kopie.BTWKode = sjabloon.BTWKode;
            kopie.BTWBedrag = sjabloon.BTWBedrag;
            kopie.BTWGrootboekTegenrekening = sjabloon.BTWGrootboekTegenrekening;
            kopie.BTWKodeTegenrekening = sjabloon.BTWKodeTegenrekening;
            kopie.BTWBedragTegenrekening = sjabloon.BTWBedragTegenrekening;
            kopie.Afboeking = sjabloon.Afboeking;
            kopie.Kostenplaats = sjabloon.Kostenplaats;
            kopie.VreemdeValutaBedragN = sjabloon.VreemdeValutaBedragN;
            kopie.VreemdeValutaBTWBedragN = sjabloon.VreemdeValutaBTWBedragN;
            kopie.VreemdeValutaAfboekingN = sjabloon.VreemdeValutaAfboekingN;
            kopie.VreemdeValutaBTWBedragTegenN = sjabloon.VreemdeValutaBTWBedragTegenN;
            schrijver.schrijf(kopie);
            if (voortgang)
                voortgang->positie(++stap, int(regels.size()));
        }
        // In the same transaction: lines copied and the period advanced, or neither.
        Boekhouding().voerUit(QStringLiteral("UPDATE Controlebestand SET VasteJnpPeriode = ?"), {m_periode});
        transactie.commit();
    } catch (const std::exception &fout) {
        // The transaction is not committed, so templates, lines and VasteJnpPeriode stay as they
        // were; the cursors are refreshed on both paths.
        RunAfgebroken(QStringLiteral("Vaste journaalposten"), fout, voortgang);
        JournaalCursorsVernieuwen();
        return Uitkomst::Afgebroken;
    }
    JournaalCursorsVernieuwen();
    if (voortgang)
        voortgang->status(QStringLiteral("Verwerking gereed"));
    return Uitkomst::Gekopieerd;
}

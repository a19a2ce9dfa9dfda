/*
 * Rebuilds the journal of the earlier-year periods from the posted ledger mutations. start asks
 * two yes/no questions, refuses while unposted lines remain from the period on, and then calls
 * JournaalOpbouwen. That method deletes the journal from the period on and reads the mutations in
 * batch order. It gathers each batch (day book, period, booking date) into a Batch and writes it
 * when the next batch begins or the reading ends. Everything runs in one transaction that is
 * committed only at the end. The counters m_aantal and m_afrondingen report the outcome
 * afterwards.
 */
#include "journal/JournaalOpbouwen.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "journal/Journaalbestanden.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <vector>

namespace {

constexpr int64_t Verwaarloosbaar = 90; // 0,009 in ten-thousandths

// One batch being gathered; the fields are reset together by assigning a fresh Batch when the key
// changes.
struct Batch {
    int dagboek = 0;
    int periode = 0;
    QVariant boekingsdatum; // as stored
    QDate datum;
    qint64 tegenrekening = 0;
    // Kept only over lines that are written. Lines on the fixed contra account and skipped
    // rounding mutations never reach it.
    Currency saldo; // debit positive
    std::vector<JournaalRegel> regels;
};

} // namespace

// With no control record the subquery yields NULL and COALESCE turns it into -1, so only period-0
// lines of a day book numbered -1 would be left out of the count.
int NietVerwerkteRegelsVanaf(int periode)
{
    return Boekhouding()
        .waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE %1 AND Periode >= ? AND NOT (Periode = 0 AND Dagboek = "
                               "COALESCE((SELECT VasteJnpDagboek FROM Controlebestand ORDER BY rowid LIMIT 1), -1))")
                    .arg(OnverwerktVoorwaarde()),
                {periode})
        .toInt();
}

// The questions come before the check for open lines, so a "Nee" answer ends the run without
// touching the database.
JournaalOpbouw::Uitkomst JournaalOpbouw::start(int vanafPeriode, Voortgang *voortgang)
{
    if (vanafPeriode < 61 || vanafPeriode > 66)
        return Uitkomst::Ongeldig;
    if (!VraagJaNee(QStringLiteral("Weet u zeker dat u de gegevens wilt verwijderen ?"))
        || !VraagJaNee(QStringLiteral("Heeft u een back-up gemaakt ?")))
        return Uitkomst::NietBevestigd;
    if (NietVerwerkteRegelsVanaf(vanafPeriode) > 0) {
        std::vector<Journaalbestand> open = NietVerwerkteJournalen();
        // Only journal files from the chosen period on are named in the message; when none remain
        // after this filter, the message ends without a colon.
        std::erase_if(open, [vanafPeriode](const Journaalbestand &j) { return j.Periode < vanafPeriode; });
        const QString welke = JournalenOpsomming(open);
        MeldingEnLogboek(QStringLiteral("Niet alle journaalbestanden zijn verwerkt")
                         + (welke.isEmpty() ? QString() : QStringLiteral(": ") + welke));
        return Uitkomst::NietVerwerkt;
    }
    return JournaalOpbouwen(vanafPeriode, voortgang);
}

// The range is checked again because this method can be called without start, which would skip the
// questions and the open-line check.
JournaalOpbouw::Uitkomst JournaalOpbouw::JournaalOpbouwen(int vanafPeriode, Voortgang *voortgang)
{
    m_aantal = 0;
    m_afrondingen = 0;
    if (vanafPeriode < 61 || vanafPeriode > 66)
        return Uitkomst::Ongeldig;
    // Any exception from the delete, the reading or the writing skips the commit below, resets
    // both counters to 0 and returns Afgebroken.
    try {
        SchrijfLogboek(QStringLiteral("Journaal wordt opgebouwd (%1)").arg(vanafPeriode));
        Transactie transactie(Boekhouding());
        if (voortgang)
            voortgang->status(QStringLiteral("Journaal verwijderen"));
        Boekhouding().voerUit(QStringLiteral("DELETE FROM Journaal WHERE Periode >= ?"), {vanafPeriode});

        if (voortgang)
            voortgang->status(QStringLiteral("Journaal opbouwen"));
        const qint64 verschillen = Controlewaarde(QStringLiteral("GrootboekVerschillen")).toLongLong();
        const int aantalMutaties = Boekhouding()
                                       .waarde(QStringLiteral("SELECT count(*) FROM Grootboekmutatie WHERE Periode >= ?"),
                                               {vanafPeriode})
                                       .toInt();
        // The ORDER BY begins with the batch key, so all mutations of a batch arrive one after
        // another. Without it a batch would be closed and reopened, and its lines renumbered from
        // 1 again.
        DirecteOpdracht mutaties(
            Boekhouding().db(),
            QStringLiteral("SELECT Dagboek, Periode, Boekingsdatum, Grootboekrekening, GrootboekTegen, Referentienummer, "
                           "Referentiedatum, Bedrag, DebetCredit, Omschrijving, BTWKode, Kostenplaats "
                           "FROM Grootboekmutatie WHERE Periode >= ? "
                           "ORDER BY Dagboek, Periode, Boekingsdatum, Referentiedatum, Referentienummer, Grootboekrekening, rowid"));
        mutaties.bind(0, qint64(vanafPeriode));

        JournaalSchrijver schrijver;
        Batch batch;
        bool heeftBatch = false;
        const auto sluitBatch = [&] {
            if (!heeftBatch)
                return;
            // Only batches of a day book without a fixed contra account are balanced, and only
            // when the balance exceeds 0,0090 in either direction.
            if (batch.tegenrekening == 0 && !batch.regels.empty() && batch.saldo.abs().raw() > Verwaarloosbaar) {
                SchrijfLogboek(QStringLiteral("Afronding ")
                               + QStringLiteral("%1/%2/%3/").arg(batch.dagboek).arg(batch.periode).arg(
                                   DatumNaarTekst(batch.datum))
                               + BedragNaarTekstKomma(12, 2, batch.saldo));
                // The correction takes the side of the line it lands on, so it always
                // brings the batch to zero.
                JournaalRegel &laatste = batch.regels.back();
                // A last line of 0,01 D in a batch that is 0,05 debit heavy gives -0,04. The line
                // then flips to 0,04 C, which takes the other lines' 0,04 debit to zero.
                Currency bedrag = laatste.DebetCredit == u"D" ? laatste.Bedrag - batch.saldo : laatste.Bedrag + batch.saldo;
                if (bedrag.isNegative()) {
                    laatste.DebetCredit = laatste.DebetCredit == u"D" ? QStringLiteral("C") : QStringLiteral("D");
                    bedrag = -bedrag;
                }
                laatste.Bedrag = bedrag;
                laatste.VreemdeValutaBedragN = bedrag;
                ++m_afrondingen;
            }
            for (const JournaalRegel &r : batch.regels)
                schrijver.schrijf(r);
            m_aantal += int(batch.regels.size());
        };

        int stap = 0;
        while (mutaties.volgende()) {
            if (voortgang)
                voortgang->positie(++stap, aantalMutaties);
            const int dagboek = int(mutaties.geheel(0));
            const int periode = int(mutaties.geheel(1));
            const QVariant datum = mutaties.waarde(2);
            // The booking date is compared as stored, not as a QDate, so the batch key matches the
            // column the query sorts on.
            if (!heeftBatch || dagboek != batch.dagboek || periode != batch.periode || datum != batch.boekingsdatum) {
                sluitBatch();
                batch = Batch();
                batch.dagboek = dagboek;
                batch.periode = periode;
                batch.boekingsdatum = datum;
                batch.datum = DatumUitOpslag(datum);
                batch.tegenrekening = DagboekTegenrekening(dagboek).value_or(0);
                heeftBatch = true;
            }
            const qint64 rekening = mutaties.geheel(3);
            // The day book's fixed contra account gets no line of its own. With no fixed account
            // the value is 0, which is assumed never to be a mutation's account.
            if (rekening == batch.tegenrekening)
                continue;
            if (rekening == verschillen && mutaties.tekst(9).trimmed() == u"Afronding Euro")
                continue;

            JournaalRegel r;
            r.Dagboek = dagboek;
            r.Periode = periode;
            r.Boekingsdatum = batch.datum;
            r.Batchnummer = 0;
            r.Regelnummer = qint64(batch.regels.size()) + 1;
            r.SoortBoeking = QStringLiteral("G");
            r.GrbDebCre = rekening;
            const qint64 tegen = mutaties.geheel(4);
            // The contra account is kept only when it is the day book's fixed one; any other
            // contra account is stored as 0.
            r.Tegenrekening = tegen == batch.tegenrekening ? tegen : 0;
            r.Referentienummer = mutaties.geheel(5);
            r.Referentiedatum = DatumUitOpslag(mutaties.waarde(6));
            r.Bedrag = Currency::fromVariant(mutaties.waarde(7));
            r.DebetCredit = mutaties.tekst(8);
            r.Omschrijving = mutaties.tekst(9);
            r.BTWKode = int(mutaties.geheel(10));
            r.Kostenplaats = mutaties.geheel(11);
            r.KodeVerwerkt = QStringLiteral("P");
            r.VreemdeValutaBedragN = r.Bedrag;
            // Debit lines count positive and any other side negative, so a balanced batch ends at
            // zero.
            batch.saldo += r.DebetCredit == u"D" ? r.Bedrag : -r.Bedrag;
            batch.regels.push_back(r);
        }
        // Closes the last batch, which no key change follows.
        sluitBatch();
        transactie.commit();
    } catch (const std::exception &fout) {
        m_aantal = 0;
        m_afrondingen = 0;
        RunAfgebroken(QStringLiteral("Journaal opbouwen"), fout, voortgang, QStringLiteral("Opbouwen journaal afgebroken"));
        JournaalCursorsVernieuwen();
        return Uitkomst::Afgebroken;
    }
    // The cursors are refreshed on success as well as after a failure, so open views reread the
    // journal either way.
    JournaalCursorsVernieuwen();
    if (voortgang)
        voortgang->status(QStringLiteral("Opbouwen journaal gereed"));
    return Uitkomst::Opgebouwd;
}

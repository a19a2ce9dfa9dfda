/*
 * Books the detail rows of one SEPA batch from table ClieOp as payment lines of the journal batch
 * open in entry. ClieOpBatchInlezen reads the rows in Volgnummer order inside a write-locked
 * transaction and builds each line from entry's defaults. Where the setting allows, it adds a
 * write-off of the difference with the invoice balance, checks the line with entry's rules and
 * writes the accepted ones through JournaalSchrijver. The log lines go into the same transaction
 * before the commit. On an exception the journal status is put back and an empty, aborted result
 * is returned. Messages are shown only after the commit.
 */
#include "banking/ClieOpInlezen.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalControle.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

namespace {

// ClieOpInlezenBezig while the lines are appended, also when a line throws.
class InlezenBezig {
public:
    explicit InlezenBezig(JournaalBatch &batch) : m_batch(batch) { m_batch.status().ClieOpInlezenBezig = true; }
    ~InlezenBezig() { m_batch.status().ClieOpInlezenBezig = false; }
    // Copying is deleted, so exactly one destructor clears the flag that the constructor set.
    InlezenBezig(const InlezenBezig &) = delete;
    InlezenBezig &operator=(const InlezenBezig &) = delete;

private:
    JournaalBatch &m_batch;
};

// Batchsegment is only compared with 0 here. A positive value is what makes a row count as written
// by the file run.
struct ClieOpRij {
    int Volgnummer = 0;
    qint64 Nummer = 0;
    qint64 Factuur = 0;
    Currency Bedrag;
    qint64 Rekeningnummer = 0;
    QString IBAN;
    QDate AfwijkendeDatum;
    int Batchsegment = 0;
};

// The same text is used for the log line inside the transaction and for the message shown after
// it.
QString NietInBestandTekst(const QStringList &rijen)
{
    return QStringLiteral("Niet ingelezen, want niet in het SEPA-bestand: ") + rijen.join(QStringLiteral("; "));
}

} // namespace

// Both period bounds are included. An invalid date gives false before PeriodeDatum is consulted.
bool ClieOpReferentiedatumInPeriode(JournaalBatch &batch, const QDate &referentiedatum)
{
    const PeriodeKalender kalender = batch.opzoeken().instellingen().Kalender;
    const int periode = batch.status().Periode;
    return referentiedatum.isValid() && referentiedatum >= PeriodeDatum(kalender, periode, false)
        && referentiedatum <= PeriodeDatum(kalender, periode, true);
}

ClieOpInleesResultaat ClieOpBatchInlezen(JournaalBatch &batch, Verbinding &db, int batchnummer, const QString &soort,
                                         const QDate &specifiekeDatum, const QDate &referentiedatum, Voortgang *voortgang)
{
    ClieOpInleesResultaat resultaat;
    Voortgang stil;
    // Without a caller's Voortgang the status texts go to a local one, so the loop needs no null
    // checks.
    Voortgang &v = voortgang ? *voortgang : stil;
    const bool incasso = soort == u"I";
    const Relatiesoort relatiesoort = incasso ? Relatiesoort::Debiteur : Relatiesoort::Crediteur;
    const QString run = QStringLiteral("Inlezen SEPA-batch %1/%2").arg(soort).arg(batchnummer);

    // Made before the try, so the flag stays set through the catch branch and is cleared when the
    // function returns by either path.
    InlezenBezig bezig(batch);
    batch.annuleren();
    JournaalInvoerStatus &status = batch.status();
    // The copy lets the catch branch undo what NieuweRegelVullen and VorigeRegelOnthouden changed
    // in the status during the loop.
    const JournaalInvoerStatus statusVooraf = status;
    QStringList weigeringen;
    try {
        // The write lock from the start: another workstation is waited for here, and the
        // rows and lines read below cannot change before the lines are stored.
        Transactie transactie(db, Transactie::Slot::Schrijven);
        QList<ClieOpRij> rijen;
        {
            // Nummer > 0 skips the header row. Rowid orders rows with equal Volgnummers the same
            // way on every read.
            QSqlQuery q = db.voerUit(QStringLiteral("SELECT Volgnummer, Nummer, Factuur, Bedrag, Rekeningnummer, IBAN, "
                                                    "AfwijkendeDatum, Batchsegment FROM ClieOp WHERE ClieOpSoort = ? "
                                                    "AND ClieOpBatchnummer = ? AND Nummer > 0 ORDER BY Volgnummer, rowid"),
                                     {soort, batchnummer});
            while (q.next())
                rijen.append({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toLongLong(), Currency::fromVariant(q.value(3)),
                              q.value(4).toLongLong(), q.value(5).toString(), DatumUitOpslag(q.value(6)), q.value(7).toInt()});
        }
        // A batch the file run wrote is booked as far as its file went.
        bool geschreven = false;
        // If any row has a positive Batchsegment, every row without one is listed rather than
        // booked. If none has, all rows are booked. Segments 1, 0, 2 give two lines and one entry
        // in NietInBestand.
        for (const ClieOpRij &r : std::as_const(rijen))
            geschreven = geschreven || r.Batchsegment > 0;

        JournaalOpzoekenBoekhouding boekhouding(db);
        JournaalOpzoekenVasteInstellingen opzoeken(boekhouding);
        const JournaalInstellingen instellingen = opzoeken.instellingen();
        // Write-offs need both the control file's setting and a day book that is not in foreign
        // currency.
        const bool afboeken =
            db.waarde(QStringLiteral("SELECT ClieOpAfboekenVerschillen FROM Controlebestand ORDER BY rowid LIMIT 1")).toInt() != 0
            && !batch.dagboek().VreemdeValuta;
        const Currency limiet = incasso ? instellingen.AfboekingsbedragDebiteuren : instellingen.AfboekingsbedragCrediteuren;

        // Each line gets entry's defaults and passes entry's rules as a typed one does; the
        // lines are written straight away and the grid reads them once at the end (a
        // batch of thousands of rows would otherwise read the whole batch per line).
        int aantal = AantalBatchregels(db, status.Dagboek, status.Periode, status.Boekingsdatum);
        JournaalSchrijver schrijver(db);
        int n = 0;
        for (const ClieOpRij &r : std::as_const(rijen)) {
            v.status(QStringLiteral("Inlezen regel ") + QString::number(++n));
            // Rows of another date are skipped silently. They count neither as refused nor as not
            // in the file, though the status counter n still advances for them.
            if (specifiekeDatum.isValid() && r.AfwijkendeDatum != specifiekeDatum)
                continue;
            if (geschreven && r.Batchsegment <= 0) {
                resultaat.NietInBestand << QStringLiteral("regel %1 (%2 %3, factuur %4)")
                                               .arg(r.Volgnummer)
                                               .arg(incasso ? QStringLiteral("debiteur") : QStringLiteral("crediteur"))
                                               .arg(r.Nummer)
                                               .arg(r.Factuur);
                continue;
            }
            JournaalRegel regel = NieuweRegelVullen(status, aantal, batch.dagboek(), instellingen.Kalender);
            regel.SoortBoeking = incasso ? QStringLiteral("D") : QStringLiteral("C");
            regel.DebetCredit = incasso ? QStringLiteral("C") : QStringLiteral("D");
            regel.GrbDebCre = r.Nummer;
            regel.Tegenrekening = status.VasteTegenrekening;
            regel.Referentienummer = r.Factuur;
            regel.Referentiedatum = referentiedatum;
            regel.Bedrag = r.Bedrag;
            regel.Kostenplaats = 0;
            regel.Omschrijving.clear();
            regel.Rekeningnummer = r.Rekeningnummer;
            regel.IBAN = r.IBAN;
            regel.Afboeking = Currency();
            if (afboeken) {
                if (const std::optional<Factuurgegevens> f = opzoeken.factuur(relatiesoort, r.Nummer, r.Factuur)) {
                    const Currency verschil = f->Saldo - r.Bedrag;
                    // The difference is the invoice balance minus the row amount, so an
                    // overpayment gives a negative write-off. The absolute value must lie above
                    // Currency::fromRaw(90) and strictly below the limit. A row without a matching
                    // invoice gets no write-off.
                    if (verschil.abs() > Currency::fromRaw(90) && verschil.abs() < limiet)
                        regel.Afboeking = verschil;
                }
            }
            const Controleresultaat uitslag = JournaalregelControleren(regel, status, opzoeken);
            // A refused line is not written and advances neither aantal nor the remembered
            // previous line.
            if (uitslag.geweigerd()) {
                // Told once the lines are stored: no message waits while the bookkeeping is held.
                weigeringen << uitslag.melding;
                continue;
            }
            schrijver.schrijf(regel);
            ++aantal;
            // The stored line is kept in the status, which statusVooraf restores if a later line
            // throws.
            VorigeRegelOnthouden(status, regel);
            ++resultaat.Gelezen;
        }
        resultaat.Geweigerd = int(weigeringen.size());

        // The log tells what the batch holds now, so it is written with the lines.
        SchrijfLogboek(run + QStringLiteral(": %1 regels ingelezen").arg(resultaat.Gelezen));
        if (resultaat.Geweigerd > 0)
            SchrijfLogboek(QStringLiteral("Fout: %1 regels niet verwerkt").arg(resultaat.Geweigerd));
        if (!resultaat.NietInBestand.isEmpty())
            SchrijfLogboek(NietInBestandTekst(resultaat.NietInBestand));
        // Committing after the log writes makes the log lines and the journal lines stand or fall
        // together.
        transactie.commit();
    } catch (const std::exception &fout) {
        // The result is reset so the counts of the aborted attempt are not returned. The grid and
        // balance are re-read from the file.
        status = statusVooraf;
        batch.regels().ververs();
        batch.saldoBijwerken();
        resultaat = ClieOpInleesResultaat{};
        resultaat.Afgebroken = true;
        RunAfgebroken(run, fout, voortgang);
        return resultaat;
    }
    // The grid is read once, for all the lines written, and positioned on the last one.
    batch.regels().ververs();
    batch.regels().last();
    batch.saldoBijwerken();
    v.status(QStringLiteral("Verwerking gereed"));
    // Shown only now, so no dialog waits while the write lock is held.
    for (const QString &melding : std::as_const(weigeringen))
        ToonMelding(melding);
    if (resultaat.Geweigerd > 0)
        ToonMelding(QStringLiteral("Fout: %1 regels niet verwerkt").arg(resultaat.Geweigerd));
    if (!resultaat.NietInBestand.isEmpty())
        ToonMelding(NietInBestandTekst(resultaat.NietInBestand));
    return resultaat;
}

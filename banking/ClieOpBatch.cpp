/*
 * Keeps one SEPA payment ("B") or collection ("I") batch in the ClieOp table. Each batch has a
 * header row (Nummer 0) and detail rows (Nummer above 0), selected by kind and batch number.
 * BestandOpenen checks the parameters, and ClieOpBatchOpenen then finds or creates the header.
 * Edits in the grid go through the Tabel hooks, which validate rows, keep the running total, move
 * debtor mandates on and renumber after deletes. FacturenSelecteren fills rows from open invoices
 * in one transaction. BestandAanmaken writes the XML under a waiting name inside a write-locked
 * transaction, marks the rows and invoices, commits, and only then copies the file and gives it
 * its real name. SepaBestandenAfronden finishes any file left waiting. m_bulk and m_hernummeren
 * silence the per-row work while a bulk run or renumbering is busy.
 */
#include "banking/ClieOpBatch.h"

#include "banking/SepaBestanden.h"
#include "banking/WachtendBestand.h"
#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "platform/db/BestandVervangen.h"
#include "data/BoekhoudingSchema.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <optional>
#include <utility>

namespace {

// The largest amount a row may carry: 9999999999 cents, which is 99.999.999,99.
const Currency MaximumBedrag = Currency::fromCents(9999999999);

// A file the run could not write: the user reads the cause in Dutch, the log keeps the
// system's own words beside it when the run ends. Not before: on a full disk that holds
// the bookkeeping the log line fails first, and its failure would name the bookkeeping.
[[noreturn]] void bestandsfout(const Foutvertaling &f)
{
    throw EInOutError(f);
}

// VerwerkingBezig while a run works, so the main window keeps the user on the tab.
class Bezig {
public:
    // The previous value is saved, so when Bezig objects nest (SorterenOpAlfabet calls
    // ClieOpBatchOpenen, which makes its own) the inner one puts back true, and only the outermost
    // one restores what was there before the run.
    Bezig() : m_vorig(Hoofdscherm().VerwerkingBezig) { Hoofdscherm().VerwerkingBezig = true; }
    ~Bezig() { Hoofdscherm().VerwerkingBezig = m_vorig; }
    Bezig(const Bezig &) = delete;
    Bezig &operator=(const Bezig &) = delete;

private:
    bool m_vorig;
};

Voortgang &of(Voortgang *v)
{
    // A null progress pointer gets one shared silent Voortgang, so callers can report status
    // without checking the pointer first.
    static Voortgang stil;
    return v ? *v : stil;
}

QVariant datumOpslag(const QDate &d)
{
    // An invalid date is stored as NULL, not as an empty text.
    return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant();
}

QVariant bedragOpslag(Currency b)
{
    // Stores the raw Currency value, so amounts keep all their digits as an integer.
    return QVariant::fromValue<qlonglong>(b.raw());
}

// The account number of a Dutch IBAN: its characters 9 to 18.
qint64 RekeningnummerUitIBAN(const QString &iban)
{
    // Only Dutch IBANs carry the old account number; any other IBAN gives 0.
    if (!iban.startsWith(QStringLiteral("NL")))
        return 0;
    // mid(8, 10) takes characters 9 to 18: NL61INGB0417164300 gives "0417164300". Converted to
    // Currency and divided back by its scale, that becomes the whole number 417164300.
    return VeiligStrToCurr(iban.mid(8, 10)).raw() / Currency::Scale;
}

QString tellerVeld(bool incasso)
{
    // Controlebestand keeps a separate batch counter for each kind, so payment and collection
    // batches are numbered independently.
    return incasso ? QStringLiteral("ClieopBatchnummerIncasso") : QStringLiteral("ClieopBatchnummerBetalingen");
}

// The SEPA files waiting beside the bookkeeping (WachtendBestand.h). The header keeps the
// four characters of the last file made (ClieOpBestandsidentificatie): a waiting file that
// carries them was committed and only needs its name; any other was left by a run that
// never committed, and goes.
const QRegularExpression WachtendeSepabestanden(QStringLiteral("^(SEPA_(SCT|SDD)-(\\d{6})\\.xml)\\.([a-z0-9]{4})$"));

// The next four characters after those of the file made before, counting in base 36
// ("0009" is followed by "000a"). The write lock the run holds keeps two runs from
// taking the same.
QString NieuwBestandskenmerk(const QString &vorig)
{
    // Four base-36 characters give 1679616 identifiers before they wrap around.
    constexpr int Aantal = 36 * 36 * 36 * 36;
    bool ok = false;
    const int n = vorig.toInt(&ok, 36);
    // A text that does not parse counts on from 0, so the first file gets "0001". The modulo makes
    // "zzzz" wrap around to "0000".
    return QString::number(((ok && n >= 0 ? n : 0) + 1) % Aantal, 36).rightJustified(4, u'0');
}

// The copy into the telebanking folder, made from the file while it still waits beside
// the bookkeeping: the file gets its name only after the copy, so a run stopped before
// that leaves the file waiting, and whoever places it makes the copy. A failed copy is
// told, and the file stays made. Answers the text for the user (logged already); empty
// without a telebanking folder.
QString TelebankingKopie(Verbinding &db, const QString &wachtend, const QString &naam)
{
    // The first Controlebestand row decides the folder. When it is blank nothing is copied and the
    // empty answer tells the caller there is no copy to report.
    const QString map =
        TrimSpaties(db.waarde(QStringLiteral("SELECT ClieopDirectory FROM Controlebestand ORDER BY rowid LIMIT 1")).toString());
    if (map.isEmpty())
        return {};
    const QString niet = QStringLiteral("Bestand %1 is niet naar directory telebanking %2 gekopieerd").arg(naam, map);
    QString tekst;
    // A missing folder is reported in the answer and never thrown, so the file itself still gets
    // made.
    if (!QFileInfo(map).isDir()) {
        tekst = niet + QStringLiteral(": de map bestaat niet");
    } else {
        const QString doel = QDir(map).filePath(naam);
        QString reden;
        if (KopieerBestandOver(wachtend, doel, &reden)) {
            tekst = QStringLiteral("Bestand ") + naam + QStringLiteral(" in directory telebanking aangemaakt");
        } else {
            // The system's own wording goes to the log, and the translated Dutch text goes to the
            // user.
            const Foutvertaling f = VertaalSysteemtekst(reden, Onderwerp::bestand(doel), Handeling::Kopieren);
            SchrijfLogboek(f.logtekst());
            tekst = niet + QStringLiteral(". ") + f.tekst;
        }
    }
    // Every outcome is logged once here, success as well as failure.
    SchrijfLogboek(tekst);
    return tekst;
}

// A file without any transaction is not made.
class GeenTransacties : public Exception {
public:
    using Exception::Exception;
};

} // namespace

void VerwerkingsdatumsAanvullen(ClieOpParameters &p)
{
    // Without a delivery date no processing date can be derived, so the parameters stay as they
    // are.
    if (!p.Inleverdatum.isValid())
        return;
    // A collection can be processed two working days after delivery at the earliest; a payment on
    // the day of delivery.
    const QDate vroegst = p.Soort == u"I" ? TelWerkdagen(2, p.Inleverdatum) : p.Inleverdatum;
    // Only a missing date, or one before delivery, is replaced. A date between delivery and the
    // earliest collection date stays as it is; ParametersControleren then refuses it.
    if (!p.EersteVerwerkingsdatum.isValid() || p.EersteVerwerkingsdatum < p.Inleverdatum)
        p.EersteVerwerkingsdatum = vroegst;
    if (!p.PeriodiekeVerwerkingsdatum.isValid() || p.PeriodiekeVerwerkingsdatum < p.Inleverdatum)
        p.PeriodiekeVerwerkingsdatum = vroegst;
}

void ClieOpBatchVerwijderen(Verbinding &db, const QString &soort, int batchnummer, int dagboek)
{
    SchrijfLogboek(QStringLiteral("Verwijderen ClieOp-batch %1/%2").arg(dagboek).arg(batchnummer));
    // Deletes every row of that kind and batch number, the header included. The day book appears
    // only in the log line.
    db.voerUit(QStringLiteral("DELETE FROM ClieOp WHERE ClieOpBatchnummer = ? AND ClieOpSoort = ?"), {batchnummer, soort});
}

Qt::ItemFlags ClieOpRegels::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Tabel::flags(index);
    // The sequence number is kept by the renumbering code, so the grid never lets the user edit
    // it.
    if (index.isValid() && index.column() < veldAantal() && kolom(index.column()).naam == u"Volgnummer")
        f &= ~Qt::ItemIsEditable;
    return f;
}

ClieOpBatch::ClieOpBatch(Verbinding &db, QObject *parent)
    : QObject(parent), m_db(db), m_regels(BoekhoudingTabelDef("ClieOp"))
{
    m_regels.setVerbinding(db.naam());
    m_regels.setVolgorde({QStringLiteral("Volgnummer")});
    m_regels.autoEdit = true;
    // Relation data is read through RelatieGegevens and its cache, so a grid repaint does not
    // query the file once for every row.
    const auto relatie = [this](const Dataset &d) { return RelatieGegevens(d.geheel(QStringLiteral("Nummer"))); };
    m_regels.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 31), [this, relatie](const Dataset &d) {
        // During a bulk run or a renumbering the computed fields stay empty, so adding thousands
        // of rows does not look up each relation.
        if (m_bulk)
            return QVariant();
        const Relatie r = relatie(d);
        return QVariant(r.Aanwezig ? r.Naam.left(31) : QStringLiteral("Onbekend"));
    });
    m_regels.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcPlaats"), 40), [this, relatie](const Dataset &d) {
        if (m_bulk)
            return QVariant();
        const Relatie r = relatie(d);
        return QVariant(r.Aanwezig ? r.Plaats : QStringLiteral("Onbekend"));
    });
    m_regels.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcCreditFactuurAanwezig"), 1), [this, relatie](const Dataset &d) {
        if (m_bulk)
            return QVariant();
        return QVariant(relatie(d).CreditFactuur ? QStringLiteral("J") : QStringLiteral("N"));
    });
    // The mandate status means something only for collections; for payments the field stays empty.
    m_regels.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcMandaatStatus"), 25), [this](const Dataset &d) {
        if (m_bulk || !Incasso())
            return QVariant();
        return QVariant(MandaatStatusTekst(d.geheel(QStringLiteral("MandaatStatus"))));
    });
    // The hooks in order: defaults for a new row, checks before it is stored, the total after
    // storing, a message after deleting, the mandate move inside the store's transaction, and the
    // mandate reset plus renumbering inside the delete's transaction.
    m_regels.bijNieuwRecord = [this](Tabel &t) { QueryClieOpRegelNewRecord(t); };
    m_regels.voorPost = [this](Tabel &t) { return QueryClieOpRegelBeforePost(t); };
    m_regels.naPost = [this](Tabel &t) { QueryClieOpRegelAfterPost(t); };
    m_regels.naVerwijderen = [this](const Tabel &t) { QueryClieOpRegelAfterDelete(t); };
    m_regels.binnenOpslaan = [this](Tabel &t) { mandaatBijOpslaan(t); };
    m_regels.binnenVerwijderen = [this](const Tabel &t) { naVerwijderenInTransactie(t); };
    // The grid's boxes name the row by its number there.
    m_regels.recordNaam = [](const Tabel &t) { return QStringLiteral("Regel ") + t.tekst(QStringLiteral("Volgnummer")); };
    connect(&m_regels, &Dataset::staatGewijzigd, this, [this] {
        // On entering edit mode the row's current amount is remembered, so that after the store
        // only the difference is added to the batch total.
        if (m_regels.staat() == Dataset::Staat::Wijzigen) {
            m_oudBedrag = m_regels.bedrag(QStringLiteral("Bedrag"));
            m_nieuweRegel = false;
            m_mandaatBijPost.reset();
            m_keuzeBijInvullen.reset();
        }
    });
}

ClieOpBatch::~ClieOpBatch() = default;

QString ClieOpBatch::relatieTabel() const
{
    return Incasso() ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren");
}

QString ClieOpBatch::facturenTabel() const
{
    return Incasso() ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen");
}

QString ClieOpBatch::relatieVeld() const
{
    return Incasso() ? QStringLiteral("Debiteurennummer") : QStringLiteral("Crediteurennummer");
}

QStringList ClieOpBatch::ParametersControleren(const ClieOpParameters &p)
{
    QStringList fouten;
    // Every check runs and every fault is collected, so the user sees all of them in one message;
    // an empty list means the parameters are accepted.
    QSqlQuery d = m_db.voerUit(QStringLiteral("SELECT Soort, IBAN FROM Dagboeken WHERE Nummer = ?"), {p.Dagboek});
    const bool dagboek = d.next();
    if (!dagboek)
        fouten << QStringLiteral("Dagboek niet aanwezig");
    if (!p.Inleverdatum.isValid())
        fouten << QStringLiteral("Inleverdatum ontbreekt");
    else if (p.Inleverdatum >= vandaag() && TelWerkdagen(0, p.Inleverdatum) != p.Inleverdatum)
        fouten << QStringLiteral("Inleverdatum is geen werkdag");
    if (!p.EersteVerwerkingsdatum.isValid() || !p.PeriodiekeVerwerkingsdatum.isValid())
        fouten << QStringLiteral("Verwerkingsdatum ontbreekt");
    if (dagboek) {
        const QString iban = TrimSpaties(d.value(1).toString());
        if (iban.isEmpty() || !IBANGeldig(iban))
            fouten << QStringLiteral("IBAN dagboek niet correct");
        // The fault text shows that day-book type 2 is the bank day book that a SEPA batch
        // requires.
        if (d.value(0).toInt() != 2)
            fouten << QStringLiteral("Dagboek is geen bankdagboek");
    }
    if (p.Soort == u"I") {
        const QString id = TrimSpaties(m_db.waarde(QStringLiteral("SELECT IncassantID FROM Controlebestand ORDER BY rowid LIMIT 1")).toString());
        if (id.isEmpty() || !IncassantIDGeldig(id))
            fouten << QStringLiteral("Incassant-ID niet correct");
        // For a collection, both processing dates must fall at least two working days after
        // delivery.
        if (p.Inleverdatum.isValid()) {
            const QDate vroegst = TelWerkdagen(2, p.Inleverdatum);
            if ((p.EersteVerwerkingsdatum.isValid() && vroegst > p.EersteVerwerkingsdatum)
                || (p.PeriodiekeVerwerkingsdatum.isValid() && vroegst > p.PeriodiekeVerwerkingsdatum))
                fouten << QStringLiteral("Verwerkingsdatum ligt voor inleverdatum plus 2 werkdagen");
        }
    }
    return fouten;
}

bool ClieOpBatch::BestandOpenen(ClieOpParameters p, Voortgang *voortgang)
{
    // An open batch is closed first, which writes its header or drops it when it is empty.
    if (m_open)
        ClieOpBatchSluiten(voortgang);
    // Any kind other than "I" counts as a payment batch, and the fixed description is cut to 40
    // characters.
    p.Soort = p.Soort == u"I" ? QStringLiteral("I") : QStringLiteral("B");
    p.VasteOmschrijving = p.VasteOmschrijving.left(40);
    VerwerkingsdatumsAanvullen(p);
    // The parameters are stored before the checks run, so a refused set still replaces the
    // previous one.
    m_par = p;
    const QStringList fouten = ParametersControleren(p);
    if (!fouten.isEmpty()) {
        ToonMelding(QStringLiteral("Parameters niet correct: ") + fouten.join(QStringLiteral("; ")) + QStringLiteral("; "));
        return false;
    }
    ClieOpBatchOpenen(voortgang);
    return true;
}

QString ClieOpBatch::kopVoorwaarde() const
{
    // The header row of a batch: Nummer 0 together with its kind and batch number, bound in that
    // order.
    return QStringLiteral("Nummer = 0 AND ClieOpSoort = ? AND ClieOpBatchnummer = ?");
}

void ClieOpBatch::ClieOpBatchOpenen(Voortgang *voortgang)
{
    Bezig bezig;
    const QString teller = tellerVeld(Incasso());
    {
        Transactie t(m_db);
        // Taking the write lock first keeps another workstation from finding no header
        // or drawing the same number meanwhile.
        m_db.voerUit(QStringLiteral("UPDATE Controlebestand SET %1 = COALESCE(%1, 0) + 1").arg(teller));
        // An existing header is reused when it has the same day book (stored in Transactiesoort),
        // delivery date (stored in AfwijkendeDatum) and kind.
        QSqlQuery k = m_db.voerUit(QStringLiteral("SELECT ClieOpBatchnummer, Verwerkingsdatum1, Verwerkingsdatum2 FROM ClieOp "
                                                  "WHERE Nummer = 0 AND Transactiesoort = ? AND AfwijkendeDatum = ? AND ClieOpSoort = ? "
                                                  "ORDER BY rowid LIMIT 1"),
                                   {m_par.Dagboek, DatumNaarOpslag(m_par.Inleverdatum), m_par.Soort});
        if (k.next()) {
            // The header found wins: its processing dates replace those of the parameters. The
            // rollback also undoes the counter increment above, so no batch number is used up.
            m_batchnummer = k.value(0).toInt();
            m_par.EersteVerwerkingsdatum = DatumUitOpslag(k.value(1));
            m_par.PeriodiekeVerwerkingsdatum = DatumUitOpslag(k.value(2));
            k.finish();
            t.rollback();
        } else {
            k.finish();
            // Read after the increment, inside the same transaction, so the counter's new value
            // becomes the number of this batch.
            m_batchnummer =
                m_db.waarde(QStringLiteral("SELECT %1 FROM Controlebestand ORDER BY rowid LIMIT 1").arg(teller)).toInt();
            QSqlQuery dag = m_db.voerUit(QStringLiteral("SELECT IBAN, BIC FROM Dagboeken WHERE Nummer = ?"), {m_par.Dagboek});
            dag.next();
            // The header gets the day book's IBAN and BIC at the moment the batch is created.
            m_db.voerUit(QStringLiteral("INSERT INTO ClieOp (ClieOpSoort, ClieOpBatchnummer, Nummer, Volgnummer, Factuur, "
                                        "Rekeningnummer, Bedrag, Transactiesoort, AfwijkendeDatum, IBAN, BIC, MandaatSoort, "
                                        "MandaatStatus, Verwerkingsdatum1, Verwerkingsdatum2, Batchsegment) "
                                        "VALUES (?, ?, 0, 0, 0, 0, 0, ?, ?, ?, ?, 0, 0, ?, ?, 0)"),
                         {m_par.Soort, m_batchnummer, m_par.Dagboek, DatumNaarOpslag(m_par.Inleverdatum),
                          TrimSpaties(dag.value(0).toString()), TrimSpaties(dag.value(1).toString()),
                          datumOpslag(m_par.EersteVerwerkingsdatum), datumOpslag(m_par.PeriodiekeVerwerkingsdatum)});
            t.commit();
        }
    }
    // Read after the transaction closes, for use in the file. When the day book is missing, the
    // values from before stay.
    QSqlQuery dag = m_db.voerUit(QStringLiteral("SELECT IBAN, BIC FROM Dagboeken WHERE Nummer = ?"), {m_par.Dagboek});
    if (dag.next()) {
        DagboekIBAN = TrimSpaties(dag.value(0).toString());
        DagboekBIC = TrimSpaties(dag.value(1).toString());
    }
    IncassantID = m_db.waarde(QStringLiteral("SELECT IncassantID FROM Controlebestand ORDER BY rowid LIMIT 1")).toString();
    m_open = true;
    regelsOpenen();
    // The row count is shown briefly and then cleared.
    of(voortgang).status(QStringLiteral("Bestand openen ") + QString::number(AantalRegels()));
    of(voortgang).status(QString());
}

void ClieOpBatch::regelsOpenen()
{
    // Cached relations are dropped, so names changed meanwhile show up once the rows are read
    // again.
    cachesLegen();
    m_regels.close();
    // The batch's detail rows, never its header (Nummer 0), whatever stands under a rowid.
    m_regels.setFilter(QStringLiteral("ClieOpSoort = ? AND ClieOpBatchnummer = ? AND Nummer > 0"), {m_par.Soort, m_batchnummer},
                       Tabel::Filterrol::Soort);
    m_regels.open();
    // The total is read again from the file, so rows that other workstations added or changed are
    // counted.
    batchTotaalLezen();
    // The grid opens on the last row, and the state of any earlier edit is cleared.
    m_regels.last();
    m_oudBedrag = Currency();
    m_nieuweRegel = false;
    m_mandaatBijPost.reset();
    m_keuzeBijInvullen.reset();
    Q_EMIT totaalGewijzigd();
}

void ClieOpBatch::batchTotaalLezen()
{
    // Each row counts with its amount cut to whole cents (integer division truncates toward zero).
    m_batchTotaal = Currency::fromRaw(
        m_db.waarde(QStringLiteral("SELECT COALESCE(SUM((Bedrag / 100) * 100), 0) FROM ClieOp "
                                   "WHERE ClieOpSoort = ? AND ClieOpBatchnummer = ? AND Nummer > 0"),
                    {m_par.Soort, m_batchnummer})
            .toLongLong());
}

void ClieOpBatch::cachesLegen()
{
    m_relaties.clear();
}

bool ClieOpBatch::regelOpslaan()
{
    // A new row nothing was typed into is dropped, as the grid drops it.
    return m_regels.opslaanAlsGewijzigd();
}

int ClieOpBatch::AantalRegels()
{
    return m_db
        .waarde(QStringLiteral("SELECT COUNT(*) FROM ClieOp WHERE ClieOpSoort = ? AND ClieOpBatchnummer = ? AND Nummer > 0"),
                {m_par.Soort, m_batchnummer})
        .toInt();
}

void ClieOpBatch::ClieOpBatchSluiten(Voortgang *voortgang)
{
    // Closing a batch that is not open does nothing.
    if (!m_open)
        return;
    // An unsaved edit is thrown away, so it can neither change the count nor be stored later into
    // a closed batch.
    if (m_regels.isBewerkend())
        m_regels.cancel();
    const int aantal = AantalRegels();
    of(voortgang).status(QStringLiteral("Bestand sluiten ") + QString::number(aantal));
    // The same cent-truncated sum as batchTotaalLezen, read fresh from the file.
    const Currency totaal = Currency::fromRaw(
        m_db.waarde(QStringLiteral("SELECT COALESCE(SUM((Bedrag / 100) * 100), 0) FROM ClieOp "
                                   "WHERE ClieOpSoort = ? AND ClieOpBatchnummer = ? AND Nummer > 0"),
                    {m_par.Soort, m_batchnummer})
            .toLongLong());
    {
        Transactie t(m_db);
        // Example: empty batch 17 while the counter already stands at 18 for a later batch. The
        // counter stays 18 and only the header of 17 goes.
        if (aantal == 0) {
            // The number goes back only while no later batch has drawn one.
            m_db.voerUit(QStringLiteral("UPDATE Controlebestand SET %1 = %1 - 1 WHERE %1 = ?").arg(tellerVeld(Incasso())),
                         {m_batchnummer});
            m_db.voerUit(QStringLiteral("DELETE FROM ClieOp WHERE ") + kopVoorwaarde(), {m_par.Soort, m_batchnummer});
        } else {
            // The header keeps the row count in Volgnummer and the batch total in Bedrag.
            m_db.voerUit(QStringLiteral("UPDATE ClieOp SET Volgnummer = ?, Omschrijving = ?, Bedrag = ?, Verwerkingsdatum1 = ?, "
                                        "Verwerkingsdatum2 = ? WHERE ")
                             + kopVoorwaarde(),
                         {aantal, m_par.VasteOmschrijving, bedragOpslag(totaal), datumOpslag(m_par.EersteVerwerkingsdatum),
                          datumOpslag(m_par.PeriodiekeVerwerkingsdatum), m_par.Soort, m_batchnummer});
        }
        t.commit();
    }
    m_regels.close();
    cachesLegen();
    m_open = false;
    of(voortgang).status(QString());
}

ClieOpBatch::Relatie ClieOpBatch::RelatieGegevens(qint64 nummer)
{
    // Results are cached per number, missing relations included, until cachesLegen clears the
    // cache on reopening, on closing or after a bulk run.
    const auto it = m_relaties.constFind(nummer);
    if (it != m_relaties.cend())
        return *it;
    Relatie r;
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT Naam, Plaats FROM %1 WHERE Nummer = ?").arg(relatieTabel()), {nummer});
    if (q.next()) {
        r.Aanwezig = true;
        r.Naam = q.value(0).toString();
        r.Plaats = q.value(1).toString();
        // CreditFactuur is set when the relation has any invoice with a negative balance.
        r.CreditFactuur =
            m_db.waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE %2 = ? AND Saldo < 0)").arg(facturenTabel(), relatieVeld()),
                        {nummer})
                .toInt()
            != 0;
    }
    m_relaties.insert(nummer, r);
    return r;
}

bool ClieOpBatch::relatieBestaat(qint64 nummer)
{
    // Asked of the file every time, without the cache, so the check before a store sees relations
    // added or deleted meanwhile.
    return m_db.waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE Nummer = ?)").arg(relatieTabel()), {nummer}).toInt() != 0;
}

std::optional<ClieOpBatch::Factuur> ClieOpBatch::factuur(qint64 relatie, qint64 nummer)
{
    // The invoice must belong to this relation; when an invoice number occurs more than once, the
    // first row by rowid is taken.
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT Saldo, Omschrijving FROM %1 WHERE %2 = ? AND Factuur = ? "
                                              "ORDER BY rowid LIMIT 1")
                                   .arg(facturenTabel(), relatieVeld()),
                               {relatie, nummer});
    if (!q.next())
        return std::nullopt;
    return Factuur{relatie, Currency::fromVariant(q.value(0)), q.value(1).toString()};
}

std::optional<ClieOpBatch::Factuur> ClieOpBatch::factuurOpNummer(qint64 nummer)
{
    // Searches by invoice number alone, over every relation, so a refused row can be told that the
    // invoice belongs to someone else.
    QSqlQuery q = m_db.voerUit(
        QStringLiteral("SELECT %2, Saldo, Omschrijving FROM %1 WHERE Factuur = ? ORDER BY rowid LIMIT 1").arg(facturenTabel(), relatieVeld()),
        {nummer});
    if (!q.next())
        return std::nullopt;
    return Factuur{q.value(0).toLongLong(), Currency::fromVariant(q.value(1)), q.value(2).toString()};
}

void ClieOpBatch::QueryClieOpRegelNewRecord(Tabel &t)
{
    t.zet(QStringLiteral("ClieOpSoort"), m_par.Soort);
    t.zet(QStringLiteral("ClieOpBatchnummer"), m_batchnummer);
    // The new row is already counted.
    t.zet(QStringLiteral("Volgnummer"), t.aantal());
    t.zetBedrag(QStringLiteral("Bedrag"), Currency());
    // The row's date defaults to the first processing date, or to the delivery date when there is
    // none.
    t.zet(QStringLiteral("AfwijkendeDatum"),
          m_par.EersteVerwerkingsdatum.isValid() ? m_par.EersteVerwerkingsdatum : m_par.Inleverdatum);
    // A new row starts from an amount of zero, so the store adds its whole amount to the total.
    // Clearing m_gevuld lets FactuurInvullen fill this row afresh.
    m_oudBedrag = Currency();
    m_nieuweRegel = true;
    m_mandaatBijPost.reset();
    m_keuzeBijInvullen.reset();
    m_gevuld.reset();
}

bool ClieOpBatch::QueryClieOpRegelBeforePost(Tabel &t)
{
    // Renumbering only gives rows new numbers, so the checks are skipped.
    if (m_hernummeren)
        return true;
    // The amount is cut to whole cents before it is checked, so the check and the file see the
    // same value.
    t.zetBedrag(QStringLiteral("Bedrag"), t.bedrag(QStringLiteral("Bedrag")).truncatedToCents());
    QString fouten;
    const QString relatie = Incasso() ? QStringLiteral("debiteur") : QStringLiteral("crediteur");
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    if (!relatieBestaat(nummer))
        fouten += Incasso() ? QStringLiteral("Debiteur niet aanwezig; ") : QStringLiteral("Crediteur niet aanwezig; ");
    const qint64 factuurnummer = t.geheel(QStringLiteral("Factuur"));
    if (const std::optional<Factuur> f = factuur(nummer, factuurnummer)) {
        const Currency bedrag = t.bedrag(QStringLiteral("Bedrag"));
        const bool nieuw = t.staat() == Dataset::Staat::Toevoegen;
        // The amount must be above zero and within MaximumBedrag. A new row may not exceed the
        // invoice's balance; an edited row may. With a balance of 100,00, a new row of 120,00 is
        // refused, but raising an existing row to 120,00 is accepted.
        if (!(bedrag > Currency() && bedrag <= MaximumBedrag && (!nieuw || bedrag <= f->Saldo)))
            fouten += QStringLiteral("Bedrag niet correct; ");
    } else if (factuurOpNummer(factuurnummer)) {
        fouten += QStringLiteral("Factuur %1 hoort bij andere %2; ").arg(factuurnummer).arg(relatie);
    } else {
        fouten += QStringLiteral("Factuur %1 niet aanwezig; ").arg(factuurnummer);
    }
    const QString iban = t.tekst(QStringLiteral("IBAN"));
    if (TrimSpaties(iban).isEmpty() || !IBANGeldig(iban))
        fouten += QStringLiteral("IBAN niet correct; ");
    if (!BICGeldig(t.tekst(QStringLiteral("BIC"))))
        fouten += QStringLiteral("BIC niet correct; ");
    if (!fouten.isEmpty()) {
        // All faults go in one box, and returning false keeps the row from being stored.
        ToonMelding(fouten);
        return false;
    }
    return true;
}

void ClieOpBatch::QueryClieOpRegelAfterPost(Tabel &t)
{
    // Adds only the change: an existing row of 50,00 edited to 70,00 adds 20,00, and a new row
    // adds its whole amount.
    m_batchTotaal += t.bedrag(QStringLiteral("Bedrag")) - m_oudBedrag;
    m_oudBedrag = Currency();
    m_mandaatBijPost.reset();
    m_keuzeBijInvullen.reset();
    m_nieuweRegel = false;
    Q_EMIT totaalGewijzigd();
}

bool ClieOpBatch::MandaatKeuze::operator==(const MandaatKeuze &ander) const
{
    // Mandates are compared by their rowid alone, together with the values the choice would put in
    // the row.
    return mandaat.has_value() == ander.mandaat.has_value() && (!mandaat || mandaat->rowid == ander.mandaat->rowid)
        && MandaatID == ander.MandaatID && Soort == ander.Soort && Status == ander.Status && Datum == ander.Datum;
}

ClieOpBatch::MandaatKeuze ClieOpBatch::mandaatKiezen(qint64 debiteur)
{
    MandaatKeuze k;
    std::optional<ActiefMandaat> m = DebiteurActiefMandaat(m_db, debiteur);
    // Without an active mandate the choice is empty: no ID, default type and status, and an
    // invalid date.
    if (!m)
        return k;
    k.MandaatID = m->MandaatID;
    k.Soort = m->Soort;
    k.Status = m->Status;
    // Status 0 is a mandate not yet used, so this becomes its first collection. The copy moves to
    // status 1 with the first processing date, while the choice keeps status 0, so the row is
    // marked as the first collection.
    if (m->Status == 0) {
        m->Status = 1;
        m->DatumFirst = m_par.EersteVerwerkingsdatum;
        k.Datum = m_par.EersteVerwerkingsdatum;
    } else {
        const QDate naEerste = m->DatumFirst.isValid() ? TelWerkdagen(1, m->DatumFirst) : QDate();
        // A recurrent collection takes the later of the periodic processing date and one working
        // day after the first collection.
        k.Datum = naEerste.isValid() && naEerste > m_par.PeriodiekeVerwerkingsdatum ? naEerste : m_par.PeriodiekeVerwerkingsdatum;
        m->DatumLaatsteRecurrent = k.Datum;
    }
    // Only the copy in the choice is changed; ActiefMandaatBijwerken writes it when the row is
    // stored.
    k.mandaat = m;
    return k;
}

void ClieOpBatch::mandaatInRegel(Tabel &t, const MandaatKeuze &keuze)
{
    // An invalid date in the choice stores NULL.
    t.zet(QStringLiteral("AfwijkendeDatum"), datumOpslag(keuze.Datum));
    t.zet(QStringLiteral("MandaatID"), keuze.MandaatID);
    t.zet(QStringLiteral("MandaatSoort"), keuze.Soort);
    t.zet(QStringLiteral("MandaatStatus"), keuze.Status);
}

void ClieOpBatch::mandaatBijOpslaan(Tabel &t)
{
    // A mandate moves on only with a new collection row that is stored.
    if (m_hernummeren || !Incasso() || t.staat() != Dataset::Staat::Toevoegen)
        return;
    // During FacturenSelecteren the mandate prepared there goes in unchanged.
    if (m_bulk) {
        // The selection read the mandate under the write lock it holds for the whole run.
        if (m_mandaatBijPost)
            ActiefMandaatBijwerken(m_db, *m_mandaatBijPost);
        return;
    }
    // Without a choice from FactuurInvullen this row never picked a mandate, so none is moved.
    if (!m_keuzeBijInvullen)
        return;
    // What the grid showed was read when the invoice was filled in; another workstation
    // may have collected under the mandate since, or given it back to "First".
    const MandaatKeuze nu = mandaatKiezen(t.geheel(QStringLiteral("Nummer")));
    if (!(nu == *m_keuzeBijInvullen))
        mandaatInRegel(t, nu);
    if (nu.mandaat)
        ActiefMandaatBijwerken(m_db, *nu.mandaat);
}

void ClieOpBatch::naVerwijderenInTransactie(const Tabel &t)
{
    // The first collection is gone, so the mandate is "First" again: by the row as it
    // was deleted and the mandate as the file holds it, not as the grid showed them.
    if (Incasso() && t.geheel(QStringLiteral("MandaatStatus")) == 0) {
        if (std::optional<ActiefMandaat> m = DebiteurActiefMandaat(m_db, t.geheel(QStringLiteral("Nummer")))) {
            if (m->DatumLaatsteRecurrent.isValid())
                m_meldingNaVerwijderen =
                    QStringLiteral("Probleem: er wordt een first-incasso verwijderd, terwijl er ook een recurrent is ?!");
            m->Status = 0;
            m->DatumFirst = QDate();
            ActiefMandaatBijwerken(m_db, *m);
        }
    }
    // The remaining rows get their numbers within the delete's own transaction. The flag tells
    // RegelVerwijderen that renumbering is done.
    hernummerenInBatch();
    m_hernummerdBijVerwijderen = true;
}

void ClieOpBatch::QueryClieOpRegelAfterDelete(const Tabel &)
{
    // Told once the delete's lock is let go.
    if (!m_meldingNaVerwijderen.isEmpty())
        ToonMelding(std::exchange(m_meldingNaVerwijderen, QString()));
}

void ClieOpBatch::FactuurInvullen()
{
    Tabel &t = m_regels;
    // Fills only a new, unsaved row of an open batch.
    if (!m_open || t.staat() != Dataset::Staat::Toevoegen)
        return;
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    const std::pair<qint64, qint64> sleutel(nummer, t.geheel(QStringLiteral("Factuur")));
    // The pair filled last is remembered, so a repeated call for the same relation and invoice
    // does not overwrite what the user typed since.
    if (m_gevuld == sleutel)
        return;
    m_gevuld = sleutel;
    const std::optional<Factuur> f = factuur(nummer, sleutel.second);
    Currency bedrag = f ? f->Saldo.truncatedToCents() : Currency();
    // A credit invoice (negative balance) gives an amount of zero.
    if (bedrag.isNegative())
        bedrag = Currency();
    t.zetBedrag(QStringLiteral("Bedrag"), bedrag);
    t.zet(QStringLiteral("Omschrijving"), f ? f->Omschrijving : QString());
    QString iban;
    QString bic;
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT IBAN, BIC FROM %1 WHERE Nummer = ?").arg(relatieTabel()), {nummer});
    if (q.next()) {
        iban = TrimSpaties(q.value(0).toString());
        bic = TrimSpaties(q.value(1).toString());
    }
    t.zet(QStringLiteral("IBAN"), iban);
    t.zet(QStringLiteral("BIC"), bic);
    m_mandaatBijPost.reset();
    m_keuzeBijInvullen.reset();
    // What the grid shows until the store, which decides again from the mandate as it
    // then stands.
    MandaatKeuze keuze;
    if (Incasso())
        m_keuzeBijInvullen = keuze = mandaatKiezen(nummer);
    else
        keuze.Datum = m_par.EersteVerwerkingsdatum;
    mandaatInRegel(t, keuze);
    // The old account number is derived from the relation's IBAN, and is 0 for a non-Dutch IBAN.
    t.zet(QStringLiteral("Rekeningnummer"), RekeningnummerUitIBAN(iban));
    t.zet(QStringLiteral("Batchsegment"), 0);
}

bool ClieOpBatch::Verrekenen(Currency saldo)
{
    Tabel &t = m_regels;
    if (!m_open || t.rij() < 0)
        return false;
    const Currency bedrag = t.bedrag(QStringLiteral("Bedrag"));
    // Only a credit can be offset, and only against a larger amount: a row of 100,00 with a
    // balance of -30,00 becomes 70,00, while a balance of -100,00 is refused because the row would
    // drop to zero.
    if (!saldo.isNegative() || !(bedrag > saldo.abs())) {
        ToonMelding(QStringLiteral("De door u geselecteerde factuur kan niet verrekend worden !"));
        return false;
    }
    // The row is put in edit mode but not stored; the new amount goes in with the next store.
    if (!t.isBewerkend())
        t.edit();
    t.zetBedrag(QStringLiteral("Bedrag"), bedrag + saldo);
    return true;
}

bool ClieOpBatch::RegelVerwijderen()
{
    Tabel &t = m_regels;
    if (!m_open)
        return false;
    // A new row that was never stored is simply dropped, and nothing else needs to be done.
    if (t.staat() == Dataset::Staat::Toevoegen) {
        t.cancel();
        return true;
    }
    // A pending edit is thrown away before the delete, so it cannot be stored afterwards.
    if (t.isBewerkend())
        t.cancel();
    if (t.rij() < 0)
        return false;
    // Reset before the delete, so the flags below show what this delete's hooks did.
    m_hernummerdBijVerwijderen = false;
    m_meldingNaVerwijderen.clear();
    const bool verwijderd = t.verwijder();
    // The total of the rows as they stand: the row deleted as the file held it, or by
    // another workstation before, or shown as another changed it.
    batchTotaalLezen();
    Q_EMIT totaalGewijzigd();
    if (!verwijderd)
        return false;
    // A row another workstation deleted was not renumbered after here.
    if (!m_hernummerdBijVerwijderen)
        RegelsHernummeren();
    else if (m_open)
        naHernummerenTonen(t.rij() >= 0 ? t.geheel(QStringLiteral("Volgnummer")) : 0);
    return true;
}

void ClieOpBatch::hernummerenInBatch()
{
    QSqlQuery rijen = m_db.voerUit(QStringLiteral("SELECT rowid, Volgnummer FROM ClieOp WHERE ClieOpSoort = ? AND "
                                                  "ClieOpBatchnummer = ? AND Nummer > 0 ORDER BY Volgnummer, rowid"),
                                   {m_par.Soort, m_batchnummer});
    QList<std::pair<qint64, qint64>> wijzig;
    qint64 volgnummer = 0;
    while (rijen.next()) {
        ++volgnummer;
        // Only rows whose number changes are updated. Example: rows numbered 1, 2, 4, 5 become 1
        // to 4 with two updates. Two rows both numbered 3 are split by rowid, giving 3 and 4.
        if (rijen.value(1).toLongLong() != volgnummer)
            wijzig.append({rijen.value(0).toLongLong(), volgnummer});
    }
    // All numbers are read before any update runs, so the read never sees its own changes.
    rijen.finish();
    QSqlQuery u = m_db.bereid(QStringLiteral("UPDATE ClieOp SET Volgnummer = ? WHERE rowid = ?"));
    for (const auto &[rowid, nieuw] : std::as_const(wijzig)) {
        u.bindValue(0, nieuw);
        u.bindValue(1, rowid);
        Uitvoeren(u);
    }
}

void ClieOpBatch::RegelsHernummeren()
{
    if (!m_open)
        return;
    Bezig bezig;
    Tabel &t = m_regels;
    if (t.isBewerkend())
        t.cancel();
    // The sequence number of the current row is remembered, so after the reload the cursor goes to
    // whichever row now holds that number.
    const qint64 onthouden = t.rij() >= 0 ? t.geheel(QStringLiteral("Volgnummer")) : 0;
    // m_hernummeren skips the checks and mandate moves when rows are stored, and m_bulk silences
    // the computed fields. Both flags are reset on an exception as well, before it is rethrown.
    m_hernummeren = true;
    m_bulk = true;
    try {
        Transactie tr(m_db);
        hernummerenInBatch();
        tr.commit();
    } catch (...) {
        m_hernummeren = false;
        m_bulk = false;
        throw;
    }
    m_hernummeren = false;
    m_bulk = false;
    naHernummerenTonen(onthouden);
}

void ClieOpBatch::naHernummerenTonen(qint64 volgnummer)
{
    Tabel &t = m_regels;
    t.close();
    t.open();
    // When that number no longer exists, the cursor goes to the last row.
    if (!t.locate(QStringLiteral("Volgnummer"), volgnummer))
        t.last();
}

void ClieOpBatch::SorterenOpAlfabet(Voortgang *voortgang)
{
    if (!m_open)
        return;
    Bezig bezig;
    if (m_regels.isBewerkend())
        m_regels.cancel();
    // An empty batch is left as it is, so it is not closed and then dropped.
    if (AantalRegels() == 0)
        return;
    // Closing first writes the header, so what the sort starts from is stored.
    ClieOpBatchSluiten(voortgang);
    {
        Transactie tr(m_db);
        // Rows are ordered by relation name without regard to case, then by relation number and
        // their old order. Rows whose relation is missing have a NULL name, which SQLite sorts
        // first.
        QSqlQuery rijen = m_db.voerUit(QStringLiteral("SELECT c.rowid FROM ClieOp c LEFT JOIN %1 r ON r.Nummer = c.Nummer "
                                                      "WHERE c.ClieOpSoort = ? AND c.ClieOpBatchnummer = ? AND c.Nummer > 0 "
                                                      "ORDER BY r.Naam COLLATE UNICODE_NOCASE, c.Nummer, c.Volgnummer, c.rowid")
                                           .arg(relatieTabel()),
                                       {m_par.Soort, m_batchnummer});
        QList<qint64> volgorde;
        while (rijen.next())
            volgorde << rijen.value(0).toLongLong();
        rijen.finish();
        QSqlQuery u = m_db.bereid(QStringLiteral("UPDATE ClieOp SET Volgnummer = ? WHERE rowid = ?"));
        for (int i = 0; i < volgorde.size(); ++i) {
            u.bindValue(0, i + 1);
            u.bindValue(1, volgorde[i]);
            Uitvoeren(u);
        }
        tr.commit();
    }
    // Reopening finds the header again by day book, delivery date and kind, and reloads the grid.
    ClieOpBatchOpenen(voortgang);
}

ClpSelectieResultaat ClieOpBatch::FacturenSelecteren(const ClpSelectie &s, Voortgang *voortgang)
{
    ClpSelectieResultaat resultaat;
    if (!m_open)
        return resultaat;
    Bezig bezig;
    Voortgang &v = of(voortgang);
    Tabel &t = m_regels;
    // A pending row is stored first; if it is refused, nothing is selected.
    if (!regelOpslaan())
        return resultaat;

    struct Invoer {
        qint64 relatie;
        qint64 factuur;
        QDate datum;
        QString omschrijving;
        Currency saldo;
        bool geblokkeerd;
    };
    QList<Invoer> facturen;
    {
        // Candidates are read before the transaction, sorted by relation, so each relation is
        // looked up once for its consecutive invoices.
        QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT %2, Factuur, Factuurdatum, Omschrijving, Saldo, Geblokkeerd FROM %1 "
                                                  "WHERE %2 >= ? AND %2 <= ? AND Factuur >= ? AND Factuur <= ? AND Saldo > 90 "
                                                  "ORDER BY %2, Factuur")
                                       .arg(facturenTabel(), relatieVeld()),
                                   {s.RelatieVan, s.RelatieTot, s.FactuurVan, s.FactuurTot});
        while (q.next())
            facturen.append({q.value(0).toLongLong(), q.value(1).toLongLong(), DatumUitOpslag(q.value(2)), q.value(3).toString(),
                             Currency::fromVariant(q.value(4)), q.value(5).toInt() != 0});
    }
    // Invoice numbers already in the batch. It grows as rows are added, so an invoice is taken
    // only once per run.
    QSet<qint64> inBatch;
    {
        QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT Factuur FROM ClieOp WHERE ClieOpSoort = ? AND ClieOpBatchnummer = ? AND Nummer > 0"),
                                   {m_par.Soort, m_batchnummer});
        while (q.next())
            inBatch.insert(q.value(0).toLongLong());
    }

    struct RelatieInvoer {
        bool aanwezig = false;
        QString naam;
        QString iban;
        QString bic;
        qint64 betaaltermijn = 0;
        bool automatischeIncasso = false;
        int betaalkode = 0;
    };
    const QString relatieSql = Incasso()
        ? QStringLiteral("SELECT Naam, IBAN, BIC, 0, 0, Betaalkode FROM Debiteuren WHERE Nummer = ?")
        : QStringLiteral("SELECT Naam, IBAN, BIC, Betaaltermijn, AutomatischeIncasso, 0 FROM Crediteuren WHERE Nummer = ?");
    QSqlQuery relatieQuery = m_db.bereid(relatieSql);
    qint64 huidigeRelatie = -1;
    RelatieInvoer rel;
    qint64 laatstOntbrekend = -1;

    m_bulk = true;
    try {
        Transactie tr(m_db);
        for (const Invoer &f : std::as_const(facturen)) {
            // Invoices dated after the selection's end date are skipped; an invoice without a date
            // is kept.
            if (f.datum.isValid() && s.FacturenTm.isValid() && f.datum > s.FacturenTm)
                continue;
            if (f.geblokkeerd || inBatch.contains(f.factuur))
                continue;
            if (f.relatie != huidigeRelatie) {
                huidigeRelatie = f.relatie;
                rel = RelatieInvoer();
                relatieQuery.bindValue(0, f.relatie);
                Uitvoeren(relatieQuery);
                if (relatieQuery.next()) {
                    rel.aanwezig = true;
                    rel.naam = relatieQuery.value(0).toString();
                    rel.iban = TrimSpaties(relatieQuery.value(1).toString());
                    rel.bic = TrimSpaties(relatieQuery.value(2).toString());
                    rel.betaaltermijn = relatieQuery.value(3).toLongLong();
                    rel.automatischeIncasso = relatieQuery.value(4).toInt() != 0;
                    rel.betaalkode = relatieQuery.value(5).toInt();
                }
                relatieQuery.finish();
            }
            QString iban;
            QString bic;
            QDate datum = m_par.EersteVerwerkingsdatum;
            std::optional<ActiefMandaat> mandaat;
            if (!Incasso()) {
                // A payment with a payment term is left out when its due date (invoice date plus
                // term) falls after the selection's end date.
                if (rel.betaaltermijn != 0 && s.FacturenTm.isValid() && f.datum.addDays(rel.betaaltermijn) > s.FacturenTm)
                    continue;
                // A creditor marked for automatic collection gets no IBAN, so its invoices are
                // skipped.
                if (rel.aanwezig && !rel.automatischeIncasso) {
                    iban = rel.iban;
                    bic = rel.bic;
                }
            } else {
                if (rel.aanwezig && rel.betaalkode == 5) {
                    iban = rel.iban;
                    bic = rel.bic;
                }
                if (!iban.isEmpty()) {
                    mandaat = DebiteurActiefMandaat(m_db, f.relatie);
                    if (mandaat) {
                        // Same as mandaatKiezen for an unused mandate. A recurrent collection here
                        // simply takes the periodic processing date.
                        if (mandaat->Status == 0) {
                            mandaat->Status = 1;
                            mandaat->DatumFirst = m_par.EersteVerwerkingsdatum;
                            datum = m_par.EersteVerwerkingsdatum;
                        } else {
                            mandaat->DatumLaatsteRecurrent = m_par.PeriodiekeVerwerkingsdatum;
                            datum = m_par.PeriodiekeVerwerkingsdatum;
                        }
                    } else if (f.relatie != laatstOntbrekend) {
                        laatstOntbrekend = f.relatie;
                        resultaat.OntbrekendeMandaten << QStringLiteral("Debiteur %1 %2").arg(f.relatie).arg(rel.naam);
                    }
                }
            }
            // An invoice without an IBAN, or a collection without a mandate, is skipped without a
            // message.
            if (!iban.isEmpty() && (!Incasso() || mandaat)) {
                t.append();
                t.zet(QStringLiteral("Nummer"), f.relatie);
                t.zet(QStringLiteral("Factuur"), f.factuur);
                t.zet(QStringLiteral("Omschrijving"), f.omschrijving);
                t.zet(QStringLiteral("IBAN"), iban);
                t.zet(QStringLiteral("BIC"), bic);
                t.zet(QStringLiteral("Rekeningnummer"), RekeningnummerUitIBAN(iban));
                t.zetBedrag(QStringLiteral("Bedrag"), f.saldo.truncatedToCents());
                t.zet(QStringLiteral("MandaatSoort"), mandaat ? mandaat->Soort : 0);
                t.zet(QStringLiteral("MandaatStatus"), mandaat ? 1 : 0);
                t.zet(QStringLiteral("MandaatID"), mandaat ? mandaat->MandaatID : QString());
                t.zet(QStringLiteral("Batchsegment"), 0);
                t.zet(QStringLiteral("AfwijkendeDatum"), datumOpslag(datum));
                // mandaatBijOpslaan picks this mandate up inside the store that the next line
                // starts.
                m_mandaatBijPost = mandaat;
                // A refused row stops the run. What was stored up to then is still committed
                // below, and Afgebroken tells the caller.
                if (!t.post()) {
                    t.cancel();
                    resultaat.Afgebroken = true;
                    break;
                }
                inBatch.insert(f.factuur);
                ++resultaat.Toegevoegd;
            }
            v.status(QStringLiteral("Inlezen facturen ") + QString::number(resultaat.Toegevoegd));
        }
        tr.commit();
    } catch (...) {
        m_bulk = false;
        m_mandaatBijPost.reset();
        // The transaction has rolled back, so the grid is read again from the file before the
        // exception goes on.
        regelsOpenen();
        throw;
    }
    m_bulk = false;
    cachesLegen();
    v.status(QString());
    t.last();
    // The list of debtors without a mandate is written only for collections.
    if (Incasso() && !resultaat.OntbrekendeMandaten.isEmpty())
        ontbrekendeMandatenSchrijven(resultaat);
    return resultaat;
}

void ClieOpBatch::ontbrekendeMandatenSchrijven(ClpSelectieResultaat &resultaat)
{
    const QString map = QFileInfo(Hoofdscherm().HuidigeBoekhouding).absolutePath();
    // The file goes beside the bookkeeping, with the time in its name so each run gets a new file.
    const QString pad = QDir(map).filePath(QStringLiteral("SEPA_SDD_Ontbrekende_Mandaten_")
                                           + nu().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt"));
    VeiligBestand f(pad);
    std::optional<Foutvertaling> fout;
    bool gelukt = f.open(QIODevice::WriteOnly);
    if (gelukt) {
        QString tekst;
        for (const QString &regel : std::as_const(resultaat.OntbrekendeMandaten))
            tekst += regel + QStringLiteral("\r\n");
        // Lines end in CR LF and are encoded as Windows-1252. The file counts as written only when
        // both the write and the commit succeed.
        gelukt = f.write(TekstNaarWindows1252(tekst)) >= 0 && f.commit();
    }
    if (!gelukt)
        fout = VertaalBestandsfout(f, Onderwerp::bestand(pad), Handeling::Schrijven);
    if (!gelukt) {
        // The system wording goes to the log. The user is told how many mandates are missing and
        // why the list could not be made; OntbrekendBestand stays empty.
        SchrijfLogboek(fout->logtekst());
        MeldingEnLogboek(QStringLiteral("Er zijn ontbrekende mandaten (%1); de lijst is niet aangemaakt. %2")
                             .arg(resultaat.OntbrekendeMandaten.size())
                             .arg(fout->tekst));
        return;
    }
    resultaat.OntbrekendBestand = pad;
    MeldingEnLogboek(QStringLiteral("Er zijn ontbrekende mandaten (%1) zie %2").arg(resultaat.OntbrekendeMandaten.size()).arg(pad));
}

void ClieOpBatch::VoorstelKopBijwerken()
{
    if (!m_open)
        return;
    // Writes the count, description and in-memory total to the header without closing the batch.
    m_db.voerUit(QStringLiteral("UPDATE ClieOp SET Volgnummer = ?, Omschrijving = ?, Bedrag = ? WHERE ") + kopVoorwaarde(),
                 {AantalRegels(), m_par.VasteOmschrijving, bedragOpslag(m_batchTotaal), m_par.Soort, m_batchnummer});
}

ClieOpKop ClieOpBatch::Kop()
{
    ClieOpKop k;
    QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT ClieOpSoort, ClieOpBatchnummer, Transactiesoort, Omschrijving, ClieOpDatum, "
                                              "AfwijkendeDatum, Verwerkingsdatum1, Verwerkingsdatum2, Bedrag FROM ClieOp WHERE ")
                                   + kopVoorwaarde(),
                               {m_par.Soort, m_batchnummer});
    // The header keeps the day book in Transactiesoort and the delivery date in AfwijkendeDatum,
    // as ClieOpBatchOpenen writes them. Without a header, defaults are returned.
    if (q.next()) {
        k.Soort = q.value(0).toString();
        k.Batchnummer = q.value(1).toInt();
        k.Dagboek = q.value(2).toInt();
        k.Omschrijving = q.value(3).toString();
        k.ClieOpDatum = DatumUitOpslag(q.value(4));
        k.Inleverdatum = DatumUitOpslag(q.value(5));
        k.Verwerkingsdatum1 = DatumUitOpslag(q.value(6));
        k.Verwerkingsdatum2 = DatumUitOpslag(q.value(7));
        k.Bedrag = Currency::fromVariant(q.value(8));
    }
    return k;
}

QString ClieOpBatch::Bestandsnaam() const
{
    // Batch 17 of a collection gives "SEPA_SDD-000017.xml"; SepaBestandenAfronden reads the kind
    // and the six digits back from this form.
    return (Incasso() ? QStringLiteral("SEPA_SDD") : QStringLiteral("SEPA_SCT")) + u'-' + GetalMetNullen(m_batchnummer, 6)
        + QStringLiteral(".xml");
}

QString ClieOpBatch::Bestandspad() const
{
    return QDir(QFileInfo(Hoofdscherm().HuidigeBoekhouding).absolutePath()).filePath(Bestandsnaam());
}

bool ClieOpBatch::BestandAanmaken(Voortgang *voortgang)
{
    // Answers true only when the file got its final name. A file that committed but still waits
    // under its waiting name also answers false.
    if (!m_open)
        return false;
    Bezig bezig;
    Voortgang &v = of(voortgang);
    if (!regelOpslaan())
        return false;
    const int aantal = AantalRegels();
    if (aantal == 0)
        return false;
    // A file an earlier run left waiting is placed (or removed) before this one is made.
    SepaBestandenAfronden(m_db);
    const QString pad = Bestandspad();
    const QDate dag = vandaag();
    std::optional<TijdelijkBestand> tijdelijk;
    QString wachtend; // the file under its waiting name, once it stands there whole
    QStringList overgeslagen;
    int geschreven = 0;
    try {
        // The write lock is held from the first update to the commit, so no other workstation
        // changes these rows between reading them and marking them.
        Transactie tr(m_db, Transactie::Slot::Schrijven);
        // ClieOpDatum of the header is set only the first time a file is made; later runs keep
        // that date.
        m_db.voerUit(QStringLiteral("UPDATE ClieOp SET Volgnummer = ?, Omschrijving = ?, Bedrag = ?, "
                                    "ClieOpDatum = COALESCE(ClieOpDatum, ?) WHERE ")
                         + kopVoorwaarde(),
                     {aantal, m_par.VasteOmschrijving, bedragOpslag(m_batchTotaal), DatumNaarOpslag(dag), m_par.Soort,
                      m_batchnummer});

        SepaBestandKop kop;
        kop.Soort = m_par.Soort;
        kop.Batchnummer = m_batchnummer;
        kop.EigenIBAN = DagboekIBAN;
        kop.EigenBIC = DagboekBIC;
        kop.Aanmaakmoment = nu();
        kop.KodeBank = m_db.waarde(QStringLiteral("SELECT KodeBank FROM Dagboeken WHERE Nummer = ?"), {m_par.Dagboek}).toInt();
        QSqlQuery c = m_db.voerUit(
            QStringLiteral("SELECT Licentienaam, ClieopNAW, IncassantID FROM Controlebestand ORDER BY rowid LIMIT 1"));
        if (c.next()) {
            kop.EigenNaam = c.value(0).toString();
            kop.ClieopNAW = c.value(1).toInt();
            kop.IncassantID = TrimSpaties(c.value(2).toString());
        }
        c.finish();

        const QString mandaat = Incasso()
            ? QStringLiteral("EXISTS(SELECT 1 FROM DebiteurenMandaten m WHERE m.Debiteurennummer = c.Nummer AND m.MandaatID = c.MandaatID), "
                             "(SELECT m.DatumHandtekening FROM DebiteurenMandaten m WHERE m.Debiteurennummer = c.Nummer "
                             "AND m.MandaatID = c.MandaatID ORDER BY m.Volgnummer DESC LIMIT 1)")
            : QStringLiteral("0, NULL");
        // Ten thousand rows of a collection batch: read, and marked below, on SQLite's own interface.
        DirecteOpdracht q(
            m_db.db(),
            QStringLiteral("SELECT c.rowid, c.Volgnummer, c.Nummer, c.Factuur, c.Omschrijving, c.Bedrag, c.AfwijkendeDatum, c.IBAN, "
                           "c.BIC, c.MandaatSoort, c.MandaatStatus, c.MandaatID, c.ClieOpDatum, r.Nummer IS NOT NULL, r.Naam, %2 "
                           "FROM ClieOp c LEFT JOIN %1 r ON r.Nummer = c.Nummer "
                           "WHERE c.ClieOpSoort = ? AND c.ClieOpBatchnummer = ? AND c.Nummer > 0 ORDER BY c.Volgnummer, c.rowid")
                .arg(relatieTabel(), mandaat));
        q.bind(0, m_par.Soort);
        q.bind(1, m_batchnummer);
        QList<SepaBestandRegel> regels;
        QList<bool> gemarkeerd;
        while (q.volgende()) {
            SepaBestandRegel r;
            r.rowid = q.waarde(0).toLongLong();
            r.Volgnummer = q.waarde(1).toInt();
            r.Nummer = q.waarde(2).toLongLong();
            r.Factuur = q.waarde(3).toLongLong();
            r.Omschrijving = q.waarde(4).toString();
            r.Bedrag = q.bedrag(5);
            r.AfwijkendeDatum = q.datum(6);
            r.IBAN = q.waarde(7).toString();
            r.BIC = q.waarde(8).toString();
            r.MandaatSoort = q.waarde(9).toInt();
            r.MandaatStatus = q.waarde(10).toInt();
            r.MandaatID = q.waarde(11).toString();
            const QVariant clieOpDatum = q.waarde(12);
            // A row that carried a date before this run was in an earlier file, so its invoice is
            // not updated again.
            gemarkeerd << (!clieOpDatum.isNull() && !clieOpDatum.toString().isEmpty());
            r.RelatieAanwezig = q.waarde(13).toInt() != 0;
            r.RelatieNaam = q.waarde(14).toString();
            r.MandaatAanwezig = q.waarde(15).toInt() != 0;
            r.DatumHandtekening = q.datum(16);
            regels << r;
        }

        // The layout decides which rows go into which block, and which rows are left out with
        // their reason.
        const SepaBestandIndeling indeling = SepaBestandIndelen(kop, regels);
        overgeslagen = indeling.Overgeslagen;
        if (indeling.Aantal == 0)
            throw GeenTransacties(QStringLiteral("Geen enkele regel kan in het SEPA-bestand; er is geen bestand aangemaakt"));
        // The file gets its name after the commit; what stands in the way is found now.
        if (QFileInfo(pad).isDir())
            bestandsfout(VertaalSysteemfout(EISDIR, Onderwerp::bestand(pad), Handeling::Bijwerken));

        // The identifier after the one in the header; a header without one starts at "0001".
        const QString kenmerk = NieuwBestandskenmerk(
            m_db.waarde(QStringLiteral("SELECT ClieOpBestandsidentificatie FROM ClieOp WHERE ") + kopVoorwaarde(),
                        {m_par.Soort, m_batchnummer})
                .toString());
        // The waiting name carries the new identifier, which SepaBestandenAfronden later compares
        // with the header's to tell a committed file from an abandoned one.
        const QString wacht = Wachtnaam(pad, kenmerk);
        tijdelijk.emplace(wacht);
        if (!tijdelijk->isGemaakt())
            bestandsfout(VertaalSysteemfout(tijdelijk->foutcode(), Onderwerp::bestand(pad), Handeling::Schrijven));
        {
            QFile f(tijdelijk->naam());
            const auto schrijffout = [&f, &pad] { bestandsfout(VertaalBestandsfout(f, Onderwerp::bestand(pad), Handeling::Schrijven)); };
            if (!f.open(QIODevice::WriteOnly))
                schrijffout();
            // The XML writer writes in small pieces: into memory, then to the file in one go.
            QBuffer inhoud;
            inhoud.open(QIODevice::WriteOnly);
            if (Incasso())
                IncassobestandSchrijven(inhoud, kop, regels, indeling);
            else
                BetalingsbestandSchrijven(inhoud, kop, regels, indeling);
            // A short write or a failed flush counts as a failure, so a half-written file is never
            // placed.
            if (f.write(inhoud.data()) != inhoud.data().size() || !f.flush())
                schrijffout();
            f.close();
            // Errors reported on close are checked too, because data still buffered is written
            // then.
            if (f.error() != QFileDevice::NoError)
                schrijffout();
        }
        // Whole and on disk under its waiting name before any row says it was made.
        QString fout;
        if (!tijdelijk->plaatsNieuw(&fout))
            bestandsfout(VertaalSysteemtekst(fout, Onderwerp::bestand(pad), Handeling::Schrijven));
        wachtend = wacht;

        // The rows the file holds get their block; those not yet marked, and their invoices, today's date.
        // A row already at 0 is not written again.
        m_db.voerUit(QStringLiteral("UPDATE ClieOp SET Batchsegment = 0 WHERE ClieOpSoort = ? AND ClieOpBatchnummer = ? AND Nummer > 0 "
                                    "AND Batchsegment IS NOT 0"),
                     {m_par.Soort, m_batchnummer});
        // Prepared once and bound per row. Today's date, parameter 1, is bound a single time
        // before the loop.
        DirecteOpdracht rij(m_db.db(),
                            QStringLiteral("UPDATE ClieOp SET Batchsegment = ?, ClieOpDatum = COALESCE(ClieOpDatum, ?) WHERE rowid = ?"));
        // For payments the invoice also records the amount paid. The parameter order is therefore
        // date, amount, number, invoice for payments and date, number, invoice for collections,
        // which the counter p follows.
        DirecteOpdracht factuur(
            m_db.db(), Incasso() ? QStringLiteral("UPDATE DebiteurenFacturen SET ClieopDatum = ?, ClieopAfboeken = 0 "
                                                  "WHERE Debiteurennummer = ? AND Factuur = ?")
                                 : QStringLiteral("UPDATE CrediteurenFacturen SET ClieopDatum = ?, ClieopBedrag = ?, ClieopAfboeken = 0 "
                                                  "WHERE Crediteurennummer = ? AND Factuur = ?"));
        const QString vandaagTekst = DatumNaarOpslag(dag);
        rij.bind(1, vandaagTekst);
        factuur.bind(0, vandaagTekst);
        for (const SepaBlok &blok : indeling.Blokken) {
            for (int i : blok.Regels) {
                const SepaBestandRegel &r = regels[i];
                // The running count is the number of rows in the file, reported in the log line
                // and the status.
                v.status(QStringLiteral("SEPA-bestand aanmaken, regels verwerken ") + QString::number(++geschreven));
                rij.bind(0, blok.Nummer);
                rij.bind(2, r.rowid);
                rij.uitvoeren();
                if (gemarkeerd[i])
                    continue;
                v.status(QStringLiteral("Bijwerken bestand ") + QString::number(r.Volgnummer));
                int p = 1;
                if (!Incasso())
                    factuur.bind(p++, r.Bedrag.raw());
                factuur.bind(p++, r.Nummer);
                factuur.bind(p++, r.Factuur);
                factuur.uitvoeren();
            }
        }
        // With the marks the header names the file that goes with them.
        m_db.voerUit(QStringLiteral("UPDATE ClieOp SET ClieOpBestandsidentificatie = ? WHERE ") + kopVoorwaarde(),
                     {kenmerk, m_par.Soort, m_batchnummer});
        SchrijfLogboek(QStringLiteral("SEPA-bestand aangemaakt: %1 (%2 transacties)").arg(pad).arg(geschreven));
        if (!overgeslagen.isEmpty())
            SchrijfLogboek(overgeslagen.join(u'\n'));
        // If the commit fails, the catch removes the waiting file as well, so a file never exists
        // without rows that say it was made.
        tr.commit();
    } catch (const std::exception &e) {
        // The cause was found with the half file still there; now it goes, and with it what
        // it took of a full disk.
        tijdelijk.reset();
        if (!wachtend.isEmpty())
            QFile::remove(wachtend);
        // After the rollback the grid and total are read again from the file.
        regelsOpenen();
        // A program exception gives Dutch text for the box and its own log text; any other
        // exception gives its what() text for both.
        const auto *ex = dynamic_cast<const Exception *>(&e);
        const QString oorzaak = ex ? ex->melding() : QString::fromLocal8Bit(e.what());
        QString melding = QStringLiteral("Aanmaken SEPA-bestand is niet gelukt: ") + oorzaak;
        SchrijfLogboek(ex ? QStringLiteral("Aanmaken SEPA-bestand is niet gelukt: ") + ex->logtekst() : melding);
        // The user reads the outcome with what was left out in one box.
        if (!overgeslagen.isEmpty()) {
            SchrijfLogboek(overgeslagen.join(u'\n'));
            melding += QStringLiteral("\nNiet in het SEPA-bestand opgenomen:\n") + overgeslagen.join(u'\n');
        }
        ToonMelding(melding);
        v.status(QString());
        return false;
    }
    m_regels.ververs();
    v.status(QStringLiteral("SEPA-bestand is aangemaakt: ") + pad);
    // The rows say the file was made: it goes to the telebanking folder and gets its name.
    // Should either not happen, the file waits whole beside the bookkeeping and the next
    // run or opening of the SEPA tab does both.
    QStringList melding;
    // The copy is made from the waiting file before the rename, so a stop between the two leaves
    // the file waiting and the next finishing run makes the copy.
    const QString kopie = TelebankingKopie(m_db, wachtend, Bestandsnaam());
    QString fout;
    // Moves the waiting file to its final name, replacing any older file of that name.
    const bool geplaatst = VervangBestand(wachtend, pad, &fout);
    if (!geplaatst) {
        const Foutvertaling f = VertaalSysteemtekst(fout, Onderwerp::bestand(pad), Handeling::Schrijven);
        SchrijfLogboek(f.logtekst());
        melding << f.tekst + QStringLiteral(" Het SEPA-bestand is gemaakt en wordt alsnog onder die naam gezet bij het "
                                            "volgende openen van het tabblad SEPA.");
    }
    if (!overgeslagen.isEmpty())
        melding << QStringLiteral("Niet in het SEPA-bestand opgenomen:\n") + overgeslagen.join(u'\n');
    if (!kopie.isEmpty())
        melding << kopie;
    if (!melding.isEmpty())
        ToonMelding(melding.join(u'\n'));
    return geplaatst;
}

QStringList SepaBestandenAfronden(Verbinding &db)
{
    const QList<WachtendBestand> wachtend = WachtendeBestanden(WachtendeSepabestanden);
    // With nothing waiting, no transaction is opened and the bookkeeping is not locked.
    if (wachtend.isEmpty())
        return {};
    QStringList geplaatst;
    QStringList meldingen;
    try {
        // With the write lock no file run of this bookkeeping is between making its
        // file and its commit, so a header read now is the last word on its file.
        Transactie t(db, Transactie::Slot::Schrijven);
        for (const WachtendBestand &w : wachtend) {
            // The kind and batch number come from the file name: SDD is a collection ("I"), SCT a
            // payment ("B").
            const QString soort = w.Naam.captured(2) == u"SDD" ? QStringLiteral("I") : QStringLiteral("B");
            const QString kenmerk = db.waarde(QStringLiteral("SELECT ClieOpBestandsidentificatie FROM ClieOp WHERE Nummer = 0 "
                                                             "AND ClieOpSoort = ? AND ClieOpBatchnummer = ? ORDER BY rowid LIMIT 1"),
                                              {soort, w.Naam.captured(3).toInt()})
                                        .toString();
            // A missing header gives an empty identifier, which never matches, so such a file is
            // removed as well.
            if (kenmerk != w.Naam.captured(4)) {
                // Made by a run that never committed: no row says it was made.
                QFile::remove(w.Pad);
                continue;
            }
            const QString kopie = TelebankingKopie(db, w.Pad, w.Naam.captured(1));
            QString fout;
            // A file that cannot get its name is logged and keeps waiting for the next run.
            if (!VervangBestand(w.Pad, w.Doel, &fout)) {
                SchrijfLogboek(VertaalSysteemtekst(fout, Onderwerp::bestand(w.Doel), Handeling::Schrijven).logtekst());
                continue;
            }
            SchrijfLogboek(QStringLiteral("SEPA-bestand alsnog aangemaakt: %1").arg(w.Doel));
            geplaatst << w.Doel;
            meldingen << QStringLiteral("SEPA-bestand %1 is alsnog aangemaakt").arg(w.Doel)
                             + (kopie.isEmpty() ? QString() : u'\n' + kopie);
        }
        // Committing releases the write lock; the transaction itself changes no rows.
        t.commit();
    } catch (const Exception &e) {
        // Another workstation holds the bookkeeping: what still waits is done next time.
        SchrijfLogboek(QStringLiteral("SEPA-bestanden afronden: ") + e.logtekst());
    }
    // Messages are shown only after the lock is released, so no box stays open while another
    // workstation waits.
    for (const QString &melding : std::as_const(meldingen))
        ToonMelding(melding);
    return geplaatst;
}

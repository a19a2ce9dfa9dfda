/*
 * Runs the steps that turn the bookkeeping's old account numbers into IBANs, keeping the step
 * reached in Controlebestand.CodeConversieIBAN: 1 after collecting, 2 once the request file is
 * made, 3 once an answer file is read, 4 once the IBANs are written back.
 * RekeningnummersVerzamelen fills ConversieIBAN from the control file, day books, debtors,
 * creditors, ClieOp, Journaal and, when open, the general account-number list.
 * ConversiebestandAanmaken writes the request file and ConversiebestandInlezen takes IBAN and BIC
 * from the answer file. IBANsVerwerken copies them back into the source tables. Each step first
 * calls AanvraagbestandAfronden, which places or removes a request file a stopped run left
 * waiting.
 */
#include "banking/DataConversieIBAN.h"

#include "banking/BankafschriftenInlezen.h"
#include "banking/DataBankafschriften.h"
#include "banking/OmschrijvingOntleden.h"
#include "banking/WachtendBestand.h"
#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

// The module's single instance, kept in a function-local static: empty until
// DataConversieIBANAanmaken, and reset by DataConversieIBANOpruimen.
std::unique_ptr<TDataConversieIBAN> &instantie()
{
    static std::unique_ptr<TDataConversieIBAN> d;
    return d;
}

// Binds a number as a 64-bit value, so a ten-digit account number above the int range keeps its
// value as a query parameter.
QVariant getal(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

// Every query of this file runs on the Kalvor connection of StandJet, which holds the open
// bookkeeping.
Verbinding &db()
{
    return StandJet().DAODatabaseKalvor;
}

// Exclusive upper bound of a number that can go into a request line, so only 1 to 9999999999 is
// written.
constexpr qint64 TienCijfers = 10000000000LL;
// Refused answer lines listed in the step's message; the rest are counted.
constexpr int MaximumGetoond = 100;
// 16 MiB, that is 16,777,216 bytes; the size check and its message both shift by 20 to get whole
// MB.
constexpr qint64 MaximumAntwoordbestand = 16 << 20;

// What a refusal quotes of a field: 80 characters at most, control characters as '?'.
QString aanhalen(const QString &veld)
{
    // The field is cut to 80 characters before control characters are replaced, so a long field is
    // never quoted whole.
    QString t = veld.left(80);
    for (QChar &c : t) {
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return t;
}

// A file the step could not use: the cause in Dutch for the user, the system's words
// in the log beside it.
[[noreturn]] void bestandsfout(const QFileDevice &f, const QString &bestand, Handeling handeling)
{
    // The log line is written before the throw, so the system's words are kept whatever the caller
    // does with the exception.
    const Foutvertaling fout = VertaalBestandsfout(f, Onderwerp::bestand(bestand), handeling);
    SchrijfLogboek(fout.logtekst());
    throw EInOutError(fout.tekst);
}

// A system call on the step's file that failed: the same, from its errno.
[[noreturn]] void systeemfout(int fout, const QString &bestand, Handeling handeling)
{
    const Foutvertaling f = VertaalSysteemfout(fout, Onderwerp::bestand(bestand), handeling);
    SchrijfLogboek(f.logtekst());
    throw EInOutError(f.tekst);
}

// The request files waiting beside the bookkeeping (WachtendBestand.h). They carry no mark
// of their own: the step's code says whether the run that made them committed.
const QRegularExpression WachtendeAanvragen(QStringLiteral("^(SEPA_\\d{6}_\\d{8}_\\d{4}\\.csv)$"));

// A run's exception is told, not swallowed; also when the log cannot be written (the
// disk that failed the step may hold the bookkeeping).
bool mislukt(const QString &stap, const std::exception &e)
{
    // Returns false so a caller can assign the result straight to its success flag.
    MeldingEnLogboek(stap + QStringLiteral(" afgebroken: ") + FoutOorzaak(e));
    return false;
}

} // namespace

// Throws EDAOError when DataConversieIBANAanmaken has not run, or after DataConversieIBANOpruimen.
TDataConversieIBAN &DataConversieIBAN()
{
    if (!instantie())
        throw EDAOError(QStringLiteral("De module conversie IBAN is niet aangemaakt"));
    return *instantie();
}

bool DataConversieIBANBestaat()
{
    return bool(instantie());
}

void DataConversieIBANAanmaken()
{
    // A second call keeps the instance that already exists.
    if (!instantie())
        instantie() = std::make_unique<TDataConversieIBAN>();
}

void DataConversieIBANOpruimen()
{
    instantie().reset();
}

// Trims the line, splits it on ';' and keeps at most the first 100 fields: a line with 150
// separators has 151 fields and returns 100.
QStringList AntwoordRegelSplitsen(const QString &regel)
{
    QStringList velden = TrimSpaties(regel).split(u';');
    while (velden.size() > 100)
        velden.removeLast();
    return velden;
}

AntwoordRegel AntwoordRegelLezen(const QString &regel)
{
    AntwoordRegel a;
    // Field 0 is the old number, 1 the IBAN, 2 the BIC and 3 the reference; the reference is set
    // before any check, so a refused line still carries it.
    const QStringList v = AntwoordRegelSplitsen(regel);
    if (v.size() < 4) {
        a.fout = QStringLiteral("minder dan vier velden");
        return a;
    }
    a.kenmerk = v[3];
    // A number as the request wrote it: digits only, so one too long or with a fraction
    // is never read as another number.
    const QString nummer = TrimSpaties(v[0]);
    QStringView cijfers(nummer);
    // Leading zeros are stripped but one digit is always kept: "0000012345" becomes "12345" and
    // "000" becomes "0", which gives 0 and is refused.
    while (cijfers.size() > 1 && cijfers.front() == u'0')
        cijfers = cijfers.mid(1);
    const bool alleenCijfers =
        !cijfers.isEmpty() && std::all_of(cijfers.begin(), cijfers.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The ten-digit limit is applied after stripping, so toLongLong cannot overflow: "00123456789"
    // has nine digits and is read, "12345678901" has eleven and gives 0.
    a.rekening = alleenCijfers && cijfers.size() <= 10 ? cijfers.toLongLong() : 0;
    if (a.rekening < 1) {
        a.fout = QStringLiteral("rekeningnummer '%1' is geen rekeningnummer (1 tot en met 9999999999)").arg(aanhalen(v[0]));
        return a;
    }
    // The IBAN is upper-cased before it is checked and stored; the BIC is kept as given. Only the
    // first failing check is reported, the IBAN before the BIC.
    a.iban = v[1].toUpper();
    a.bic = v[2];
    if (!IBANGeldig(a.iban))
        a.fout = QStringLiteral("IBAN '%1' is ongeldig").arg(aanhalen(v[1]));
    else if (!BICGeldig(a.bic))
        a.fout = QStringLiteral("BIC '%1' is ongeldig").arg(aanhalen(v[2]));
    return a;
}

// Only Bankrekening, IBAN and BIC can be edited in the grid; the counts, specification and source
// fields stay read-only. A column past veldAantal keeps the base class's flags.
Qt::ItemFlags ConversieIBANTabel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Tabel::flags(index);
    if (index.isValid() && index.column() < veldAantal()) {
        const QString &veld = kolom(index.column()).naam;
        if (veld != u"Bankrekening" && veld != u"IBAN" && veld != u"BIC")
            f &= ~Qt::ItemIsEditable;
    }
    return f;
}

// The table is opened on the bookkeeping's connection and sorted by Bankrekening. voorPost checks
// every post, and recordNaam names a row "Bankrekening <number>" in messages.
TDataConversieIBAN::TDataConversieIBAN() : QueryConversieIBAN(BoekhoudingTabelDef("ConversieIBAN"))
{
    QueryConversieIBAN.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    QueryConversieIBAN.setVolgorde({QStringLiteral("Bankrekening")});
    // The cells the grid shows editable take what is typed without "Wijzigen" first.
    QueryConversieIBAN.autoEdit = true;
    QueryConversieIBAN.voorPost = [this](Tabel &t) { return voorPost(t); };
    QueryConversieIBAN.recordNaam = [](const Tabel &t) { return QStringLiteral("Bankrekening ") + t.tekst(QStringLiteral("Bankrekening")); };
}

void TDataConversieIBAN::OpenConversieIBAN(bool alleenLeeg)
{
    // Any pending edit is dropped, not posted, before the table is reopened with a new filter.
    QueryConversieIBAN.cancel();
    QueryConversieIBAN.close();
    // alleenLeeg shows only rows still without an IBAN, where the field is NULL or empty.
    QueryConversieIBAN.setFilter(alleenLeeg ? QStringLiteral("IBAN IS NULL OR IBAN = ''") : QString());
    try {
        QueryConversieIBAN.open();
    } catch (const Exception &) {
        // A bookkeeping without the table shows an empty grid.
    }
}

void TDataConversieIBAN::SluitConversieIBAN()
{
    QueryConversieIBAN.cancel();
    QueryConversieIBAN.close();
}

// Gathers every failure into one message, with parts separated by "; ", and refuses the post if
// there is any. The duplicate check excludes the row's own rowid; a new row has no rowid yet, so 0
// is used and compared against every row.
bool TDataConversieIBAN::voorPost(Tabel &t)
{
    QString f;
    const qint64 rekening = t.geheel(QStringLiteral("Bankrekening"));
    if (rekening < 1) {
        f += QStringLiteral("Bankrekening mag niet nul zijn; ");
    } else if (!ElfproefRekening(double(rekening))) {
        f += QStringLiteral("Bankrekening voldoet niet aan elfproef; ");
    } else {
        const bool nieuw = t.staat() == Dataset::Staat::Toevoegen;
        const qint64 eigen = nieuw ? 0 : t.rowid();
        const bool anderAanwezig = db().waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ConversieIBAN "
                                                              "WHERE Bankrekening = ? AND rowid <> ?)"),
                                               {getal(rekening), getal(eigen)})
                                       .toBool();
        if (anderAanwezig)
            f += QStringLiteral("Bankrekening reeds aanwezig; ");
    }
    // IBAN and BIC may stay empty; they are checked only when filled.
    const QString iban = t.tekst(QStringLiteral("IBAN"));
    if (!iban.isEmpty() && !IBANGeldig(iban))
        f += QStringLiteral("IBAN is ongeldig; ");
    const QString bic = t.tekst(QStringLiteral("BIC"));
    if (!bic.isEmpty() && !BICGeldig(bic))
        f += QStringLiteral("BIC is ongeldig; ");
    if (f.isEmpty())
        return true;
    ToonMelding(f);
    return false;
}

// The step code read from the control record; this file sets it to 1, 2, 3 and 4 as the steps
// finish.
int TDataConversieIBAN::CodeConversieIBAN()
{
    return Controlewaarde(QStringLiteral("CodeConversieIBAN")).toInt();
}

// Posts through the open control dataset so that its open view sees the new value. When that
// dataset is closed or empty, or the post is refused, the field is set by an UPDATE without WHERE,
// which reaches every control row.
void TDataConversieIBAN::zetCode(int code)
{
    Tabel &ctr = StandJet().TableACtr;
    if (ctr.isOpen() && !ctr.isLeeg()) {
        ctr.first();
        ctr.edit();
        ctr.zet(QStringLiteral("CodeConversieIBAN"), code);
        if (ctr.post())
            return;
        ctr.cancel();
    }
    db().voerUit(QStringLiteral("UPDATE Controlebestand SET CodeConversieIBAN = ?"), {code});
}

// The administration number through GetalMetNullen(…, 6). It starts each request line's reference
// and the file name, and the first six characters of an answer's reference are compared with it.
QString TDataConversieIBAN::administratie() const
{
    return GetalMetNullen(Controlewaarde(QStringLiteral("Administratienummer")).toLongLong(), 6);
}

// Adds a row for the number when it has none and records where it was found. A caller passes at
// most one of dagboek, debiteur and crediteur as non-zero. That field is set to the latest such
// place, and its count rises only when the specification is new. Example: debtor 12 with the same
// number as bank and giro account. The first call adds "Debiteur 12" and raises AantalDebiteuren
// by 1; the second call finds it and only sets Debiteur again.
void TDataConversieIBAN::VerzamelRekeningnummer(qint64 rekening, int dagboek, qint64 debiteur, qint64 crediteur,
                                                bool clieOp, bool journaal, const QString &specificatie)
{
    // Zero or negative means no number, so nothing is stored.
    if (rekening <= 0)
        return;
    QSqlQuery q = db().voerUit(QStringLiteral("SELECT rowid, Specificatie, AantalDagboeken, AantalDebiteuren, "
                                              "AantalCrediteuren FROM ConversieIBAN WHERE Bankrekening = ?"),
                               {getal(rekening)});
    qint64 rowid = 0;
    QStringList delen;
    qint64 aantal[3] = {0, 0, 0};
    if (q.next()) {
        rowid = q.value(0).toLongLong();
        const QString specificatie = q.value(1).toString();
        if (!specificatie.isEmpty())
            delen = specificatie.split(QStringLiteral("; "));
        for (int i = 0; i < 3; ++i)
            aantal[i] = q.value(2 + i).toLongLong();
    }
    // The SELECT is released before the INSERT or UPDATE on the same connection.
    q.finish();
    if (rowid == 0) {
        // lastInsertId gives the rowid of the new row, which the UPDATE below uses.
        rowid = db().voerUit(QStringLiteral("INSERT INTO ConversieIBAN (Bankrekening) VALUES (?)"), {getal(rekening)})
                    .lastInsertId()
                    .toLongLong();
        ++AantalToegevoegd;
    }
    // A place is counted once, however often it holds the number.
    const bool nieuwePlaats = !specificatie.isEmpty() && !delen.contains(specificatie);
    QStringList zetten;
    QVariantList waarden;
    const auto zet = [&](const char *veld, const QVariant &w) {
        zetten << QString::fromLatin1(veld) + QStringLiteral(" = ?");
        waarden << w;
    };
    if (dagboek != 0) {
        zet("Dagboek", dagboek);
        zet("AantalDagboeken", getal(aantal[0] + (nieuwePlaats ? 1 : 0)));
    }
    if (debiteur != 0) {
        zet("Debiteur", getal(debiteur));
        zet("AantalDebiteuren", getal(aantal[1] + (nieuwePlaats ? 1 : 0)));
    }
    if (crediteur != 0) {
        zet("Crediteur", getal(crediteur));
        zet("AantalCrediteuren", getal(aantal[2] + (nieuwePlaats ? 1 : 0)));
    }
    if (clieOp)
        zet("ClieOp", 1);
    if (journaal)
        zet("Journaal", 1);
    if (nieuwePlaats) {
        delen << specificatie;
        zet("Specificatie", delen.join(QStringLiteral("; ")).left(255));
    }
    // Nothing to set, for example when own accounts are collected a second time, so no UPDATE is
    // run.
    if (zetten.isEmpty())
        return;
    waarden << getal(rowid);
    db().voerUit(QStringLiteral("UPDATE ConversieIBAN SET ") + zetten.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                 waarden);
}

// Collects every source in one transaction. The question whether to clear existing rows is asked
// inside the try; without clearing, existing rows are kept and added to. Returns true only when at
// least one new number was added and the run committed.
bool TDataConversieIBAN::RekeningnummersVerzamelen(Voortgang *voortgang)
{
    // A silent Voortgang stands in when the caller passes none, so the code below needs no null
    // checks.
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;
    AantalToegevoegd = 0;
    AanvraagbestandAfronden();
    // Whether the grid was open before the run; it is refreshed afterwards only when rows were
    // added.
    const bool grid = QueryConversieIBAN.isOpen();
    bool gelukt = true;
    try {
        const bool leegmaken = VraagOkAnnuleren(QStringLiteral("Wilt u eventuele bestaande gegevens verwijderen?"));
        Transactie t(db());
        if (leegmaken)
            db().voerUit(QStringLiteral("DELETE FROM ConversieIBAN"));
        // Own accounts first.
        {
            // Only the first row of FactuurControlebestand holds the own bank and giro numbers.
            // Both are read before finish releases the query.
            QSqlQuery q = db().voerUit(QStringLiteral("SELECT NRekening, GRekening FROM FactuurControlebestand ORDER BY rowid LIMIT 1"));
            if (q.next()) {
                const qint64 n = q.value(0).toLongLong();
                const qint64 g = q.value(1).toLongLong();
                q.finish();
                VerzamelRekeningnummer(n, 0, 0, 0, false, false, QStringLiteral("Eigen bankrekening"));
                VerzamelRekeningnummer(g, 0, 0, 0, false, false, QStringLiteral("Eigen G-rekening"));
            }
        }
        // Reads every row into memory first, because VerzamelRekeningnummer runs its own queries
        // on the same connection while the rows are walked.
        const auto lees = [](const QString &sql) {
            QList<QVariantList> rijen;
            QSqlQuery q = db().voerUit(sql);
            const int kolommen = q.record().count();
            while (q.next()) {
                QVariantList r;
                for (int i = 0; i < kolommen; ++i)
                    r << q.value(i);
                rijen << r;
            }
            return rijen;
        };
        // Sets the status text and moves the progress bar once for each row.
        const auto doorloop = [&](const QString &status, const QList<QVariantList> &rijen,
                                  const std::function<void(const QVariantList &)> &rij) {
            vg.status(QStringLiteral("Verzamelen rekeningnummers: ") + status);
            vg.positie(0, int(rijen.size()));
            int n = 0;
            for (const QVariantList &r : rijen) {
                rij(r);
                vg.positie(++n, int(rijen.size()));
            }
        };
        doorloop(QStringLiteral("Dagboeken"), lees(QStringLiteral("SELECT Nummer, Rekeningnummer FROM Dagboeken ORDER BY Nummer")),
                 [this](const QVariantList &r) {
                     VerzamelRekeningnummer(r[1].toLongLong(), r[0].toInt(), 0, 0, false, false,
                                            QStringLiteral("Dagboek ") + r[0].toString());
                 });
        doorloop(QStringLiteral("Debiteuren"),
                 lees(QStringLiteral("SELECT Nummer, Bankrekening, Postbankrekening FROM Debiteuren ORDER BY Nummer")),
                 [this](const QVariantList &r) {
                     const QString specificatie = QStringLiteral("Debiteur ") + r[0].toString();
                     for (int i : {1, 2})
                         VerzamelRekeningnummer(r[i].toLongLong(), 0, r[0].toLongLong(), 0, false, false, specificatie);
                 });
        doorloop(QStringLiteral("Crediteuren"),
                 lees(QStringLiteral("SELECT Nummer, Bankrekening, Postbankrekening, GRekening FROM Crediteuren ORDER BY Nummer")),
                 [this](const QVariantList &r) {
                     const QString specificatie = QStringLiteral("Crediteur ") + r[0].toString();
                     for (int i : {1, 2, 3})
                         VerzamelRekeningnummer(r[i].toLongLong(), 0, 0, r[0].toLongLong(), false, false, specificatie);
                 });
        // Each number once: the row it makes is the same however often it occurs.
        doorloop(QStringLiteral("ClieOp"),
                 lees(QStringLiteral("SELECT DISTINCT Rekeningnummer FROM ClieOp WHERE Rekeningnummer > 0 ORDER BY Rekeningnummer")),
                 [this](const QVariantList &r) {
                     VerzamelRekeningnummer(r[0].toLongLong(), 0, 0, 0, true, false, QStringLiteral("ClieOp"));
                 });
        doorloop(QStringLiteral("Journaal"),
                 lees(QStringLiteral("SELECT DISTINCT Rekeningnummer FROM Journaal WHERE Rekeningnummer > 0 ORDER BY Rekeningnummer")),
                 [this](const QVariantList &r) {
                     VerzamelRekeningnummer(r[0].toLongLong(), 0, 0, 0, false, true, QStringLiteral("Journaal"));
                 });
        // The general list is read only when the bank-statement database is open. Its rows come
        // from that database's own connection and are stored in ConversieIBAN of the bookkeeping.
        if (Hoofdscherm().BankafschriftenOpen && DataBankafschriftenBestaat() && DataBankafschriften().isOpen()) {
            QList<QVariantList> rijen;
            QSqlQuery q = DataBankafschriften().DAODatabaseBankafschriften.voerUit(
                QStringLiteral("SELECT Rekeningnummer FROM RekeningnummersAlgemeen ORDER BY Rekeningnummer"));
            while (q.next())
                rijen << QVariantList{q.value(0)};
            doorloop(QStringLiteral("Rekeningnummers algemeen"), rijen, [this](const QVariantList &r) {
                VerzamelRekeningnummer(r[0].toLongLong(), 0, 0, 0, false, false, QStringLiteral("Rekeningnummers algemeen"));
            });
        }
        // The commit comes before zetCode(1), so step 1 is marked only when the collected rows
        // were committed.
        t.commit();
        zetCode(1);
    } catch (const std::exception &e) {
        gelukt = mislukt(QStringLiteral("Verzamelen rekeningnummers"), e);
        // The rows counted were not committed, so the counter is reset: the grid is not refreshed
        // and the message says nothing was added.
        AantalToegevoegd = 0;
    }
    if (grid && AantalToegevoegd > 0)
        QueryConversieIBAN.ververs();
    vg.status(QStringLiteral("Rekeningnummers zijn verzameld"));
    const bool toegevoegd = gelukt && AantalToegevoegd > 0;
    ToonMelding(toegevoegd ? QStringLiteral("Rekeningnummers zijn verzameld")
                           : QStringLiteral("Er zijn geen rekeningnummers toegevoegd"));
    return toegevoegd;
}

// Looks at the request files left under a waiting name. With the step at 2 each is moved to its
// final name; otherwise each is removed. Returns the names placed. When the write lock cannot be
// had, only a log line is written and the files wait for the next call.
QStringList TDataConversieIBAN::AanvraagbestandAfronden()
{
    const QList<WachtendBestand> wachtend = WachtendeBestanden(WachtendeAanvragen);
    if (wachtend.isEmpty())
        return {};
    QStringList geplaatst;
    try {
        // With the write lock no step 2 of this bookkeeping is between making its file
        // and its commit, so the step read now is the last word on the files waiting.
        Transactie t(db(), Transactie::Slot::Schrijven);
        const bool gemaakt = CodeConversieIBAN() == 2;
        for (const WachtendBestand &w : wachtend) {
            QString fout;
            if (!gemaakt) {
                // The step never committed: nothing says the file was made.
                QFile::remove(w.Pad);
            } else if (!VervangBestand(w.Pad, w.Doel, &fout)) {
                // A file that could not be placed is only logged and left out of the result.
                SchrijfLogboek(VertaalSysteemtekst(fout, Onderwerp::bestand(w.Doel), Handeling::Schrijven).logtekst());
            } else {
                SchrijfLogboek(QStringLiteral("Bestand %1 is alsnog aangemaakt").arg(QDir::toNativeSeparators(w.Doel)));
                geplaatst << w.Doel;
            }
        }
        t.commit();
    } catch (const Exception &e) {
        // Another workstation holds the bookkeeping: what still waits is done next time.
        SchrijfLogboek(QStringLiteral("Aanvraagbestand afronden: ") + e.logtekst());
    }
    // The messages come after the try, so they are shown once the write lock has been released.
    for (const QString &bestand : std::as_const(geplaatst))
        ToonMelding(QStringLiteral("Bestand %1 is alsnog aangemaakt").arg(QDir::toNativeSeparators(bestand)));
    return geplaatst;
}

// Writes one line per number in ConversieIBAN, each as the number, ';', the administration number,
// '-', and the line's six-place sequence number. Example: numbers 1234567 and 9876543210 give
// sequence numbers 1 and 2. Returns true only when the file stands under its final name.
bool TDataConversieIBAN::ConversiebestandAanmaken(Voortgang *voortgang, const QDateTime &nu)
{
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;
    bool geschreven = false;
    m_laatsteBestand.clear();
    AanvraagbestandAfronden();
    QString wachtend; // the file under its waiting name, once it stands there whole
    bool vastgelegd = false;
    try {
        vg.status(QStringLiteral("Aanmaken bestand"));
        const QString admin = administratie();
        QStringList regels;
        QSqlQuery q = db().voerUit(QStringLiteral("SELECT Bankrekening FROM ConversieIBAN ORDER BY Bankrekening"));
        while (q.next()) {
            const qint64 rekening = q.value(0).toLongLong();
            // Numbers outside 1 to 9999999999 are skipped and take no sequence number, because the
            // sequence comes from the lines already written.
            if (rekening <= 0 || rekening >= TienCijfers)
                continue;
            regels << QStringLiteral("%1;%2-%3").arg(rekening).arg(admin, GetalMetNullen(regels.size() + 1, 6));
        }
        q.finish();
        // With no number to request, the step is marked 2 without a file, and the run reports that
        // no file was made.
        if (regels.isEmpty()) {
            zetCode(2);
        } else {
            // The file and the step's mark are one unit: the file is written whole under
            // its waiting name, the mark and the log line are committed, and only then does
            // the file get its name. A run stopped in between leaves the file waiting, and
            // the next one places it (the step stands at 2) or removes it; so a retry never
            // leaves a second request file.
            const QString map = QFileInfo(Hoofdscherm().HuidigeBoekhouding).absolutePath();
            // The file goes into the bookkeeping's folder and is named after the administration
            // number and nu to the minute.
            const QString bestand = map + QStringLiteral("/SEPA_") + admin + u'_' + nu.toString(QStringLiteral("yyyyMMdd"))
                + u'_' + nu.toString(QStringLiteral("HHmm")) + QStringLiteral(".csv");
            const QString tekst = QStringLiteral("Bestand ") + QDir::toNativeSeparators(bestand) + QStringLiteral(" is aangemaakt");
            // What stands in the way of the name is found before anything is committed.
            if (QFileInfo(bestand).isDir())
                systeemfout(EISDIR, bestand, Handeling::Schrijven);
            // Step 2 is set by a plain UPDATE inside the write transaction, not by zetCode, so it
            // is committed together with the log line.
            Transactie t(db(), Transactie::Slot::Schrijven);
            db().voerUit(QStringLiteral("UPDATE Controlebestand SET CodeConversieIBAN = 2"));
            SchrijfLogboek(tekst);
            {
                const QString wacht = Wachtnaam(bestand);
                TijdelijkBestand uit(wacht);
                if (!uit.isGemaakt())
                    systeemfout(uit.foutcode(), bestand, Handeling::Schrijven);
                // Latin-1 text with CRLF after every line, the last one included.
                const QByteArray inhoud = (regels.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
                if (!uit.schrijf(inhoud.constData(), inhoud.size()) || !uit.plaatsNieuw())
                    systeemfout(uit.foutcode(), bestand, Handeling::Schrijven);
                wachtend = wacht;
            }
            t.commit();
            vastgelegd = true;
            JournaalCursorsVernieuwen();
            vg.status(tekst);
            QString fout;
            // Placing can fail after the commit. The exception then reaches the catch with
            // vastgelegd set, so the waiting file stays and the next AanvraagbestandAfronden
            // places it.
            if (!VervangBestand(wachtend, bestand, &fout))
                throw EInOutError(VertaalSysteemtekst(fout, Onderwerp::bestand(bestand), Handeling::Schrijven));
            // m_laatsteBestand is set only once the file stands under its final name.
            m_laatsteBestand = bestand;
            geschreven = true;
        }
    } catch (const std::exception &e) {
        // Unless its step was committed, a file that waits goes; one that was, is placed
        // by the next step.
        if (!wachtend.isEmpty() && !vastgelegd)
            QFile::remove(wachtend);
        mislukt(QStringLiteral("Aanmaken bestand"), e);
        geschreven = false;
    }
    ToonMelding(geschreven ? QStringLiteral("Bestand is aangemaakt") : QStringLiteral("Er is geen bestand aangemaakt"));
    return geschreven;
}

// Reads an answer file in stages: size, shape, the header's administration number, then each line.
// A line can be refused for its form, its reference, an unrequested number or an IBAN that does
// not match the number; a number with conflicting answers is refused whole. Returns true when at
// least one line was taken over and committed.
bool TDataConversieIBAN::ConversiebestandInlezen(const QString &bestand, Voortgang *voortgang)
{
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;
    m_geweigerd.clear();
    AanvraagbestandAfronden();
    // An empty path or one that is not a file returns false without a message.
    if (bestand.isEmpty() || !QFileInfo(bestand).isFile())
        return false;
    const QString naam = QDir::toNativeSeparators(bestand);
    try {
        SchrijfLogboek(QStringLiteral("Inlezen ") + naam);
        vg.status(QStringLiteral("Inlezen bestand"));
        QFile f(bestand);
        if (!f.open(QIODevice::ReadOnly))
            bestandsfout(f, bestand, Handeling::Lezen);
        // The answer for 200,000 numbers is some 14 MB; a larger file is no answer, and
        // reading it whole could take all memory.
        if (f.size() > MaximumAntwoordbestand) {
            MeldingEnLogboek(QStringLiteral("Antwoordbestand %1 is te groot (%2 MB); een antwoordbestand is hooguit %3 MB")
                                 .arg(naam)
                                 .arg((f.size() + (1 << 20) - 1) >> 20)
                                 .arg(MaximumAntwoordbestand >> 20));
            return false;
        }
        QStringList regels;
        QList<int> nummers;
        // Blank lines are dropped, but the 1-based line numbers of those kept go into nummers for
        // the messages: text, blank, text gives 1 and 3.
        const QStringList alle = AfschriftBestandRegels(f.readAll());
        for (int i = 0; i < alle.size(); ++i) {
            if (!TrimSpaties(alle[i]).isEmpty()) {
                regels << alle[i];
                nummers << i + 1;
            }
        }
        const QString admin = administratie();
        QList<AntwoordRegel> antwoorden;
        antwoorden.reserve(regels.size());
        for (const QString &r : std::as_const(regels))
            antwoorden << AntwoordRegelLezen(r);

        // A file without one answer in the service's form (empty, binary, UTF-16,
        // another separator) is not an answer file: nothing of it is said line by line.
        if (std::none_of(antwoorden.cbegin(), antwoorden.cend(), [](const AntwoordRegel &a) { return a.fout.isEmpty(); })) {
            MeldingEnLogboek(QStringLiteral("Antwoordbestand bevat geen geldige regels (%1)").arg(naam));
            return false;
        }
        // The administration number is taken from the first non-blank line, even if that line
        // itself is refused; such a line exists because at least one line is valid.
        const QString kop = AntwoordRegelSplitsen(regels.first()).value(3).left(6);
        if (kop != admin) {
            MeldingEnLogboek(QStringLiteral("Administratienummer is niet correct (") + aanhalen(kop) + u')');
            return false;
        }

        vg.status(QStringLiteral("Verwerken regels"));
        QSet<qint64> aangevraagd;
        {
            // Every number in ConversieIBAN counts as requested, whether or not it already has an
            // IBAN.
            QSqlQuery q = db().voerUit(QStringLiteral("SELECT Bankrekening FROM ConversieIBAN"));
            while (q.next())
                aangevraagd.insert(q.value(0).toLongLong());
        }
        QList<std::pair<int, QString>> geweigerd;
        // The answers per number: one number with two different answers gets neither.
        QMap<qint64, QList<int>> perRekening;
        for (int i = 0; i < antwoorden.size(); ++i) {
            vg.positie(i + 1, int(antwoorden.size()));
            const AntwoordRegel &a = antwoorden[i];
            // A refusal records the line's number in the file, not its place among the non-blank
            // lines.
            const auto weiger = [&](const QString &reden) { geweigerd.append({nummers[i], reden}); };
            if (!a.fout.isEmpty()) {
                weiger(a.fout);
                continue;
            }
            if (a.kenmerk.left(6) != admin) {
                weiger(QStringLiteral("kenmerk '%1' hoort niet bij deze administratie").arg(aanhalen(a.kenmerk)));
                continue;
            }
            if (!aangevraagd.contains(a.rekening)) {
                weiger(QStringLiteral("rekeningnummer %1 is niet aangevraagd").arg(a.rekening));
                continue;
            }
            // An empty IBAN is neither refused nor taken over.
            if (a.iban.isEmpty())
                continue; // the service found no IBAN for this number
            // Every old number is a Dutch one: its IBAN holds it as characters 9 to 18.
            if (!a.iban.startsWith(QLatin1String("NL"))) {
                weiger(QStringLiteral("IBAN '%1' is geen Nederlandse IBAN voor rekeningnummer %2").arg(a.iban).arg(a.rekening));
                continue;
            }
            // mid(8) skips "NL", the two check digits and the four-character bank code. For
            // 1234567 the rest must read "0001234567".
            if (a.iban.mid(8) != QStringLiteral("%1").arg(a.rekening, 10, 10, QChar(u'0'))) {
                weiger(QStringLiteral("IBAN '%1' hoort niet bij rekeningnummer %2").arg(a.iban).arg(a.rekening));
                continue;
            }
            perRekening[a.rekening] << i;
        }
        QList<int> verwerken;
        for (auto it = perRekening.cbegin(); it != perRekening.cend(); ++it) {
            const AntwoordRegel &eerste = antwoorden[it.value().first()];
            // Lines for one number that all agree are kept as one; the first is used.
            const bool eensgezind = std::all_of(it.value().cbegin(), it.value().cend(), [&](int i) {
                return antwoorden[i].iban == eerste.iban && antwoorden[i].bic == eerste.bic;
            });
            if (eensgezind) {
                verwerken << it.value().first();
                continue;
            }
            for (int i : it.value())
                geweigerd.append({nummers[i], QStringLiteral("rekeningnummer %1 heeft meer dan één antwoord (IBAN '%2', BIC '%3'); "
                                                             "geen ervan is verwerkt")
                                                  .arg(it.key())
                                                  .arg(antwoorden[i].iban, antwoorden[i].bic)});
        }
        // Refusals are sorted by line number and then by reason, so a number's conflict lines fall
        // in among the others.
        std::sort(geweigerd.begin(), geweigerd.end());
        for (const auto &[regel, reden] : std::as_const(geweigerd))
            m_geweigerd << QStringLiteral("regel %1: %2").arg(regel).arg(reden);
        // With nothing to take over, the step code stays as it is and the refusals are shown as
        // the reason.
        if (verwerken.isEmpty()) {
            // Nothing to take over: the step is not done.
            const QString kop = QStringLiteral("Geen regel van het antwoordbestand %1 is overgenomen").arg(naam);
            SchrijfLogboek(kop);
            ToonMelding(kop + QStringLiteral(":\n") + geweigerdeLijst());
            return false;
        }

        // Each IBAN and BIC is written to the row with its number in one write transaction; step 3
        // is marked after the commit.
        Transactie t(db(), Transactie::Slot::Schrijven);
        for (int i : std::as_const(verwerken))
            db().voerUit(QStringLiteral("UPDATE ConversieIBAN SET IBAN = ?, BIC = ? WHERE Bankrekening = ?"),
                         {antwoorden[i].iban, antwoorden[i].bic, getal(antwoorden[i].rekening)});
        t.commit();
        zetCode(3);
        vg.status(QStringLiteral("Bestand ") + naam + QStringLiteral(" is ingelezen"));
        if (QueryConversieIBAN.isOpen())
            QueryConversieIBAN.ververs();
    } catch (const std::exception &e) {
        return mislukt(QStringLiteral("Inlezen bestand"), e);
    }
    // Refused lines are also listed after a successful run.
    if (!m_geweigerd.isEmpty())
        ToonMelding(QStringLiteral("Niet verwerkte regels van het antwoordbestand:\n") + geweigerdeLijst());
    return true;
}

// Lists at most 100 refusals and counts the rest: 130 refusals show 100 lines and "en nog 30
// regels".
QString TDataConversieIBAN::geweigerdeLijst() const
{
    return m_geweigerd.mid(0, MaximumGetoond).join(u'\n')
        + (m_geweigerd.size() > MaximumGetoond ? QStringLiteral("\nen nog %1 regels").arg(m_geweigerd.size() - MaximumGetoond)
                                               : QString());
}

// Writes the IBAN and BIC held for the number into the current row of the table. Returns true when
// there is nothing to write: no number, no row for it, or no IBAN yet. An empty BIC leaves the
// row's BIC as it is. Returns false only when the table refuses the post, after cancelling the
// edit.
bool TDataConversieIBAN::SchrijfIBANTerug(Tabel &tabel, const QString &ibanVeld, const QString &bicVeld, qint64 rekening)
{
    if (rekening <= 0)
        return true;
    QSqlQuery q = db().voerUit(QStringLiteral("SELECT IBAN, BIC FROM ConversieIBAN WHERE Bankrekening = ?"), {getal(rekening)});
    if (!q.next())
        return true;
    const QString iban = q.value(0).toString();
    const QString bic = q.value(1).toString();
    q.finish();
    if (iban.isEmpty())
        return true;
    tabel.edit();
    tabel.zet(ibanVeld, iban);
    if (!bic.isEmpty())
        tabel.zet(bicVeld, bic);
    if (tabel.post())
        return true;
    tabel.cancel();
    return false;
}

// Writes IBANs back in a fixed order: invoice control record, day books, debtors, creditors,
// ClieOp, Journaal, then the general list. A row refused by its table's checks stops the run with
// EAbort, and step 4 is not marked. Rows posted before the refusal keep their new values.
bool TDataConversieIBAN::IBANsVerwerken(Voortgang *voortgang)
{
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;
    bool gelukt = false;
    AanvraagbestandAfronden();
    try {
        // Opens the table when it is closed and calls rij on each row in turn. An empty status
        // leaves the progress text as it was.
        const auto doorloop = [&](const QString &status, Tabel &t, const std::function<bool(Tabel &)> &rij) {
            if (!status.isEmpty())
                vg.status(QStringLiteral("Verwerken IBAN: ") + status);
            if (!t.isOpen())
                t.open();
            const int aantal = t.aantal();
            int n = 0;
            for (t.first(); !t.eof(); t.next()) {
                vg.positie(++n, aantal);
                if (!rij(t))
                    throw EAbort(QStringLiteral("Geweigerd door de controle van %1").arg(t.naam()));
            }
        };
        const auto terug = [this](Tabel &t, const char *iban, const char *bic, const char *rekening) {
            return SchrijfIBANTerug(t, QString::fromLatin1(iban), QString::fromLatin1(bic),
                                    t.geheel(QString::fromLatin1(rekening)));
        };
        // Both the own bank account and the giro account of the invoice control record get their
        // IBAN; the giro account is skipped when the first post fails.
        doorloop(QString(), StandFac().TableFCtr, [&](Tabel &t) {
            return terug(t, "NIBAN", "NBIC", "NRekening") && terug(t, "GIBAN", "GBIC", "GRekening");
        });
        doorloop(QStringLiteral("Dagboeken"), StandJet().TableADag,
                 [&](Tabel &t) { return terug(t, "IBAN", "BIC", "Rekeningnummer"); });
        // A relation's old bank account first; its giro account only while it has no IBAN yet.
        const auto relatie = [&](Tabel &t) {
            if (!terug(t, "IBAN", "BIC", "Bankrekening"))
                return false;
            // After the first write, the row's IBAN field shows whether the bank account gave one.
            return !t.tekst(QStringLiteral("IBAN")).isEmpty() || terug(t, "IBAN", "BIC", "Postbankrekening");
        };
        doorloop(QStringLiteral("Debiteuren"), StandJet().TableADeb, relatie);
        doorloop(QStringLiteral("Crediteuren"), StandJet().TableACre, relatie);
        // ClieOp and Journaal are set by one UPDATE each, only on rows whose number has a
        // non-empty IBAN. NULLIF with COALESCE keeps the row's own BIC when the conversion BIC is
        // empty.
        for (const char *tabel : {"ClieOp", "Journaal"}) {
            vg.status(QStringLiteral("Verwerken IBAN: ") + QString::fromLatin1(tabel));
            db().voerUit(QStringLiteral("UPDATE %1 SET IBAN = (SELECT C.IBAN FROM ConversieIBAN C WHERE C.Bankrekening = %1.Rekeningnummer), "
                                        "BIC = COALESCE(NULLIF((SELECT C.BIC FROM ConversieIBAN C "
                                        "WHERE C.Bankrekening = %1.Rekeningnummer), ''), BIC) "
                                        "WHERE Rekeningnummer > 0 AND EXISTS(SELECT 1 FROM ConversieIBAN C "
                                        "WHERE C.Bankrekening = %1.Rekeningnummer AND COALESCE(C.IBAN, '') <> '')")
                             .arg(QString::fromLatin1(tabel)));
        }
        // The general list is reopened first, so it is walked in number order through its table
        // and its own post rules apply.
        if (Hoofdscherm().BankafschriftenOpen && DataBankafschriftenBestaat() && DataBankafschriften().isOpen()) {
            TDataBankafschriften &b = DataBankafschriften();
            b.RekeningnummersAlgemeenOpenen();
            doorloop(QStringLiteral("Rekeningnummers algemeen"), b.QueryRekeningnummersAlgemeen,
                     [&](Tabel &t) { return terug(t, "IBAN", "BIC", "Rekeningnummer"); });
        }
        zetCode(4);
        gelukt = true;
    } catch (const EAbort &) {
        gelukt = false;
    } catch (const std::exception &e) {
        gelukt = mislukt(QStringLiteral("Verwerken IBAN"), e);
    }
    // The journal cursors are refreshed whether the run succeeded or not, since rows written
    // before a failure stay.
    JournaalCursorsVernieuwen();
    vg.status(QStringLiteral("IBANs zijn verwerkt"));
    ToonMelding(gelukt ? QStringLiteral("IBANs zijn verwerkt")
                       : QStringLiteral("Er is een fout opgetreden bij het verwerken van de IBANs"));
    return gelukt;
}

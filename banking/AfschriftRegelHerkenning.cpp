/*
 * Proposes how to book a bank statement line, or a journal line still booked to the day book's
 * account for unknown lines, by trying sources in a fixed order in herken: the general list of
 * counter accounts, the latest journal line with that counter account, a relation owning the bank
 * account, the latest line of the same transaction type, and a relation's "BK:" tag. A debtor or
 * creditor result is then tied to an open invoice or moved to the relation's own ledger account.
 * Journal lookups are read once per key into Onthouden, and regelGeschreven adds the lines a run
 * writes, so later lines in the same run see earlier ones. OnbekendeRegelsHerkennen runs this over
 * a batch and rewrites the lines it can place.
 */
#include "banking/AfschriftRegelHerkenning.h"

#include "banking/DataBankafschriften.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "journal/JournaalBTW.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalOpzoeken.h"
#include "journal/JournaalRegel.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

#include <limits>

namespace {

// The tolerance for comparing amounts: binnenEenCent counts two amounts as equal only when they
// differ by less than this.
const Currency EenCent = Currency::fromCents(1);

// Strictly less than a cent, so 10,00 and 10,01, exactly one cent apart, do not match.
bool binnenEenCent(Currency a, Currency b)
{
    return (a - b).abs() < EenCent;
}

// Binds numbers as qlonglong so account and relation numbers keep all 64 bits.
QVariant getal(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

// laatsteRegel reads these columns by position: 0 to 6 fill Gevonden, 7 to 9 give the line's place
// in the order that Laatste::Regel::naDan repeats in memory.
const QString JournaalKolommen = QStringLiteral("SELECT SoortBoeking, GrbDebCre, Kostenplaats, Bedrag, BTWKode, BTWGrootboek, "
                                                "BTWBedrag, Referentiedatum, Regelnummer, rowid FROM Journaal ");
// Not a "G" line on the day book's account for unknown lines.
const QString NietOnbekend = QStringLiteral("NOT (COALESCE(SoortBoeking, '') = 'G' AND COALESCE(GrbDebCre, 0) = ?) ");
// laatsteRegel binds the same side to both placeholders, so only lines of that side are found; the
// descending order picks the newest one.
const QString LaatsteRegel = QStringLiteral("AND DebetCredit IN (?, ?) ORDER BY Referentiedatum DESC, Regelnummer DESC, "
                                            "rowid DESC LIMIT 1");

// Texts as the journal's columns compare them (NOCASE: ASCII letters without case).
QString zonderHoofdletters(const QString &tekst)
{
    // Only a to z are raised, so "Abc é" becomes "ABC é"; keys built with this match what the
    // NOCASE columns treat as equal.
    QString t = tekst;
    for (QChar &c : t) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return t;
}

// 0 for "D", 1 for "C", -1 for anything else.
int zijde(const QString &debetCredit)
{
    // No trimming: "d" gives 0, but "D " gives -1.
    const QString z = zonderHoofdletters(debetCredit);
    return z == u"D" ? 0 : z == u"C" ? 1 : -1;
}

// The default for grootboekrekeningAanmaken: appends a ledger account with its name cut to 40
// whole characters; a refused post is cancelled and aborts with EAbort, so the lookup queries are
// only refreshed after a stored account.
void maakGrootboekrekening(qint64 nummer, const QString &naam, const QString &soort)
{
    Tabel &grb = StandJet().TableAGrb;
    if (!grb.isOpen())
        grb.open();
    grb.append();
    grb.zet(QStringLiteral("Nummer"), getal(nummer));
    grb.zet(QStringLiteral("Naam"), LinksHeel(naam, 40));
    grb.zet(QStringLiteral("RekeningSoort"), soort);
    if (!grb.post()) {
        grb.cancel();
        throw EAbort(QStringLiteral("Grootboekrekening %1 is niet aangemaakt").arg(nummer));
    }
    // Refreshed so that the new number and name can be found by later lookups.
    DataQueryOpzoeken().VerversQuery(DataQueryOpzoeken().QueryGrbNummer);
    DataQueryOpzoeken().VerversQuery(DataQueryOpzoeken().QueryGrbNaam);
}

} // namespace

// The booking fields taken over from a found journal line into a proposal.
struct AfschriftRegelHerkenning::Gevonden {
    QString SoortBoeking;
    qint64 GrbDebCre = 0;
    qint64 Kostenplaats = 0;
    Currency Bedrag;
    int BTWKode = 0;
    qint64 BTWGrootboek = 0;
    Currency BTWBedrag;
};

struct AfschriftRegelHerkenning::Laatste {
    // A line's place in the order newest Referentiedatum, highest Regelnummer, last written.
    struct Regel {
        QString referentiedatum;
        qint64 regelnummer = 0;
        qint64 rowid = 0;
        Gevonden gevonden;

        bool naDan(const Regel &ander) const
        {
            if (referentiedatum != ander.referentiedatum)
                return referentiedatum > ander.referentiedatum;
            if (regelnummer != ander.regelnummer)
                return regelnummer > ander.regelnummer;
            return rowid > ander.rowid;
        }
    };
    // Indexed by zijde(): each side keeps its own latest line, empty when neither the table nor
    // the run had one.
    std::optional<Regel> zijde[2]; // "D", "C"
};

struct AfschriftRegelHerkenning::Onthouden {
    // Keyed by the counter account number as text.
    QHash<QString, Laatste> perRekening;
    // Keyed by the upper-cased transaction type.
    QHash<QString, Laatste> perType;
    // Keyed by the upper-cased type, a 0x1F separator and the upper-cased description, so type and
    // description cannot run together.
    QHash<QString, Laatste> perTypeOmschrijving;
    // Counts the lines regelGeschreven gave a made-up rowid, so each later one ranks after the
    // earlier ones.
    qint64 geschreven = 0; // lines written in the run: each comes after every stored line
};

struct AfschriftRegelHerkenning::Relatie {
    qint64 Nummer = 0;
    QString Naam;
    qint64 Grootboekrekening = 0;
    int BTWKode = 0;
    QString Vrijetekst[3];
};

// Takes the counter account's name, or the first description line when the name is only spaces,
// cut to 40 whole characters and trimmed.
QString KorteNaam(const HerkenningRegel &regel)
{
    const QString naam = TrimSpaties(regel.TegenrekeningNaam).isEmpty() ? regel.Omschrijving[0] : regel.TegenrekeningNaam;
    return TrimSpaties(LinksHeel(naam, 40));
}

// Every lookup is prepared once here and re-bound for each line.
AfschriftRegelHerkenning::AfschriftRegelHerkenning(const Verbinding &boekhouding, TDataBankafschriften *afschriften,
                                                   JournaalOpzoeken &opzoeken, qint64 grootboekOnbekend, int periode)
    : grootboekrekeningAanmaken(maakGrootboekrekening), m_db(boekhouding), m_afschriften(afschriften),
      m_opzoeken(opzoeken), m_onbekend(grootboekOnbekend), m_periode(periode),
      m_instellingen(std::make_unique<JournaalInstellingen>(opzoeken.instellingen())),
      m_onthouden(std::make_unique<Onthouden>())
{
    // Binds the counter account, the unknown account and then the side twice.
    m_opRekeningnummer = m_db.bereid(JournaalKolommen + QStringLiteral("WHERE Rekeningnummer = ? AND ") + NietOnbekend + LaatsteRegel);
    // With a zero counter account: binds the unknown account, the type and the short name; the
    // next one leaves out the description.
    m_opTransactietype = m_db.bereid(JournaalKolommen + QStringLiteral("WHERE Rekeningnummer = 0 AND ") + NietOnbekend
                                     + QStringLiteral("AND Transactietype = ? AND Omschrijving = ? ") + LaatsteRegel);
    m_opTransactietypeZO = m_db.bereid(JournaalKolommen + QStringLiteral("WHERE Rekeningnummer = 0 AND ") + NietOnbekend
                                       + QStringLiteral("AND Transactietype = ? ") + LaatsteRegel);
    // The lowest-numbered relation whose bank or Postbank account is the one asked, when several
    // share it.
    const QString rek = QStringLiteral("SELECT Nummer FROM %1 WHERE Bankrekening = ? OR Postbankrekening = ? ORDER BY Nummer LIMIT 1");
    m_debRek = m_db.bereid(rek.arg(QStringLiteral("Debiteuren")));
    m_creRek = m_db.bereid(rek.arg(QStringLiteral("Crediteuren")));
    // Open invoices (balance not zero) in invoice order, rowid breaking ties; factuurZoeken takes
    // the first that qualifies.
    const QString fak = QStringLiteral("SELECT Factuur, Saldo FROM %1 WHERE %2 = ? AND Saldo <> 0 ORDER BY Factuur, rowid");
    m_debFak = m_db.bereid(fak.arg(QStringLiteral("DebiteurenFacturen"), QStringLiteral("Debiteurennummer")));
    m_creFak = m_db.bereid(fak.arg(QStringLiteral("CrediteurenFacturen"), QStringLiteral("Crediteurennummer")));
    m_clieOp = m_db.bereid(QStringLiteral("SELECT 1 FROM ClieOp WHERE ClieOpSoort = ? AND Nummer = ? AND Factuur = ? LIMIT 1"));
    // Finds a journal line already booked on the relation and invoice of that kind, leaving out
    // lines whose KodeVerwerkt is 'Z' or 'P' and day books of Soort 3, 4 or 5.
    m_afgeboekt = m_db.bereid(QStringLiteral(
        "SELECT 1 FROM Journaal J JOIN Dagboeken D ON D.Nummer = J.Dagboek "
        "WHERE J.GrbDebCre = ? AND J.Referentienummer = ? AND J.SoortBoeking = ? "
        "AND (J.KodeVerwerkt IS NULL OR J.KodeVerwerkt NOT IN ('Z', 'P')) AND D.Soort NOT IN (3, 4, 5) LIMIT 1"));
}

AfschriftRegelHerkenning::~AfschriftRegelHerkenning() = default;

// Returns the latest remembered line for the key, preferring the line's own side; false when
// neither side has one.
bool AfschriftRegelHerkenning::laatsteRegel(QHash<QString, Laatste> &onthouden, const QString &sleutel, QSqlQuery &q,
                                            const QVariantList &voorwaarden, const QString &debetCredit, Gevonden &gevonden)
{
    auto it = onthouden.find(sleutel);
    if (it == onthouden.end()) {
        // Read once per key; the lines the run writes are added by regelGeschreven.
        Laatste laatste;
        // Two queries per new key, one per side.
        for (int z = 0; z < 2; ++z) {
            const QString kant = z == 0 ? QStringLiteral("D") : QStringLiteral("C");
            int i = 0;
            for (const QVariant &v : voorwaarden)
                q.bindValue(i++, v);
            // The side is bound twice to fill both placeholders of IN in LaatsteRegel.
            q.bindValue(i++, kant);
            q.bindValue(i, kant);
            Uitvoeren(q);
            if (q.next()) {
                Laatste::Regel r;
                r.gevonden.SoortBoeking = q.value(0).toString();
                r.gevonden.GrbDebCre = q.value(1).toLongLong();
                r.gevonden.Kostenplaats = q.value(2).toLongLong();
                r.gevonden.Bedrag = Currency::fromVariant(q.value(3));
                r.gevonden.BTWKode = q.value(4).toInt();
                r.gevonden.BTWGrootboek = q.value(5).toLongLong();
                r.gevonden.BTWBedrag = Currency::fromVariant(q.value(6));
                r.referentiedatum = q.value(7).toString();
                r.regelnummer = q.value(8).toLongLong();
                r.rowid = q.value(9).toLongLong();
                laatste.zijde[z] = r;
            }
            // Finished so the same prepared query can be bound again for the other side and the
            // next key.
            q.finish();
        }
        // A key without lines is remembered too, so it is never queried again; regelGeschreven can
        // still fill it.
        it = onthouden.insert(sleutel, laatste);
    }
    // The same side first, then either side.
    const Laatste &l = *it;
    // With "D" or "C" and a line on that side it is used; otherwise, e.g. for "X", the newer of
    // the two sides by naDan.
    const int z = zijde(debetCredit);
    const Laatste::Regel *r = z >= 0 && l.zijde[z] ? &*l.zijde[z] : nullptr;
    if (!r) {
        r = l.zijde[0] ? &*l.zijde[0] : nullptr;
        if (l.zijde[1] && (!r || l.zijde[1]->naDan(*r)))
            r = &*l.zijde[1];
    }
    if (!r)
        return false;
    gevonden = r->gevonden;
    return true;
}

// Keeps the caches in step with a line just stored, as if it had been read from the journal.
void AfschriftRegelHerkenning::regelGeschreven(const JournaalRegel &regel)
{
    const int z = zijde(regel.DebetCredit);
    // Lines of no side, and "G" lines on the unknown account, are left out, as NietOnbekend leaves
    // them out of the queries.
    if (z < 0 || (zonderHoofdletters(regel.SoortBoeking) == u"G" && regel.GrbDebCre == m_onbekend))
        return;
    Laatste::Regel r;
    r.gevonden.SoortBoeking = regel.SoortBoeking;
    r.gevonden.GrbDebCre = regel.GrbDebCre;
    r.gevonden.Kostenplaats = regel.Kostenplaats;
    r.gevonden.Bedrag = regel.Bedrag;
    r.gevonden.BTWKode = regel.BTWKode;
    r.gevonden.BTWGrootboek = regel.BTWGrootboek;
    r.gevonden.BTWBedrag = regel.BTWBedrag;
    r.referentiedatum = regel.Referentiedatum.isValid() ? DatumNaarOpslag(regel.Referentiedatum) : QString();
    r.regelnummer = regel.Regelnummer;
    // A new row's rowid is above every stored one: lines written later come later.
    r.rowid = regel.rowid > 0 ? regel.rowid : std::numeric_limits<qint64>::max() / 2 + ++m_onthouden->geschreven;
    // Only keys read already: a key read later finds this line in the table.
    const auto bij = [&](QHash<QString, Laatste> &onthouden, const QString &sleutel) {
        const auto it = onthouden.find(sleutel);
        if (it != onthouden.end() && (!it->zijde[z] || r.naDan(*it->zijde[z])))
            it->zijde[z] = r;
    };
    // A negative account number updates no key.
    if (regel.Rekeningnummer > 0) {
        bij(m_onthouden->perRekening, QString::number(regel.Rekeningnummer));
    } else if (regel.Rekeningnummer == 0) {
        const QString type = zonderHoofdletters(regel.Transactietype);
        bij(m_onthouden->perType, type);
        // The same key that herken builds in step 5, with the description in place of the short
        // name.
        bij(m_onthouden->perTypeOmschrijving, type + QChar(0x1F) + zonderHoofdletters(regel.Omschrijving));
    }
}

// Returns 0 when no relation has this bank account.
qint64 AfschriftRegelHerkenning::relatieMetRekening(bool debiteuren, qint64 rekening)
{
    QSqlQuery &q = debiteuren ? m_debRek : m_creRek;
    q.bindValue(0, getal(rekening));
    q.bindValue(1, getal(rekening));
    Uitvoeren(q);
    const qint64 nummer = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return nummer;
}

// Only relations with "BK:" in one of their free texts are listed, in number order.
const QList<AfschriftRegelHerkenning::Relatie> &AfschriftRegelHerkenning::bkRelaties(bool debiteuren)
{
    // Relations do not change during a take-over: their tags are read once.
    std::unique_ptr<QList<Relatie>> &lijst = debiteuren ? m_bkDebiteuren : m_bkCrediteuren;
    if (!lijst) {
        lijst = std::make_unique<QList<Relatie>>();
        QSqlQuery q = m_db.voerUit(QStringLiteral("SELECT Nummer, Naam, Grootboekrekening, BTWKode, Vrijetekst1, Vrijetekst2, "
                                                  "Vrijetekst3 FROM %1 WHERE Vrijetekst1 LIKE '%BK:%' "
                                                  "OR Vrijetekst2 LIKE '%BK:%' OR Vrijetekst3 LIKE '%BK:%' ORDER BY Nummer")
                                       .arg(debiteuren ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren")));
        while (q.next()) {
            Relatie r;
            r.Nummer = q.value(0).toLongLong();
            r.Naam = q.value(1).toString();
            r.Grootboekrekening = q.value(2).toLongLong();
            r.BTWKode = q.value(3).toInt();
            for (int i = 0; i < 3; ++i)
                r.Vrijetekst[i] = q.value(4 + i).toString();
            lijst->append(r);
        }
    }
    return *lijst;
}

// True when the invoice already has a booking that still counts, so it is not to be paid again.
bool AfschriftRegelHerkenning::onverwerktBetaald(const QString &soort, qint64 relatie, qint64 factuur)
{
    m_afgeboekt.bindValue(0, getal(relatie));
    m_afgeboekt.bindValue(1, getal(factuur));
    m_afgeboekt.bindValue(2, soort);
    Uitvoeren(m_afgeboekt);
    const bool gevonden = m_afgeboekt.next();
    m_afgeboekt.finish();
    return gevonden;
}

// Returns the first open invoice of the relation whose balance matches the amount within a cent
// and is not booked already.
std::optional<qint64> AfschriftRegelHerkenning::factuurZoeken(bool debiteur, qint64 relatie, Currency bedrag,
                                                              const QString &volledigeTekst, bool eerstePassage)
{
    QSqlQuery &q = debiteur ? m_debFak : m_creFak;
    q.bindValue(0, getal(relatie));
    Uitvoeren(q);
    QList<qint64> kandidaten;
    while (q.next()) {
        if (binnenEenCent(Currency::fromVariant(q.value(1)), bedrag))
            kandidaten << q.value(0).toLongLong();
    }
    q.finish();
    const QString soort = debiteur ? QStringLiteral("D") : QStringLiteral("C");
    for (qint64 factuur : std::as_const(kandidaten)) {
        if (eerstePassage) {
            // Only an invoice that this file names and that went out in a SEPA batch.
            if (!volledigeTekst.contains(GetalMetNullen(relatie, 6) + GetalMetNullen(factuur, 8)))
                continue;
            // "I" for debtors, "B" for creditors, as the ClieOp table records them.
            m_clieOp.bindValue(0, debiteur ? QStringLiteral("I") : QStringLiteral("B"));
            m_clieOp.bindValue(1, getal(relatie));
            m_clieOp.bindValue(2, getal(factuur));
            Uitvoeren(m_clieOp);
            const bool inBatch = m_clieOp.next();
            m_clieOp.finish();
            if (!inBatch)
                continue;
        }
        if (!onverwerktBetaald(soort, relatie, factuur))
            return factuur;
    }
    return std::nullopt;
}

// A statement line gets full recognition, with its short name as description.
Boekingsvoorstel AfschriftRegelHerkenning::AfschriftRegelHerkennen(const Boekingsvoorstel &voorstel,
                                                                   const HerkenningRegel &regel)
{
    return herken(regel, KorteNaam(regel), true, 0, voorstel);
}

// Only the counter account, side, amount and type are known; the line's description stands in for
// the short name, and volledig false skips the "BK:" tags, the VAT and the proposal.
Boekingsvoorstel AfschriftRegelHerkenning::OnbekendeRegelHerkennen(const JournaalRegel &journaalregel)
{
    HerkenningRegel regel;
    regel.Tegenrekening = journaalregel.Rekeningnummer;
    regel.DebetCredit = journaalregel.DebetCredit;
    regel.Bedrag = journaalregel.Bedrag;
    regel.Transactietype = journaalregel.Transactietype;
    return herken(regel, journaalregel.Omschrijving, false, journaalregel.Referentienummer, Boekingsvoorstel{});
}

// Each step may overwrite what an earlier one set; the result starts empty and ends, for full
// recognition, always with a kind of booking.
Boekingsvoorstel AfschriftRegelHerkenning::herken(const HerkenningRegel &regel, const QString &korteNaam, bool volledig,
                                                  qint64 eigenReferentie, const Boekingsvoorstel &voorstel)
{
    Boekingsvoorstel u;
    const qint64 x = regel.Tegenrekening;
    const QString &dc = regel.DebetCredit;
    // VAT is taken only from a "G" line with a code; its amount only when that line had the same
    // amount, otherwise zero so step 9 computes it anew.
    const auto neemOver = [&](const Gevonden &g) {
        u.SoortBoeking = g.SoortBoeking;
        u.GrbDebCre = g.GrbDebCre;
        u.Kostenplaats = g.Kostenplaats;
        if (g.SoortBoeking == u"G" && g.BTWKode >= 1) {
            u.BTWKode = g.BTWKode;
            u.BTWGrootboek = g.BTWGrootboek;
            u.BTWBedrag = binnenEenCent(g.Bedrag, regel.Bedrag) ? g.BTWBedrag : Currency();
        }
    };

    // 1. The counter account's entry in the general list.
    bool lijstTelt = false;
    qint64 lijstRekening = 0;
    QString lijstNaam;
    QString lijstSoort;
    bool forceren = false;
    bool aanmaken = false;
    // Skipped when no statement database is open.
    if (x > 0 && m_afschriften && m_afschriften->isOpen()) {
        QSqlQuery q = m_afschriften->DAODatabaseBankafschriften.voerUit(
            QStringLiteral("SELECT Grootboekrekening, GrootboekNaam, RekeningSoort, Forceren, AutomatischAanmaken "
                           "FROM RekeningnummersAlgemeen WHERE Rekeningnummer = ?"),
            {getal(x)});
        if (q.next()) {
            lijstRekening = q.value(0).toLongLong();
            lijstNaam = q.value(1).toString();
            lijstSoort = q.value(2).toString();
            forceren = q.value(3).toBool();
            aanmaken = q.value(4).toBool();
            // An entry without a ledger account does not count.
            lijstTelt = lijstRekening > 0;
        }
    }

    // 2. The latest journal line with this counter account.
    bool historie = false;
    if (x > 0) {
        Gevonden g;
        if (laatsteRegel(m_onthouden->perRekening, QString::number(x), m_opRekeningnummer, {getal(x), getal(m_onbekend)}, dc,
                         g)) {
            neemOver(g);
            historie = true;
        }
    }

    // 3. The list entry, when it forces its account or history found nothing.
    if (x > 0 && lijstTelt && (forceren || !historie)) {
        const bool bestaat = m_opzoeken.grootboekrekening(lijstRekening).has_value();
        // An account that does not exist and may not be created leaves what history found.
        if (aanmaken || bestaat) {
            u.SoortBoeking = QStringLiteral("G");
            u.GrbDebCre = lijstRekening;
            if (!bestaat)
                grootboekrekeningAanmaken(lijstRekening, lijstNaam, lijstSoort);
        }
    }

    // 4. A relation whose bank account it is.
    if (x > 0 && u.SoortBoeking.isEmpty()) {
        const qint64 d = relatieMetRekening(true, x);
        const qint64 c = relatieMetRekening(false, x);
        if (dc == u"C" && d >= 1) {
            u.SoortBoeking = QStringLiteral("D");
            u.GrbDebCre = d;
        } else if (dc == u"D" && c >= 1) {
            u.SoortBoeking = QStringLiteral("C");
            u.GrbDebCre = c;
        } else if (d > 0) {
            u.SoortBoeking = QStringLiteral("D");
            u.GrbDebCre = d;
        } else if (c > 0) {
            u.SoortBoeking = QStringLiteral("C");
            u.GrbDebCre = c;
        }
    }

    // 5. Without counter account: the latest line of this transaction type.
    if (x == 0) {
        const QString t = TrimSpaties(regel.Transactietype);
        Gevonden g;
        const QString type = zonderHoofdletters(t);
        if (!t.isEmpty()
            && (laatsteRegel(m_onthouden->perTypeOmschrijving, type + QChar(0x1F) + zonderHoofdletters(korteNaam),
                             m_opTransactietype, {getal(m_onbekend), t, korteNaam}, dc, g)
                || laatsteRegel(m_onthouden->perType, type, m_opTransactietypeZO, {getal(m_onbekend), t}, dc, g)))
            neemOver(g);
    }

    // 6. A relation's "BK:" tag in the line's name or first two description lines.
    if (volledig && (u.SoortBoeking.isEmpty() || x == 0)) {
        bool klaar = false;
        for (const Relatie &r : bkRelaties(dc == u"C")) {
            for (const QString &tekst : r.Vrijetekst) {
                const qsizetype p = tekst.indexOf(QLatin1String("BK:"));
                if (p < 0)
                    continue;
                // The tag is up to 60 characters after "BK:", trimmed; an empty tag never matches.
                const QString sleutel = TrimSpaties(tekst.mid(p + 3, 60));
                if (sleutel.isEmpty() || r.Grootboekrekening < 1
                    || !(regel.TegenrekeningNaam.contains(sleutel) || regel.Omschrijving[0].contains(sleutel)
                         || regel.Omschrijving[1].contains(sleutel)))
                    continue;
                u.SoortBoeking = QStringLiteral("G");
                u.GrbDebCre = r.Grootboekrekening;
                u.BTWKode = r.BTWKode;
                u.Omschrijving = r.Naam;
                klaar = true;
                break;
            }
            if (klaar)
                break;
        }
    }

    // 7. Debtor and creditor lines only in the periods of the current year.
    const bool relatieregel = u.SoortBoeking == u"D" || u.SoortBoeking == u"C";
    // In a period above 20 a relation line is dropped, so a full recognition falls back to the
    // proposal in step 10.
    if (relatieregel && m_periode > 20)
        u.SoortBoeking.clear();

    // 8. The open invoice this line pays, else the relation's own account.
    bool factuurGevonden = false;
    if (u.SoortBoeking == u"D" || u.SoortBoeking == u"C") {
        const bool debiteur = u.SoortBoeking == u"D";
        const bool naarRelatie = (debiteur && dc == u"C") || (!debiteur && dc == u"D");
        // The invoice balance to look for: a debtor on a debit line of 50,00 searches -50,00.
        const Currency m = naarRelatie ? regel.Bedrag : -regel.Bedrag;
        QString volledigeTekst;
        for (const QString &o : regel.Omschrijving)
            volledigeTekst += o;
        std::optional<qint64> factuur;
        // The text-and-batch pass comes first for statement lines; the second pass takes any open
        // invoice of that amount.
        if (volledig)
            factuur = factuurZoeken(debiteur, u.GrbDebCre, m, volledigeTekst, true);
        if (!factuur)
            factuur = factuurZoeken(debiteur, u.GrbDebCre, m, volledigeTekst, false);
        if (factuur) {
            u.Referentienummer = *factuur;
            factuurGevonden = true;
        } else {
            // No invoice: the relation's own ledger account when it has one, else the line stays a
            // relation line without invoice.
            const auto relatie = m_opzoeken.relatie(debiteur ? Relatiesoort::Debiteur : Relatiesoort::Crediteur, u.GrbDebCre);
            if (relatie && relatie->Grootboekrekening > 0) {
                u.SoortBoeking = QStringLiteral("G");
                u.GrbDebCre = relatie->Grootboekrekening;
                if (volledig)
                    u.BTWKode = relatie->BTWKode;
            }
        }
    }

    // A journal line keeps its own reference unless an invoice was found.
    if (!volledig) {
        if (!factuurGevonden)
            u.Referentienummer = eigenReferentie;
        u.Omschrijving = korteNaam;
        return u;
    }

    // 9. The VAT of the code found, from the line's amount.
    if (u.SoortBoeking == u"G" && u.BTWKode > 0 && u.BTWBedrag.isZero() && u.BTWKode != 98) {
        u.BTWBedrag = BTWBedragVanCode(*m_instellingen, u.BTWKode, regel.Bedrag);
        u.BTWGrootboek = GrootboekBTWVanCode(*m_instellingen, u.BTWKode);
    }
    // 10. Nothing recognised: the proposal.
    if (u.SoortBoeking.isEmpty()) {
        u.SoortBoeking = QStringLiteral("G");
        u.GrbDebCre = m_onbekend;
        u.Omschrijving = voorstel.Omschrijving;
        u.BTWKode = voorstel.BTWKode;
        u.BTWGrootboek = voorstel.BTWGrootboek;
        u.BTWBedrag = voorstel.BTWBedrag;
    }
    // 11. The reference: the invoice, or the statement number on a "G" line.
    if (!factuurGevonden)
        u.Referentienummer = u.SoortBoeking == u"G" ? voorstel.Referentienummer : 0;
    // 12.
    if (u.Omschrijving.isEmpty())
        u.Omschrijving = korteNaam;
    return u;
}

// Returns how many lines were rewritten, 0 when the batch is closed or the line being typed could
// not be stored.
int OnbekendeRegelsHerkennen(JournaalBatch &batch, TDataBankafschriften *afschriften)
{
    if (!batch.isOpen())
        return 0;
    Tabel &regels = batch.regels();
    // The line being typed is stored first; a new line nothing was typed into is dropped,
    // and a refused store (told) stops the run rather than lose what was typed.
    if (regels.isBewerkend()) {
        if (!batch.getypt())
            batch.annuleren();
        else if (!batch.opslaan())
            return 0;
    }
    // The row to return to after the run.
    const qint64 terugNaar = batch.regel().Regelnummer;
    const Dagboekgegevens &dagboek = batch.dagboek();
    const JournaalInvoerStatus &s = batch.status();

    QList<JournaalRegel> onbekend;
    for (const JournaalRegel &r : batch.alleRegels()) {
        // Collected before any change, so rewriting lines does not disturb the loop.
        if (r.isOpen() && r.SoortBoeking == u"G" && r.GrbDebCre == dagboek.GrootboekOnbekend)
            onbekend << r;
    }
    // One recognizer for all lines, so regelGeschreven carries each rewritten line to the next
    // lookups.
    AfschriftRegelHerkenning herkenning(StandJet().DAODatabaseKalvor, afschriften, batch.opzoeken(),
                                        dagboek.GrootboekOnbekend, s.Periode);
    int gewijzigd = 0;
    QStringList geweigerd;
    for (const JournaalRegel &r : std::as_const(onbekend)) {
        const Boekingsvoorstel u = herkenning.OnbekendeRegelHerkennen(r);
        // Nothing to do when recognition found nothing or the same account.
        if (u.SoortBoeking.isEmpty() || u.GrbDebCre <= 0 || u.GrbDebCre == r.GrbDebCre)
            continue;
        // A line that cannot be found or opened for change is skipped without a message.
        if (!regels.locate(QStringLiteral("Regelnummer"), getal(r.Regelnummer)) || !batch.wijzigen())
            continue;
        JournaalRegel nieuw = batch.regel();
        nieuw.SoortBoeking = u.SoortBoeking;
        nieuw.GrbDebCre = u.GrbDebCre;
        nieuw.Kostenplaats = u.Kostenplaats;
        nieuw.Referentienummer = u.Referentienummer;
        nieuw.Omschrijving = u.Omschrijving;
        nieuw.BTWGrootboek = u.BTWGrootboek;
        nieuw.BTWKode = u.BTWKode;
        nieuw.BTWBedrag = u.BTWBedrag;
        batch.zetRegel(nieuw);
        if (batch.opslaan()) {
            // Fed back only once stored, so a refused line never steers the lines after it.
            herkenning.regelGeschreven(nieuw);
            ++gewijzigd;
        } else {
            batch.annuleren();
            geweigerd << QString::number(r.Regelnummer);
        }
    }
    regels.ververs();
    // When the remembered row is gone the cursor goes to the last line.
    if (!regels.locate(QStringLiteral("Regelnummer"), getal(terugNaar)))
        regels.last();
    batch.saldoBijwerken();
    if (!geweigerd.isEmpty())
        ToonMelding(QStringLiteral("Niet gewijzigd, geweigerd door de controle: regel ") + geweigerd.join(QStringLiteral(", ")));
    return gewijzigd;
}

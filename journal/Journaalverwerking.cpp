/*
 * Posts one journal batch, the open lines of a day book, period and booking date. verwerk reads
 * the lines and notes data_version, then checks the master accounts. It reads the day book,
 * normalises every line and checks the period, day book and balance, then each line and the
 * currency difference. Refusals collect in m_reden and the normalised values are written back. A
 * batch that passes is booked by boekAlles in one transaction through JournaalBoeking, once the
 * lines prove unchanged. Relations, invoices and accounts are cached per run.
 */
#include "journal/Journaalverwerking.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "data/ChkBest.h"
#include "journal/Journaalbestanden.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// A reference number equal to the relation's number plus this value passes on lines outside
// invoice books without being one of the relation's invoices.
constexpr qint64 VoorschotBasis = 99000000;
// This is the tolerance for the batch balance, for the currency difference and for whether a VAT
// amount counts.
constexpr qint64 Drempel = 90; // 0,009 in ten-thousandths

// The same open-line condition the batches are listed and deleted by, so the lines read here are
// the ones listed.
const QString OpenRegel = QStringLiteral("((KodeVerwerkt <> 'Z' AND KodeVerwerkt <> 'P') OR KodeVerwerkt IS NULL)");

QVariant geheel(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

QVariant bedrag(Currency c)
{
    // Amounts are bound as their raw ten-thousandths.
    return QVariant::fromValue<qlonglong>(c.raw());
}

bool zelfdeTekst(const QVariant &a, const QVariant &b)
{
    // A NULL and an empty text differ, so clearing a description to '' counts as a change.
    return a.isNull() == b.isNull() && a.toString() == b.toString();
}

// A day-book amount in national currency at the rate, in floating point as the
// books always converted: the cents of amount x rate, a hair (0,009 cent) added
// against representation error, then truncated toward zero. 10,01 at 1,5 gives 15,01.
Currency nationaal(Currency x, double koers)
{
    // Trace for 10,01 at 1,5: raw 100100 × 100 × 1,5 = 15015000, plus 90 gives 15015090, and over
    // 10000 that is 1501,509, truncated to 1501 cents. For -10,01 the sum -15014910 gives
    // -1501,491, and so -1501.
    const double centen = std::trunc((double(x.raw()) * 100.0 * koers + 90.0) / 10000.0);
    return Currency::fromCents(qint64(centen));
}

} // namespace

// The progress object may be null; status and voortgang then do nothing.
Journaalverwerking::Journaalverwerking(const Verbinding &verbinding, Voortgang *voortgang)
    : m_verbinding(verbinding), m_voortgang(voortgang)
{
}

Journaalverwerking::~Journaalverwerking() = default;

void Journaalverwerking::status(const QString &tekst)
{
    if (m_voortgang)
        m_voortgang->status(tekst);
}

// The bar moves in steps of a thousandth, so a large batch does not repaint per line.
void Journaalverwerking::voortgang(int positie)
{
    if (!m_voortgang)
        return;
    const int maximum = int(m_regels.size());
    // Example: with 100000 lines, positions 100 to 199 share step 1 and only the first of them
    // repaints. Position 0 and the last position always repaint, and resetting m_laatstePositie to
    // -1 makes the next step paint.
    const int stap = maximum > 0 ? int(qint64(positie) * 1000 / maximum) : 0;
    if (positie == 0 || positie == maximum || stap != m_laatstePositie) {
        m_laatstePositie = stap;
        m_voortgang->positie(positie, maximum);
    }
}

// A failure while checking: nothing was written but the normalisation that a
// refusal stores, and nothing is posted.
Journaalverwerking::Uitkomst Journaalverwerking::afbreken(const QString &oorzaak)
{
    // This replaces any refusals collected so far, so the failure is the only reason given.
    m_reden = oorzaak;
    MeldingEnLogboek(QStringLiteral("Verwerking afgebroken: ") + oorzaak);
    status(QStringLiteral("Verwerking afgebroken"));
    return Uitkomst::Afgebroken;
}

void Journaalverwerking::weiger(const QString &tekst)
{
    MeldingEnLogboek(tekst);
    // Refusals accumulate, one per line of m_reden.
    if (!m_reden.isEmpty())
        m_reden += u'\n';
    m_reden += tekst;
}

Journaalverwerking::Uitkomst Journaalverwerking::verwerk(int dagboek, int periode, const QDate &boekingsdatum,
                                                         int aantalRegels)
{
    // Every cache and counter is reset, so an object reused for another batch carries nothing over
    // from the previous run.
    m_reden.clear();
    m_regels.clear();
    m_rekeningen.clear();
    m_kostenplaatsen.clear();
    m_debiteuren.clear();
    m_crediteuren.clear();
    m_factuurBestaatDeb.clear();
    m_factuurBestaatCre.clear();
    m_nieuweFacturenDeb.clear();
    m_nieuweFacturenCre.clear();
    m_schrijfaantallen.clear();
    m_aantalVerwerkt = 0;
    m_normalisatieBewaren = false;
    m_laatstePositie = -1;
    m_periode = periode;
    const QString datum = DatumNaarOpslag(boekingsdatum);

    try {
        leesRegels(dagboek, periode, datum, m_regels);
        // Taken right after reading, so a commit by another connection from here on shows as a
        // changed version in boekAlles and bewaarNormalisatie.
        m_dataVersie = dataVersie();
        SchrijfLogboek(QStringLiteral("Verwerken journaal: %1/%2/%3/%4")
                           .arg(dagboek)
                           .arg(periode)
                           .arg(DatumNaarTekst(boekingsdatum))
                           .arg(aantalRegels >= 0 ? aantalRegels : int(m_regels.size())));

        status(QStringLiteral("Controle stamgegevens"));
        leesStam();
        leesRekeningen();
        // A failing master check does not stop the run. The day book is still read and checked, so
        // both refusals are told; only the line checks wait for both to pass.
        const bool stamGoed = ControleerStamgrootboekrekeningen();

        status(QStringLiteral("Controle dagboek en saldo"));
        leesDagboek(dagboek);
        // Normalising comes after leesDagboek, which supplies the rate, and before the balance
        // check, which sums the truncated amounts.
        for (Regel &r : m_regels)
            normaliseer(r);
        const bool dagboekGoed = ControleerDagboekEnSaldo(dagboek, boekingsdatum);

        voortgang(0);
        status(QStringLiteral("Controle journaalregels"));
        bool geweigerd = !stamGoed || !dagboekGoed;
        if (!geweigerd) {
            // An empty batch is refused. The flag below is still set, but with no lines
            // bewaarNormalisatie writes nothing.
            if (m_regels.empty()) {
                weiger(QStringLiteral("Journaal bevat geen te verwerken regels; "));
                geweigerd = true;
            }
            // From here a refusal also writes the normalised values back; a refusal by the master
            // or day-book check does not.
            m_normalisatieBewaren = true;
            // Every line is checked even after one fails, so all reasons are given at once.
            for (size_t i = 0; i < m_regels.size(); ++i) {
                voortgang(int(i) + 1);
                if (!ControleerJournaalregel(m_regels[i]))
                    geweigerd = true;
            }
        }
        // The currency difference is handled only for a batch that passed every check.
        if (!geweigerd && m_dagboek.VreemdeValuta && !CorrigeerValutaverschil())
            geweigerd = true;

        m_laatstePositie = -1;
        voortgang(0);
        status(QStringLiteral("Verwerken journaalregels"));
        if (geweigerd) {
            bewaarNormalisatie(dagboek, periode, datum);
            status(QStringLiteral("Verwerking afgebroken"));
            return Uitkomst::Geweigerd;
        }
    } catch (const Exception &e) {
        // Reading or checking failed: nothing is posted, and as bewaarNormalisatie is not reached,
        // nothing is written.
        return afbreken(e.melding());
    } catch (const std::exception &e) {
        return afbreken(QString::fromLocal8Bit(e.what()));
    }

    for (Regel &r : m_regels) {
        const BoekRegel &b = r.boek;
        // opslagGewijzigd is true when normalising changed an amount or the description, or when a
        // national amount differs from its day-book amount. That happens in a foreign-currency
        // book at a rate other than 1, and after the currency correction.
        r.boek.opslagGewijzigd = !(b.Bedrag == r.oudBedrag && b.BTWBedrag == r.oudBTWBedrag && b.Afboeking == r.oudAfboeking
                                   && b.BTWBedragTegenrekening == r.oudBTWBedragTegenrekening
                                   && zelfdeTekst(b.Omschrijving, r.oudOmschrijving) && b.N == b.Bedrag
                                   && b.BN == b.BTWBedrag && b.AN == b.Afboeking && b.BTN == b.BTWBedragTegenrekening);
    }
    if (!boekAlles(dagboek, periode, datum)) {
        status(QStringLiteral("Verwerking afgebroken"));
        return Uitkomst::Afgebroken;
    }
    status(QStringLiteral("Verwerking gereed"));
    return Uitkomst::Verwerkt;
}

// Reads only open lines, by line number and then rowid, into the given vector. afwijkingen reuses
// this for the second read.
void Journaalverwerking::leesRegels(int dagboek, int periode, const QString &boekingsdatum, std::vector<Regel> &regels) const
{
    // A batch may hold a hundred thousand lines: read on SQLite's own interface.
    DirecteOpdracht q(m_verbinding.db(),
                      QStringLiteral("SELECT rowid, Regelnummer, SoortBoeking, GrbDebCre, Tegenrekening, Referentienummer, "
                                     "Referentiedatum, Bedrag, DebetCredit, Omschrijving, BTWGrootboek, BTWKode, BTWBedrag, "
                                     "BTWGrootboekTegenrekening, BTWKodeTegenrekening, BTWBedragTegenrekening, Afboeking, "
                                     "Kostenplaats, VreemdeValutaBedragN, VreemdeValutaBTWBedragN, VreemdeValutaAfboekingN, "
                                     "VreemdeValutaBTWBedragTegenN, Documentnummer FROM Journaal "
                                     "WHERE Dagboek = ? AND Periode = ? AND Boekingsdatum = ? AND ")
                          + OpenRegel + QStringLiteral(" ORDER BY Regelnummer, rowid"));
    q.bind(0, dagboek);
    q.bind(1, periode);
    q.bind(2, boekingsdatum);
    while (q.volgende()) {
        Regel r;
        BoekRegel &b = r.boek;
        b.rowid = q.geheel(0);
        b.Regelnummer = q.waarde(1).toLongLong();
        r.soortBoeking = q.waarde(2).toString();
        b.GrbDebCre = q.waarde(3).toLongLong();
        b.Tegenrekening = q.waarde(4).toLongLong();
        b.Referentienummer = q.waarde(5).toLongLong();
        b.Referentiedatum = q.waarde(6);
        r.oudBedrag = q.bedrag(7);
        r.debetCredit = q.waarde(8).toString();
        r.oudOmschrijving = q.waarde(9);
        b.BTWGrootboek = q.waarde(10).toLongLong();
        b.BTWKode = q.waarde(11).toInt();
        r.oudBTWBedrag = q.bedrag(12);
        b.BTWGrootboekTegenrekening = q.waarde(13).toLongLong();
        b.BTWKodeTegenrekening = q.waarde(14).toInt();
        r.oudBTWBedragTegenrekening = q.bedrag(15);
        r.oudAfboeking = q.bedrag(16);
        b.Kostenplaats = q.waarde(17).toLongLong();
        r.oudN = q.bedrag(18);
        r.oudBN = q.bedrag(19);
        r.oudAN = q.bedrag(20);
        r.oudBTN = q.bedrag(21);
        b.Documentnummer = q.waarde(22).toLongLong();
        // A kind that is not exactly one character becomes 0, and a DebetCredit other than D or C
        // becomes 0. The text forms are kept too, and ControleerJournaalregel refuses both cases.
        b.SoortBoeking = r.soortBoeking.size() == 1 ? char(r.soortBoeking.at(0).unicode()) : 0;
        b.DebetCredit = r.debetCredit == u"D" ? 'D' : r.debetCredit == u"C" ? 'C' : 0;
        regels.push_back(std::move(r));
    }
}

void Journaalverwerking::leesStam()
{
    QStringList velden{QStringLiteral("GrootboekVerschillen"), QStringLiteral("GrootboekKapitaal"),
                       QStringLiteral("GrootboekDebiteur"), QStringLiteral("GrootboekDebiteurAfboeking"),
                       QStringLiteral("GrootboekCrediteur"), QStringLiteral("GrootboekCrediteurAfboeking")};
    // Padded to two digits, GrootboekBTW01 to GrootboekBTW10. The order of velden fixes both the
    // SELECT and the indices read below: 2 to 5 are the debtor and creditor accounts.
    for (int i = 1; i <= 10; ++i)
        velden << QStringLiteral("GrootboekBTW%1").arg(i, 2, 10, QLatin1Char('0'));
    QSqlQuery q = m_verbinding.voerUit(QStringLiteral("SELECT %1, SupplementFacturen, Maximumperiode FROM Controlebestand "
                                                      "ORDER BY rowid LIMIT 1")
                                           .arg(velden.join(QStringLiteral(", "))));
    m_stamrekeningen.clear();
    // Every field is entered with 0 before reading, so without a control record the master check
    // names each one.
    for (const QString &veld : std::as_const(velden))
        m_stamrekeningen.emplace_back(veld, 0);
    m_stam = BoekStamrekeningen();
    m_maximumperiode = 0;
    if (!q.next())
        return; // no control record: every account is 0 and the check refuses
    for (int i = 0; i < velden.size(); ++i)
        m_stamrekeningen[size_t(i)].second = q.value(i).toLongLong();
    m_stam.GrootboekDebiteur = m_stamrekeningen[2].second;
    m_stam.GrootboekDebiteurAfboeking = m_stamrekeningen[3].second;
    m_stam.GrootboekCrediteur = m_stamrekeningen[4].second;
    m_stam.GrootboekCrediteurAfboeking = m_stamrekeningen[5].second;
    m_stam.SupplementFacturen = q.value(int(velden.size())).toLongLong() != 0;
    m_maximumperiode = q.value(int(velden.size()) + 1).toInt();
}

void Journaalverwerking::leesDagboek(int dagboek)
{
    m_dagboek = BoekDagboek();
    m_dagboek.Nummer = dagboek;
    m_koers = 0;
    QSqlQuery q = m_verbinding.voerUit(QStringLiteral("SELECT Soort, GrootboekTegen, VreemdeValuta, VreemdeValutaKoers, "
                                                      "VreemdeValutaOmschrijving FROM Dagboeken WHERE Nummer = ?"),
                                       {dagboek});
    // Without the day book the defaults stay, rate 0 included. normaliseer then does not convert,
    // and the day-book check refuses with "Dagboek niet aanwezig".
    m_dagboekBestaat = q.next();
    if (!m_dagboekBestaat)
        return;
    m_dagboek.Soort = q.value(0).toInt();
    m_dagboek.GrootboekTegen = q.value(1).toLongLong();
    m_dagboek.VreemdeValuta = q.value(2).toLongLong() != 0;
    m_koers = q.value(3).toDouble();
    m_dagboek.VreemdeValutaOmschrijving = q.value(4);
}

// The whole chart of accounts in memory: a few thousand rows at most, and every
// line needs several of them.
void Journaalverwerking::leesRekeningen()
{
    QSqlQuery q = m_verbinding.voerUit(QStringLiteral("SELECT Nummer, Vervallen, Verdichten, Kostensoort FROM Grootboekrekeningen"));
    while (q.next()) {
        BoekRekening r;
        r.vervallen = q.value(1).toLongLong() != 0;
        r.verdichten = q.value(2).toLongLong() != 0;
        r.kostensoort = q.value(3).toLongLong() != 0;
        m_rekeningen.insert(q.value(0).toLongLong(), r);
    }
    QSqlQuery k = m_verbinding.voerUit(QStringLiteral("SELECT Nummer, Vervallen FROM Kostenplaatsen"));
    while (k.next())
        m_kostenplaatsen.insert(k.value(0).toLongLong(), k.value(1).toLongLong() != 0);
}

void Journaalverwerking::normaliseer(Regel &r) const
{
    BoekRegel &b = r.boek;
    // Digits below a cent are dropped, so the amounts checked and booked are whole cents; the
    // values as read stay in the oud fields for comparing.
    b.Bedrag = r.oudBedrag.truncatedToCents();
    b.BTWBedrag = r.oudBTWBedrag.truncatedToCents();
    b.Afboeking = r.oudAfboeking.truncatedToCents();
    b.BTWBedragTegenrekening = r.oudBTWBedragTegenrekening.truncatedToCents();
    if (r.oudOmschrijving.isNull()) {
        b.Omschrijving = QVariant();
    } else {
        const QString oud = r.oudOmschrijving.toString();
        // Leading and trailing blanks and control characters go, as the description was always trimmed.
        const QString nieuw = ZonderRandtekens(oud);
        // The value as read is kept when trimming removed nothing, so zelfdeTekst finds it
        // unchanged and no write follows.
        b.Omschrijving = nieuw.size() == oud.size() ? r.oudOmschrijving : QVariant(nieuw);
    }
    // Converted only when there is a rate; with rate 0 a foreign-currency book keeps its amounts
    // unconverted.
    if (m_dagboek.VreemdeValuta && m_koers != 0) {
        b.N = nationaal(b.Bedrag, m_koers);
        b.BN = nationaal(b.BTWBedrag, m_koers);
        b.AN = nationaal(b.Afboeking, m_koers);
        b.BTN = nationaal(b.BTWBedragTegenrekening, m_koers);
    } else {
        b.N = b.Bedrag;
        b.BN = b.BTWBedrag;
        b.AN = b.Afboeking;
        b.BTN = b.BTWBedragTegenrekening;
    }
    // Kept before CorrigeerValutaverschil may add to b.N, so bewaarNormalisatie stores the
    // converted amount without that correction.
    r.genormaliseerdN = b.N;
}

bool Journaalverwerking::rekeningAanwezig(qint64 nummer, bool vervallenToegestaan) const
{
    const auto it = m_rekeningen.constFind(nummer);
    return it != m_rekeningen.cend() && (vervallenToegestaan || !it->vervallen);
}

bool Journaalverwerking::kostenplaatsAanwezig(qint64 nummer, bool vervallenToegestaan) const
{
    const auto it = m_kostenplaatsen.constFind(nummer);
    return it != m_kostenplaatsen.cend() && (vervallenToegestaan || !*it);
}

Journaalverwerking::Relatie &Journaalverwerking::relatie(bool debiteur, qint64 nummer)
{
    // One query per relation per run. A relation that does not exist is cached as well, with
    // bestaat false.
    QHash<qint64, Relatie> &cache = debiteur ? m_debiteuren : m_crediteuren;
    auto it = cache.find(nummer);
    if (it != cache.end())
        return *it;
    Relatie rel;
    QSqlQuery q = m_verbinding.voerUit(QStringLiteral("SELECT Vervallen FROM %1 WHERE Nummer = ?")
                                           .arg(debiteur ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren")),
                                       {geheel(nummer)});
    if (q.next()) {
        rel.bestaat = true;
        rel.vervallen = q.value(0).toLongLong() != 0;
    }
    return *cache.insert(nummer, rel);
}

bool Journaalverwerking::factuurVanRelatie(bool debiteur, qint64 relatienummer, qint64 factuur)
{
    Relatie &rel = relatie(debiteur, relatienummer);
    // All invoice numbers of the relation are read once, on first need.
    if (!rel.facturenGeladen) {
        QSqlQuery q = m_verbinding.voerUit(
            debiteur ? QStringLiteral("SELECT Factuur FROM DebiteurenFacturen WHERE Debiteurennummer = ?")
                     : QStringLiteral("SELECT Factuur FROM CrediteurenFacturen WHERE Crediteurennummer = ?"),
            {geheel(relatienummer)});
        while (q.next())
            rel.facturen.insert(q.value(0).toLongLong());
        rel.facturenGeladen = true;
    }
    return rel.facturen.contains(factuur);
}

bool Journaalverwerking::factuurNummerBestaat(bool debiteur, qint64 factuur)
{
    QHash<qint64, bool> &cache = debiteur ? m_factuurBestaatDeb : m_factuurBestaatCre;
    const auto it = cache.constFind(factuur);
    if (it != cache.cend())
        return *it;
    // A number found absent is cached too, so each number is queried at most once per run.
    const bool bestaat =
        m_verbinding
            .waarde(debiteur ? QStringLiteral("SELECT EXISTS(SELECT 1 FROM DebiteurenFacturen WHERE Factuur = ?)")
                             : QStringLiteral("SELECT EXISTS(SELECT 1 FROM CrediteurenFacturen WHERE Factuur = ?)"),
                    {geheel(factuur)})
            .toInt()
        != 0;
    cache.insert(factuur, bestaat);
    return bestaat;
}

bool Journaalverwerking::ControleerStamgrootboekrekeningen()
{
    QStringList ontbrekend;
    for (const auto &[veld, nummer] : m_stamrekeningen) {
        // An account that is 0 or absent is reported by its field name; a vervallen account
        // passes.
        if (nummer == 0 || !rekeningAanwezig(nummer, true))
            ontbrekend << veld + QStringLiteral(" = ") + QString::number(nummer);
    }
    if (m_stamrekeningen.empty())
        ontbrekend << QStringLiteral("Controlebestand ontbreekt");
    if (ontbrekend.isEmpty())
        return true;
    weiger(NietAlleStamrekeningen(ontbrekend));
    return false;
}

// What holds for the whole batch is told once, naming the batch, however many
// lines it has.
bool Journaalverwerking::ControleerDagboekEnSaldo(int dagboek, const QDate &boekingsdatum)
{
    QString fouten;
    const int p = m_periode;
    // Allowed periods are 0, 1 up to both Maximumperiode and 14, and 61 to 66. Example: with
    // Maximumperiode 12, period 13 is refused; with 14, period 14 passes; 15 never does.
    if (!(p == 0 || (p >= 1 && p <= m_maximumperiode && p <= 14) || (p >= 61 && p <= 66)))
        fouten += QStringLiteral("Periode niet toegestaan; ");
    if (!boekingsdatum.isValid())
        fouten += QStringLiteral("Boekingsdatum niet correct; ");
    if (!m_dagboekBestaat) {
        fouten += QStringLiteral("Dagboek niet aanwezig; ");
    } else if (m_dagboek.GrootboekTegen != 0) {
        if (!rekeningAanwezig(m_dagboek.GrootboekTegen, false))
            fouten += QStringLiteral("Vaste tegenrekening niet aanwezig; ");
    } else {
        // The batch must balance on the amounts as they will be booked: truncated
        // to cents. Lines with a contra account balance themselves.
        qint64 saldo = 0;
        for (const Regel &r : m_regels) {
            if (r.boek.Tegenrekening != 0)
                continue;
            // Example: D 100,00 and C 99,995 as read truncate to 100,00 and 99,99, so saldo is 100
            // ten-thousandths. That is above 90, so the batch is refused.
            saldo += r.boek.DebetCredit == 'D' ? r.boek.Bedrag.raw() : -r.boek.Bedrag.raw();
        }
        if (saldo > Drempel || saldo < -Drempel)
            fouten += QStringLiteral("Saldo is niet nul; ");
    }
    if (fouten.isEmpty())
        return true;
    weiger(JournaalNaam(dagboek, p, boekingsdatum) + QStringLiteral(": ") + fouten);
    return false;
}

bool Journaalverwerking::ControleerJournaalregel(Regel &r)
{
    const BoekRegel &b = r.boek;
    QString f;
    const bool g = r.soortBoeking == u"G";
    const bool d = r.soortBoeking == u"D";
    const bool c = r.soortBoeking == u"C";
    if (!g && !d && !c)
        f += QStringLiteral("Soort boeking onbekend; ");
    if (b.DebetCredit == 0)
        f += QStringLiteral("Debet/Credit onbekend; ");

    const qint64 k = b.Kostenplaats;
    // VAT counts as present when its national amount exceeds the threshold either way. Contra VAT
    // counts only on a line with a contra account.
    const bool btw = b.BN.abs().raw() > Drempel;
    const bool btwTegen = b.Tegenrekening != 0 && b.BTN.abs().raw() > Drempel;
    if (g) {
        // A ledger line needs a live account. A cost-type account needs a live cost centre, and
        // any other account a cost centre of 0.
        if (!rekeningAanwezig(b.GrbDebCre, false)) {
            f += QStringLiteral("Grootboekrekening niet aanwezig; ");
        } else if (m_rekeningen.value(b.GrbDebCre).kostensoort) {
            if (!kostenplaatsAanwezig(k, false))
                f += QStringLiteral("Kostenplaats niet aanwezig; ");
        } else if (k != 0) {
            f += QStringLiteral("Kostenplaats is ingevuld; ");
        }
        // A VAT amount also needs its account, not only a VAT account its existence.
        if ((b.BTWGrootboek != 0 || btw) && !rekeningAanwezig(b.BTWGrootboek, true))
            f += QStringLiteral("BTW-grootboekrekenig niet aanwezig; ");
        if ((b.BTWGrootboekTegenrekening != 0 || btwTegen) && !rekeningAanwezig(b.BTWGrootboekTegenrekening, true))
            f += QStringLiteral("BTW-grootboektegenrekenig niet aanwezig; ");
    } else if (d || c) {
        const qint64 z = b.GrbDebCre;
        const Relatie &rel = relatie(d, z);
        if (!rel.bestaat || rel.vervallen)
            f += d ? QStringLiteral("Debiteur niet aanwezig; ") : QStringLiteral("Crediteur niet aanwezig; ");
        const qint64 nummer = b.Referentienummer;
        // Day book Soort 5, or 3 for a debtor line and 4 for a creditor line, counts here as an
        // invoice book, where the reference number must be new.
        const bool factuurDagboek = m_dagboek.Soort == 5 || m_dagboek.Soort == (d ? 3 : 4);
        if (factuurDagboek) {
            // Without supplementing every line makes an invoice of its own, so a number
            // that is stored, or that an earlier line of this batch makes, would give
            // the relation two open items under one number.
            if (nummer != 0 && !m_stam.SupplementFacturen) {
                QHash<qint64, qint64> &inJournaal = d ? m_nieuweFacturenDeb : m_nieuweFacturenCre;
                const auto eerder = inJournaal.constFind(nummer);
                if (eerder != inJournaal.cend())
                    f += QStringLiteral("Factuur reeds aanwezig in regel %1; ").arg(*eerder);
                else if (factuurNummerBestaat(d, nummer))
                    f += QStringLiteral("Factuur reeds aanwezig; ");
                else
                    inJournaal.insert(nummer, b.Regelnummer);
            }
            // Number 0 is refused in an invoice book whether or not supplementing is on.
            if (nummer == 0)
                f += QStringLiteral("Factuur 0 niet toegestaan; ");
        } else if (nummer != 0 && nummer != z + VoorschotBasis && !factuurVanRelatie(d, z, nummer)) {
            f += QStringLiteral("Factuur niet aanwezig; ");
        }
        // What a relation line books must exist as well: its VAT accounts and cost centre.
        if (btw && !rekeningAanwezig(b.BTWGrootboek, true))
            f += QStringLiteral("BTW-grootboekrekenig niet aanwezig; ");
        if (btwTegen && !rekeningAanwezig(b.BTWGrootboekTegenrekening, true))
            f += QStringLiteral("BTW-grootboektegenrekenig niet aanwezig; ");
        if (k != 0 && !kostenplaatsAanwezig(k, true))
            f += QStringLiteral("Kostenplaats niet aanwezig; ");
    }
    // A contra account must exist and not be vervallen. The line's Kostenplaats is checked for it
    // only when it is a cost-type account in a book without a fixed contra account.
    if (b.Tegenrekening != 0) {
        if (!rekeningAanwezig(b.Tegenrekening, false))
            f += QStringLiteral("Tegenrekening niet aanwezig; ");
        else if (m_dagboek.GrootboekTegen == 0 && m_rekeningen.value(b.Tegenrekening).kostensoort
                 && !kostenplaatsAanwezig(k, false))
            f += QStringLiteral("Kostenplaats tegenrekening niet aanwezig; ");
    }
    if (f.isEmpty())
        return true;
    // All faults of a line form one refusal, prefixed with its line number.
    weiger(QStringLiteral("Regel %1: ").arg(b.Regelnummer) + f);
    return false;
}

bool Journaalverwerking::CorrigeerValutaverschil()
{
    // There is nothing to balance without the day book or with a fixed contra account.
    if (!m_dagboekBestaat || m_dagboek.GrootboekTegen != 0)
        return true;
    qint64 verschil = 0;
    for (const Regel &r : m_regels) {
        if (r.boek.Tegenrekening == 0)
            verschil += r.boek.DebetCredit == 'D' ? -r.boek.N.raw() : r.boek.N.raw();
    }
    // Example at rate 1,5: D 20,02 becomes 30,03 while two C lines of 10,01 become 15,01 each, so
    // verschil is -100. If the D line is the first such ledger line, it gets -100 added and books
    // 30,02, and the batch balances.
    if (verschil <= Drempel && verschil >= -Drempel)
        return true;
    // The rounding difference of the conversion goes onto the first ledger line
    // without a contra account, whose contra side is the rest of the batch.
    for (Regel &r : m_regels) {
        BoekRegel &b = r.boek;
        if (b.SoortBoeking != 'G' || b.Tegenrekening != 0)
            continue;
        b.N += Currency::fromRaw(b.DebetCredit == 'D' ? verschil : -verschil);
        return true;
    }
    // Without such a line the batch is refused, naming the difference.
    weiger(QStringLiteral("Valutaverschil %1 kan niet geboekt worden: geen grootboekregel zonder tegenrekening; ")
               .arg(Currency::fromRaw(verschil).toDutch()));
    return false;
}

// Two reads of a line hold the same stored values.
bool Journaalverwerking::zelfdeRegel(const Regel &r, const Regel &n)
{
    const BoekRegel &a = r.boek;
    const BoekRegel &b = n.boek;
    // Compares the values as read, the oud fields, not the normalised ones, so a second read
    // matches when nothing in storage changed.
    return a.Regelnummer == b.Regelnummer && r.soortBoeking == n.soortBoeking && a.GrbDebCre == b.GrbDebCre
        && a.Tegenrekening == b.Tegenrekening && a.Referentienummer == b.Referentienummer
        && zelfdeTekst(a.Referentiedatum, b.Referentiedatum) && r.oudBedrag == n.oudBedrag && r.debetCredit == n.debetCredit
        && zelfdeTekst(r.oudOmschrijving, n.oudOmschrijving) && a.BTWGrootboek == b.BTWGrootboek && a.BTWKode == b.BTWKode
        && r.oudBTWBedrag == n.oudBTWBedrag && a.BTWGrootboekTegenrekening == b.BTWGrootboekTegenrekening
        && a.BTWKodeTegenrekening == b.BTWKodeTegenrekening && r.oudBTWBedragTegenrekening == n.oudBTWBedragTegenrekening
        && r.oudAfboeking == n.oudAfboeking && a.Kostenplaats == b.Kostenplaats && r.oudN == n.oudN && r.oudBN == n.oudBN
        && r.oudAN == n.oudAN && r.oudBTN == n.oudBTN && a.Documentnummer == b.Documentnummer;
}

qint64 Journaalverwerking::dataVersie() const
{
    // SQLite changes this value when another connection commits to the database; this connection's
    // own commits leave it unchanged.
    return m_verbinding.waarde(QStringLiteral("PRAGMA data_version")).toLongLong();
}

// Whether the lines still hold what was checked. Lines added meanwhile stay open
// for a later run, as they were not part of this one.
std::vector<Journaalverwerking::Afwijking> Journaalverwerking::afwijkingen(int dagboek, int periode,
                                                                          const QString &boekingsdatum) const
{
    std::vector<Regel> nu;
    leesRegels(dagboek, periode, boekingsdatum, nu);
    QHash<qint64, const Regel *> perRowid;
    for (const Regel &r : nu)
        perRowid.insert(r.boek.rowid, &r);
    std::vector<Afwijking> anders;
    for (const Regel &r : m_regels) {
        // A line no longer among the open ones is marked weg: posted or deleted since it was read.
        const Regel *n = perRowid.value(r.boek.rowid);
        if (!n || !zelfdeRegel(r, *n))
            anders.push_back({&r, !n});
    }
    return anders;
}

void Journaalverwerking::controleerOngewijzigd(int dagboek, int periode, const QString &boekingsdatum) const
{
    const std::vector<Afwijking> anders = afwijkingen(dagboek, periode, boekingsdatum);
    if (anders.empty())
        return;
    const Afwijking &eerste = anders.front();
    // Only the first deviation is named.
    if (eerste.weg)
        throw EAbort(QStringLiteral("Regel %1: regel is inmiddels verwerkt of verwijderd").arg(eerste.regel->boek.Regelnummer));
    throw EAbort(QStringLiteral("Regel %1: regel is inmiddels gewijzigd").arg(eerste.regel->boek.Regelnummer));
}

bool Journaalverwerking::boekAlles(int dagboekNummer, int periode, const QString &boekingsdatum)
{
    QString oorzaak;
    try {
        Transactie transactie(m_verbinding);
        // Finds the day book again under the write lock.
        QSqlQuery dagboek = m_verbinding.voerUit(QStringLiteral("UPDATE Dagboeken SET Soort = Soort WHERE Nummer = ?"),
                                                 {m_dagboek.Nummer});
        // Any count but 1 means the day book is gone, and the booking stops.
        if (dagboek.numRowsAffected() != 1)
            throw EAbort(QStringLiteral("Dagboek niet aanwezig"));
        // Another workstation wrote to the bookkeeping since the lines were read:
        // they must still be what was checked.
        if (dataVersie() != m_dataVersie)
            controleerOngewijzigd(dagboekNummer, periode, boekingsdatum);
        // Lines go to JournaalBoeking in the order read, and afronden completes the booking before
        // the commit.
        JournaalBoeking boeking(m_verbinding.db(), periode, boekingsdatum, m_dagboek, m_stam, m_rekeningen);
        for (size_t i = 0; i < m_regels.size(); ++i) {
            voortgang(int(i) + 1);
            boeking.VerwerkJournaalregel(m_regels[i].boek);
        }
        boeking.afronden();
        transactie.commit();
        // The write counts and the number posted are set only after the commit succeeded.
        m_schrijfaantallen = boeking.schrijfaantallen();
        m_aantalVerwerkt = int(m_regels.size());
        return true;
    } catch (const Exception &e) {
        oorzaak = e.melding();
    } catch (const std::exception &e) {
        oorzaak = QString::fromLocal8Bit(e.what());
    }
    // The transaction has been rolled back; only now can the log keep the cause.
    m_reden = oorzaak;
    MeldingEnLogboek(QStringLiteral("Verwerking afgebroken: ") + oorzaak);
    // The normalised values are written in a transaction of their own, once the booking's
    // transaction is gone.
    bewaarNormalisatie(dagboekNummer, periode, boekingsdatum);
    return false;
}

// The normalised amounts of a refused or failed batch stay, so the user corrects
// the lines he sees; the currency correction belongs to the booking and does not.
void Journaalverwerking::bewaarNormalisatie(int dagboek, int periode, const QString &boekingsdatum)
{
    // False when the master or day-book check refused: the lines were never checked, and nothing
    // is written.
    if (!m_normalisatieBewaren)
        return;
    try {
        Transactie transactie(m_verbinding);
        // A line another workstation changed since it was read keeps its new values.
        QSet<qint64> overslaan;
        // Only when another connection committed meanwhile. A line no longer open would not match
        // the UPDATE anyway.
        if (dataVersie() != m_dataVersie) {
            for (const Afwijking &a : afwijkingen(dagboek, periode, boekingsdatum))
                overslaan.insert(a.regel->boek.rowid);
        }
        QSqlQuery q = m_verbinding.bereid(
            QStringLiteral("UPDATE Journaal SET Bedrag = ?, BTWBedrag = ?, Afboeking = ?, BTWBedragTegenrekening = ?, "
                           "Omschrijving = ?, VreemdeValutaBedragN = ?, VreemdeValutaBTWBedragN = ?, "
                           "VreemdeValutaAfboekingN = ?, VreemdeValutaBTWBedragTegenN = ? WHERE rowid = ? AND ")
            + OpenRegel);
        for (const Regel &r : m_regels) {
            const BoekRegel &b = r.boek;
            // Compares genormaliseerdN rather than b.N, so the currency correction is neither
            // counted as a change nor stored. Unchanged lines cost no write.
            const bool gelijk = b.Bedrag == r.oudBedrag && b.BTWBedrag == r.oudBTWBedrag && b.Afboeking == r.oudAfboeking
                && b.BTWBedragTegenrekening == r.oudBTWBedragTegenrekening && r.genormaliseerdN == r.oudN
                && b.BN == r.oudBN && b.AN == r.oudAN && b.BTN == r.oudBTN
                && zelfdeTekst(b.Omschrijving, r.oudOmschrijving);
            if (gelijk || overslaan.contains(b.rowid))
                continue;
            q.bindValue(0, bedrag(b.Bedrag));
            q.bindValue(1, bedrag(b.BTWBedrag));
            q.bindValue(2, bedrag(b.Afboeking));
            q.bindValue(3, bedrag(b.BTWBedragTegenrekening));
            q.bindValue(4, b.Omschrijving);
            q.bindValue(5, bedrag(r.genormaliseerdN));
            q.bindValue(6, bedrag(b.BN));
            q.bindValue(7, bedrag(b.AN));
            q.bindValue(8, bedrag(b.BTN));
            q.bindValue(9, geheel(b.rowid));
            Uitvoeren(q);
        }
        transactie.commit();
    } catch (const Exception &e) {
        // A failure here is only logged; the outcome of the run stands.
        SchrijfLogboek(QStringLiteral("Genormaliseerde journaalregels niet opgeslagen: ") + e.logtekst());
    }
}

#include "banking/BankafschriftenOvername.h"

#include "banking/AfschriftRegelHerkenning.h"
#include "banking/DataBankafschriften.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "data/DataModules.h"
#include "data/Runafloop.h"
#include "data/StandJet.h"
#include "journal/JournaalBatch.h"
#include "journal/JournaalControle.h"
#include "journal/JournaalGenerator.h"
#include "journal/JournaalOpzoeken.h"
#include "journal/JournaalRegel.h"
#include "platform/db/Fouten.h"
#include "platform/db/GekoppeldeDatabase.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

const Currency EenCent = Currency::fromCents(1);

QVariant getal(qint64 n)
{
    return QVariant::fromValue<qlonglong>(n);
}

// A run that stops at a line refused even as the proposal.
class OvernameGestopt : public Exception {
public:
    using Exception::Exception;
};

// Sets a flag for as long as it lives.
class Vlag {
public:
    explicit Vlag(bool &vlag) : m_vlag(vlag) { m_vlag = true; }
    ~Vlag() { m_vlag = false; }
    Vlag(const Vlag &) = delete;
    Vlag &operator=(const Vlag &) = delete;

private:
    bool &m_vlag;
};

// An IBAN as statements and day books are compared on.
QString ibanVorm(const QString &iban)
{
    return iban.toUpper().remove(u' ');
}

// A statement line as the take-over reads it.
struct AfschriftRegelGegevens {
    int regelnummer = 0;
    QDate valutadatum;
    QString tegenrekeningIBAN;
    HerkenningRegel herkenning;
};

} // namespace

// The statement database attached to the bookkeeping's connection for a take-over, so
// that a statement's journal lines and its mark are one transaction over both files.
// SQLite commits such a transaction atomically through a super-journal in its rollback
// journal (not in WAL), also when the process is killed in the middle of the commit:
// the next connection to either file rolls back what the other did not get. A file in
// another journal mode is refused, and detached again.
class BankafschriftenOvername::Gekoppeld {
public:
    explicit Gekoppeld(const Verbinding &afschriften)
        : m_db(Boekhouding(), QStringLiteral("overname_afschriften"), afschriften.bestand(), afschriften.onderwerp())
    {
        const auto modus = [this](const QString &schema) {
            const QString pragma = QStringLiteral("PRAGMA %1.journal_mode").arg(schema);
            QSqlQuery q = schema == m_db.schema() ? m_db.voerUit(pragma) : Boekhouding().voerUit(pragma);
            return q.next() ? q.value(0).toString().toLower() : QString();
        };
        for (const QString &schema : {QStringLiteral("main"), m_db.schema()}) {
            const QString m = modus(schema);
            if (m != u"delete" && m != u"truncate" && m != u"persist")
                throw EDAOError(QStringLiteral("De afschriften kunnen niet overgenomen worden: %1 kan niet samen met %2 "
                                               "vastgelegd worden")
                                    .arg(Boekhouding().bestand(), afschriften.bestand()),
                                QStringLiteral("journal_mode %1 of %2").arg(m, schema));
        }
    }

    const GekoppeldeDatabase &db() const { return m_db; }
    QString tabel(const char *naam) const { return m_db.tabel(QLatin1String(naam)); }

private:
    GekoppeldeDatabase m_db;
};

// While a statement's lines are written the run holds the write lock of both files, and
// a box would keep every other workstation waiting for a click. What journal entry says
// about a line meanwhile is kept with the line, for the closing message; a question is
// answered no for now, and asked once the statement is committed, by storing its line
// again.
class BankafschriftenOvername::MeldingenBewaard : public MeldingAfhandeling {
public:
    MeldingenBewaard() : m_vorige(InstalleerMeldingAfhandeling(this)) {}
    ~MeldingenBewaard() override { InstalleerMeldingAfhandeling(m_vorige); }
    MeldingenBewaard(const MeldingenBewaard &) = delete;
    MeldingenBewaard &operator=(const MeldingenBewaard &) = delete;

    // The line now recognised and checked: its statement, its number there and the
    // number it gets in the batch.
    void regel(const QString &afschrift, int regelnummer, int batchregel)
    {
        m_afschrift = afschrift;
        m_regelnummer = regelnummer;
        m_batchregel = batchregel;
    }
    // The line goes in in another form: what was asked about the first no longer counts.
    void vragenVergeten() { m_open.removeAll(m_batchregel); }
    void afschriftVastgelegd()
    {
        m_vragen << m_open;
        m_open.clear();
    }
    void afschriftTeruggedraaid() { m_open.clear(); }

    // "afschrift 5 van 04-03-2024, regel 1, 3: Datum valt buiten boekingsperiode", once
    // for each text of each statement.
    QStringList meldingen() const
    {
        QStringList uit;
        for (const Melding &m : m_meldingen) {
            if (m.afschrift.isEmpty()) {
                uit << m.tekst;
                continue;
            }
            QStringList regels;
            for (int r : m.regels)
                regels << QString::number(r);
            uit << QStringLiteral("%1, regel %2: %3").arg(m.afschrift, regels.join(QStringLiteral(", ")), m.tekst);
        }
        return uit;
    }
    // The batch lines of committed statements about which a question was asked.
    const QList<int> &vragen() const { return m_vragen; }

    void toon(const QString &tekst, Soort) override
    {
        auto it = std::find_if(m_meldingen.begin(), m_meldingen.end(),
                               [&](const Melding &m) { return m.afschrift == m_afschrift && m.tekst == tekst; });
        if (it == m_meldingen.end())
            it = m_meldingen.insert(m_meldingen.end(), Melding{m_afschrift, tekst, {}});
        if (!m_afschrift.isEmpty() && !it->regels.contains(m_regelnummer))
            it->regels << m_regelnummer;
    }
    bool vraagOkAnnuleren(const QString &) override { return gevraagd(); }
    bool vraagJaNee(const QString &, bool) override { return gevraagd(); }

private:
    struct Melding {
        QString afschrift;
        QString tekst;
        QList<int> regels;
    };

    bool gevraagd()
    {
        if (!m_open.contains(m_batchregel))
            m_open << m_batchregel;
        return false;
    }

    MeldingAfhandeling *m_vorige;
    QString m_afschrift;
    int m_regelnummer = 0;
    int m_batchregel = 0;
    QList<Melding> m_meldingen;
    QList<int> m_open;
    QList<int> m_vragen;
};

int BeschikbareAfschriftenBepalen(QList<BeschikbaarAfschrift> &afschriften, Currency dagboekSaldo, int bankcode,
                                  const QDate &afschriftenBoekingsdatum)
{
    bool vlag = false;
    int eerste = -1;
    for (int i = 0; i < afschriften.size(); ++i) {
        BeschikbaarAfschrift &a = afschriften[i];
        if (!vlag && a.Verwerkt == 0) {
            if (bankcode <= 9)
                vlag = (a.Beginsaldo - dagboekSaldo).abs() < EenCent;
            else
                vlag = a.Afschriftdatum > afschriftenBoekingsdatum;
        }
        a.Geselecteerd = vlag;
        if (vlag && eerste < 0)
            eerste = i;
    }
    return eerste;
}

bool SelectieAccepteren(const QList<BeschikbaarAfschrift> &afschriften, Currency dagboekSaldo, int bankcode,
                        const QDate &afschriftenBoekingsdatum)
{
    const BeschikbaarAfschrift *eerste = nullptr;
    bool aaneengesloten = true;
    bool gatNaSelectie = false;
    for (const BeschikbaarAfschrift &a : afschriften) {
        if (a.Geselecteerd) {
            if (!eerste)
                eerste = &a;
            else if (gatNaSelectie)
                aaneengesloten = false;
        } else if (eerste) {
            gatNaSelectie = true;
        }
    }
    if (!eerste) {
        ToonMelding(QStringLiteral("Er zijn geen afschriften geselecteerd"));
        return false;
    }
    if (!aaneengesloten && !VraagJaNeeStandaardNee(QStringLiteral("Afschriften zijn niet aaneengesloten geselecteerd, toch inlezen ?")))
        return false;
    if (bankcode <= 9 && (dagboekSaldo - eerste->Beginsaldo).abs() > Currency::fromRaw(90)
        && !VraagJaNeeStandaardNee(QStringLiteral("Saldo van eerste afschrift sluit niet aan, toch inlezen ?")))
        return false;
    if (bankcode >= 10 && eerste->Afschriftdatum < afschriftenBoekingsdatum
        && !VraagJaNeeStandaardNee(QStringLiteral("Boekingsdatum sluit niet aan, toch inlezen ?")))
        return false;
    return true;
}

qint64 AfschriftReferentienummer(qint64 afschriftnummer, const QDate &afschriftdatum, int volgnummerKode)
{
    const qint64 nummer = afschriftnummer != 0 ? afschriftnummer : afschriftdatum.dayOfYear();
    return volgnummerKode != 0 ? nummer : nummer * 100;
}

BankafschriftenOvername::BankafschriftenOvername(JournaalBatch &batch, TDataBankafschriften &afschriften)
    : m_batch(batch), m_afschriften(afschriften)
{
    const int nummer = batch.status().Dagboek;
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT Nummer, Rekeningnummer, KodeBank, GrootboekOnbekend, AfschriftenBoekingsdatum, "
                       "AfschriftenVolgnummerKode, IBAN FROM Dagboeken WHERE Nummer = ?"),
        {nummer});
    if (q.next()) {
        m_dagboek.Nummer = q.value(0).toInt();
        m_dagboek.Rekeningnummer = q.value(1).toLongLong();
        m_dagboek.KodeBank = q.value(2).toInt();
        m_dagboek.GrootboekOnbekend = q.value(3).toLongLong();
        m_dagboek.AfschriftenBoekingsdatum = DatumUitOpslag(q.value(4));
        m_dagboek.AfschriftenVolgnummerKode = q.value(5).toInt();
        m_dagboek.IBAN = ibanVorm(q.value(6).toString());
    }
}

Currency BankafschriftenOvername::DagboekSaldo() const
{
    return m_batch.saldi().JournaalSaldo;
}

int BankVanCode(int bankcode)
{
    switch (bankcode) {
    case 31: return 1;
    case 32:
    case 62: return 2;
    default: return bankcode;
    }
}

QList<BeschikbaarAfschrift> EigenAfschriften(const Verbinding &afschriften, const AfschriftenDagboek &dagboek,
                                             const QDate &van, const QDate &tot)
{
    QSqlQuery q = afschriften.voerUit(
        QStringLiteral("SELECT Afschriftdatum, Afschriftnummer, Beginsaldo, Eindsaldo, Verwerkt, Bankcode, COALESCE(IBAN, '') "
                       "FROM Afschriften WHERE Rekeningnummer = ? AND Afschriftdatum >= ? AND Afschriftdatum <= ? "
                       "ORDER BY Afschriftdatum"),
        {getal(dagboek.Rekeningnummer), DatumNaarOpslag(van), DatumNaarOpslag(tot)});
    const int bank = BankVanCode(dagboek.KodeBank);
    QList<BeschikbaarAfschrift> lijst;
    while (q.next()) {
        // The same ten digits at another bank are another account.
        const QString iban = ibanVorm(q.value(6).toString());
        const bool eigen = iban.isEmpty() || dagboek.IBAN.isEmpty() ? BankVanCode(q.value(5).toInt()) == bank
                                                                     : iban == dagboek.IBAN;
        if (!eigen)
            continue;
        BeschikbaarAfschrift a;
        a.Afschriftdatum = DatumUitOpslag(q.value(0));
        a.Afschriftnummer = q.value(1).toLongLong();
        a.Beginsaldo = Currency::fromVariant(q.value(2));
        a.Eindsaldo = Currency::fromVariant(q.value(3));
        a.Verwerkt = q.value(4).toInt();
        lijst << a;
    }
    return lijst;
}

QList<BeschikbaarAfschrift> BankafschriftenOvername::AfschriftenBepalen()
{
    const PeriodeKalender kalender = m_batch.opzoeken().instellingen().Kalender;
    const int periode = m_batch.status().Periode;
    QList<BeschikbaarAfschrift> lijst = EigenAfschriften(m_afschriften.DAODatabaseBankafschriften, m_dagboek,
                                                         PeriodeDatum(kalender, periode, false),
                                                         PeriodeDatum(kalender, periode, true));
    if (lijst.isEmpty()) {
        MeldingEnLogboek(QStringLiteral("Er zijn geen afschriften beschikbaar in deze boekingsperiode"));
        return lijst;
    }
    BeschikbareAfschriftenBepalen(lijst, DagboekSaldo(), m_dagboek.KodeBank, m_dagboek.AfschriftenBoekingsdatum);
    return lijst;
}

int BankafschriftenOvername::AfschriftenInlezen(const QList<BeschikbaarAfschrift> &afschriften)
{
    m_verslag = Verslag{};
    JournaalInvoerStatus &status = m_batch.status();
    m_batch.annuleren();
    QString logfout;
    QList<int> vragen;
    {
        Vlag bezig(status.AfschriftenInlezenBezig);
        MeldingenBewaard meldingen;
        const auto gestopt = [&](const std::exception &e) {
            m_verslag.fout = FoutOorzaak(e);
            const auto *eigen = dynamic_cast<const Exception *>(&e);
            logfout = eigen ? eigen->logtekst() : m_verslag.fout;
        };
        try {
            const Gekoppeld gekoppeld(m_afschriften.DAODatabaseBankafschriften);
            // One recognition for the run: it remembers what it read of the journal.
            JournaalOpzoekenVasteInstellingen opzoeken(m_batch.opzoeken());
            AfschriftRegelHerkenning herkenning(Boekhouding(), &m_afschriften, opzoeken, m_dagboek.GrootboekOnbekend,
                                                status.Periode);
            for (const BeschikbaarAfschrift &a : afschriften) {
                if (!a.Geselecteerd)
                    continue;
                const JournaalInvoerStatus voor = status;
                try {
                    afschriftInlezen(a, gekoppeld, opzoeken, herkenning, meldingen);
                } catch (const std::exception &e) {
                    // The statement's lines were rolled back: the entry state goes back too.
                    meldingen.afschriftTeruggedraaid();
                    status = voor;
                    status.AfschriftenInlezenBezig = true;
                    gestopt(e);
                    break;
                }
            }
        } catch (const std::exception &e) {
            gestopt(e);
        }
        m_verslag.meldingen = meldingen.meldingen();
        vragen = meldingen.vragen();
    }
    // What was booked is shown whatever else fails now: a view that cannot read yet
    // reads again at the next change.
    try {
        // The rolled-back account of a list entry may stand in the ledger's cursor.
        if (DataModulesBestaan() && StandJet().TableAGrb.isOpen() && !StandJet().TableAGrb.isBewerkend())
            StandJet().TableAGrb.ververs();
        m_batch.regels().ververs();
        m_batch.regels().last();
        m_batch.saldoBijwerken();
    } catch (const Exception &e) {
        SchrijfLogboek(e.logtekst());
    }

    QStringList tekst;
    tekst << QStringLiteral("%1 afschrift(en) met %2 regel(s) ingelezen").arg(m_verslag.afschriften).arg(m_verslag.regels);
    if (!m_verslag.elders.isEmpty()) {
        tekst << QStringLiteral("Intussen door een andere werkplek ingelezen, niet nogmaals ingelezen:");
        for (const QString &a : std::as_const(m_verslag.elders))
            tekst << QStringLiteral("   ") + a;
    }
    if (!m_verslag.alsVoorstel.isEmpty()) {
        tekst << QStringLiteral("Door de controle geweigerd en geboekt op de grootboekrekening voor onbekende posten:");
        for (const QString &r : std::as_const(m_verslag.alsVoorstel))
            tekst << QStringLiteral("   ") + r;
    }
    tekst << m_verslag.meldingen;
    if (!m_verslag.fout.isEmpty()) {
        tekst << m_verslag.fout;
        SchrijfLogboek(QStringLiteral("Inlezen afschriften afgebroken: ") + logfout);
    }
    ToonMelding(tekst.join(u'\n'));

    // What journal entry asked about a line, it asks again as the line is stored once more.
    for (int regel : std::as_const(vragen)) {
        if (!m_batch.regels().locate(QStringLiteral("Regelnummer"), regel) || !m_batch.wijzigen())
            continue;
        if (!m_batch.opslaan())
            m_batch.annuleren();
    }
    if (!vragen.isEmpty())
        m_batch.regels().last();
    return m_verslag.afschriften;
}

void BankafschriftenOvername::afschriftInlezen(const BeschikbaarAfschrift &afschrift, const Gekoppeld &gekoppeld,
                                               JournaalOpzoeken &opzoeken, AfschriftRegelHerkenning &herkenning,
                                               MeldingenBewaard &meldingen)
{
    const Verbinding &boekhouding = Boekhouding();
    const GekoppeldeDatabase &afschriften = gekoppeld.db();
    const QVariantList sleutel{getal(m_dagboek.Rekeningnummer), DatumNaarOpslag(afschrift.Afschriftdatum)};
    // The lines booked and the mark are one unit: from reading the lines to the commit the
    // run holds the write lock of both files, so no workstation adds a line in between (an
    // import waits, and then finds the statement taken over). Each lock is taken by a
    // write of its own that changes nothing, before anything is read: it waits for another
    // workstation as any write does, and a lock held past the wait is named by its file.
    Transactie transactie(boekhouding, Transactie::Slot::Uitgesteld);
    boekhouding.voerUit(QStringLiteral("DELETE FROM main.Journaal WHERE 0"));
    afschriften.voerUit(QStringLiteral("DELETE FROM %1 WHERE 0").arg(gekoppeld.tabel("Afschriften")));
    QSqlQuery kop = afschriften.voerUit(QStringLiteral("SELECT Afschriftnummer, Verwerkt FROM %1 "
                                                       "WHERE Rekeningnummer = ? AND Afschriftdatum = ?")
                                            .arg(gekoppeld.tabel("Afschriften")),
                                        sleutel);
    if (!kop.next())
        return; // deleted meanwhile
    const qint64 afschriftnummer = kop.value(0).toLongLong();
    const bool verwerkt = kop.value(1).toInt() != 0;
    kop.finish();
    if (verwerkt && afschrift.Verwerkt == 0) {
        // Offered as not taken over, but another workstation took it over since.
        m_verslag.elders << QStringLiteral("afschrift %1 van %2").arg(afschriftnummer).arg(DatumNaarTekst(afschrift.Afschriftdatum));
        return;
    }

    const int bankcode = m_dagboek.KodeBank;
    QList<AfschriftRegelGegevens> regels;
    {
        QSqlQuery q = afschriften.voerUit(QStringLiteral("SELECT Regelnummer, Valutadatum, Bedrag, DebetCredit, Tegenrekening, "
                                                         "TegenrekeningNaam, TegenrekeningIBAN, Transactietype, Omschrijving1, "
                                                         "Omschrijving2, Omschrijving3, Omschrijving4, Omschrijving5, Omschrijving6 "
                                                         "FROM %1 WHERE Rekeningnummer = ? AND Afschriftdatum = ? ORDER BY ")
                                                  .arg(gekoppeld.tabel("AfschriftenRegels"))
                                              + TDataBankafschriften::VolgordeAfschriftRegels(bankcode),
                                          sleutel);
        while (q.next()) {
            AfschriftRegelGegevens r;
            r.regelnummer = q.value(0).toInt();
            r.valutadatum = DatumUitOpslag(q.value(1));
            r.herkenning.Bedrag = Currency::fromVariant(q.value(2));
            r.herkenning.DebetCredit = q.value(3).toString();
            r.herkenning.Tegenrekening = q.value(4).toLongLong();
            r.herkenning.TegenrekeningNaam = q.value(5).toString();
            r.tegenrekeningIBAN = q.value(6).toString();
            r.herkenning.Transactietype = q.value(7).toString();
            for (int i = 0; i < 6; ++i)
                r.herkenning.Omschrijving[i] = q.value(8 + i).toString();
            regels << r;
        }
    }

    JournaalInvoerStatus &status = m_batch.status();
    const Dagboekgegevens &dagboek = m_batch.dagboek();
    const PeriodeKalender kalender = opzoeken.instellingen().Kalender;
    const qint64 referentie =
        AfschriftReferentienummer(afschriftnummer, afschrift.Afschriftdatum, m_dagboek.AfschriftenVolgnummerKode);
    const QString naam = QStringLiteral("afschrift %1 van %2")
                             .arg(afschriftnummer)
                             .arg(DatumNaarTekst(afschrift.Afschriftdatum));

    JournaalSchrijver schrijver;
    int aantal = AantalBatchregels(boekhouding, status.Dagboek, status.Periode, status.Boekingsdatum);
    QStringList alsVoorstel;
    for (const AfschriftRegelGegevens &s : std::as_const(regels)) {
        Boekingsvoorstel voorstel;
        voorstel.SoortBoeking = QStringLiteral("G");
        voorstel.GrbDebCre = m_dagboek.GrootboekOnbekend;
        voorstel.Referentienummer = referentie;
        voorstel.Omschrijving = KorteNaam(s.herkenning);
        meldingen.regel(naam, s.regelnummer, aantal + 1);
        const Boekingsvoorstel u = herkenning.AfschriftRegelHerkennen(voorstel, s.herkenning);

        const auto regelVan = [&](const Boekingsvoorstel &b) {
            JournaalRegel r = NieuweRegelVullen(status, aantal, dagboek, kalender);
            r.SoortBoeking = b.SoortBoeking;
            r.GrbDebCre = b.GrbDebCre;
            r.Kostenplaats = b.Kostenplaats;
            r.Referentienummer = b.Referentienummer;
            r.Omschrijving = TrimSpaties(LinksHeel(b.Omschrijving, 40));
            r.BTWKode = b.BTWKode;
            r.BTWGrootboek = b.BTWGrootboek;
            r.BTWBedrag = b.BTWBedrag;
            r.Referentiedatum = bankcode == 1 && s.valutadatum.isValid() ? s.valutadatum : afschrift.Afschriftdatum;
            r.Bedrag = s.herkenning.Bedrag;
            r.DebetCredit = s.herkenning.DebetCredit;
            // A counter account that fails the eleven-test is no Dutch account, and journal
            // entry refuses it on a line: the line keeps the IBAN only.
            r.Rekeningnummer = ElfproefRekening(double(s.herkenning.Tegenrekening)) ? s.herkenning.Tegenrekening : 0;
            r.Transactietype = s.herkenning.Transactietype.left(4);
            r.IBAN = s.tegenrekeningIBAN.left(34);
            return r;
        };
        JournaalRegel r = regelVan(u);
        Controleresultaat uitslag = JournaalregelControleren(r, status, opzoeken);
        if (uitslag.geweigerd()) {
            const QString reden = uitslag.melding;
            meldingen.vragenVergeten();
            r = regelVan(voorstel);
            uitslag = JournaalregelControleren(r, status, opzoeken);
            if (uitslag.geweigerd())
                throw OvernameGestopt(QStringLiteral("Inlezen gestopt bij %1, regel %2: %3")
                                          .arg(naam)
                                          .arg(s.regelnummer)
                                          .arg(uitslag.melding));
            alsVoorstel << QStringLiteral("%1, regel %2: %3").arg(naam).arg(s.regelnummer).arg(reden);
        }
        schrijver.schrijf(r);
        herkenning.regelGeschreven(r);
        VorigeRegelOnthouden(status, r);
        ++aantal;
    }
    afschriften.voerUit(QStringLiteral("UPDATE %1 SET Verwerkt = 1 WHERE Rekeningnummer = ? AND Afschriftdatum = ?")
                            .arg(gekoppeld.tabel("Afschriften")),
                        sleutel);
    try {
        transactie.commit();
    } catch (const EDAOError &e) {
        throw afschriften.commitFout(e);
    }
    meldingen.afschriftVastgelegd();

    ++m_verslag.afschriften;
    m_verslag.regels += int(regels.size());
    m_verslag.alsVoorstel << alsVoorstel;
}

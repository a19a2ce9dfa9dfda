#include "journal/JournaalBatch.h"

#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalControle.h"
#include "journal/JournaalVoorstel.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

namespace {

const TabelDef &journaalDef()
{
    return *BoekhoudingTabel(QStringLiteral("Journaal"));
}

// Sets a flag of the entry status for as long as it lives.
class VlagAan {
public:
    explicit VlagAan(bool &vlag) : m_vlag(vlag) { m_vlag = true; }
    ~VlagAan() { m_vlag = false; }
    VlagAan(const VlagAan &) = delete;
    VlagAan &operator=(const VlagAan &) = delete;

private:
    bool &m_vlag;
};

// The batch's lines as the grid's model: typed text goes through the entry's
// conversions, and a stored line is put into edit only as entry allows.
class JournaalRegelsTabel : public Tabel {
public:
    explicit JournaalRegelsTabel(JournaalBatch &batch) : Tabel(journaalDef()), m_batch(batch) {}

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Tabel::flags(index);
        if (!index.isValid() || index.column() >= veldAantal())
            return f;
        // Typing into a line starts its edit as entry allows (setData below).
        f |= Qt::ItemIsEditable;
        const QString &veld = kolom(index.column()).naam;
        if (veld == u"Regelnummer" || veld == u"KodeVerwerkt" || veld == u"Transactietype"
            || (veld == u"Tegenrekening" && m_batch.status().VasteTegenrekening != 0))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || value.typeId() != QMetaType::QString)
            return Tabel::setData(index, value, role);
        if (!(flags(index) & Qt::ItemIsEditable))
            return false;
        if (index.row() != rij() && !gaNaar(index.row()))
            return false;
        if (!isBewerkend() && !m_batch.wijzigen(kolom(index.column()).naam))
            return false;
        return m_batch.zetTekst(kolom(index.column()).naam, value.toString());
    }

private:
    JournaalBatch &m_batch;
};

bool verschilt(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull();
    return a != b;
}

} // namespace

namespace {

// The rules of the day book, period and booking date, read from the bookkeeping as it
// is now; the day book when they pass.
std::optional<Dagboekgegevens> batchToegestaan(JournaalOpzoeken &opzoeken, int dagboek, int periode, const QDate &boekingsdatum)
{
    const auto d = opzoeken.dagboek(dagboek);
    if (!d)
        return std::nullopt;
    if (d->GrootboekTegen != 0 && !opzoeken.grootboekrekening(d->GrootboekTegen))
        return std::nullopt;
    const JournaalInstellingen s = opzoeken.instellingen();
    if (!((periode >= 0 && periode <= s.Kalender.Maximumperiode) || (periode >= 61 && periode <= 66)))
        return std::nullopt;
    if (periode == 0 && d->Soort != 5 && dagboek != s.VasteJnpDagboek)
        return std::nullopt;
    if (d->Soort == 5 && periode > 0)
        return std::nullopt;
    const QDate begin = PeriodeDatum(s.Kalender, periode, false);
    const QDate einde = PeriodeDatum(s.Kalender, periode, true);
    if (!boekingsdatum.isValid() || boekingsdatum < begin || boekingsdatum > einde)
        return std::nullopt;
    return d;
}

} // namespace

bool JournaalbestandMagOpenen(JournaalOpzoeken &opzoeken, int dagboek, int periode, const QDate &boekingsdatum)
{
    const auto d = batchToegestaan(opzoeken, dagboek, periode, boekingsdatum);
    if (!d)
        return false;
    if (d->InGebruik)
        return VraagJaNeeStandaardNee(QStringLiteral(
            "Journaalbestand is in gebruik. Dit betekent dat het journaalbestand door een andere gebruiker is geopend of "
            "dat het journaalbestand de vorige keer niet goed is afgesloten. Wilt u toch doorgaan ?"));
    return true;
}

std::optional<int> PeriodeUitTekst(const QString &tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int p = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return p;
}

JournaalBatch::JournaalBatch(JournaalOpzoeken &opzoeken, Verbinding &db, QObject *parent)
    : QObject(parent), m_opzoeken(opzoeken), m_db(db), m_regels(std::make_unique<JournaalRegelsTabel>(*this))
{
    m_regels->setVerbinding(db.naam());
    m_regels->setVolgorde({QStringLiteral("Regelnummer")});

    m_regels->bijNieuwRecord = [this](Tabel &t) {
        // The new row is counted already. A number no line of the batch has, also
        // when another workstation deleted or added lines meanwhile.
        if (m_hoogsteNalezen)
            hoogsteRegelnummerLezen();
        const qint64 aantal = std::max<qint64>(t.aantal() - 1, m_hoogsteRegelnummer);
        schrijf(NieuweRegelVullen(m_status, int(aantal), m_dagboek, m_opzoeken.instellingen().Kalender));
    };
    m_regels->voorPost = [this](Tabel &t) {
        if (m_status.Hernummeren || m_status.RegelInvoegenBezig)
            return true;
        JournaalRegel r = JournaalRegel::uitDataset(t);
        const Controleresultaat uitslag = JournaalregelControleren(r, m_status, m_opzoeken);
        // What the checks normalised and proposed stays in the line, stored or not.
        schrijf(r);
        m_foutKolom = uitslag.kolom;
        if (uitslag.geweigerd()) {
            ToonMelding(uitslag.melding);
            return false;
        }
        m_postNieuw = t.staat() == Dataset::Staat::Toevoegen;
        return true;
    };
    m_regels->naPost = [this](Tabel &t) {
        if (m_status.Hernummeren || m_status.RegelInvoegenBezig)
            return;
        const JournaalRegel r = JournaalRegel::uitDataset(t);
        const bool laatste = r.Regelnummer >= std::max<qint64>(t.aantal(), m_hoogsteRegelnummer);
        m_hoogsteRegelnummer = std::max(m_hoogsteRegelnummer, r.Regelnummer);
        if (laatste)
            VorigeRegelOnthouden(m_status, r);
        saldoBijwerken();
        Q_EMIT regelOpgeslagen(m_postNieuw);
    };
    m_regels->voorVerwijderen = [this](Tabel &t) {
        m_status.OudeWaarden = JournaalRegel::uitDataset(t);
        return true;
    };
    // The delete and the renumbering after it are one unit: a stop between them would
    // leave a gap in the numbers that F5 relies on.
    m_regels->binnenVerwijderen = [this](const Tabel &) {
        hernummerenInBatch();
        m_hernummerdBijVerwijderen = true;
    };
    // A line another workstation posted meanwhile is refused by what the file holds, also
    // when the grid still shows it open.
    m_regels->wijzigenGeweigerd = [](const Tabel &t) {
        return RegelWijzigenGeweigerd(t.waarde(QStringLiteral("KodeVerwerkt")).toString());
    };
    m_regels->verwijderenGeweigerd = [](const Tabel &t) {
        return RegelVerwijderenGeweigerd(t.waarde(QStringLiteral("KodeVerwerkt")).toString());
    };
    m_regels->recordNaam = [](const Tabel &t) { return QStringLiteral("Regel ") + t.tekst(QStringLiteral("Regelnummer")); };
    connect(m_regels.get(), &Tabel::andereWerkplekGezien, this, [this] { m_hoogsteNalezen = true; });
    // A line left untouched is dropped, not stored: the user overwrites the copy or leaves it.
    m_regels->alleenGetyptOpslaan = true;
    // What was typed and proposed belongs to the edit; every edit begins from browsing.
    connect(m_regels.get(), &Dataset::staatGewijzigd, this, [this] {
        if (m_regels->staat() == Dataset::Staat::Bladeren)
            m_voorstellen.clear();
    });
}

JournaalBatch::~JournaalBatch()
{
    if (!m_open)
        return;
    try {
        sluiten();
    } catch (const std::exception &e) {
        // Nothing can be shown from here; the mark stays and the next open asks about it.
        qWarning("Journaalbestand niet gesloten: %s", e.what());
    }
}

QString JournaalBatch::batchVoorwaarde() const
{
    return QStringLiteral("Dagboek = ? AND Periode = ? AND Boekingsdatum = ?");
}

QVariantList JournaalBatch::batchParameters() const
{
    return {m_status.Dagboek, m_status.Periode, DatumNaarOpslag(m_status.Boekingsdatum)};
}

void JournaalBatch::openRegels()
{
    m_regels->close();
    m_regels->setFilter(batchVoorwaarde(), batchParameters());
    m_regels->open();
    hoogsteRegelnummerLezen();
}

void JournaalBatch::hoogsteRegelnummerLezen()
{
    m_hoogsteNalezen = false;
    QSqlQuery q =
        m_db.voerUit(QStringLiteral("SELECT MAX(Regelnummer) FROM Journaal WHERE %1").arg(batchVoorwaarde()), batchParameters());
    m_hoogsteRegelnummer = q.next() ? q.value(0).toLongLong() : 0;
}

bool JournaalBatch::openen(int dagboek, int periode, const QDate &boekingsdatum)
{
    if (m_open)
        sluiten();
    {
        // Checked again once the write lock is held: another workstation's year-end
        // closing may have moved the calendar since the batch was chosen, and a batch
        // opened on the old one would book an old date into the new year. Marked in
        // use under the same lock, the batch also makes a closing that comes after it
        // refuse.
        Transactie transactie(m_db, Transactie::Slot::Schrijven);
        if (!batchToegestaan(m_opzoeken, dagboek, periode, boekingsdatum)) {
            transactie.rollback();
            ToonMelding(QStringLiteral("Het journaalbestand van dagboek %1, periode %2 en boekingsdatum %3 is niet geopend: de "
                                       "periodekalender is intussen gewijzigd, bijvoorbeeld door de jaarafsluiting op een andere "
                                       "werkplek, en de boekingsdatum valt niet meer in periode %2. Kies periode en "
                                       "boekingsdatum opnieuw.")
                            .arg(dagboek)
                            .arg(periode)
                            .arg(DatumNaarTekst(boekingsdatum)));
            return false;
        }
        schrijfInGebruik(dagboek, true);
        transactie.commit();
    }
    dagboekenVerversen();
    const JournaalInstellingen s = m_opzoeken.instellingen();
    m_dagboek = m_opzoeken.dagboek(dagboek).value_or(Dagboekgegevens{});
    m_status = JournaalInvoerStatus{};
    m_status.Dagboek = dagboek;
    m_status.Periode = periode;
    m_status.Boekingsdatum = boekingsdatum;
    m_status.VasteTegenrekening = m_dagboek.GrootboekTegen;
    m_status.GeblokkeerdeRekeningen = GeblokkeerdeRekeningenVullen(m_opzoeken, s);
    m_foutKolom = JournaalKolom::Geen;

    openRegels();
    m_regels->last();
    if (!m_regels->isLeeg())
        VorigeRegelOnthouden(m_status, JournaalRegel::uitDataset(*m_regels));
    m_open = true;
    SchrijfLogboek(QStringLiteral("Journaal invoeren: %1/%2/%3").arg(dagboek).arg(periode).arg(DatumNaarTekst(boekingsdatum)));
    m_saldiVoorBatch = BeginsaldoBerekenen(m_status, m_dagboek, m_opzoeken);
    saldoBijwerken();
    return true;
}

void JournaalBatch::sluiten()
{
    if (!m_open)
        return;
    m_open = false;
    m_regels->cancel();
    m_regels->close();
    schrijfInGebruik(m_status.Dagboek, false);
    dagboekenVerversen();
    m_saldi.OnverwerktMeegeteld = false;
    m_saldiVoorBatch = JournaalSaldi{};
}

void JournaalBatch::schrijfInGebruik(int dagboek, bool inGebruik)
{
    m_db.voerUit(QStringLiteral("UPDATE Dagboeken SET InGebruik = ? WHERE Nummer = ?"), {inGebruik ? 1 : 0, dagboek});
}

void JournaalBatch::dagboekenVerversen()
{
    if (DataModulesBestaan()) {
        Tabel &dagboeken = StandJet().TableADag;
        if (dagboeken.isOpen() && !dagboeken.isBewerkend())
            dagboeken.ververs();
    }
}

JournaalRegel JournaalBatch::regel() const
{
    if (!m_regels->isOpen() || m_regels->rij() < 0)
        return JournaalRegel{};
    return JournaalRegel::uitDataset(*m_regels);
}

void JournaalBatch::schrijf(const JournaalRegel &regel)
{
    JournaalRegel r = regel;
    r.Dagboek = m_status.Dagboek;
    r.Periode = m_status.Periode;
    r.Boekingsdatum = m_status.Boekingsdatum;
    QVariantMap waarden = r.naarOpslag();
    waarden.insert(QStringLiteral("Omschrijving"), r.Omschrijving); // empty, not null
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it) {
        const KolomDef &k = m_regels->kolom(it.key());
        const QVariant nieuw = NaarOpslag(k, it.value());
        if (verschilt(m_regels->waarde(k.naam), nieuw))
            m_regels->zet(k.naam, nieuw);
    }
}

void JournaalBatch::zetRegel(const JournaalRegel &regel)
{
    schrijf(regel);
}

bool JournaalBatch::zetTekst(const QString &veld, const QString &tekst)
{
    if (!m_regels->isBewerkend())
        return false;
    const std::optional<QVariant> waarde = JournaalVeldUitTekst(veld, tekst, m_status.OudeWaarden.Referentiedatum);
    // Refused as every cell refuses text its column cannot hold: told, kept where it was typed.
    if (!waarde)
        throw EDBEditError(OmzettingGeweigerd(m_regels->kolom(veld), tekst.trimmed()));
    m_regels->zet(veld, *waarde);
    aangeraakt(veld);
    return true;
}

namespace {

JournaalKolom kolomVanVeld(const QString &veld)
{
    for (int k = int(JournaalKolom::Regel); k <= int(JournaalKolom::BIC); ++k) {
        if (JournaalKolomVeld(JournaalKolom(k)).compare(veld, Qt::CaseInsensitive) == 0)
            return JournaalKolom(k);
    }
    return JournaalKolom::Geen;
}

} // namespace

void JournaalBatch::aangeraakt(const QString &veld, bool doorGebruiker)
{
    if (!m_regels->isBewerkend())
        return;
    if (doorGebruiker)
        m_regels->markeerGetypt();
    if (const JournaalKolom kolom = kolomVanVeld(veld); kolom != JournaalKolom::Geen) {
        Voorstel &v = m_voorstellen[int(kolom)];
        v.aangeraakt = true;
        v.getypt |= doorGebruiker;
    }
}

bool JournaalBatch::kolomGetypt(JournaalKolom kolom) const
{
    return m_regels->isBewerkend() && m_voorstellen.value(int(kolom)).getypt;
}

void JournaalBatch::voorstelOpnieuw(JournaalKolom kolom)
{
    if (!m_regels->isBewerkend())
        return;
    Voorstel &v = m_voorstellen[int(kolom)];
    v.aangeraakt = true;
    v.waarde.reset();
}

bool JournaalBatch::voorstelNodig(JournaalKolom kolom) const
{
    if (!m_regels->isBewerkend())
        return false;
    const auto it = m_voorstellen.constFind(int(kolom));
    if (it == m_voorstellen.constEnd() || !it->aangeraakt)
        return false;
    return !it->waarde || *it->waarde != m_regels->waarde(JournaalKolomVeld(kolom));
}

bool JournaalBatch::voorstelVerbruiken(JournaalKolom kolom)
{
    const bool nodig = voorstelNodig(kolom);
    if (m_regels->isBewerkend()) {
        Voorstel &v = m_voorstellen[int(kolom)];
        v.aangeraakt = false;
        v.waarde = m_regels->waarde(JournaalKolomVeld(kolom));
    }
    return nodig;
}

bool JournaalBatch::nieuweRegel()
{
    if (!m_open)
        return false;
    m_regels->append();
    return m_regels->staat() == Dataset::Staat::Toevoegen;
}

bool JournaalBatch::wijzigen(const QString &veld)
{
    if (!m_open || m_regels->isLeeg())
        return false;
    if (m_regels->isBewerkend())
        return true;
    if (!RegelMagGewijzigdWorden(regel()))
        return false;
    if (veld.isEmpty()) {
        try {
            m_regels->edit();
        } catch (const EAbort &) {
            return false; // another workstation deleted the line: told
        }
    } else if (!m_regels->beginWijziging(veld)) {
        return false;
    }
    // The line as it now stands (a line another workstation posted meanwhile was refused).
    const JournaalRegel r = regel();
    m_status.OudeWaarden = r;
    m_status.NieuweRegel = false;
    m_status.NieuweReferentie = false;
    return true;
}

bool JournaalBatch::opslaan()
{
    if (!m_open)
        return false;
    return m_regels->post();
}

void JournaalBatch::annuleren()
{
    m_regels->cancel();
}

bool JournaalBatch::verwijderen()
{
    if (!m_open)
        return false;
    if (m_regels->staat() == Dataset::Staat::Toevoegen) {
        m_regels->cancel();
        return true;
    }
    m_regels->cancel();
    if (m_regels->isLeeg())
        return false;
    m_hernummerdBijVerwijderen = false;
    if (!m_regels->verwijder())
        return false;
    VlagAan bezig(m_status.Hernummeren);
    // A line another workstation deleted was not renumbered after here: the lines left
    // get their numbers now.
    if (!m_hernummerdBijVerwijderen) {
        Transactie transactie(m_db);
        hernummerenInBatch();
        transactie.commit();
    }
    openRegels();
    if (!m_regels->locate(QStringLiteral("Regelnummer"), QVariant::fromValue<qlonglong>(m_status.OudeWaarden.Regelnummer)))
        m_regels->last();
    saldoBijwerken();
    return true;
}

void JournaalBatch::hernummerenInBatch()
{
    QSqlQuery q = m_db.voerUit(
        QStringLiteral("SELECT rowid, Regelnummer, KodeVerwerkt FROM Journaal WHERE %1 ORDER BY Regelnummer, rowid").arg(batchVoorwaarde()),
        batchParameters());
    QList<std::pair<qint64, qint64>> nieuweNummers;
    qint64 positie = 0;
    while (q.next()) {
        ++positie;
        JournaalRegel r;
        r.KodeVerwerkt = q.value(2).toString();
        if (!IsVerwerkt(r) && q.value(1).toLongLong() != positie)
            nieuweNummers.append({q.value(0).toLongLong(), positie});
    }
    q.finish();
    for (const auto &[rowid, nummer] : std::as_const(nieuweNummers))
        m_db.voerUit(QStringLiteral("UPDATE Journaal SET Regelnummer = ? WHERE rowid = ?"),
                     {QVariant::fromValue<qlonglong>(nummer), QVariant::fromValue<qlonglong>(rowid)});
}

bool JournaalBatch::regelInvoegen()
{
    if (!m_open || m_regels->isBewerkend() || m_regels->isLeeg())
        return false;
    if (regel().Regelnummer <= 0 || IsVerwerkt(regel()))
        return false;
    VlagAan bezig(m_status.RegelInvoegenBezig);
    qint64 k = 0;
    try {
        std::optional<Transactie> transactie(std::in_place, m_db);
        // The line as the file holds it under the lock that moves the lines: another
        // workstation may have renumbered it, or deleted it (told).
        if (!m_regels->huidigRecordVerversen(&transactie))
            return false;
        const JournaalRegel huidig = regel();
        k = huidig.Regelnummer;
        // Moving a posted line would change the books' record of it: refuse instead. Read
        // under the write lock, so a line another workstation posts meanwhile counts.
        for (const JournaalRegel &r : alleRegels()) {
            if (r.Regelnummer >= k && IsVerwerkt(r)) {
                transactie.reset();
                ToonMelding(RegelWijzigenGeweigerd(r.KodeVerwerkt));
                return false;
            }
        }
        m_db.voerUit(QStringLiteral("UPDATE Journaal SET Regelnummer = Regelnummer + 1 WHERE %1 AND Regelnummer >= ?")
                         .arg(batchVoorwaarde()),
                     batchParameters() << QVariant::fromValue<qlonglong>(k));
        m_regels->ververs();
        m_regels->append();
        JournaalRegel nieuw = regel();
        nieuw.Regelnummer = k;
        nieuw.SoortBoeking = huidig.SoortBoeking;
        nieuw.GrbDebCre = huidig.GrbDebCre;
        nieuw.Kostenplaats = huidig.Kostenplaats;
        nieuw.Tegenrekening = huidig.Tegenrekening;
        nieuw.Referentienummer = huidig.SoortBoeking == u"G" ? huidig.Referentienummer : 0;
        nieuw.Referentiedatum = huidig.Referentiedatum;
        nieuw.DebetCredit = huidig.DebetCredit;
        nieuw.Omschrijving = huidig.Omschrijving;
        nieuw.Bedrag = Currency();
        schrijf(nieuw);
        m_regels->post();
        // The new line is found as itself: the rows are read in their order while the lock
        // is held, the cursor staying on the line by its rowid. By its number it could be
        // another line once the lock is let go, when a colleague renumbers the batch.
        m_regels->ververs();
        hoogsteRegelnummerLezen();
        transactie->commit();
    } catch (...) {
        openRegels();
        throw;
    }
    saldoBijwerken();
    return true;
}

bool JournaalBatch::gebruikerBewerkt(const std::function<bool(JournaalRegel &)> &wijziging)
{
    if (!m_open || m_regels->rij() < 0)
        return false;
    const QVariantMap voor = regel().naarOpslag();
    const bool uitslag = bewerkRegel(wijziging);
    const QVariantMap na = regel().naarOpslag();
    for (auto it = na.cbegin(); it != na.cend(); ++it) {
        if (voor.value(it.key()) != it.value())
            aangeraakt(it.key());
    }
    return uitslag;
}

bool JournaalBatch::bewerkRegel(const std::function<bool(JournaalRegel &)> &wijziging)
{
    if (!m_open || m_regels->rij() < 0)
        return false;
    JournaalRegel r = regel();
    const bool uitslag = wijziging(r);
    const QVariantMap voor = regel().naarOpslag();
    if (r.naarOpslag() != voor) {
        if (!m_regels->isBewerkend() && !wijzigen())
            return uitslag;
        schrijf(r);
    }
    return uitslag;
}

bool JournaalBatch::kolomBinnengaan(JournaalKolom kolom, JournaalKolom vorigeKolom)
{
    if (!m_regels->isBewerkend() || IsVerwerkt(regel()))
        return false;
    if (m_regels->staat() == Dataset::Staat::Wijzigen) {
        m_status.NieuweRegel = false;
        m_status.NieuweReferentie = false;
    }
    switch (kolom) {
    case JournaalKolom::Kostenpl:
        if (vorigeKolom != JournaalKolom::Nummer)
            return false;
        return bewerkRegel([this](JournaalRegel &r) {
            bool zonderKostenplaats = r.SoortBoeking == u"D" || r.SoortBoeking == u"C";
            if (r.SoortBoeking == u"G") {
                const auto rekening = m_opzoeken.grootboekrekening(r.GrbDebCre);
                zonderKostenplaats = rekening && rekening->Kostensoort == 0;
            }
            if (zonderKostenplaats)
                r.Kostenplaats = 0;
            return zonderKostenplaats;
        });
    case JournaalKolom::Tegenr:
        return vorigeKolom == JournaalKolom::Kostenpl && m_status.VasteTegenrekening != 0;
    case JournaalKolom::Referentienr:
        // The next invoice number proposed here is worth its own proposals when the
        // column is left (the description of the invoice).
        if (bewerkRegel([this](JournaalRegel &r) { return ReferentieBinnengaan(r, m_status, m_opzoeken); }))
            aangeraakt(JournaalKolomVeld(JournaalKolom::Referentienr), false);
        return false;
    default:
        return false;
    }
}

bool JournaalBatch::kolomVerlaten(JournaalKolom kolom)
{
    if (!m_regels->isBewerkend() || IsVerwerkt(regel()))
        return true;
    if (m_regels->staat() == Dataset::Staat::Wijzigen) {
        m_status.NieuweRegel = false;
        m_status.NieuweReferentie = false;
    }
    switch (kolom) {
    case JournaalKolom::Srt:
        return bewerkRegel([this](JournaalRegel &r) { return SoortBoekingKolomVerlaten(r, m_status, m_opzoeken); });
    // A proposal runs for a value the user gave its column, once: never over what the
    // user typed elsewhere after it, nor on a line nobody typed into.
    case JournaalKolom::Nummer:
        if (voorstelVerbruiken(kolom))
            bewerkRegel([this](JournaalRegel &r) { return NummerVerlaten(r, m_status, m_opzoeken); });
        return true;
    case JournaalKolom::Tegenr:
        if (voorstelVerbruiken(kolom) && m_status.VasteTegenrekening == 0)
            bewerkRegel([this](JournaalRegel &r) { return TegenrekeningVerlaten(r, m_status, m_opzoeken); });
        return true;
    case JournaalKolom::Referentienr:
        if (voorstelVerbruiken(kolom) && m_status.NieuweRegel)
            bewerkRegel([this](JournaalRegel &r) { return ReferentieVerlaten(r, m_status, m_opzoeken); });
        return true;
    case JournaalKolom::Kostenpl:
        voorstelVerbruiken(kolom);
        return true;
    case JournaalKolom::Datum:
        DatumKolomVerlaten(regel(), m_status, m_opzoeken);
        return true;
    case JournaalKolom::Bedrag:
        return BedragKolomVerlaten(regel());
    case JournaalKolom::DC:
        return bewerkRegel([](JournaalRegel &r) { return DebetCreditKolomVerlaten(r); });
    case JournaalKolom::BtwK: {
        bool geweigerd = false;
        if (voorstelVerbruiken(kolom))
            bewerkRegel([&](JournaalRegel &r) { return BTWKodeVerlaten(r, m_opzoeken, &geweigerd); });
        return !geweigerd && BTWVeldVerlaten(regel(), kolom, m_opzoeken);
    }
    case JournaalKolom::BtwKt: {
        bool geweigerd = false;
        if (voorstelVerbruiken(kolom))
            bewerkRegel([&](JournaalRegel &r) { return BTWKodeTegenrekeningVerlaten(r, m_opzoeken, &geweigerd); });
        return !geweigerd && BTWVeldVerlaten(regel(), kolom, m_opzoeken);
    }
    case JournaalKolom::BTWBedrag:
    case JournaalKolom::BTWRekening:
    case JournaalKolom::BTWBedragTr:
    case JournaalKolom::BTWRekeningTr:
        return BTWVeldVerlaten(regel(), kolom, m_opzoeken);
    default:
        return true;
    }
}

QList<JournaalRegel> JournaalBatch::alleRegels() const
{
    QList<JournaalRegel> regels;
    QSqlQuery q = m_db.voerUit(
        QStringLiteral("SELECT rowid, * FROM Journaal WHERE %1 ORDER BY Regelnummer, rowid").arg(batchVoorwaarde()),
        batchParameters());
    while (q.next())
        regels << JournaalRegel::uitQuery(q);
    return regels;
}

void JournaalBatch::saldoBijwerken()
{
    if (!m_open)
        return;
    m_saldi = SaldoJournaalBerekenen(m_saldiVoorBatch, alleRegels(), m_status.VasteTegenrekening);
    Q_EMIT saldoGewijzigd();
}

#include "vat_assets_closing/BtwAangifteBestand.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandXML.h"
#include "platform/db/BestandVervangen.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cerrno>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

bool alleenCijfers(const QString &tekst)
{
    if (tekst.isEmpty())
        return false;
    for (QChar c : tekst) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// "<nine digits>B<number above 0>" from 1-based position `van` on: the nine digits
// pass the eleven test, position van + 9 is 'B' and the two after it make a number above 0.
bool nummerMetB(const QString &tekst, int van)
{
    const QString cijfers = tekst.mid(van - 1, 9);
    return alleenCijfers(cijfers) && ElfproefTienCijfers(cijfers.toDouble()) && tekst.mid(van + 8, 1) == u"B"
        && VeiligStrToInt(tekst.mid(van + 9, 2)) > 0;
}

// Whole euros of an amount, cut towards zero: what decides whether a box is written.
qint64 heleEuros(Currency bedrag)
{
    return bedrag.raw() / Currency::Scale;
}

} // namespace

BtwAangifteGegevens LeesBtwAangifteGegevens()
{
    BtwAangifteGegevens g;
    g.SoortAangifte = Controlewaarde(QStringLiteral("BTWSoortAangifte")).toString();
    g.BTWNummer = Controlewaarde(QStringLiteral("BTWNummer")).toString();
    g.SoortContactpersoonKode = Controlewaarde(QStringLiteral("BTWSoortContactpersoonKode")).toInt();
    g.ContactpersoonID = Controlewaarde(QStringLiteral("BTWContactpersoonID")).toString();
    g.NaamContactpersoon = Controlewaarde(QStringLiteral("BTWNaamContactpersoon")).toString();
    g.TelefoonContactpersoon = Controlewaarde(QStringLiteral("BTWTelefoonContactpersoon")).toString();
    g.Directory = Controlewaarde(QStringLiteral("BTWDirectory")).toString();
    return g;
}

QString BTWAangifteControleren(const BtwAangifteGegevens &g, const QDate &boekingsdatum)
{
    QString fouten;
    const QString &nummer = g.BTWNummer;
    if (!(nummer.startsWith(u"NL") && nummer.size() == 14 && nummerMetB(nummer, 3)))
        fouten += QStringLiteral("BTW-nummer is niet correct (NL123456789B01); ");
    const QString &id = g.ContactpersoonID;
    if (g.SoortContactpersoonKode == 0) {
        if (!(id.size() == 12 && nummerMetB(id, 1)))
            fouten += QStringLiteral("ID Contactpersoon is niet correct (123456789B01); ");
    } else if (g.SoortContactpersoonKode == 1) {
        if (!(id.size() == 6 && alleenCijfers(id) && ElfproefZesCijfers(id.toDouble())))
            fouten += QStringLiteral("ID Contactpersoon is niet correct (123456); ");
    }
    if (!boekingsdatum.isValid() || boekingsdatum.year() < 2003)
        fouten += QStringLiteral("Boekjaar niet correct (>=2003); ");
    return fouten;
}

QString Aangiftetijdvak(const QString &soortAangifte, int btwPeriode)
{
    int tijdvak = 0;
    if (soortAangifte == u"J" || btwPeriode > 20)
        tijdvak = 40;
    else if (soortAangifte == u"M")
        tijdvak = btwPeriode;
    else
        tijdvak = 3 * btwPeriode + 18;
    return GetalMetNullen(tijdvak, 2);
}

QString TijdstipAanmaakTekst(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString BTWAangifteBestandsnaam(const QString &directory)
{
    // The current directory is not trusted: a relative folder lies in the data folder.
    const QDir data(Hoofdscherm().DataDirectory);
    const QString map = directory.trimmed().isEmpty() ? data.absolutePath() : data.absoluteFilePath(directory.trimmed());
    return QDir(map).absoluteFilePath(QStringLiteral("QOVaang.xml"));
}

XMLAangifte XMLAangifteOpbouwen(const Boxvector &rij, const BtwAangifteGegevens &g, int btwPeriode,
                                const QDate &boekingsdatum, const QString &messageId, const QString &tijdstip)
{
    XMLAangifte uit;
    QBuffer buffer(&uit.tekst);
    buffer.open(QIODevice::WriteOnly);
    // The stream writer would declare UTF-8; the filtered content is ASCII, which
    // ISO-8859-1 reads alike.
    buffer.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    QXmlStreamWriter w(&buffer);
    w.setAutoFormatting(true);

    const auto bedrag = [&](const QString &naam, Currency waarde, bool altijd = false) {
        if (!altijd && heleEuros(waarde) == 0)
            return;
        if (!altijd)
            uit.heeftBedragen = true;
        XMLKindMetTekst(w, naam, BedragNaarTekst(0, 0, waarde).trimmed());
    };

    static const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    w.writeStartElement(QStringLiteral("AangifteOmzetbelasting"));
    w.writeNamespace(xsi, QStringLiteral("xsi"));
    w.writeAttribute(xsi, QStringLiteral("noNamespaceSchemaLocation"), QStringLiteral("AangifteOB2003v2.0.xsd"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("2003v2.0"));
    {
        XMLKindBlok blok(w, QStringLiteral("IdentificerendeGegevens"));
        XMLKindMetTekst(w, QStringLiteral("OBNummer"), g.BTWNummer.mid(2, 12));
        XMLKindMetTekst(w, QStringLiteral("Valutacode"), QStringLiteral("EUR"));
        XMLKindMetTekst(w, QStringLiteral("Aangiftejaar"), GetalMetNullen(boekingsdatum.year(), 4));
        XMLKindMetTekst(w, QStringLiteral("Aangiftetijdvak"), Aangiftetijdvak(g.SoortAangifte, btwPeriode));
        XMLKindMetTekst(w, QStringLiteral("MessageID"), messageId);
        XMLKindMetTekst(w, QStringLiteral("TijdstipAanmaak"), tijdstip);
    }
    {
        XMLKindBlok blok(w, QStringLiteral("Communicatiegegevens"));
        const QString soort = g.SoortContactpersoonKode == 1   ? QStringLiteral("INT")
                              : g.SoortContactpersoonKode == 2 ? QStringLiteral("SEB")
                                                               : QStringLiteral("BPL");
        XMLKindMetTekst(w, QStringLiteral("SoortContactpersoon"), soort);
        XMLKindMetTekst(w, QStringLiteral("ContactpersoonID"), g.ContactpersoonID);
        if (!g.NaamContactpersoon.isEmpty())
            XMLKindMetTekst(w, QStringLiteral("NaamContactpersoon"), g.NaamContactpersoon);
        if (!g.TelefoonContactpersoon.isEmpty())
            XMLKindMetTekst(w, QStringLiteral("TelefoonContactpersoon"), g.TelefoonContactpersoon);
    }
    {
        XMLKindBlok blok(w, QStringLiteral("DoorUBinnenland"));
        bedrag(QStringLiteral("OmzetHoog"), rij[Vak::W1A]);
        bedrag(QStringLiteral("OmzetbelastingHoog"), rij[Vak::B1A]);
        bedrag(QStringLiteral("OmzetLaag"), rij[Vak::W1B]);
        bedrag(QStringLiteral("OmzetbelastingLaag"), rij[Vak::B1B]);
        bedrag(QStringLiteral("OmzetOverig"), rij[Vak::W1C]);
        bedrag(QStringLiteral("OmzetbelastingOverig"), rij[Vak::B1C]);
        bedrag(QStringLiteral("OmzetPriveGebruik"), rij[Vak::W1D]);
        bedrag(QStringLiteral("OmzetbelastingPriveGebruik"), rij[Vak::B1D]);
        bedrag(QStringLiteral("OmzetBelastMet0OfNiet"), rij[Vak::W1E]);
    }
    {
        XMLKindBlok blok(w, QStringLiteral("AanUBinnenland"));
        bedrag(QStringLiteral("OmzetVerlegd"), rij[Vak::W2A]);
        bedrag(QStringLiteral("OmzetbelastingVerlegd"), rij[Vak::B2A]);
    }
    {
        XMLKindBlok blok(w, QStringLiteral("DoorUBuitenland"));
        bedrag(QStringLiteral("OmzetBuitenEUUitvoer"), rij[Vak::W3A]);
        bedrag(QStringLiteral("OmzetBinnenEU"), rij[Vak::W3B]);
        bedrag(QStringLiteral("OmzetInstAfstBinnenEU"), rij[Vak::W3C]);
    }
    {
        XMLKindBlok blok(w, QStringLiteral("AanUBuitenland"));
        bedrag(QStringLiteral("OmzetBuitenEUInvoer"), rij[Vak::W4A]);
        bedrag(QStringLiteral("OmzetbelastingBuitenEUInvoer"), rij[Vak::B4A]);
        bedrag(QStringLiteral("OmzetGoederenBinnenEU"), rij[Vak::W4B]);
        bedrag(QStringLiteral("OmzetbelastingGoederenBinnenEU"), rij[Vak::B4B]);
    }
    {
        XMLKindBlok blok(w, QStringLiteral("Berekening"));
        bedrag(QStringLiteral("VerschuldigdeOmzetbelasting"), rij[Vak::B5A]);
        bedrag(QStringLiteral("Voorbelasting"), rij[Vak::B5B] + rij[Vak::B4A] + rij[Vak::B4B]);
        bedrag(QStringLiteral("KleineOndernemersregeling"), rij[Vak::B5D]);
        bedrag(QStringLiteral("SchattingVorigeAangifte"), rij[Vak::B5E]);
        bedrag(QStringLiteral("SchattingDezeAangifte"), rij[Vak::B5F]);
        bedrag(QStringLiteral("TotaalTeBetalenTerugTeVragen"), rij[Vak::B5G], true);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return uit;
}

namespace {

// The MessageID and TijdstipAanmaak a return file holds; empty when there is none.
struct Stempel {
    QString messageId;
    QString tijdstip;
};

Stempel stempelVan(const QString &bestand)
{
    Stempel s;
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        return s;
    QXmlStreamReader r(&f);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == u"MessageID")
            s.messageId = r.readElementText();
        else if (r.name() == u"TijdstipAanmaak")
            s.tijdstip = r.readElementText();
    }
    return s;
}

// The row whose stamp the file run writes: the period's first.
const QString EersteRij = QStringLiteral("(SELECT rowid FROM BTWtotalen WHERE Periode = ? ORDER BY rowid LIMIT 1)");

// A creation time with this mark after it says the file is being made: no other
// program writes a twentieth character there.
constexpr char16_t Onderweg = u'*';

// The file under a temporary name beside `bestand`, on disk, not yet named.
std::unique_ptr<TijdelijkBestand> klaarzetten(const QString &bestand, const QByteArray &tekst)
{
    auto nieuw = std::make_unique<TijdelijkBestand>(bestand);
    if (!nieuw->isGemaakt())
        throw EInOutError(VertaalSysteemfout(nieuw->foutcode(), Onderwerp::bestand(bestand), Handeling::Aanmaken));
    if (!nieuw->schrijf(tekst.constData(), tekst.size()))
        throw EInOutError(VertaalSysteemfout(nieuw->foutcode(), Onderwerp::bestand(bestand), Handeling::Schrijven));
    if (::fsync(nieuw->handle()) != 0)
        throw EInOutError(VertaalSysteemfout(errno, Onderwerp::bestand(bestand), Handeling::Schrijven));
    return nieuw;
}

void plaatsen(TijdelijkBestand &nieuw, const QString &bestand)
{
    if (!nieuw.vervang())
        throw EInOutError(VertaalSysteemfout(nieuw.foutcode(), Onderwerp::bestand(bestand), Handeling::Schrijven));
}

} // namespace

// A file and the row that says it was made are two stores. The run writes them in
// this order: the file under a temporary name, whole on disk; the row's MessageID
// and creation time marked as under way ("2024-10-15T09:30:05*", committed); the
// file renamed into place; the mark taken off. A run cut off after the first commit
// leaves a marked row, and the next run finishes that unit before anything else:
// when "QOVaang.xml" holds that MessageID it was placed, and the mark goes;
// otherwise the file is made again from the row, with that MessageID and time. So a
// file is never under its name without its row saying so, and a new MessageID is
// never written for a return whose file exists without asking.
bool BtwAangifteBestand::onafgemaaktAfmaken()
{
    try {
        for (;;) {
            Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
            QSqlQuery q = Boekhouding().voerUit(
                QStringLiteral("SELECT rowid, Periode, MessageID, TijdstipAanmaak FROM BTWtotalen "
                               "WHERE COALESCE(MessageID, '') <> '' AND length(TijdstipAanmaak) = 20 "
                               "AND substr(TijdstipAanmaak, 20) = ? ORDER BY rowid LIMIT 1"),
                {QString(QChar(Onderweg))});
            if (!q.next())
                return true;
            const qint64 rij = q.value(0).toLongLong();
            const int periode = q.value(1).toInt();
            const QString messageId = q.value(2).toString();
            const QString tijdstip = q.value(3).toString().left(19);
            q.finish();
            const BtwAangifteGegevens g = LeesBtwAangifteGegevens();
            const QString bestand = BTWAangifteBestandsnaam(g.Directory);
            if (stempelVan(bestand).messageId != messageId) {
                // Not placed: made again from the row, under the MessageID it was given.
                const std::optional<Boxvector> aangifte = LeesAangifte(periode);
                QDate datum = aangifte ? aangifte->DatumBoekhouding : QDate();
                if (!datum.isValid() && aangifte)
                    datum = PeriodeDatum(LeesPeriodeKalender(), aangifte->PeriodeBoekhouding, true);
                if (!datum.isValid())
                    datum = QDate::currentDate();
                const XMLAangifte xml = aangifte ? XMLAangifteOpbouwen(*aangifte, g, periode, datum, messageId, tijdstip)
                                                 : XMLAangifte{};
                if (!xml.heeftBedragen) {
                    // Nothing to file any more: the unit is undone.
                    Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET MessageID = NULL, TijdstipAanmaak = NULL "
                                                         "WHERE rowid = ?"),
                                          {rij});
                    transactie.commit();
                    continue;
                }
                const std::unique_ptr<TijdelijkBestand> nieuw = klaarzetten(bestand, xml.tekst);
                plaatsen(*nieuw, bestand);
            }
            Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET TijdstipAanmaak = ? WHERE rowid = ?"), {tijdstip, rij});
            transactie.commit();
            SchrijfLogboek(QStringLiteral("XML-Aangifte %1 afgemaakt: %2").arg(periode).arg(messageId));
        }
    } catch (const Exception &e) {
        mislukt(e);
    } catch (const std::exception &e) {
        mislukt(Exception(QString::fromUtf8(e.what())));
    }
    BTWCursorsVernieuwen();
    return false;
}

void BtwAangifteBestand::mislukt(const Exception &fout)
{
    const QString melding = QStringLiteral("Aangifte is niet gelukt: ");
    SchrijfLogboek(melding + fout.logtekst());
    ToonFoutmelding(melding + fout.melding());
}

BtwAangifteBestand::Uitkomst BtwAangifteBestand::maken(int btwPeriode, const QDate &boekingsdatum)
{
    m_bestand.clear();
    m_messageId.clear();
    if (!onafgemaaktAfmaken())
        return Uitkomst::Mislukt;
    const std::optional<Boxvector> rij = LeesAangifte(btwPeriode);
    if (!rij)
        return Uitkomst::GeenAangifte;
    const QString eerder = Boekhouding()
                               .waarde(QStringLiteral("SELECT MessageID FROM BTWtotalen WHERE rowid = ") + EersteRij,
                                       {btwPeriode})
                               .toString();
    if (!eerder.isEmpty() && !VraagJaNeeStandaardNee(QStringLiteral("XML-Aangifte reeds verwerkt; nog een keer ?")))
        return Uitkomst::NietOpnieuw;

    const BtwAangifteGegevens g = LeesBtwAangifteGegevens();
    const QString fouten = BTWAangifteControleren(g, boekingsdatum);
    if (!fouten.isEmpty()) {
        MeldingEnLogboek(fouten);
        return Uitkomst::Ongeldig;
    }

    return XMLAangifteSchrijven(btwPeriode, boekingsdatum, g);
}

BtwAangifteBestand::Uitkomst BtwAangifteBestand::XMLAangifteSchrijven(int btwPeriode, const QDate &boekingsdatum,
                                                                      const BtwAangifteGegevens &g)
{
    const QDateTime nu = moment.isValid() ? moment : QDateTime::currentDateTime();
    const QString messageId = QStringLiteral("OB-") + UniekeCode(nu);
    const QString tijdstip = TijdstipAanmaakTekst(nu);
    const QString bestand = BTWAangifteBestandsnaam(g.Directory);
    try {
        // The write lock from here: the row the file is made from is the row stamped.
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        const std::optional<Boxvector> rij = LeesAangifte(btwPeriode);
        if (!rij)
            return Uitkomst::GeenAangifte;
        const XMLAangifte xml = XMLAangifteOpbouwen(*rij, g, btwPeriode, boekingsdatum, messageId, tijdstip);
        if (!xml.heeftBedragen) {
            transactie.rollback();
            // No stale return may stay behind to be filed.
            if (QFileInfo::exists(bestand) && !QFile::remove(bestand)) {
                MeldingEnLogboek(QStringLiteral("Bestand %1 kan niet worden verwijderd").arg(bestand));
                return Uitkomst::Mislukt;
            }
            ToonMelding(QStringLiteral("Aangifte bevat geen bedragen; er is geen bestand aangemaakt"));
            return Uitkomst::GeenBedragen;
        }
        const std::unique_ptr<TijdelijkBestand> nieuw = klaarzetten(bestand, xml.tekst);
        QSqlQuery oud = Boekhouding().voerUit(QStringLiteral("SELECT rowid, MessageID, TijdstipAanmaak FROM BTWtotalen "
                                                             "WHERE rowid = ") + EersteRij,
                                              {btwPeriode});
        oud.next();
        const qint64 rowid = oud.value(0).toLongLong();
        const QVariant oudeId = oud.value(1), oudTijdstip = oud.value(2);
        oud.finish();
        Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET MessageID = ?, TijdstipAanmaak = ? WHERE rowid = ?"),
                              {messageId, tijdstip + Onderweg, rowid});
        transactie.commit();
        try {
            plaatsen(*nieuw, bestand);
        } catch (const Exception &) {
            // Not placed: the row gets its old stamp back; should even that fail, the
            // next run makes the file under this MessageID.
            try {
                Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET MessageID = ?, TijdstipAanmaak = ? WHERE rowid = ?"),
                                      {oudeId, oudTijdstip, rowid});
            } catch (const Exception &terug) {
                SchrijfLogboek(terug.logtekst());
            }
            throw;
        }
        // The file is in place and its row names it; taking the mark off completes the
        // unit, and when another workstation holds that off the next run does it.
        try {
            Boekhouding().voerUit(QStringLiteral("UPDATE BTWtotalen SET TijdstipAanmaak = ? WHERE rowid = ?"), {tijdstip, rowid});
        } catch (const Exception &e) {
            SchrijfLogboek(e.logtekst());
        }
    } catch (const Exception &e) {
        BTWCursorsVernieuwen();
        mislukt(e);
        return Uitkomst::Mislukt;
    }
    BTWCursorsVernieuwen();
    m_bestand = bestand;
    m_messageId = messageId;
    ToonMelding(QStringLiteral("Aangifte is gelukt"));
    return Uitkomst::Geschreven;
}

// The auditfile 1.0 (CLAIR1.00.00): fixed-width records in Windows-1252, each line
// ended by CR LF. A header of 274 characters, then one record of 496 characters per
// posted ledger mutation of the range, ordered by day book, period, booking date and
// reference date. A new transaction starts where day book or booking date changes.
//
// Example: day book 5 is written "05" filled to 20, account 8000 "008000" filled to
// 15, an amount 1234,50 left-aligned in 16.

#include "common/ProgInit.h"
#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "exchange/ExportDoelbestand.h"
#include "exchange/ExportRijen.h"
#include "exchange/ExportSchrijvers.h"
#include "exchange/ExportSysteem.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Schema.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/Verbinding.h"

#include <QHash>

#include <charconv>
#include <cstdio>

namespace {

QString veld(const QString &t, int breedte)
{
    return TekstVasteLengte(t, breedte, u' ');
}

QString datum(const QDate &d)
{
    return (d.isValid() ? d : QDate(1899, 12, 30)).toString(QStringLiteral("dd-MM-yyyy"));
}

QString bedrag(Currency c)
{
    return TrimSpatiesLinks(BedragNaarTekstKomma(16, 2, c));
}

// A record built as Windows-1252 bytes, field by field, as veld() and the helpers
// above would give it; texts that are not plain ASCII take the long way through them.
class Record {
public:
    Record() { m_b.reserve(512); }
    void begin() { m_b.clear(); }
    const QByteArray &bytes() const { return m_b; }

    void ascii(QByteArrayView t, int breedte)
    {
        const qsizetype n = std::min<qsizetype>(t.size(), breedte);
        m_b.append(t.data(), n);
        m_b.append(breedte - n, ' ');
    }
    void tekst(QByteArrayView utf8, int breedte)
    {
        for (char c : utf8)
            if (uchar(c) >= 0x80) {
                m_b.append(TekstNaarWindows1252(veld(QString::fromUtf8(utf8), breedte)));
                return;
            }
        ascii(utf8, breedte);
    }
    // GetalMetNullen(getal, nullen) in a field.
    void nullen(qint64 getal, int nullen, int breedte)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, getal);
        const qsizetype n = r.ptr - buf;
        QByteArray &b = m_b;
        const qsizetype begin = b.size();
        if (n < nullen)
            b.append(nullen - n, '0');
        b.append(buf, n);
        const qsizetype lengte = b.size() - begin;
        if (lengte > breedte)
            b.truncate(begin + breedte);
        else
            b.append(breedte - lengte, ' ');
    }
    void getal(qint64 g, int breedte)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, g);
        ascii(QByteArrayView(buf, r.ptr - buf), breedte);
    }
    // "dd-MM-yyyy", an empty date as day 0 of the spreadsheet calendar.
    void datum(QDate d)
    {
        if (!d.isValid())
            d = QDate(1899, 12, 30);
        int j, m, t;
        d.getDate(&j, &m, &t);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t, m, j);
        m_b.append(buf, 10);
    }
    void ruw(QByteArrayView t) { m_b.append(t); }

private:
    QByteArray m_b;
};

} // namespace

void AuditfileAanmaken(const ExportBereik &bereik, Voortgang *voortgang)
{
    const QString valuta = [] {
        const QString v = Controlewaarde(QStringLiteral("ValutaSoort")).toString();
        return v.isEmpty() ? QStringLiteral("EUR") : v;
    }();
    const QVariantList bereikPar{bereik.PeriodeVan, bereik.PeriodeTm};
    QSqlQuery totaal = Doorlopen(
        QStringLiteral("SELECT count(*), COALESCE(SUM(CASE WHEN DebetCredit='C' THEN 0 ELSE Bedrag END),0), "
                       "COALESCE(SUM(CASE WHEN DebetCredit='C' THEN Bedrag ELSE 0 END),0) "
                       "FROM Grootboekmutatie WHERE Periode>=? AND Periode<=?"),
        bereikPar);
    totaal.next();
    const qint64 aantal = totaal.value(0).toLongLong();
    const Currency debet = Currency::fromVariant(totaal.value(1)), credit = Currency::fromVariant(totaal.value(2));

    ExportDoelbestand uit(bereik.p.ExportBestand);
    if (voortgang)
        voortgang->status(QStringLiteral("Aanmaken header"));
    uit.regel(veld(QStringLiteral("CLAIR1.00.00"), 12) + veld(QStringLiteral("Norvek ") + ProgrammaVersie(), 50)
              + veld(Controlewaarde(QStringLiteral("Administratienummer")).toString(), 20)
              + veld(GetalMetNullen(bereik.BereikEinddatum().year(), 4), 15) + veld(QString(), 15)
              + veld(Controlewaarde(QStringLiteral("Licentienaam")).toString(), 50)
              + veld(Controlewaarde(QStringLiteral("Licentieadres")).toString(), 30)
              + veld(Controlewaarde(QStringLiteral("Licentieplaats")).toString(), 30) + veld(QString::number(aantal), 10)
              + datum(QDate::currentDate()) + veld(bedrag(debet), 16) + veld(bedrag(credit), 16));

    if (voortgang)
        voortgang->status(QStringLiteral("Verwerken grootboekmutaties"));
    // The names of day books and accounts from memory: the mutations are sorted
    // without them, and no row looks them up in the database.
    QHash<qint64, QByteArray> dagboekNaam, rekeningNaam, rekeningSoort;
    {
        ExportRijen d(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken"));
        while (d.volgende())
            if (d.isGeheel(0))
                dagboekNaam.insert(d.geheel(0), d.utf8(1).toByteArray());
        ExportRijen g(QStringLiteral("SELECT Nummer, Naam, RekeningSoort FROM Grootboekrekeningen"));
        while (g.volgende())
            if (g.isGeheel(0)) {
                rekeningNaam.insert(g.geheel(0), g.utf8(1).toByteArray());
                rekeningSoort.insert(g.geheel(0), g.utf8(2).toByteArray());
            }
    }
    const auto naam = [](const QHash<qint64, QByteArray> &namen, const ExportRijen &q, int kolom) {
        if (!q.isGeheel(kolom))
            return QByteArrayView();
        const auto i = namen.constFind(q.geheel(kolom));
        return i == namen.cend() ? QByteArrayView() : QByteArrayView(*i);
    };
    ExportRijen q(QStringLiteral("SELECT Dagboek, Periode, Boekingsdatum, Grootboekrekening, Referentiedatum, Referentienummer, "
                                 "Kostenplaats, Omschrijving, DebetCredit, Bedrag FROM Grootboekmutatie "
                                 "WHERE Periode>=? AND Periode<=? "
                                 "ORDER BY Dagboek, Periode, Boekingsdatum, Referentiedatum, rowid"),
                  bereikPar);
    const QByteArray staart = TekstNaarWindows1252(
        veld(QString(), 5) + veld(valuta, 10) + veld(QStringLiteral("0,000000"), 13) + veld(QString(), 15) + veld(QString(), 5)
        + veld(QString(), 16) + veld(QString(), 30) + veld(QString(), 30) + veld(QString(), 10) + veld(QString(), 30)
        + veld(QString(), 15) + QStringLiteral("\r\n"));
    qint64 transactie = 0, regelnr = 0, stap = 0;
    qint64 vorigDagboek = 0;
    QByteArray vorigeDatum;
    bool vorigeLeeg = false;
    bool eerste = true;
    Record r;
    while (q.volgende()) {
        const qint64 dagboek = q.geheel(0);
        // A new booking date (as stored) or day book starts a transaction.
        const bool datumLeeg = q.isLeeg(2);
        const QByteArrayView boekdatum = q.utf8(2);
        if (eerste || dagboek != vorigDagboek || datumLeeg != vorigeLeeg || boekdatum != QByteArrayView(vorigeDatum)) {
            ++transactie;
            regelnr = 0;
            eerste = false;
            vorigDagboek = dagboek;
            vorigeLeeg = datumLeeg;
            vorigeDatum = boekdatum.toByteArray();
        }
        ++regelnr;
        const QByteArrayView dc = q.utf8(8);
        const QByteArray b = VastePunt(q.bedrag(9), 2, u',').toLatin1();
        r.begin();
        r.nullen(int(dagboek), 2, 20);
        r.tekst(naam(dagboekNaam, q, 0), 30);
        r.nullen(int(q.geheel(1)), 2, 5);
        r.getal(transactie, 10);
        r.getal(regelnr, 5);
        r.ascii({}, 20);
        r.datum(q.datum(2));
        r.nullen(q.geheel(3), 6, 15);
        r.tekst(naam(rekeningSoort, q, 3), 5);
        r.ascii({}, 15);
        r.tekst(naam(rekeningNaam, q, 3), 30);
        r.datum(q.datum(4));
        r.nullen(q.geheel(5), 8, 15);
        r.ascii({}, 20);
        r.nullen(q.geheel(6), 6, 15);
        r.ascii({}, 30);
        r.tekst(q.utf8(7), 30);
        r.ascii(dc == "D" ? QByteArrayView(b) : QByteArrayView("0,00"), 16);
        r.ascii(dc == "C" ? QByteArrayView(b) : QByteArrayView("0,00"), 16);
        r.ruw(staart);
        uit.schrijf(r.bytes());
        if (voortgang && ++stap % 256 == 0)
            voortgang->positie(int(stap), int(aantal));
    }
    if (voortgang)
        voortgang->positie(int(aantal), int(aantal));
    uit.voltooi();
}

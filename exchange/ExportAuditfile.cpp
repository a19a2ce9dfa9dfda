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
#include <string>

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
    QByteArrayView bytes() const { return QByteArrayView(m_b.data(), qsizetype(m_b.size())); }

    void ascii(QByteArrayView t, int breedte)
    {
        const qsizetype n = std::min<qsizetype>(t.size(), breedte);
        m_b.append(t.data(), size_t(n));
        m_b.append(size_t(breedte - n), ' ');
    }
    void tekst(QByteArrayView utf8, int breedte)
    {
        for (char c : utf8)
            if (uchar(c) >= 0x80) {
                ruw(TekstNaarWindows1252(veld(QString::fromUtf8(utf8), breedte)));
                return;
            }
        ascii(utf8, breedte);
    }
    // GetalMetNullen(getal, nullen) in a field.
    void nullen(qint64 getal, int nullen, int breedte)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, getal);
        const size_t n = size_t(r.ptr - buf);
        const size_t begin = m_b.size();
        if (n < size_t(nullen))
            m_b.append(size_t(nullen) - n, '0');
        m_b.append(buf, n);
        const size_t lengte = m_b.size() - begin;
        if (lengte > size_t(breedte))
            m_b.resize(begin + size_t(breedte));
        else
            m_b.append(size_t(breedte) - lengte, ' ');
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
        if (j < 0 || j > 9999) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t, m, j);
            m_b.append(buf, 10);
            return;
        }
        const char buf[10] = {char('0' + t / 10), char('0' + t % 10), '-', char('0' + m / 10), char('0' + m % 10), '-',
                              char('0' + j / 1000 % 10), char('0' + j / 100 % 10), char('0' + j / 10 % 10), char('0' + j % 10)};
        m_b.append(buf, 10);
    }
    void ruw(QByteArrayView t) { m_b.append(t.data(), size_t(t.size())); }

private:
    // A standard string keeps its capacity between records.
    std::string m_b;
};

} // namespace

void AuditfileAanmaken(const ExportBereik &bereik, ExportBestanden &bestanden, Voortgang *voortgang)
{
    const QString valuta = [] {
        const QString v = Controlewaarde(QStringLiteral("ValutaSoort")).toString();
        return v.isEmpty() ? QStringLiteral("EUR") : v;
    }();
    const QVariantList bereikPar{bereik.PeriodeVan, bereik.PeriodeTm};
    // The mutations of the range and of the whole table, both from the period index.
    qint64 inBereik = 0, alle = 0;
    {
        ExportRijen tel(QStringLiteral("SELECT count(*), COALESCE(SUM(Periode>=? AND Periode<=?),0) FROM Grootboekmutatie"),
                        bereikPar);
        if (tel.volgende()) {
            alle = tel.geheel(0);
            inBereik = tel.geheel(1);
        }
    }

    // The header counts and totals the records below it. Its width is fixed, so it
    // is written first with empty figures and written over when they are known.
    const QDate vandaag = QDate::currentDate();
    const auto kop = [&](qint64 aantal, Currency debet, Currency credit) {
        return veld(QStringLiteral("CLAIR1.00.00"), 12) + veld(QStringLiteral("Norvek ") + ProgrammaVersie(), 50)
            + veld(Controlewaarde(QStringLiteral("Administratienummer")).toString(), 20)
            + veld(GetalMetNullen(bereik.BereikEinddatum().year(), 4), 15) + veld(QString(), 15)
            + veld(Controlewaarde(QStringLiteral("Licentienaam")).toString(), 50)
            + veld(Controlewaarde(QStringLiteral("Licentieadres")).toString(), 30)
            + veld(Controlewaarde(QStringLiteral("Licentieplaats")).toString(), 30) + veld(QString::number(aantal), 10)
            + datum(vandaag) + veld(bedrag(debet), 16) + veld(bedrag(credit), 16);
    };
    ExportDoelbestand &uit = bestanden.tekst(bereik.p.ExportBestand);
    if (voortgang)
        voortgang->status(QStringLiteral("Aanmaken header"));
    uit.regel(kop(0, Currency(), Currency()));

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
    // A range that holds most of the table is read in table order and sorted: a
    // lookup per row through the period index costs more than reading the rest.
    const QString periode = inBereik * 4 >= alle ? QStringLiteral("+Periode") : QStringLiteral("Periode");
    ExportRijen q(QStringLiteral("SELECT Dagboek, Periode, Boekingsdatum, Grootboekrekening, Referentiedatum, Referentienummer, "
                                 "Kostenplaats, Omschrijving, DebetCredit, Bedrag FROM Grootboekmutatie "
                                 "WHERE %1>=? AND %1<=? "
                                 "ORDER BY Dagboek, Periode, Boekingsdatum, Referentiedatum, rowid")
                      .arg(periode),
                  bereikPar);
    const QByteArray staart = TekstNaarWindows1252(
        veld(QString(), 5) + veld(valuta, 10) + veld(QStringLiteral("0,000000"), 13) + veld(QString(), 15) + veld(QString(), 5)
        + veld(QString(), 16) + veld(QString(), 30) + veld(QString(), 30) + veld(QString(), 10) + veld(QString(), 30)
        + veld(QString(), 15) + QStringLiteral("\r\n"));
    qint64 transactie = 0, regelnr = 0, aantal = 0;
    qint64 vorigDagboek = 0;
    QByteArray vorigeDatum;
    bool vorigeLeeg = false;
    bool eerste = true;
    // The header's totals as SQL sums them: DebetCredit compared without case, any
    // amount not stored as ten-thousandths summed by SQL itself.
    Currency debet, credit;
    bool alleGeheel = true;
    Record r;
    char bedragBuffer[32];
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
        ++aantal;
        const QByteArrayView dc = q.utf8(8);
        const Currency c = q.bedrag(9);
        alleGeheel = alleGeheel && (q.isGeheel(9) || q.isLeeg(9));
        (dc == "C" || dc == "c" ? credit : debet) += c;
        const QByteArrayView b = BedragTekst(c, ',', bedragBuffer);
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
        if (voortgang && aantal % 256 == 0)
            voortgang->positie(int(aantal), int(inBereik));
    }
    if (!alleGeheel) {
        ExportRijen totaal(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DebetCredit='C' THEN 0 ELSE Bedrag END),0), "
                                          "COALESCE(SUM(CASE WHEN DebetCredit='C' THEN Bedrag ELSE 0 END),0) "
                                          "FROM Grootboekmutatie WHERE Periode>=? AND Periode<=?"),
                           bereikPar);
        totaal.volgende();
        debet = Currency::fromVariant(totaal.waarde(0));
        credit = Currency::fromVariant(totaal.waarde(1));
    }
    uit.overschrijf(0, TekstNaarWindows1252(kop(aantal, debet, credit)));
    if (voortgang)
        voortgang->positie(int(aantal), int(aantal));
}

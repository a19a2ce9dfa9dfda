#pragma once
// Bank days with known true lines, written as the banks write them, and read into the
// statement database in random sequences. After every read the import's promise is
// checked from the stored rows:
//  - a file read again changes nothing, whatever was read or taken over since;
//  - every line the file holds is stored or named in that run's report, line by line
//    over all runs: of lines with equal contents at most as many are taken as stored as
//    the day holds (where a csv file is a repeat or a longer download, a line equal to a
//    stored line is the stored one, as the rule says);
//  - a line the rule says to store is stored, not merely named: the lines of a day that
//    was not stored yet (all statements of it in the file), a numbered next page or page
//    before, a page that closes with :62M: where the stored day opens with :60M:, the rest
//    of a longer export, a csv line equal to no stored line;
//  - nothing is stored that the bank did not write: per day and content at most as many
//    lines as the bank wrote, each with the bank's date, value date and text, and a day
//    stored whole carries the bank's balances;
//  - the report's counts equal what the database gained.
// At the end of a sequence the share of the true lines met that are left named (never
// stored) is counted per shape.
//
// A scenario is one or two accounts of one layout (the MT940 of ING, Rabobank, ABN AMRO,
// SNS, Triodos, ASN or KNAB; ING or Rabobank csv; Rabobank asc), sometimes another bank
// with the same ten digits, each with a few days of lines (equal lines, days that net to
// zero, a character outside the BMP in a description), and some of these shapes: pages
// marked :60M:/:62M: without numbers, exports that describe a line differently,
// corrections (reversals), two statements of one day in one file, a statement written
// twice, a line amount edited by hand (the statement no longer adds up), year ends, value
// dates unlike the booking date, a byte-order mark and quotes in csv, csv downloads since
// the last one, and statements taken over between reads. Its
// files: exports of whole days and of part of the last day, with and without pages, all
// pages in one file or each in its own, again under the next statement number, csv
// downloads of date ranges or since the last download, and files cut short. A sequence
// reads some of them, each perhaps more than once, in any order. Every line carries a
// tag ("RG000012") in its description, shared by equal lines, so that a stored line is
// known by its date, side, amount and tag.
//
//   Afschriftreeks::Draaier draaier(map);
//   const Afschriftreeks::Uitkomst u = draaier.draai(zaad, 2000);   // u.fouten empty

#include "banking/BankafschriftenInlezen.h"
#include "banking/BankafschriftenSchema.h"
#include "common/Meldingen.h"
#include "common/StandStr.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Afschriftreeks {

// ---- the truth ----

struct Regel {
    int id = 0;
    bool debet = false;
    bool storno = false; // a correction: MT940 marks it RD or RC
    qint64 centen = 0;
    int inhoud = 0; // equal lines share it, and so their tag
    QString naam;
    QString omschrijving; // begins with the tag
    QString tegenIban;
    QDate valuta;
};

inline QString Tag(int inhoud)
{
    return QStringLiteral("RG%1").arg(inhoud, 6, 10, QLatin1Char('0'));
}

// The description of a line as a file gives it: 0 as the bank books it, another number
// as an export that describes it differently.
inline QString Omschrijving(const Regel &l, int variant)
{
    return variant == 0 ? l.omschrijving : l.omschrijving + QStringLiteral(" ONLINE %1").arg(variant);
}

struct Dag {
    QDate datum;
    qint64 begin = 0; // cents
    std::vector<Regel> regels; // in the order the bank booked them

    qint64 saldo(size_t aantal) const
    {
        qint64 s = begin;
        for (size_t i = 0; i < aantal && i < regels.size(); ++i)
            s += regels[i].debet ? -regels[i].centen : regels[i].centen;
        return s;
    }
    qint64 eind() const { return saldo(regels.size()); }
};

struct Rekening {
    int bankcode = 0;
    qint64 cijfers = 0;
    QString iban;              // empty where the layout gives none
    bool paginanummers = true; // MT940: ":28C:" numbers its pages
    int basisnummer = 1;       // the statement number of its first day
    std::vector<Dag> dagen;
};

// The content of a line as the check counts it: its day, side, amount and tag.
inline QString Sleutel(const QDate &datum, bool debet, qint64 centen, int inhoud)
{
    return QStringLiteral("%1|%2|%3|%4").arg(datum.toString(Qt::ISODate), debet ? QStringLiteral("D") : QStringLiteral("C"))
        .arg(centen)
        .arg(inhoud);
}

// The same with the description the file gave it: what the import compares.
inline QString Inhoud(const QString &sleutel, int variant)
{
    return sleutel + QStringLiteral("|") + QString::number(variant);
}

inline bool IsMt940(int code)
{
    return code <= 10;
}

// ---- the files ----

// A statement a file holds, as the check sees it: the lines [van, tot) of a day.
struct Afschrift {
    int rekening = 0; // in the scenario
    size_t dag = 0;
    size_t van = 0;
    size_t tot = 0;
    QString nummer; // MT940: as ":28:" writes it
    bool beginTussen = false; // :60M:
    bool eindTussen = false;  // :62M:
    std::vector<int> varianten; // of its lines
    std::vector<qint64> centen; // the amount of each of its lines as the file writes it

    bool operator==(const Afschrift &) const = default;
};

struct Bestand {
    QString naam;
    int bankcode = 0;
    QByteArray inhoud;
    QHash<int, int> regels;      // the file line a true line begins on -> its id
    QHash<int, QString> sleutels; // id -> its content where the file writes another amount
    QSet<int> deels;             // the file lines of true lines it holds only in part (cut short)
    bool afgebroken = false;     // cut short
    std::vector<Afschrift> afschriften; // in file order
    // Where each line's text lies in the file, to know what a cut leaves.
    struct Bereik {
        int id = 0;
        int regel = 0; // the file line it begins on
        qsizetype begin = 0;
        qsizetype eind = 0;
    };
    std::vector<Bereik> bereik;
};

// A writer of lines that knows the file line and byte range of each true line.
class Schrijver {
public:
    explicit Schrijver(QByteArray einde = "\r\n") : m_einde(std::move(einde)) {}
    void regel(const QByteArray &tekst)
    {
        m_inhoud += tekst + m_einde;
        ++m_regel;
    }
    void bom() { m_inhoud += "\xEF\xBB\xBF"; }
    // The true line `id` begins here; sleutel: its content where the file damages it.
    void begin(int id, const QString &sleutel = QString())
    {
        m_id = id;
        m_beginRegel = m_regel + 1;
        m_beginByte = m_inhoud.size();
        if (!sleutel.isEmpty())
            m_bestand.sleutels.insert(id, sleutel);
    }
    void eind()
    {
        m_bestand.regels.insert(m_beginRegel, m_id);
        m_bestand.bereik.push_back({m_id, m_beginRegel, m_beginByte, m_inhoud.size() - m_einde.size()});
    }
    void afschrift(const Afschrift &a) { m_bestand.afschriften.push_back(a); }
    Bestand klaar(const QString &naam, int bankcode)
    {
        m_bestand.naam = naam;
        m_bestand.bankcode = bankcode;
        m_bestand.inhoud = m_inhoud;
        return m_bestand;
    }

private:
    QByteArray m_einde;
    QByteArray m_inhoud;
    int m_regel = 0;
    int m_id = 0;
    int m_beginRegel = 0;
    qsizetype m_beginByte = 0;
    Bestand m_bestand;
};

inline QByteArray bedragKomma(qint64 centen)
{
    return QByteArray::number(centen / 100) + ',' + QByteArray::number(centen % 100).rightJustified(2, '0');
}

inline QByteArray jjmmdd(const QDate &d)
{
    return d.toString(QStringLiteral("yyMMdd")).toLatin1();
}

// A part of a day in a statement: its lines [van, tot) on one page.
struct Pagina {
    int rekening = 0;
    const Dag *dag = nullptr;
    size_t van = 0;
    size_t tot = 0;
    QString nummer; // as ":28C:" writes it
    bool eerste = true;
    bool laatste = true;
    std::vector<int> varianten; // of its lines
    std::vector<qint64> centen; // of its lines, as written
};

// One MT940 statement page of a layout.
inline void Mt940Pagina(Schrijver &s, const Rekening &r, const Pagina &p, int volgnummer)
{
    const Dag &d = *p.dag;
    const qint64 begin = d.saldo(p.van);
    const qint64 eind = d.saldo(p.tot);
    const auto saldo = [&](const char *tag, bool f, qint64 centen, const QDate &datum, int breedte) {
        QByteArray b = bedragKomma(centen < 0 ? -centen : centen);
        if (breedte > 0)
            b = b.rightJustified(breedte, '0');
        return QByteArray(tag) + (f ? "F:" : "M:") + (centen < 0 ? "D" : "C") + jjmmdd(datum) + "EUR" + b;
    };
    const QDate vorige = p.eerste ? d.datum.addDays(-1) : d.datum;
    const int breedte = r.bankcode == 2 ? 15 : 0;
    const QByteArray iban = r.iban.toLatin1();
    const QByteArray cijfers = QByteArray::number(r.cijfers).rightJustified(10, '0');
    switch (r.bankcode) {
    case 1:
        s.regel(":20:P" + jjmmdd(d.datum) + QByteArray::number(volgnummer).rightJustified(9, '0'));
        s.regel(":25:" + iban + "EUR");
        s.regel(":28C:" + p.nummer.toLatin1());
        break;
    case 2:
        s.regel(":20:940S" + jjmmdd(d.datum));
        s.regel(":25:" + iban);
        s.regel(":28C:" + p.nummer.toLatin1());
        break;
    case 3:
        s.regel("ABNANL2A");
        s.regel("940");
        s.regel("ABNANL2A");
        s.regel(":20:ABN AMRO BANK NV");
        s.regel(":25:" + (iban.isEmpty() ? QByteArray::number(r.cijfers) : iban));
        s.regel(":28:" + p.nummer.toLatin1());
        break;
    case 4:
    case 9:
        s.regel(QByteArray(r.bankcode == 4 ? "{1:F01SNSBNL2AXXXX0000000000}" : "{1:F01ASNBNL21XXXX0000000000}")
                + "{2:O94000000000000000000000000000000000000000N}{3:}{4:");
        s.regel(":20:0000000000");
        s.regel(":25:" + iban);
        s.regel(":28C:" + p.nummer.toLatin1());
        break;
    case 7:
        s.regel(":20:1308728725026/" + QByteArray::number(volgnummer));
        s.regel(":25:TRIODOSBANK/" + cijfers);
        s.regel(":28:" + p.nummer.toLatin1());
        break;
    case 10:
        s.regel("{1:F01KNABNL2HAXXX0000000000}{2:I940KNABNL2HXXXXN3020}{4:");
        s.regel(":20:B4E08MS9D00A" + QByteArray::number(volgnummer).rightJustified(4, '0'));
        s.regel(":25:" + iban);
        s.regel(":28C:" + p.nummer.toLatin1());
        break;
    }
    s.regel(saldo(":60", p.eerste, begin, vorige, breedte));
    for (size_t i = p.van; i < p.tot; ++i) {
        const Regel &l = d.regels[i];
        const int variant = p.varianten.empty() ? 0 : p.varianten[i - p.van];
        // An amount edited by hand: the statement no longer adds up.
        const qint64 centen = p.centen.empty() ? l.centen : p.centen[i - p.van];
        const QByteArray dc = QByteArray(l.storno ? "R" : "") + (l.debet ? "D" : "C");
        const QByteArray naam = l.naam.toUtf8();
        const QByteArray tegen = l.tegenIban.toLatin1();
        const QByteArray oms = Omschrijving(l, variant).toUtf8();
        // The value date, then (most layouts) the booking date as MMDD.
        const QByteArray datums = jjmmdd(l.valuta) + jjmmdd(d.datum).mid(2);
        s.begin(l.id, centen == l.centen ? QString() : Sleutel(d.datum, l.debet, centen, l.inhoud));
        switch (r.bankcode) {
        case 1:
            s.regel(":61:" + datums + dc + bedragKomma(centen) + "NTRFNONREF");
            s.regel(":86:/CNTP/" + tegen + "/ABNANL2A/" + naam + "/AMSTERDAM/");
            s.regel("/REMI/USTD//" + oms + "/");
            break;
        case 2:
            s.regel(":61:" + jjmmdd(l.valuta) + dc + bedragKomma(centen).rightJustified(15, '0') + "N102EREF");
            s.regel(tegen);
            s.regel(":86:/EREF/NOTPROVIDED/BENM//NAME/" + naam + "/");
            s.regel(":86:/REMI/" + oms + "/");
            break;
        case 3:
            s.regel(":61:" + datums + dc + bedragKomma(centen) + "N658NONREF");
            s.regel(":86:/TRTP/SEPA OVERBOEKING/IBAN/" + tegen + "/BIC/ABNANL2A");
            s.regel("/NAME/" + naam + "/REMI/" + oms + "/EREF/NOTPROVIDED");
            break;
        case 4:
        case 9:
            s.regel(":61:" + datums + dc + bedragKomma(centen) + "NIOB" + tegen.right(10));
            s.regel(naam);
            s.regel(":86:" + tegen + " " + naam);
            s.regel(oms);
            break;
        case 7:
            s.regel(":61:" + jjmmdd(l.valuta) + dc + bedragKomma(centen) + "N000NONREF");
            s.regel(":86:000>10" + tegen.right(10));
            s.regel(">20" + naam + ">21" + oms);
            break;
        case 10:
            s.regel(":61:" + datums + dc + bedragKomma(centen) + "NTRFNONREF//B4E07XM00J"
                    + QByteArray::number(l.id).rightJustified(6, '0'));
            s.regel(":86:/IBAN/" + tegen + "/NAME/" + naam + "/");
            s.regel(oms);
            break;
        }
        s.eind();
    }
    s.regel(saldo(":62", p.laatste, eind, d.datum, breedte));
    switch (r.bankcode) {
    case 1: s.regel("-XXX"); break;
    case 3:
    case 7: s.regel("-"); break;
    case 4:
    case 9: s.regel("-}{5:}"); break;
    case 10: s.regel("-}"); break;
    default: break;
    }
    Afschrift a;
    a.rekening = p.rekening;
    a.dag = size_t(&d - r.dagen.data());
    a.van = p.van;
    a.tot = p.tot;
    a.nummer = p.nummer;
    a.beginTussen = !p.eerste;
    a.eindTussen = !p.laatste;
    a.varianten = p.varianten.empty() ? std::vector<int>(p.tot - p.van, 0) : p.varianten;
    for (size_t i = p.van; i < p.tot; ++i)
        a.centen.push_back(p.centen.empty() ? d.regels[i].centen : p.centen[i - p.van]);
    s.afschrift(a);
}

// The statement number of a page as each bank writes it.
inline QString Nummer(const Rekening &r, int afschrift, int pagina)
{
    if (!r.paginanummers)
        return r.bankcode == 7 ? QStringLiteral("1") : QStringLiteral("00000");
    switch (r.bankcode) {
    case 1: return QStringLiteral("%1/%2").arg(afschrift, 5, 10, QLatin1Char('0')).arg(pagina, 3, 10, QLatin1Char('0'));
    case 3: return QStringLiteral("%1/%2").arg(afschrift, 5, 10, QLatin1Char('0')).arg(pagina);
    default: return QStringLiteral("%1/%2").arg(afschrift).arg(pagina);
    }
}

// What an MT940 export holds: per day the number of its lines (the first ones).
struct Export {
    std::vector<std::pair<size_t, size_t>> dagen; // day, lines
    int volgend = 0;          // 1: under the next statement number
    size_t paginagrootte = 0; // lines per page; 0: one page a day
    // A day the bank closed in two statements: the day and where its second one begins.
    std::optional<std::pair<size_t, size_t>> tweeAfschriften;
    QHash<int, int> varianten; // id -> another description in this export
    QHash<int, qint64> beschadigd; // id -> an amount edited by hand
};

// The pages of an export, in order.
inline std::vector<Pagina> Paginas(const Rekening &r, int rekening, const Export &e)
{
    std::vector<Pagina> uit;
    for (const auto &[dag, aantal] : e.dagen) {
        const Dag &d = r.dagen[dag];
        const int afschrift = r.basisnummer + 2 * int(dag) + e.volgend;
        const auto pagina = [&](size_t van, size_t tot, const QString &nummer, bool eerste, bool laatste) {
            Pagina p;
            p.rekening = rekening;
            p.dag = &d;
            p.van = van;
            p.tot = tot;
            p.nummer = nummer;
            p.eerste = eerste;
            p.laatste = laatste;
            for (size_t i = van; i < tot; ++i) {
                p.varianten.push_back(e.varianten.value(d.regels[i].id));
                p.centen.push_back(e.beschadigd.value(d.regels[i].id, d.regels[i].centen));
            }
            uit.push_back(p);
        };
        if (e.tweeAfschriften && e.tweeAfschriften->first == dag && e.tweeAfschriften->second < aantal) {
            const size_t splits = e.tweeAfschriften->second;
            pagina(0, splits, Nummer(r, afschrift, 1), true, true);
            pagina(splits, aantal, Nummer(r, afschrift + 1, 1), true, true);
            continue;
        }
        const size_t grootte = e.paginagrootte > 0 ? e.paginagrootte : std::max<size_t>(aantal, 1);
        int nr = 1;
        for (size_t van = 0; van < aantal || (van == 0 && aantal == 0); van += grootte, ++nr) {
            const size_t tot = std::min(aantal, van + grootte);
            pagina(van, tot, Nummer(r, afschrift, nr), van == 0, tot >= aantal);
            if (aantal == 0)
                break;
        }
    }
    return uit;
}

// Pages of accounts written into one MT940 file; tweeKeer: the page at that place is
// written twice.
inline Bestand Mt940Bestand(const QString &naam, const std::vector<std::pair<const Rekening *, Pagina>> &paginas,
                            std::optional<size_t> tweeKeer = std::nullopt)
{
    Schrijver s;
    const int code = paginas.front().first->bankcode;
    if (code == 1) {
        s.regel("0000 01INGBNL2AXXXX00001");
        s.regel("0000 01INGBNL2AXXXX00001");
        s.regel("940 00");
    } else if (code == 2) {
        s.regel(":940:");
    }
    int volgnummer = 1;
    for (size_t i = 0; i < paginas.size(); ++i) {
        Mt940Pagina(s, *paginas[i].first, paginas[i].second, volgnummer++);
        if (tweeKeer == i)
            Mt940Pagina(s, *paginas[i].first, paginas[i].second, volgnummer++);
    }
    return s.klaar(naam, code);
}

// A csv or asc download: per account and day the lines [van, tot) of the day.
struct Download {
    struct Deel {
        const Rekening *rekening;
        int index; // in the scenario
        size_t dag;
        size_t van;
        size_t tot;
    };
    std::vector<Deel> delen; // in the order of the days
    bool bom = false;        // a byte-order mark before the first line
};

// A csv field in quotes, a quote in it doubled.
inline QByteArray csvVeld(const QString &tekst)
{
    QByteArray b = tekst.toUtf8();
    b.replace("\"", "\"\"");
    return "\"" + b + "\"";
}

inline Bestand CsvBestand(const QString &naam, int code, const Download &dl)
{
    Schrijver s;
    if (dl.bom)
        s.bom();
    if (code == 31)
        s.regel("\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
                "\"MutatieSoort\",\"Mededelingen\"");
    std::vector<const Download::Deel *> delen;
    for (const Download::Deel &d : dl.delen)
        delen.push_back(&d);
    // ING lists the newest line first, Rabobank the oldest.
    if (code == 31)
        std::reverse(delen.begin(), delen.end());
    for (const Download::Deel *deel : delen) {
        const Rekening &r = *deel->rekening;
        const Dag &d = r.dagen[deel->dag];
        Afschrift a;
        a.rekening = deel->index;
        a.dag = deel->dag;
        a.van = deel->van;
        a.tot = deel->tot;
        a.varianten.assign(deel->tot - deel->van, 0);
        for (size_t i = deel->van; i < deel->tot; ++i)
            a.centen.push_back(d.regels[i].centen);
        s.afschrift(a);
        std::vector<size_t> volgorde;
        for (size_t i = deel->van; i < deel->tot; ++i)
            volgorde.push_back(i);
        if (code == 31)
            std::reverse(volgorde.begin(), volgorde.end());
        for (size_t i : volgorde) {
            const Regel &l = d.regels[i];
            const QByteArray datum = d.datum.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            const QByteArray valuta = l.valuta.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            s.begin(l.id);
            if (code == 31) {
                s.regel("\"" + datum + "\"," + csvVeld(l.naam) + ",\"" + r.iban.toLatin1() + "\",\"" + l.tegenIban.toLatin1()
                        + "\",\"GT\",\"" + (l.debet ? "Af" : "Bij") + "\",\"" + bedragKomma(l.centen)
                        + "\",\"Online bankieren\"," + csvVeld(l.omschrijving));
            } else if (code == 32) {
                QByteArray b = bedragKomma(l.centen);
                b.replace(',', '.');
                s.regel("\"" + r.iban.toLatin1() + "\",\"EUR\",\"" + valuta + "\",\"" + (l.debet ? "D" : "C") + "\",\"" + b + "\",\""
                        + l.tegenIban.toLatin1() + "\"," + csvVeld(l.naam) + ",\"" + datum + "\",\"ba\",\"\","
                        + csvVeld(l.omschrijving) + ",\"\",\"\",\"\",\"\",\"\",\"E2E" + QByteArray::number(l.inhoud)
                        + "\",\"ID\",\"MANDAAT\"");
            } else {
                const QByteArray tegen = l.tegenIban.toLatin1().right(10);
                QByteArray a = QByteArray::number(r.cijfers).rightJustified(10, '0') + "EUR" + QByteArray(10, ' ') + "2"
                    + QByteArray(14, ' ') + tegen.leftJustified(10, ' ', true) + l.naam.toLatin1().leftJustified(24, ' ', true)
                    + " " + QByteArray::number(l.centen).rightJustified(13, '0') + (l.debet ? "D" : "C") + jjmmdd(d.datum)
                    + jjmmdd(l.valuta) + QByteArray::number(r.basisnummer + 2 * int(deel->dag)).rightJustified(4, '0')
                    + "00000" + QByteArray("KENMERK").leftJustified(16) + "99";
                s.regel(a);
                s.regel(QByteArray(56, ' ') + l.omschrijving.toLatin1().leftJustified(32, ' ', true) + QByteArray(32, ' ') + "0");
            }
            s.eind();
        }
    }
    return s.klaar(naam, code);
}

// The file cut short after `bytes`: what of each line is left.
inline Bestand Afgebroken(const Bestand &heel, qsizetype bytes, const QString &naam)
{
    Bestand b = heel;
    b.naam = naam;
    b.inhoud = heel.inhoud.left(bytes);
    b.afgebroken = true;
    b.regels.clear();
    b.deels.clear();
    b.bereik.clear();
    for (const Bestand::Bereik &r : heel.bereik) {
        if (r.begin >= bytes)
            continue;
        b.regels.insert(r.regel, r.id);
        b.bereik.push_back(r);
        if (r.eind > bytes)
            b.deels.insert(r.regel);
    }
    return b;
}

// ---- a scenario ----

// The shapes a scenario may take; the share of lines left named is counted per shape.
enum Vorm {
    MetNummers,       // MT940 pages numbered by ":28C:"
    ZonderNummers,    // MT940 pages marked :60M:/:62M: only
    Csv,              // ING or Rabobank csv, downloads of date ranges
    SindsVorige,      // csv downloads since the last one
    Asc,
    AndersOmschreven, // exports that describe a line differently
    Correcties,       // reversals (RD, RC)
    TweeAfschriften,  // two statements of one day in one file
    TweeKeer,         // a statement written twice in a file
    Jaareinde,
    Valutadatum,      // value dates unlike the booking date
    BomEnQuotes,      // csv with a byte-order mark and quotes in its fields
    Overgenomen,      // statements taken over between reads
    AndereBank,       // the same ten digits at another bank
    Beschadigd,       // a line amount edited by hand: the statement does not add up
    AantalVormen
};

inline const char *VormNaam(int vorm)
{
    static const char *Namen[] = {"pagina's met nummers", "pagina's zonder nummers (:60M:/:62M:)", "csv (datumbereik)",
                                  "csv sinds de vorige download", "asc", "anders omschreven", "correcties",
                                  "twee afschriften op een dag", "afschrift twee keer in een bestand", "jaareinde",
                                  "valutadatum ongelijk aan boekdatum", "BOM en aanhalingstekens in csv", "al overgenomen",
                                  "andere bank, zelfde cijfers", "bedrag beschadigd (telt niet op)"};
    return Namen[vorm];
}

struct Scenario {
    std::vector<Rekening> rekeningen;
    std::vector<Bestand> bestanden;
    std::set<int> vormen;
    QSet<QString> beschadigd;       // contents of lines some file writes with an edited amount
    QHash<int, QString> sleutelVan; // id -> content
    QHash<int, std::pair<int, int>> plaatsVan; // id -> account, day
};

// A step of a sequence: a file read, or the stored statements taken over (Overname).
constexpr size_t Overname = size_t(-1);

inline QString Iban(const QString &bank, qint64 cijfers)
{
    const QString basis = bank + QString::number(cijfers).rightJustified(10, u'0');
    QString getallen;
    for (const QChar c : basis + QStringLiteral("NL00"))
        getallen += c.isLetter() ? QString::number(c.unicode() - u'A' + 10) : QString(c);
    int rest = 0;
    for (const QChar c : getallen)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return QStringLiteral("NL%1").arg(98 - rest, 2, 10, QLatin1Char('0')) + basis;
}

inline QString BankVan(int code)
{
    switch (code) {
    case 1:
    case 31: return QStringLiteral("INGB");
    case 2:
    case 32:
    case 62: return QStringLiteral("RABO");
    case 3: return QStringLiteral("ABNA");
    case 4: return QStringLiteral("SNSB");
    case 7: return QStringLiteral("TRIO");
    case 9: return QStringLiteral("ASNB");
    default: return QStringLiteral("KNAB");
    }
}

class Maker {
public:
    explicit Maker(quint32 zaad) : m_rnd(zaad) {}

    Scenario maak()
    {
        static const int Codes[] = {1, 2, 3, 4, 7, 9, 10, 31, 32, 62};
        Scenario sc;
        const int code = Codes[m_rnd.bounded(int(std::size(Codes)))];
        const auto vorm = [&](Vorm v, int procent) {
            if (kans(procent))
                sc.vormen.insert(v);
        };
        if (IsMt940(code)) {
            vorm(AndersOmschreven, 20);
            vorm(Correcties, 20);
            vorm(TweeAfschriften, 20);
            vorm(TweeKeer, 15);
            vorm(Beschadigd, 10);
        } else {
            sc.vormen.insert(code == 62 ? Asc : Csv);
            vorm(SindsVorige, 35);
            if (code != 62)
                vorm(BomEnQuotes, 40);
        }
        vorm(Jaareinde, 15);
        vorm(Valutadatum, 20);
        vorm(Overgenomen, 20);
        m_vormen = &sc.vormen;
        const qint64 cijfers = 100000000 + m_rnd.bounded(800000000);
        const QDate start = sc.vormen.count(Jaareinde) ? QDate(2024, 12, 30).addDays(m_rnd.bounded(2))
                                                       : QDate(2024, 3, 1).addDays(m_rnd.bounded(20));
        sc.rekeningen.push_back(rekening(code, cijfers, start));
        if (IsMt940(code))
            sc.vormen.insert(sc.rekeningen.front().paginanummers ? MetNummers : ZonderNummers);
        // Another account of the same layout, in the same files.
        if (kans(30))
            sc.rekeningen.push_back(rekening(code, cijfers + 1 + m_rnd.bounded(1000), start));
        // Another bank (or layout) with the same ten digits, in files of its own.
        std::optional<size_t> ander;
        if (kans(25)) {
            int andere = code;
            while (andere == code || BankVan(andere) == BankVan(code))
                andere = Codes[m_rnd.bounded(int(std::size(Codes)))];
            ander = sc.rekeningen.size();
            sc.rekeningen.push_back(rekening(andere, cijfers, start.addDays(m_rnd.bounded(2))));
            sc.vormen.insert(AndereBank);
        }
        const size_t eigen = ander ? *ander : sc.rekeningen.size();
        std::vector<int> samen;
        for (size_t i = 0; i < eigen; ++i)
            samen.push_back(int(i));
        bestanden(sc, samen);
        if (ander)
            bestanden(sc, {int(*ander)});
        // Files cut short.
        const size_t heel = sc.bestanden.size();
        for (size_t i = 0; i < heel; ++i) {
            const Bestand &b = sc.bestanden[i];
            if (!kans(20))
                continue;
            qsizetype bytes = b.inhoud.size() / 3 + m_rnd.bounded(int(b.inhoud.size() * 2 / 3));
            // A csv line cut right after a quote may read as a whole line that says something
            // else: no reader can tell, so the cut falls elsewhere.
            while (!IsMt940(b.bankcode) && bytes > 1 && b.inhoud[bytes - 1] == '"')
                --bytes;
            sc.bestanden.push_back(Afgebroken(b, bytes, b.naam + QStringLiteral(".kort")));
        }
        for (const Rekening &r : sc.rekeningen) {
            for (size_t d = 0; d < r.dagen.size(); ++d) {
                for (const Regel &l : r.dagen[d].regels) {
                    sc.sleutelVan.insert(l.id, Sleutel(r.dagen[d].datum, l.debet, l.centen, l.inhoud));
                    sc.plaatsVan.insert(l.id, {int(&r - sc.rekeningen.data()), int(d)});
                }
            }
        }
        m_vormen = nullptr;
        return sc;
    }

    // A sequence of reads: indexes of files, some read more than once, and where the
    // scenario says so a take-over between them.
    std::vector<size_t> reeks(const Scenario &sc)
    {
        std::vector<size_t> r;
        if (sc.bestanden.empty())
            return r;
        const int lengte = 2 + m_rnd.bounded(9);
        for (int i = 0; i < lengte; ++i) {
            if (sc.vormen.count(Overgenomen) && !r.empty() && kans(20))
                r.push_back(Overname);
            if (!r.empty() && kans(25)) {
                const size_t eerder = r[m_rnd.bounded(int(r.size()))];
                r.push_back(eerder == Overname ? m_rnd.bounded(int(sc.bestanden.size())) : eerder);
            } else {
                r.push_back(m_rnd.bounded(int(sc.bestanden.size())));
            }
        }
        return r;
    }

    bool kans(int procent) { return int(m_rnd.bounded(100)) < procent; }
    quint32 getal(quint32 tot) { return m_rnd.bounded(tot); }

private:
    bool heeft(Vorm v) const { return m_vormen && m_vormen->count(v); }

    Rekening rekening(int code, qint64 cijfers, const QDate &start)
    {
        Rekening r;
        r.bankcode = code;
        r.cijfers = cijfers;
        const bool zonderIban = code == 7 || code == 62 || (code == 3 && kans(30));
        r.iban = zonderIban ? QString() : Iban(BankVan(code), cijfers);
        r.paginanummers = code == 3 || code == 4 || code == 9 || code == 10 || (code == 1 && kans(50));
        r.basisnummer = 10 + m_rnd.bounded(80);
        const int dagen = 1 + m_rnd.bounded(3);
        qint64 saldo = 50000 + m_rnd.bounded(500000);
        for (int i = 0; i < dagen; ++i) {
            Dag d;
            d.datum = start.addDays(i);
            d.begin = saldo;
            const int aantal = 1 + m_rnd.bounded(6);
            for (int k = 0; k < aantal; ++k) {
                if (!d.regels.empty() && kans(20)) {
                    // An equal line: two coffees at the same shop.
                    Regel l = d.regels[m_rnd.bounded(int(d.regels.size()))];
                    l.id = ++m_id;
                    d.regels.push_back(l);
                    continue;
                }
                d.regels.push_back(nieuweRegel(code, d.datum, kans(35) ? false : true, 100 + m_rnd.bounded(99900)));
            }
            // A day that nets to zero: a return of what went out.
            if (kans(25)) {
                const qint64 netto = d.eind() - d.begin;
                if (netto != 0) {
                    Regel retour = nieuweRegel(code, d.datum, netto > 0, netto > 0 ? netto : -netto, QStringLiteral("RETOUR"));
                    retour.storno = heeft(Correcties) && kans(50);
                    d.regels.push_back(retour);
                }
            }
            saldo = d.eind();
            r.dagen.push_back(d);
        }
        return r;
    }

    Regel nieuweRegel(int code, const QDate &datum, bool debet, qint64 centen, const QString &wat = QString())
    {
        static const char *Namen[] = {"WEBSHOP BV", "KOFFIEBAR DE HOEK", "VERHUURDER BV", "KLANT A", "DRUKKERIJ ZWART",
                                      "BELASTINGDIENST", "TIKKIE"};
        Regel l;
        l.id = ++m_id;
        l.inhoud = ++m_inhoud;
        l.debet = debet;
        l.centen = centen;
        l.valuta = datum;
        if (heeft(Valutadatum) && kans(50))
            l.valuta = datum.addDays(-1 - int(m_rnd.bounded(3)));
        l.storno = heeft(Correcties) && kans(15);
        l.naam = QString::fromLatin1(Namen[m_rnd.bounded(int(std::size(Namen)))]);
        l.tegenIban = Iban(QStringLiteral("ABNA"), 100000000 + m_rnd.bounded(800000000));
        QString tekst = wat.isEmpty() ? QStringLiteral("BESTELLING %1").arg(m_rnd.bounded(1000)) : wat;
        // Quotes and commas in a csv field.
        if (heeft(BomEnQuotes) && kans(40))
            tekst = kans(50) ? QStringLiteral("\"spoed\", ") + tekst : tekst + QStringLiteral(" \"%1\"").arg(m_rnd.bounded(99));
        l.omschrijving = Tag(l.inhoud) + u' ' + tekst;
        // Payment requests often carry a character outside the BMP; csv descriptions run
        // past the 65 characters of a description line.
        const bool utf8 = code != 62 && code != 7;
        if (utf8 && kans(10)) {
            const QString emoji = QStringLiteral("\U0001F600");
            if (code == 31 || code == 32) {
                const int lengte = 60 + m_rnd.bounded(8);
                l.omschrijving = l.omschrijving.leftJustified(lengte, u'.') + emoji + QStringLiteral(" BEDANKT");
            } else {
                l.omschrijving += u' ' + emoji;
            }
        }
        return l;
    }

    // The files of accounts that share a layout (and so may share a file).
    void bestanden(Scenario &sc, const std::vector<int> &rekeningen)
    {
        const int code = sc.rekeningen[size_t(rekeningen.front())].bankcode;
        const QString basis = QStringLiteral("r%1-%2").arg(code).arg(sc.bestanden.size());
        if (IsMt940(code))
            mt940Bestanden(sc, rekeningen, basis);
        else
            downloads(sc, rekeningen, basis);
    }

    void mt940Bestanden(Scenario &sc, const std::vector<int> &rekeningen, const QString &basis)
    {
        const Rekening &hoofd = sc.rekeningen[size_t(rekeningen.front())];
        const size_t dagen = hoofd.dagen.size();
        const size_t grootte = kans(50) ? size_t(1 + m_rnd.bounded(3)) : 0;
        const int exports = 2 + m_rnd.bounded(3);
        int n = 0;
        for (int e = 0; e < exports; ++e) {
            // A range of days; the last one perhaps in part (an export during the day).
            const size_t van = m_rnd.bounded(int(dagen));
            const size_t tot = van + m_rnd.bounded(int(dagen - van));
            std::vector<std::pair<const Rekening *, Pagina>> alle;
            bool heleDagen = true;
            for (const int ri : rekeningen) {
                const Rekening &r = sc.rekeningen[size_t(ri)];
                Export ex;
                ex.paginagrootte = grootte;
                for (size_t d = van; d <= tot && d < r.dagen.size(); ++d) {
                    const size_t lengte = r.dagen[d].regels.size();
                    const size_t aantal = d == tot && kans(40) ? 1 + m_rnd.bounded(int(lengte)) : lengte;
                    heleDagen = heleDagen && aantal == lengte;
                    ex.dagen.push_back({d, aantal});
                    // This export describes a line in its own words.
                    if (sc.vormen.count(AndersOmschreven) && kans(40))
                        ex.varianten.insert(r.dagen[d].regels[m_rnd.bounded(int(aantal))].id, 1 + int(m_rnd.bounded(2)));
                    if (sc.vormen.count(Beschadigd) && kans(40)) {
                        const Regel &l = r.dagen[d].regels[m_rnd.bounded(int(aantal))];
                        const qint64 centen = l.centen + 1 + m_rnd.bounded(90);
                        ex.beschadigd.insert(l.id, centen);
                        sc.beschadigd.insert(Sleutel(r.dagen[d].datum, l.debet, centen, l.inhoud));
                    }
                    if (sc.vormen.count(TweeAfschriften) && grootte == 0 && aantal >= 2 && kans(50))
                        ex.tweeAfschriften = std::make_pair(d, size_t(1 + m_rnd.bounded(int(aantal - 1))));
                }
                // Days done may be exported again under the next statement number.
                ex.volgend = heleDagen && kans(30) ? 1 : 0;
                for (const Pagina &p : Paginas(r, ri, ex))
                    alle.push_back({&r, p});
            }
            if (alle.empty())
                continue;
            std::optional<size_t> tweeKeer;
            if (sc.vormen.count(TweeKeer) && kans(50))
                tweeKeer = m_rnd.bounded(int(alle.size()));
            sc.bestanden.push_back(Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), alle, tweeKeer));
            // Each page in a file of its own.
            if (alle.size() > 1 && kans(50)) {
                for (const auto &ap : alle)
                    sc.bestanden.push_back(Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), {ap}));
            }
        }
    }

    void downloads(Scenario &sc, const std::vector<int> &rekeningen, const QString &basis)
    {
        const int code = sc.rekeningen[size_t(rekeningen.front())].bankcode;
        const int aantal = 2 + m_rnd.bounded(3);
        const bool bom = sc.vormen.count(BomEnQuotes) > 0;
        int n = 0;
        // Since the last download: each takes up where the one before ended, mid-day too.
        if (sc.vormen.count(SindsVorige)) {
            std::vector<std::pair<size_t, size_t>> plaatsen; // day, line: the order the lines came in
            const int ri = rekeningen.front();
            const Rekening &r = sc.rekeningen[size_t(ri)];
            for (size_t d = 0; d < r.dagen.size(); ++d)
                for (size_t i = 0; i <= r.dagen[d].regels.size(); ++i)
                    plaatsen.push_back({d, i});
            std::vector<size_t> grenzen{0, plaatsen.size() - 1};
            for (int i = 1; i < aantal; ++i)
                grenzen.push_back(m_rnd.bounded(int(plaatsen.size())));
            std::sort(grenzen.begin(), grenzen.end());
            for (size_t g = 0; g + 1 < grenzen.size(); ++g) {
                Download dl;
                dl.bom = bom && kans(50);
                const auto [d0, i0] = plaatsen[grenzen[g]];
                const auto [d1, i1] = plaatsen[grenzen[g + 1]];
                for (size_t d = d0; d <= d1; ++d) {
                    const size_t van = d == d0 ? i0 : 0;
                    const size_t tot = d == d1 ? i1 : r.dagen[d].regels.size();
                    if (tot > van)
                        dl.delen.push_back({&r, ri, d, van, tot});
                }
                if (tweeRegels(code, dl))
                    sc.bestanden.push_back(CsvBestand(basis + QStringLiteral("-%1.csv").arg(n++), code, dl));
            }
            return;
        }
        const size_t dagen = sc.rekeningen[size_t(rekeningen.front())].dagen.size();
        for (int e = 0; e < aantal; ++e) {
            // A range of days, downloaded while its last day was under way or after it.
            const size_t van = m_rnd.bounded(int(dagen));
            const size_t tot = van + m_rnd.bounded(int(dagen - van));
            const bool deel = kans(40);
            Download dl;
            dl.bom = bom && kans(50);
            for (size_t d = van; d <= tot; ++d) {
                for (const int ri : rekeningen) {
                    const Rekening &r = sc.rekeningen[size_t(ri)];
                    if (d >= r.dagen.size())
                        continue;
                    const size_t lengte = r.dagen[d].regels.size();
                    const size_t tot2 = d == tot && deel ? 1 + m_rnd.bounded(int(lengte)) : lengte;
                    dl.delen.push_back({&r, ri, d, 0, tot2});
                }
            }
            if (!tweeRegels(code, dl))
                continue;
            sc.bestanden.push_back(CsvBestand(basis + QStringLiteral("-%1.csv").arg(n++), code, dl));
        }
    }

    // The import checks a file's first two lines: a Rabobank csv of one line is refused.
    static bool tweeRegels(int code, const Download &dl)
    {
        size_t regels = 0;
        for (const Download::Deel &d : dl.delen)
            regels += d.tot - d.van;
        return regels >= (code == 32 ? 2 : 1);
    }

    QRandomGenerator m_rnd;
    int m_id = 0;
    int m_inhoud = 0;
    const std::set<int> *m_vormen = nullptr;
};

// ---- reading and checking ----

// Where the many small files go: in memory where the system offers it.
inline QString MapSjabloon()
{
    const QString geheugen = QStringLiteral("/dev/shm");
    return (QDir(geheugen).exists() ? geheugen : QDir::tempPath()) + QStringLiteral("/reeksen-XXXXXX");
}

// Per shape: the true lines met in the reads of its sequences, and of them those left
// named (never stored).
struct Aandeel {
    qint64 ontmoet = 0;
    qint64 genoemd = 0;
    double procent() const { return ontmoet == 0 ? 0.0 : 100.0 * double(genoemd) / double(ontmoet); }
};

struct Uitkomst {
    int reeksen = 0;
    int lezingen = 0;
    int mislukt = 0; // reads refused whole (cut files)
    QHash<int, int> opgeslagenPerCode; // lines met in reads that committed, per bank code
    std::map<int, Aandeel> perVorm;
    QStringList fouten;

    void optellen(const Uitkomst &u)
    {
        reeksen += u.reeksen;
        lezingen += u.lezingen;
        mislukt += u.mislukt;
        for (auto it = u.opgeslagenPerCode.cbegin(); it != u.opgeslagenPerCode.cend(); ++it)
            opgeslagenPerCode[it.key()] += it.value();
        for (const auto &[v, a] : u.perVorm) {
            perVorm[v].ontmoet += a.ontmoet;
            perVorm[v].genoemd += a.genoemd;
        }
        fouten << u.fouten;
    }
};

class Draaier {
public:
    explicit Draaier(const QString &map) : m_map(map)
    {
        const QString db = map + QStringLiteral("/NorvekBankafschriften.mdb");
        QFile::remove(db);
        MaakLegeBankafschriften(db);
        m_db = std::make_unique<Verbinding>(UniekeVerbindingsnaam(QStringLiteral("reeksen")));
        m_db->setSlot(Verbinding::Slot::Geen);
        m_db->open(db);
        // Only the rule is tried here: no syncs.
        m_db->voerUit(QStringLiteral("PRAGMA synchronous = OFF"));
        m_db->voerUit(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    }

    Uitkomst draai(quint32 zaad, int aantal)
    {
        Uitkomst u;
        for (int i = 0; i < aantal; ++i) {
            const QString fout = reeks(zaad + quint32(i), u);
            ++u.reeksen;
            if (!fout.isEmpty())
                u.fouten << QStringLiteral("zaad %1: %2").arg(zaad + quint32(i)).arg(fout);
        }
        return u;
    }

    // One sequence; its first violation, or empty.
    QString reeks(quint32 zaad, Uitkomst &u, QStringList *verloop = nullptr)
    {
        m_db->voerUit(QStringLiteral("DELETE FROM AfschriftenRegels"));
        m_db->voerUit(QStringLiteral("DELETE FROM Afschriften"));
        Maker maker(zaad);
        m_sc = maker.maak();
        const std::vector<size_t> volgorde = maker.reeks(m_sc);
        for (Bestand &b : m_sc.bestanden) {
            QFile f(m_map + u'/' + b.naam);
            f.open(QIODevice::WriteOnly);
            f.write(b.inhoud);
        }
        m_gelezen.clear();
        m_opgeslagen.clear();
        m_geclaimd.clear();
        m_ontmoet.clear();
        m_eerderGenoemd.clear();
        m_afgebrokenDagen.clear();
        for (size_t stap = 0; stap < volgorde.size(); ++stap) {
            const size_t i = volgorde[stap];
            if (i == Overname) {
                if (verloop)
                    *verloop << QStringLiteral("(overname)");
                overnemen(maker);
                continue;
            }
            ++u.lezingen;
            const QString fout = lees(i, u, verloop);
            if (!fout.isEmpty())
                return QStringLiteral("%1 na %2").arg(fout, verloopTekst(volgorde, stap));
        }
        aandelen(u);
        return QString();
    }

    const Scenario &scenario() const { return m_sc; }

private:
    // A stored statement as the check reads it.
    struct Opgeslagen {
        qint64 rekening = 0;
        QDate datum;
        int bankcode = 0;
        QString iban;
        qint64 begin = 0;
        qint64 eind = 0;
        bool verwerkt = false;
        QString beginmarkering;
        QString nummer;
        QString laatstePagina;
        QStringList sleutels; // of its lines, "" where a line is none the check knows
        QStringList inhouden; // the same with the description they were stored with
        std::vector<qint64> bedragen;
        bool operator==(const Opgeslagen &) const = default;

        bool teltOp() const
        {
            qint64 s = begin;
            for (const qint64 b : bedragen)
                s += b;
            return s == eind;
        }
    };
    using Plaats = std::pair<int, int>; // account, day of the scenario

    QString verloopTekst(const std::vector<size_t> &volgorde, size_t tot) const
    {
        QStringList t;
        for (size_t i = 0; i <= tot && i < volgorde.size(); ++i)
            t << (volgorde[i] == Overname ? QStringLiteral("(overname)") : m_sc.bestanden[volgorde[i]].naam);
        return t.join(QStringLiteral(", "));
    }

    // Rows the connection changed so far: a read that changed none left the database as it was.
    qint64 wijzigingen() { return m_db->waarde(QStringLiteral("SELECT total_changes()")).toLongLong(); }

    // Some of the stored statements taken over into the books, as the take-over marks them.
    void overnemen(Maker &maker)
    {
        for (const Opgeslagen &o : m_opgeslagen) {
            if (!o.verwerkt && maker.kans(60))
                m_db->voerUit(QStringLiteral("UPDATE Afschriften SET Verwerkt = 1 WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                              {QVariant::fromValue<qlonglong>(o.rekening), DatumNaarOpslag(o.datum)});
        }
        m_opgeslagen = opgeslagen();
    }

    std::vector<Opgeslagen> opgeslagen()
    {
        static const QRegularExpression tag(QStringLiteral("RG(\\d{6})"));
        static const QRegularExpression variant(QStringLiteral("ONLINE (\\d)"));
        static const QRegularExpression wit(QStringLiteral("\\s"));
        std::vector<Opgeslagen> uit;
        QSqlQuery q = m_db->voerUit(QStringLiteral(
            "SELECT Rekeningnummer, Afschriftdatum, Bankcode, COALESCE(IBAN, ''), Beginsaldo, Eindsaldo, Verwerkt, "
            "COALESCE(Beginmarkering, ''), COALESCE(AfschriftnummerTekst, ''), COALESCE(LaatstePagina, '') "
            "FROM Afschriften ORDER BY Rekeningnummer, Afschriftdatum"));
        while (q.next()) {
            Opgeslagen o;
            o.rekening = q.value(0).toLongLong();
            o.datum = DatumUitOpslag(q.value(1));
            o.bankcode = q.value(2).toInt();
            o.iban = q.value(3).toString();
            o.begin = Currency::fromVariant(q.value(4)).raw() / 100;
            o.eind = Currency::fromVariant(q.value(5)).raw() / 100;
            o.verwerkt = q.value(6).toInt() != 0;
            o.beginmarkering = q.value(7).toString();
            o.nummer = q.value(8).toString();
            o.laatstePagina = q.value(9).toString();
            uit.push_back(o);
        }
        q = m_db->voerUit(QStringLiteral("SELECT Rekeningnummer, Afschriftdatum, Valutadatum, DebetCredit, Bedrag, "
                                         "COALESCE(TegenrekeningNaam, '') || COALESCE(Omschrijving1, '') || COALESCE(Omschrijving2, '') || "
                                         "COALESCE(Omschrijving3, '') || COALESCE(Omschrijving4, '') || COALESCE(Omschrijving5, '') || "
                                         "COALESCE(Omschrijving6, '') FROM AfschriftenRegels "
                                         "ORDER BY Rekeningnummer, Afschriftdatum, Regelnummer"));
        size_t a = 0;
        while (q.next()) {
            const qint64 rek = q.value(0).toLongLong();
            const QDate datum = DatumUitOpslag(q.value(1));
            while (a < uit.size() && (uit[a].rekening != rek || uit[a].datum != datum))
                ++a;
            if (a == uit.size())
                break;
            Opgeslagen &o = uit[a];
            const QString tekst = q.value(5).toString();
            const QRegularExpressionMatch m = tag.match(tekst);
            const QRegularExpressionMatch v = variant.match(tekst);
            const qint64 raw = Currency::fromVariant(q.value(4)).raw();
            const bool debet = q.value(3).toString() == u"D";
            QString sleutel;
            if (m.hasMatch() && raw % 100 == 0) {
                sleutel = Sleutel(datum, debet, raw / 100, m.captured(1).toInt());
                const int r = rekeningVan(o);
                const int d = r < 0 ? -1 : dagVan(m_sc.rekeningen[size_t(r)], datum);
                // The bank's value date and text, as far as the layout keeps them.
                const Regel *l = d < 0 ? nullptr : regelMet(m_sc.rekeningen[size_t(r)].dagen[size_t(d)], m.captured(1).toInt());
                if (l) {
                    const QDate valuta = o.bankcode == 31 ? datum : l->valuta;
                    QString verwacht = Omschrijving(*l, v.hasMatch() ? v.captured(1).toInt() : 0).remove(wit);
                    // Rabobank writes the description in columns of 65 characters, asc of 32.
                    if (o.bankcode == 32)
                        verwacht = LinksHeel(l->omschrijving, 65).remove(wit);
                    else if (o.bankcode == 62)
                        verwacht = l->omschrijving.left(32).remove(wit);
                    if (DatumUitOpslag(q.value(2)) != valuta || !QString(tekst).remove(wit).contains(verwacht))
                        sleutel = QStringLiteral("?") + sleutel;
                }
            }
            o.sleutels << sleutel;
            o.inhouden << (sleutel.isEmpty() ? QString() : Inhoud(sleutel, v.hasMatch() ? v.captured(1).toInt() : 0));
            o.bedragen.push_back(debet ? -raw / 100 : raw / 100);
        }
        return uit;
    }

    static const Regel *regelMet(const Dag &d, int inhoud)
    {
        for (const Regel &l : d.regels)
            if (l.inhoud == inhoud)
                return &l;
        return nullptr;
    }

    // The account of the scenario a stored statement belongs to.
    int rekeningVan(const Opgeslagen &o) const
    {
        for (size_t i = 0; i < m_sc.rekeningen.size(); ++i) {
            const Rekening &r = m_sc.rekeningen[i];
            if (r.cijfers == o.rekening && r.bankcode == o.bankcode && (r.iban.isEmpty() || r.iban == o.iban))
                return int(i);
        }
        return -1;
    }

    static int dagVan(const Rekening &r, const QDate &datum)
    {
        for (size_t d = 0; d < r.dagen.size(); ++d)
            if (r.dagen[d].datum == datum)
                return int(d);
        return -1;
    }

    // The stored statement of an account and day of the scenario, of any bank.
    static const Opgeslagen *opgeslagenVan(const std::vector<Opgeslagen> &alle, const Rekening &r, const Dag &d)
    {
        for (const Opgeslagen &o : alle)
            if (o.rekening == r.cijfers && o.datum == d.datum)
                return &o;
        return nullptr;
    }

    // Whether a stored statement is this account's (and not another bank's of the same digits).
    static bool vanRekening(const Opgeslagen &o, const Rekening &r)
    {
        return o.bankcode == r.bankcode && (r.iban.isEmpty() || o.iban.isEmpty() || o.iban == r.iban);
    }

    // The contents (with their descriptions) of a statement of a file.
    QStringList inhouden(const Afschrift &a) const
    {
        const Dag &d = m_sc.rekeningen[size_t(a.rekening)].dagen[a.dag];
        QStringList uit;
        for (size_t i = a.van; i < a.tot; ++i) {
            const Regel &l = d.regels[i];
            uit << Inhoud(Sleutel(d.datum, l.debet, a.centen[i - a.van], l.inhoud), a.varianten[i - a.van]);
        }
        return uit;
    }

    // Whether the lines of a statement, as its file writes them, lead from its opening to its
    // closing balance.
    bool telt(const Afschrift &a) const
    {
        const Dag &d = m_sc.rekeningen[size_t(a.rekening)].dagen[a.dag];
        qint64 s = d.saldo(a.van);
        for (size_t i = a.van; i < a.tot; ++i)
            s += d.regels[i].debet ? -a.centen[i - a.van] : a.centen[i - a.van];
        return s == d.saldo(a.tot);
    }

    // A statement as the check remembers that it was named: its account, day, number,
    // marks, balances and contents.
    QString identiteit(const Afschrift &a) const
    {
        const Dag &d = m_sc.rekeningen[size_t(a.rekening)].dagen[a.dag];
        return QStringLiteral("%1|%2|%3|%4%5|%6|%7|")
                   .arg(a.rekening)
                   .arg(a.dag)
                   .arg(a.nummer)
                   .arg(a.beginTussen)
                   .arg(a.eindTussen)
                   .arg(d.saldo(a.van))
                   .arg(d.saldo(a.tot))
            + inhouden(a).join(u',');
    }

    static QHash<QString, int> telling(const QStringList &l)
    {
        QHash<QString, int> t;
        for (const QString &s : l)
            ++t[s];
        return t;
    }

    static bool deelVan(const QHash<QString, int> &klein, const QHash<QString, int> &groot)
    {
        for (auto it = klein.cbegin(); it != klein.cend(); ++it)
            if (groot.value(it.key()) < it.value())
                return false;
        return true;
    }

    // The page of a number text ("00012/002" -> 12, 2), when it has one.
    static std::optional<std::pair<int, int>> paginaVan(const QString &nummer)
    {
        const QStringList d = nummer.split(u'/');
        if (d.size() != 2 || d[0].isEmpty() || d[1].isEmpty())
            return std::nullopt;
        bool a = false;
        bool b = false;
        const int afschrift = d[0].toInt(&a);
        const int pagina = d[1].toInt(&b);
        return a && b && pagina > 0 ? std::optional(std::make_pair(afschrift, pagina)) : std::nullopt;
    }

    // What the rule says to store of the statements of one account and day in a file,
    // met with what was stored before the read: their contents, or nothing.
    QStringList teBewaren(const Bestand &b, const std::vector<const Afschrift *> &groep,
                          const std::vector<Opgeslagen> &voor) const
    {
        const Afschrift &s = *groep.front();
        const Rekening &r = m_sc.rekeningen[size_t(s.rekening)];
        const Dag &d = r.dagen[s.dag];
        const Opgeslagen *o = opgeslagenVan(voor, r, d);
        QStringList alles;
        std::vector<Afschrift> gezien;
        for (const Afschrift *a : groep) {
            // A statement written twice is one.
            if (std::find(gezien.begin(), gezien.end(), *a) != gezien.end())
                continue;
            gezien.push_back(*a);
            alles << inhouden(*a);
        }
        // A day new to the database: all its statements in the file, up to one that does not
        // add up (stored only where it is the first: it continues nothing, nor is continued).
        if (!o) {
            QStringList tot;
            for (size_t i = 0; i < gezien.size(); ++i) {
                const bool teltOp = IsMt940(b.bankcode) ? telt(gezien[i]) : true;
                if (i == 0 || teltOp)
                    tot << inhouden(gezien[i]);
                if (!teltOp)
                    break;
            }
            return tot;
        }
        if (!vanRekening(*o, r) || o->verwerkt)
            return {};
        // A csv line equal to no stored line.
        if (!IsMt940(b.bankcode))
            return alles;
        if (!o->teltOp() || !telt(s) || m_eerderGenoemd.contains(identiteit(s)) || gezien.size() != 1)
            return {};
        const qint64 begin = d.saldo(s.van);
        const qint64 eind = d.saldo(s.tot);
        const auto p = paginaVan(s.nummer);
        const auto eerste = paginaVan(o->nummer);
        const auto laatste = paginaVan(o->laatstePagina.isEmpty() ? o->nummer : o->laatstePagina);
        // A whole export (:60F: ... :62F:) is no page of another.
        if (p && eerste && laatste) {
            // A numbered next page, or the page before.
            if (s.beginTussen && p->first == laatste->first && p->second == laatste->second + 1 && begin == o->eind)
                return alles;
            if (s.eindTussen && p->first == eerste->first && p->second + 1 == eerste->second && eind == o->begin)
                return alles;
            return {};
        }
        // The page before by its marks.
        if (!s.beginTussen && s.eindTussen && o->beginmarkering == u"M" && eind == o->begin)
            return alles;
        // A longer export of the day: its first lines are the stored ones.
        if (!s.beginTussen && o->beginmarkering == u"F" && begin == o->begin && alles.size() > o->inhouden.size()
            && telling(o->inhouden) == telling(alles.mid(0, o->inhouden.size())))
            return alles;
        return {};
    }

    // Reads a file and checks the promise; verloop, when given, gets the file's name and
    // the run's report.
    QString lees(size_t index, Uitkomst &u, QStringList *verloop = nullptr)
    {
        const Bestand &b = m_sc.bestanden[index];
        const bool eerderGelezen = m_gelezen.contains(index);
        m_gelezen.insert(index);
        const qint64 wijzigingenVoor = wijzigingen();
        const std::vector<Opgeslagen> voor = m_opgeslagen;
        int regelsVoor = 0;
        for (const Opgeslagen &o : voor)
            regelsVoor += int(o.sleutels.size());

        MeldingScript meldingen;
        BankafschriftenInlezen run(*m_db);
        run.Bankcode = b.bankcode;
        run.Bestandsnaam = m_map + u'/' + b.naam;
        const bool gelukt = run.BestandInlezen();
        if (verloop)
            *verloop << b.naam + QStringLiteral(":\n  ") + QString(gelukt ? run.verslag().tekst() : run.fout()).replace(u'\n', QStringLiteral("\n  "));
        if (!gelukt) {
            // Rolled back: the rows it wrote count as changes, but nothing may be left of them.
            ++u.mislukt;
            if (!b.afgebroken)
                return QStringLiteral("%1 geweigerd: %2").arg(b.naam, run.fout());
            if (!(opgeslagen() == m_opgeslagen))
                return QStringLiteral("%1 geweigerd maar de database is gewijzigd").arg(b.naam);
            return QString();
        }
        if (wijzigingen() != wijzigingenVoor) {
            if (eerderGelezen)
                return QStringLiteral("%1 nogmaals gelezen wijzigt de database").arg(b.naam);
            m_opgeslagen = opgeslagen();
        }

        const InleesVerslag &v = run.verslag();
        const std::vector<Opgeslagen> &nu = m_opgeslagen;
        int regelsNa = 0;
        for (const Opgeslagen &o : nu)
            regelsNa += int(o.sleutels.size());
        if (int(nu.size() - voor.size()) != int(v.opgeslagen.size()))
            return QStringLiteral("%1: verslag noemt %2 nieuwe afschriften, de database kreeg er %3")
                .arg(b.naam)
                .arg(v.opgeslagen.size())
                .arg(nu.size() - voor.size());
        if (regelsNa - regelsVoor != v.aantalRegels() + v.aantalToegevoegd())
            return QStringLiteral("%1: verslag noemt %2 regels, de database kreeg er %3")
                .arg(b.naam)
                .arg(v.aantalRegels() + v.aantalToegevoegd())
                .arg(regelsNa - regelsVoor);

        if (b.afgebroken) {
            for (auto it = b.regels.cbegin(); it != b.regels.cend(); ++it)
                m_afgebrokenDagen.insert(m_sc.plaatsVan.value(it.value()));
        }
        for (auto it = b.regels.cbegin(); it != b.regels.cend(); ++it)
            ++u.opgeslagenPerCode[b.bankcode];

        // What is stored, per account and day of the scenario, counted per content.
        std::map<Plaats, QHash<QString, int>> opgeslagenPer;
        std::map<Plaats, QHash<QString, int>> inhoudPer;
        for (const Opgeslagen &o : nu) {
            const int r = rekeningVan(o);
            const int d = r < 0 ? -1 : dagVan(m_sc.rekeningen[size_t(r)], o.datum);
            if (d < 0)
                return QStringLiteral("%1: afschrift %2 %3 van geen rekening of dag van de bank").arg(b.naam).arg(o.rekening)
                    .arg(o.datum.toString(Qt::ISODate));
            const Dag &dag = m_sc.rekeningen[size_t(r)].dagen[size_t(d)];
            QHash<QString, int> waar;
            for (const Regel &l : dag.regels)
                ++waar[Sleutel(dag.datum, l.debet, l.centen, l.inhoud)];
            QHash<QString, int> &per = opgeslagenPer[{r, d}];
            for (const QString &s : o.sleutels) {
                // A line of a statement that does not add up is stored as the file wrote it.
                if (m_sc.beschadigd.contains(s)) {
                    ++per[s];
                    continue;
                }
                if (s.startsWith(u'?'))
                    return QStringLiteral("%1: regel %2 opgeslagen met een andere valutadatum of tekst dan de bank schreef")
                        .arg(b.naam, s.mid(1));
                if (s.isEmpty() || !waar.contains(s))
                    return QStringLiteral("%1: opgeslagen regel die de bank niet schreef (%2 %3)").arg(b.naam).arg(o.rekening)
                        .arg(o.datum.toString(Qt::ISODate));
                if (++per[s] > waar.value(s))
                    return QStringLiteral("%1: regel %2 dubbel opgeslagen").arg(b.naam, s);
            }
            inhoudPer[{r, d}] = telling(o.inhouden);
            // A day stored whole carries the bank's balances.
            if (IsMt940(o.bankcode) && int(o.sleutels.size()) == int(dag.regels.size()) && !m_afgebrokenDagen.contains({r, d})
                && (o.begin != dag.begin || o.eind != dag.eind()))
                return QStringLiteral("%1: dag %2 heel opgeslagen met saldi %3 - %4, de bank: %5 - %6")
                    .arg(b.naam, dag.datum.toString(Qt::ISODate))
                    .arg(o.begin)
                    .arg(o.eind)
                    .arg(dag.begin)
                    .arg(dag.eind());
        }

        // What the rule says to store is stored.
        if (!b.afgebroken) {
            std::map<Plaats, std::vector<const Afschrift *>> groepen;
            for (const Afschrift &a : b.afschriften)
                groepen[{a.rekening, int(a.dag)}].push_back(&a);
            for (const auto &[plaats, groep] : groepen) {
                const QHash<QString, int> moet = telling(teBewaren(b, groep, voor));
                const QHash<QString, int> &heeft = inhoudPer[plaats];
                for (auto it = moet.cbegin(); it != moet.cend(); ++it) {
                    if (heeft.value(it.key()) < it.value())
                        return QStringLiteral("%1: regel %2 had opgeslagen moeten worden").arg(b.naam, it.key());
                }
            }
        }

        // Every line the file holds is stored or named: each line no run named is taken
        // as stored, and a day holds at least as many of a content as were so taken.
        // A line is named where the report names it at a file line of it (a statement written
        // twice is named once).
        QSet<int> genoemdeRegels;
        QSet<int> genoemd;
        for (const InleesVerslag::Regel &r : v.nietOpgeslagen) {
            if (b.regels.contains(r.bestandsregel)) {
                genoemdeRegels.insert(r.bestandsregel);
                genoemd.insert(b.regels.value(r.bestandsregel));
            }
        }
        std::map<Plaats, QHash<QString, std::vector<int>>> nietGenoemd;
        QList<int> regels = b.regels.keys();
        std::sort(regels.begin(), regels.end());
        for (const int regel : regels) {
            const int id = b.regels.value(regel);
            const Plaats plaats = m_sc.plaatsVan.value(id);
            if (b.deels.contains(regel)) {
                if (!genoemdeRegels.contains(regel))
                    return QStringLiteral("%1: afgebroken regel %2 niet genoemd").arg(b.naam).arg(regel);
                continue;
            }
            m_ontmoet[plaats].insert(id);
            std::vector<int> &ids = nietGenoemd[plaats][b.sleutels.value(id, m_sc.sleutelVan.value(id))];
            if (!genoemd.contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        // Of the lines not named, those a csv rule takes as stored lines are no new claim:
        // which of equal lines they are the file cannot tell, so those taken as stored
        // before go first.
        const std::map<Plaats, QHash<QString, int>> gelijk = csvGelijk(b, voor);
        std::set<Plaats> geraakt;
        for (auto &[plaats, perInhoud] : nietGenoemd) {
            QHash<QString, QSet<int>> &geclaimd = m_geclaimd[plaats];
            const auto g = gelijk.find(plaats);
            for (auto it = perInhoud.begin(); it != perInhoud.end(); ++it) {
                std::vector<int> &ids = it.value();
                QSet<int> &claims = geclaimd[it.key()];
                std::stable_partition(ids.begin(), ids.end(), [&claims](int id) { return claims.contains(id); });
                const size_t opgenomen = g == gelijk.end() ? 0 : size_t(std::max(0, g->second.value(it.key())));
                for (size_t i = std::min(opgenomen, ids.size()); i < ids.size(); ++i)
                    claims.insert(ids[i]);
            }
            geraakt.insert(plaats);
        }
        for (const Plaats &plaats : geraakt) {
            const QHash<QString, QSet<int>> &per = m_geclaimd[plaats];
            const auto opgeslagenHier = opgeslagenPer.find(plaats);
            for (auto it = per.cbegin(); it != per.cend(); ++it) {
                const int aantal = opgeslagenHier == opgeslagenPer.end() ? 0 : opgeslagenHier->second.value(it.key());
                if (aantal < int(it.value().size()))
                    return QStringLiteral("%1: %2 regel(s) %3 niet genoemd, %4 opgeslagen")
                        .arg(b.naam)
                        .arg(it.value().size())
                        .arg(it.key())
                        .arg(aantal);
            }
        }
        // The statements of which a line was named: named again when they come back.
        for (const Afschrift &a : b.afschriften) {
            const Dag &d = m_sc.rekeningen[size_t(a.rekening)].dagen[a.dag];
            for (size_t i = a.van; i < a.tot; ++i) {
                if (genoemd.contains(d.regels[i].id)) {
                    m_eerderGenoemd.insert(identiteit(a));
                    break;
                }
            }
        }
        // Numbering 1..n in every statement.
        const QVariant nummering = m_db->waarde(QStringLiteral(
            "SELECT count(*) FROM (SELECT Rekeningnummer, Afschriftdatum FROM AfschriftenRegels "
            "GROUP BY Rekeningnummer, Afschriftdatum HAVING min(Regelnummer) <> 1 OR max(Regelnummer) <> count(*))"));
        if (nummering.toInt() != 0)
            return QStringLiteral("%1: regelnummers niet 1..n").arg(b.naam);
        return QString();
    }

    // A csv or asc file that is a repeat or a longer download of what is stored: its
    // lines equal to stored lines are the stored ones, as the rule takes them. Per day
    // and content, how many.
    std::map<Plaats, QHash<QString, int>> csvGelijk(const Bestand &b, const std::vector<Opgeslagen> &voor)
    {
        std::map<Plaats, QHash<QString, int>> uit;
        if (IsMt940(b.bankcode))
            return uit;
        // The contents of the whole lines of the file, per account and day (a line cut short
        // is no part of it).
        std::map<int, std::map<size_t, QStringList>> perRekening;
        for (auto it = b.regels.cbegin(); it != b.regels.cend(); ++it) {
            if (b.deels.contains(it.key()))
                continue;
            const auto [ri, d] = m_sc.plaatsVan.value(it.value());
            perRekening[ri][size_t(d)] << Inhoud(m_sc.sleutelVan.value(it.value()), 0);
        }
        for (const auto &[ri, dagen] : perRekening) {
            const Rekening &r = m_sc.rekeningen[size_t(ri)];
            bool herhaling = true;
            bool langer = true;
            QDate van;
            QDate tot;
            QSet<QDate> inBestand;
            for (const auto &[dag, regels] : dagen) {
                const Dag &d = r.dagen[dag];
                const Opgeslagen *o = opgeslagenVan(voor, r, d);
                inBestand.insert(d.datum);
                van = van.isValid() ? std::min(van, d.datum) : d.datum;
                tot = tot.isValid() ? std::max(tot, d.datum) : d.datum;
                // Only the stored days of the account tell a repeat or a longer download.
                if (!o || !vanRekening(*o, r))
                    continue;
                const QHash<QString, int> nieuw = telling(regels);
                const QHash<QString, int> oud = telling(o->inhouden);
                herhaling = herhaling && deelVan(nieuw, oud);
                langer = langer && deelVan(oud, nieuw);
            }
            for (const Opgeslagen &o : voor)
                if (vanRekening(o, r) && o.rekening == r.cijfers && o.datum >= van && o.datum <= tot && !inBestand.contains(o.datum))
                    langer = false;
            if (!herhaling && !langer)
                continue;
            for (const auto &[dag, regels] : dagen) {
                const Opgeslagen *o = opgeslagenVan(voor, r, r.dagen[dag]);
                if (o && vanRekening(*o, r))
                    uit[{ri, int(dag)}] = telling(o->sleutels);
            }
        }
        return uit;
    }

    // At the end of a sequence: of the true lines met, those no day holds.
    void aandelen(Uitkomst &u)
    {
        std::map<Plaats, QHash<QString, int>> opgeslagenPer;
        for (const Opgeslagen &o : m_opgeslagen) {
            const int r = rekeningVan(o);
            const int d = r < 0 ? -1 : dagVan(m_sc.rekeningen[size_t(r)], o.datum);
            if (d >= 0)
                opgeslagenPer[{r, d}] = telling(o.sleutels);
        }
        qint64 ontmoet = 0;
        qint64 genoemd = 0;
        for (const auto &[plaats, ids] : m_ontmoet) {
            QHash<QString, int> per;
            for (const int id : ids)
                ++per[m_sc.sleutelVan.value(id)];
            const QHash<QString, int> &heeft = opgeslagenPer[plaats];
            for (auto it = per.cbegin(); it != per.cend(); ++it) {
                ontmoet += it.value();
                genoemd += std::max(0, it.value() - heeft.value(it.key()));
            }
        }
        // Another bank's day with the same digits shuts out the other's: its lines count
        // there only.
        const std::set<int> vormen = m_sc.vormen.count(AndereBank) ? std::set<int>{AndereBank} : m_sc.vormen;
        for (const int v : vormen) {
            u.perVorm[v].ontmoet += ontmoet;
            u.perVorm[v].genoemd += genoemd;
        }
    }

    QString m_map;
    std::unique_ptr<Verbinding> m_db;
    Scenario m_sc;
    QSet<size_t> m_gelezen;                 // the files read so far
    std::vector<Opgeslagen> m_opgeslagen;   // what is stored now
    std::map<Plaats, QHash<QString, QSet<int>>> m_geclaimd; // the lines taken as stored
    std::map<Plaats, QSet<int>> m_ontmoet;  // the lines met whole
    QSet<QString> m_eerderGenoemd;          // statements of which a read named a line
    std::set<Plaats> m_afgebrokenDagen;
};

} // namespace Afschriftreeks

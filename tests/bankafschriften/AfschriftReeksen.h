#pragma once
// Bank days with known true lines, written as the banks write them, and read into the
// statement database in random sequences. After every read the import's promise is
// checked:
//  - a file read again, while nothing changed since it was read last, changes nothing;
//  - every line the file holds is stored or named in that run's report, counted per
//    day and content; where the files themselves tell two equal lines apart (page
//    numbers, downloads of whole days) line by line over all runs;
//  - nothing is stored that the bank did not write: per day and content at most as
//    many lines as the bank wrote, each on its own account, and a day stored whole
//    carries the bank's balances;
//  - the report's counts equal what the database gained.
//
// A scenario is one or two accounts of one layout (the MT940 of ING, Rabobank, ABN AMRO,
// SNS, Triodos, ASN or KNAB; ING or Rabobank csv; Rabobank asc), sometimes another bank
// with the same ten digits, each with a few days of lines (equal lines, days that net to
// zero, a character outside the BMP in a description). Its files: exports of whole days
// and of part of the last day, with and without pages, all pages in one file or each in
// its own, again under the next statement number, csv downloads of date ranges or since
// the last download, and files cut short. A sequence reads some of them, each perhaps
// more than once, in any order. Every line carries a tag ("RG000012") in its
// description, shared by equal lines, so that a stored line is known by its date, side,
// amount and tag.
//
//   Afschriftreeks::Draaier draaier(map);
//   const Afschriftreeks::Uitkomst u = draaier.draai(zaad, 2000);   // u.fouten empty

#include "banking/BankafschriftenInlezen.h"
#include "banking/BankafschriftenSchema.h"
#include "common/Meldingen.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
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
    qint64 centen = 0;
    int inhoud = 0; // equal lines share it, and so their tag
    QString naam;
    QString omschrijving; // begins with the tag
    QString tegenIban;
};

inline QString Tag(int inhoud)
{
    return QStringLiteral("RG%1").arg(inhoud, 6, 10, QLatin1Char('0'));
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

// ---- the files ----

struct Bestand {
    QString naam;
    int bankcode = 0;
    QByteArray inhoud;
    QHash<int, int> regels;      // the file line a true line begins on -> its id
    QSet<int> deels;             // ids of lines the file holds only in part (cut short)
    bool afgebroken = false;     // cut short
    // Where each line's text lies in the file, to know what a cut leaves.
    std::vector<std::pair<int, std::pair<qsizetype, qsizetype>>> bereik; // id, [begin, end)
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
    // The true line `id` begins here.
    void begin(int id)
    {
        m_id = id;
        m_beginRegel = m_regel + 1;
        m_beginByte = m_inhoud.size();
    }
    void eind()
    {
        m_bestand.regels.insert(m_beginRegel, m_id);
        m_bestand.bereik.push_back({m_id, {m_beginByte, m_inhoud.size() - m_einde.size()}});
    }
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
    const Dag *dag = nullptr;
    size_t van = 0;
    size_t tot = 0;
    QString nummer; // as ":28C:" writes it
    bool eerste = true;
    bool laatste = true;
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
        const QByteArray dc = l.debet ? "D" : "C";
        const QByteArray naam = l.naam.toUtf8();
        const QByteArray tegen = l.tegenIban.toLatin1();
        const QByteArray oms = l.omschrijving.toUtf8();
        s.begin(l.id);
        switch (r.bankcode) {
        case 1:
            s.regel(":61:" + jjmmdd(d.datum) + jjmmdd(d.datum).mid(2) + dc + bedragKomma(l.centen) + "NTRFNONREF");
            s.regel(":86:/CNTP/" + tegen + "/ABNANL2A/" + naam + "/AMSTERDAM/");
            s.regel("/REMI/USTD//" + oms + "/");
            break;
        case 2:
            s.regel(":61:" + jjmmdd(d.datum) + dc + bedragKomma(l.centen).rightJustified(15, '0') + "N102EREF");
            s.regel(tegen);
            s.regel(":86:/EREF/NOTPROVIDED/BENM//NAME/" + naam + "/");
            s.regel(":86:/REMI/" + oms + "/");
            break;
        case 3:
            s.regel(":61:" + jjmmdd(d.datum) + jjmmdd(d.datum).mid(2) + dc + bedragKomma(l.centen) + "N658NONREF");
            s.regel(":86:/TRTP/SEPA OVERBOEKING/IBAN/" + tegen + "/BIC/ABNANL2A");
            s.regel("/NAME/" + naam + "/REMI/" + oms + "/EREF/NOTPROVIDED");
            break;
        case 4:
        case 9:
            s.regel(":61:" + jjmmdd(d.datum) + jjmmdd(d.datum).mid(2) + dc + bedragKomma(l.centen) + "NIOB" + tegen.right(10));
            s.regel(naam);
            s.regel(":86:" + tegen + " " + naam);
            s.regel(oms);
            break;
        case 7:
            s.regel(":61:" + jjmmdd(d.datum) + dc + bedragKomma(l.centen) + "N000NONREF");
            s.regel(":86:000>10" + tegen.right(10));
            s.regel(">20" + naam + ">21" + oms);
            break;
        case 10:
            s.regel(":61:" + jjmmdd(d.datum) + jjmmdd(d.datum).mid(2) + dc + bedragKomma(l.centen) + "NTRFNONREF//B4E07XM00J"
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
    int volgend = 0;        // 1: under the next statement number
    size_t paginagrootte = 0; // lines per page; 0: one page a day
};

// The pages of an export, in order.
inline std::vector<Pagina> Paginas(const Rekening &r, const Export &e)
{
    std::vector<Pagina> uit;
    for (const auto &[dag, aantal] : e.dagen) {
        const Dag &d = r.dagen[dag];
        const int afschrift = r.basisnummer + 2 * int(dag) + e.volgend;
        const size_t grootte = e.paginagrootte > 0 ? e.paginagrootte : std::max<size_t>(aantal, 1);
        int pagina = 1;
        for (size_t van = 0; van < aantal || (van == 0 && aantal == 0); van += grootte, ++pagina) {
            Pagina p;
            p.dag = &d;
            p.van = van;
            p.tot = std::min(aantal, van + grootte);
            p.nummer = Nummer(r, afschrift, pagina);
            p.eerste = van == 0;
            p.laatste = p.tot >= aantal;
            uit.push_back(p);
            if (aantal == 0)
                break;
        }
    }
    return uit;
}

// Pages of accounts written into one MT940 file.
inline Bestand Mt940Bestand(const QString &naam, const std::vector<std::pair<const Rekening *, Pagina>> &paginas)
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
    for (const auto &[r, p] : paginas)
        Mt940Pagina(s, *r, p, volgnummer++);
    return s.klaar(naam, code);
}

// A csv or asc download: per account and day the lines [van, tot) of the day.
struct Download {
    struct Deel {
        const Rekening *rekening;
        size_t dag;
        size_t van;
        size_t tot;
    };
    std::vector<Deel> delen; // in the order of the days
};

inline Bestand CsvBestand(const QString &naam, int code, const Download &dl)
{
    Schrijver s(code == 62 ? QByteArray("\r\n") : QByteArray("\r\n"));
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
        std::vector<size_t> volgorde;
        for (size_t i = deel->van; i < deel->tot; ++i)
            volgorde.push_back(i);
        if (code == 31)
            std::reverse(volgorde.begin(), volgorde.end());
        for (size_t i : volgorde) {
            const Regel &l = d.regels[i];
            const QByteArray datum = d.datum.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            s.begin(l.id);
            if (code == 31) {
                s.regel("\"" + datum + "\",\"" + l.naam.toUtf8() + "\",\"" + r.iban.toLatin1() + "\",\"" + l.tegenIban.toLatin1()
                        + "\",\"GT\",\"" + (l.debet ? "Af" : "Bij") + "\",\"" + bedragKomma(l.centen)
                        + "\",\"Online bankieren\",\"" + l.omschrijving.toUtf8() + "\"");
            } else if (code == 32) {
                QByteArray b = bedragKomma(l.centen);
                b.replace(',', '.');
                s.regel("\"" + r.iban.toLatin1() + "\",\"EUR\",\"" + datum + "\",\"" + (l.debet ? "D" : "C") + "\",\"" + b + "\",\""
                        + l.tegenIban.toLatin1() + "\",\"" + l.naam.toUtf8() + "\",\"" + datum + "\",\"ba\",\"\",\""
                        + l.omschrijving.toUtf8() + "\",\"\",\"\",\"\",\"\",\"\",\"E2E" + QByteArray::number(l.inhoud)
                        + "\",\"ID\",\"MANDAAT\"");
            } else {
                const QByteArray tegen = l.tegenIban.toLatin1().right(10);
                QByteArray a = QByteArray::number(r.cijfers).rightJustified(10, '0') + "EUR" + QByteArray(10, ' ') + "2"
                    + QByteArray(14, ' ') + tegen.leftJustified(10, ' ', true) + l.naam.toLatin1().leftJustified(24, ' ', true)
                    + " " + QByteArray::number(l.centen).rightJustified(13, '0') + (l.debet ? "D" : "C") + jjmmdd(d.datum)
                    + jjmmdd(d.datum) + QByteArray::number(r.basisnummer + 2 * int(deel->dag)).rightJustified(4, '0')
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
    QHash<int, int> regelVan;
    for (auto it = heel.regels.cbegin(); it != heel.regels.cend(); ++it)
        regelVan.insert(it.value(), it.key());
    std::vector<std::pair<int, std::pair<qsizetype, qsizetype>>> bereik;
    for (const auto &[id, r] : heel.bereik) {
        if (r.first >= bytes)
            continue;
        b.regels.insert(regelVan.value(id), id);
        bereik.push_back({id, r});
        if (r.second > bytes)
            b.deels.insert(id);
    }
    b.bereik = bereik;
    return b;
}

// ---- a scenario ----

struct Scenario {
    std::vector<Rekening> rekeningen;
    std::vector<Bestand> bestanden;
    bool sterk = true; // the files tell every line apart
    QHash<int, QString> sleutelVan; // id -> content
    QHash<int, std::pair<int, int>> plaatsVan; // id -> account, day
};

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

inline bool IsMt940(int code)
{
    return code <= 10;
}

class Maker {
public:
    explicit Maker(quint32 zaad) : m_rnd(zaad) {}

    Scenario maak()
    {
        static const int Codes[] = {1, 2, 3, 4, 7, 9, 10, 31, 32, 62};
        Scenario sc;
        sc.sterk = kans(50);
        const int code = Codes[m_rnd.bounded(int(std::size(Codes)))];
        const qint64 cijfers = 100000000 + m_rnd.bounded(800000000);
        const QDate start = QDate(2024, 3, 1).addDays(m_rnd.bounded(20));
        sc.rekeningen.push_back(rekening(code, cijfers, start));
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
        }
        const size_t eigen = ander ? *ander : sc.rekeningen.size();
        std::vector<const Rekening *> samen;
        for (size_t i = 0; i < eigen; ++i)
            samen.push_back(&sc.rekeningen[i]);
        bestanden(sc, samen);
        if (ander)
            bestanden(sc, {&sc.rekeningen[*ander]});
        // Files cut short.
        const size_t heel = sc.bestanden.size();
        for (size_t i = 0; i < heel; ++i) {
            const Bestand &b = sc.bestanden[i];
            if (!kans(20))
                continue;
            // Newest first: a cut drops a day's oldest lines, which later downloads hold.
            if (sc.sterk && b.bankcode == 31)
                continue;
            const qsizetype bytes = b.inhoud.size() / 3 + m_rnd.bounded(int(b.inhoud.size() * 2 / 3));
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
        return sc;
    }

    // A sequence of reads: indexes of files, some read more than once.
    std::vector<size_t> reeks(const Scenario &sc)
    {
        std::vector<size_t> r;
        if (sc.bestanden.empty())
            return r;
        const int lengte = 2 + m_rnd.bounded(7);
        for (int i = 0; i < lengte; ++i) {
            if (!r.empty() && kans(15))
                r.push_back(r[m_rnd.bounded(int(r.size()))]);
            else
                r.push_back(m_rnd.bounded(int(sc.bestanden.size())));
        }
        return r;
    }

private:
    bool kans(int procent) { return int(m_rnd.bounded(100)) < procent; }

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
                d.regels.push_back(nieuweRegel(code, kans(35) ? false : true, 100 + m_rnd.bounded(99900)));
            }
            // A day that nets to zero: a return of what went out.
            if (kans(25)) {
                const qint64 netto = d.eind() - d.begin;
                if (netto != 0)
                    d.regels.push_back(nieuweRegel(code, netto > 0, netto > 0 ? netto : -netto, QStringLiteral("RETOUR")));
            }
            saldo = d.eind();
            r.dagen.push_back(d);
        }
        return r;
    }

    Regel nieuweRegel(int code, bool debet, qint64 centen, const QString &wat = QString())
    {
        static const char *Namen[] = {"WEBSHOP BV", "KOFFIEBAR DE HOEK", "VERHUURDER BV", "KLANT A", "DRUKKERIJ ZWART",
                                      "BELASTINGDIENST", "TIKKIE"};
        Regel l;
        l.id = ++m_id;
        l.inhoud = ++m_inhoud;
        l.debet = debet;
        l.centen = centen;
        l.naam = QString::fromLatin1(Namen[m_rnd.bounded(int(std::size(Namen)))]);
        l.tegenIban = Iban(QStringLiteral("ABNA"), 100000000 + m_rnd.bounded(800000000));
        l.omschrijving = Tag(l.inhoud) + u' ' + (wat.isEmpty() ? QStringLiteral("BESTELLING %1").arg(m_rnd.bounded(1000)) : wat);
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
    void bestanden(Scenario &sc, const std::vector<const Rekening *> &rekeningen)
    {
        const int code = rekeningen.front()->bankcode;
        const QString basis = QStringLiteral("r%1-%2").arg(code).arg(sc.bestanden.size());
        if (IsMt940(code))
            mt940Bestanden(sc, rekeningen, basis);
        else
            downloads(sc, rekeningen, basis);
    }

    void mt940Bestanden(Scenario &sc, const std::vector<const Rekening *> &rekeningen, const QString &basis)
    {
        const Rekening &hoofd = *rekeningen.front();
        const size_t dagen = hoofd.dagen.size();
        // Pages without numbers cannot be told from a longer export of a day that nets to
        // zero: only where the check counts per content.
        const bool paginas = hoofd.paginanummers || !sc.sterk;
        const size_t grootte = paginas && kans(50) ? size_t(2 + m_rnd.bounded(2)) : 0;
        const int exports = 2 + m_rnd.bounded(3);
        int n = 0;
        for (int e = 0; e < exports; ++e) {
            // A range of days; the last one perhaps in part (an export during the day).
            const size_t van = m_rnd.bounded(int(dagen));
            const size_t tot = van + m_rnd.bounded(int(dagen - van));
            std::vector<std::pair<const Rekening *, Pagina>> alle;
            bool heleDagen = true;
            for (const Rekening *r : rekeningen) {
                Export ex;
                ex.paginagrootte = grootte;
                for (size_t d = van; d <= tot && d < r->dagen.size(); ++d) {
                    const size_t lengte = r->dagen[d].regels.size();
                    const size_t aantal = d == tot && kans(40) ? 1 + m_rnd.bounded(int(lengte)) : lengte;
                    heleDagen = heleDagen && aantal == lengte;
                    ex.dagen.push_back({d, aantal});
                }
                // Days done may be exported again under the next statement number.
                ex.volgend = heleDagen && kans(30) ? 1 : 0;
                for (const Pagina &p : Paginas(*r, ex))
                    alle.push_back({r, p});
            }
            if (alle.empty())
                continue;
            sc.bestanden.push_back(Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), alle));
            // Each page in a file of its own.
            if (alle.size() > 1 && kans(40)) {
                for (const auto &ap : alle)
                    sc.bestanden.push_back(Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), {ap}));
            }
        }
    }

    void downloads(Scenario &sc, const std::vector<const Rekening *> &rekeningen, const QString &basis)
    {
        const int code = rekeningen.front()->bankcode;
        const int aantal = 2 + m_rnd.bounded(3);
        int n = 0;
        // Since the last download: each takes up where the one before ended, mid-day too.
        if (!sc.sterk && kans(50)) {
            std::vector<std::pair<size_t, size_t>> plaatsen; // day, line: the order the lines came in
            const Rekening &r = *rekeningen.front();
            for (size_t d = 0; d < r.dagen.size(); ++d)
                for (size_t i = 0; i <= r.dagen[d].regels.size(); ++i)
                    plaatsen.push_back({d, i});
            std::vector<size_t> grenzen{0, plaatsen.size() - 1};
            for (int i = 1; i < aantal; ++i)
                grenzen.push_back(m_rnd.bounded(int(plaatsen.size())));
            std::sort(grenzen.begin(), grenzen.end());
            for (size_t g = 0; g + 1 < grenzen.size(); ++g) {
                Download dl;
                const auto [d0, i0] = plaatsen[grenzen[g]];
                const auto [d1, i1] = plaatsen[grenzen[g + 1]];
                for (size_t d = d0; d <= d1; ++d) {
                    const size_t van = d == d0 ? i0 : 0;
                    const size_t tot = d == d1 ? i1 : r.dagen[d].regels.size();
                    if (tot > van)
                        dl.delen.push_back({&r, d, van, tot});
                }
                if (tweeRegels(code, dl))
                    sc.bestanden.push_back(CsvBestand(basis + QStringLiteral("-%1.csv").arg(n++), code, dl));
            }
            return;
        }
        const size_t dagen = rekeningen.front()->dagen.size();
        for (int e = 0; e < aantal; ++e) {
            // A range of days, downloaded while its last day was under way or after it.
            const size_t van = m_rnd.bounded(int(dagen));
            const size_t tot = van + m_rnd.bounded(int(dagen - van));
            const bool deel = kans(40);
            Download dl;
            for (size_t d = van; d <= tot; ++d) {
                for (const Rekening *r : rekeningen) {
                    if (d >= r->dagen.size())
                        continue;
                    const size_t lengte = r->dagen[d].regels.size();
                    const size_t tot2 = d == tot && deel ? 1 + m_rnd.bounded(int(lengte)) : lengte;
                    dl.delen.push_back({r, d, 0, tot2});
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
};

// ---- reading and checking ----

// Where the many small files go: in memory where the system offers it.
inline QString MapSjabloon()
{
    const QString geheugen = QStringLiteral("/dev/shm");
    return (QDir(geheugen).exists() ? geheugen : QDir::tempPath()) + QStringLiteral("/reeksen-XXXXXX");
}

struct Uitkomst {
    int reeksen = 0;
    int lezingen = 0;
    int mislukt = 0; // reads refused whole (cut files)
    int sterk = 0;   // sequences checked line by line
    QHash<int, int> opgeslagenPerCode; // lines met in reads that committed, per bank code
    QStringList fouten;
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
        if (m_sc.sterk)
            ++u.sterk;
        for (Bestand &b : m_sc.bestanden) {
            QFile f(m_map + u'/' + b.naam);
            f.open(QIODevice::WriteOnly);
            f.write(b.inhoud);
        }
        m_na.clear();
        m_versie = 0;
        m_opgeslagen.clear();
        m_geclaimd.clear();
        m_afgebrokenDagen.clear();
        for (size_t i : volgorde) {
            ++u.lezingen;
            if (verloop)
                *verloop << m_sc.bestanden[i].naam;
            const QString fout = lees(i, u);
            if (!fout.isEmpty())
                return QStringLiteral("%1 na %2").arg(fout, verloopTekst(volgorde, i));
        }
        return QString();
    }

    const Scenario &scenario() const { return m_sc; }

private:
    struct Opgeslagen {
        qint64 rekening;
        QDate datum;
        int bankcode;
        QString iban;
        qint64 begin;
        qint64 eind;
        QStringList sleutels; // of its lines, "" where a line is none the check knows
        bool operator==(const Opgeslagen &) const = default;
    };

    QString verloopTekst(const std::vector<size_t> &volgorde, size_t tot) const
    {
        QStringList t;
        for (size_t i : volgorde) {
            t << m_sc.bestanden[i].naam;
            if (i == tot)
                break;
        }
        return t.join(QStringLiteral(", "));
    }

    // Rows the connection changed so far: a read that changed none left the database as it was.
    qint64 wijzigingen() { return m_db->waarde(QStringLiteral("SELECT total_changes()")).toLongLong(); }

    std::vector<Opgeslagen> opgeslagen()
    {
        static const QRegularExpression tag(QStringLiteral("RG(\\d{6})"));
        std::vector<Opgeslagen> uit;
        QSqlQuery q = m_db->voerUit(QStringLiteral("SELECT Rekeningnummer, Afschriftdatum, Bankcode, COALESCE(IBAN, ''), Beginsaldo, "
                                                   "Eindsaldo FROM Afschriften ORDER BY Rekeningnummer, Afschriftdatum"));
        while (q.next()) {
            uit.push_back({q.value(0).toLongLong(), DatumUitOpslag(q.value(1)), q.value(2).toInt(), q.value(3).toString(),
                           Currency::fromVariant(q.value(4)).raw() / 100, Currency::fromVariant(q.value(5)).raw() / 100, {}});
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
            const QRegularExpressionMatch m = tag.match(q.value(5).toString());
            const qint64 raw = Currency::fromVariant(q.value(4)).raw();
            uit[a].sleutels << (m.hasMatch() && raw % 100 == 0
                                    ? Sleutel(DatumUitOpslag(q.value(2)), q.value(3).toString() == u"D", raw / 100,
                                              m.captured(1).toInt())
                                    : QString());
        }
        return uit;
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

    int dagVan(const Rekening &r, const QDate &datum) const
    {
        for (size_t d = 0; d < r.dagen.size(); ++d)
            if (r.dagen[d].datum == datum)
                return int(d);
        return -1;
    }

    QString lees(size_t index, Uitkomst &u)
    {
        const Bestand &b = m_sc.bestanden[index];
        // Nothing changed since this file was read last.
        const auto vorige = m_na.constFind(index);
        const bool ongewijzigd = vorige != m_na.cend() && *vorige == m_versie;
        const qint64 wijzigingenVoor = wijzigingen();
        const std::vector<Opgeslagen> opgeslagenVoor = m_opgeslagen;
        int regelsVoor = 0;
        for (const Opgeslagen &o : opgeslagenVoor)
            regelsVoor += int(o.sleutels.size());

        MeldingScript meldingen;
        BankafschriftenInlezen run(*m_db);
        run.Bankcode = b.bankcode;
        run.Bestandsnaam = m_map + u'/' + b.naam;
        const bool gelukt = run.BestandInlezen();
        if (!gelukt) {
            // Rolled back: the rows it wrote count as changes, but nothing may be left of them.
            ++u.mislukt;
            m_na.insert(index, m_versie);
            if (!b.afgebroken)
                return QStringLiteral("%1 geweigerd: %2").arg(b.naam, run.fout());
            if (!(opgeslagen() == m_opgeslagen))
                return QStringLiteral("%1 geweigerd maar de database is gewijzigd").arg(b.naam);
            return QString();
        }
        const bool gewijzigd = wijzigingen() != wijzigingenVoor;
        if (gewijzigd) {
            ++m_versie;
            m_opgeslagen = opgeslagen();
        }
        m_na.insert(index, m_versie);
        if (ongewijzigd && gewijzigd)
            return QStringLiteral("%1 nogmaals gelezen wijzigt de database").arg(b.naam);

        const InleesVerslag &v = run.verslag();
        const std::vector<Opgeslagen> &nu = m_opgeslagen;
        int regelsNa = 0;
        for (const Opgeslagen &o : nu)
            regelsNa += int(o.sleutels.size());
        if (int(nu.size() - opgeslagenVoor.size()) != int(v.opgeslagen.size()))
            return QStringLiteral("%1: verslag noemt %2 nieuwe afschriften, de database kreeg er %3")
                .arg(b.naam)
                .arg(v.opgeslagen.size())
                .arg(nu.size() - opgeslagenVoor.size());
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
        std::map<std::pair<int, int>, QHash<QString, int>> opgeslagenPer;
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
                if (s.isEmpty() || !waar.contains(s))
                    return QStringLiteral("%1: opgeslagen regel die de bank niet schreef (%2 %3)").arg(b.naam).arg(o.rekening)
                        .arg(o.datum.toString(Qt::ISODate));
                if (++per[s] > waar.value(s))
                    return QStringLiteral("%1: regel %2 dubbel opgeslagen").arg(b.naam, s);
            }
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

        // Every line the file holds is stored or named.
        QSet<int> genoemd;
        for (const InleesVerslag::Regel &r : v.nietOpgeslagen)
            if (b.regels.contains(r.bestandsregel))
                genoemd.insert(b.regels.value(r.bestandsregel));
        std::map<std::pair<int, int>, QHash<QString, int>> ontmoet;
        for (auto it = b.regels.cbegin(); it != b.regels.cend(); ++it) {
            const int id = it.value();
            const auto plaats = m_sc.plaatsVan.value(id);
            if (b.deels.contains(id)) {
                if (!genoemd.contains(id))
                    return QStringLiteral("%1: afgebroken regel %2 niet genoemd").arg(b.naam).arg(it.key());
                continue;
            }
            if (!genoemd.contains(id)) {
                ++ontmoet[plaats][m_sc.sleutelVan.value(id)];
                m_geclaimd[plaats][m_sc.sleutelVan.value(id)].insert(id);
            }
        }
        for (const auto &[plaats, per] : ontmoet) {
            const auto opgeslagenHier = opgeslagenPer.find(plaats);
            for (auto it = per.cbegin(); it != per.cend(); ++it) {
                const int aantal = opgeslagenHier == opgeslagenPer.end() ? 0 : opgeslagenHier->second.value(it.key());
                if (aantal < it.value())
                    return QStringLiteral("%1: regel %2 niet opgeslagen en niet genoemd").arg(b.naam, it.key());
                // Where the files tell equal lines apart: each line any run took as stored.
                const int geclaimd = int(m_geclaimd[plaats][it.key()].size());
                if (m_sc.sterk && aantal < geclaimd)
                    return QStringLiteral("%1: %2 verschillende regels %3 als opgeslagen genomen, %4 opgeslagen")
                        .arg(b.naam)
                        .arg(geclaimd)
                        .arg(it.key())
                        .arg(aantal);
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

    QString m_map;
    std::unique_ptr<Verbinding> m_db;
    Scenario m_sc;
    int m_versie = 0;                 // goes up with every read that changed the database
    QHash<size_t, int> m_na;          // the version after a file's last read
    std::vector<Opgeslagen> m_opgeslagen; // what is stored now
    std::map<std::pair<int, int>, QHash<QString, QSet<int>>> m_geclaimd;
    std::set<std::pair<int, int>> m_afgebrokenDagen;
};

} // namespace Afschriftreeks

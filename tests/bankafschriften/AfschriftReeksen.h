#pragma once
// Bank days with known true lines, written as the banks write them, and read into the
// statement database in random sequences. After every read the import's promise is
// checked from the stored rows:
//  - a file read again changes nothing, whatever was read or taken over since;
//  - every line the file holds is stored or named in that run's report, line by line
//    over all runs: of lines with equal contents at most as many are taken as stored as
//    the day holds (where a csv file is a repeat or a longer download, a line equal to a
//    stored line is the stored one, as the rule says; so is a line of an MT940 export of
//    the day from its start, or of a page, that the rule finds present among the lines
//    stored before the read);
//  - a line the rule says to store is stored, not merely named. The statements of a day
//    in a file are met one after the other against what is stored: a day not stored yet
//    takes them all (the bank's own sequence), a numbered next page or page before, the
//    next statement's page 1, a page that closes with :62M: where the stored day opens
//    with :60M:, a next page by its opening balance alone with no line equal to a stored
//    one, the rest of a longer export (also where the file's pages of the day from :60F:
//    to :62F:, or its later export of the day, make it), a csv line equal to no stored
//    line;
//  - a day taken over into the books gains no line, nor loses or changes one: what is new
//    to it is named (e.g. the evening export of a day whose morning export was taken over);
//  - a statement a run named is named again when it comes back: what it does not name
//    was stored before;
//  - every line a run names is shown in its report;
//  - nothing is stored that the bank did not write: per day and content at most as many
//    lines as the bank wrote, each with the bank's date, value date and text, and a day
//    stored whole carries the bank's balances;
//  - the report's counts equal what the database gained.
// At the end of a sequence the take-over offers each day book of an account the
// statements of that account's bank in every layout, with the day book's IBAN or without,
// never another bank's of the same ten digits; and the share of the true lines met that
// are left named (never stored) is counted per shape.
//
// A scenario is one or two accounts of one layout (the MT940 of ING, Rabobank, ABN AMRO,
// SNS, Triodos, ASN or KNAB; ING or Rabobank csv; Rabobank asc), sometimes the same
// account later in another layout of its bank, sometimes another bank with the same ten
// digits, each with a few days of lines (equal lines, days that net to zero, a character
// outside the BMP in a description, days of more than 20 lines), and some of these
// shapes: pages marked :60M:/:62M: without numbers, exports that describe a line
// differently, corrections (reversals), two statements of one day (over pages too), a
// statement written twice, a line amount edited by hand (the statement no longer adds up,
// and the bank's own file beside it), year ends, value dates unlike the booking date, a
// byte-order mark and quotes in csv, csv downloads since the last one and of one
// transaction, statements taken over between reads, and a day that opens with money to
// the savings account and back and then the same again (its first statement nets to zero
// and the next repeats it). Its files: exports of whole days and of part of the last day,
// with and without pages, all pages in one file or each in its own, two accounts' pages
// in between each other, again under the next statement number, a morning export copied
// in front of the evening one, a paged day exported in the morning and in the evening
// (the evening's file with another account's pages between its own), csv downloads of
// date ranges or since the last download, and files cut short. A sequence reads some of
// them, each perhaps more than once, in any order. Every line carries a tag ("RG000012")
// in its description, shared by equal lines, so that a stored line is known by its date,
// side, amount and tag.
//
//   Afschriftreeks::Draaier draaier(map);
//   const Afschriftreeks::Uitkomst u = draaier.draai(zaad, 2000);   // u.fouten empty

#include "banking/BankafschriftenInlezen.h"
#include "banking/BankafschriftenOvername.h"
#include "banking/BankafschriftenSchema.h"
#include "common/Meldingen.h"
#include "common/StandStr.h"
#include "platform/db/DirecteOpdracht.h"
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
#include <sqlite3.h>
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
    // MT940: where the bank closed the day's first statement and began its second, under
    // the next number; 0: one statement.
    size_t tweede = 0;
    // Where lines begin that repeat the two before them (with their balances); 0: none.
    size_t herhaling = 0;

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
    size_t paginagrootte = 0;  // MT940: lines per page; 0: one page a statement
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
    int volgend = 0; // 1: under the next statement number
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
        // The lines [van, tot) as one statement of that number, over pages of the export's size.
        const auto afschriftVan = [&](size_t van, size_t tot, int nummer) {
            const size_t grootte = r.paginagrootte > 0 ? r.paginagrootte : std::max<size_t>(tot - van, 1);
            int nr = 1;
            for (size_t begin = van; begin < tot || (begin == van && tot == van); begin += grootte, ++nr) {
                const size_t eind = std::min(tot, begin + grootte);
                pagina(begin, eind, Nummer(r, nummer, nr), begin == van, eind >= tot);
                if (tot == van)
                    break;
            }
        };
        if (d.tweede > 0 && d.tweede < aantal) {
            afschriftVan(0, d.tweede, afschrift);
            afschriftVan(d.tweede, aantal, afschrift + 1);
            continue;
        }
        afschriftVan(0, aantal, afschrift);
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

// Two files joined by a copy, the second after the first; eof: with the DOS end-of-file
// character the first one ends in.
inline Bestand Samengevoegd(const Bestand &a, const Bestand &b, bool eof, const QString &naam)
{
    Bestand uit = a;
    uit.naam = naam;
    const QByteArray tussen = eof ? QByteArray("\x1a") : QByteArray();
    uit.inhoud = a.inhoud + tussen + b.inhoud;
    const int regels = int(a.inhoud.count("\r\n"));
    const qsizetype bytes = a.inhoud.size() + tussen.size();
    for (auto it = b.regels.cbegin(); it != b.regels.cend(); ++it)
        uit.regels.insert(it.key() + regels, it.value());
    for (auto it = b.sleutels.cbegin(); it != b.sleutels.cend(); ++it)
        uit.sleutels.insert(it.key(), it.value());
    for (Bestand::Bereik r : b.bereik) {
        r.regel += regels;
        r.begin += bytes;
        r.eind += bytes;
        uit.bereik.push_back(r);
    }
    uit.afschriften.insert(uit.afschriften.end(), b.afschriften.begin(), b.afschriften.end());
    return uit;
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
    VeleGenoemd,      // days of more than 20 lines, named whole in one run
    AndereIndeling,   // one bank's account in two of its layouts
    EenTransactie,    // Rabobank csv downloads of one transaction
    TweeExports,      // a day's morning and evening export joined in one file
    OchtendEnAvond,   // a paged day exported in the morning and in the evening, all pages in each file
    HerhaaldeDag,     // a day that opens with lines netting to zero and then repeats them
    Verweven,         // the pages of two accounts' days in one file in between each other
    AantalVormen
};

inline const char *VormNaam(int vorm)
{
    static const char *Namen[] = {"pagina's met nummers", "pagina's zonder nummers (:60M:/:62M:)", "csv (datumbereik)",
                                  "csv sinds de vorige download", "asc", "anders omschreven", "correcties",
                                  "twee afschriften op een dag", "afschrift twee keer in een bestand", "jaareinde",
                                  "valutadatum ongelijk aan boekdatum", "BOM en aanhalingstekens in csv", "al overgenomen",
                                  "andere bank, zelfde cijfers", "bedrag beschadigd (telt niet op)",
                                  "meer dan 20 regels genoemd", "een bank in twee indelingen",
                                  "Rabobank csv van een transactie", "twee exports van een dag in een bestand",
                                  "pagina's 's ochtends en 's avonds", "dag op nul die zich herhaalt",
                                  "pagina's van twee rekeningen door elkaar"};
    return Namen[vorm];
}

struct Scenario {
    std::vector<Rekening> rekeningen;
    std::vector<Bestand> bestanden;
    std::set<int> vormen;
    QSet<QString> beschadigd;       // contents of lines some file writes with an edited amount
    QHash<int, QString> sleutelVan; // id -> content
    QHash<int, std::pair<int, int>> plaatsVan; // id -> account, day
    // Files the bank delivers one after the other, the second going on where the first ends.
    std::vector<std::pair<size_t, size_t>> paren;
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

// The bank of a layout as its MT940 code: ING 1 and 31, Rabobank 2, 32 and 62.
inline int BankcodeVan(int code)
{
    return code == 31 ? 1 : code == 32 || code == 62 ? 2 : code;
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
            vorm(AndersOmschreven, 30);
            vorm(Correcties, 20);
            vorm(TweeAfschriften, 20);
            vorm(TweeKeer, 15);
            vorm(Beschadigd, 10);
            vorm(TweeExports, 15);
            vorm(OchtendEnAvond, 15);
            // A day that repeats itself is made of the bank's own amounts: an amount edited by
            // hand breaks the chain of balances its statements are told apart by.
            if (!sc.vormen.count(Beschadigd))
                vorm(HerhaaldeDag, 15);
            vorm(Verweven, 15);
        } else {
            sc.vormen.insert(code == 62 ? Asc : Csv);
            vorm(SindsVorige, 35);
            if (code != 62)
                vorm(BomEnQuotes, 40);
            if (code == 32)
                vorm(EenTransactie, 40);
        }
        vorm(Jaareinde, 15);
        vorm(Valutadatum, 20);
        vorm(Overgenomen, 20);
        vorm(VeleGenoemd, 5);
        // ING and Rabobank write more than one layout.
        if (BankcodeVan(code) == 1 || BankcodeVan(code) == 2)
            vorm(AndereIndeling, 30);
        m_vormen = &sc.vormen;
        const qint64 cijfers = 100000000 + m_rnd.bounded(800000000);
        const QDate start = sc.vormen.count(Jaareinde) ? QDate(2024, 12, 30).addDays(m_rnd.bounded(2))
                                                       : QDate(2024, 3, 1).addDays(m_rnd.bounded(20));
        sc.rekeningen.push_back(rekening(code, cijfers, start));
        if (IsMt940(code))
            sc.vormen.insert(sc.rekeningen.front().paginanummers ? MetNummers : ZonderNummers);
        // Another account of the same layout, in the same files.
        if (kans(30) || sc.vormen.count(Verweven))
            sc.rekeningen.push_back(rekening(code, cijfers + 1 + m_rnd.bounded(1000), start));
        std::vector<int> samen;
        for (size_t i = 0; i < sc.rekeningen.size(); ++i)
            samen.push_back(int(i));
        // The same account in another layout of its bank, from the day after its last one
        // in the first: the bookkeeper changed the download.
        std::optional<size_t> indeling;
        if (sc.vormen.count(AndereIndeling)) {
            int andere = code;
            while (andere == code || BankVan(andere) != BankVan(code))
                andere = Codes[m_rnd.bounded(int(std::size(Codes)))];
            indeling = sc.rekeningen.size();
            sc.rekeningen.push_back(rekening(andere, cijfers, sc.rekeningen.front().dagen.back().datum.addDays(1)));
        }
        // Another bank (or layout) with the same ten digits, in files of its own; where
        // days of more than 20 lines are made, on the same first day.
        std::optional<size_t> ander;
        if (kans(25) || sc.vormen.count(VeleGenoemd) || (indeling && kans(50))) {
            int andere = code;
            while (andere == code || BankVan(andere) == BankVan(code))
                andere = Codes[m_rnd.bounded(int(std::size(Codes)))];
            ander = sc.rekeningen.size();
            const int verschoven = sc.vormen.count(VeleGenoemd) ? 0 : int(m_rnd.bounded(indeling ? 5 : 2));
            sc.rekeningen.push_back(rekening(andere, cijfers, start.addDays(verschoven)));
            sc.vormen.insert(AndereBank);
        }
        bestanden(sc, samen);
        if (indeling)
            bestanden(sc, {int(*indeling)});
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
    // scenario says so a take-over between them. Sometimes the files in the order they
    // were made, from one of them on, as a bookkeeper reads the downloads as they came.
    std::vector<size_t> reeks(const Scenario &sc)
    {
        std::vector<size_t> r;
        if (sc.bestanden.empty())
            return r;
        const int aantal = int(sc.bestanden.size());
        const int lengte = 2 + m_rnd.bounded(9);
        const bool opVolgorde = kans(30);
        int volgende = m_rnd.bounded(aantal);
        for (int i = 0; i < lengte; ++i) {
            if (sc.vormen.count(Overgenomen) && !r.empty() && kans(20))
                r.push_back(Overname);
            if (!r.empty() && kans(25)) {
                const size_t eerder = r[m_rnd.bounded(int(r.size()))];
                r.push_back(eerder == Overname ? m_rnd.bounded(aantal) : eerder);
            } else {
                r.push_back(opVolgorde ? size_t(volgende++ % aantal) : m_rnd.bounded(aantal));
            }
        }
        // Two files the bank delivered one after the other, read so.
        if (!sc.paren.empty() && kans(50)) {
            const auto [eerste, tweede] = sc.paren[m_rnd.bounded(int(sc.paren.size()))];
            const auto plaats = r.begin() + qsizetype(m_rnd.bounded(int(r.size()) + 1));
            r.insert(r.insert(plaats, tweede), eerste);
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
        const bool gepagineerd = heeft(OchtendEnAvond) || heeft(Verweven) || heeft(HerhaaldeDag);
        r.paginanummers = code == 3 || code == 4 || code == 9 || code == 10 || (code == 1 && kans(gepagineerd ? 25 : 50));
        // A paged day is what a morning and an evening export need.
        if (IsMt940(code) && (gepagineerd || kans(50)))
            r.paginagrootte = 1 + m_rnd.bounded(heeft(OchtendEnAvond) ? 2 : 3);
        r.basisnummer = 10 + m_rnd.bounded(80);
        const int dagen = 1 + m_rnd.bounded(3);
        qint64 saldo = 50000 + m_rnd.bounded(500000);
        for (int i = 0; i < dagen; ++i) {
            Dag d;
            d.datum = start.addDays(i);
            d.begin = saldo;
            const int aantal = heeft(VeleGenoemd) && i == 0 ? 21 + m_rnd.bounded(8) : 1 + m_rnd.bounded(6);
            // A day that opens with money to the savings account and back, and then the same
            // again: a statement of its first two lines nets to zero, and the next repeats them.
            const bool herhaald = heeft(HerhaaldeDag) && IsMt940(code) && kans(60);
            // Closed in two statements where the first two lines have netted to zero, or after
            // the lines of a page, so that a page may repeat one before it with its balances.
            const bool tweeAfschriften = herhaald && kans(50);
            if (herhaald && !tweeAfschriften) {
                for (size_t k = 0; k < std::max<size_t>(r.paginagrootte, 1); ++k)
                    d.regels.push_back(nieuweRegel(code, d.datum, kans(35) ? false : true, 100 + m_rnd.bounded(99900)));
            }
            if (herhaald) {
                const size_t eerste = d.regels.size();
                const qint64 centen = 100 + m_rnd.bounded(99900);
                d.regels.push_back(nieuweRegel(code, d.datum, true, centen, QStringLiteral("NAAR SPAREN")));
                d.regels.push_back(nieuweRegel(code, d.datum, false, centen, QStringLiteral("VAN SPAREN")));
                d.herhaling = d.regels.size();
                for (size_t k = eerste; k < eerste + 2; ++k) {
                    Regel l = d.regels[k];
                    l.id = ++m_id;
                    d.regels.push_back(l);
                }
            }
            // A day that opens with a payment and its return: exported in the morning, it nets to zero.
            else if (heeft(TweeExports) && kans(50)) {
                const qint64 centen = 100 + m_rnd.bounded(99900);
                d.regels.push_back(nieuweRegel(code, d.datum, true, centen));
                d.regels.push_back(nieuweRegel(code, d.datum, false, centen, QStringLiteral("RETOUR")));
            }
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
            // The bank closed the day in two statements, the second under the next number;
            // a day that repeats itself perhaps where its first two lines have netted to zero.
            if (tweeAfschriften)
                d.tweede = 2;
            else if (heeft(TweeAfschriften) && IsMt940(code) && d.regels.size() >= 2 && kans(40))
                d.tweede = 1 + m_rnd.bounded(int(d.regels.size() - 1));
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
        const int exports = 2 + m_rnd.bounded(3);
        int n = 0;
        for (int e = 0; e < exports; ++e) {
            // A range of days; the last one perhaps in part (an export during the day).
            const size_t van = m_rnd.bounded(int(dagen));
            const size_t tot = van + m_rnd.bounded(int(dagen - van));
            std::vector<std::pair<const Rekening *, Pagina>> alle;
            // The same export as the bank wrote it, where this one has an amount edited by hand
            // or describes a line in its own words.
            std::vector<std::pair<const Rekening *, Pagina>> schoon;
            bool heleDagen = true;
            for (const int ri : rekeningen) {
                const Rekening &r = sc.rekeningen[size_t(ri)];
                Export ex;
                for (size_t d = van; d <= tot && d < r.dagen.size(); ++d) {
                    const size_t lengte = r.dagen[d].regels.size();
                    const size_t aantal = d == tot && kans(40) ? 1 + m_rnd.bounded(int(lengte)) : lengte;
                    heleDagen = heleDagen && aantal == lengte;
                    ex.dagen.push_back({d, aantal});
                    // This export describes a line in its own words.
                    if (sc.vormen.count(AndersOmschreven) && kans(50))
                        ex.varianten.insert(r.dagen[d].regels[m_rnd.bounded(int(aantal))].id, 1 + int(m_rnd.bounded(2)));
                    if (sc.vormen.count(Beschadigd) && kans(40)) {
                        const Regel &l = r.dagen[d].regels[m_rnd.bounded(int(aantal))];
                        const qint64 centen = l.centen + 1 + m_rnd.bounded(90);
                        ex.beschadigd.insert(l.id, centen);
                        sc.beschadigd.insert(Sleutel(r.dagen[d].datum, l.debet, centen, l.inhoud));
                    }
                }
                // Days done may be exported again under the next statement number (which the
                // second statement of a day closed in two has already).
                ex.volgend = heleDagen && !sc.vormen.count(TweeAfschriften) && !sc.vormen.count(HerhaaldeDag) && kans(30) ? 1 : 0;
                for (const Pagina &p : Paginas(r, ri, ex))
                    alle.push_back({&r, p});
                Export bank = ex;
                bank.beschadigd.clear();
                bank.varianten.clear();
                for (const Pagina &p : Paginas(r, ri, bank))
                    schoon.push_back({&r, p});
            }
            if (alle.empty())
                continue;
            // The accounts' pages in between each other.
            if (sc.vormen.count(Verweven) && rekeningen.size() > 1 && kans(60)) {
                const std::vector<size_t> volgorde = verweven(alle);
                alle = herschikt(alle, volgorde);
                schoon = herschikt(schoon, volgorde);
            }
            if (!std::equal(schoon.begin(), schoon.end(), alle.begin(), alle.end(), [](const auto &a, const auto &b) {
                    return a.second.centen == b.second.centen && a.second.varianten == b.second.varianten;
                }) && kans(60))
                sc.bestanden.push_back(Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), schoon));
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
        const int ri = rekeningen.front();
        const auto export_ = [&](size_t dag, size_t aantal) {
            Export ex;
            ex.dagen.push_back({dag, aantal});
            std::vector<std::pair<const Rekening *, Pagina>> paginas;
            for (const Pagina &p : Paginas(hoofd, ri, ex))
                paginas.push_back({&hoofd, p});
            return Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), paginas);
        };
        // A day's morning export copied in front of its evening export, perhaps with the
        // end-of-file character of the first between them; the morning file on its own too.
        // The morning often nets to zero: the evening then opens at its closing balance.
        if (sc.vormen.count(TweeExports)) {
            const size_t d = m_rnd.bounded(int(dagen));
            const Dag &dag = hoofd.dagen[d];
            const size_t lengte = dag.regels.size();
            if (lengte >= 2) {
                size_t ochtend = 0;
                for (size_t k = 1; k < lengte && ochtend == 0; ++k)
                    if (dag.saldo(k) == dag.begin)
                        ochtend = k;
                if (ochtend == 0 || kans(25))
                    ochtend = 1 + m_rnd.bounded(int(lengte - 1));
                const Bestand morgen = export_(d, ochtend);
                const Bestand avond = export_(d, lengte);
                sc.bestanden.push_back(Samengevoegd(morgen, avond, kans(50), basis + QStringLiteral("-%1.sta").arg(n++)));
                if (kans(50))
                    sc.bestanden.push_back(morgen);
            }
        }
        // One account's day exported in the morning, then the evening's file of that day of
        // every account, their pages in between each other.
        if (sc.vormen.count(Verweven) && rekeningen.size() > 1) {
            const size_t d = m_rnd.bounded(int(dagen));
            const size_t lengte = hoofd.dagen[d].regels.size();
            if (lengte >= 2) {
                sc.bestanden.push_back(export_(d, 1 + m_rnd.bounded(int(lengte - 1))));
                std::vector<std::pair<const Rekening *, Pagina>> avond;
                for (const int i : rekeningen) {
                    const Rekening &r = sc.rekeningen[size_t(i)];
                    Export ex;
                    if (d < r.dagen.size())
                        ex.dagen.push_back({d, r.dagen[d].regels.size()});
                    for (const Pagina &p : Paginas(r, i, ex))
                        avond.push_back({&r, p});
                }
                sc.bestanden.push_back(Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), herschikt(avond, verweven(avond))));
            }
        }
        // A day closed in two statements: the first downloaded whole, then the second's first
        // page on its own (the bank still writing the rest). A day that repeats its lines: the
        // day up to the lines it repeats, then the page that repeats them on its own.
        for (size_t d = 0; d < dagen && (sc.vormen.count(TweeAfschriften) || sc.vormen.count(HerhaaldeDag)); ++d) {
            const Dag &dag = hoofd.dagen[d];
            const size_t grens = dag.tweede > 0 ? dag.tweede : dag.herhaling;
            if (grens == 0 || !kans(60))
                continue;
            Export ex;
            ex.dagen.push_back({d, dag.regels.size()});
            std::vector<std::pair<const Rekening *, Pagina>> voor;
            std::optional<std::pair<const Rekening *, Pagina>> daarna;
            for (const Pagina &p : Paginas(hoofd, ri, ex)) {
                if (p.tot <= grens)
                    voor.push_back({&hoofd, p});
                else if (p.van == grens && !daarna)
                    daarna = {&hoofd, p};
            }
            if (voor.empty() || !daarna)
                continue;
            sc.bestanden.push_back(dag.tweede == 0 ? export_(d, grens)
                                                   : Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), voor));
            sc.bestanden.push_back(Mt940Bestand(basis + QStringLiteral("-%1.sta").arg(n++), {*daarna}));
            sc.paren.push_back({sc.bestanden.size() - 2, sc.bestanden.size() - 1});
            break;
        }
        // A paged day exported in the morning and in the evening, each file with all its pages.
        if (sc.vormen.count(OchtendEnAvond)) {
            const size_t d = m_rnd.bounded(int(dagen));
            const size_t lengte = hoofd.dagen[d].regels.size();
            if (lengte >= 3) {
                sc.bestanden.push_back(export_(d, 2 + m_rnd.bounded(int(lengte - 2))));
                sc.bestanden.push_back(export_(d, lengte));
            }
        }
    }

    void downloads(Scenario &sc, const std::vector<int> &rekeningen, const QString &basis)
    {
        const int code = sc.rekeningen[size_t(rekeningen.front())].bankcode;
        const int aantal = 2 + m_rnd.bounded(3);
        const bool bom = sc.vormen.count(BomEnQuotes) > 0;
        int n = 0;
        // A download that holds one transaction: the first of a day, or the last since the
        // download before.
        if (sc.vormen.count(EenTransactie)) {
            const int ri = rekeningen.front();
            const Rekening &r = sc.rekeningen[size_t(ri)];
            for (size_t d = 0; d < r.dagen.size(); ++d) {
                if (!kans(60))
                    continue;
                const size_t i = kans(50) ? 0 : r.dagen[d].regels.size() - 1;
                Download dl;
                dl.delen.push_back({&r, ri, d, i, i + 1});
                sc.bestanden.push_back(CsvBestand(basis + QStringLiteral("-%1.csv").arg(n++), code, dl));
            }
        }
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
                if (leesbaar(code, dl))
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
            if (!leesbaar(code, dl))
                continue;
            sc.bestanden.push_back(CsvBestand(basis + QStringLiteral("-%1.csv").arg(n++), code, dl));
        }
    }

    // An order of the pages of several accounts in which each account's pages keep theirs
    // and the others' fall between them as they may.
    std::vector<size_t> verweven(const std::vector<std::pair<const Rekening *, Pagina>> &paginas)
    {
        std::vector<const Rekening *> rekeningen;
        std::vector<std::vector<size_t>> per;
        for (size_t i = 0; i < paginas.size(); ++i) {
            const auto r = std::find(rekeningen.begin(), rekeningen.end(), paginas[i].first);
            if (r == rekeningen.end()) {
                rekeningen.push_back(paginas[i].first);
                per.push_back({i});
            } else {
                per[size_t(r - rekeningen.begin())].push_back(i);
            }
        }
        std::vector<size_t> volgende(per.size(), 0);
        std::vector<size_t> uit;
        while (uit.size() < paginas.size()) {
            const size_t k = m_rnd.bounded(int(per.size()));
            if (volgende[k] < per[k].size())
                uit.push_back(per[k][volgende[k]++]);
        }
        return uit;
    }

    static std::vector<std::pair<const Rekening *, Pagina>> herschikt(const std::vector<std::pair<const Rekening *, Pagina>> &paginas,
                                                                       const std::vector<size_t> &volgorde)
    {
        std::vector<std::pair<const Rekening *, Pagina>> uit;
        for (const size_t i : volgorde)
            uit.push_back(paginas[i]);
        return uit;
    }

    // A file of no line is no download; one of one Rabobank csv line is made only in
    // its own shape.
    bool leesbaar(int code, const Download &dl) const
    {
        size_t regels = 0;
        for (const Download::Deel &d : dl.delen)
            regels += d.tot - d.van;
        return regels >= (code == 32 && !heeft(EenTransactie) ? 2 : 1);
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
        m_strengGenoemd.clear();
        m_afwijkendOnthouden.clear();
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
        if (const QString fout = aanbodControleren(); !fout.isEmpty())
            return QStringLiteral("%1 na %2").arg(fout, verloopTekst(volgorde, volgorde.size()));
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

    // The take-over offers a day book the stored statements of its own account: of its bank
    // in every layout, never another bank's of the same ten digits, with the day
    // book's IBAN or without one.
    QString aanbodControleren() const
    {
        std::set<std::pair<QString, qint64>> gezien;
        for (const Rekening &r : m_sc.rekeningen) {
            const QString bank = BankVan(r.bankcode);
            if (!gezien.insert({bank, r.cijfers}).second)
                continue;
            QSet<QDate> eigen;
            for (const Opgeslagen &o : m_opgeslagen) {
                const int i = rekeningVan(o);
                if (o.rekening == r.cijfers && i >= 0 && BankVan(m_sc.rekeningen[size_t(i)].bankcode) == bank)
                    eigen.insert(o.datum);
            }
            for (const Rekening &indeling : m_sc.rekeningen) {
                if (indeling.cijfers != r.cijfers || BankVan(indeling.bankcode) != bank)
                    continue;
                for (const QString &iban : {Iban(bank, r.cijfers), QString()}) {
                    AfschriftenDagboek dagboek;
                    dagboek.Rekeningnummer = r.cijfers;
                    dagboek.IBAN = iban;
                    dagboek.KodeBank = indeling.bankcode;
                    QSet<QDate> aangeboden;
                    for (const BeschikbaarAfschrift &a : EigenAfschriften(*m_db, dagboek, QDate(2000, 1, 1), QDate(2100, 1, 1)))
                        aangeboden.insert(a.Afschriftdatum);
                    if (aangeboden != eigen)
                        return QStringLiteral("een dagboek met bankcode %1 en %2 krijgt %3 afschriften aangeboden, "
                                              "zijn eigen rekening heeft er %4")
                            .arg(indeling.bankcode)
                            .arg(iban.isEmpty() ? QStringLiteral("zonder IBAN") : iban)
                            .arg(aangeboden.size())
                            .arg(eigen.size());
                }
            }
        }
        return QString();
    }

    // Rows the connection changed so far: a read that changed none left the database as it was.
    qint64 wijzigingen() { return sqlite3_total_changes64(SqliteHandvat(m_db->db())); }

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
        // A description may be split over columns where the variant's space was.
        static const QRegularExpression variant(QStringLiteral("ONLINE(\\d)"));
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
            const QRegularExpressionMatch v = variant.match(QString(tekst).remove(wit));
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

    // A statement as the rule meets it: a statement of a file, or the pages of one day that
    // a file holds from :60F: to :62F:, together one export of that day.
    struct Eenheid {
        std::vector<const Afschrift *> paginas;
        bool beginTussen = false;
        bool eindTussen = false;
        QString nummer;        // of its first page
        QString laatsteNummer; // of its last page
        qint64 begin = 0;
        qint64 eind = 0;
        bool telt = true;
        QStringList inhouden;
        QString identiteit;
    };

    Eenheid eenheid(std::vector<const Afschrift *> paginas) const
    {
        Eenheid e;
        const Afschrift &eerste = *paginas.front();
        const Afschrift &laatste = *paginas.back();
        const Dag &d = m_sc.rekeningen[size_t(eerste.rekening)].dagen[eerste.dag];
        e.beginTussen = eerste.beginTussen;
        e.eindTussen = laatste.eindTussen;
        e.nummer = eerste.nummer;
        e.laatsteNummer = laatste.nummer;
        e.begin = d.saldo(eerste.van);
        e.eind = d.saldo(laatste.tot);
        QStringList identiteiten;
        for (const Afschrift *p : paginas) {
            e.telt = e.telt && telt(*p);
            e.inhouden << inhouden(*p);
            identiteiten << identiteit(*p);
        }
        e.identiteit = identiteiten.join(u'+');
        e.paginas = std::move(paginas);
        return e;
    }

    // The statements of one account and day in a file as the rule meets them, in file
    // order: one written twice right after itself is one (also one right after another with
    // the same lines and balances: which it is the rule cannot tell, and it names the
    // second), pages from :60F: to :62F: that each add up are one export, and a statement or
    // export equal to one before it is one.
    std::vector<Eenheid> eenheden(const std::vector<const Afschrift *> &groep) const
    {
        std::vector<const Afschrift *> enkel;
        for (const Afschrift *a : groep) {
            if (!enkel.empty() && identiteit(*enkel.back()) == identiteit(*a))
                continue;
            enkel.push_back(a);
        }
        std::vector<Eenheid> uit;
        for (size_t i = 0; i < enkel.size();) {
            size_t j = i;
            if (!enkel[i]->beginTussen && enkel[i]->eindTussen && telt(*enkel[i])) {
                // A page continues the one before where it opens at its closing, as the reader
                // joins them.
                const Dag &d = m_sc.rekeningen[size_t(enkel[i]->rekening)].dagen[enkel[i]->dag];
                while (j + 1 < enkel.size() && enkel[j + 1]->beginTussen && d.saldo(enkel[j + 1]->van) == d.saldo(enkel[j]->tot)
                       && telt(*enkel[j + 1])) {
                    ++j;
                    if (!enkel[j]->eindTussen)
                        break;
                }
            }
            if (j > i && !enkel[j]->eindTussen) {
                uit.push_back(eenheid({enkel.begin() + qsizetype(i), enkel.begin() + qsizetype(j) + 1}));
                i = j + 1;
            } else {
                uit.push_back(eenheid({enkel[i]}));
                ++i;
            }
            if (std::any_of(uit.begin(), uit.end() - 1, [&uit](const Eenheid &e) { return e.identiteit == uit.back().identiteit; }))
                uit.pop_back();
        }
        return uit;
    }

    // What is stored of a day as the rule meets the statements of a file one after the other.
    struct Stand {
        bool bestaat = false;
        QStringList regels; // contents in their stored order
        qint64 begin = 0;
        qint64 eind = 0;
        QString beginmarkering;
        QString eerste;  // number of the first page
        QString laatste; // number of the last page read
        bool telt = true;
    };

    // What the rule makes of a statement against the stored day.
    struct Uitkomst1 {
        enum Soort { Onbekend, Achteraan, Vooraan, Aanwezig } soort = Onbekend;
        QStringList regels; // Achteraan, Vooraan: what it adds
        qsizetype tot = 0;  // Aanwezig: where its lines end among the stored ones
    };

    bool eerderGenoemd(const Eenheid &e) const
    {
        if (m_eerderGenoemd.contains(e.identiteit))
            return true;
        for (const Afschrift *p : e.paginas)
            if (m_eerderGenoemd.contains(identiteit(*p)))
                return true;
        return false;
    }

    // A longer export of the day: it opens with :60F: at the stored opening of a day
    // stored from its :60F:, its first lines are the stored ones, and the rest is added.
    // Where its lines are all stored ones from the first on, it is present.
    static Uitkomst1 alsExport(const Stand &s, const Eenheid &e, bool vanafBegin)
    {
        Uitkomst1 u;
        const qsizetype m = s.regels.size();
        const qsizetype n = e.inhouden.size();
        if (e.beginTussen || s.beginmarkering != u"F" || e.begin != s.begin || !vanafBegin)
            return u;
        if (n > m && telling(s.regels) == telling(e.inhouden.mid(0, m))) {
            u.soort = Uitkomst1::Achteraan;
            u.regels = e.inhouden.mid(m);
        } else if (n <= m && telling(e.inhouden) == telling(s.regels.mid(0, n))) {
            u.soort = Uitkomst1::Aanwezig;
            u.tot = n;
        }
        return u;
    }

    // The signed amount of a line by its content.
    static qint64 bedragVan(const QString &inhoud)
    {
        const QStringList d = inhoud.split(u'|');
        const qint64 centen = d.value(2).toLongLong();
        return d.value(1) == u"D" ? -centen : centen;
    }

    // Whether a statement's lines stand in the stored day as a run, opening at the balance
    // the day had there.
    static bool reeksIn(const Stand &s, const Eenheid &e)
    {
        const qsizetype n = e.inhouden.size();
        qint64 saldo = s.begin;
        for (qsizetype k = 0; n > 0 && k + n <= s.regels.size(); saldo += bedragVan(s.regels[k]), ++k) {
            if (saldo == e.begin && s.regels.mid(k, n) == e.inhouden)
                return true;
        }
        return false;
    }

    // The rule for a statement met on its own against the stored day, as far as it says
    // to store: anything it leaves to the bookkeeper or that the check does not
    // follow is Onbekend.
    Uitkomst1 regel(const Stand &s, const Eenheid &e) const
    {
        Uitkomst1 u;
        if (!s.telt || !e.telt || eerderGenoemd(e))
            return u;
        const auto p = paginaVan(e.nummer);
        const auto eerste = paginaVan(s.eerste);
        const auto laatste = paginaVan(s.laatste.isEmpty() ? s.eerste : s.laatste);
        const bool paginas = p && eerste && laatste;
        const Uitkomst1 export_ = alsExport(s, e, !paginas || p->second == 1);
        if (export_.soort != Uitkomst1::Onbekend)
            return export_;
        // A whole export (:60F: ... :62F:) is no page of another.
        if (!e.beginTussen && !e.eindTussen)
            return u;
        const auto geheel = [&e](Uitkomst1::Soort soort) {
            Uitkomst1 v;
            v.soort = soort;
            v.regels = e.inhouden;
            return v;
        };
        if (paginas) {
            // (1) A numbered next page, or the page before the first.
            if (e.beginTussen && p->first == laatste->first && p->second == laatste->second + 1 && e.begin == s.eind)
                return geheel(Uitkomst1::Achteraan);
            if (e.eindTussen && p->first == eerste->first && p->second + 1 == eerste->second && e.eind == s.begin)
                return geheel(Uitkomst1::Vooraan);
            // (3) The next statement's page 1 after a statement read from its page 1.
            if (eerste->second == 1 && p->first == laatste->first + 1 && p->second == 1 && e.begin == s.eind
                && e.begin != s.begin)
                return geheel(Uitkomst1::Achteraan);
            return u;
        }
        // Without page numbers: by the marks and balances, where none of its lines equals a
        // stored line (else it may be a page read before).
        const QHash<QString, int> opgeslagen = telling(s.regels);
        for (const QString &i : e.inhouden)
            if (opgeslagen.contains(i))
                return u;
        const bool ervoor = e.eindTussen && s.beginmarkering != u"F" && e.eind == s.begin;
        const bool volgend = e.beginTussen && e.begin == s.eind;
        // The page before a stored first page that opens with :60M:, by its marks.
        if (ervoor && !volgend && s.beginmarkering == u"M")
            return geheel(Uitkomst1::Vooraan);
        // (5) A next page by its opening balance alone.
        if (volgend && !ervoor)
            return geheel(Uitkomst1::Achteraan);
        return u;
    }

    // What the rule says to store of the statements of one account and day in a file,
    // met with what was stored before the read: the contents the day must hold after it.
    // The statements are met one after the other: a day not stored yet takes the first; a
    // later one in the file that opens at the day's stored opening and holds the lines of
    // the one before it is an export of the day; else one that opens at the closing
    // of the one before, where that one ended the stored lines, is the bank's own next
    // statement. Where the rule leaves it to the bookkeeper, or the check cannot
    // follow it, the statements after it ask nothing more.
    // What is stored of a day before a read, as the rule meets it.
    static Stand standVan(const Opgeslagen &o)
    {
        Stand stand;
        stand.bestaat = true;
        stand.regels = o.inhouden;
        stand.begin = o.begin;
        stand.eind = o.eind;
        stand.beginmarkering = o.beginmarkering;
        stand.eerste = o.nummer;
        stand.laatste = o.laatstePagina.isEmpty() ? o.nummer : o.laatstePagina;
        stand.telt = o.teltOp();
        return stand;
    }

    // The contents of lines the rule takes as stored ones, of the statements of one account
    // and day in an MT940 file, by what was stored before the read: an export of the day from
    // its start whose first lines are the stored first lines (a longer export, or one
    // present), or a page whose lines are a run of the stored ones with their
    // balances, where no page number says otherwise and it can be no next page nor the page
    // before. On a day that nets to zero and then repeats itself they may be new
    // lines all the same: the rule so takes them. Lines the file's own statements store are
    // no stored lines here: a statement present through them is named.
    QHash<QString, int> genomen(const std::vector<const Afschrift *> &groep, const std::vector<Opgeslagen> &voor) const
    {
        QHash<QString, int> uit;
        const Afschrift &s = *groep.front();
        const Rekening &r = m_sc.rekeningen[size_t(s.rekening)];
        const Opgeslagen *o = opgeslagenVan(voor, r, r.dagen[s.dag]);
        if (!o || !vanRekening(*o, r))
            return uit;
        const Stand stand = standVan(*o);
        if (!stand.telt)
            return uit;
        const auto eerste = paginaVan(stand.eerste);
        const auto laatste = paginaVan(stand.laatste);
        for (const Eenheid &e : eenheden(groep)) {
            if (!e.telt)
                continue;
            const auto p = paginaVan(e.nummer);
            const Uitkomst1 export_ = alsExport(stand, e, !p || p->second == 1);
            // Page numbers: a page after the last one read is no page read before, but for a
            // page 1, and one numbered before the first stored page of its statement is none.
            const bool genummerd = p && eerste && laatste;
            const bool nummerKan = !genummerd
                || ((!(*laatste < *p) || p->second == 1) && !(p->first == eerste->first && p->second < eerste->second));
            const bool volgend = !genummerd && e.beginTussen && e.begin == stand.eind;
            const bool ervoor = !genummerd && e.eindTussen && stand.beginmarkering != u"F" && e.eind == stand.begin;
            const bool reeks = nummerKan && !volgend && !ervoor && reeksIn(stand, e);
            if (export_.soort == Uitkomst1::Onbekend && !reeks)
                continue;
            for (const QString &i : export_.soort == Uitkomst1::Achteraan ? e.inhouden.mid(0, stand.regels.size()) : e.inhouden)
                ++uit[i.left(i.lastIndexOf(u'|'))];
        }
        return uit;
    }

    QStringList teBewaren(const Bestand &b, const std::vector<const Afschrift *> &groep,
                          const std::vector<Opgeslagen> &voor) const
    {
        const Afschrift &s = *groep.front();
        const Rekening &r = m_sc.rekeningen[size_t(s.rekening)];
        const Dag &d = r.dagen[s.dag];
        const Opgeslagen *o = opgeslagenVan(voor, r, d);
        if (o && (!vanRekening(*o, r) || o->verwerkt))
            return {};
        // A csv line equal to no stored line.
        if (!IsMt940(b.bankcode)) {
            QStringList alles;
            std::vector<Afschrift> gezien;
            for (const Afschrift *a : groep) {
                if (std::find(gezien.begin(), gezien.end(), *a) != gezien.end())
                    continue;
                gezien.push_back(*a);
                alles << inhouden(*a);
            }
            return alles;
        }
        Stand stand = o ? standVan(*o) : Stand{};
        std::vector<Eenheid> alle = eenheden(groep);
        alle.reserve(groep.size());
        const Eenheid *vorige = nullptr;
        qsizetype vorigeTot = 0;
        for (size_t i = 0; i < alle.size(); ++i) {
            const Eenheid &e = alle[i];
            Uitkomst1 u;
            if (!stand.bestaat) {
                u.soort = Uitkomst1::Achteraan;
                u.regels = e.inhouden;
                stand.bestaat = true;
                stand.begin = e.begin;
                stand.eind = e.begin;
                stand.beginmarkering = e.beginTussen ? QStringLiteral("M") : QStringLiteral("F");
                stand.eerste = e.nummer;
                stand.laatste = e.laatsteNummer;
                stand.telt = e.telt;
            } else if (!vorige) {
                u = regel(stand, e);
            } else if (e.begin == stand.begin && deelVan(telling(vorige->inhouden), telling(e.inhouden))) {
                if (stand.telt && e.telt && !eerderGenoemd(e))
                    u = alsExport(stand, e, true);
            } else if (e.begin == vorige->eind && vorigeTot == stand.regels.size() && stand.telt && e.telt
                       && !eerderGenoemd(e)) {
                // Not a page (a later page continues it, or it continues another) whose lines
                // are a run of the stored ones and that no number puts after the last page
                // read: it may as well be a page read before.
                const auto p = paginaVan(e.laatsteNummer);
                const auto laatste = paginaVan(stand.laatste);
                if (!((e.eindTussen || e.beginTussen) && reeksIn(stand, e) && !(p && laatste && *laatste < *p))) {
                    u.soort = Uitkomst1::Achteraan;
                    u.regels = e.inhouden;
                }
            }
            // Numbered pages that differ from the stored day as one export are met one by one,
            // as pages read from several files are.
            const bool genummerd = std::all_of(e.paginas.begin(), e.paginas.end(), [](const Afschrift *p) {
                return paginaVan(p->nummer).has_value();
            });
            // Not so one named before: the rule names it again whole where it is present.
            if (u.soort == Uitkomst1::Onbekend && e.paginas.size() > 1 && genummerd && stand.telt && e.telt && !eerderGenoemd(e)) {
                std::vector<Eenheid> los;
                for (const Afschrift *p : e.paginas)
                    los.push_back(eenheid({p}));
                alle.erase(alle.begin() + qsizetype(i));
                alle.insert(alle.begin() + qsizetype(i), los.begin(), los.end());
                --i;
                continue;
            }
            switch (u.soort) {
            case Uitkomst1::Onbekend:
                return stand.regels;
            case Uitkomst1::Aanwezig:
                vorigeTot = u.tot;
                break;
            case Uitkomst1::Achteraan:
                stand.regels << u.regels;
                stand.eind = e.eind;
                // Its number becomes the last page read where it comes after that one.
                if (const auto p = paginaVan(e.laatsteNummer)) {
                    const auto laatste = paginaVan(stand.laatste);
                    if (!laatste || *laatste < *p)
                        stand.laatste = e.laatsteNummer;
                }
                vorigeTot = stand.regels.size();
                break;
            case Uitkomst1::Vooraan:
                stand.regels = u.regels + stand.regels;
                stand.begin = e.begin;
                stand.beginmarkering = e.beginTussen ? QStringLiteral("M") : QStringLiteral("F");
                stand.eerste = e.nummer;
                vorigeTot = u.regels.size();
                break;
            }
            // A statement that does not add up continues nothing, nor is continued.
            if (!e.telt)
                return stand.regels;
            vorige = &e;
        }
        return stand.regels;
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
        const bool gewijzigd = wijzigingen() != wijzigingenVoor;
        if (gewijzigd) {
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

        // A day taken over stays as the books took it: what is new to it is named, for the
        // bookkeeper to book by hand.
        for (const Opgeslagen &o : voor) {
            if (!o.verwerkt)
                continue;
            const auto na = std::find_if(nu.begin(), nu.end(), [&o](const Opgeslagen &n) {
                return n.rekening == o.rekening && n.datum == o.datum;
            });
            if (na == nu.end() || na->inhouden != o.inhouden)
                return QStringLiteral("%1: afschrift %2 %3 was al overgenomen en is gewijzigd (%4 regels, nu %5)")
                    .arg(b.naam)
                    .arg(o.rekening)
                    .arg(o.datum.toString(Qt::ISODate))
                    .arg(o.inhouden.size())
                    .arg(na == nu.end() ? 0 : na->inhouden.size());
        }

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
        std::map<Plaats, std::vector<const Afschrift *>> groepen;
        for (const Afschrift &a : b.afschriften)
            groepen[{a.rekening, int(a.dag)}].push_back(&a);
        // Per day the lines the rule takes as stored ones, by their content.
        std::map<Plaats, QHash<QString, int>> gelijk = csvGelijk(b, voor);
        if (IsMt940(b.bankcode)) {
            for (const auto &[plaats, groep] : groepen)
                gelijk[plaats] = genomen(groep, voor);
        }
        if (!b.afgebroken) {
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
        QSet<int> afwijkendeRegels; // named as differing
        for (const InleesVerslag::Regel &r : v.nietOpgeslagen) {
            if (b.regels.contains(r.bestandsregel)) {
                genoemdeRegels.insert(r.bestandsregel);
                genoemd.insert(b.regels.value(r.bestandsregel));
                if (r.reden == InleesVerslag::Regel::Reden::Afwijkend)
                    afwijkendeRegels.insert(r.bestandsregel);
            }
        }
        std::map<Plaats, QHash<QString, std::vector<int>>> nietGenoemd;
        std::map<Plaats, QHash<QString, QSet<int>>> inBestand;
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
            const QString inhoud = b.sleutels.value(id, m_sc.sleutelVan.value(id));
            std::vector<int> &ids = nietGenoemd[plaats][inhoud];
            if (!genoemd.contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
            inBestand[plaats][inhoud].insert(id);
        }
        // Of the lines not named, those the rule takes as stored lines are no new claim,
        // nor are as many as the file holds of equal lines taken as stored before, named
        // now or not: which of equal lines they are the file cannot tell, so those taken
        // as stored before go first.
        std::set<Plaats> geraakt;
        for (auto &[plaats, perInhoud] : nietGenoemd) {
            QHash<QString, QSet<int>> &geclaimd = m_geclaimd[plaats];
            const auto g = gelijk.find(plaats);
            for (auto it = perInhoud.begin(); it != perInhoud.end(); ++it) {
                std::vector<int> &ids = it.value();
                QSet<int> &claims = geclaimd[it.key()];
                std::stable_partition(ids.begin(), ids.end(), [&claims](int id) { return claims.contains(id); });
                size_t opgenomen = g == gelijk.end() ? 0 : size_t(std::max(0, g->second.value(it.key())));
                const QSet<int> &alle = inBestand[plaats][it.key()];
                opgenomen = std::max<size_t>(opgenomen, std::count_if(alle.begin(), alle.end(), [&claims](int id) { return claims.contains(id); }));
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
        // A statement named before is named again when it comes back, in any file: what it
        // does not name now was stored before the read.
        std::map<Plaats, std::vector<Eenheid>> eenhedenPer;
        if (IsMt940(b.bankcode) && !b.afgebroken) {
            for (const auto &[plaats, groep] : groepen)
                eenhedenPer[plaats] = eenheden(groep);
        }
        for (const auto &[plaats, alle] : eenhedenPer) {
            const Rekening &r = m_sc.rekeningen[size_t(plaats.first)];
            const Opgeslagen *o = opgeslagenVan(voor, r, r.dagen[size_t(plaats.second)]);
            const QHash<QString, int> eerder = o && vanRekening(*o, r) ? telling(o->inhouden) : QHash<QString, int>{};
            for (const Eenheid &e : alle) {
                if (!m_strengGenoemd.contains(e.identiteit))
                    continue;
                QStringList nietGenoemd;
                qsizetype i = 0;
                for (const Afschrift *a : e.paginas) {
                    const Dag &d = r.dagen[a->dag];
                    for (size_t k = a->van; k < a->tot; ++k, ++i)
                        if (!genoemd.contains(d.regels[k].id))
                            nietGenoemd << e.inhouden[i];
                }
                if (!deelVan(telling(nietGenoemd), eerder))
                    return QStringLiteral("%1: afschrift %2 eerder genoemd, nu niet genoemd maar opgeslagen")
                        .arg(b.naam, e.nummer);
            }
        }
        // A statement named whole as differing against its own account's day, not taken
        // over, is remembered (and so are the pages of an export so named): whenever it comes
        // back it is named again whole, whatever was stored since (the bookkeeper may have
        // booked its lines by hand).
        // The file lines of each statement of the file, in their order.
        QHash<const Afschrift *, QList<int>> bestandsregels;
        for (size_t i = 0, j = 0; i < b.afschriften.size(); ++i)
            for (size_t k = b.afschriften[i].van; k < b.afschriften[i].tot && j < b.bereik.size(); ++k, ++j)
                bestandsregels[&b.afschriften[i]] << b.bereik[j].regel;
        const auto heel = [&bestandsregels](const Eenheid &e, const QSet<int> &in) {
            for (const Afschrift *a : e.paginas)
                for (const int regel : bestandsregels.value(a))
                    if (!in.contains(regel))
                        return false;
            return true;
        };
        // Named again: each of its lines named in this run (a page written twice in the file is
        // named once).
        const auto alleGenoemd = [&](const Eenheid &e) {
            for (const Afschrift *a : e.paginas)
                for (size_t k = a->van; k < a->tot; ++k)
                    if (!genoemd.contains(m_sc.rekeningen[size_t(a->rekening)].dagen[a->dag].regels[k].id))
                        return false;
            return true;
        };
        for (const auto &[plaats, eenheden] : eenhedenPer) {
            for (const Eenheid &e : eenheden) {
                if (m_afwijkendOnthouden.contains(e.identiteit) && !alleGenoemd(e))
                    return QStringLiteral("%1: afschrift %2 eerder afwijkend genoemd, nu niet heel genoemd").arg(b.naam, e.nummer);
            }
        }
        for (const auto &[plaats, eenheden] : eenhedenPer) {
            const Rekening &r = m_sc.rekeningen[size_t(plaats.first)];
            const Opgeslagen *o = opgeslagenVan(voor, r, r.dagen[size_t(plaats.second)]);
            if (o && (!vanRekening(*o, r) || o->verwerkt))
                continue;
            for (const Eenheid &e : eenheden) {
                if (e.inhouden.isEmpty() || !heel(e, afwijkendeRegels))
                    continue;
                m_afwijkendOnthouden.insert(e.identiteit);
                for (const Afschrift *a : e.paginas)
                    m_afwijkendOnthouden.insert(identiteit(*a));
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
        for (const auto &[plaats, alle] : eenhedenPer) {
            const Rekening &r = m_sc.rekeningen[size_t(plaats.first)];
            for (const Eenheid &e : alle) {
                const bool iets = std::any_of(e.paginas.begin(), e.paginas.end(), [&](const Afschrift *a) {
                    for (size_t k = a->van; k < a->tot; ++k)
                        if (genoemd.contains(r.dagen[a->dag].regels[k].id))
                            return true;
                    return false;
                });
                if (iets) {
                    m_eerderGenoemd.insert(e.identiteit);
                    m_strengGenoemd.insert(e.identiteit);
                }
            }
        }
        // Every line named is shown in the run's report, however many there are.
        const QString verslag = v.tekst();
        for (const InleesVerslag::Regel &r : v.nietOpgeslagen)
            if (!verslag.contains(r.tekst))
                return QStringLiteral("%1: %2 regels genoemd, het verslag toont niet: %3")
                    .arg(b.naam)
                    .arg(v.nietOpgeslagen.size())
                    .arg(r.tekst);
        // Numbering 1..n in every statement.
        if (!gewijzigd)
            return QString();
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
        // there only, and with the days of more than 20 lines made to be named. So do the
        // lines of a day that repeats itself, which the rule cannot always tell from lines
        // read before: they count with that shape only.
        std::set<int> vormen = m_sc.vormen;
        if (m_sc.vormen.count(AndereBank)) {
            vormen = {AndereBank};
            if (m_sc.vormen.count(VeleGenoemd))
                vormen.insert(VeleGenoemd);
        } else if (m_sc.vormen.count(HerhaaldeDag)) {
            vormen = {HerhaaldeDag};
        }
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
    QSet<QString> m_strengGenoemd;          // the same, as whole files held them
    QSet<QString> m_afwijkendOnthouden;     // statements named whole as differing
    std::set<Plaats> m_afgebrokenDagen;
};

} // namespace Afschriftreeks

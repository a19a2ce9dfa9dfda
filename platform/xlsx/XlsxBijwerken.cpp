/*
 * Lists the sheets of a spreadsheet package, and refills or inserts sheets of an existing workbook
 * with sheets taken from a second package, writing the result through a pair of file descriptors.
 * Pakket wraps the zip archive: it reads parts and queues new contents, and writes them all at
 * sluit(). labels and attributen scan an XML part into tag and attribute positions; changes are
 * collected as Vervanging ranges and applied from the back. XlsxBladenVervangen reads both
 * workbooks and merges the number formats into a map of cell-format indexes. It copies each sheet
 * through bladOvernemen with that map, then rewrites the sheet list, the workbook's relationships
 * and the content types before closing. Reading problems travel as Onleesbaar and leave the public
 * functions as EInOutError.
 */
#include "platform/xlsx/XlsxBijwerken.h"

#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"
#include "platform/zip/ZipSchrijven.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <list>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

// The package's XML parts are edited as bytes, tag by tag: every part of the file
// that is not touched keeps its exact form (prefixes, declarations, order), which a
// parse-and-write round trip would not promise.

namespace {

// The relationships namespace, the two relationship types built on it, and the content types
// written as Override entries for added worksheet and styles parts.
const QByteArray RelatieNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray TypeWerkblad = RelatieNs + "/worksheet";
const QByteArray TypeStijlen = RelatieNs + "/styles";
const QByteArray InhoudWerkblad = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const QByteArray InhoudStijlen = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// Thrown for a part that is missing, damaged or not the XML expected; the public functions catch
// it and rethrow an EInOutError that carries waarom.
struct Onleesbaar {
    QString waarom;
};

struct Label {
    qsizetype begin = 0, eind = 0; // from "<" to past ">"
    QByteArray naam;               // as written, with its prefix
    bool sluit = false;            // "</x>"
    bool leeg = false;             // "<x/>"
    int diepte = 0;                // 0 for the root element
    // "x:sheet" gives "sheet"; voorvoegsel gives "x:" with its colon, so it can be put straight
    // before a new element's name.
    QByteArray lokaal() const
    {
        const qsizetype d = naam.indexOf(':');
        return d < 0 ? naam : naam.mid(d + 1);
    }
    QByteArray voorvoegsel() const
    {
        const qsizetype d = naam.indexOf(':');
        return d < 0 ? QByteArray() : naam.left(d + 1);
    }
};

// Scans the document into its tags in order, without building a tree. A closing tag gets the depth
// of its opening tag: for "<a><b/></a>", a and /a get 0 and b gets 1. elementEind and sluitLabel
// pair tags by this depth.
std::vector<Label> labels(const QByteArray &xml)
{
    std::vector<Label> uit;
    const qsizetype n = xml.size();
    qsizetype i = 0;
    int diepte = 0;
    // Skips a comment, CDATA section, processing instruction or declaration starting at i, so a
    // '<' or '>' inside it is never read as a tag; an unterminated one makes the document
    // unreadable.
    const auto overslaan = [&](const char *begin, const char *eind) {
        if (!QByteArrayView(xml).sliced(i).startsWith(begin))
            return false;
        const qsizetype e = xml.indexOf(eind, i);
        if (e < 0)
            throw Onleesbaar{QStringLiteral("onvolledige XML")};
        i = e + qsizetype(qstrlen(eind));
        return true;
    };
    while ((i = xml.indexOf('<', i)) >= 0) {
        // The plain "<!" test comes last: tried first, it would end a comment at the first '>'
        // inside it.
        if (overslaan("<!--", "-->") || overslaan("<![CDATA[", "]]>") || overslaan("<?", "?>") || overslaan("<!", ">"))
            continue;
        Label l;
        l.begin = i;
        qsizetype j = i + 1;
        if (j < n && xml[j] == '/') {
            l.sluit = true;
            ++j;
        }
        qsizetype k = j;
        // The name runs to the first space, '/' or '>'.
        while (k < n && !QChar::isSpace(uchar(xml[k])) && xml[k] != '/' && xml[k] != '>')
            ++k;
        l.naam = xml.mid(j, k - j);
        char aanhaling = 0;
        // Finds the '>' that ends the tag, passing over any inside a quoted value, so a="x>y" does
        // not cut the tag short.
        for (; k < n; ++k) {
            const char c = xml[k];
            if (aanhaling) {
                if (c == aanhaling)
                    aanhaling = 0;
            } else if (c == '"' || c == '\'') {
                aanhaling = c;
            } else if (c == '>') {
                break;
            }
        }
        if (k >= n || l.naam.isEmpty())
            throw Onleesbaar{QStringLiteral("onvolledige XML")};
        l.eind = k + 1;
        // Self-closing when the character just before '>' is '/'.
        l.leeg = !l.sluit && xml[k - 1] == '/';
        // A closing tag first steps back to its opening tag's depth; only an opening tag that is
        // not self-closing makes what follows one deeper.
        if (l.sluit)
            --diepte;
        l.diepte = diepte;
        if (!l.sluit && !l.leeg)
            ++diepte;
        uit.push_back(l);
        i = l.eind;
    }
    return uit;
}

struct Attribuut {
    QByteArray naam;
    qsizetype waardeBegin = 0, waardeEind = 0; // positions in the document
};

// Reads the attributes of an opening tag, from after "<" and the name to before ">" or "/>". Each
// value's range is the text between its quotes in the whole document, still escaped, so a caller
// can read it or replace exactly that range.
std::vector<Attribuut> attributen(const QByteArray &xml, const Label &l)
{
    std::vector<Attribuut> uit;
    qsizetype j = l.begin + 1 + l.naam.size();
    const qsizetype eind = l.eind - (l.leeg ? 2 : 1);
    while (true) {
        while (j < eind && QChar::isSpace(uchar(xml[j])))
            ++j;
        if (j >= eind)
            break;
        const qsizetype naamBegin = j;
        while (j < eind && xml[j] != '=' && !QChar::isSpace(uchar(xml[j])))
            ++j;
        Attribuut a;
        a.naam = xml.mid(naamBegin, j - naamBegin);
        // The '=' and any spaces before the opening quote are passed over; an attribute with no
        // quoted value makes the tag unreadable.
        while (j < eind && xml[j] != '"' && xml[j] != '\'')
            ++j;
        if (j >= eind)
            throw Onleesbaar{QStringLiteral("onvolledige XML")};
        const char aanhaling = xml[j];
        a.waardeBegin = ++j;
        while (j < eind && xml[j] != aanhaling)
            ++j;
        a.waardeEind = j++;
        uit.push_back(a);
    }
    return uit;
}

// Escapes text for a value written between double quotes, where a single quote needs no escaping.
QByteArray ontsnapt(const QByteArray &t)
{
    QByteArray u;
    for (char c : t) {
        switch (c) {
        case '&': u += "&amp;"; break;
        case '<': u += "&lt;"; break;
        case '>': u += "&gt;"; break;
        case '"': u += "&quot;"; break;
        default: u += c;
        }
    }
    return u;
}

// Undoes the escaping of a value: the five named entities and decimal or hexadecimal character
// references become UTF-8. Any other entity, and an '&' with no ';' after it, stays as written.
// "R&amp;D" gives "R&D".
QByteArray onthuld(QByteArray t)
{
    if (!t.contains('&'))
        return t;
    QByteArray u;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const qsizetype e = t[i] == '&' ? t.indexOf(';', i) : -1;
        if (e < 0) {
            u += t[i];
            continue;
        }
        const QByteArray naam = t.mid(i + 1, e - i - 1);
        if (naam == "amp") u += '&';
        else if (naam == "lt") u += '<';
        else if (naam == "gt") u += '>';
        else if (naam == "quot") u += '"';
        else if (naam == "apos") u += '\'';
        else if (naam.startsWith("#x")) u += QString(QChar(char32_t(naam.mid(2).toUInt(nullptr, 16)))).toUtf8();
        else if (naam.startsWith('#')) u += QString(QChar(char32_t(naam.mid(1).toUInt()))).toUtf8();
        else u += t.mid(i, e - i + 1);
        // Continues past the ';' of the entity just read.
        i = e;
    }
    return u;
}

// The raw value of attribute `naam` (as written, or only its local name when
// `lokaalMetVoorvoegsel`: "r:id" for "id").
std::optional<QByteArray> attribuut(const QByteArray &xml, const Label &l, const QByteArray &naam)
{
    // Matches the name exactly as written, prefix included, and returns the first match unescaped.
    for (const Attribuut &a : attributen(xml, l))
        if (a.naam == naam)
            return onthuld(xml.mid(a.waardeBegin, a.waardeEind - a.waardeBegin));
    return std::nullopt;
}

// The relationship id attribute of a sheet element ("r:id", whatever the prefix).
std::optional<Attribuut> relatieAttribuut(const QByteArray &xml, const Label &l)
{
    // Any attribute whose name ends in ":id" counts, whatever its prefix; the raw range is
    // returned so a caller can read the value or reuse the name.
    for (const Attribuut &a : attributen(xml, l))
        if (a.naam.endsWith(":id"))
            return a;
    return std::nullopt;
}

// Replaces the range [begin, eind) of a document by tekst; begin equal to eind inserts.
struct Vervanging {
    qsizetype begin, eind;
    QByteArray tekst;
};

QByteArray toegepast(QByteArray xml, std::vector<Vervanging> v)
{
    // Applied from the last position to the first, so no change shifts the positions of one still
    // to come; the ranges must not overlap.
    std::sort(v.begin(), v.end(), [](const Vervanging &a, const Vervanging &b) { return a.begin > b.begin; });
    for (const Vervanging &r : v)
        xml.replace(r.begin, r.eind - r.begin, r.tekst);
    return xml;
}

// One tag with attribute `naam` set to `waarde` (added when missing).
Vervanging zetAttribuut(const QByteArray &xml, const Label &l, const QByteArray &naam, const QByteArray &waarde)
{
    // An existing attribute keeps its place and only its value changes; a missing one is added
    // just before ">" or "/>", so <calcPr/> becomes <calcPr fullCalcOnLoad="1"/>.
    for (const Attribuut &a : attributen(xml, l))
        if (a.naam == naam)
            return {a.waardeBegin, a.waardeEind, ontsnapt(waarde)};
    const qsizetype plek = l.eind - (l.leeg ? 2 : 1);
    return {plek, plek, ' ' + naam + "=\"" + ontsnapt(waarde) + '"'};
}

// The end of an element that starts at label `i`: past its closing tag.
qsizetype elementEind(const std::vector<Label> &ls, size_t i)
{
    // A self-closing element ends with its own tag; otherwise the first closing tag after it at
    // its depth ends it.
    if (ls[i].leeg)
        return ls[i].eind;
    for (size_t j = i + 1; j < ls.size(); ++j)
        if (ls[j].sluit && ls[j].diepte == ls[i].diepte)
            return ls[j].eind;
    throw Onleesbaar{QStringLiteral("onvolledige XML")};
}

// As elementEind, but gives the index of the closing label itself.
size_t sluitLabel(const std::vector<Label> &ls, size_t i)
{
    for (size_t j = i + 1; j < ls.size(); ++j)
        if (ls[j].sluit && ls[j].diepte == ls[i].diepte)
            return j;
    throw Onleesbaar{QStringLiteral("onvolledige XML")};
}

// The first opening tag with that local name, at the given depth when one is given; 1 is a direct
// child of the root.
std::optional<size_t> zoekLabel(const std::vector<Label> &ls, const QByteArray &lokaal, int diepte = -1)
{
    for (size_t i = 0; i < ls.size(); ++i)
        if (!ls[i].sluit && ls[i].lokaal() == lokaal && (diepte < 0 || ls[i].diepte == diepte))
            return i;
    return std::nullopt;
}

// --- the package

class Pakket {
public:
    // Opens the archive by path with libzip flags; a failure becomes an EInOutError naming the
    // workbook.
    Pakket(const QString &bestand, int vlaggen) : m_bestand(bestand)
    {
        int fout = 0;
        m_zip = zip_open(QFile::encodeName(bestand).constData(), vlaggen, &fout);
        if (!m_zip)
            throw EInOutError(VertaalZipFout(fout, Onderwerp::werkmap(bestand), Handeling::Openen));
    }
    // The package read from `leesFd` and written whole into `schrijfFd` on sluit():
    // libzip makes no temporary of its own. Messages name `bestand`.
    Pakket(const QString &bestand, int schrijfFd, int leesFd) : m_bestand(bestand)
    {
        // The error structure is finalized on both paths, after its text was taken for the
        // message.
        zip_error_t e;
        zip_error_init(&e);
        m_zip = ZipOpenenVoorSchrijven(schrijfFd, leesFd, &e);
        if (!m_zip) {
            const Foutvertaling fout = VertaalZipFout(&e, Onderwerp::werkmap(bestand), Handeling::Schrijven);
            zip_error_fini(&e);
            throw EInOutError(fout);
        }
        zip_error_fini(&e);
    }
    // An archive that sluit() did not close is discarded, so a throw before sluit() leaves the
    // queued changes unwritten.
    ~Pakket()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    // Not copyable: each Pakket owns its zip handle.
    Pakket(const Pakket &) = delete;
    Pakket &operator=(const Pakket &) = delete;

    zip_int64_t index(const QString &naam) const
    {
        // Found without regard to case; negative when the package has no such part.
        return zip_name_locate(m_zip, naam.toUtf8().constData(), ZIP_FL_NOCASE);
    }
    std::optional<QByteArray> lees(const QString &naam) const
    {
        // Nullopt for a missing part. A part of unknown size, or larger than 2^30 bytes, is
        // refused before a buffer is made, and a short read counts as damage.
        const zip_int64_t i = index(naam);
        if (i < 0)
            return std::nullopt;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > (1u << 30))
            throw Onleesbaar{naam + QStringLiteral(" kan niet worden gelezen")};
        zip_file_t *f = zip_fopen_index(m_zip, zip_uint64_t(i), 0);
        if (!f)
            throw EInOutError(VertaalZipFout(zip_get_error(m_zip), Onderwerp::werkmap(m_bestand), Handeling::Lezen));
        QByteArray b(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t n = zip_fread(f, b.data(), st.size);
        zip_fclose(f);
        if (n != zip_int64_t(st.size))
            throw Onleesbaar{naam + QStringLiteral(" is beschadigd")};
        return b;
    }
    // As lees, but a missing part makes the package unreadable.
    QByteArray moet(const QString &naam) const
    {
        std::optional<QByteArray> b = lees(naam);
        if (!b)
            throw Onleesbaar{naam + QStringLiteral(" ontbreekt")};
        return *b;
    }

    // Changes, written by sluit(); the data is kept until then.
    void zet(const QString &naam, QByteArray data)
    {
        // A std::list keeps each buffer at a fixed address as more are added, which the source
        // needs because it points into the buffer and is read only at sluit().
        const QByteArray &d = m_data.emplace_back(std::move(data));
        zip_source_t *bron = zip_source_buffer(m_zip, d.constData(), zip_uint64_t(d.size()), 0);
        const zip_int64_t i = index(naam);
        // A part of the same name, regardless of case, is replaced in place; a new one is added
        // with a UTF-8 name.
        const bool gelukt = bron
            && (i >= 0 ? zip_file_replace(m_zip, zip_uint64_t(i), bron, 0) == 0
                       : zip_file_add(m_zip, naam.toUtf8().constData(), bron, ZIP_FL_ENC_UTF_8) >= 0);
        if (!gelukt) {
            zip_source_free(bron);
            throw EInOutError(VertaalZipFout(zip_get_error(m_zip), Onderwerp::werkmap(m_bestand), Handeling::Bijwerken));
        }
    }
    // Deleting a part the package lacks does nothing.
    void verwijder(const QString &naam)
    {
        const zip_int64_t i = index(naam);
        if (i >= 0)
            zip_delete(m_zip, zip_uint64_t(i));
    }
    void sluit()
    {
        // m_zip is cleared only after a successful close, so a failed close leaves the handle to
        // the destructor.
        if (zip_close(m_zip) != 0)
            throw EInOutError(VertaalZipFout(zip_get_error(m_zip), Onderwerp::werkmap(m_bestand), Handeling::Schrijven));
        m_zip = nullptr;
    }

private:
    QString m_bestand;
    zip_t *m_zip = nullptr;
    std::list<QByteArray> m_data;
};

// One Relationship element: its Id and Type, the target resolved to a part name (empty for an
// external target or one outside the package), and its range in the rels XML, so it can be cut
// out.
struct Relatie {
    QByteArray id, type;
    QString onderdeel; // part name inside the package, without a leading "/"
    qsizetype begin = 0, eind = 0;
};

// A leading '/' makes the decoded Target absolute; otherwise it is joined to the source's folder
// and cleaned. With map "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; a path
// still climbing above the package gives an empty name.
QString onderdeelNaam(const QString &map, const QByteArray &doel)
{
    const QString d = QUrl::fromPercentEncoding(doel);
    const QString pad = d.startsWith(u'/') ? d.mid(1) : QDir::cleanPath(map.isEmpty() ? d : map + u'/' + d);
    return pad.startsWith(u"../") ? QString() : pad;
}

std::vector<Relatie> relaties(const QByteArray &xml, const QString &map)
{
    std::vector<Relatie> uit;
    const std::vector<Label> ls = labels(xml);
    for (size_t i = 0; i < ls.size(); ++i) {
        if (ls[i].sluit || ls[i].lokaal() != "Relationship")
            continue;
        Relatie r;
        r.id = attribuut(xml, ls[i], "Id").value_or(QByteArray());
        r.type = attribuut(xml, ls[i], "Type").value_or(QByteArray());
        // An external target names no part, so onderdeel stays empty.
        if (attribuut(xml, ls[i], "TargetMode").value_or(QByteArray()) != "External")
            r.onderdeel = onderdeelNaam(map, attribuut(xml, ls[i], "Target").value_or(QByteArray()));
        r.begin = ls[i].begin;
        r.eind = elementEind(ls, i);
        uit.push_back(r);
    }
    return uit;
}

// "xl/workbook.xml" gives "xl"; a part at the package root gives an empty folder.
QString mapVan(const QString &onderdeel)
{
    const qsizetype s = onderdeel.lastIndexOf(u'/');
    return s < 0 ? QString() : onderdeel.left(s);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; "a.xml" gives "_rels/a.xml.rels".
QString relsVan(const QString &onderdeel)
{
    const QString map = mapVan(onderdeel);
    return (map.isEmpty() ? QString() : map + u'/') + QStringLiteral("_rels/") + onderdeel.mid(map.isEmpty() ? 0 : map.size() + 1)
        + QStringLiteral(".rels");
}

// element keeps the sheet tag's exact bytes, so an untouched sheet is written back unchanged; rid
// is the unescaped relationship id.
struct Blad {
    QString naam;
    QByteArray element; // the sheet element as written
    QByteArray rid;
    qint64 sheetId = 0;
};

// The workbook part with its folder and rels part, their XML, the parsed relationships and sheets,
// and the range inside <sheets> that a new sheet list replaces.
struct Werkboek {
    QString pad, map, relsPad;
    QByteArray xml, rels;
    std::vector<Relatie> relaties;
    std::vector<Blad> bladen;
    qsizetype inhoudBegin = 0, inhoudEind = 0; // between <sheets> and </sheets>

    // The pointers point into relaties; relatieVanType gives the first relationship of that type.
    const Relatie *relatie(const QByteArray &id) const
    {
        for (const Relatie &r : relaties)
            if (r.id == id)
                return &r;
        return nullptr;
    }
    const Relatie *relatieVanType(const QByteArray &type) const
    {
        for (const Relatie &r : relaties)
            if (r.type == type)
                return &r;
        return nullptr;
    }
};

Werkboek leesWerkboek(const Pakket &p)
{
    Werkboek w;
    // The package rels name the workbook through an officeDocument relationship; when several do,
    // the last with a part name is taken.
    for (const Relatie &r : relaties(p.moet(QStringLiteral("_rels/.rels")), QString()))
        if (r.type.endsWith("/officeDocument") && !r.onderdeel.isEmpty())
            w.pad = r.onderdeel;
    if (w.pad.isEmpty())
        throw Onleesbaar{QStringLiteral("geen werkmap in het pakket")};
    w.map = mapVan(w.pad);
    w.relsPad = relsVan(w.pad);
    w.xml = p.moet(w.pad);
    w.rels = p.moet(w.relsPad);
    w.relaties = relaties(w.rels, w.map);
    const std::vector<Label> ls = labels(w.xml);
    // The sheet list must be a direct child of the root and hold something; its sheets sit at
    // depth 2.
    const std::optional<size_t> sheets = zoekLabel(ls, "sheets", 1);
    if (!sheets || ls[*sheets].leeg)
        throw Onleesbaar{QStringLiteral("geen werkbladen")};
    const size_t sluit = sluitLabel(ls, *sheets);
    w.inhoudBegin = ls[*sheets].eind;
    w.inhoudEind = ls[sluit].begin;
    for (size_t i = *sheets + 1; i < sluit; ++i) {
        if (ls[i].sluit || ls[i].diepte != 2 || ls[i].lokaal() != "sheet")
            continue;
        Blad b;
        b.naam = QString::fromUtf8(attribuut(w.xml, ls[i], "name").value_or(QByteArray()));
        // A missing or non-numeric sheetId reads as 0.
        b.sheetId = attribuut(w.xml, ls[i], "sheetId").value_or(QByteArray()).toLongLong();
        const std::optional<Attribuut> rid = relatieAttribuut(w.xml, ls[i]);
        if (rid)
            b.rid = onthuld(w.xml.mid(rid->waardeBegin, rid->waardeEind - rid->waardeBegin));
        b.element = w.xml.mid(ls[i].begin, elementEind(ls, i) - ls[i].begin);
        w.bladen.push_back(b);
    }
    if (w.bladen.empty())
        throw Onleesbaar{QStringLiteral("geen werkbladen")};
    return w;
}

// --- styles: the new sheets' cell formats (number formats only) into the workbook's styles

struct Stijlen {
    // A styles part with its labels and the label indexes of numFmts and cellXfs, both looked for
    // only as direct children of the root.
    QByteArray xml;
    std::vector<Label> ls;
    std::optional<size_t> numFmts, cellXfs;
};

Stijlen leesStijlen(const QByteArray &xml)
{
    Stijlen s{xml, labels(xml), std::nullopt, std::nullopt};
    s.numFmts = zoekLabel(s.ls, "numFmts", 1);
    s.cellXfs = zoekLabel(s.ls, "cellXfs", 1);
    // A style sheet without cell formats is refused, since every s index of a sheet points into
    // them.
    if (!s.cellXfs || s.ls[*s.cellXfs].leeg)
        throw Onleesbaar{QStringLiteral("geen celopmaak in de stijlen")};
    return s;
}

// The custom number formats as (numFmtId, unescaped formatCode) pairs in document order; none when
// numFmts is missing or empty.
std::vector<std::pair<qint64, QByteArray>> getalnotaties(const Stijlen &s)
{
    std::vector<std::pair<qint64, QByteArray>> uit;
    if (!s.numFmts || s.ls[*s.numFmts].leeg)
        return uit;
    for (size_t i = *s.numFmts + 1; i < sluitLabel(s.ls, *s.numFmts); ++i)
        if (!s.ls[i].sluit && s.ls[i].lokaal() == "numFmt")
            uit.emplace_back(attribuut(s.xml, s.ls[i], "numFmtId").value_or(QByteArray()).toLongLong(),
                             attribuut(s.xml, s.ls[i], "formatCode").value_or(QByteArray()));
    return uit;
}

// The xf elements directly under cellXfs in order, so position x is the format that s="x" refers
// to.
std::vector<size_t> celopmaken(const Stijlen &s)
{
    std::vector<size_t> uit;
    for (size_t i = *s.cellXfs + 1; i < sluitLabel(s.ls, *s.cellXfs); ++i)
        if (!s.ls[i].sluit && s.ls[i].diepte == 2 && s.ls[i].lokaal() == "xf")
            uit.push_back(i);
    return uit;
}

// Adds the number formats of the new package's cell formats to the existing styles;
// returns the styles and the new index of every cell format of the new package.
std::pair<QByteArray, std::vector<int>> stijlenSamenvoegen(const QByteArray &bestaand, const QByteArray &nieuw)
{
    // Only the existing style sheet is edited; the result maps each cell-format index of the new
    // package to one in it.
    const Stijlen e = leesStijlen(bestaand), n = leesStijlen(nieuw);
    const auto eNotaties = getalnotaties(e), nNotaties = getalnotaties(n);
    const std::vector<size_t> eXfs = celopmaken(e), nXfs = celopmaken(n);
    // The highest custom id seen, starting at 163 so the first id added is at least 164.
    qint64 hoogste = 163;
    for (const auto &[id, code] : eNotaties)
        hoogste = std::max(hoogste, id);
    QByteArray extraNotaties, extraXfs;
    std::vector<std::pair<qint64, QByteArray>> toegevoegd; // number format, index
    int aantalNotaties = int(eNotaties.size()), aantalXfs = int(eXfs.size());
    // Added elements take the root's prefix, the one the existing style sheet is written with.
    const QByteArray pv = e.ls.front().voorvoegsel();
    // kaart[0] stays 0, since the loop starts at 1: the new package's first cell format becomes
    // the existing first one.
    std::vector<int> kaart(nXfs.size(), 0);
    std::vector<qint64> nieuweXfs; // number format per added cell format
    for (size_t k = 1; k < nXfs.size(); ++k) {
        // A missing numFmtId reads as 0. Ids below 164 are kept as they are; from 164 up, the
        // format is matched by its code.
        qint64 id = attribuut(n.xml, n.ls[nXfs[k]], "numFmtId").value_or(QByteArray()).toLongLong();
        if (id >= 164) {
            QByteArray code;
            for (const auto &[i, c] : nNotaties)
                if (i == id)
                    code = c;
            // The spreadsheet's built-in formats need no entry of their own.
            static const std::vector<std::pair<qint64, QByteArray>> ingebouwd{
                {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"}, {49, "@"}};
            const auto standaard = std::find_if(ingebouwd.begin(), ingebouwd.end(), [&](const auto &x) { return x.second == code; });
            const auto gevonden = std::find_if(eNotaties.begin(), eNotaties.end(), [&](const auto &x) { return x.second == code; });
            const auto eerder = std::find_if(toegevoegd.begin(), toegevoegd.end(), [&](const auto &x) { return x.second == code; });
            // By code, in this order: a built-in format, an existing custom one, one already added
            // in this merge, or else a new id. With existing ids 164 and 170, a code found nowhere
            // gets 171 and its own numFmt entry.
            if (standaard != ingebouwd.end()) {
                id = standaard->first;
            } else if (gevonden != eNotaties.end()) {
                id = gevonden->first;
            } else if (eerder != toegevoegd.end()) {
                id = eerder->first;
            } else {
                id = ++hoogste;
                toegevoegd.emplace_back(id, code);
                extraNotaties += '<' + pv + "numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"" + ontsnapt(code) + "\"/>";
                ++aantalNotaties;
            }
        }
        // A plain cell format with that number format, or a new one.
        int index = -1;
        // An existing cell format is reused only when it is self-closing, names this number format
        // explicitly, and has font, fill, border and parent style 0, a missing one counting as 0.
        for (size_t x = 0; x < eXfs.size() && index < 0; ++x) {
            const Label &l = e.ls[eXfs[x]];
            const auto is = [&](const QByteArray &a, const QByteArray &w) { return attribuut(e.xml, l, a).value_or("0") == w; };
            if (l.leeg && attribuut(e.xml, l, "numFmtId") == QByteArray::number(id) && is("fontId", "0") && is("fillId", "0")
                && is("borderId", "0") && is("xfId", "0"))
                index = int(x);
        }
        // A cell format added earlier in this merge for the same number format is shared; its
        // index follows the existing ones.
        for (size_t x = 0; x < nieuweXfs.size() && index < 0; ++x)
            if (nieuweXfs[x] == id)
                index = int(eXfs.size() + x);
        // Otherwise a new one is appended, carrying only the number format, with font, fill and
        // border 0.
        if (index < 0) {
            index = aantalXfs++;
            nieuweXfs.push_back(id);
            extraXfs += '<' + pv + "xf numFmtId=\"" + QByteArray::number(id)
                + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
        }
        kaart[k] = index;
    }
    std::vector<Vervanging> v;
    // Both changes sit at different positions: the new formats go before </cellXfs>, and count
    // becomes the new total.
    if (!extraXfs.isEmpty()) {
        const size_t sluit = sluitLabel(e.ls, *e.cellXfs);
        v.push_back({e.ls[sluit].begin, e.ls[sluit].begin, extraXfs});
        v.push_back(zetAttribuut(e.xml, e.ls[*e.cellXfs], "count", QByteArray::number(aantalXfs)));
    }
    if (!extraNotaties.isEmpty()) {
        if (!e.numFmts) {
            // The first child of the style sheet.
            const qsizetype plek = e.ls.front().eind;
            v.push_back({plek, plek, '<' + pv + "numFmts count=\"" + QByteArray::number(aantalNotaties) + "\">" + extraNotaties
                                          + "</" + pv + "numFmts>"});
        } else if (e.ls[*e.numFmts].leeg) {
            // An empty <numFmts/> is replaced by a full element of the same prefixed name, holding
            // only the added formats.
            const Label &l = e.ls[*e.numFmts];
            v.push_back({l.begin, l.eind, '<' + l.naam + " count=\"" + QByteArray::number(aantalNotaties) + "\">" + extraNotaties
                                              + "</" + l.naam + '>'});
        } else {
            // The added formats go before </numFmts>, and count becomes the old number plus the
            // added.
            const size_t sluit = sluitLabel(e.ls, *e.numFmts);
            v.push_back({e.ls[sluit].begin, e.ls[sluit].begin, extraNotaties});
            v.push_back(zetAttribuut(e.xml, e.ls[*e.numFmts], "count", QByteArray::number(aantalNotaties)));
        }
    }
    return {toegepast(e.xml, v), kaart};
}

// A sheet of the new package for the existing one: its cell formats renumbered and
// only the sheet the window shows marked as selected.
QByteArray bladOvernemen(const QByteArray &xml, const std::vector<int> &kaart, bool geselecteerd)
{
    // Takes each tag from '<' to the next '>' and changes only three kinds; text between tags and
    // all other tags are copied unchanged.
    QByteArray uit;
    uit.reserve(xml.size() + 64);
    qsizetype i = 0, j;
    while ((j = xml.indexOf('<', i)) >= 0) {
        const qsizetype k = xml.indexOf('>', j);
        // A '<' with no '>' after it ends the scan, and the rest is copied as it is.
        if (k < 0)
            break;
        uit.append(xml.constData() + i, j - i);
        i = k + 1;
        const QByteArrayView tag(xml.constData() + j, k + 1 - j);
        // Cells and rows carry their cell format in s, columns in style.
        const bool cel = tag.startsWith("<c ") || tag.startsWith("<row "), kolom = tag.startsWith("<col "),
                   venster = tag.startsWith("<sheetView ");
        if (!cel && !kolom && !venster) {
            uit.append(tag);
            continue;
        }
        QByteArray t = tag.toByteArray();
        if (venster) {
            // Every tabSelected="1" is removed and put back, as the first attribute, only on the
            // sheet to be shown selected.
            t.replace(" tabSelected=\"1\"", "");
            if (geselecteerd)
                t.replace("<sheetView ", "<sheetView tabSelected=\"1\" ");
        } else {
            const QByteArray naam = cel ? " s=\"" : " style=\"";
            const qsizetype a = t.indexOf(naam);
            if (a >= 0) {
                const qsizetype b = a + naam.size(), e = t.indexOf('"', b);
                const int oud = t.mid(b, e - b).toInt();
                // s="3" with kaart[3] = 7 becomes s="7"; an index outside the map becomes 0, as
                // every index does with an empty map.
                const int nieuw = oud >= 0 && size_t(oud) < kaart.size() ? kaart[size_t(oud)] : 0;
                t.replace(b, e - b, QByteArray::number(nieuw));
            }
        }
        uit.append(t);
    }
    uit.append(xml.constData() + i, xml.size() - i);
    return uit;
}

} // namespace

// A 1-based position found without regard to case, searching from the end so the last of two equal
// names wins; 0 when absent. {"Data", "Totaal"} with "totaal" gives 2.
int WerkbladZoeken(const QStringList &bladen, const QString &naam)
{
    for (qsizetype i = bladen.size(); i > 0; --i)
        if (bladen[i - 1].compare(naam, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

// Opened read-only with libzip's consistency check; the names follow the order the workbook lists
// them in.
QStringList XlsxBladen(const QString &werkmap)
{
    try {
        const Pakket p(werkmap, ZIP_RDONLY | ZIP_CHECKCONS);
        QStringList uit;
        for (const Blad &b : leesWerkboek(p).bladen)
            uit << b.naam;
        return uit;
    } catch (const Onleesbaar &o) {
        throw EInOutError(QStringLiteral("Het bestand %1 is geen leesbare Excel-werkmap (.xlsx): %2")
                              .arg(QDir::toNativeSeparators(werkmap), o.waarom));
    }
}

void XlsxBladenVervangen(const QString &bestaand, const QString &nieuw, const QList<XlsxBladPlaats> &bladen, int uit)
{
    try {
        // The existing package is read in its own scope, so that archive is closed before the file
        // is opened again for writing.
        const Pakket n(nieuw, ZIP_RDONLY);
        const Werkboek wn = leesWerkboek(n);
        Werkboek we;
        {
            const Pakket e(bestaand, ZIP_RDONLY | ZIP_CHECKCONS);
            we = leesWerkboek(e);
        }
        // The writing package reads from this descriptor, so oud is declared before p and outlives
        // it.
        QFile oud(bestaand);
        if (!oud.open(QIODevice::ReadOnly))
            throw EInOutError(QStringLiteral("Werkmap %1 kan niet worden gelezen: %2")
                                  .arg(QDir::toNativeSeparators(bestaand), oud.errorString()));
        struct stat st {};
        // The output gets the existing file's permission bits with owner write added; a failed
        // fstat leaves them as they are.
        if (::fstat(oud.handle(), &st) == 0)
            ::fchmod(uit, (st.st_mode & 07777) | S_IWUSR);
        Pakket p(bestaand, uit, oud.handle());

        // The order: the existing sheets, the new ones inserted at their place.
        struct Plaats {
            // An existing sheet's index, a requested sheet's index in bladen, or both when a
            // request refills an existing sheet.
            int oud = -1, nieuw = -1;
        };
        std::vector<Plaats> volgorde;
        QStringList namen;
        for (size_t i = 0; i < we.bladen.size(); ++i) {
            volgorde.push_back({int(i), -1});
            namen << we.bladen[i].naam;
        }
        // A name matching an existing sheet in any case refills it, with the requested spelling;
        // any other is inserted at invoegen, clamped to the list. Existing {A, B} with C at 1
        // gives A, C, B. namen follows each change, so later names are matched against the list as
        // it has become.
        for (int k = 0; k < bladen.size(); ++k) {
            const int pos = WerkbladZoeken(namen, bladen[k].naam);
            if (pos > 0) {
                volgorde[size_t(pos - 1)].nieuw = k;
                namen[pos - 1] = bladen[k].naam;
            } else {
                const int plek = std::clamp(bladen[k].invoegen, 0, int(namen.size()));
                volgorde.insert(volgorde.begin() + plek, Plaats{-1, k});
                namen.insert(plek, bladen[k].naam);
            }
        }
        // Where each existing sheet ends up, for renumbering the workbook's sheet indexes.
        std::vector<int> nieuweIndex(we.bladen.size(), 0);
        for (size_t i = 0; i < volgorde.size(); ++i)
            if (volgorde[i].oud >= 0)
                nieuweIndex[size_t(volgorde[i].oud)] = int(i);

        // Styles.
        std::vector<int> kaart;
        const Relatie *nStijl = wn.relatieVanType(TypeStijlen);
        const Relatie *eStijl = we.relatieVanType(TypeStijlen);
        QByteArray extraRels, extraTypes;
        int relNr = 0;
        // A fixed prefix with a counter, skipping any id the workbook's rels already use.
        const auto nieuwId = [&] {
            QByteArray id;
            do
                id = "rIdNvek" + QByteArray::number(++relNr);
            while (we.relatie(id));
            return id;
        };
        // The target is relative to the workbook's folder when the part lies under it, else
        // absolute with '/'. Each call appends one Relationship to extraRels and returns its id.
        const auto relatieElement = [&](const QByteArray &type, const QString &onderdeel) {
            const QString doel = onderdeel.startsWith(we.map + u'/') ? onderdeel.mid(we.map.size() + 1) : u'/' + onderdeel;
            const QByteArray id = nieuwId();
            extraRels += "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + ontsnapt(doel.toUtf8()) + "\"/>";
            return id;
        };
        // With no styles in the new package, kaart stays empty and every cell gets format 0.
        if (nStijl && eStijl) {
            auto [xml, k] = stijlenSamenvoegen(p.moet(eStijl->onderdeel), n.moet(nStijl->onderdeel));
            kaart = std::move(k);
            p.zet(eStijl->onderdeel, xml);
        } else if (nStijl) {
            // A workbook without styles takes the new package's.
            QString naam = we.map + QStringLiteral("/styles.xml");
            // The first free name among styles.xml, styles2.xml, styles3.xml and so on.
            for (int x = 2; p.index(naam) >= 0; ++x)
                naam = we.map + QStringLiteral("/styles%1.xml").arg(x);
            p.zet(naam, n.moet(nStijl->onderdeel));
            relatieElement(TypeStijlen, naam);
            extraTypes += "<Override PartName=\"/" + ontsnapt(naam.toUtf8()) + "\" ContentType=\"" + InhoudStijlen + "\"/>";
            // The new styles come over whole, so cell-format indexes keep their numbers.
            for (int x = 0; x < 256; ++x)
                kaart.push_back(x);
        }

        // The active sheet, to keep it marked as selected when it is refilled.
        std::vector<Label> ls = labels(we.xml);
        int actief = 0;
        // activeTab of the first workbookView, an index in the old order; 0 when absent.
        if (const std::optional<size_t> v = zoekLabel(ls, "workbookView"))
            actief = attribuut(we.xml, ls[*v], "activeTab").value_or("0").toInt();

        // The sheets.
        const QByteArray voorvoegsel = [&] {
            // A new sheet element takes the prefix of the existing first one, and its relationship
            // attribute the name the first one uses, or "r:id".
            const std::vector<Label> b = labels(we.bladen.front().element);
            return b.front().voorvoegsel();
        }();
        const QByteArray ridNaam = [&] {
            const QByteArray &el = we.bladen.front().element;
            const std::optional<Attribuut> a = relatieAttribuut(el, labels(el).front());
            return a ? a->naam : QByteArray("r:id");
        }();
        // The relationship prefix may be declared on the root or on each sheet element.
        const QByteArray ridVoorvoegsel = ridNaam.left(std::max<qsizetype>(ridNaam.indexOf(':'), 0));
        // When the root does not declare that prefix as the relationships namespace, each new
        // sheet element declares it itself.
        const bool ridVerklaard = attribuut(we.xml, ls.front(), "xmlns:" + ridVoorvoegsel) == RelatieNs;
        qint64 sheetId = 0;
        // New sheets get sheetIds above every existing one.
        for (const Blad &b : we.bladen)
            sheetId = std::max(sheetId, b.sheetId);
        int bladNr = 0;
        QByteArray lijst;
        for (size_t i = 0; i < volgorde.size(); ++i) {
            const Plaats &pl = volgorde[i];
            // An existing sheet that is not refilled is copied as written.
            if (pl.nieuw < 0) {
                lijst += we.bladen[size_t(pl.oud)].element;
                continue;
            }
            const QString &naam = bladen[pl.nieuw].naam;
            const Blad *bron = nullptr;
            // The source is found by exact name; of two with that name the last wins. No such
            // sheet, or no relationship for it, fails naming the new file.
            for (const Blad &b : wn.bladen)
                if (b.naam == naam)
                    bron = &b;
            const Relatie *bronRel = bron ? wn.relatie(bron->rid) : nullptr;
            if (!bronRel)
                throw EInOutError(QStringLiteral("Werkmap %1: blad %2 ontbreekt").arg(QDir::toNativeSeparators(nieuw), naam));
            // Only a refilled sheet that was the active one is marked selected; an inserted sheet
            // never is.
            const QByteArray inhoud = bladOvernemen(n.moet(bronRel->onderdeel), kaart, pl.oud >= 0 && pl.oud == actief);
            if (pl.oud >= 0) {
                const Blad &b = we.bladen[size_t(pl.oud)];
                const Relatie *r = we.relatie(b.rid);
                if (!r || r->type != TypeWerkblad || r->onderdeel.isEmpty())
                    throw Onleesbaar{QStringLiteral("het blad %1 is geen werkblad").arg(b.naam)};
                // A refilled sheet keeps its part, relationship id and sheetId; only the part's
                // content and the element's name change.
                p.zet(r->onderdeel, inhoud);
                // What the old sheet pointed at (drawings, comments) is no part of the new one.
                p.verwijder(relsVan(r->onderdeel));
                QByteArray el = b.element;
                const std::vector<Label> bl = labels(el);
                el = toegepast(el, {zetAttribuut(el, bl.front(), "name", naam.toUtf8())});
                lijst += el;
                continue;
            }
            QString onderdeel;
            // The first free worksheets/sheetN.xml in the workbook's folder, then its
            // relationship, content type and sheet element.
            do
                onderdeel = we.map + QStringLiteral("/worksheets/sheet%1.xml").arg(++bladNr);
            while (p.index(onderdeel) >= 0);
            p.zet(onderdeel, inhoud);
            const QByteArray id = relatieElement(TypeWerkblad, onderdeel);
            extraTypes += "<Override PartName=\"/" + ontsnapt(onderdeel.toUtf8()) + "\" ContentType=\"" + InhoudWerkblad + "\"/>";
            lijst += '<' + voorvoegsel + "sheet name=\"" + ontsnapt(naam.toUtf8()) + "\" sheetId=\"" + QByteArray::number(++sheetId)
                + "\" " + ridNaam + "=\"" + id + '"' + (ridVerklaard ? QByteArray() : " xmlns:" + ridVoorvoegsel + "=\"" + RelatieNs + '"')
                + "/>";
        }

        // The workbook: the sheet list, sheet indexes, a full recalculation on opening.
        QByteArray xml = we.xml;
        // The sheet list is swapped first and the document scanned anew, because every position
        // after it has moved.
        xml.replace(we.inhoudBegin, we.inhoudEind - we.inhoudBegin, lijst);
        ls = labels(xml);
        std::vector<Vervanging> v;
        // Rewrites a sheet-index attribute by nieuweIndex; a value outside the old sheets is left
        // as it is.
        const auto herindex = [&](const Label &l, const QByteArray &naam) {
            if (const std::optional<QByteArray> w = attribuut(xml, l, naam)) {
                const int oud = w->toInt();
                if (oud >= 0 && size_t(oud) < nieuweIndex.size())
                    v.push_back(zetAttribuut(xml, l, naam, QByteArray::number(nieuweIndex[size_t(oud)])));
            }
        };
        // Where a missing calcPr goes: before the first naRekenen element directly under the root,
        // else before the root's closing tag.
        std::optional<size_t> voorRekenen;
        bool rekenen = false;
        static const QList<QByteArray> naRekenen{"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                                                 "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};
        for (size_t i = 0; i < ls.size(); ++i) {
            const Label &l = ls[i];
            if (l.sluit) {
                // The root's closing tag is the only closing tag at depth 0.
                if (l.diepte == 0 && !voorRekenen)
                    voorRekenen = i;
                continue;
            }
            const QByteArray lokaal = l.lokaal();
            if (lokaal == "definedName" && l.diepte == 2) {
                herindex(l, "localSheetId");
            } else if (lokaal == "workbookView" && l.diepte == 2) {
                herindex(l, "activeTab");
                herindex(l, "firstSheet");
            } else if (lokaal == "calcPr" && l.diepte == 1) {
                // An existing calcPr keeps its other attributes.
                v.push_back(zetAttribuut(xml, l, "fullCalcOnLoad", "1"));
                rekenen = true;
            } else if (l.diepte == 1 && !voorRekenen && naRekenen.contains(lokaal)) {
                voorRekenen = i;
            }
        }
        if (!rekenen && voorRekenen) {
            const qsizetype plek = ls[*voorRekenen].begin;
            v.push_back({plek, plek, '<' + ls.front().voorvoegsel() + "calcPr fullCalcOnLoad=\"1\"/>"});
        }
        p.zet(we.pad, toegepast(xml, v));

        // The calculation chain names cells by sheet number: dropped, recalculated on opening.
        QByteArray rels = we.rels;
        QStringList weg;
        std::vector<Vervanging> rv;
        for (const Relatie &r : we.relaties)
            if (r.type.endsWith("/calcChain")) {
                // The relationship is cut out of the rels and its part deleted; the part's name is
                // kept to drop its content type below.
                rv.push_back({r.begin, r.eind, QByteArray()});
                if (!r.onderdeel.isEmpty()) {
                    weg << r.onderdeel;
                    p.verwijder(r.onderdeel);
                }
            }
        const std::vector<Label> rl = labels(rels);
        // New relationships go before the last tag, the root's closing tag.
        rv.push_back({rl.back().begin, rl.back().begin, extraRels});
        p.zet(we.relsPad, toegepast(rels, rv));

        const QByteArray types = p.moet(QStringLiteral("[Content_Types].xml"));
        const std::vector<Label> tl = labels(types);
        std::vector<Vervanging> tv;
        for (size_t i = 0; i < tl.size(); ++i)
            if (!tl[i].sluit && tl[i].lokaal() == "Override") {
                // PartName without its leading '/', compared without regard to case, as parts are
                // located.
                const QString deel = QString::fromUtf8(attribuut(types, tl[i], "PartName").value_or(QByteArray())).mid(1);
                if (weg.contains(deel, Qt::CaseInsensitive))
                    tv.push_back({tl[i].begin, elementEind(tl, i), QByteArray()});
            }
        // Overrides of added parts go before the closing tag.
        tv.push_back({tl.back().begin, tl.back().begin, extraTypes});
        p.zet(QStringLiteral("[Content_Types].xml"), toegepast(types, tv));
        // Only here is the whole package written; a throw before it leaves p to discard every
        // change.
        p.sluit();
    } catch (const Onleesbaar &o) {
        throw EInOutError(QStringLiteral("Het bestand %1 is geen leesbare Excel-werkmap (.xlsx): %2")
                              .arg(QDir::toNativeSeparators(bestaand), o.waarom));
    }
}

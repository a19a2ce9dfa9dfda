// The layout of a report: walks the rows, breaks the groups, keeps the sums and puts
// every band on a page. Text is measured here, once, at a fixed resolution, so the
// page model decides every line break and every output only draws it.

#include "platform/report/PaginaTekenen.h"
#include "platform/report/Rapport.h"

#include "platform/db/Fouten.h"
#include "platform/lus/BerichtenDoorlaten.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

// Every fit test adds this slack, so a band that exactly fills the space left is not pushed to the
// next page by floating-point error in the sum of earlier heights.
constexpr double Marge = 0.001;   // mm: rounding slack when comparing positions
// A line of one element never holds more characters than this: 4000 characters of the
// smallest print are wider than landscape A4, and a value of a million characters
// (a memo, a generator's query) is not measured whole.
constexpr qsizetype LangsteRegel = 4000;

// Fonts are measured on an image of 1200 dpi.
class Tekstmeter {
public:
    // A 1×1 image stands in for a 1200 dpi device: 1200 / 0.0254 rounds to 47244 dots per metre,
    // so m_pixelsPerMm is 47.244. Every pixel measure is divided by it to give millimetres,
    // whatever screen or printer is used later.
    Tekstmeter()
    {
        m_referentie = QImage(1, 1, QImage::Format_RGB32);
        m_referentie.setDotsPerMeterX(qRound(1200 / 0.0254));
        m_referentie.setDotsPerMeterY(qRound(1200 / 0.0254));
        m_pixelsPerMm = m_referentie.dotsPerMeterX() / 1000.0;
    }

    // Metrics are cached per family, size and weight. A std::map keeps each node in place when
    // others are inserted, so a returned reference stays valid while callers ask for further
    // fonts.
    const QFontMetricsF &maat(const QString &familie, double punten, bool vet)
    {
        const auto sleutel = std::make_tuple(familie, punten, vet);
        auto it = m_maten.find(sleutel);
        if (it == m_maten.end())
            it = m_maten.emplace(sleutel, QFontMetricsF(RapportLettertype(familie, punten, vet), &m_referentie)).first;
        return it->second;
    }

    double breedte(const QFontMetricsF &fm, const QString &tekst) const
    {
        return fm.horizontalAdvance(tekst) / m_pixelsPerMm;
    }
    double regelhoogte(const QFontMetricsF &fm) const { return fm.height() / m_pixelsPerMm; }

    // The length of the longest start of the text that fits the width (at least one
    // character). Starts of doubling length are tried first, so a text of a million
    // characters costs what the few that fit cost.
    qsizetype passendeLengte(const QFontMetricsF &fm, QStringView tekst, double breedteMm) const
    {
        const auto past = [&](qsizetype n) { return breedte(fm, tekst.left(n).toString()) <= breedteMm + Marge; };
        // A text of zero or one character is returned whole, even when that one character is wider
        // than the box.
        if (tekst.size() <= 1)
            return tekst.size();
        qsizetype laag = 1;
        qsizetype hoog = tekst.size();
        // Example: a text of 100 characters of which 40 fit. n=16 fits (laag 16), n=32 fits (laag
        // 32), n=64 fails (hoog 63). The binary search then narrows 32..63 to 40, with a handful
        // of measurements instead of one per character.
        for (qsizetype n = 16;; n *= 2) {
            // Once the doubling reaches the text's length, the whole text is tried. If it fails,
            // the search range ends one character short of the whole.
            if (n >= tekst.size()) {
                if (past(tekst.size()))
                    return tekst.size();
                hoog = tekst.size() - 1;
                break;
            }
            if (!past(n)) {
                hoog = n - 1;
                break;
            }
            laag = n;
        }
        // laag always fits and nothing above hoog does. midden rounds up, so laag = midden always
        // makes progress and the loop ends.
        while (laag < hoog) {
            const qsizetype midden = (laag + hoog + 1) / 2;
            if (past(midden))
                laag = midden;
            else
                hoog = midden - 1;
        }
        // Never split a surrogate pair.
        if (laag < tekst.size() && tekst.at(laag).isLowSurrogate() && laag > 1)
            --laag;
        // At least 1 whenever the text has two or more characters, so a caller that cuts pieces
        // off a word always advances.
        return laag;
    }

    QString passend(const QFontMetricsF &fm, const QString &tekst, double breedteMm) const
    {
        return tekst.left(passendeLengte(fm, tekst, breedteMm));
    }

    // Greedy word wrap; explicit line breaks are kept, a word wider than the line is
    // broken between characters, trailing empty lines are dropped.
    QStringList regels(const QFontMetricsF &fm, const QString &tekst, double breedteMm) const
    {
        // "\r\n" is listed first, so a Windows line end counts as one break rather than two.
        static const QRegularExpression regeleinde(QStringLiteral("\r\n|\r|\n"));
        QStringList uit;
        for (const QString &alinea : tekst.split(regeleinde)) {
            QString regel;
            // Skipping empty parts collapses runs of spaces and drops leading and trailing spaces.
            // A paragraph of only spaces yields an empty line.
            for (const QString &heel : alinea.split(u' ', Qt::SkipEmptyParts)) {
                if (tussendoor)
                    tussendoor();
                const QString kandidaat = regel.isEmpty() ? heel : regel + u' ' + heel;
                if (breedte(fm, kandidaat) <= breedteMm + Marge) {
                    regel = kandidaat;
                    continue;
                }
                // The line built so far is flushed before the word that did not fit starts a new
                // one.
                if (!regel.isEmpty())
                    uit.append(regel);
                QStringView woord(heel);
                // A word wider than the line is cut into fitting pieces, each on its own line. The
                // last piece, which fits, stays open as the start of the next line, so following
                // words may join it.
                while (woord.size() > 1) {
                    const qsizetype n = passendeLengte(fm, woord, breedteMm);
                    if (n >= woord.size())
                        break;
                    uit.append(woord.left(n).toString());
                    woord = woord.mid(n);
                }
                regel = woord.toString();
            }
            // Every paragraph ends with its open line, even an empty one, so blank lines between
            // paragraphs survive.
            uit.append(regel);
        }
        // At least one line is kept, so an empty text gives one empty line rather than none.
        while (uit.size() > 1 && uit.last().isEmpty())
            uit.removeLast();
        return uit;
    }

    // Called between the words of a text being wrapped: a memo of many thousands of
    // words is long work of its own.
    std::function<void()> tussendoor;

private:
    QImage m_referentie;
    double m_pixelsPerMm = 1;
    std::map<std::tuple<QString, double, bool>, QFontMetricsF> m_maten;
};

// A piece of a band: one page element, positioned relative to the band's top, and
// for a label with "{pagina}" the text to fill in once the pages are counted.
struct Stuk {
    // Positioned relative to the top of its band; zetNeer adds the page position.
    PaginaElement element;
    // Non-empty only for a label holding a page placeholder. The element's text is replaced once
    // the page count is known.
    QString sjabloon;
};

} // namespace

// Lets QList move a Stuk by copying its memory when growing or sorting.
Q_DECLARE_TYPEINFO(Stuk, Q_RELOCATABLE_TYPE);

namespace {

struct BandInhoud {
    QList<Stuk> stukken;
    // The band's own height plus the largest growth of its wrapping elements.
    double hoogte = 0;
};

// Group keys are compared as text. Amounts compare by their raw value, dates by ISO form. Null and
// invalid values give an empty string, so they form one group with an empty string.
QString sleutelTekst(const QVariant &waarde)
{
    if (waarde.isNull() || !waarde.isValid())
        return {};
    if (waarde.typeId() == QMetaType::fromType<Currency>().id())
        return QString::number(waarde.value<Currency>().raw());
    if (waarde.typeId() == QMetaType::QDate)
        return waarde.toDate().toString(Qt::ISODate);
    if (waarde.typeId() == QMetaType::QDateTime)
        return waarde.toDateTime().toString(Qt::ISODate);
    return waarde.toString();
}

bool heeftPlaatshouder(const QString &tekst)
{
    return tekst.contains(QLatin1String("{pagina}")) || tekst.contains(QLatin1String("{paginas}"));
}

// Computed elements and sums receive this object as their RapportContext, giving them the current
// row, named sums, page number and print moment.
class Opmaak : public RapportContext {
public:
    Opmaak(const Rapport &rapport, const Databron &bron) : m_rapport(rapport), m_bron(bron)
    {
        const RapportInstellingen &inst = rapport.instellingen;
        m_model.titel = inst.titel;
        // Landscape swaps the A4 width and height.
        m_model.papier = inst.orientatie == Orientatie::Liggend
            ? QSizeF(PaginaModel::A4Hoogte, PaginaModel::A4Breedte)
            : QSizeF(PaginaModel::A4Breedte, PaginaModel::A4Hoogte);
        m_links = inst.marges.links;
        const Band &voet = rapport.paginaVoet();
        // The footer's top edge. For example, with a paper height of 297, a bottom margin of 16
        // and a visible footer of 10, it is 271; an invisible footer takes no room.
        m_voetY = m_model.papier.height() - inst.marges.onder - (voet.zichtbaar ? voet.hoogte : 0.0);
        // Content bands may fill the page down to the footer's top and no further.
        m_bodem = m_voetY;
        m_moment = rapport.afdrukMoment.isValid() ? rapport.afdrukMoment : QDateTime::currentDateTime();
        // Milliseconds are dropped, so every page shows the same moment to the second.
        m_moment.setTime(QTime(m_moment.time().hour(), m_moment.time().minute(), m_moment.time().second()));

        // Every sum of every band is registered here, keyed by the element's address. telOp then
        // adds each row to all of them at once; only named ones can be looked up by som().
        for (const Band *band : rapport.banden()) {
            for (const Element &e : band->elementen()) {
                if (e.soort != Element::Soort::Som)
                    continue;
                m_sommen.insert(&e, Currency());
                if (!e.naam.isEmpty())
                    m_somNamen.insert(e.naam, &e);
            }
        }
        // Until the first row is read, fields show the values of an empty row. This covers the
        // first page header and a report without rows.
        m_rij = &m_leeg;
        // Long word wraps inside maakInhoud keep calling levend, so progress and aborting still
        // work inside a single huge text.
        m_meter.tussendoor = [this] { levend(); };
    }

    PaginaModel voerUit()
    {
        const auto &groepen = m_rapport.groepen();
        const int n = int(groepen.size());
        const QList<Rij> &rijen = m_bron.rijen();

        m_totaal = rijen.size();
        vraagVoortgang();
        // The first page is opened before any row, so headers and footer print even when there are
        // no rows.
        nieuwePagina(0);
        const Rij *vorige = nullptr;
        QStringList sleutels(n);
        for (const Rij &rij : rijen) {
            levend();
            QStringList nieuw(n);
            for (int g = 0; g < n; ++g)
                nieuw[g] = sleutelTekst(groepen.at(size_t(g)).sleutel(rij));
            // The first row breaks at level 0, starting every group. Later rows stay at -1 unless
            // a key changes.
            int breuk = vorige ? -1 : 0;
            // The outermost changed level breaks, and with it every level inside it. Example: keys
            // (A,1) then (B,1) break at 0, so both groups end and start again.
            for (int g = 0; vorige && g < n; ++g) {
                if (nieuw.at(g) != sleutels.at(g)) {
                    breuk = g;
                    break;
                }
            }
            if (n > 0 && breuk >= 0) {
                // Footers are printed with the previous row current, innermost first, so they show
                // the values and sums of the group that ends. herhaalTot g+1 lets the group's own
                // header repeat if the footer moves to a new page.
                if (vorige) {
                    m_rij = vorige;
                    for (int g = n - 1; g >= breuk; --g)
                        plaatsBand(groepen.at(size_t(g)).voet(), g + 1, true);
                }
                // Sums of the broken levels are reset only after their footers printed them and
                // before the new headers show them.
                m_rij = &rij;
                for (int g = breuk; g < n; ++g)
                    zetSommenTerug(g);
                groepenBeginnen(breuk, vorige != nullptr);
            }
            sleutels = nieuw;
            m_rij = &rij;
            // A detail moving to a new page repeats the headers of all levels that ask for it.
            plaatsBand(m_rapport.detail(), n, true);
            // Sums are added after the detail band is placed; footers placed later include this
            // row.
            telOp();
            vorige = &rij;
            ++m_gedaan;
        }
        // After the last row every group ends, with the last row still current.
        if (vorige) {
            m_rij = vorige;
            for (int g = n - 1; g >= 0; --g)
                plaatsBand(groepen.at(size_t(g)).voet(), g + 1, true);
        }
        const Band &samenvatting = m_rapport.samenvatting();
        // A forced new page for the summary is skipped when the current page has no content yet,
        // so no blank page appears.
        if (samenvatting.zichtbaar && !samenvatting.leeg() && samenvatting.nieuwePagina && m_inhoud)
            nieuwePagina(0);
        plaatsBand(samenvatting, 0, true);
        sluitPagina();
        // Page numbers are filled in last, when the total page count is known.
        vulPaginanummers();
        return std::move(m_model);
    }

    // RapportContext
    const Rij &rij() const override { return *m_rij; }
    // A name that no sum element carries ends the layout with an Exception naming the report and
    // the sum.
    Currency som(const QString &naam) const override
    {
        const Element *e = m_somNamen.value(naam);
        if (!e)
            throw Exception(QStringLiteral("Rapport %1: er is geen som %2").arg(m_rapport.instellingen.titel, naam));
        return m_sommen.value(e);
    }
    // Pages are appended when opened, so the count is the 1-based number of the page being filled.
    int pagina() const override { return int(m_model.paginas.size()); }
    QDateTime afdrukMoment() const override { return m_moment; }

private:
    // Called between small pieces of the work (a row, an element, a word of a long
    // text): a long report keeps the window alive and says how far it is. The window
    // gets its pass by time (BerichtenDoorlaten), however heavy a single row is; the
    // caller's progress, which may stop the layout, is asked about as often.
    void levend()
    {
        // The window is kept alive on every call; the caller's progress callback is only consulted
        // once every TussenpoosMs.
        WerkVoortgang(QStringLiteral("Opmaken overzicht"), m_gedaan, m_totaal);
        if (m_gevraagd.elapsed() >= TussenpoosMs)
            vraagVoortgang();
    }

    // Restarts the interval. A progress callback answering false stops the whole layout with
    // EAbort.
    void vraagVoortgang()
    {
        m_gevraagd.start();
        if (m_rapport.voortgang && !m_rapport.voortgang(m_gedaan, m_totaal))
            throw EAbort(QString());
    }

    // A new page is started when any started level asks for one. This is never done for the first
    // groups of the report, nor on a page without content.
    void groepenBeginnen(int vanaf, bool nietDeEerste)
    {
        const auto &groepen = m_rapport.groepen();
        const int n = int(groepen.size());
        bool nieuwePaginaGevraagd = false;
        for (int g = vanaf; g < n; ++g)
            nieuwePaginaGevraagd = nieuwePaginaGevraagd || groepen.at(size_t(g)).nieuwePagina;
        if (nietDeEerste && nieuwePaginaGevraagd && m_inhoud)
            nieuwePagina(vanaf);

        // A group header stays with the first line of its group.
        double nodig = 0;
        // The starting headers plus one detail line must fit together. Example: headers 100 and
        // 10, detail 5, cursor at 200, bottom at 271: 315 exceeds 271, so the headers start a new
        // page instead of being stranded without their first line.
        for (int g = vanaf; g < n; ++g) {
            const Band &kop = groepen.at(size_t(g)).kop();
            if (kop.zichtbaar && !kop.leeg())
                nodig += kop.hoogte;
        }
        const Band &detail = m_rapport.detail();
        if (detail.zichtbaar && !detail.leeg())
            nodig += detail.hoogte;
        if (m_inhoud && m_y + nodig > m_bodem + Marge)
            nieuwePagina(vanaf);

        for (int g = vanaf; g < n; ++g)
            plaatsBand(groepen.at(size_t(g)).kop(), g, true);
    }

    // Resets the sums in the group's header and footer only; the sums of other bands keep running.
    void zetSommenTerug(int niveau)
    {
        const Groep &groep = m_rapport.groepen().at(size_t(niveau));
        for (const Band *band : {&groep.kop(), &groep.voet()}) {
            for (const Element &e : band->elementen()) {
                if (e.soort == Element::Soort::Som)
                    m_sommen[&e] = Currency();
            }
        }
    }

    // Every registered sum adds this row: a computed value when the element has one, otherwise its
    // field read as an amount.
    void telOp()
    {
        for (auto it = m_sommen.begin(); it != m_sommen.end(); ++it) {
            const Element &e = *it.key();
            it.value() += e.somWaarde ? e.somWaarde(*this) : AlsBedrag(m_rij->waarde(e.veld));
        }
    }

    // Page header and column header on every page, then the headers of the groups
    // that go on (the outer `herhaalTot` levels) and ask to be repeated.
    void nieuwePagina(int herhaalTot)
    {
        // The previous page gets its footer before the new one begins, with the row and sums as
        // they stand at the break.
        if (!m_model.paginas.isEmpty())
            sluitPagina();
        m_model.paginas.append(Pagina());
        m_y = m_rapport.instellingen.marges.boven;
        m_inhoud = false;
        for (const Element &e : m_rapport.paginaVoet().elementen()) {
            if (e.soort == Element::Soort::Som)
                m_sommen[&e] = Currency();
        }
        // The page frame is placed without page breaking and does not mark the page as having
        // content.
        plaatsBand(m_rapport.paginaKop(), 0, false);
        plaatsBand(m_rapport.kolomKop(), 0, false);
        const auto &groepen = m_rapport.groepen();
        for (int g = 0; g < herhaalTot && g < int(groepen.size()); ++g) {
            if (groepen.at(size_t(g)).herhaalKop)
                plaatsBand(groepen.at(size_t(g)).kop(), g, false);
        }
    }

    // The footer is always put at m_voetY, wherever the cursor stopped.
    void sluitPagina()
    {
        const Band &voet = m_rapport.paginaVoet();
        if (!voet.zichtbaar || voet.leeg())
            return;
        const BandInhoud inhoud = maakInhoud(voet);
        zetNeer(inhoud.stukken, m_voetY);
    }

    // Puts a band at the cursor: on the next page when it does not fit here, split
    // between its lines when it does not fit on any page. Bands of the page frame
    // (inhoud false) never break the page.
    void plaatsBand(const Band &band, int herhaalTot, bool inhoud)
    {
        if (!band.zichtbaar || band.leeg())
            return;
        BandInhoud b = maakInhoud(band);
        if (!inhoud) {
            zetNeer(b.stukken, m_y);
            m_y += b.hoogte;
            return;
        }
        // A page only breaks when it already has content. A band too tall for an empty page
        // therefore goes to the split below instead of opening empty page after empty page.
        if (m_y + b.hoogte > m_bodem + Marge && m_inhoud) {
            nieuwePagina(herhaalTot);
            // Rebuilt so computed texts see the new page number.
            b = maakInhoud(band);   // computed texts may show the page number
        }
        if (m_y + b.hoogte <= m_bodem + Marge) {
            zetNeer(b.stukken, m_y);
            m_y += b.hoogte;
            m_inhoud = true;
            return;
        }

        // Pieces are sorted by top edge, so the first piece crossing the page's end marks where to
        // cut.
        QList<Stuk> rest = b.stukken;
        std::stable_sort(rest.begin(), rest.end(),
                         [](const Stuk &a, const Stuk &c) { return a.element.rect.top() < c.element.rect.top(); });
        double begin = 0;
        while (true) {
            const double ruimte = m_bodem - m_y;
            if (b.hoogte - begin <= ruimte + Marge) {
                zetNeer(rest, m_y - begin);
                m_y += b.hoogte - begin;
                break;
            }
            // grens is the band coordinate where this page's room ends. Example: a band of 400
            // with the cursor at 50 and the bottom at 271 gives grens 221. If the first piece
            // reaching past 221 starts at 215, pieces above 215 go here and the rest continue from
            // 215 on the next page.
            const double grens = begin + ruimte;
            double snede = b.hoogte;
            for (const Stuk &s : rest) {
                if (s.element.rect.top() + std::max(0.0, s.element.rect.height()) > grens + Marge) {
                    snede = s.element.rect.top();
                    break;
                }
            }
            // Nothing would fit above the cut. The cut moves just below the first piece so it goes
            // here, over the page's end, and the loop always advances.
            if (snede <= begin + Marge) {
                // One piece taller than a whole page: it goes here as it is.
                const Stuk &eerste = rest.first();
                snede = eerste.element.rect.top() + std::max(Marge * 2, eerste.element.rect.height());
            }
            QList<Stuk> hier;
            QList<Stuk> verder;
            for (const Stuk &s : rest)
                (s.element.rect.top() < snede - Marge ? hier : verder).append(s);
            // Shifting by begin puts band coordinate begin at the cursor on each page.
            zetNeer(hier, m_y - begin);
            m_inhoud = true;
            if (verder.isEmpty()) {
                m_y += std::min(b.hoogte, snede) - begin;
                break;
            }
            rest = verder;
            begin = snede;
            // The new page repeats the page frame and the chosen group headers; the remaining
            // pieces continue below them.
            nieuwePagina(herhaalTot);
        }
        m_inhoud = true;
    }

    // Records each placeholder by page index and element index before appending, so
    // vulPaginanummers can find the element after all pages exist.
    void zetNeer(const QList<Stuk> &stukken, double y)
    {
        Pagina &pagina = m_model.paginas.last();
        for (const Stuk &s : stukken) {
            PaginaElement e = s.element;
            e.rect.translate(0, y);
            if (!s.sjabloon.isEmpty())
                m_plaatshouders.append({int(m_model.paginas.size()) - 1, int(pagina.elementen.size()), s.sjabloon});
            pagina.elementen.append(e);
        }
    }

    // Example: "Pagina {pagina} van {paginas}" on the third of seven pages becomes "Pagina 3 van
    // 7", and is then fitted like any other line.
    void vulPaginanummers()
    {
        const QString totaal = QString::number(m_model.paginas.size());
        for (const Plaatshouder &p : m_plaatshouders) {
            levend();
            PaginaElement &e = m_model.paginas[p.pagina].elementen[p.element];
            QString tekst = p.sjabloon;
            tekst.replace(QLatin1String("{paginas}"), totaal);
            tekst.replace(QLatin1String("{pagina}"), QString::number(p.pagina + 1));
            zetTekst(e, tekst);
        }
    }

    // AfdrukMoment uses the element's text as the date-time mask. Lines and frames have no text.
    QString tekstVan(const Element &e) const
    {
        switch (e.soort) {
        case Element::Soort::Label:
            return e.tekst;
        case Element::Soort::Veld:
            return e.formaat.toepassen(m_rij->waarde(e.veld));
        case Element::Soort::Berekend:
            return e.berekening ? e.berekening(*this) : QString();
        case Element::Soort::Som:
            return e.formaat.toepassen(QVariant::fromValue(m_sommen.value(&e)));
        case Element::Soort::AfdrukMoment:
            return m_moment.toString(e.tekst);
        case Element::Soort::Lijn:
        case Element::Soort::Kader:
            break;
        }
        return {};
    }

    PaginaElement tekstElement(const Element &e, const QRectF &rect) const
    {
        const RapportInstellingen &inst = m_rapport.instellingen;
        PaginaElement p;
        p.soort = PaginaElement::Soort::Tekst;
        p.rect = rect;
        p.lettertype = inst.lettertype;
        // An element size of zero or less falls back to the report's size.
        p.punten = e.puntgrootte > 0 ? e.puntgrootte : inst.puntgrootte;
        p.vet = e.vetgedrukt;
        p.uitlijning = e.uitlijning;
        return p;
    }

    // One line of text in its element. Left-aligned text is cut to the element's width;
    // right-aligned and centred text (amounts, numbers) is never cut: its box widens
    // around its anchor, so no digit is ever lost.
    void zetTekst(PaginaElement &p, const QString &tekst)
    {
        const QFontMetricsF &fm = m_meter.maat(p.lettertype, p.punten, p.vet);
        if (p.uitlijning == Uitlijning::Links) {
            p.tekst = tekst.isEmpty() ? tekst : m_meter.passend(fm, tekst, p.rect.width());
            return;
        }
        // Only the first LangsteRegel characters are measured, so a huge value does not cost a
        // measurement of its whole length.
        p.tekst = tekst.left(LangsteRegel);
        const double nodig = m_meter.breedte(fm, p.tekst);
        if (nodig <= p.rect.width() + Marge)
            return;
        const double extra = nodig - p.rect.width();
        if (p.uitlijning == Uitlijning::Rechts)
            p.rect.setLeft(p.rect.left() - extra);
        else
            p.rect.adjust(-extra / 2, 0, extra / 2, 0);
    }

    // Builds a band's pieces against the current row, sums and page. Each element is shifted right
    // by the left margin, and its vertical position stays relative to the band's top.
    BandInhoud maakInhoud(const Band &band)
    {
        struct Groei {
            double onderkant;
            double groei;
        };
        QList<Groei> groeiers;
        QList<QList<Stuk>> perElement;
        QList<const Element *> elementen;

        for (const Element &e : band.elementen()) {
            if (!e.zichtbaar)
                continue;
            levend();
            const QRectF rect = e.rect.translated(m_links, 0);
            QList<Stuk> stukken;
            if (e.soort == Element::Soort::Lijn || e.soort == Element::Soort::Kader) {
                PaginaElement p;
                p.soort = e.soort == Element::Soort::Lijn ? PaginaElement::Soort::Lijn : PaginaElement::Soort::Kader;
                p.rect = rect;
                p.lijndikte = e.lijndikte;
                stukken.append({p, {}});
            } else {
                const QString tekst = tekstVan(e);
                PaginaElement p = tekstElement(e, rect);
                // Each wrapped line becomes its own piece, so a page break can fall between the
                // lines of one element. Empty lines take room but add no piece.
                if (e.meerRegels) {
                    const QFontMetricsF &fm = m_meter.maat(p.lettertype, p.punten, p.vet);
                    const double regelhoogte = m_meter.regelhoogte(fm);
                    const QStringList regels = m_meter.regels(fm, tekst, rect.width());
                    for (int i = 0; i < regels.size(); ++i) {
                        PaginaElement regel = p;
                        regel.rect = QRectF(rect.left(), rect.top() + i * regelhoogte, rect.width(), regelhoogte);
                        regel.tekst = regels.at(i);
                        if (!regel.tekst.isEmpty())
                            stukken.append({regel, {}});
                    }
                    // Example: four lines of 4 mm in a 5 mm box grow by 11 mm; the growth is
                    // recorded at the box's original bottom edge.
                    const double groei = regels.size() * regelhoogte - rect.height();
                    if (groei > 0)
                        groeiers.append({rect.bottom(), groei});
                } else {
                    static const QRegularExpression regeleinde(QStringLiteral("\r\n|\r|\n"));
                    // A single-line element shows its line ends as spaces.
                    QString regel = tekst.left(LangsteRegel);
                    regel.replace(regeleinde, QStringLiteral(" "));
                    // A label with a placeholder is kept unfitted; it is measured once the page
                    // numbers are filled in.
                    if (e.soort == Element::Soort::Label && heeftPlaatshouder(regel)) {
                        p.tekst = regel;
                        stukken.append({p, regel});
                    } else {
                        zetTekst(p, regel);
                        if (!p.tekst.isEmpty())
                            stukken.append({p, {}});
                    }
                }
            }
            // Counts the element itself plus each piece it made, including every wrapped line.
            telOnderdelen(1 + stukken.size());
            perElement.append(std::move(stukken));
            elementen.append(&e);
        }

        // Elements below a growing element move down by its growth: by the largest growth
        // of the elements that end above them (sorted by their lower edge).
        std::sort(groeiers.begin(), groeiers.end(), [](const Groei &a, const Groei &b) { return a.onderkant < b.onderkant; });
        // grootsteTot[i] is the largest growth among the first i+1 growers. Example: bottoms 10
        // (growth 3) and 20 (growth 8) give 3 and 8. An element at top 15 moves 3, one at top 25
        // moves 8, and one at top 5 stays.
        QList<double> grootsteTot(groeiers.size());
        double grootsteGroei = 0;
        for (qsizetype i = 0; i < groeiers.size(); ++i) {
            grootsteGroei = std::max(grootsteGroei, groeiers.at(i).groei);
            grootsteTot[i] = grootsteGroei;
        }
        BandInhoud inhoud;
        for (int i = 0; i < elementen.size(); ++i) {
            const double top = elementen.at(i)->rect.top();
            // A grower counts as above an element when its bottom is no lower than the element's
            // top plus the slack.
            const auto voorbij = std::upper_bound(groeiers.cbegin(), groeiers.cend(), top + Marge,
                                                  [](double y, const Groei &g) { return y < g.onderkant; });
            const qsizetype boven = voorbij - groeiers.cbegin();
            const double verschuiving = boven > 0 ? grootsteTot.at(boven - 1) : 0.0;
            for (Stuk &s : perElement[i]) {
                s.element.rect.translate(0, verschuiving);
                inhoud.stukken.append(std::move(s));
            }
        }
        inhoud.hoogte = band.hoogte + grootsteGroei;
        return inhoud;
    }

    // Every element a band shows counts, and every line of a wrapped one.
    void telOnderdelen(qsizetype aantal)
    {
        m_onderdelen += aantal;
        // A bound of zero or less means no bound.
        const qint64 grens = m_rapport.grootsteAantalOnderdelen;
        if (grens > 0 && m_onderdelen > grens)
            throw ERapportTeGroot(m_rapport.instellingen.titel, grens);
    }

    struct Plaatshouder {
        int pagina;
        int element;
        QString sjabloon;
    };

    // Fields hold the layout state: m_voetY is the footer's top, m_bodem the lowest point for
    // content, m_y the cursor on the current page. m_inhoud tells whether the page has content
    // besides its frame, and m_rij is the row that fields read.
    const Rapport &m_rapport;
    const Databron &m_bron;
    PaginaModel m_model;
    Tekstmeter m_meter;
    QDateTime m_moment;
    double m_links = 0;
    double m_voetY = 0;
    double m_bodem = 0;
    double m_y = 0;
    bool m_inhoud = false;
    Rij m_leeg;
    const Rij *m_rij = nullptr;
    // Keyed by element address, so two sums on the same field in different bands keep separate
    // totals.
    QHash<const Element *, Currency> m_sommen;
    QHash<QString, const Element *> m_somNamen;
    QList<Plaatshouder> m_plaatshouders;
    qint64 m_onderdelen = 0;
    qsizetype m_gedaan = 0;
    qsizetype m_totaal = 0;
    QElapsedTimer m_gevraagd;   // since the caller's progress was last asked
};

// Collects every missing field, each name once, and throws one Exception listing them all. A field
// element without a field name counts as missing; a group without a field name does not.
void ControleerVelden(const Rapport &rapport, const Databron &bron)
{
    const auto onbekend = [&](const QString &veld) {
        return !veld.isEmpty() && bron.velden().index(veld) < 0;
    };
    QStringList ontbrekend;
    for (const Band *band : rapport.banden()) {
        for (const Element &e : band->elementen()) {
            const bool leestVeld = e.soort == Element::Soort::Veld || (e.soort == Element::Soort::Som && !e.somWaarde);
            if (leestVeld && (e.veld.isEmpty() || onbekend(e.veld)) && !ontbrekend.contains(e.veld))
                ontbrekend.append(e.veld);
        }
    }
    for (const Groep &g : rapport.groepen()) {
        if (onbekend(g.veld()) && !ontbrekend.contains(g.veld()))
            ontbrekend.append(g.veld());
    }
    if (!ontbrekend.isEmpty()) {
        throw Exception(QStringLiteral("Rapport %1: het veld %2 bestaat niet in de gegevensbron")
                            .arg(rapport.instellingen.titel, ontbrekend.join(QStringLiteral(", "))));
    }
}

// Fonts are measured with QFontMetricsF, which needs a QGuiApplication.
void VereistLettertypen(const QString &titel)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("Rapport %1: de opmaak heeft een QGuiApplication nodig").arg(titel));
}

} // namespace

PaginaModel Rapport::opmaak(Databron &bron) const
{
    VereistLettertypen(instellingen.titel);
    // Reads the rows before laying out; opmaakGelezen expects them read already.
    bron.open();
    return opmaakGelezen(bron);
}

PaginaModel Rapport::opmaakGelezen(const Databron &bron) const
{
    VereistLettertypen(instellingen.titel);
    ControleerVelden(*this, bron);
    Opmaak opmaak(*this, bron);
    return opmaak.voerUit();
}

// The bound is written with Dutch digit grouping, so 2000000 appears as "2.000.000".
ERapportTeGroot::ERapportTeGroot(const QString &titel, qint64 grens)
    : EInOutError(QStringLiteral("Het rapport %1 wordt te groot: meer dan %2 onderdelen op de pagina's. Maak de selectie kleiner.")
                      .arg(titel, QLocale(QLocale::Dutch).toString(grens)))
{
}

#include "banking/Mt940Inlezen.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <optional>

Mt940Inlezen::Mt940Inlezen(const AfschriftBestand &bestand, int bankcode, AfschriftOpslag &opslag, InleesVerslag &verslag,
                           Voortgang &voortgang)
    : m_bestand(bestand), m_regels(bestand.regels()), m_bankcode(bankcode), m_opslag(opslag), m_verslag(verslag),
      m_voortgang(voortgang)
{
}

void Mt940Inlezen::StructuurInlezen()
{
    m_voortgang.status(QStringLiteral("Inlezen structuur bestand"));
    m_afschriften.clear();
    for (int p = 0; p < m_regels.size(); ++p) {
        const QString &r = m_regels[p];
        if (!r.startsWith(u':') || r.size() < 3)
            continue;
        const QChar c1 = r.at(1);
        const QChar c2 = r.at(2);
        if (!c1.isDigit() || !c2.isDigit())
            continue;
        const int tag = (c1.unicode() - '0') * 10 + (c2.unicode() - '0');
        if (tag == 20) {
            Mt940Afschrift a;
            a.p20 = p;
            m_afschriften.push_back(a);
            continue;
        }
        // Lines of a statement before the first ":20:" would belong to none and be lost
        // unseen: the file is refused as one whose statement lacks its account.
        if (m_afschriften.empty()) {
            if (tag == 25 || tag == 28 || tag == 60 || tag == 61 || tag == 62 || tag == 86)
                m_bestand.weiger(p, QStringLiteral("bij dit afschrift ontbreekt de :20:-regel (referentie)"));
            continue;
        }
        Mt940Afschrift &a = m_afschriften.back();
        switch (tag) {
        case 25: a.p25 = p; break;
        case 28: a.p28 = p; break;
        case 60: a.p60 = p; break;
        case 62: a.p62 = p; break;
        default: break;
        }
    }
}

void Mt940Inlezen::AfschriftenVerwerken()
{
    m_mt940 = Mt940Bestand{};
    m_mt940.regels = &m_regels;
    m_mt940.bankcode = m_bankcode;
    m_mt940.ingVariant = m_bankcode == 1 && Tekens(m_regels.value(0), 7, 15) == u"INGBNL2AB";
    if (!m_afschriften.empty())
        m_mt940.eersteRegel20 = TrimSpaties(m_regels[m_afschriften.front().p20]);

    const int aantal = int(m_afschriften.size());
    struct Uitgesteld {
        AfschriftKop kop;
        std::vector<AfschriftRegel> regels;
        std::optional<VervolgAfschrift> afschrift;
    };
    std::vector<Uitgesteld> uitgesteld;
    // The statements of one day in a file are the bank's own sequence: each is met after
    // the one before it, and one written twice is one. Which days the file holds more
    // than one statement of, by the account and the closing date as the file writes them.
    QHash<QString, int> perDag;
    const auto dagVan = [this](const Mt940Afschrift &a) {
        return a.p25 < 0 || a.p62 < 0 ? QString() : Tekens(m_regels[a.p25], 5, 39) + u'|' + Tekens(m_regels[a.p62], 7, 12);
    };
    for (const Mt940Afschrift &a : m_afschriften)
        ++perDag[dagVan(a)];
    struct Bestandsdag {
        std::optional<VorigeInBestand> vorige;
        std::vector<VervolgAfschrift> afschriften;
    };
    QHash<QPair<qint64, QDate>, Bestandsdag> dagen;
    // A statement or page written twice is one. Where it opens where the one before it of
    // that day in the file closes, and the marks let it follow that one (:62F: then :60F:,
    // :62M: then :60M:), as on a day that nets to zero, it may as well be the bank's next
    // one with the same lines, unless a page number says it is the same page: present, and
    // its lines named.
    const auto tweeKeer = [&](const VervolgAfschrift &dit, const VervolgAfschrift *ervoor, const AfschriftKop &kop,
                              const std::vector<AfschriftRegel> &regels) {
        const bool volgt = ervoor && dit.begin == ervoor->eind
            && (ervoor->eindsoort == Saldosoort::Tussen) == (dit.beginsoort == Saldosoort::Tussen) && !HeeftPaginanummer(dit.nummerTekst);
        if (volgt)
            m_opslag.mogelijkAanwezig(kop, regels);
        else
            m_opslag.aanwezig(kop);
    };
    // Stores a statement, or the pages of an export of the day together (samen: the pages
    // one by one), after the statement of that day before it in the file (ervoor). True
    // where those pages differ as a whole and are to go one by one after all: nothing of
    // them is stored or reported then.
    const auto opslaan = [&](const AfschriftKop &kop, std::vector<AfschriftRegel> &regels, const QString &dagVanKop,
                             const VervolgAfschrift *ervoor, const std::vector<VervolgAfschrift> *samen = nullptr) {
        if (perDag.value(dagVanKop) < 2) {
            if (m_opslag.afschriftOpslaan(kop, regels, nullptr, AfschriftOpslag::Poging::Eerste).uitgesteld)
                uitgesteld.push_back({kop, std::move(regels), std::nullopt});
            return false;
        }
        Bestandsdag &dag = dagen[{kop.rekeningnummer, kop.datum}];
        VervolgAfschrift afschrift = m_opslag.mt940Afschrift(kop, regels);
        if (const auto gelijk = std::find(dag.afschriften.cbegin(), dag.afschriften.cend(), afschrift);
            gelijk != dag.afschriften.cend()) {
            tweeKeer(afschrift, ervoor, kop, regels);
            return false;
        }
        const AfschriftOpslag::Opslag opslag =
            m_opslag.afschriftOpslaan(kop, regels, &afschrift, AfschriftOpslag::Poging::Eerste, dag.vorige ? &*dag.vorige : nullptr, samen);
        if (opslag.uitgesteld && samen)
            return true;
        if (opslag.tot)
            dag.vorige = VorigeInBestand{afschrift, *opslag.tot, opslag.onzekerTot};
        else
            dag.vorige.reset();
        dag.afschriften.push_back(std::move(afschrift));
        if (opslag.uitgesteld)
            uitgesteld.push_back({kop, std::move(regels), dag.afschriften.back()});
        return false;
    };
    // The pages of one account's day that the file holds from :60F: to :62F:, each opening
    // where the one before it of that day closes, are one export of that day, whatever
    // stands between them (another account's pages): they wait for the closing page and are
    // met with the stored day together. Where they differ from it as a whole, each page is
    // met by itself, as pages read from several files are.
    struct Pagina {
        AfschriftKop kop;
        std::vector<AfschriftRegel> regels;
        std::optional<VervolgAfschrift> ervoor;
    };
    // Per day (dagVan) the pages waiting for their closing page; the days in the order
    // their first page came.
    QHash<QString, std::vector<Pagina>> open;
    QStringList openVolgorde;
    // Per day the statement or page of it read last, to know one written twice.
    QHash<QString, VervolgAfschrift> laatste;
    const auto paginasLos = [&](const QString dag) {
        std::vector<Pagina> paginas = open.take(dag);
        openVolgorde.removeOne(dag);
        for (Pagina &p : paginas)
            opslaan(p.kop, p.regels, dag, p.ervoor ? &*p.ervoor : nullptr);
    };
    const auto paginasSamen = [&](const QString dag) {
        const std::vector<Pagina> &paginas = open[dag];
        AfschriftKop kop = paginas.front().kop;
        kop.eindsaldo = paginas.back().kop.eindsaldo;
        kop.eindsoort = paginas.back().kop.eindsoort;
        kop.laatstePagina = paginas.back().kop.nummerTekst;
        std::vector<AfschriftRegel> regels;
        std::vector<VervolgAfschrift> delen;
        for (const Pagina &p : paginas) {
            regels.insert(regels.end(), p.regels.cbegin(), p.regels.cend());
            delen.push_back(m_opslag.mt940Afschrift(p.kop, p.regels));
        }
        const std::optional<VervolgAfschrift> ervoor = paginas.front().ervoor;
        if (opslaan(kop, regels, dag, ervoor ? &*ervoor : nullptr, &delen)) {
            paginasLos(dag);
            // Met page by page all the same, the export is what comes before the next
            // statement of the day in the file: what it repeats is told by all its lines.
            Bestandsdag &bestandsdag = dagen[{kop.rekeningnummer, kop.datum}];
            if (bestandsdag.vorige && bestandsdag.vorige->afschrift == delen.back())
                bestandsdag.vorige->afschrift = m_opslag.mt940Afschrift(kop, regels);
        } else {
            open.remove(dag);
            openVolgorde.removeOne(dag);
        }
    };
    // A page joins an export only where its lines lead from its opening to its closing.
    const auto teltOp = [](const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels) {
        __int128 som = kop.beginsaldo.raw();
        for (const AfschriftRegel &r : regels)
            som += r.DebetCredit == u"D" ? -r.Bedrag.raw() : r.Bedrag.raw();
        return som == kop.eindsaldo.raw();
    };
    for (int n = 0; n < aantal; ++n) {
        Mt940Afschrift &a = m_afschriften[size_t(n)];
        m_voortgang.status(QStringLiteral("Verwerken afschrift %1").arg(n + 1));
        m_voortgang.positie(n, aantal);
        m_mt940.gestructureerd = m_bankcode == 2 && Tekens(m_regels[a.p20], 8, 8) == u"S";

        const auto ontbreekt = [&](const char *tag, const char *wat) {
            m_bestand.weiger(a.p20, QStringLiteral("bij dit afschrift ontbreekt de %1-regel (%2)")
                                        .arg(QLatin1String(tag), QLatin1String(wat)));
        };
        if (a.p25 < 0)
            ontbreekt(":25:", "rekeningnummer");
        if (a.p28 < 0)
            ontbreekt(":28:", "afschriftnummer");
        if (a.p60 < 0)
            ontbreekt(":60:", "beginsaldo");
        if (a.p62 < 0)
            ontbreekt(":62:", "eindsaldo");
        if (a.p62 < a.p60)
            m_bestand.weiger(a.p62, QStringLiteral("het eindsaldo staat voor het beginsaldo"));

        // Own account.
        QString tekst = Tekens(m_regels[a.p25], 5, 39);
        QString iban;
        qint64 rekeningnummer = 0;
        bool teLang = false;
        QString rekeningTekst;
        if (m_mt940.gestructureerd) {
            const QString kandidaat = tekst.left(tekst.indexOf(u' ') < 0 ? tekst.size() : tekst.indexOf(u' '));
            if (!kandidaat.isEmpty() && IBANGeldig(kandidaat)) {
                iban = kandidaat;
                rekeningnummer = RekeningVanIBAN(kandidaat);
            }
            rekeningTekst = tekst;
        } else {
            const qsizetype eur = tekst.indexOf(QLatin1String("EUR"), 1);
            if (eur >= 1)
                tekst.truncate(eur);
            if (m_bankcode == 10 && !tekst.startsWith(QLatin1String("NL")))
                tekst.prepend(QStringLiteral("NL"));
            if (!tekst.isEmpty() && IBANGeldig(tekst)) {
                iban = tekst;
                rekeningnummer = RekeningVanIBAN(tekst);
            } else {
                rekeningnummer = CijfersVan(tekst, &teLang);
            }
            rekeningTekst = tekst;
        }

        // Statement number.
        const QString &r28 = m_regels[a.p28];
        const QString nummerTekst = TrimSpatiesRechts(Tekens(r28, 4, 4) == u":" ? Tekens(r28, 5, 24) : Tekens(r28, 6, 25));
        qsizetype cijfers = 0;
        while (cijfers < nummerTekst.size() && nummerTekst.at(cijfers).unicode() >= '0'
               && nummerTekst.at(cijfers).unicode() <= '9')
            ++cijfers;
        const qint64 afschriftnummer = VeiligStrToInt(nummerTekst.left(cijfers));

        // Balances: ":60F:C110522EUR3236,28"; the amount runs to its end.
        const auto soort = [this](int p) {
            return Tekens(m_regels[p], 4, 4) == u"M" ? Saldosoort::Tussen : Saldosoort::Definitief;
        };
        const auto saldo = [this](int p, QDate *datum, QString *valuta) {
            const QString &r = m_regels[p];
            const QChar dc = r.size() >= 6 ? r.at(5) : QChar();
            if (dc != u'D' && dc != u'C')
                m_bestand.weiger(p, QStringLiteral("het saldo heeft geen D of C"));
            *datum = m_bestand.jjmmdd(QStringView(r).mid(6, 6), p);
            if (valuta)
                *valuta = Tekens(r, 13, 15);
            qsizetype eind = 15;
            while (eind < r.size() && (r.at(eind).isDigit() || r.at(eind) == u',' || r.at(eind) == u'.'))
                ++eind;
            const Currency bedrag = m_bestand.mt940Bedrag(QStringView(r).mid(15, eind - 15), p);
            return dc == u'D' ? -bedrag : bedrag;
        };
        QDate datumVorig;
        QDate afschriftdatum;
        QString valuta;
        const Currency beginsaldo = saldo(a.p60, &datumVorig, &valuta);
        const Currency eindsaldo = saldo(a.p62, &afschriftdatum, nullptr);

        InleesVerslag::Afschrift verslag{rekeningnummer, rekeningTekst, afschriftdatum, nummerTekst, 0};
        if (a.p62 <= a.p60 + 1) {
            m_verslag.zonderRegels << verslag;
            continue;
        }
        if (!BruikbareRekening(rekeningnummer) || teLang) {
            verslag.rekeningnummer = 0;
            m_verslag.zonderRekening << verslag;
            continue;
        }
        MutatiesBepalen(a.p60 + 1, a.p62 - 1);
        m_mutatieRegels.clear();
        m_mutatieRegels.reserve(m_mutaties.size());
        for (size_t k = 0; k < m_mutaties.size(); ++k)
            MutatieToevoegen(int(k) + 1, m_mutaties[k].p61, m_mutaties[k].laatste, iban, afschriftdatum, rekeningnummer);
        const AfschriftKop kop{afschriftnummer, nummerTekst,    beginsaldo,     eindsaldo,      iban,        rekeningTekst,
                               valuta,          datumVorig,     afschriftdatum, rekeningnummer, soort(a.p60), soort(a.p62)};
        m_opslag.alsOpgeslagen(m_mutatieRegels);
        const QString dag = dagVan(a);
        // A page written twice is one, also inside an export or right after it: only on a day
        // the file holds more than one statement of.
        std::optional<VervolgAfschrift> ervoor;
        if (perDag.value(dag) >= 2) {
            VervolgAfschrift dit = m_opslag.mt940Afschrift(kop, m_mutatieRegels);
            if (const auto l = laatste.constFind(dag); l != laatste.cend())
                ervoor = *l;
            if (ervoor && *ervoor == dit) {
                tweeKeer(dit, &*ervoor, kop, m_mutatieRegels);
                continue;
            }
            laatste.insert(dag, std::move(dit));
        }
        if (const auto wacht = open.find(dag); wacht != open.end()) {
            Pagina &vorige = wacht->back();
            if (kop.beginsoort == Saldosoort::Tussen && kop.beginsaldo == vorige.kop.eindsaldo && teltOp(kop, m_mutatieRegels)) {
                wacht->push_back({kop, std::move(m_mutatieRegels), std::move(ervoor)});
                if (kop.eindsoort == Saldosoort::Definitief)
                    paginasSamen(dag);
                continue;
            }
            paginasLos(dag);
        }
        if (perDag.value(dag) >= 2 && kop.beginsoort == Saldosoort::Definitief && kop.eindsoort == Saldosoort::Tussen
            && teltOp(kop, m_mutatieRegels)) {
            open[dag].push_back({kop, std::move(m_mutatieRegels), std::move(ervoor)});
            openVolgorde << dag;
            continue;
        }
        opslaan(kop, m_mutatieRegels, dag, ervoor ? &*ervoor : nullptr);
    }
    while (!openVolgorde.isEmpty())
        paginasLos(openVolgorde.front());
    // A statement that differed may continue the stored one once a later statement of
    // the file has: the page before the first one read comes before it in the file. So
    // the file read again changes nothing.
    for (bool verder = true; verder;) {
        verder = false;
        for (auto it = uitgesteld.begin(); it != uitgesteld.end();) {
            if (!m_opslag.afschriftOpslaan(it->kop, it->regels, it->afschrift ? &*it->afschrift : nullptr, AfschriftOpslag::Poging::Opnieuw)
                     .uitgesteld) {
                it = uitgesteld.erase(it);
                verder = true;
            } else {
                ++it;
            }
        }
    }
    for (const Uitgesteld &u : uitgesteld)
        m_opslag.afschriftOpslaan(u.kop, u.regels, u.afschrift ? &*u.afschrift : nullptr, AfschriftOpslag::Poging::Laatste);
}

void Mt940Inlezen::MutatiesBepalen(int eerste, int laatste)
{
    m_mutaties.clear();
    for (int p = eerste; p <= laatste; ++p) {
        if (!m_regels[p].startsWith(QLatin1String(":61:")))
            continue;
        if (!m_mutaties.empty())
            m_mutaties.back().laatste = p - 1;
        m_mutaties.push_back({p, laatste});
    }
}

void Mt940Inlezen::MutatieToevoegen(int regelnummer, int positie61, int laatstePositie, const QString &iban,
                                    const QDate &afschriftdatum, qint64 rekeningnummer)
{
    const QString &l = m_regels[positie61];
    AfschriftRegel r;
    r.Rekeningnummer = rekeningnummer;
    r.Afschriftdatum = afschriftdatum;
    r.Regelnummer = regelnummer;
    r.bestandsregel = m_bestand.bestandsregel(positie61);
    r.IBAN = iban;
    r.Valutadatum = m_bestand.jjmmdd(QStringView(l).mid(4, 6), positie61);

    qsizetype markering = -1;
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (l.at(i) == u'D' || l.at(i) == u'C') {
            markering = i;
            break;
        }
    }
    if (markering < 0)
        m_bestand.weiger(positie61, QStringLiteral("de mutatie heeft geen D of C"));
    r.DebetCredit = l.at(markering);
    qsizetype eind = markering + 1;
    while (eind < l.size() && (l.at(eind).isDigit() || l.at(eind) == u',' || l.at(eind) == u'.'))
        ++eind;
    r.Bedrag = m_bestand.mt940Bedrag(QStringView(l).mid(markering + 1, eind - markering - 1), positie61);
    r.Transactietype = TrimSpaties(QStringView(l).mid(eind, 4).toString());

    const OmschrijvingVelden v = OmschrijvingOntleden(m_mt940, positie61 + 1, laatstePositie, r.Transactietype);
    if (m_bankcode == 2 && !m_mt940.gestructureerd) {
        // The older Rabobank layout has the counter account on the ":61:" line itself.
        const QChar c31 = l.size() >= 31 ? l.at(30) : QChar();
        if (c31 == u'P')
            r.Tegenrekening = GetalVanTekst(Tekens(l, 32, 40).remove(u'.'));
        else if (c31.isDigit())
            r.Tegenrekening = GetalVanTekst(TrimSpaties(Tekens(l, 31, 40)));
        r.TegenrekeningTekst = TrimSpaties(Tekens(l, 31, 46));
        r.TegenrekeningNaam = TrimSpaties(Tekens(l, 47, 80));
    } else {
        r.Tegenrekening = v.Tegenrekening;
        r.TegenrekeningTekst = v.TegenrekeningTekst;
        r.TegenrekeningNaam = v.TegenrekeningNaam;
        r.TegenrekeningIBAN = v.TegenrekeningIBAN;
    }
    for (int i = 0; i < 6; ++i)
        r.Omschrijving[i] = v.Omschrijving[i];
    r.Betalingskenmerk = v.Betalingskenmerk;
    m_mutatieRegels.push_back(std::move(r));
}

// ---- csv and asc ----

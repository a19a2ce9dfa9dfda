/*
 * Builds the reminder letter as a RapportLayout in code. Small helpers make label, field, sum and
 * line elements, and AanmaningBriefLayout places them in three bands: the header and footer of one
 * group per debtor, and a detail band with one row per invoice. Every field reads from
 * BronDebAanm, while label texts embed placeholders from BronControlebestand and BronAanmVar.
 * Positions are millimetres inside the margins. The index of the visible address window follows
 * the order of VensterPosities.
 */
#include "reports/AanmaningBrief.h"

#include "reports/DataPrintenDebiteuren.h"

namespace {

LayoutElement tekst(double x, double y, double b, double h, const QString &t)
{
    LayoutElement e;
    e.soort = LayoutElement::Soort::Label;
    e.rect = QRectF(x, y, b, h);
    e.tekst = t;
    return e;
}

// A field bound to a column of BronDebAanm. Amounts and whole numbers align right, so their digits
// line up under the right-aligned column titles.
LayoutElement veld(double x, double y, double b, double h, const QString &v, Formaat::Soort formaat = Formaat::Soort::Standaard)
{
    LayoutElement e;
    e.soort = LayoutElement::Soort::Veld;
    e.rect = QRectF(x, y, b, h);
    e.bron = BronDebAanm;
    e.veld = v;
    e.formaat.soort = formaat;
    if (formaat == Formaat::Soort::Bedrag || formaat == Formaat::Soort::Geheel)
        e.uitlijning = Uitlijning::Rechts;
    return e;
}

// The same column as a bold total. It starts as an amount field and only then becomes a Som, so it
// keeps the right alignment that veld gives amounts.
LayoutElement som(double x, double y, double b, double h, const QString &v)
{
    LayoutElement e = veld(x, y, b, h, v, Formaat::Soort::Bedrag);
    e.soort = LayoutElement::Soort::Som;
    e.vet = true;
    return e;
}

// A horizontal line is a rect of zero height from x1 to x2; lijn(55, 1, 149) is 94 mm wide.
LayoutElement lijn(double x1, double y, double x2)
{
    LayoutElement e;
    e.soort = LayoutElement::Soort::Lijn;
    e.rect = QRectF(x1, y, x2 - x1, 0);
    return e;
}

} // namespace

const QStringList &VensterPosities()
{
    static const QStringList posities{QStringLiteral("Linksboven (45 mm)"), QStringLiteral("Linksboven (70 mm)"),
                                      QStringLiteral("Rechtsboven (45 mm)"), QStringLiteral("Rechtsboven (70 mm)")};
    return posities;
}

RapportLayout AanmaningBriefLayout(int vensterpositie)
{
    RapportLayout l;
    l.titel = QStringLiteral("Aanmaning");
    l.bron = BronDebAanm;
    l.marges = Marges{25, 10, 10, 16};

    LayoutGroep debiteur;
    debiteur.veld = QStringLiteral("Debiteurennummer");
    // Groups follow Debiteurennummer, and each one starts a page, which gives one letter per
    // debtor.
    debiteur.nieuwePagina = true;
    LayoutBand &kop = debiteur.kop;
    kop.hoogte = 128;
    // The band starts at the top margin of 10 mm: 35 and 60 mm down are 45 and 70 mm
    // from the paper's edge.
    for (int v = 0; v < 4; ++v) {
        // Windows 0 and 1 sit at the margin and 2 and 3 at 90 mm; even indexes sit 35 mm down and
        // odd ones 60 mm. So v = 3 lands at the right, 70 mm from the paper's edge, matching the
        // fourth name in VensterPosities.
        const double x = v < 2 ? 0 : 90;
        const double y = v % 2 == 0 ? 35 : 60;
        const QString naam = QStringLiteral("Venster%1").arg(v + 1);
        const QList<LayoutElement> blok{
            veld(x, y, 80, 5, QStringLiteral("calcNaam")), veld(x, y + 5, 80, 5, QStringLiteral("Adres")),
            tekst(x, y + 10, 80, 5, QStringLiteral("{%1.Postcode}  {%1.Plaats}").arg(BronDebAanm))};
        // Parallel to blok: element i gets the suffix delen[i], giving names such as
        // Venster3Adres.
        const QStringList delen{QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Plaats")};
        for (int i = 0; i < blok.size(); ++i) {
            LayoutElement e = blok.at(i);
            e.naam = naam + delen.at(i);
            // All four blocks stay in the layout and only the chosen one is visible; an index
            // outside 0..3 hides every block.
            e.zichtbaar = v == vensterpositie;
            kop.elementen.append(e);
        }
    }
    kop.elementen.append(tekst(0, 90, 175, 5,
                               QStringLiteral("{%1.Licentieplaats}, {%2.DatumAanmaning}").arg(BronControlebestand, BronAanmVar)));
    kop.elementen.append(tekst(0, 100, 40, 5, QStringLiteral("L.S.,")));
    LayoutElement zin = tekst(0, 108, 175, 5,
                              QStringLiteral("Volgens onze administratie die bijgewerkt is tot {%1.DatumAdministratie} zijn de "
                                             "volgende nota's nog niet aan ons voldaan:")
                                  .arg(BronAanmVar));
    zin.rekbaar = true;
    kop.elementen.append(zin);
    const struct {
        const char *titel;
        double x;
        double b;
        Uitlijning u;
    } titels[] = {{"Factuur", 0, 20, Uitlijning::Rechts},
                  {"Datum", 25, 22, Uitlijning::Links},
                  {"Bedrag", 55, 28, Uitlijning::Rechts},
                  {"Betaald", 88, 28, Uitlijning::Rechts},
                  {"Saldo", 121, 28, Uitlijning::Rechts}};
    for (const auto &t : titels) {
        LayoutElement e = tekst(t.x, 120, t.b, 5, QString::fromUtf8(t.titel));
        e.uitlijning = t.u;
        e.vet = true;
        kop.elementen.append(e);
    }
    kop.elementen.append(lijn(0, 126, 155));

    LayoutBand &voet = debiteur.voet;
    voet.hoogte = 34;
    // The total line runs from 55 to 149, so it underlines only the three amount columns. The sums
    // below it repeat those columns' x and widths.
    voet.elementen = {lijn(55, 1, 149),
                      tekst(0, 2, 40, 5, QStringLiteral("Totaal:")),
                      som(55, 2, 28, 5, QStringLiteral("Bedrag")),
                      som(88, 2, 28, 5, QStringLiteral("Betaald")),
                      som(121, 2, 28, 5, QStringLiteral("Saldo")),
                      tekst(0, 12, 175, 5, QStringLiteral("De facturen met een * zijn reeds eerder aangemaand.")),
                      tekst(0, 19, 175, 5, QStringLiteral("Wij verzoeken u het openstaande bedrag per omgaande te voldoen.")),
                      tekst(0, 26, 175, 5,
                            QStringLiteral("Indien dit schrijven uw betaling gekruist heeft, verzoeken wij u dit als niet "
                                           "verzonden te beschouwen."))};
    voet.elementen.last().rekbaar = true;
    l.groepen.append(debiteur);

    l.detail.hoogte = 5;
    // Each invoice takes one 5 mm row. The last 5 mm column at 152 prints calcEerderAangemaand,
    // the mark that the footer's first sentence explains.
    l.detail.elementen = {veld(0, 0, 20, 5, QStringLiteral("Factuur"), Formaat::Soort::Geheel),
                          veld(25, 0, 22, 5, QStringLiteral("Factuurdatum"), Formaat::Soort::Datum),
                          veld(55, 0, 28, 5, QStringLiteral("Bedrag"), Formaat::Soort::Bedrag),
                          veld(88, 0, 28, 5, QStringLiteral("Betaald"), Formaat::Soort::Bedrag),
                          veld(121, 0, 28, 5, QStringLiteral("Saldo"), Formaat::Soort::Bedrag),
                          veld(152, 0, 5, 5, QStringLiteral("calcEerderAangemaand"))};
    return l;
}

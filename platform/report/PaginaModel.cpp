/*
 * Reads a laid-out page model back as text for tests and checks. rijenVan groups a page's
 * non-empty text elements into rows by their top edge and orders each row left to right;
 * tekstRijen, paginaTeksten and tekstDump all walk those rows top to bottom. volledigeDump instead
 * lists every element, lines and frames included, in stored order with two-decimal numbers, so a
 * layout can be compared exactly.
 */
#include "platform/report/PaginaModel.h"

#include <QtMath>
#include <algorithm>
#include <map>

namespace {

// Texts sharing a top (to a hundredth of a millimetre) form one printed row.
using Rijen = std::map<qint64, QList<const PaginaElement *>>;

// The key is the top in hundredths of a millimetre: tops of 29.996 and 30.004 both round to 3000
// and share a row, 30.006 gives 3001 and a row of its own; the map keeps rows in rising order, and
// stable_sort keeps stored order for texts with the same left edge.
Rijen rijenVan(const Pagina &pagina)
{
    Rijen rijen;
    for (const PaginaElement &e : pagina.elementen) {
        if (e.soort == PaginaElement::Soort::Tekst && !e.tekst.isEmpty())
            rijen[qRound64(e.rect.top() * 100.0)].append(&e);
    }
    for (auto &[y, rij] : rijen) {
        std::stable_sort(rij.begin(), rij.end(),
                         [](const PaginaElement *a, const PaginaElement *b) { return a->rect.left() < b->rect.left(); });
    }
    return rijen;
}

// Fixed notation with two decimals, so a dump is independent of float noise below a hundredth of a
// millimetre.
QString getal(double waarde)
{
    return QString::number(waarde, 'f', 2);
}

QChar uitlijningLetter(Uitlijning u)
{
    switch (u) {
    case Uitlijning::Rechts:
        return u'R';
    case Uitlijning::Midden:
        return u'M';
    case Uitlijning::Links:
        break;
    }
    return u'L';
}

} // namespace

QList<QList<PaginaElement>> PaginaModel::tekstRijen(int pagina) const
{
    QList<QList<PaginaElement>> uit;
    // A page outside the model gives an empty result instead of throwing; the same holds in
    // paginaTeksten.
    if (pagina < 0 || pagina >= paginas.size())
        return uit;
    for (const auto &[y, rij] : rijenVan(paginas.at(pagina))) {
        QList<PaginaElement> r;
        // Copies the elements, because the pointers from rijenVan point into the page they were
        // read from.
        for (const PaginaElement *e : rij)
            r.append(*e);
        uit.append(r);
    }
    return uit;
}

QStringList PaginaModel::paginaTeksten(int pagina) const
{
    QStringList teksten;
    if (pagina < 0 || pagina >= paginas.size())
        return teksten;
    for (const auto &[y, rij] : rijenVan(paginas.at(pagina))) {
        for (const PaginaElement *e : rij)
            teksten.append(e->tekst);
    }
    return teksten;
}

QString PaginaModel::tekstDump() const
{
    QString uit;
    for (int p = 0; p < paginas.size(); ++p) {
        // Pages are numbered from 1 in the header although the methods take 0-based indexes.
        uit += QStringLiteral("--- Pagina %1 ---\n").arg(p + 1);
        for (const auto &[y, rij] : rijenVan(paginas.at(p))) {
            QStringList delen;
            for (const PaginaElement *e : rij)
                delen.append(e->tekst);
            uit += delen.join(QStringLiteral(" | ")) + u'\n';
        }
    }
    return uit;
}

QString PaginaModel::volledigeDump() const
{
    // For an A4 report the first line reads "papier 210.00x297.00 'title'"; a line from (20,28) to
    // (200,28) then shows as "p1 x=20.00 y=28.00 w=180.00 h=0.00 lijn 0.20".
    QString uit = QStringLiteral("papier %1x%2 '%3'\n").arg(getal(papier.width()), getal(papier.height()), titel);
    for (int p = 0; p < paginas.size(); ++p) {
        for (const PaginaElement &e : paginas.at(p).elementen) {
            const QString plaats = QStringLiteral("p%1 x=%2 y=%3 w=%4 h=%5")
                                       .arg(p + 1)
                                       .arg(getal(e.rect.left()), getal(e.rect.top()), getal(e.rect.width()),
                                            getal(e.rect.height()));
            switch (e.soort) {
            case PaginaElement::Soort::Tekst:
                uit += QStringLiteral("%1 %2 %3 %4%5 '%6'\n")
                           .arg(plaats, QString(uitlijningLetter(e.uitlijning)), e.lettertype, getal(e.punten),
                                e.vet ? QStringLiteral(" vet") : QString(), e.tekst);
                break;
            case PaginaElement::Soort::Lijn:
                uit += QStringLiteral("%1 lijn %2\n").arg(plaats, getal(e.lijndikte));
                break;
            case PaginaElement::Soort::Kader:
                uit += QStringLiteral("%1 kader %2\n").arg(plaats, getal(e.lijndikte));
                break;
            }
        }
    }
    return uit;
}

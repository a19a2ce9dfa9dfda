/*
 * A read-only list of batches. vul rebuilds the rows from Journaalbestand records, and
 * huidigBestand parses the current row's cell texts back into one. F3, a double click or Shift+F10
 * become the kiezen and verwijderen signals for the owning tab. The grid hides itself when emptied
 * and shows only once it holds at least one batch.
 */
#include "journal/ui/JournaalRaster.h"

#include "platform/db/NlFormaat.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

JournaalRaster::JournaalRaster(QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("StringGridJrn"));
    setColumnCount(5);
    setHorizontalHeaderLabels({QStringLiteral("Dagboek"), QStringLiteral("Naam"), QStringLiteral("Periode"),
                               QStringLiteral("Boekingsdatum"), QStringLiteral("Aantal regels")});
    // The widths of old, but never narrower than the heading: a font larger than
    // the one they were measured in would cut "Boekingsdatum" to "oekingsdatu".
    const int breedtes[] = {60, 475, 60, 82, 70};
    for (int k = 0; k < 5; ++k)
        setColumnWidth(k, std::max(breedtes[k], horizontalHeader()->sectionSizeHint(k)));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { Q_EMIT kiezen(); });
    hide();
}

void JournaalRaster::leegmaken()
{
    hide();
    clearContents();
    setRowCount(0);
}

void JournaalRaster::vul(const std::vector<Journaalbestand> &bestanden)
{
    // leegmaken hides the grid first, so an empty list leaves it hidden.
    leegmaken();
    setRowCount(int(bestanden.size()));
    int r = 0;
    for (const Journaalbestand &b : bestanden) {
        const QStringList cellen{QString::number(b.Dagboek), b.Dagboeknaam, QString::number(b.Periode),
                                 DatumNaarTekst(b.Boekingsdatum), QString::number(b.AantalRegels)};
        for (int k = 0; k < cellen.size(); ++k) {
            auto *cel = new QTableWidgetItem(cellen[k]);
            // Column 1, the name, stays left-aligned; the numbers and the date are right-aligned.
            if (k != 1)
                cel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, k, cel);
        }
        ++r;
    }
    if (!bestanden.empty()) {
        // The first row is made current so that F3 and huidigBestand act on a batch without a
        // click.
        setCurrentCell(0, 0);
        show();
    }
}

std::optional<Journaalbestand> JournaalRaster::huidigBestand() const
{
    const int r = currentRow();
    if (r < 0 || r >= rowCount())
        return std::nullopt;
    // A cell with no item reads as empty text, which then fails to convert.
    const auto cel = [this, r](int k) { return item(r, k) ? item(r, k)->text() : QString(); };
    bool okDagboek = false, okPeriode = false, okAantal = false;
    Journaalbestand b;
    b.Dagboek = cel(0).toInt(&okDagboek);
    b.Dagboeknaam = cel(1);
    b.Periode = cel(2).toInt(&okPeriode);
    const std::optional<QDate> datum = TekstNaarDatum(cel(3));
    b.AantalRegels = cel(4).toInt(&okAantal);
    // Any cell that fails to convert gives nullopt instead of a half-filled batch. That covers a
    // missing row, empty text and a date TekstNaarDatum rejects.
    if (!okDagboek || !okPeriode || !okAantal || !datum)
        return std::nullopt;
    b.Boekingsdatum = *datum;
    return b;
}

void JournaalRaster::keyPressEvent(QKeyEvent *event)
{
    // Only Shift, Ctrl and Alt count; other modifier bits, such as the keypad flag, are masked
    // out.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_F3 && mods == Qt::NoModifier) {
        event->accept();
        Q_EMIT kiezen();
        return;
    }
    if (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) {
        event->accept();
        Q_EMIT verwijderen();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

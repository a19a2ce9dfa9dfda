/*
 * Builds a search dialog that keeps two combo boxes in step: the visible one holds the names shown
 * and the hidden one holds the column names at the same indices. zoekOpnieuw lets a callback fill
 * a fresh Query and swaps it in as QueryZoeken. It deletes the old query together with the grid's
 * old selection model. resultaatTonen then sizes or hides the grid's columns. Closing the dialog
 * closes QueryZoeken.
 */
#include "common/ui/FrmZoeken.h"

#include "platform/db/Query.h"
#include "platform/widgets/DBRaster.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

TFrmZoeken::TFrmZoeken(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zoeken op willekeurig veld"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    ComboBoxVeld = new QComboBox(this);
    ComboBoxVeldNaam = new QComboBox(this);
    ComboBoxVeldNaam->hide();
    EditWaarde = new QLineEdit(this);
    form->addRow(QStringLiteral("Veld:"), ComboBoxVeld);
    form->addRow(QStringLiteral("Waarde:"), EditWaarde);
    hoofd->addLayout(form);
    ButtonZoeken = new QPushButton(QStringLiteral("&Zoeken"), this);
    ButtonZoeken->setDefault(true);
    hoofd->addWidget(ButtonZoeken, 0, Qt::AlignRight);
    InhoudLayout = new QVBoxLayout;
    hoofd->addLayout(InhoudLayout);
    QueryZoeken = new Query(this);
    DBGrid = new DBRaster(this);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->hide();
    hoofd->addWidget(DBGrid, 1);
    // Keeps the hidden combo on the same index as the visible one.
    connect(ComboBoxVeld, &QComboBox::currentIndexChanged, ComboBoxVeldNaam, &QComboBox::setCurrentIndex);
    connect(ButtonZoeken, &QPushButton::clicked, this, [this] { ButtonZoekenClick(); });
}

TFrmZoeken::~TFrmZoeken() = default;

void TFrmZoeken::voegVeldToe(const QString &getoond, const QString &kolom)
{
    // The column goes in first: adding the first shown name makes the visible combo current at 0,
    // and the connection then selects index 0 of the hidden combo, which must already exist.
    ComboBoxVeldNaam->addItem(kolom);
    ComboBoxVeld->addItem(getoond);
}

QString TFrmZoeken::gekozenKolom() const
{
    // With no fields, currentIndex is -1 and the result is an empty string.
    return ComboBoxVeldNaam->itemText(ComboBoxVeld->currentIndex());
}

namespace {

// The widths were set for a smaller font: a column is never narrower than its heading.
int kopBreedte(const QTableView *raster, int kolom)
{
    const QHeaderView *kop = raster->horizontalHeader();
    const QString tekst = raster->model()->headerData(kolom, Qt::Horizontal).toString();
    // The width is the heading text's width plus the header's margin on both sides and 2 pixels.
    return kop->fontMetrics().horizontalAdvance(tekst) + 2 * kop->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kop) + 2;
}

} // namespace

void TFrmZoeken::resultaatTonen(Query *resultaat, const std::vector<int> &breedtes)
{
    // Setting the same model again would reset the view, so it is set only when it differs.
    if (DBGrid->model() != resultaat)
        DBGrid->setModel(resultaat);
    // Example: widths {80, 0} on a query with 4 fields give column 0 at least 80 pixels and at
    // least the heading's width, column 1 as wide as its contents, and columns 2 and 3 hidden.
    for (int k = 0; k < resultaat->veldAantal(); ++k) {
        const bool getoond = k < int(breedtes.size());
        DBGrid->setColumnHidden(k, !getoond);
        if (!getoond)
            continue;
        if (breedtes[size_t(k)] > 0)
            DBGrid->setColumnWidth(k, std::max(breedtes[size_t(k)], kopBreedte(DBGrid, k)));
        else
            DBGrid->resizeColumnToContents(k);
    }
    DBGrid->show();
}

bool TFrmZoeken::zoekOpnieuw(const std::function<bool(Query &nieuw)> &zoeken)
{
    // A value of only spaces counts as empty. The grid is then hidden and the old result closed.
    if (EditWaarde->text().trimmed().isEmpty()) {
        DBGrid->hide();
        QueryZoeken->close();
        return false;
    }
    auto nieuw = std::make_unique<Query>(this);
    // On failure the new query is deleted when the function returns, and the old result stays
    // shown.
    if (!zoeken(*nieuw))
        return false;
    // QueryZoeken now owns the new query, and the old one is deleted when the function ends.
    const std::unique_ptr<Query> oud(std::exchange(QueryZoeken, nieuw.release()));
    // The view lets go of the old result before it goes.
    const std::unique_ptr<QItemSelectionModel> selectie(DBGrid->model() == oud.get() ? DBGrid->selectionModel() : nullptr);
    DBGrid->setModel(QueryZoeken);
    return true;
}

void TFrmZoeken::done(int resultaat)
{
    // The result is closed before the dialog finishes, whatever the result code.
    QueryZoeken->close();
    QDialog::done(resultaat);
}

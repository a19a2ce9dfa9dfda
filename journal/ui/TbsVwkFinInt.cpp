/*
 * Builds the financial integration tab. A button reads FinancieleIntegratieLijst into a read-only
 * two-column table of period and line count. A double click or a plain F3 on a row runs
 * SalarisIntegratieVerwerken for that row's period, then lists again. The table stays hidden until
 * a listing has rows. The period is read back from the cell text, so the table's text is the only
 * thing carried from listing to processing.
 */
#include "journal/ui/TbsVwkFinInt.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "journal/SalarisIntegratie.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TTbsVwkFinInt::TTbsVwkFinInt(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *knoppen = new QHBoxLayout;
    SpdOpen = new QToolButton(this);
    SpdOpen->setObjectName(QStringLiteral("SpdOpen"));
    SpdOpen->setText(QStringLiteral("Opzoeken niet-verwerkte gegevens"));
    SpdOpen->setToolTip(QStringLiteral("Opzoeken niet-verwerkte gegevens"));
    SpdOpen->setToolButtonStyle(Qt::ToolButtonTextOnly);
    knoppen->addWidget(SpdOpen);
    knoppen->addStretch();
    hoofd->addLayout(knoppen);

    StringGridFin = new QTableWidget(this);
    StringGridFin->setObjectName(QStringLiteral("StringGridFin"));
    StringGridFin->setColumnCount(2);
    StringGridFin->setHorizontalHeaderLabels({QStringLiteral("Periode"), QStringLiteral("Aantal regels")});
    StringGridFin->setColumnWidth(0, 60);
    StringGridFin->setColumnWidth(1, 70);
    StringGridFin->verticalHeader()->hide();
    StringGridFin->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridFin->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridFin->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tab filters the grid's events so that F3 can act as a double click.
    StringGridFin->installEventFilter(this);
    // Stays hidden until SpdOpenClick finds at least one row.
    StringGridFin->hide();
    hoofd->addWidget(StringGridFin, 1);
    hoofd->addStretch();

    connect(SpdOpen, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdOpenClick(); }); });
    connect(StringGridFin, &QTableWidget::cellDoubleClicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { StringGridFinDblClick(); }); });
}

bool TTbsVwkFinInt::eventFilter(QObject *object, QEvent *event)
{
    if (object == StringGridFin && event->type() == QEvent::KeyPress) {
        auto *toets = static_cast<QKeyEvent *>(event);
        // Only F3 with no modifier counts, so Shift+F3 and the like go on to the base filter.
        // Returning true consumes the key, so the grid does not handle it as well.
        if (toets->key() == Qt::Key_F3 && toets->modifiers() == Qt::NoModifier) {
            UitvoerenMetAfhandeling(this, [this] { StringGridFinDblClick(); });
            return true;
        }
    }
    return TTabSheetForm::eventFilter(object, event);
}

void TTbsVwkFinInt::SpdOpenClick()
{
    // The list shown stays until the new one is read: also during a wait for another
    // workstation, and after a wait or a read that failed.
    TabellenVernieuwen();
    const std::vector<SalarisPeriode> lijst = FinancieleIntegratieLijst();
    // Old rows are removed only after the list has been read. When the list is empty, the table is
    // hidden again besides being cleared.
    StringGridFin->clearContents();
    StringGridFin->setRowCount(0);
    if (lijst.empty()) {
        StringGridFin->hide();
        ToonMelding(QStringLiteral("Er zijn geen financiële integraties (meer) te verwerken"));
        return;
    }
    // One row per period. For example, periods 3 and 4 with 12 and 7 lines give the rows "3 | 12"
    // and "4 | 7", right-aligned.
    StringGridFin->setRowCount(int(lijst.size()));
    for (int r = 0; r < int(lijst.size()); ++r) {
        const SalarisPeriode &p = lijst[size_t(r)];
        int k = 0;
        // k runs 0 then 1, so Periode goes to column 0 and AantalRegels to column 1.
        for (int waarde : {p.Periode, p.AantalRegels}) {
            auto *cel = new QTableWidgetItem(QString::number(waarde));
            cel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGridFin->setItem(r, k++, cel);
        }
    }
    // The first row is made current, so F3 works at once without a click.
    StringGridFin->setCurrentCell(0, 0);
    StringGridFin->show();
}

void TTbsVwkFinInt::StringGridFinDblClick()
{
    const int r = StringGridFin->currentRow();
    // With no current row, or a row missing a cell, nothing happens.
    if (r < 0 || r >= StringGridFin->rowCount() || !StringGridFin->item(r, 0) || !StringGridFin->item(r, 1))
        return;
    bool okPeriode = false, okAantal = false;
    const int periode = StringGridFin->item(r, 0)->text().toInt(&okPeriode);
    // The line count is parsed only to check that the cell holds a number; its value is not used.
    StringGridFin->item(r, 1)->text().toInt(&okAantal);
    // Text that is not a number, or period 0, leaves the row unprocessed.
    if (!okPeriode || !okAantal || periode == 0)
        return;
    SalarisIntegratie integratie;
    integratie.SalarisIntegratieVerwerken(periode);
    // Lists again after the integration, so the table shows what is still open.
    SpdOpenClick();
}

/*
 * Builds a picker dialog: a search label and edit above a read-only grid that selects one row at a
 * time, with "S&electeren", "&Sluiten" and a status bar below. setDataset shows a Dataset in the
 * grid and keeps the dataset's current row and the grid's current row equal in both directions.
 * The button, a double click and Return or Enter in the grid all go to SelecterenClick, which
 * accepts only while a row is current. Typing in the search edit goes to the EditZoekenChange hook
 * that descendants override.
 */
#include "common/ui/FrmSelectie.h"

#include "platform/db/Dataset.h"
#include "platform/widgets/DBRaster.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFrmSelectie::TFrmSelectie(QWidget *parent) : QDialog(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    LabelZoekTekst = new QLabel(this);
    EditZoeken = new QLineEdit(this);
    // The label's mnemonic moves focus to the search edit.
    LabelZoekTekst->setBuddy(EditZoeken);
    hoofd->addWidget(LabelZoekTekst);
    hoofd->addWidget(EditZoeken);
    DBGrid = new DBRaster(this);
    // Return in the grid is taken by eventFilter as selecting, not as a move to the next column.
    DBGrid->setEnterNaarVolgendeKolom(false);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->hide();
    // Needed so eventFilter sees the grid's key presses.
    DBGrid->installEventFilter(this);
    hoofd->addWidget(DBGrid, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonSelecteren = new QPushButton(QStringLiteral("S&electeren"), this);
    ButtonSelecteren->setToolTip(QStringLiteral("Hiermee selecteert u een record"));
    // As the default button it also answers Return typed in the search edit.
    ButtonSelecteren->setDefault(true);
    ButtonSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    ButtonSluiten->setToolTip(QStringLiteral("Hiermee sluit u het formulier"));
    knoppen->addWidget(ButtonSelecteren);
    knoppen->addWidget(ButtonSluiten);
    hoofd->addLayout(knoppen);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    hoofd->addWidget(StatusBar);
    resize(560, 420);

    connect(ButtonSelecteren, &QPushButton::clicked, this, [this] { SelecterenClick(); });
    connect(ButtonSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] { SelecterenClick(); });
    connect(EditZoeken, &QLineEdit::textChanged, this, [this](const QString &t) { EditZoekenChange(t); });
}

void TFrmSelectie::setDataset(Dataset *dataset)
{
    m_dataset = dataset;
    // A null dataset only empties the grid; no row coupling is made.
    DBGrid->setModel(dataset);
    if (!dataset)
        return;
    // The row checks stop the two couplings from echoing each other, and a negative row (no
    // current record) leaves the grid where it is.
    const auto volg = [this](int rij) {
        if (rij >= 0 && DBGrid->currentIndex().row() != rij)
            DBGrid->setCurrentIndex(m_dataset->index(rij, 0));
    };
    connect(dataset, &Dataset::huidigeRijGewijzigd, DBGrid, volg);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && m_dataset->rij() != i.row())
            m_dataset->gaNaar(i.row());
    });
    // The grid starts on the row the dataset already has.
    volg(dataset->rij());
}

void TFrmSelectie::SelecterenClick()
{
    // A row must be shown and current.
    if (m_dataset && m_dataset->rij() >= 0 && DBGrid->currentIndex().isValid())
        accept();
}

void TFrmSelectie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The cursor goes to the end of the edit without a selection, so typing adds to the search
    // text instead of replacing it.
    EditZoeken->setFocus();
    EditZoeken->deselect();
    EditZoeken->setCursorPosition(EditZoeken->text().size());
}

bool TFrmSelectie::eventFilter(QObject *object, QEvent *event)
{
    if (object == DBGrid && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Both the main Return and the keypad Enter select; returning true keeps the grid from
        // handling the key as well.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            SelecterenClick();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

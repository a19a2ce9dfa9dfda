/*
 * Shows GrootboekOverzichtRegels in a read-only table: number in column 0, name in column 1, then
 * amounts, and an optional notes column. vul copies the lines and makes one item per cell. zoek
 * moves to a row by number or by name. F3 and double click emit kiezen, while F4 to F6 emit toets
 * with the key. NotitiesDelegate colours non-empty notes cells yellow.
 */
#include "reports/ui/OverzichtRaster.h"

#include "common/StandFnk.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

// A notes cell with text on yellow; selected, its text in yellow.
class NotitiesDelegate : public QStyledItemDelegate {
public:
    NotitiesDelegate(OverzichtRaster *raster) : QStyledItemDelegate(raster), m_raster(raster) {}

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the notes column with text other than blanks is coloured.
        if (index.column() != m_raster->notitiesKolom() || option->text.trimmed().isEmpty())
            return;
        // A selected notes cell keeps the selection background with yellow text; otherwise the
        // cell gets a yellow background.
        if (option->state & QStyle::State_Selected)
            option->palette.setColor(QPalette::HighlightedText, Qt::yellow);
        else
            option->backgroundBrush = QBrush(Qt::yellow);
    }

private:
    OverzichtRaster *m_raster;
};

} // namespace

OverzichtRaster::OverzichtRaster(std::vector<Kolom> kolommen, QWidget *parent)
    : QTableWidget(parent), m_kolommen(std::move(kolommen))
{
    setColumnCount(int(m_kolommen.size()));
    QStringList titels;
    for (const Kolom &k : m_kolommen)
        titels << k.titel;
    setHorizontalHeaderLabels(titels);
    for (int c = 0; c < int(m_kolommen.size()); ++c) {
        setColumnWidth(c, m_kolommen[size_t(c)].breedte);
        horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new NotitiesDelegate(this));
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { Q_EMIT kiezen(); });
}

void OverzichtRaster::vul(const GrootboekOverzichtRegels &regels)
{
    // A copy of the lines is kept; the grid's existing items are cleared before new ones are made.
    m_regels = regels;
    clearContents();
    setRowCount(int(regels.size()));
    // Amount columns are all columns except number and name, and except notes when present: 7
    // columns with notes give 4. The loop is also capped at AantalBedragen.
    const int bedragen = int(m_kolommen.size()) - 2 - (m_notitiesKolom >= 0 ? 1 : 0);
    const auto cel = [this](int r, int c, const QString &tekst) {
        auto *item = new QTableWidgetItem(tekst);
        const bool links = m_kolommen[size_t(c)].links;
        // Each column's links flag chooses left or right alignment.
        item->setTextAlignment((links ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        setItem(r, c, item);
    };
    for (int r = 0; r < int(regels.size()); ++r) {
        const GrootboekOverzichtRegel &regel = regels[size_t(r)];
        cel(r, 0, regel.nummer);
        cel(r, 1, regel.naam);
        for (int i = 0; i < bedragen && i < GrootboekOverzichtRegel::AantalBedragen; ++i) {
            const std::optional<Currency> &b = regel.bedrag[size_t(i)];
            // A missing amount gives an empty cell; a present one is formatted by OverzichtBedrag
            // and trimmed.
            cel(r, 2 + i, b ? OverzichtBedrag(*b).trimmed() : QString());
        }
        if (m_notitiesKolom >= 0)
            cel(r, m_notitiesKolom, regel.notities);
    }
}

qint64 OverzichtRaster::huidigeRekening() const
{
    const int r = currentRow();
    // With no current row, or no item in column 0, the answer is 0.
    if (r < 0 || !item(r, 0))
        return 0;
    return VeiligStrToInt(item(r, 0)->text());
}

bool OverzichtRaster::zoek(const QString &tekst)
{
    if (tekst.isEmpty())
        return false;
    // A text that reads as a number above 0 finds the first row whose number is at least that
    // value, skipping blank numbers and numbers containing X. For example, "4000" over rows 1000,
    // 3999 and 4010 lands on 4010. Any other text is a case-insensitive substring search in the
    // name column.
    const int gezocht = VeiligStrToInt(tekst);
    for (int r = 0; r < rowCount(); ++r) {
        bool past = false;
        if (gezocht > 0) {
            const QString nummer = item(r, 0) ? item(r, 0)->text() : QString();
            past = !nummer.trimmed().isEmpty() && !nummer.contains(u'X') && VeiligStrToInt(nummer) >= gezocht;
        } else {
            const QString naam = item(r, 1) ? item(r, 1)->text() : QString();
            past = naam.toUpper().contains(tekst.toUpper());
        }
        if (past) {
            setCurrentCell(r, 0);
            scrollToItem(item(r, 0));
            return true;
        }
    }
    // Without a match the current row stays where it was.
    return false;
}

void OverzichtRaster::keyPressEvent(QKeyEvent *event)
{
    // F3 to F6 are accepted here and never reach QTableWidget; all other keys keep the table's
    // normal handling.
    switch (event->key()) {
    case Qt::Key_F3:
        event->accept();
        Q_EMIT kiezen();
        return;
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
        event->accept();
        Q_EMIT toets(event->key());
        return;
    default:
        QTableWidget::keyPressEvent(event);
    }
}

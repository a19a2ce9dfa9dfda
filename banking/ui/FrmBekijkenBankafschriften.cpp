/*
 * Shows one account's statements over a date range in a grid that reads the statements data
 * module's period query, and lets the user open a statement's lines or delete it. The constructor
 * opens the query with the account and dates, then rasterInstellen binds it to the grid. The
 * delegate asks MutatieSaldoAfwijkend for each row to colour the balance-change cell. The double
 * click and Shift+F10 both move the query to the grid's current row before reading fields, because
 * the values come from the query's current record, not from the grid. After a delete the query is
 * reopened with the stored account and range, and the grid is rebuilt near the old row.
 */
#include "banking/ui/FrmBekijkenBankafschriften.h"

#include "banking/DataBankafschriften.h"
#include "banking/ui/FrmBekijkenBankafschriftenRegels.h"
#include "common/StandFnk.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/NlFormaat.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Draws the "Mutatie saldo" cell of a statement whose lines do not fit its balances yellow.
class SaldoControleDelegate : public DBRasterDelegate {
public:
    SaldoControleDelegate(DBRaster *raster, const TFrmBekijkenBankafschriften *viewer)
        : DBRasterDelegate(raster), m_viewer(viewer)
    {
    }

    // The base call fills in the normal style first, so only the background of the one column is
    // changed.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DBRasterDelegate::initStyleOption(option, index);
        // The column is looked up by field name on every paint, so the tint follows
        // calcMutatieSaldo wherever toonVelden puts it.
        const Query &q = DataBankafschriften().QueryAfschriftenPeriode;
        if (index.column() == q.veldIndex(QStringLiteral("calcMutatieSaldo")) && m_viewer->MutatieSaldoAfwijkend(index.row()))
            option->backgroundBrush = QColor(Qt::yellow);
    }

private:
    const TFrmBekijkenBankafschriften *m_viewer;
};

// A read-only line edit, so the header values can be selected but not changed.
QLineEdit *alleenLezen(const QString &tekst, QWidget *ouder)
{
    auto *e = new QLineEdit(tekst, ouder);
    e->setReadOnly(true);
    return e;
}

} // namespace

// The account, IBAN and range are kept in members because AfschriftVerwijderen reopens the query
// with them and the line screen gets the IBAN.
TFrmBekijkenBankafschriften::TFrmBekijkenBankafschriften(qint64 rekeningnummer, const QString &iban, const QDate &van,
                                                         const QDate &tm, QWidget *parent)
    : TFrmBekijken(parent), m_rekeningnummer(rekeningnummer), m_iban(iban), m_van(van), m_tm(tm)
{
    setWindowTitle(QStringLiteral("Bekijken elektronische rekeningafschriften"));
    auto *boven = new QHBoxLayout(PanelBoven);
    auto *links = new QFormLayout;
    links->addRow(QStringLiteral("Rekeningnummer:"), alleenLezen(QString::number(rekeningnummer), PanelBoven));
    links->addRow(QStringLiteral("IBAN:"), alleenLezen(iban, PanelBoven));
    auto *rechts = new QFormLayout;
    rechts->addRow(QStringLiteral("Datum van:"), alleenLezen(DatumNaarTekst(van), PanelBoven));
    rechts->addRow(QStringLiteral("t/m:"), alleenLezen(DatumNaarTekst(tm), PanelBoven));
    boven->addLayout(links);
    boven->addLayout(rechts);
    boven->addStretch();
    PanelOnder->hide();

    auto *midden = new QVBoxLayout(PanelMidden);
    DBGridBankafschriften = new DBRaster(PanelMidden);
    // The delegate gets this window so it can call MutatieSaldoAfwijkend while painting.
    DBGridBankafschriften->setItemDelegate(new SaldoControleDelegate(DBGridBankafschriften, this));
    DBGridBankafschriften->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridBankafschriften->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridBankafschriften->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridBankafschriften->verticalHeader()->hide();
    // The filter catches Shift+F10 on the grid; other keys go on to the base filter.
    DBGridBankafschriften->installEventFilter(this);
    midden->addWidget(DBGridBankafschriften);
    connect(DBGridBankafschriften, &QAbstractItemView::doubleClicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { DBGridBankafschriftenDblClick(); }); });

    // The query must be open before rasterInstellen, which binds the grid to it and takes its
    // current row.
    DataBankafschriften().AfschriftenPeriodeOpenen(rekeningnummer, van, tm);
    rasterInstellen();
    resize(900, 520);
}

TFrmBekijkenBankafschriften::~TFrmBekijkenBankafschriften()
{
    // The grid lets go of the query before it is closed, so it never reads from a closed model;
    // the close is skipped when DataBankafschriftenBestaat is false.
    DBGridBankafschriften->setModel(nullptr);
    if (DataBankafschriftenBestaat())
        DataBankafschriften().QueryAfschriftenPeriode.close();
}

// Titles are set on the query before it becomes the model, and toonVelden fixes which fields show
// and in what order. On an empty query rij is negative and no current index is set.
void TFrmBekijkenBankafschriften::rasterInstellen()
{
    Query &q = DataBankafschriften().QueryAfschriftenPeriode;
    q.setKolomTitel(QStringLiteral("TotaalDebet"), QStringLiteral("Totaal debet"));
    q.setKolomTitel(QStringLiteral("TotaalCredit"), QStringLiteral("Totaal credit"));
    q.setKolomTitel(QStringLiteral("calcMutatieSaldo"), QStringLiteral("Mutatie saldo"));
    DBGridBankafschriften->setModel(&q);
    DBGridBankafschriften->toonVelden({QStringLiteral("Afschriftdatum"), QStringLiteral("Afschriftnummer"),
                                       QStringLiteral("Beginsaldo"), QStringLiteral("Eindsaldo"), QStringLiteral("Verwerkt"),
                                       QStringLiteral("TotaalDebet"), QStringLiteral("TotaalCredit"),
                                       QStringLiteral("calcMutatieSaldo")});
    DBGridBankafschriften->resizeColumnsToContents();
    DBGridBankafschriften->horizontalHeader()->setStretchLastSection(true);
    if (q.rij() >= 0)
        DBGridBankafschriften->setCurrentIndex(q.index(q.rij(), q.veldIndex(QStringLiteral("Afschriftdatum"))));
}

bool TFrmBekijkenBankafschriften::MutatieSaldoAfwijkend(int rij) const
{
    const Query &q = DataBankafschriften().QueryAfschriftenPeriode;
    const auto bedrag = [&q, rij](const char *veld) {
        return Currency::fromVariant(q.index(rij, q.veldIndex(QString::fromLatin1(veld))).data(ModelRol::Opslag));
    };
    return bedrag("Eindsaldo") - bedrag("Beginsaldo") != bedrag("calcMutatieSaldo");
}

bool TFrmBekijkenBankafschriften::eventFilter(QObject *object, QEvent *event)
{
    if (object == DBGridBankafschriften && event->type() == QEvent::KeyPress) {
        const auto *toets = static_cast<QKeyEvent *>(event);
        // Only Shift, Ctrl and Alt are kept, so other modifier flags do not stop the match, but
        // Ctrl+Shift+F10 does not count. Returning true keeps the key from going further.
        const Qt::KeyboardModifiers m = toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (toets->key() == Qt::Key_F10 && m == Qt::ShiftModifier) {
            UitvoerenMetAfhandeling(this, [this] { AfschriftVerwijderen(); });
            return true;
        }
    }
    return TFrmBekijken::eventFilter(object, event);
}

void TFrmBekijkenBankafschriften::DBGridBankafschriftenDblClick()
{
    Query &q = DataBankafschriften().QueryAfschriftenPeriode;
    const QModelIndex huidig = DBGridBankafschriften->currentIndex();
    // The query is moved to the grid's row first; with no valid row or a failed move nothing
    // opens.
    if (!huidig.isValid() || !q.gaNaar(huidig.row()))
        return;
    TFrmBekijkenBankafschriftenRegels regels(q.geheel(QStringLiteral("Rekeningnummer")), m_iban,
                                             q.datum(QStringLiteral("Afschriftdatum")), q.bedrag(QStringLiteral("Beginsaldo")),
                                             q.bedrag(QStringLiteral("Eindsaldo")), int(q.geheel(QStringLiteral("Bankcode"))),
                                             this);
    // The line screen is modal, and its destructor closes the lines query when it returns.
    regels.exec();
}

void TFrmBekijkenBankafschriften::AfschriftVerwijderen()
{
    TDataBankafschriften &d = DataBankafschriften();
    Query &q = d.QueryAfschriftenPeriode;
    const QModelIndex huidig = DBGridBankafschriften->currentIndex();
    if (!huidig.isValid() || !q.gaNaar(huidig.row()))
        return;
    const qint64 rekening = q.geheel(QStringLiteral("Rekeningnummer"));
    const QDate datum = q.datum(QStringLiteral("Afschriftdatum"));
    // A row without account number or date is never handed to the delete.
    if (rekening == 0 || !datum.isValid())
        return;
    if (!VraagJaNeeStandaardNee(QStringLiteral("Weet u zeker dat u dit afschrift wilt verwijderen ?")))
        return;
    // The log line is written before the delete, as the account without decimals, trimmed, a slash
    // and the date, for example "123456789/" followed by the date text.
    SchrijfLogboek(QStringLiteral("Verwijderen afschrift ") + FloatNaarTekst(10, 0, double(rekening)).trimmed() + u'/'
                   + DatumNaarTekst(datum));
    d.AfschriftVerwijderen(rekening, datum);
    // The row number is taken before the grid loses its model.
    const int rij = huidig.row();
    DBGridBankafschriften->setModel(nullptr);
    d.AfschriftenPeriodeOpenen(m_rekeningnummer, m_van, m_tm);
    rasterInstellen();
    if (q.aantal() > 0) {
        // Returns to the same row number, or the last row when that is gone: deleting row index 5
        // of 6 leaves 5 rows, so min(5, 4) gives 4.
        q.gaNaar(std::min(rij, q.aantal() - 1));
        DBGridBankafschriften->setCurrentIndex(q.index(q.rij(), q.veldIndex(QStringLiteral("Afschriftdatum"))));
    }
}

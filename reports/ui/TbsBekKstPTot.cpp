/*
 * Lists the cost centres of a chosen range with their debit and credit balance, and opens a dialog
 * with one cost centre's mutations. SpdStartenClick stores the balances in m_saldi and fills the
 * grid in the same order, so grid row r and m_saldi[r] describe the same cost centre.
 * DBGridKstPDblClick relies on that match to find the cost centre, whether it is reached by a
 * double click or by F3. TFrmBekKstPMut builds an empty table in its constructor, and Openen must
 * be called before exec to fill it.
 */
#include "reports/ui/TbsBekKstPTot.h"

#include "platform/db/NlFormaat.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/GrootboekOverzichtRegel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a read-only table that selects one whole row at a time. Widths are set for as many
// columns as breedtes holds, and any other column keeps Qt's default width. The rows are made one
// font height plus 4 pixels tall.
QTableWidget *maakRaster(QWidget *ouder, const QStringList &koppen, const QList<int> &breedtes)
{
    auto *t = new QTableWidget(ouder);
    t->setColumnCount(int(koppen.size()));
    t->setHorizontalHeaderLabels(koppen);
    for (int c = 0; c < breedtes.size(); ++c)
        t->setColumnWidth(c, breedtes[c]);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// The table takes ownership of the new item, and Qt deletes any item it replaces in that cell.
// Numbers are passed with rechts true so they line up on the right.
void zetCel(QTableWidget *t, int r, int c, const QString &tekst, bool rechts)
{
    auto *item = new QTableWidgetItem(tekst);
    item->setTextAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    t->setItem(r, c, item);
}

// A zero amount shows as an empty cell, so a row normally shows an amount under only one of Debet
// and Credit.
QString bedragOfLeeg(Currency c)
{
    return c.isZero() ? QString() : OverzichtBedrag(c).trimmed();
}

} // namespace

TTbsBekKstPTot::TTbsBekKstPTot(QWidget *parent)
    : TOverzichtScherm(QStringLiteral("Kostenplaats:"), RelatieNummerEdit::Soort::Kostenplaats,
                       QStringLiteral("Selecteren periode (F4)"), parent)
{
    // This is the range editor of the base screen under a second name, not a separate widget.
    RzButtonEditKstP = RzButtonEditBereik;
    // Whether this box is checked becomes the third argument of KostenplaatsSaldi in
    // SpdStartenClick.
    CheckBoxAlleenSaldo = voegKeuzeToe(QStringLiteral("Alleen rekeningen met saldo"), true);
    m_knoppen->addStretch();
    DBGridKstP = maakRaster(this, {QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("Debet"), QStringLiteral("Credit")},
                            {70, 300, 110, 110});
    DBGridKstP->setObjectName(QStringLiteral("DBGridKstP"));
    // The filter sends the grid's key presses through eventFilter, which is how F3 reaches
    // DBGridKstPDblClick.
    DBGridKstP->installEventFilter(this);
    m_hoofd->addWidget(DBGridKstP, 1);
    // The grid stays hidden until the first run of SpdStartenClick.
    DBGridKstP->hide();

    connect(SpdStarten, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdStartenClick(); }); });
    connect(DBGridKstP, &QTableWidget::cellDoubleClicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { DBGridKstPDblClick(); }); });
}

bool TTbsBekKstPTot::eventFilter(QObject *object, QEvent *event)
{
    // F3 on the grid does the same as a double click. Returning true consumes the key so the table
    // doesn't handle it as well. Every other event goes to the base screen.
    if (object == DBGridKstP && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        UitvoerenMetAfhandeling(this, [this] { DBGridKstPDblClick(); });
        return true;
    }
    return TOverzichtScherm::eventFilter(object, event);
}

void TTbsBekKstPTot::SpdStartenClick()
{
    const Bereiken b = bereikenNormaliseren();
    m_saldi = KostenplaatsSaldi(b.nummers, b.perioden, CheckBoxAlleenSaldo->isChecked());
    periodenGetoond(b.perioden);
    // clearContents drops the old items but keeps the row count, and setRowCount then sizes the
    // grid to the new list. For example, 10 old rows and 3 new saldi leave 3 rows.
    DBGridKstP->clearContents();
    DBGridKstP->setRowCount(int(m_saldi.size()));
    for (int r = 0; r < int(m_saldi.size()); ++r) {
        const KostenplaatsSaldo &s = m_saldi[size_t(r)];
        zetCel(DBGridKstP, r, 0, QString::number(s.Nummer), true);
        zetCel(DBGridKstP, r, 1, s.Naam, false);
        zetCel(DBGridKstP, r, 2, bedragOfLeeg(s.Debet), true);
        zetCel(DBGridKstP, r, 3, bedragOfLeeg(s.Credit), true);
    }
    DBGridKstP->show();
    // With a current cell, F3 works straight away without a click. On an empty result no row is
    // current, so a double click finds currentRow -1 and does nothing.
    if (!m_saldi.empty())
        DBGridKstP->setCurrentCell(0, 0);
}

void TTbsBekKstPTot::DBGridKstPDblClick()
{
    const int r = DBGridKstP->currentRow();
    // Any row whose Nummer is 0 opens no dialog.
    if (r < 0 || r >= int(m_saldi.size()) || m_saldi[size_t(r)].Nummer == 0)
        return;
    // The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed when
    // this method returns.
    TFrmBekKstPMut d(this);
    d.Openen(m_saldi[size_t(r)].Nummer, m_saldi[size_t(r)].Naam, m_perioden);
    d.exec();
}

TFrmBekKstPMut::TFrmBekKstPMut(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kostenplaatsmutaties"));
    auto *hoofd = new QVBoxLayout(this);
    DBGridGrbMut = maakRaster(this,
                              {QStringLiteral("Datum"), QStringLiteral("Dagboek"), QStringLiteral("Grootboek"),
                               QStringLiteral("Tegenrek."), QStringLiteral("Periode"), QStringLiteral("Omschrijving"),
                               QStringLiteral("Referentienr"), QStringLiteral("Debet"), QStringLiteral("Credit")},
                              {80, 55, 70, 70, 50, 220, 80, 95, 95});
    hoofd->addWidget(DBGridGrbMut, 1);
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Close, this);
    knoppen->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Sluiten"));
    // The Close button, relabelled "&Sluiten", emits rejected, and that closes the dialog through
    // reject.
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    hoofd->addWidget(knoppen);
    resize(880, 480);
}

void TFrmBekKstPMut::Openen(qint64 kostenplaats, const QString &naam, PeriodeBereik perioden)
{
    // For example, number 400 and name "Kantoor" give the title "Kostenplaatsmutaties van rekening
    // 400 Kantoor".
    setWindowTitle(QStringLiteral("Kostenplaatsmutaties van rekening %1 %2").arg(kostenplaats).arg(naam));
    const std::vector<KostenplaatsMutatie> m = KostenplaatsMutaties(kostenplaats, perioden, KostenplaatsMutatieVolgorde::Periode);
    // Each dialog is filled once by this call, on the fresh, empty table the constructor made.
    DBGridGrbMut->setRowCount(int(m.size()));
    for (int r = 0; r < int(m.size()); ++r) {
        const KostenplaatsMutatie &k = m[size_t(r)];
        zetCel(DBGridGrbMut, r, 0, DatumNaarTekst(k.Referentiedatum), false);
        zetCel(DBGridGrbMut, r, 1, QString::number(k.Dagboek), true);
        zetCel(DBGridGrbMut, r, 2, QString::number(k.Grootboekrekening), true);
        zetCel(DBGridGrbMut, r, 3, QString::number(k.GrootboekTegen), true);
        zetCel(DBGridGrbMut, r, 4, QString::number(k.Periode), true);
        zetCel(DBGridGrbMut, r, 5, k.Omschrijving, false);
        zetCel(DBGridGrbMut, r, 6, QString::number(k.Referentienummer), true);
        zetCel(DBGridGrbMut, r, 7, bedragOfLeeg(k.Debet), true);
        zetCel(DBGridGrbMut, r, 8, bedragOfLeeg(k.Credit), true);
    }
}

/*
 * Builds the debtor or creditor balance sheet. The constructor lays out the range edits, the check
 * boxes, two buttons, a hidden grid and three hidden total labels. SpdOpbouwenClick reads a new
 * Query for the range, fills the totals, swaps the query into the grid, hides and orders its
 * columns, and only then shows the grid and the totals. Key presses and double clicks on the grid
 * reach eventFilter, which opens the open items or the mutations of the relation HuidigNummer
 * reads from the query's current record. Every dialog opened here goes through DialoogTonen.
 */
#include "reports/ui/TbsBekDebSal.h"

#include "common/StandFormaat.h"
#include "journal/ui/FrmBekOpenPost.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/RelatieSaldi.h"
#include "reports/ui/FrmBekDebMut.h"
#include "reports/ui/FrmZoekenDebMut.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each total label starts at "0,00" in a fixed-width font, right-aligned and hidden.
// SpdOpbouwenClick shows the labels once real totals are set.
QLabel *totaalLabel(QWidget *ouder)
{
    auto *l = new QLabel(QStringLiteral("0,00"), ouder);
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    l->hide();
    return l;
}

} // namespace

TTbsBekRelSal::TTbsBekRelSal(RelatieSoort soort, QWidget *parent) : TTabSheetForm(parent), m_soort(soort)
{
    // In this constructor, deb only picks the kind of number edit and the search tooltip. The
    // layout is otherwise the same for both kinds.
    const bool deb = soort == RelatieSoort::Debiteuren;
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    const auto editSoort = deb ? RelatieNummerEdit::Soort::Debiteur : RelatieNummerEdit::Soort::Crediteur;
    boven->addWidget(new QLabel(RelatieWoord(soort) + u':', this));
    // The edits start at 0 and 999999, the widest range, until the user narrows it.
    EditVan = new RelatieNummerEdit(editSoort, QStringLiteral("0"), this);
    EditTm = new RelatieNummerEdit(editSoort, QStringLiteral("999999"), this);
    EditVan->setFixedWidth(110);
    EditTm->setFixedWidth(110);
    boven->addWidget(EditVan);
    boven->addWidget(new QLabel(QStringLiteral("t/m"), this));
    boven->addWidget(EditTm);
    boven->addSpacing(12);
    CheckBoxAlfabet = new QCheckBox(QStringLiteral("Op volgorde van alfabet"), this);
    CheckBoxAlleenSaldo = new QCheckBox(QStringLiteral("Alleen met saldo"), this);
    CheckBoxAlleenSaldo->setChecked(true);
    boven->addWidget(CheckBoxAlfabet);
    boven->addWidget(CheckBoxAlleenSaldo);
    boven->addSpacing(12);
    SpdOpbouwen = new QToolButton(this);
    SpdOpbouwen->setText(QStringLiteral("&Opbouwen overzicht"));
    SpdOpbouwen->setToolTip(QStringLiteral("Opbouwen overzicht"));
    SpdZoeken = new QToolButton(this);
    SpdZoeken->setText(QStringLiteral("Zoeken"));
    SpdZoeken->setToolTip(deb ? QStringLiteral("Zoeken in debiteurenmutaties") : QStringLiteral("Zoeken in crediteurenmutaties"));
    boven->addWidget(SpdOpbouwen);
    boven->addWidget(SpdZoeken);
    boven->addStretch();
    hoofd->addLayout(boven);

    // An empty Query is set here so that HuidigNummer can ask isOpen before the first build
    // instead of dereferencing null.
    QueryDebCre = new Query(this);
    DBGrid = new DBRaster(this);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setEnterNaarVolgendeKolom(false);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->verticalHeader()->hide();
    // Both the grid and its viewport are filtered: key presses arrive at the grid, double clicks
    // at the viewport, and eventFilter tests each object separately.
    DBGrid->installEventFilter(this);
    DBGrid->viewport()->installEventFilter(this);
    DBGrid->hide();
    hoofd->addWidget(DBGrid, 1);

    auto *totalen = new QHBoxLayout;
    totalen->addStretch();
    LabelTotaalBedrag = totaalLabel(this);
    LabelTotaalBetaald = totaalLabel(this);
    LabelTotaalSaldo = totaalLabel(this);
    totalen->addWidget(LabelTotaalBedrag);
    totalen->addWidget(LabelTotaalBetaald);
    totalen->addWidget(LabelTotaalSaldo);
    hoofd->addLayout(totalen);
    hoofd->addStretch(0);

    // By default each dialog runs modally through exec, and its result is returned.
    DialoogTonen = [](QDialog &d) { return d.exec(); };
    connect(SpdOpbouwen, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdOpbouwenClick(); }); });
    connect(SpdZoeken, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdZoekenClick(); }); });
}

void TTbsBekRelSal::SpdOpbouwenClick()
{
    // The two texts are turned into a range and written back, so the edits show the numbers
    // actually used.
    const RelatieBereik bereik = RelatieBereikUitTekst(EditVan->text(), EditTm->text());
    EditVan->setText(QString::number(bereik.van));
    EditTm->setText(QString::number(bereik.tm));
    BerichtenDoorlaten(true);

    // The overview shown stays until the new one is read: also during a wait for
    // another workstation, and after a wait or a read that failed.
    auto nieuw = std::make_unique<Query>(this);
    // If either call throws, nieuw still owns the half-read query and deletes it. QueryDebCre and
    // the grid then keep the old overview.
    RelatieSaldiOpenen(*nieuw, m_soort, bereik, CheckBoxAlleenSaldo->isChecked(), CheckBoxAlfabet->isChecked());
    const RelatieSaldiTotalen t = RelatieSaldiOptellen(*nieuw);
    LabelTotaalBedrag->setText(FormatN(12, 2, t.TotaalBedrag));
    LabelTotaalBetaald->setText(FormatN(12, 2, t.TotaalBetaald));
    LabelTotaalSaldo->setText(FormatN(12, 2, t.TotaalSaldo));

    // std::exchange installs the new query and hands the old one to oud. oud deletes it when the
    // function ends, after the grid has been switched to the new model.
    const std::unique_ptr<Query> oud(std::exchange(QueryDebCre, nieuw.release()));
    // setModel gives the grid a new selection model, so the old one is taken over here to be
    // deleted. Because it is declared after oud, it is destroyed first, before the model it
    // pointed at.
    std::unique_ptr<QItemSelectionModel> oudeSelectie(DBGrid->selectionModel());
    DBGrid->setModel(QueryDebCre);
    const bool deb = m_soort == RelatieSoort::Debiteuren;
    const QStringList volgorde{QStringLiteral("Nummer"), deb ? QStringLiteral("calcNaam") : QStringLiteral("Naam"),
                               QStringLiteral("TotaalBedrag"), QStringLiteral("TotaalBetaald"), QStringLiteral("TotaalSaldo")};
    QHeaderView *kop = DBGrid->horizontalHeader();
    // Every field not in volgorde is hidden, leaving number, name and the three totals. For
    // debtors the name field is calcNaam.
    for (int c = 0; c < QueryDebCre->veldAantal(); ++c)
        DBGrid->setColumnHidden(c, !volgorde.contains(QueryDebCre->kolom(c).naam));
    // Each listed field is moved to the visual place of its position in the list. For example, if
    // TotaalSaldo is field 7, it moves to visual position 4. A field the query lacks (veldIndex
    // below 0) is skipped.
    for (int positie = 0; positie < volgorde.size(); ++positie) {
        const int c = QueryDebCre->veldIndex(volgorde[positie]);
        if (c >= 0)
            kop->moveSection(kop->visualIndex(c), positie);
    }
    DBGrid->setColumnWidth(QueryDebCre->veldIndex(volgorde[1]), 300);
    // The connection is made on each build because the selection model is new each time. Moving
    // the grid cursor moves the query's current record, which HuidigNummer reads; the rij check
    // skips a move to the row the query is already on.
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && QueryDebCre->rij() != i.row())
            QueryDebCre->gaNaar(i.row());
    });
    // A row of 0 or more means the query has a current record. The grid cursor is then put on the
    // first row, in the Nummer column.
    if (QueryDebCre->rij() >= 0)
        DBGrid->setCurrentIndex(QueryDebCre->index(0, QueryDebCre->veldIndex(QStringLiteral("Nummer"))));
    DBGrid->show();
    for (QLabel *l : {LabelTotaalBedrag, LabelTotaalBetaald, LabelTotaalSaldo})
        l->show();
}

void TTbsBekRelSal::SpdZoekenClick()
{
    // The search dialog lives on the stack, only for as long as DialoogTonen runs.
    TFrmZoekenRelMut zoeken(m_soort, this);
    DialoogTonen(zoeken);
}

qint64 TTbsBekRelSal::HuidigNummer() const
{
    // 0 means no relation, either because the query is not open or because it has no current
    // record. Both callers return early on 0 or less.
    if (!QueryDebCre->isOpen() || QueryDebCre->rij() < 0)
        return 0;
    return QueryDebCre->geheel(QStringLiteral("Nummer"));
}

void TTbsBekRelSal::OpenPostenTonen()
{
    const qint64 nummer = HuidigNummer();
    if (nummer <= 0)
        return;
    const bool deb = m_soort == RelatieSoort::Debiteuren;
    std::unique_ptr<TFrmBekOpenPost> dlg;
    // The debtor or the creditor variant is created behind the common base pointer. From here on,
    // both are driven the same way.
    if (deb)
        dlg = std::make_unique<TFrmBekOpenPostDeb>(this);
    else
        dlg = std::make_unique<TFrmBekOpenPostCre>(this);
    dlg->setWindowTitle((deb ? QStringLiteral("Bekijken openstaande posten debiteur ")
                             : QStringLiteral("Bekijken openstaande posten crediteur "))
                        + QString::number(nummer) + u' ' + RelatieNaam(m_soort, nummer));
    dlg->OpenPostNummer = nummer;
    dlg->ButtonBlokkeren->setEnabled(true);
    // OpenPostOpenen before the dialog is shown and OpenPostSluiten after it bracket the modal
    // show. The state of the "Alleen met saldo" box is passed in.
    dlg->OpenPostOpenen(CheckBoxAlleenSaldo->isChecked());
    DialoogTonen(*dlg);
    dlg->OpenPostSluiten();
}

void TTbsBekRelSal::MutatiesTonen(bool opFactuur)
{
    const qint64 nummer = HuidigNummer();
    if (nummer <= 0)
        return;
    TFrmBekRelMut dlg(m_soort, this);
    dlg.setWindowTitle((m_soort == RelatieSoort::Debiteuren ? QStringLiteral("Bekijken mutaties debiteur ")
                                                            : QStringLiteral("Bekijken mutaties crediteur "))
                       + QString::number(nummer) + u' ' + RelatieNaam(m_soort, nummer));
    // opFactuur is true for F4 and false for F5, as eventFilter passes it.
    dlg.MutatiesOpenen(nummer, opFactuur);
    DialoogTonen(dlg);
}

bool TTbsBekRelSal::eventFilter(QObject *object, QEvent *event)
{
    if (object == DBGrid && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Only F3, F4 and F5 without modifiers are handled here. Every other key goes on to the
        // base filter.
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4 || k->key() == Qt::Key_F5)) {
            UitvoerenMetAfhandeling(this, [this, k] {
                if (k->key() == Qt::Key_F3)
                    OpenPostenTonen();
                else
                    MutatiesTonen(k->key() == Qt::Key_F4);
            });
            // Returning true consumes the key, so the grid does not act on it as well.
            return true;
        }
    }
    // A double click anywhere in the viewport opens the open items of the current row, whichever
    // cell was hit. The click is consumed.
    if (object == DBGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        UitvoerenMetAfhandeling(this, [this] { OpenPostenTonen(); });
        return true;
    }
    return TTabSheetForm::eventFilter(object, event);
}

// Each subclass fixes the relation kind, so it can be built with only a parent.
TTbsBekDebSal::TTbsBekDebSal(QWidget *parent) : TTbsBekRelSal(RelatieSoort::Debiteuren, parent) {}

TTbsBekCreSal::TTbsBekCreSal(QWidget *parent) : TTbsBekRelSal(RelatieSoort::Crediteuren, parent) {}

/*
 * Searches Debiteuren or Crediteuren in a dialog. The constructor hides the navigator, adds the
 * "Zoeken op:" list and a read-only single-row grid, and binds QueryZoek to the bookkeeping
 * connection with the table's columns. For debtors it adds a computed calcNaam, titled "Naam".
 * Zoeken builds SQL and parameters from the chosen field and the search text, reopens the query
 * and shows a fixed set of columns in a fixed order. A double click goes through RijKiezen, which
 * moves the tab's relation table to that number and accepts. done detaches the grid and closes the
 * query on every way out.
 */
#include "data/ui/FrmRelatieZoek.h"

#include "common/HoofdSchermStatus.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>

TFrmRelatieZoek::TFrmRelatieZoek(bool debiteuren, QWidget *parent) : TFrmOnderhoud(parent), m_debiteuren(debiteuren)
{
    setWindowTitle(debiteuren ? QStringLiteral("Debiteuren zoeken") : QStringLiteral("Crediteuren zoeken"));
    Navigator->hide();
    // The label is added only when the form's first layout item is a box layout; otherwise no
    // label appears.
    if (auto *rij = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout()))
        rij->insertWidget(0, new QLabel(QStringLiteral("Zoektekst:"), this));
    InhoudLayout->addWidget(new QLabel(QStringLiteral("Zoeken op:"), this));
    ListBoxZoekenOp = new QListWidget(this);
    ListBoxZoekenOp->addItems(RelatieZoekKeuzes());
    ListBoxZoekenOp->setCurrentRow(0);
    // The height fits six rows plus the frame, so the list does not grow with the number of
    // choices.
    ListBoxZoekenOp->setMaximumHeight(ListBoxZoekenOp->sizeHintForRow(0) * 6 + 2 * ListBoxZoekenOp->frameWidth() + 4);
    InhoudLayout->addWidget(ListBoxZoekenOp);
    DBGrid = new DBRaster(this);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->hide();
    InhoudLayout->addWidget(DBGrid, 1);
    resize(720, 520);

    QueryZoek.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    const QString tabel = debiteuren ? QStringLiteral("Debiteuren") : QStringLiteral("Crediteuren");
    QueryZoek.setKolomBronnen({BoekhoudingTabel(tabel)});
    if (debiteuren) {
        // calcNaam is computed per row from Naam, Voorletters and Voorvoegsels, and it takes
        // Naam's place in the debtor column list.
        QueryZoek.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 50), [](const Dataset &d) {
            return QVariant(BerekenCalcNaam(d.tekst(QStringLiteral("Naam")), d.tekst(QStringLiteral("Voorletters")),
                                            d.tekst(QStringLiteral("Voorvoegsels"))));
        });
        QueryZoek.setKolomTitel(QStringLiteral("calcNaam"), QStringLiteral("Naam"));
    }
    connect(DBGrid, &QAbstractItemView::doubleClicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RijKiezen(); }); });
}

RelatieZoekKeuze TFrmRelatieZoek::keuze() const
{
    // currentRow is -1 when there is no current row; it is clamped to 0, so the first choice is
    // used.
    return RelatieZoekKeuze(std::max(0, ListBoxZoekenOp->currentRow()));
}

void TFrmRelatieZoek::SpdBZoekenClick()
{
    UitvoerenMetAfhandeling(this, [this] { Zoeken(); });
}

void TFrmRelatieZoek::Zoeken()
{
    const RelatieZoekOpdracht opdracht = RelatieZoekSql(m_debiteuren, keuze(), EditZoeken->text());
    // The grid is detached before the query closes and only attached again after it has reopened.
    DBGrid->setModel(nullptr);
    QueryZoek.close();
    QueryZoek.setSql(opdracht.sql);
    QueryZoek.setParameters(opdracht.parameters);
    QueryZoek.open(); // a failing query reaches the exception handler, which says so
    DBGrid->setModel(&QueryZoek);
    const QStringList getoond = m_debiteuren
        ? QStringList{QStringLiteral("Nummer"), QStringLiteral("calcNaam"), QStringLiteral("Adres"),
                      QStringLiteral("Postcode"), QStringLiteral("Plaats"), QStringLiteral("Tav")}
        : QStringList{QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("Adres"),
                      QStringLiteral("Postcode"), QStringLiteral("Plaats"), QStringLiteral("Tav")};
    QHeaderView *kop = DBGrid->horizontalHeader();
    for (int c = 0; c < QueryZoek.veldAantal(); ++c)
        DBGrid->setColumnHidden(c, !getoond.contains(QueryZoek.kolom(c).naam, Qt::CaseInsensitive));
    for (int i = 0; i < getoond.size(); ++i) {
        const int c = QueryZoek.veldIndex(getoond[i]);
        if (c >= 0)
            kop->moveSection(kop->visualIndex(c), i);
    }
    kop->setStretchLastSection(true);
    DBGrid->resizeColumnsToContents();
    // rij() is -1 for an empty result; then no row is made current.
    if (QueryZoek.rij() >= 0)
        DBGrid->setCurrentIndex(QueryZoek.index(QueryZoek.rij(), 0));
}

bool TFrmRelatieZoek::RijKiezen()
{
    if (!QueryZoek.isOpen())
        return false;
    const QModelIndex i = DBGrid->currentIndex();
    // When there is no valid current index, or the query cannot go to that row, nothing is located
    // and the dialog stays open.
    if (!i.isValid() || !QueryZoek.gaNaar(i.row()))
        return false;
    // The same flag that chose the query picks the tab's table, and the search row's Nummer
    // positions it.
    Tabel &tabel = m_debiteuren ? StandJet().TableADeb : StandJet().TableACre;
    tabel.locate(QStringLiteral("Nummer"), QueryZoek.geheel(QStringLiteral("Nummer")));
    accept();
    return true;
}

void TFrmRelatieZoek::done(int resultaat)
{
    // done is reached through accept, reject and closing alike, so the query is always closed
    // here.
    DBGrid->setModel(nullptr);
    QueryZoek.close();
    TFrmOnderhoud::done(resultaat);
}

TFrmDebiteurZoek::TFrmDebiteurZoek(QWidget *parent) : TFrmRelatieZoek(true, parent) {}

TFrmCrediteurZoek::TFrmCrediteurZoek(QWidget *parent) : TFrmRelatieZoek(false, parent) {}

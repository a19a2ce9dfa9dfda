/*
 * Builds the bank statement tab: a choice between this bookkeeping and all bookkeepings, a date
 * range, and a read-only grid of the bank accounts that the shared TDataBankafschriften query
 * finds for that range. A search checks both dates, sets the data object's day-book filter,
 * reopens the query and shows the grid. A double click on a row opens a viewer for that account's
 * statements between the row's begin and end dates. Two more buttons open modal dialogs, one to
 * read statement files and one to maintain the general account-number list. The grid stays hidden
 * until the first search.
 */
#include "banking/ui/TbsMutBankafschriften.h"

#include "banking/DataBankafschriften.h"
#include "banking/ui/FrmBekijkenBankafschriften.h"
#include "banking/ui/FrmOnderhoudRekeningnummersAlgemeen.h"
#include "banking/ui/FrmUitvoerenInlezenBankafschriften.h"
#include "common/StandDatum.h"
#include "common/ui/TabbladActies.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Schema.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TTbsMutBankafschriften::TTbsMutBankafschriften(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsMutBankafschriften"));
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    ComboBoxKeuzeBoekhouding = new QComboBox(this);
    ComboBoxKeuzeBoekhouding->addItems({QStringLiteral("Deze boekhouding"), QStringLiteral("Alle boekhoudingen")});
    JvDateEditDatumVan = new DatumEdit(this);
    JvDateEditDatumVan->setAccessibleName(QStringLiteral("Datum van"));
    JvDateEditDatumTm = new DatumEdit(this);
    JvDateEditDatumTm->setAccessibleName(QStringLiteral("Datum t/m"));
    for (DatumEdit *d : {JvDateEditDatumVan, JvDateEditDatumTm})
        d->setMaximumWidth(110);
    SpdBZoeken = MaakSnelknop(this, QStyle::SP_FileDialogContentsView, QStringLiteral("Bankafschriften opzoeken"));
    SpdBInlezenAfschrift = MaakSnelknop(this, QStyle::SP_DriveNetIcon, QStringLiteral("Electronische afschriften inlezen"));
    SpdBOnderhoudRA = MaakSnelknop(this, QStyle::SP_FileDialogDetailedView, QStringLiteral("Onderhoud rekeningnummers algemeen"));
    boven->addWidget(new QLabel(QStringLiteral("Bankafschriften van:"), this));
    boven->addWidget(ComboBoxKeuzeBoekhouding);
    boven->addSpacing(12);
    boven->addWidget(new QLabel(QStringLiteral("Datum van:"), this));
    boven->addWidget(JvDateEditDatumVan);
    boven->addWidget(new QLabel(QStringLiteral("t/m:"), this));
    boven->addWidget(JvDateEditDatumTm);
    boven->addSpacing(12);
    boven->addWidget(SpdBZoeken);
    boven->addWidget(SpdBInlezenAfschrift);
    boven->addWidget(SpdBOnderhoudRA);
    boven->addStretch();
    hoofd->addLayout(boven);

    DBGridBankrekeningen = new DBRaster(this);
    // The grid is read-only, with single whole-row selection, so a double click always refers to
    // exactly one account.
    DBGridBankrekeningen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridBankrekeningen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridBankrekeningen->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridBankrekeningen->verticalHeader()->hide();
    DBGridBankrekeningen->hide();
    hoofd->addWidget(DBGridBankrekeningen, 1);

    // The first twelve months of the bookkeeping's year.
    const QDate begin = DatumUitOpslag(Controlewaarde(QStringLiteral("Begindatum01")));
    JvDateEditDatumVan->setDatum(begin);
    // With an invalid start date, both fields stay empty. Otherwise the end date is the day before
    // the same date one year later.
    JvDateEditDatumTm->setDatum(begin.isValid() ? DatumJaarLater(begin).addDays(-1) : QDate());

    BijKlik(SpdBZoeken, this, &TTbsMutBankafschriften::SpdBZoekenClick);
    BijKlik(SpdBInlezenAfschrift, this, &TTbsMutBankafschriften::SpdBInlezenAfschriftClick);
    BijKlik(SpdBOnderhoudRA, this, &TTbsMutBankafschriften::SpdBOnderhoudRAClick);
    connect(DBGridBankrekeningen, &QAbstractItemView::doubleClicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { DBGridBankrekeningenDblClick(); }); });
}

void TTbsMutBankafschriften::FormClose()
{
    // The grid is detached first; the query is closed only when the data object still exists.
    DBGridBankrekeningen->setModel(nullptr);
    if (DataBankafschriftenBestaat())
        DataBankafschriften().QueryBankrekeningenPeriode.close();
}

void TTbsMutBankafschriften::SpdBZoekenClick()
{
    // An invalid date in either field stops the search before the filter or the query is touched.
    if (!JvDateEditDatumVan->controleer() || !JvDateEditDatumTm->controleer())
        return;
    TDataBankafschriften &d = DataBankafschriften();
    // Index 0 ("Deze boekhouding") filters on this bookkeeping's day books; index 1 switches the
    // filter off.
    d.FilterOpDagboeken = ComboBoxKeuzeBoekhouding->currentIndex() == 0;
    // The grid lets go of the query before BankrekeningenPeriodeOpenen reopens it.
    DBGridBankrekeningen->setModel(nullptr);
    d.BankrekeningenPeriodeOpenen(JvDateEditDatumVan->datum(), JvDateEditDatumTm->datum());
    Query &q = d.QueryBankrekeningenPeriode;
    // The calculated columns get readable titles before the grid shows them.
    q.setKolomTitel(QStringLiteral("calcBankcode"), QStringLiteral("Bankcode"));
    q.setKolomTitel(QStringLiteral("calcDagboek"), QStringLiteral("Dagboek"));
    q.setKolomTitel(QStringLiteral("calcDagboekNaam"), QStringLiteral("Dagboeknaam"));
    DBGridBankrekeningen->setModel(&q);
    DBGridBankrekeningen->toonVelden({QStringLiteral("Rekeningnummer"), QStringLiteral("IBAN"), QStringLiteral("calcBankcode"),
                                      QStringLiteral("calcDagboek"), QStringLiteral("calcDagboekNaam"),
                                      QStringLiteral("Begindatum"), QStringLiteral("Einddatum")});
    DBGridBankrekeningen->resizeColumnsToContents();
    DBGridBankrekeningen->horizontalHeader()->setStretchLastSection(true);
    // The grid cursor is placed on the query's current row, in the Rekeningnummer column. An empty
    // result has no current row, and a later double click then opens nothing.
    if (q.rij() >= 0)
        DBGridBankrekeningen->setCurrentIndex(q.index(q.rij(), q.veldIndex(QStringLiteral("Rekeningnummer"))));
    DBGridBankrekeningen->show();
}

void TTbsMutBankafschriften::SpdBInlezenAfschriftClick()
{
    TFrmUitvoerenInlezenBankafschriften dialoog(this);
    dialoog.exec();
}

void TTbsMutBankafschriften::SpdBOnderhoudRAClick()
{
    TFrmOnderhoudRekeningnummersAlgemeen dialoog(this);
    dialoog.exec();
}

void TTbsMutBankafschriften::DBGridBankrekeningenDblClick()
{
    Query &rekeningen = DataBankafschriften().QueryBankrekeningenPeriode;
    const QModelIndex huidig = DBGridBankrekeningen->currentIndex();
    // Nothing opens when the query is closed, no cell is current, or gaNaar fails. gaNaar moves
    // the query to the clicked row, so the field reads below come from that account.
    if (!rekeningen.isOpen() || !huidig.isValid() || !rekeningen.gaNaar(huidig.row()))
        return;
    // The viewer receives the row's account number, IBAN and date range, and runs modally until it
    // is closed.
    TFrmBekijkenBankafschriften viewer(rekeningen.geheel(QStringLiteral("Rekeningnummer")),
                                       rekeningen.tekst(QStringLiteral("IBAN")), rekeningen.datum(QStringLiteral("Begindatum")),
                                       rekeningen.datum(QStringLiteral("Einddatum")), this);
    viewer.exec();
}

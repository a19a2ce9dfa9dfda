/*
 * Shows the bookkeeping's log in a read-only grid, with the newest row selected and scrolled into
 * view, and prints it as a report. The constructor opens QueryLog and sets it as the grid's model.
 * The print button lays out the report from the same SQL, read through its own SqlBron on the
 * StandJet() database, and passes the page model to toonVoorbeeld. After the preview the user may
 * empty the log: the grid, the query and the shared log table are closed around the DELETE and
 * reopened after it, and one new entry records the removal.
 */
#include "masterdata/ui/TbsSysteemLogboek.h"

#include "common/HoofdSchermStatus.h"
#include "common/LijstVoet.h"
#include "common/StandFnk.h"
#include "common/ui/StandPrt.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/StamgegevensLijsten.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The column header and the detail band use the same left edges and widths (0/22, 23/35, 59/121),
// so each caption sits over its field; the rule under the captions ends at 180, which is the last
// column's edge 59 plus its width 121.
void LogboekRapportOpbouwen(Rapport &r, qint64 administratienummer, const QString &licentienaam)
{
    r.instellingen.titel = QStringLiteral("Logboek");
    r.instellingen.orientatie = Orientatie::Staand;
    r.instellingen.marges = Marges{20, 10, 10, 16};
    Band &kop = r.paginaKop(18);
    kop.label(0, 0, 100, 7, QStringLiteral("Logboek")).grootte(14).vet();
    kop.label(0, 9, 25, 5, QStringLiteral("Administratie:"));
    kop.label(26, 9, 15, 5, QString::number(administratienummer));
    kop.label(42, 9, 120, 5, licentienaam);
    Band &kolommen = r.kolomKop(7);
    kolommen.label(0, 0, 22, 5, QStringLiteral("Gebruiker")).vet();
    kolommen.label(23, 0, 35, 5, QStringLiteral("Datum en tijd")).vet();
    kolommen.label(59, 0, 121, 5, QStringLiteral("Tekst")).vet();
    kolommen.lijn(0, 6, 180, 6);
    Band &detail = r.detail(5);
    detail.veld(0, 0, 22, 5, QStringLiteral("Gebruiker"));
    detail.veld(23, 0, 35, 5, QStringLiteral("DatumTijd"), Formaat::datumTijd(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    detail.veld(59, 0, 121, 5, QStringLiteral("Tekst"));
    StaandeLijstVoet(r);
}

TTbsSysteemLogboek::TTbsSysteemLogboek(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsSysteemLogboek"));
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    SpdPrtLogboek = new QToolButton(this);
    SpdPrtLogboek->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpdPrtLogboek->setText(QStringLiteral("Printen"));
    SpdPrtLogboek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpdPrtLogboek->setToolTip(QStringLiteral("Printen logboek"));
    SpdPrtLogboek->setStatusTip(QStringLiteral("Printen logboek"));
    boven->addWidget(SpdPrtLogboek);
    boven->addStretch();
    hoofd->addLayout(boven);

    // The grid reads through the connection of the bookkeeping the main window has open.
    QueryLog.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    // rowid keeps the order in which rows of one moment were written.
    QueryLog.setSql(QStringLiteral("SELECT Gebruiker, DatumTijd, Tekst FROM Logboek ORDER BY DatumTijd, rowid"));
    QueryLog.setKolomBronnen({BoekhoudingTabel(QStringLiteral("Logboek"))});
    QueryLog.setKolomTitel(QStringLiteral("DatumTijd"), QStringLiteral("Datum en Tijd"));

    DBGridLog = new DBRaster(this);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->verticalHeader()->hide();
    hoofd->addWidget(DBGridLog, 1);
    connect(SpdPrtLogboek, &QToolButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { SpdPrtLogboekClick(); }); });

    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };

    // last() puts the cursor on the newest row before the model is set, so the grid can be placed
    // on that row below.
    QueryLog.open();
    QueryLog.last();
    DBGridLog->setModel(&QueryLog);
    DBGridLog->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DBGridLog->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    DBGridLog->horizontalHeader()->setStretchLastSection(true);
    // rij() is negative when the log has no rows, and then no current index is set.
    if (QueryLog.rij() >= 0)
        DBGridLog->setCurrentIndex(QueryLog.index(QueryLog.rij(), 0));
    DBGridLog->scrollToBottom();
}

void TTbsSysteemLogboek::FormClose()
{
    QueryLog.close();
}

void TTbsSysteemLogboek::SpdPrtLogboekClick()
{
    // GridTerug shows the grid again however the function is left: after a declined question,
    // after the delete, or when an exception passes through.
    struct GridTerug {
        DBRaster *grid;
        ~GridTerug() { grid->show(); }
    } terug{DBGridLog};
    DBGridLog->hide();

    const AdministratieKop administratie = LeesAdministratieKop();
    Rapport rapport(QStringLiteral("Logboek"));
    LogboekRapportOpbouwen(rapport, administratie.nummer, administratie.naam);
    RapportPrinterInstellen(rapport);
    // DatumTijd is declared a date-time field so the detail's "dd-MM-yyyy HH:mm:ss" format applies
    // to it.
    SqlBron bron(StandJet().DAODatabaseKalvor.db(), QueryLog.sql(), {}, {{QStringLiteral("DatumTijd"), VeldSoort::DatumTijd}});
    const PaginaModel model = rapport.opmaak(bron);
    toonVoorbeeld(model, rapport.instellingen);

    // Declining keeps the log unchanged; only the grid is shown again.
    if (!VraagOkAnnuleren(QStringLiteral("Wilt u het logboek verwijderen ?")))
        return;
    Tabel &log = StandJet().TableALog;
    // The shared log table is reopened after the delete only if it was open before, and it is then
    // placed on its last row.
    const bool logOpen = log.isOpen();
    // The grid loses its model and both the query and the log table are closed before the DELETE,
    // so no open view is left on the rows being removed.
    DBGridLog->setModel(nullptr);
    QueryLog.close();
    log.close();
    StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("DELETE FROM \"Logboek\""));
    QueryLog.open();
    if (logOpen) {
        log.open();
        log.last();
    }
    // The emptied log now starts with this single entry; the query is refreshed after it is
    // written so the grid shows that entry once its model is set again.
    SchrijfLogboek(QStringLiteral("Logboek geprint en verwijderd !!"));
    QueryLog.ververs();
    QueryLog.last();
    DBGridLog->setModel(&QueryLog);
}

/*
 * Provides pickers on the shared lookup queries of TDataQueryOpzoeken, plus a modal host for
 * master-data tabs. TFrmSelectieOpzoeken opens its query when needed and shows only the requested
 * columns, in the requested order. On each change of the search text it locates by Naam or by
 * Nummer; the derived classes supply the caption, query, mode and column list. ToonTabbladInHost
 * builds a tab inside a TFrmInvGrbDebCre, runs it modally, then closes and frees the tab and
 * restores the main screen's TabelInBewerking. The account-number picker's "&Nieuw" uses it and
 * afterwards refreshes both account queries.
 */
#include "data/ui/FrmSelecties.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/ui/TabSheetForm.h"
#include "common/ui/TabbladFabriek.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "platform/db/Query.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/Toetsen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Naam = QStringLiteral("Naam");
const QString Nummer = QStringLiteral("Nummer");

QStringList kolommenKort()
{
    return {Nummer, Naam};
}

QStringList kolommenDeb()
{
    return {Nummer, QStringLiteral("calcNaam"), QStringLiteral("Adres"), QStringLiteral("Postcode"), QStringLiteral("Plaats")};
}

QStringList kolommenCre()
{
    return {Nummer, Naam, QStringLiteral("Adres"), QStringLiteral("Postcode"), QStringLiteral("Plaats")};
}

} // namespace

TFrmSelectieOpzoeken::TFrmSelectieOpzoeken(QWidget *parent, const QString &caption, Query &query, Zoeken zoeken,
                                           const QStringList &kolommen)
    : TFrmSelectie(parent), m_query(query), m_zoeken(zoeken)
{
    setWindowTitle(caption);
    LabelZoekTekst->setText(zoeken == Zoeken::OpNaam ? QStringLiteral("Geef (een gedeelte van) de naam:")
                                                     : QStringLiteral("Geef het nummer:"));
    // The query belongs to TDataQueryOpzoeken and may already be open from an earlier picker; it
    // is reused rather than reopened.
    if (!m_query.isOpen())
        m_query.open();
    // Moving to the first row means each picker starts at the top, wherever an earlier user left
    // the shared query.
    m_query.first();
    setDataset(&m_query);
    for (int c = 0; c < m_query.veldAantal(); ++c)
        DBGrid->setColumnHidden(c, !kolommen.contains(m_query.kolom(c).naam, Qt::CaseInsensitive));
    // The shown columns in the order asked for.
    QHeaderView *kop = DBGrid->horizontalHeader();
    for (int i = 0; i < kolommen.size(); ++i) {
        const int c = m_query.veldIndex(kolommen[i]);
        // This is the same reordering as in the relation search. With kolommenKort, for example,
        // Nummer ends at 0 and Naam at 1.
        if (c >= 0)
            kop->moveSection(kop->visualIndex(c), i);
    }
    kop->setStretchLastSection(true);
    DBGrid->resizeColumnsToContents();
}

void TFrmSelectieOpzoeken::EditZoekenChange(const QString &tekst)
{
    // A failing locate is passed to the handler instead of escaping the text-changed slot.
    UitvoerenMetAfhandeling(this, [this, &tekst] {
        if (m_zoeken == Zoeken::OpNaam)
            m_query.locate(Naam, tekst, Zoekopties{true, true});
        else
            m_query.locate(Nummer, VeiligStrToInt(tekst));
    });
}

TFrmSelectieGrbNaam::TFrmSelectieGrbNaam(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren grootboekrekening"), DataQueryOpzoeken().QueryGrbNaam,
                           Zoeken::OpNaam, kolommenKort())
{
}

TFrmSelectieGrbNummer::TFrmSelectieGrbNummer(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren grootboekrekening"), DataQueryOpzoeken().QueryGrbNummer,
                           Zoeken::OpNummer, kolommenKort())
{
    ButtonNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    ButtonNieuw->setToolTip(QStringLiteral("Hiermee kunt u een nieuw nummer aanmaken"));
    // With autoDefault off, focusing this button does not make it the dialog's default button.
    ButtonNieuw->setAutoDefault(false);
    // Beside "S&electeren" and "&Sluiten".
    for (int i = 0; i < layout()->count(); ++i) {
        // The loop searches the layout's direct items for the box row that holds ButtonSelecteren
        // and inserts Nieuw just before it. When no such row exists, the button is not placed in
        // any layout.
        if (auto *rij = qobject_cast<QBoxLayout *>(layout()->itemAt(i)->layout());
            rij && rij->indexOf(ButtonSelecteren) >= 0) {
            rij->insertWidget(rij->indexOf(ButtonSelecteren), ButtonNieuw);
            break;
        }
    }
    connect(ButtonNieuw, &QPushButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { ButtonNieuwClick(); }); });
}

void TFrmSelectieGrbNummer::ButtonNieuwClick()
{
    // Both the by-number and the by-name account queries are refreshed, so a new account appears
    // in either picker.
    const auto vernieuwen = [] {
        TDataQueryOpzoeken &q = DataQueryOpzoeken();
        q.VerversQuery(q.QueryGrbNummer);
        q.VerversQuery(q.QueryGrbNaam);
    };
    try {
        ToonTabbladInHost(QStringLiteral("TTbsVastGrootboek"), 23, QStringLiteral("Invoeren grootboekrekening"), this);
    } catch (...) {
        vernieuwen();
        throw;
    }
    vernieuwen();
}

TFrmSelectieDebNaam::TFrmSelectieDebNaam(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren debiteur"), DataQueryOpzoeken().QueryDebNaam, Zoeken::OpNaam,
                           kolommenDeb())
{
}

TFrmSelectieDebNummer::TFrmSelectieDebNummer(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren debiteur"), DataQueryOpzoeken().QueryDebNummer,
                           Zoeken::OpNummer, kolommenDeb())
{
}

TFrmSelectieCreNaam::TFrmSelectieCreNaam(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren crediteur"), DataQueryOpzoeken().QueryCreNaam, Zoeken::OpNaam,
                           kolommenCre())
{
}

TFrmSelectieCreNummer::TFrmSelectieCreNummer(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren crediteur"), DataQueryOpzoeken().QueryCreNummer,
                           Zoeken::OpNummer, kolommenCre())
{
}

TFrmSelectieKstPNaam::TFrmSelectieKstPNaam(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren kostenplaats"), DataQueryOpzoeken().QueryKstPNaam,
                           Zoeken::OpNaam, kolommenKort())
{
}

TFrmSelectieKstPNummer::TFrmSelectieKstPNummer(QWidget *parent)
    : TFrmSelectieOpzoeken(parent, QStringLiteral("Selecteren kostenplaats"), DataQueryOpzoeken().QueryKstPNummer,
                           Zoeken::OpNummer, kolommenKort())
{
}

TFrmInvGrbDebCre::TFrmInvGrbDebCre(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Invoeren"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    TabSheet = new QWidget(this);
    auto *pagina = new QVBoxLayout(TabSheet);
    pagina->setContentsMargins(0, 0, 0, 0);
    l->addWidget(TabSheet);
    resize(900, 600);
}

void TFrmInvGrbDebCre::reject()
{
    bool opgeslagen = false;
    UitvoerenMetAfhandeling(this, [this, &opgeslagen] {
        // InvoerVastleggen runs first, then the table's pending changes are stored if it is open.
        // A false from either, or an exception caught by the handler, leaves opgeslagen false, and
        // the dialog stays open.
        opgeslagen = (!Tab || Tab->InvoerVastleggen()) && (!Record || !Record->isOpen() || Record->opslaanAlsGewijzigd());
    });
    if (opgeslagen)
        QDialog::reject();
}

void TFrmInvGrbDebCre::keyPressEvent(QKeyEvent *event)
{
    // Escape during editing only cancels the record and keeps the dialog open. Otherwise QDialog's
    // handling runs, which for Escape calls reject.
    if (IsEscape(event) && Record && Record->isBewerkend()) {
        event->accept();
        UitvoerenMetAfhandeling(this, [this] { Record->cancel(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void ToonTabbladInHost(const QString &klasse, int recht, const QString &caption, QWidget *ouder,
                       const std::function<void(TTabSheetForm *)> &nieuwRecord)
{
    HoofdSchermStatus &s = Hoofdscherm();
    // The tab registers its own table; the page behind keeps its registration.
    Tabel *vorigeTabel = s.TabelInBewerking;
    TFrmInvGrbDebCre host(ouder);
    TTabSheetForm *tab = nullptr;
    // When FormClose throws, the tab is still deleted and the registration restored before
    // rethrowing, so both paths end in the same state.
    const auto opruimen = [&] {
        if (tab) {
            try {
                tab->FormClose();
            } catch (...) {
                delete tab;
                tab = nullptr;
                s.TabelInBewerking = vorigeTabel;
                throw;
            }
            delete tab;
            tab = nullptr;
        }
        s.TabelInBewerking = vorigeTabel;
    };
    try {
        bool geblokkeerd = false;
        tab = MaakToegestaanTabblad(klasse, recht, host.TabSheet, &geblokkeerd);
        host.TabSheet->layout()->addWidget(tab);
        host.Tab = tab;
        // Record is set only when building changed TabelInBewerking, that is when the tab
        // registered a table; a blocked tab gets no record.
        if (!geblokkeerd && s.TabelInBewerking != vorigeTabel)
            host.Record = s.TabelInBewerking;
        if (!geblokkeerd) {
            host.setWindowTitle(caption);
            // The method is invoked only when the tab's meta-object declares it. The direct
            // connection runs it at once, before nieuwRecord, so the callback sees the new record.
            if (tab->metaObject()->indexOfMethod("NieuwRecordInvoeren()") >= 0)
                QMetaObject::invokeMethod(tab, "NieuwRecordInvoeren", Qt::DirectConnection);
            if (nieuwRecord)
                nieuwRecord(tab);
        }
        // A blocked tab is shown as well, but keeps the host's "Invoeren" caption.
        tab->show();
        host.exec();
    } catch (...) {
        opruimen();
        throw;
    }
    opruimen();
}

/*
 * Maintains the mandates of the debtor on which the debtor table stands, in a grid over the
 * mandates data module's query, with a navigator and a search field. The constructor takes the
 * debtor number (0 when the debtor table has no row), opens the mandates and shows only the listed
 * columns in the listed order. Double clicks toggle Actief or fill the signature date of a new
 * mandate. The print button first stores what is typed and then lays out the form through
 * toonVoorbeeld. The destructor detaches the grid before the mandates are closed.
 */
#include "banking/ui/FrmOnderhoudDebiteurMandaten.h"

#include "banking/DataDebiteurenMandaten.h"
#include "banking/Machtiging.h"
#include "common/StandFnk.h"
#include "common/ui/RasterKoppeling.h"
#include "common/ui/StandPrt.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFrmOnderhoudDebiteurMandaten::TFrmOnderhoudDebiteurMandaten(QWidget *parent)
    : TFrmOnderhoud(parent), m_module(DataDebiteurenMandaten())
{
    setObjectName(QStringLiteral("FrmOnderhoudDebiteurMandaten"));
    Tabel &deb = StandJet().TableADeb;
    const qint64 debiteur = deb.rij() >= 0 ? deb.geheel(QStringLiteral("Nummer")) : 0;
    setWindowTitle(QStringLiteral("Onderhoud mandaten incasso debiteur %1 %2").arg(debiteur).arg(deb.tekst(QStringLiteral("Naam"))));
    resize(1000, 420);
    // Default preview; a caller can replace toonVoorbeeld to receive the laid-out pages instead.
    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };

    Tabel &t = m_module.QueryMDDebiteurenMandaten;
    m_module.MandatenOpenen(debiteur);

    DBGridMandaten = new DBRaster(this);
    DBGridMandaten->setObjectName(QStringLiteral("DBGridMandaten"));
    DBGridMandaten->setModel(&t);
    DBGridMandaten->verticalHeader()->hide();
    // Events of the grid's viewport reach this filter, which passes everything except the search
    // box's Return on to the base filter.
    DBGridMandaten->viewport()->installEventFilter(this);
    InhoudLayout->addWidget(DBGridMandaten);
    const QList<std::pair<QString, QString>> kolommen{
        {QStringLiteral("Volgnummer"), QStringLiteral("Vnr")},
        {QStringLiteral("MandaatID"), QStringLiteral("Mandaat-ID")},
        {QStringLiteral("IBAN"), QStringLiteral("IBAN")},
        {QStringLiteral("BIC"), QStringLiteral("BIC")},
        {QStringLiteral("Soort"), QStringLiteral("Soort")},
        {QStringLiteral("calcSoort"), QStringLiteral("Omschrijving soort")},
        {QStringLiteral("Status"), QStringLiteral("Status")},
        {QStringLiteral("calcStatus"), QStringLiteral("Omschrijving status")},
        {QStringLiteral("DatumHandtekening"), QStringLiteral("Datum handtekening")},
        {QStringLiteral("DatumFirst"), QStringLiteral("Datum eerste (First)")},
        {QStringLiteral("DatumLaatsteRecurrent"), QStringLiteral("Datum periodiek")},
        {QStringLiteral("Actief"), QStringLiteral("Actief")},
        {QStringLiteral("Vorig_MandaatID"), QStringLiteral("Vorig MandaatID")},
        {QStringLiteral("Vorig_IBAN"), QStringLiteral("Vorig_IBAN")},
    };
    QHeaderView *kop = DBGridMandaten->horizontalHeader();
    // Every column is hidden first, so only the listed fields show.
    for (int c = 0; c < t.veldAantal(); ++c)
        DBGridMandaten->setColumnHidden(c, true);
    int positie = 0;
    for (const auto &[veld, titel] : kolommen) {
        const int c = t.veldIndex(veld);
        t.setKolomTitel(veld, titel);
        DBGridMandaten->setColumnHidden(c, false);
        // visualIndex is needed because earlier moves have shifted the visual positions; each
        // field is moved to the next slot, so Volgnummer lands at 0 and MandaatID at 1.
        kop->moveSection(kop->visualIndex(c), positie++);
    }
    DBGridMandaten->resizeColumnsToContents();
    for (const QString &veld : {QStringLiteral("MandaatID"), QStringLiteral("IBAN"), QStringLiteral("Vorig_MandaatID"),
                                QStringLiteral("Vorig_IBAN")})
        DBGridMandaten->setColumnWidth(t.veldIndex(veld), std::max(DBGridMandaten->columnWidth(t.veldIndex(veld)), 140));

    Navigator->setTabel(&t);
    RasterKoppelen(DBGridMandaten, t, Navigator);
    auto *knoppen = new QHBoxLayout;
    ButtonPrinten = new QPushButton(QStringLiteral("Printen van een machtiging"), this);
    ButtonSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addWidget(ButtonPrinten);
    knoppen->addStretch();
    knoppen->addWidget(ButtonSluiten);
    InhoudLayout->addLayout(knoppen);
    connect(ButtonPrinten, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonPrintenClick(); }); });
    connect(ButtonSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridMandaten, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { UitvoerenMetAfhandeling(this, [this, i] { dubbelklik(i); }); });
    // The search box's Return starts the search through eventFilter.
    EditZoeken->installEventFilter(this);
}

TFrmOnderhoudDebiteurMandaten::~TFrmOnderhoudDebiteurMandaten()
{
    DBGridMandaten->setModel(nullptr);
    m_module.MandatenSluiten();
}

void TFrmOnderhoudDebiteurMandaten::SpdBZoekenClick()
{
    Tabel &t = m_module.QueryMDDebiteurenMandaten;
    // Upper-cased before searching. "ab12" is looked up as "AB12" in MandaatID; "12" as Volgnummer
    // 12, so a reference that starts with a digit cannot be found as text.
    const QString tekst = EditZoeken->text().toUpper();
    if (tekst.isEmpty())
        return;
    if (!tekst.front().isDigit())
        t.locate(QStringLiteral("MandaatID"), tekst, Zoekopties{true, true});
    else
        t.locate(QStringLiteral("Volgnummer"), VeiligStrToInt(tekst));
}

bool TFrmOnderhoudDebiteurMandaten::eventFilter(QObject *object, QEvent *event)
{
    if (object == EditZoeken && event->type() == QEvent::KeyPress) {
        const auto *e = static_cast<QKeyEvent *>(event);
        // Only a bare Return or Enter starts the search; returning true keeps the key from going
        // further.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            UitvoerenMetAfhandeling(this, [this] { SpdBZoekenClick(); });
            return true;
        }
    }
    return TFrmOnderhoud::eventFilter(object, event);
}

void TFrmOnderhoudDebiteurMandaten::dubbelklik(const QModelIndex &index)
{
    Tabel &t = m_module.QueryMDDebiteurenMandaten;
    // Clicks outside the query's fields do nothing.
    if (!index.isValid() || index.column() >= t.veldAantal())
        return;
    const QString veld = t.kolom(index.column()).naam;
    if (veld == u"Actief") {
        // The clicked row becomes current first, unless it already is; if the move fails nothing
        // changes.
        if (index.row() != t.rij() && !t.gaNaar(index.row()))
            return;
        // Edit is started only when not already editing, so changes already typed in the row are
        // kept.
        if (!t.isBewerkend())
            t.edit();
        t.zet(QStringLiteral("Actief"), !t.jaNee(QStringLiteral("Actief")));
    } else if (veld == u"DatumHandtekening" && t.staat() == Dataset::Staat::Toevoegen && index.row() == t.rij()) {
        t.zet(QStringLiteral("DatumHandtekening"), QDate(2009, 11, 1));
    }
}

void TFrmOnderhoudDebiteurMandaten::ButtonPrintenClick()
{
    Tabel &t = m_module.QueryMDDebiteurenMandaten;
    // The form shows the mandate as stored: what is typed is stored first, a refusal
    // (told) prints nothing.
    if (!t.opslaanAlsGewijzigd())
        return;
    // Prints nothing when there is no row or the row is still a new one.
    if (t.rij() < 0 || t.staat() == Dataset::Staat::Toevoegen)
        return;
    const std::optional<MachtigingGegevens> g =
        m_module.QueryPrintDebiteurenMandaat(m_module.Debiteur(), int(t.geheel(QStringLiteral("Volgnummer"))));
    if (!g)
        return;
    // The form is built and the printer set before the layout, which takes its rows from
    // MachtigingBron.
    Rapport rapport;
    MachtigingOpbouwen(rapport, *g);
    RapportPrinterInstellen(rapport);
    RijenBron bron = MachtigingBron();
    toonVoorbeeld(rapport.opmaak(bron), rapport.instellingen);
}

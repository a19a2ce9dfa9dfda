/*
 * The tab for entering a SEPA payment or collection batch. It owns a ClieOpBatch on the Kalvor
 * database, whose row table QueryClieOpRegel is shown and edited in DBGridClieOp. The top panel's
 * parameters go to BestandOpenen. While a batch is open, those parameters are locked and the grid
 * and total are shown; closing reverses this, and KnoppenInstellen enables the buttons for each
 * state. The methods celVerlaten, celBinnengaan, dubbelklik, contextmenu and toets take the grid's
 * cell moves, double clicks, menu requests and keys. Every command that acts on the stored batch
 * first passes regelOpslaan.
 */
#include "banking/ui/TbsClpInvoer.h"

#include "banking/ClieOpVoorstel.h"
#include "banking/ui/FrmBekClieOp.h"
#include "banking/ui/FrmClpInvoer.h"
#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "data/ui/FrmSelecties.h"
#include "common/ui/StandPrt.h"
#include "common/ui/TabbladActies.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/ui/FrmBekOpenPost.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One grid column: the field of the row table, its title and its width in pixels.
struct Kolomopmaak {
    const char *veld;
    const char *titel;
    int breedte;
};

// The grid shows the columns in this order. The "Nummer" title is replaced by "Debiteur" or
// "Crediteur" whenever a batch is opened.
const Kolomopmaak kolomOpmaak[] = {
    {"Volgnummer", "Regel", 42},
    {"Nummer", "Crediteur", 66},
    {"calcNaam", "Naam", 170},
    {"Factuur", "Factuur", 76},
    {"Omschrijving", "Omschrijving", 170},
    {"AfwijkendeDatum", "Verw. datum", 82},
    {"IBAN", "IBAN", 150},
    {"BIC", "BIC", 90},
    {"Bedrag", "Bedrag", 88},
    {"calcCreditFactuurAanwezig", "CrA", 36},
    {"MandaatID", "Mandaat-ID", 110},
    {"MandaatStatus", "Status", 46},
    {"calcMandaatStatus", "Omschrijving status", 140},
};


} // namespace

// The batch is created before bouwScherm and rasterInstellen run, because rasterInstellen hands
// the batch's row table to the grid.
TTbsClpInvoer::TTbsClpInvoer(QWidget *parent)
    : TTabSheetForm(parent), m_batch(std::make_unique<ClieOpBatch>(StandJet().DAODatabaseKalvor))
{
    setObjectName(QStringLiteral("TbsClpInvoer"));
    bouwScherm();
    rasterInstellen();
    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken ORDER BY Nummer"));
    while (q.next())
        DBLookupComboBoxDagboek->addItem(QStringLiteral("%1  %2").arg(q.value(0).toInt()).arg(q.value(1).toString()),
                                         q.value(0).toInt());
    // No day book is selected at first, so parametersLezen gives Dagboek 0 until the user picks
    // one.
    DBLookupComboBoxDagboek->setCurrentIndex(-1);
    DateEditInleverdatum->setDatum(m_batch->vandaag());
    // The total label follows the batch's own totaalGewijzigd signal, as well as changes of the
    // current row (rasterInstellen).
    connect(m_batch.get(), &ClieOpBatch::totaalGewijzigd, this, [this] { totaalTonen(); });
    // The tab starts closed: grid and total hidden, parameters editable, and only the open and
    // old-files buttons enabled.
    batchGesloten();
    // A file run that stopped halfway is finished (or undone) before anything else.
    SepaBestandenAfronden(StandJet().DAODatabaseKalvor);
}

TTbsClpInvoer::~TTbsClpInvoer()
{
    // m_gesloten is set only by FormClose. A tab destroyed without it goes through
    // SluitBijVernietigen.
    if (!m_gesloten)
        SluitBijVernietigen(this, "SEPA-tabblad");
    // The grid is a child widget and is deleted by the base class, after m_batch and its row table
    // are gone. Detaching the model here keeps the grid from reaching that table.
    DBGridClieOp->setModel(nullptr);
}

bool TTbsClpInvoer::InvoerVastleggen()
{
    // A closed batch has no row being typed, so there is nothing to store and this passes.
    return !m_batch->isOpen() || regelOpslaan();
}

void TTbsClpInvoer::FormClose()
{
    m_gesloten = true;
    if (m_batch->isOpen())
        m_batch->ClieOpBatchSluiten(this);
    // The main screen's VerwerkingBezig flag is cleared whether or not a batch was open.
    Hoofdscherm().VerwerkingBezig = false;
}

void TTbsClpInvoer::bouwScherm()
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(4, 4, 4, 4);

    auto *boven = new QFrame(this);
    boven->setObjectName(QStringLiteral("PanelBoven"));
    auto *g = new QGridLayout(boven);
    g->setContentsMargins(2, 2, 2, 2);
    const auto label = [boven](const QString &tekst, QWidget *buddy) {
        auto *l = new QLabel(tekst, boven);
        l->setBuddy(buddy);
        return l;
    };
    DBLookupComboBoxDagboek = new QComboBox(boven);
    DBLookupComboBoxDagboek->setMinimumWidth(200);
    EditVasteOmschrijving = new QLineEdit(boven);
    EditVasteOmschrijving->setMaxLength(40);
    EditVasteOmschrijving->setMinimumWidth(260);
    ComboBoxSoortVerwerking = new QComboBox(boven);
    ComboBoxSoortVerwerking->addItems({QStringLiteral("Betalingen"), QStringLiteral("Incasso")});
    DateEditInleverdatum = new DatumEdit(boven);
    DateEditInleverdatum->setAccessibleName(QStringLiteral("Inleverdatum"));
    DateEditInleverdatum->setMaximumWidth(100);
    DateEditVerwerkingsdatumEerste = new DatumEdit(boven);
    DateEditVerwerkingsdatumEerste->setAccessibleName(QStringLiteral("Verw.datum eerste"));
    DateEditVerwerkingsdatumEerste->setMaximumWidth(100);
    DateEditVerwerkingsdatumPeriodiek = new DatumEdit(boven);
    DateEditVerwerkingsdatumPeriodiek->setAccessibleName(QStringLiteral("Verw.datum periodiek"));
    DateEditVerwerkingsdatumPeriodiek->setMaximumWidth(100);
    // The first processing date and its label are hidden. parametersLezen takes both processing
    // dates from the periodic field, so this field only receives the value from parametersTonen
    // and from old headers.
    auto *eersteLabel = label(QStringLiteral("Verw.datum eerste (+6):"), DateEditVerwerkingsdatumEerste);
    eersteLabel->hide();
    DateEditVerwerkingsdatumEerste->hide();

    g->addWidget(label(QStringLiteral("Dagboek:"), DBLookupComboBoxDagboek), 0, 0);
    g->addWidget(DBLookupComboBoxDagboek, 0, 1);
    g->addWidget(label(QStringLiteral("Vaste omschrijving:"), EditVasteOmschrijving), 0, 2);
    g->addWidget(EditVasteOmschrijving, 0, 3);
    g->addWidget(label(QStringLiteral("Soort verwerking:"), ComboBoxSoortVerwerking), 0, 4);
    g->addWidget(ComboBoxSoortVerwerking, 0, 5);
    g->addWidget(label(QStringLiteral("Inleverdatum:"), DateEditInleverdatum), 1, 0);
    auto *datums = new QHBoxLayout;
    datums->addWidget(DateEditInleverdatum);
    datums->addWidget(eersteLabel);
    datums->addWidget(DateEditVerwerkingsdatumEerste);
    datums->addStretch();
    g->addLayout(datums, 1, 1);
    g->addWidget(label(QStringLiteral("Verw.datum periodiek (+2):"), DateEditVerwerkingsdatumPeriodiek), 1, 2);
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(DateEditVerwerkingsdatumPeriodiek);
    knoppen->addSpacing(16);
    SpdBOpen = MaakSnelknop(boven, QStyle::SP_DialogOpenButton, QStringLiteral("Bestand openen"));
    SpdBSluit = MaakSnelknop(boven, QStyle::SP_DialogCloseButton, QStringLiteral("Bestand sluiten"));
    SpdBOudeBestanden = MaakSnelknop(boven, QStyle::SP_FileDialogContentsView, QStringLiteral("Oude bestanden opzoeken"));
    SpdBSelecteren = MaakSnelknop(boven, QStyle::SP_FileDialogListView, QStringLiteral("Selecteren facturen"));
    SpdBPrinten = MaakSnelknop(boven, QStyle::SP_FileDialogDetailedView, QStringLiteral("Printen voorstel"));
    SpdBAanmaken = MaakSnelknop(boven, QStyle::SP_DialogSaveButton, QStringLiteral("Aanmaken betaal- of incassobestand"));
    SpdBSorteren = MaakSnelknop(boven, QStyle::SP_ArrowDown, QStringLiteral("Sorteren op alfabet"));
    for (QToolButton *k : {SpdBOpen, SpdBSluit, SpdBOudeBestanden, SpdBSelecteren, SpdBPrinten, SpdBAanmaken, SpdBSorteren})
        knoppen->addWidget(k);
    knoppen->addStretch();
    g->addLayout(knoppen, 1, 3, 1, 3);
    // Column 6 is empty and takes all spare width, which keeps the fields and buttons packed to
    // the left.
    g->setColumnStretch(6, 1);
    hoofd->addWidget(boven);

    DBGridClieOp = new InvoerRaster(this);
    DBGridClieOp->setObjectName(QStringLiteral("DBGridClieOp"));
    hoofd->addWidget(DBGridClieOp, 1);
    // The stretch under the grid keeps the bottom panel at the foot of the tab while the grid is
    // hidden.
    hoofd->addStretch();

    auto *onder = new QFrame(this);
    onder->setObjectName(QStringLiteral("PanelOnder"));
    auto *o = new QHBoxLayout(onder);
    o->setContentsMargins(2, 2, 2, 2);
    LabelStatus = new QLabel(onder);
    LabelTotaal = new QLabel(onder);
    QFont vet = LabelTotaal->font();
    vet.setBold(true);
    LabelTotaal->setFont(vet);
    LabelTotaal->setMinimumWidth(160);
    LabelTotaal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    o->addWidget(LabelStatus, 1);
    o->addWidget(LabelTotaal);
    hoofd->addWidget(onder);

    PopupMenuNummer = new QMenu(this);
    QAction *opNaam = PopupMenuNummer->addAction(QStringLiteral("Op naam zoeken"));
    // The menu's only action opens the search by name. F4 in the number column triggers this same
    // first action.
    connect(opNaam, &QAction::triggered, this, [this] { UitvoerenMetAfhandeling(this, [this] { nummerKiezen(true); }); });

    BijKlik(SpdBOpen, this, &TTbsClpInvoer::SpdBOpenClick);
    BijKlik(SpdBSluit, this, &TTbsClpInvoer::SpdBSluitClick);
    BijKlik(SpdBOudeBestanden, this, &TTbsClpInvoer::SpdBOudeBestandenClick);
    BijKlik(SpdBSelecteren, this, &TTbsClpInvoer::SpdBSelecterenClick);
    BijKlik(SpdBPrinten, this, &TTbsClpInvoer::SpdBPrintenClick);
    BijKlik(SpdBAanmaken, this, &TTbsClpInvoer::SpdBAanmakenClick);
    BijKlik(SpdBSorteren, this, &TTbsClpInvoer::SpdBSorterenClick);
}

void TTbsClpInvoer::rasterInstellen()
{
    Tabel &t = m_batch->QueryClieOpRegel();
    QList<InvoerRaster::Kolom> kolommen;
    for (const Kolomopmaak &k : kolomOpmaak)
        kolommen.append({QString::fromLatin1(k.veld), QString::fromUtf8(k.titel), k.breedte});
    DBGridClieOp->inrichten(t, this, kolommen);
    DBGridClieOp->verticalHeader()->hide();
    // Moving past the grid's last cell adds a new row, which passes regelOpslaan first.
    connect(DBGridClieOp, &DBRaster::naLaatsteCel, this, [this] { UitvoerenMetAfhandeling(this, [this] { regelToevoegen(); }); });
    // The total is refreshed whenever the current row changes, as well as on the batch's own
    // signal.
    connect(&t, &Dataset::huidigeRijGewijzigd, this, [this] { totaalTonen(); });
}

int TTbsClpInvoer::ModelKolom(const QString &veld) const
{
    return m_batch->QueryClieOpRegel().veldIndex(veld);
}

QString TTbsClpInvoer::HuidigVeld() const
{
    const QModelIndex i = DBGridClieOp->currentIndex();
    Tabel &t = m_batch->QueryClieOpRegel();
    // Returns an empty string when there is no current cell, or when its column lies beyond the
    // table's fields.
    return i.isValid() && i.column() < t.veldAantal() ? t.kolom(i.column()).naam : QString();
}

void TTbsClpInvoer::kolomSelecteren(const QString &veld)
{
    // Without a current row there is no cell to select, so the grid is left as it is.
    const int rij = m_batch->QueryClieOpRegel().rij();
    if (rij < 0)
        return;
    DBGridClieOp->zetHuidigeCelStil(m_batch->QueryClieOpRegel().index(rij, ModelKolom(veld)));
}

void TTbsClpInvoer::toonStatus(const QString &tekst)
{
    LabelStatus->setText(tekst);
    BerichtenDoorlaten(true);
}

// --- the batch ---

ClieOpParameters TTbsClpInvoer::parametersLezen() const
{
    ClieOpParameters p;
    // currentData holds the day book number stored by the constructor; 0 means no day book was
    // chosen.
    p.Dagboek = DBLookupComboBoxDagboek->currentIndex() >= 0 ? DBLookupComboBoxDagboek->currentData().toInt() : 0;
    p.VasteOmschrijving = EditVasteOmschrijving->text();
    // Index 1 is "Incasso" and gives "I"; any other index, "Betalingen" included, gives "B".
    p.Soort = ComboBoxSoortVerwerking->currentIndex() == 1 ? QStringLiteral("I") : QStringLiteral("B");
    p.Inleverdatum = DateEditInleverdatum->datum();
    // Both processing dates come from the date that is shown.
    p.EersteVerwerkingsdatum = DateEditVerwerkingsdatumPeriodiek->datum();
    p.PeriodiekeVerwerkingsdatum = DateEditVerwerkingsdatumPeriodiek->datum();
    return p;
}

void TTbsClpInvoer::parametersTonen()
{
    const ClieOpParameters &p = m_batch->parameters();
    DateEditVerwerkingsdatumEerste->setDatum(p.EersteVerwerkingsdatum);
    DateEditVerwerkingsdatumPeriodiek->setDatum(p.PeriodiekeVerwerkingsdatum);
}

void TTbsClpInvoer::SpdBOpenClick()
{
    // Opening needs a closed batch and accepted dates from DatumsControleren.
    if (m_batch->isOpen() || !DatumsControleren(this))
        return;
    const bool geopend = m_batch->BestandOpenen(parametersLezen(), this);
    // The date fields are refreshed from the batch's parameters whether or not opening succeeded.
    parametersTonen();
    if (geopend)
        batchGeopend();
}

void TTbsClpInvoer::batchGeopend()
{
    Tabel &t = m_batch->QueryClieOpRegel();
    // The title of the number column depends on the batch's kind: debtors for a collection,
    // creditors for a payment.
    t.setKolomTitel(QStringLiteral("Nummer"), m_batch->Incasso() ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur"));
    for (QWidget *w : std::initializer_list<QWidget *>{DBLookupComboBoxDagboek, EditVasteOmschrijving, ComboBoxSoortVerwerking,
                                                       DateEditInleverdatum, DateEditVerwerkingsdatumPeriodiek})
        w->setEnabled(false);
    DBGridClieOp->show();
    LabelTotaal->show();
    totaalTonen();
    KnoppenInstellen();
    // When the opened batch has rows, the cursor goes to the number column of the current row and
    // scrolls into view.
    if (t.rij() >= 0) {
        DBGridClieOp->zetHuidigeCelStil(t.index(t.rij(), ModelKolom(QStringLiteral("Nummer"))));
        DBGridClieOp->scrollTo(DBGridClieOp->currentIndex());
    }
    DBGridClieOp->setFocus();
}

void TTbsClpInvoer::batchGesloten()
{
    DBGridClieOp->hide();
    LabelTotaal->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{DBLookupComboBoxDagboek, EditVasteOmschrijving, ComboBoxSoortVerwerking,
                                                       DateEditInleverdatum, DateEditVerwerkingsdatumPeriodiek})
        w->setEnabled(true);
    KnoppenInstellen();
}

void TTbsClpInvoer::SpdBSluitClick()
{
    if (!InvoerVastleggen())
        return;
    m_batch->ClieOpBatchSluiten(this);
    batchGesloten();
}

void TTbsClpInvoer::SpdBOudeBestandenClick()
{
    // Old files can only be looked up while no batch is open, matching KnoppenInstellen.
    if (m_batch->isOpen())
        return;
    // The lookup lists only headers of the kind chosen in the combo, "I" or "B".
    const QString soort = ComboBoxSoortVerwerking->currentIndex() == 1 ? QStringLiteral("I") : QStringLiteral("B");
    TFrmBekClieOp dlg(soort, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // If the dialog is accepted without a header, all parameters are cleared and opening is still
    // tried, so DatumsControleren judges the empty dates.
    const std::optional<ClieOpKop> kop = dlg.GekozenKop();
    if (kop) {
        // findData gives -1 for a day book that is not in the list, which leaves none selected.
        DBLookupComboBoxDagboek->setCurrentIndex(DBLookupComboBoxDagboek->findData(kop->Dagboek));
        EditVasteOmschrijving->setText(kop->Omschrijving);
        DateEditInleverdatum->setDatum(kop->Inleverdatum);
        DateEditVerwerkingsdatumEerste->setDatum(kop->Verwerkingsdatum1);
        DateEditVerwerkingsdatumPeriodiek->setDatum(kop->Verwerkingsdatum2);
    } else {
        DBLookupComboBoxDagboek->setCurrentIndex(-1);
        EditVasteOmschrijving->clear();
        for (DatumEdit *d : {DateEditInleverdatum, DateEditVerwerkingsdatumEerste, DateEditVerwerkingsdatumPeriodiek})
            d->setDatum(QDate());
    }
    // Opening from an old header takes the same checks and path as the Open button.
    SpdBOpenClick();
}

void TTbsClpInvoer::SpdBSelecterenClick()
{
    if (!m_batch->isOpen() || !regelOpslaan())
        return;
    TFrmClpInvoer dlg(m_batch->Incasso(), m_batch->vandaag(), this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    DBGridClieOp->setEnabled(false);
    // herstel runs on both paths. The catch restores the grid and rethrows, so the error still
    // reaches UitvoerenMetAfhandeling with the grid enabled.
    const auto herstel = [this] {
        DBGridClieOp->setEnabled(true);
        Tabel &t = m_batch->QueryClieOpRegel();
        if (t.rij() >= 0)
            DBGridClieOp->zetHuidigeCelStil(t.index(t.rij(), ModelKolom(QStringLiteral("Nummer"))));
        DBGridClieOp->setFocus();
        totaalTonen();
    };
    try {
        m_batch->FacturenSelecteren(dlg.Selectie(), this);
    } catch (...) {
        herstel();
        throw;
    }
    herstel();
}

void TTbsClpInvoer::SpdBPrintenClick()
{
    // Nothing is printed for an empty batch, or while the row being typed is refused.
    if (!m_batch->isOpen() || !regelOpslaan() || m_batch->AantalRegels() == 0)
        return;
    // The batch's proposal header is updated before it is read back for the report.
    m_batch->VoorstelKopBijwerken();
    Verbinding &db = StandJet().DAODatabaseKalvor;
    const ClieOpVoorstelKop kop = ClieOpVoorstelKopLezen(db, *m_batch);
    Rapport rapport;
    ClieOpVoorstelOpbouwen(rapport, kop);
    RapportPrinterInstellen(rapport);
    RijenBron bron = ClieOpVoorstelBron(db, *m_batch);
    const PaginaModel model = rapport.opmaak(bron);
    // toonVoorbeeld is set in the constructor to the report preview, and it can be replaced.
    toonVoorbeeld(model, rapport.instellingen);
}

void TTbsClpInvoer::SpdBAanmakenClick()
{
    if (!m_batch->isOpen() || !regelOpslaan())
        return;
    DBGridClieOp->setEnabled(false);
    const auto herstel = [this] {
        DBGridClieOp->setEnabled(true);
        totaalTonen();
    };
    try {
        // The grid stays disabled while the file is made; as with selecting, it is enabled again
        // even when BestandAanmaken throws.
        m_batch->BestandAanmaken(this);
    } catch (...) {
        herstel();
        throw;
    }
    herstel();
}

void TTbsClpInvoer::SpdBSorterenClick()
{
    if (!m_batch->isOpen() || !regelOpslaan())
        return;
    m_batch->SorterenOpAlfabet(this);
    // After sorting, the batch may be open or closed, and the screen is set to match its state.
    if (m_batch->isOpen())
        batchGeopend();
    else
        batchGesloten();
}

void TTbsClpInvoer::KnoppenInstellen()
{
    // The open and old-files buttons are enabled only when the batch is closed, and the other five
    // only when it is open.
    const bool open = m_batch->isOpen();
    SpdBOpen->setEnabled(!open);
    SpdBOudeBestanden->setEnabled(!open);
    for (QToolButton *k : {SpdBSluit, SpdBSelecteren, SpdBPrinten, SpdBAanmaken, SpdBSorteren})
        k->setEnabled(open);
}

void TTbsClpInvoer::totaalTonen()
{
    LabelTotaal->setText(FormatN(12, 2, m_batch->BatchTotaal()));
}

// --- the rows ---

// Every command that closes the batch, reorders it or works on it as stored runs this
// first: the row being typed is stored as leaving its cell would store it, or its
// refusal told, the refused cell focused, and the command not run.
bool TTbsClpInvoer::regelOpslaan()
{
    if (DBGridClieOp->verlatenVoorOpdracht())
        return true;
    // On a refusal, focus goes to the open editor if the grid is still editing, so the user sees
    // the refused value; otherwise it goes to the grid.
    if (QWidget *editor = DBGridClieOp->openEditor(); editor && DBGridClieOp->isBezigMetBewerken())
        editor->setFocus();
    else
        DBGridClieOp->setFocus();
    return false;
}

void TTbsClpInvoer::regelToevoegen()
{
    if (!m_batch->isOpen() || !regelOpslaan())
        return;
    Tabel &t = m_batch->QueryClieOpRegel();
    // append leaves the new row current, and the cursor is put on its number column.
    t.append();
    DBGridClieOp->zetHuidigeCelStil(t.index(t.rij(), ModelKolom(QStringLiteral("Nummer"))));
    DBGridClieOp->scrollTo(DBGridClieOp->currentIndex());
    DBGridClieOp->setFocus();
}

void TTbsClpInvoer::RegelVerwijderen()
{
    // The editor must close first; if it refuses, nothing is deleted.
    if (!m_batch->isOpen() || !DBGridClieOp->editorAfsluiten())
        return;
    // The column is remembered so the cursor stays in it on the row that becomes current, falling
    // back to "Nummer" when there was no column.
    const QString veld = HuidigVeld();
    m_batch->RegelVerwijderen();
    Tabel &t = m_batch->QueryClieOpRegel();
    if (t.rij() >= 0)
        DBGridClieOp->zetHuidigeCelStil(t.index(t.rij(), ModelKolom(veld.isEmpty() ? QStringLiteral("Nummer") : veld)));
    totaalTonen();
}

void TTbsClpInvoer::nummerKiezen(bool opNaam, const QString &zoektekst)
{
    Tabel &t = m_batch->QueryClieOpRegel();
    if (!DBGridClieOp->editorAfsluiten())
        return;
    std::unique_ptr<TFrmSelectieOpzoeken> kies;
    // One of four lookups is used: debtors or creditors by the batch's kind, searched by name or
    // by number.
    if (m_batch->Incasso())
        kies = opNaam ? std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieDebNaam(this))
                      : std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieDebNummer(this));
    else
        kies = opNaam ? std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieCreNaam(this))
                      : std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieCreNummer(this));
    // The dialog is owned by the unique_ptr, so deleting itself on close would delete it twice.
    kies->setAttribute(Qt::WA_DeleteOnClose, false);
    if (opNaam && !zoektekst.isEmpty())
        kies->EditZoeken->setText(zoektekst);
    // A cancelled lookup, or one left without a current row, leaves the batch untouched.
    if (kies->exec() != QDialog::Accepted || kies->query().rij() < 0)
        return;
    const qint64 nummer = kies->query().geheel(QStringLiteral("Nummer"));
    // With no current row, a row is added first. If there is still none, because the batch is
    // closed or the row being typed was refused, nothing is written.
    if (t.rij() < 0)
        regelToevoegen();
    if (t.rij() < 0)
        return;
    // The row is put in edit mode before the number is written, so the change can be posted or
    // cancelled like a typed one.
    if (!t.isBewerkend())
        t.edit();
    t.zet(QStringLiteral("Nummer"), nummer);
    kolomSelecteren(QStringLiteral("Nummer"));
}

void TTbsClpInvoer::verrekenen()
{
    Tabel &t = m_batch->QueryClieOpRegel();
    if (t.rij() < 0 || !DBGridClieOp->editorAfsluiten())
        return;
    // The number of the current row chooses whose open items are shown.
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    std::unique_ptr<TFrmBekOpenPost> dlg;
    if (m_batch->Incasso())
        dlg = std::make_unique<TFrmBekOpenPostDeb>(this);
    else
        dlg = std::make_unique<TFrmBekOpenPostCre>(this);
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->ButtonOk->setText(QStringLiteral("Verrekenen"));
    dlg->OpenPostNummer = nummer;
    dlg->OpenPostOpenen(true);
    // Only an accepted dialog with an invoice chosen leads to a settlement.
    if (dlg->exec() != QDialog::Accepted || !dlg->HeeftFactuur())
        return;
    // The chosen open item's "Saldo" is passed to the batch.
    m_batch->Verrekenen(dlg->QueryOpenPost.bedrag(QStringLiteral("Saldo")));
}

bool TTbsClpInvoer::celVerlaten(const QModelIndex &van, const QModelIndex &naar)
{
    if (!m_batch->isOpen())
        return true;
    Tabel &t = m_batch->QueryClieOpRegel();
    // A command (naar invalid) stores the row as leaving it does: a new row left in
    // "Factuur" is filled from the invoice first.
    const bool opdracht = !naar.isValid();
    // The invoice is filled only when a new row leaves the "Factuur" column. For a command, that
    // happens when the row changed; for a move, when the column changes. Tab from "Factuur" to
    // "Omschrijving" fills it, but Down within "Factuur" does not.
    if (van.isValid() && (opdracht ? t.isGewijzigd() : van.column() != naar.column())
        && t.staat() == Dataset::Staat::Toevoegen && t.kolom(van.column()).naam == u"Factuur")
        m_batch->FactuurInvullen();
    if (opdracht)
        return t.opslaanAlsGewijzigd();
    // When the row changes, an unchanged edit is cancelled and a changed one is posted. If posting
    // fails, false keeps the cursor on the row. A target row beyond the table, such as one that
    // went away with a cancelled new row, is not moved to.
    if (van.row() != naar.row()) {
        const int doel = naar.row();
        if (t.isBewerkend()) {
            if (!t.isGewijzigd())
                t.cancel();
            else if (!t.post())
                return false;
        }
        if (doel < t.rowCount())
            t.gaNaar(doel);
    }
    return true;
}

bool TTbsClpInvoer::celBinnengaan(const QModelIndex &van, const QModelIndex &naar)
{
    // Answers true only for a move from "Nummer" straight to "calcNaam". Any other move, a move
    // within one column, or a closed batch gives false.
    if (!m_batch->isOpen() || van.column() == naar.column())
        return false;
    Tabel &t = m_batch->QueryClieOpRegel();
    return t.kolom(naar.column()).naam == u"calcNaam" && t.kolom(van.column()).naam == u"Nummer";
}

bool TTbsClpInvoer::dubbelklik(const QModelIndex &index)
{
    if (!m_batch->isOpen() || !index.isValid())
        return false;
    const QString veld = m_batch->QueryClieOpRegel().kolom(index.column()).naam;
    // A double click on the number opens the lookup by number, and one on the invoice opens
    // settlement. True means the click was handled here.
    if (veld == u"Nummer") {
        UitvoerenMetAfhandeling(this, [this] { nummerKiezen(false); });
        return true;
    }
    if (veld == u"Factuur") {
        UitvoerenMetAfhandeling(this, [this] { verrekenen(); });
        return true;
    }
    return false;
}

void TTbsClpInvoer::contextmenu(const QModelIndex &index, const QPoint &globaal)
{
    // The menu opens only over the number column of an open batch.
    if (m_batch->isOpen() && index.isValid() && m_batch->QueryClieOpRegel().kolom(index.column()).naam == u"Nummer")
        PopupMenuNummer->exec(globaal);
}

bool TTbsClpInvoer::toets(QKeyEvent *e, bool inEditor)
{
    if (!m_batch->isOpen())
        return false;
    Tabel &t = m_batch->QueryClieOpRegel();
    // The keypad modifier is dropped so keypad keys count the same as the main keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    const QString veld = HuidigVeld();
    const auto uitvoeren = [this](const std::function<void()> &f) { UitvoerenMetAfhandeling(this, f); };

    // Ctrl+Delete deletes the current row, in or out of the editor.
    if (key == Qt::Key_Delete && mods == Qt::ControlModifier) {
        uitvoeren([this] { RegelVerwijderen(); });
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        // F3 acts as a double click on the current cell. The key is consumed even when the editor
        // refuses to close.
        case Qt::Key_F3:
            if (DBGridClieOp->editorAfsluiten() && DBGridClieOp->currentIndex().isValid())
                dubbelklik(DBGridClieOp->currentIndex());
            return true;
        case Qt::Key_F4:
            // F4 opens the search by name only in the number column. Elsewhere it is still
            // consumed.
            if (veld == u"Nummer" && DBGridClieOp->editorAfsluiten())
                PopupMenuNummer->actions().first()->trigger();
            return true;
        // Insert adds a row only outside the editor; inside, the editor gets the key.
        case Qt::Key_Insert:
            if (!inEditor) {
                uitvoeren([this] { regelToevoegen(); });
                return true;
            }
            return false;
        case Qt::Key_Down: {
            // Down tries these in order: close the editor (a refusal consumes the key); add a row
            // in an empty grid; store a new row; add a row after the last one; move the open
            // editor one row down; otherwise leave the move to the grid.
            if (!DBGridClieOp->editorAfsluiten())
                return true;
            const QModelIndex huidig = DBGridClieOp->currentIndex();
            if (!huidig.isValid() || t.rowCount() == 0) {
                uitvoeren([this] { regelToevoegen(); });
                return true;
            }
            if (t.staat() == Dataset::Staat::Toevoegen) {
                // Down on a new row stores it.
                uitvoeren([this] { regelOpslaan(); });
                return true;
            }
            if (huidig.row() >= t.rowCount() - 1) {
                uitvoeren([this] { regelToevoegen(); });
                return true;
            }
            if (inEditor) {
                DBGridClieOp->gaNaarCel(t.index(huidig.row() + 1, huidig.column()));
                return true;
            }
            return false;
        }
        case Qt::Key_Escape:
            // Escape inside an editor is left to the editor. Outside it, Escape cancels the row's
            // edit and is otherwise passed on.
            if (inEditor || !t.isBewerkend())
                return false;
            t.cancel();
            return true;
        default:
            break;
        }
    }
    const QString tekst = e->text();
    // Only a single typed character without Ctrl or Alt reaches the name search.
    if (tekst.size() != 1 || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Code units 65 to 122 run from 'A' to 'z', so they also take in the six signs between 'Z' and
    // 'a'. The character becomes the start of the search text.
    const QChar c = tekst.front();
    // A letter in the number column searches the relation by name, starting with it.
    if (veld == u"Nummer" && c.unicode() >= 65 && c.unicode() <= 122) {
        uitvoeren([this, c] { nummerKiezen(true, QString(c)); });
        return true;
    }
    return false;
}

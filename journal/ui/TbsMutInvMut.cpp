/*
 * Runs the tab for entering journal mutations: the top panel picks a dagboek, period and booking
 * date, and the open button opens a JournaalBatch whose table the grid (InvoerRaster) edits line
 * by line. The choices live in the shared HoofdSchermStatus, so a new tab starts from what the
 * last one used. The grid calls back into celVerlaten, celBinnengaan, toets, dubbelklik, celOpmaak
 * and editorInrichten, while every change to a line goes through bewerk to the batch and every
 * column check goes through kolomVerlaten. Commands that leave the grid (buttons, searches, print)
 * first store the typed line through regelVastleggen and stop if that is refused. Two process-wide
 * hooks, the account marking and InvoerTabbladKoppelingen, let other screens add behaviour after
 * this tab exists.
 */
#include "journal/ui/TbsMutInvMut.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/ui/StandPrt.h"
#include "common/ui/TabbladActies.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "data/ui/FrmLookup.h"
#include "data/ui/FrmSelecties.h"
#include "journal/JournaalActiva.h"
#include "journal/JournaalBTW.h"
#include "journal/JournaalKascontrole.h"
#include "journal/JournaalVoorstel.h"
#include "journal/ui/FrmBekOpenPost.h"
#include "journal/ui/FrmMutAfsInv.h"
#include "journal/ui/FrmZoekenJournaal.h"
#include "masterdata/ui/DocumentMenu.h"
#include "masterdata/ui/TbsVast.h"
#include "platform/db/ModelRollen.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One marking shared by every instance of this tab, replaced through ZetRekeningnummerMarkering;
// celOpmaak tests that it holds a callable before calling it, so it may stay unset.
RekeningnummerMarkering &markering()
{
    static RekeningnummerMarkering m;
    return m;
}

// A grid column with its caption and width in pixels (0: the grid's default).
struct Kolomopmaak {
    JournaalKolom kolom;
    const char *titel;
    int breedte;
};

// The grid's columns in display order, as rasterInstellen hands them to the grid. kolomVan maps a
// model column back to a JournaalKolom by scanning this table, so a field missing here reads as
// Geen everywhere: no menu, no key handling, no checks.
const Kolomopmaak kolomOpmaak[] = {
    {JournaalKolom::Regel, "Regel", 38},
    {JournaalKolom::Srt, "Srt", 28},
    {JournaalKolom::Nummer, "Nummer", 60},
    {JournaalKolom::Kostenpl, "Kostenpl", 58},
    {JournaalKolom::Tegenr, "Tegenr.", 54},
    {JournaalKolom::Referentienr, "Referentienr", 84},
    {JournaalKolom::Datum, "Datum", 76},
    {JournaalKolom::Bedrag, "Bedrag", 84},
    {JournaalKolom::DC, "DC", 26},
    {JournaalKolom::Omschrijving, "Omschrijving", 245},
    {JournaalKolom::Document, "Document", 64},
    {JournaalKolom::BtwK, "BtwK", 40},
    {JournaalKolom::BtwKt, "BtwKt", 44},
    {JournaalKolom::V, "V", 20},
    {JournaalKolom::BTWBedrag, "BTW-bedrag", 78},
    {JournaalKolom::BTWRekening, "BTW-rekening", 86},
    {JournaalKolom::BTWBedragTr, "BTW-bedrag Tr", 90},
    {JournaalKolom::BTWRekeningTr, "BTW-rekening Tr", 100},
    {JournaalKolom::Rekeningnummer, "Rekeningnummer", 100},
    {JournaalKolom::Transactietype, "Transactietype", 96},
    {JournaalKolom::IBAN, "IBAN", 150},
    {JournaalKolom::BIC, "BIC", 90},
};

// The five columns holding a number that a picker can fill; kiesNummer, kolomMenu and the letter
// search in toets all use this same set.
bool isNaamKolom(JournaalKolom k)
{
    return k == JournaalKolom::Nummer || k == JournaalKolom::Kostenpl || k == JournaalKolom::Tegenr
        || k == JournaalKolom::BTWRekening || k == JournaalKolom::BTWRekeningTr;
}

// Writes a number into the field of a grid column of a line.
void zetNummer(JournaalRegel &r, JournaalKolom kolom, qint64 waarde)
{
    // Any other column (Bedrag, Datum, DC...) is ignored without a word, so zetVeld only has an
    // effect for these seven.
    switch (kolom) {
    case JournaalKolom::Nummer: r.GrbDebCre = waarde; break;
    case JournaalKolom::Kostenpl: r.Kostenplaats = waarde; break;
    case JournaalKolom::Tegenr: r.Tegenrekening = waarde; break;
    case JournaalKolom::Referentienr: r.Referentienummer = waarde; break;
    case JournaalKolom::BTWRekening: r.BTWGrootboek = waarde; break;
    case JournaalKolom::BTWRekeningTr: r.BTWGrootboekTegenrekening = waarde; break;
    case JournaalKolom::Document: r.Documentnummer = waarde; break;
    default: break;
    }
}

} // namespace

// Celordering reads the marking on every paint, so the change shows at the next repaint of any
// open tab.
void ZetRekeningnummerMarkering(RekeningnummerMarkering m)
{
    markering() = std::move(m);
}

// Function-local static, so all tabs see one set of hooks. KnoppenInstellen enables the SEPA and
// statement buttons only once their hook is set, and F9 needs OnbekendeRegelsHerkennen; the hooks
// are read at click time, so a registration made after this tab was built still counts.
InvoerKoppelingen &InvoerTabbladKoppelingen()
{
    static InvoerKoppelingen k;
    return k;
}

// m_batch is given a reference to *m_opzoeken, so the look-up object has to exist before the batch
// is built and must outlive it.
TTbsMutInvMut::TTbsMutInvMut(QWidget *parent)
    : TTabSheetForm(parent), m_opzoeken(std::make_unique<JournaalOpzoekenBoekhouding>(StandJet().DAODatabaseKalvor)),
      m_batch(std::make_unique<JournaalBatch>(*m_opzoeken, StandJet().DAODatabaseKalvor))
{
    setObjectName(QStringLiteral("TbsMutInvMut"));
    // Screen, menus and grid first: everything below uses the widgets bouwScherm creates, and
    // bouwMenus needs regels() for the document menu.
    bouwScherm();
    bouwMenus();
    rasterInstellen();

    // Kept as a callable so SpdBKascontroleClick shows its preview through it rather than calling
    // ToonVoorbeeld itself.
    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };

    HoofdSchermStatus &s = Hoofdscherm();
    labelsLeegmaken();
    MaakPeriodeLookup(this);
    const JournaalInstellingen instellingen = m_opzoeken->instellingen();
    // First use of the shared status: the booking date falls back to the calendar's Einddatum[1]
    // when none was ever set.
    if (!s.HuidigeBoekingsdatum.isValid())
        s.HuidigeBoekingsdatum = instellingen.Kalender.Einddatum[1];
    JvDateEditBoekingsdatum->setDatum(s.HuidigeBoekingsdatum);
    // Period 0 means none chosen yet; 1 is taken then, so the field never shows 0.
    if (s.HuidigePeriode == 0)
        s.HuidigePeriode = 1;
    RzButtonEditPeriode->setText(QString::number(s.HuidigePeriode));
    dagboekenVullen();
    // Restores the dagboek of the previous tab; findData returns -1 when that dagboek is no longer
    // listed, which leaves the combo without a choice.
    if (s.HuidigDagboek != 0)
        JvDBLookupComboDagboek->setCurrentIndex(JvDBLookupComboDagboek->findData(s.HuidigDagboek));
    // A new tab always starts with no batch open, whatever an earlier tab left in the status: grid
    // and saldo stay hidden until JournaalbestandOpenen.
    s.JournaalOpen = false;
    DBGridJrn->hide();
    LabelSaldo->hide();
    KnoppenInstellen();

    // Skipped while ClieOpInlezenBezig is set, so a SEPA read that moves over many rows does not
    // refresh the labels at each of them.
    connect(&regels(), &Dataset::huidigeRijGewijzigd, this, [this] {
        if (m_batch->isOpen() && !m_batch->status().ClieOpInlezenBezig)
            QueryJrnAfterScroll();
    });
    // A state change (edit begun, stored, cancelled) can change the amounts and what the document
    // menu may do on the line.
    connect(&regels(), &Dataset::staatGewijzigd, this, [this] {
        if (!m_batch->isOpen())
            return;
        BedragenTonen();
        DocumentMenuInstellen();
    });
    connect(m_batch.get(), &JournaalBatch::saldoGewijzigd, this, [this] { SaldoTonen(); });
    // The flag says whether the stored line was new; naOpslaan uses it to offer an asset item only
    // once per line, and runs inside UitvoerenMetAfhandeling so an error there is handled, not
    // thrown into the batch's signal.
    connect(m_batch.get(), &JournaalBatch::regelOpgeslagen, this,
            [this](bool nieuw) { UitvoerenMetAfhandeling(this, [this, nieuw] { naOpslaan(nieuw); }); });
}

TTbsMutInvMut::~TTbsMutInvMut()
{
    // FormClose sets m_gesloten, so the closing path runs once, either there or here.
    if (!m_gesloten)
        SluitBijVernietigen(this, "Invoeren mutaties");
    // The grid is a child widget and is destroyed by the QWidget base after the members, batch
    // included, are gone; it drops the model here so it never holds a pointer into a destroyed
    // table.
    DBGridJrn->setModel(nullptr);
}

// Entry for the code around the tab: false when the line being typed can neither be stored nor
// left, and the focus is then on the cell to correct.
bool TTbsMutInvMut::InvoerVastleggen()
{
    return regelVastleggen();
}

// Closes an open batch and the period look-up that MaakPeriodeLookup opened in the constructor.
void TTbsMutInvMut::FormClose()
{
    m_gesloten = true;
    if (m_batch->isOpen())
        JournaalbestandSluiten();
    SluitPeriodeLookup();
}

void TTbsMutInvMut::bouwScherm()
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(4, 4, 4, 4);

    auto *boven = new QFrame(this);
    boven->setObjectName(QStringLiteral("PanelBoven"));
    auto *b = new QHBoxLayout(boven);
    b->setContentsMargins(2, 2, 2, 2);
    JvDBLookupComboDagboek = new QComboBox(boven);
    JvDBLookupComboDagboek->setMinimumWidth(180);
    JvDBLookupComboDagboek->view()->setMinimumWidth(350);
    RzButtonEditPeriode = new KnopEdit(boven);
    RzButtonEditPeriode->setText(QStringLiteral("1"));
    RzButtonEditPeriode->setMaximumWidth(70);
    JvDateEditBoekingsdatum = new DatumEdit(boven);
    JvDateEditBoekingsdatum->setAccessibleName(QStringLiteral("Boekingsdatum"));
    JvDateEditBoekingsdatum->setMaximumWidth(100);
    // The buddy makes each label's & key move the focus to its field.
    const auto label = [boven](const QString &tekst, QWidget *buddy) {
        auto *l = new QLabel(tekst, boven);
        l->setBuddy(buddy);
        return l;
    };
    b->addWidget(label(QStringLiteral("Dagb&oek:"), JvDBLookupComboDagboek));
    b->addWidget(JvDBLookupComboDagboek);
    b->addSpacing(8);
    b->addWidget(label(QStringLiteral("Pe&riode:"), RzButtonEditPeriode));
    b->addWidget(RzButtonEditPeriode);
    b->addSpacing(8);
    b->addWidget(label(QStringLiteral("Boekingsdat&um:"), JvDateEditBoekingsdatum));
    b->addWidget(JvDateEditBoekingsdatum);
    b->addSpacing(12);
    // Quick buttons with a standard style icon; their texts double as the action's name, and
    // KnoppenInstellen decides which are enabled.
    SpdBOpen = MaakSnelknop(boven, QStyle::SP_DialogOpenButton, QStringLiteral("Journaalbestand openen"));
    SpdBSluit = MaakSnelknop(boven, QStyle::SP_DialogCloseButton, QStringLiteral("Journaalbestand sluiten"));
    SpdBClieOp = MaakSnelknop(boven, QStyle::SP_ArrowDown, QStringLiteral("SEPA-verwerking inlezen"));
    SpdBAfschrift = MaakSnelknop(boven, QStyle::SP_DriveNetIcon, QStringLiteral("Electronische afschriften inlezen"));
    SpdBKascontrole = MaakSnelknop(boven, QStyle::SP_FileDialogDetailedView, QStringLiteral("Printen kas op datum"));
    SpdBZoeken = MaakSnelknop(boven, QStyle::SP_FileDialogContentsView, QStringLiteral("Zoeken in journaalmutaties"));
    for (QToolButton *k : {SpdBOpen, SpdBSluit, SpdBClieOp, SpdBAfschrift, SpdBKascontrole, SpdBZoeken})
        b->addWidget(k);
    b->addStretch();
    hoofd->addWidget(boven);

    DBGridJrn = new InvoerRaster(this);
    DBGridJrn->setObjectName(QStringLiteral("DBGridJrn"));
    // Stretch 1 gives the grid all free height while it is visible.
    hoofd->addWidget(DBGridJrn, 1);
    // Takes the grid's room while no batch is open (the grid is hidden then), so
    // the choice of batch stays at the top and the totals at the bottom.
    hoofd->addStretch();

    auto *onder = new QFrame(this);
    onder->setObjectName(QStringLiteral("PanelOnder"));
    auto *o = new QGridLayout(onder);
    o->setContentsMargins(2, 2, 2, 2);
    // Bold and hidden until a batch is open; SaldoTonen replaces the text and colours it red when
    // the batch asks.
    LabelSaldo = new QLabel(QStringLiteral("Saldo 0,00"), onder);
    QFont vet = LabelSaldo->font();
    vet.setBold(true);
    LabelSaldo->setFont(vet);
    LabelGrbDebCre = new QLabel(onder);
    LabelKostenplaats = new QLabel(onder);
    LabelExclBTW = new QLabel(onder);
    LabelBTW = new QLabel(onder);
    LabelSaldo->setMinimumWidth(200);
    LabelKostenplaats->setMinimumWidth(180);
    LabelExclBTW->setMinimumWidth(90);
    LabelBTW->setMinimumWidth(90);
    // Row 0 holds the saldo and the name spanning columns 2 to 7, row 1 the cost centre and the
    // two amounts; column 7 takes the spare width so the labels stay to the left.
    o->addWidget(LabelSaldo, 0, 0);
    LabelNaamGrbDebCre = new QLabel(QStringLiteral("Naam:"), onder);
    o->addWidget(LabelNaamGrbDebCre, 0, 1);
    o->addWidget(LabelGrbDebCre, 0, 2, 1, 6);
    o->addWidget(new QLabel(QStringLiteral("Kostenplaats:"), onder), 1, 1);
    o->addWidget(LabelKostenplaats, 1, 2);
    o->addWidget(new QLabel(QStringLiteral("Exclusief BTW:"), onder), 1, 3);
    o->addWidget(LabelExclBTW, 1, 4);
    o->addWidget(new QLabel(QStringLiteral("BTW:"), onder), 1, 5);
    o->addWidget(LabelBTW, 1, 6);
    o->setColumnStretch(7, 1);
    hoofd->addWidget(onder);

    BijKlik(SpdBOpen, this, &TTbsMutInvMut::SpdBOpenClick);
    BijKlik(SpdBSluit, this, &TTbsMutInvMut::SpdBSluitClick);
    BijKlik(SpdBKascontrole, this, &TTbsMutInvMut::SpdBKascontroleClick);
    BijKlik(SpdBZoeken, this, &TTbsMutInvMut::SpdBZoekenClick);
    // Takes a pointer to a hook field of InvoerKoppelingen, so one connection serves both
    // take-over buttons. The hook runs only if set and only once the current line is stored;
    // rasterTerug then puts the focus back in the grid.
    const auto koppeling = [this](QToolButton *k, std::function<void(TTbsMutInvMut &)> InvoerKoppelingen::*veld) {
        connect(k, &QToolButton::clicked, this, [this, veld] {
            UitvoerenMetAfhandeling(this, [this, veld] {
                if (const auto &f = InvoerTabbladKoppelingen().*veld; f && regelVastleggen()) {
                    f(*this);
                    rasterTerug();
                }
            });
        });
    };
    koppeling(SpdBClieOp, &InvoerKoppelingen::ClieOpInlezen);
    koppeling(SpdBAfschrift, &InvoerKoppelingen::AfschriftenInlezen);
    // Opens the period picker; the same failure handling as the menu actions applies.
    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    // The three choice fields report leaving through eventFilter.
    RzButtonEditPeriode->installEventFilter(this);
    JvDateEditBoekingsdatum->installEventFilter(this);
    JvDBLookupComboDagboek->installEventFilter(this);
    connect(JvDBLookupComboDagboek, &QComboBox::activated, this, [this] { KnoppenInstellen(); });
}

// A field counts as left on focus loss or on Return/Enter. The date is only acted on when its text
// is a valid date, so a half-typed date is left alone. The event is always passed on, so the
// filter never swallows a key or focus change.
bool TTbsMutInvMut::eventFilter(QObject *object, QEvent *event)
{
    const bool verlaten = event->type() == QEvent::FocusOut
        || (event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter));
    if (verlaten) {
        if (object == RzButtonEditPeriode)
            UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeExit(); });
        else if (object == JvDateEditBoekingsdatum && JvDateEditBoekingsdatum->isGeldig())
            UitvoerenMetAfhandeling(this, [this] { JvDateEditBoekingsdatumExit(); });
        else if (object == JvDBLookupComboDagboek)
            JvDBLookupComboDagboekExit();
    }
    return TTabSheetForm::eventFilter(object, event);
}

void TTbsMutInvMut::bouwMenus()
{
    // Each menu action runs inside UitvoerenMetAfhandeling. The key names in the texts (F5,
    // Ctrl-Del, F4) are handled by toets, not by shortcuts on the actions.
    const auto actie = [this](QMenu *menu, const QString &tekst, std::function<void()> f) {
        QAction *a = menu->addAction(tekst);
        connect(a, &QAction::triggered, this, [this, f] { UitvoerenMetAfhandeling(this, f); });
        return a;
    };
    PopupMenuRegel = new QMenu(this);
    actie(PopupMenuRegel, QStringLiteral("Regel &invoegen (F5)"), [this] { RegelInvoegen(); });
    actie(PopupMenuRegel, QStringLiteral("Regel &verwijderen (Ctrl-Del)"), [this] { RegelVerwijderen(); });
    PopupMenuSrt = new QMenu(this);
    actie(PopupMenuSrt, QStringLiteral("&Grootboek"), [this] { zetSoortBoeking(QStringLiteral("G")); });
    actie(PopupMenuSrt, QStringLiteral("&Debiteuren"), [this] { zetSoortBoeking(QStringLiteral("D")); });
    actie(PopupMenuSrt, QStringLiteral("&Crediteuren"), [this] { zetSoortBoeking(QStringLiteral("C")); });
    PopupMenuNaam = new QMenu(this);
    actie(PopupMenuNaam, QStringLiteral("Op naam zoeken (F4)"), [this] { OpNaamClick(); });
    PopupMenuFactuur = new QMenu(this);
    actie(PopupMenuFactuur, QStringLiteral("Op factuur zoeken (F4)"), [this] { OpFactuurClick(); });

    // Rebuilt each time it opens, so the percentages are those of the control record now.
    PopupMenuBtw = new QMenu(this);
    // For each text from BTWMenuTeksten an action is made that applies that choice to the line, to
    // the Tr side when the current column is BtwKt; a processed line is left as it is.
    connect(PopupMenuBtw, &QMenu::aboutToShow, this, [this, actie] {
        PopupMenuBtw->clear();
        for (const QString &tekst : BTWMenuTeksten(m_opzoeken->instellingen())) {
            actie(PopupMenuBtw, tekst, [this, tekst] {
                if (regelVerwerkt())
                    return;
                const bool tegen = HuidigeKolom() == JournaalKolom::BtwKt;
                bewerk([&](JournaalRegel &r) {
                    BTWMenuKiezen(r, tekst, tegen);
                    return true;
                });
            });
        }
    });

    // The callback sets the chosen document number on the line; it returns false for a processed
    // line (or no line), so the menu knows nothing was set.
    PopupMenuDocument = new DocumentMenu(
        &regels(),
        [this](qint64 nummer) {
            if (regelVerwerkt())
                return false;
            bewerk([nummer](JournaalRegel &r) {
                r.Documentnummer = nummer;
                return true;
            });
            return true;
        },
        this);
    // After the menu's own update, so a processed line only keeps "Document inzien".
    connect(&regels(), &Dataset::huidigeRijGewijzigd, this, [this] { DocumentMenuInstellen(); });
    connect(PopupMenuDocument->menu(), &QMenu::aboutToShow, this, [this] { DocumentMenuInstellen(); });
}

// Each column becomes its table field, caption and width; this tab is passed as the grid's handler
// for cell moves, keys and painting.
void TTbsMutInvMut::rasterInstellen()
{
    QList<InvoerRaster::Kolom> kolommen;
    for (const Kolomopmaak &k : kolomOpmaak)
        kolommen.append({JournaalKolomVeld(k.kolom), QString::fromUtf8(k.titel), k.breedte});
    DBGridJrn->inrichten(regels(), this, kolommen);
    // Leaving the last cell of the last line adds a new line, as the down arrow does on the last
    // line.
    connect(DBGridJrn, &DBRaster::naLaatsteCel, this, [this] { UitvoerenMetAfhandeling(this, [this] { regelToevoegen(); }); });
}

// The saldo is left out: it is always shown while a batch is open and hidden otherwise.
void TTbsMutInvMut::labelsLeegmaken()
{
    for (QLabel *l : {LabelGrbDebCre, LabelKostenplaats, LabelExclBTW, LabelBTW})
        l->clear();
}

void TTbsMutInvMut::dagboekenVullen()
{
    JvDBLookupComboDagboek->clear();
    // Shown as number, two spaces, name; the number is the item's data, which findData in the
    // constructor and SpdBOpenClick read.
    for (const Dagboekgegevens &d : m_opzoeken->dagboeken())
        JvDBLookupComboDagboek->addItem(QStringLiteral("%1  %2").arg(d.Nummer).arg(d.Naam), d.Nummer);
    // No dagboek is chosen after a refill, so opening without a choice passes dagboek 0 to the
    // open check.
    JvDBLookupComboDagboek->setCurrentIndex(-1);
}

int TTbsMutInvMut::ModelKolom(JournaalKolom kolom) const
{
    return m_batch->regels().veldIndex(JournaalKolomVeld(kolom));
}

// Out-of-range columns and fields not in kolomOpmaak give Geen; e.g. the model column whose field
// is JournaalKolomVeld(Bedrag) gives Bedrag.
JournaalKolom TTbsMutInvMut::kolomVan(int modelKolom) const
{
    if (modelKolom < 0 || modelKolom >= m_batch->regels().veldAantal())
        return JournaalKolom::Geen;
    const QString veld = m_batch->regels().kolom(modelKolom).naam;
    for (const Kolomopmaak &k : kolomOpmaak) {
        if (JournaalKolomVeld(k.kolom) == veld)
            return k.kolom;
    }
    return JournaalKolom::Geen;
}

JournaalKolom TTbsMutInvMut::HuidigeKolom() const
{
    const QModelIndex i = DBGridJrn->currentIndex();
    return i.isValid() ? kolomVan(i.column()) : JournaalKolom::Geen;
}

// Uses the table's current row, not the grid's; nothing happens with no current row or column
// Geen.
void TTbsMutInvMut::KolomSelecteren(JournaalKolom kolom)
{
    const int rij = regels().rij();
    if (rij < 0 || kolom == JournaalKolom::Geen)
        return;
    DBGridJrn->zetHuidigeCelStil(regels().index(rij, ModelKolom(kolom)));
}

// True also with no batch or no current row, so every caller treats "nothing to change" like a
// processed line and leaves it.
bool TTbsMutInvMut::regelVerwerkt()
{
    return !m_batch->isOpen() || regels().rij() < 0 || IsVerwerkt(m_batch->regel());
}

// True with no batch, or when the grid could leave its cell for a command. On refusal the focus
// goes to the open editor if one is editing, otherwise to the grid, so the user sees what to
// correct.
bool TTbsMutInvMut::regelVastleggen()
{
    if (!m_batch->isOpen() || DBGridJrn->verlatenVoorOpdracht())
        return true;
    // Refused: the user corrects the cell, wherever the command came from (a button, a
    // page tab).
    if (QWidget *editor = DBGridJrn->openEditor(); editor && DBGridJrn->isBezigMetBewerken())
        editor->setFocus();
    else
        DBGridJrn->setFocus();
    return false;
}

// --- choosing, opening and closing a batch ---

void TTbsMutInvMut::RzButtonEditPeriodeButtonClick()
{
    // Cancelled picker: period and date stay; the buttons are refreshed either way.
    if (const std::optional<int> periode = KiesPeriode()) {
        HoofdSchermStatus &s = Hoofdscherm();
        s.HuidigePeriode = *periode;
        RzButtonEditPeriode->setText(QString::number(*periode));
        // A chosen period puts the booking date on that period's last day (PeriodeDatum with true
        // is the upper bound JvDateEditBoekingsdatumExit checks against).
        s.HuidigeBoekingsdatum = PeriodeDatum(m_opzoeken->instellingen().Kalender, *periode, true);
        JvDateEditBoekingsdatum->setDatum(s.HuidigeBoekingsdatum);
    }
    KnoppenInstellen();
}

void TTbsMutInvMut::RzButtonEditPeriodeExit()
{
    // The field is disabled while a batch is open, so leaving it then changes nothing.
    if (!RzButtonEditPeriode->isEnabled())
        return;
    HoofdSchermStatus &s = Hoofdscherm();
    const std::optional<int> periode = PeriodeUitTekst(RzButtonEditPeriode->text());
    if (!periode) {
        // Refused instead of stopping the program on a conversion error; the field
        // is put back first, as the message takes the focus away once more.
        const QString tekst = RzButtonEditPeriode->text();
        RzButtonEditPeriode->setText(QString::number(s.HuidigePeriode));
        ToonMelding(QStringLiteral("'%1' is geen geldig geheel getal").arg(tekst));
        return;
    }
    // A valid period moves the booking date to its last day, e.g. typing 3 gives period 3 and the
    // last date of period 3 in the calendar.
    s.HuidigePeriode = *periode;
    s.HuidigeBoekingsdatum = PeriodeDatum(m_opzoeken->instellingen().Kalender, *periode, true);
    AfgeleideDatumTonen(JvDateEditBoekingsdatum, s.HuidigeBoekingsdatum);
    KnoppenInstellen();
}

void TTbsMutInvMut::JvDateEditBoekingsdatumExit()
{
    if (!JvDateEditBoekingsdatum->isEnabled())
        return;
    HoofdSchermStatus &s = Hoofdscherm();
    const PeriodeKalender kalender = m_opzoeken->instellingen().Kalender;
    const QDate datum = JvDateEditBoekingsdatum->datum();
    // Only a date inside the current period is taken: between the period's first (false) and last
    // (true) date, both included. Any other or invalid date puts the stored booking date back in
    // the field.
    if (datum.isValid() && datum >= PeriodeDatum(kalender, s.HuidigePeriode, false)
        && datum <= PeriodeDatum(kalender, s.HuidigePeriode, true))
        s.HuidigeBoekingsdatum = datum;
    else
        JvDateEditBoekingsdatum->setDatum(s.HuidigeBoekingsdatum);
    KnoppenInstellen();
}

void TTbsMutInvMut::JvDBLookupComboDagboekExit()
{
    KnoppenInstellen();
}

void TTbsMutInvMut::SpdBOpenClick()
{
    // A wrong date is the user's to correct, not a batch that may not be opened.
    if (!JvDateEditBoekingsdatum->controleer())
        return;
    // The shared date and period are written before the open check, so they stay as typed even
    // when opening is refused.
    HoofdSchermStatus &s = Hoofdscherm();
    s.HuidigeBoekingsdatum = JvDateEditBoekingsdatum->datum();
    const std::optional<int> periode = PeriodeUitTekst(RzButtonEditPeriode->text());
    if (!periode) {
        ToonMelding(QStringLiteral("'%1' is geen geldig geheel getal").arg(RzButtonEditPeriode->text()));
        return;
    }
    s.HuidigePeriode = *periode;
    // 0 when no dagboek is chosen; JournaalbestandMagOpenen decides on that as on any other
    // choice.
    s.HuidigDagboek = JvDBLookupComboDagboek->currentIndex() >= 0 ? JvDBLookupComboDagboek->currentData().toInt() : 0;
    if (!JournaalbestandMagOpenen(*m_opzoeken, s.HuidigDagboek, s.HuidigePeriode, s.HuidigeBoekingsdatum))
        return;
    JournaalbestandOpenen();
}

void TTbsMutInvMut::SpdBSluitClick()
{
    // The line being typed has to be stored or dropped first; a refusal keeps the batch open.
    if (!regelVastleggen())
        return;
    JournaalbestandSluiten();
}

void TTbsMutInvMut::JournaalbestandOpenen()
{
    // Only one batch is open at a time: a previous one is closed first.
    if (m_batch->isOpen())
        JournaalbestandSluiten();
    HoofdSchermStatus &s = Hoofdscherm();
    // A refused open changes nothing on screen; the status keeps JournaalOpen false.
    if (!m_batch->openen(s.HuidigDagboek, s.HuidigePeriode, s.HuidigeBoekingsdatum))
        return;
    s.JournaalOpen = true;
    // Dagboek, period and date are locked while the batch is open, so the shared status matches
    // the batch until it is closed.
    for (QWidget *w : std::initializer_list<QWidget *>{JvDBLookupComboDagboek, RzButtonEditPeriode, JvDateEditBoekingsdatum})
        w->setEnabled(false);
    KnoppenInstellen();
    SaldoTonen();
    LabelSaldo->show();
    DBGridJrn->show();
    // An opened batch always starts on a new line to type, with the focus set by naNieuweRegel.
    m_batch->nieuweRegel();
    naNieuweRegel();
}

void TTbsMutInvMut::JournaalbestandSluiten()
{
    Hoofdscherm().JournaalOpen = false;
    DBGridJrn->hide();
    m_batch->sluiten();
    for (QWidget *w : std::initializer_list<QWidget *>{JvDBLookupComboDagboek, RzButtonEditPeriode, JvDateEditBoekingsdatum})
        w->setEnabled(true);
    LabelSaldo->hide();
    labelsLeegmaken();
    KnoppenInstellen();
}

// Enabling depends on the open batch's dagboek: SEPA and statements need Soort 2 and their hook,
// statements also BankafschriftenOpen, a bank code, an unknown-ledger account and an account
// number; the cash print needs Soort 1.
void TTbsMutInvMut::KnoppenInstellen()
{
    const bool open = m_batch->isOpen();
    const Dagboekgegevens &d = m_batch->dagboek();
    const InvoerKoppelingen &k = InvoerTabbladKoppelingen();
    SpdBOpen->setEnabled(!open);
    SpdBSluit->setEnabled(open);
    // The SEPA and statement take-overs are other screens' work; their buttons work once
    // those screens have registered themselves.
    SpdBClieOp->setEnabled(open && d.Soort == 2 && bool(k.ClieOpInlezen));
    SpdBAfschrift->setEnabled(open && Hoofdscherm().BankafschriftenOpen && d.Soort == 2 && d.KodeBank > 0
                              && d.GrootboekOnbekend > 0 && d.Rekeningnummer != 0 && bool(k.AfschriftenInlezen));
    SpdBKascontrole->setEnabled(open && d.Soort == 1);
    SpdBZoeken->setEnabled(open);
}

// --- the grid: moves between cells ---

bool TTbsMutInvMut::celVerlaten(const QModelIndex &van, const QModelIndex &naar)
{
    if (!m_batch->isOpen())
        return true;
    Tabel &t = regels();
    // A command leaves a line nothing was typed into as it is; the table drops it when
    // the command moves on.
    const bool opdracht = !naar.isValid();
    const bool getypt = m_batch->getypt();
    if (opdracht && !getypt)
        return true;
    const JournaalKolom kv = kolomVan(van.column());
    const JournaalKolom kn = opdracht ? JournaalKolom::Geen : kolomVan(naar.column());
    const bool rijVerlaten = opdracht || van.row() != naar.row();
    // Leaving the line from the same column runs that column's check too: the line stored
    // is the line leaving the cell makes it, or the refusal is told and the line kept.
    const bool kolomOok = kv != kn || (rijVerlaten && getypt);
    // A refused column check stops here, before any store, so the user corrects that cell first.
    if (kolomOok && !kolomVerlaten(kv, rijVerlaten))
        return false;
    if (rijVerlaten) {
        if (t.isBewerkend()) {
            // A line nobody typed into - the copy of the last line a batch offers - is
            // dropped however it is left.
            if (!m_batch->getypt())
                m_batch->annuleren();
            else if (!m_batch->opslaan()) {
                foutKolomTonen();
                return false;
            }
        }
        // The table follows the grid only to a row it has; a target past the last row (a dropped
        // new line) leaves the table's row as it is.
        if (!opdracht && naar.row() < t.rowCount())
            t.gaNaar(naar.row());
    }
    return true;
}

// Entering a different column lets the batch prepare it; a move within the same column, or with no
// batch, returns false without asking the batch.
bool TTbsMutInvMut::celBinnengaan(const QModelIndex &van, const QModelIndex &naar)
{
    if (!m_batch->isOpen())
        return false;
    const JournaalKolom kv = kolomVan(van.column());
    const JournaalKolom kn = kolomVan(naar.column());
    if (kv == kn)
        return false;
    // The document menu is refreshed on entry, so F4 and the context menu offer what this line
    // allows.
    if (kn == JournaalKolom::Document)
        DocumentMenuInstellen();
    return m_batch->kolomBinnengaan(kn, kv);
}

// The check of one column as it is left; false keeps the cell. A line not being edited, or
// processed, always passes.
bool TTbsMutInvMut::kolomVerlaten(JournaalKolom kolom, bool rijVerlaten)
{
    if (!regels().isBewerkend() || regelVerwerkt())
        return true;
    const JournaalRegel r = m_batch->regel();
    // A number the user typed that names nothing is offered to be made, whenever its column
    // is left; a copied one is judged when the line is stored. Once made, the column's
    // proposals run for it.
    const auto inBereik = [this, kolom](qint64 n) { return n >= 1 && n <= 999999 && m_batch->kolomGetypt(kolom); };
    // Asks and opens the master-data tab; if the record exists afterwards, the column's proposals
    // run again for the new number.
    const auto aanmaken = [this, kolom](qint64 nummer, int soort, const std::function<bool()> &bestaat) {
        StamgegevenAanmaken(nummer, soort);
        if (bestaat())
            m_batch->voorstelOpnieuw(kolom);
    };
    switch (kolom) {
    case JournaalKolom::Nummer:
        if (inBereik(r.GrbDebCre)) {
            const qint64 n = r.GrbDebCre;
            // The record kind follows the line's Srt: G asks for a ledger account (kind 1), D for
            // a debtor (3), C for a creditor (4); any other Srt offers nothing.
            if (r.SoortBoeking == u"G" && !m_opzoeken->grootboekrekening(n))
                aanmaken(n, 1, [&] { return m_opzoeken->grootboekrekening(n).has_value(); });
            else if (r.SoortBoeking == u"D" && !m_opzoeken->relatie(Relatiesoort::Debiteur, n))
                aanmaken(n, 3, [&] { return m_opzoeken->relatie(Relatiesoort::Debiteur, n).has_value(); });
            else if (r.SoortBoeking == u"C" && !m_opzoeken->relatie(Relatiesoort::Crediteur, n))
                aanmaken(n, 4, [&] { return m_opzoeken->relatie(Relatiesoort::Crediteur, n).has_value(); });
        }
        m_batch->kolomVerlaten(kolom);
        NamenTonen();
        // The number and cost-centre columns never refuse, whatever the batch's check says; the
        // names below the grid follow the new value.
        return true;
    case JournaalKolom::Kostenpl:
        if (inBereik(r.Kostenplaats) && !m_opzoeken->kostenplaats(r.Kostenplaats))
            StamgegevenAanmaken(r.Kostenplaats, 5);
        m_batch->kolomVerlaten(kolom);
        NamenTonen();
        return true;
    case JournaalKolom::Tegenr:
        // With a fixed counter-account the column is the batch's; nothing is offered for it.
        if (m_batch->status().VasteTegenrekening == 0 && inBereik(r.Tegenrekening)
            && !m_opzoeken->grootboekrekening(r.Tegenrekening)) {
            const qint64 n = r.Tegenrekening;
            aanmaken(n, 2, [&] { return m_opzoeken->grootboekrekening(n).has_value(); });
        }
        return m_batch->kolomVerlaten(kolom);
    case JournaalKolom::BtwK:
    case JournaalKolom::BtwKt:
    case JournaalKolom::BTWBedrag:
    case JournaalKolom::BTWRekening:
    case JournaalKolom::BTWBedragTr:
    case JournaalKolom::BTWRekeningTr: {
        // A VAT value the account does not take is told; a move within the line goes on,
        // leaving the line waits for the correction, which the store would otherwise
        // make 0 without a word.
        const bool toegestaan = m_batch->kolomVerlaten(kolom);
        if (kolom == JournaalKolom::BtwK)
            BedragenTonen();
        // E.g. a VAT code the account refuses, left to the next column: true; left to another
        // line: false.
        return toegestaan || !rijVerlaten;
    }
    case JournaalKolom::DC:
        if (m_batch->kolomVerlaten(kolom))
            return true;
        // Told as the line's own check tells it, not left without a word.
        ToonMelding(QStringLiteral("DC niet D of C"));
        return false;
    default:
        return m_batch->kolomVerlaten(kolom);
    }
}

void TTbsMutInvMut::foutKolomTonen()
{
    // Nothing is selected when the batch names no column.
    if (m_batch->foutKolom() != JournaalKolom::Geen)
        KolomSelecteren(m_batch->foutKolom());
}

// Shows the table's current row after an insert, delete or cancel, in the given column, or Nummer
// for Geen.
void TTbsMutInvMut::huidigeRegelTonen(JournaalKolom kolom)
{
    if (!m_batch->isOpen())
        return;
    // An empty batch always offers a line to type.
    if (regels().rowCount() == 0 && !m_batch->nieuweRegel())
        return;
    // A table without a current row (-1) shows row 0.
    const int rij = std::max(0, regels().rij());
    if (kolom == JournaalKolom::Geen)
        kolom = JournaalKolom::Nummer;
    DBGridJrn->zetHuidigeCelStil(regels().index(rij, ModelKolom(kolom)));
    QueryJrnAfterScroll();
}

void TTbsMutInvMut::rasterTerug()
{
    // A take-over disables the grid while it appends, and the focus leaves for the next
    // widget that takes it: the main window's tab bar, where the next arrow key would
    // switch the page and throw the user out of the batch.
    if (!m_batch->isOpen() || !DBGridJrn->isVisible() || !DBGridJrn->isEnabled())
        return;
    // The grid's current cell is only moved when it is on another row than the table's; its column
    // is kept, or Nummer when it has none.
    const int rij = regels().rij();
    if (rij >= 0) {
        const QModelIndex huidig = DBGridJrn->currentIndex();
        const int kolom = huidig.isValid() ? huidig.column() : ModelKolom(JournaalKolom::Nummer);
        if (!huidig.isValid() || huidig.row() != rij)
            DBGridJrn->zetHuidigeCelStil(regels().index(rij, kolom));
        DBGridJrn->scrollTo(DBGridJrn->currentIndex());
    }
    DBGridJrn->setFocus(Qt::OtherFocusReason);
}

void TTbsMutInvMut::naNieuweRegel()
{
    // The dagboek's setting chooses whether a new line starts in Srt or in Nummer.
    KolomSelecteren(m_batch->dagboek().InputTerug1eKolom ? JournaalKolom::Srt : JournaalKolom::Nummer);
    DBGridJrn->scrollTo(DBGridJrn->currentIndex());
    DBGridJrn->setFocus();
    QueryJrnAfterScroll();
}

void TTbsMutInvMut::regelToevoegen()
{
    if (!m_batch->isOpen())
        return;
    // An untouched new line (state Toevoegen) is kept: the user already stands on a new line. An
    // untouched edit of an existing line is cancelled, a typed line stored, and a refused store
    // stays on the wrong column.
    Tabel &t = regels();
    if (t.isBewerkend()) {
        if (!m_batch->getypt()) {
            if (t.staat() == Dataset::Staat::Toevoegen)
                return;
            m_batch->annuleren();
        } else if (!m_batch->opslaan()) {
            foutKolomTonen();
            return;
        }
    }
    if (m_batch->nieuweRegel())
        naNieuweRegel();
}

// --- keys ---

bool TTbsMutInvMut::toets(QKeyEvent *e, bool inEditor)
{
    if (!m_batch->isOpen())
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const JournaalKolom kolom = HuidigeKolom();
    const int key = e->key();
    const auto afsluiten = [this] { return DBGridJrn->editorAfsluiten(); };
    const auto uitvoeren = [this](const std::function<void()> &f) { UitvoerenMetAfhandeling(this, f); };

    // Shift+F10 and the menu key open the column's menu under the current cell's bottom-left
    // corner.
    if ((key == Qt::Key_F10 && mods == Qt::ShiftModifier) || (key == Qt::Key_Menu && mods == Qt::NoModifier)) {
        if (afsluiten()) {
            const QRect cel = DBGridJrn->visualRect(DBGridJrn->currentIndex());
            toonKolomMenu(DBGridJrn->viewport()->mapToGlobal(cel.bottomLeft()));
        }
        return true;
    }
    // Ctrl+Del deletes the line, with or without an editor open.
    if (key == Qt::Key_Delete && mods == Qt::ControlModifier) {
        uitvoeren([this] { RegelVerwijderen(); });
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F3:
            if (afsluiten())
                uitvoeren([this, kolom] { dubbelklikActie(kolom); });
            return true;
        case Qt::Key_F4:
            if (afsluiten()) {
                // F4 triggers the first action of the column's menu, only when it is enabled; a
                // column without a menu ignores the key.
                QMenu *menu = kolomMenu(kolom);
                if (menu && !menu->actions().isEmpty() && menu->actions().first()->isEnabled())
                    menu->actions().first()->trigger();
            }
            return true;
        case Qt::Key_F5:
            if (!afsluiten())
                return true;
            if (kolom == JournaalKolom::Regel)
                uitvoeren([this] { RegelInvoegen(); });
            else if (kolom == JournaalKolom::Document) {
                // A viewer that cannot show the document ends the action quietly.
                try {
                    PopupMenuDocument->DocumentInzien();
                } catch (const std::exception &) {
                }
            }
            return true;
        case Qt::Key_F9:
            // F9 needs the statement button enabled, at least one line and the hook; the current
            // line is stored before the hook runs.
            if (SpdBAfschrift->isEnabled() && regels().aantal() > 0 && InvoerTabbladKoppelingen().OnbekendeRegelsHerkennen)
                uitvoeren([this] {
                    if (regelVastleggen()) {
                        InvoerTabbladKoppelingen().OnbekendeRegelsHerkennen(*this);
                        rasterTerug();
                    }
                });
            return true;
        case Qt::Key_Down: {
            if (!afsluiten())
                return true;
            // A batch whose last line another workstation deleted offers a new one.
            if (regels().rowCount() == 0) {
                uitvoeren([this] { regelToevoegen(); });
                return true;
            }
            const QModelIndex huidig = DBGridJrn->currentIndex();
            if (!huidig.isValid())
                return false;
            // The last line is left for a new one as a move to another line leaves it (its
            // column's check runs; a new line's also untouched) and then stored. The cell
            // stays where the user was until the next line stands there, so after a
            // refused store what is typed next lands in it. A move to another line
            // leaves through celVerlaten.
            if (huidig.row() >= regels().rowCount() - 1) {
                // On the last line, a typed line's column check runs first; a refusal keeps the
                // cell. Then regelToevoegen stores it and adds a line.
                if (m_batch->getypt() && !kolomVerlaten(kolom, true))
                    return true;
                uitvoeren([this] { regelToevoegen(); });
                return true;
            }
            // With an editor open the grid would not move rows, so the move to the next row is
            // done here.
            if (inEditor) {
                DBGridJrn->gaNaarCel(regels().index(huidig.row() + 1, DBGridJrn->currentIndex().column()));
                return true;
            }
            return false;
        }
        case Qt::Key_Up: {
            // Without an editor the grid's own up-move (and celVerlaten) applies; with one, the
            // editor is closed first and row 0 stays.
            if (!inEditor)
                return false;
            const QModelIndex huidig = DBGridJrn->currentIndex();
            if (afsluiten() && huidig.row() > 0)
                DBGridJrn->gaNaarCel(regels().index(huidig.row() - 1, huidig.column()));
            return true;
        }
        case Qt::Key_Escape:
            // Inside an editor Escape is the editor's; outside it, a line being edited loses its
            // changes and is shown again in the same column.
            if (inEditor || !regels().isBewerkend())
                return false;
            m_batch->annuleren();
            huidigeRegelTonen(kolom);
            return true;
        default:
            break;
        }
    }

    const QString tekst = e->text();
    // Only one typed character without Ctrl or Alt counts below; everything else goes to the grid.
    if (tekst.size() != 1 || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = tekst.front();

    if ((c == u'+' || c == u'-') && kolom == JournaalKolom::Referentienr) {
        if (afsluiten())
            bewerk([c](JournaalRegel &r) {
                // Steps the invoice number by 1 and keeps it within 0 to 99999999, e.g. 41 with
                // '+' gives 42, 0 with '-' stays 0.
                const qint64 nieuw = r.Referentienummer + (c == u'+' ? 1 : -1);
                if (nieuw >= 0 && nieuw <= 99999999)
                    r.Referentienummer = nieuw;
                return true;
            });
        return true;
    }
    if ((c == u'+' || c == u'-') && kolom == JournaalKolom::Datum) {
        if (inEditor && c == u'-') {
            // While a date is being typed '-' separates its parts; only the date as
            // it stood steps back a day.
            auto *editor = qobject_cast<QLineEdit *>(DBGridJrn->openEditor());
            if (!editor || editor->text() != DBGridJrn->currentIndex().data(Qt::EditRole).toString())
                return false;
        }
        if (afsluiten())
            bewerk([c](JournaalRegel &r) {
                // A line without a valid date is left unchanged.
                if (r.Referentiedatum.isValid())
                    r.Referentiedatum = r.Referentiedatum.addDays(c == u'+' ? 1 : -1);
                return true;
            });
        return true;
    }
    if (kolom == JournaalKolom::DC || kolom == JournaalKolom::Srt) {
        QString waarde;
        const QChar k = c.toLower();
        // Srt takes D (0, d, -), C (1, c) and G (2, g); DC takes D (0, d, -) and C (1, c, +). Any
        // other character falls through to the editor; a value set moves to the next column.
        if (k == u'0' || k == u'd' || k == u'-')
            waarde = QStringLiteral("D");
        else if (k == u'1' || k == u'c' || (k == u'+' && kolom == JournaalKolom::DC))
            waarde = QStringLiteral("C");
        else if ((k == u'2' || k == u'g') && kolom == JournaalKolom::Srt)
            waarde = QStringLiteral("G");
        if (waarde.isEmpty())
            return false;
        if (!afsluiten())
            return true;
        bewerk([&](JournaalRegel &r) {
            (kolom == JournaalKolom::DC ? r.DebetCredit : r.SoortBoeking) = waarde;
            return true;
        });
        DBGridJrn->naarVolgendeKolom();
        return true;
    }
    // A character with code 65 to 122 in a name column starts a search by name with that character
    // typed in; a fixed counter-account swallows it.
    if (c.unicode() >= 65 && c.unicode() <= 122 && isNaamKolom(kolom)) {
        if (kolom == JournaalKolom::Tegenr && m_batch->status().VasteTegenrekening != 0)
            return true;
        if (afsluiten()) {
            // Kept in m_zoekLetter, as OpNaamClick takes no argument; kiesNummer reads it.
            m_zoekLetter = c;
            uitvoeren([this] { OpNaamClick(); });
        }
        return true;
    }
    return false;
}

// Every change to a line ends here; with no batch or no current row it is dropped, otherwise the
// batch applies it as a user edit.
void TTbsMutInvMut::bewerk(const std::function<bool(JournaalRegel &)> &wijziging)
{
    if (!m_batch->isOpen() || regels().rij() < 0)
        return;
    m_batch->gebruikerBewerkt(wijziging);
}

void TTbsMutInvMut::zetSoortBoeking(const QString &soort)
{
    bewerk([&soort](JournaalRegel &r) {
        r.SoortBoeking = soort;
        return true;
    });
}

// Only the columns zetNummer knows take the value.
void TTbsMutInvMut::zetVeld(JournaalKolom kolom, qint64 waarde)
{
    bewerk([kolom, waarde](JournaalRegel &r) {
        zetNummer(r, kolom, waarde);
        return true;
    });
}

// --- double click, pickers and menus ---

bool TTbsMutInvMut::dubbelklik(const QModelIndex &index)
{
    bool actie = false;
    UitvoerenMetAfhandeling(this, [&] { actie = dubbelklikActie(kolomVan(index.column())); });
    return actie;
}

bool TTbsMutInvMut::dubbelklikActie(JournaalKolom kolom)
{
    if (!m_batch->isOpen())
        return false;
    switch (kolom) {
    case JournaalKolom::Srt:
        // Srt cycles G to C to D to G; any other value becomes G.
        bewerk([](JournaalRegel &r) {
            r.SoortBoeking = r.SoortBoeking == u"G" ? QStringLiteral("C")
                : r.SoortBoeking == u"C"            ? QStringLiteral("D")
                                                    : QStringLiteral("G");
            return true;
        });
        return true;
    case JournaalKolom::DC:
        bewerk([](JournaalRegel &r) {
            // D becomes C, anything else (C or empty) becomes D.
            r.DebetCredit = r.DebetCredit == u"D" ? QStringLiteral("C") : QStringLiteral("D");
            return true;
        });
        return true;
    case JournaalKolom::Nummer:
    case JournaalKolom::Kostenpl:
    case JournaalKolom::BTWRekening:
    case JournaalKolom::BTWRekeningTr:
        kiesNummer(kolom, false);
        return true;
    case JournaalKolom::Tegenr:
        // With a fixed counter-account the double click is taken but does nothing.
        if (m_batch->status().VasteTegenrekening == 0)
            kiesNummer(kolom, false);
        return true;
    case JournaalKolom::Referentienr:
        OpenPostenTonen();
        return true;
    case JournaalKolom::Document:
        // A processed line neither shows nor adds documents; otherwise a line with a document
        // shows it, one without adds one.
        if (!regelVerwerkt()) {
            if (PopupMenuDocument->HuidigDocument() > 0)
                PopupMenuDocument->DocumentInzien();
            else
                PopupMenuDocument->DocumentToevoegen();
        }
        return true;
    default:
        return false;
    }
}

void TTbsMutInvMut::kiesNummer(JournaalKolom kolom, bool opNaam)
{
    // The search letter is taken and cleared at once, so it only prefills this one picker even
    // when no picker opens.
    const QChar letter = m_zoekLetter;
    m_zoekLetter = QChar();
    if (regels().rij() < 0)
        return;
    std::unique_ptr<TFrmSelectieOpzoeken> kies;
    // The Nummer column's picker follows Srt (ledger, debtor or creditor); a line with any other
    // Srt opens none.
    if (kolom == JournaalKolom::Nummer) {
        const QString soort = m_batch->regel().SoortBoeking;
        if (soort == u"G")
            kies = opNaam ? std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieGrbNaam(this))
                          : std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieGrbNummer(this));
        else if (soort == u"D")
            kies = opNaam ? std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieDebNaam(this))
                          : std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieDebNummer(this));
        else if (soort == u"C")
            kies = opNaam ? std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieCreNaam(this))
                          : std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieCreNummer(this));
    } else if (kolom == JournaalKolom::Kostenpl) {
        kies = opNaam ? std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieKstPNaam(this))
                      : std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieKstPNummer(this));
    } else if (isNaamKolom(kolom)) {
        if (kolom == JournaalKolom::Tegenr && m_batch->status().VasteTegenrekening != 0)
            return;
        kies = opNaam ? std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieGrbNaam(this))
                      : std::unique_ptr<TFrmSelectieOpzoeken>(new TFrmSelectieGrbNummer(this));
    }
    if (!kies)
        return;
    // The picker is owned by the unique_ptr, so Qt must not delete it on close.
    kies->setAttribute(Qt::WA_DeleteOnClose, false);
    if (opNaam && !letter.isNull())
        kies->EditZoeken->setText(QString(letter));
    // Cancel, or accept with no row chosen, changes nothing; otherwise the chosen row's Nummer
    // goes into the column.
    if (kies->exec() != QDialog::Accepted || kies->query().rij() < 0)
        return;
    zetVeld(kolom, kies->query().geheel(QStringLiteral("Nummer")));
}

void TTbsMutInvMut::OpNaamClick()
{
    const JournaalKolom kolom = HuidigeKolom();
    if (isNaamKolom(kolom))
        kiesNummer(kolom, true);
    // Cleared also when the current column is not a name column, so no letter survives into a
    // later search.
    m_zoekLetter = QChar();
}

void TTbsMutInvMut::OpFactuurClick()
{
    if (regelVerwerkt())
        return;
    // The search's own result is passed on to the batch as the edit's return value.
    bewerk([this](JournaalRegel &r) { return OpFactuurZoeken(r, m_batch->status(), *m_opzoeken); });
}

void TTbsMutInvMut::OpenPostenTonen()
{
    if (regels().rij() < 0)
        return;
    const JournaalRegel r = m_batch->regel();
    const int soort = m_batch->dagboek().Soort;
    std::unique_ptr<TFrmBekOpenPost> dlg;
    // Debtor lines open debtor items unless the dagboek Soort is 3 or 5, creditor lines creditor
    // items unless it is 4 or 5; G lines open nothing.
    if (r.SoortBoeking == u"D" && soort != 3 && soort != 5)
        dlg = std::make_unique<TFrmBekOpenPostDeb>(this);
    else if (r.SoortBoeking == u"C" && soort != 4 && soort != 5)
        dlg = std::make_unique<TFrmBekOpenPostCre>(this);
    if (!dlg)
        return;
    dlg->OpenPostSoort = r.SoortBoeking;
    dlg->OpenPostNummer = r.GrbDebCre;
    dlg->OpenPostOpenen(true);
    dlg->GaNaarEersteOnbetaalde();
    // Only an accepted dialog with an invoice chosen sets the reference number; the items are
    // closed again in every case.
    if (dlg->exec() == QDialog::Accepted && dlg->HeeftFactuur())
        zetVeld(JournaalKolom::Referentienr, dlg->GekozenFactuur());
    dlg->OpenPostSluiten();
}

// Columns without a menu (Bedrag, Datum...) give nullptr, so F4, Shift+F10 and the context menu do
// nothing there.
QMenu *TTbsMutInvMut::kolomMenu(JournaalKolom kolom)
{
    switch (kolom) {
    case JournaalKolom::Regel: return PopupMenuRegel;
    case JournaalKolom::Srt: return PopupMenuSrt;
    case JournaalKolom::Referentienr: return PopupMenuFactuur;
    case JournaalKolom::Document: return PopupMenuDocument->menu();
    case JournaalKolom::BtwK:
    case JournaalKolom::BtwKt: return PopupMenuBtw;
    default: return isNaamKolom(kolom) ? PopupMenuNaam : nullptr;
    }
}

void TTbsMutInvMut::toonKolomMenu(const QPoint &globaal)
{
    if (QMenu *menu = kolomMenu(HuidigeKolom()))
        menu->exec(globaal);
}

// The menu follows the current column, not the clicked one.
void TTbsMutInvMut::contextmenu(const QModelIndex &index, const QPoint &globaal)
{
    (void)index;
    if (m_batch->isOpen())
        toonKolomMenu(globaal);
}

void TTbsMutInvMut::RegelInvoegen()
{
    // No insert while a line is being edited: it has to be stored or cancelled first.
    if (!m_batch->isOpen() || regels().isBewerkend())
        return;
    const JournaalKolom kolom = HuidigeKolom();
    if (m_batch->regelInvoegen())
        huidigeRegelTonen(kolom);
}

void TTbsMutInvMut::RegelVerwijderen()
{
    if (!m_batch->isOpen())
        return;
    // The column is kept so the user lands in the same column on the line shown after the delete.
    const JournaalKolom kolom = HuidigeKolom();
    m_batch->verwijderen();
    huidigeRegelTonen(kolom);
}

// --- what is shown under the grid ---

void TTbsMutInvMut::QueryJrnAfterScroll()
{
    SaldoTonen();
    NamenTonen();
    BedragenTonen();
    DocumentMenuInstellen();
}

void TTbsMutInvMut::SaldoTonen()
{
    LabelSaldo->setText(m_batch->saldoTekst());
    QPalette p = LabelSaldo->palette();
    // Red when the batch asks for it, else the tab's own text colour, so the label follows the
    // palette.
    p.setColor(QPalette::WindowText, m_batch->saldoRood() ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    LabelSaldo->setPalette(p);
}

void TTbsMutInvMut::NamenTonen()
{
    if (!m_batch->isOpen() || regels().rij() < 0) {
        LabelGrbDebCre->clear();
        LabelKostenplaats->clear();
        return;
    }
    const Regelnamen n = ::NamenTonen(m_batch->regel(), *m_opzoeken);
    LabelGrbDebCre->setText(n.naam);
    LabelKostenplaats->setText(n.kostenplaats);
}

void TTbsMutInvMut::BedragenTonen()
{
    if (!m_batch->isOpen() || regels().rij() < 0) {
        LabelExclBTW->clear();
        LabelBTW->clear();
        return;
    }
    const Regelbedragen b = ::BedragenTonen(m_batch->regel());
    LabelExclBTW->setText(b.exclusiefBTW.trimmed());
    LabelBTW->setText(b.btw.trimmed());
}

void TTbsMutInvMut::DocumentMenuInstellen()
{
    // The menu first enables its actions itself; a processed line then loses adding, linking,
    // changing and removing, keeping only viewing.
    PopupMenuDocument->KnoppenInstellen();
    if (regelVerwerkt()) {
        for (QAction *a : {PopupMenuDocument->ActieToevoegen, PopupMenuDocument->ActieKoppelen,
                           PopupMenuDocument->ActieWijzigen, PopupMenuDocument->ActieVerwijderen})
            a->setEnabled(false);
    }
}

void TTbsMutInvMut::celOpmaak(const QModelIndex &index, QStyleOptionViewItem *optie)
{
    // Only the Nummer column of an open batch is coloured, and only in a dagboek with an
    // unknown-ledger account.
    if (!m_batch->isOpen() || kolomVan(index.column()) != JournaalKolom::Nummer)
        return;
    const Dagboekgegevens &d = m_batch->dagboek();
    if (d.GrootboekOnbekend <= 0)
        return;
    const QAbstractItemModel *m = index.model();
    const auto waarde = [&](JournaalKolom k) {
        // Stored values, not display text, are compared.
        return m->index(index.row(), ModelKolom(k)).data(ModelRol::Opslag);
    };
    JournaalRegel r;
    // A line with only KodeVerwerkt set is enough for IsVerwerkt, so processed lines and non-G
    // lines are never coloured.
    r.KodeVerwerkt = waarde(JournaalKolom::V).toString();
    if (waarde(JournaalKolom::Srt).toString() != u"G" || IsVerwerkt(r))
        return;
    // Yellow: a statement line not yet recognised; silver: a marked bank account.
    QColor kleur;
    const qint64 rekeningnummer = waarde(JournaalKolom::Rekeningnummer).toLongLong();
    // E.g. a G line booked on the dagboek's GrootboekOnbekend account is yellow; a G line on
    // another account with a marked account number is silver while statements are open.
    if (waarde(JournaalKolom::Nummer).toLongLong() == d.GrootboekOnbekend)
        kleur = QColor(Qt::yellow);
    else if (rekeningnummer > 0 && Hoofdscherm().BankafschriftenOpen && markering() && markering()(rekeningnummer))
        kleur = QColor(0xC0, 0xC0, 0xC0);
    if (!kleur.isValid())
        return;
    optie->backgroundBrush = kleur;
    // A selected cell keeps its colour instead of the highlight, with normal text in bold so the
    // selection still shows.
    if (optie->state & QStyle::State_Selected) {
        optie->palette.setColor(QPalette::Highlight, kleur);
        optie->palette.setColor(QPalette::HighlightedText, optie->palette.color(QPalette::WindowText));
        optie->font.setBold(true);
    }
}

void TTbsMutInvMut::editorInrichten(QWidget *editor, const QModelIndex &index)
{
    auto *datum = qobject_cast<DatumEdit *>(editor);
    if (!datum || kolomVan(index.column()) != JournaalKolom::Datum)
        return;
    // A partly typed date ("15", "15-4") is completed from the line's previous date, as
    // the line takes it; what that leaves no date is told and stays in the cell.
    datum->setAanvulling([this](const QString &tekst) {
        // While editing, the previous date is the one the line had before this edit (OudeWaarden);
        // otherwise the line's own date.
        const QDate vorige = regels().isBewerkend() ? m_batch->status().OudeWaarden.Referentiedatum
                                                    : m_batch->regel().Referentiedatum;
        return ReferentiedatumUitTekst(tekst, vorige);
    });
}

// --- master data, asset items, cash control ---

void TTbsMutInvMut::StamgegevenAanmaken(qint64 nummer, int soort)
{
    // One entry per kind 1 to 5: the question, the tab class to open, the right passed to
    // ToonTabbladInHost and the tab's caption; kinds 1 and 2 both make a ledger account.
    struct Soort {
        const char *vraag;
        const char *klasse;
        int recht;
        const char *caption;
    };
    static const Soort soorten[5] = {
        {"Grootboekrekening ", "TTbsVastGrootboek", 23, "Invoeren grootboekrekening"},
        {"Grootboekrekening ", "TTbsVastGrootboek", 23, "Invoeren grootboekrekening"},
        {"Debiteur ", "TTbsVastDebiteuren", 31, "Invoeren debiteur"},
        {"Crediteur ", "TTbsVastCrediteuren", 32, "Invoeren crediteur"},
        {"Kostenplaats ", "TTbsVastKostenplaats", 28, "Invoeren kostenplaats"},
    };
    // Unknown kinds do nothing; the question defaults to No.
    if (soort < 1 || soort > 5)
        return;
    const Soort &s = soorten[soort - 1];
    if (!VraagJaNeeStandaardNee(QString::fromUtf8(s.vraag) + QString::number(nummer) + QStringLiteral(" aanmaken ?")))
        return;
    Tabel *stamtabel = nullptr;
    // Runs after the master tab whether it ended normally or with an error: an unfinished new
    // record is cancelled and the two look-ups of that kind are refreshed.
    const auto opruimen = [&] {
        // A record the user did not finish is dropped; the look-ups then list what was added.
        if (stamtabel && stamtabel->isBewerkend())
            stamtabel->cancel();
        TDataQueryOpzoeken &q = DataQueryOpzoeken();
        switch (soort) {
        case 1:
        case 2:
            q.VerversQuery(q.QueryGrbNummer);
            q.VerversQuery(q.QueryGrbNaam);
            break;
        case 3:
            q.VerversQuery(q.QueryDebNummer);
            q.VerversQuery(q.QueryDebNaam);
            break;
        case 4:
            q.VerversQuery(q.QueryCreNummer);
            q.VerversQuery(q.QueryCreNaam);
            break;
        default:
            q.VerversQuery(q.QueryKstPNummer);
            q.VerversQuery(q.QueryKstPNaam);
            break;
        }
    };
    try {
        ToonTabbladInHost(QString::fromLatin1(s.klasse), s.recht, QString::fromUtf8(s.caption), this,
                          [&](TTabSheetForm *tab) {
                              // The number is filled in only when the opened tab is a TTbsVast
                              // with a table in edit state, so a tab without a new record is left
                              // as it is.
                              auto *vast = qobject_cast<TTbsVast *>(tab);
                              if (!vast || !vast->tabel() || !vast->tabel()->isBewerkend())
                                  return;
                              stamtabel = vast->tabel();
                              vast->nieuwRecordVullen(QStringLiteral("Nummer"), QVariant::fromValue<qlonglong>(nummer));
                          });
    } catch (...) {
        opruimen();
        throw;
    }
    opruimen();
}

void TTbsMutInvMut::naOpslaan(bool nieuw)
{
    // Only a line stored for the first time may become an asset item; a change to a stored line
    // never asks again.
    if (!nieuw)
        return;
    const JournaalRegel r = m_batch->regel();
    if (const std::optional<Activagroep> groep = IsActivaregel(r, m_batch->dagboek(), StandJet().DAODatabaseKalvor))
        AfschrijvingItemAanmaken(r, *groep);
}

void TTbsMutInvMut::AfschrijvingItemAanmaken(const JournaalRegel &regel, const Activagroep &groep)
{
    if (!VraagJaNee(QStringLiteral("Mutatie afschrijvingsmodule aanmaken ?")))
        return;
    TFrmMutAfsInv dlg(this);
    dlg.KostenplaatsInstellen(regel.Kostenplaats);
    dlg.EditOmschrijving->setText(regel.Omschrijving);
    dlg.JvDateEditAanschafdatum->setDatum(regel.Referentiedatum);
    // The purchase value excludes VAT, e.g. Bedrag 121,00 with BTWBedrag 21,00 proposes 100,00;
    // the residual value starts at zero.
    dlg.RzNumericEditAanschafwaarde->setBedrag(regel.Bedrag - regel.BTWBedrag);
    dlg.RzNumericEditRestwaarde->setBedrag(Currency());
    dlg.JvDBComboBoxMethode->setCurrentIndex(ActivaMethodeIndex(groep.Methode));
    dlg.RzNumericEditPercBedrag->setBedrag(groep.PercentageBedrag);
    if (dlg.exec() != QDialog::Accepted)
        return;
    ActivaInvoer invoer;
    invoer.Omschrijving = dlg.EditOmschrijving->text();
    invoer.Aanschafdatum = dlg.JvDateEditAanschafdatum->datum();
    // Empty amount fields are taken as zero, and a method with no choice (-1) as index 0.
    invoer.Aanschafwaarde = dlg.RzNumericEditAanschafwaarde->bedrag().value_or(Currency());
    invoer.Restwaarde = dlg.RzNumericEditRestwaarde->bedrag().value_or(Currency());
    invoer.MethodeIndex = std::max(0, dlg.JvDBComboBoxMethode->currentIndex());
    invoer.PercentageBedrag = dlg.RzNumericEditPercBedrag->bedrag().value_or(Currency());
    invoer.Kostenplaats = dlg.Kostenplaats();
    // The item is booked on the line's GrbDebCre number.
    AfschrijvingItemToevoegen(regel.GrbDebCre, invoer, groep);
}

void TTbsMutInvMut::SpdBZoekenClick()
{
    // The search reads the file: the line being typed goes there first, or is told.
    if (!m_batch->isOpen() || !regelVastleggen())
        return;
    TFrmZoekenJournaal zoeken(this);
    zoeken.exec();
}

void TTbsMutInvMut::SpdBKascontroleClick()
{
    // The print reads all lines, so the typed line must be stored first.
    if (!m_batch->isOpen() || !regelVastleggen())
        return;
    const JournaalKolom kolom = HuidigeKolom();
    // A new line nothing was typed into is no part of the print.
    m_batch->annuleren();
    // Rows are built from every line and the batch's opening balance.
    const QList<QStringList> rijen = KascontroleVullen(m_batch->alleRegels(), m_batch->saldi().JournaalBeginsaldo);
    const KascontroleKop kop = KascontroleKopLezen(StandJet().DAODatabaseKalvor, m_batch->status(), m_batch->dagboek(),
                                                   m_opzoeken->instellingen().Kalender);
    Rapport rapport(QStringLiteral("Kascontrole journaal"));
    KascontroleRapportOpbouwen(rapport, kop);
    RapportPrinterInstellen(rapport);
    RijenBron bron = KascontroleBron(rijen);
    const PaginaModel model = rapport.opmaak(bron);
    // The grid is put back on the user's column before the preview opens; an empty batch gets a
    // new line to type again.
    huidigeRegelTonen(kolom);
    toonVoorbeeld(model, rapport.instellingen);
}

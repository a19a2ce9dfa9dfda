/*
 * Edits the fixed assets of one depreciation group. The user picks a group and opens it (SpdOpen).
 * That reads the group's default method and rate into m_groep, m_groepMethode and
 * m_groepPercentage, opens m_items filtered on the group, and shows the navigation and edit
 * panels. The editors in the lower panel are bound to m_items fields through m_binding. While a
 * group is open, Hoofdscherm().TabelInBewerking points at m_items; closing the group, FormClose
 * and the destructor clear it, but only when it still points there. SpdSluit stores the pending
 * item first. The transitional law buttons apply OvergangsrechtToepassen to one item or to all
 * items.
 */
#include "vat_assets_closing/ui/TbsMutAfs.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/ui/TabbladActies.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/Overgangsrecht.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/VeldBinding.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/AfschrijvingBerekening.h"
#include "vat_assets_closing/AfschrijvingItemRegels.h"
#include "vat_assets_closing/ui/AfschrijvingGroepKeuze.h"
#include "vat_assets_closing/ui/SnelKnop.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Amount editor, right-aligned and 90 pixels wide; alleenLezen is used for the totals that are
// computed.
TQelNumDBEdit *bedragEdit(QWidget *ouder, bool alleenLezen = false)
{
    auto *e = new TQelNumDBEdit(ouder);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(90);
    e->setReadOnly(alleenLezen);
    return e;
}

// A wrong date is told with the field's caption as its name.
DatumEdit *datumEdit(QWidget *ouder, const QString &naam)
{
    auto *e = new DatumEdit(ouder);
    e->setFixedWidth(88);
    e->setAccessibleName(naam);
    return e;
}

} // namespace

// m_items is defined from the AfschrijvingItems table and opened only later, in SpdOpenClick.
TTbsMutAfs::TTbsMutAfs(QWidget *parent) : TTabSheetForm(parent), m_items(BoekhoudingTabelDef("AfschrijvingItems"))
{
    setObjectName(QStringLiteral("TbsMutAfs"));
    m_items.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    m_items.setVolgorde({QStringLiteral("Aanschafdatum")});
    // Boekwaarde is computed, not stored: Aanschafwaarde minus Vervangingsreserve minus
    // AfgeschrevenBedrag. For example 10000 − 1000 − 3000 gives 6000.
    m_items.voegBerekendVeldToe(kol::bedrag(QStringLiteral("Boekwaarde")), [](const Dataset &d) {
        return (d.bedrag(QStringLiteral("Aanschafwaarde")) - d.bedrag(QStringLiteral("Vervangingsreserve"))
                - d.bedrag(QStringLiteral("AfgeschrevenBedrag")))
            .toVariant();
    });
    // The lambda reads the group fields each time the rules ask, so the rules see the group opened
    // last by SpdOpenClick, not the values at construction.
    AfschrijvingItemRegelsKoppelen(m_items, [this] {
        return AfschrijvingGroepStandaard{m_groep, m_groepMethode, m_groepPercentage};
    });

    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(4, 4, 4, 4);
    auto *boven = new QWidget(this);
    auto *b = new QHBoxLayout(boven);
    b->setContentsMargins(2, 2, 2, 2);
    auto *groepLabel = new QLabel(QStringLiteral("Afschrijvingsgroep:"), boven);
    JvDBLookupComboAfsGrp = new AfschrijvingGroepKeuze(0, boven);
    JvDBLookupComboAfsGrp->setObjectName(QStringLiteral("JvDBLookupComboAfsGrp"));
    JvDBLookupComboAfsGrp->setMinimumWidth(250);
    groepLabel->setBuddy(JvDBLookupComboAfsGrp);
    SpdOpen = SnelKnop(boven, QStyle::SP_DialogOpenButton, QStringLiteral("Gegevens inlezen"));
    SpdSluit = SnelKnop(boven, QStyle::SP_DialogCloseButton, QStringLiteral("Gegevens afsluiten"));
    // Sluit stays off until a group is open, and Open is switched off while one is.
    SpdSluit->setEnabled(false);
    b->addWidget(groepLabel);
    b->addWidget(JvDBLookupComboAfsGrp);
    b->addWidget(SpdOpen);
    b->addWidget(SpdSluit);
    b->addStretch();
    hoofd->addWidget(boven);

    PanelMidden = new QWidget(this);
    auto *m = new QHBoxLayout(PanelMidden);
    m->setContentsMargins(2, 0, 2, 0);
    EditZoeken = new QLineEdit(PanelMidden);
    EditZoeken->setObjectName(QStringLiteral("EditZoeken"));
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    EditZoeken->setMaximumWidth(220);
    SpdBZoeken = SnelKnop(PanelMidden, QStyle::SP_FileDialogContentsView, QStringLiteral("Zoek record op grond van zoektekst"));
    // Search is off until there is text; the textChanged connection below keeps it in step.
    SpdBZoeken->setEnabled(false);
    DBNavigatorVast = new TDBNavigator(PanelMidden);
    DBNavigatorVast->setObjectName(QStringLiteral("DBNavigatorVast"));
    SpdBOvergangsrechtEnkel =
        SnelKnop(PanelMidden, QStyle::SP_ArrowRight, QStringLiteral("Overgangsrecht 2007 berekenen voor dit bedrijfsmiddel"));
    SpdBOvergangsrechtAlles =
        SnelKnop(PanelMidden, QStyle::SP_MediaSeekForward, QStringLiteral("Overgangsrecht 2007 berekenen voor alle bedrijfsmiddelen"));
    m->addWidget(EditZoeken);
    m->addWidget(SpdBZoeken);
    m->addSpacing(12);
    m->addWidget(DBNavigatorVast);
    m->addSpacing(12);
    m->addWidget(SpdBOvergangsrechtEnkel);
    m->addWidget(SpdBOvergangsrechtAlles);
    m->addStretch();
    hoofd->addWidget(PanelMidden);

    // The binding must exist and know m_items before maakOnder, because each bind() call there
    // registers its editor with m_binding.
    m_binding = new VeldBinding(this);
    m_binding->setTabel(m_items);
    // maakOnder also creates JvDBDateEditAanschafdatum, which the constructor connects further
    // down.
    PanelOnder = maakOnder();
    DBNavigatorVast->setFormulier(PanelOnder, EditZoeken);
    hoofd->addWidget(PanelOnder);
    hoofd->addStretch();
    // Both panels stay hidden until a group has been opened.
    PanelMidden->hide();
    PanelOnder->hide();

    BijKlik(SpdOpen, this, &TTbsMutAfs::SpdOpenClick);
    BijKlik(SpdSluit, this, &TTbsMutAfs::SpdSluitClick);
    BijKlik(SpdBZoeken, this, &TTbsMutAfs::SpdBZoekenClick);
    BijKlik(SpdBOvergangsrechtEnkel, this, &TTbsMutAfs::SpdBOvergangsrechtEnkelClick);
    BijKlik(SpdBOvergangsrechtAlles, this, &TTbsMutAfs::SpdBOvergangsrechtAllesClick);
    connect(EditZoeken, &QLineEdit::textChanged, this, [this](const QString &t) { SpdBZoeken->setEnabled(!t.isEmpty()); });
    connect(EditZoeken, &QLineEdit::returnPressed, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdBZoekenClick(); }); });
    // After the binding has written the typed date into the record.
    connect(JvDBDateEditAanschafdatum, &QLineEdit::editingFinished, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { JvDBDateEditAanschafdatumExit(); }); }, Qt::QueuedConnection);
}

// m_items is a member, so the main screen's pointer is cleared before it goes. A table that
// another tab registered is left alone.
TTbsMutAfs::~TTbsMutAfs()
{
    if (Hoofdscherm().TabelInBewerking == &m_items)
        Hoofdscherm().TabelInBewerking = nullptr;
}

// The editor's object name becomes the field name; editor() finds it again by that name, and
// m_editors keeps it for that search.
QWidget *TTbsMutAfs::bind(QWidget *editor, const char *veld)
{
    editor->setObjectName(QLatin1String(veld));
    m_binding->bind(editor, QLatin1String(veld));
    m_editors << editor;
    return editor;
}

// Linear search over the bound editors; returns nullptr when no editor was bound under that field
// name.
QWidget *TTbsMutAfs::editor(const QString &veld) const
{
    for (QWidget *w : m_editors) {
        if (w->objectName() == veld)
            return w;
    }
    return nullptr;
}

// kolom counts from 1, in the order maakOnder filled m_kolomLabels; einde picks the end label,
// otherwise the begin label.
QLabel *TTbsMutAfs::kolomLabel(int kolom, bool einde) const
{
    const auto &paar = m_kolomLabels.at(kolom - 1);
    return einde ? paar.second : paar.first;
}

QWidget *TTbsMutAfs::maakOnder()
{
    // Left the asset and its rates, right the period columns: history with the totals
    // below it, and the periods of the current year.
    auto *onder = new QWidget(this);
    auto *l = new QHBoxLayout(onder);
    l->setContentsMargins(0, 0, 0, 0);
    auto *links = new QVBoxLayout;

    auto *algemeen = new QGroupBox(QStringLiteral("Algemeen"), onder);
    auto *fa = new QFormLayout(algemeen);
    fa->setVerticalSpacing(3);
    auto *omschrijving = new QLineEdit(algemeen);
    omschrijving->setMaxLength(40);
    fa->addRow(QStringLiteral("Omschrijving:"), bind(omschrijving, "Omschrijving"));
    auto *toelichting = new QLineEdit(algemeen);
    toelichting->setMaxLength(40);
    fa->addRow(QStringLiteral("Toelichting:"), bind(toelichting, "Toelichting"));
    fa->addRow(QStringLiteral("Aanschafwaarde:"), bind(bedragEdit(algemeen), "Aanschafwaarde"));
    JvDBDateEditAanschafdatum = datumEdit(algemeen, QStringLiteral("Aanschafdatum"));
    fa->addRow(QStringLiteral("Aanschafdatum:"), bind(JvDBDateEditAanschafdatum, "Aanschafdatum"));
    fa->addRow(QStringLiteral("Vervangingsres."), bind(bedragEdit(algemeen), "Vervangingsreserve"));
    fa->addRow(QStringLiteral("Restwaarde:"), bind(bedragEdit(algemeen), "Restwaarde"));
    fa->addRow(QStringLiteral("Verkoopwaarde:"), bind(bedragEdit(algemeen), "Verkoopwaarde"));
    fa->addRow(QStringLiteral("Verkoopdatum:"), bind(datumEdit(algemeen, QStringLiteral("Verkoopdatum")), "Verkoopdatum"));
    // The cost centre list is a separate query on the same connection, opened right away through
    // the exception wrapper.
    m_kostenplaatsen = new Query(this);
    m_kostenplaatsen->setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    m_kostenplaatsen->setSql(QStringLiteral("SELECT Nummer, Naam FROM Kostenplaatsen ORDER BY Nummer"));
    m_kostenplaatsen->setKolomBronnen({BoekhoudingTabel(QStringLiteral("Kostenplaatsen"))});
    UitvoerenMetAfhandeling(this, [this] { m_kostenplaatsen->open(); });
    auto *kostenplaats = new LookupCombo(*m_kostenplaatsen, LookupCombo::Tonen::NummerEnNaam, algemeen);
    kostenplaats->setLeegTekst(QStringLiteral("<Leeg>"));
    fa->addRow(QStringLiteral("Kostenplaats:"), bind(kostenplaats, "Kostenplaats"));
    links->addWidget(algemeen);

    auto *afschrijving = new QGroupBox(QStringLiteral("Afschrijving"), onder);
    auto *ga = new QGridLayout(afschrijving);
    ga->setVerticalSpacing(3);
    auto *methode = new KeuzeCombo(afschrijving);
    // Each method shows its caption and stores its waarde as a qlonglong in the Methode field.
    for (const AfschrijvingMethode &me : AfschrijvingMethoden())
        methode->voegKeuzeToe(me.caption, QVariant::fromValue<qlonglong>(me.waarde));
    methode->setMaximumWidth(200);
    ga->addWidget(new QLabel(QStringLiteral("Methode:"), afschrijving), 0, 0);
    ga->addWidget(bind(methode, "Methode"), 0, 1, 1, 2);
    // Rows 1 to 3 each hold Datum1..3 and PercentageBedrag1..3. The names are kept in QByteArray
    // locals so the char pointers passed to bind stay valid during the call.
    for (int i = 1; i <= 3; ++i) {
        const QString caption = QStringLiteral("Datum Percentage/Bedrag %1").arg(i);
        ga->addWidget(new QLabel(caption + u':', afschrijving), i, 0);
        const QByteArray datum = QStringLiteral("Datum%1").arg(i).toLatin1();
        const QByteArray tarief = QStringLiteral("PercentageBedrag%1").arg(i).toLatin1();
        ga->addWidget(bind(datumEdit(afschrijving, caption), datum.constData()), i, 1);
        ga->addWidget(bind(bedragEdit(afschrijving), tarief.constData()), i, 2);
    }
    ga->addWidget(new QLabel(QStringLiteral("Investeringsaftrek:"), afschrijving), 4, 0);
    ga->addWidget(bind(new QCheckBox(afschrijving), "Investeringsaftrek"), 4, 1);
    ga->addWidget(new QLabel(QStringLiteral("Verwerken als boekwinst:"), afschrijving), 5, 0);
    ga->addWidget(bind(new QCheckBox(afschrijving), "Boekwinst"), 5, 1);
    links->addWidget(afschrijving);
    links->addStretch();
    l->addLayout(links);

    auto *financieel = new QGroupBox(QStringLiteral("Financieel"), onder);
    auto *gf = new QGridLayout(financieel);
    gf->setVerticalSpacing(2);
    gf->setHorizontalSpacing(6);
    const PeriodeKalender kalender = LeesPeriodeKalender();
    // Columns 1 to 7 fill grid rows 0 to 6 in grid columns 0 to 2; later columns start at grid
    // column 4. For example, c = 3 goes to row 2, column 0, and c = 9 goes to row 1, column 4.
    // Column labels and editor share the visibility that AfschrijvingKolomLabelVan gives.
    for (int c = 1; c <= AantalAfschrijvingskolommen; ++c) {
        const AfschrijvingKolomLabel tekst = AfschrijvingKolomLabelVan(kalender, c);
        auto *begin = new QLabel(tekst.begin, financieel);
        auto *einde = new QLabel(tekst.einde, financieel);
        const QByteArray veld = AfschrijvingskolomVeld(c).toLatin1();
        QWidget *e = bind(bedragEdit(financieel), veld.constData());
        const int rij = c <= 7 ? c - 1 : c - 8;
        const int kolom = c <= 7 ? 0 : 4;
        gf->addWidget(begin, rij, kolom);
        gf->addWidget(einde, rij, kolom + 1);
        gf->addWidget(e, rij, kolom + 2);
        for (QWidget *w : {static_cast<QWidget *>(begin), static_cast<QWidget *>(einde), e})
            w->setVisible(tekst.zichtbaar);
        m_kolomLabels << std::pair{begin, einde};
    }
    // The three totals start at row 8, below the first block of columns, and are read-only.
    int rij = 8;
    for (const auto &[veld, caption] : {std::pair{"AfgeschrevenBedrag", "Totaal afgeschreven:"},
                                        std::pair{"Boekwaarde", "Boekwaarde:"},
                                        std::pair{"VervangingsreserveBoekwaarde", "Boekwinst:"}}) {
        gf->addWidget(new QLabel(QLatin1String(caption), financieel), rij, 0, 1, 2);
        gf->addWidget(bind(bedragEdit(financieel, true), veld), rij, 2);
        ++rij;
    }
    // Grid column 3 is a 12-pixel gap between the two blocks, and row 14 takes up any extra
    // height.
    gf->setColumnMinimumWidth(3, 12);
    gf->setRowStretch(14, 1);
    l->addWidget(financieel);
    l->addStretch();
    return onder;
}

// Clears the main screen's pointer the same way the destructor does, then closes the items.
void TTbsMutAfs::FormClose()
{
    if (Hoofdscherm().TabelInBewerking == &m_items)
        Hoofdscherm().TabelInBewerking = nullptr;
    m_items.close();
}

void TTbsMutAfs::SpdOpenClick()
{
    // Zero or below means no group is chosen, and nothing happens.
    const qint64 groep = JvDBLookupComboAfsGrp->nummer();
    if (groep <= 0)
        return;
    // COALESCE turns a missing method into 0. When the group has no row, q.next() is false, so the
    // method becomes 0 and isValid() yields an empty Currency.
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT COALESCE(Methode, 0), PercentageBedrag FROM AfschrijvingGroepen WHERE Afschrijvingsgroep = ?"),
        {groep});
    // The group defaults are set before m_items opens, so the item rules see the new group from
    // the first record on.
    m_groep = groep;
    m_groepMethode = q.next() ? q.value(0).toInt() : 0;
    m_groepPercentage = q.isValid() ? Currency::fromVariant(q.value(1)) : Currency();
    // When the data modules exist and their group table is open, that table is moved to the same
    // group.
    if (DataModulesBestaan() && StandJet().TableAAfsG.isOpen())
        StandJet().TableAAfsG.locate(QStringLiteral("Afschrijvingsgroep"), groep);

    JvDBLookupComboAfsGrp->setEnabled(false);
    SpdOpen->setEnabled(false);
    SpdSluit->setEnabled(true);
    // The items are closed before the new filter is set, then reopened on the first record.
    m_items.close();
    m_items.setFilter(QStringLiteral("Afschrijvingsgroep = ?"), {groep});
    m_items.open();
    m_items.first();
    DBNavigatorVast->setTabel(&m_items);
    // The navigator's delete confirmation is reset to empty.
    DBNavigatorVast->bevestigVerwijderen = {};
    Hoofdscherm().TabelInBewerking = &m_items;
    PanelMidden->show();
    PanelOnder->show();
}

// True when no group is open; otherwise the result of getyptOphalen on the items.
bool TTbsMutAfs::InvoerVastleggen()
{
    return !m_items.isOpen() || m_items.getyptOphalen();
}

void TTbsMutAfs::SpdSluitClick()
{
    // The item being typed is stored first, or its refusal told and the group stays open.
    if (m_items.isOpen() && !m_items.opslaanAlsGewijzigd())
        return;
    // The main screen's pointer is released before the table closes, and m_groep returns to 0 so
    // the item rules no longer see the old group.
    if (Hoofdscherm().TabelInBewerking == &m_items)
        Hoofdscherm().TabelInBewerking = nullptr;
    m_items.close();
    m_groep = 0;
    PanelMidden->hide();
    PanelOnder->hide();
    JvDBLookupComboAfsGrp->setEnabled(true);
    SpdOpen->setEnabled(true);
    SpdSluit->setEnabled(false);
    EditZoeken->clear();
    SpdBZoeken->setEnabled(false);
}

// Searching does nothing while no group is open.
void TTbsMutAfs::SpdBZoekenClick()
{
    if (m_items.isOpen())
        AfschrijvingItemZoeken(m_items, EditZoeken->text());
}

void TTbsMutAfs::JvDBDateEditAanschafdatumExit()
{
    if (m_items.isOpen())
        AanschafdatumVerlaten(m_items);
}

// Requires an open, non-empty group whose typed input was taken successfully, then puts the
// current item in edit if it is not already, before applying the rule to it.
void TTbsMutAfs::SpdBOvergangsrechtEnkelClick()
{
    if (!m_items.isOpen() || m_items.isLeeg() || !m_items.getyptOphalen())
        return;
    if (!m_items.isBewerkend())
        m_items.edit();
    OvergangsrechtToepassen(StandJet(), m_items);
}

void TTbsMutAfs::SpdBOvergangsrechtAllesClick()
{
    if (!m_items.isOpen() || !VraagJaNee(QStringLiteral("Weet u zeker dat u alle bedrijfsmiddelen wilt laten berekenen ?")))
        return;
    // A pending edit is posted first; if that is refused, nothing is computed.
    if (m_items.isBewerkend() && !m_items.post())
        return;
    // Each item in turn is put in edit, computed and posted. After a full pass the cursor goes
    // back to the first item.
    for (m_items.first(); !m_items.eof(); m_items.next()) {
        m_items.edit();
        OvergangsrechtToepassen(StandJet(), m_items);
        if (!m_items.post())
            return; // the refused item stays in edit with its message shown
    }
    m_items.first();
}

/*
 * Builds the asset print tab: a choice of four report kinds, a group range, a cost-centre range, a
 * period with a lookup button, a flag to order by cost centre, and a start button. The constructor
 * reads the highest period of the calendar once and opens the period lookup, which FormClose
 * closes again. At start the typed period and cost-centre range are corrected and written back
 * into their edits, so the screen shows what was printed. They then go to m_print with the groups,
 * the flag and the afdrukken callback.
 */
#include "vat_assets_closing/ui/TbsPrtAfs.h"

#include "common/ui/StandPrt.h"
#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "journal/KostenplaatsVerdeling.h"
#include "journal/ui/KostenplaatsEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/AfschrijvingGroepKeuze.h"
#include "vat_assets_closing/ui/TabbladOpmaak.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTbsPrtAfs::TTbsPrtAfs(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsPrtAfs"));
    // afdrukken gets its default here but stays a public member, so a caller can replace it before
    // a print; SpdButtonStartClick passes whatever it then holds to m_print.
    afdrukken = VoorbeeldNaPrinterInstellen(this);

    auto *hoofd = new QVBoxLayout(this);
    auto *soort = new QGroupBox(QStringLiteral("Soort overzicht"), this);
    auto *sl = new QGridLayout(soort);
    RadioTotalen = new QRadioButton(QStringLiteral("Totalen"), soort);
    RadioMutaties = new QRadioButton(QStringLiteral("Mutaties"), soort);
    RadioInvesteringen = new QRadioButton(QStringLiteral("Investeringen"), soort);
    RadioSpecificatie = new QRadioButton(QStringLiteral("Specificatie bedrijfsmiddelen"), soort);
    RadioTotalen->setChecked(true);
    sl->addWidget(RadioTotalen, 0, 0);
    sl->addWidget(RadioMutaties, 1, 0);
    sl->addWidget(RadioInvesteringen, 0, 1);
    sl->addWidget(RadioSpecificatie, 1, 1);
    hoofd->addWidget(soort);

    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *form = new QFormLayout(parameters);
    JvDBLookupComboAfsGrpVan = new AfschrijvingGroepKeuze(0, parameters);
    JvDBLookupComboAfsGrpVan->setObjectName(QStringLiteral("JvDBLookupComboAfsGrpVan"));
    JvDBLookupComboAfsGrpTm = new AfschrijvingGroepKeuze(999999, parameters);
    JvDBLookupComboAfsGrpTm->setObjectName(QStringLiteral("JvDBLookupComboAfsGrpTm"));
    // VanTmRij puts the from and to combos side by side on one form row; the same helper lays out
    // the cost-centre pair below.
    form->addRow(QStringLiteral("Afschrijvingsgroep:"), VanTmRij(JvDBLookupComboAfsGrpVan, JvDBLookupComboAfsGrpTm, parameters));
    RzButtonEditKstPVan = new KostenplaatsEdit(QStringLiteral("0"), parameters);
    RzButtonEditKstPVan->setObjectName(QStringLiteral("RzButtonEditKstPVan"));
    RzButtonEditKstPTm = new KostenplaatsEdit(QStringLiteral("999999"), parameters);
    RzButtonEditKstPTm->setObjectName(QStringLiteral("RzButtonEditKstPTm"));
    form->addRow(QStringLiteral("Kostenplaats:"), VanTmRij(RzButtonEditKstPVan, RzButtonEditKstPTm, parameters));
    RzButtonEditPeriode = new KnopEdit(parameters);
    RzButtonEditPeriode->setObjectName(QStringLiteral("RzButtonEditPeriode"));
    RzButtonEditPeriode->setText(QStringLiteral("61"));
    RzButtonEditPeriode->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    RzButtonEditPeriode->setMaximumWidth(80);
    form->addRow(QStringLiteral("Periode:"), RzButtonEditPeriode);
    CheckBoxKostenplaats = new QCheckBox(QStringLiteral("Op volgorde van kostenplaats"), parameters);
    CheckBoxKostenplaats->setObjectName(QStringLiteral("CheckBoxKostenplaats"));
    form->addRow(QString(), CheckBoxKostenplaats);
    hoofd->addWidget(parameters);

    SpdButtonStart = PrintStartknop(this, hoofd);
    hoofd->addStretch();

    // Each handler runs through UitvoerenMetAfhandeling, the same wrapper the constructor uses for
    // its own reads at the end.
    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    connect(SpdButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonStartClick(); }); });

    // m_maximumperiode must be read before the first start, as SpdButtonStartClick bounds the
    // typed period by it; MaakPeriodeLookup here is paired with SluitPeriodeLookup in FormClose.
    UitvoerenMetAfhandeling(this, [this] {
        m_maximumperiode = LeesPeriodeKalender().Maximumperiode;
        MaakPeriodeLookup(this);
    });
}

void TTbsPrtAfs::FormClose()
{
    SluitPeriodeLookup();
}

void TTbsPrtAfs::RzButtonEditPeriodeButtonClick()
{
    // When the lookup is cancelled KiesPeriode gives no value and the typed text stays as it was.
    if (const std::optional<int> periode = KiesPeriode())
        RzButtonEditPeriode->setText(QString::number(*periode));
}

void TTbsPrtAfs::SpdButtonStartClick()
{
    // knopUit lives until the method returns, so whatever it does to the start button lasts for
    // the whole print call and ends also when a step throws.
    const KnopUitTijdensPrint knopUit(SpdButtonStart);

    AfschrijvingPrintParameters p;
    p.periode = AfschrijvingPrintPeriode(RzButtonEditPeriode->text(), m_maximumperiode);
    RzButtonEditPeriode->setText(QString::number(p.periode));
    const KostenplaatsBereik bereik = KostenplaatsBereikCorrigeren(RzButtonEditKstPVan->text(), RzButtonEditKstPTm->text());
    RzButtonEditKstPVan->setText(QString::number(bereik.van));
    RzButtonEditKstPTm->setText(QString::number(bereik.tm));
    p.kostenplaatsVan = bereik.van;
    p.kostenplaatsTm = bereik.tm;
    p.groepVan = JvDBLookupComboAfsGrpVan->nummer();
    p.groepTm = JvDBLookupComboAfsGrpTm->nummer();
    p.opKostenplaats = CheckBoxKostenplaats->isChecked();
    // The radio buttons are tested in this order and Totalen is the fallback, which is also the
    // one checked at construction.
    const AfschrijvingPrint::Soort soort = RadioMutaties->isChecked()        ? AfschrijvingPrint::Soort::Mutaties
                                           : RadioInvesteringen->isChecked() ? AfschrijvingPrint::Soort::Investeringen
                                           : RadioSpecificatie->isChecked()  ? AfschrijvingPrint::Soort::Specificatie
                                                                             : AfschrijvingPrint::Soort::Totalen;
    m_print.print(soort, p, afdrukken);
}

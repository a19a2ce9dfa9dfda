/*
 * Builds the VAT print tab: a choice between the return and the ICL listing, a period edit, an ICL
 * date range and a start button. The constructor reads the period calendar, keeps its highest
 * period and fills both dates for the default period. Leaving the period edit normalises the text
 * against that maximum and derives the two dates again. The start button checks the page's fields
 * and passes the kind, period and dates to m_print.
 */
#include "vat_assets_closing/ui/TbsPrtBtw.h"

#include "common/StandFnk.h"
#include "common/ui/StandPrt.h"
#include "common/ui/TabbladActies.h"
#include "journal/JournaalGenerator.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/TabbladOpmaak.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTbsPrtBtw::TTbsPrtBtw(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsPrtBtw"));
    afdrukken = VoorbeeldNaPrinterInstellen(this);

    auto *hoofd = new QVBoxLayout(this);
    auto *soort = new QGroupBox(QStringLiteral("Soort overzicht"), this);
    soort->setObjectName(QStringLiteral("RadioGroupSoort"));
    auto *sl = new QVBoxLayout(soort);
    RadioAangifte = new QRadioButton(QStringLiteral("BTW-aangifte"), soort);
    RadioICL = new QRadioButton(QStringLiteral("ICL-listing"), soort);
    RadioAangifte->setChecked(true);
    sl->addWidget(RadioAangifte);
    sl->addWidget(RadioICL);
    hoofd->addWidget(soort);

    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *form = new QFormLayout(parameters);
    EditPeriode = new QLineEdit(QStringLiteral("61"), parameters);
    EditPeriode->setObjectName(QStringLiteral("EditPeriode"));
    EditPeriode->setMaximumWidth(70);
    form->addRow(QStringLiteral("Periode:"), EditPeriode);
    JvDateEditVan = new DatumEdit(parameters);
    JvDateEditVan->setObjectName(QStringLiteral("JvDateEditVan"));
    JvDateEditVan->setAccessibleName(QStringLiteral("Datum ICL"));
    JvDateEditVan->setMaximumWidth(100);
    JvDateEditTm = new DatumEdit(parameters);
    JvDateEditTm->setObjectName(QStringLiteral("JvDateEditTm"));
    JvDateEditTm->setAccessibleName(QStringLiteral("Datum ICL t/m"));
    JvDateEditTm->setMaximumWidth(100);
    form->addRow(QStringLiteral("Datum ICL:"), VanTmRij(JvDateEditVan, JvDateEditTm, parameters));
    hoofd->addWidget(parameters);

    SpdButtonStart = PrintStartknop(this, hoofd);
    hoofd->addStretch();

    connect(EditPeriode, &QLineEdit::editingFinished, this, [this] { UitvoerenMetAfhandeling(this, [this] { EditPeriodeExit(); }); });
    connect(SpdButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonStartClick(); }); });

    UitvoerenMetAfhandeling(this, [this] {
        const PeriodeKalender k = LeesPeriodeKalender();
        m_maximumperiode = k.Maximumperiode;
        // PeriodeDatum with false gives the from date and with true the to date; both are set
        // outright here, while EditPeriodeExit shows them through AfgeleideDatumTonen.
        JvDateEditVan->setDatum(PeriodeDatum(k, 61, false));
        JvDateEditTm->setDatum(PeriodeDatum(k, 61, true));
    });
}

void TTbsPrtBtw::EditPeriodeExit()
{
    const int n = BtwPrint::PeriodeNormaliseren(EditPeriode->text(), m_maximumperiode);
    EditPeriode->setText(QString::number(n));
    // The calendar is read again on each leave rather than kept from the constructor.
    const PeriodeKalender k = LeesPeriodeKalender();
    AfgeleideDatumTonen(JvDateEditVan, PeriodeDatum(k, n, false));
    AfgeleideDatumTonen(JvDateEditTm, PeriodeDatum(k, n, true));
}

void TTbsPrtBtw::SpdButtonStartClick()
{
    // A field that fails VeldenControleren stops the print before the button guard below is taken.
    if (!VeldenControleren(this))
        return;
    const KnopUitTijdensPrint knopUit(SpdButtonStart);
    // The period is taken from the text as it stands; EditPeriodeExit is where it is normalised
    // and written back.
    const int periode = VeiligStrToInt(EditPeriode->text());
    m_print.print(RadioICL->isChecked() ? BtwPrint::Soort::ICLListing : BtwPrint::Soort::Aangifte, periode,
                  JvDateEditVan->datum(), JvDateEditTm->datum(), afdrukken);
}

/*
 * Builds the period copy tab: van and tm period fields, a target field limited to history years 64
 * to 66, and an "including changes" tick. The van and tm buttons use the shared picker made by
 * MaakPeriodeLookup and closed by SluitPeriodeLookup. The target button uses the tab's own
 * PeriodeLookupNaar. At start the three texts are normalised by KopieerBereikNormaliseren against
 * the maximum period, written back, and passed to PeriodeKopieren.
 */
#include "vat_assets_closing/ui/TbsDivOvbPer.h"

#include "common/PeriodeKalender.h"
#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/AfsluitingKeuzes.h"
#include "vat_assets_closing/ui/TabbladOpmaak.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a period field with a picker button and the F4 hint.
KnopEdit *periodeEdit(QWidget *ouder, const char *naam, const QString &tekst)
{
    auto *e = new KnopEdit(ouder);
    e->setObjectName(QLatin1String(naam));
    e->setText(tekst);
    e->setMaximumWidth(80);
    e->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    return e;
}

} // namespace

TTbsDivOvbPer::TTbsDivOvbPer(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens kopiëren periode"), this);
    auto *form = new QFormLayout(gegevens);
    RzButtonEditPerVan = periodeEdit(gegevens, "RzButtonEditPerVan", QStringLiteral("0"));
    // tm starts empty and is filled at start-up with the maximum period from the calendar.
    RzButtonEditPerTm = periodeEdit(gegevens, "RzButtonEditPerTm", QString());
    form->addRow(QStringLiteral("Van periode:"), VanTmRij(RzButtonEditPerVan, RzButtonEditPerTm, gegevens));
    RzButtonEditPerNaar = periodeEdit(gegevens, "RzButtonEditPerNaar", QStringLiteral("66"));
    form->addRow(QStringLiteral("Naar periode:"), RzButtonEditPerNaar);
    CheckBoxMutaties = new QCheckBox(QStringLiteral("Inclusief mutaties"), gegevens);
    CheckBoxMutaties->setObjectName(QStringLiteral("CheckBoxMutaties"));
    form->addRow(QString(), CheckBoxMutaties);
    hoofd->addWidget(gegevens);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start kopiëren periode"), ButtonStart);
    PeriodeLookupNaar = new TFrmLookupPeriodeNaar(this);

    connect(RzButtonEditPerVan, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPerVanButtonClick(); }); });
    connect(RzButtonEditPerTm, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPerTmButtonClick(); }); });
    connect(RzButtonEditPerNaar, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPerNaarButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    UitvoerenMetAfhandeling(this, [this] {
        GroupBoxStatus->LabelStatus->clear();
        m_maximumperiode = LeesPeriodeKalender().Maximumperiode;
        RzButtonEditPerTm->setText(QString::number(m_maximumperiode));
        // The shared picker for van and tm is made before the target picker is filled.
        MaakPeriodeLookup(this);
        // The target can only be history year 64, 65 or 66.
        PeriodeLookupNaar->VulLijst(PeriodeRegels(64, 66));
    });
}

// Both pickers are released: the shared one through SluitPeriodeLookup, the tab's own by deletion,
// after which its pointer is nulled.
void TTbsDivOvbPer::FormClose()
{
    SluitPeriodeLookup();
    delete PeriodeLookupNaar;
    PeriodeLookupNaar = nullptr;
}

// Picking 62 sets both van and tm to 62; picking 5 changes van only and leaves tm alone.
void TTbsDivOvbPer::RzButtonEditPerVanButtonClick()
{
    if (const std::optional<int> p = KiesPeriode()) {
        RzButtonEditPerVan->setText(QString::number(*p));
        // A history year is copied on its own.
        if (*p > 60)
            RzButtonEditPerTm->setText(QString::number(*p));
    }
}

void TTbsDivOvbPer::RzButtonEditPerTmButtonClick()
{
    if (const std::optional<int> p = KiesPeriode())
        RzButtonEditPerTm->setText(QString::number(*p));
}

void TTbsDivOvbPer::RzButtonEditPerNaarButtonClick()
{
    if (const std::optional<int> p = KiesUit(PeriodeLookupNaar))
        RzButtonEditPerNaar->setText(QString::number(*p));
}

void TTbsDivOvbPer::ButtonStartClick()
{
    ButtonStart->setEnabled(false); // until the tab is opened again
    // The normalised range replaces all three texts, so the fields show what the copy will use.
    const KopieerBereik b = KopieerBereikNormaliseren(RzButtonEditPerVan->text(), RzButtonEditPerTm->text(),
                                                      RzButtonEditPerNaar->text(), m_maximumperiode);
    RzButtonEditPerVan->setText(QString::number(b.van));
    RzButtonEditPerTm->setText(QString::number(b.tm));
    RzButtonEditPerNaar->setText(QString::number(b.naar));
    m_uitkomst = PeriodeKopieren().start(b, CheckBoxMutaties->isChecked(), GroupBoxStatus);
}

/*
 * Builds the year-end closing tab. A bold label shows the year that will be closed, with five
 * option ticks below it and a euro rate field. At start-up m_afsluiting is prepared first, and the
 * texts that depend on it are filled in after that. The rate field judges its own text through an
 * EigenOordeel, both when it is left and at the start. ButtonStartClick checks the fields,
 * collects JaarafsluitingOpties and runs the closing with the status box.
 */
#include "vat_assets_closing/ui/TbsDivJrAfsl.h"

#include "common/ui/TabbladActies.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/NlFormaat.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ConversieEuro.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a tick box named for lookup by object name, with its caption and starting state.
QCheckBox *vinkje(QWidget *ouder, const char *naam, const QString &tekst, bool aan)
{
    auto *c = new QCheckBox(tekst, ouder);
    c->setObjectName(QLatin1String(naam));
    c->setChecked(aan);
    return c;
}

} // namespace

TTbsDivJrAfsl::TTbsDivJrAfsl(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    GroupBoxParameters = new QGroupBox(QStringLiteral("Gegevens jaarafsluiting"), this);
    GroupBoxParameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    auto *p = new QVBoxLayout(GroupBoxParameters);
    LabelJaarafsluiting = new QLabel(GroupBoxParameters);
    LabelJaarafsluiting->setObjectName(QStringLiteral("LabelJaarafsluiting"));
    QFont vet = LabelJaarafsluiting->font();
    vet.setBold(true);
    LabelJaarafsluiting->setFont(vet);
    p->addWidget(LabelJaarafsluiting);
    CheckBoxBegBalDoor = vinkje(GroupBoxParameters, "CheckBoxBegBalDoor", QStringLiteral("Beginbalans doorboeken"), true);
    // The two deletion ticks get their captions at start-up, once the end date is known.
    CheckBoxVerwGrbM = vinkje(GroupBoxParameters, "CheckBoxVerwGrbM", QString(), false);
    CheckBoxVerwJnlM = vinkje(GroupBoxParameters, "CheckBoxVerwJnlM", QString(), false);
    CheckBoxVerwLogboek = vinkje(GroupBoxParameters, "CheckBoxVerwLogboek", QStringLiteral("Logboek verwijderen"), false);
    CheckBoxConvEuro = vinkje(GroupBoxParameters, "CheckBoxConvEuro", QStringLiteral("Conversie Euro uitvoeren"), false);
    for (QCheckBox *c : {CheckBoxBegBalDoor, CheckBoxVerwGrbM, CheckBoxVerwJnlM, CheckBoxVerwLogboek, CheckBoxConvEuro})
        p->addWidget(c);
    auto *koers = new QHBoxLayout;
    LabelKoersEuro = new QLabel(QStringLiteral("Koers Euro"), GroupBoxParameters);
    // The field starts with the text of 2 * KoersSchaal, the same scaled qint64 form that
    // KoersEuroUitTekst returns and opties.koersEuro carries.
    RzNumericEditKoersEuro = new QLineEdit(KoersEuroTekst(2 * KoersSchaal), GroupBoxParameters);
    RzNumericEditKoersEuro->setObjectName(QStringLiteral("RzNumericEditKoersEuro"));
    RzNumericEditKoersEuro->setAlignment(Qt::AlignRight);
    RzNumericEditKoersEuro->setMaximumWidth(110);
    LabelKoersEuro->setBuddy(RzNumericEditKoersEuro);
    koers->addWidget(LabelKoersEuro);
    koers->addWidget(RzNumericEditKoersEuro);
    koers->addStretch();
    p->addLayout(koers);
    hoofd->addWidget(GroupBoxParameters);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start jaarafsluiting"), ButtonStart);

    // The rate shows with five decimals, as it is taken. A text that is no rate is told when
    // the field is left, as the start would tell it, and kept to correct; told once the focus
    // change is complete, so the box does not swallow the click that moved it.
    m_koersOordeel.emplace(
        RzNumericEditKoersEuro, [this] { return KoersEuroUitTekst(RzNumericEditKoersEuro->text()).has_value(); },
        [] { return QStringLiteral("De ingevoerde koers bij Koers Euro is niet correct"); },
        [this] { RzNumericEditKoersEuro->selectAll(); });
    // A valid rate is written back through KoersEuroTekst, so the field shows the parsed value in
    // its fixed format.
    connect(RzNumericEditKoersEuro, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<qint64> k = KoersEuroUitTekst(RzNumericEditKoersEuro->text()))
            RzNumericEditKoersEuro->setText(KoersEuroTekst(*k));
        else
            m_koersOordeel->laterMelden();
    });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    // voorbereiden must run before jaarTekst, einddatum62 and euroBoekhouding are read, because
    // all three come from the prepared closing.
    UitvoerenMetAfhandeling(this, [this] {
        m_afsluiting.voorbereiden();
        LabelJaarafsluiting->setText(m_afsluiting.jaarTekst());
        // The deletion captions end with the date text of einddatum62.
        const QString voor = DatumNaarTekst(m_afsluiting.einddatum62());
        CheckBoxVerwGrbM->setText(QStringLiteral("Grootboekmutaties verwijderen voor ") + voor);
        CheckBoxVerwJnlM->setText(QStringLiteral("Journaalmutaties verwijderen voor ") + voor);
        const bool euro = m_afsluiting.euroBoekhouding();
        // When the books are already kept in euro, the conversion tick and the rate are hidden,
        // and ButtonStartClick then treats the conversion as off.
        CheckBoxConvEuro->setVisible(!euro);
        LabelKoersEuro->setVisible(!euro);
        RzNumericEditKoersEuro->setVisible(!euro);
        GroupBoxStatus->LabelStatus->clear();
    });
}

void TTbsDivJrAfsl::ButtonStartClick()
{
    // When either check fails, the method returns before the button is switched off, so the user
    // can correct and start again.
    if (!VeldenControleren(this))
        return;
    // A rate that is no number would close the year without the conversion asked for.
    if (CheckBoxConvEuro->isVisible() && CheckBoxConvEuro->isChecked() && !m_koersOordeel->controleer())
        return;
    ButtonStart->setEnabled(false); // one attempt per opening of the tab
    JaarafsluitingOpties opties;
    opties.beginbalansDoorboeken = CheckBoxBegBalDoor->isChecked();
    opties.grootboekmutatiesVerwijderen = CheckBoxVerwGrbM->isChecked();
    opties.journaalmutatiesVerwijderen = CheckBoxVerwJnlM->isChecked();
    opties.logboekVerwijderen = CheckBoxVerwLogboek->isChecked();
    // A hidden tick counts as off even if it is still checked.
    opties.conversieEuro = CheckBoxConvEuro->isVisible() && CheckBoxConvEuro->isChecked();
    // A text that does not parse becomes 0; this happens only when no conversion is asked for,
    // because that case was refused above.
    opties.koersEuro = KoersEuroUitTekst(RzNumericEditKoersEuro->text()).value_or(0);
    m_uitkomst = m_afsluiting.start(opties, GroupBoxStatus);
}

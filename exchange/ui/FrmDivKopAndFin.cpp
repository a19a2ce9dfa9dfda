/*
 * Builds the period dialogs that copy or consolidate financial data from the second bookkeeping.
 * TFrmDivKopAndJaren lays out a "van" and a "naar" period field with their lookups. The "van" list
 * comes from the other bookkeeping's calendar and the "naar" list from the open one's, and each
 * field's period is shown as a date range beside it. The copy and consolidate dialogs each add
 * their start button through knoppen after the base constructor. That button runs the operation
 * once with both periods and the status box as progress, stores the outcome in m_uitkomst and
 * closes with accept.
 */
#include "exchange/ui/FrmDivKopAndFin.h"

#include "data/ui/FrmLookup.h"
#include "exchange/StandAnd.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

KnopEdit *jaarEdit(QWidget *ouder, const char *naam, const QString &hint)
{
    auto *e = new KnopEdit(ouder);
    e->setObjectName(QLatin1String(naam));
    // Set to "0" before any signal is connected, so the date label beside it stays empty until the
    // text first changes.
    e->setText(QStringLiteral("0"));
    e->setFixedWidth(70);
    e->setKnopHint(hint);
    return e;
}

QLabel *datumLabel(QWidget *ouder, const char *naam)
{
    auto *l = new QLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    // Sized for the widest range text plus 8 pixels, so the fixed-size dialog does not change
    // width when a range appears.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 t/m 00-00-0000")) + 8);
    return l;
}

} // namespace

TFrmDivKopAndJaren::TFrmDivKopAndJaren(TStandAnd &ander, const QString &titel, const QString &groep, const QString &hint,
                                       QWidget *parent)
    : QDialog(parent), m_ander(ander)
{
    setWindowTitle(titel);
    auto *hoofd = new QVBoxLayout(this);
    GroupBoxAlg = new QGroupBox(groep, this);
    // Kept as a member because the consolidate dialog adds its checkbox row to this form.
    m_form = new QFormLayout(GroupBoxAlg);
    // Captures by reference and runs only inside this constructor; each call adds one labelled row
    // holding an edit and its range label.
    const auto rij = [&](const QString &label, KnopEdit *&edit, QLabel *&tekst, const char *editNaam, const char *labelNaam) {
        edit = jaarEdit(GroupBoxAlg, editNaam, hint);
        tekst = datumLabel(GroupBoxAlg, labelNaam);
        auto *h = new QHBoxLayout;
        h->addWidget(edit);
        h->addWidget(tekst);
        h->addStretch();
        m_form->addRow(label, h);
    };
    rij(QStringLiteral("Van periode:"), RzButtonEditPerVan, LabelPerVanTekst, "RzButtonEditPerVan", "LabelPerVanTekst");
    rij(QStringLiteral("Naar periode:"), RzButtonEditPerNaar, LabelPerNaarTekst, "RzButtonEditPerNaar", "LabelPerNaarTekst");
    hoofd->addWidget(GroupBoxAlg);
    GroupBoxStatus = new StatusVerwerking(this);
    GroupBoxStatus->LabelStatus->clear();
    hoofd->addWidget(GroupBoxStatus);

    PeriodeLookup = new TFrmLookupPeriode(this);
    PeriodeLookupNaar = new TFrmLookupPeriodeNaar(this);
    connect(RzButtonEditPerVan, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPerVanButtonClick(); }); });
    connect(RzButtonEditPerNaar, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPerNaarButtonClick(); }); });
    connect(RzButtonEditPerVan, &QLineEdit::textChanged, this, [this] { RzButtonEditPerVanChange(); });
    connect(RzButtonEditPerNaar, &QLineEdit::textChanged, this, [this] { RzButtonEditPerNaarChange(); });
    // Both lookups must exist before the lists are filled, because filling hands each list to its
    // lookup; the filling runs under UitvoerenMetAfhandeling like the button handlers.
    UitvoerenMetAfhandeling(this, [this] {
        PeriodeLijstVanVullen();
        PeriodeLijstNaarVullen();
    });
}

void TFrmDivKopAndJaren::knoppen(QPushButton *start)
{
    auto *rij = new QHBoxLayout;
    ButtonAfsluiten = new QPushButton(QStringLiteral("&Afsluiten"), this);
    ButtonAfsluiten->setObjectName(QStringLiteral("ButtonAfsluiten"));
    // Afsluiten is the default button while the start buttons turn auto-default off, so Enter
    // closes the dialog instead of starting a run.
    ButtonAfsluiten->setDefault(true);
    connect(ButtonAfsluiten, &QPushButton::clicked, this, &QDialog::reject);
    rij->addStretch();
    rij->addWidget(start);
    rij->addWidget(ButtonAfsluiten);
    // layout() is the QVBoxLayout made in the base constructor, so the cast holds; the row goes
    // below the status box, and the fixed-size constraint makes the dialog take its size hint with
    // the new row.
    static_cast<QVBoxLayout *>(layout())->addLayout(rij);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmDivKopAndJaren::PeriodeLijstVanVullen()
{
    PeriodeLijstVan = KopieerPeriodeLijst(AndereKalender(m_ander));
    PeriodeLookup->VulLijst(PeriodeLijstVan);
}

void TFrmDivKopAndJaren::PeriodeLijstNaarVullen()
{
    PeriodeLijstNaar = KopieerPeriodeLijst(LeesPeriodeKalender());
    PeriodeLookupNaar->VulLijst(PeriodeLijstNaar);
}

void TFrmDivKopAndJaren::kies(TFrmLookup *picker, KnopEdit *edit)
{
    if (picker->exec() == QDialog::Accepted)
        edit->setText(QString::number(picker->Keuze.left(2).toInt()));
}

void TFrmDivKopAndJaren::RzButtonEditPerVanButtonClick()
{
    kies(PeriodeLookup, RzButtonEditPerVan);
}

void TFrmDivKopAndJaren::RzButtonEditPerNaarButtonClick()
{
    kies(PeriodeLookupNaar, RzButtonEditPerNaar);
}

void TFrmDivKopAndJaren::RzButtonEditPerVanChange()
{
    // The range text comes from the list read at construction; changing the field does not reread
    // the calendar.
    LabelPerVanTekst->setText(KopieerPeriodeTekst(PeriodeLijstVan, RzButtonEditPerVan->text()));
}

void TFrmDivKopAndJaren::RzButtonEditPerNaarChange()
{
    LabelPerNaarTekst->setText(KopieerPeriodeTekst(PeriodeLijstNaar, RzButtonEditPerNaar->text()));
}

TFrmDivKopAndFin::TFrmDivKopAndFin(TStandAnd &ander, QWidget *parent)
    : TFrmDivKopAndJaren(ander, QStringLiteral("Kopiëren financiele gegevens"), QStringLiteral("Gegevens kopiëren financiële gegevens"),
                         QStringLiteral("Selecteren peridoe (F4)"), parent)
{
    ButtonKopieren = new QPushButton(QStringLiteral("&Kopiëren"), this);
    ButtonKopieren->setObjectName(QStringLiteral("ButtonKopieren"));
    ButtonKopieren->setAutoDefault(false);
    connect(ButtonKopieren, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonKopierenClick(); }); });
    knoppen(ButtonKopieren);
}

void TFrmDivKopAndFin::ButtonKopierenClick()
{
    // Disabled before the copy, so a run starts only once; the dialog then closes with accept, and
    // m_uitkomst holds what FinancieleGegevensKopieren returned.
    ButtonKopieren->setEnabled(false);
    m_uitkomst = FinancieleGegevensKopieren(m_ander, KopieerJarenLezen(RzButtonEditPerVan->text(), RzButtonEditPerNaar->text()),
                                            GroupBoxStatus);
    accept();
}

TFrmDivKopAndCon::TFrmDivKopAndCon(TStandAnd &ander, QWidget *parent)
    : TFrmDivKopAndJaren(ander, QStringLiteral("Consolideren financiele gegevens"),
                         QStringLiteral("Gegevens consolidatie financiële gegevens"), QStringLiteral("Selecteren periode (F4)"), parent)
{
    CheckBoxLeegmaken = new QCheckBox(QStringLiteral("Eerst leegmaken"), GroupBoxAlg);
    CheckBoxLeegmaken->setObjectName(QStringLiteral("CheckBoxLeegmaken"));
    CheckBoxLeegmaken->setLayoutDirection(Qt::RightToLeft); // caption left of the box
    auto *rij = new QHBoxLayout;
    rij->addWidget(CheckBoxLeegmaken);
    rij->addStretch();
    m_form->addRow(rij);
    ButtonConsolideren = new QPushButton(QStringLiteral("&Consolideren"), this);
    ButtonConsolideren->setObjectName(QStringLiteral("ButtonConsolideren"));
    ButtonConsolideren->setAutoDefault(false);
    connect(ButtonConsolideren, &QPushButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { ButtonConsoliderenClick(); }); });
    knoppen(ButtonConsolideren);
}

void TFrmDivKopAndCon::ButtonConsoliderenClick()
{
    ButtonConsolideren->setEnabled(false);
    // Besides the periods and the status box, consolidation takes the checkbox state,
    // HuidigDagboekVanCursor() and AndereBoekhouding; its outcome is kept in m_uitkomst as with
    // copying.
    m_uitkomst = FinancieleGegevensConsolideren(m_ander, KopieerJarenLezen(RzButtonEditPerVan->text(), RzButtonEditPerNaar->text()),
                                                CheckBoxLeegmaken->isChecked(), HuidigDagboekVanCursor(), AndereBoekhouding,
                                                GroupBoxStatus);
    accept();
}

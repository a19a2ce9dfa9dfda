/*
 * Implements the copy tab: a radio group of six kinds, a file edit for the other bookkeeping and a
 * start button. Start opens the other bookkeeping through the owned TStandAnd and runs the kind's
 * dialog modally, which it gets from KopieerDialoog. It then closes the connection again, both on
 * the normal path and when an exception is thrown. FormClose closes the connection as well if it
 * is still open.
 */
#include "exchange/ui/TbsDivKopAnd.h"

#include "common/StandFnk.h"
#include "common/ui/MiddenRij.h"
#include "exchange/StandAnd.h"
#include "exchange/ui/FrmDivKopAndFin.h"
#include "exchange/ui/FrmDivKopAndStam.h"
#include "platform/meldingen/MeldingAfhandeling.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTbsDivKopAnd::TTbsDivKopAnd(QWidget *parent) : TTabSheetForm(parent), m_ander(std::make_unique<TStandAnd>())
{
    auto *hoofd = new QVBoxLayout(this);
    RadioGroupKop = new QGroupBox(QStringLiteral("Soort"), this);
    RadioGroupKop->setObjectName(QStringLiteral("RadioGroupKop"));
    auto *rl = new QVBoxLayout(RadioGroupKop);
    SoortKnoppen = new QButtonGroup(this);
    // The list order sets the button ids 0..5, which the cases in KopieerDialoog must match: id 2
    // is Consolideren and id 5 is Subtotalen.
    const QStringList soorten{QStringLiteral("Rekeningschema"),   QStringLiteral("Financiële gegevens"),
                              QStringLiteral("Consolideren"),     QStringLiteral("Resultaatgroepen"),
                              QStringLiteral("Afschrijvingsstaat"), QStringLiteral("Subtotalen")};
    for (int i = 0; i < soorten.size(); ++i) {
        auto *k = new QRadioButton(soorten[i], RadioGroupKop);
        SoortKnoppen->addButton(k, i);
        rl->addWidget(k);
    }
    // Button 0 is checked from the start, so soort() returns 0 rather than -1 until the user
    // chooses.
    SoortKnoppen->button(0)->setChecked(true);
    hoofd->addWidget(RadioGroupKop);

    GroupBoxDir = new QGroupBox(QStringLiteral("Directory en naam andere boekhouding"), this);
    auto *dl = new QVBoxLayout(GroupBoxDir);
    JvComboEditAndBoek = new KnopEdit(GroupBoxDir);
    JvComboEditAndBoek->setObjectName(QStringLiteral("JvComboEditAndBoek"));
    JvComboEditAndBoek->setKnopHint(QStringLiteral("Bladeren"));
    dl->addWidget(JvComboEditAndBoek);
    hoofd->addWidget(GroupBoxDir);

    ButtonStart = new QPushButton(QStringLiteral("&Start kopiëren"), this);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    hoofd->addLayout(MiddenRij(ButtonStart));
    hoofd->addStretch();

    connect(JvComboEditAndBoek, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { JvComboEditAndBoekButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

TTbsDivKopAnd::~TTbsDivKopAnd() = default;

int TTbsDivKopAnd::soort() const
{
    return SoortKnoppen->checkedId();
}

void TTbsDivKopAnd::zetSoort(int index)
{
    // index must be a button id from 0 to 5; for any other id QButtonGroup::button returns null.
    SoortKnoppen->button(index)->setChecked(true);
}

void TTbsDivKopAnd::FormClose()
{
    // Closes only an open connection, so closing the tab after a finished start does nothing.
    if (m_ander && m_ander->AndereBoekhoudingVerbonden)
        m_ander->AndereBoekhoudingSluiten();
}

void TTbsDivKopAnd::JvComboEditAndBoekButtonClick()
{
    // The file dialog starts from the edit's current text and filters on .mdb files; an empty
    // result means the user cancelled.
    const QString pad = QFileDialog::getOpenFileName(this, QString(), JvComboEditAndBoek->text(), QStringLiteral("*.mdb (*.mdb)"));
    if (pad.isEmpty())
        return;
    // A path that is not an existing file is reported instead of stored; a valid one is stored as
    // an absolute path.
    if (QFileInfo(pad).isFile())
        JvComboEditAndBoek->setText(QFileInfo(pad).absoluteFilePath());
    else
        ToonMelding(QStringLiteral("Bestand ") + pad + QStringLiteral(" bestaat niet"));
}

std::unique_ptr<QDialog> TTbsDivKopAnd::KopieerDialoog(int soort, TStandAnd &ander, QWidget *ouder)
{
    // Kinds 0..5 follow the radio list; any other value yields nullptr, and ButtonStartClick then
    // opens no dialog.
    switch (soort) {
    case 0:
        return std::make_unique<TFrmDivKopAndGrb>(ander, ouder);
    case 1:
        return std::make_unique<TFrmDivKopAndFin>(ander, ouder);
    case 2: {
        auto d = std::make_unique<TFrmDivKopAndCon>(ander, ouder);
        // The consolidation dialog also gets the other bookkeeping's name, taken from the
        // connection.
        d->AndereBoekhouding = ander.AndereBoekhouding;
        return d;
    }
    case 3:
        return std::make_unique<TFrmDivKopAndRes>(ander, ouder);
    case 4:
        return std::make_unique<TFrmDivKopAndAfs>(ander, ouder);
    case 5:
        return std::make_unique<TFrmDivKopAndSub>(ander, ouder);
    default:
        return nullptr;
    }
}

void TTbsDivKopAnd::ButtonStartClick()
{
    ButtonStart->setEnabled(false); // until the tab is opened again
    // The path is trimmed before opening; when opening fails the method returns and Start stays
    // disabled.
    if (!AndereBoekhoudingOpenen(*m_ander, JvComboEditAndBoek->text().trimmed()))
        return;
    try {
        // Only the chart-of-accounts kind writes a log entry before its dialog opens.
        if (soort() == 0)
            SchrijfLogboek(QStringLiteral("Kopiëren rekeningschema"));
        if (std::unique_ptr<QDialog> d = KopieerDialoog(soort(), *m_ander, this))
            d->exec();
    } catch (...) {
        m_ander->AndereBoekhoudingSluiten();
        throw;
    }
    m_ander->AndereBoekhoudingSluiten();
}

#include "reports/ui/FrmEditGrootboekNotities.h"

#include "common/ui/ZetInvoerStatus.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/OverzichtRekeningen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TFrmEditGrootboekNotities::TFrmEditGrootboekNotities(QWidget *parent) : TFrmEdit(parent)
{
    setWindowTitle(QStringLiteral("Notities"));
    auto *form = new QFormLayout;
    auto *rekening = new QHBoxLayout;
    DBEditNummer = new QLineEdit(this);
    DBEditNummer->setReadOnly(true);
    DBEditNummer->setFixedWidth(80);
    DBEditNaam = new QLineEdit(this);
    DBEditNaam->setReadOnly(true);
    rekening->addWidget(DBEditNummer);
    rekening->addWidget(DBEditNaam, 1);
    form->addRow(QStringLiteral("Grootboekrekening:"), rekening);
    LabelPeriode = new QLabel(this);
    form->addRow(QStringLiteral("Periode:"), LabelPeriode);
    InhoudLayout->addLayout(form);
    DBMemoNotities = new QPlainTextEdit(this);
    DBMemoNotities->setObjectName(QStringLiteral("DBMemoNotities"));
    InhoudLayout->addWidget(DBMemoNotities, 1);
    resize(560, 380);
}

void TFrmEditGrootboekNotities::ModusInstellen(Tabel *dataset, quint8 modus)
{
    TFrmEdit::ModusInstellen(dataset, modus);
    m_veld = NotitiesVeld(Jaar);
    LabelPeriode->setText(Jaar <= 20 ? QStringLiteral("Huidig boekjaar") : QString::number(Jaar));
    if (!dataset)
        return;
    if (modus == Wijzigen && !dataset->isBewerkend())
        dataset->edit();
    DBEditNummer->setText(dataset->tekst(QStringLiteral("Nummer")));
    DBEditNaam->setText(dataset->tekst(QStringLiteral("Naam")));
    DBMemoNotities->setPlainText(m_veld.isEmpty() ? QString() : dataset->tekst(m_veld));
    const bool bewerkbaar = modus == Toevoegen || modus == Wijzigen;
    DBMemoNotities->setReadOnly(!bewerkbaar);
    ZetInvoerStatus(DBMemoNotities, bewerkbaar);
}

void TFrmEditGrootboekNotities::Bevestigen()
{
    if ((Modus == Wijzigen || Modus == Toevoegen) && BewerkDataSet && BewerkDataSet->isBewerkend() && !m_veld.isEmpty()) {
        const QString tekst = DBMemoNotities->toPlainText();
        UitvoerenMetAfhandeling(this, [&] { BewerkDataSet->zet(m_veld, tekst.isEmpty() ? QVariant() : QVariant(tekst)); });
    }
    TFrmEdit::Bevestigen();
}

void TFrmEditGrootboekNotities::showEvent(QShowEvent *event)
{
    TFrmEdit::showEvent(event);
    DBMemoNotities->setFocus();
}

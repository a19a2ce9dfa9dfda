/*
 * Edits or shows an account's notes for one year in a text box tied to a ledger table.
 * ModusInstellen binds the dialog to the table and to the year's notes field, and subscribes to
 * the table's request for field data. NotitiesOphalen answers that request by writing the typed
 * text into the field. Jaar must be set before ModusInstellen, because ModusInstellen reads it.
 */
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
    // The previous table's connections to this dialog are dropped first, so calling this again
    // does not add a second handler.
    if (BewerkDataSet)
        disconnect(BewerkDataSet, nullptr, this, nullptr);
    TFrmEdit::ModusInstellen(dataset, modus);
    // The field name is worked out after the base call, from Jaar as it is at that moment.
    m_veld = NotitiesVeld(Jaar);
    LabelPeriode->setText(Jaar <= 20 ? QStringLiteral("Huidig boekjaar") : QString::number(Jaar));
    if (!dataset)
        return;
    if (modus == Wijzigen && !dataset->isBewerkend())
        dataset->edit();
    DBEditNummer->setText(dataset->tekst(QStringLiteral("Nummer")));
    DBEditNaam->setText(dataset->tekst(QStringLiteral("Naam")));
    // With no field name the box starts empty.
    DBMemoNotities->setPlainText(m_veld.isEmpty() ? QString() : dataset->tekst(m_veld));
    const bool bewerkbaar = modus == Toevoegen || modus == Wijzigen;
    DBMemoNotities->setReadOnly(!bewerkbaar);
    ZetInvoerStatus(DBMemoNotities, bewerkbaar);
    connect(dataset, &Tabel::velddataOphalen, this, [this] { NotitiesOphalen(); });
}

void TFrmEditGrootboekNotities::NotitiesOphalen()
{
    // Nothing is written in a read-only mode or when there is no field.
    if (!BewerkDataSet || m_veld.isEmpty() || DBMemoNotities->isReadOnly())
        return;
    const QString tekst = DBMemoNotities->toPlainText();
    // Text that has not changed is not written, so just viewing the notes leaves the record alone.
    if (tekst == BewerkDataSet->tekst(m_veld))
        return;
    // Another workstation changed the notes meanwhile (told): nothing is stored over them.
    if (!BewerkDataSet->beginWijziging(m_veld)) {
        BewerkDataSet->invoerGeweigerd();
        return;
    }
    // Empty text is stored as a null value, not as an empty string.
    BewerkDataSet->zet(m_veld, tekst.isEmpty() ? QVariant() : QVariant(tekst));
}

void TFrmEditGrootboekNotities::showEvent(QShowEvent *event)
{
    TFrmEdit::showEvent(event);
    // The focus is set after the base show, so the notes box has the focus when the dialog opens.
    DBMemoNotities->setFocus();
}

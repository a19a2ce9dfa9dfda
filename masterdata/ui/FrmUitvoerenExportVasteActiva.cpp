/*
 * Dialog that exports fixed assets for a range of depreciation groups. Both combo boxes are filled
 * once from the depreciation groups in the bookkeeping database. Each item carries its group
 * number as data. The file name starts beside the bookkeeping and can be chosen through the shared
 * KiesExportBestand. OK passes the two numbers and the file name to ExporterenVasteActiva, runs
 * once, and turns the cancel button into "&Sluiten".
 */
#include "masterdata/ui/FrmUitvoerenExportVasteActiva.h"

#include "common/HoofdSchermStatus.h"
#include "masterdata/CsvBestand.h"
#include "masterdata/ExportVasteActiva.h"
#include "masterdata/ui/FrmUitvoerenExportRelaties.h"
#include "platform/db/Verbinding.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSqlQuery>

TFrmUitvoerenExportVasteActiva::TFrmUitvoerenExportVasteActiva(QWidget *parent) : TFrmUitvoeren(parent)
{
    setWindowTitle(QStringLiteral("Exporteren vaste activa"));
    auto *velden = new QFormLayout;
    ComboBoxVan = new QComboBox(this);
    ComboBoxTm = new QComboBox(this);
    EditBestandsnaam = new KnopEdit(this);
    EditBestandsnaam->setMinimumWidth(360);
    EditBestandsnaam->setText(ExportBestandBijBoekhouding(QStringLiteral("ExpVasteActiva.csv")));
    velden->addRow(QStringLiteral("Afschrijvingsgroep van:"), ComboBoxVan);
    velden->addRow(QStringLiteral("Afschrijvingsgroep t/m:"), ComboBoxTm);
    velden->addRow(QStringLiteral("Bestandsnaam:"), EditBestandsnaam);
    ParametersLayout->addLayout(velden);
    // Filling the groups inside UitvoerenMetAfhandeling still lets the dialog open when the
    // database query fails. The combos then hold only the empty choice.
    UitvoerenMetAfhandeling(this, [this] { VulGroepen(); });

    connect(EditBestandsnaam, &KnopEdit::knopGeklikt, this,
            [this] { EditBestandsnaam->setText(KiesExportBestand(this, EditBestandsnaam->text())); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFrmUitvoerenExportVasteActiva::VulGroepen()
{
    // The empty first item carries 0 as its data, so a bound that is left unchosen passes group 0.
    for (QComboBox *c : {ComboBoxVan, ComboBoxTm})
        c->addItem(QString(), 0); // no choice
    // The connection is looked up by the bookkeeping connection name without opening it. The query
    // therefore uses the connection as the rest of the program left it.
    QSqlDatabase db = QSqlDatabase::database(HoofdSchermStatus::boekhoudingVerbinding(), false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Afschrijvingsgroep, Naam FROM AfschrijvingGroepen ORDER BY Afschrijvingsgroep"));
    Uitvoeren(q);
    while (q.next()) {
        const qint64 groep = q.value(0).toLongLong();
        // Each group becomes one item in both combos, with its number, two spaces and its name as
        // the text. For example, group 3 named "Inventaris" reads "3  Inventaris" and carries 3 as
        // its data.
        const QString tekst = QString::number(groep) + QStringLiteral("  ") + q.value(1).toString();
        for (QComboBox *c : {ComboBoxVan, ComboBoxTm})
            c->addItem(tekst, groep);
    }
}

void TFrmUitvoerenExportVasteActiva::ButtonOKClick()
{
    ButtonOK->setEnabled(false);
    // The bounds come from the item data, not the text, so the number reaches the export without
    // parsing.
    const qint64 van = ComboBoxVan->currentData().toLongLong();
    const qint64 tm = ComboBoxTm->currentData().toLongLong();
    UitvoerenMetAfhandeling(this, [&] { ExporterenVasteActiva(van, tm, EditBestandsnaam->text(), this); });
    ButtonAnnuleren->setText(QStringLiteral("&Sluiten"));
}

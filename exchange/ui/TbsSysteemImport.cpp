/*
 * Builds the import tab and runs a SysteemImport from what it shows. The constructor lays out the
 * kind radio group, the period and booking-date fields, the two folders and the CSV file, and
 * wires each edit's button and the start button. Only when a bookkeeping is open does it fill
 * these from the stored last choice, the calendar's last period and the current bookkeeping's
 * folder. ButtonStartClick gathers the fields into an ImportInvoer, passes it with the status box
 * to SysteemImport::Uitvoeren and keeps the outcome; FormClose closes the period lookup and
 * reloads the debtor lookups.
 */
#include "exchange/ui/TbsSysteemImport.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/ui/TabbladActies.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char *const SoortTeksten[] = {"Debiteuren-, crediteuren- en facturenbestanden", "Incasso-informatie",
                                    "CSV-bestand journaalposten Infine"};
} // namespace

TTbsSysteemImport::TTbsSysteemImport(QWidget *parent) : TTabSheetForm(parent)
{
    // Each dialog answers an empty string when the user cancels, and the click handlers read that
    // as "keep the current text".
    KiesMap = [](QWidget *ouder, const QString &start) {
        return QFileDialog::getExistingDirectory(ouder, QStringLiteral("Selecteer een map"), start);
    };
    KiesBestand = [](QWidget *ouder, const QString &start) {
        QFileDialog dlg(ouder, QStringLiteral("Geef de naam van het bestand met elektronische afschriften"), start,
                        QStringLiteral("CSV-bestanden (*.csv)"));
        dlg.setDefaultSuffix(QStringLiteral("csv"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        // A file is taken only when the dialog is accepted with at least one selection; any other
        // ending gives the empty string.
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().constFirst()
                                                                                  : QString();
    };

    auto *hoofd = new QVBoxLayout(this);
    RadioGroupSoort = new QGroupBox(QStringLiteral("Soort importbestand"), this);
    auto *rg = new QVBoxLayout(RadioGroupSoort);
    SoortKnoppen = new QButtonGroup(this);
    // The button ids 0 to 2 follow the order of SoortTeksten, and soort() casts them straight to
    // ImportSoort, so the texts must stay in the enumeration's order.
    for (int i = 0; i < 3; ++i) {
        auto *k = new QRadioButton(QString::fromUtf8(SoortTeksten[i]), RadioGroupSoort);
        SoortKnoppen->addButton(k, i);
        rg->addWidget(k);
    }
    hoofd->addWidget(RadioGroupSoort);

    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *form = new QFormLayout(parameters);
    // A maximum width is set only when breedte is positive; 0 lets the folder and file edits
    // stretch with the form.
    const auto knopEdit = [parameters](const char *naam, int breedte) {
        auto *e = new KnopEdit(parameters);
        e->setObjectName(QLatin1String(naam));
        if (breedte > 0)
            e->setMaximumWidth(breedte);
        return e;
    };
    RzButtonEditPeriode = knopEdit("RzButtonEditPeriode", 80);
    RzButtonEditPeriode->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    form->addRow(QStringLiteral("Periode:"), RzButtonEditPeriode);
    JvDateEditBoekingsdatum = new DatumEdit(parameters);
    JvDateEditBoekingsdatum->setObjectName(QStringLiteral("JvDateEditBoekingsdatum"));
    JvDateEditBoekingsdatum->setAccessibleName(QStringLiteral("Boekingsdatum"));
    JvDateEditBoekingsdatum->setMaximumWidth(120);
    form->addRow(QStringLiteral("Boekingsdatum:"), JvDateEditBoekingsdatum);
    RzButtonEditDirectoryImport = knopEdit("RzButtonEditDirectoryImport", 0);
    form->addRow(QStringLiteral("Directory import:"), RzButtonEditDirectoryImport);
    RzButtonEditDirectoryVerwerkt = knopEdit("RzButtonEditDirectoryVerwerkt", 0);
    form->addRow(QStringLiteral("Directory verwerkt:"), RzButtonEditDirectoryVerwerkt);
    RzButtonEditBestandsnaam = knopEdit("RzButtonEditBestandsnaam", 0);
    form->addRow(QStringLiteral("CSV-bestand Infine:"), RzButtonEditBestandsnaam);
    hoofd->addWidget(parameters);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start importeren"), ButtonStart);

    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    // Both folder edits share one handler, which is given the edit whose button was clicked, so
    // the chosen folder lands in that edit.
    for (KnopEdit *e : {RzButtonEditDirectoryImport, RzButtonEditDirectoryVerwerkt})
        connect(e, &KnopEdit::knopGeklikt, this, [this, e] { RzButtonEditDirectoryImportButtonClick(e); });
    connect(RzButtonEditBestandsnaam, &KnopEdit::knopGeklikt, this, [this] { RzButtonEditBestandsnaamButtonClick(); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    GroupBoxStatus->LabelStatus->clear();
    // Without an open bookkeeping there is no calendar, setting or folder to read, so the fields
    // stay empty and the import cannot be started.
    if (!Hoofdscherm().BoekhoudingOpen) {
        ButtonStart->setEnabled(false);
        return;
    }
    UitvoerenMetAfhandeling(this, [this] {
        const int keuze = Controlewaarde(QStringLiteral("ImporterenLaatsteKeuze")).toInt();
        // A stored choice outside 0 to 2 falls back to the first kind, and so does a setting that
        // does not read as a number, because toInt gives 0 for it.
        SoortKnoppen->button(keuze >= 0 && keuze <= 2 ? keuze : 0)->setChecked(true);
        // The period defaults to the calendar's last period, for example 12, and the booking date
        // is derived from it.
        const int maximum = LeesPeriodeKalender().Maximumperiode;
        RzButtonEditPeriode->setText(QString::number(maximum));
        periodeDatumZetten(maximum);
        MaakPeriodeLookup(this);
        // The folders default beside the bookkeeping file: for /adm/boek.db the edits read
        // /adm/Import and /adm/Verwerkt.
        const QString map = QFileInfo(Hoofdscherm().HuidigeBoekhouding).absolutePath() + u'/';
        RzButtonEditDirectoryImport->setText(map + QStringLiteral("Import"));
        RzButtonEditDirectoryVerwerkt->setText(map + QStringLiteral("Verwerkt"));
    });
}

void TTbsSysteemImport::FormClose()
{
    SluitPeriodeLookup();
    if (DataModulesBestaan()) {
        TDataQueryOpzoeken &q = DataQueryOpzoeken();
        // The debtor lookups by number and by name are reloaded, but only while the data modules
        // still exist.
        q.VerversQuery(q.QueryDebNummer);
        q.VerversQuery(q.QueryDebNaam);
    }
}

ImportSoort TTbsSysteemImport::soort() const
{
    const int id = SoortKnoppen->checkedId();
    // With no button checked, checkedId gives -1, which is read as the first kind.
    return ImportSoort(id < 0 ? 0 : id);
}

void TTbsSysteemImport::periodeDatumZetten(int periode)
{
    JvDateEditBoekingsdatum->setDatum(PeriodeDatum(LeesPeriodeKalender(), periode, true));
}

void TTbsSysteemImport::RzButtonEditPeriodeButtonClick()
{
    // A cancelled lookup gives no value and leaves both the period and the booking date as they
    // were.
    if (const std::optional<int> periode = KiesPeriode()) {
        RzButtonEditPeriode->setText(QString::number(*periode));
        periodeDatumZetten(*periode);
    }
}

void TTbsSysteemImport::RzButtonEditDirectoryImportButtonClick(KnopEdit *edit)
{
    const QString map = KiesMap(this, edit->text());
    if (!map.isEmpty())
        edit->setText(map);
}

void TTbsSysteemImport::RzButtonEditBestandsnaamButtonClick()
{
    // The file dialog starts in the folder stored under ImporterenDirectory, not in the folder
    // shown in the import edit.
    const QString bestand = KiesBestand(this, Controlewaarde(QStringLiteral("ImporterenDirectory")).toString());
    if (!bestand.isEmpty())
        RzButtonEditBestandsnaam->setText(bestand);
}

void TTbsSysteemImport::ButtonStartClick()
{
    // When validation fails nothing is changed, and the start button stays enabled.
    if (!VeldenControleren(this))
        return;
    // The button is disabled before the run and stays disabled whatever the outcome.
    ButtonStart->setEnabled(false); // until the tab is opened again
    ImportInvoer invoer;
    invoer.Soort = soort();
    invoer.Periode = RzButtonEditPeriode->text();
    invoer.Boekingsdatum = JvDateEditBoekingsdatum->datum();
    invoer.DirectoryImport = RzButtonEditDirectoryImport->text();
    invoer.DirectoryVerwerkt = RzButtonEditDirectoryVerwerkt->text();
    invoer.Bestandsnaam = RzButtonEditBestandsnaam->text();
    BerichtenDoorlaten(true);
    SysteemImport import;
    m_uitkomst = import.Uitvoeren(invoer, GroupBoxStatus);
    // A valid booking date settled by the import is shown back in the date field; an invalid one
    // leaves the date the user entered.
    if (import.boekingsdatum().isValid())
        JvDateEditBoekingsdatum->setDatum(import.boekingsdatum());
}

/*
 * Builds the export tab. It has six export kinds in a two-column radio grid, ranges of account
 * numbers and periods, a file name, three option boxes, and a status group with a start button.
 * When a bookkeeping is open, the constructor loads the period calendar into a period picker and
 * selects the starting kind, which fills in the default file name; otherwise Start stays disabled.
 * An account edit opens a number picker from its button, and a name picker on F5 or a typed
 * letter. Start normalises the periods, writes them back to the edits, runs the export and enables
 * itself again for the next run.
 */
#include "exchange/ui/TbsSysteemExport.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/DataQueryOpzoeken.h"
#include "data/ui/FrmLookup.h"
#include "data/ui/FrmSelecties.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// The captions in button-id order; soort() casts that id straight to ExportSoort, so an index here
// is also the enum value.
const char *const SoortTeksten[] = {"Auditfile 1.0 (Belastingdienst)", "XML Auditfile Financieel", "AuditAgent (Audit)",
                                    "Audition (Unit4)", "Clime", "MS-Excel"};

QCheckBox *vinkLinks(const QString &tekst, QWidget *ouder)
{
    auto *c = new QCheckBox(tekst, ouder);
    c->setLayoutDirection(Qt::RightToLeft); // caption at the left, as the sheet always had it
    return c;
}
} // namespace

TTbsSysteemExport::TTbsSysteemExport(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);

    RadioGroupSoort = new QGroupBox(QStringLiteral("Soort exportbestand"), this);
    auto *rg = new QGridLayout(RadioGroupSoort);
    SoortKnoppen = new QButtonGroup(this);
    // Ids 0..5 follow SoortTeksten; i % 3 and i / 3 place them in two columns of three, so id 4
    // lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto *k = new QRadioButton(QString::fromUtf8(SoortTeksten[i]), RadioGroupSoort);
        SoortKnoppen->addButton(k, i);
        rg->addWidget(k, i % 3, i / 3);
    }
    hoofd->addWidget(RadioGroupSoort);

    GroupBoxParameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *pg = new QGridLayout(GroupBoxParameters);
    const auto knopEdit = [this](const QString &naam, const QString &tekst, int max) {
        auto *e = new KnopEdit(GroupBoxParameters);
        e->setObjectName(naam);
        e->setText(tekst);
        // A max of 0 means no length limit and no width cap, which is how the file name edit is
        // made.
        if (max > 0) {
            e->setMaxLength(max);
            e->setMaximumWidth(100);
        }
        return e;
    };
    // The account range starts as 0 through 999999, the widest that the six-digit limit allows.
    RzButtonEditGrbVan = knopEdit(QStringLiteral("RzButtonEditGrbVan"), QStringLiteral("0"), 6);
    RzButtonEditGrbTm = knopEdit(QStringLiteral("RzButtonEditGrbTm"), QStringLiteral("999999"), 6);
    for (KnopEdit *e : {RzButtonEditGrbVan, RzButtonEditGrbTm}) {
        e->setKnopHint(QStringLiteral("Zoek op nummer (F4)"));
        // The tab filters key presses on both edits (eventFilter) so the name picker can be opened
        // from the keyboard.
        e->installEventFilter(this);
        connect(e, &KnopEdit::knopGeklikt, this, [this, e] { kiesRekening(e, false); });
    }
    pg->addWidget(new QLabel(QStringLiteral("Grootboekrekening:"), GroupBoxParameters), 0, 0);
    pg->addWidget(RzButtonEditGrbVan, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("t/m"), GroupBoxParameters), 0, 2);
    pg->addWidget(RzButtonEditGrbTm, 0, 3);
    CheckBoxBalansNul = vinkLinks(QStringLiteral("Balansrekeningen met saldo nul opnemen:"), GroupBoxParameters);
    CheckBoxVWNul = vinkLinks(QStringLiteral("Verlies- en Winstrekeningen met saldo nul opnemen:"), GroupBoxParameters);
    pg->addWidget(CheckBoxBalansNul, 1, 0, 1, 5, Qt::AlignAbsolute | Qt::AlignLeft);
    pg->addWidget(CheckBoxVWNul, 2, 0, 1, 5, Qt::AlignAbsolute | Qt::AlignLeft);
    // Period edits take at most two digits, and both start at 61.
    RzButtonEditPerVan = knopEdit(QStringLiteral("RzButtonEditPerVan"), QStringLiteral("61"), 2);
    RzButtonEditPerTm = knopEdit(QStringLiteral("RzButtonEditPerTm"), QStringLiteral("61"), 2);
    connect(RzButtonEditPerVan, &KnopEdit::knopGeklikt, this, [this] { kiesPeriode(RzButtonEditPerVan, true); });
    connect(RzButtonEditPerTm, &KnopEdit::knopGeklikt, this, [this] { kiesPeriode(RzButtonEditPerTm, false); });
    pg->addWidget(new QLabel(QStringLiteral("Periode Auditfile/Clime:"), GroupBoxParameters), 3, 0);
    pg->addWidget(RzButtonEditPerVan, 3, 1);
    pg->addWidget(new QLabel(QStringLiteral("t/m"), GroupBoxParameters), 3, 2);
    pg->addWidget(RzButtonEditPerTm, 3, 3);
    JvComboEditBestand = knopEdit(QStringLiteral("JvComboEditBestand"), QString(), 0);
    JvComboEditBestand->setKnopHint(QStringLiteral("Selecteer de bestandsnaam voor export"));
    connect(JvComboEditBestand, &KnopEdit::knopGeklikt, this, [this] { kiesBestand(); });
    pg->addWidget(new QLabel(QStringLiteral("Bestandsnaam:"), GroupBoxParameters), 4, 0);
    pg->addWidget(JvComboEditBestand, 4, 1, 1, 4);
    CheckBoxGrootboekAfronden = vinkLinks(QStringLiteral("Grootboekrekeningen afronden:"), GroupBoxParameters);
    pg->addWidget(CheckBoxGrootboekAfronden, 5, 0, 1, 5, Qt::AlignAbsolute | Qt::AlignLeft);
    pg->setColumnStretch(4, 1);
    // Row 6 is empty and stretches, which keeps the rows above it packed at the top.
    pg->setRowStretch(6, 1);
    hoofd->addWidget(GroupBoxParameters, 1);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start aanmaken bestand"), ButtonStart);
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
    // Any kind the user clicks goes through RadioGroupSoortClick, so the file name follows it.
    connect(SoortKnoppen, &QButtonGroup::idClicked, this, [this] { RadioGroupSoortClick(); });

    // Set-up: the period list, then the kind the sheet starts with.
    if (Hoofdscherm().BoekhoudingOpen) {
        // Maximumperiode is kept so that Start can pass it to NormaliseerExportPerioden.
        const PeriodeKalender kalender = LeesPeriodeKalender();
        m_maximumperiode = kalender.Maximumperiode;
        // The picker has the tab as parent and is also deleted explicitly by FormClose.
        m_perioden = new TFrmLookupPeriode(this);
        m_perioden->VulLijst(VulPeriodeLijst(kalender));
        // The starting kind comes from ExportStartSoort, given the data folder and the stored last
        // choice.
        const ExportSoort start =
            ExportStartSoort(Hoofdscherm().DataDirectory, Controlewaarde(QStringLiteral("ExporterenLaatsteKeuze")).toInt());
        zetSoort(start);
        // For AuditAgent, balance accounts with a zero balance start included.
        if (start == ExportSoort::AuditAgent)
            CheckBoxBalansNul->setChecked(true);
        if (start == ExportSoort::Audition) {
            qint64 van = 0, tm = 0;
            // For Audition the account range is read from Audition.txt in the data folder; if
            // AuditionBereik returns false the defaults 0 and 999999 stay.
            if (AuditionBereik(Hoofdscherm().DataDirectory + QStringLiteral("Audition.txt"), van, tm)) {
                RzButtonEditGrbVan->setText(QString::number(van));
                RzButtonEditGrbTm->setText(QString::number(tm));
            }
        }
    } else {
        // Without an open bookkeeping no period picker exists, so kiesPeriode returns at once on
        // its null check.
        ButtonStart->setEnabled(false);
    }
}

TTbsSysteemExport::~TTbsSysteemExport() = default;

void TTbsSysteemExport::FormClose()
{
    // Setting the pointer to null after the delete lets kiesPeriode see that the picker is gone.
    delete m_perioden;
    m_perioden = nullptr;
}

ExportSoort TTbsSysteemExport::soort() const
{
    const int id = SoortKnoppen->checkedId();
    // With no button checked (id -1) the kind falls back to 0, the first in the list.
    return ExportSoort(id < 0 ? 0 : id);
}

void TTbsSysteemExport::zetSoort(ExportSoort s)
{
    SoortKnoppen->button(int(s))->setChecked(true);
    // The handler is called here directly because setChecked does not emit idClicked, so the file
    // name would otherwise stay on the previous kind.
    RadioGroupSoortClick();
}

void TTbsSysteemExport::RadioGroupSoortClick()
{
    // The default name depends on the kind, the open bookkeeping and the stored administration
    // number, so changing the kind replaces any name typed before.
    JvComboEditBestand->setText(ExportStandaardBestand(soort(), Hoofdscherm().HuidigeBoekhouding,
                                                       Controlewaarde(QStringLiteral("Administratienummer")).toLongLong()));
}

void TTbsSysteemExport::kiesRekening(KnopEdit *edit, bool opNaam, const QString &letter)
{
    UitvoerenMetAfhandeling(this, [&] {
        // A search uses either the name picker or the number picker; both share the
        // TFrmSelectieOpzoeken base used below.
        std::unique_ptr<TFrmSelectieOpzoeken> kies;
        if (opNaam)
            kies.reset(new TFrmSelectieGrbNaam(this));
        else
            kies.reset(new TFrmSelectieGrbNummer(this));
        // WA_DeleteOnClose is switched off because the unique_ptr owns the dialog and deletes it
        // when the lambda ends.
        kies->setAttribute(Qt::WA_DeleteOnClose, false);
        // A typed letter is put into the search field, so the name search starts from it.
        if (!letter.isEmpty())
            kies->EditZoeken->setText(letter);
        // Cancelling, or having no current row (rij() < 0), leaves the edit as it was.
        if (kies->exec() != QDialog::Accepted || kies->query().rij() < 0)
            return;
        // The Nummer column of the chosen row becomes the edit's text.
        edit->setText(QString::number(kies->query().geheel(QStringLiteral("Nummer"))));
    });
}

bool TTbsSysteemExport::eventFilter(QObject *object, QEvent *event)
{
    auto *edit = qobject_cast<KnopEdit *>(object);
    // Only key presses on a KnopEdit are handled here; everything else goes to the base class
    // filter.
    if (edit && event->type() == QEvent::KeyPress) {
        auto *toets = static_cast<QKeyEvent *>(event);
        if (toets->key() == Qt::Key_F5) {
            kiesRekening(edit, true);
            return true;
        }
        const QString t = toets->text();
        // A single character with a code from 65 to 122 opens the name picker with that character;
        // returning true keeps the key out of the edit.
        if (t.size() == 1 && t.at(0).unicode() >= 65 && t.at(0).unicode() <= 122) {
            kiesRekening(edit, true, t);
            return true;
        }
    }
    return TTabSheetForm::eventFilter(object, event);
}

void TTbsSysteemExport::kiesPeriode(KnopEdit *edit, bool ookTm)
{
    // Nothing happens without a picker, on cancel, or when the choice holds fewer than two
    // characters.
    if (!m_perioden || m_perioden->exec() != QDialog::Accepted || m_perioden->Keuze.size() < 2)
        return;
    // The first two characters of the choice are read as the period number: a choice that starts
    // with "63" gives 63.
    const int periode = VeiligStrToInt(m_perioden->Keuze.left(2));
    edit->setText(QString::number(periode));
    // A from-period above 60 also sets the to-period to the same value, so picking 63 gives the
    // range 63 through 63; a period of 60 or lower leaves the to-period alone.
    if (ookTm && periode > 60)
        RzButtonEditPerTm->setText(QString::number(periode));
}

void TTbsSysteemExport::kiesBestand()
{
    const QString nu = JvComboEditBestand->text();
    QString filter;
    const QStringList filters = ExportFilter().split(QStringLiteral(";;"));
    // ExportFilterIndex counts from 1, so index 1 takes the first entry of the split list; an
    // index outside the list gives an empty filter through value().
    filter = filters.value(ExportFilterIndex(soort()) - 1);
    QFileDialog dlg(this, QStringLiteral("Selecteer de bestandsnaam voor export"), QFileInfo(nu).absolutePath(),
                    ExportFilter());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // The default suffix follows the kind, so a name without an extension gets the kind's
    // extension.
    dlg.setDefaultSuffix(ExportStandaardExtensie(soort()));
    dlg.selectNameFilter(filter);
    // The dialog opens in the folder of the current name, with that name preselected.
    dlg.selectFile(nu);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        JvComboEditBestand->setText(dlg.selectedFiles().constFirst());
}

void TTbsSysteemExport::ButtonStartClick()
{
    ButtonStart->setEnabled(false);
    // The typed periods are normalised against the maximum period and written back, so the edits
    // show the range that is actually exported.
    const ExportPerioden perioden = NormaliseerExportPerioden(VeiligStrToInt(RzButtonEditPerVan->text()),
                                                              VeiligStrToInt(RzButtonEditPerTm->text()), m_maximumperiode);
    RzButtonEditPerVan->setText(QString::number(perioden.van));
    RzButtonEditPerTm->setText(QString::number(perioden.tm));
    ExportParameters p;
    p.soort = soort();
    p.PeriodeVan = perioden.van;
    p.PeriodeTm = perioden.tm;
    p.GrootboekVan = VeiligStrToInt(RzButtonEditGrbVan->text());
    p.GrootboekTm = VeiligStrToInt(RzButtonEditGrbTm->text());
    p.ExportBestand = JvComboEditBestand->text();
    p.BalansNul = CheckBoxBalansNul->isChecked();
    p.VWNul = CheckBoxVWNul->isChecked();
    p.GrootboekAfronden = CheckBoxGrootboekAfronden->isChecked();
    // The cost-centre setting comes from the main screen's state, not from a field on this tab.
    p.Kostenplaatsen = Hoofdscherm().ExportExcelKostenplaatsen;
    BerichtenDoorlaten(true);
    m_uitkomst = ExportUitvoeren(p, GroupBoxStatus);
    // Start is enabled again after the run, so this tab can run several exports per opening.
    ButtonStart->setEnabled(true);
}

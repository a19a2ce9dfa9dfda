/*
 * Builds the IBAN conversion tab: a work table that can be opened in an editable grid with a
 * navigator and search field, and four step buttons that each run one stage of the conversion on
 * the shared TDataConversieIBAN object. Progress from a step reaches the screen through the
 * Voortgang overrides, as text in LabelStatus and as a value on ProgressBarStatus. Every step runs
 * through stap, which first stores a pending grid edit, disables the step buttons while it runs,
 * then enables them again and marks the button at the position CodeConversieIBAN returns. If the
 * grid was showing, stap reopens it so the changed rows appear. The data object is created in the
 * constructor, and FormClose closes its table only when it still exists.
 */
#include "banking/ui/TbsDivConvIBAN.h"

#include "banking/DataConversieIBAN.h"
#include "common/HoofdSchermStatus.h"
#include "common/ui/RasterKoppeling.h"
#include "common/ui/TabbladActies.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A bold, word-wrapped label for the instruction text between the step buttons. It is parented to
// ouder, so Qt deletes it with that widget.
QLabel *vetLabel(const QString &tekst, QWidget *ouder)
{
    auto *l = new QLabel(tekst, ouder);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

} // namespace

QString TTbsDivConvIBAN::ServiceAdres()
{
    return QStringLiteral("www.ibanbicservice.nl");
}

QString TTbsDivConvIBAN::ServiceNaam()
{
    return QStringLiteral("IBAN-BIC Service");
}

TTbsDivConvIBAN::TTbsDivConvIBAN(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsDivConvIBAN"));
    // The data object is created before anything calls DataConversieIBAN(); the last call of this
    // constructor depends on it.
    DataConversieIBANAanmaken();
    auto *hoofd = new QVBoxLayout(this);
    auto *midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);

    auto *links = new QVBoxLayout;
    auto *knoppen = new QHBoxLayout;
    SpeedButtonOpen = MaakSnelknop(this, QStyle::SP_DialogOpenButton, QStringLiteral("Conversietabel openen"));
    SpeedButtonSluit = MaakSnelknop(this, QStyle::SP_DialogCloseButton, QStringLiteral("Conversietabel sluiten"));
    // Until the table is opened, only the open button is usable; ConversietabelKnoppenInstellen
    // switches all of these together.
    SpeedButtonSluit->setEnabled(false);
    EditZoeken = new QLineEdit(this);
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    EditZoeken->setEnabled(false);
    SpdBZoeken = MaakSnelknop(this, QStyle::SP_FileDialogContentsView, QStringLiteral("Zoek record op grond van zoektekst"));
    SpdBLeeg = MaakSnelknop(this, QStyle::SP_LineEditClearButton, QStringLiteral("Zoektekst leeg maken"));
    SpdBZoeken->setEnabled(false);
    SpdBLeeg->setEnabled(false);
    DBNavigatorConversieIBAN = new TDBNavigator(this);
    DBNavigatorConversieIBAN->setEnabled(false);
    knoppen->addWidget(SpeedButtonOpen);
    knoppen->addWidget(SpeedButtonSluit);
    knoppen->addWidget(EditZoeken, 1);
    knoppen->addWidget(SpdBZoeken);
    knoppen->addWidget(SpdBLeeg);
    links->addLayout(knoppen);
    auto *navigatie = new QHBoxLayout;
    navigatie->addWidget(DBNavigatorConversieIBAN);
    CheckBoxAlleenLeegIBAN = new QCheckBox(QStringLiteral("Alleen lege IBANs laten zien"), this);
    navigatie->addWidget(CheckBoxAlleenLeegIBAN);
    navigatie->addStretch();
    links->addLayout(navigatie);
    DBGridConversieIBAN = new DBRaster(this);
    DBGridConversieIBAN->verticalHeader()->hide();
    // The grid stays hidden while it has no model. Its visibility is also what stap checks to
    // decide whether to reload the table after a step.
    DBGridConversieIBAN->hide();
    links->addWidget(DBGridConversieIBAN, 1);
    links->addStretch();
    midden->addLayout(links, 3);

    auto *stappen = new QGroupBox(this);
    auto *rechts = new QVBoxLayout(stappen);
    rechts->addWidget(vetLabel(QStringLiteral("Te volgen stappen:"), stappen));
    RzBitBtnStap1 = new QPushButton(QStringLiteral("Stap 1: Verzamelen rekeningnummers uit de boekhouding"), stappen);
    RzBitBtnStap2 = new QPushButton(QStringLiteral("Stap 2: Aanmaken bestand voor ") + ServiceAdres(), stappen);
    RzBitBtnStap3 = new QPushButton(QStringLiteral("Stap 3: Inlezen bestand van  ") + ServiceAdres(), stappen);
    RzBitBtnStap4 = new QPushButton(QStringLiteral("Stap 4: Verwerken resultaten IBAN in de boekhouding"), stappen);
    rechts->addWidget(RzBitBtnStap1);
    rechts->addWidget(RzBitBtnStap2);
    rechts->addWidget(vetLabel(QStringLiteral("Registreer u op ") + ServiceAdres()
                                   + QStringLiteral(" en laad daar het aangemaakte bestand op."),
                               stappen));
    rechts->addWidget(vetLabel(QStringLiteral("Wacht op de e-mail van de ") + ServiceNaam()
                                   + QStringLiteral(" (ongeveer 24 uur) en download het antwoordbestand."),
                               stappen));
    rechts->addWidget(RzBitBtnStap3);
    rechts->addWidget(RzBitBtnStap4);
    rechts->addStretch();
    midden->addWidget(stappen, 2);

    auto *statusGroep = new QGroupBox(QStringLiteral("Status verwerking"), this);
    auto *statusLayout = new QVBoxLayout(statusGroep);
    LabelStatus = new QLabel(statusGroep);
    ProgressBarStatus = new QProgressBar(statusGroep);
    ProgressBarStatus->setValue(0);
    statusLayout->addWidget(LabelStatus);
    statusLayout->addWidget(ProgressBarStatus);
    hoofd->addWidget(statusGroep);

    // The default chooser starts in the folder it is given and returns an empty string on cancel,
    // which step 3 treats as nothing to read.
    kiesBestand = [this](const QString &map) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecteer csv-bestand van ") + ServiceNaam(), map,
                                            QStringLiteral("csv-bestanden (*.csv)"));
    };
    BijKlik(SpeedButtonOpen, this, &TTbsDivConvIBAN::SpeedButtonOpenClick);
    BijKlik(SpeedButtonSluit, this, &TTbsDivConvIBAN::SpeedButtonSluitClick);
    BijKlik(RzBitBtnStap1, this, &TTbsDivConvIBAN::RzBitBtnStap1Click);
    BijKlik(RzBitBtnStap2, this, &TTbsDivConvIBAN::RzBitBtnStap2Click);
    BijKlik(RzBitBtnStap3, this, &TTbsDivConvIBAN::RzBitBtnStap3Click);
    BijKlik(RzBitBtnStap4, this, &TTbsDivConvIBAN::RzBitBtnStap4Click);
    // The search and clear buttons follow whether there is text. Clearing emits textChanged with
    // empty text, which disables both buttons again.
    connect(EditZoeken, &QLineEdit::textChanged, this, [this](const QString &t) {
        SpdBZoeken->setEnabled(!t.isEmpty());
        SpdBLeeg->setEnabled(!t.isEmpty());
    });
    connect(SpdBLeeg, &QToolButton::clicked, EditZoeken, &QLineEdit::clear);
    // A request file that a step 2 left halfway is finished (or undone) before anything else.
    DataConversieIBAN().AanvraagbestandAfronden();
}

bool TTbsDivConvIBAN::InvoerVastleggen()
{
    return rijOpslaan();
}

void TTbsDivConvIBAN::FormClose()
{
    // The grid is detached before the table is closed, so it no longer reads from a table that is
    // going away.
    DBGridConversieIBAN->setModel(nullptr);
    // The data object may not exist at this point, so the table is closed only when
    // DataConversieIBANBestaat confirms it.
    if (DataConversieIBANBestaat())
        DataConversieIBAN().SluitConversieIBAN();
}

void TTbsDivConvIBAN::toonStatus(const QString &tekst)
{
    LabelStatus->setText(tekst);
    BerichtenDoorlaten(true);
}

void TTbsDivConvIBAN::positie(int waarde, int maximum)
{
    // The maximum is raised to at least 1 and the value is capped at it. For example, positie(7,
    // 0) shows 1 of 1, which is a full bar rather than an empty range.
    ProgressBarStatus->setMaximum(std::max(maximum, 1));
    ProgressBarStatus->setValue(std::min(waarde, std::max(maximum, 1)));
}

QList<QPushButton *> TTbsDivConvIBAN::stapKnoppen() const
{
    // The position of each button in this list is the index that StapKnopInstellen compares with
    // the code.
    return {RzBitBtnStap1, RzBitBtnStap2, RzBitBtnStap3, RzBitBtnStap4};
}

void TTbsDivConvIBAN::StapKnopInstellen()
{
    const int code = TDataConversieIBAN::CodeConversieIBAN();
    const QList<QPushButton *> knoppen = stapKnoppen();
    // Only the button whose index equals the code becomes default and bold. A code outside 0 to 3
    // leaves no button marked.
    for (int i = 0; i < knoppen.size(); ++i) {
        knoppen[i]->setDefault(i == code);
        QFont f = knoppen[i]->font();
        f.setBold(i == code);
        knoppen[i]->setFont(f);
    }
}

void TTbsDivConvIBAN::ConversietabelKnoppenInstellen(bool open)
{
    // The open and close buttons exclude each other. Clearing the search text on close also
    // disables the search and clear buttons through the textChanged handler.
    SpeedButtonOpen->setEnabled(!open);
    SpeedButtonSluit->setEnabled(open);
    EditZoeken->setEnabled(open);
    DBNavigatorConversieIBAN->setEnabled(open);
    DBGridConversieIBAN->setVisible(open);
    if (!open)
        EditZoeken->clear();
}

void TTbsDivConvIBAN::SpeedButtonOpenClick()
{
    TDataConversieIBAN &d = DataConversieIBAN();
    // The grid is detached before the table is opened again; stap also calls this method to reload
    // the grid after a step.
    DBGridConversieIBAN->setModel(nullptr);
    // The checkbox is read only here, so changing it takes effect at the next open.
    d.OpenConversieIBAN(CheckBoxAlleenLeegIBAN->isChecked());
    Tabel &t = d.QueryConversieIBAN;
    // The three count columns all get the title "Aantal". Each one follows its own Dagboek,
    // Debiteur or Crediteur column in the toonVelden order below.
    t.setKolomTitel(QStringLiteral("AantalDagboeken"), QStringLiteral("Aantal"));
    t.setKolomTitel(QStringLiteral("AantalDebiteuren"), QStringLiteral("Aantal"));
    t.setKolomTitel(QStringLiteral("AantalCrediteuren"), QStringLiteral("Aantal"));
    DBGridConversieIBAN->setModel(&t);
    DBGridConversieIBAN->toonVelden({QStringLiteral("Bankrekening"), QStringLiteral("IBAN"), QStringLiteral("BIC"),
                                     QStringLiteral("Dagboek"), QStringLiteral("AantalDagboeken"), QStringLiteral("Debiteur"),
                                     QStringLiteral("AantalDebiteuren"), QStringLiteral("Crediteur"),
                                     QStringLiteral("AantalCrediteuren"), QStringLiteral("ClieOp"), QStringLiteral("Journaal"),
                                     QStringLiteral("Specificatie")});
    DBGridConversieIBAN->resizeColumnsToContents();
    DBGridConversieIBAN->horizontalHeader()->setStretchLastSection(true);
    DBNavigatorConversieIBAN->setTabel(&t);
    RasterKoppelen(DBGridConversieIBAN, t, DBNavigatorConversieIBAN);
    ConversietabelKnoppenInstellen(true);
}

bool TTbsDivConvIBAN::rijOpslaan()
{
    // Without a model no table is open, so there is nothing to store and the caller may go on.
    if (!DBGridConversieIBAN->model())
        return true;
    // The editor is closed first so that the typed value reaches the table. If closing the editor
    // fails, the store is not attempted.
    return DBGridConversieIBAN->editorAfsluiten() && DataConversieIBAN().QueryConversieIBAN.opslaanAlsGewijzigd();
}

void TTbsDivConvIBAN::SpeedButtonSluitClick()
{
    // When the store is refused, the table stays open so the user can correct the row.
    if (!rijOpslaan())
        return;
    DBNavigatorConversieIBAN->setTabel(nullptr);
    DBGridConversieIBAN->setModel(nullptr);
    DataConversieIBAN().SluitConversieIBAN();
    ConversietabelKnoppenInstellen(false);
}

void TTbsDivConvIBAN::stap(const std::function<void()> &uitvoeren)
{
    if (!rijOpslaan())
        return;
    // All four buttons are disabled for the run, so no step can be started while another is still
    // running.
    for (QPushButton *k : stapKnoppen()) {
        k->setEnabled(false);
        k->setDefault(false);
    }
    // The destructor of Terug enables the buttons again whether uitvoeren returns or throws.
    // Errors from StapKnopInstellen are swallowed, because a destructor that runs while an
    // exception is in flight must not throw.
    struct Terug {
        TTbsDivConvIBAN *tab;
        ~Terug()
        {
            for (QPushButton *k : tab->stapKnoppen())
                k->setEnabled(true);
            try {
                tab->StapKnopInstellen();
            } catch (...) {
            }
        }
    } terug{this};
    // Visibility is read before the step runs, so only a grid that was already showing is
    // reopened.
    const bool grid = DBGridConversieIBAN->isVisible();
    uitvoeren();
    if (grid) {
        // The rows changed under the grid: show them as stored now.
        SpeedButtonOpenClick();
    }
}

void TTbsDivConvIBAN::RzBitBtnStap1Click()
{
    stap([this] { DataConversieIBAN().RekeningnummersVerzamelen(this); });
}

void TTbsDivConvIBAN::RzBitBtnStap2Click()
{
    stap([this] { DataConversieIBAN().ConversiebestandAanmaken(this); });
}

void TTbsDivConvIBAN::RzBitBtnStap3Click()
{
    stap([this] {
        // The file dialog starts in the folder of the current bookkeeping file.
        const QString map = QFileInfo(Hoofdscherm().HuidigeBoekhouding).absolutePath();
        const QString bestand = kiesBestand(map);
        // A cancelled dialog reads nothing, but stap still resets the buttons and, if it was
        // showing, reloads the grid.
        if (!bestand.isEmpty())
            DataConversieIBAN().ConversiebestandInlezen(bestand, this);
    });
}

void TTbsDivConvIBAN::RzBitBtnStap4Click()
{
    stap([this] { DataConversieIBAN().IBANsVerwerken(this); });
}

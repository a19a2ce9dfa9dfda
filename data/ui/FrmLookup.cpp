/*
 * Builds a picker dialog of a label, a search field, a list and the select and close buttons.
 * Typing in the field makes the first matching line current. Selecting stores the line's text in
 * Keuze and accepts. The period pickers only set the caption and label. One global period picker
 * is kept in a guarded pointer: MaakPeriodeLookup replaces it and fills it from the current period
 * calendar, and KiesPeriode shows it modally and reads the period from the first two characters of
 * the chosen line.
 */
#include "data/ui/FrmLookup.h"

#include "common/StandFnk.h"
#include "data/Periodes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TFrmLookup::TFrmLookup(QWidget *parent) : QDialog(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    LabelZoekTekst = new QLabel(this);
    EditZoeken = new QLineEdit(this);
    LabelZoekTekst->setBuddy(EditZoeken);
    ListBoxZoeken = new QListWidget(this);
    hoofd->addWidget(LabelZoekTekst);
    hoofd->addWidget(EditZoeken);
    hoofd->addWidget(ListBoxZoeken, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonSelecteren = new QPushButton(QStringLiteral("S&electeren"), this);
    ButtonSelecteren->setToolTip(QStringLiteral("Hiermee selecteert u een regel"));
    ButtonSelecteren->setDefault(true);
    ButtonSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addWidget(ButtonSelecteren);
    knoppen->addWidget(ButtonSluiten);
    hoofd->addLayout(knoppen);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    hoofd->addWidget(StatusBar);
    resize(380, 420);

    // The button and a double click both go through SelecterenClick, so the check on a selected
    // item holds for each.
    connect(ButtonSelecteren, &QPushButton::clicked, this, [this] { SelecterenClick(); });
    connect(ListBoxZoeken, &QListWidget::itemDoubleClicked, this, [this] { SelecterenClick(); });
    connect(ButtonSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditZoeken, &QLineEdit::textChanged, this, [this](const QString &tekst) {
        // ZoekItem gives -1 when no line matches, and then the current row is left where it was.
        const int i = ZoekItem(tekst);
        if (i >= 0)
            ListBoxZoeken->setCurrentRow(i);
    });
}

void TFrmLookup::VulLijst(const QStringList &regels)
{
    ListBoxZoeken->clear();
    ListBoxZoeken->addItems(regels);
}

int TFrmLookup::ZoekItem(const QString &tekst) const
{
    for (int i = 0; i < ListBoxZoeken->count(); ++i) {
        const QString regel = ListBoxZoeken->item(i)->text();
        // Only the first tekst.size() characters of the line are compared, upper-cased and
        // locale-aware. For example, "mA" matches "Maart" because "MA" equals "MA". An empty text
        // matches the first line. A line shorter than the text is compared whole, so it never
        // matches.
        if (QString::localeAwareCompare(regel.left(tekst.size()).toUpper(), tekst.toUpper()) == 0)
            return i;
    }
    return -1;
}

void TFrmLookup::SelecterenClick()
{
    QListWidgetItem *item = ListBoxZoeken->currentItem();
    // A current item that is not selected clears Keuze and leaves the dialog open.
    if (!item || !item->isSelected()) {
        Keuze.clear();
        return;
    }
    Keuze = item->text();
    accept();
}

void TFrmLookup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus returns to the search field on every showing. The cursor goes after any text left from
    // the previous showing, with nothing selected, so new typing is appended.
    EditZoeken->setFocus();
    EditZoeken->deselect();
    EditZoeken->setCursorPosition(EditZoeken->text().size());
}

TFrmLookupPeriode::TFrmLookupPeriode(QWidget *parent) : TFrmLookup(parent)
{
    setWindowTitle(QStringLiteral("Selecteren periode"));
    LabelZoekTekst->setText(QStringLiteral("Kies de gewenste periode:"));
}

TFrmLookupPeriodeNaar::TFrmLookupPeriodeNaar(QWidget *parent) : TFrmLookup(parent)
{
    setWindowTitle(QStringLiteral("Selecteren periode"));
    LabelZoekTekst->setText(QStringLiteral("Kies de gewenste periode:"));
}

namespace {
QPointer<TFrmLookupPeriode> g_periodeLookup;
}

void MaakPeriodeLookup(QWidget *eigenaar)
{
    // Closing first keeps at most one global picker alive.
    SluitPeriodeLookup();
    g_periodeLookup = new TFrmLookupPeriode(eigenaar);
    g_periodeLookup->VulLijst(VulPeriodeLijst(HuidigePeriodeKalender()));
}

void SluitPeriodeLookup()
{
    // data() is null when the dialog was already destroyed, for example together with its owner,
    // and deleting null does nothing.
    delete g_periodeLookup.data();
    g_periodeLookup = nullptr;
}

TFrmLookupPeriode *PeriodeLookup()
{
    return g_periodeLookup.data();
}

std::optional<int> KiesPeriode()
{
    if (!g_periodeLookup)
        return std::nullopt;
    // A chosen line shorter than two characters counts as no choice, just like closing.
    if (g_periodeLookup->exec() != QDialog::Accepted || g_periodeLookup->Keuze.size() < 2)
        return std::nullopt;
    return VeiligStrToInt(g_periodeLookup->Keuze.left(2));
}

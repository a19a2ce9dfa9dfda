/*
 * Builds the dialogs that copy master data. The chart-of-accounts dialog lists the other
 * bookkeeping's accounts in a grid that takes several rows at once, with four option boxes beside
 * it. The single-copy dialog has one button and a status group and runs the function of one
 * EnkeleKopie entry. Both dialogs use the same button row, and its Afsluiten button rejects the
 * dialog. The grid dialog refills its list after each copy, so it can copy several times per
 * opening. The single dialog disables its button on the first click and keeps the outcome for
 * uitkomst().
 */
#include "exchange/ui/FrmDivKopAndStam.h"

#include "journal/ui/StatusVerwerking.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds the right-aligned row of Kopiëren and Afsluiten and hands both buttons back through the
// reference parameters, so each dialog stores them in its own members. Afsluiten is the default
// button and Kopiëren has auto-default off, so Enter closes the dialog rather than starting a
// copy.
QHBoxLayout *knoppenRij(QDialog *d, QPushButton *&kopieren, QPushButton *&afsluiten)
{
    auto *rij = new QHBoxLayout;
    kopieren = new QPushButton(QStringLiteral("&Kopiëren"), d);
    kopieren->setObjectName(QStringLiteral("ButtonKopieren"));
    kopieren->setAutoDefault(false);
    afsluiten = new QPushButton(QStringLiteral("&Afsluiten"), d);
    afsluiten->setObjectName(QStringLiteral("ButtonAfsluiten"));
    afsluiten->setDefault(true);
    QObject::connect(afsluiten, &QPushButton::clicked, d, &QDialog::reject);
    rij->addStretch();
    rij->addWidget(kopieren);
    rij->addWidget(afsluiten);
    return rij;
}

} // namespace

TFrmDivKopAndGrb::TFrmDivKopAndGrb(TStandAnd &ander, QWidget *parent) : QDialog(parent), m_ander(ander)
{
    setWindowTitle(QStringLiteral("Kopiëren rekeningschema"));
    auto *hoofd = new QVBoxLayout(this);
    auto *midden = new QHBoxLayout;
    auto *groep = new QGroupBox(QStringLiteral("Grootboekrekeningen"), this);
    auto *gl = new QVBoxLayout(groep);
    // Two columns, number and name, start with zero rows; QueryGrbOpenen fills them.
    DBGridGrb = new QTableWidget(0, 2, groep);
    DBGridGrb->setObjectName(QStringLiteral("DBGridGrb"));
    DBGridGrb->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Naam")});
    DBGridGrb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridGrb->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets the user take several accounts, with Ctrl or Shift, into one copy.
    DBGridGrb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridGrb->verticalHeader()->hide();
    DBGridGrb->setColumnWidth(0, 80);
    DBGridGrb->horizontalHeader()->setStretchLastSection(true);
    DBGridGrb->setMinimumSize(420, 320);
    gl->addWidget(DBGridGrb);
    midden->addWidget(groep, 1);
    auto *opties = new QGroupBox(QStringLiteral("Opties"), this);
    auto *ol = new QVBoxLayout(opties);
    // Each option box starts checked, so by default every option is copied along with the
    // accounts.
    const auto vak = [&](const char *naam, const QString &tekst) {
        auto *c = new QCheckBox(tekst, opties);
        c->setObjectName(QLatin1String(naam));
        c->setChecked(true);
        ol->addWidget(c);
        return c;
    };
    CheckBoxBudget = vak("CheckBoxBudget", QStringLiteral("Budgetkode/-bedrag"));
    CheckBoxKst = vak("CheckBoxKst", QStringLiteral("Kostensoort"));
    CheckBoxRes = vak("CheckBoxRes", QStringLiteral("Resultaatgroep"));
    CheckBoxBTW = vak("CheckBoxBTW", QStringLiteral("BTW-aansturing"));
    ol->addStretch();
    midden->addWidget(opties);
    hoofd->addLayout(midden);
    hoofd->addLayout(knoppenRij(this, ButtonKopieren, ButtonAfsluiten));
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    hoofd->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonKopieren, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonKopierenClick(); }); });
    // The grid is filled during construction, so the dialog opens with the accounts already
    // listed.
    UitvoerenMetAfhandeling(this, [this] { QueryGrbOpenen(); });
}

void TFrmDivKopAndGrb::QueryGrbOpenen()
{
    // Fetches the list first, then clears the grid and sizes it to one row per account; an empty
    // list leaves zero rows.
    const QList<AndereRekening> rekeningen = RekeningschemaLijst(m_ander);
    DBGridGrb->clearContents();
    DBGridGrb->setRowCount(int(rekeningen.size()));
    for (int r = 0; r < rekeningen.size(); ++r) {
        auto *nummer = new QTableWidgetItem(QString::number(rekeningen[r].Nummer));
        // The number is also stored as UserRole data, which ButtonKopierenClick reads back as a
        // 64-bit integer instead of parsing the cell text.
        nummer->setData(Qt::UserRole, rekeningen[r].Nummer);
        nummer->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGridGrb->setItem(r, 0, nummer);
        DBGridGrb->setItem(r, 1, new QTableWidgetItem(rekeningen[r].Naam));
    }
}

void TFrmDivKopAndGrb::ButtonKopierenClick()
{
    QList<qint64> nummers;
    // selectedRows(0) yields one index per fully selected row, so each chosen account is counted
    // once.
    for (const QModelIndex &i : DBGridGrb->selectionModel()->selectedRows(0))
        nummers << i.data(Qt::UserRole).toLongLong();
    // Sorted ascending, whatever order the selection model returns: rows given as 400 and then 100
    // become {100, 400}.
    std::sort(nummers.begin(), nummers.end());
    // The grid is disabled for the copy and for the refill that follows it.
    DBGridGrb->setEnabled(false);
    RekeningschemaOpties opties;
    opties.budget = CheckBoxBudget->isChecked();
    opties.kostensoort = CheckBoxKst->isChecked();
    opties.resultaatgroep = CheckBoxRes->isChecked();
    opties.btw = CheckBoxBTW->isChecked();
    RekeningschemaKopieren(m_ander, nummers, opties);
    // The copied accounts drop out of the list.
    QueryGrbOpenen();
    DBGridGrb->setEnabled(true);
}

TFrmDivKopAndEnkel::TFrmDivKopAndEnkel(TStandAnd &ander, const EnkeleKopie &kopie, QWidget *parent)
    : QDialog(parent), m_ander(ander), m_kopie(kopie)
{
    // The title in the EnkeleKopie entry is UTF-8 text, hence fromUtf8.
    setWindowTitle(QString::fromUtf8(kopie.titel));
    auto *hoofd = new QVBoxLayout(this);
    GroupBoxStatus = new StatusVerwerking(this);
    // The status label starts empty until the copy reports progress into the group.
    GroupBoxStatus->LabelStatus->clear();
    GroupBoxStatus->setMinimumWidth(360);
    hoofd->addWidget(GroupBoxStatus);
    hoofd->addLayout(knoppenRij(this, ButtonKopieren, ButtonAfsluiten));
    hoofd->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonKopieren, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonKopierenClick(); }); });
}

void TFrmDivKopAndEnkel::ButtonKopierenClick()
{
    ButtonKopieren->setEnabled(false); // once per opening
    // The kind's copy function gets the status group as its progress target, and its outcome is
    // kept for uitkomst(), which stays Ongeldig if the button is never clicked.
    m_uitkomst = m_kopie.kopieer(m_ander, GroupBoxStatus);
}

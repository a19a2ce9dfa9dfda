/*
 * Shows the caller's statements in a table and lets the user change their Geselecteerd flags
 * before the take-over. The model holds a reference to the caller's list, so a double click and
 * the two buttons change that list directly and the caller sees the choice without copying it
 * back. OK runs SelectieAccepteren on the same list with the balance, bank code and booking date
 * given at construction, and closes the dialog only when it passes.
 */
#include "banking/ui/FrmActieBankafschriftenSelecteren.h"

#include "platform/db/NlFormaat.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

// The column order matches the header titles; Aantal, six, is both the column count and the bound
// for titles.
enum Kolom { Datum, Nummer, Begin, Eind, Verwerkt, Geselecteerd, Aantal };

} // namespace

BeschikbareAfschriftenModel::BeschikbareAfschriftenModel(QList<BeschikbaarAfschrift> &afschriften, QObject *parent)
    : QAbstractTableModel(parent), m_afschriften(afschriften)
{
}

int BeschikbareAfschriftenModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : int(m_afschriften.size());
}

int BeschikbareAfschriftenModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Aantal;
}

QVariant BeschikbareAfschriftenModel::data(const QModelIndex &index, int role) const
{
    // Guards against indexes left over from a list that has grown shorter.
    if (!index.isValid() || index.row() >= m_afschriften.size())
        return {};
    const BeschikbaarAfschrift &a = m_afschriften[index.row()];
    // Number and balances align right; date, Verwerkt and Geselecteerd align left.
    if (role == Qt::TextAlignmentRole)
        return index.column() == Begin || index.column() == Eind || index.column() == Nummer
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Only text is given, so the selection shows as "J" or "N" and cannot be edited in place.
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Datum: return DatumNaarTekst(a.Afschriftdatum);
    case Nummer: return QString::number(a.Afschriftnummer);
    case Begin: return a.Beginsaldo.toDutch();
    case Eind: return a.Eindsaldo.toDutch();
    case Verwerkt: return QString::number(a.Verwerkt);
    case Geselecteerd: return a.Geselecteerd ? QStringLiteral("J") : QStringLiteral("N");
    default: return {};
    }
}

QVariant BeschikbareAfschriftenModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titels[] = {"Afschriftdatum", "Afschriftnummer", "Beginsaldo", "Eindsaldo", "Verwerkt",
                                         "Geselecteerd"};
    // Sections outside the six columns get an empty header.
    return section >= 0 && section < Aantal ? QString::fromLatin1(titels[section]) : QVariant();
}

void BeschikbareAfschriftenModel::wissel(int rij)
{
    // Rows outside the list are ignored.
    if (rij < 0 || rij >= m_afschriften.size())
        return;
    m_afschriften[rij].Geselecteerd = !m_afschriften[rij].Geselecteerd;
    // Only the Geselecteerd cell of that row is reported as changed.
    Q_EMIT dataChanged(index(rij, Geselecteerd), index(rij, Geselecteerd));
}

void BeschikbareAfschriftenModel::allesZetten(bool geselecteerd)
{
    for (BeschikbaarAfschrift &a : m_afschriften)
        a.Geselecteerd = geselecteerd;
    // An empty list sends no signal, because the range would end at row -1.
    if (!m_afschriften.isEmpty())
        Q_EMIT dataChanged(index(0, Geselecteerd), index(int(m_afschriften.size()) - 1, Geselecteerd));
}

// Both the dialog and its model keep references to `afschriften`, so that list must outlive the
// dialog.
TFrmActieBankafschriftenSelecteren::TFrmActieBankafschriftenSelecteren(QList<BeschikbaarAfschrift> &afschriften,
                                                                       Currency dagboekSaldo, int bankcode,
                                                                       const QDate &afschriftenBoekingsdatum, QWidget *parent)
    : TFrmActie(parent), m_afschriften(afschriften), m_model(new BeschikbareAfschriftenModel(afschriften, this)),
      m_saldo(dagboekSaldo), m_bankcode(bankcode), m_boekingsdatum(afschriftenBoekingsdatum)
{
    setWindowTitle(QStringLiteral("Selecteren in te lezen elektronische afschriften"));
    DBGridAfschriften = new QTableView(this);
    DBGridAfschriften->setModel(m_model);
    DBGridAfschriften->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridAfschriften->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridAfschriften->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridAfschriften->verticalHeader()->hide();
    // Widths are fitted to the contents once here; toggling later does not refit them.
    DBGridAfschriften->resizeColumnsToContents();
    DBGridAfschriften->horizontalHeader()->setStretchLastSection(true);
    InhoudLayout->addWidget(DBGridAfschriften, 1);
    auto *knoppen = new QHBoxLayout;
    ButtonAllesSelecteren = new QPushButton(QStringLiteral("Alles selecteren"), this);
    ButtonSelectieOpheffen = new QPushButton(QStringLiteral("Selectie opheffen"), this);
    knoppen->addWidget(ButtonAllesSelecteren);
    knoppen->addWidget(ButtonSelectieOpheffen);
    knoppen->addStretch();
    InhoudLayout->addLayout(knoppen);
    resize(640, 400);

    // On the first preselected statement.
    for (int i = 0; i < afschriften.size(); ++i) {
        if (afschriften[i].Geselecteerd) {
            DBGridAfschriften->setCurrentIndex(m_model->index(i, 0));
            break;
        }
    }
    connect(DBGridAfschriften, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { m_model->wissel(i.row()); });
    connect(ButtonAllesSelecteren, &QPushButton::clicked, this, [this] { m_model->allesZetten(true); });
    connect(ButtonSelectieOpheffen, &QPushButton::clicked, this, [this] { m_model->allesZetten(false); });
    // OK runs ButtonOKClick through UitvoerenMetAfhandeling with this dialog.
    connect(ButtonOK, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonOKClick(); }); });
}

void TFrmActieBankafschriftenSelecteren::ButtonOKClick()
{
    // When the check fails the dialog stays open so the user can change the choice.
    if (SelectieAccepteren(m_afschriften, m_saldo, m_bankcode, m_boekingsdatum))
        accept();
}

/*
 * Shows the lines of one statement read-only: the account, IBAN, date and balances come from the
 * caller, and the grid from the data module's lines query opened for the account, date and bank
 * code. One column list drives which fields show, their order and their titles. The closing
 * balance sits in the bottom panel, below the lines. The destructor detaches the grid before it
 * closes the query.
 */
#include "banking/ui/FrmBekijkenBankafschriftenRegels.h"

#include "banking/DataBankafschriften.h"
#include "platform/db/NlFormaat.h"
#include "platform/widgets/DBRaster.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>

namespace {

// Read-only line edit for the header and footer values, so they can be selected but not changed.
QLineEdit *alleenLezen(const QString &tekst, QWidget *ouder)
{
    auto *e = new QLineEdit(tekst, ouder);
    e->setReadOnly(true);
    return e;
}

} // namespace

TFrmBekijkenBankafschriftenRegels::TFrmBekijkenBankafschriftenRegels(qint64 rekeningnummer, const QString &iban,
                                                                     const QDate &afschriftdatum, Currency beginsaldo,
                                                                     Currency eindsaldo, int bankcode, QWidget *parent)
    : TFrmBekijken(parent)
{
    setWindowTitle(QStringLiteral("Bekijken elektronische rekeningafschriften mutaties"));
    auto *boven = new QHBoxLayout(PanelBoven);
    auto *links = new QFormLayout;
    links->addRow(QStringLiteral("Rekeningnummer:"), alleenLezen(QString::number(rekeningnummer), PanelBoven));
    links->addRow(QStringLiteral("IBAN:"), alleenLezen(iban, PanelBoven));
    auto *rechts = new QFormLayout;
    rechts->addRow(QStringLiteral("Datum:"), alleenLezen(DatumNaarTekst(afschriftdatum), PanelBoven));
    rechts->addRow(QStringLiteral("Beginsaldo:"), alleenLezen(beginsaldo.toDutch(), PanelBoven));
    boven->addLayout(links);
    boven->addLayout(rechts);
    boven->addStretch();
    auto *onder = new QFormLayout(PanelOnder);
    onder->addRow(QStringLiteral("Eindsaldo:"), alleenLezen(eindsaldo.toDutch(), PanelOnder));

    auto *midden = new QVBoxLayout(PanelMidden);
    DBGridAfschriftenRegels = new DBRaster(PanelMidden);
    DBGridAfschriftenRegels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridAfschriftenRegels->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridAfschriftenRegels->verticalHeader()->hide();
    midden->addWidget(DBGridAfschriftenRegels);

    TDataBankafschriften &d = DataBankafschriften();
    // The bank code comes from the statement row and is passed on unchanged; the query must be
    // open before the grid is bound to it.
    d.AfschriftenRegelsPeriodeOpenen(rekeningnummer, afschriftdatum, bankcode);
    Query &q = d.QueryAfschriftenRegelsPeriode;
    const QList<std::pair<QString, QString>> kolommen{
        {QStringLiteral("Regelnummer"), QStringLiteral("Regel")},
        {QStringLiteral("Valutadatum"), QString()},
        {QStringLiteral("Tegenrekening"), QString()},
        {QStringLiteral("TegenrekeningIBAN"), QStringLiteral("IBAN")},
        {QStringLiteral("TegenrekeningNaam"), QStringLiteral("Naam")},
        {QStringLiteral("Transactietype"), QString()},
        {QStringLiteral("calcDebet"), QStringLiteral("Debet")},
        {QStringLiteral("calcCredit"), QStringLiteral("Credit")},
        {QStringLiteral("Omschrijving1"), QStringLiteral("Omschrijving 1")},
        {QStringLiteral("Omschrijving2"), QStringLiteral("Omschrijving 2")},
        {QStringLiteral("Omschrijving3"), QStringLiteral("Omschrijving 3")},
        {QStringLiteral("Omschrijving4"), QStringLiteral("Omschrijving 4")},
        {QStringLiteral("Omschrijving5"), QStringLiteral("Omschrijving 5")},
        {QStringLiteral("Omschrijving6"), QStringLiteral("Omschrijving 6")},
        {QStringLiteral("Betalingskenmerk"), QString()}};
    QStringList velden;
    // Each field is shown in list order; an empty title keeps the query's own column title, so
    // only the fields whose titles are given are renamed.
    for (const auto &[veld, titel] : kolommen) {
        velden << veld;
        if (!titel.isEmpty())
            q.setKolomTitel(veld, titel);
    }
    DBGridAfschriftenRegels->setModel(&q);
    DBGridAfschriftenRegels->toonVelden(velden);
    DBGridAfschriftenRegels->resizeColumnsToContents();
    resize(1000, 560);
}

TFrmBekijkenBankafschriftenRegels::~TFrmBekijkenBankafschriftenRegels()
{
    // The grid is detached before the query closes; the close is skipped when
    // DataBankafschriftenBestaat is false.
    DBGridAfschriftenRegels->setModel(nullptr);
    if (DataBankafschriftenBestaat())
        DataBankafschriften().QueryAfschriftenRegelsPeriode.close();
}

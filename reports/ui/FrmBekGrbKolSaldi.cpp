/*
 * Shows the posted period amounts of one ledger account in a fixed grid of read-only boxes. The
 * constructor lays out one row per period 1..14 with debit, credit and balance, and one row per
 * earlier year 61..66 with a balance only. Openen reads the account's row and fills the boxes,
 * returning false when the account number is unknown.
 */
#include "reports/ui/FrmBekGrbKolSaldi.h"

#include "data/StandKol.h"
#include "data/Periodes.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"
#include "reports/GrootboekOverzichtRegel.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The boxes only display text: they cannot be edited and take no focus.
QLineEdit *bedragEdit(QWidget *ouder)
{
    auto *e = new QLineEdit(ouder);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(110);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TFrmBekGrbKolSaldi::TFrmBekGrbKolSaldi(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Grootboekrekening saldi"));
    auto *hoofd = new QVBoxLayout(this);
    auto *groep = new QGroupBox(QStringLiteral("Saldi per periode"), this);
    auto *g = new QGridLayout(groep);
    g->setVerticalSpacing(2);
    // The header labels sit in grid columns 2..5; columns 0 and 1 hold each period's number and
    // its end date.
    const QStringList koppen{QStringLiteral("Beginbalans"), QStringLiteral("Debet"), QStringLiteral("Credit"),
                             QStringLiteral("Saldo")};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(koppen[i], groep);
        l->setAlignment(Qt::AlignRight);
        g->addWidget(l, 0, 2 + i);
    }
    EditBeginbalans = bedragEdit(groep);
    // The opening balance goes in row 1, under "Beginbalans".
    g->addWidget(EditBeginbalans, 1, 2);
    int rij = 2;
    // Periods 1..14 take rows 2..15, so the earlier years start at row 16. The edit arrays are
    // indexed by period number, which leaves index 0 unused.
    for (int p = 1; p <= 14; ++p, ++rij) {
        g->addWidget(new QLabel(periodeTekst(p), groep), rij, 0);
        g->addWidget(new QLabel(periodeEinde(p), groep), rij, 1);
        EditDebet[p] = bedragEdit(groep);
        EditCredit[p] = bedragEdit(groep);
        EditSaldo[p] = bedragEdit(groep);
        g->addWidget(EditDebet[p], rij, 3);
        g->addWidget(EditCredit[p], rij, 4);
        g->addWidget(EditSaldo[p], rij, 5);
    }
    for (int j = 0; j < 6; ++j, ++rij) {
        g->addWidget(new QLabel(periodeTekst(61 + j), groep), rij, 0);
        g->addWidget(new QLabel(periodeEinde(61 + j), groep), rij, 1);
        // Index j stands for year 61 + j, so j = 2 is year 63. Only the "Saldo" column is filled
        // for these rows.
        EditSaldoVorig[j] = bedragEdit(groep);
        g->addWidget(EditSaldoVorig[j], rij, 5);
    }
    g->setColumnMinimumWidth(0, 110);
    // The empty row after the last year and the empty column 6 absorb the spare space, keeping the
    // grid in the top-left corner.
    g->setRowStretch(rij, 1);
    g->setColumnStretch(6, 1);
    hoofd->addWidget(groep);
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Close, this);
    knoppen->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Sluiten"));
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    hoofd->addWidget(knoppen);
}

QString TFrmBekGrbKolSaldi::periodeTekst(int periode) const
{
    const PeriodeKalender k = HuidigePeriodeKalender();
    // Two digits with a leading zero, so period 7 becomes "07".
    const QString nn = QStringLiteral("%1").arg(periode, 2, 10, QLatin1Char('0'));
    // Periods 2..14 beyond the year's Maximumperiode get no date; period 1 and years 61..66 always
    // get one.
    if (periode >= 2 && periode <= 14 && k.Maximumperiode < periode)
        return nn;
    return nn + u' ' + DatumNaarTekst(PeriodeDatum(k, periode, false));
}

QString TFrmBekGrbKolSaldi::periodeEinde(int periode) const
{
    const PeriodeKalender k = HuidigePeriodeKalender();
    if (periode >= 2 && periode <= 14 && k.Maximumperiode < periode)
        return {};
    return DatumNaarTekst(PeriodeDatum(k, periode, true));
}

bool TFrmBekGrbKolSaldi::Openen(qint64 rekening)
{
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT Naam, %1 FROM Grootboekrekeningen WHERE Nummer = ?").arg(Periodebedragen::kolommen().join(u',')),
        {rekening});
    if (!q.next())
        return false;
    // The period columns start at query column 1, after Naam in column 0.
    const Periodebedragen b = Periodebedragen::uitRij(q, 1);
    setWindowTitle(QStringLiteral("Saldi van grootboekrekening %1 %2 (alleen verwerkte mutaties)")
                       .arg(rekening)
                       .arg(q.value(0).toString()));
    const auto tekst = [](Currency c) { return OverzichtBedrag(c).trimmed(); };
    EditBeginbalans->setText(tekst(b.Beginbalans));
    for (int p = 1; p <= 14; ++p) {
        EditDebet[p]->setText(tekst(b.Debet[size_t(p)]));
        EditCredit[p]->setText(tekst(b.Credit[size_t(p)]));
        // Each period's balance is worked out here as debit minus credit: 500,00 debit and 120,00
        // credit give 380,00.
        EditSaldo[p]->setText(tekst(b.Debet[size_t(p)] - b.Credit[size_t(p)]));
    }
    for (int j = 0; j < 6; ++j)
        EditSaldoVorig[j]->setText(tekst(b.Saldo[size_t(j)]));
    return true;
}

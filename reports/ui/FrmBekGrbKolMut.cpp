/*
 * Shows one account's mutation list in a grid, with a balance label under it. Openen builds the
 * list first and fills the dialog only when the list exists. ToonGrootboekmutaties runs the dialog
 * modally, and only after Openen succeeds.
 */
#include "reports/ui/FrmBekGrbKolMut.h"

#include "reports/ui/MutatieLijstRaster.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

TFrmBekGrbKolMut::TFrmBekGrbKolMut(QWidget *parent) : TFrmBekijken(parent)
{
    setWindowTitle(QStringLiteral("Grootboekmutaties"));
    PanelBoven->hide();
    auto *midden = new QVBoxLayout(PanelMidden);
    midden->setContentsMargins(0, 0, 0, 0);
    DBGridGrbMut = new MutatieLijstRaster(PanelMidden);
    midden->addWidget(DBGridGrbMut);
    auto *onder = new QVBoxLayout(PanelOnder);
    LabelSaldo = new QLabel(PanelOnder);
    LabelSaldo->setObjectName(QStringLiteral("LabelSaldo"));
    onder->addWidget(LabelSaldo);
    resize(980, 520);
}

bool TFrmBekGrbKolMut::Openen(const GrbMutatieLijstParameters &p, const JournaalRegels *journaal, const QString &saldoTekst)
{
    // A nullopt leaves the dialog untouched and makes ToonGrootboekmutaties skip exec.
    std::optional<GrbMutatieLijst> lijst = GrbMutatieLijstOpbouwen(p, journaal);
    if (!lijst)
        return false;
    setWindowTitle(QStringLiteral("Grootboekmutaties van rekening %1 %2").arg(p.rekening).arg(lijst->naam));
    const QString saldo = saldoTekst.trimmed();
    // Surrounding spaces are dropped, so "  1.234,56 " shows as "Saldo: 1.234,56".
    LabelSaldo->setText(QStringLiteral("Saldo: ") + (saldo.isEmpty() ? QStringLiteral("0,00") : saldo));
    DBGridGrbMut->vul(std::move(lijst->regels));
    return true;
}

void ToonGrootboekmutaties(QWidget *ouder, const GrbMutatieLijstParameters &p, const JournaalRegels *journaal,
                           const QString &saldoTekst)
{
    TFrmBekGrbKolMut dialoog(ouder);
    if (dialoog.Openen(p, journaal, saldoTekst))
        dialoog.exec();
}

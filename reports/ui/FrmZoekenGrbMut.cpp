/*
 * Sets up the ledger mutation search dialog and runs its search. The constructor fills the field
 * combo from GrbMutZoekVelden. The search button runs GrbMutZoeken with the chosen field index and
 * the typed value, then shows QueryZoeken with GrbMutZoekKolommen.
 */
#include "reports/ui/FrmZoekenGrbMut.h"

#include "platform/db/Query.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/GrbMutZoeken.h"

#include <QComboBox>

TFrmZoekenGrbMut::TFrmZoekenGrbMut(QWidget *parent) : TFrmZoeken(parent)
{
    setWindowTitle(QStringLiteral("Zoeken in grootboekmutaties"));
    for (const JournaalZoekVeld &veld : GrbMutZoekVelden())
        voegVeldToe(veld.titel, veld.kolom);
    ComboBoxVeld->setCurrentIndex(0);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resize(980, 520);
}

TFrmZoekenGrbMut::~TFrmZoekenGrbMut() = default;

void TFrmZoekenGrbMut::ButtonZoekenClick()
{
    UitvoerenMetAfhandeling(this, [this] {
        // The combo index goes straight to GrbMutZoeken: it follows the order in which the
        // constructor added GrbMutZoekVelden. When zoekOpnieuw answers false, no result is shown.
        if (!zoekOpnieuw([this](Query &q) { return GrbMutZoeken(q, ComboBoxVeld->currentIndex(), EditWaarde->text()); }))
            return;
        resultaatTonen(QueryZoeken, GrbMutZoekKolommen());
    });
}

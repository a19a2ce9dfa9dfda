/*
 * Searches the debtor or creditor mutations, as chosen at construction, and shows the hits in the
 * grid. The constructor fills the field choices from the search-field list of that kind. A search
 * runs the query for the chosen field and value, then shows only the columns named in the column
 * list, in that list's order.
 */
#include "reports/ui/FrmZoekenDebMut.h"

#include "platform/db/Query.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/RelatieMutatieZoeken.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

TFrmZoekenRelMut::TFrmZoekenRelMut(RelatieSoort soort, QWidget *parent) : TFrmZoeken(parent), m_soort(soort)
{
    setWindowTitle(soort == RelatieSoort::Debiteuren ? QStringLiteral("Zoeken in debiteurenmutaties")
                                                     : QStringLiteral("Zoeken in crediteurenmutaties"));
    for (const JournaalZoekVeld &veld : RelatieMutatieZoekVelden(soort))
        voegVeldToe(veld.titel, veld.kolom);
    ComboBoxVeld->setCurrentIndex(0);
    DBGrid->verticalHeader()->hide();
    resize(900, 500);
}

TFrmZoekenRelMut::~TFrmZoekenRelMut() = default;

void TFrmZoekenRelMut::ButtonZoekenClick()
{
    UitvoerenMetAfhandeling(this, [this] {
        // When the new search does not succeed, the grid is left untouched and is not shown.
        if (!zoekOpnieuw(
                [this](Query &q) { return RelatieMutatieZoeken(q, m_soort, ComboBoxVeld->currentIndex(), EditWaarde->text()); }))
            return;
        const auto &kolommen = RelatieMutatieZoekKolommen(m_soort);
        QHeaderView *kop = DBGrid->horizontalHeader();
        for (int c = 0; c < QueryZoeken->veldAantal(); ++c) {
            const QString naam = QueryZoeken->kolom(c).naam;
            // A column stays visible only when some entry of the column list carries its name.
            DBGrid->setColumnHidden(c, std::none_of(kolommen.begin(), kolommen.end(),
                                                    [&](const RelatieMutatieKolom &k) { return k.veld == naam; }));
        }
        // Each listed column is moved in turn to its list position. visualIndex is looked up fresh
        // each time because earlier moves shift the sections. A column the query lacks is skipped.
        for (int positie = 0; positie < int(kolommen.size()); ++positie) {
            const int c = QueryZoeken->veldIndex(kolommen[size_t(positie)].veld);
            if (c >= 0)
                kop->moveSection(kop->visualIndex(c), positie);
        }
        DBGrid->show();
    });
}

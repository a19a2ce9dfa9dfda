/*
 * Builds the journal search dialog on the shared search form. A scope combo goes above the fields,
 * and each journal search field is registered with its column. A search click reruns the query
 * through JournaalZoeken with the chosen field index, the scope and the value text, then shows the
 * rows in the journal columns.
 */
#include "journal/ui/FrmZoekenJournaal.h"

#include "journal/JournaalZoeken.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>

TFrmZoekenJournaal::TFrmZoekenJournaal(QWidget *parent) : TFrmZoeken(parent)
{
    setWindowTitle(QStringLiteral("Zoeken in journaalmutaties"));
    ComboBoxJournaal = new QComboBox(this);
    ComboBoxJournaal->setObjectName(QStringLiteral("ComboBoxJournaal"));
    // The order of these items is the scope: the combo's index goes to JournaalZoekBereik as is,
    // so 0 is the current batch, 1 its day book and 2 all day books.
    ComboBoxJournaal->addItems({QStringLiteral("Huidig journaal"), QStringLiteral("Alle journalen van dit dagboek"),
                                QStringLiteral("Alle journalen van alle dagboeken")});
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("In:"), ComboBoxJournaal);
    InhoudLayout->addLayout(form);

    // The field combo's index is passed as the field number, so the fields are added in
    // JournaalZoekVelden order.
    for (const JournaalZoekVeld &veld : JournaalZoekVelden())
        voegVeldToe(veld.titel, veld.kolom);
    ComboBoxVeld->setCurrentIndex(0);

    resize(900, 500);
}

TFrmZoekenJournaal::~TFrmZoekenJournaal() = default;

void TFrmZoekenJournaal::ButtonZoekenClick()
{
    UitvoerenMetAfhandeling(this, [this] {
        // When zoekOpnieuw reports false the old results stay and nothing new is shown.
        if (!zoekOpnieuw([this](Query &q) {
                return JournaalZoeken(q, ComboBoxVeld->currentIndex(), JournaalZoekBereik(ComboBoxJournaal->currentIndex()),
                                      EditWaarde->text());
            }))
            return;
        resultaatTonen(QueryZoeken, JournaalZoekKolommen());
    });
}

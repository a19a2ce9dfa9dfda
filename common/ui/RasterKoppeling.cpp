#include "common/ui/RasterKoppeling.h"

#include "platform/db/Tabel.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QToolButton>

namespace {

// The first shown column of row `rij` whose cell the user may edit; -1 when none.
int eersteBewerkbareKolom(const DBRaster *raster, const Tabel &tabel, int rij)
{
    const QHeaderView *kop = raster->horizontalHeader();
    for (int p = 0; p < kop->count(); ++p) {
        const int kolom = kop->logicalIndex(p);
        if (kolom >= 0 && !raster->isColumnHidden(kolom) && (tabel.flags(tabel.index(rij, kolom)) & Qt::ItemIsEditable))
            return kolom;
    }
    return -1;
}

} // namespace

void RasterKoppelen(DBRaster *raster, Tabel &tabel, TDBNavigator *navigator)
{
    // One object holds the connections: the coupling made before goes with it.
    const QString naam = QStringLiteral("RasterKoppeling");
    delete raster->findChild<QObject *>(naam, Qt::FindDirectChildrenOnly);
    auto *koppeling = new QObject(raster);
    koppeling->setObjectName(naam);
    Tabel *t = &tabel;
    const auto getoond = [raster, t] { return raster->model() == t; };

    // The cursor moved (a search, the navigator, a new row): the grid shows its row.
    QObject::connect(t, &Dataset::huidigeRijGewijzigd, koppeling, [raster, t, getoond](int rij) {
        const QModelIndex huidig = raster->currentIndex();
        if (getoond() && rij >= 0 && huidig.row() != rij)
            raster->setCurrentIndex(t->index(rij, std::max(0, huidig.column())));
    });
    // The user moved in the grid: the cursor follows, storing the row left (a new row
    // left empty goes, and the rows after it move up: the row the user chose is known by
    // its place after that). A refused store (told) keeps the cursor on its row, and the
    // grid's cell goes back to it once the view has finished its move.
    QObject::connect(raster->selectionModel(), &QItemSelectionModel::currentRowChanged, koppeling,
                     [raster, t, getoond](const QModelIndex &i) {
                         if (!getoond() || !i.isValid() || i.row() == t->rij())
                             return;
                         const QPersistentModelIndex doel(i);
                         UitvoerenMetAfhandeling(raster, [t, &doel] {
                             if (t->opslaanAlsGewijzigd() && doel.isValid())
                                 t->gaNaar(doel.row());
                         });
                         if (t->rij() < 0 || (doel.isValid() && t->rij() == doel.row()))
                             return;
                         QMetaObject::invokeMethod(
                             raster,
                             [raster, t, getoond, kolom = i.column()] {
                                 if (getoond() && t->rij() >= 0 && raster->currentIndex().row() != t->rij())
                                     raster->setCurrentIndex(t->index(t->rij(), kolom));
                             },
                             Qt::QueuedConnection);
                     });
    if (getoond() && t->rij() >= 0 && raster->currentIndex().row() != t->rij())
        raster->setCurrentIndex(t->index(t->rij(), std::max(0, raster->currentIndex().column())));

    QObject::connect(raster, &DBRaster::celGewijzigd, koppeling, [raster, t, getoond](const QModelIndex &i) {
        if (!getoond() || !t->autoEdit || t->isBewerkend() || i.row() != t->rij())
            return;
        bool begonnen = false;
        UitvoerenMetAfhandeling(raster, [&] { begonnen = t->beginWijziging(t->kolom(i.column()).naam); });
        if (!begonnen)
            raster->editorLaten();
    });
    // The navigator's own handler has ended the edit by now; the typing goes with it.
    QObject::connect(navigator->knop(TDBNavigator::Annuleren), &QToolButton::clicked, koppeling, [raster, t, getoond] {
        if (getoond() && !t->isBewerkend())
            raster->editorLaten();
    });

    // The navigator's own handler has added the row by now.
    QObject::connect(navigator->knop(TDBNavigator::Toevoegen), &QToolButton::clicked, koppeling, [raster, t, getoond] {
        if (!getoond() || t->staat() != Dataset::Staat::Toevoegen)
            return;
        const int kolom = eersteBewerkbareKolom(raster, *t, t->rij());
        if (kolom >= 0)
            raster->setCurrentIndex(t->index(t->rij(), kolom));
        raster->setFocus(Qt::OtherFocusReason);
    });
}

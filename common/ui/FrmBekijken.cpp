/*
 * Stacks three framed panels. Only the middle one has stretch factor 1, so it takes all extra
 * height when the dialog grows.
 */
#include "common/ui/FrmBekijken.h"

#include <QFrame>
#include <QVBoxLayout>

TFrmBekijken::TFrmBekijken(QWidget *parent) : QDialog(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    PanelBoven = new QFrame(this);
    PanelMidden = new QFrame(this);
    PanelOnder = new QFrame(this);
    for (QFrame *p : {PanelBoven, PanelMidden, PanelOnder})
        p->setFrameShape(QFrame::StyledPanel);
    hoofd->addWidget(PanelBoven);
    hoofd->addWidget(PanelMidden, 1);
    hoofd->addWidget(PanelOnder);
}

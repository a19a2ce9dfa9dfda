/*
 * Provides the base of the embedded sheets, a helper that makes auto-raised tool buttons with a
 * style icon, and two placeholder sheets. Each placeholder shows a centered message at 1.5 times
 * the normal font size, in bold.
 */
#include "common/ui/TabSheetForm.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TTabSheetForm::TTabSheetForm(QWidget *parent) : QWidget(parent)
{
    // Qt::Widget keeps the sheet embedded in its page instead of making it a window of its own.
    setWindowFlags(Qt::Widget);
    // Tool tips show even when the window is not active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

QToolButton *MaakSnelknop(QWidget *ouder, QStyle::StandardPixmap icoon, const QString &hint)
{
    auto *b = new QToolButton(ouder);
    b->setIcon(ouder->style()->standardIcon(icoon));
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}

namespace {

QLabel *middenLabel(QWidget *ouder, const QString &tekst)
{
    auto *label = new QLabel(tekst, ouder);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    // Example: a 9-point font becomes 13.5 points.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

TTbsGeblokkeerd::TTbsGeblokkeerd(QWidget *parent) : TTabSheetForm(parent)
{
    auto *l = new QVBoxLayout(this);
    LabelMelding = middenLabel(this, QStringLiteral("Deze pagina is voor u niet beschikbaar"));
    l->addWidget(LabelMelding);
}

TTbsGereserveerd::TTbsGereserveerd(QWidget *parent) : TTabSheetForm(parent)
{
    auto *l = new QVBoxLayout(this);
    LabelMelding = middenLabel(this, QStringLiteral("Deze pagina is in ontwikkeling"));
    LabelNummer = new QLabel(this);
    LabelNummer->setAlignment(Qt::AlignCenter);
    LabelNummer->setObjectName(QStringLiteral("LabelNummer"));
    l->addStretch();
    l->addWidget(LabelMelding);
    l->addWidget(LabelNummer);
    l->addStretch();
}

/*
 * Builds the yes/no question: an icon beside a wrapped plain-text message, above a centred Ja/Nee
 * row. Ja accepts and Nee rejects. StandaardNee moves the default to Nee. EscapeIsTerug gives Nee
 * its own result code. showEvent then puts the focus on whichever button is default, so
 * StandaardNee must be called before the dialog shows.
 */
#include "common/ui/FrmDialoog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFrmDialoog::TFrmDialoog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Informatie"));
    setObjectName(QStringLiteral("FrmDialoog"));

    ImageInformatie = new QLabel(this);
    ImageInformatie->setObjectName(QStringLiteral("ImageInformatie"));
    // The icon takes the style's message-box size, so it matches the platform's message boxes.
    const int grootte = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ImageInformatie->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(grootte));
    ImageInformatie->setAlignment(Qt::AlignTop);

    LabelMelding = new QLabel(this);
    LabelMelding->setObjectName(QStringLiteral("LabelMelding"));
    // Messages may hold '<' and '&' (file names, database messages): never rich text.
    LabelMelding->setTextFormat(Qt::PlainText);
    LabelMelding->setWordWrap(true);
    // The minimum width keeps short questions from giving a narrow box; word wrap handles long
    // ones.
    LabelMelding->setMinimumWidth(300);

    ButtonJa = new QPushButton(QStringLiteral("&Ja"), this);
    ButtonJa->setObjectName(QStringLiteral("ButtonJa"));
    ButtonNee = new QPushButton(QStringLiteral("&Nee"), this);
    ButtonNee->setObjectName(QStringLiteral("ButtonNee"));
    ButtonJa->setDefault(true);
    connect(ButtonJa, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonNee, &QPushButton::clicked, this, &QDialog::reject);

    auto *bovenkant = new QHBoxLayout;
    bovenkant->addWidget(ImageInformatie);
    bovenkant->addSpacing(12);
    bovenkant->addWidget(LabelMelding, 1);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(ButtonJa);
    knoppen->addWidget(ButtonNee);
    // Stretches on both sides centre the two buttons.
    knoppen->addStretch();

    auto *geheel = new QVBoxLayout(this);
    geheel->addLayout(bovenkant);
    geheel->addSpacing(12);
    geheel->addLayout(knoppen);
    // The dialog takes its size from its content and cannot be resized; a longer message makes it
    // taller.
    geheel->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmDialoog::StandaardNee()
{
    ButtonJa->setDefault(false);
    ButtonNee->setDefault(true);
}

void TFrmDialoog::EscapeIsTerug()
{
    // Removing the reject connection keeps a Nee click from also rejecting. Escape and the close
    // button still reject (Rejected), while Nee now ends with NeeGekozen (2).
    disconnect(ButtonNee, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonNee, &QPushButton::clicked, this, [this] { done(NeeGekozen); });
}

void TFrmDialoog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An auto-default button that has the focus takes Enter, so the default
    // button must also be the one with the focus.
    if (ButtonNee->isDefault())
        ButtonNee->setFocus(Qt::ActiveWindowFocusReason);
    else
        ButtonJa->setFocus(Qt::ActiveWindowFocusReason);
}

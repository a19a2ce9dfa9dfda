#include "banking/ui/FrmVerslagInlezenBankafschriften.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFrmVerslagInlezenBankafschriften::TFrmVerslagInlezenBankafschriften(const QString &verslag, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Inlezen elektronische afschriften"));
    MemoVerslag = new QPlainTextEdit(this);
    MemoVerslag->setObjectName(QStringLiteral("MemoVerslag"));
    MemoVerslag->setReadOnly(true);
    // Read with the keys as well, and copied from where a line must be booked by hand.
    MemoVerslag->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MemoVerslag->setPlainText(verslag);
    MemoVerslag->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(ButtonOK);
    knoppen->addStretch();
    auto *geheel = new QVBoxLayout(this);
    geheel->addWidget(MemoVerslag, 1);
    geheel->addLayout(knoppen);

    // As high as the report, within a screen of 1024 x 768; a longer one scrolls.
    const QFontMetrics maat(MemoVerslag->font());
    const int regels = int(verslag.count(u'\n')) + 1;
    const int hoogte = std::clamp(regels * maat.lineSpacing() + 80, 200, 560);
    resize(760, hoogte);
    MemoVerslag->setFocus();
}

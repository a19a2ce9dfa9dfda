/*
 * Builds the fixed about dialog: the program name in a bold font of twice the size, a subtitle,
 * the version from ProgrammaVersie and the maker's contact block, closed by a single default OK
 * button.
 */
#include "app/InfoBox.h"

#include "common/ProgInit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TInfoBox::TInfoBox(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info"));
    auto *hoofd = new QVBoxLayout(this);
    auto *naam = new QLabel(QStringLiteral("Norvek"), this);
    QFont f = naam->font();
    f.setPointSizeF(f.pointSizeF() * 2);
    f.setBold(true);
    naam->setFont(f);
    hoofd->addWidget(naam);
    hoofd->addWidget(new QLabel(QStringLiteral("Financiële administratie"), this));
    Version = new QLabel(QStringLiteral("Versie ") + ProgrammaVersie(), this);
    // The object name makes the version label findable by name among the dialog's children.
    Version->setObjectName(QStringLiteral("Version"));
    hoofd->addWidget(Version);
    hoofd->addSpacing(10);
    auto *maker = new QLabel(QStringLiteral("Quellbeek Automatisering B.V.\n"
                                            "Postbus 1234\n"
                                            "9999 ZZ Velsterhout\n"
                                            "Telefoon: 0599 - 123 456\n"
                                            "Fax: 0599 - 123 457\n"
                                            "E-mail: info@quellbeek.example\n"
                                            "Internet: www.quellbeek.example"),
                             this);
    // Selectable with the mouse, so the contact details can be copied.
    maker->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hoofd->addWidget(maker);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    // Default button, so Enter closes the box.
    ok->setDefault(true);
    knoppen->addWidget(ok);
    hoofd->addLayout(knoppen);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

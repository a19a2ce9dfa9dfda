#pragma once

#include "common/ui/MiddenRij.h"
// Layout the VAT, asset and closing tabs share: a "van t/m tm" row; for the print
// tabs the start button alone in the middle of its row, kept off while a print runs.

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

inline QHBoxLayout *VanTmRij(QWidget *van, QWidget *tm, QWidget *ouder)
{
    auto *rij = new QHBoxLayout;
    rij->addWidget(van);
    rij->addWidget(new QLabel(QStringLiteral("t/m"), ouder));
    rij->addWidget(tm);
    rij->addStretch();
    return rij;
}

inline QPushButton *PrintStartknop(QWidget *tab, QVBoxLayout *hoofd)
{
    auto *knop = new QPushButton(QStringLiteral("&Overzicht starten"), tab);
    knop->setObjectName(QStringLiteral("SpdButtonStart"));
    knop->setMinimumWidth(114);
    hoofd->addLayout(MiddenRij(knop));
    return knop;
}

// Off from here; on again however the print ends.
class KnopUitTijdensPrint {
public:
    explicit KnopUitTijdensPrint(QAbstractButton *knop) : m_knop(knop) { m_knop->setEnabled(false); }
    ~KnopUitTijdensPrint() { m_knop->setEnabled(true); }
    KnopUitTijdensPrint(const KnopUitTijdensPrint &) = delete;
    KnopUitTijdensPrint &operator=(const KnopUitTijdensPrint &) = delete;

private:
    QAbstractButton *m_knop;
};

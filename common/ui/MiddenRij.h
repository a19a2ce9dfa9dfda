#pragma once
// A row holding one widget (a start button, mostly) alone in its middle.
//
//   hoofd->addLayout(MiddenRij(ButtonStart));

#include <QHBoxLayout>
#include <QWidget>

inline QHBoxLayout *MiddenRij(QWidget *inhoud)
{
    auto *rij = new QHBoxLayout;
    rij->addStretch();
    rij->addWidget(inhoud);
    rij->addStretch();
    return rij;
}

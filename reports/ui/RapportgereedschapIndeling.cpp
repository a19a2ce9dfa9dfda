/*
 * Builds the two pieces of the report tools' tab layout. Each call appends its piece to the
 * caller's vertical layout in call order, so adding the file group before the start button puts
 * the button below the file.
 */
#include "reports/ui/RapportgereedschapIndeling.h"

#include "common/ui/MiddenRij.h"

#include "platform/widgets/KnopEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KnopEdit *BestandGroepToevoegen(QVBoxLayout *hoofd, QWidget *ouder, const QString &titel, const QString &label, const QString &hint)
{
    auto *groep = new QGroupBox(titel, ouder);
    auto *gl = new QHBoxLayout(groep);
    gl->addWidget(new QLabel(label, groep));
    auto *edit = new KnopEdit(groep);
    edit->setKnopHint(hint);
    // Stretch factor 1 gives the edit all the width the caption leaves.
    gl->addWidget(edit, 1);
    hoofd->addWidget(groep);
    return edit;
}

QPushButton *StartKnopToevoegen(QVBoxLayout *hoofd, QWidget *ouder, const QString &tekst, int breedte)
{
    auto *knop = new QPushButton(tekst, ouder);
    knop->setMinimumWidth(breedte);
    hoofd->addLayout(MiddenRij(knop));
    return knop;
}

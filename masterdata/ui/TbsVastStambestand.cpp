#include "masterdata/ui/TbsVastStambestand.h"

#include "common/HoofdSchermStatus.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/ui/TbsVastStamPaginas.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList &paginaTitels()
{
    static const QStringList t{QStringLiteral("Perioden"),
                               QStringLiteral("Grootboekrekeningen"),
                               QStringLiteral("BTW"),
                               QStringLiteral("Afschrijvingen"),
                               QStringLiteral("SEPA betalingen en incasso"),
                               QStringLiteral("Diversen"),
                               QStringLiteral("Betalingstermijnen"),
                               QStringLiteral("Import")};
    return t;
}

TTbsVastStamPagina *maakPagina(int index, QWidget *ouder)
{
    switch (index) {
    case 0: return new TTbsVastStamPerioden(ouder);
    case 1: return new TTbsVastStamGrootboek(ouder);
    case 2: return new TTbsVastStamBTW(ouder);
    case 3: return new TTbsVastStamAfschr(ouder);
    case 4: return new TTbsVastStamClieop(ouder);
    case 5: return new TTbsVastStamDiversen(ouder);
    case 6: return new TTbsVastStamBetTerm(ouder);
    case 7: return new TTbsVastStamImport(ouder);
    default: return nullptr;
    }
}

TDBNavigator *recordNavigator(Tabel &tabel, QWidget *ouder)
{
    auto *n = new TDBNavigator(ouder);
    for (TDBNavigator::Knop k : {TDBNavigator::Eerste, TDBNavigator::Vorige, TDBNavigator::Volgende, TDBNavigator::Laatste,
                                 TDBNavigator::Toevoegen, TDBNavigator::Verwijderen})
        n->setKnopZichtbaar(k, false);
    n->knop(TDBNavigator::Wijzigen)->setToolTip(QStringLiteral("Wijzigen"));
    n->knop(TDBNavigator::Opslaan)->setToolTip(QStringLiteral("Wijzigingen opslaan"));
    n->knop(TDBNavigator::Annuleren)->setToolTip(QStringLiteral("Wijzigingen laten vervallen"));
    n->knop(TDBNavigator::Verversen)->setToolTip(QStringLiteral("Verversen"));
    n->setTabel(&tabel);
    return n;
}

} // namespace

TTbsVastStambestand::TTbsVastStambestand(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsVastStambestand"));
    Tabel &ctr = StandJet().TableACtr;
    Tabel &afsc = StandJet().TableAAfsC;
    Tabel &fctr = StandFac().TableFCtr;
    Hoofdscherm().TabelInBewerking = &ctr;
    for (Tabel *t : {&ctr, &afsc, &fctr}) {
        t->autoEdit = true;
        if (t->isOpen())
            t->first();
    }

    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    DBNavigatorCtr = recordNavigator(ctr, this);
    DBNavigatorAfsC = recordNavigator(afsc, this);
    DBNavigatorFCtr = recordNavigator(fctr, this);
    for (TDBNavigator *n : {DBNavigatorCtr, DBNavigatorAfsC, DBNavigatorFCtr})
        boven->addWidget(n);
    boven->addStretch();
    hoofd->addLayout(boven);
    PCStambestand = new QTabWidget(this);
    for (const QString &titel : paginaTitels()) {
        auto *houder = new QScrollArea;
        houder->setWidgetResizable(true);
        houder->setFrameShape(QFrame::NoFrame);
        m_houders.append(houder);
        PCStambestand->addTab(houder, titel);
    }
    hoofd->addWidget(PCStambestand, 1);
    // Escape that a field of the pages leaves to them drops the record's typing.
    for (TDBNavigator *n : {DBNavigatorCtr, DBNavigatorAfsC, DBNavigatorFCtr})
        n->setFormulier(PCStambestand);

    PCStambestand->setCurrentIndex(0);
    PCStambestandChange(0);
    connect(PCStambestand, &QTabWidget::currentChanged, this,
            [this](int index) { UitvoerenMetAfhandeling(this, [this, index] { PCStambestandChange(index); }); });
}

TTbsVastStambestand::~TTbsVastStambestand()
{
    if (Hoofdscherm().TabelInBewerking == &StandJet().TableACtr)
        Hoofdscherm().TabelInBewerking = nullptr;
}

void TTbsVastStambestand::PCStambestandChange(int index)
{
    // Back on the page still open: a refusal below brought it to the front.
    if (m_pagina && index == m_paginaIndex)
        return;
    // What the page's fields hold goes into its record before the page goes; a wrong date
    // or number is told and keeps the page, with the field to correct.
    if (m_pagina && !paginaVastleggen()) {
        PCStambestand->setCurrentIndex(m_paginaIndex);
        return;
    }
    sluitPagina();
    DBNavigatorCtr->setVisible(index != 3 && index != 6);
    DBNavigatorAfsC->setVisible(index == 3);
    DBNavigatorFCtr->setVisible(index == 6);
    if (index < 0 || index >= m_houders.size())
        return;
    auto *houder = static_cast<QScrollArea *>(m_houders.at(index));
    m_pagina = maakPagina(index, nullptr);
    m_paginaIndex = index;
    houder->setWidget(m_pagina); // the scroll area owns the page form from here
    m_pagina->show();
}

void TTbsVastStambestand::sluitPagina()
{
    if (!m_pagina)
        return;
    m_pagina->FormClose();
    auto *houder = static_cast<QScrollArea *>(m_houders.at(m_paginaIndex));
    delete houder->takeWidget();
    m_pagina = nullptr;
    m_paginaIndex = -1;
}

bool TTbsVastStambestand::paginaVastleggen()
{
    // The control record stays in edit from page to page, under the navigator they share;
    // the depreciation and the invoicing control record have a page of their own, and a
    // change left there is stored, not left behind where no navigator shows it.
    Tabel &record = m_pagina->Binder->tabel();
    return &record == &StandJet().TableACtr ? record.getyptOphalen() : record.opslaanAlsGewijzigd();
}

bool TTbsVastStambestand::InvoerVastleggen()
{
    return !m_pagina || paginaVastleggen();
}

void TTbsVastStambestand::FormClose()
{
    for (Tabel *t : {&StandJet().TableACtr, &StandJet().TableAAfsC, &StandFac().TableFCtr})
        t->autoEdit = false;
    sluitPagina();
    if (Hoofdscherm().TabelInBewerking == &StandJet().TableACtr)
        Hoofdscherm().TabelInBewerking = nullptr;
}

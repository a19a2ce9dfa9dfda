#include "platform/widgets/DBNavigator.h"

#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QToolButton>

TDBNavigator::TDBNavigator(QWidget *parent) : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    const struct {
        const char *tekst;
        const char *hint;
    } knoppen[] = {{"|<", "Eerste record"},  {"<", "Vorige record"},       {">", "Volgende record"},
                   {">|", "Laatste record"}, {"+", "Record toevoegen"},    {"-", "Record verwijderen"},
                   {"^", "Record wijzigen"}, {"\u2713", "Wijziging opslaan"}, {"x", "Wijziging annuleren"},
                   {"\u21bb", "Gegevens verversen"}};
    for (int i = 0; i < 10; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(knoppen[i].tekst));
        b->setToolTip(QString::fromUtf8(knoppen[i].hint));
        b->setAutoRaise(false);
        b->setMinimumWidth(26);
        l->addWidget(b);
        m_knoppen[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { voerUit(Knop(i)); });
    }
    l->addStretch();
    werkKnoppenBij();
}

void TDBNavigator::setTabel(Tabel *tabel)
{
    if (m_tabel)
        disconnect(m_tabel, nullptr, this, nullptr);
    m_tabel = tabel;
    if (m_tabel) {
        connect(m_tabel, &Dataset::staatGewijzigd, this, &TDBNavigator::werkKnoppenBij);
        connect(m_tabel, &Dataset::huidigeRijGewijzigd, this, &TDBNavigator::werkKnoppenBij);
        connect(m_tabel, &QAbstractItemModel::modelReset, this, &TDBNavigator::werkKnoppenBij);
    }
    werkKnoppenBij();
}

void TDBNavigator::setKnopZichtbaar(Knop knop, bool zichtbaar)
{
    m_knoppen[knop]->setVisible(zichtbaar);
}

void TDBNavigator::werkKnoppenBij()
{
    const bool open = m_tabel && m_tabel->isOpen();
    const bool bewerkend = open && m_tabel->isBewerkend();
    const bool rijen = open && m_tabel->rij() >= 0;
    for (Knop k : {Eerste, Vorige, Volgende, Laatste})
        m_knoppen[k]->setEnabled(rijen && !bewerkend);
    m_knoppen[Toevoegen]->setEnabled(open && !bewerkend);
    m_knoppen[Verwijderen]->setEnabled(rijen && !bewerkend);
    m_knoppen[Wijzigen]->setEnabled(rijen && !bewerkend);
    m_knoppen[Opslaan]->setEnabled(bewerkend);
    m_knoppen[Annuleren]->setEnabled(bewerkend);
    m_knoppen[Verversen]->setEnabled(open && !bewerkend);
}

void TDBNavigator::voerUit(Knop knop)
{
    if (!m_tabel)
        return;
    UitvoerenMetAfhandeling(this, [this, knop] {
        switch (knop) {
        case Eerste: m_tabel->first(); break;
        case Vorige: m_tabel->prior(); break;
        case Volgende: m_tabel->next(); break;
        case Laatste: m_tabel->last(); break;
        case Toevoegen: m_tabel->insert(); break;
        case Verwijderen:
            if (!bevestigVerwijderen || bevestigVerwijderen())
                m_tabel->verwijder();
            break;
        case Wijzigen: m_tabel->edit(); break;
        case Opslaan:
            if (!voorOpslaan || voorOpslaan())
                m_tabel->post();
            break;
        case Annuleren: m_tabel->cancel(); break;
        case Verversen: m_tabel->ververs(); break;
        }
    });
    werkKnoppenBij();
}

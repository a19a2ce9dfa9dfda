#include "platform/widgets/DBNavigator.h"

#include "platform/db/Tabel.h"
#include "platform/widgets/Toetsen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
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
        connect(m_tabel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int van, int tm) { rijenWeg(van, tm); });
    }
    werkKnoppenBij();
}

void TDBNavigator::setKnopZichtbaar(Knop knop, bool zichtbaar)
{
    m_knoppen[knop]->setVisible(zichtbaar);
}

void TDBNavigator::setFormulier(QWidget *velden, QWidget *zoekveld)
{
    if (m_velden)
        m_velden->removeEventFilter(this);
    m_velden = velden;
    m_zoekveld = zoekveld;
    if (m_velden)
        m_velden->installEventFilter(this);
}

bool TDBNavigator::eventFilter(QObject *object, QEvent *event)
{
    // Escape that a field of the form left to it: the record's typing goes.
    if (object == m_velden && event->type() == QEvent::KeyPress && m_tabel && m_tabel->isBewerkend()) {
        const auto *toets = static_cast<QKeyEvent *>(event);
        if (IsEscape(toets)) {
            annuleren();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

namespace {

// A widget the user types a value into: not a button, a label or a read-only edit.
bool neemtInvoer(const QWidget *w)
{
    if (!w->isEnabled() || !w->isVisibleTo(w->window()) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (const auto *regel = qobject_cast<const QLineEdit *>(w))
        return !regel->isReadOnly();
    if (const auto *tekst = qobject_cast<const QPlainTextEdit *>(w))
        return !tekst->isReadOnly();
    if (const auto *getal = qobject_cast<const QAbstractSpinBox *>(w))
        return !getal->isReadOnly();
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w);
}

} // namespace

void TDBNavigator::eersteVeldFocus(const QList<QWidget *> &gevuld)
{
    if (!m_velden)
        return;
    // The fields in the order Tab walks them.
    QWidget *w = m_velden;
    do {
        w = w->nextInFocusChain();
        if (m_velden->isAncestorOf(w) && w != m_zoekveld && !isAncestorOf(w) && !gevuld.contains(w) && neemtInvoer(w)) {
            w->setFocus(Qt::OtherFocusReason);
            // What the user types replaces a value the new record was given (the next
            // relation number), as in a field reached by Tab.
            if (auto *regel = qobject_cast<QLineEdit *>(w))
                regel->selectAll();
            return;
        }
    } while (w != m_velden);
}

void TDBNavigator::rijenWeg(int van, int tm)
{
    // A new record given up goes back to the one before it, as the user asked.
    if (!m_velden || m_tabel->staat() == Dataset::Staat::Toevoegen)
        return;
    const int rij = m_tabel->rij();
    // The window's own focus: a box that asked for the delete may still hold the
    // application's, and the window gives the focus back to its field when it is gone.
    QWidget *focus = m_velden->window()->focusWidget();
    if (rij < van || rij > tm || !focus || !m_velden->isAncestorOf(focus))
        return;
    // Once the fields show the record the cursor moves to: the focus leaving a field now
    // would write what it holds into the record that goes.
    QMetaObject::invokeMethod(this, [this] { focusUitVelden(); }, Qt::QueuedConnection);
}

void TDBNavigator::focusUitVelden()
{
    // The window's own focus: the box that tells of the deletion may have the
    // application's, and the window gives it back to this one when the box closes.
    QWidget *focus = m_velden ? m_velden->window()->focusWidget() : nullptr;
    if (!focus || !m_velden->isAncestorOf(focus))
        return;
    if (m_zoekveld && m_zoekveld->isEnabled() && m_zoekveld->isVisibleTo(m_zoekveld->window()))
        m_zoekveld->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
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
        case Toevoegen:
            m_tabel->insert();
            eersteVeldFocus();
            break;
        case Verwijderen:
            if (!bevestigVerwijderen || bevestigVerwijderen())
                m_tabel->verwijder();
            break;
        case Wijzigen: m_tabel->edit(); break;
        case Opslaan: m_tabel->post(); break;
        case Annuleren: m_tabel->cancel(); break;
        case Verversen: m_tabel->ververs(); break;
        }
    });
    werkKnoppenBij();
}

/*
 * Makes input widgets read-only or editable. Widgets with their own read-only flag use it; combo
 * and check boxes get a dynamic property plus a child event filter that swallows mouse, wheel and
 * key input while that property is true. All but check boxes also switch their base colour, and
 * InvoerAlleenLezen reads back either the flag or the property.
 */
#include "common/ui/ZetInvoerStatus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Dynamic property the filter reads; the filter stays installed once added, and only this flag
// turns it on or off.
const char *const kAlleenLezen = "norvekAlleenLezen";
// Object name of the filter child, so blokkeer finds an existing one and never installs a second.
const char *const kBlokkadeNaam = "norvekInvoerBlokkade";

// Eats the user's input for a widget that has no read-only flag of its own.
class InvoerBlokkade : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->property(kAlleenLezen).toBool())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
};

void blokkeer(QWidget *w, bool alleenLezen)
{
    const QString naam = QString::fromLatin1(kBlokkadeNaam);
    if (alleenLezen && !w->findChild<QObject *>(naam, Qt::FindDirectChildrenOnly)) {
        auto *blokkade = new InvoerBlokkade(w);
        blokkade->setObjectName(naam);
        w->installEventFilter(blokkade);
    }
    w->setProperty(kAlleenLezen, alleenLezen);
}

void zetKleur(QWidget *w, bool bewerkbaar)
{
    // Colours come from the application palette for the widget's class, not from its current
    // palette, so switching back and forth always returns the same colour; only the Active and
    // Inactive groups change.
    const QPalette standaard = QApplication::palette(w);
    QPalette palet = w->palette();
    const QColor kleur = standaard.color(bewerkbaar ? QPalette::Base : QPalette::Button);
    palet.setColor(QPalette::Active, QPalette::Base, kleur);
    palet.setColor(QPalette::Inactive, QPalette::Base, kleur);
    w->setPalette(palet);
}

} // namespace

void ZetInvoerStatus(QWidget *invoer, bool bewerkbaar)
{
    if (!invoer)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(invoer)) {
        e->setReadOnly(!bewerkbaar);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(invoer)) {
        e->setReadOnly(!bewerkbaar);
    } else if (auto *e = qobject_cast<QTextEdit *>(invoer)) {
        e->setReadOnly(!bewerkbaar);
    } else if (auto *e = qobject_cast<QAbstractSpinBox *>(invoer)) {
        e->setReadOnly(!bewerkbaar);
    } else if (auto *e = qobject_cast<QComboBox *>(invoer)) {
        // Keys typed into an editable combo box go to its line edit, which this filter on the
        // combo box does not see, so the line edit's own flag is set too.
        blokkeer(e, !bewerkbaar);
        if (e->lineEdit())
            e->lineEdit()->setReadOnly(!bewerkbaar);
    } else if (auto *e = qobject_cast<QCheckBox *>(invoer)) {
        blokkeer(e, !bewerkbaar);
        return;
    } else {
        return;
    }
    zetKleur(invoer, bewerkbaar);
}

bool InvoerAlleenLezen(const QWidget *invoer)
{
    if (!invoer)
        return false;
    if (auto *e = qobject_cast<const QLineEdit *>(invoer))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(invoer))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(invoer))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QAbstractSpinBox *>(invoer))
        return e->isReadOnly();
    return invoer->property(kAlleenLezen).toBool();
}

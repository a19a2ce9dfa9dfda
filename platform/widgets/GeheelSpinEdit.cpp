#include "platform/widgets/GeheelSpinEdit.h"

#include "platform/db/NlFormaat.h"
#include "platform/widgets/QelNumDBEdit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The whole part of what is typed and whether its decimals are all zero; nothing for a
// text that is no number.
std::optional<std::pair<QString, bool>> geheelDeel(const QString &tekst)
{
    const std::optional<QString> getal = GetalUitTekst(tekst);
    if (!getal)
        return std::nullopt;
    const qsizetype punt = getal->indexOf(u'.');
    if (punt < 0)
        return std::pair{*getal, true};
    const bool nullen = std::all_of(getal->cbegin() + punt + 1, getal->cend(), [](QChar c) { return c == u'0'; });
    return std::pair{getal->left(punt), nullen};
}

} // namespace

GeheelSpinEdit::GeheelSpinEdit(QWidget *parent)
    : QSpinBox(parent), m_oordeel(this, [this] { return isGeldig(); }, [this] { return foutmelding(); }, [this] { selectAll(); })
{
}

QValidator::State GeheelSpinEdit::validate(QString &tekst, int &) const
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t == u"-" || t == u"+")
        return QValidator::Intermediate;
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'.' && c != u'-' && c != u'+')
            return QValidator::Invalid;
    const auto deel = geheelDeel(t);
    if (!deel)
        return QValidator::Intermediate;
    // More digits than the range has: refused as a length limit is.
    const qint64 grootste = std::max(std::llabs(qint64(maximum())), std::llabs(qint64(minimum())));
    if (QString(deel->first).remove(u'-').size() > QString::number(grootste).size())
        return QValidator::Invalid;
    bool ok = false;
    const qint64 waarde = deel->first.toLongLong(&ok);
    return ok && deel->second && waarde >= minimum() && waarde <= maximum() ? QValidator::Acceptable
                                                                           : QValidator::Intermediate;
}

int GeheelSpinEdit::valueFromText(const QString &tekst) const
{
    const auto deel = geheelDeel(tekst.trimmed());
    if (!deel)
        return value();
    return int(std::clamp<qint64>(deel->first.toLongLong(), minimum(), maximum()));
}

bool GeheelSpinEdit::isGeldig() const
{
    QString t = text();
    int pos = 0;
    return validate(t, pos) == QValidator::Acceptable || cleanText().isEmpty();
}

QString GeheelSpinEdit::foutmelding() const
{
    return GetalFoutmelding(accessibleName(), true);
}

bool GeheelSpinEdit::controleer()
{
    return m_oordeel.controleer();
}

void GeheelSpinEdit::focusOutEvent(QFocusEvent *event)
{
    if (isGeldig()) {
        QSpinBox::focusOutEvent(event);
        return;
    }
    // The spin box would put back its last value over what was typed.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    if (m_losstaand)
        m_oordeel.verlaten(event->reason());
}

void GeheelSpinEdit::hideEvent(QHideEvent *event)
{
    // Hidden or shown with its page, it would put back its last value too.
    if (!isGeldig()) {
        QWidget::hideEvent(event);
        return;
    }
    QSpinBox::hideEvent(event);
}

void GeheelSpinEdit::showEvent(QShowEvent *event)
{
    if (!isGeldig()) {
        QWidget::showEvent(event);
        return;
    }
    QSpinBox::showEvent(event);
}

void GeheelSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // Return would put back the last value as well; the form has its own use for it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isGeldig()) {
        // Standalone, it is told here, not carried on to a default button.
        if (m_losstaand)
            controleer();
        else
            event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

#include "platform/widgets/QelNumDBEdit.h"

#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>
#include <utility>

namespace {

// Lets through what can become a number while typing; whether it converts is
// decided where the value goes (the model refuses a field that does not).
class NumeriekValidator : public QValidator {
public:
    NumeriekValidator(const bool *alleenGeheel, QObject *parent) : QValidator(parent), m_alleenGeheel(alleenGeheel) {}

    State validate(QString &invoer, int &) const override
    {
        bool komma = false;
        for (qsizetype i = 0; i < invoer.size(); ++i) {
            const QChar c = invoer.at(i);
            if (c.isDigit() && c.unicode() < 128)
                continue;
            if ((c == u'-' || c == u'+') && i == 0)
                continue;
            if (c == u',' && !komma && !*m_alleenGeheel) {
                komma = true;
                continue;
            }
            if (c == u' ' && invoer.trimmed().isEmpty())
                continue;
            return Invalid;
        }
        return Acceptable;
    }

private:
    const bool *m_alleenGeheel;
};

bool controleertBijVerlaten(Qt::FocusReason reden)
{
    return reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason || reden == Qt::MouseFocusReason
        || reden == Qt::ShortcutFocusReason;
}

// What a standalone edit holds, judged as a column of its kind judges typed text.
KolomDef eigenKolom(bool alleenGeheel)
{
    return alleenGeheel ? kol::geheel(QString()) : kol::bedrag(QString());
}

} // namespace

TQelNumDBEdit::TQelNumDBEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumeriekValidator(&m_alleenGeheel, this));
}

void TQelNumDBEdit::setAlleenGeheel(bool alleenGeheel)
{
    m_alleenGeheel = alleenGeheel;
}

std::optional<Currency> TQelNumDBEdit::bedrag() const
{
    return Currency::parseDutch(text());
}

void TQelNumDBEdit::setBedrag(Currency bedrag, int decimalen)
{
    setText(bedrag.toDutch(decimalen, false));
}

void TQelNumDBEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QStringLiteral(".")) {
        QKeyEvent komma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","),
                        event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&komma);
        event->setAccepted(komma.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TQelNumDBEdit::setLosstaand(bool losstaand)
{
    m_losstaand = losstaand;
}

bool TQelNumDBEdit::isGeldig() const
{
    return text().trimmed().isEmpty() || TekstNaarOpslag(eigenKolom(m_alleenGeheel), text()).has_value();
}

bool TQelNumDBEdit::controleer()
{
    if (isGeldig())
        return true;
    // This report is also the one of a leave not yet told.
    m_verlatenMelden = false;
    MeldUitzondering(this, EDBEditError(OmzettingGeweigerd(eigenKolom(m_alleenGeheel), text().trimmed())));
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void TQelNumDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Told once the focus change is complete: a box in the middle of it would swallow
    // the click that moved the focus.
    if (m_losstaand && !isGeldig() && controleertBijVerlaten(event->reason())) {
        m_verlatenMelden = true;
        QMetaObject::invokeMethod(this, [this] { naVerlaten(); }, Qt::QueuedConnection);
    }
}

void TQelNumDBEdit::naVerlaten()
{
    // Whoever took the user back to this edit in the meantime has told it.
    if (!std::exchange(m_verlatenMelden, false) || hasFocus() || isGeldig() || !isVisible() || !isEnabled())
        return;
    controleer();
}

bool GetallenControleren(QWidget *houder)
{
    if (!houder)
        return true;
    const QList<TQelNumDBEdit *> edits = houder->findChildren<TQelNumDBEdit *>();
    for (TQelNumDBEdit *edit : edits) {
        if (edit->isLosstaand() && edit->isVisibleTo(houder) && edit->isEnabled() && !edit->controleer())
            return false;
    }
    return true;
}

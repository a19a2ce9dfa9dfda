#include "platform/widgets/QelNumDBEdit.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

// Lets through what can become a number while typing; whether it converts is
// decided where the value is used (the model clears a field that does not).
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

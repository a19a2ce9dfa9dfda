#include "platform/widgets/DatumEdit.h"

#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>
#include <utility>

namespace {

bool isScheiding(QChar c)
{
    return c == u'-' || c == u'/' || c == u'.';
}

// A real date or nothing is acceptable; digits and separators on their way to a
// date are intermediate, so a mapper or view never commits them.
class DatumValidator : public QValidator {
public:
    explicit DatumValidator(DatumEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &invoer, int &) const override
    {
        const QString t = invoer.trimmed();
        for (QChar c : t) {
            if (!(c.isDigit() && c.unicode() < 128) && !isScheiding(c))
                return Invalid;
        }
        return t.isEmpty() || m_edit->leesDatum(t) ? Acceptable : Intermediate;
    }

private:
    DatumEdit *m_edit;
};

bool controleertBijVerlaten(Qt::FocusReason reden)
{
    return reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason || reden == Qt::MouseFocusReason
        || reden == Qt::ShortcutFocusReason;
}

} // namespace

DatumEdit::DatumEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(10);
    setValidator(new DatumValidator(this));
    connect(this, &QLineEdit::textEdited, this, [this] { m_bewerkt = true; });
}

bool DatumEdit::isDatumEdit(const QObject *object)
{
    return qobject_cast<const DatumEdit *>(object) != nullptr;
}

bool DatumEdit::isLeeg() const
{
    return text().trimmed().isEmpty();
}

bool DatumEdit::isGeldig() const
{
    return (isLeeg() && !m_aanvulling) || leesDatum(text()).has_value();
}

QDate DatumEdit::datum() const
{
    return leesDatum(text()).value_or(QDate());
}

void DatumEdit::setAanvulling(Aanvulling aanvulling)
{
    m_aanvulling = std::move(aanvulling);
}

std::optional<QDate> DatumEdit::leesDatum(const QString &tekst) const
{
    if (m_aanvulling)
        return m_aanvulling(tekst);
    return TekstNaarDatum(tekst);
}

QString DatumEdit::tekstVoorOpslag() const
{
    if (m_aanvulling) {
        if (const std::optional<QDate> d = m_aanvulling(text()))
            return DatumNaarTekst(*d);
    }
    return text();
}

void DatumEdit::setDatum(const QDate &datum)
{
    setDatumTekst(DatumNaarTekst(datum));
}

QString DatumEdit::datumTekst() const
{
    return isGeldig() ? text() : m_tekstBijBinnenkomst;
}

void DatumEdit::setDatumTekst(const QString &tekst)
{
    setText(tekst);
    m_tekstBijBinnenkomst = tekst;
    m_bewerkt = false;
}

bool DatumEdit::controleer()
{
    if (isGeldig())
        return true;
    // This report is also the one of a leave not yet reported: its box's own loop
    // would otherwise deliver that as a second box.
    m_verlatenMelden = false;
    MeldUitzondering(this, EConvertError(QStringLiteral("'%1' is geen geldige datum").arg(text())));
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void DatumEdit::focusInEvent(QFocusEvent *event)
{
    // A wrong text is never a point to go back to with Escape.
    if (isGeldig()) {
        m_tekstBijBinnenkomst = text();
        m_bewerkt = false;
    }
    QLineEdit::focusInEvent(event);
}

void DatumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!isGeldig()) {
        // Reported once the focus change is complete: a modal message in the
        // middle of it would swallow the click that moved the focus.
        if (controleertBijVerlaten(event->reason())) {
            m_verlatenMelden = true;
            QMetaObject::invokeMethod(this, [this] { naVerlaten(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (!isLeeg()) {
        const QString netjes = DatumNaarTekst(datum());
        if (netjes != text())
            setText(netjes);
    }
}

void DatumEdit::naVerlaten()
{
    // Whoever took the user back to this edit in the meantime (DatumsControleren)
    // has already told them.
    if (!std::exchange(m_verlatenMelden, false) || hasFocus() || isGeldig() || !isVisible() || !isEnabled())
        return;
    controleer();
}

QString DatumEdit::foutmelding() const
{
    const QString veld = accessibleName();
    if (veld.isEmpty())
        return QStringLiteral("De ingevoerde datum is niet correct !");
    return QStringLiteral("De ingevoerde datum bij %1 is niet correct: gebruik dd-mm-jjjj").arg(veld);
}

void DatumEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_bewerkt) {
        m_bewerkt = false;
        setText(m_tekstBijBinnenkomst);
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool DatumsControleren(QWidget *houder)
{
    if (!houder)
        return true;
    const QList<DatumEdit *> edits = houder->findChildren<DatumEdit *>();
    for (DatumEdit *edit : edits) {
        if (edit->isVisibleTo(houder) && edit->isEnabled() && !edit->controleer())
            return false;
    }
    return true;
}

#include "platform/widgets/QelNumDBEdit.h"

#include "platform/db/NlFormaat.h"
#include "platform/db/Schema.h"
#include "platform/widgets/GeheelSpinEdit.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <utility>

namespace {

// Lets through every character a number is typed with, wherever it stands: what the
// text means is decided where the value goes (the model refuses a field that does not
// convert, a standalone edit tells its own), never by dropping a key so that the text
// reads as another number. A letter is no key of a number.
class NumeriekValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &invoer, int &) const override
    {
        for (QChar c : std::as_const(invoer)) {
            if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'.' && c != u'-' && c != u'+' && c != u' ')
                return Invalid;
        }
        return Acceptable;
    }
};

// What a standalone edit holds, judged as a column of its kind judges typed text.
KolomDef eigenKolom(bool alleenGeheel)
{
    return alleenGeheel ? kol::geheel(QString()) : kol::bedrag(QString());
}

} // namespace

TQelNumDBEdit::TQelNumDBEdit(QWidget *parent)
    : QLineEdit(parent), m_oordeel(this, [this] { return isGeldig(); }, [this] { return foutmelding(); }, [this] { selectAll(); })
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumeriekValidator(this));
}

void TQelNumDBEdit::setAlleenGeheel(bool alleenGeheel)
{
    m_alleenGeheel = alleenGeheel;
}

std::optional<Currency> TQelNumDBEdit::bedrag() const
{
    const std::optional<QString> getal = GetalUitTekst(text());
    if (!getal || (m_alleenGeheel && !isGeldig()))
        return std::nullopt;
    return Currency::parsePlain(*getal);
}

void TQelNumDBEdit::setBedrag(Currency bedrag, int decimalen)
{
    setText(bedrag.toDutch(decimalen, false));
}

void TQelNumDBEdit::keyPressEvent(QKeyEvent *event)
{
    const QString getypt = event->text();
    const bool gewoon = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if ((getypt == u"." || getypt == u",") && gewoon && !isReadOnly()) {
        scheidingTypen(getypt.front());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && !isReadOnly())
        ruimteVoor(zonderSelectie() + QGuiApplication::clipboard()->text());
    else if (gewoon && !getypt.isEmpty() && getypt.front().isPrint())
        ruimteVoor(zonderSelectie() + getypt);
    QLineEdit::keyPressEvent(event);
}

QString TQelNumDBEdit::zonderSelectie() const
{
    QString rest = text();
    if (hasSelectedText())
        rest.remove(selectionStart(), selectedText().size());
    return rest;
}

void TQelNumDBEdit::ruimteVoor(const QString &tekst)
{
    // The limit as it was set, not as this edit widened it.
    if (maxLength() != m_verruimd)
        m_lengte = maxLength();
    const qsizetype scheidingen = tekst.count(u',') + tekst.count(u'.');
    const int ruimte = int(std::min<qsizetype>(32767, std::max<qsizetype>(m_lengte + std::max<qsizetype>(scheidingen - 1, 0),
                                                                           text().size())));
    if (ruimte != maxLength()) {
        setMaxLength(ruimte);
        m_verruimd = ruimte;
    }
}

void TQelNumDBEdit::scheidingTypen(QChar getypt)
{
    QString rest = zonderSelectie();
    const int plek = hasSelectedText() ? selectionStart() : cursorPosition();
    // The first separator is the decimal comma, however it was typed.
    if (!rest.contains(u',') && !rest.contains(u'.')) {
        ruimteVoor(rest + u',');
        insert(QStringLiteral(","));
        return;
    }
    // A later one shows that the earlier ones separate thousands; a '.' typed now is one
    // too. A text no reading makes a number of is kept as it is, to be told.
    rest.replace(u',', u'.');
    rest.insert(plek, getypt);
    ruimteVoor(rest);
    selectAll();
    insert(rest);
    setCursorPosition(plek + 1);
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
    return m_oordeel.controleer();
}

QString TQelNumDBEdit::foutmelding() const
{
    return GetalFoutmelding(accessibleName(), m_alleenGeheel);
}

QString GetalFoutmelding(const QString &veld, bool geheel)
{
    const QString wat = geheel ? QStringLiteral("getal") : QStringLiteral("bedrag");
    if (veld.isEmpty())
        return QStringLiteral("Het ingevoerde %1 is niet correct !").arg(wat);
    return QStringLiteral("Het ingevoerde %1 bij %2 is niet correct").arg(wat, veld);
}

void TQelNumDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_losstaand)
        m_oordeel.verlaten(event->reason());
}

bool GetallenControleren(QWidget *houder)
{
    if (!houder)
        return true;
    // In creation order, number edits and spin boxes alike.
    for (QWidget *w : houder->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(houder) || !w->isEnabled())
            continue;
        if (auto *edit = qobject_cast<TQelNumDBEdit *>(w); edit && edit->isLosstaand() && !edit->isReadOnly()
                                                           && !edit->controleer())
            return false;
        if (auto *spin = qobject_cast<GeheelSpinEdit *>(w); spin && spin->isLosstaand() && !spin->isReadOnly()
                                                            && !spin->controleer())
            return false;
    }
    return true;
}

/*
 * A cost-centre edit in which the button, the trailing "N" action, F5 and a typed letter all end
 * in kies. kies asks the picker for a number and writes it into the text. Exceptions from the
 * picker are told through UitvoerenMetAfhandeling instead of leaving the event handler.
 */
#include "journal/ui/KostenplaatsEdit.h"

#include "journal/ui/TbsVwkKspJnp.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAction>
#include <QKeyEvent>

KostenplaatsEdit::KostenplaatsEdit(const QString &standaard, QWidget *parent) : KnopEdit(parent), kiezer(KostenplaatsKiezen)
{
    // Six characters hold the highest number, 999999.
    setMaxLength(6);
    setMaximumWidth(120);
    setText(standaard);
    setKnopHint(QStringLiteral("Zoek op nummer (F4)"));
    QAction *opNaam = addAction(QIcon(), QLineEdit::TrailingPosition);
    opNaam->setText(QStringLiteral("N"));
    opNaam->setToolTip(QStringLiteral("Zoek op naam (F5)"));
    connect(opNaam, &QAction::triggered, this, [this] { UitvoerenMetAfhandeling(this, [this] { kies(true, QString()); }); });
    connect(this, &KnopEdit::knopGeklikt, this, [this] { UitvoerenMetAfhandeling(this, [this] { kies(false, QString()); }); });
}

void KostenplaatsEdit::kies(bool opNaam, const QString &zoektekst)
{
    // With no picker nothing happens, and a pick that yields no number leaves the text as it was.
    if (!kiezer)
        return;
    if (const std::optional<qint64> nummer = kiezer(this, opNaam, zoektekst))
        setText(QString::number(*nummer));
}

void KostenplaatsEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        UitvoerenMetAfhandeling(this, [this] { kies(true, QString()); });
        return;
    }
    // A letter starts the search by name with that letter.
    const QString tekst = event->text();
    // Code points 65 to 122 cover A–Z, a–z and the six ASCII signs between them, which also open
    // the name search; digits fall through and are typed.
    if (tekst.size() == 1 && tekst.at(0).unicode() >= 65 && tekst.at(0).unicode() <= 122) {
        UitvoerenMetAfhandeling(this, [this, tekst] { kies(true, tekst); });
        return;
    }
    KnopEdit::keyPressEvent(event);
}

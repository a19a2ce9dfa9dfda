/*
 * A line edit for one end of a number range (debtor, creditor, ledger account or cost centre). It
 * draws two letter icons as trailing buttons and routes them, F4/F5 and typed letters to
 * KiesOpNummer or KiesOpNaam. Each of these builds the picker dialog of the edit's kind on the
 * stack and hands it to kies. After OK, kies reads the chosen number from the lookup query of the
 * same kind and direction. The ShortcutOverride handling in event and keyPressEvent work as a
 * pair: the first claims F4/F5 from window shortcuts, the second acts on them.
 */
#include "masterdata/ui/RelatieNummerEdit.h"

#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/ui/FrmSelecties.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// Drawn here so the buttons show whatever icon theme is installed: "#" for the
// number, "A" for the name.
QIcon letterIcoon(const QString &letter)
{
    // The pixmap must be filled with transparent before painting, because a fresh QPixmap's
    // contents are undefined and would show as a dark square behind the letter.
    QPixmap beeld(16, 16);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    return QIcon(beeld);
}

bool isKnopToets(const QKeyEvent *k)
{
    // Exact NoModifier, so Shift+F4, Ctrl+F5 and the like are not taken as button keys and pass on
    // as usual.
    return k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_F4 || k->key() == Qt::Key_F5);
}

} // namespace

RelatieNummerEdit::RelatieNummerEdit(Soort soort, const QString &tekst, QWidget *parent)
    : QLineEdit(tekst, parent), m_soort(soort)
{
    // Six characters are enough for the highest number of a range, 999999.
    setMaxLength(6);
    // Trailing actions line up from the right end inwards: the name button is the outer one.
    KnopNaam = addAction(letterIcoon(QStringLiteral("A")), QLineEdit::TrailingPosition);
    KnopNaam->setToolTip(QStringLiteral("Zoek op naam (F5)"));
    KnopNummer = addAction(letterIcoon(QStringLiteral("#")), QLineEdit::TrailingPosition);
    KnopNummer->setToolTip(QStringLiteral("Zoek op nummer (F4)"));
    connect(KnopNummer, &QAction::triggered, this, [this] { KiesOpNummer(); });
    connect(KnopNaam, &QAction::triggered, this, [this] { KiesOpNaam(); });
}

// Runs the picker modally; on Cancel the text is left as it was and false is returned.
bool RelatieNummerEdit::kies(QDialog &picker, bool opNaam)
{
    if (picker.exec() != QDialog::Accepted)
        return false;
    // The number is not taken from the dialog but from the lookup query matching the edit's kind
    // and the picker's direction. A by-name picker must be paired with opNaam true, or the number
    // would come from the other query.
    TDataQueryOpzoeken &q = DataQueryOpzoeken();
    Query *query = nullptr;
    switch (m_soort) {
    case Soort::Debiteur:
        query = opNaam ? &q.QueryDebNaam : &q.QueryDebNummer;
        break;
    case Soort::Crediteur:
        query = opNaam ? &q.QueryCreNaam : &q.QueryCreNummer;
        break;
    case Soort::Grootboekrekening:
        query = opNaam ? &q.QueryGrbNaam : &q.QueryGrbNummer;
        break;
    case Soort::Kostenplaats:
        query = opNaam ? &q.QueryKstPNaam : &q.QueryKstPNummer;
        break;
    }
    // The number is written as plain digits, e.g. 1203, replacing whatever was typed.
    setText(QString::number(query->geheel(QStringLiteral("Nummer"))));
    return true;
}

bool RelatieNummerEdit::KiesOpNummer()
{
    // Stays false when the picker is cancelled, so callers can tell whether the text changed.
    bool gekozen = false;
    UitvoerenMetAfhandeling(this, [this, &gekozen] {
        const auto opTekst = [this](TFrmSelectie &kiezer) {
            const QString t = text().trimmed();
            // Only the ledger-account picker below applies this, and only when
            // setNummerPickerOpTekst is on. A typed "1200" is put in its search edit, while "0",
            // "999999" or blanks leave the picker on its first row.
            if (m_nummerOpTekst && !t.isEmpty() && t != u"0" && t != u"999999")
                kiezer.EditZoeken->setText(t);
        };
        switch (m_soort) {
        case Soort::Debiteur: {
            TFrmSelectieDebNummer kiezer(this);
            gekozen = kies(kiezer, false);
            break;
        }
        case Soort::Crediteur: {
            TFrmSelectieCreNummer kiezer(this);
            gekozen = kies(kiezer, false);
            break;
        }
        case Soort::Grootboekrekening: {
            TFrmSelectieGrbNummer kiezer(this);
            opTekst(kiezer);
            gekozen = kies(kiezer, false);
            break;
        }
        case Soort::Kostenplaats: {
            TFrmSelectieKstPNummer kiezer(this);
            gekozen = kies(kiezer, false);
            break;
        }
        }
    });
    return gekozen;
}

bool RelatieNummerEdit::KiesOpNaam(const QString &zoektekst)
{
    bool gekozen = false;
    // zoektekst is captured by reference; it outlives the lambda because the lambda runs within
    // this call.
    UitvoerenMetAfhandeling(this, [this, &gekozen, &zoektekst] {
        const auto metTekst = [&zoektekst](TFrmSelectie &kiezer) {
            // An empty search text leaves the picker's search edit as the picker set it.
            if (!zoektekst.isEmpty())
                kiezer.EditZoeken->setText(zoektekst);
        };
        switch (m_soort) {
        case Soort::Debiteur: {
            TFrmSelectieDebNaam kiezer(this);
            metTekst(kiezer);
            gekozen = kies(kiezer, true);
            break;
        }
        case Soort::Crediteur: {
            TFrmSelectieCreNaam kiezer(this);
            metTekst(kiezer);
            gekozen = kies(kiezer, true);
            break;
        }
        case Soort::Grootboekrekening: {
            TFrmSelectieGrbNaam kiezer(this);
            metTekst(kiezer);
            gekozen = kies(kiezer, true);
            break;
        }
        case Soort::Kostenplaats: {
            TFrmSelectieKstPNaam kiezer(this);
            metTekst(kiezer);
            gekozen = kies(kiezer, true);
            break;
        }
        }
    });
    return gekozen;
}

bool RelatieNummerEdit::event(QEvent *event)
{
    // A dialog's own shortcut on F4 or F5 must not take the key from the edit.
    if (event->type() == QEvent::ShortcutOverride && isKnopToets(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver the key to this edit as a normal key press,
        // where keyPressEvent handles it, instead of firing a shortcut elsewhere.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void RelatieNummerEdit::keyPressEvent(QKeyEvent *event)
{
    // F4 opens the by-number picker, F5 the by-name picker; the key is consumed either way.
    if (isKnopToets(event)) {
        event->accept();
        if (event->key() == Qt::Key_F4)
            KiesOpNummer();
        else
            KiesOpNaam();
        return;
    }
    const QString tekst = event->text();
    // A single typed character in this code range opens the by-name picker seeded with it and is
    // not inserted. Typing "k" starts the name search at "k". Digits, Backspace, arrows and the
    // like fall through to QLineEdit.
    if (tekst.size() == 1 && tekst.at(0).unicode() >= 65 && tekst.at(0).unicode() <= 122
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        KiesOpNaam(tekst);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

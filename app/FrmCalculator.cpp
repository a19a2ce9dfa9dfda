/*
 * Implements a pocket-calculator dialog: a read-only display and a grid of buttons that all feed
 * single characters to toets. keyPressEvent maps the keyboard onto the same entry point. State
 * lives in three members: the accumulated value, the pending operator and a flag saying the next
 * digit starts a new number. An operator or '=' hands the pending operation to rekenUit, which
 * applies it to the stored value and the display, then stores and shows the result. So chained
 * operations run strictly left to right.
 */
#include "app/FrmCalculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>

TFrmCalculator::TFrmCalculator(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calculator"));
    auto *rooster = new QGridLayout(this);
    Display = new QLineEdit(QStringLiteral("0"), this);
    Display->setReadOnly(true);
    Display->setAlignment(Qt::AlignRight);
    QFont f = Display->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    Display->setFont(f);
    rooster->addWidget(Display, 0, 0, 1, 4);
    // An empty string leaves its grid cell without a button; the first character of each label is
    // what toets receives.
    const char *knoppen[5][4] = {{"C", "", "", "/"}, {"7", "8", "9", "*"}, {"4", "5", "6", "-"},
                                 {"1", "2", "3", "+"}, {"0", ",", "=", ""}};
    for (int r = 0; r < 5; ++r) {
        for (int k = 0; k < 4; ++k) {
            const QString tekst = QString::fromLatin1(knoppen[r][k]);
            if (tekst.isEmpty())
                continue;
            auto *b = new QPushButton(tekst, this);
            // No auto-default and no focus, so Enter is not taken by a button and reaches
            // keyPressEvent as '='.
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            rooster->addWidget(b, r + 1, k);
            connect(b, &QPushButton::clicked, this, [this, tekst] { toets(tekst.at(0)); });
        }
    }
}

void TFrmCalculator::toon(double waarde)
{
    // NaN from a division by zero, or an infinity from overflow, shows as "Fout".
    if (!std::isfinite(waarde)) {
        Display->setText(QStringLiteral("Fout"));
        return;
    }
    // Up to 15 significant digits in Dutch format: 1234.5 becomes "1.234,5", and removing the
    // group dots leaves "1234,5", which rekenUit can read back.
    QString t = QLocale(QLocale::Dutch, QLocale::Netherlands).toString(waarde, 'g', 15);
    t.remove(u'.');
    Display->setText(t);
}

void TFrmCalculator::rekenUit()
{
    // A display that does not parse, such as "Fout", gives 0.
    const double huidig = QLocale(QLocale::Dutch, QLocale::Netherlands).toDouble(Display->text());
    double uitkomst = huidig;
    // Worked: for 12 + 3 * 2 =, the '+' stores 12, the '*' computes 12+3=15, and the '=' computes
    // 15*2=30. Dividing by a displayed 0 chooses NaN, which toon shows as "Fout".
    if (m_bewerking == u'+')
        uitkomst = m_opgeslagen + huidig;
    else if (m_bewerking == u'-')
        uitkomst = m_opgeslagen - huidig;
    else if (m_bewerking == u'*')
        uitkomst = m_opgeslagen * huidig;
    else if (m_bewerking == u'/')
        uitkomst = huidig == 0 ? std::nan("") : m_opgeslagen / huidig;
    m_opgeslagen = uitkomst;
    toon(uitkomst);
}

void TFrmCalculator::toets(QChar teken)
{
    if (teken.isDigit() || teken == u',') {
        // The first digit after an operator or '=', or typed over "0" or "Fout", replaces the
        // display, and a comma there starts "0,". Otherwise the key is appended, except a second
        // comma in the same number, which is ignored.
        if (m_nieuwGetal || Display->text() == QLatin1String("0") || Display->text() == QLatin1String("Fout"))
            Display->setText(teken == u',' ? QStringLiteral("0,") : QString(teken));
        else if (teken != u',' || !Display->text().contains(u','))
            Display->setText(Display->text() + teken);
        m_nieuwGetal = false;
    } else if (teken == u'C') {
        m_opgeslagen = 0;
        m_bewerking = QChar();
        m_nieuwGetal = true;
        Display->setText(QStringLiteral("0"));
    } else if (teken == u'=') {
        // '=' evaluates and then clears the pending operator, so a following operator takes the
        // shown result as its stored value.
        rekenUit();
        m_bewerking = QChar();
        m_nieuwGetal = true;
    } else {
        // Operators pressed in a row only swap the pending one, because the flag is still set and
        // an operator is pending. With no operator pending, the displayed number is taken over as
        // the stored value.
        if (!m_nieuwGetal || m_bewerking.isNull())
            rekenUit();
        m_bewerking = teken;
        m_nieuwGetal = true;
    }
}

void TFrmCalculator::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        toets(u'=');
        return;
    }
    // Delete and Backspace both clear everything; no single digit is erased.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        toets(u'C');
        return;
    }
    // Only one-character texts from this set count. A '.' from the keypad is taken as the decimal
    // comma.
    if (t.size() == 1 && QStringLiteral("0123456789,.+-*/=").contains(t.at(0))) {
        toets(t.at(0) == u'.' ? QChar(u',') : t.at(0));
        return;
    }
    // Any other key goes to QDialog, where for example Escape closes the calculator.
    QDialog::keyPressEvent(event);
}

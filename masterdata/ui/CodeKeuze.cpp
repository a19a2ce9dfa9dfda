/*
 * Keeps a combo box in step with a stored code: each entry carries its code as item data, and
 * m_code remembers the code last set or chosen, so code() still answers a code that has no entry.
 */
#include "masterdata/ui/CodeKeuze.h"

#include <QAbstractItemView>

CodeKeuze::CodeKeuze(QWidget *parent) : QComboBox(parent)
{
    // Long texts do not widen the form; the open list shows them whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(18);
    connect(this, &QComboBox::activated, this, [this](int i) { m_code = itemData(i).toString(); });
}

CodeKeuze::CodeKeuze(const QList<Keuze> &keuzes, QWidget *parent) : CodeKeuze(parent)
{
    setKeuzes(keuzes);
}

void CodeKeuze::setKeuzes(const QList<Keuze> &keuzes)
{
    // The code is kept before clear(), so refilling the list selects the same entry again.
    const QString huidig = m_code;
    clear();
    for (const Keuze &k : keuzes)
        addItem(k.tekst, k.code);
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    setCode(huidig);
}

QString CodeKeuze::code() const
{
    // With no entry selected (index -1), the code last set comes back unchanged.
    return currentIndex() >= 0 ? itemData(currentIndex()).toString() : m_code;
}

void CodeKeuze::setCode(const QString &code)
{
    m_code = code;
    // A stored "05" or " 5" is the code 5.
    int i = findData(code);
    if (i < 0) {
        bool getal = false;
        const qint64 n = code.trimmed().toLongLong(&getal);
        if (getal)
            i = findData(QString::number(n));
    }
    setCurrentIndex(i);
}

/*
 * Fills a combo box with every depreciation group as "<number> <name>", the number as item data,
 * in number order. It starts with nothing chosen, so the placeholder shows the empty number, and
 * nummer falls back to that number.
 */
#include "vat_assets_closing/ui/AfschrijvingGroepKeuze.h"

#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"

#include <QAbstractItemView>
#include <QSqlQuery>

AfschrijvingGroepKeuze::AfschrijvingGroepKeuze(qint64 leeg, QWidget *parent) : QComboBox(parent), m_leeg(leeg)
{
    setPlaceholderText(QString::number(leeg));
    setMinimumWidth(110);
    view()->setMinimumWidth(300);
    QSqlQuery q = Boekhouding().voerUit(
        QStringLiteral("SELECT Afschrijvingsgroep, Naam FROM AfschrijvingGroepen ORDER BY Afschrijvingsgroep"));
    while (q.next())
        addItem(QStringLiteral("%1 %2").arg(q.value(0).toLongLong()).arg(q.value(1).toString()), q.value(0).toLongLong());
    // Index -1 shows the placeholder and makes nummer return m_leeg.
    setCurrentIndex(-1);
}

qint64 AfschrijvingGroepKeuze::nummer() const
{
    return currentIndex() >= 0 ? currentData().toLongLong() : m_leeg;
}

bool AfschrijvingGroepKeuze::kies(qint64 groep)
{
    // findData gives -1 for a missing group, which also clears any earlier choice.
    setCurrentIndex(findData(groep));
    return currentIndex() >= 0;
}

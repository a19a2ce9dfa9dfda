/*
 * Keeps the invoicing control table as a one-record table on the bookkeeping connection and checks
 * each record before it is posted. The constructor binds the table and hooks TableFCtrBeforePost
 * into voorPost, so every post of this table runs the checks first. The checks collect their
 * messages into one text; a non-empty text is shown and the post is refused.
 */
#include "data/StandFac.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"

TStandFac::TStandFac() : TableFCtr(BoekhoudingTabelDef("FactuurControlebestand"))
{
    TableFCtr.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    TableFCtr.setEenRecord(true);
    // The lambda captures this, so the hook may only run while this object exists; its boolean
    // result is what decides whether the post goes ahead.
    TableFCtr.voorPost = [this](Tabel &t) { return TableFCtrBeforePost(t); };
}

bool TStandFac::TableFCtrBeforePost(Tabel &t)
{
    // Each failing check appends its own message ending in "; ", so one post can report several
    // problems at once: a negative Ordernummer together with negative Vrachtkosten gives both
    // texts in a single message.
    QString f;
    const QDate begin = t.datum(QStringLiteral("Begindatum"));
    const QDate einde = t.datum(QStringLiteral("Einddatum"));
    // An empty date counts as the earliest date, as the zero date did.
    if ((einde.isValid() ? einde.toJulianDay() : LLONG_MIN) < (begin.isValid() ? begin.toJulianDay() : LLONG_MIN))
        f += QStringLiteral("Begindatum ligt na einddatum; ");
    if (t.geheel(QStringLiteral("Factuurnummer")) < 0)
        f += QStringLiteral("Factuurnummer niet correct; ");
    if (t.geheel(QStringLiteral("Ordernummer")) < 0)
        f += QStringLiteral("Ordernummer niet correct; ");
    if (t.bedrag(QStringLiteral("MinimumFactuurbedrag")).isNegative())
        f += QStringLiteral("Minimum-factuurbedrag moet groter of gelijk aan nul zijn; ");
    // Six fields, Betalingstermijn0 through Betalingstermijn5, are checked; the break keeps the
    // message to one copy however many of them are negative.
    for (int i = 0; i <= 5; ++i) {
        if (t.geheel(QStringLiteral("Betalingstermijn%1").arg(i)) < 0) {
            f += QStringLiteral("Betalingstermijn moet groter of gelijk aan nul zijn; ");
            break;
        }
    }
    if (t.bedrag(QStringLiteral("Orderkosten")).isNegative())
        f += QStringLiteral("Orderkosten moet groter of gelijk aan nul zijn; ");
    if (t.bedrag(QStringLiteral("Vrachtkosten")).isNegative())
        f += QStringLiteral("Vrachtkosten moet groter of gelijk aan nul zijn; ");
    if (t.geheel(QStringLiteral("AantalPakbonnen")) < 0 || t.geheel(QStringLiteral("AantalOrderbevestigingen")) < 0
        || t.geheel(QStringLiteral("AantalFacturen")) < 0)
        f += QStringLiteral("Aantal moet groter of gelijk aan nul zijn; ");
    // Only an empty message lets the post through; otherwise ToonMelding shows all collected texts
    // and false refuses the post.
    if (f.isEmpty())
        return true;
    ToonMelding(f);
    return false;
}

/*
 * Tells whether a ledger or cost-centre record still holds any amount, and runs the eleven-test on
 * a typed bank account number after reading it as a number.
 */
#include "masterdata/VasteGegevens.h"

#include "common/StandFnk.h"
#include "platform/db/Dataset.h"

bool SaldiInRecentePerioden(const Dataset &record)
{
    if (!record.bedrag(QStringLiteral("Beginbalans")).isZero() || !record.bedrag(QStringLiteral("Saldo61")).isZero())
        return true;
    for (int p = 1; p <= 14; ++p) {
        // Period p becomes two digits, so period 3 reads Debet03 and Credit03.
        const QString nn = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
        if (!record.bedrag(QStringLiteral("Debet") + nn).isZero() || !record.bedrag(QStringLiteral("Credit") + nn).isZero())
            return true;
    }
    return false;
}

bool RekeningnummerTekstGeldig(const QString &tekst)
{
    return ElfproefRekening(VeiligStrToFloat(tekst));
}

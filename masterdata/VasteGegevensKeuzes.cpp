/*
 * Builds the VAT-code and payment-term choice lists, with texts read from the bookkeeping's
 * control record and from the invoicing control record. Both fall back when their table is closed
 * or empty: a rate then shows as 0, and a term shows no days.
 */
#include "masterdata/VasteGegevensKeuzes.h"

#include "common/StandFormaat.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/CsvBestand.h"

namespace {

// Rate n (1 to 5) is read as PercentageBTW0n; 0 when there is no control record to read.
double percentage(int n)
{
    Tabel &ctr = StandJet().TableACtr;
    if (!ctr.isOpen() || ctr.isLeeg())
        return 0;
    return ctr.reeel(QStringLiteral("PercentageBTW%1").arg(n, 2, 10, QLatin1Char('0')));
}

QString soortTekst(int code)
{
    return code <= 5 ? QStringLiteral("Afdracht ") : QStringLiteral("Voordruk ");
}

} // namespace

QList<Keuze> BtwKodeKeuzes(bool met9899)
{
    QList<Keuze> k{{QStringLiteral("0"), QStringLiteral("Niet aangestuurd")}};
    for (int code = 1; code <= 10; ++code) {
        // Codes 6 to 10 reuse rates 1 to 5, so code 7 shows PercentageBTW02 as Voordruk.
        const int tarief = code <= 5 ? code : code - 5;
        k.append({QString::number(code),
                  QString::number(code) + QStringLiteral(": ") + soortTekst(code) + FormatN(6, 2, percentage(tarief)) + u'%'});
    }
    if (met9899) {
        k.append({QStringLiteral("98"), QStringLiteral("98: BTW-Bedrag invullen")});
        k.append({QStringLiteral("99"), QStringLiteral("99: BTW-Kode invullen")});
    }
    return k;
}

QString BtwRekeningTekst(int code)
{
    const int tarief = code <= 5 ? code : code - 5;
    // The rate goes through AlgemeenGetal here, not through the fixed FormatN(6, 2) of the choice
    // list.
    return QString::number(code) + QStringLiteral(": ") + soortTekst(code) + AlgemeenGetal(percentage(tarief)) + u'%';
}

QList<Keuze> BetalingstermijnKeuzes()
{
    Tabel &fac = StandFac().TableFCtr;
    const bool gevuld = fac.isOpen() && !fac.isLeeg();
    QList<Keuze> k;
    for (int n = 0; n <= 5; ++n) {
        // Term n is read without padding, as Betalingstermijn2 for n 2.
        const QString dagen = gevuld ? fac.tekst(QStringLiteral("Betalingstermijn%1").arg(n)) : QString();
        k.append({QString::number(n), QString::number(n) + QStringLiteral(": ") + dagen + QStringLiteral(" dagen")});
    }
    return k;
}

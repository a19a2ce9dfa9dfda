#include "masterdata/VasteGegevens.h"

#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Dataset.h"

#include <QSqlQuery>

bool SaldiInRecentePerioden(const Dataset &record)
{
    if (!record.bedrag(QStringLiteral("Beginbalans")).isZero() || !record.bedrag(QStringLiteral("Saldo61")).isZero())
        return true;
    for (int p = 1; p <= 14; ++p) {
        const QString nn = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
        if (!record.bedrag(QStringLiteral("Debet") + nn).isZero() || !record.bedrag(QStringLiteral("Credit") + nn).isZero())
            return true;
    }
    return false;
}

bool SubtotaalMaskerGeldig(const QString &masker)
{
    if (masker.size() != 6)
        return false;
    for (QChar c : masker) {
        if (!((c >= u'0' && c <= u'9') || c == u'X'))
            return false;
    }
    return true;
}

bool RekeningnummerTekstGeldig(const QString &tekst)
{
    return ElfproefRekening(VeiligStrToFloat(tekst));
}

std::array<double, 5> BTWPercentages()
{
    std::array<double, 5> p{};
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(
        QStringLiteral("SELECT PercentageBTW01, PercentageBTW02, PercentageBTW03, PercentageBTW04, PercentageBTW05 "
                       "FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        for (int i = 0; i < 5; ++i)
            p[size_t(i)] = q.value(i).toDouble();
    }
    return p;
}

QString BTWKodeTekst(int kode, const std::array<double, 5> &percentages)
{
    if (kode == 0)
        return QStringLiteral("Niet aangestuurd");
    if (kode >= 1 && kode <= 10) {
        const QString soort = kode <= 5 ? QStringLiteral(": Afdracht ") : QStringLiteral(": Voordruk ");
        const double pct = percentages[size_t((kode - 1) % 5)];
        return QString::number(kode) + soort + FormatN(6, 2, pct) + QStringLiteral("%");
    }
    if (kode == 98)
        return QStringLiteral("98: BTW-Bedrag invullen");
    if (kode == 99)
        return QStringLiteral("99: BTW-Kode invullen");
    return QString();
}

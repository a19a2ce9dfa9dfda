#pragma once
// Fixtures of the VAT and fixed-asset tests: the year 2024 in twelve months (2023 is
// history year 61, 2022 year 62 and so on down to 2018 as 66), the VAT settings
// (21 % high as code 1, 9 % low as code 2) and the ledger balances written straight
// into the period columns.

#include "journal/VerwerkingOpzet.h"

#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"

#include <QProcess>

namespace btwopzet {

using namespace opzet;

// An account with a box code and its balance per period: positive debit, negative credit.
inline void boxrekening(TestBoekhouding &fx, qint64 nummer, const QString &code,
                        const QList<std::pair<int, const char *>> &saldi = {})
{
    QVariantMap w{{QStringLiteral("Nummer"), nummer},
                  {QStringLiteral("Naam"), QStringLiteral("R%1").arg(nummer)},
                  {QStringLiteral("BTWVraag"), code}};
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), w);
    for (const auto &[periode, bedrag] : saldi) {
        const Currency b = eur(bedrag);
        const QString kolom = periode >= 61 ? QStringLiteral("Saldo%1").arg(periode)
                              : b.isNegative() ? QStringLiteral("Credit%1").arg(periode, 2, 10, QLatin1Char('0'))
                                               : QStringLiteral("Debet%1").arg(periode, 2, 10, QLatin1Char('0'));
        const Currency waarde = periode >= 61 ? b : b.abs();
        fx.db().voerUit(QStringLiteral("UPDATE Grootboekrekeningen SET \"%1\" = COALESCE(\"%1\", 0) + ? WHERE Nummer = ?").arg(kolom),
                        {waarde.toVariant(), nummer});
    }
}

inline void btwInstellingen(TestBoekhouding &fx, const QString &soort)
{
    kalender2024(fx);
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET BTWSoortAangifte = ?, BTWKodeHoog = 1, BTWKodeLaag = 2, "
                                   "PercentageBTW01 = 21, PercentageBTW02 = 9, BTWPeriodeVerwerkt = 0, "
                                   "Administratienummer = 17, Licentienaam = 'Bakkerij De Korenschoof', "
                                   "Licentieadres = 'Dorpsstraat 12', Licentiepostcode = '8471 AB', Licentieplaats = 'Wolvega', "
                                   "BTWNummer = 'NL123456782B01', ValutaSoort = 'EUR'"),
                    {soort});
    TabellenVernieuwen();
}

// A print handed to the preview: the model kept for the test.
struct Afdruk {
    PaginaModel model;
    int keer = 0;
    std::function<void(const PaginaModel &, RapportInstellingen &)> functie()
    {
        return [this](const PaginaModel &m, RapportInstellingen &) {
            model = m;
            ++keer;
        };
    }
};

// The exit code of an outside program (-1 when it does not start), its output in `uit`.
inline int Programma(const QString &naam, const QStringList &argumenten, QString *uit = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(naam, argumenten);
    if (!p.waitForFinished(30000))
        return -1;
    if (uit)
        *uit = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace btwopzet

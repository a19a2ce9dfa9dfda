/*
 * Fills the combo boxes of the period tabs from a table's Nummer and Naam, filters the period
 * picker's lines to a range, and reads the chosen period back from the picker. The period of a
 * line is taken from its first two characters, both when filtering and when reading a choice.
 */
#include "vat_assets_closing/ui/AfsluitingKeuzes.h"

#include "common/PeriodeKalender.h"
#include "common/StandFnk.h"
#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"

#include <QComboBox>
#include <QSqlQuery>

namespace {

void vul(QComboBox *combo, const QString &tabel)
{
    // The table name comes from the two callers below.
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT Nummer, Naam FROM %1 ORDER BY Nummer").arg(tabel));
    while (q.next())
        combo->addItem(QStringLiteral("%1 %2").arg(q.value(0).toLongLong()).arg(q.value(1).toString()),
                       QVariant::fromValue<qlonglong>(q.value(0).toLongLong()));
}

} // namespace

void DagboekenVullen(QComboBox *combo)
{
    vul(combo, QStringLiteral("Dagboeken"));
}

void KostenplaatsenVullen(QComboBox *combo)
{
    // "<Leeg>" stays first at index 0 with value 0, ahead of every cost centre.
    combo->addItem(QStringLiteral("<Leeg>"), QVariant::fromValue<qlonglong>(0));
    vul(combo, QStringLiteral("Kostenplaatsen"));
}

QStringList PeriodeRegels(int van, int tm)
{
    QStringList r;
    for (const QString &regel : VulPeriodeLijst(LeesPeriodeKalender())) {
        // For "61: 01-01-2023 t/m 31-12-2023" this gives 61; the line is kept when 61 lies in
        // van..tm.
        const int p = VeiligStrToInt(regel.left(2));
        if (p >= van && p <= tm)
            r << regel;
    }
    return r;
}

std::optional<int> KiesUit(TFrmLookup *picker)
{
    // A null picker, a cancelled dialog or a choice shorter than two characters all give nullopt.
    if (!picker || picker->exec() != QDialog::Accepted || picker->Keuze.size() < 2)
        return std::nullopt;
    return VeiligStrToInt(picker->Keuze.left(2));
}

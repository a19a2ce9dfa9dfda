#include "data/BoekhoudingSchema.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QFileInfo>
#include <QUuid>

const std::vector<TabelDef> &BoekhoudingTabellen()
{
    static const std::vector<TabelDef> tabellen = {
        {QStringLiteral("Systeem"), {kol::kort(QStringLiteral("VersienummerDatabase"))}, {}, {}},
    };
    return tabellen;
}

const TabelDef *BoekhoudingTabel(const QString &naam)
{
    for (const TabelDef &t : BoekhoudingTabellen()) {
        if (t.naam.compare(naam, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

void MaakLegeBoekhouding(const QString &bestand)
{
    if (QFileInfo::exists(bestand))
        throw EDAOError(QStringLiteral("Bestand %1 bestaat al").arg(bestand));
    Verbinding v(QStringLiteral("nieuw-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    v.open(bestand, true);
    Transactie t(v);
    for (const TabelDef &tabel : BoekhoudingTabellen()) {
        v.voerUit(MaakTabelSql(tabel));
        for (const QString &sql : MaakIndexSql(tabel))
            v.voerUit(sql);
    }
    v.voerUit(QStringLiteral("INSERT INTO Systeem (VersienummerDatabase) VALUES (?)"), {VersienummerDatabase});
    t.commit();
}

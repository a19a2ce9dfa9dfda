/*
 * Opens the cost-centre lookup by name or by number, prefilled with the search text if there is
 * any. Returns the chosen row's Nummer; a cancel or an empty result gives nothing.
 */
#include "journal/ui/TbsVwkKspJnp.h"

#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/ui/FrmSelecties.h"

#include <QLineEdit>
#include <memory>

std::optional<qint64> KostenplaatsKiezen(QWidget *ouder, bool opNaam, const QString &zoektekst)
{
    std::unique_ptr<TFrmSelectieOpzoeken> kies;
    if (opNaam)
        kies = std::make_unique<TFrmSelectieKstPNaam>(ouder);
    else
        kies = std::make_unique<TFrmSelectieKstPNummer>(ouder);
    if (!zoektekst.isEmpty())
        kies->EditZoeken->setText(zoektekst);
    if (kies->exec() != QDialog::Accepted || kies->query().isLeeg())
        return std::nullopt;
    return kies->query().geheel(QStringLiteral("Nummer"));
}

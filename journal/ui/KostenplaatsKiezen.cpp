#include "journal/ui/TbsVwkKspJnp.h"

std::optional<qint64> KostenplaatsKiezen(QWidget *ouder, bool opNaam, const QString &zoektekst)
{
    // The cost-centre pickers are not part of this build yet.
    (void)ouder;
    (void)opNaam;
    (void)zoektekst;
    return std::nullopt;
}

/*
 * Keeps one handler for the whole program in a function-local static, and
 * InstalleerUitzonderingAfhandelaar swaps it. MeldUitzondering drops an EAbort and passes anything
 * else to that handler when one is set. Without one, it shows the exception's own melding() or its
 * what() text.
 */
#include "platform/widgets/UitzonderingMelden.h"

#include "platform/db/Fouten.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <utility>

namespace {

UitzonderingAfhandelaar &huidige()
{
    static UitzonderingAfhandelaar afhandelaar;
    return afhandelaar;
}

} // namespace

UitzonderingAfhandelaar InstalleerUitzonderingAfhandelaar(UitzonderingAfhandelaar afhandelaar)
{
    return std::exchange(huidige(), std::move(afhandelaar));
}

void MeldUitzondering(QObject *afzender, const std::exception &fout)
{
    if (dynamic_cast<const EAbort *>(&fout))
        return;
    if (const UitzonderingAfhandelaar &afhandelaar = huidige()) {
        afhandelaar(afzender, fout);
        return;
    }
    if (const auto *eigen = dynamic_cast<const Exception *>(&fout))
        ToonFoutmelding(eigen->melding());
    else
        ToonFoutmelding(QString::fromUtf8(fout.what()));
}

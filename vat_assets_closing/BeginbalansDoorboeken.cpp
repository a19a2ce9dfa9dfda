/*
 * Rebuilds every account's opening balance from history year 61 in one transaction, after a
 * question and a check that the capital account exists.
 */
#include "vat_assets_closing/BeginbalansDoorboeken.h"

#include "common/StandFnk.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Verbinding.h"
#include "vat_assets_closing/Afsluitingsrun.h"

BeginbalansDoorboeken::Uitkomst BeginbalansDoorboeken::start(Voortgang *voortgang)
{
    if (!VraagJaNee(QStringLiteral("Weet u zeker dat u de beginbalans wilt doorboeken ?")))
        return Uitkomst::Gestopt;
    if (!StamrekeningenAanwezig({QStringLiteral("GrootboekKapitaal")}))
        return Uitkomst::Geweigerd;
    SchrijfLogboek(QStringLiteral("Doorboeken beginbalans"));
    Stappen status(voortgang, 1);
    try {
        Transactie transactie(Boekhouding());
        status(QStringLiteral("Afsluiten grootboek"));
        // Balance-sheet accounts take Saldo61 and all others 0. The capital step then sums these
        // new balances, so both must run in this order inside the transaction.
        Boekhouding().voerUit(QStringLiteral(
            "UPDATE Grootboekrekeningen SET Beginbalans = CASE WHEN RekeningSoort = 'B' THEN COALESCE(Saldo61, 0) ELSE 0 END"));
        BeginbalansSluitenOpKapitaal();
        transactie.commit();
    } catch (const std::exception &fout) {
        AfsluitingAfgebroken(QStringLiteral("Doorboeken beginbalans"), fout, voortgang);
        return Uitkomst::Afgebroken;
    }
    AfsluitingCursorsVernieuwen();
    status.klaar(QStringLiteral("Doorboeken beginbalans is gereed"));
    return Uitkomst::Doorgeboekt;
}

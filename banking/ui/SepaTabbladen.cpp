/*
 * Registers in one call what the SEPA part offers elsewhere: the input tab class by name, a modal
 * debtor mandate dialog, the mandate writer, and the journal-entry hook that opens the ClieOp
 * import screen for a journal tab.
 */
#include "banking/ui/SepaTabbladen.h"

#include "banking/DataDebiteurenMandaten.h"
#include "banking/ui/FrmBekClieOp.h"
#include "banking/ui/FrmOnderhoudDebiteurMandaten.h"
#include "banking/ui/TbsClpInvoer.h"
#include "common/ui/DialoogFabriek.h"
#include "common/ui/TabbladFabriek.h"
#include "journal/ui/TbsMutInvMut.h"
#include "masterdata/MandatenAanmaken.h"
#include "platform/db/Tabel.h"

void RegistreerSepaTabbladen()
{
    Registreer<TTbsClpInvoer>(QStringLiteral("TTbsClpInvoer"));
    RegistreerDialoog(QStringLiteral("TFrmOnderhoudDebiteurMandaten"), [](QWidget *ouder) {
        TFrmOnderhoudDebiteurMandaten dlg(ouder);
        dlg.exec();
    });
    // The writer takes the debtor number from the "Nummer" field of the current row of the debtor
    // table it is given, together with the signing date.
    RegistreerMandaatToevoegen([](Tabel &debiteuren, const QDate &datumHandtekening) {
        return DataDebiteurenMandaten().MandaatToevoegen(debiteuren.geheel(QStringLiteral("Nummer")), datumHandtekening);
    });
    InvoerTabbladKoppelingen().ClieOpInlezen = [](TTbsMutInvMut &tab) { ClieOpInlezenScherm(tab); };
}

/*
 * Registers the bank-statement tab sheets and fills journal entry's hooks for the statement
 * take-over, the recognising of unknown lines and the marking of counter accounts. Both hooks work
 * on the journal tab's open batch and keep its grid disabled while lines change, refreshing it
 * afterwards. The statement database is opened only after its version gate passes.
 */
#include "banking/ui/BankafschriftTabbladen.h"

#include "banking/AfschriftRegelHerkenning.h"
#include "banking/BankafschriftenOvername.h"
#include "banking/DataBankafschriften.h"
#include "banking/DataConversieIBAN.h"
#include "banking/ui/FrmActieBankafschriftenSelecteren.h"
#include "banking/ui/FrmUitvoerenConversieBankafschriftenDatabase.h"
#include "banking/ui/TbsDivConvIBAN.h"
#include "banking/ui/TbsMutBankafschriften.h"
#include "common/ui/TabbladFabriek.h"
#include "journal/JournaalBatch.h"
#include "journal/ui/InvoerRaster.h"
#include "journal/ui/TbsMutInvMut.h"

#include <QApplication>
#include <QCursor>

namespace {

// The grid is disabled while lines are appended or changed, and shows them after.
class RasterBezig {
public:
    explicit RasterBezig(TTbsMutInvMut &tab) : m_tab(tab) { m_tab.DBGridJrn->setEnabled(false); }
    // The destructor re-enables the grid and refreshes the tab even when the work in between
    // throws.
    ~RasterBezig()
    {
        m_tab.DBGridJrn->setEnabled(true);
        m_tab.QueryJrnAfterScroll();
    }
    RasterBezig(const RasterBezig &) = delete;
    RasterBezig &operator=(const RasterBezig &) = delete;

private:
    TTbsMutInvMut &m_tab;
};

void afschriftenInlezen(TTbsMutInvMut &tab)
{
    JournaalBatch &batch = tab.QueryJrn();
    // Without an open batch or a statement data module there is nothing to take over.
    if (!batch.isOpen() || !DataBankafschriftenBestaat())
        return;
    // The line waiting in the editor is not part of the balance the statements follow on.
    if (batch.regels().staat() == Dataset::Staat::Toevoegen && !batch.getypt())
        batch.annuleren();
    BankafschriftenOvername overname(batch, DataBankafschriften());
    QList<BeschikbaarAfschrift> afschriften = overname.AfschriftenBepalen();
    if (afschriften.isEmpty())
        return;
    // The dialog gets the list by reference and sets Geselecteerd in it; AfschriftenInlezen then
    // reads that same list, so the choice must come first.
    TFrmActieBankafschriftenSelecteren keuze(afschriften, overname.DagboekSaldo(), overname.dagboek().KodeBank,
                                             overname.dagboek().AfschriftenBoekingsdatum, &tab);
    if (keuze.exec() != QDialog::Accepted)
        return;
    // The grid is held only once the choice is accepted.
    RasterBezig bezig(tab);
    overname.AfschriftenInlezen(afschriften);
}

void onbekendeRegelsHerkennen(TTbsMutInvMut &tab)
{
    RasterBezig bezig(tab);
    // The cursor struct is declared after bezig, so it is destroyed first: the cursor comes back
    // before the grid is re-enabled and refreshed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // Recognising also runs without statement data; it then gets a null pointer.
    OnbekendeRegelsHerkennen(tab.QueryJrn(), DataBankafschriftenBestaat() ? &DataBankafschriften() : nullptr);
}

} // namespace

void RegistreerBankafschriftTabbladen()
{
    Registreer<TTbsMutBankafschriften>(QStringLiteral("TTbsMutBankafschriften"));
    RegistreerTabblad(QStringLiteral("TTbsDivConvIBAN"), [](QWidget *ouder) -> TTabSheetForm * {
        auto *tab = new TTbsDivConvIBAN(ouder);
        // The step button is set up before the factory hands the tab over.
        tab->StapKnopInstellen();
        return tab;
    });
    InvoerKoppelingen &k = InvoerTabbladKoppelingen();
    k.AfschriftenInlezen = afschriftenInlezen;
    k.OnbekendeRegelsHerkennen = onbekendeRegelsHerkennen;
    ZetRekeningnummerMarkering(
        [](qint64 rekeningnummer) { return DataBankafschriftenBestaat() && DataBankafschriften().Markeren(rekeningnummer); });
}

bool BankafschriftenOpenen(const QString &bestand)
{
    // When the gate fails nothing is created and the start-up gets false.
    if (!BankafschriftenVersieControlerenMetDialoog(bestand))
        return false;
    // The data module is created before the connection is opened on it.
    DataBankafschriftenAanmaken();
    return DataBankafschriften().OpenBankafschriften(bestand);
}

void BankafschriftenSluiten()
{
    if (DataBankafschriftenBestaat())
        DataBankafschriften().SluitBankafschriften();
}

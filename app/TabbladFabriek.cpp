/*
 * Runs the registration function of each subsystem's tab sheets one after another, so the shared
 * tab factory knows every sheet. main calls it once, after the data and start-up modules are made
 * and before the login.
 */
#include "app/TabbladFabriek.h"

#include "banking/ui/BankafschriftTabbladen.h"
#include "exchange/ui/ExportTabbladen.h"
#include "exchange/ui/KopierenTabbladen.h"
#include "exchange/ui/ImportTabbladen.h"
#include "banking/ui/SepaTabbladen.h"
#include "exchange/ui/OnderhoudTabbladen.h"
#include "journal/ui/InvoerTabbladen.h"
#include "journal/ui/JournaalTabbladen.h"
#include "masterdata/ui/RelatieTabbladen.h"
#include "masterdata/ui/StamgegevensTabbladen.h"
#include "masterdata/ui/SysteemTabbladen.h"
#include "reports/ui/GrootboekOverzichtTabbladen.h"
#include "vat_assets_closing/ui/AfsluitingTabbladen.h"
#include "vat_assets_closing/ui/BtwActivaTabbladen.h"
#include "reports/ui/RelatieOverzichtTabbladen.h"

// A new subsystem needs its header included above and its call added here; the calls register in
// the order written.
void RegistreerAlleTabbladen()
{
    // One registration function per subsystem's ui folder.
    RegistreerSysteemTabbladen();
    RegistreerRelatieTabbladen();
    RegistreerStamgegevensTabbladen();
    RegistreerJournaalTabbladen();
    RegistreerInvoerTabbladen();
    RegistreerBankafschriftTabbladen();
    RegistreerExportTabbladen();
    RegistreerKopierenTabbladen();
    RegistreerImportTabbladen();
    RegistreerGrootboekOverzichtTabbladen();
    RegistreerAfsluitingTabbladen();
    RegistreerSepaTabbladen();
    RegistreerBtwActivaTabbladen();
    RegistreerRelatieOverzichtTabbladen();
    RegistreerOnderhoudTabbladen();
}

/*
 * Registers the system export tab and three exchange dialogs under their class names. Each dialog
 * factory builds its dialog on the stack with the given parent and runs it modally, so the dialog
 * is destroyed when the call returns.
 */
#include "exchange/ui/ExportTabbladen.h"

#include "common/ui/DialoogFabriek.h"
#include "common/ui/TabbladFabriek.h"
#include "exchange/ui/FrmArchief.h"
#include "exchange/ui/FrmUitvoerenBoekhoudingenVerplaatsen.h"
#include "exchange/ui/TbsSysteemExport.h"

void RegistreerExportTabbladen()
{
    Registreer<TTbsSysteemExport>(QStringLiteral("TTbsSysteemExport"));
    RegistreerDialoog(QStringLiteral("TFrmArchiefIn"), [](QWidget *ouder) {
        TFrmArchiefIn d(ouder);
        d.exec();
    });
    RegistreerDialoog(QStringLiteral("TFrmArchiefUit"), [](QWidget *ouder) {
        TFrmArchiefUit d(ouder);
        d.exec();
    });
    RegistreerDialoog(QStringLiteral("TFrmUitvoerenBoekhoudingenVerplaatsen"), [](QWidget *ouder) {
        TFrmUitvoerenBoekhoudingenVerplaatsen d(ouder);
        d.exec();
    });
}

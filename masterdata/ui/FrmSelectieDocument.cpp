/*
 * Selection list of documents over DataDocumenten().QueryDocumentenZoeken. The list stands on the
 * first row at first, and typing a number jumps to that document. GekozenDocument answers the
 * number of the current row, or 0 when there is none.
 */
#include "masterdata/ui/FrmSelectieDocument.h"

#include "common/StandFnk.h"
#include "data/DataDocumenten.h"
#include "data/DataModules.h"

#include <QLabel>

TFrmSelectieDocument::TFrmSelectieDocument(QWidget *parent) : TFrmSelectie(parent)
{
    setWindowTitle(QStringLiteral("Selecteren document"));
    LabelZoekTekst->setText(QStringLiteral("Geef het nummer:"));
    Query &query = DataDocumenten().QueryDocumentenZoeken;
    query.first();
    setDataset(&query);
}

qint64 TFrmSelectieDocument::GekozenDocument() const
{
    const Dataset *d = dataset();
    // A missing or closed dataset, or one with no current row (rij below 0), all give 0.
    if (!d || !d->isOpen() || d->rij() < 0)
        return 0;
    return d->geheel(QStringLiteral("Documentnummer"));
}

void TFrmSelectieDocument::EditZoekenChange(const QString &tekst)
{
    if (Dataset *d = dataset(); d && d->isOpen())
        d->locate(QStringLiteral("Documentnummer"), VeiligStrToInt(tekst));
}

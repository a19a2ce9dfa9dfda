#pragma once
// What the debtor and creditor export dialogs share: a range of relation numbers
// ("0" to "999999" at first), the file name (beside the open bookkeeping), and OK
// that runs the export once; the status shows "... is gereed" or "... is
// afgebroken", and "&Annuleren" becomes "&Sluiten". The relation-number fields
// have the pickers and key handling of RelatieNummerEdit.

#include "common/ui/FrmUitvoeren.h"

class KnopEdit;
class RelatieNummerEdit;

// The file dialog of the export dialogs ("Geef de naam van het exportbestand",
// *.csv), starting at the current name; answers the chosen name or the current one.
QString KiesExportBestand(QWidget *ouder, const QString &huidig);

class TFrmUitvoerenExportRelaties : public TFrmUitvoeren {
    Q_OBJECT
public:
    RelatieNummerEdit *EditVan = nullptr;
    RelatieNummerEdit *EditTm = nullptr;
    KnopEdit *EditBestandsnaam = nullptr;

protected:
    // soort: "Debiteur" or "Crediteur"; bestand: the default file name.
    TFrmUitvoerenExportRelaties(const QString &titel, const QString &soort, const QString &bestand, QWidget *parent);
    virtual bool Exporteren(qint64 van, qint64 tm, const QString &bestand) = 0;

private:
    void ButtonOKClick();
};

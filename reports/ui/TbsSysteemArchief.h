#pragma once
// "Systeembeheer: Archief": shows a report archive (".RAF", a report that was saved to
// the archive from the preview) in the preview again, to look at or print. A file that
// is no archive, or is damaged or missing, is told and logged:
// "Archiefbestand beschadigd of niet aanwezig <bestand>".

#include "common/ui/TabSheetForm.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"

#include <functional>

class KnopEdit;
class QPushButton;

class TTbsSysteemArchief : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemArchief(QWidget *parent = nullptr);

    KnopEdit *JvComboEditArchiefbestand = nullptr;
    QPushButton *ButtonStart = nullptr;

    // The file dialog (returns the chosen file, empty when cancelled) and the preview; tests put their own in.
    std::function<QString(const QString &begin)> bestandKiezen;
    std::function<void(const PaginaModel &model, RapportInstellingen &instellingen)> toonVoorbeeld;

    void JvComboEditArchiefbestandButtonClick();
    void ButtonStartClick();
};

#pragma once
// "Systeembeheer: Rapportlayout": opens the layout editor on a report layout (".rtm"),
// by default the reminder letter "Aanmaning.rtm" of the data folder. While the data
// folder has none, the built-in letter opens as a sample; saving it makes it the
// reminders' own layout. The editor offers the reminder's sources: the invoices with
// their debtor ("DBPipelineDebAanm"), the two dates ("DBPipelineAanmVar") and the
// control record ("DBPipelineControlebestand"), and previews on the live data.
// A file that is no layout of this program, or a preview of a layout that names what
// the data do not have, is told and logged: "Layout <bestand> kon niet geopend
// worden: <why>". A name of a file that does not exist yet is said so; the editor then
// opens the reminders' layout (or the built-in letter) and saves under that name.

#include "common/ui/TabSheetForm.h"

#include <functional>

class KnopEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TFrmLayoutEditor;

class TTbsSysteemRapport : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemRapport(QWidget *parent = nullptr);

    QGroupBox *RadioGroupSoort = nullptr;   // "Soort rapport": only "Aanmaning", hidden
    KnopEdit *RzButtonEditLayout = nullptr;
    QPushButton *ButtonStart = nullptr;

    std::function<QString(const QString &begin)> bestandKiezen;
    // Shows the editor modally; tests put their own in.
    std::function<void(TFrmLayoutEditor &editor)> editorTonen;

    void RzButtonEditLayoutButtonClick();
    void ButtonStartClick();
};

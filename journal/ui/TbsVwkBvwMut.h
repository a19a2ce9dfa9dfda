#pragma once
// The processing tab ("Verwerking: Mutaties"): the one way into the posting run.
// It lists the batches with open lines, posts a chosen batch in the posting dialog
// (double click or F3), then runs the salary integration for that batch's period
// and lists again; Shift+F10 deletes the open lines of the chosen batch.

#include "common/ui/TabSheetForm.h"
#include "journal/Journaalbestanden.h"

#include <functional>

class JournaalRaster;
class QToolButton;

class TTbsVwkBvwMut : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVwkBvwMut(QWidget *parent = nullptr);

    QToolButton *SpdOpen = nullptr;
    JournaalRaster *StringGridJrn = nullptr;

    // Shows the posting dialog for the batch; true when it closed with OK (the run
    // was started, whatever its outcome). Tests put their own in its place.
    std::function<bool(QWidget *ouder, const Journaalbestand &bestand)> JournaalVerwerken;

    void SpdOpenClick();
    void StringGridJrnDblClick();
    void JournaalbestandVerwijderen();
};

// The posting dialog TFrmVwkJournaal for one batch, shown modally; true when it
// closed with OK.
bool VerwerkJournaalDialoog(QWidget *ouder, const Journaalbestand &bestand);

#pragma once
// What the overview tabs of "Be&kijken" share: the selection at the top (a range of
// accounts or cost centres, a range of periods with their dates beside it, the check
// boxes), the start button "&Opbouwen overzicht", and for the ledger grids (column
// balance, budget) the search edit, the grid and the mutation dialog of a row.
//
// Each tab builds its own lines from the normalised ranges:
//   class TTbsBekBudget : public TGrootboekRasterScherm {
//       GrootboekOverzichtRegels bereken(NummerBereik rekeningen, PeriodeBereik perioden,
//                                        const JournaalRegels *journaal) override;
//   };

#include "common/NummerBereik.h"
#include "data/StandKol.h"
#include "common/ui/TabSheetForm.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "reports/GrootboekOverzichtRegel.h"
#include "reports/OverzichtPerioden.h"
#include "reports/ui/OverzichtRaster.h"

#include <optional>

class KnopEdit;
class NummerBereikEdits;
class PeriodeBereikEdits;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The selection panel of an overview tab.
class TOverzichtScherm : public TTabSheetForm {
    Q_OBJECT
public:
    // bereikLabel: "Grootboekrekening:" or "Kostenplaats:"; hint: the period
    // pickers' own ("Selecteren periode (F4)", "Periode selecteren (F4)").
    TOverzichtScherm(const QString &bereikLabel, RelatieNummerEdit::Soort soort, const QString &hint,
                     QWidget *parent = nullptr);
    void FormClose() override;

    NummerBereikEdits *RzButtonEditBereik = nullptr;
    PeriodeBereikEdits *RzButtonEditPer = nullptr;
    QLabel *LabelPeriodeTekst = nullptr;
    QToolButton *SpdStarten = nullptr;

protected:
    // A check box in the column right of the ranges, row by row.
    QCheckBox *voegKeuzeToe(const QString &tekst, bool aan);
    struct Bereiken {
        NummerBereik nummers;
        PeriodeBereik perioden;
    };
    // Normalises both ranges (written back) and lets the screen repaint. The overview
    // shown stays, with its periods, until a new one replaces it (periodenGetoond): a
    // build that waits for another workstation, or fails, leaves it as it was.
    Bereiken bereikenNormaliseren();
    // The new overview is shown: its periods, with their dates beside the range.
    void periodenGetoond(PeriodeBereik perioden);

    QVBoxLayout *m_hoofd = nullptr;
    QHBoxLayout *m_knoppen = nullptr;
    int m_maximumperiode = 12;
    PeriodeBereik m_perioden; // of the overview shown

private:
    QGridLayout *m_boven = nullptr;
    int m_keuzes = 0;
};

// A ledger overview in a text grid with search and the account's mutations.
class TGrootboekRasterScherm : public TOverzichtScherm {
    Q_OBJECT
public:
    TGrootboekRasterScherm(const QString &hint, std::vector<OverzichtRaster::Kolom> kolommen, QWidget *parent = nullptr);

    NummerBereikEdits *RzButtonEditGrb = nullptr; // the account range
    QCheckBox *CheckBoxAlleenSaldo = nullptr;
    QCheckBox *CheckBoxSubtotalen = nullptr;
    QCheckBox *CheckBoxOnvJnl = nullptr;
    QLabel *LabelZoek = nullptr;
    KnopEdit *RzButtonEditZoekGrootboekrekening = nullptr;
    OverzichtRaster *Raster = nullptr;

    void SpdStartenClick();
    void Zoeken();

protected:
    // The lines of the overview over the periods and the account range; `journaal`:
    // the unposted lines to count in, none when they are not.
    virtual GrootboekOverzichtRegels bereken(NummerBereik rekeningen, PeriodeBereik perioden,
                                             const JournaalRegels *journaal) = 0;
    // The order of the unposted lines the tab reads ("Regelnummer" or "Periode, Dagboek, Regelnummer").
    virtual QString journaalVolgorde() const { return QStringLiteral("Regelnummer"); }
    // The mutation dialog of the current row's account, with the balance of `saldoKolom`.
    void toonMutaties(int saldoKolom);

    // What the overview shown counted in.
    bool m_journalen = false;
    std::optional<JournaalRegels> m_journaal;
};

// A start button in the middle of its own row.
QToolButton *MaakStartknop(QWidget *ouder, QVBoxLayout *hoofd, const QString &tekst);

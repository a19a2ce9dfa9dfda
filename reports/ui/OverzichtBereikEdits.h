#pragma once
// The range edits that the ledger and cost-centre overviews share.
//
// NummerBereikEdits: "van" [0] "t/m" [999999], each at most six characters, with
// the pickers by number (F4) and by name (F5) of accounts or cost centres; a letter
// typed opens the name picker on it. normaliseren() puts the range right
// (NummerBereikCorrigeren) and writes it back.
//
// PeriodeBereikEdits: "van" [0] "t/m" [Maximumperiode], each with the period
// picker (F4, the global picker of MaakPeriodeLookup); a first period picked above
// 60 (an earlier year) becomes the last period too. normaliseren() applies the
// period-range rule (PeriodeBereikNormaliseren) and writes it back.

#include "common/NummerBereik.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "reports/OverzichtPerioden.h"

#include <QWidget>

class KnopEdit;
class QGridLayout;
class QGroupBox;
class QLabel;

class NummerBereikEdits : public QWidget {
    Q_OBJECT
public:
    NummerBereikEdits(RelatieNummerEdit::Soort soort, QWidget *parent = nullptr);

    RelatieNummerEdit *Van = nullptr;
    RelatieNummerEdit *Tm = nullptr;

    NummerBereik waarden() const;
    void zet(NummerBereik bereik);
    NummerBereik normaliseren();
};

class PeriodeBereikEdits : public QWidget {
    Q_OBJECT
public:
    // `hint` is the screen's own: "Selecteren periode (F4)" or "Periode selecteren (F4)".
    PeriodeBereikEdits(const QString &hint, QWidget *parent = nullptr);

    KnopEdit *Van = nullptr;
    KnopEdit *Tm = nullptr;

    // A tab's start: creates the period picker (MaakPeriodeLookup) for `tab`, puts
    // the bookkeeping's Maximumperiode in the last edit and answers it. The tab's
    // close calls SluitPeriodeLookup.
    int openen(QWidget *tab);

    // The typed values (VeiligStrToInt).
    PeriodeBereik waarden() const;
    void zet(PeriodeBereik bereik);
    PeriodeBereik normaliseren(int maximumperiode);
    // Off, an earlier year picked as first period leaves the last one alone.
    void setVorigJaarInTm(bool aan) { m_vorigJaarInTm = aan; }

    // The picker of each edit; on OK the chosen period goes in (and, from the first
    // edit, into the second as well when it is an earlier year).
    void VanKiezen();
    void TmKiezen();

Q_SIGNALS:
    void vanGekozen(int periode);
    void tmGekozen(int periode);

private:
    bool m_vorigJaarInTm = true;
};

// The "Parameters" group of the ledger and cost-centre print tabs: `bereikLabel`
// (its buddy the first number) and the number range on row 0, "Periode:" and the
// period range on row 1. The tab puts its own fields from row 2 on.
struct PrintParameters {
    QGroupBox *groep = nullptr;
    QGridLayout *raster = nullptr;
    NummerBereikEdits *bereik = nullptr;
    PeriodeBereikEdits *perioden = nullptr;
};
PrintParameters MaakPrintParameters(QWidget *ouder, const QString &bereikLabel, RelatieNummerEdit::Soort soort,
                                    const QString &hint);

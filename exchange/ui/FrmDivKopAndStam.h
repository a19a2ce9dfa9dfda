#pragma once
// The dialogs that copy master data from another bookkeeping
// (exchange/KopierenStamgegevens.h): the chosen accounts of the chart of accounts
// (several copies per opening), and the subtotals, the fixed-asset register and the
// result groups (one copy per opening: the button stays disabled).

#include "exchange/KopierenStamgegevens.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
class StatusVerwerking;
class TStandAnd;

class TFrmDivKopAndGrb : public QDialog {
    Q_OBJECT
public:
    TFrmDivKopAndGrb(TStandAnd &ander, QWidget *parent = nullptr);
    QTableWidget *DBGridGrb = nullptr;
    QCheckBox *CheckBoxBudget = nullptr;
    QCheckBox *CheckBoxKst = nullptr;
    QCheckBox *CheckBoxRes = nullptr;
    QCheckBox *CheckBoxBTW = nullptr;
    QPushButton *ButtonKopieren = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;
    // Fills the grid with the other's accounts that the open bookkeeping lacks.
    void QueryGrbOpenen();
    void ButtonKopierenClick();

private:
    TStandAnd &m_ander;
};

// Subtotals, fixed-asset register or result groups: one dialog, which differs only
// in its title and what it copies.
struct EnkeleKopie {
    const char *titel; // UTF-8
    KopieerUitkomst (*kopieer)(TStandAnd &ander, Voortgang *voortgang);
};
inline constexpr EnkeleKopie KopieSubtotalen{"Kopiëren subtotalen", SubtotalenKopieren};
inline constexpr EnkeleKopie KopieAfschrijvingsstaat{"Kopiëren afschrijvingsstaat", AfschrijvingsstaatKopieren};
inline constexpr EnkeleKopie KopieResultaatgroepen{"Kopiëren resultaatgroepen", ResultaatgroepenKopieren};

class TFrmDivKopAndEnkel : public QDialog {
    Q_OBJECT
public:
    TFrmDivKopAndEnkel(TStandAnd &ander, const EnkeleKopie &kopie, QWidget *parent = nullptr);
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonKopieren = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;
    void ButtonKopierenClick();
    KopieerUitkomst uitkomst() const { return m_uitkomst; }

private:
    TStandAnd &m_ander;
    const EnkeleKopie &m_kopie;
    KopieerUitkomst m_uitkomst = KopieerUitkomst::Ongeldig;
};

template <const EnkeleKopie &Kopie>
class TFrmDivKopAndVast : public TFrmDivKopAndEnkel {
public:
    explicit TFrmDivKopAndVast(TStandAnd &ander, QWidget *parent = nullptr) : TFrmDivKopAndEnkel(ander, Kopie, parent) {}
};
using TFrmDivKopAndSub = TFrmDivKopAndVast<KopieSubtotalen>;
using TFrmDivKopAndAfs = TFrmDivKopAndVast<KopieAfschrijvingsstaat>;
using TFrmDivKopAndRes = TFrmDivKopAndVast<KopieResultaatgroepen>;

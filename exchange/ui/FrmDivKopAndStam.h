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

// Subtotals, fixed-asset register or result groups.
class TFrmDivKopAndEnkel : public QDialog {
    Q_OBJECT
public:
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonKopieren = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;
    void ButtonKopierenClick();
    KopieerUitkomst uitkomst() const { return m_uitkomst; }

protected:
    TFrmDivKopAndEnkel(TStandAnd &ander, const QString &titel, QWidget *parent);
    virtual KopieerUitkomst kopieer(TStandAnd &ander, Voortgang *voortgang) = 0;

private:
    TStandAnd &m_ander;
    KopieerUitkomst m_uitkomst = KopieerUitkomst::Ongeldig;
};

class TFrmDivKopAndSub : public TFrmDivKopAndEnkel {
    Q_OBJECT
public:
    explicit TFrmDivKopAndSub(TStandAnd &ander, QWidget *parent = nullptr)
        : TFrmDivKopAndEnkel(ander, QStringLiteral("Kopiëren subtotalen"), parent) {}

protected:
    KopieerUitkomst kopieer(TStandAnd &ander, Voortgang *voortgang) override { return SubtotalenKopieren(ander, voortgang); }
};

class TFrmDivKopAndAfs : public TFrmDivKopAndEnkel {
    Q_OBJECT
public:
    explicit TFrmDivKopAndAfs(TStandAnd &ander, QWidget *parent = nullptr)
        : TFrmDivKopAndEnkel(ander, QStringLiteral("Kopiëren afschrijvingsstaat"), parent) {}

protected:
    KopieerUitkomst kopieer(TStandAnd &ander, Voortgang *voortgang) override { return AfschrijvingsstaatKopieren(ander, voortgang); }
};

class TFrmDivKopAndRes : public TFrmDivKopAndEnkel {
    Q_OBJECT
public:
    explicit TFrmDivKopAndRes(TStandAnd &ander, QWidget *parent = nullptr)
        : TFrmDivKopAndEnkel(ander, QStringLiteral("Kopiëren resultaatgroepen"), parent) {}

protected:
    KopieerUitkomst kopieer(TStandAnd &ander, Voortgang *voortgang) override { return ResultaatgroepenKopieren(ander, voortgang); }
};

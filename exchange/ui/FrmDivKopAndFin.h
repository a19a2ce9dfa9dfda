#pragma once
// The dialogs that copy ("Kopiëren financiele gegevens") or consolidate
// ("Consolideren financiele gegevens") one year of another bookkeeping into one year
// of the open one (exchange/KopierenFinancieel.h). Both have a source and a target
// year edit with a picker each: the source picker lists the other bookkeeping's
// years, the target picker the open one's. One run per showing: the dialog closes
// when its run returns.

#include "exchange/KopierenFinancieel.h"

#include <QDialog>

class KnopEdit;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class StatusVerwerking;
class TFrmLookup;
class TFrmLookupPeriode;
class TFrmLookupPeriodeNaar;
class TStandAnd;

class TFrmDivKopAndJaren : public QDialog {
    Q_OBJECT
public:
    QGroupBox *GroupBoxAlg = nullptr;
    KnopEdit *RzButtonEditPerVan = nullptr;
    QLabel *LabelPerVanTekst = nullptr;
    KnopEdit *RzButtonEditPerNaar = nullptr;
    QLabel *LabelPerNaarTekst = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;
    TFrmLookupPeriode *PeriodeLookup = nullptr;
    TFrmLookupPeriodeNaar *PeriodeLookupNaar = nullptr;
    QStringList PeriodeLijstVan;
    QStringList PeriodeLijstNaar;

    void RzButtonEditPerVanButtonClick();
    void RzButtonEditPerNaarButtonClick();
    void RzButtonEditPerVanChange();
    void RzButtonEditPerNaarChange();
    KopieerUitkomst uitkomst() const { return m_uitkomst; }

protected:
    TFrmDivKopAndJaren(TStandAnd &ander, const QString &titel, const QString &groep, const QString &hint, QWidget *parent);
    // The button row under the status group: the run's button, then "&Afsluiten".
    void knoppen(QPushButton *start);
    QFormLayout *m_form = nullptr;
    TStandAnd &m_ander;
    KopieerUitkomst m_uitkomst = KopieerUitkomst::Ongeldig;

private:
    void PeriodeLijstVanVullen();
    void PeriodeLijstNaarVullen();
    void kies(TFrmLookup *picker, KnopEdit *edit);
};

class TFrmDivKopAndFin : public TFrmDivKopAndJaren {
    Q_OBJECT
public:
    TFrmDivKopAndFin(TStandAnd &ander, QWidget *parent = nullptr);
    QPushButton *ButtonKopieren = nullptr;
    void ButtonKopierenClick();
};

class TFrmDivKopAndCon : public TFrmDivKopAndJaren {
    Q_OBJECT
public:
    TFrmDivKopAndCon(TStandAnd &ander, QWidget *parent = nullptr);
    QCheckBox *CheckBoxLeegmaken = nullptr;
    QPushButton *ButtonConsolideren = nullptr;
    QString AndereBoekhouding;
    void ButtonConsoliderenClick();
};

#pragma once
// "Bekijken: Debiteuren" and "Bekijken: Crediteuren": per relation the sums of its
// invoices, for a range of relation numbers, with the column totals below. From a
// row: double click or F3 opens the relation's open items (where invoices can be
// blocked), F4 its mutations by invoice, F5 by date. The search button opens the
// mutation search.

#include "common/ui/TabSheetForm.h"
#include "platform/db/Query.h"
#include "reports/RelatieSelectie.h"

#include <functional>

class DBRaster;
class QCheckBox;
class QDialog;
class QLabel;
class QToolButton;
class RelatieNummerEdit;

class TTbsBekRelSal : public TTabSheetForm {
    Q_OBJECT
public:
    TTbsBekRelSal(RelatieSoort soort, QWidget *parent = nullptr);

    RelatieNummerEdit *EditVan = nullptr;
    RelatieNummerEdit *EditTm = nullptr;
    QCheckBox *CheckBoxAlfabet = nullptr;
    QCheckBox *CheckBoxAlleenSaldo = nullptr;
    QToolButton *SpdOpbouwen = nullptr;
    QToolButton *SpdZoeken = nullptr;
    DBRaster *DBGrid = nullptr;
    QLabel *LabelTotaalBedrag = nullptr;
    QLabel *LabelTotaalBetaald = nullptr;
    QLabel *LabelTotaalSaldo = nullptr;
    Query *QueryDebCre = nullptr; // the relations shown; each build reads a new one

    // Shows a dialog the sheet opens (open items, mutations, search); tests put their own in.
    std::function<int(QDialog &dialoog)> DialoogTonen;

    void SpdOpbouwenClick();
    void SpdZoekenClick();
    // The open items (F3, double click) and the mutations (F4 by invoice, F5 by date)
    // of the current row's relation.
    void OpenPostenTonen();
    void MutatiesTonen(bool opFactuur);
    qint64 HuidigNummer() const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    RelatieSoort m_soort;
};

class TTbsBekDebSal : public TTbsBekRelSal {
    Q_OBJECT
public:
    explicit TTbsBekDebSal(QWidget *parent = nullptr);
};

class TTbsBekCreSal : public TTbsBekRelSal {
    Q_OBJECT
public:
    explicit TTbsBekCreSal(QWidget *parent = nullptr);
};

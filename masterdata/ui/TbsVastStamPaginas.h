#pragma once
// The eight pages of the company settings, each a form that lives only while its
// page is shown: "Perioden", "Grootboekrekeningen", "BTW", "Afschrijvingen", "SEPA
// betalingen en incasso", "Diversen", "Betalingstermijnen" and "Import". Each page
// declares its fields as rows (Velden.h) bound to its record: the control
// record, the depreciation control record (page "Afschrijvingen") or the invoicing
// control record (page "Betalingstermijnen").

#include "common/ui/TabSheetForm.h"
#include "masterdata/ui/Velden.h"

class QLabel;
class QPushButton;
class QGridLayout;

class TTbsVastStamPagina : public TTabSheetFormStam {
    Q_OBJECT
public:
    VeldenBouwer *Binder = nullptr;
    // The editor bound to a field of the page's record.
    QWidget *editor(const QString &veld) const { return Binder->editor(veld); }

protected:
    TTbsVastStamPagina(Tabel &record, QWidget *parent);
    QGridLayout *Rooster = nullptr; // the page's groups, in columns
};

class TTbsVastStamPerioden : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamPerioden(QWidget *parent = nullptr);
    QPushButton *BitBtnDatumsBerekenen = nullptr;
    void BitBtnDatumsBerekenenClick();
};

class TTbsVastStamGrootboek : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamGrootboek(QWidget *parent = nullptr);
};

class TTbsVastStamBTW : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamBTW(QWidget *parent = nullptr);
};

class TTbsVastStamAfschr : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamAfschr(QWidget *parent = nullptr);
    // "Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X)"; an empty mask passes.
    void DBEditMaskerExit(const QString &veld);
};

class TTbsVastStamClieop : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamClieop(QWidget *parent = nullptr);
    QLabel *LabelStatus = nullptr;
    QPushButton *BitBtnDebiteurenMandatenAanmaken = nullptr;
    void DBEditIncassantIDExit();
    void BitBtnDebiteurenMandatenAanmakenClick();
};

class TTbsVastStamDiversen : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamDiversen(QWidget *parent = nullptr);
};

class TTbsVastStamBetTerm : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamBetTerm(QWidget *parent = nullptr);
};

class TTbsVastStamImport : public TTbsVastStamPagina {
    Q_OBJECT
public:
    explicit TTbsVastStamImport(QWidget *parent = nullptr);
};

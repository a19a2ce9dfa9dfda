#pragma once
// "Notities": an account's free-text notes of the current year (Notities) or of an
// earlier year 61..66 (Notities61..66), to change or to read. The caller positions
// the ledger table (TStandJet.TableAGrb) on the account, sets the year and the mode:
//
//   TFrmEditGrootboekNotities d(this);
//   d.Jaar = 62;                                    // 0..20: the current year
//   d.ModusInstellen(&StandJet().TableAGrb, TFrmEdit::Bekijken);
//   d.exec();
//
// OK in change mode posts the account, and so does the window's close button when the
// notes were changed; a post the table refuses keeps the dialog open with "Wijziging niet
// verwerkt". Escape is "&Annuleren": the notes typed are dropped. The notes go into the
// account whenever the table asks for what is typed.

#include "common/ui/FrmEdit.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TFrmEditGrootboekNotities : public TFrmEdit {
    Q_OBJECT
public:
    explicit TFrmEditGrootboekNotities(QWidget *parent = nullptr);

    int Jaar = 0;
    QLineEdit *DBEditNummer = nullptr;
    QLineEdit *DBEditNaam = nullptr;
    QLabel *LabelPeriode = nullptr;
    QPlainTextEdit *DBMemoNotities = nullptr;

    void ModusInstellen(Tabel *dataset, quint8 modus) override;
    QString notitiesVeld() const { return m_veld; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void NotitiesOphalen();

    QString m_veld;
};

#pragma once
// The report of a run of the statement import, as the bookkeeper reads it after "OK":
// what was stored, and every statement and line that was not, each with its date,
// side, amount and description. A long report scrolls; nothing is left out of it.
//
//   TFrmVerslagInlezenBankafschriften verslag(run.verslag().tekst(), this);
//   verslag.exec();

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFrmVerslagInlezenBankafschriften : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVerslagInlezenBankafschriften(const QString &verslag, QWidget *parent = nullptr);

    QPlainTextEdit *MemoVerslag = nullptr;
    QPushButton *ButtonOK = nullptr;
};

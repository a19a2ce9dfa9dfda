#pragma once
// The program's Ja/Nee question: caption "Informatie", the question in
// LabelMelding beside an information image, buttons "&Ja" and "&Nee".
// "&Ja" is the default button, so Enter answers yes; StandaardNee() makes "&Nee"
// the default and gives it the focus when the dialog shows, so Enter answers no.
// Escape and the window's close button answer no.
//
//   TFrmDialoog vraag(venster);
//   vraag.LabelMelding->setText(QStringLiteral("Heeft u een back-up gemaakt ?"));
//   const bool ja = vraag.exec() == QDialog::Accepted;

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmDialoog : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDialoog(QWidget *parent = nullptr);

    void StandaardNee();

    QLabel *LabelMelding = nullptr;
    QLabel *ImageInformatie = nullptr;
    QPushButton *ButtonJa = nullptr;
    QPushButton *ButtonNee = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

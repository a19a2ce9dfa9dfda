#pragma once
// The program's Ja/Nee question: caption "Informatie", the question in
// LabelMelding beside an information image, buttons "&Ja" and "&Nee".
// "&Ja" is the default button, so Enter answers yes; StandaardNee() makes "&Nee"
// the default and gives it the focus when the dialog shows, so Enter answers no.
// Escape and the window's close button answer no, unless the question's "Nee" throws
// the user's work away (EscapeIsTerug): then they take the user back to it.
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
    // "&Nee" ends the dialog with NeeGekozen; Escape and the close button (Rejected) mean
    // "back to the work".
    static constexpr int NeeGekozen = 2;
    void EscapeIsTerug();

    QLabel *LabelMelding = nullptr;
    QLabel *ImageInformatie = nullptr;
    QPushButton *ButtonJa = nullptr;
    QPushButton *ButtonNee = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

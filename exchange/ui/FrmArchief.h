#pragma once
// The two archive dialogs of the file menu: "Boekhouding archiveren" puts one
// bookkeeping file into a new ZIP archive (AES-256 with a password), "Boekhouding
// uit archief terugplaatsen" extracts an archive into a folder without overwriting.
// While archiving the dialog tells how far it is and when it waits for another
// workstation; "&Annuleren" then stops the run.

#include <QDialog>

class KnopEdit;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TFrmArchiefIn : public QDialog {
    Q_OBJECT
public:
    explicit TFrmArchiefIn(QWidget *parent = nullptr);

    KnopEdit *RzButtonEditBestanden = nullptr;
    KnopEdit *RzButtonEditArchiefnaam = nullptr;
    QLineEdit *EditWachtwoord1 = nullptr;
    QLineEdit *EditWachtwoord2 = nullptr;
    QPushButton *SpdButtonArchiveren = nullptr;
    QPushButton *SpdButtonAnnuleren = nullptr;
    QStatusBar *RzStatusPane1 = nullptr;

    void ArchiefKnopInstellen();
    void SpdButtonArchiverenClick();

private:
    // While archiving, "&Annuleren" stops the run instead of closing the dialog.
    bool m_bezig = false;
    bool m_stoppen = false;
};

class TFrmArchiefUit : public QDialog {
    Q_OBJECT
public:
    explicit TFrmArchiefUit(QWidget *parent = nullptr);

    KnopEdit *RzButtonEditArchiefnaam = nullptr;
    KnopEdit *RzButtonEditDirectory = nullptr;
    QLineEdit *EditWachtwoord1 = nullptr;
    QPushButton *SpdButtonTerugplaatsen = nullptr;
    QPushButton *SpdButtonAnnuleren = nullptr;
    QStatusBar *RzStatusPane1 = nullptr;

    void ArchiefKnopInstellen();
    void SpdButtonTerugplaatsenClick();
};

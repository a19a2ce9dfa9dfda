#pragma once
// The main window: menu, tool buttons, status bar and the nine main pages with
// their sub pages, each sub page an empty host for one tab sheet. While a
// bookkeeping is open exactly one tab-sheet form lives, in the active sub page;
// choosing another page closes it (FormClose(), then it is destroyed) and creates
// the sheet of the new page. Whether a page is visible and may be opened follows
// the user's rights string (PaginaTabel.h).
//
// For the tab sheets:
//   - a sheet registers its class with Registreer<K>() (common/ui/TabbladFabriek.h); the
//     page table says where it lives and which right opens it;
//   - a master-data sheet puts the table it edits in Hoofdscherm().TabelInBewerking
//     (its constructor); a page change, closing the bookkeeping and closing the
//     program are refused while that table is in edit or insert, and the host clears
//     it when the sheet closes;
//   - before any of those the host asks the sheet to store the row the user is typing
//     (TTabSheetForm::InvoerVastleggen), with the sheet's page in front; a refusal keeps
//     the sheet;
//   - a sheet is told to close by FormClose() and is destroyed right after;
//   - dialogs take DialoogOuder() as their parent.

#include "common/ui/TabSheetForm.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class DatabaseConversie;

class TNorvekHoofdScherm : public QMainWindow {
    Q_OBJECT
public:
    // The window's set-up (before the login): formats, caption, folders, restricted
    // mode from "internet.txt", default pages. argumenten: the command line without
    // the program name.
    explicit TNorvekHoofdScherm(const QStringList &argumenten = {}, QWidget *parent = nullptr);
    ~TNorvekHoofdScherm() override;

    // The start-up work after the login; runs once (the first show triggers it).
    void StartWerk();
    bool StartWerkGedaan() const { return m_startWerkGedaan; }

    // Tab-sheet host.
    void TabbladOpenen();
    void TabbladSluiten();
    void TabbladRechtenInstellen();
    void StandaardTabbladenKiezen();
    TTabSheetForm *TabbladForm() const { return m_tabbladForm; }
    // Asked before the user leaves a page: false (with its message) refuses.
    bool PCHoofdChanging();
    // Selects a page as the user would; false when the change was refused.
    bool KiesPagina(int hoofd, int sub);
    QTabWidget *PCHoofd = nullptr;
    QTabWidget *SubPaginas(int hoofd) const { return m_sub.value(hoofd); }
    QWidget *HostPagina(int hoofd, int sub) const;

    // File commands.
    void SpdOpenClick();
    void SpdNieuwClick();
    void SpdSluitClick();
    void Bestand_HerstelClick();
    // Opens a chosen file through the gate (the open command without its dialog);
    // true when it is open.
    bool BoekhoudingKiezenEnOpenen(const QString &bestand);
    // The open file's folder, as the open command stores it.
    void BoekhoudingGeopend();
    void BoekhoudingGesloten();

    // Registry values through the settings.
    QString DirectoryLezen() const;
    void DirectorySchrijven(const QString &directory);
    void RapportbestandSchrijven(const QString &bestand);

    // Menu items and tool buttons (one action each; the button shows its hint).
    QAction *Bestand_Nieuw = nullptr;
    QAction *Bestand_Openen = nullptr;
    QAction *Bestand_Sluiten = nullptr;
    QAction *Bestand_Herstel = nullptr;
    QAction *Bestand_Verplaatsen = nullptr;
    QAction *Bestand_Archiveren = nullptr;
    QAction *Bestand_Terugplaatsen = nullptr;
    QAction *Bestand_Afsluiten = nullptr;
    QAction *Help_Inhoud = nullptr;
    QAction *Help_Index = nullptr;
    QAction *Help_Info = nullptr;
    QAction *Help_Systeeminformatie = nullptr;
    QAction *Help_OndersteuningOpAfstand = nullptr;
    QAction *SpdCalculator = nullptr;
    QAction *SpdPrinterInstellen = nullptr;
    QToolBar *Werkbalk = nullptr;

    // Status bar panes; the bar shows how far work without a status group of its own
    // is (a print reading and laying out its report), while it runs.
    QLabel *RzStatusMelding = nullptr;
    QProgressBar *RzVoortgang = nullptr;
    QLabel *RzKlok = nullptr;
    QLabel *RzCapsLock = nullptr;
    QLabel *RzNumLock = nullptr;

    // Shows the conversion dialog for an old bookkeeping (the gate's callback).
    static bool ToonConversie(DatabaseConversie &conversie);
    // The room a window manager's frame takes around the window, as desktops draw it
    // (borders and a title bar): the window starts maximised where its design size with
    // this frame does not fit the screen, and every sheet leaves room for it.
    static QSize KaderRuimte() { return {16, 40}; }

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void maakMenusEnKnoppen();
    void maakPaginas();
    void maakStatusbalk();
    void werkStatusbalkBij();
    void paginaGewijzigd(QTabWidget *pc, int index);
    void paginaOpnieuwGevraagd(QTabWidget *pc, int index);
    void bestandsknoppenInstellen();
    void startStap(const std::function<void()> &stap);
    void toonHelp();
    void printerInstellen();
    // A modal dialog over the window (a run's own, the login) shows a wait for another
    // workstation in its own status bar, where the user looks.
    void toonWachtInDialoog(const QString &tekst);
    // True, after telling the user, while a modal dialog is open over the window:
    // what it shows may belong to the bookkeeping, so neither the window nor the
    // bookkeeping may close under it. `wat` says what is refused.
    bool sluitenGeweigerd(const QString &wat);
    // Whether the sheet may close: what the user typed in it is stored. A master-data
    // record in edit is refused ("Wijziging is nog niet opgeslagen"); another sheet
    // stores its row, or tells why it could not. False keeps the sheet.
    bool tabbladMagSluiten();

    QStringList m_argumenten;
    QMap<int, QTabWidget *> m_sub;
    QHash<QTabWidget *, int> m_vorigeIndex;
    QPointer<TTabSheetForm> m_tabbladForm;
    QPointer<QStatusBar> m_wachtInDialoog;
    bool m_codeKiest = false;
    bool m_startWerkGedaan = false;
    bool m_startWerkGepland = false;
    QTimer m_klok;
};

// The main window, while it exists; nullptr otherwise (tests of a single screen).
TNorvekHoofdScherm *HoofdVenster();
// The parent for a dialog: the active modal dialog, else the active window, else the
// main window.
QWidget *DialoogOuder();

// What the bank-statement part brings at start-up: open the database when its file
// exists in the data folder (true when open; a failure throws), and close it.
struct BankafschriftenKoppeling {
    std::function<bool(const QString &bestand)> openen;
    std::function<void()> sluiten;
};
void InstalleerBankafschriftenKoppeling(BankafschriftenKoppeling koppeling);

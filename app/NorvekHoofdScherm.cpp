/*
 * Implements the main window: menus and tool bar, two levels of tabs whose sub pages host one
 * sheet form at a time, and a status bar with messages, progress, clock and keyboard lamps.
 * Commands run through koppel, which drops them while a run holds the bookkeeping and reports what
 * they throw. A command that closes the bookkeeping first checks that no other modal dialog is
 * open and that the current sheet may close. Page changes go through paginaGewijzigd, which asks
 * PCHoofdChanging before closing the old sheet and opening the new one. Start-up work runs once
 * after the first show. State shared with the rest of the program lives in Hoofdscherm().
 */
#include "app/NorvekHoofdScherm.h"

#include "app/DlgHerstel.h"
#include "app/DlgNieuw.h"
#include "app/FrmCalculator.h"
#include "app/InfoBox.h"
#include "app/Opdrachtregel.h"
#include "app/PaginaTabel.h"
#include "app/StandErr.h"
#include "common/HoofdSchermStatus.h"
#include "common/ProgInit.h"
#include "common/StandFnk.h"
#include "common/ui/DialoogFabriek.h"
#include "common/ui/StandPrt.h"
#include "common/ui/TabSheetForm.h"
#include "common/ui/TabbladFabriek.h"
#include "data/BoekhoudingOpenen.h"
#include "data/DataModules.h"
#include "data/StandGeb.h"
#include "data/ui/FrmUitvoerenConversieDatabase.h"
#include "masterdata/ui/FrmSysteemInfo.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace {

TNorvekHoofdScherm *&venster()
{
    // Set by the constructor; the destructor clears it only while it still points at that window.
    static TNorvekHoofdScherm *v = nullptr;
    return v;
}

// The failures of one page change, each told once when the page stands. A sheet whose
// set-up meets another workstation's lock tells it through the exception route; told
// at once, its box would begin a new command, and the host's own reads after it would
// wait for that lock a second time and tell the same again.
class Paginafouten {
public:
    // Installs its own exception handler for the lifetime of the object and keeps the previous one
    // in m_vorige for herstel.
    Paginafouten()
        : m_vorige(InstalleerUitzonderingAfhandelaar([this](QObject *afzender, const std::exception &fout) {
              bewaar(afzender, fout);
          }))
    {
    }
    // Restores the previous handler even when melden was never reached, for example when an
    // exception leaves TabbladOpenen.
    ~Paginafouten() { herstel(); }
    Paginafouten(const Paginafouten &) = delete;
    Paginafouten &operator=(const Paginafouten &) = delete;

    // The exception being handled now (inside a catch).
    void bewaarHuidige()
    {
        try {
            // Rethrowing inside a catch gets hold of the active exception; this must only be
            // called from within a catch block.
            throw;
        } catch (const std::exception &fout) {
            bewaar(nullptr, fout);
        }
    }

    void melden()
    {
        // Restored first, so failures reported while the message boxes are up are no longer
        // collected here.
        herstel();
        // std::exchange empties the list before the loop, so each kept failure is told only once,
        // even if melden runs again.
        for (const Bewaard &b : std::exchange(m_fouten, {})) {
            try {
                // Rethrowing the stored exception_ptr hands MeldUitzondering the original object
                // with its own dynamic type.
                std::rethrow_exception(b.fout);
            } catch (const std::exception &fout) {
                MeldUitzondering(b.afzender, fout);
            }
        }
    }

private:
    struct Bewaard {
        // QPointer becomes null when the sender is deleted before the failure is told.
        QPointer<QObject> afzender;
        std::exception_ptr fout;
    };

    void bewaar(QObject *afzender, const std::exception &fout)
    {
        // current_exception is empty when the handler is called outside any catch block.
        const std::exception_ptr huidige = std::current_exception();
        if (!huidige) {
            // Raised without a throw (a date edit): nothing to keep it by, so told now.
            const UitzonderingAfhandelaar eigen = InstalleerUitzonderingAfhandelaar(m_vorige);
            MeldUitzondering(afzender, fout);
            InstalleerUitzonderingAfhandelaar(eigen);
            return;
        }
        const auto *eigen = dynamic_cast<const Exception *>(&fout);
        // The key is the class plus the message, e.g. class EDAOError with message M gives
        // "EDAOError:M". A second failure with the same key during this page change is dropped.
        const QString sleutel = FoutKlasse(fout) + u':' + (eigen ? eigen->melding() : QString::fromUtf8(fout.what()));
        if (m_sleutels.contains(sleutel))
            return;
        m_sleutels << sleutel;
        m_fouten.push_back(Bewaard{afzender, huidige});
    }

    void herstel()
    {
        // Guarded, so that melden and the destructor together restore the previous handler only
        // once.
        if (m_hersteld)
            return;
        m_hersteld = true;
        InstalleerUitzonderingAfhandelaar(m_vorige);
    }

    UitzonderingAfhandelaar m_vorige;
    bool m_hersteld = false;
    QStringList m_sleutels;
    std::vector<Bewaard> m_fouten;
};

BankafschriftenKoppeling &bankKoppeling()
{
    // A single static pair of hooks. Its functions stay empty until
    // InstalleerBankafschriftenKoppeling sets them, and each use checks them first.
    static BankafschriftenKoppeling k;
    return k;
}

// The state of a keyboard lamp as the kernel shows it; nothing when it cannot tell.
std::optional<bool> toetsLampje(const QString &soort)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // Matches the sysfs LED folders whose names end in "::" plus the lamp kind, one for each
    // keyboard that exposes that lamp.
    const QStringList namen = leds.entryList({QStringLiteral("*::") + soort}, QDir::Dirs | QDir::System);
    if (namen.isEmpty())
        return std::nullopt;
    bool aan = false;
    bool gelezen = false;
    for (const QString &naam : namen) {
        QFile f(leds.filePath(naam + QStringLiteral("/brightness")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        gelezen = true;
        // The lamp counts as on when any keyboard shows a brightness above 0.
        aan = aan || f.readAll().trimmed().toInt() > 0;
    }
    // Folders found but none readable gives unknown, not off.
    return gelezen ? std::optional<bool>(aan) : std::nullopt;
}

// Presence of a marker file: a file that exists but cannot be read, a folder of that
// name or a link that points nowhere counts as present.
bool markeringAanwezig(const QString &pad)
{
    const QFileInfo info(pad);
    // exists() is false for a link that points nowhere, so isSymLink is checked as well.
    return info.exists() || info.isSymLink();
}

} // namespace

TNorvekHoofdScherm *HoofdVenster()
{
    return venster();
}

QWidget *DialoogOuder()
{
    // A modal dialog comes first, so a box opened during another dialog sits over it; then the
    // active window, and last the main window, which may be null.
    if (QWidget *modaal = QApplication::activeModalWidget())
        return modaal;
    if (QWidget *actief = QApplication::activeWindow())
        return actief;
    return venster();
}

void InstalleerBankafschriftenKoppeling(BankafschriftenKoppeling koppeling)
{
    // Replaces any earlier pair of hooks entirely.
    bankKoppeling() = std::move(koppeling);
}

TNorvekHoofdScherm::TNorvekHoofdScherm(const QStringList &argumenten, QWidget *parent)
    : QMainWindow(parent), m_argumenten(argumenten)
{
    // Registered first, so HoofdVenster and DialoogOuder already find this window during the
    // set-up below.
    venster() = this;
    setObjectName(QStringLiteral("NorvekHoofdScherm"));
    HoofdSchermStatus &s = Hoofdscherm();

    // Dutch formats for the whole run; the program's own texts use fixed functions.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));

    // The widgets are made before the handlers installed below, which write into RzStatusMelding
    // and RzVoortgang.
    maakMenusEnKnoppen();
    maakPaginas();
    maakStatusbalk();

    s.BasisTitel = QStringLiteral("Norvek ") + ProgrammaVersie();
    setWindowTitle(s.BasisTitel);
    s.ProgrammaDirectory = Instellingen::ProgrammaDirectory();
    s.HuidigePeriode = 0;
    s.HuidigDagboek = 0;
    s.HuidigeBoekingsdatum = QDate();
    s.JournaalOpen = false;
    s.VolgordeGrbMut = 0;
    s.ExportExcelKostenplaatsen = false;
    s.VerwerkingBezig = false;
    s.BoekhoudingOpen = false;
    s.BankafschriftenOpen = false;
    s.TabelInBewerking = nullptr;
    try {
        s.DataDirectory = Instellingen::DataDirectory();
        // The marker file switches on the restricted mode, which disables the file commands in
        // bestandsknoppenInstellen.
        s.InternetModus = markeringAanwezig(s.DataDirectory + QStringLiteral("internet.txt"));
        // Drops the trailing separator that the concatenation above relies on: "/data/" becomes
        // "/data".
        s.ScanDirectory = s.DataDirectory.chopped(1);
    } catch (const Exception &) {
        // Without a data folder nothing can be checked: restricted, to be safe.
        s.InternetModus = true;
    }

    // The bookkeeping layer calls these: the first closes the current sheet, the second runs after
    // the bookkeeping has closed.
    InstalleerBoekhoudingHaken({[this] { TabbladSluiten(); }, [this] { BoekhoudingGesloten(); }});
    InstalleerWerkweergave([this](const QString &tekst, qint64 waarde, qint64 maximum) {
        RzStatusMelding->setText(tekst);
        RzVoortgang->setVisible(!tekst.isEmpty());
        // Without a known end the bar only shows that work goes on.
        RzVoortgang->setRange(0, maximum > 0 ? 1000 : 0);
        if (maximum > 0)
            RzVoortgang->setValue(int(std::clamp<qint64>(waarde, 0, maximum) * 1000 / maximum));
        // The wait message is also shown in the status bar of an open modal dialog.
        toonWachtInDialoog(tekst);
    });
    // No bookkeeping is open yet, so this only puts the default pages in front.
    StandaardTabbladenKiezen();

    // The design size, centred, where it fits with its frame; on a smaller screen
    // (1024x768 among them) maximised, so the frame and the status bar stay on it.
    resize(1024, 700);
    if (const QScreen *scherm = screen()) {
        const QRect ruimte = scherm->availableGeometry();
        const QSize metKader = size() + KaderRuimte();
        // An 800-pixel-wide screen always maximises the window; otherwise it is maximised only
        // when 1024x700 plus the frame does not fit the available area.
        if (scherm->geometry().width() == 800 || ruimte.width() < metKader.width() || ruimte.height() < metKader.height())
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            move(ruimte.center() - rect().center());
    }
}

TNorvekHoofdScherm::~TNorvekHoofdScherm()
{
    // The hooks capture this window, so they are removed before it goes.
    InstalleerBoekhoudingHaken({});
    InstalleerWerkweergave({});
    // The current sheet form, if any, is deleted before the tabs that host it.
    if (m_tabbladForm)
        delete m_tabbladForm.data();
    // The shared status keeps a bare table pointer, and it is cleared so no caller reaches a table
    // of a deleted sheet.
    Hoofdscherm().TabelInBewerking = nullptr;
    if (venster() == this)
        venster() = nullptr;
}

void TNorvekHoofdScherm::maakMenusEnKnoppen()
{
    // Theme icons where the desktop has them, the style's own otherwise.
    const auto actie = [this](const QString &tekst, const QString &hint, const QString &themaIcoon,
                              QStyle::StandardPixmap icoon, const QString &knoptekst = QString()) {
        // A theme icon where the desktop has one, the style's standard icon otherwise.
        auto *a = new QAction(QIcon::fromTheme(themaIcoon, style()->standardIcon(icoon)), tekst, this);
        if (!hint.isEmpty()) {
            a->setToolTip(hint);
            // The status tip reaches RzStatusMelding through event().
            a->setStatusTip(hint);
        }
        // The icon text is the short label under the tool-bar icon.
        if (!knoptekst.isEmpty())
            a->setIconText(knoptekst);
        return a;
    };
    Bestand_Nieuw = actie(QStringLiteral("Boekhouding &Nieuw"), QStringLiteral("Boekhouding nieuw"),
                          QStringLiteral("document-new"), QStyle::SP_FileIcon, QStringLiteral("Nieuw"));
    Bestand_Nieuw->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Bestand_Openen = actie(QStringLiteral("Boekhouding &Openen"), QStringLiteral("Boekhouding openen"),
                           QStringLiteral("document-open"), QStyle::SP_DialogOpenButton, QStringLiteral("Openen"));
    Bestand_Openen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Bestand_Sluiten = actie(QStringLiteral("Boekhouding &Sluiten"), QStringLiteral("Boekhouding sluiten"),
                            QStringLiteral("document-close"), QStyle::SP_DialogCloseButton, QStringLiteral("Sluiten"));
    // Starts disabled; bestandsknoppenInstellen enables it once a bookkeeping is open.
    Bestand_Sluiten->setEnabled(false);
    Bestand_Herstel = actie(QStringLiteral("Boekhouding &Repareren"), QString(), QStringLiteral("document-revert"),
                            QStyle::SP_BrowserReload);
    Bestand_Verplaatsen = actie(QStringLiteral("Boekhoudingen Verplaatsen"), QString(), QStringLiteral("folder-move"),
                                QStyle::SP_FileDialogToParent);
    Bestand_Archiveren = actie(QStringLiteral("Boekhouding Ar&chiveren"), QStringLiteral("Boekhouding archiveren"),
                               QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton, QStringLiteral("Archiveren"));
    Bestand_Terugplaatsen = actie(QStringLiteral("Boekhouding &Uit archief terugplaatsen"),
                                  QStringLiteral("Boekhouding uit archief terugplaatsen"), QStringLiteral("document-import"),
                                  QStyle::SP_ArrowUp, QStringLiteral("Terugplaatsen"));
    Bestand_Afsluiten = actie(QStringLiteral("&Afsluiten"), QStringLiteral("Programma afsluiten"),
                              QStringLiteral("application-exit"), QStyle::SP_DialogCancelButton, QStringLiteral("Afsluiten"));
    Bestand_Afsluiten->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    Help_Inhoud = actie(QStringLiteral("I&nhoud"), QStringLiteral("Help"), QStringLiteral("help-contents"),
                        QStyle::SP_DialogHelpButton, QStringLiteral("Help"));
    Help_Index = actie(QStringLiteral("Inde&x"), QString(), QStringLiteral("help-contents"), QStyle::SP_FileDialogContentsView);
    Help_Info = actie(QStringLiteral("&Info"), QString(), QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation);
    Help_Systeeminformatie = actie(QStringLiteral("Systeeminformatie"), QString(), QStringLiteral("computer"),
                                   QStyle::SP_ComputerIcon);
    Help_OndersteuningOpAfstand = actie(QStringLiteral("Ondersteuning op afstand"), QString(), QStringLiteral("network-workgroup"),
                                        QStyle::SP_DriveNetIcon);
    // The remote-assistance program of the maker is a Windows program: it can never
    // run here, so the item stays disabled.
    Help_OndersteuningOpAfstand->setEnabled(false);
    SpdCalculator = actie(QStringLiteral("Calculator"), QStringLiteral("Calculator"), QStringLiteral("accessories-calculator"),
                          QStyle::SP_FileDialogListView, QStringLiteral("Calculator"));
    SpdPrinterInstellen = actie(QStringLiteral("Printer instellen"), QStringLiteral("Printer instellen"),
                                QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Printer"));

    QMenu *bestand = menuBar()->addMenu(QStringLiteral("&Bestand"));
    bestand->addAction(Bestand_Nieuw);
    bestand->addAction(Bestand_Openen);
    bestand->addAction(Bestand_Sluiten);
    bestand->addSeparator();
    bestand->addAction(Bestand_Herstel);
    bestand->addAction(Bestand_Verplaatsen);
    bestand->addAction(Bestand_Archiveren);
    bestand->addAction(Bestand_Terugplaatsen);
    bestand->addSeparator();
    bestand->addAction(Bestand_Afsluiten);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(Help_Inhoud);
    help->addAction(Help_Index);
    help->addAction(Help_Info);
    help->addAction(Help_Systeeminformatie);
    help->addSeparator();
    help->addAction(Help_OndersteuningOpAfstand);

    Werkbalk = addToolBar(QStringLiteral("Werkbalk"));
    Werkbalk->setObjectName(QStringLiteral("Werkbalk"));
    Werkbalk->setMovable(false);
    Werkbalk->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (QAction *a : {Bestand_Nieuw, Bestand_Openen, Bestand_Sluiten})
        Werkbalk->addAction(a);
    Werkbalk->addSeparator();
    Werkbalk->addAction(SpdCalculator);
    Werkbalk->addAction(Bestand_Afsluiten);
    Werkbalk->addAction(SpdPrinterInstellen);
    Werkbalk->addAction(Help_Inhoud);
    Werkbalk->addSeparator();
    Werkbalk->addAction(Bestand_Archiveren);
    Werkbalk->addAction(Bestand_Terugplaatsen);

    // While a run holds the bookkeeping no command starts, however it is triggered.
    const auto koppel = [this](QAction *a, std::function<void()> f) {
        // RunBezig is tested at each trigger: during a run the command is silently dropped, and
        // otherwise its exceptions are reported.
        connect(a, &QAction::triggered, this, [this, f = std::move(f)] {
            if (!RunBezig())
                UitvoerenMetAfhandeling(this, f);
        });
    };
    // A command that closes the open bookkeeping first waits for the dialogs that may use it.
    const auto sluitend = [this](std::function<void()> f) {
        return [this, f = std::move(f)] {
            // Refused while a visible modal dialog other than this window is up, or while the
            // current sheet refuses to close because of invalid or unsaved input.
            if (!sluitenGeweigerd(QStringLiteral("De boekhouding kan niet worden gesloten")) && tabbladMagSluiten())
                f();
        };
    };
    koppel(Bestand_Nieuw, sluitend([this] { SpdNieuwClick(); }));
    koppel(Bestand_Openen, sluitend([this] { SpdOpenClick(); }));
    koppel(Bestand_Sluiten, sluitend([this] { SpdSluitClick(); }));
    koppel(Bestand_Herstel, sluitend([this] { Bestand_HerstelClick(); }));
    // These dialogs are opened by class name through ToonDialoog.
    koppel(Bestand_Verplaatsen, [this] { ToonDialoog(QStringLiteral("TFrmUitvoerenBoekhoudingenVerplaatsen"), this); });
    koppel(Bestand_Archiveren, [this] { ToonDialoog(QStringLiteral("TFrmArchiefIn"), this); });
    koppel(Bestand_Terugplaatsen, [this] { ToonDialoog(QStringLiteral("TFrmArchiefUit"), this); });
    // close() goes through closeEvent, which can refuse.
    koppel(Bestand_Afsluiten, [this] { close(); });
    koppel(Help_Inhoud, [this] { toonHelp(); });
    // The index opens the same help page as the contents.
    koppel(Help_Index, [this] { toonHelp(); });
    koppel(Help_Info, [this] {
        TInfoBox info(this);
        info.exec();
    });
    koppel(Help_Systeeminformatie, [this] {
        TFrmSysteemInfo info(this);
        info.exec();
    });
    koppel(SpdPrinterInstellen, [this] { printerInstellen(); });
    koppel(SpdCalculator, [this] {
        TFrmCalculator calculator(this);
        calculator.exec();
    });
}

void TNorvekHoofdScherm::maakPaginas()
{
    PCHoofd = new QTabWidget(this);
    PCHoofd->setObjectName(QStringLiteral("PCHoofd"));
    // One main tab for each entry of HoofdPaginas, each holding its own sub tab control named "PC"
    // plus its index, e.g. "PC2". m_sub maps that index to the control.
    for (int h = 0; h < HoofdPaginas().size(); ++h) {
        auto *pagina = new QWidget(PCHoofd);
        auto *l = new QVBoxLayout(pagina);
        l->setContentsMargins(2, 2, 2, 2);
        auto *sub = new QTabWidget(pagina);
        sub->setObjectName(QStringLiteral("PC%1").arg(h));
        l->addWidget(sub);
        PCHoofd->addTab(pagina, HoofdPaginas().at(h));
        m_sub.insert(h, sub);
    }
    // Each page row gets an empty host widget with a layout; the sheet form is put into it only
    // when the page is opened.
    for (const PaginaRij &rij : PaginaTabel()) {
        // rij.hoofd must be one of the main pages made above; for any other value m_sub.value
        // gives null, and addTab is then called on it.
        QTabWidget *sub = m_sub.value(rij.hoofd);
        auto *host = new QWidget(sub);
        auto *l = new QVBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
        sub->addTab(host, rij.caption);
    }
    setCentralWidget(PCHoofd);
    // currentChanged drives the guarded page change. tabBarClicked lets a click on the tab already
    // in front reopen a page whose opening failed.
    connect(PCHoofd, &QTabWidget::currentChanged, this, [this](int i) { paginaGewijzigd(PCHoofd, i); });
    connect(PCHoofd, &QTabWidget::tabBarClicked, this, [this](int i) { paginaOpnieuwGevraagd(PCHoofd, i); });
    for (QTabWidget *sub : std::as_const(m_sub)) {
        connect(sub, &QTabWidget::currentChanged, this, [this, sub](int i) { paginaGewijzigd(sub, i); });
        connect(sub, &QTabWidget::tabBarClicked, this, [this, sub](int i) { paginaOpnieuwGevraagd(sub, i); });
    }
}

void TNorvekHoofdScherm::maakStatusbalk()
{
    RzStatusMelding = new QLabel(this);
    RzStatusMelding->setObjectName(QStringLiteral("RzStatusMelding"));
    RzVoortgang = new QProgressBar(this);
    RzVoortgang->setObjectName(QStringLiteral("RzVoortgang"));
    RzVoortgang->setMaximumWidth(200);
    RzVoortgang->setTextVisible(false);
    RzVoortgang->hide();
    RzKlok = new QLabel(this);
    RzCapsLock = new QLabel(QStringLiteral("Caps"), this);
    RzNumLock = new QLabel(QStringLiteral("Num"), this);
    statusBar()->addWidget(RzStatusMelding, 1);
    statusBar()->addPermanentWidget(RzVoortgang);
    for (QLabel *paneel : {RzKlok, RzCapsLock, RzNumLock}) {
        paneel->setFrameShape(QFrame::StyledPanel);
        paneel->setAlignment(Qt::AlignCenter);
        statusBar()->addPermanentWidget(paneel);
    }
    // Wide enough for the clock text plus 12 pixels, so the pane does not change size as the
    // digits change.
    RzKlok->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 00:00:00")) + 12);
    connect(&m_klok, &QTimer::timeout, this, &TNorvekHoofdScherm::werkStatusbalkBij);
    // Ticks every second; the direct call below fills the clock and lamps at once.
    m_klok.start(1000);
    werkStatusbalkBij();
}

void TNorvekHoofdScherm::werkStatusbalkBij()
{
    RzKlok->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    const auto lampje = [](QLabel *paneel, const QString &soort) {
        const std::optional<bool> aan = toetsLampje(soort);
        // An unknown lamp state shows the pane disabled, the same as off.
        paneel->setEnabled(aan.value_or(false));
    };
    lampje(RzCapsLock, QStringLiteral("capslock"));
    lampje(RzNumLock, QStringLiteral("numlock"));
}

bool TNorvekHoofdScherm::event(QEvent *e)
{
    if (e->type() == QEvent::StatusTip) {
        // The hint of whatever the mouse is over goes to the message pane.
        RzStatusMelding->setText(static_cast<QStatusTipEvent *>(e)->tip());
        // The event is consumed, so the default status-bar handling does not show the tip as well.
        return true;
    }
    return QMainWindow::event(e);
}

void TNorvekHoofdScherm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // m_startWerkGepland stops a second show from scheduling again before the timer fires;
    // m_startWerkGedaan covers the time after it ran.
    if (!m_startWerkGedaan && !m_startWerkGepland) {
        m_startWerkGepland = true;
        // Deferred to the event loop, so the window is on screen before the start-up work and its
        // messages.
        QTimer::singleShot(0, this, [this] { StartWerk(); });
    }
}

void TNorvekHoofdScherm::startStap(const std::function<void()> &stap)
{
    // A failing step is told and the start-up goes on, so the restricted mode and the
    // tab visibility are always applied.
    try {
        stap();
    } catch (const std::exception &fout) {
        const QString klasse = FoutKlasse(fout);
        // An exception of class EAbort ends the step without any message.
        if (klasse == QLatin1String("EAbort"))
            return;
        // Database and input/output errors go through the common error handler; any other failure
        // shows only its message text.
        if (klasse == QLatin1String("EDAOError") || klasse == QLatin1String("EInOutError")) {
            FoutAfhandeling(this, fout);
            return;
        }
        const auto *eigen = dynamic_cast<const Exception *>(&fout);
        ToonFoutmelding(eigen ? eigen->melding() : QString::fromUtf8(fout.what()));
    }
}

void TNorvekHoofdScherm::StartWerk()
{
    if (m_startWerkGedaan)
        return;
    m_startWerkGedaan = true;
    HoofdSchermStatus &s = Hoofdscherm();

    startStap([&s] {
        // Runs only when the users table is open and stands on a row, which a successful login
        // leaves on the user's row.
        if (!StandGebBestaat() || !StandGeb().TableGeb.isOpen() || StandGeb().TableGeb.rij() < 0)
            return;
        s.HuidigeGebruiker = StandGeb().TableGeb.tekst(QStringLiteral("Naam"));
        s.HuidigeRechten = StandGeb().TableGeb.tekst(QStringLiteral("Rechten"));
    });
    if (!s.DataDirectory.isEmpty()) {
        // The report generator's database comes from its template on the first start;
        // when that fails the generator tells "Rapportbestand niet gevonden" itself.
        try {
            Instellingen::ZorgVoorDatabestand(QStringLiteral("KalvorRapport.mdb"), QStringLiteral("KalvorRapport.mdb"));
        } catch (const Exception &) {
        }
    }
    startStap([&s] {
        const QString bank = s.DataDirectory + QStringLiteral("NorvekBankafschriften.mdb");
        // Needs a data folder, the database file and an installed opening hook; the hook's result
        // sets BankafschriftenOpen.
        if (!s.DataDirectory.isEmpty() && QFileInfo::exists(bank) && bankKoppeling().openen)
            s.BankafschriftenOpen = bankKoppeling().openen(bank);
    });

    const Opdrachtregel opdrachtregel = LeesOpdrachtregel(m_argumenten);
    const QString &boekhouding = opdrachtregel.Boekhouding;
    // The command line can only switch these modes on, never off.
    s.ExportExcelKostenplaatsen = s.ExportExcelKostenplaatsen || opdrachtregel.ExportExcelKostenplaatsen;
    s.InternetModus = s.InternetModus || opdrachtregel.InternetModus;
    s.SpecialModus = s.SpecialModus || opdrachtregel.SpecialModus;
    // Called once the modes are final, so restricted mode from the command line also disables the
    // file commands.
    bestandsknoppenInstellen();
    startStap([this] {
        // Rights are applied first, so the default pages are chosen among the tabs left visible.
        TabbladRechtenInstellen();
        StandaardTabbladenKiezen();
    });
    if (!boekhouding.isEmpty()) {
        // boekhouding refers into opdrachtregel, which is still alive here because startStap runs
        // the lambda at once.
        startStap([this, &boekhouding] {
            if (!QFileInfo::exists(boekhouding)) {
                ToonMelding(QStringLiteral("Bestand ") + boekhouding + QStringLiteral(" niet aanwezig"));
                return;
            }
            // The check may convert the database, shown through ToonConversie; on success the
            // window is updated as after an open from the menu.
            if (BoekhoudingControlerenEnOpenen(boekhouding, &TNorvekHoofdScherm::ToonConversie))
                BoekhoudingGeopend();
        });
    }
}

void TNorvekHoofdScherm::bestandsknoppenInstellen()
{
    const HoofdSchermStatus &s = Hoofdscherm();
    const bool vrij = !s.InternetModus;
    Bestand_Nieuw->setEnabled(vrij);
    Bestand_Openen->setEnabled(vrij);
    Bestand_Herstel->setEnabled(vrij);
    // Restricted mode disables every file command; Sluiten also needs an open bookkeeping.
    Bestand_Sluiten->setEnabled(vrij && s.BoekhoudingOpen);
    // Archiving reads a consistent snapshot, also of the open bookkeeping.
    Bestand_Archiveren->setEnabled(vrij);
    // Restoring from the archive and moving bookkeepings both require that none is open.
    Bestand_Terugplaatsen->setEnabled(vrij && !s.BoekhoudingOpen);
    Bestand_Verplaatsen->setEnabled(vrij && !s.BoekhoudingOpen);
}

void TNorvekHoofdScherm::toonWachtInDialoog(const QString &tekst)
{
    const bool wacht = tekst == WachtTekst();
    // A wait message placed in a dialog earlier is cleared only if the dialog still shows it, so a
    // later message of the dialog's own stays.
    if (m_wachtInDialoog && !wacht && m_wachtInDialoog->currentMessage() == WachtTekst())
        m_wachtInDialoog->clearMessage();
    m_wachtInDialoog = nullptr;
    QWidget *dialoog = wacht ? QApplication::activeModalWidget() : nullptr;
    // Only a modal dialog other than the main window gets the message, and only if it has a
    // QStatusBar child.
    if (!dialoog || dialoog == this)
        return;
    if (QStatusBar *balk = dialoog->findChild<QStatusBar *>()) {
        balk->showMessage(tekst);
        m_wachtInDialoog = balk;
    }
}

bool TNorvekHoofdScherm::sluitenGeweigerd(const QString &wat)
{
    QWidget *dialoog = QApplication::activeModalWidget();
    // Nothing is refused when no modal dialog is up, when the main window itself is modal, or when
    // the dialog is hidden.
    if (!dialoog || dialoog == this || !dialoog->isVisible())
        return false;
    const QString titel = dialoog->windowTitle();
    // E.g. "De boekhouding kan niet worden gesloten zolang het venster "Inloggen" open is".
    ToonMelding(QStringLiteral("%1 zolang %2 open is")
                    .arg(wat, titel.isEmpty() ? QStringLiteral("een ander venster")
                                              : QStringLiteral("het venster \"%1\"").arg(titel)));
    return true;
}

void TNorvekHoofdScherm::closeEvent(QCloseEvent *e)
{
    // Closing would close the bookkeeping under the run that holds it, or under a
    // dialog that shows or edits it (a close request still reaches the window while
    // a modal dialog is open, from the session or another program).
    if (RunBezig() || sluitenGeweigerd(QStringLiteral("Het programma kan niet worden afgesloten")) || !tabbladMagSluiten()) {
        // An ignored close event keeps the program running.
        e->ignore();
        return;
    }
    HoofdSchermStatus &s = Hoofdscherm();
    // A close that fails is shown but does not stop the exit.
    try {
        if (s.BoekhoudingOpen)
            BoekhoudingSluiten();
    } catch (const std::exception &fout) {
        FoutAfhandeling(this, fout);
    }
    if (StandGebBestaat())
        StandGeb().Sluiten();
    if (s.BankafschriftenOpen && bankKoppeling().sluiten) {
        try {
            bankKoppeling().sluiten();
        } catch (...) {
        }
        s.BankafschriftenOpen = false;
    }
    e->accept();
}

// ---- tab-sheet host ----

QWidget *TNorvekHoofdScherm::HostPagina(int hoofd, int sub) const
{
    QTabWidget *pc = m_sub.value(hoofd);
    // Null for an unknown main page or sub index.
    return pc ? pc->widget(sub) : nullptr;
}

void TNorvekHoofdScherm::paginaGewijzigd(QTabWidget *pc, int index)
{
    // A change made by code only records the index as the page now in front, without asking
    // anything or reopening the sheet.
    if (m_codeKiest) {
        m_vorigeIndex[pc] = index;
        return;
    }
    // Defaults to 0 for a tab control seen for the first time.
    const int vorige = m_vorigeIndex.value(pc, 0);
    // Coming back to the recorded page, as kies(vorige) below does, is no change and returns at
    // once.
    if (index == vorige)
        return;
    const auto kies = [this, pc](int i) {
        m_codeKiest = true;
        pc->setCurrentIndex(i);
        m_codeKiest = false;
    };
    // The page being left stays in front while it is asked whether it may go: a refusal
    // is told over the page it is about, and the user corrects it there. Only an
    // allowed change shows the new page.
    kies(vorige);
    if (!PCHoofdChanging())
        return;
    kies(index);
    // The old sheet is closed and the new one opened. Failures are reported, and a page left empty
    // can be retried with a click on its tab.
    UitvoerenMetAfhandeling(this, [this] {
        TabbladSluiten();
        TabbladOpenen();
    });
}

void TNorvekHoofdScherm::paginaOpnieuwGevraagd(QTabWidget *pc, int index)
{
    // A page whose opening failed (another workstation held the bookkeeping) stands
    // empty; a click on its tab asks for it again.
    if (index != pc->currentIndex() || m_tabbladForm || RunBezig() || !Hoofdscherm().BoekhoudingOpen)
        return;
    UitvoerenMetAfhandeling(this, [this] { TabbladOpenen(); });
}

bool TNorvekHoofdScherm::PCHoofdChanging()
{
    // A page change inside a run's pass would close the sheet whose run is working.
    if (RunBezig())
        return false;
    const HoofdSchermStatus &s = Hoofdscherm();
    // With a table in edit the sheet decides alone; the processing check is reached only without
    // one.
    if (s.TabelInBewerking)
        return tabbladMagSluiten();
    if (s.VerwerkingBezig) {
        ToonMelding(QStringLiteral("Verwerking is nog bezig"));
        return false;
    }
    return tabbladMagSluiten();
}

bool TNorvekHoofdScherm::tabbladMagSluiten()
{
    // What is typed is taken first, so a wrong date or number is told with its field's own
    // message; a store that fails (a wait refused) is told as the sheet's own commands tell it.
    if (TTabSheetForm *form = m_tabbladForm) {
        bool vastgelegd = false;
        // A failure thrown by InvoerVastleggen is reported against the form and leaves vastgelegd
        // false, which refuses the close.
        UitvoerenMetAfhandeling(form, [&] { vastgelegd = form->InvoerVastleggen(); });
        if (!vastgelegd)
            return false;
    }
    // A table still in edit after that holds an unsaved change.
    if (const Tabel *tabel = Hoofdscherm().TabelInBewerking; tabel && tabel->isBewerkend()) {
        ToonMelding(QStringLiteral("Wijziging is nog niet opgeslagen"));
        return false;
    }
    return true;
}

bool TNorvekHoofdScherm::KiesPagina(int hoofd, int sub)
{
    QTabWidget *pc = m_sub.value(hoofd);
    if (!pc)
        return false;
    if (PCHoofd->currentIndex() != hoofd) {
        // One change, as a click on the main page with this sub page in front.
        const int oudSub = pc->currentIndex();
        // The sub tab is set first under m_codeKiest, so the main-page change that follows is the
        // only one that goes through the guard.
        m_codeKiest = true;
        pc->setCurrentIndex(sub);
        m_codeKiest = false;
        PCHoofd->setCurrentIndex(hoofd);
        // The guard refused: the sub tab goes back to where it was, and the result is false.
        if (PCHoofd->currentIndex() != hoofd) {
            m_codeKiest = true;
            pc->setCurrentIndex(oudSub);
            m_codeKiest = false;
            return false;
        }
        return pc->currentIndex() == sub;
    }
    // Same main page: an ordinary, guarded change of the sub page.
    if (pc->currentIndex() != sub)
        pc->setCurrentIndex(sub);
    return pc->currentIndex() == sub;
}

void TNorvekHoofdScherm::TabbladOpenen()
{
    if (!Hoofdscherm().BoekhoudingOpen)
        return;
    const int h = PCHoofd->currentIndex();
    QTabWidget *pc = m_sub.value(h);
    if (!pc)
        return;
    const int s = pc->currentIndex();
    QWidget *host = pc->widget(s);
    if (!host)
        return;

    // Collects the failures of the set-up below and reports them only at melden.
    Paginafouten fouten;
    QString titel;
    TTabSheetForm *form = nullptr;
    if (const PaginaRij *rij = ZoekPagina(h, s)) {
        bool geblokkeerd = false;
        titel = rij->titel;
        try {
            // geblokkeerd marks a page that is shown but blocked; its title in the log gets "
            // (geblokkeerd)".
            form = MaakToegestaanTabblad(rij->klasse, rij->recht, host, &geblokkeerd);
            if (geblokkeerd)
                titel += QStringLiteral(" (geblokkeerd)");
            else if (form->metaObject()->indexOfMethod("StapKnopInstellen()") >= 0)
                QMetaObject::invokeMethod(form, "StapKnopInstellen", Qt::DirectConnection);
        } catch (...) {
            if (!form)
                Hoofdscherm().TabelInBewerking = nullptr;
            fouten.bewaarHuidige();
        }
    } else {
        // A page with no row in the table gets a placeholder sheet that shows its main and sub
        // index, e.g. "2 3".
        form = new TTbsGereserveerd(host);
    }
    if (form) {
        m_tabbladForm = form;
        if (auto *gereserveerd = qobject_cast<TTbsGereserveerd *>(form))
            gereserveerd->LabelNummer->setText(QString::number(h) + u' ' + QString::number(s));
        // The host's layout was made in maakPaginas.
        host->layout()->addWidget(form);
        try {
            SchrijfLogboek(QStringLiteral("Tabblad: ") + titel + QStringLiteral(" geselecteerd"));
            // A failure while logging or reading the tables is kept, and the sheet still shows.
            TabellenVernieuwen();
        } catch (...) {
            fouten.bewaarHuidige();
        }
        // The sheet shows what it could read, as after a failure its set-up told itself.
        form->show();
    }
    // The collected failures are told only now that the sheet stands; this also restores the
    // previous handler.
    fouten.melden();
}

void TNorvekHoofdScherm::TabbladSluiten()
{
    TTabSheetForm *form = m_tabbladForm;
    // Cleared before FormClose, so code run during the close sees no current sheet.
    m_tabbladForm = nullptr;
    if (!form) {
        Hoofdscherm().TabelInBewerking = nullptr;
        return;
    }
    // The form goes whatever its close handler does.
    const auto opruimen = [form] {
        Hoofdscherm().TabelInBewerking = nullptr;
        form->hide();
        if (QWidget *host = form->parentWidget(); host && host->layout())
            host->layout()->removeWidget(form);
        // deleteLater leaves the deletion to the event loop, so code still running for the form
        // returns first.
        form->deleteLater();
    };
    try {
        form->FormClose();
    } catch (...) {
        opruimen();
        // The failure is passed on only after the form has been removed.
        throw;
    }
    opruimen();
}

void TNorvekHoofdScherm::TabbladRechtenInstellen()
{
    // Set so that the visibility changes below, which can move the current tab, do not start a
    // guarded page change.
    m_codeKiest = true;
    for (const PaginaRij &rij : PaginaTabel())
        m_sub.value(rij.hoofd)->setTabVisible(rij.sub, PaginaZichtbaar(rij));
    for (auto it = m_sub.cbegin(); it != m_sub.cend(); ++it) {
        bool zichtbaar = false;
        for (int i = 0; i < it.value()->count(); ++i)
            zichtbaar = zichtbaar || it.value()->isTabVisible(i);
        PCHoofd->setTabVisible(it.key(), zichtbaar);
    }
    m_codeKiest = false;
}

void TNorvekHoofdScherm::StandaardTabbladenKiezen()
{
    m_codeKiest = true;
    PCHoofd->setCurrentIndex(0);
    for (QTabWidget *pc : std::as_const(m_sub))
        pc->setCurrentIndex(0);
    // The first visible main tab among the first 8 goes in front; if none is visible, tab 0 stays.
    for (int h = 0; h < 8 && h < PCHoofd->count(); ++h) {
        if (PCHoofd->isTabVisible(h)) {
            PCHoofd->setCurrentIndex(h);
            break;
        }
    }
    for (auto it = m_sub.cbegin(); it != m_sub.cend(); ++it) {
        if (!PCHoofd->isTabVisible(it.key()))
            continue;
        QTabWidget *pc = it.value();
        // The last sub tab is the fallback when no tab before it is visible.
        int keuze = pc->count() - 1;
        for (int i = 0; i < pc->count() - 1; ++i) {
            if (pc->isTabVisible(i)) {
                keuze = i;
                break;
            }
        }
        pc->setCurrentIndex(keuze);
    }
    // The recorded indexes make the next change by the user compare against the pages now in
    // front.
    m_vorigeIndex[PCHoofd] = PCHoofd->currentIndex();
    for (QTabWidget *pc : std::as_const(m_sub))
        m_vorigeIndex[pc] = pc->currentIndex();
    m_codeKiest = false;
}

// ---- file commands ----

QString TNorvekHoofdScherm::DirectoryLezen() const
{
    return Instellingen().DirectoryLezen();
}

void TNorvekHoofdScherm::DirectorySchrijven(const QString &directory)
{
    Instellingen().DirectorySchrijven(directory);
}

void TNorvekHoofdScherm::RapportbestandSchrijven(const QString &bestand)
{
    Instellingen().RapportbestandSchrijven(bestand);
}

bool TNorvekHoofdScherm::ToonConversie(DatabaseConversie &conversie)
{
    TFrmUitvoerenConversieDatabase dialoog(conversie, DialoogOuder());
    dialoog.exec();
    // Gives the conversion's outcome, not the dialog's result.
    return conversie.geslaagd();
}

void TNorvekHoofdScherm::SpdOpenClick()
{
    const QString bestand = QFileDialog::getOpenFileName(this, QStringLiteral("Selecteer een bestaande boekhouding"),
                                                         DirectoryLezen(), QStringLiteral("*.mdb (*.mdb)"));
    // Empty when the file dialog was cancelled.
    if (!bestand.isEmpty())
        BoekhoudingKiezenEnOpenen(bestand);
}

bool TNorvekHoofdScherm::BoekhoudingKiezenEnOpenen(const QString &bestand)
{
    if (!BoekhoudingOpenenMetControle(bestand, &TNorvekHoofdScherm::ToonConversie))
        return false;
    BoekhoudingGeopend();
    // Saved with a trailing slash: "/home/a/x.mdb" stores "/home/a/", where the next open dialog
    // starts.
    QString map = QFileInfo(bestand).absolutePath();
    if (!map.endsWith(u'/'))
        map += u'/';
    DirectorySchrijven(map);
    return true;
}

void TNorvekHoofdScherm::BoekhoudingGeopend()
{
    bestandsknoppenInstellen();
    setWindowTitle(BoekhoudingTitel(Hoofdscherm().BasisTitel));
    StandaardTabbladenKiezen();
    TabbladOpenen();
}

void TNorvekHoofdScherm::BoekhoudingGesloten()
{
    bestandsknoppenInstellen();
    setWindowTitle(Hoofdscherm().BasisTitel);
    StandaardTabbladenKiezen();
}

void TNorvekHoofdScherm::SpdNieuwClick()
{
    // The open bookkeeping is closed before the dialog appears, so a cancel leaves none open.
    if (Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    TDlgNieuw dialoog(this);
    if (dialoog.exec() != QDialog::Accepted)
        return;
    // Only a successful copy that is then open updates the window.
    if (NieuweBoekhouding(dialoog.bron(), dialoog.doel(), &TNorvekHoofdScherm::ToonConversie))
        BoekhoudingGeopend();
}

void TNorvekHoofdScherm::SpdSluitClick()
{
    BoekhoudingSluiten();
}

void TNorvekHoofdScherm::Bestand_HerstelClick()
{
    if (Hoofdscherm().BoekhoudingOpen)
        BoekhoudingSluiten();
    TDlgHerstel dialoog(this);
    // The repair runs on a closed bookkeeping, and no window update follows.
    if (dialoog.exec() == QDialog::Accepted)
        BoekhoudingRepareren(dialoog.bron());
}

// ---- help, printer ----

void TNorvekHoofdScherm::toonHelp()
{
    // Help is a comfort: when there is none, nothing goes wrong.
    const QString help = Hoofdscherm().ProgrammaDirectory + QStringLiteral("help/index.html");
    // ProgrammaDirectory is used as a prefix, so it is expected to end with a separator; a missing
    // file only sets a status text.
    if (QFileInfo(help).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
    else
        RzStatusMelding->setText(QStringLiteral("Help is niet beschikbaar"));
}

void TNorvekHoofdScherm::printerInstellen()
{
    QPrinter printer;
    // Starts at the printer chosen earlier; while none is chosen, the dialog keeps the system
    // default.
    if (!GekozenPrinter().isEmpty())
        printer.setPrinterName(GekozenPrinter());
    QPrintDialog dialoog(&printer, this);
    dialoog.setWindowTitle(QStringLiteral("Printer instellen"));
    // Clears every option, so the dialog offers no print range or copy settings.
    dialoog.setOptions({});
    // Only a real printer is remembered; choosing PDF output in the dialog is not stored.
    if (dialoog.exec() == QDialog::Accepted && printer.outputFormat() == QPrinter::NativeFormat)
        ZetGekozenPrinter(printer.printerName());
}

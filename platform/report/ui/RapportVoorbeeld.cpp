/*
 * Shows a laid-out report one page at a time, as a pixmap in a scroll area, inside a dialog that
 * owns its own PaginaModel. Navigation, zoom choices and viewport resizes all lead to toonPagina.
 * It marks the picture stale (m_opnieuw) and then either draws at once or, for a page above
 * ZwarePagina elements, queues tekenen on the event loop. tekenen guards itself with m_tekenen and
 * redraws until nothing new was asked meanwhile. Output goes through RapportAfdrukken,
 * SchrijfBestand and SchrijfArchief; failures are shown with ToonFoutmelding. Opening an archive
 * replaces the model and restarts at page 1 through modelGewijzigd.
 */
#include "platform/report/ui/RapportVoorbeeld.h"

#include "platform/report/PaginaTekenen.h"
#include "platform/report/RapportUitvoer.h"
#include "platform/report/Rapportarchief.h"
#include "platform/report/ui/RapportAfdrukken.h"

#include "platform/db/Fouten.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a flat, text-only tool button parented to ouder, so it is deleted together with the
// dialog.
QToolButton *knop(QWidget *ouder, const QString &naam, const QString &tekst, const QString &hint)
{
    auto *k = new QToolButton(ouder);
    k->setObjectName(naam);
    k->setText(tekst);
    k->setToolTip(hint);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    k->setAutoRaise(true);
    return k;
}

// These are the fixed zoom steps. Combo entry i+2 is Percentages[i], after the two fitting modes
// at entries 0 and 1.
const int Percentages[] = {50, 75, 100, 150, 200};

// Start folder for the file dialogs: the user's documents folder, or the home folder when the
// platform reports none.
QString beginMap()
{
    const QString documenten = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documenten.isEmpty() ? QDir::homePath() : documenten;
}

// Turns a report title into a file name. Characters forbidden in file names and control characters
// become '_', so "Debiteuren 1/2" gives "Debiteuren 1_2". A blank title gives "Rapport".
QString bestandsnaamVan(const QString &titel)
{
    QString naam = titel.trimmed();
    static const QString verboden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : naam) {
        if (verboden.contains(c) || c.unicode() < 32)
            c = u'_';
    }
    return naam.isEmpty() ? QStringLiteral("Rapport") : naam;
}

} // namespace

RapportVoorbeeld::RapportVoorbeeld(PaginaModel model, RapportInstellingen instellingen, QWidget *ouder)
    : QDialog(ouder), m_model(std::move(model)), m_instellingen(std::move(instellingen))
{
    setObjectName(QStringLiteral("RapportVoorbeeld"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    m_eerste = knop(this, QStringLiteral("knopEerste"), QStringLiteral("|<"), QStringLiteral("Eerste pagina"));
    m_vorige = knop(this, QStringLiteral("knopVorige"), QStringLiteral("<"), QStringLiteral("Vorige pagina"));
    m_volgende = knop(this, QStringLiteral("knopVolgende"), QStringLiteral(">"), QStringLiteral("Volgende pagina"));
    m_laatste = knop(this, QStringLiteral("knopLaatste"), QStringLiteral(">|"), QStringLiteral("Laatste pagina"));
    m_paginaKeuze = new QSpinBox(this);
    m_paginaKeuze->setObjectName(QStringLiteral("paginaKeuze"));
    m_paginaKeuze->setToolTip(QStringLiteral("Pagina"));
    m_paginaAantal = new QLabel(this);
    m_paginaAantal->setObjectName(QStringLiteral("paginaAantal"));
    m_zoomKeuze = new QComboBox(this);
    m_zoomKeuze->setObjectName(QStringLiteral("zoomKeuze"));
    m_zoomKeuze->addItem(QStringLiteral("Hele pagina"));
    m_zoomKeuze->addItem(QStringLiteral("Paginabreedte"));
    for (int p : Percentages)
        m_zoomKeuze->addItem(QStringLiteral("%1%").arg(p));
    m_afdrukken = knop(this, QStringLiteral("knopAfdrukken"), QStringLiteral("&Afdrukken..."), QStringLiteral("Afdrukken op een printer"));
    m_bestand = knop(this, QStringLiteral("knopBestand"), QStringLiteral("Opslaan als &bestand..."),
                     QStringLiteral("Opslaan als PDF, PNG, HTML of tekst"));
    m_archief = knop(this, QStringLiteral("knopArchief"), QStringLiteral("Opslaan in a&rchief..."),
                     QStringLiteral("Opslaan als rapportarchief (.RAF)"));
    m_openen = knop(this, QStringLiteral("knopOpenen"), QStringLiteral("Archief &openen..."),
                    QStringLiteral("Een rapportarchief (.RAF) tonen"));
    auto *sluiten = knop(this, QStringLiteral("knopSluiten"), QStringLiteral("&Sluiten"), QStringLiteral("Voorbeeld sluiten"));

    auto *balk = new QHBoxLayout;
    balk->addWidget(m_eerste);
    balk->addWidget(m_vorige);
    balk->addWidget(m_paginaKeuze);
    balk->addWidget(m_paginaAantal);
    balk->addWidget(m_volgende);
    balk->addWidget(m_laatste);
    balk->addSpacing(12);
    balk->addWidget(m_zoomKeuze);
    balk->addSpacing(12);
    balk->addWidget(m_afdrukken);
    balk->addWidget(m_bestand);
    balk->addWidget(m_archief);
    balk->addWidget(m_openen);
    balk->addStretch(1);
    balk->addWidget(sluiten);

    // The label gets no parent here because setWidget hands it to the scroll area, which then owns
    // it.
    m_beeld = new QLabel;
    m_beeld->setObjectName(QStringLiteral("paginaBeeld"));
    m_beeld->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("paginaVlak"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_beeld);
    // Viewport resizes reach eventFilter, where the fitting zoom modes redraw.
    m_scroll->viewport()->installEventFilter(this);

    auto *opbouw = new QVBoxLayout(this);
    opbouw->addLayout(balk);
    opbouw->addWidget(m_scroll, 1);

    connect(m_eerste, &QToolButton::clicked, this, &RapportVoorbeeld::eerstePagina);
    connect(m_vorige, &QToolButton::clicked, this, &RapportVoorbeeld::vorigePagina);
    connect(m_volgende, &QToolButton::clicked, this, &RapportVoorbeeld::volgendePagina);
    connect(m_laatste, &QToolButton::clicked, this, &RapportVoorbeeld::laatstePagina);
    // Typing or stepping a page number goes through gaNaarPagina like the buttons, so the clamping
    // and button states stay in one place.
    connect(m_paginaKeuze, &QSpinBox::valueChanged, this, &RapportVoorbeeld::gaNaarPagina);
    connect(m_zoomKeuze, &QComboBox::currentIndexChanged, this, &RapportVoorbeeld::zoomGekozen);
    connect(m_afdrukken, &QToolButton::clicked, this, &RapportVoorbeeld::afdrukken);
    connect(m_bestand, &QToolButton::clicked, this, &RapportVoorbeeld::kiesBestand);
    connect(m_archief, &QToolButton::clicked, this, &RapportVoorbeeld::kiesArchief);
    connect(m_openen, &QToolButton::clicked, this, &RapportVoorbeeld::kiesArchiefOmTeOpenen);
    connect(sluiten, &QToolButton::clicked, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
            &RapportVoorbeeld::volgendePagina);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
            &RapportVoorbeeld::vorigePagina);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this), &QShortcut::activated, this,
            &RapportVoorbeeld::eerstePagina);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this), &QShortcut::activated, this,
            &RapportVoorbeeld::laatstePagina);

    m_bestand->setEnabled(m_instellingen.afdrukkenNaarBestandToegestaan);
    m_archief->setEnabled(m_instellingen.afdrukkenNaarArchiefToegestaan);
    // An archive is a file of the user's: in restricted mode the preview opens none either.
    m_openen->setEnabled(m_instellingen.afdrukkenNaarArchiefToegestaan);

    // The combo starts at index 0, so choosing 1 emits currentIndexChanged and zoomGekozen sets
    // Paginabreedte. The dialog is still hidden, so toonPagina only marks the page to be drawn.
    m_zoomKeuze->setCurrentIndex(1);
    resize(900, 700);
    // Sets the title, page range and buttons, and goes to page 1. The drawing itself waits for
    // showEvent.
    modelGewijzigd();
}

void RapportVoorbeeld::modelGewijzigd()
{
    // The model's own title wins, and the settings' title is the fallback.
    const QString titel = m_model.titel.isEmpty() ? m_instellingen.titel : m_model.titel;
    setWindowTitle(titel.isEmpty() ? QStringLiteral("Afdrukvoorbeeld") : QStringLiteral("Afdrukvoorbeeld - ") + titel);
    // A spin box needs a range of at least 1, even for an empty model. Its signal is blocked so
    // that a value clipped by the new range does not call gaNaarPagina.
    const int aantal = qMax(1, m_model.aantalPaginas());
    {
        const QSignalBlocker blokkeer(m_paginaKeuze);
        m_paginaKeuze->setRange(1, aantal);
    }
    // The label shows the real count, so an empty model reads "van 0".
    m_paginaAantal->setText(QStringLiteral("van %1").arg(m_model.aantalPaginas()));
    m_afdrukken->setEnabled(m_model.aantalPaginas() > 0);
    // m_pagina is set to 0 so that gaNaarPagina(1) does not return early when the old model was
    // also on page 1. This way the new model's page is drawn.
    m_pagina = 0;
    gaNaarPagina(1);
}

void RapportVoorbeeld::gaNaarPagina(int pagina)
{
    // The page is clamped to 1..count: 7 in a 5-page model goes to 5, and 0 goes to 1. Asking for
    // the page already shown does nothing, so repeated clicks at either end cause no redraw.
    pagina = qBound(1, pagina, qMax(1, m_model.aantalPaginas()));
    if (pagina == m_pagina)
        return;
    m_pagina = pagina;
    {
        // The signal is blocked because valueChanged would call this method again.
        const QSignalBlocker blokkeer(m_paginaKeuze);
        m_paginaKeuze->setValue(pagina);
    }
    const bool meer = m_model.aantalPaginas() > 1;
    m_eerste->setEnabled(meer && pagina > 1);
    m_vorige->setEnabled(meer && pagina > 1);
    m_volgende->setEnabled(meer && pagina < m_model.aantalPaginas());
    m_laatste->setEnabled(meer && pagina < m_model.aantalPaginas());
    toonPagina();
    // Each new page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

// Returns a factor on the page's real size. The paper in mm is converted to screen pixels at the
// logical dpi, and the fitting modes divide the viewport, less a 16-pixel margin, by that. A4 is
// 210 mm wide, about 794 px at 96 dpi. A viewport 1000 wide with a hidden 17-pixel scroll bar
// gives (984 - 17) / 794 ≈ 1.22. The factor is never below 0.05.
double RapportVoorbeeld::zoomfactor() const
{
    const double dpi = logicalDpiX();
    const double breedte = m_model.papier.width() / 25.4 * dpi;
    const double hoogte = m_model.papier.height() / 25.4 * dpi;
    const QSize ruimte = m_scroll->viewport()->size() - QSize(16, 16);
    switch (m_zoom) {
    case Zoom::HelePagina:
        return qMax(0.05, qMin(ruimte.width() / breedte, ruimte.height() / hoogte));
    case Zoom::Paginabreedte: {
        // While the vertical scroll bar is hidden, its width is reserved anyway. When a full-width
        // page turns out taller than the viewport and the bar appears, the page then still fits.
        const int balk = m_scroll->verticalScrollBar()->sizeHint().width();
        return qMax(0.05, (ruimte.width() - (m_scroll->verticalScrollBar()->isVisible() ? 0 : balk)) / breedte);
    }
    case Zoom::Percentage:
        break;
    }
    // Percentage mode: 150 gives 1.5.
    return m_procent / 100.0;
}

void RapportVoorbeeld::zetZoom(Zoom zoom, int procent)
{
    m_zoom = zoom;
    // The percentage is kept within 10..800, and the fitting modes store the default 100.
    m_procent = qBound(10, procent, 800);
    // The fitting modes select entries 0 and 1. A percentage selects an entry only when it is one
    // of Percentages: 150 selects index 5, while 120 leaves the combo on its previous entry.
    int index = zoom == Zoom::HelePagina ? 0 : zoom == Zoom::Paginabreedte ? 1 : -1;
    for (int i = 0; index < 0 && i < int(std::size(Percentages)); ++i) {
        if (Percentages[i] == m_procent)
            index = 2 + i;
    }
    if (index >= 0) {
        // The signal is blocked so that setting the entry does not come back through zoomGekozen.
        const QSignalBlocker blokkeer(m_zoomKeuze);
        m_zoomKeuze->setCurrentIndex(index);
    }
    toonPagina();
}

void RapportVoorbeeld::zoomGekozen(int index)
{
    // Index -1, which a cleared combo reports, matches no branch and is ignored.
    if (index == 0)
        zetZoom(Zoom::HelePagina);
    else if (index == 1)
        zetZoom(Zoom::Paginabreedte);
    else if (index >= 2 && index - 2 < int(std::size(Percentages)))
        zetZoom(Zoom::Percentage, Percentages[index - 2]);
}

void RapportVoorbeeld::toonPagina()
{
    if (m_model.aantalPaginas() == 0) {
        m_beeld->clear();
        return;
    }
    // Drawn at the size it is shown at: not before the preview shows. A heavy page
    // is drawn from the preview's own loop, never from inside another event; what is
    // asked while it is being drawn is drawn afterwards.
    m_opnieuw = true;
    // While hidden, showEvent draws later. While a draw is running, its loop sees m_opnieuw and
    // draws again.
    if (!isVisible() || m_tekenen)
        return;
    if (zwarePagina()) {
        // m_gepland keeps at most one call queued. Requests made before it runs share that call,
        // since it draws the page, zoom and size as they are then.
        if (!m_gepland) {
            m_gepland = true;
            QMetaObject::invokeMethod(this, [this] {
                m_gepland = false;
                tekenen();
            }, Qt::QueuedConnection);
        }
        return;
    }
    tekenen();
}

void RapportVoorbeeld::tekenen()
{
    // Checked again because a queued call can run after the dialog was hidden or while another
    // draw is running.
    if (!isVisible() || m_tekenen)
        return;
    m_tekenen = true;
    // The guard clears m_tekenen even when drawing throws, so later requests are not blocked for
    // good.
    const auto klaar = qScopeGuard([this] { m_tekenen = false; });
    // Loops until a draw finishes with no new request. A heavy page is drawn while events are
    // still handled, so navigation or a resize can set m_opnieuw again; that image is then dropped
    // at the continue.
    while (m_opnieuw) {
        m_opnieuw = false;
        // The image is rendered at logical dpi × zoom × device pixel ratio: 96 × 1.5 × 2 = 288
        // dpi. The pixmap is then marked with the ratio, so it appears at 1.5× real size, sharp on
        // the device's pixels.
        const double schaal = devicePixelRatioF();
        const double dpi = logicalDpiX() * zoomfactor() * schaal;
        // Read on each pass, so a page change made during the previous draw is picked up.
        const int pagina = m_pagina - 1;
        QImage beeld;
        // A page of thousands of texts takes a while to draw: beside the window's
        // thread, which keeps painting the window meanwhile.
        if (zwarePagina())
            NaastDeLus([&] { beeld = PaginaAfbeelding(m_model, pagina, dpi); });
        else
            beeld = PaginaAfbeelding(m_model, pagina, dpi);
        if (m_opnieuw)
            continue;
        QPixmap pixmap = QPixmap::fromImage(beeld);
        pixmap.setDevicePixelRatio(schaal);
        m_beeld->setPixmap(pixmap);
        // The label is sized in device-independent pixels so that the scroll range matches what is
        // shown.
        m_beeld->resize(pixmap.deviceIndependentSize().toSize());
    }
}

bool RapportVoorbeeld::zwarePagina() const
{
    // False for an empty model or a page out of range, so toonPagina handles those directly.
    return m_pagina >= 1 && m_pagina <= m_model.aantalPaginas()
        && m_model.paginas.at(m_pagina - 1).elementen.size() > ZwarePagina;
}

void RapportVoorbeeld::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A page asked for while the dialog was hidden was only marked. It is drawn now, at the size
    // the window has on showing.
    if (m_opnieuw)
        toonPagina();
}

bool RapportVoorbeeld::eventFilter(QObject *object, QEvent *event)
{
    // Resizes matter only to the fitting zoom modes; a percentage keeps its size, and the scroll
    // bars absorb the difference. The event is passed on, not consumed.
    if (object == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom != Zoom::Percentage)
        toonPagina();
    return QDialog::eventFilter(object, event);
}

void RapportVoorbeeld::afdrukken()
{
    // A cancelled dialog returns false and changes nothing. m_uitgevoerd is raised only while the
    // model is the one the dialog opened with, and once raised it stays set.
    try {
        if (RapportAfdrukken(m_model, m_instellingen, this, m_pagina))
            m_uitgevoerd = m_uitgevoerd || m_eigenModel;
    } catch (const Exception &e) {
        ToonFoutmelding(e.melding());
    }
}

bool RapportVoorbeeld::bewaarBestand(const QString &bestand)
{
    // The method returns false without a message when the settings forbid file output or no name
    // is given. It checks this itself, apart from the button being disabled.
    if (!m_instellingen.afdrukkenNaarBestandToegestaan || bestand.isEmpty())
        return false;
    try {
        SchrijfBestand(m_model, bestand);
        m_uitgevoerd = m_uitgevoerd || m_eigenModel;
        return true;
    } catch (const Exception &e) {
        ToonFoutmelding(e.melding());
    }
    return false;
}

bool RapportVoorbeeld::bewaarArchief(const QString &bestand)
{
    // Same rule as bewaarBestand, for the archive setting.
    if (!m_instellingen.afdrukkenNaarArchiefToegestaan || bestand.isEmpty())
        return false;
    try {
        SchrijfArchief(m_model, bestand);
        m_uitgevoerd = m_uitgevoerd || m_eigenModel;
        return true;
    } catch (const Exception &e) {
        ToonFoutmelding(e.melding());
    }
    return false;
}

bool RapportVoorbeeld::openArchief(const QString &bestand)
{
    // Opening is tied to the archive setting, like saving one.
    if (!m_instellingen.afdrukkenNaarArchiefToegestaan || bestand.isEmpty())
        return false;
    try {
        // The model is replaced only when the whole archive reads correctly, so on failure the
        // current pages stay shown. m_eigenModel false keeps output of this archive from counting
        // in uitgevoerd.
        m_model = LeesArchief(bestand);
        m_eigenModel = false;
    } catch (const Exception &e) {
        ToonFoutmelding(e.melding());
        return false;
    }
    modelGewijzigd();
    return true;
}

void RapportVoorbeeld::kiesBestand()
{
    const QString pdf = QStringLiteral("PDF-bestand (*.pdf)");
    const QString png = QStringLiteral("PNG-afbeelding per pagina (*.png)");
    const QString html = QStringLiteral("HTML-bestand (*.html *.htm)");
    const QString txt = QStringLiteral("Tekstbestand (*.txt)");
    // gekozen starts on the PDF filter and receives the filter the user picked.
    QString gekozen = pdf;
    QString bestand = QFileDialog::getSaveFileName(
        this, QStringLiteral("Opslaan als bestand"),
        QDir(beginMap()).filePath(bestandsnaamVan(m_model.titel) + QStringLiteral(".pdf")),
        QStringList{pdf, png, html, txt}.join(QStringLiteral(";;")), &gekozen);
    if (bestand.isEmpty())
        return;
    // A name without an extension gets the chosen filter's, so "Debiteuren" with the PNG filter
    // becomes "Debiteuren.png". An extension that was typed is kept, even when it differs from the
    // filter.
    if (QFileInfo(bestand).suffix().isEmpty()) {
        bestand += gekozen == png ? QStringLiteral(".png")
            : gekozen == html     ? QStringLiteral(".html")
            : gekozen == txt      ? QStringLiteral(".txt")
                                  : QStringLiteral(".pdf");
    }
    bewaarBestand(bestand);
}

void RapportVoorbeeld::kiesArchief()
{
    QString bestand = QFileDialog::getSaveFileName(
        this, QStringLiteral("Opslaan in archief"),
        QDir(beginMap()).filePath(bestandsnaamVan(m_model.titel) + QStringLiteral(".RAF")),
        QStringLiteral("Archiefbestanden (*.RAF);;Alle bestanden (*)"));
    if (bestand.isEmpty())
        return;
    // A name without an extension gets ".RAF", while any typed extension is kept.
    if (QFileInfo(bestand).suffix().isEmpty())
        bestand += QStringLiteral(".RAF");
    bewaarArchief(bestand);
}

void RapportVoorbeeld::kiesArchiefOmTeOpenen()
{
    const QString bestand = QFileDialog::getOpenFileName(this, QStringLiteral("Selecteer archiefbestand"), beginMap(),
                                                         QStringLiteral("Archiefbestanden (*.RAF);;Alle bestanden (*)"));
    if (!bestand.isEmpty())
        openArchief(bestand);
}

// The preview works on its own copy of model. The result counts only output of that model, not of
// archives opened in it.
bool ToonVoorbeeld(const PaginaModel &model, const RapportInstellingen &instellingen, QWidget *ouder)
{
    RapportVoorbeeld voorbeeld(model, instellingen, ouder);
    voorbeeld.setWindowState(voorbeeld.windowState() | Qt::WindowMaximized);
    voorbeeld.exec();
    return voorbeeld.uitgevoerd();
}

/*
 * Runs the report generator: a dialog lists report folders and reports from the report database,
 * and lets the user create, rename, delete, edit the query of, design and preview them. Reports
 * are stored as layout XML. Gegevens, Ontwerpen and Voorbeeld first load a layout with layoutVan
 * and save with bewaar. The data dialog builds a read-only query from the dictionary and checks it
 * with GeneratorVelden before accepting. A preview runs GeneratorUitvoeren on its own thread
 * through GeneratorMetVoortgang; DraadVoortgang queues progress to a busy dialog, and a Stopknop
 * carries a cancel back. The tab only creates the dialog and runs it.
 */
#include "reports/ui/TbsRapportgenerator.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "common/ui/StandPrt.h"
#include "reports/ui/RapportgereedschapIndeling.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/DataPrintenDebiteuren.h"
#include "reports/Rapportgenerator.h"
#include "reports/AlleenLezenSql.h"
#include "reports/ui/FrmLayoutEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <thread>

namespace {

// Gives "tabel.veld"; for example, table A and field b give "A.b". This is the value stored in
// list and combo data.
QString volledig(const QString &tabel, const QString &veld)
{
    return tabel + u'.' + veld;
}

// These field names feed the layout editor as its Controlebestand source, next to the query's own
// fields.
QStringList controlebestandVelden()
{
    QStringList velden;
    for (const KolomDef &k : BoekhoudingTabelDef("Controlebestand").kolommen)
        velden << k.naam;
    return velden;
}

// Hands the run's progress from its thread to the dialog, at most every 50 ms.
class DraadVoortgang : public Voortgang {
public:
    // The clock starts here, so a position that is not final is dropped if it comes within 50 ms
    // of construction.
    explicit DraadVoortgang(TFrmGeneratorBezig *dialoog) : m_dialoog(dialoog) { m_klok.start(); }

    // This is called on the worker thread. The label is only changed through a queued call run on
    // the dialog's thread, with the text captured by value.
    void toonStatus(const QString &tekst) override
    {
        QMetaObject::invokeMethod(m_dialoog, [d = m_dialoog, tekst] { d->LabelStatus->setText(tekst); }, Qt::QueuedConnection);
    }

    void positie(int waarde, int maximum) override
    {
        // Throttles updates. For example, 10 of 100 at 30 ms since the last update is skipped,
        // while 100 of 100 always gets through, so the bar reaches its end.
        if (m_klok.elapsed() < 50 && waarde < maximum)
            return;
        m_klok.restart();
        QMetaObject::invokeMethod(
            m_dialoog,
            [d = m_dialoog, waarde, maximum] {
                // The range is set again on each update because the maximum may differ from call
                // to call.
                d->ProgressBarStatus->setRange(0, maximum);
                d->ProgressBarStatus->setValue(waarde);
            },
            Qt::QueuedConnection);
    }

private:
    TFrmGeneratorBezig *m_dialoog;
    QElapsedTimer m_klok;
};

} // namespace

// ---- TFrmGeneratorBezig ---------------------------------------------------------

TFrmGeneratorBezig::TFrmGeneratorBezig(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rapport maken"));
    setMinimumWidth(420);
    auto *hoofd = new QVBoxLayout(this);
    LabelStatus = new QLabel(QStringLiteral("Rapport maken"), this);
    ProgressBarStatus = new QProgressBar(this);
    // A range of 0 to 0 shows a busy bar until the first position arrives.
    ProgressBarStatus->setRange(0, 0);
    ButtonAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    hoofd->addWidget(LabelStatus);
    hoofd->addWidget(ProgressBarStatus);
    auto *rij = new QHBoxLayout;
    rij->addStretch();
    rij->addWidget(ButtonAnnuleren);
    hoofd->addLayout(rij);
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &TFrmGeneratorBezig::reject);
}

// The Annuleren button and the Escape key both end up here. The dialog itself is closed with
// done(Accepted) when the worker has finished.
void TFrmGeneratorBezig::reject()
{
    // The dialog closes when the run has ended, not before.
    if (afbreken)
        afbreken();
}

// Runs the generator on a worker thread and returns its pages. A run that ends within 500 ms shows
// only the busy cursor; a longer one shows the busy dialog until it ends. An error from the run is
// rethrown here in the calling thread.
PaginaModel GeneratorMetVoortgang(QWidget *ouder, const RapportLayout &layout, const QString &naam, const QString &boekhouding)
{
    TFrmGeneratorBezig dialoog(ouder);
    Stopknop stop;
    // Cancelling presses the stop button and disables Annuleren, so a second press does nothing
    // more.
    dialoog.afbreken = [&stop, &dialoog] {
        stop.druk();
        dialoog.LabelStatus->setText(QStringLiteral("Afbreken..."));
        dialoog.ButtonAnnuleren->setEnabled(false);
    };
    DraadVoortgang voortgang(&dialoog);
    PaginaModel model;
    std::exception_ptr fout;
    // This is written by the worker and read here, so it is atomic.
    std::atomic<bool> klaar{false};
    QEventLoop kortWachten;
    // The thread uses the locals by reference: model, fout, voortgang, stop and the dialog. It
    // must therefore end before this function returns.
    std::thread draad([&] {
        try {
            model = GeneratorUitvoeren(layout, naam, boekhouding, &voortgang, &stop);
        } catch (const std::bad_alloc &) {
            // Running out of memory becomes an EInOutError with a message for the user. Any other
            // exception is kept as it is.
            fout = std::make_exception_ptr(
                EInOutError(QStringLiteral("Het rapport %1 past niet in het geheugen. Maak de selectie kleiner.").arg(naam)));
        } catch (...) {
            fout = std::current_exception();
        }
        // klaar is set before the queued call, so a run that ends during the short wait is seen
        // below and the dialog is never shown.
        klaar = true;
        QMetaObject::invokeMethod(
            &dialoog,
            [&dialoog, &kortWachten] {
                kortWachten.quit();
                // The dialog is only closed if it is showing; after a short run it was never
                // opened.
                if (dialoog.isVisible())
                    dialoog.done(QDialog::Accepted);
            },
            Qt::QueuedConnection);
    });
    // The run uses what lives here: whatever happens, it is stopped and waited for.
    const auto wachtOpDraad = qScopeGuard([&] {
        if (draad.joinable()) {
            stop.druk();
            draad.join();
        }
    });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A short run ends before anything shows; what the user types meanwhile waits.
    QTimer::singleShot(500, &kortWachten, &QEventLoop::quit);
    kortWachten.exec(QEventLoop::ExcludeUserInputEvents);
    // The dialog is only shown if the run is still going.
    if (!klaar)
        dialoog.exec();
    QApplication::restoreOverrideCursor();
    // The join must come before model and fout are read, because the worker writes them.
    draad.join();
    if (fout)
        std::rethrow_exception(fout);
    return model;
}

// ---- TFrmGeneratorGegevens ---------------------------------------------------

TFrmGeneratorGegevens::TFrmGeneratorGegevens(const TDataRapportData &woordenboek, const QString &sql,
                                             const QString &boekhouding, QWidget *parent)
    : QDialog(parent), m_woordenboek(woordenboek), m_boekhouding(boekhouding)
{
    setWindowTitle(QStringLiteral("Gegevens rapport"));
    resize(760, 600);
    auto *hoofd = new QVBoxLayout(this);
    auto *keuze = new QGroupBox(QStringLiteral("Uit het woordenboek"), this);
    auto *f = new QFormLayout(keuze);
    ComboTabel = new QComboBox(keuze);
    for (const WoordenboekTabel &t : woordenboek.tabellen())
        ComboTabel->addItem(t.alias.isEmpty() ? t.naam : t.alias, t.naam);
    ComboGekoppeld = new QComboBox(keuze);
    ListVelden = new QListWidget(keuze);
    ListVelden->setMinimumHeight(160);
    ComboVoorwaardeVeld = new QComboBox(keuze);
    ComboOperatie = new QComboBox(keuze);
    ComboOperatie->addItems(GeneratorOperaties());
    EditWaarde = new QLineEdit(keuze);
    auto *voorwaarde = new QHBoxLayout;
    voorwaarde->addWidget(ComboVoorwaardeVeld, 2);
    voorwaarde->addWidget(ComboOperatie);
    voorwaarde->addWidget(EditWaarde, 1);
    ComboVolgorde = new QComboBox(keuze);
    ButtonSqlMaken = new QPushButton(QStringLiteral("&Query maken"), keuze);
    f->addRow(QStringLiteral("Tabel:"), ComboTabel);
    f->addRow(QStringLiteral("Gekoppeld met:"), ComboGekoppeld);
    f->addRow(QStringLiteral("Velden:"), ListVelden);
    f->addRow(QStringLiteral("Voorwaarde:"), voorwaarde);
    f->addRow(QStringLiteral("Sorteren op:"), ComboVolgorde);
    f->addRow(QString(), ButtonSqlMaken);
    hoofd->addWidget(keuze);
    hoofd->addWidget(new QLabel(QStringLiteral("Query (alleen lezen):"), this));
    MemoSql = new QPlainTextEdit(sql, this);
    hoofd->addWidget(MemoSql, 1);
    auto *knoppen = new QDialogButtonBox(this);
    ButtonOk = knoppen->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    knoppen->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
    hoofd->addWidget(knoppen);

    // Choosing another table rebuilds the linked choices, and through them the field lists.
    connect(ComboTabel, &QComboBox::currentIndexChanged, this, [this] { tabelGekozen(); });
    connect(ComboGekoppeld, &QComboBox::currentIndexChanged, this, [this] { veldenVullen(); });
    connect(ButtonSqlMaken, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SqlMaken(); }); });
    connect(knoppen, &QDialogButtonBox::accepted, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonOkClick(); }); });
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the linked-table combo and the field lists for the first table.
    tabelGekozen();
}

// Signals are blocked while the combo is cleared and refilled, so veldenVullen runs once, at the
// end, instead of once per change. "(geen)" carries empty data, meaning no linked table.
void TFrmGeneratorGegevens::tabelGekozen()
{
    const QString tabel = ComboTabel->currentData().toString();
    ComboGekoppeld->blockSignals(true);
    ComboGekoppeld->clear();
    ComboGekoppeld->addItem(QStringLiteral("(geen)"), QString());
    for (const QString &t : m_woordenboek.gekoppeld(tabel))
        ComboGekoppeld->addItem(t, t);
    ComboGekoppeld->blockSignals(false);
    veldenVullen();
}

// Each dictionary field goes into the list if it is selecteerbaar, into the condition combo if
// zoekbaar, and into the sort combo if sorteerbaar. With a linked table the shown text gets a
// table prefix, so field "Naam" of table T shows as "T.Naam"; the data is always the full
// "T.Naam".
void TFrmGeneratorGegevens::veldenVullen()
{
    ListVelden->clear();
    ComboVoorwaardeVeld->clear();
    ComboVolgorde->clear();
    ComboVoorwaardeVeld->addItem(QStringLiteral("(geen)"), QString());
    ComboVolgorde->addItem(QStringLiteral("(geen)"), QString());
    QStringList tabellen{ComboTabel->currentData().toString()};
    if (!ComboGekoppeld->currentData().toString().isEmpty())
        tabellen << ComboGekoppeld->currentData().toString();
    for (const QString &tabel : tabellen) {
        for (const WoordenboekVeld &v : m_woordenboek.velden(tabel)) {
            const QString getoond = (tabellen.size() > 1 ? tabel + u'.' : QString()) + (v.alias.isEmpty() ? v.naam : v.alias);
            if (v.selecteerbaar) {
                auto *item = new QListWidgetItem(getoond, ListVelden);
                item->setData(Qt::UserRole, volledig(tabel, v.naam));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            if (v.zoekbaar)
                ComboVoorwaardeVeld->addItem(getoond, volledig(tabel, v.naam));
            if (v.sorteerbaar)
                ComboVolgorde->addItem(getoond, volledig(tabel, v.naam));
        }
    }
}

// This collects the checked fields in list order, at most one condition (only when a field other
// than "(geen)" is chosen) and at most one sort field.
GeneratorVraag TFrmGeneratorGegevens::vraag() const
{
    GeneratorVraag v;
    v.tabel = ComboTabel->currentData().toString();
    v.gekoppeld = ComboGekoppeld->currentData().toString();
    for (int i = 0; i < ListVelden->count(); ++i) {
        if (ListVelden->item(i)->checkState() == Qt::Checked)
            v.velden << ListVelden->item(i)->data(Qt::UserRole).toString();
    }
    const QString veld = ComboVoorwaardeVeld->currentData().toString();
    if (!veld.isEmpty())
        v.voorwaarden.push_back({veld, ComboOperatie->currentText(), EditWaarde->text()});
    if (!ComboVolgorde->currentData().toString().isEmpty())
        v.volgorde << ComboVolgorde->currentData().toString();
    return v;
}

QString TFrmGeneratorGegevens::sql() const
{
    return MemoSql->toPlainText();
}

// This replaces the query text with the generated one. On an Exception the message is shown and
// the old text stays.
bool TFrmGeneratorGegevens::SqlMaken()
{
    try {
        MemoSql->setPlainText(GeneratorSql(vraag(), m_woordenboek));
        return true;
    } catch (const Exception &fout) {
        ToonMelding(fout.melding());
        return false;
    }
}

// The query in the text box, hand edits included, is checked with GeneratorVelden against the
// bookkeeping. On an error the message is shown and the dialog stays open.
void TFrmGeneratorGegevens::ButtonOkClick()
{
    try {
        GeneratorVelden(sql(), m_boekhouding);
    } catch (const Exception &fout) {
        ToonMelding(fout.melding());
        return;
    }
    accept();
}

// ---- TFrmPrintRapportgenerator ----------------------------------------------

TFrmPrintRapportgenerator::TFrmPrintRapportgenerator(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rapportgenerator"));
    resize(900, 560);
    auto *hoofd = new QVBoxLayout(this);
    auto *splitter = new QSplitter(this);
    TreeMappen = new QTreeWidget(splitter);
    TreeMappen->setHeaderLabel(QStringLiteral("Mappen"));
    ListItems = new QListWidget(splitter);
    splitter->setStretchFactor(1, 1);
    hoofd->addWidget(splitter, 1);
    auto *knoppen = new QHBoxLayout;
    // Adds a button whose click runs the given member function through UitvoerenMetAfhandeling.
    const auto knop = [this, knoppen](const QString &tekst, void (TFrmPrintRapportgenerator::*doe)()) {
        auto *k = new QPushButton(tekst, this);
        knoppen->addWidget(k);
        connect(k, &QPushButton::clicked, this, [this, doe] { UitvoerenMetAfhandeling(this, [this, doe] { (this->*doe)(); }); });
        return k;
    };
    knop(QStringLiteral("Nieuwe &map"), &TFrmPrintRapportgenerator::NieuweMap);
    knop(QStringLiteral("Map verwijderen"), &TFrmPrintRapportgenerator::MapVerwijderen);
    knop(QStringLiteral("&Nieuw rapport"), &TFrmPrintRapportgenerator::NieuwRapport);
    knop(QStringLiteral("&Gegevens"), &TFrmPrintRapportgenerator::Gegevens);
    knop(QStringLiteral("&Ontwerpen"), &TFrmPrintRapportgenerator::Ontwerpen);
    knop(QStringLiteral("&Voorbeeld"), &TFrmPrintRapportgenerator::Voorbeeld);
    knop(QStringLiteral("&Hernoemen"), &TFrmPrintRapportgenerator::RapportHernoemen);
    knop(QStringLiteral("Ve&rwijderen"), &TFrmPrintRapportgenerator::RapportVerwijderen);
    knoppen->addStretch();
    auto *sluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addWidget(sluiten);
    hoofd->addLayout(knoppen);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
    // Choosing another folder refills the report list and selects its first report.
    connect(TreeMappen, &QTreeWidget::currentItemChanged, this, [this] { itemsVullen(0); });
    connect(ListItems, &QListWidget::itemDoubleClicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { Voorbeeld(); }); });

    // By default dialogs run modally, and a name request returns the trimmed text, or an empty
    // string on Cancel, which callers take as a stop.
    dialoogTonen = [](QDialog &d) { return d.exec(); };
    naamVragen = [this](const QString &vraag, const QString &standaard) {
        bool ok = false;
        const QString naam = QInputDialog::getText(this, windowTitle(), vraag, QLineEdit::Normal, standaard, &ok);
        return ok ? naam.trimmed() : QString();
    };
    toonVoorbeeld = VoorbeeldNaPrinterInstellen(this);
}

// The report database is closed whenever the dialog goes away.
TFrmPrintRapportgenerator::~TFrmPrintRapportgenerator()
{
    DataRapport.sluiten();
}

QString TFrmPrintRapportgenerator::boekhouding() const
{
    return StandJet().DAODatabaseKalvor.bestand();
}

// The report database is closed first, so each call starts fresh. The path found is stored in the
// settings. The dictionary is read from the bookkeeping, or from the report database when the
// bookkeeping's is empty. On a failure the report database is closed again and false is returned
// after a message.
bool TFrmPrintRapportgenerator::Openen()
{
    DataRapport.sluiten();
    const HoofdSchermStatus &h = Hoofdscherm();
    const QString bestand = ZoekRapportbestand(h.DataDirectory, h.HuidigeBoekhouding);
    if (bestand.isEmpty()) {
        MeldingEnLogboek(QStringLiteral("Rapportbestand niet gevonden (KalvorRapport.mdb)"));
        return false;
    }
    Instellingen().RapportbestandSchrijven(bestand);
    try {
        DataRapport.openen(bestand);
        Woordenboek.lezen(StandJet().DAODatabaseKalvor);
        if (Woordenboek.leeg())
            Woordenboek.lezen(DataRapport.DAODatabaseKalvorRapport);
        mappenVullen(0);
    } catch (const std::exception &fout) {
        DataRapport.sluiten();
        MeldingEnLogboek(QStringLiteral("Fout rapportgenerator: ") + FoutOorzaak(fout));
        return false;
    }
    return true;
}

// The report database is closed afterwards whether or not opening worked.
void TFrmPrintRapportgenerator::Uitvoeren()
{
    if (Openen())
        dialoogTonen(*this);
    DataRapport.sluiten();
}

// Rebuilds the folder tree and selects the folder with id kies, or the root if it is not found.
// Signals are blocked during the rebuild, so the report list is filled only once, at the end.
void TFrmPrintRapportgenerator::mappenVullen(qint64 kies)
{
    TreeMappen->blockSignals(true);
    TreeMappen->clear();
    auto *wortel = new QTreeWidgetItem(TreeMappen, {QStringLiteral("Alle mappen")});
    wortel->setData(0, Qt::UserRole, qint64(0));
    QHash<qint64, QTreeWidgetItem *> items{{0, wortel}};
    std::vector<RapportMap> open = DataRapport.mappen();
    // Parents come before their children; a folder whose parent is missing hangs under the root.
    for (int ronde = 0; ronde < 50 && !open.empty(); ++ronde) {
        std::vector<RapportMap> later;
        for (const RapportMap &m : open) {
            QTreeWidgetItem *ouder = items.value(m.ouder);
            if (!ouder && ronde < 49) {
                later.push_back(m);
                continue;
            }
            auto *item = new QTreeWidgetItem(ouder ? ouder : wortel, {m.naam});
            item->setData(0, Qt::UserRole, m.id);
            items.insert(m.id, item);
        }
        open = later;
    }
    TreeMappen->expandAll();
    TreeMappen->setCurrentItem(items.value(kies, wortel));
    TreeMappen->blockSignals(false);
    itemsVullen(0);
}

// The report with id kies is selected if it is in the chosen folder; otherwise the first row is,
// if any.
void TFrmPrintRapportgenerator::itemsVullen(qint64 kies)
{
    ListItems->clear();
    for (const RapportItem &i : DataRapport.items(gekozenMap())) {
        auto *item = new QListWidgetItem(i.naam, ListItems);
        item->setData(Qt::UserRole, i.id);
        item->setToolTip(i.gewijzigd.isValid() ? QStringLiteral("Gewijzigd ") + i.gewijzigd.toString(QStringLiteral("dd-MM-yyyy HH:mm"))
                                               : QString());
        if (i.id == kies)
            ListItems->setCurrentItem(item);
    }
    if (!ListItems->currentItem() && ListItems->count() > 0)
        ListItems->setCurrentRow(0);
}

// Id 0 means the root "Alle mappen", or no choice.
qint64 TFrmPrintRapportgenerator::gekozenMap() const
{
    const QTreeWidgetItem *item = TreeMappen->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

// Id 0 means no report is chosen; the handlers below stop on it.
qint64 TFrmPrintRapportgenerator::gekozenItem() const
{
    const QListWidgetItem *item = ListItems->currentItem();
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void TFrmPrintRapportgenerator::kiesMap(qint64 map)
{
    mappenVullen(map);
}

void TFrmPrintRapportgenerator::kiesItem(qint64 item)
{
    itemsVullen(item);
}

void TFrmPrintRapportgenerator::NieuweMap()
{
    const QString naam = naamVragen(QStringLiteral("Naam van de nieuwe map:"), QString());
    if (naam.isEmpty())
        return;
    // The new folder goes under the chosen folder, and the tree is rebuilt with the returned id
    // selected.
    mappenVullen(DataRapport.nieuweMap(naam, gekozenMap()));
}

void TFrmPrintRapportgenerator::MapVerwijderen()
{
    const qint64 map = gekozenMap();
    // The root, id 0, cannot be removed. The question defaults to No.
    if (map == 0 || !VraagJaNeeStandaardNee(QStringLiteral("Weet u zeker dat u deze map wilt verwijderen ?")))
        return;
    DataRapport.verwijderMap(map);
    mappenVullen(0);
}

// A new report gets its name first, then a query from the data dialog. It then gets a standard
// layout built from that query's fields, saved in the chosen folder, and is selected in the list.
void TFrmPrintRapportgenerator::NieuwRapport()
{
    const QString naam = naamVragen(QStringLiteral("Naam van het nieuwe rapport:"), QString());
    if (naam.isEmpty())
        return;
    TFrmGeneratorGegevens gegevens(Woordenboek, QString(), boekhouding(), this);
    if (dialoogTonen(gegevens) != QDialog::Accepted)
        return;
    const RapportLayout layout = GeneratorStandaardLayout(naam, gegevens.sql(), GeneratorVelden(gegevens.sql(), boekhouding()));
    RapportItem item;
    item.map = gekozenMap();
    item.naam = naam;
    itemsVullen(DataRapport.bewaarItem(item, LayoutNaarXml(layout)));
}

// The list row's text names the layout, or else the item number. gelukt reports success; on an
// Exception the message is logged and an empty layout is returned.
RapportLayout TFrmPrintRapportgenerator::layoutVan(qint64 item, bool &gelukt)
{
    gelukt = false;
    const QListWidgetItem *rij = ListItems->currentItem();
    const QString naam = rij ? rij->text() : QString::number(item);
    try {
        RapportLayout layout = LayoutUitXml(DataRapport.sjabloon(item), naam);
        gelukt = true;
        return layout;
    } catch (const Exception &fout) {
        MeldingEnLogboek(fout.melding());
        return {};
    }
}

// Saves under the current row's name, or the layout's title if no row is selected, in the chosen
// folder.
void TFrmPrintRapportgenerator::bewaar(qint64 item, const RapportLayout &layout)
{
    RapportItem r;
    r.id = item;
    r.map = gekozenMap();
    r.naam = ListItems->currentItem() ? ListItems->currentItem()->text() : layout.titel;
    DataRapport.bewaarItem(r, LayoutNaarXml(layout));
}

// With no report chosen, gelukt stays false and nothing happens. Only the query is replaced; the
// rest of the layout is saved unchanged.
void TFrmPrintRapportgenerator::Gegevens()
{
    const qint64 item = gekozenItem();
    bool gelukt = false;
    RapportLayout layout = item ? layoutVan(item, gelukt) : RapportLayout();
    if (!gelukt)
        return;
    TFrmGeneratorGegevens gegevens(Woordenboek, layout.sql, boekhouding(), this);
    if (dialoogTonen(gegevens) != QDialog::Accepted)
        return;
    layout.sql = gegevens.sql();
    bewaar(item, layout);
}

// If the query's fields cannot be read, the message is shown and the editor still opens, with an
// empty field list for the generator source.
void TFrmPrintRapportgenerator::Ontwerpen()
{
    const qint64 item = gekozenItem();
    bool gelukt = false;
    const RapportLayout layout = item ? layoutVan(item, gelukt) : RapportLayout();
    if (!gelukt)
        return;
    QStringList velden;
    try {
        velden = GeneratorVelden(layout.sql, boekhouding());
    } catch (const Exception &fout) {
        ToonMelding(fout.melding());
    }
    TFrmLayoutEditor editor(layout, {{GeneratorBron, velden}, {BronControlebestand, controlebestandVelden()}}, this);
    const QString bestand = boekhouding();
    const QString naam = ListItems->currentItem() ? ListItems->currentItem()->text() : layout.titel;
    // The editor's preview runs the generator with its busy dialog over the editor; the name and
    // file are captured by value.
    editor.voorbeeld = [&editor, naam, bestand](const RapportLayout &l) { return GeneratorMetVoortgang(&editor, l, naam, bestand); };
    editor.toonVoorbeeld = toonVoorbeeld;
    // Each save from the editor writes the layout straight back to the same report.
    editor.opslaan = [this, item](const RapportLayout &l) {
        bewaar(item, l);
        return true;
    };
    dialoogTonen(editor);
}

// The preview is made under LayoutVoorbeeldMaken; if that returns false, nothing is shown. The
// layout's title goes to the print settings.
void TFrmPrintRapportgenerator::Voorbeeld()
{
    const qint64 item = gekozenItem();
    bool gelukt = false;
    const RapportLayout layout = item ? layoutVan(item, gelukt) : RapportLayout();
    if (!gelukt)
        return;
    const QString naam = ListItems->currentItem() ? ListItems->currentItem()->text() : layout.titel;
    PaginaModel model;
    if (!LayoutVoorbeeldMaken([&] { return GeneratorMetVoortgang(this, layout, naam, boekhouding()); }, model))
        return;
    RapportInstellingen instellingen;
    instellingen.titel = layout.titel;
    toonVoorbeeld(model, instellingen);
}

void TFrmPrintRapportgenerator::RapportHernoemen()
{
    const qint64 item = gekozenItem();
    if (item == 0)
        return;
    // The current name is offered as the default, and an empty answer leaves the name unchanged.
    const QString naam = naamVragen(QStringLiteral("Nieuwe naam van het rapport:"), ListItems->currentItem()->text());
    if (naam.isEmpty())
        return;
    DataRapport.hernoemItem(item, naam);
    itemsVullen(item);
}

void TFrmPrintRapportgenerator::RapportVerwijderen()
{
    const qint64 item = gekozenItem();
    // No report chosen, or the answer No, leaves everything as it is.
    if (item == 0 || !VraagJaNeeStandaardNee(QStringLiteral("Weet u zeker dat u dit rapport wilt verwijderen ?")))
        return;
    DataRapport.verwijderItem(item);
    itemsVullen(0);
}

// ---- TTbsRapportgenerator -----------------------------------------------------

TTbsRapportgenerator::TTbsRapportgenerator(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    ButtonStart = StartKnopToevoegen(hoofd, this, QStringLiteral("&Start rapportgenerator"), 146);
    hoofd->addStretch();
    // By default the start runs the dialog through Uitvoeren, which opens the report database,
    // shows the dialog and closes the database again.
    generatorUitvoeren = [](TFrmPrintRapportgenerator &form) { form.Uitvoeren(); };
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TTbsRapportgenerator::ButtonStartClick()
{
    // The dialog lives only for this call, and its destructor closes the report database.
    TFrmPrintRapportgenerator form(this);
    generatorUitvoeren(form);
}

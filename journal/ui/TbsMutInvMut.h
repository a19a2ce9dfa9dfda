#pragma once
// "Invoeren m&utaties": the tab on which journal lines are typed. The user chooses
// a day book, a period and a booking date; together they name one journal batch,
// which is opened in the grid (the day book is marked in use meanwhile). Every rule
// of entry lives in journal/ (JournaalBatch and its helpers); this screen shows
// the lines, routes keys, column moves and menus to those rules, asks for what
// only a screen can ask (pickers, open items, master data to create, documents)
// and shows the running balance, the names and the amounts of the current line.
//
// Keys in the grid: Enter moves on (after the last column a new line); Down on the
// last line stores it and starts the next; F3 (or a double click) the column's
// picker or toggle; F4 the first item of the column's menu ("Op naam zoeken",
// "Op factuur zoeken", ...); F5 inserts a line (column "Regel") or shows the
// document; Shift+F10 the column's menu; Ctrl+Del deletes the line; '+'/'-' step
// the reference number or date, and choose the side in "DC" and the kind in "Srt";
// a letter in an account column opens the name search with that letter.

#include "common/ui/TabSheetForm.h"
#include "journal/JournaalBatch.h"
#include "journal/ui/InvoerRaster.h"

#include <functional>
#include <memory>

class DatumEdit;
class DocumentMenu;
class KnopEdit;
class PaginaModel;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
struct RapportInstellingen;

// Whether a bank account number of an imported statement line is marked (grid
// colour silver); set by the bank-statement module while its database is open.
using RekeningnummerMarkering = std::function<bool(qint64 rekeningnummer)>;
void ZetRekeningnummerMarkering(RekeningnummerMarkering markering);

class TTbsMutInvMut;
struct Activagroep;

// Work that the tab hands to screens of other modules: each module registers its
// screen here at start-up; until then the button stays disabled.
struct InvoerKoppelingen {
    std::function<void(TTbsMutInvMut &)> ClieOpInlezen;      // "SEPA-verwerking inlezen"
    std::function<void(TTbsMutInvMut &)> AfschriftenInlezen; // "Electronische afschriften inlezen"
    // F9: recognise again the statement lines still on the day book's account for unknown lines.
    std::function<void(TTbsMutInvMut &)> OnbekendeRegelsHerkennen;
};
InvoerKoppelingen &InvoerTabbladKoppelingen();

class TTbsMutInvMut : public TTabSheetForm, private InvoerRasterBesturing {
    Q_OBJECT
public:
    explicit TTbsMutInvMut(QWidget *parent = nullptr);
    ~TTbsMutInvMut() override;
    void FormClose() override;
    bool InvoerVastleggen() override;

    QComboBox *JvDBLookupComboDagboek = nullptr; // item data: the day book's Nummer
    KnopEdit *RzButtonEditPeriode = nullptr;
    DatumEdit *JvDateEditBoekingsdatum = nullptr;
    QToolButton *SpdBOpen = nullptr;
    QToolButton *SpdBSluit = nullptr;
    QToolButton *SpdBClieOp = nullptr;
    QToolButton *SpdBAfschrift = nullptr;
    QToolButton *SpdBKascontrole = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QLabel *LabelSaldo = nullptr;
    QLabel *LabelNaamGrbDebCre = nullptr; // "Naam:"; a take-over shows "Status:" here while it runs
    QLabel *LabelGrbDebCre = nullptr;
    QLabel *LabelKostenplaats = nullptr;
    QLabel *LabelExclBTW = nullptr;
    QLabel *LabelBTW = nullptr;
    InvoerRaster *DBGridJrn = nullptr;
    QMenu *PopupMenuRegel = nullptr;
    QMenu *PopupMenuSrt = nullptr;
    QMenu *PopupMenuNaam = nullptr;
    QMenu *PopupMenuFactuur = nullptr;
    QMenu *PopupMenuBtw = nullptr;
    DocumentMenu *PopupMenuDocument = nullptr;

    // The open batch (the grid's lines).
    JournaalBatch &QueryJrn() { return *m_batch; }

    void SpdBOpenClick();
    void SpdBSluitClick();
    void SpdBKascontroleClick();
    void SpdBZoekenClick();
    void RzButtonEditPeriodeButtonClick();
    void RzButtonEditPeriodeExit();
    void JvDateEditBoekingsdatumExit();
    void JvDBLookupComboDagboekExit();

    void JournaalbestandOpenen();
    void JournaalbestandSluiten();
    void KnoppenInstellen();
    // Shows the balance, names, amounts and document items of the current line; the
    // take-over of statements and SEPA batches calls it after appending lines.
    void QueryJrnAfterScroll();

    // A typed number that does not exist: asks whether to create it and shows the
    // master-data tab of the kind (1 account, 2 contra account, 3 debtor, 4 creditor,
    // 5 cost centre) in the modal host, in insert with the number.
    void StamgegevenAanmaken(qint64 nummer, int soort);

    // The grid column of the current cell.
    JournaalKolom HuidigeKolom() const;
    // Makes a column of the current line current (no checks run).
    void KolomSelecteren(JournaalKolom kolom);
    // The grid's model column of a grid column.
    int ModelKolom(JournaalKolom kolom) const;

    // How the laid-out cash-control print is shown; the screen preview unless a test replaces it.
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // InvoerRasterBesturing
    bool celVerlaten(const QModelIndex &van, const QModelIndex &naar) override;
    bool celBinnengaan(const QModelIndex &van, const QModelIndex &naar) override;
    bool toets(QKeyEvent *event, bool inEditor) override;
    bool dubbelklik(const QModelIndex &index) override;
    void contextmenu(const QModelIndex &index, const QPoint &globaal) override;
    void celOpmaak(const QModelIndex &index, QStyleOptionViewItem *optie) override;
    void editorInrichten(QWidget *editor, const QModelIndex &index) override;

    void bouwScherm();
    void bouwMenus();
    void rasterInstellen();
    JournaalKolom kolomVan(int modelKolom) const;
    Tabel &regels() { return m_batch->regels(); }

    // The column's check and proposals as the cell is left; `rijVerlaten` when the line
    // is left too (another line, a command that stores it). False keeps the cell.
    bool kolomVerlaten(JournaalKolom kolom, bool rijVerlaten = false);
    bool dubbelklikActie(JournaalKolom kolom);
    QMenu *kolomMenu(JournaalKolom kolom);
    void toonKolomMenu(const QPoint &globaal);
    void regelToevoegen();
    void RegelInvoegen();
    void RegelVerwijderen();
    void OpNaamClick();
    void OpFactuurClick();
    void OpenPostenTonen();
    void zetSoortBoeking(const QString &soort);
    void zetVeld(JournaalKolom kolom, qint64 waarde);
    void bewerk(const std::function<bool(JournaalRegel &)> &wijziging);
    void kiesNummer(JournaalKolom kolom, bool opNaam);
    void foutKolomTonen();
    void huidigeRegelTonen(JournaalKolom kolom);
    void naNieuweRegel();
    // After a command that worked on the batch (a take-over, F9): the keyboard back in
    // the grid, on the line the command left current.
    void rasterTerug();
    void SaldoTonen();
    void NamenTonen();
    void BedragenTonen();
    void DocumentMenuInstellen();
    void naOpslaan(bool nieuw);
    void AfschrijvingItemAanmaken(const JournaalRegel &regel, const Activagroep &groep);
    void labelsLeegmaken();
    void dagboekenVullen();
    bool regelVerwerkt();
    // The line being typed is stored before a command closes the batch, works on it as
    // stored or appends to it, as leaving its cell would store it (the column's check and
    // proposals first); false when that was refused (told), and the command does not run:
    // the refused cell has the keyboard focus. A new line nothing was typed into is left
    // as it is.
    bool regelVastleggen();

    std::unique_ptr<JournaalOpzoekenBoekhouding> m_opzoeken;
    std::unique_ptr<JournaalBatch> m_batch;
    QChar m_zoekLetter;
    bool m_gesloten = false;
};

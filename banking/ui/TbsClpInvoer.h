#pragma once
// "Sepa betalingen en incasso" / "&Invoeren": the tab on which SEPA batches are made.
// The user chooses a bank day book, a fixed description, the kind ("Betalingen" or
// "Incasso") and the delivery date, opens the batch (or picks an older one), lets the
// program select the open invoices or types rows, prints the proposal and makes the
// XML file. The batch's rules live in banking/ClieOpBatch; this screen routes keys,
// column moves and menus to them.
//
// Keys in the grid: Enter moves to the next column; Down on a new row stores it (on
// the last row: a new row); F3 acts as a double click (number column: the picker by
// number; invoice column: set off a credit invoice); F4 the first item of the column's
// menu ("Op naam zoeken"); a letter in the number column opens the name search with
// that letter; '.' becomes ',' in the amount column; Ctrl+Del deletes the row.

#include "banking/ClieOpBatch.h"
#include "common/Voortgang.h"
#include "common/ui/TabSheetForm.h"
#include "journal/ui/InvoerRaster.h"

#include <functional>
#include <memory>

class DatumEdit;
class PaginaModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
struct RapportInstellingen;

class TTbsClpInvoer : public TTabSheetForm, private InvoerRasterBesturing, public Voortgang {
    Q_OBJECT
public:
    explicit TTbsClpInvoer(QWidget *parent = nullptr);
    ~TTbsClpInvoer() override;
    void FormClose() override;
    bool InvoerVastleggen() override;

    QComboBox *DBLookupComboBoxDagboek = nullptr; // item data: the day book's Nummer
    QLineEdit *EditVasteOmschrijving = nullptr;
    QComboBox *ComboBoxSoortVerwerking = nullptr;  // "Betalingen", "Incasso"
    DatumEdit *DateEditInleverdatum = nullptr;
    DatumEdit *DateEditVerwerkingsdatumEerste = nullptr;    // not shown
    DatumEdit *DateEditVerwerkingsdatumPeriodiek = nullptr;
    QToolButton *SpdBOpen = nullptr;
    QToolButton *SpdBSluit = nullptr;
    QToolButton *SpdBOudeBestanden = nullptr;
    QToolButton *SpdBSelecteren = nullptr;
    QToolButton *SpdBPrinten = nullptr;
    QToolButton *SpdBAanmaken = nullptr;
    QToolButton *SpdBSorteren = nullptr;
    InvoerRaster *DBGridClieOp = nullptr;
    QLabel *LabelStatus = nullptr;
    QLabel *LabelTotaal = nullptr;
    QMenu *PopupMenuNummer = nullptr;

    ClieOpBatch &Batch() { return *m_batch; }

    void SpdBOpenClick();
    void SpdBSluitClick();
    void SpdBOudeBestandenClick();
    void SpdBSelecterenClick();
    void SpdBPrintenClick();
    void SpdBAanmakenClick();
    void SpdBSorterenClick();
    void KnoppenInstellen();

    // The grid column of a field, and the field of the current cell.
    int ModelKolom(const QString &veld) const;
    QString HuidigVeld() const;

    // How the laid-out proposal is shown; the screen preview unless a test replaces it.
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;

    // Voortgang: the status text under the grid.
    void toonStatus(const QString &tekst) override;

private:
    bool celVerlaten(const QModelIndex &van, const QModelIndex &naar) override;
    bool celBinnengaan(const QModelIndex &van, const QModelIndex &naar) override;
    bool toets(QKeyEvent *event, bool inEditor) override;
    bool dubbelklik(const QModelIndex &index) override;
    void contextmenu(const QModelIndex &index, const QPoint &globaal) override;

    void bouwScherm();
    void rasterInstellen();
    void parametersTonen();
    ClieOpParameters parametersLezen() const;
    void batchGeopend();
    void batchGesloten();
    void totaalTonen();
    bool regelOpslaan();
    void regelToevoegen();
    void nummerKiezen(bool opNaam, const QString &zoektekst = {});
    void verrekenen();
    void RegelVerwijderen();
    void kolomSelecteren(const QString &veld);

    std::unique_ptr<ClieOpBatch> m_batch;
    bool m_gesloten = false;
};

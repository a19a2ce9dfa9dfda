#pragma once
// The read-only grid of an account's mutation list (the mutation dialog of the
// column balance and the budget view, and the mutation view): Datum, Dagboek,
// Tegenrek., Kostenplaats, Periode, Omschrijving, Referentienr, Document, Debet,
// Credit and "V" (J for posted, N for an unposted journal line). Zero amounts show
// as empty cells. The document column carries the document menu; a document is
// linked to the Grootboekmutatie row behind the list row, and a row without one
// ("Vorig subtotaal", journal rows) offers only "Document inzien". A double click
// on a document number opens the document.

#include "platform/widgets/DBRaster.h"
#include "reports/GrbMutatieLijst.h"

class DocumentMenu;
class QIdentityProxyModel;

class MutatieLijstRaster : public DBRaster {
    Q_OBJECT
public:
    explicit MutatieLijstRaster(QWidget *parent = nullptr);

    MutatieLijstTabel *Lijst = nullptr; // the list's rows (JvMemoryDataGrbM)
    DocumentMenu *Menu = nullptr;       // PopupMenuDocument

    void vul(MutatieLijst lijst);
    // The column of the document number in the view.
    int documentKolom() const;
    // Stores the document link of the current row (the mutation and the list row).
    bool KoppelDocument(qint64 documentnummer);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QIdentityProxyModel *m_weergave = nullptr;
};

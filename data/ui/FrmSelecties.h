#pragma once
// The pickers of an account, debtor, creditor or cost centre, by name or by number,
// on the lookup queries of TDataQueryOpzoeken. Typing moves the grid: by name to the
// first row whose name begins with the text (any case), by number to the row with
// exactly that number (text that is no number counts as 0); when no row fits, the
// row stays. On OK the caller reads the query's current row:
//
//   TFrmSelectieGrbNummer kies(this);
//   if (kies.exec() == QDialog::Accepted)
//       nummer = DataQueryOpzoeken().QueryGrbNummer.geheel(u"Nummer"_s);
//
// TFrmSelectieGrbNummer also offers "&Nieuw": the ledger-accounts tab in a modal host
// form, to add an account on the spot.

#include "common/ui/FrmSelectie.h"

#include <QStringList>
#include <functional>

class Query;
class QKeyEvent;
class QPushButton;
class Tabel;
class TTabSheetForm;

class TFrmSelectieOpzoeken : public TFrmSelectie {
    Q_OBJECT
public:
    enum class Zoeken { OpNaam, OpNummer };
    TFrmSelectieOpzoeken(QWidget *parent, const QString &caption, Query &query, Zoeken zoeken, const QStringList &kolommen);

    Query &query() const { return m_query; }

protected:
    void EditZoekenChange(const QString &tekst) override;

private:
    Query &m_query;
    Zoeken m_zoeken;
};

class TFrmSelectieGrbNaam : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieGrbNaam(QWidget *parent = nullptr);
};

class TFrmSelectieGrbNummer : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieGrbNummer(QWidget *parent = nullptr);
    QPushButton *ButtonNieuw = nullptr;
    void ButtonNieuwClick();
};

class TFrmSelectieDebNaam : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieDebNaam(QWidget *parent = nullptr);
};

class TFrmSelectieDebNummer : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieDebNummer(QWidget *parent = nullptr);
};

class TFrmSelectieCreNaam : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieCreNaam(QWidget *parent = nullptr);
};

class TFrmSelectieCreNummer : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieCreNummer(QWidget *parent = nullptr);
};

class TFrmSelectieKstPNaam : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieKstPNaam(QWidget *parent = nullptr);
};

class TFrmSelectieKstPNummer : public TFrmSelectieOpzoeken {
    Q_OBJECT
public:
    explicit TFrmSelectieKstPNummer(QWidget *parent = nullptr);
};

// The modal host of a master-data tab opened from a picker or from journal entry
// (caption "Invoeren"). The tab is placed on its only page.
//
// Its ways out are a dialog's: the window's close button stores the record being typed
// (a debtor made from journal entry, "Bakker BV" typed and the window closed, is there
// when the line is left), or tells why not and stays open with what was typed. Escape is
// the way back and stores nothing: in a field it drops that field's typing, pressed again
// the record's (a new record goes), and only with nothing typed does it close.
class TFrmInvGrbDebCre : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInvGrbDebCre(QWidget *parent = nullptr);
    QWidget *TabSheet = nullptr;
    // The hosted tab and the table whose record it edits (none for a blocked tab).
    TTabSheetForm *Tab = nullptr;
    Tabel *Record = nullptr;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows a master-data tab (a class of the page table) in TFrmInvGrbDebCre to add a
// record: blocked when the right is missing, the reserved placeholder while the tab
// is not built. An allowed tab gets `caption` on the host and, when it offers the
// invokable NieuwRecordInvoeren(), is asked to start a new record (insert, search
// edit and print button disabled). Afterwards the tab is closed and freed and the
// page's registered table restored, also when showing fails. nieuwRecord, when
// given, runs on an allowed tab right after that (journal entry writes the typed
// number into the new record).
void ToonTabbladInHost(const QString &klasse, int recht, const QString &caption, QWidget *ouder,
                       const std::function<void(TTabSheetForm *)> &nieuwRecord = {});

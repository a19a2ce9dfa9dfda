#pragma once
// The open items of one debtor or creditor: its invoices with, for each, what
// unposted journal lines of payment day books already pay or write off
// ("Afgeboekt"). Journal entry picks the invoice a payment line refers to here;
// the debtor and creditor views show them too.
//
// Example: debtor invoice 4711 of 100,00 with an unposted bank line of 60,00 credit
// and a correction of 10,00 debit shows "Afgeboekt" 50,00; the same payment in a
// sales day book does not count, nor does a posted line.
//
// The caller sets OpenPostNummer, opens the list, shows the dialog and on OK reads
// the current invoice:
//   TFrmBekOpenPostDeb dlg(this);
//   dlg.OpenPostNummer = 1001;
//   dlg.OpenPostOpenen(true);               // only invoices with an open balance
//   if (dlg.exec() == QDialog::Accepted && dlg.HeeftFactuur()) factuur = dlg.GekozenFactuur();

#include "common/ui/FrmBekijken.h"
#include "journal/JournaalOpzoeken.h"
#include "platform/db/Tabel.h"

#include <QHash>
#include <memory>

class DBRaster;
class DocumentMenu;
class QPushButton;

class TFrmBekOpenPost : public TFrmBekijken {
    Q_OBJECT
public:
    TFrmBekOpenPost(Relatiesoort soort, QWidget *parent = nullptr);
    ~TFrmBekOpenPost() override;

    QString OpenPostSoort;     // "D" debtors, "C" creditors
    qint64 OpenPostNummer = 0; // the relation whose invoices are listed
    // The relation's invoices in invoice order; editable for "&Blokkeren (G)".
    Tabel QueryOpenPost;

    DBRaster *DBGridOpenPost = nullptr;
    QPushButton *ButtonBlokkeren = nullptr; // disabled unless the caller enables it
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;
    DocumentMenu *PopupMenuDocument = nullptr;

    // Lists the invoices of OpenPostNummer; with alleenOpenstaand only those whose
    // Saldo is not zero (more than 0,009 either way).
    void OpenPostOpenen(bool alleenOpenstaand);
    void OpenPostSluiten();
    // What unposted payment lines settle on the current invoice (calcAfgeboekt).
    Currency Afgeboekt();
    // Moves to the first invoice that unposted lines do not settle to within 0,01;
    // false (and the first invoice) when every invoice is settled.
    bool GaNaarEersteOnbetaalde();
    bool HeeftFactuur() const;
    qint64 GekozenFactuur() const;

    void ButtonBlokkerenClick();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    Currency afgeboekt(qint64 factuur);
    void kolommenInstellen();
    void volgGrid();

    Relatiesoort m_soort;
    std::unique_ptr<JournaalOpzoekenBoekhouding> m_opzoeken;
    QHash<qint64, Currency> m_afgeboekt; // per invoice, for as long as the list is open
};

class TFrmBekOpenPostDeb : public TFrmBekOpenPost {
    Q_OBJECT
public:
    explicit TFrmBekOpenPostDeb(QWidget *parent = nullptr);
};

class TFrmBekOpenPostCre : public TFrmBekOpenPost {
    Q_OBJECT
public:
    explicit TFrmBekOpenPostCre(QWidget *parent = nullptr);
};

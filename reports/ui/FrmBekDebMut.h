#pragma once
// "Bekijken mutaties debiteur" / "Bekijken mutaties crediteur": every mutation of one
// relation (invoice, payment, write-off, matching, advance) with the name of its
// code, read-only except for its document: the popup menu of the "Document" column
// adds, links, shows, changes or unlinks one. Enter, "&Ok" or a double click closes
// the dialog; a double click on "Document" shows the document instead.

#include "common/ui/FrmBekijken.h"
#include "platform/db/Tabel.h"
#include "reports/RelatieSelectie.h"

class DBRaster;
class DocumentMenu;
class QPushButton;

class TFrmBekRelMut : public TFrmBekijken {
    Q_OBJECT
public:
    TFrmBekRelMut(RelatieSoort soort, QWidget *parent = nullptr);
    ~TFrmBekRelMut() override;

    Tabel QueryMutaties;
    DBRaster *DBGridMutaties = nullptr;
    QPushButton *ButtonOk = nullptr;
    DocumentMenu *PopupMenuDocument = nullptr;

    // The relation's mutations by invoice then date, or by date then invoice.
    void MutatiesOpenen(qint64 nummer, bool opFactuur);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool isDocumentKolom(int kolom) const;

    RelatieSoort m_soort;
};

class TFrmBekDebMut : public TFrmBekRelMut {
    Q_OBJECT
public:
    explicit TFrmBekDebMut(QWidget *parent = nullptr) : TFrmBekRelMut(RelatieSoort::Debiteuren, parent) {}
};

class TFrmBekCreMut : public TFrmBekRelMut {
    Q_OBJECT
public:
    explicit TFrmBekCreMut(QWidget *parent = nullptr) : TFrmBekRelMut(RelatieSoort::Crediteuren, parent) {}
};

#pragma once
// The lists of SEPA batches (their header rows).
//
// TFrmBekClieOp ("Oude bestanden opzoeken" on the SEPA tab): the batches of one kind,
// newest number first; "&Ok" or a double click takes the chosen batch's parameters
// into the tab; Shift+F10 deletes a batch with its rows after
// "Weet u zeker dat u batch n wilt verwijderen ?" (default Nee).
//
// TFrmBekClieOp2 ("Inlezen SEPA-bestand betalingen en incasso", from journal entry):
// the batches of the open journal batch's day book whose file has been made, newest
// file first, with the reference date of the lines and an optional processing date
// that limits the take-over to the rows of that date. OK (a double click, Return in the
// list) with a date field that holds no date tells it with that field's message and
// keeps the dialog open, to correct.

#include "banking/ClieOpBatch.h"
#include "common/ui/FrmBekijken.h"
#include "platform/db/Query.h"

class DBRaster;
class DatumEdit;
class QPushButton;
class TTbsMutInvMut;

class TFrmBekClieOpBasis : public TFrmBekijken {
    Q_OBJECT
public:
    explicit TFrmBekClieOpBasis(QWidget *parent = nullptr);

    Query QueryClieOp;
    DBRaster *DBGridClieOp = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    // The header the list stands on; nothing on an empty list.
    std::optional<ClieOpKop> GekozenKop() const;

protected:
    void kolommenInstellen(const QList<std::pair<QString, QString>> &kolommen);
    bool eventFilter(QObject *object, QEvent *event) override;
    virtual bool toets(QKeyEvent *event);
};

class TFrmBekClieOp : public TFrmBekClieOpBasis {
    Q_OBJECT
public:
    // The batches of kind "B" or "I".
    TFrmBekClieOp(const QString &soort, QWidget *parent = nullptr);
    void ClieOpVerwijderen();

protected:
    bool toets(QKeyEvent *event) override;

private:
    QString m_soort;
};

class TFrmBekClieOp2 : public TFrmBekClieOpBasis {
    Q_OBJECT
public:
    // The batches of the day book whose file has been made.
    TFrmBekClieOp2(int dagboek, QWidget *parent = nullptr);

    DatumEdit *DateEditReferentiedatum = nullptr;
    DatumEdit *DateEditVerwerkingsdatum = nullptr;

    void accept() override;
};

// The take-over of journal entry's "SEPA-verwerking inlezen".
void ClieOpInlezenScherm(TTbsMutInvMut &tab);

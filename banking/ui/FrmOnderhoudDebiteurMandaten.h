#pragma once
// "Onderhoud mandaten incasso debiteur": the mandates of the debtor on which the
// debtor table stands, in a grid with a record navigator; the mandate rules apply to
// every post. A double click on "Actief" toggles it; on "Datum handtekening" of a new
// mandate it fills in 01-11-2009 (the date existing permissions carried over to SEPA).
// The search finds a reference from its start (text) or a Volgnummer (a number).
// "Printen van een machtiging" stores the mandate being typed, then prints its form.

#include "common/ui/FrmOnderhoud.h"

#include <functional>

class DBRaster;
class PaginaModel;
class QPushButton;
class TDataDebiteurenMandaten;
struct RapportInstellingen;

class TFrmOnderhoudDebiteurMandaten : public TFrmOnderhoud {
    Q_OBJECT
public:
    explicit TFrmOnderhoudDebiteurMandaten(QWidget *parent = nullptr);
    ~TFrmOnderhoudDebiteurMandaten() override;

    DBRaster *DBGridMandaten = nullptr;
    QPushButton *ButtonPrinten = nullptr;
    QPushButton *ButtonSluiten = nullptr;

    TDataDebiteurenMandaten &Module() { return m_module; }
    void ButtonPrintenClick();

    // How the laid-out form is shown; the screen preview unless a test replaces it.
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;

protected:
    void SpdBZoekenClick() override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void dubbelklik(const QModelIndex &index);

    TDataDebiteurenMandaten &m_module;
};

#pragma once
// What the debtor and creditor tabs share: the relation's fields in four groups
// ("Naam", "Adressen", "Telefoon/Fax/Bank", "Overig"), the search that opens the
// relation search dialog for a name, the buttons for the address-list print and the
// CSV export (no export in restricted mode), and the checks on leaving a field
// that only inform: "Rekeningnummer voldoet niet aan elfproef", "IBAN is ongeldig",
// "BIC is ongeldig", and "Saldi aanwezig in recente perioden" when an obsolete
// relation still has amounts this year or last.
//
// The tab opens the second cursor on its own table (the next number of a new
// relation is the highest there plus 1) and closes it again; on closing, the
// pickers' lookup lists are refreshed so they show the changes.

#include "masterdata/RelatieAdreslijst.h"
#include "masterdata/VasteGegevensKeuzes.h"
#include "masterdata/ui/TbsVast.h"

class QGroupBox;

class TTbsVastRelatie : public TTbsVast {
    Q_OBJECT
public:
    QGroupBox *GroupBoxNaam = nullptr;
    QGroupBox *GroupBoxAdressen = nullptr;
    QGroupBox *GroupBoxTelefoon = nullptr;
    QGroupBox *GroupBoxOverig = nullptr;
    QToolButton *SpdButtonExport = nullptr;
    QToolButton *SpdPrintRelaties = nullptr;

    void FormClose() override;
    void SpdPrintClick() override;
    void SpdButtonExportClick();

    // The checks on leaving a field (public so a host can run them).
    void DBEditBankExit();
    void DBEditIBANExit();
    void DBEditBICExit();
    void DBCheckBoxVervallenExit();

protected:
    TTbsVastRelatie(RelatieSoort soort, QWidget *parent);
    // Builds the four groups from the rows both relations share, with the tab's own
    // name parts after "Naam", its group code `groepLengte` characters long, and its
    // own rows at the end of "Overig".
    void bouw(const QList<Veld> &naamDelen, int groepLengte, const QList<Veld> &overig);
    void zoekOpTekst(const QString &tekst) override;

    RelatieSoort m_soort;

private:
    bool m_tweedeCursorGeopend = false;
};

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

#include <QHash>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

class TTbsVastRelatie : public TTbsVast {
    Q_OBJECT
public:
    QGroupBox *GroupBoxNaam = nullptr;
    QGroupBox *GroupBoxAdressen = nullptr;
    QGroupBox *GroupBoxTelefoon = nullptr;
    QGroupBox *GroupBoxOverig = nullptr;
    QToolButton *SpdButtonExport = nullptr;
    QToolButton *SpdPrintRelaties = nullptr;

    // The edit bound to a field of the relation (nullptr when the tab has none).
    QWidget *editor(const QString &veld) const { return m_editors.value(veld); }
    // The caption in front of a field.
    QLabel *label(const QString &veld) const { return m_labels.value(veld); }

    void FormClose() override;
    void SpdPrintClick() override;
    void SpdButtonExportClick();

    // The checks on leaving a field (public so a host can run them).
    void DBEditBankExit();
    void DBEditIBANExit();
    void DBEditBICExit();
    void DBCheckBoxVervallenExit();

protected:
    struct Veld {
        enum class Soort { Tekst, Sleutel, JaNee, Keuze, Grootboek, Debiteur };
        QString veld;
        QString label;
        Soort soort = Soort::Tekst;
        int lengte = 0;           // 0: as long as the column allows
        QList<Keuze> keuzes = {};
        QString naast = {};       // a second field on the same row ("Postcode" with "Plaats")
    };

    TTbsVastRelatie(RelatieSoort soort, QWidget *parent);
    // Builds the four groups from the rows both relations share, with the tab's own
    // name parts after "Naam", its group code `groepLengte` characters long, and its
    // own rows at the end of "Overig".
    void bouw(const QList<Veld> &naamDelen, int groepLengte, const QList<Veld> &overig);
    void zoekOpTekst(const QString &tekst) override;

    RelatieSoort m_soort;

private:
    QGroupBox *groep(const QString &titel, const QList<Veld> &rijen);
    QWidget *maak(const Veld &rij, QWidget *ouder);

    QHash<QString, QWidget *> m_editors;
    QHash<QString, QLabel *> m_labels;
    bool m_tweedeCursorGeopend = false;
};

#pragma once
// The master-data tabs with their fields declared as a table: each row names the
// column, its caption and the kind of edit, and a group box is built from the
// rows with every edit bound to the tab's table. A tab reads:
//
//   PanelOnder layout << groep("Algemeen", {
//       {"Nummer", "Nummer:", Invoer::Sleutel, 6},
//       {"Naam", "Naam:"},
//       {"Vervallen", "Vervallen:", Invoer::Vinkje},
//   });
//   editor<QCheckBox>("Vervallen")   // the bound check box, for the tab's own checks
//
// It also gives the tabs their print button and the preview of a list report.

#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/TbsVast.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class Dataset;
class QGroupBox;
class QLineEdit;
class QToolButton;
struct PaginaModel;
struct RapportInstellingen;
struct StamLijst;

class TTbsVastVelden : public TTbsVast {
    Q_OBJECT
public:
    enum class Invoer {
        Tekst,     // line edit, at most the column's length (or `lengte`)
        Sleutel,   // the key: typed freely in a new record only
        Getal,     // numeric edit; a typed '.' becomes the decimal comma
        Procent,   // numeric edit of a percentage, shown with two decimals (8,30)
        Geheel,    // numeric edit for whole numbers
        Vinkje,    // check box
        Keuze,     // fixed choice of texts with their stored values
        Grootboek, // ledger-account lookup (number and name); F3 opens the picker
        Lookup,    // lookup on another table (`bron`)
        Datum,     // date edit
        Tonen,     // shown only
        Map,       // text with a button that opens the folder dialog (MapKiezen)
    };
    using Keuzes = QList<std::pair<QString, QVariant>>;
    struct VeldRegel {
        const char *veld;
        const char *caption;
        Invoer invoer = Invoer::Tekst;
        int lengte = 0; // characters; 0: the column's own length
        Keuzes keuzes = {};
        Dataset *bron = nullptr;
        LookupCombo::Tonen tonen = LookupCombo::Tonen::NummerEnNaam;
        bool naastVorige = false; // in the previous row, beside its edit, without a caption
    };

    explicit TTbsVastVelden(QWidget *parent = nullptr);

    using TTbsVast::SpdPrint; // the print button, when the tab has one

    // The bound edit of a field; nullptr when the tab has none.
    QWidget *editor(const QString &veld) const { return m_editors.value(veld.toLower()); }
    template <typename T> T *editor(const QString &veld) const { return qobject_cast<T *>(editor(veld)); }

    // How a laid-out report is shown: the screen preview, unless replaced (tests).
    std::function<void(const PaginaModel &, const RapportInstellingen &)> toonVoorbeeld;


protected:
    // A group box of caption/edit pairs, in `kolommen` columns filled top to bottom.
    // A box that fills its place (vullend) keeps its rows at the top.
    QGroupBox *groep(const QString &titel, const std::vector<VeldRegel> &regels, int kolommen = 1, bool vullend = false);
    // The edit of one row, bound, without a caption (for pairs laid out by the tab).
    QWidget *maakEditor(const VeldRegel &regel, QWidget *ouder);
    // Number and name of every row of a master table (a name from the code, never
    // from input), for a lookup of this tab; owned by the tab.
    Dataset *nummerNaamLijst(const QString &tabel);
    // Printer set-up, layout and preview of a list report of this tab.
    void lijstAfdrukken(const StamLijst &lijst);

private:
    QHash<QString, QWidget *> m_editors;
    Dataset *m_grootboekLijst = nullptr;
};

#pragma once
// The fixed-asset register ("Mutaties: Afschrijvingen"): the assets of one
// depreciation group, one at a time, with their purchase, rates, sale and the
// depreciation per period column. The rules live in AfschrijvingItemRegels; while a
// group is open the item cursor is registered with the main window, so a page change
// with an unsaved item is refused ("Wijziging is nog niet opgeslagen").

#include "common/ui/TabSheetForm.h"
#include "platform/db/Tabel.h"

#include <QList>

class AfschrijvingGroepKeuze;
class DatumEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class Query;
class TDBNavigator;
class VeldBinding;

class TTbsMutAfs : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsMutAfs(QWidget *parent = nullptr);
    ~TTbsMutAfs() override;

    AfschrijvingGroepKeuze *JvDBLookupComboAfsGrp = nullptr;
    QToolButton *SpdOpen = nullptr;
    QToolButton *SpdSluit = nullptr;
    QWidget *PanelMidden = nullptr;
    QWidget *PanelOnder = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    TDBNavigator *DBNavigatorVast = nullptr;
    QToolButton *SpdBOvergangsrechtEnkel = nullptr;
    QToolButton *SpdBOvergangsrechtAlles = nullptr;
    DatumEdit *JvDBDateEditAanschafdatum = nullptr;

    // The item query of the open group (QueryAfsItems).
    Tabel &QueryAfsItems() { return m_items; }
    qint64 geopendeGroep() const { return m_groep; }
    // The edit bound to a field.
    QWidget *editor(const QString &veld) const;
    // The two labels of period column 1..21.
    QLabel *kolomLabel(int kolom, bool einde) const;

    void FormClose() override;
    // A page change: what the item's fields hold is judged and goes into the item; a
    // refusal is told and keeps the page.
    bool InvoerVastleggen() override;
    void SpdOpenClick();
    void SpdSluitClick();
    void SpdBZoekenClick();
    void JvDBDateEditAanschafdatumExit();
    void SpdBOvergangsrechtEnkelClick();
    void SpdBOvergangsrechtAllesClick();

private:
    QWidget *maakOnder();
    QWidget *bind(QWidget *editor, const char *veld);

    Tabel m_items;
    Query *m_kostenplaatsen = nullptr;
    VeldBinding *m_binding = nullptr;
    qint64 m_groep = 0;
    int m_groepMethode = 0;
    Currency m_groepPercentage;
    QList<QWidget *> m_editors;
    QList<std::pair<QLabel *, QLabel *>> m_kolomLabels; // index 0 is column 1
};

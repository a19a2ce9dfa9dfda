#pragma once
// The cost-centre distribution tab ("Verwerking: Kostenplaatsen"): spreads the
// period balances of a range of cost centres over their targets as an open batch
// in the chosen day book.

#include "common/ui/TabSheetForm.h"
#include "journal/KostenplaatsVerdeling.h"
#include "journal/ui/KostenplaatsEdit.h"

#include <functional>
#include <optional>

class KnopEdit;
class QComboBox;
class QPushButton;
class StatusVerwerking;

// A cost centre picked by number (F4) or by name (F5, or a letter typed in the
// edit, which starts the name search); nothing when the picker was closed.
std::optional<qint64> KostenplaatsKiezen(QWidget *ouder, bool opNaam, const QString &zoektekst);

class TTbsVwkKspJnp : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVwkKspJnp(QWidget *parent = nullptr);

    QComboBox *JvDBLookupComboDagboek = nullptr;
    KnopEdit *RzButtonEditPeriode = nullptr;
    KostenplaatsEdit *RzButtonEditKstPVan = nullptr;
    KostenplaatsEdit *RzButtonEditKstPTm = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    // The cost-centre pickers; tests put their own in its place.
    std::function<std::optional<qint64>(QWidget *, bool opNaam, const QString &zoektekst)> KostenplaatsPicker;

    const KostenplaatsVerdeling &verdeling() const { return m_verdeling; }

    void FormClose() override;
    void RzButtonEditPeriodeButtonClick();
    void ButtonStartClick();

private:
    int m_maximumperiode = 0;
    KostenplaatsVerdeling m_verdeling;
};

/*
 * Builds the cost-centre distribution tab. It has a day book combo filled from Dagboeken, a period
 * edit starting at 61 with a picker, a cost-centre range that starts at 0 to 999999, and a start
 * button. Start turns the edits into a period, a day book and a corrected range, writes the range
 * back to the edits, and hands everything to the KostenplaatsVerdeling member, which reports in
 * the status group. The period picker made by MaakPeriodeLookup at construction is closed in
 * FormClose.
 */
#include "journal/ui/TbsVwkKspJnp.h"

#include "common/StandFnk.h"
#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/KostenplaatsEdit.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/Verbinding.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TTbsVwkKspJnp::TTbsVwkKspJnp(QWidget *parent) : TTabSheetForm(parent), KostenplaatsPicker(KostenplaatsKiezen)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens journaal"), this);
    auto *form = new QFormLayout(gegevens);
    JvDBLookupComboDagboek = new QComboBox(gegevens);
    JvDBLookupComboDagboek->setObjectName(QStringLiteral("JvDBLookupComboDagboek"));
    JvDBLookupComboDagboek->setMinimumWidth(350);
    form->addRow(QStringLiteral("Dagboek:"), JvDBLookupComboDagboek);
    RzButtonEditPeriode = new KnopEdit(gegevens);
    RzButtonEditPeriode->setObjectName(QStringLiteral("RzButtonEditPeriode"));
    RzButtonEditPeriode->setText(QStringLiteral("61"));
    RzButtonEditPeriode->setMaximumWidth(80);
    RzButtonEditPeriode->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    form->addRow(QStringLiteral("Periode:"), RzButtonEditPeriode);
    RzButtonEditKstPVan = new KostenplaatsEdit(QStringLiteral("0"), gegevens);
    RzButtonEditKstPVan->setObjectName(QStringLiteral("RzButtonEditKstPVan"));
    RzButtonEditKstPTm = new KostenplaatsEdit(QStringLiteral("999999"), gegevens);
    RzButtonEditKstPTm->setObjectName(QStringLiteral("RzButtonEditKstPTm"));
    auto *bereik = new QHBoxLayout;
    bereik->addWidget(RzButtonEditKstPVan);
    bereik->addWidget(new QLabel(QStringLiteral("t/m"), gegevens));
    bereik->addWidget(RzButtonEditKstPTm);
    bereik->addStretch();
    form->addRow(QStringLiteral("Kostenplaats"), bereik);
    hoofd->addWidget(gegevens);

    // ButtonStart is passed in so the helper can set it; the connect on the start button below
    // needs it set.
    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start verwerking"), ButtonStart);

    for (KostenplaatsEdit *edit : {RzButtonEditKstPVan, RzButtonEditKstPTm}) {
        // The picker is looked up in KostenplaatsPicker at each call, not captured here, so a
        // picker put in place after construction is still used. An empty picker gives nothing.
        edit->kiezer = [this](QWidget *ouder, bool opNaam, const QString &zoektekst) -> std::optional<qint64> {
            if (!KostenplaatsPicker)
                return std::nullopt;
            return KostenplaatsPicker(ouder, opNaam, zoektekst);
        };
    }
    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    // The database work at construction runs under the same exception handling as the slots.
    UitvoerenMetAfhandeling(this, [this] {
        GroupBoxStatus->LabelStatus->clear();
        // The maximum period is read once here; ButtonStartClick uses it when it turns the period
        // text into a number.
        m_maximumperiode = LeesPeriodeKalender().Maximumperiode;
        QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken ORDER BY Nummer"));
        while (q.next())
            JvDBLookupComboDagboek->addItem(QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString()),
                                            q.value(0).toInt());
        // No day book is selected at first. If the user picks none, the start passes day book 0.
        JvDBLookupComboDagboek->setCurrentIndex(-1);
        MaakPeriodeLookup(this);
    });
}

void TTbsVwkKspJnp::FormClose()
{
    SluitPeriodeLookup();
}

void TTbsVwkKspJnp::RzButtonEditPeriodeButtonClick()
{
    // The edit changes only when the picker returns a period.
    if (const std::optional<int> periode = KiesPeriode())
        RzButtonEditPeriode->setText(QString::number(*periode));
}

void TTbsVwkKspJnp::ButtonStartClick()
{
    // Disabled before the run, so a second click cannot start a second distribution while this one
    // is working.
    ButtonStart->setEnabled(false); // until the tab is opened again
    // KostenplaatsPeriode makes a period from the typed text, using the maximum read at
    // construction.
    const int periode = KostenplaatsPeriode(RzButtonEditPeriode->text(), m_maximumperiode);
    const int dagboek = JvDBLookupComboDagboek->currentIndex() >= 0 ? JvDBLookupComboDagboek->currentData().toInt() : 0;
    // The corrected range is written back, so the edits show the range that was actually
    // distributed.
    const KostenplaatsBereik bereik = KostenplaatsBereikCorrigeren(RzButtonEditKstPVan->text(), RzButtonEditKstPTm->text());
    RzButtonEditKstPVan->setText(QString::number(bereik.van));
    RzButtonEditKstPTm->setText(QString::number(bereik.tm));
    m_verdeling.verdeel(dagboek, periode, bereik, GroupBoxStatus);
}

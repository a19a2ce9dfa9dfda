/*
 * Builds the paired "van … t/m" edits of the overviews and the print tabs' parameter group. Each
 * pair reads its texts with VeiligStrToInt in waarden(). normaliseren() corrects the pair and
 * writes it back through zet(). The period edits open KiesPeriode from their buttons and emit
 * vanGekozen or tmGekozen. openen sets up the shared period lookup and the last period.
 */
#include "reports/ui/OverzichtBereikEdits.h"

#include "common/StandFnk.h"
#include "data/ui/FrmLookup.h"
#include "data/Periodes.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The width of `tekens` zeros in the widget's font plus 24 pixels. The number edits use 7 digits
// plus 40 more; the period edits use 3 digits plus 24 more.
int breedte(QWidget *w, int tekens)
{
    return w->fontMetrics().horizontalAdvance(QString(tekens, u'0')) + 24;
}

} // namespace

NummerBereikEdits::NummerBereikEdits(RelatieNummerEdit::Soort soort, QWidget *parent) : QWidget(parent)
{
    auto *rij = new QHBoxLayout(this);
    rij->setContentsMargins(0, 0, 0, 0);
    Van = new RelatieNummerEdit(soort, QStringLiteral("0"), this);
    Tm = new RelatieNummerEdit(soort, QStringLiteral("999999"), this);
    for (RelatieNummerEdit *e : {Van, Tm})
        e->setFixedWidth(breedte(e, 7) + 40);
    rij->addWidget(Van);
    rij->addWidget(new QLabel(QStringLiteral("t/m"), this));
    rij->addWidget(Tm);
    rij->addStretch();
    // Focus and label buddies on the widget land in the first edit.
    setFocusProxy(Van);
}

NummerBereik NummerBereikEdits::waarden() const
{
    return {VeiligStrToInt(Van->text()), VeiligStrToInt(Tm->text())};
}

void NummerBereikEdits::zet(NummerBereik bereik)
{
    Van->setText(QString::number(bereik.van));
    Tm->setText(QString::number(bereik.tm));
}

NummerBereik NummerBereikEdits::normaliseren()
{
    const NummerBereik w = waarden();
    // Writing back makes the edits show exactly the range the overview will use.
    const NummerBereik b = NummerBereikCorrigeren(w.van, w.tm);
    zet(b);
    return b;
}

PeriodeBereikEdits::PeriodeBereikEdits(const QString &hint, QWidget *parent) : QWidget(parent)
{
    auto *rij = new QHBoxLayout(this);
    rij->setContentsMargins(0, 0, 0, 0);
    Van = new KnopEdit(this);
    Tm = new KnopEdit(this);
    // Only the first edit starts at 0; openen fills the last.
    Van->setText(QStringLiteral("0"));
    for (KnopEdit *e : {Van, Tm}) {
        e->setKnopHint(hint);
        // At most two characters, so a period never exceeds 99.
        e->setMaxLength(2);
        e->setFixedWidth(breedte(e, 3) + 24);
    }
    rij->addWidget(Van);
    rij->addWidget(new QLabel(QStringLiteral("t/m"), this));
    rij->addWidget(Tm);
    rij->addStretch();
    setFocusProxy(Van);
    connect(Van, &KnopEdit::knopGeklikt, this, [this] { UitvoerenMetAfhandeling(this, [this] { VanKiezen(); }); });
    connect(Tm, &KnopEdit::knopGeklikt, this, [this] { UitvoerenMetAfhandeling(this, [this] { TmKiezen(); }); });
}

int PeriodeBereikEdits::openen(QWidget *tab)
{
    MaakPeriodeLookup(tab);
    // The current calendar's Maximumperiode goes into the last edit and back to the caller, which
    // keeps it for normaliseren.
    const int maximumperiode = HuidigePeriodeKalender().Maximumperiode;
    Tm->setText(QString::number(maximumperiode));
    return maximumperiode;
}

PeriodeBereik PeriodeBereikEdits::waarden() const
{
    return {VeiligStrToInt(Van->text()), VeiligStrToInt(Tm->text())};
}

void PeriodeBereikEdits::zet(PeriodeBereik bereik)
{
    Van->setText(QString::number(bereik.van));
    Tm->setText(QString::number(bereik.tm));
}

PeriodeBereik PeriodeBereikEdits::normaliseren(int maximumperiode)
{
    const PeriodeBereik w = waarden();
    const PeriodeBereik b = PeriodeBereikNormaliseren(w.van, w.tm, maximumperiode);
    zet(b);
    return b;
}

void PeriodeBereikEdits::VanKiezen()
{
    // An empty answer, as when the picker is cancelled, changes nothing and emits no signal.
    const std::optional<int> p = KiesPeriode();
    if (!p)
        return;
    Van->setText(QString::number(*p));
    // With the flag on, a first period above 60 is copied into the last edit too: picking 63 gives
    // 63 t/m 63, while picking 5 leaves the last edit alone.
    if (*p > 60 && m_vorigJaarInTm)
        Tm->setText(QString::number(*p));
    Q_EMIT vanGekozen(*p);
}

void PeriodeBereikEdits::TmKiezen()
{
    const std::optional<int> p = KiesPeriode();
    if (!p)
        return;
    Tm->setText(QString::number(*p));
    Q_EMIT tmGekozen(*p);
}

PrintParameters MaakPrintParameters(QWidget *ouder, const QString &bereikLabel, RelatieNummerEdit::Soort soort,
                                    const QString &hint)
{
    PrintParameters p;
    p.groep = new QGroupBox(QStringLiteral("Parameters"), ouder);
    p.raster = new QGridLayout(p.groep);
    auto *label = new QLabel(bereikLabel, p.groep);
    p.bereik = new NummerBereikEdits(soort, p.groep);
    label->setBuddy(p.bereik->Van);
    p.raster->addWidget(label, 0, 0);
    p.raster->addWidget(p.bereik, 0, 1);
    p.raster->addWidget(new QLabel(QStringLiteral("Periode:"), p.groep), 1, 0);
    p.perioden = new PeriodeBereikEdits(hint, p.groep);
    p.raster->addWidget(p.perioden, 1, 1);
    // Column 2 stretches, so the edits stay left. Rows from 2 on are free for the tab's own
    // fields.
    p.raster->setColumnStretch(2, 1);
    return p;
}

/*
 * Builds the ledger totals tab and turns its fields into GrootboekTotalenPrint parameters. The
 * constructor lays out the report kind, the account range, the main period range with two date
 * edits, three options and four comparison period ranges, then opens the period lookup to learn
 * the highest period. Leaving a period or date field is caught by the event filter; each period
 * value is passed through the period rules and written back, and the dates beside the main period
 * are kept in step with it. Starting checks the fields, writes every period range back normalised,
 * collects the rest and hands it all to the print together with a callback that re-enables the
 * start button.
 */
#include "reports/ui/TbsPrtGrbTot.h"

#include "common/StandFnk.h"
#include "data/ui/FrmLookup.h"
#include "common/ui/StandPrt.h"
#include "common/ui/TabbladActies.h"
#include "data/Periodes.h"
#include "platform/db/NlFormaat.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/ui/GrootboekOverzichtScherm.h"
#include "reports/ui/OverzichtBereikEdits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TTbsPrtGrbTot::TTbsPrtGrbTot(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *soort = new QGroupBox(QStringLiteral("Soort overzicht"), this);
    auto *soortRaster = new QGridLayout(soort);
    RadioGroupSoort = new QButtonGroup(this);
    const QStringList soorten{QStringLiteral("Kolommenbalans"), QStringLiteral("Budgetoverzicht"),
                              QStringLiteral("Saldibalans vergelijkend"), QStringLiteral("Notities")};
    for (int i = 0; i < soorten.size(); ++i) {
        auto *r = new QRadioButton(soorten[i], soort);
        RadioGroupSoort->addButton(r, i);
        // Two buttons per row: ids 0 and 1 go in row 0, ids 2 and 3 in row 1.
        soortRaster->addWidget(r, i / 2, i % 2);
    }
    // The first kind starts checked, so the group has a checked button from the outset.
    RadioGroupSoort->button(0)->setChecked(true);
    hoofd->addWidget(soort);

    const PrintParameters pp = MaakPrintParameters(this, QStringLiteral("Grootboekrekening:"),
                                                   RelatieNummerEdit::Soort::Grootboekrekening,
                                                   QStringLiteral("Periode selecteren (F4)"));
    QGroupBox *parameters = pp.groep;
    QGridLayout *p = pp.raster;
    RzButtonEditGrb = pp.bereik;
    RzButtonEditPer01 = pp.perioden;
    p->addWidget(new QLabel(QStringLiteral("Datum:"), parameters), 2, 0);
    auto *datums = new QHBoxLayout;
    JvDateEditVan = new DatumEdit(parameters);
    JvDateEditVan->setAccessibleName(QStringLiteral("Datum van"));
    JvDateEditTm = new DatumEdit(parameters);
    JvDateEditTm->setAccessibleName(QStringLiteral("Datum t/m"));
    for (DatumEdit *e : {JvDateEditVan, JvDateEditTm}) {
        // Wide enough for the sample text "00-00-00000" plus 16 pixels for the frame.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
        // Without the filter, leaving a date edit would not reach eventFilter, and the date would
        // not be held to the period.
        e->installEventFilter(this);
    }
    datums->addWidget(JvDateEditVan);
    datums->addWidget(new QLabel(QStringLiteral("t/m"), parameters));
    datums->addWidget(JvDateEditTm);
    datums->addStretch();
    p->addLayout(datums, 2, 1);
    CheckBoxAlleenMut = new QCheckBox(QStringLiteral("Alleen rekeningen met mutaties"), parameters);
    CheckBoxAlleenMut->setChecked(true);
    CheckBoxSubtotalen = new QCheckBox(QStringLiteral("Subtotalen"), parameters);
    CheckBoxSubtotalen->setChecked(true);
    CheckBoxOnvJnl = new QCheckBox(QStringLiteral("Onverwerkte journalen opnemen"), parameters);
    p->addWidget(CheckBoxAlleenMut, 3, 1);
    p->addWidget(CheckBoxSubtotalen, 4, 1);
    p->addWidget(CheckBoxOnvJnl, 5, 1);
    hoofd->addWidget(parameters);

    auto *vergelijk = new QGroupBox(QStringLiteral("Vergelijkende perioden saldibalans"), this);
    auto *v = new QGridLayout(vergelijk);
    // Index 0 stays empty because the main period range is column 1. The label shows k + 1, so
    // index 1 is "Periode kolom 2:" and index 4 is "Periode kolom 5:".
    for (int k = 1; k <= 4; ++k) {
        CheckBoxKolom[k] = new QCheckBox(QStringLiteral("Periode kolom %1:").arg(k + 1), vergelijk);
        CheckBoxKolom[k]->setChecked(true);
        RzButtonEditPer[k] = new PeriodeBereikEdits(QStringLiteral("Periode selecteren (F4)"), vergelijk);
        // Each comparison range starts with the same period at both ends: 61 for column 2, and so
        // on up to 64 for column 5.
        RzButtonEditPer[k]->zet({60 + k, 60 + k});
        v->addWidget(CheckBoxKolom[k], k - 1, 0);
        v->addWidget(RzButtonEditPer[k], k - 1, 1);
        // Columns 2..5 take the chosen period as it is.
        RzButtonEditPer[k]->setVorigJaarInTm(false);
    }
    // The empty third column takes the spare width, which keeps the check boxes and edits packed
    // to the left.
    v->setColumnStretch(2, 1);
    hoofd->addWidget(vergelijk);

    SpdButtonStart = MaakStartknop(this, hoofd, QStringLiteral("&Overzicht starten"));
    hoofd->addStretch();

    Afdrukken = VoorbeeldNaPrinterInstellen(this);
    // The click runs through UitvoerenMetAfhandeling, so an exception from the start, including
    // one rethrown there, is handled there and not by the event loop.
    connect(SpdButtonStart, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonStartClick(); }); });
    // A period picked from the lookup sets the dates outright (naVerlaten false). Typed periods
    // take the exit path instead.
    connect(RzButtonEditPer01, &PeriodeBereikEdits::vanGekozen, this, [this](int van) { vanGezet(van); });
    connect(RzButtonEditPer01, &PeriodeBereikEdits::tmGekozen, this, [this](int tm) { tmGezet(tm); });
    RzButtonEditPer01->Van->installEventFilter(this);
    RzButtonEditPer01->Tm->installEventFilter(this);

    // This runs after every edit exists, because openen fills the period edits and the dates are
    // then set from the current period calendar.
    UitvoerenMetAfhandeling(this, [this] {
        m_maximumperiode = RzButtonEditPer01->openen(this);
        const PeriodeKalender k = HuidigePeriodeKalender();
        JvDateEditVan->setDatum(k.Begindatum[1]);
        // Any maximum from 2 to 14 picks the end of that period. For example, 12 takes
        // Einddatum[12], while 0 or 15 fall back to Einddatum[1].
        const int m = m_maximumperiode >= 2 && m_maximumperiode <= 14 ? m_maximumperiode : 1;
        JvDateEditTm->setDatum(k.Einddatum[size_t(m)]);
    });
}

void TTbsPrtGrbTot::FormClose()
{
    SluitPeriodeLookup();
}

bool TTbsPrtGrbTot::eventFilter(QObject *object, QEvent *event)
{
    // Only FocusOut is handled here. Every event, FocusOut included, still goes on to the base
    // filter.
    if (event->type() == QEvent::FocusOut) {
        UitvoerenMetAfhandeling(this, [&] {
            if (object == RzButtonEditPer01->Van)
                RzButtonEditPerVan01Exit();
            else if (object == RzButtonEditPer01->Tm)
                RzButtonEditPerTm01Exit();
            else if (object == JvDateEditVan && JvDateEditVan->isGeldig())
                JvDateEditVanExit();
            else if (object == JvDateEditTm && JvDateEditTm->isGeldig())
                JvDateEditTmExit();
        });
    }
    return TTabSheetForm::eventFilter(object, event);
}

void TTbsPrtGrbTot::vanGezet(int van, bool naVerlaten)
{
    const auto toon = [naVerlaten](DatumEdit *edit, const QDate &datum) {
        if (naVerlaten)
            AfgeleideDatumTonen(edit, datum);
        else
            edit->setDatum(datum);
    };
    toon(JvDateEditVan, PeriodeDatum(van, false));
    // A from period above 60 also becomes the to period, and the to date follows it. For example,
    // typing 62 sets Tm to "62".
    if (van > 60) {
        RzButtonEditPer01->Tm->setText(QString::number(van));
        toon(JvDateEditTm, PeriodeDatum(van, true));
    }
}

void TTbsPrtGrbTot::tmGezet(int tm, bool naVerlaten)
{
    if (naVerlaten)
        AfgeleideDatumTonen(JvDateEditTm, PeriodeDatum(tm, true));
    else
        JvDateEditTm->setDatum(PeriodeDatum(tm, true));
}

void TTbsPrtGrbTot::RzButtonEditPerVan01Exit()
{
    // The typed text is turned into a number and passed, with the highest period, through
    // PeriodeVanNaVerlaten. The result is written back before the dates follow it.
    const int van = PeriodeVanNaVerlaten(VeiligStrToInt(RzButtonEditPer01->Van->text()), m_maximumperiode);
    RzButtonEditPer01->Van->setText(QString::number(van));
    vanGezet(van, true);
}

void TTbsPrtGrbTot::RzButtonEditPerTm01Exit()
{
    const PeriodeBereik w = RzButtonEditPer01->waarden();
    // The to period is judged against the from period already in the edit and the highest period.
    const int tm = PeriodeTmNaVerlaten(w.tm, w.van, m_maximumperiode);
    RzButtonEditPer01->Tm->setText(QString::number(tm));
    tmGezet(tm, true);
}

namespace {

// A date outside the period, or no date at all, becomes the period's own. A text that is
// no date is the edit's own to tell and keep.
void datumInPeriode(DatumEdit *edit, int periode, bool einde)
{
    if (!edit->isGeldig())
        return;
    const QDate d = edit->datum();
    const QDate begin = PeriodeDatum(periode, false);
    const QDate eind = PeriodeDatum(periode, true);
    // A valid date inside [begin, eind] is kept. Otherwise the to edit gets the period's end and
    // the from edit its beginning.
    edit->setDatum(d.isValid() && d >= begin && d <= eind ? d : einde ? eind : begin);
}

} // namespace

void TTbsPrtGrbTot::JvDateEditVanExit()
{
    datumInPeriode(JvDateEditVan, RzButtonEditPer01->waarden().van, false);
}

void TTbsPrtGrbTot::JvDateEditTmExit()
{
    datumInPeriode(JvDateEditTm, RzButtonEditPer01->waarden().tm, true);
}

void TTbsPrtGrbTot::SpdButtonStartClick()
{
    // A failed check returns before the button is disabled, so it never stays greyed out.
    if (!VeldenControleren(this))
        return;
    SpdButtonStart->setEnabled(false);
    // This records whether the print has already called the callback, so the button is re-enabled
    // once only.
    bool ingeschakeld = false;
    const auto inschakelen = [this, &ingeschakeld] {
        ingeschakeld = true;
        SpdButtonStart->setEnabled(true);
    };
    try {
        GrootboekTotalenPrint::Parameters p;
        // checkedId() gives -1 when no button is checked; std::max turns that into kind 0.
        p.soort = GrootboekTotalenPrint::Soort(std::max(0, RadioGroupSoort->checkedId()));
        p.maximumperiode = m_maximumperiode;
        // Each range is normalised against the highest period and written back into its edit, so
        // the screen shows what the print used.
        const auto periode = [this](PeriodeBereikEdits *e) {
            const PeriodeBereik w = e->waarden();
            const PeriodeBereik b = PeriodeBereikTotalenprint(w.van, w.tm, m_maximumperiode);
            e->zet(b);
            return b;
        };
        p.kolommen[0] = periode(RzButtonEditPer01);
        for (int k = 1; k <= 4; ++k) {
            p.kolommen[size_t(k)] = periode(RzButtonEditPer[k]);
            p.gekozen[size_t(k)] = CheckBoxKolom[k]->isChecked();
        }
        p.rekeningen = RzButtonEditGrb->normaliseren();
        p.alleenMetMutaties = CheckBoxAlleenMut->isChecked();
        p.subtotalen = CheckBoxSubtotalen->isChecked();
        p.journalenOpnemen = CheckBoxOnvJnl->isChecked();
        p.datumVan = JvDateEditVan->datum();
        p.datumTm = JvDateEditTm->datum();
        BerichtenDoorlaten(true);
        GrootboekTotalenPrint print;
        // The print may call inschakelen itself. If it does not, the button is re-enabled below.
        print.start(p, Afdrukken, inschakelen);
    } catch (...) {
        if (!ingeschakeld)
            SpdButtonStart->setEnabled(true);
        throw;
    }
    if (!ingeschakeld)
        SpdButtonStart->setEnabled(true);
}

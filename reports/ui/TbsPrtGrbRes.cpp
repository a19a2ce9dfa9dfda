/*
 * Builds the result overview tab: a range of result groups, ResultaatKolommen pairs of period
 * edits, and three options. The constructor reads the period calendar and the archived results
 * once, keeps them in m_lijst and fills the period lookup from its rows. KiesPeriode copies a
 * lookup choice into one period edit. SpdButtonStartClick reads the screen through Parameters,
 * which corrects the column ranges and writes them back. While a reservation holds, it writes the
 * computed lines and lays out the report from the Kalvor database for toonVoorbeeld.
 */
#include "reports/ui/TbsPrtGrbRes.h"

#include "common/StandFnk.h"
#include "common/ui/MiddenRij.h"
#include "data/ui/FrmLookup.h"
#include "common/ui/StandPrt.h"
#include "data/DataModules.h"
#include "data/OverzichtReservering.h"
#include "data/StandJet.h"
#include "journal/JournaalGenerator.h"
#include "platform/report/Databron.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The group number at the start of a combo's text ("100 Omzet" or "100"); 0 for other text.
int groepVanTekst(const QString &tekst)
{
    // The expression is compiled once. For example, "100 Omzet" gives 100, "  -5" gives -5, and
    // "Omzet" gives 0.
    static const QRegularExpression getal(QStringLiteral("^\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = getal.match(tekst);
    return m.hasMatch() ? VeiligStrToInt(m.captured(1)) : 0;
}

} // namespace

TTbsPrtGrbRes::TTbsPrtGrbRes(QWidget *parent) : TTabSheetForm(parent)
{
    const PeriodeKalender kalender = LeesPeriodeKalender();
    m_maximumperiode = kalender.Maximumperiode;
    m_lijst = std::make_unique<ResultaatPeriodeLijst>(kalender, ResultaatArchiefLezen(ResultaatHuidigJaar(kalender)));
    FrmLookupPeriodeNaar = new TFrmLookupPeriodeNaar(this);
    FrmLookupPeriodeNaar->VulLijst(m_lijst->regels());

    auto *hoofd = new QVBoxLayout(this);
    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), this);
    auto *g = new QGridLayout(parameters);
    JvDBLookupComboResGrpVan = new QComboBox(parameters);
    JvDBLookupComboResGrpTm = new QComboBox(parameters);
    QStringList groepen;
    // Each combo item is the group number followed by its name, in order of number, so
    // groepVanTekst can read the number back.
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("SELECT Nummer, Naam FROM Resultaatgroepen ORDER BY Nummer"));
    while (q.next())
        groepen << QStringLiteral("%1 %2").arg(q.value(0).toString(), q.value(1).toString());
    for (QComboBox *c : {JvDBLookupComboResGrpVan, JvDBLookupComboResGrpTm}) {
        c->setEditable(true);
        c->addItems(groepen);
        c->setMinimumWidth(260);
    }
    // The start texts "0" and "999" need not be items in the list. They are read as text like any
    // typed value.
    JvDBLookupComboResGrpVan->setEditText(QStringLiteral("0"));
    JvDBLookupComboResGrpTm->setEditText(QStringLiteral("999"));
    g->addWidget(new QLabel(QStringLiteral("Resultaatgroep:"), parameters), 0, 0);
    g->addWidget(JvDBLookupComboResGrpVan, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("t/m"), parameters), 0, 2);
    g->addWidget(JvDBLookupComboResGrpTm, 0, 3);

    // The first column defaults to periods 1 through the calendar's maximum period, and the others
    // to the single periods 61, 62, 63 and 64.
    const std::array<ResultaatKolom, ResultaatKolommen> standaard{
        ResultaatKolom{1, m_maximumperiode}, ResultaatKolom{61, 61}, ResultaatKolom{62, 62}, ResultaatKolom{63, 63},
        ResultaatKolom{64, 64}};
    for (int k = 0; k < ResultaatKolommen; ++k) {
        auto *van = new KnopEdit(parameters);
        auto *tm = new KnopEdit(parameters);
        van->setText(QString::number(standaard[size_t(k)].van));
        tm->setText(QString::number(standaard[size_t(k)].tm));
        for (KnopEdit *e : {van, tm}) {
            e->setFixedWidth(90);
            e->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
            // e is captured by value, so each edit's button opens the lookup for that edit only.
            connect(e, &KnopEdit::knopGeklikt, this, [this, e] { UitvoerenMetAfhandeling(this, [this, e] { KiesPeriode(e); }); });
        }
        RzButtonEditPerVan[size_t(k)] = van;
        RzButtonEditPerTm[size_t(k)] = tm;
        g->addWidget(new QLabel(QStringLiteral("Periode kolom %1:").arg(k + 1), parameters), k + 1, 0);
        g->addWidget(van, k + 1, 1, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("t/m"), parameters), k + 1, 2);
        g->addWidget(tm, k + 1, 3, Qt::AlignLeft);
    }
    CheckBoxAfronden = new QCheckBox(QStringLiteral("Bedragen afronden"), parameters);
    CheckBoxHorizontaal = new QCheckBox(QStringLiteral("Percentages horizontaal i.p.v. verticaal"), parameters);
    CheckBoxAlleenTotalen = new QCheckBox(QStringLiteral("Alleen totalen"), parameters);
    g->addWidget(CheckBoxAfronden, 6, 0, 1, 4);
    g->addWidget(CheckBoxHorizontaal, 7, 0, 1, 4);
    g->addWidget(CheckBoxAlleenTotalen, 8, 0, 1, 4);
    g->setColumnStretch(4, 1);
    hoofd->addWidget(parameters);

    SpdButtonStart = new QToolButton(this);
    SpdButtonStart->setText(QStringLiteral("&Overzicht starten"));
    SpdButtonStart->setMinimumWidth(114);
    hoofd->addLayout(MiddenRij(SpdButtonStart));
    hoofd->addStretch();

    toonVoorbeeld = VoorbeeldNaPrinterInstellen(this);
    connect(SpdButtonStart, &QToolButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonStartClick(); }); });
}

TTbsPrtGrbRes::~TTbsPrtGrbRes() = default;

void TTbsPrtGrbRes::KiesPeriode(KnopEdit *edit)
{
    if (FrmLookupPeriodeNaar->exec() != QDialog::Accepted)
        return;
    // Only the first three characters of the choice are read as the period number.
    edit->setText(QString::number(VeiligStrToInt(FrmLookupPeriodeNaar->Keuze.left(3))));
}

ResultaatParameters TTbsPrtGrbRes::Parameters()
{
    ResultaatParameters p;
    for (int k = 0; k < ResultaatKolommen; ++k) {
        KnopEdit *van = RzButtonEditPerVan[size_t(k)];
        KnopEdit *tm = RzButtonEditPerTm[size_t(k)];
        // Each pair is corrected against m_maximumperiode and written back, so the edits show the
        // columns that are actually printed.
        p.kolommen[size_t(k)] = ResultaatKolomNormaliseren(VeiligStrToInt(van->text()), VeiligStrToInt(tm->text()), m_maximumperiode);
        van->setText(QString::number(p.kolommen[size_t(k)].van));
        tm->setText(QString::number(p.kolommen[size_t(k)].tm));
    }
    // A typed group text that doesn't start with a number gives group 0.
    p.groepVan = groepVanTekst(JvDBLookupComboResGrpVan->currentText());
    p.groepTm = groepVanTekst(JvDBLookupComboResGrpTm->currentText());
    p.afronden = CheckBoxAfronden->isChecked();
    p.horizontaal = CheckBoxHorizontaal->isChecked();
    p.alleenTotalen = CheckBoxAlleenTotalen->isChecked();
    return p;
}

void TTbsPrtGrbRes::SpdButtonStartClick()
{
    // The button is turned off before the screen is read. Turning it back on is left to the
    // callback handed to OverzichtReservering.
    SpdButtonStart->setEnabled(false);
    const ResultaatParameters p = Parameters();
    OverzichtReservering reservering([this] { SpdButtonStart->setEnabled(true); });
    // When the reservation fails, the method returns and nothing is printed.
    if (!reservering.reserveren())
        return;
    OverzichtRegels regels;
    ResultaatRegelsVullen(regels, ResultaatoverzichtBerekenen(p), p);
    // The lines are written first, and only then is the report laid out from an SqlBron on the
    // Kalvor database.
    regels.schrijven();
    Rapport rapport;
    ResultaatoverzichtRapport(rapport, p, *m_lijst);
    SqlBron bron = SqlBron::overzicht(StandJet().DAODatabaseKalvor.db());
    const PaginaModel model = rapport.opmaak(bron);
    toonVoorbeeld(model, rapport.instellingen);
}

/*
 * Builds the print tab shared by debtors and creditors, with its contents chosen by the
 * RelatieSoort given to the constructor. A debtor tab also gets the "print to" choice and the
 * reminder parameters, while on a creditor tab those pointers stay null. SpdStartClick sends the
 * fifth kind on a debtor tab through Aanmaning to the reminder letters or to the CSV file. Every
 * other kind goes through RelatiePrintMaken with Selectie, and its laid-out pages go to
 * toonVoorbeeld. Choosing a kind with the mouse calls SoortGekozen, which moves the end date on
 * debtor tabs.
 */
#include "reports/ui/TbsPrtDeb.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandDatum.h"
#include "common/ui/MiddenRij.h"
#include "common/ui/StandPrt.h"
#include "common/ui/TabbladActies.h"
#include "journal/JournaalGenerator.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/GeheelSpinEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/AanmaningBrief.h"
#include "reports/RelatiePrint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Button ids equal their position in items, and the first button starts checked, so checkedId is
// never -1 at the start. items must not be empty, because button(0) is checked. The group is a
// child of the box and is destroyed with it.
QGroupBox *keuzeGroep(const QString &titel, const QStringList &items, QButtonGroup *&groep, QWidget *ouder)
{
    auto *box = new QGroupBox(titel, ouder);
    auto *l = new QVBoxLayout(box);
    groep = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *knop = new QRadioButton(items.at(i), box);
        groep->addButton(knop, i);
        l->addWidget(knop);
    }
    groep->button(0)->setChecked(true);
    l->addStretch();
    return box;
}

// The fifth kind: reminders on the debtor tab, the payment list on the creditor tab.
constexpr int VijfdeSoort = 4;

// The start button's own guard: enabled again however the run ends.
struct KnopWeerAan {
    QToolButton *knop;
    // The destructor runs both on a normal return and when an exception leaves SpdStartClick, so
    // the button is never left disabled by a failed run.
    ~KnopWeerAan() { knop->setEnabled(true); }
};

} // namespace

TTbsPrtRel::TTbsPrtRel(RelatieSoort soort, QWidget *parent) : TTabSheetForm(parent), m_soort(soort)
{
    const bool deb = soort == RelatieSoort::Debiteuren;
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    hoofd->addLayout(boven);

    auto *links = new QVBoxLayout;
    // Only the fifth label depends on the kind of relation. Ids 0 to 4 are passed to
    // RelatieOverzicht(soort) unchanged.
    RadioGroupSoort = keuzeGroep(QStringLiteral("Soort overzicht"),
                                 {QStringLiteral("Saldilijst"), QStringLiteral("Openstaande posten"),
                                  QStringLiteral("Ouderdomsanalyse"), QStringLiteral("Mutaties"),
                                  deb ? QStringLiteral("Aanmaningen") : QStringLiteral("Betaalstaat")},
                                 SoortOverzicht, this);
    links->addWidget(RadioGroupSoort);
    if (deb) {
        RadioGroupPrintenNaar = keuzeGroep(QStringLiteral("Printen naar"),
                                           {QStringLiteral("Scherm/Printer"),
                                            QStringLiteral("Bestand (dit geldt alleen voor de aanmaningen)")},
                                           PrintenNaar, this);
        // In internet mode the group is disabled. SpdStartClick checks isEnabled, so a file choice
        // made earlier is then ignored and the reminders are printed.
        RadioGroupPrintenNaar->setEnabled(!Hoofdscherm().InternetModus);
    }
    links->addStretch();
    boven->addLayout(links);

    auto *algemeen = new QGroupBox(deb ? QStringLiteral("Parameters algemeen") : QStringLiteral("Parameters"), this);
    auto *g = new QGridLayout(algemeen);
    const auto editSoort = deb ? RelatieNummerEdit::Soort::Debiteur : RelatieNummerEdit::Soort::Crediteur;
    // The default range 0 to 999999 is held as text. Selectie replaces it with the parsed numbers.
    EditVan = new RelatieNummerEdit(editSoort, QStringLiteral("0"), algemeen);
    EditTm = new RelatieNummerEdit(editSoort, QStringLiteral("999999"), algemeen);
    DateEditVan = new DatumEdit(algemeen);
    DateEditVan->setAccessibleName(QStringLiteral("Datum van"));
    // The default dates run from 1 January 1980 to today.
    DateEditVan->setDatum(QDate(1980, 1, 1));
    DateEditTm = new DatumEdit(algemeen);
    DateEditTm->setAccessibleName(QStringLiteral("Datum t/m"));
    DateEditTm->setDatum(QDate::currentDate());
    auto *groep = new GeheelSpinEdit(algemeen);
    groep->setLosstaand(true);
    groep->setAccessibleName(QStringLiteral("Groep"));
    SpinEditGroep = groep;
    // 0 selects every group, as the label says.
    SpinEditGroep->setRange(0, 99);
    for (QWidget *w : std::initializer_list<QWidget *>{EditVan, EditTm, DateEditVan, DateEditTm})
        w->setFixedWidth(110);
    g->addWidget(new QLabel(RelatieWoord(soort) + u':', algemeen), 0, 0);
    g->addWidget(EditVan, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("t/m"), algemeen), 0, 2);
    g->addWidget(EditTm, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Datum:"), algemeen), 1, 0);
    g->addWidget(DateEditVan, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("t/m"), algemeen), 1, 2);
    g->addWidget(DateEditTm, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Groep (0=alle):"), algemeen), 2, 0);
    g->addWidget(SpinEditGroep, 2, 1);
    CheckBoxAlleenSaldo = new QCheckBox(QStringLiteral("Alleen met saldo"), algemeen);
    CheckBoxAlleenSaldo->setChecked(true);
    CheckBoxAlfabet = new QCheckBox(QStringLiteral("Op volgorde van alfabet"), algemeen);
    CheckBoxPerBlad = new QCheckBox(deb ? QStringLiteral("Debiteur per blad") : QStringLiteral("Crediteur per blad"), algemeen);
    CheckBoxMutatiesFactuur = new QCheckBox(QStringLiteral("Mutaties op volgorde van factuur i.p.v. datum"), algemeen);
    int rij = 3;
    // The four boxes take rows 3 to 6 across all four columns. rij then ends at 7, and that row
    // takes the spare height.
    for (QCheckBox *c : {CheckBoxAlleenSaldo, CheckBoxAlfabet, CheckBoxPerBlad, CheckBoxMutatiesFactuur})
        g->addWidget(c, rij++, 0, 1, 4);
    g->setRowStretch(rij, 1);
    g->setColumnStretch(4, 1);
    // Where to print goes under the parameters: its long choice beside the kinds of
    // overview would make the page wider than a 1024 pixel screen.
    auto *midden = new QVBoxLayout;
    midden->addWidget(algemeen, 1);
    // This pointer is null on a creditor tab, so only debtors get the group here.
    if (RadioGroupPrintenNaar)
        midden->addWidget(RadioGroupPrintenNaar);
    boven->addLayout(midden, 1);

    if (deb) {
        GroupBoxAanmaning = new QGroupBox(QStringLiteral("Parameters aanmaning"), this);
        auto *a = new QGridLayout(GroupBoxAanmaning);
        DateEditAanmaning = new DatumEdit(GroupBoxAanmaning);
        DateEditAanmaning->setAccessibleName(QStringLiteral("Datum aanmaning"));
        DateEditAanmaning->setDatum(QDate::currentDate());
        DateEditAdministratie = new DatumEdit(GroupBoxAanmaning);
        DateEditAdministratie->setAccessibleName(QStringLiteral("Datum administratie"));
        DateEditAdministratie->setDatum(QDate::currentDate());
        DateEditAanmaning->setFixedWidth(110);
        DateEditAdministratie->setFixedWidth(110);
        a->addWidget(new QLabel(QStringLiteral("Datum aanmaning:"), GroupBoxAanmaning), 0, 0);
        a->addWidget(DateEditAanmaning, 0, 1);
        a->addWidget(new QLabel(QStringLiteral("Datum administratie:"), GroupBoxAanmaning), 1, 0);
        a->addWidget(DateEditAdministratie, 1, 1);
        CheckBoxTellerBijwerken = new QCheckBox(QStringLiteral("Aanmaningsteller bijwerken"), GroupBoxAanmaning);
        a->addWidget(CheckBoxTellerBijwerken, 2, 0, 1, 2);
        QGroupBox *venster = keuzeGroep(QStringLiteral("Positie venster (adres debiteur)"), VensterPosities(), PositieVenster,
                                        GroupBoxAanmaning);
        a->addWidget(venster, 3, 0, 1, 2);
        EditTekstVervallen = new QLineEdit(GroupBoxAanmaning);
        // At most five characters of the overdue marker are kept. An empty stored value falls back
        // to "*".
        EditTekstVervallen->setMaxLength(5);
        EditTekstVervallen->setFixedWidth(60);
        const QString tekst = Controlewaarde(QStringLiteral("AanmaningTekstVervallen")).toString();
        EditTekstVervallen->setText(tekst.isEmpty() ? QStringLiteral("*") : tekst);
        a->addWidget(new QLabel(QStringLiteral("Tekst vervallen:"), GroupBoxAanmaning), 4, 0);
        a->addWidget(EditTekstVervallen, 4, 1);
        CheckBoxCreditfacturen = new QCheckBox(QStringLiteral("Creditfacturen opnemen"), GroupBoxAanmaning);
        a->addWidget(CheckBoxCreditfacturen, 5, 0, 1, 2);
        a->setRowStretch(6, 1);
        boven->addWidget(GroupBoxAanmaning);
    }

    SpdStart = new QToolButton(this);
    SpdStart->setText(QStringLiteral("&Overzicht starten"));
    SpdStart->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpdStart->setMinimumWidth(122);
    hoofd->addLayout(MiddenRij(SpdStart));
    hoofd->addStretch();

    toonVoorbeeld = VoorbeeldNaPrinterInstellen(this);
    connect(SpdStart, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdStartClick(); }); });
    // idClicked is emitted only when a button is clicked, not by setChecked. So the default kind
    // checked at start-up never calls SoortGekozen.
    connect(SoortOverzicht, &QButtonGroup::idClicked, this, [this](int id) { SoortGekozen(id); });
}

void TTbsPrtRel::SoortGekozen(int soort)
{
    // Reminders by default only for invoices at least a month old; creditors keep their date.
    if (m_soort != RelatieSoort::Debiteuren)
        return;
    const QDate vandaag = QDate::currentDate();
    // Clicking the fifth kind sets the end date to DatumMaandEerder(today), and clicking any other
    // kind sets it back to today. A hand-typed end date is therefore overwritten by the next click
    // on any kind.
    AfgeleideDatumTonen(DateEditTm, soort == VijfdeSoort ? DatumMaandEerder(vandaag) : vandaag);
}

RelatieSelectie TTbsPrtRel::Selectie()
{
    RelatieSelectie s;
    s.soort = m_soort;
    // The parsed range is written back into both edits before the dates and options are read, so
    // the screen shows the range that is actually used.
    s.bereik = RelatieBereikUitTekst(EditVan->text(), EditTm->text());
    EditVan->setText(QString::number(s.bereik.van));
    EditTm->setText(QString::number(s.bereik.tm));
    BerichtenDoorlaten(true);
    s.datumVan = DateEditVan->datum();
    s.datumTm = DateEditTm->datum();
    s.groep = SpinEditGroep->value();
    s.alleenMetSaldo = CheckBoxAlleenSaldo->isChecked();
    s.alfabet = CheckBoxAlfabet->isChecked();
    s.perBlad = CheckBoxPerBlad->isChecked();
    s.mutatiesOpFactuur = CheckBoxMutatiesFactuur->isChecked();
    return s;
}

// Reads the reminder widgets, which exist only on a debtor tab, and SpdStartClick calls this only
// there. Through Selectie it also writes the corrected range back.
AanmaningParameters TTbsPrtRel::Aanmaning()
{
    AanmaningParameters p;
    p.selectie = Selectie();
    p.datumAanmaning = DateEditAanmaning->datum();
    p.datumAdministratie = DateEditAdministratie->datum();
    p.tellerBijwerken = CheckBoxTellerBijwerken->isChecked();
    // The id is the position in VensterPosities, and the first position is checked by default.
    p.vensterpositie = PositieVenster->checkedId();
    p.tekstVervallen = EditTekstVervallen->text();
    p.creditfacturenOpnemen = CheckBoxCreditfacturen->isChecked();
    return p;
}

void TTbsPrtRel::SpdStartClick()
{
    // When the fields fail the check, the method returns before the button is disabled, so there
    // is nothing to re-enable.
    if (!VeldenControleren(this))
        return;
    SpdStart->setEnabled(false);
    // The guard is made right after the button is disabled, so every return below, and any
    // exception, enables it again.
    KnopWeerAan weerAan{SpdStart};
    const int soort = SoortOverzicht->checkedId();
    if (m_soort == RelatieSoort::Debiteuren && soort == VijfdeSoort) {
        const AanmaningParameters p = Aanmaning();
        // The CSV file is written only when "Bestand" is chosen and the group is enabled.
        // Otherwise the letters go through toonVoorbeeld.
        if (PrintenNaar->checkedId() == 1 && RadioGroupPrintenNaar->isEnabled())
            AanmaningenCsvSchrijven(p, AanmaningenCsvBestand());
        else
            AanmaningenPrinten(p, toonVoorbeeld);
        return;
    }
    // Every other kind, including the creditors' payment list, goes through the general relation
    // print. The value returned by toonVoorbeeld is not used here.
    RelatiePrintOpdracht opdracht = RelatiePrintMaken(RelatieOverzicht(soort), Selectie());
    const PaginaModel model = opdracht.opmaak();
    toonVoorbeeld(model, opdracht.rapport.instellingen);
}

/*
 * Holds the parts the debtor and creditor tabs share. The constructor binds the right table, opens
 * its second cursor when needed, and adds the print and export buttons. A subclass then calls
 * `bouw` to lay out the four groups and to connect the checks that run when a field is left. The
 * print, export and search dialogs are chosen from `m_soort`. `FormClose` closes the second cursor
 * only when this tab opened it, then refreshes the picker queries.
 */
#include "masterdata/ui/TbsVastRelatie.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "data/ui/FrmRelatieZoek.h"
#include "masterdata/ui/FrmPrtRelatieSchema.h"
#include "masterdata/ui/FrmUitvoerenExportCrediteuren.h"
#include "masterdata/ui/FrmUitvoerenExportDebiteuren.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

TTbsVastRelatie::TTbsVastRelatie(RelatieSoort soort, QWidget *parent) : TTbsVast(parent), m_soort(soort)
{
    const bool deb = soort == RelatieSoort::Debiteuren;
    Tabel &tabel = deb ? StandJet().TableADeb : StandJet().TableACre;
    Tabel &tweede = deb ? StandQrp().TableKDeb : StandQrp().TableKCre;
    // The second cursor is opened only when the main table is open and the second one is not. The
    // flag records this so that `FormClose` leaves alone a cursor that another owner opened.
    if (!tweede.isOpen() && tabel.isOpen()) {
        tweede.open();
        m_tweedeCursorGeopend = true;
    }
    bindTabel(tabel, QStringLiteral("Nummer"), QStringLiteral("Naam"));

    maakPrintknop(deb ? QStringLiteral("Printen van debiteuren") : QStringLiteral("Printen van crediteuren"));
    // The print button is also kept under a name of its own, so hosts can reach the relation print
    // directly.
    SpdPrintRelaties = SpdPrint;
    SpdButtonExport = voegKnopToe(QStringLiteral("Exporteren"),
                           deb ? QStringLiteral("Exporteren van debiteuren") : QStringLiteral("Exporteren van crediteuren"));
    SpdButtonExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The button's state is set once, here. `SpdButtonExportClick` checks the same mode again in
    // case it is called directly.
    SpdButtonExport->setEnabled(!Hoofdscherm().InternetModus);
    connect(SpdButtonExport, &QToolButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { SpdButtonExportClick(); }); });
}

void TTbsVastRelatie::bouw(const QList<Veld> &naamDelen, int groepLengte, const QList<Veld> &overig)
{
    using S = Veld::Soort;
    const auto s = [](const char16_t *t) { return QString::fromUtf16(t); };
    // Debtors and creditors have the same number, name, address, telephone and bank fields.
    const QList<Veld> naam = QList<Veld>{{s(u"Nummer"), s(u"Nummer:"), S::Sleutel, 6}, {s(u"Naam"), s(u"Naam:")}} + naamDelen
                             + QList<Veld>{{s(u"Vervallen"), s(u"Vervallen:"), S::JaNee},
                                           {s(u"Tav"), s(u"T.a.v.")},
                                           {s(u"Tav2"), s(u"T.a.v. 2")}};
    // The town beside the postcode; the postcode as wide as "9999 XX" and a little,
    // so that the three groups fit beside each other in a screen 1024 wide.
    const QList<Veld> adressen{
        {s(u"Adres"), s(u"Adres:")},
        {s(u"Adres2"), s(u"Adres 2:")},
        {.veld = s(u"Postcode"), .label = s(u"Postcode en plaats:"), .breedte = 8},
        {.veld = s(u"Plaats"), .naastVorige = true},
        {.veld = s(u"Postcode2"), .label = s(u"Postcode en plaats 2:"), .breedte = 8},
        {.veld = s(u"Plaats2"), .naastVorige = true},
        {s(u"Land"), s(u"Land:")},
        {s(u"Land2"), s(u"Land 2:")},
    };
    const QList<Veld> telefoon{
        {s(u"TelefoonZakelijk"), s(u"Zakelijk:")},
        {s(u"TelefoonPrive"), s(u"Prive:")},
        {s(u"TelefoonMobiel"), s(u"Mobiel:")},
        {s(u"Fax"), s(u"Fax:")},
        {s(u"Email"), s(u"Email:")},
        {s(u"Website"), s(u"Website:")},
        {s(u"Bankrekening"), s(u"Bankrekening:")},
        {s(u"Postbankrekening"), s(u"Postbankrek.:")},
        {s(u"IBAN"), s(u"IBAN:")},
        {s(u"BIC"), s(u"BIC:")},
        {s(u"BTWNummer"), s(u"BTW-nummer:")},
        {s(u"BTWBerekenen"), s(u"BTW-berekenen:"), S::JaNee},
        {s(u"Groep"), s(u"Groep:"), S::Tekst, groepLengte},
    };
    // ... and the same first rows of "Overig".
    const QList<Veld> overigGedeeld{
        {s(u"Vrijetekst1"), s(u"Vrije tekst 1:")},
        {s(u"Vrijetekst2"), s(u"Vrije tekst 2:")},
        {s(u"Vrijetekst3"), s(u"Vrije tekst 3:")},
        {s(u"Grootboekrekening"), s(u"Vaste grootboekrekening:"), S::Grootboek},
        {s(u"BTWKode"), s(u"Vaste BTW-kode:"), S::Keuze, 0, BtwKodeKeuzes(false)},
        {s(u"KVKnummer"), s(u"KvK-nummer:")},
    };

    // Layout: "Naam" sits above "Adressen" in column 0, and "Telefoon/Fax/Bank" and "Overig" each
    // span both rows in columns 1 and 2. The three columns have equal stretch.
    auto *rooster = new QGridLayout(PanelOnder);
    GroupBoxNaam = groep(QStringLiteral("Naam"), naam);
    GroupBoxAdressen = groep(QStringLiteral("Adressen"), adressen);
    GroupBoxTelefoon = groep(QStringLiteral("Telefoon/Fax/Bank"), telefoon);
    GroupBoxOverig = groep(QStringLiteral("Overig"), overigGedeeld + overig);
    rooster->addWidget(GroupBoxNaam, 0, 0);
    rooster->addWidget(GroupBoxAdressen, 1, 0);
    rooster->addWidget(GroupBoxTelefoon, 0, 1, 2, 1);
    rooster->addWidget(GroupBoxOverig, 0, 2, 2, 1);
    // The empty row 2 takes all the spare height, so the groups stay at the top instead of
    // spreading out.
    rooster->setRowStretch(2, 1);
    rooster->setColumnStretch(0, 1);
    rooster->setColumnStretch(1, 1);
    rooster->setColumnStretch(2, 1);
    // A choice is as wide as the room the column gets, not as its longest entry (the list
    // shows that whole), so that the three groups fit a screen 1024 wide with a frame.
    for (QComboBox *keuze : GroupBoxOverig->findChildren<QComboBox *>()) {
        keuze->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        keuze->setMinimumContentsLength(12);
    }

    // A field can be missing from the groups, so each check is connected only when its editor
    // exists.
    if (auto *bank = editor(QStringLiteral("Bankrekening")))
        BijVerlaten(bank, [this] { DBEditBankExit(); });
    if (auto *iban = editor(QStringLiteral("IBAN")))
        BijVerlaten(iban, [this] { DBEditIBANExit(); });
    if (auto *bic = editor(QStringLiteral("BIC")))
        BijVerlaten(bic, [this] { DBEditBICExit(); });
    if (auto *vervallen = editor(QStringLiteral("Vervallen")))
        BijVerlaten(vervallen, [this] { DBCheckBoxVervallenExit(); });
    // Reloads the editors that were just created from the current record, so they show its values
    // at once.
    Mapper->revert();
}

void TTbsVastRelatie::zoekOpTekst(const QString &tekst)
{
    if (m_soort == RelatieSoort::Debiteuren) {
        TFrmDebiteurZoek zoek(this);
        zoek.EditZoeken->setText(tekst);
        // The search runs before the dialog opens, so the dialog shows the matches for the typed
        // text straight away.
        zoek.SpdBZoekenClick();
        zoek.exec();
    } else {
        TFrmCrediteurZoek zoek(this);
        zoek.EditZoeken->setText(tekst);
        zoek.SpdBZoekenClick();
        zoek.exec();
    }
}

void TTbsVastRelatie::SpdPrintClick()
{
    if (m_soort == RelatieSoort::Debiteuren) {
        TFrmPrtDebSchema dlg(this);
        dlg.exec();
    } else {
        TFrmPrtCreSchema dlg(this);
        dlg.exec();
    }
}

void TTbsVastRelatie::SpdButtonExportClick()
{
    // Nothing is exported in restricted mode, or when the pending input could not be taken.
    if (Hoofdscherm().InternetModus || !invoerGenomen())
        return;
    if (m_soort == RelatieSoort::Debiteuren) {
        TFrmUitvoerenExportDebiteuren dlg(this);
        dlg.exec();
    } else {
        TFrmUitvoerenExportCrediteuren dlg(this);
        dlg.exec();
    }
}

void TTbsVastRelatie::DBEditBankExit()
{
    auto *e = qobject_cast<QLineEdit *>(editor(QStringLiteral("Bankrekening")));
    // The text is turned into a number before the check, so the check gets a number and not a
    // string.
    if (e && !ElfproefRekening(VeiligStrToFloat(e->text())))
        ToonMelding(QStringLiteral("Rekeningnummer voldoet niet aan elfproef"));
}

void TTbsVastRelatie::DBEditIBANExit()
{
    auto *e = qobject_cast<QLineEdit *>(editor(QStringLiteral("IBAN")));
    if (e && !IBANGeldig(e->text()))
        ToonMelding(QStringLiteral("IBAN is ongeldig"));
}

void TTbsVastRelatie::DBEditBICExit()
{
    auto *e = qobject_cast<QLineEdit *>(editor(QStringLiteral("BIC")));
    if (e && !BICGeldig(e->text()))
        ToonMelding(QStringLiteral("BIC is ongeldig"));
}

void TTbsVastRelatie::DBCheckBoxVervallenExit()
{
    auto *c = qobject_cast<QCheckBox *>(editor(QStringLiteral("Vervallen")));
    // Warns only when the box is checked and a current row exists. `RelatieHeeftRecenteSaldi` is
    // told whether the row is a debtor or a creditor.
    if (c && c->isChecked() && tabel() && tabel()->rij() >= 0 && RelatieHeeftRecenteSaldi(*tabel(), m_soort == RelatieSoort::Debiteuren))
        ToonMelding(QStringLiteral("Saldi aanwezig in recente perioden"));
}

void TTbsVastRelatie::FormClose()
{
    const bool deb = m_soort == RelatieSoort::Debiteuren;
    // The flag is cleared, so closing the tab twice does not close the cursor twice.
    if (m_tweedeCursorGeopend) {
        Tabel &tweede = deb ? StandQrp().TableKDeb : StandQrp().TableKCre;
        tweede.close();
        m_tweedeCursorGeopend = false;
    }
    TTbsVast::FormClose();
    TDataQueryOpzoeken &q = DataQueryOpzoeken();
    if (deb) {
        q.VerversQuery(q.QueryDebNummer);
        q.VerversQuery(q.QueryDebNaam);
    }
    q.VerversQuery(q.QueryCreNummer);
    q.VerversQuery(q.QueryCreNaam);
}

/*
 * Defines the pages of the control data. Each page binds one record through a `VeldenBouwer`
 * (`Binder`) and places its groups in the top-left grid `Rooster`. Most pages edit the main
 * control record. The depreciation page uses its own control record, and the payment-term page
 * uses the invoicing control record. Some pages add a behaviour of their own: the period calendar
 * calculation, the mask and collector-ID checks when a field is left, and bulk creation of debtor
 * mandates, which shows its progress in a label. Field names are built from a prefix and a
 * two-digit counter through `tweeCijfers`.
 */
#include "masterdata/ui/TbsVastStamPaginas.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "masterdata/MandatenAanmaken.h"
#include "masterdata/PeriodenBerekenen.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using S = Veld::Soort;

QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// Pads to two digits with a leading zero, so 3 becomes "03" and 12 stays "12".
QString tweeCijfers(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Progress reporter that writes each status text into one label. It does not own the label, so the
// label must outlive the reporter.
class LabelVoortgang : public Voortgang {
public:
    explicit LabelVoortgang(QLabel *label) : m_label(label) {}
    void toonStatus(const QString &tekst) override { m_label->setText(tekst); }

private:
    QLabel *m_label;
};

} // namespace

TTbsVastStamPagina::TTbsVastStamPagina(Tabel &record, QWidget *parent) : TTabSheetFormStam(parent)
{
    // Every page builds its fields through this one binder, so all of a page's editors map to the
    // same record.
    Binder = new VeldenBouwer(record, this);
    auto *hoofd = new QVBoxLayout(this);
    auto *rij = new QHBoxLayout;
    Rooster = new QGridLayout;
    // The grid is pinned to the top left. The stretch after it in the row and the stretch below
    // take up the extra space.
    Rooster->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    rij->addLayout(Rooster);
    rij->addStretch();
    hoofd->addLayout(rij);
    hoofd->addStretch();
}

// "Perioden": the number of periods and the calendar of this year and six earlier ones.
TTbsVastStamPerioden::TTbsVastStamPerioden(QWidget *parent) : TTbsVastStamPagina(StandJet().TableACtr, parent)
{
    setObjectName(QStringLiteral("TbsVastStamPerioden"));
    auto *box = new QGroupBox(this);
    auto *g = new QGridLayout(box);
    g->addWidget(new QLabel(s(u"Maximum aantal perioden:"), box), 0, 0);
    auto *max = Binder->maak({s(u"Maximumperiode"), {}, S::Spin}, box);
    // The spin box is limited to 0 to 99 periods.
    static_cast<QSpinBox *>(max)->setRange(0, 99);
    g->addWidget(max, 0, 1);
    BitBtnDatumsBerekenen = new QPushButton(s(u"Datums berekenen"), box);
    BitBtnDatumsBerekenen->setToolTip(s(u"Bereken datums op grond van aantal perioden en begindatum periode 1"));
    // The button sits in row 0 across columns 4 to 6, above the right-hand period block.
    g->addWidget(BitBtnDatumsBerekenen, 0, 4, 1, 3, Qt::AlignLeft);
    // Periods 1 to 14 on the left, 61 to 66 on the right, each with its begin and end date.
    for (int kant = 0; kant < 2; ++kant) {
        const int kolom = kant * 4;
        g->addWidget(new QLabel(s(u"Begindatum"), box), 1, kolom + 1);
        g->addWidget(new QLabel(s(u"Einddatum"), box), 1, kolom + 2);
    }
    // A date that is no date is told with its field: "Begindatum periode 1".
    const auto datum = [&](const QString &soort, int p, int rij, int kolom) {
        // Field names carry the two-digit period: period 1 gives "Begindatum01", while its
        // accessible name is "Begindatum periode 1".
        QWidget *edit = Binder->maak({soort + tweeCijfers(p), {}, S::Datum}, box);
        edit->setAccessibleName(QStringLiteral("%1 periode %2").arg(soort).arg(p));
        g->addWidget(edit, rij, kolom);
    };
    // Left block: periods 1 to 14 fill rows 2 to 15. Column 0 holds the label and columns 1 and 2
    // hold the dates.
    int rij = 2;
    for (int p = 1; p <= 14; ++p, ++rij) {
        g->addWidget(new QLabel(QStringLiteral("Periode %1:").arg(p), box), rij, 0);
        datum(QStringLiteral("Begindatum"), p, rij, 1);
        datum(QStringLiteral("Einddatum"), p, rij, 2);
    }
    // Right block: periods 61 to 66 fill rows 2 to 7, in columns 4 to 6, on the same rows as
    // periods 1 to 6.
    rij = 2;
    for (int p = 61; p <= 66; ++p, ++rij) {
        g->addWidget(new QLabel(QStringLiteral("Periode %1:").arg(p), box), rij, 4);
        datum(QStringLiteral("Begindatum"), p, rij, 5);
        datum(QStringLiteral("Einddatum"), p, rij, 6);
    }
    // Column 3 stays empty and is kept at least 40 pixels wide, as the gap between the two blocks.
    g->setColumnMinimumWidth(3, 40);
    Rooster->addWidget(box, 0, 0);
    connect(BitBtnDatumsBerekenen, &QPushButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { BitBtnDatumsBerekenenClick(); }); });
}

void TTbsVastStamPerioden::BitBtnDatumsBerekenenClick()
{
    // The calendar is worked out from what the page shows: a typed date that is no
    // date is refused, and kept for the user to correct, before anything is asked.
    if (!Binder->tabel().getyptOphalen())
        return;
    // The calculation works on the bound record after the typed values have been taken into it.
    DatumsPeriodenBerekenen(Binder->tabel());
}

// "Grootboekrekeningen": the control accounts and the VAT accounts of codes 1 to 10.
TTbsVastStamGrootboek::TTbsVastStamGrootboek(QWidget *parent) : TTbsVastStamPagina(StandJet().TableACtr, parent)
{
    setObjectName(QStringLiteral("TbsVastStamGrootboek"));
    Rooster->addWidget(Binder->groep(s(u"Overig"), {
                                                       {s(u"GrootboekVerschillen"), s(u"Verschillen:"), S::Grootboek},
                                                       {s(u"GrootboekKapitaal"), s(u"Kapitaal:"), S::Grootboek},
                                                       {s(u"GrootboekDebiteur"), s(u"Debiteuren:"), S::Grootboek},
                                                       {s(u"GrootboekDebiteurAfboeking"), s(u"Afboeking debiteuren:"), S::Grootboek},
                                                       {s(u"GrootboekCrediteur"), s(u"Crediteuren:"), S::Grootboek},
                                                       {s(u"GrootboekCrediteurAfboeking"), s(u"Afboeking crediteuren:"), S::Grootboek},
                                                   }),
                       0, 0);
    QList<Veld> btw;
    // Ten VAT account fields are added, "GrootboekBTW01" to "GrootboekBTW10", each first labelled
    // "BTW n:".
    for (int i = 1; i <= 10; ++i)
        btw.append({QStringLiteral("GrootboekBTW") + tweeCijfers(i), QStringLiteral("BTW %1:").arg(i), S::Grootboek});
    Rooster->addWidget(Binder->groep(s(u"BTW"), btw), 0, 1);
    // The captions tell which rate each VAT account belongs to.
    for (int i = 1; i <= 10; ++i)
        Binder->label(QStringLiteral("GrootboekBTW") + tweeCijfers(i))->setText(BtwRekeningTekst(i));
}

// "BTW": the rates, the VAT return settings and the accounts of question 4.
TTbsVastStamBTW::TTbsVastStamBTW(QWidget *parent) : TTbsVastStamPagina(StandJet().TableACtr, parent)
{
    setObjectName(QStringLiteral("TbsVastStamBTW"));
    QList<Veld> percentages;
    // Rates 1 to 5, stored in "PercentageBTW01" to "PercentageBTW05".
    for (int i = 1; i <= 5; ++i)
        percentages.append({QStringLiteral("PercentageBTW") + tweeCijfers(i), QStringLiteral("%1:").arg(i), S::Getal});
    Rooster->addWidget(Binder->groep(s(u"Percentages"), percentages), 0, 0);
    // The VAT-return group spans rows 0 and 1 of column 1. The question-4 accounts go under the
    // rates, in row 1 of column 0.
    Rooster->addWidget(
        Binder->groep(s(u"BTW-aangifte"),
                      {
                          {s(u"BTWNummer"), s(u"BTW-nummer:")},
                          {s(u"BTWSoortAangifte"), s(u"Soort aangifte:"), S::Keuze, 0,
                           {{s(u"M"), s(u"Maand")}, {s(u"K"), s(u"Kwartaal")}, {s(u"J"), s(u"Jaar")}}},
                          {s(u"BTWPeriodeVerwerkt"), s(u"Periode verwerkt:"), S::Spin},
                          {s(u"BTWKodeLaag"), s(u"BTW-kode laag:"), S::Spin},
                          {s(u"BTWKodeHoog"), s(u"BTW-kode hoog:"), S::Spin},
                          {s(u"BTWSoortContactpersoonKode"), s(u"Soort contactpersoon:"), S::Keuze, 0,
                           {{s(u"0"), s(u"BPL = Belastingplichtige")},
                            {s(u"1"), s(u"INT  = Intermediar")},
                            {s(u"2"), s(u"SEB = Serviceburaeu")}}},
                          {s(u"BTWNaamContactpersoon"), s(u"Naam contactpersoon:")},
                          {.veld = s(u"BTWContactpersoonID"), .label = s(u"ID contactpersoon:"), .hint = s(u"BTW-nummer of BECON-nummer")},
                          {s(u"BTWTelefoonContactpersoon"), s(u"Telefoon contactpersoon:")},
                          {s(u"BTWDirectory"), s(u"Directory XML-aangifte:"), S::Map},
                      }),
        0, 1, 2, 1);
    // Question 4 has a debit and a credit account for each value and amount line. It is built by
    // hand because it has two editors on each row.
    auto *vraag4 = new QGroupBox(s(u"Grootboekrekeningen vraag 4"), this);
    auto *g = new QGridLayout(vraag4);
    g->addWidget(new QLabel(s(u"Debet"), vraag4), 0, 1);
    g->addWidget(new QLabel(s(u"Credit"), vraag4), 0, 2);
    const struct {
        const char16_t *label;
        const char16_t *code;
    } rijen[] = {{u"Grootboekrekening 4A waarde:", u"4AW"},
                 {u"Grootboekrekening 4A bedrag:", u"4AB"},
                 {u"Grootboekrekening 4B waarde:", u"4BW"},
                 {u"Grootboekrekening 4B bedrag:", u"4BB"}};
    int r = 1;
    for (const auto &rij : rijen) {
        g->addWidget(new QLabel(s(rij.label), vraag4), r, 0);
        // The field name joins the code and the side. For example, "4AW" gives "BTWGrootboek4AWD"
        // for debit and "BTWGrootboek4AWC" for credit.
        g->addWidget(Binder->maak({QStringLiteral("BTWGrootboek") + s(rij.code) + u'D', {}, S::Grootboek}, vraag4), r, 1);
        g->addWidget(Binder->maak({QStringLiteral("BTWGrootboek") + s(rij.code) + u'C', {}, S::Grootboek}, vraag4), r, 2);
        ++r;
    }
    Rooster->addWidget(vraag4, 1, 0);
}

// "Afschrijvingen": how depreciation is booked and which accounts it covers.
TTbsVastStamAfschr::TTbsVastStamAfschr(QWidget *parent) : TTbsVastStamPagina(StandJet().TableAAfsC, parent)
{
    setObjectName(QStringLiteral("TbsVastStamAfschr"));
    // This page is bound to the depreciation control record, not the main control record.
    Rooster->addWidget(Binder->groep(s(u"Aansturingen"),
                                     {
                                         {s(u"KodeVerwerking"), s(u"Kode mutaties:"), S::Keuze, 0,
                                          {{s(u"B"), s(u"Boeken")}, {s(u"A"), s(u"Achteraf")}}},
                                         {s(u"Afronding"), s(u"Afronden op:"), S::Getal},
                                         {s(u"Dagboeknummer"), s(u"Dagboek:"), S::Dagboek},
                                     }),
                       0, 0);
    QList<Veld> maskers;
    // Ten mask fields, "Masker01" to "Masker10".
    for (int i = 1; i <= 10; ++i)
        maskers.append({QStringLiteral("Masker") + tweeCijfers(i), QStringLiteral("%1:").arg(i)});
    Rooster->addWidget(Binder->groep(s(u"Maskers grootboekrekeningen"), maskers), 0, 1);
    for (const Veld &m : maskers) {
        // The field name is copied out and captured by value, because the `maskers` list is
        // destroyed when the constructor ends while the exit handler lives on.
        const QString veld = m.veld;
        BijVerlaten(editor(veld), [this, veld] { DBEditMaskerExit(veld); });
    }
}

void TTbsVastStamAfschr::DBEditMaskerExit(const QString &veld)
{
    // An empty mask is no mask, as the post rule has it.
    auto *e = qobject_cast<QLineEdit *>(editor(veld));
    if (e && !e->text().isEmpty() && !MaskerGeldig(e->text()))
        ToonMelding(QStringLiteral("Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X)"));
}

// "SEPA betalingen en incasso": the firm's payment-batch settings and bank.
TTbsVastStamClieop::TTbsVastStamClieop(QWidget *parent) : TTbsVastStamPagina(StandJet().TableACtr, parent)
{
    setObjectName(QStringLiteral("TbsVastStamClieop"));
    Rooster->addWidget(Binder->groep(s(u"Aansturingen"),
                                     {
                                         {s(u"ClieopInzake"), s(u"Inzenderidentificatie:")},
                                         {s(u"ClieopNAW"), s(u"Batchbooking SEPA:"), S::Keuze, 0,
                                          {{s(u"1"), s(u"1 = Ja")}, {s(u"2"), s(u"2 = Nee")}}},
                                         {s(u"ClieopSoort"), s(u"Soort verwerking:"), S::Keuze, 0,
                                          {{s(u"0"), s(u"ClieOp 03")}, {s(u"1"), s(u"SEPA")}}},
                                         {s(u"ClieopAantalOpdrachtbrieven"), s(u"Aantal ex. opdrachtbrief:"), S::Spin},
                                         {s(u"ClieopDirectory"), s(u"Directory telebanking:"), S::Map},
                                         {s(u"ClieOpAfboekenVerschillen"), s(u"Afboeken betalingsverschillen:"), S::JaNee},
                                     }),
                       0, 0);
    // The bank group's own layout is extended below with a status line and the mandate button.
    QGroupBox *bank = Binder->groep(s(u"Bank"), {
                                                    {s(u"ClieopBankNaam"), s(u"Naam:")},
                                                    {s(u"ClieopBankAdres"), s(u"Adres:")},
                                                    {s(u"ClieopBankWoonplaats"), s(u"Postcode en plaats:")},
                                                    {s(u"IncassantID"), s(u"Incassant-ID:")},
                                                });
    LabelStatus = new QLabel(bank);
    BitBtnDebiteurenMandatenAanmaken = new QPushButton(s(u"Mandaten voor incasso aanmaken bij debiteuren"), bank);
    // Treats the group's layout as a grid and adds the label and the button after its last row,
    // each spanning the label and edit columns.
    auto *bankRooster = static_cast<QGridLayout *>(bank->layout());
    const int rij = bankRooster->rowCount();
    bankRooster->addWidget(LabelStatus, rij, 0, 1, 2);
    bankRooster->addWidget(BitBtnDebiteurenMandatenAanmaken, rij + 1, 0, 1, 2, Qt::AlignLeft);
    Rooster->addWidget(bank, 0, 1);
    Rooster->addWidget(Binder->groep(s(u"Contactpersoon e.d."),
                                     {
                                         {s(u"ClieopContactpersoon"), s(u"Contactpersoon:")},
                                         {s(u"ClieopAfdeling"), s(u"Afdeling:")},
                                         {s(u"ClieopTelefoon"), s(u"Telefoonnummer:")},
                                     }),
                       1, 0);
    Rooster->addWidget(Binder->groep(s(u"Automatische velden"),
                                     {
                                         {s(u"ClieopDatum"), s(u"Laatste verwerkingsdatum:"), S::Tonen},
                                         {s(u"ClieopBi"), s(u"Laatste verwerkingsnummer:"), S::Tonen},
                                         {s(u"ClieopBatchnummerBetalingen"), s(u"Batchvolgnummer betalingen:"), S::Tonen},
                                         {s(u"ClieopBatchnummerIncasso"), s(u"Batchvolgnummer incasso:"), S::Tonen},
                                     }),
                       1, 1);
    LabelStatus->clear();
    const Tabel &ctr = Binder->tabel();
    // The button is enabled only when the control record has a current row and its collector ID is
    // not empty after `ZonderRandtekens`. This is decided once, when the page is built.
    BitBtnDebiteurenMandatenAanmaken->setEnabled(ctr.rij() >= 0
                                                 && !ZonderRandtekens(ctr.tekst(QStringLiteral("IncassantID"))).isEmpty());
    // Leaving the collector-ID edit only reports an invalid value; it does not change the button.
    BijVerlaten(editor(QStringLiteral("IncassantID")), [this] { DBEditIncassantIDExit(); });
    connect(BitBtnDebiteurenMandatenAanmaken, &QPushButton::clicked, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { BitBtnDebiteurenMandatenAanmakenClick(); }); });
}

void TTbsVastStamClieop::DBEditIncassantIDExit()
{
    auto *e = qobject_cast<QLineEdit *>(editor(QStringLiteral("IncassantID")));
    if (e && !IncassantIDGeldig(e->text()))
        ToonMelding(QStringLiteral("Incassant-ID niet correct"));
}

void TTbsVastStamClieop::BitBtnDebiteurenMandatenAanmakenClick()
{
    const MandaatToevoegen &toevoegen = GeregistreerdMandaatToevoegen();
    // When no function to add a mandate has been registered, the user gets a message and nothing
    // is created.
    if (!toevoegen) {
        ToonMelding(QStringLiteral("Deze functie is in ontwikkeling"));
        return;
    }
    // The reporter lives only for the run, so each step's status appears in `LabelStatus` while
    // `DebiteurenMandatenAanmaken` works.
    LabelVoortgang voortgang(LabelStatus);
    DebiteurenMandatenAanmaken(toevoegen, &voortgang);
}

// "Diversen": the firm, the overviews, the fixed entries and folders, journal entry.
TTbsVastStamDiversen::TTbsVastStamDiversen(QWidget *parent) : TTbsVastStamPagina(StandJet().TableACtr, parent)
{
    setObjectName(QStringLiteral("TbsVastStamDiversen"));
    // Four groups in a two-by-two grid: the firm and the overviews on the left, the other settings
    // and journal entry on the right.
    Rooster->addWidget(Binder->groep(s(u"Algemeen"),
                                     {
                                         {s(u"Administratienummer"), s(u"Administratienummer:"), S::Geheel},
                                         {s(u"Licentienaam"), s(u"Naam:")},
                                         {s(u"Licentieadres"), s(u"Adres:")},
                                         {s(u"Licentiepostcode"), s(u"Postcode:")},
                                         {s(u"Licentieplaats"), s(u"Plaats:")},
                                         {s(u"ValutaSoort"), s(u"Valutasoort:")},
                                         {s(u"KVKnummer"), s(u"KvK-nummer:")},
                                     }),
                       0, 0);
    Rooster->addWidget(Binder->groep(s(u"Overzichten"),
                                     {
                                         {s(u"AanmaningAdministratiekosten"), s(u"Administratiekosten aanmaning:"), S::Getal},
                                         {s(u"OverzichtInGebruik"), s(u"Overzicht in gebruik:"), S::JaNee},
                                     }),
                       1, 0);
    Rooster->addWidget(Binder->groep(s(u"Overige parameters"),
                                     {
                                         {s(u"VasteJnpDagboek"), s(u"Dagboek vaste journaalposten:"), S::Dagboek},
                                         {s(u"VasteJnpPeriode"), s(u"Periodenr vaste journaalposten:"), S::Spin},
                                         {s(u"DagboekSalarissen"), s(u"Dagboek integratie salarissen:"), S::Dagboek},
                                         {s(u"DirectoryDocumenten"), s(u"Directory documenten:"), S::Map},
                                         {s(u"DirectoryScan"), s(u"Directory scan:"), S::Map},
                                         {s(u"DirectoryBankafschriften"), s(u"Directory elektronische afschriften:"), S::Map},
                                     }),
                       0, 1);
    Rooster->addWidget(
        Binder->groep(s(u"Invoeren mutaties"),
                      {
                          {s(u"AfboekingsbedragDebiteuren"), s(u"Maximum afboekingsbedrag debiteuren:"), S::Getal},
                          {s(u"AfboekingsbedragCrediteuren"), s(u"Maximum afboekingsbedrag crediteuren:"), S::Getal},
                          {s(u"InputFactuurNulBlokkeren"), s(u"Factuurnummer 0 bij betalingen blokkeren:"), S::JaNee},
                          {s(u"InputAantalDezelfdeRegels"), s(u"Aantal dezelfde regels toegestaan (standaard=2):"), S::Spin},
                      }),
        1, 1);
}

// "Betalingstermijnen": the six payment terms in days that debtors refer to.
TTbsVastStamBetTerm::TTbsVastStamBetTerm(QWidget *parent) : TTbsVastStamPagina(StandFac().TableFCtr, parent)
{
    // This page edits the invoicing control record, not the main control record.
    setObjectName(QStringLiteral("TbsVastStamBetTerm"));
    QList<Veld> termijnen;
    // Field names are not padded and start at 0: "Betalingstermijn0" to "Betalingstermijn5".
    for (int i = 0; i <= 5; ++i)
        termijnen.append({QStringLiteral("Betalingstermijn%1").arg(i), QStringLiteral("Betalingstermijn %1:").arg(i), S::Spin});
    QGroupBox *box = Binder->groep(s(u"Betalingstermijnen"), termijnen);
    // The title is cleared, since the page itself already names the terms.
    box->setTitle(QString());
    // Each term is limited to 0 to 99 days. This assumes a spin field is built as a `QSpinBox`.
    for (int i = 0; i <= 5; ++i)
        static_cast<QSpinBox *>(editor(QStringLiteral("Betalingstermijn%1").arg(i)))->setRange(0, 99);
    Rooster->addWidget(box, 0, 0);
}

// "Import": the day books and sequence numbers the imports use.
TTbsVastStamImport::TTbsVastStamImport(QWidget *parent) : TTbsVastStamPagina(StandJet().TableACtr, parent)
{
    setObjectName(QStringLiteral("TbsVastStamImport"));
    // The day books for imported debtor invoices, creditor invoices and general journal entries,
    // and the sequence number counters the imports use.
    QGroupBox *box = Binder->groep(s(u"Import"),
                                   {
                                       {s(u"ImporterenDagboekD"), s(u"Dagboek debiteurenfacturen:"), S::Dagboek},
                                       {s(u"ImporterenDagboekC"), s(u"Dagboek crediteurenfacturen:"), S::Dagboek},
                                       {s(u"ImporterenDagboekG"), s(u"Dagboek memoriaal:"), S::Dagboek},
                                       {s(u"ImporterenVolgnummerD"), s(u"Volgnummer debiteuren:"), S::Spin},
                                       {s(u"ImporterenVolgnummerF"), s(u"Volgnummer debiteurenfacturen:"), S::Spin},
                                       {s(u"ImporterenVolgnummerC"), s(u"Volgnummer crediteuren:"), S::Spin},
                                       {s(u"ImporterenVolgnummerG"), s(u"Volgnummer crediteurenfacturen:"), S::Spin},
                                       {s(u"ImporterenVolgnummerI"), s(u"Volgnummer incasso-informatie:"), S::Spin},
                                       {s(u"SupplementFacturen"), s(u"Supplementfacturen toegestaan"), S::JaNee},
                                   });
    // The group title is cleared, as on the payment-term page.
    box->setTitle(QString());
    Rooster->addWidget(box, 0, 0);
}

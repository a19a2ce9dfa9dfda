/*
 * The user-maintenance page, a navigator over the users table with a name edit, two password edits
 * and one check box per right. Each check box sits in a group box built from kVakjes and is keyed
 * by its 1-based position in the rights string. Navigator clicks go to navigatorGeklikt, which
 * reloads the boxes (GebruikerTonen), ticks all for a new user (GebruikerNieuw) or writes rights
 * and password after a post (GebruikerOpslaan). Typing, ticking and password edits put the row
 * into edit. The table's field-fetch signal runs the password check before anything is stored.
 */
#include "masterdata/ui/TbsSysteemGebr.h"

#include "common/HoofdSchermStatus.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "platform/db/Tabel.h"
#include "platform/meldingen/MeldingAfhandeling.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One rights check box: the group box it sits in, its caption, and its 1-based position in the
// rights string.
struct Vakje {
    const char16_t *groep;
    const char16_t *caption;
    int positie;
};

// The check boxes by group box, in screen order.
constexpr Vakje kVakjes[] = {
    {u"Mutaties", u"Invoeren mutaties", 1},
    {u"Mutaties", u"Afschrijvingen", 2},
    {u"Mutaties", u"Inlezen elektronische bankafschriften", 50},
    {u"Verwerking", u"Mutaties", 3},
    {u"Verwerking", u"Vaste journaalposten", 4},
    {u"Verwerking", u"Afschrijvingen", 5},
    {u"Verwerking", u"BTW", 6},
    {u"Verwerking", u"Kostenplaatsen", 7},
    {u"Verwerking", u"Financiële integratie", 8},
    {u"Bekijken", u"Grootboek: kolommenbalans", 9},
    {u"Bekijken", u"Grootboek: budgetoverzicht", 10},
    {u"Bekijken", u"Grootboek: mutatieoverzicht", 11},
    {u"Bekijken", u"Kostenplaatsen", 12},
    {u"Bekijken", u"Debiteuren", 13},
    {u"Bekijken", u"Crediteuren", 14},
    {u"Printen", u"Journaal mutaties", 15},
    {u"Printen", u"Grootboek: totalen", 16},
    {u"Printen", u"Grootboek: resultaatoverzicht", 17},
    {u"Printen", u"Grootboek: mutaties", 18},
    {u"Printen", u"Debiteuren", 19},
    {u"Printen", u"Crediteuren", 20},
    {u"Printen", u"Afschrijvingen", 21},
    {u"Printen", u"BTW", 22},
    {u"Printen", u"Kostenplaatsen", 45},
    {u"Vaste gegevens", u"Grootboek", 23},
    {u"Vaste gegevens", u"Dagboeken", 24},
    {u"Vaste gegevens", u"Subtotalen", 25},
    {u"Vaste gegevens", u"Budget", 26},
    {u"Vaste gegevens", u"Kostensoorten", 27},
    {u"Vaste gegevens", u"Kostenplaatsen", 28},
    {u"Vaste gegevens", u"Resultaatgroepen", 29},
    {u"Vaste gegevens", u"Stambestand", 30},
    {u"Vaste gegevens", u"Debiteuren", 31},
    {u"Vaste gegevens", u"Crediteuren", 32},
    {u"Vaste gegevens", u"Afschrijvingen", 33},
    {u"Diversen", u"Jaarafsluiting", 34},
    {u"Diversen", u"Beginbalans 61->0", 35},
    {u"Diversen", u"Afletten facturen", 36},
    {u"Diversen", u"Opschonen facturen", 37},
    {u"Diversen", u"Afronden", 38},
    {u"Diversen", u"Kopiëren periode", 39},
    {u"Diversen", u"Kopiëren uit boekhouding", 40},
    {u"Diversen", u"Conversie IBAN", 51},
    {u"Systeembeheer", u"Gebruikers", 42},
    {u"Systeembeheer", u"Logboek", 43},
    {u"Systeembeheer", u"Archief", 46},
    {u"Systeembeheer", u"Export/import", 47},
    {u"Systeembeheer", u"Rapport", 48},
    {u"SEPA betaligen en incasso", u"Invoer", 44},
    {u"Rapportgenerator", u"Rapportgenerator", 49},
};

} // namespace

TTbsSysteemGebr::TTbsSysteemGebr(QWidget *parent) : TTabSheetForm(parent), m_tabel(StandGeb().TableGeb)
{
    setObjectName(QStringLiteral("TbsSysteemGebr"));
    auto *hoofd = new QVBoxLayout(this);

    auto *boven = new QHBoxLayout;
    EditZoeken = new QLineEdit(this);
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    EditZoeken->setMaximumWidth(260);
    SpdBZoeken = new QToolButton(this);
    SpdBZoeken->setText(QStringLiteral("Zoeken"));
    SpdBZoeken->setToolTip(QStringLiteral("Zoek record op grond van zoektekst"));
    SpdBZoeken->setEnabled(false);
    DBNavigatorGeb = new TDBNavigator(this);
    // Tooltips are assigned by button index, so the ten texts must follow the order of
    // TDBNavigator::Knop.
    const char16_t *hints[] = {u"Eerste", u"Vorige", u"Volgende", u"Laatste", u"Toevoegen", u"Verwijderen",
                               u"Wijzigen", u"Wijzigingen verwerken", u"Wijzigingen laten vervallen", u"Verversen"};
    for (int k = 0; k < 10; ++k)
        DBNavigatorGeb->knop(TDBNavigator::Knop(k))->setToolTip(QString::fromUtf16(hints[k]));
    boven->addWidget(EditZoeken);
    boven->addWidget(SpdBZoeken);
    boven->addSpacing(16);
    boven->addWidget(DBNavigatorGeb);
    boven->addStretch();
    hoofd->addLayout(boven);

    auto *naamGroep = new QGroupBox(QStringLiteral("Naam en wachtwoord"), this);
    auto *naamForm = new QFormLayout(naamGroep);
    DBEditNaam = new QLineEdit(naamGroep);
    DBEditNaam->setMaxLength(25);
    EditWachtwoord1 = new QLineEdit(naamGroep);
    EditWachtwoord2 = new QLineEdit(naamGroep);
    for (QLineEdit *e : {EditWachtwoord1, EditWachtwoord2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(25);
    }
    naamForm->addRow(QStringLiteral("Naam:"), DBEditNaam);
    naamForm->addRow(QStringLiteral("Wachtwoord:"), EditWachtwoord1);
    naamForm->addRow(QStringLiteral("Bevestiging wachtwoord:"), EditWachtwoord2);
    naamGroep->setMaximumWidth(520);
    hoofd->addWidget(naamGroep);

    // The group boxes side by side in three columns.
    auto *vakken = new QWidget(this);
    auto *rooster = new QGridLayout(vakken);
    rooster->setContentsMargins(0, 0, 0, 0);
    // One layout per group box caption, so boxes of the same group collect in one box whatever
    // their order in kVakjes.
    QMap<QString, QVBoxLayout *> groepen;
    int volgnummer = 0;
    for (const Vakje &v : kVakjes) {
        const QString groep = QString::fromUtf16(v.groep);
        QVBoxLayout *l = groepen.value(groep);
        if (!l) {
            auto *box = new QGroupBox(groep, vakken);
            l = new QVBoxLayout(box);
            l->setSpacing(2);
            groepen.insert(groep, l);
            // Group boxes fill the grid row by row, three per row: the fourth group (Printen)
            // lands in row 1, column 0.
            rooster->addWidget(box, volgnummer / 3, volgnummer % 3, Qt::AlignTop);
            ++volgnummer;
        }
        auto *vakje = new QCheckBox(QString::fromUtf16(v.caption), vakken);
        l->addWidget(vakje);
        // Keyed by rights position, not by screen order, so a caption can move between groups
        // without changing what it stores.
        m_vakjes.insert(v.positie, vakje);
        // Every click puts the row into edit, so the navigator's post is offered.
        connect(vakje, &QCheckBox::clicked, this, [this] {
            UitvoerenMetAfhandeling(this, [this] {
                if (!m_tabel.isBewerkend())
                    m_tabel.edit();
            });
        });
    }
    auto *schuif = new QScrollArea(this);
    schuif->setWidget(vakken);
    schuif->setWidgetResizable(true);
    schuif->setFrameShape(QFrame::NoFrame);
    hoofd->addWidget(schuif, 1);

    DBNavigatorGeb->setTabel(&m_tabel);
    // EditZoeken is handed to the navigator along with the form.
    DBNavigatorGeb->setFormulier(this, EditZoeken);
    connect(EditZoeken, &QLineEdit::textChanged, this,
            [this](const QString &t) { SpdBZoeken->setEnabled(!t.isEmpty()); });
    connect(SpdBZoeken, &QToolButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { SpdBZoekenClick(); }); });
    for (int k = 0; k < 10; ++k) {
        connect(DBNavigatorGeb->knop(TDBNavigator::Knop(k)), &QToolButton::clicked, this,
                [this, k] { UitvoerenMetAfhandeling(this, [this, k] { navigatorGeklikt(k); }); });
    }
    connect(DBEditNaam, &QLineEdit::textEdited, this,
            [this](const QString &t) { UitvoerenMetAfhandeling(this, [this, t] { naamGetypt(t); }); });
    // Typing a password starts the row's edit, as a click on a check box does: the check
    // mark then stores it, and a page change is refused rather than dropping it unseen.
    for (QLineEdit *e : {EditWachtwoord1, EditWachtwoord2}) {
        connect(e, &QLineEdit::textEdited, this, [this] {
            UitvoerenMetAfhandeling(this, [this] {
                if (!m_tabel.isBewerkend())
                    m_tabel.edit();
            });
        });
    }
    // Whatever stores the row asks for the passwords first: two that differ are told and
    // stored as nothing, the row stays in edit with both edits as typed.
    connect(&m_tabel, &Tabel::velddataOphalen, this, &TTbsSysteemGebr::wachtwoordenOphalen);
    // The name edit follows the table on every row change, state change and reset, since the name
    // is not bound by a mapper.
    connect(&m_tabel, &Dataset::huidigeRijGewijzigd, this, &TTbsSysteemGebr::naamBijwerken);
    connect(&m_tabel, &Dataset::staatGewijzigd, this, &TTbsSysteemGebr::naamBijwerken);
    connect(&m_tabel, &QAbstractItemModel::modelReset, this, &TTbsSysteemGebr::naamBijwerken);

    // An unsaved change of a user keeps the page.
    Hoofdscherm().TabelInBewerking = &m_tabel;
    GebruikerTonen();
}

// Leaving the page drops an unposted change, so the table is not left in edit.
void TTbsSysteemGebr::FormClose()
{
    if (m_tabel.isBewerkend())
        m_tabel.cancel();
}

void TTbsSysteemGebr::naamBijwerken()
{
    // A row counts only when the table is open and either on a row or in edit (an inserted row).
    // Otherwise the edit is emptied.
    const QString naam = m_tabel.isOpen() && (m_tabel.rij() >= 0 || m_tabel.isBewerkend())
        ? m_tabel.tekst(QStringLiteral("Naam"))
        : QString();
    // Comparing first avoids rewriting the text while the user types. Typing puts the row into
    // edit, which signals staatGewijzigd back to this method, and setText would reset the cursor.
    if (DBEditNaam->text() != naam)
        DBEditNaam->setText(naam);
}

void TTbsSysteemGebr::wachtwoordenOphalen()
{
    // Nothing is checked outside edit, and equal texts (both empty included) pass without a
    // message.
    if (!m_tabel.isBewerkend() || EditWachtwoord1->text() == EditWachtwoord2->text())
        return;
    // Called first so the store is refused before the message box shows.
    m_tabel.invoerGeweigerd();
    ToonMelding(QStringLiteral("De wachtwoorden zijn niet gelijk"));
    EditWachtwoord2->setFocus(Qt::OtherFocusReason);
    EditWachtwoord2->selectAll();
}

void TTbsSysteemGebr::naamGetypt(const QString &tekst)
{
    // The first keystroke in the name opens the edit; each keystroke then writes the full text to
    // Naam.
    if (!m_tabel.isBewerkend())
        m_tabel.edit();
    m_tabel.zet(QStringLiteral("Naam"), tekst);
}

void TTbsSysteemGebr::navigatorGeklikt(int knop)
{
    // Any button not handled here (first, previous, next, last, cancel, refresh) reloads the check
    // boxes and clears the password edits for the row now shown.
    switch (TDBNavigator::Knop(knop)) {
    case TDBNavigator::Toevoegen:
        GebruikerNieuw();
        break;
    case TDBNavigator::Opslaan:
        // The navigator's own post was refused: nothing more is stored.
        if (!m_tabel.isBewerkend())
            GebruikerOpslaan();
        break;
    case TDBNavigator::Wijzigen:
        // Starting an edit changes nothing shown, so the boxes keep any ticks the user made.
        break;
    default:
        GebruikerTonen();
        break;
    }
}

void TTbsSysteemGebr::GebruikerTonen()
{
    const bool rij = m_tabel.isOpen() && (m_tabel.rij() >= 0 || m_tabel.isBewerkend());
    // With no row the rights text is empty before RechtenAanvullen. Each box then reads the
    // character at its position minus one, so position 1 reads the first character.
    const QString rechten = RechtenAanvullen(rij ? m_tabel.tekst(QStringLiteral("Rechten")) : QString());
    for (auto it = m_vakjes.cbegin(); it != m_vakjes.cend(); ++it)
        it.value()->setChecked(rechten.at(it.key() - 1) == u'1');
    EditWachtwoord1->clear();
    EditWachtwoord2->clear();
    naamBijwerken();
}

void TTbsSysteemGebr::GebruikerNieuw()
{
    // A new user starts with every right ticked.
    for (QCheckBox *vakje : std::as_const(m_vakjes))
        vakje->setChecked(true);
    EditWachtwoord1->clear();
    EditWachtwoord2->clear();
    naamBijwerken();
}

void TTbsSysteemGebr::GebruikerOpslaan()
{
    // The positions of the ticked boxes, e.g. 1, 3 and 23, are what RechtenVanVakjes turns into
    // the rights text together with the user's name.
    QList<int> aangevinkt;
    for (auto it = m_vakjes.cbegin(); it != m_vakjes.cend(); ++it) {
        if (it.value()->isChecked())
            aangevinkt.append(it.key());
    }
    // Called without checking, since this runs after a post has taken the row out of edit.
    m_tabel.edit();
    m_tabel.zet(QStringLiteral("Rechten"), RechtenVanVakjes(m_tabel.tekst(QStringLiteral("Naam")), aangevinkt));
    const QString wachtwoord = EditWachtwoord1->text();
    // The third argument tells WachtwoordOpslaan whether the row already holds a password. Only
    // when it agrees is the encrypted form of the first edit's text written.
    if (WachtwoordOpslaan(wachtwoord, EditWachtwoord2->text(), !m_tabel.tekst(QStringLiteral("Wachtwoord")).isEmpty()))
        m_tabel.zet(QStringLiteral("Wachtwoord"), WachtwoordVersleutelen(wachtwoord));
    // The password edits are cleared only on a successful post; a refused post leaves them as
    // typed.
    if (m_tabel.post()) {
        EditWachtwoord1->clear();
        EditWachtwoord2->clear();
    }
}

void TTbsSysteemGebr::SpdBZoekenClick()
{
    // The search text is upper-cased before it is looked up in Naam.
    const QString zoek = EditZoeken->text().toUpper();
    if (!zoek.isEmpty())
        m_tabel.locate(QStringLiteral("Naam"), zoek, Zoekopties{true, true});
    // Runs even when no search was done, so the boxes always match the current row.
    GebruikerTonen();
}

/*
 * Builds the common frame of a master-data tab: a top panel with the search line, the search and
 * clear buttons and the navigator, and PanelOnder below it for the bound edits. A derived tab
 * calls bindTabel, which stores the table and the key and text field names, gives the table to the
 * navigator and the VeldBinding, and moves to the first record. VeldenBouwer then creates the
 * edits, asking maakSleutelEdit for the key edit. When the tab registers its table, the main
 * window's TabelInBewerking points at it until FormClose or the destructor clears it, and only
 * while it still points at this table.
 */
#include "masterdata/ui/TbsVast.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TTbsVast::TTbsVast(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    PanelBoven = new QFrame(this);
    auto *boven = new QHBoxLayout(PanelBoven);
    boven->setContentsMargins(4, 4, 4, 4);
    EditZoeken = new QLineEdit(PanelBoven);
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    EditZoeken->setMaximumWidth(240);
    SpdBZoeken = new QToolButton(PanelBoven);
    SpdBZoeken->setText(QStringLiteral("Zoeken"));
    SpdBZoeken->setToolTip(QStringLiteral("Zoek record op grond van zoektekst"));
    SpdBLeeg = new QToolButton(PanelBoven);
    SpdBLeeg->setText(QStringLiteral("Leeg"));
    SpdBLeeg->setToolTip(QStringLiteral("Zoektekst leeg maken"));
    SpdBZoeken->setEnabled(false);
    SpdBLeeg->setEnabled(false);
    DBNavigatorVast = new TDBNavigator(PanelBoven);
    // The ten hints follow TDBNavigator::Knop values 0 to 9 in order, so the loop bound has to
    // match the array length.
    const char *hints[] = {"Eerste",    "Vorige",   "Volgende", "Laatste", "Toevoegen", "Verwijderen",
                           "Wijzigen", "Wijzigingen verwerken", "Wijzigingen laten vervallen", "Verversen"};
    for (int k = 0; k < 10; ++k)
        DBNavigatorVast->knop(TDBNavigator::Knop(k))->setToolTip(QString::fromUtf8(hints[k]));
    boven->addWidget(EditZoeken);
    boven->addWidget(SpdBZoeken);
    boven->addWidget(SpdBLeeg);
    boven->addSpacing(12);
    boven->addWidget(DBNavigatorVast);
    boven->addStretch();
    hoofd->addWidget(PanelBoven);
    PanelOnder = new QWidget(this);
    hoofd->addWidget(PanelOnder, 1);

    DBNavigatorVast->setFormulier(PanelOnder, EditZoeken);

    m_binding = new VeldBinding(this);
    Mapper = m_binding->mapper();
    // The factory reads m_tabel, so bindTabel must run before groep builds the fields; otherwise a
    // whole-number key gets a plain text edit and the handling of a new record's "0" is never
    // connected.
    m_velden = new VeldenBouwer(*m_binding, PanelOnder,
                                [this](const QString &veld, int lengte, QWidget *ouder) { return maakSleutelEdit(veld, lengte, ouder); });

    connect(EditZoeken, &QLineEdit::textChanged, this, &TTbsVast::EditZoekenChange);
    // Enter on an empty line does nothing, in the same way as the disabled search button.
    connect(EditZoeken, &QLineEdit::returnPressed, this, [this] {
        if (!EditZoeken->text().isEmpty())
            SpdBZoekenClick();
    });
    connect(SpdBZoeken, &QToolButton::clicked, this, &TTbsVast::SpdBZoekenClick);
    // Clearing the line fires textChanged, and EditZoekenChange then disables both buttons again.
    connect(SpdBLeeg, &QToolButton::clicked, EditZoeken, &QLineEdit::clear);
}

TTbsVast::~TTbsVast()
{
    // The pointer is cleared only when this tab set it and it still points at this table, so
    // another tab's registration is left in place.
    if (m_geregistreerd && Hoofdscherm().TabelInBewerking == m_tabel)
        Hoofdscherm().TabelInBewerking = nullptr;
}

void TTbsVast::EditZoekenChange()
{
    const bool tekst = !EditZoeken->text().isEmpty();
    SpdBZoeken->setEnabled(tekst);
    SpdBLeeg->setEnabled(tekst);
}

void TTbsVast::bindTabel(Tabel &tabel, const QString &sleutelVeld, const QString &tekstVeld, bool registreren)
{
    m_tabel = &tabel;
    m_sleutelVeld = sleutelVeld;
    m_tekstVeld = tekstVeld;
    m_geregistreerd = registreren;
    if (registreren)
        Hoofdscherm().TabelInBewerking = &tabel;
    DBNavigatorVast->setTabel(&tabel);
    tabel.autoEdit = true;
    m_binding->setTabel(tabel);
    // A closed table is bound but not positioned.
    if (tabel.isOpen())
        tabel.first();
}

QLineEdit *TTbsVast::maakSleutelEdit(const QString &veld, int lengte, QWidget *ouder)
{
    QLineEdit *edit = nullptr;
    // The edit kind follows the column type: a whole-number column gets a GetalEdit limited to
    // whole numbers and to `lengte` typed digits, and any other column gets a QLineEdit with that
    // maximum length; a `lengte` of 0 or less sets no limit.
    if (m_tabel && m_tabel->kolom(veld).isGeheel()) {
        auto *num = new GetalEdit(ouder);
        num->setAlleenGeheel(true);
        num->setAlignment(Qt::AlignLeft);
        if (lengte > 0)
            num->setTypLengte(lengte);
        edit = num;
    } else {
        edit = new QLineEdit(ouder);
        if (lengte > 0)
            edit->setMaxLength(lengte);
    }
    m_binding->bind(edit, veld, Binding::Sleutel);
    // Only the first key edit made after bindTabel is remembered and connected; any later key edit
    // is bound but never cleared.
    if (m_tabel && !m_sleutelEditor) {
        m_sleutelEditor = edit;
        m_sleutelVeldNaam = veld;
        // After the view has shown the new record (so connected after the mapper).
        connect(m_tabel, &QAbstractItemModel::dataChanged, this, &TTbsVast::nieuwRecordGetoond);
    }
    return edit;
}

// Runs on every dataChanged of the table and acts only while a record is being added and the range
// van..tm covers the key column; with the key in column 0, a change to columns 2 to 5 returns at
// once.
void TTbsVast::nieuwRecordGetoond(const QModelIndex &van, const QModelIndex &tm)
{
    // A new record's number starts at 0, which would stand in front of what the
    // user types ("0300"): its edit starts empty.
    const int kolom = m_tabel->veldIndex(m_sleutelVeldNaam);
    if (m_tabel->staat() != Dataset::Staat::Toevoegen || kolom < van.column() || kolom > tm.column())
        return;
    // The edit is cleared only when it shows "0" and the field also holds 0; any other number
    // stays as shown.
    if (m_sleutelEditor->text() == u"0" && m_tabel->geheel(m_sleutelVeldNaam) == 0)
        m_sleutelEditor->clear();
}

QToolButton *TTbsVast::voegKnopToe(const QString &tekst, const QString &hint)
{
    auto *knop = new QToolButton(PanelBoven);
    knop->setText(tekst);
    knop->setToolTip(hint);
    knop->setStatusTip(hint);
    knop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *rij = qobject_cast<QHBoxLayout *>(PanelBoven->layout());
    // count() - 1 is the position of the closing stretch. With EditZoeken, the two buttons, the
    // spacing, the navigator and the stretch, count() is 6, so the first added button goes in at
    // 5; later buttons follow it, each before the stretch.
    rij->insertWidget(rij->count() - 1, knop); // before the closing stretch
    return knop;
}

void TTbsVast::maakPrintknop(const QString &hint)
{
    SpdPrint = voegKnopToe(QStringLiteral("Printen"), hint);
    SpdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(SpdPrint, &QToolButton::clicked, this, [this] {
        UitvoerenMetAfhandeling(this, [this] {
            // A wrong date or number in a field is told before the command runs.
            if (invoerGenomen())
                SpdPrintClick();
        });
    });
}

void TTbsVast::SpdBZoekenClick()
{
    if (!m_tabel)
        return;
    // The text is upper-cased before either search, so a mask typed as "x12" is found as "X12".
    const QString tekst = EditZoeken->text().toUpper();
    if (tekst.isEmpty())
        return;
    UitvoerenMetAfhandeling(this, [this, &tekst] {
        const QString cijfers = m_maskerSleutel ? QStringLiteral("0123456789X") : QStringLiteral("0123456789");
        // Only the first character decides the search, so "12abc" is searched by key. A mask key
        // receives the whole text, and a whole-number key receives it converted by VeiligStrToInt.
        if (cijfers.contains(tekst.at(0))) {
            if (m_maskerSleutel)
                m_tabel->locate(m_sleutelVeld, tekst);
            else
                m_tabel->locate(m_sleutelVeld, VeiligStrToInt(tekst));
            return;
        }
        zoekOpTekst(tekst);
    });
}

void TTbsVast::zoekOpTekst(const QString &tekst)
{
    Zoekopties opties;
    // A partial, case-insensitive locate on the text field; the upper-cased text still matches
    // names written in lower case.
    opties.deelSleutel = true;
    opties.hoofdletterOngevoelig = true;
    m_tabel->locate(m_tekstVeld, tekst, opties);
}

void TTbsVast::FormClose()
{
    if (m_tabel)
        m_tabel->autoEdit = false;
    if (m_geregistreerd && Hoofdscherm().TabelInBewerking == m_tabel)
        Hoofdscherm().TabelInBewerking = nullptr;
}

void TTbsVast::NieuwRecordInvoeren()
{
    // Searching and printing are turned off while the new record is entered.
    EditZoeken->setEnabled(false);
    if (SpdPrint)
        SpdPrint->setEnabled(false);
    if (m_tabel) {
        UitvoerenMetAfhandeling(this, [this] {
            m_tabel->insert();
            // The list is emptied for each new record, so the focus only skips fields the program
            // filled for this record.
            m_doorProgrammaGevuld.clear();
            DBNavigatorVast->eersteVeldFocus();
        });
    }
}

void TTbsVast::nieuwRecordVullen(const QString &veld, const QVariant &waarde)
{
    // m_tabel is used directly, so this may only be called after bindTabel.
    m_tabel->zet(veld, waarde);
    if (QWidget *e = editor(veld))
        m_doorProgrammaGevuld << e;
    // What the user types goes into a field still to fill, not over the value just given.
    DBNavigatorVast->eersteVeldFocus(m_doorProgrammaGevuld);
}

bool TTbsVast::invoerGenomen()
{
    // Without a bound table there is nothing to take, and that counts as success.
    return !m_tabel || m_tabel->getyptOphalen();
}

bool TTbsVast::InvoerVastleggen()
{
    if (!m_tabel)
        return true;
    // A registered table only takes the typed values into the record and leaves storing to the
    // main window's handling; an unregistered one is stored at once when it was changed.
    return m_geregistreerd ? m_tabel->getyptOphalen() : m_tabel->opslaanAlsGewijzigd();
}

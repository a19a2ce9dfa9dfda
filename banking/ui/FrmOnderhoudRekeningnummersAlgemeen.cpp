/*
 * Maintains the general account numbers in a form whose fields VeldBinding ties to the data
 * module's query, with a navigator and a search field. The constructor opens the query before the
 * fields are bound to it. Leaving the account number, IBAN or BIC field checks the value and only
 * shows a message; the focus move and the value stay as they are. The destructor drops an unposted
 * edit and closes the query.
 */
#include "banking/ui/FrmOnderhoudRekeningnummersAlgemeen.h"

#include "banking/DataBankafschriften.h"
#include "common/StandFnk.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/VeldBinding.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TFrmOnderhoudRekeningnummersAlgemeen::TFrmOnderhoudRekeningnummersAlgemeen(QWidget *parent) : TFrmOnderhoud(parent)
{
    setWindowTitle(QStringLiteral("Onderhoud rekeningnummers algemeen"));
    TDataBankafschriften &d = DataBankafschriften();
    d.RekeningnummersAlgemeenOpenen();
    Tabel &lijst = d.QueryRekeningnummersAlgemeen;

    auto *groep = new QGroupBox(QStringLiteral("Algemeen"), this);
    auto *form = new QFormLayout(groep);
    DBEditRekeningnummer = new QLineEdit(groep);
    DBEditOmschrijving = new QLineEdit(groep);
    DBEditGrootboekrekening = new QLineEdit(groep);
    DBEditGrootboekNaam = new QLineEdit(groep);
    // The combo stores the codes B, W and P and shows their texts.
    JvDBComboBoxRekeningSoort = new KeuzeCombo({{QStringLiteral("B"), QStringLiteral("Balans")},
                                                {QStringLiteral("W"), QStringLiteral("Winst- en verlies")},
                                                {QStringLiteral("P"), QStringLiteral("Prive")}},
                                               groep);
    DBCheckBoxForceren = new QCheckBox(groep);
    DBCheckBoxAutomatischAanmaken = new QCheckBox(groep);
    DBCheckBoxMarkeren = new QCheckBox(groep);
    DBEditIBAN = new QLineEdit(groep);
    DBEditBIC = new QLineEdit(groep);
    DBEditRekeningnummer->setMaximumWidth(120);
    DBEditGrootboekrekening->setMaximumWidth(120);
    DBEditBIC->setMaximumWidth(140);
    form->addRow(QStringLiteral("Rekeningnummer:"), DBEditRekeningnummer);
    form->addRow(QStringLiteral("Omschrijving:"), DBEditOmschrijving);
    form->addRow(QStringLiteral("Grootboekrekening:"), DBEditGrootboekrekening);
    form->addRow(QStringLiteral("Grootboeknaam:"), DBEditGrootboekNaam);
    form->addRow(QStringLiteral("Soort rekening:"), JvDBComboBoxRekeningSoort);
    form->addRow(QStringLiteral("Forceren:"), DBCheckBoxForceren);
    form->addRow(QStringLiteral("Automatisch aanmaken:"), DBCheckBoxAutomatischAanmaken);
    form->addRow(QStringLiteral("Markeren in journaal:"), DBCheckBoxMarkeren);
    form->addRow(QStringLiteral("IBAN:"), DBEditIBAN);
    form->addRow(QStringLiteral("BIC:"), DBEditBIC);
    InhoudLayout->addWidget(groep);

    m_binding = new VeldBinding(this);
    m_binding->setTabel(lijst);
    // The account number is bound as the key, and the ledger account field with its own kind.
    m_binding->bind(DBEditRekeningnummer, QStringLiteral("Rekeningnummer"), VeldBinding::Soort::Sleutel);
    m_binding->bind(DBEditOmschrijving, QStringLiteral("Omschrijving"));
    m_binding->bind(DBEditGrootboekrekening, QStringLiteral("Grootboekrekening"), VeldBinding::Soort::Grootboekrekening);
    m_binding->bind(DBEditGrootboekNaam, QStringLiteral("GrootboekNaam"));
    m_binding->bind(JvDBComboBoxRekeningSoort, QStringLiteral("RekeningSoort"));
    m_binding->bind(DBCheckBoxForceren, QStringLiteral("Forceren"));
    m_binding->bind(DBCheckBoxAutomatischAanmaken, QStringLiteral("AutomatischAanmaken"));
    m_binding->bind(DBCheckBoxMarkeren, QStringLiteral("Markeren"));
    m_binding->bind(DBEditIBAN, QStringLiteral("IBAN"));
    m_binding->bind(DBEditBIC, QStringLiteral("BIC"));
    Navigator->setTabel(&lijst);

    // Three fields get the focus-out checks; the search box gets Return.
    for (QLineEdit *e : {DBEditRekeningnummer, DBEditIBAN, DBEditBIC, EditZoeken})
        e->installEventFilter(this);
    // After Add the cursor goes to the account number, so typing starts at the key.
    connect(Navigator->knop(TDBNavigator::Toevoegen), &QToolButton::clicked, this,
            [this] { DBEditRekeningnummer->setFocus(); });
    setMinimumWidth(480);
}

TFrmOnderhoudRekeningnummersAlgemeen::~TFrmOnderhoudRekeningnummersAlgemeen()
{
    if (DataBankafschriftenBestaat()) {
        Tabel &lijst = DataBankafschriften().QueryRekeningnummersAlgemeen;
        // Cancel comes before the close, so a record being typed is dropped, not stored.
        lijst.cancel();
        lijst.close();
    }
}

bool TFrmOnderhoudRekeningnummersAlgemeen::eventFilter(QObject *object, QEvent *event)
{
    // Focus-out is never consumed; it always goes on to the base filter after the check.
    if (event->type() == QEvent::FocusOut) {
        if (object == DBEditRekeningnummer)
            UitvoerenMetAfhandeling(this, [this] { DBEditRekeningnummerExit(); });
        else if (object == DBEditIBAN)
            UitvoerenMetAfhandeling(this, [this] { DBEditIBANExit(); });
        else if (object == DBEditBIC)
            UitvoerenMetAfhandeling(this, [this] { DBEditBICExit(); });
    } else if (object == EditZoeken && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        // Return in an empty search box is passed on, not consumed.
        if ((toets == Qt::Key_Return || toets == Qt::Key_Enter) && !EditZoeken->text().isEmpty()) {
            UitvoerenMetAfhandeling(this, [this] { SpdBZoekenClick(); });
            return true;
        }
    }
    return TFrmOnderhoud::eventFilter(object, event);
}

void TFrmOnderhoudRekeningnummersAlgemeen::SpdBZoekenClick()
{
    const QString tekst = EditZoeken->text().toUpper();
    if (tekst.isEmpty())
        return;
    Tabel &lijst = DataBankafschriften().QueryRekeningnummersAlgemeen;
    // Text that does not start with a digit is looked up in Omschrijving.
    if (!tekst.at(0).isDigit()) {
        lijst.locate(QStringLiteral("Omschrijving"), tekst, Zoekopties{true, true});
        return;
    }
    bool ok = false;
    // The whole text must be a number: "12345" finds account 12345, "123A" fails to parse and
    // searches nothing.
    const qint64 nummer = tekst.toLongLong(&ok);
    if (ok)
        lijst.locate(QStringLiteral("Rekeningnummer"), QVariant::fromValue<qlonglong>(nummer));
}

void TFrmOnderhoudRekeningnummersAlgemeen::DBEditRekeningnummerExit()
{
    const QString tekst = DBEditRekeningnummer->text().trimmed();
    bool ok = true;
    // Empty text is checked as 0; text that is not a number gives no message.
    const qint64 nummer = tekst.isEmpty() ? 0 : tekst.toLongLong(&ok);
    if (ok && !ElfproefRekening(double(nummer)))
        ToonMelding(QStringLiteral("Rekeningnummer voldoet niet aan elfproef"));
}

void TFrmOnderhoudRekeningnummersAlgemeen::DBEditIBANExit()
{
    // Only a message: the IBAN stays as typed and the record can still be posted.
    if (!IBANGeldig(DBEditIBAN->text()))
        ToonMelding(QStringLiteral("IBAN is ongeldig"));
}

void TFrmOnderhoudRekeningnummersAlgemeen::DBEditBICExit()
{
    // Only a message: the BIC stays as typed and the record can still be posted.
    if (!BICGeldig(DBEditBIC->text()))
        ToonMelding(QStringLiteral("BIC is ongeldig"));
}

/*
 * Prints the chart of accounts for a range of account numbers. The constructor builds two
 * account-number edits, each with a number picker and a name picker, and opens the account and
 * control cursors that are not already open. It records which ones it opened, so that the
 * destructor closes only those. Keys typed in the edits pass through eventFilter, which opens the
 * name picker, and every pick runs through the replaceable kiesRekening. ButtonStartClick corrects
 * the range and reserves the report scratch table. It then fills the table with lines, adds the
 * administration header from the control record, lays out the report over the bookkeeping database
 * and hands it to toonVoorbeeld.
 */
#include "masterdata/ui/FrmPrtGrbSchema.h"

#include "common/StandFnk.h"
#include "common/ui/FrmActie.h"
#include "common/ui/StandPrt.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/OverzichtReservering.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "data/ui/FrmSelecties.h"
#include "masterdata/GrootboekSchema.h"
#include "masterdata/StamgegevensLijsten.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmPrtGrbSchema::TFrmPrtGrbSchema(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printen grootboekrekeningschema"));
    auto *hoofd = new QVBoxLayout(this);
    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens grootboekrekeningen"), this);
    auto *grid = new QGridLayout(gegevens);
    // Builds one bound edit and its "..." name button, and returns the button through naamKnop.
    // The edit's own button picks by number and the "..." button picks by name. The dialog filters
    // the edit's keys for F5 and letters.
    const auto maakEdit = [this, gegevens](const QString &tekst, QToolButton *&naamKnop) {
        auto *edit = new KnopEdit(gegevens);
        edit->setText(tekst);
        edit->setKnopHint(QStringLiteral("Zoek op nummer (F4)"));
        // Seven characters hold the default upper bound "999999" with one character to spare. The
        // width is eight zeros plus room for the edit's button.
        edit->setMaxLength(7);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 40);
        edit->installEventFilter(this);
        naamKnop = new QToolButton(gegevens);
        naamKnop->setText(QStringLiteral("..."));
        naamKnop->setToolTip(QStringLiteral("Zoek op naam (F5)"));
        connect(edit, &KnopEdit::knopGeklikt, this, [this, edit] { kies(edit, false); });
        connect(naamKnop, &QToolButton::clicked, this, [this, edit] { kies(edit, true); });
        return edit;
    };
    RzButtonEditGrbVan = maakEdit(QStringLiteral("0"), SpdBGrbVanNaam);
    RzButtonEditGrbTm = maakEdit(QStringLiteral("999999"), SpdBGrbTmNaam);
    auto *label = new QLabel(QStringLiteral("Grootboekrekening:"), gegevens);
    label->setBuddy(RzButtonEditGrbVan);
    grid->addWidget(label, 0, 0);
    grid->addWidget(RzButtonEditGrbVan, 0, 1);
    grid->addWidget(SpdBGrbVanNaam, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("t/m"), gegevens), 0, 3);
    grid->addWidget(RzButtonEditGrbTm, 0, 4);
    grid->addWidget(SpdBGrbTmNaam, 0, 5);
    CheckBoxSubtotalen = new QCheckBox(QStringLiteral("Subtotalen"), gegevens);
    CheckBoxSubtotalen->setChecked(true);
    grid->addWidget(CheckBoxSubtotalen, 1, 0, 1, 6);
    grid->setColumnStretch(6, 1);
    hoofd->addWidget(gegevens);

    MaakStartKnoppen(this, hoofd, QStringLiteral("&Start printen"), ButtonStart, ButtonAnnuleren);

    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };
    // The default picker answers the "Nummer" of the row that the selection query stands on after
    // OK. On cancel it answers nothing, so the caller leaves the edit unchanged.
    kiesRekening = [this](bool opNaam, const QString &zoektekst) -> std::optional<qint64> {
        if (opNaam) {
            TFrmSelectieGrbNaam kies(this);
            // The typed letter is put into the name search so that the list opens at it. An empty
            // text leaves the search as the dialog starts it.
            if (!zoektekst.isEmpty())
                kies.EditZoeken->setText(zoektekst);
            if (kies.exec() != QDialog::Accepted)
                return std::nullopt;
            return DataQueryOpzoeken().QueryGrbNaam.geheel(QStringLiteral("Nummer"));
        }
        TFrmSelectieGrbNummer kies(this);
        if (kies.exec() != QDialog::Accepted)
            return std::nullopt;
        return DataQueryOpzoeken().QueryGrbNummer.geheel(QStringLiteral("Nummer"));
    };

    connect(ButtonStart, &QPushButton::clicked, this, [this] { ButtonStartClick(); });

    // The second cursors on the accounts and the control record; a cursor that
    // another screen holds open stays open when this dialog closes.
    UitvoerenMetAfhandeling(this, [this] {
        Tabel &grb = StandQrp().TableKGrb;
        Tabel &ctr = StandQrp().TableKCtr;
        // The flags record whether this dialog did the opening. The destructor relies on them so
        // that it never closes a cursor another screen depends on.
        m_grbGeopend = !grb.isOpen();
        if (m_grbGeopend)
            grb.open();
        m_ctrGeopend = !ctr.isOpen();
        if (m_ctrGeopend)
            ctr.open();
    });
}

TFrmPrtGrbSchema::~TFrmPrtGrbSchema()
{
    // When the data module no longer exists there is no cursor left to close, so the destructor
    // returns without touching it.
    if (!StandQrpBestaat())
        return;
    if (m_grbGeopend)
        StandQrp().TableKGrb.close();
    if (m_ctrGeopend)
        StandQrp().TableKCtr.close();
}

void TFrmPrtGrbSchema::kies(KnopEdit *edit, bool opNaam, const QString &zoektekst)
{
    UitvoerenMetAfhandeling(this, [&] {
        // A number is written into the edit only when one was chosen. Cancelling keeps the typed
        // text.
        if (const std::optional<qint64> nummer = kiesRekening(opNaam, zoektekst))
            edit->setText(QString::number(*nummer));
    });
}

bool TFrmPrtGrbSchema::eventFilter(QObject *object, QEvent *event)
{
    auto *edit = qobject_cast<KnopEdit *>(object);
    if (edit && event->type() == QEvent::KeyPress) {
        const auto *toets = static_cast<QKeyEvent *>(event);
        if (toets->key() == Qt::Key_F5) {
            kies(edit, true);
            // Returning true consumes the key, so F5 adds nothing to the edit.
            return true;
        }
        // A letter (character codes 65 to 122) opens the name list searching for it.
        const QString tekst = toets->text();
        if (tekst.size() == 1 && tekst.at(0).unicode() >= 65 && tekst.at(0).unicode() <= 122) {
            // The letter is consumed here and goes into the name list's search instead of the
            // edit.
            kies(edit, true, tekst);
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

void TFrmPrtGrbSchema::ButtonStartClick()
{
    // Stays disabled while the dialog is open.
    ButtonStart->setEnabled(false);
    // The corrected bounds are written back into the edits, so the user sees the range actually
    // printed.
    const GrbSchemaBereik bereik =
        GrbSchemaBereikNormaliseren(VeiligStrToInt(RzButtonEditGrbVan->text()), VeiligStrToInt(RzButtonEditGrbTm->text()));
    RzButtonEditGrbVan->setText(QString::number(bereik.van));
    RzButtonEditGrbTm->setText(QString::number(bereik.tm));
    BerichtenDoorlaten(true);

    UitvoerenMetAfhandeling(this, [&] {
        OverzichtReservering reservering;
        // If the scratch table cannot be reserved, nothing is printed, and the Start button stays
        // disabled.
        if (!reservering.reserveren())
            return;
        // Another screen may have held the cursors open: read them afresh.
        StandQrp().TableKGrb.ververs();
        StandQrp().TableKCtr.ververs();
        OverzichtRegels regels;
        // Fills the scratch lines from the accounts between van and tm, with or without subtotal
        // lines depending on the check box. The lines must be written before the report reads them
        // through the SQL source below.
        GrbSchemaRegelsVullen(StandQrp().TableKGrb, bereik.van, bereik.tm, CheckBoxSubtotalen->isChecked(), regels);
        regels.schrijven();

        Tabel &ctr = StandQrp().TableKCtr;
        // The header comes from the first control record. With an empty control table, the header
        // keeps the defaults of AdministratieKop.
        ctr.first();
        AdministratieKop kop;
        if (!ctr.isLeeg()) {
            kop.nummer = ctr.geheel(QStringLiteral("Administratienummer"));
            kop.naam = ctr.tekst(QStringLiteral("Licentienaam"));
        }
        Rapport rapport = GrootboekrekeningschemaRapport(kop, bereik.van, bereik.tm);
        RapportPrinterInstellen(rapport);
        SqlBron bron = SqlBron::overzicht(StandJet().DAODatabaseKalvor.db());
        const PaginaModel model = rapport.opmaak(bron);
        toonVoorbeeld(model, rapport.instellingen);
        // The reservation is released only after the preview returns, so the scratch lines stay in
        // place while they are shown.
        reservering.vrijgeven();
    });
}

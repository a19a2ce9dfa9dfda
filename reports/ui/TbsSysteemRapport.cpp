/*
 * Opens the layout editor on a reminder layout file, chosen or typed, with the reminder data as
 * its field sources and its preview. ButtonStartClick settles which file is meant, then loads it
 * or a starting layout. It then hands the editor a preview hook, which lays out today's reminders
 * on the live data, and a save hook that writes to that same file. voorbeeldParameters feeds both
 * the sources and the preview, so both use the same selection dates.
 */
#include "reports/ui/TbsSysteemRapport.h"

#include "common/StandDatum.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/Fouten.h"
#include "platform/report/RapportLayout.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "reports/AanmaningBrief.h"
#include "reports/DataPrintenDebiteuren.h"
#include "reports/ui/FrmLayoutEditor.h"
#include "reports/ui/RapportgereedschapIndeling.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The reminders of every debtor, as the debtor print proposes them today.
AanmaningParameters voorbeeldParameters()
{
    AanmaningParameters p;
    // The selection runs up to one month before today, with today as the reminder and
    // administration date.
    p.selectie.datumTm = DatumMaandEerder(QDate::currentDate());
    p.datumAanmaning = QDate::currentDate();
    p.datumAdministratie = QDate::currentDate();
    return p;
}

QList<LayoutBronVelden> aanmaningBronnen()
{
    TDataPrintenDebiteuren data;
    AanmaningParameters leeg = voorbeeldParameters();
    // A range from 1 through 0 can match no relation; the query is opened only to learn its field
    // names.
    leeg.selectie.bereik = {1, 0};
    std::unique_ptr<Databron> rijen = data.QueryDebAanm(leeg);
    rijen->open();
    QStringList controle;
    // The control record's field names come from the schema, not from a query.
    for (const KolomDef &k : BoekhoudingTabelDef("Controlebestand").kolommen)
        controle << k.naam;
    return {{BronDebAanm, rijen->velden().namen()},
            {BronAanmVar, {QStringLiteral("DatumAanmaning"), QStringLiteral("DatumAdministratie")}},
            {BronControlebestand, controle}};
}

PaginaModel aanmaningVoorbeeld(const RapportLayout &layout, const QString &naam)
{
    const AanmaningParameters p = voorbeeldParameters();
    TDataPrintenDebiteuren data;
    // The print data needs the reminder date and the overdue text as well as the parameters passed
    // to the query.
    data.Aanmaningsdatum = p.datumAanmaning;
    data.AanmaningTekstVervallen = p.tekstVervallen;
    // Unlike aanmaningBronnen, this query uses the full selection, so the preview shows real
    // reminders.
    std::unique_ptr<Databron> rijen = data.QueryDebAanm(p);
    rijen->open();
    Rapport rapport;
    return AanmaningenOpmaken(rapport, layout, naam, p, *rijen);
}

} // namespace

TTbsSysteemRapport::TTbsSysteemRapport(QWidget *parent) : TTabSheetForm(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    RadioGroupSoort = new QGroupBox(QStringLiteral("Soort rapport"), this);
    auto *sl = new QVBoxLayout(RadioGroupSoort);
    auto *aanmaning = new QRadioButton(QStringLiteral("Aanmaning"), RadioGroupSoort);
    aanmaning->setChecked(true);
    sl->addWidget(aanmaning);
    // The group holds a single checked choice and stays hidden.
    RadioGroupSoort->hide();
    hoofd->addWidget(RadioGroupSoort);
    RzButtonEditLayout = BestandGroepToevoegen(hoofd, this, QStringLiteral("Layout"), QStringLiteral("Layoutbestand:"),
                                               QStringLiteral("Selecteer een factuurlayout"));
    // The edit starts with the default reminder layout path.
    RzButtonEditLayout->setText(AanmaningLayoutBestand());
    ButtonStart = StartKnopToevoegen(hoofd, this, QStringLiteral("&Start bewerken"), 114);
    hoofd->addStretch();

    bestandKiezen = [this](const QString &begin) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecteer een factuurlayout"), begin,
                                            QStringLiteral("Layout (*.rtm)"));
    };
    editorTonen = [](TFrmLayoutEditor &editor) { editor.exec(); };
    connect(RzButtonEditLayout, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditLayoutButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });
}

void TTbsSysteemRapport::RzButtonEditLayoutButtonClick()
{
    // An empty edit falls back to the default path, so the dialog always opens in some folder.
    const QString huidig = RzButtonEditLayout->text().isEmpty() ? AanmaningLayoutBestand() : RzButtonEditLayout->text();
    const QString gekozen = bestandKiezen(QFileInfo(huidig).absolutePath());
    // A name that does not exist leaves the edit unchanged.
    if (!gekozen.isEmpty() && QFileInfo::exists(gekozen))
        RzButtonEditLayout->setText(gekozen);
}

void TTbsSysteemRapport::ButtonStartClick()
{
    const QString getypt = RzButtonEditLayout->text().trimmed();
    const QString standaard = AanmaningLayoutBestand();
    // An empty edit means the default file; if that is empty too, nothing happens.
    const QString bestand = getypt.isEmpty() ? standaard : getypt;
    if (bestand.isEmpty())
        return;
    RapportLayout layout;
    try {
        if (QFileInfo::exists(bestand)) {
            layout = LeesLayout(bestand);
        } else {
            // A name of a file still to be made: it starts as the reminders' own layout,
            // or the built-in letter, and is saved under the name given.
            if (!getypt.isEmpty()) {
                // The message is only for a typed name; an empty edit with no default file opens
                // the built-in letter silently.
                ToonMelding(QStringLiteral("Layout %1 bestaat nog niet; de nieuwe layout wordt onder deze naam opgeslagen")
                                .arg(bestand));
            }
            // For example, with "Nieuw.rtm" typed and missing but the default file present, the
            // default's layout opens and is later saved as "Nieuw.rtm". When the missing file is
            // the default itself, the built-in letter opens.
            layout = bestand != standaard && QFileInfo::exists(standaard) ? LeesLayout(standaard) : AanmaningBriefLayout(0);
        }
    } catch (const EInOutError &fout) {
        MeldingEnLogboek(fout.melding());
        return;
    }
    TFrmLayoutEditor editor(layout, aanmaningBronnen(), this);
    // The file path is captured by value and serves as the report name in the preview.
    editor.voorbeeld = [bestand](const RapportLayout &l) { return aanmaningVoorbeeld(l, bestand); };
    // Returning false after the message lets the editor know the save did not happen.
    editor.opslaan = [bestand](const RapportLayout &l) {
        try {
            SchrijfLayout(l, bestand);
            return true;
        } catch (const EInOutError &fout) {
            MeldingEnLogboek(fout.melding());
            return false;
        }
    };
    // The editor lives on this stack frame, so editorTonen must finish with it before returning.
    editorTonen(editor);
}

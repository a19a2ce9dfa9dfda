#include "journal/ui/TbsVwkKspJnp.h"

#include "common/StandFnk.h"
#include "data/ui/FrmLookup.h"
#include "journal/JournaalGenerator.h"
#include "journal/ui/StatusVerwerking.h"
#include "platform/db/Verbinding.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

KnopEdit *kostenplaatsEdit(QWidget *ouder, const char *naam, const QString &standaard)
{
    auto *e = new KnopEdit(ouder);
    e->setObjectName(QLatin1String(naam));
    e->setMaxLength(6);
    e->setMaximumWidth(100);
    e->setText(standaard);
    e->setKnopHint(QStringLiteral("Zoek op nummer (F4)"));
    return e;
}

} // namespace

TTbsVwkKspJnp::TTbsVwkKspJnp(QWidget *parent) : TTabSheetForm(parent), KostenplaatsPicker(KostenplaatsKiezen)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *gegevens = new QGroupBox(QStringLiteral("Gegevens journaal"), this);
    auto *form = new QFormLayout(gegevens);
    JvDBLookupComboDagboek = new QComboBox(gegevens);
    JvDBLookupComboDagboek->setObjectName(QStringLiteral("JvDBLookupComboDagboek"));
    JvDBLookupComboDagboek->setMinimumWidth(350);
    form->addRow(QStringLiteral("Dagboek:"), JvDBLookupComboDagboek);
    RzButtonEditPeriode = new KnopEdit(gegevens);
    RzButtonEditPeriode->setObjectName(QStringLiteral("RzButtonEditPeriode"));
    RzButtonEditPeriode->setText(QStringLiteral("61"));
    RzButtonEditPeriode->setMaximumWidth(80);
    RzButtonEditPeriode->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    form->addRow(QStringLiteral("Periode:"), RzButtonEditPeriode);
    RzButtonEditKstPVan = kostenplaatsEdit(gegevens, "RzButtonEditKstPVan", QStringLiteral("0"));
    RzButtonEditKstPTm = kostenplaatsEdit(gegevens, "RzButtonEditKstPTm", QStringLiteral("999999"));
    auto *bereik = new QHBoxLayout;
    bereik->addWidget(RzButtonEditKstPVan);
    bereik->addWidget(new QLabel(QStringLiteral("t/m"), gegevens));
    bereik->addWidget(RzButtonEditKstPTm);
    bereik->addStretch();
    form->addRow(QStringLiteral("Kostenplaats"), bereik);
    hoofd->addWidget(gegevens);

    GroupBoxStatus = MaakStatusMetStartknop(this, hoofd, QStringLiteral("&Start verwerking"), ButtonStart);

    for (KnopEdit *edit : {RzButtonEditKstPVan, RzButtonEditKstPTm}) {
        QAction *opNaam = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        opNaam->setText(QStringLiteral("N"));
        opNaam->setToolTip(QStringLiteral("Zoek op naam (F5)"));
        connect(opNaam, &QAction::triggered, this,
                [this, edit] { UitvoerenMetAfhandeling(this, [&] { kiesKostenplaats(edit, true, QString()); }); });
        connect(edit, &KnopEdit::knopGeklikt, this,
                [this, edit] { UitvoerenMetAfhandeling(this, [&] { kiesKostenplaats(edit, false, QString()); }); });
        edit->installEventFilter(this);
    }
    connect(RzButtonEditPeriode, &KnopEdit::knopGeklikt, this,
            [this] { UitvoerenMetAfhandeling(this, [this] { RzButtonEditPeriodeButtonClick(); }); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { UitvoerenMetAfhandeling(this, [this] { ButtonStartClick(); }); });

    UitvoerenMetAfhandeling(this, [this] {
        GroupBoxStatus->LabelStatus->clear();
        m_maximumperiode = LeesPeriodeKalender().Maximumperiode;
        QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken ORDER BY Nummer"));
        while (q.next())
            JvDBLookupComboDagboek->addItem(QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString()),
                                            q.value(0).toInt());
        JvDBLookupComboDagboek->setCurrentIndex(-1);
        MaakPeriodeLookup(this);
    });
}

void TTbsVwkKspJnp::FormClose()
{
    SluitPeriodeLookup();
}

bool TTbsVwkKspJnp::eventFilter(QObject *object, QEvent *event)
{
    auto *edit = qobject_cast<KnopEdit *>(object);
    if (edit && event->type() == QEvent::KeyPress) {
        auto *toets = static_cast<QKeyEvent *>(event);
        if (toets->key() == Qt::Key_F5 && toets->modifiers() == Qt::NoModifier) {
            UitvoerenMetAfhandeling(this, [&] { kiesKostenplaats(edit, true, QString()); });
            return true;
        }
        // A letter starts the search by name with that letter.
        const QString tekst = toets->text();
        if (tekst.size() == 1 && tekst.at(0).unicode() >= 65 && tekst.at(0).unicode() <= 122) {
            UitvoerenMetAfhandeling(this, [&] { kiesKostenplaats(edit, true, tekst); });
            return true;
        }
    }
    return TTabSheetForm::eventFilter(object, event);
}

void TTbsVwkKspJnp::kiesKostenplaats(KnopEdit *edit, bool opNaam, const QString &zoektekst)
{
    if (!KostenplaatsPicker)
        return;
    if (const std::optional<qint64> nummer = KostenplaatsPicker(this, opNaam, zoektekst))
        edit->setText(QString::number(*nummer));
}

void TTbsVwkKspJnp::RzButtonEditPeriodeButtonClick()
{
    if (const std::optional<int> periode = KiesPeriode())
        RzButtonEditPeriode->setText(QString::number(*periode));
}

void TTbsVwkKspJnp::ButtonStartClick()
{
    ButtonStart->setEnabled(false); // until the tab is opened again
    const int periode = KostenplaatsPeriode(RzButtonEditPeriode->text(), m_maximumperiode);
    const int dagboek = JvDBLookupComboDagboek->currentIndex() >= 0 ? JvDBLookupComboDagboek->currentData().toInt() : 0;
    const KostenplaatsBereik bereik = KostenplaatsBereikCorrigeren(RzButtonEditKstPVan->text(), RzButtonEditKstPTm->text());
    RzButtonEditKstPVan->setText(QString::number(bereik.van));
    RzButtonEditKstPTm->setText(QString::number(bereik.tm));
    m_verdeling.verdeel(dagboek, periode, bereik, GroupBoxStatus);
}

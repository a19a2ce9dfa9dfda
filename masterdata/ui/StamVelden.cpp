#include "masterdata/ui/StamVelden.h"

#include "common/StandFnk.h"
#include "common/ui/FrmSelecties.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandJet.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

const char *const VeldEigenschap = "norvekVeld";

} // namespace

SpinEdit::SpinEdit(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, 999999999);
    setMinimumWidth(80);
    setMaximumWidth(130);
}

QString SpinEdit::tekst() const
{
    // Untouched, the stored text stays as it was (an empty value is not turned into 0).
    if (VeiligStrToInt(m_tekst) == value())
        return m_tekst;
    return QString::number(value());
}

void SpinEdit::setTekst(const QString &tekst)
{
    m_tekst = tekst;
    setValue(VeiligStrToInt(tekst));
}

StamBinder::StamBinder(Tabel &tabel, QWidget *ouder) : QObject(ouder), m_tabel(tabel), m_ouder(ouder)
{
    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    m_mapper->setItemDelegate(new AlleenGewijzigdDelegate(m_mapper));
    m_mapper->setModel(&tabel);
    connect(&tabel, &Dataset::huidigeRijGewijzigd, m_mapper, [this] { volg(); });
    connect(&tabel, &QAbstractItemModel::modelReset, m_mapper, [this] { volg(); });
    connect(&tabel, &QAbstractItemModel::rowsInserted, m_mapper, [this] { volg(); });
    connect(&tabel, &Tabel::velddataOphalen, m_mapper, &QDataWidgetMapper::submit);
    connect(&tabel, &Dataset::staatGewijzigd, m_mapper, [this] {
        if (!m_tabel.isBewerkend())
            m_mapper->revert();
    });
    volg();
}

void StamBinder::volg()
{
    if (m_tabel.isOpen() && m_tabel.rij() >= 0)
        m_mapper->setCurrentIndex(m_tabel.rij());
}

void StamBinder::bind(QWidget *editor, const QString &veld)
{
    const int kolom = m_tabel.veldIndex(veld);
    if (kolom < 0)
        throw EDAOError(QStringLiteral("Veld '%1' niet gevonden").arg(veld));
    editor->setProperty(VeldEigenschap, veld);
    editor->setObjectName(veld);
    m_editors.insert(veld, editor);
    m_mapper->addMapping(editor, kolom);
    m_mapper->revert();
    const auto inBewerking = [this, editor] {
        UitvoerenMetAfhandeling(editor, [this] {
            if (m_tabel.isOpen() && !m_tabel.isBewerkend())
                m_tabel.edit();
        });
    };
    if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        connect(check, &QCheckBox::clicked, this, [this, check, inBewerking] {
            inBewerking();
            UitvoerenMetAfhandeling(check, [this] { m_mapper->submit(); });
        });
    } else if (auto *keuze = qobject_cast<QComboBox *>(editor)) {
        connect(keuze, &QComboBox::activated, this, [this, keuze, inBewerking] {
            inBewerking();
            UitvoerenMetAfhandeling(keuze, [this] { m_mapper->submit(); });
        });
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        connect(spin, &QSpinBox::valueChanged, this, [spin, inBewerking] {
            if (spin->hasFocus())
                inBewerking();
        });
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        connect(edit, &QLineEdit::textEdited, this, inBewerking);
    }
}

QWidget *StamBinder::maak(const StamVeld &rij)
{
    using S = StamVeld::Soort;
    QWidget *editor = nullptr;
    QWidget *plaatsen = nullptr;
    switch (rij.soort) {
    case S::Tekst:
    case S::Tonen: {
        auto *e = new QLineEdit(m_ouder);
        const int lengte = m_tabel.kolom(rij.veld).lengte;
        if (lengte > 0)
            e->setMaxLength(lengte);
        e->setReadOnly(rij.soort == S::Tonen);
        if (rij.soort == S::Tonen)
            e->setFocusPolicy(Qt::NoFocus);
        editor = e;
        break;
    }
    case S::Geheel: {
        auto *e = new TQelNumDBEdit(m_ouder);
        e->setAlleenGeheel(true);
        e->setMaximumWidth(120);
        editor = e;
        break;
    }
    case S::Getal: {
        auto *e = new TQelNumDBEdit(m_ouder);
        e->setMaximumWidth(120);
        editor = e;
        break;
    }
    case S::Spin:
        editor = new SpinEdit(m_ouder);
        break;
    case S::Datum: {
        auto *e = new DatumEdit(m_ouder);
        e->setMaximumWidth(110);
        editor = e;
        break;
    }
    case S::JaNee: {
        auto *c = new QCheckBox(m_ouder);
        if (!rij.label.endsWith(u':'))
            c->setText(rij.label);
        editor = c;
        break;
    }
    case S::Keuze:
        editor = new KeuzeCombo(rij.keuzes, m_ouder);
        break;
    case S::Dagboek:
        editor = new KeuzeCombo(DagboekKeuzes(), m_ouder);
        break;
    case S::Grootboek: {
        auto *e = new QLineEdit(m_ouder);
        e->setMaxLength(6);
        e->setMaximumWidth(80);
        e->setToolTip(QStringLiteral("Druk op F3 om een lijst op te roepen"));
        e->installEventFilter(this);
        editor = e;
        plaatsen = new QWidget(m_ouder);
        auto *rijLayout = new QHBoxLayout(plaatsen);
        rijLayout->setContentsMargins(0, 0, 0, 0);
        e->setParent(plaatsen);
        rijLayout->addWidget(e);
        rijLayout->addWidget(NaamNaastNummer(e, GrootboekNaam, plaatsen), 1);
        break;
    }
    case S::Map: {
        // Not cut to the column's length by the edit: a chosen folder that is too
        // long is refused at the post rather than saved cut short.
        auto *e = new KnopEdit(m_ouder);
        e->setMinimumWidth(260);
        const QString veld = rij.veld;
        connect(e, &KnopEdit::knopGeklikt, this, [this, e, veld] { kiesMap(e, veld); });
        editor = e;
        break;
    }
    }
    if (!rij.hint.isEmpty())
        editor->setToolTip(rij.hint);
    bind(editor, rij.veld);
    return plaatsen ? plaatsen : editor;
}

QGroupBox *StamBinder::groep(const QString &titel, const QList<StamVeld> &rijen)
{
    auto *box = new QGroupBox(titel, m_ouder);
    auto *form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignLeft);
    for (const StamVeld &rij : rijen) {
        QWidget *w = maak(rij);
        w->setParent(box);
        const bool eigenTekst = rij.soort == StamVeld::Soort::JaNee && !rij.label.endsWith(u':');
        auto *label = new QLabel(eigenTekst ? QString() : rij.label, box);
        label->setBuddy(editor(rij.veld));
        m_labels.insert(rij.veld, label);
        form->addRow(label, w);
    }
    return box;
}

bool StamBinder::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        auto *editor = qobject_cast<QWidget *>(object);
        const QString veld = object->property(VeldEigenschap).toString();
        if (editor && !veld.isEmpty()) {
            kiesGrootboekrekening(editor, veld);
            return true; // consumed whether or not a choice was made
        }
    }
    return QObject::eventFilter(object, event);
}

void StamBinder::kiesGrootboekrekening(QWidget *editor, const QString &veld)
{
    UitvoerenMetAfhandeling(editor, [this, editor, veld] {
        TFrmSelectieGrbNummer kies(editor);
        if (kies.exec() != QDialog::Accepted)
            return;
        const qint64 nummer = DataQueryOpzoeken().QueryGrbNummer.geheel(QStringLiteral("Nummer"));
        if (!m_tabel.isBewerkend())
            m_tabel.edit();
        m_tabel.zet(veld, nummer);
    });
}

void StamBinder::kiesMap(QWidget *editor, const QString &veld)
{
    UitvoerenMetAfhandeling(editor, [this, editor, veld] {
        const QString map = MapKiezen()(editor, m_tabel.tekst(veld));
        if (map.isEmpty())
            return;
        if (!m_tabel.isBewerkend())
            m_tabel.edit();
        m_tabel.zet(veld, map);
    });
}

QList<Keuze> DagboekKeuzes()
{
    QList<Keuze> k{{QStringLiteral("0"), QString()}};
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken ORDER BY Nummer"));
    while (q.next())
        k.append({QString::number(q.value(0).toLongLong()), q.value(0).toString() + QStringLiteral("  ") + q.value(1).toString()});
    return k;
}

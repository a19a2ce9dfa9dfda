#include "masterdata/ui/TbsVast.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/ui/FrmSelecties.h"
#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const VeldEigenschap = "norvekVeld";
const char *const GrootboekEigenschap = "norvekGrootboek";

} // namespace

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

    Mapper = new QDataWidgetMapper(this);
    Mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // Walking through the fields writes nothing back: an amount of four decimals
    // shown with two is not rounded, and a record put into edit and left
    // unchanged is dropped rather than posted.
    Mapper->setItemDelegate(new AlleenGewijzigdDelegate(Mapper));

    connect(EditZoeken, &QLineEdit::textChanged, this, &TTbsVast::EditZoekenChange);
    connect(EditZoeken, &QLineEdit::returnPressed, this, [this] {
        if (!EditZoeken->text().isEmpty())
            SpdBZoekenClick();
    });
    connect(SpdBZoeken, &QToolButton::clicked, this, &TTbsVast::SpdBZoekenClick);
    connect(SpdBLeeg, &QToolButton::clicked, EditZoeken, &QLineEdit::clear);
}

TTbsVast::~TTbsVast()
{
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
    Mapper->setModel(&tabel);
    const auto volg = [this] {
        if (m_tabel && m_tabel->rij() >= 0)
            Mapper->setCurrentIndex(m_tabel->rij());
    };
    connect(&tabel, &Dataset::huidigeRijGewijzigd, Mapper, volg);
    connect(&tabel, &QAbstractItemModel::modelReset, Mapper, volg);
    connect(&tabel, &QAbstractItemModel::rowsInserted, Mapper, volg);
    connect(&tabel, &QAbstractItemModel::rowsRemoved, Mapper, volg);
    connect(&tabel, &Tabel::velddataOphalen, Mapper, &QDataWidgetMapper::submit);
    connect(&tabel, &Dataset::staatGewijzigd, Mapper, [this] {
        if (m_tabel && !m_tabel->isBewerkend())
            Mapper->revert();
    });
    if (tabel.isOpen())
        tabel.first();
    volg();
}

void TTbsVast::bind(QWidget *editor, const QString &veld, Binding soort)
{
    if (!m_tabel)
        return;
    const int kolom = m_tabel->veldIndex(veld);
    if (kolom < 0)
        return;
    editor->setProperty(VeldEigenschap, veld);
    Mapper->addMapping(editor, kolom);
    if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        connect(check, &QCheckBox::clicked, this, [this, check] {
            UitvoerenMetAfhandeling(check, [this, check] {
                if (!m_tabel->isBewerkend())
                    m_tabel->edit();
                Mapper->submit();
            });
        });
    }
    Mapper->revert(); // show the current record in the new edit at once
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, soort] {
            UitvoerenMetAfhandeling(edit, [this, edit, soort] {
                if (soort == Binding::Sleutel && m_tabel->staat() != Dataset::Staat::Toevoegen) {
                    // The key of an existing record stays as it is.
                    if (m_tabel->isBewerkend() && !m_tabel->isGewijzigd())
                        m_tabel->cancel();
                    herstelVeld(edit);
                    return;
                }
                if (!m_tabel->isBewerkend())
                    m_tabel->edit();
            });
        });
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
            if (memo->hasFocus() && m_tabel->isOpen() && !m_tabel->isBewerkend())
                UitvoerenMetAfhandeling(memo, [this] { m_tabel->edit(); });
        });
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        connect(combo, &QComboBox::activated, this, [this, combo] {
            UitvoerenMetAfhandeling(combo, [this] {
                if (!m_tabel->isBewerkend())
                    m_tabel->edit();
                Mapper->submit();
            });
        });
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] {
            if (spin->hasFocus() && m_tabel->isOpen() && !m_tabel->isBewerkend())
                UitvoerenMetAfhandeling(spin, [this] { m_tabel->edit(); });
        });
    }
    if (soort == Binding::Grootboekrekening) {
        editor->setProperty(GrootboekEigenschap, true);
        editor->setToolTip(QStringLiteral("Druk op F3 om een lijst op te roepen"));
        editor->installEventFilter(this);
    }
}

void TTbsVast::herstelVeld(QWidget *editor)
{
    const int kolom = Mapper->mappedSection(editor);
    if (kolom < 0 || !m_tabel || m_tabel->rij() < 0)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(m_tabel->data(m_tabel->index(m_tabel->rij(), kolom), Qt::EditRole).toString());
}

bool TTbsVast::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && object->property(GrootboekEigenschap).toBool()) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F3) {
            auto *editor = qobject_cast<QWidget *>(object);
            kiesGrootboekrekening(editor, editor->property(VeldEigenschap).toString());
            return true; // F3 is consumed whether or not a choice was made
        }
    }
    return TTabSheetForm::eventFilter(object, event);
}

void TTbsVast::kiesGrootboekrekening(QWidget *editor, const QString &veld)
{
    UitvoerenMetAfhandeling(editor, [this, veld] {
        TFrmSelectieGrbNummer kies(this);
        if (kies.exec() != QDialog::Accepted)
            return;
        const qint64 nummer = DataQueryOpzoeken().QueryGrbNummer.geheel(QStringLiteral("Nummer"));
        if (!m_tabel->isBewerkend())
            m_tabel->edit();
        m_tabel->zet(veld, nummer);
    });
}

void TTbsVast::SpdBZoekenClick()
{
    if (!m_tabel)
        return;
    const QString tekst = EditZoeken->text().toUpper();
    if (tekst.isEmpty())
        return;
    UitvoerenMetAfhandeling(this, [this, &tekst] {
        const QString cijfers = m_maskerSleutel ? QStringLiteral("0123456789X") : QStringLiteral("0123456789");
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
    EditZoeken->setEnabled(false);
    if (SpdPrint)
        SpdPrint->setEnabled(false);
    if (m_tabel)
        UitvoerenMetAfhandeling(this, [this] { m_tabel->insert(); });
}

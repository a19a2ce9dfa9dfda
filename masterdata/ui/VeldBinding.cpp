#include "masterdata/ui/VeldBinding.h"

#include "data/DataModules.h"
#include "data/DataQueryOpzoeken.h"
#include "data/ui/FrmSelecties.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace {

const char *const VeldEigenschap = "norvekVeld";
const char *const GrootboekEigenschap = "norvekGrootboek";

} // namespace

VeldBinding::VeldBinding(QObject *ouder)
    : QObject(ouder), m_mapper(new QDataWidgetMapper(this)), m_delegate(new AlleenGewijzigdDelegate(m_mapper))
{
    m_mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // Walking through the fields writes nothing back: an amount of four decimals
    // shown with two is not rounded, and a record put into edit and left
    // unchanged is dropped rather than posted.
    m_mapper->setItemDelegate(m_delegate);
}

void VeldBinding::setTabel(Tabel &tabel)
{
    m_tabel = &tabel;
    m_mapper->setModel(&tabel);
    connect(&tabel, &Dataset::huidigeRijGewijzigd, m_mapper, [this] { volg(); });
    connect(&tabel, &QAbstractItemModel::modelReset, m_mapper, [this] { volg(); });
    connect(&tabel, &QAbstractItemModel::rowsInserted, m_mapper, [this] { volg(); });
    connect(&tabel, &QAbstractItemModel::rowsRemoved, m_mapper, [this] { volg(); });
    connect(&tabel, &Tabel::velddataOphalen, this, &VeldBinding::ophalen);
    connect(&tabel, &Tabel::andereWerkplekGezien, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        m_naWijziging = focus && m_mapper->mappedSection(focus) >= 0 ? focus : nullptr;
    });
    connect(&tabel, &Dataset::staatGewijzigd, m_mapper, [this] {
        if (!m_tabel->isBewerkend())
            m_mapper->revert();
    });
    volg();
}

void VeldBinding::ophalen()
{
    if (!m_delegate->vastleggen(*m_mapper))
        m_tabel->invoerGeweigerd();
}

void VeldBinding::volg()
{
    if (m_tabel && m_tabel->isOpen() && m_tabel->rij() >= 0)
        m_mapper->setCurrentIndex(m_tabel->rij());
}

bool VeldBinding::inBewerking(const QString &veld)
{
    if (!m_tabel->isOpen() || m_tabel->isBewerkend())
        return true;
    // The record shown again below sets edits that report a change of their own.
    if (m_herlezen)
        return false;
    const QScopedValueRollback herlezen(m_herlezen, true);
    const bool begonnen = m_tabel->beginWijziging(veld);
    // Not taken: another workstation changed this field or deleted the record. The
    // edits show the record as it now stands, not the change just made; what the user
    // types again replaces the field's text.
    if (!begonnen) {
        m_mapper->revert();
        if (QWidget *editor = m_mapper->mappedWidgetAt(m_tabel->veldIndex(veld)))
            VeldDelegate::tekstSelecteren(editor);
    }
    return begonnen;
}

bool VeldBinding::bind(QWidget *editor, const QString &veld, Soort soort)
{
    if (!m_tabel)
        return false;
    const int kolom = m_tabel->veldIndex(veld);
    if (kolom < 0)
        return false;
    editor->setProperty(VeldEigenschap, veld);
    editor->installEventFilter(this);
    m_mapper->addMapping(editor, kolom);
    m_mapper->revert(); // show the current record in the new edit at once
    if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        connect(check, &QCheckBox::clicked, this, [this, check, veld] {
            UitvoerenMetAfhandeling(check, [this, veld] {
                if (inBewerking(veld))
                    m_mapper->submit();
            });
        });
    } else if (auto *keuze = qobject_cast<QComboBox *>(editor)) {
        connect(keuze, &QComboBox::activated, this, [this, keuze, veld] {
            UitvoerenMetAfhandeling(keuze, [this, veld] {
                if (inBewerking(veld))
                    m_mapper->submit();
            });
        });
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        connect(spin, &QSpinBox::valueChanged, this, [this, spin, veld] {
            if (spin->hasFocus())
                UitvoerenMetAfhandeling(spin, [this, veld] { inBewerking(veld); });
        });
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, veld] {
            if (memo->hasFocus())
                UitvoerenMetAfhandeling(memo, [this, veld] { inBewerking(veld); });
        });
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, soort, veld] {
            UitvoerenMetAfhandeling(edit, [this, edit, soort, veld] {
                if (soort == Soort::Sleutel && m_tabel->staat() != Dataset::Staat::Toevoegen) {
                    // The key of an existing record stays as it is.
                    if (m_tabel->isBewerkend() && !m_tabel->isGewijzigd())
                        m_tabel->cancel();
                    herstelVeld(edit);
                    return;
                }
                inBewerking(veld);
            });
        });
    }
    if (soort == Soort::Grootboekrekening) {
        editor->setProperty(GrootboekEigenschap, true);
        editor->setToolTip(QStringLiteral("Druk op F3 om een lijst op te roepen"));
    }
    if (auto *map = qobject_cast<KnopEdit *>(editor); map && soort == Soort::Map)
        connect(map, &KnopEdit::knopGeklikt, this, [this, map, veld] { kiesMap(map, veld); });
    return true;
}

void VeldBinding::herstelVeld(QWidget *editor)
{
    const int kolom = m_mapper->mappedSection(editor);
    if (kolom < 0 || m_tabel->rij() < 0)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(m_tabel->data(m_tabel->index(m_tabel->rij(), kolom), Qt::EditRole).toString());
}

bool VeldBinding::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_naWijziging) {
        // A box that tells another workstation's change takes the focus from the field:
        // its text is selected for the retyping. A key or another focus change first
        // means no box came.
        if (event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason
                && QApplication::activeModalWidget())
                VeldDelegate::tekstSelecteren(m_naWijziging);
            m_naWijziging = nullptr;
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn) {
            m_naWijziging = nullptr;
        }
    }
    if (event->type() == QEvent::KeyPress && object->property(GrootboekEigenschap).toBool()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        auto *editor = qobject_cast<QWidget *>(object);
        kiesGrootboekrekening(editor, editor->property(VeldEigenschap).toString());
        return true; // F3 is consumed whether or not a choice was made
    }
    return QObject::eventFilter(object, event);
}

void VeldBinding::kiesGrootboekrekening(QWidget *editor, const QString &veld)
{
    UitvoerenMetAfhandeling(editor, [this, editor, veld] {
        TFrmSelectieGrbNummer kies(editor);
        if (kies.exec() != QDialog::Accepted)
            return;
        const qint64 nummer = DataQueryOpzoeken().QueryGrbNummer.geheel(QStringLiteral("Nummer"));
        if (inBewerking(veld))
            m_tabel->zet(veld, nummer);
    });
}

void VeldBinding::kiesMap(QWidget *editor, const QString &veld)
{
    UitvoerenMetAfhandeling(editor, [this, editor, veld] {
        if (!m_tabel->isOpen())
            return;
        const QString map = MapKiezen()(editor, m_tabel->tekst(veld));
        if (map.isEmpty())
            return;
        if (inBewerking(veld))
            m_tabel->zet(veld, map);
    });
}

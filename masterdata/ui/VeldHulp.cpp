/*
 * Holds the edit helpers used by the master-data screens. A leave check is an event filter owned
 * by its editor, which runs the check after the focus has moved. The folder chooser is a single
 * replaceable function object. The delegate skips writing an unchanged value. The number edit
 * lifts its typing limit just long enough to show a longer stored value.
 */
#include "masterdata/ui/VeldHulp.h"

#include "platform/widgets/UitzonderingMelden.h"

#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QMetaProperty>
#include <algorithm>

namespace {

class VerlatenFilter : public QObject {
public:
    // Parented to the editor, so the filter is deleted with it and needs no owner of its own.
    VerlatenFilter(QWidget *editor, std::function<void()> controle) : QObject(editor), m_controle(std::move(controle))
    {
        editor->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reden = static_cast<QFocusEvent *>(event)->reason();
            // Window activation and popup reasons are not listed, so a message box taking focus
            // never reruns the check.
            if (reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason || reden == Qt::MouseFocusReason
                || reden == Qt::ShortcutFocusReason) {
                // After the focus has moved, so the message does not interrupt the move.
                QMetaObject::invokeMethod(
                    this, [this, object] { UitvoerenMetAfhandeling(object, m_controle); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    std::function<void()> m_controle;
};

} // namespace

void BijVerlaten(QWidget *editor, std::function<void()> controle)
{
    new VerlatenFilter(editor, std::move(controle));
}

MapKiezer &MapKiezen()
{
    // Static and handed out by reference: assigning to it changes every later call.
    static MapKiezer kiezer = [](QWidget *ouder, const QString &huidig) {
        return QFileDialog::getExistingDirectory(ouder, QStringLiteral("Selecteer een map"), huidig);
    };
    return kiezer;
}

void AlleenGewijzigdDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QMetaProperty eigenschap = editor->metaObject()->userProperty();
    if (eigenschap.isValid() && neemtAan(editor)) {
        const QVariant getoond = eigenschap.read(editor);
        const QVariant opgeslagen = index.data(Qt::EditRole);
        // A check box's bool is compared as bool, since a stored 1 and true differ as text; all
        // else is compared by text.
        const bool gelijk = getoond.typeId() == QMetaType::Bool ? getoond.toBool() == opgeslagen.toBool()
                                                                 : getoond.toString() == opgeslagen.toString();
        if (gelijk)
            return;
    }
    VeldDelegate::setModelData(editor, model, index);
}

void GetalEdit::setTypLengte(int lengte)
{
    m_typLengte = lengte;
    setMaxLength(lengte);
}

void GetalEdit::setGetalTekst(const QString &tekst)
{
    // Example: typing length 6 and a stored "12345678" give a limit of 8, so setText keeps all
    // eight digits.
    setMaxLength(std::max<int>(m_typLengte, int(tekst.size())));
    setText(tekst);
}

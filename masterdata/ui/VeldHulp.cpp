#include "masterdata/ui/VeldHulp.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSqlQuery>
#include <algorithm>

namespace {

class VerlatenFilter : public QObject {
public:
    VerlatenFilter(QWidget *editor, std::function<void()> controle) : QObject(editor), m_controle(std::move(controle))
    {
        editor->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reden = static_cast<QFocusEvent *>(event)->reason();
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

QString naamVan(const QString &sql, qint64 nummer)
{
    if (!DataModulesBestaan() || !StandJet().DAODatabaseKalvor.isOpen())
        return {};
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(sql, {nummer});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

void BijVerlaten(QWidget *editor, std::function<void()> controle)
{
    new VerlatenFilter(editor, std::move(controle));
}

QLabel *NaamNaastNummer(QLineEdit *nummer, std::function<QString(qint64)> naam, QWidget *ouder)
{
    auto *label = new QLabel(ouder);
    label->setMinimumWidth(80);
    const auto werkBij = [label, naam](const QString &tekst) {
        const qint64 n = VeiligStrToInt(tekst);
        label->setText(n != 0 ? naam(n) : QString());
    };
    QObject::connect(nummer, &QLineEdit::textChanged, label, werkBij);
    werkBij(nummer->text());
    return label;
}

QWidget *NummerMetNaam(QLineEdit *&nummer, std::function<QString(qint64)> naam, QWidget *ouder)
{
    auto *rij = new QWidget(ouder);
    auto *layout = new QHBoxLayout(rij);
    layout->setContentsMargins(0, 0, 0, 0);
    nummer = new QLineEdit(rij);
    nummer->setMaxLength(6);
    // Six digits stay readable however narrow the form gets; the name gives way.
    nummer->setMinimumWidth(nummer->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    nummer->setMaximumWidth(80);
    layout->addWidget(nummer);
    layout->addWidget(NaamNaastNummer(nummer, std::move(naam), rij), 1);
    return rij;
}

QString GrootboekNaam(qint64 nummer)
{
    return naamVan(QStringLiteral("SELECT Naam FROM Grootboekrekeningen WHERE Nummer = ?"), nummer);
}

QString DebiteurNaam(qint64 nummer)
{
    return naamVan(QStringLiteral("SELECT Naam FROM Debiteuren WHERE Nummer = ?"), nummer);
}

QString DagboekNaam(qint64 nummer)
{
    return naamVan(QStringLiteral("SELECT Naam FROM Dagboeken WHERE Nummer = ?"), nummer);
}

MapKiezer &MapKiezen()
{
    static MapKiezer kiezer = [](QWidget *ouder, const QString &huidig) {
        return QFileDialog::getExistingDirectory(ouder, QStringLiteral("Selecteer een map"), huidig);
    };
    return kiezer;
}

void AlleenGewijzigdDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QMetaProperty eigenschap = editor->metaObject()->userProperty();
    if (eigenschap.isValid()) {
        const QVariant getoond = eigenschap.read(editor);
        const QVariant opgeslagen = index.data(Qt::EditRole);
        const bool gelijk = getoond.typeId() == QMetaType::Bool ? getoond.toBool() == opgeslagen.toBool()
                                                                 : getoond.toString() == opgeslagen.toString();
        if (gelijk)
            return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void GetalEdit::setTypLengte(int lengte)
{
    m_typLengte = lengte;
    setMaxLength(lengte);
}

void GetalEdit::setGetalTekst(const QString &tekst)
{
    setMaxLength(std::max<int>(m_typLengte, int(tekst.size())));
    setText(tekst);
}

/*
 * Builds and binds the editors of one-row settings records. maak chooses a widget by the row's
 * kind, limits it by the column's length and binds it to the field through a VeldBinding. It
 * registers the editor by field name, so editor() and label() can find it later. groep lays rows
 * out in a form inside a group box, with labels as buddies of the editors. SpinEdit keeps the
 * stored text so an untouched value is written back unchanged.
 */
#include "masterdata/ui/StamVelden.h"

#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/ui/KeuzeCombo.h"
#include "masterdata/ui/VeldBinding.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

SpinEdit::SpinEdit(QWidget *parent) : QSpinBox(parent)
{
    // The upper bound of nine nines stays below the largest int.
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
    // The text is kept before setValue, so tekst() can compare against it.
    setValue(VeiligStrToInt(tekst));
}

StamBinder::StamBinder(Tabel &tabel, QWidget *ouder)
    : QObject(ouder), m_tabel(tabel), m_ouder(ouder), m_binding(new VeldBinding(this))
{
    m_binding->setTabel(tabel);
}

QDataWidgetMapper *StamBinder::mapper() const
{
    return m_binding->mapper();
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
        // A column length of 0 or less sets no maximum, leaving QLineEdit's default limit.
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
        // A check-box caption ending in ':' is treated as a form label; any other caption goes on
        // the box itself, and groep then leaves the form label empty.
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
        QLineEdit *e = nullptr;
        // NummerMetNaam hands back the number edit through e and returns the composite widget to
        // place. The edit is bound, the composite is laid out.
        plaatsen = NummerMetNaam(e, GrootboekNaam, m_ouder);
        editor = e;
        break;
    }
    case S::Map: {
        // Not cut to the column's length by the edit: a chosen folder that is too
        // long is refused at the post rather than saved cut short.
        auto *e = new KnopEdit(m_ouder);
        e->setMinimumWidth(260);
        editor = e;
        break;
    }
    }
    // Only ledger-account and folder fields get special binding behaviour; every other kind is
    // bound as an ordinary field.
    const VeldBinding::Soort soort = rij.soort == S::Grootboek ? VeldBinding::Soort::Grootboekrekening
                                     : rij.soort == S::Map     ? VeldBinding::Soort::Map
                                                               : VeldBinding::Soort::Gewoon;
    // A field missing from the table is an error at build time, thrown instead of leaving an
    // unbound editor on the page.
    if (!m_binding->bind(editor, rij.veld, soort))
        throw EDAOError(QStringLiteral("Veld '%1' niet gevonden").arg(rij.veld));
    editor->setObjectName(rij.veld);
    // Keyed by field name: a second row for the same field replaces the earlier entry in the
    // lookup.
    m_editors.insert(rij.veld, editor);
    if (!rij.hint.isEmpty())
        editor->setToolTip(rij.hint);
    // The returned widget may be a container, so callers that need the bound editor must use
    // editor(veld).
    return plaatsen ? plaatsen : editor;
}

QGroupBox *StamBinder::groep(const QString &titel, const QList<StamVeld> &rijen)
{
    auto *box = new QGroupBox(titel, m_ouder);
    auto *form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignLeft);
    for (const StamVeld &rij : rijen) {
        QWidget *w = maak(rij);
        // Reparenting to the box is needed because maak created the widget under m_ouder.
        w->setParent(box);
        const bool eigenTekst = rij.soort == StamVeld::Soort::JaNee && !rij.label.endsWith(u':');
        auto *label = new QLabel(eigenTekst ? QString() : rij.label, box);
        // The buddy is the bound editor, not the container maak returned, so a label's shortcut
        // focuses the number edit of an account row.
        label->setBuddy(editor(rij.veld));
        m_labels.insert(rij.veld, label);
        form->addRow(label, w);
    }
    return box;
}

QList<Keuze> DagboekKeuzes()
{
    // The first choice has value "0" and empty text, standing for no day book.
    QList<Keuze> k{{QStringLiteral("0"), QString()}};
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("SELECT Nummer, Naam FROM Dagboeken ORDER BY Nummer"));
    while (q.next())
        k.append({QString::number(q.value(0).toLongLong()), q.value(0).toString() + QStringLiteral("  ") + q.value(1).toString()});
    return k;
}

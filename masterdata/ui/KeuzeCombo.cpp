/*
 * Combo boxes whose value is stored in each item's data, with matching that ignores the form of
 * the value. KeuzeCombo holds a fixed list of choices and compares values through vergelijkTekst.
 * It keeps the value given to setWaarde until the user picks another item, and reports values it
 * cannot find through nietGevonden. LookupCombo fills itself from a dataset, with an empty first
 * item carrying 0, and rebuilds whenever the dataset resets, gains rows or loses rows. It reads
 * the source again when the list opens or when a value is missing, and a guard stops that refresh
 * from re-entering itself.
 */
#include "masterdata/ui/KeuzeCombo.h"

#include "platform/db/ModelRollen.h"
#include "platform/db/Query.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAbstractItemView>
#include <QSignalBlocker>

KeuzeCombo::KeuzeCombo(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

KeuzeCombo::KeuzeCombo(const QList<Keuze> &keuzes, QWidget *parent) : KeuzeCombo(parent)
{
    setMinimumContentsLength(18);
    for (const Keuze &k : keuzes)
        addItem(k.tekst, k.code);
    // Widens the popup to its widest item plus margin, so long choice texts are not cut off in the
    // list.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
}

void KeuzeCombo::voegKeuzeToe(const QString &tekst, const QVariant &waarde)
{
    addItem(tekst, waarde);
}

QString KeuzeCombo::vergelijkTekst(const QVariant &waarde) const
{
    // Values are compared as normalised text. Numeric text becomes its plain number, so " 007" and
    // 7 both give "7". Blank or null gives "" or, with m_leegIsNul, "0"; any other text is
    // trimmed.
    QString tekst = waarde.isNull() ? QString() : waarde.toString().trimmed();
    if (tekst.isEmpty())
        return m_leegIsNul ? QStringLiteral("0") : QString();
    bool getal = false;
    const qlonglong n = tekst.toLongLong(&getal);
    return getal ? QString::number(n) : tekst;
}

int KeuzeCombo::indexVan(const QVariant &waarde) const
{
    const QString gezocht = vergelijkTekst(waarde);
    // The first matching item wins, and -1 means no item matches.
    for (int i = 0; i < count(); ++i) {
        if (vergelijkTekst(itemData(i)) == gezocht)
            return i;
    }
    return -1;
}

QVariant KeuzeCombo::waarde() const
{
    // Until another choice is made, the value given stands (also an empty one,
    // so that a field that was left empty stays empty rather than becoming 0).
    const int i = currentIndex();
    if (i == m_gegevenIndex)
        return m_gegeven;
    return i >= 0 ? itemData(i) : QVariant();
}

void KeuzeCombo::setWaarde(const QVariant &waarde)
{
    const int i = indexVan(waarde);
    // The given value and its index are kept, so waarde() returns the value exactly as given while
    // the selection stays there. A value found nowhere leaves index -1, and the placeholder then
    // shows it as free text.
    m_gegeven = waarde;
    m_gegevenIndex = i;
    setPlaceholderText(i >= 0 ? QString() : vrijeTekst(waarde));
    setCurrentIndex(i);
    // Empty and 0 mean no choice, so they are not reported as missing. Any other value with no
    // item goes to nietGevonden.
    if (i < 0 && !vergelijkTekst(waarde).isEmpty() && vergelijkTekst(waarde) != u"0")
        nietGevonden(waarde);
}

QString KeuzeCombo::vrijeTekst(const QVariant &) const
{
    return QString();
}

LookupCombo::LookupCombo(Dataset &bron, Tonen tonen, QWidget *parent, const QString &nummerVeld, const QString &naamVeld)
    : KeuzeCombo(parent), m_bron(bron), m_tonen(tonen), m_nummerVeld(nummerVeld), m_naamVeld(naamVeld)
{
    // Empty, null and 0 all match the first item (data 0), so an unset number shows the empty
    // choice.
    m_leegIsNul = true;
    setMinimumContentsLength(tonen == Tonen::Naam ? 10 : 14);
    connect(&bron, &QAbstractItemModel::modelReset, this, &LookupCombo::vullen);
    connect(&bron, &QAbstractItemModel::rowsInserted, this, &LookupCombo::vullen);
    connect(&bron, &QAbstractItemModel::rowsRemoved, this, &LookupCombo::vullen);
    vullen();
}

void LookupCombo::setLeegTekst(const QString &tekst)
{
    m_leegTekst = tekst;
    setItemText(0, tekst);
}

void LookupCombo::vullen()
{
    // The current value is saved before clear() and set again afterwards. The signal blocker keeps
    // the rebuild from reporting index changes to listeners.
    const QVariant huidig = waarde();
    const QSignalBlocker stil(this);
    clear();
    addItem(m_leegTekst, QVariant::fromValue<qlonglong>(0));
    const int nummerKolom = m_bron.veldIndex(m_nummerVeld);
    const int naamKolom = m_bron.veldIndex(m_naamVeld);
    // When the source is closed or lacks either field, the combo is left with the empty item only.
    if (m_bron.isOpen() && nummerKolom >= 0 && naamKolom >= 0) {
        const int rijen = m_bron.rowCount();
        for (int r = 0; r < rijen; ++r) {
            // The number is read through the storage role and the name through the display role.
            // With Tonen::Naam only the name is shown; otherwise the text is, for example, "12
            // Naam".
            const qlonglong nummer = m_bron.data(m_bron.index(r, nummerKolom), ModelRol::Opslag).toLongLong();
            const QString naam = m_bron.data(m_bron.index(r, naamKolom), Qt::DisplayRole).toString();
            const QString tekst = m_tonen == Tonen::Naam ? naam : QString::number(nummer) + QStringLiteral("  ") + naam;
            addItem(tekst, QVariant::fromValue(nummer));
        }
    }
    setWaarde(huidig);
}

void LookupCombo::bronVerversen()
{
    // The refresh ends in vullen, which calls setWaarde. A value that is still missing reaches
    // nietGevonden and calls back here, and the m_bezig flag returns that second call at once.
    if (m_bezig)
        return;
    m_bezig = true;
    UitvoerenMetAfhandeling(this, [this] {
        // A table is re-read only while it is open and not being edited, so pending edits in it
        // are not disturbed.
        if (auto *tabel = qobject_cast<Tabel *>(&m_bron); tabel && tabel->isOpen() && !tabel->isBewerkend())
            tabel->ververs();
        else if (auto *query = qobject_cast<Query *>(&m_bron))
            query->ververs();
        vullen();
    });
    m_bezig = false;
}

void LookupCombo::showPopup()
{
    // The list is read again each time it opens, so the choices are current.
    bronVerversen();
    QComboBox::showPopup();
}

void LookupCombo::nietGevonden(const QVariant &)
{
    bronVerversen();
}

QString LookupCombo::vrijeTekst(const QVariant &waarde) const
{
    // An item value that is not in the list is shown as placeholder text, for example "42",
    // instead of a blank box.
    return waarde.isValid() ? waarde.toString() : QString();
}

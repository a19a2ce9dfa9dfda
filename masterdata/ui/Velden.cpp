#include "masterdata/ui/Velden.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "data/BoekhoudingSchema.h"
#include "masterdata/ui/VeldBinding.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Fouten.h"
#include "platform/db/Query.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A percentage kept as a floating-point number, shown with two decimals: 8,3
// shows as "8,30", 100 as "100,00". A value with more decimals is shown in full,
// so that leaving the edit never rounds what is stored.
class ProcentEdit : public TQelNumDBEdit {
    Q_OBJECT
    Q_PROPERTY(QString procentTekst READ text WRITE setProcentTekst USER true)
public:
    using TQelNumDBEdit::TQelNumDBEdit;

    void setProcentTekst(const QString &tekst)
    {
        bool getal = false;
        const double waarde = QString(tekst).replace(u',', u'.').toDouble(&getal);
        if (getal && std::abs(waarde * 100 - std::round(waarde * 100)) < 1e-9)
            setText(VastePunt(waarde, 2));
        else
            setText(tekst);
    }
};

// The width of an edit that holds `tekens` characters.
int breedteVoor(const QWidget *w, int tekens)
{
    return w->fontMetrics().horizontalAdvance(QString(tekens, u'0')) + 16;
}

// The name a message gives the field ("De ingevoerde datum bij Boekingsdatum is niet
// correct"): its caption.
void benoem(QWidget *editor, const QString &caption)
{
    QString naam = caption.trimmed();
    if (naam.endsWith(u':'))
        naam.chop(1);
    if (editor->accessibleName().isEmpty() && !naam.isEmpty())
        editor->setAccessibleName(naam.trimmed());
}

// A check box whose caption has no ':' carries the caption itself.
bool eigenTekst(const Veld &rij)
{
    return rij.soort == Veld::Soort::JaNee && !rij.label.isEmpty() && !rij.label.endsWith(u':');
}

} // namespace

SpinEdit::SpinEdit(QWidget *parent) : GeheelSpinEdit(parent)
{
    setRange(0, 999999999);
    setMinimumWidth(80);
    setMaximumWidth(130);
}

QString SpinEdit::tekst() const
{
    // Typed text that is no whole number goes to the record as it stands, to be told.
    if (!isGeldig())
        return cleanText();
    // Untouched, the stored text stays as it was (an empty value is not turned into 0).
    if (VeiligStrToInt(m_tekst) == value())
        return m_tekst;
    return QString::number(value());
}

void SpinEdit::setTekst(const QString &tekst)
{
    m_tekst = tekst;
    setValue(VeiligStrToInt(tekst));
    // A value equal to the one shown leaves kept typing in sight: show the record's.
    if (!isGeldig())
        lineEdit()->setText(textFromValue(value()));
}

VeldenBouwer::VeldenBouwer(Tabel &tabel, QWidget *ouder)
    : QObject(ouder), m_binding(new VeldBinding(this)), m_ouder(ouder)
{
    m_binding->setTabel(tabel);
}

VeldenBouwer::VeldenBouwer(VeldBinding &binding, QWidget *ouder, SleutelMaker sleutel)
    : QObject(ouder), m_binding(&binding), m_ouder(ouder), m_sleutel(std::move(sleutel))
{
}

Tabel &VeldenBouwer::tabel() const
{
    if (!m_binding->tabel())
        throw EDAOError(QStringLiteral("Geen tabel bij de velden"));
    return *m_binding->tabel();
}

QWidget *VeldenBouwer::maak(const Veld &rij, QWidget *ouder)
{
    using S = Veld::Soort;
    const KolomDef &kolom = tabel().kolom(rij.veld);
    const int lengte = rij.lengte > 0 ? rij.lengte : kolom.lengte;
    VeldBinding::Soort binding = VeldBinding::Soort::Gewoon;
    QWidget *editor = nullptr;
    int vasteBreedte = 0;
    switch (rij.soort) {
    case S::Sleutel:
        if (!m_sleutel)
            throw EDAOError(QStringLiteral("Veld '%1': geen sleutel op dit scherm").arg(rij.veld));
        editor = m_sleutel(rij.veld, lengte, ouder); // bound already
        if (lengte > 0 && lengte <= 12)
            vasteBreedte = breedteVoor(editor, lengte + 1);
        break;
    case S::Tekst:
    case S::Tonen: {
        auto *edit = new QLineEdit(ouder);
        if (rij.soort == S::Tonen) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
            vasteBreedte = breedteVoor(edit, 10);
        } else if (lengte > 0) {
            edit->setMaxLength(lengte);
            if (lengte <= 12)
                vasteBreedte = breedteVoor(edit, (rij.breedte > 0 ? std::min(rij.breedte, lengte) : lengte) + 1);
        }
        editor = edit;
        break;
    }
    case S::Map: {
        // A chosen folder is not cut to the column's length by the edit (a cut path
        // would be saved without a word); one too long is refused at the post.
        auto *map = new KnopEdit(ouder);
        map->setMinimumWidth(breedteVoor(map, 24));
        map->setKnopHint(QStringLiteral("Selecteer een map"));
        editor = map;
        binding = VeldBinding::Soort::Map;
        break;
    }
    case S::Procent: {
        auto *procent = new ProcentEdit(ouder);
        procent->setAlignment(Qt::AlignRight);
        procent->setMaxLength(7);
        vasteBreedte = breedteVoor(procent, 7);
        editor = procent;
        break;
    }
    case S::Getal:
    case S::Geheel: {
        auto *num = new GetalEdit(ouder);
        num->setAlleenGeheel(rij.soort == S::Geheel);
        // Amounts line up on the right; whole numbers here are numbers of
        // accounts, statements and firms, read from the left like the keys.
        num->setAlignment(rij.soort == S::Geheel ? Qt::AlignLeft : Qt::AlignRight);
        if (rij.lengte > 0)
            num->setTypLengte(rij.lengte);
        vasteBreedte = breedteVoor(num, rij.lengte > 0 ? rij.lengte + 1 : 13);
        editor = num;
        break;
    }
    case S::Spin:
        editor = new SpinEdit(ouder);
        break;
    case S::JaNee: {
        auto *vinkje = new QCheckBox(ouder);
        if (eigenTekst(rij))
            vinkje->setText(rij.label);
        editor = vinkje;
        break;
    }
    case S::Keuze:
        editor = new KeuzeCombo(rij.keuzes, ouder);
        break;
    case S::Grootboek:
        // Every account, obsolete ones too, as the picker by number lists them.
        editor = new LookupCombo(*nummerNaamLijst(QStringLiteral("Grootboekrekeningen")),
                                 LookupCombo::Tonen::NummerEnNaam, ouder);
        binding = VeldBinding::Soort::Grootboekrekening;
        break;
    case S::Dagboek:
        editor = new LookupCombo(*nummerNaamLijst(QStringLiteral("Dagboeken")), LookupCombo::Tonen::NummerEnNaam, ouder);
        break;
    case S::Lookup:
        if (!rij.bron)
            throw EDAOError(QStringLiteral("Veld '%1': geen bron voor de keuze").arg(rij.veld));
        editor = new LookupCombo(*rij.bron, rij.tonen, ouder);
        break;
    case S::Datum: {
        auto *datum = new DatumEdit(ouder);
        vasteBreedte = breedteVoor(datum, 11);
        editor = datum;
        break;
    }
    }
    if (vasteBreedte > 0)
        editor->setFixedWidth(vasteBreedte);
    editor->setObjectName(rij.veld);
    if (rij.soort != S::Sleutel && !m_binding->bind(editor, rij.veld, binding))
        throw EDAOError(QStringLiteral("Veld '%1' niet gevonden").arg(rij.veld));
    if (!rij.hint.isEmpty())
        editor->setToolTip(rij.hint);
    m_editors.insert(rij.veld.toLower(), editor);
    return editor;
}

QGroupBox *VeldenBouwer::groep(const QString &titel, const QList<Veld> &rijen, int kolommen, bool vullend)
{
    auto *box = new QGroupBox(titel, m_ouder);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // Rows with a caption; an edit beside the previous one shares its row.
    std::vector<std::vector<const Veld *>> regels;
    for (const Veld &r : rijen) {
        if (r.naastVorige && !regels.empty())
            regels.back().push_back(&r);
        else
            regels.push_back({&r});
    }
    kolommen = std::max(1, kolommen);
    const int perKolom = std::max(1, int((regels.size() + size_t(kolommen) - 1) / size_t(kolommen)));
    for (size_t i = 0; i < regels.size(); ++i) {
        const int rij = int(i) % perKolom;
        const int kolom = 2 * (int(i) / perKolom);
        const Veld &eerste = *regels[i].front();
        auto *label = new QLabel(eigenTekst(eerste) ? QString() : eerste.label, box);
        grid->addWidget(label, rij, kolom);
        grid->setColumnStretch(kolom + 1, 1);
        for (const Veld *r : regels[i])
            m_labels.insert(r->veld.toLower(), label);
        if (regels[i].size() == 1) {
            QWidget *editor = maak(eerste, box);
            benoem(editor, eerste.label);
            label->setBuddy(editor);
            const bool vast = editor->minimumWidth() == editor->maximumWidth() || qobject_cast<QCheckBox *>(editor);
            grid->addWidget(editor, rij, kolom + 1, vast ? Qt::AlignLeft : Qt::Alignment());
            continue;
        }
        auto *naast = new QHBoxLayout;
        for (const Veld *r : regels[i]) {
            QWidget *editor = maak(*r, box);
            benoem(editor, r->label.isEmpty() ? eerste.label : r->label);
            if (!label->buddy())
                label->setBuddy(editor);
            // The last edit of the row takes what room is left, and room for eleven
            // letters at least (the town beside a postcode): the group widens rather
            // than hide most of a town's name, yet the relation pages fit 1024 wide.
            const bool rest = r == regels[i].back() && editor->minimumWidth() != editor->maximumWidth();
            if (rest)
                editor->setMinimumWidth(std::max(editor->minimumWidth(),
                                                 editor->fontMetrics().horizontalAdvance(QString(11, u'n')) + 12));
            naast->addWidget(editor, rest ? 1 : 0);
        }
        grid->addLayout(naast, rij, kolom + 1);
    }
    if (vullend)
        grid->setRowStretch(perKolom, 1);
    return box;
}

Dataset *VeldenBouwer::nummerNaamLijst(const QString &tabel)
{
    if (Dataset *lijst = m_lijsten.value(tabel))
        return lijst;
    auto *lijst = new Query(this);
    lijst->setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    lijst->setSql(QStringLiteral("SELECT Nummer, Naam FROM %1 ORDER BY Nummer").arg(SqlNaam(tabel)));
    lijst->setKolomBronnen({BoekhoudingTabel(tabel)});
    lijst->open();
    m_lijsten.insert(tabel, lijst);
    return lijst;
}

#include "Velden.moc"

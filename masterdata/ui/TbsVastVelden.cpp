#include "masterdata/ui/TbsVastVelden.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFormaat.h"
#include "common/ui/StandPrt.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "masterdata/StamgegevensLijsten.h"
#include "masterdata/ui/VeldHulp.h"
#include "platform/db/Query.h"
#include "platform/db/Tabel.h"
#include "platform/report/Rapport.h"
#include "platform/report/ui/RapportVoorbeeld.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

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

} // namespace

TTbsVastVelden::TTbsVastVelden(QWidget *parent) : TTbsVast(parent)
{
    toonVoorbeeld = [this](const PaginaModel &model, const RapportInstellingen &instellingen) {
        ToonVoorbeeld(model, instellingen, this);
    };
}

QWidget *TTbsVastVelden::maakEditor(const VeldRegel &regel, QWidget *ouder)
{
    const QString veld = QString::fromUtf8(regel.veld);
    const KolomDef &kolom = tabel()->kolom(veld);
    const int lengte = regel.lengte > 0 ? regel.lengte : kolom.lengte;
    Binding binding = Binding::Gewoon;
    QWidget *editor = nullptr;
    int vasteBreedte = 0;
    switch (regel.invoer) {
    case Invoer::Sleutel:
        editor = maakSleutelEdit(veld, lengte, ouder); // bound already
        if (lengte > 0 && lengte <= 12)
            vasteBreedte = breedteVoor(editor, lengte + 1);
        break;
    case Invoer::Tekst:
    case Invoer::Tonen:
    case Invoer::Map: {
        QLineEdit *edit = nullptr;
        if (regel.invoer == Invoer::Map) {
            // A chosen folder is not cut to the column's length by the edit (a cut
            // path would be saved without a word); one too long is refused at the post.
            edit = new KnopEdit(ouder);
            binding = Binding::Map;
        } else {
            edit = new QLineEdit(ouder);
            if (lengte > 0)
                edit->setMaxLength(lengte);
        }
        if (regel.invoer == Invoer::Tonen) {
            edit->setReadOnly(true);
            vasteBreedte = breedteVoor(edit, 10);
        } else if (lengte > 0 && lengte <= 12) {
            vasteBreedte = breedteVoor(edit, lengte + 1);
        }
        editor = edit;
        break;
    }
    case Invoer::Procent: {
        auto *procent = new ProcentEdit(ouder);
        procent->setAlignment(Qt::AlignRight);
        procent->setMaxLength(7);
        vasteBreedte = breedteVoor(procent, 7);
        editor = procent;
        break;
    }
    case Invoer::Getal:
    case Invoer::Geheel: {
        auto *num = new GetalEdit(ouder);
        num->setAlleenGeheel(regel.invoer == Invoer::Geheel);
        // Amounts line up on the right; whole numbers here are numbers of
        // accounts and statements, read from the left like the keys.
        num->setAlignment(regel.invoer == Invoer::Geheel ? Qt::AlignLeft : Qt::AlignRight);
        if (regel.lengte > 0)
            num->setTypLengte(regel.lengte);
        vasteBreedte = breedteVoor(num, regel.lengte > 0 ? regel.lengte + 1 : 13);
        editor = num;
        break;
    }
    case Invoer::Vinkje:
        editor = new QCheckBox(ouder);
        break;
    case Invoer::Keuze: {
        auto *keuze = new KeuzeCombo(ouder);
        for (const auto &[tekst, waarde] : regel.keuzes)
            keuze->voegKeuzeToe(tekst, waarde);
        editor = keuze;
        break;
    }
    case Invoer::Grootboek:
        // Every account, obsolete ones too, as the picker by number lists them.
        if (!m_grootboekLijst)
            m_grootboekLijst = nummerNaamLijst(QStringLiteral("Grootboekrekeningen"));
        editor = new LookupCombo(*m_grootboekLijst, LookupCombo::Tonen::NummerEnNaam, ouder);
        binding = Binding::Grootboekrekening;
        break;
    case Invoer::Lookup:
        editor = new LookupCombo(*regel.bron, regel.tonen, ouder);
        break;
    case Invoer::Datum: {
        auto *datum = new DatumEdit(ouder);
        vasteBreedte = breedteVoor(datum, 11);
        editor = datum;
        break;
    }
    }
    if (vasteBreedte > 0)
        editor->setFixedWidth(vasteBreedte);
    editor->setObjectName(veld);
    if (regel.invoer != Invoer::Sleutel)
        bind(editor, veld, binding);
    m_editors.insert(veld.toLower(), editor);
    return editor;
}

QGroupBox *TTbsVastVelden::groep(const QString &titel, const std::vector<VeldRegel> &regels, int kolommen, bool vullend)
{
    auto *box = new QGroupBox(titel, PanelOnder);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // Rows with a caption; an edit beside the previous one shares its row.
    std::vector<std::vector<const VeldRegel *>> rijen;
    for (const VeldRegel &r : regels) {
        if (r.naastVorige && !rijen.empty())
            rijen.back().push_back(&r);
        else
            rijen.push_back({&r});
    }
    const int perKolom = int((rijen.size() + size_t(kolommen) - 1) / size_t(kolommen));
    for (size_t i = 0; i < rijen.size(); ++i) {
        const int rij = int(i) % perKolom;
        const int kolom = 2 * (int(i) / perKolom);
        auto *label = new QLabel(QString::fromUtf8(rijen[i].front()->caption), box);
        grid->addWidget(label, rij, kolom);
        grid->setColumnStretch(kolom + 1, 1);
        if (rijen[i].size() == 1) {
            QWidget *editor = maakEditor(*rijen[i].front(), box);
            label->setBuddy(editor);
            const bool vast = editor->minimumWidth() == editor->maximumWidth() || qobject_cast<QCheckBox *>(editor);
            grid->addWidget(editor, rij, kolom + 1, vast ? Qt::AlignLeft : Qt::Alignment());
            continue;
        }
        auto *naast = new QHBoxLayout;
        for (const VeldRegel *r : rijen[i]) {
            QWidget *editor = maakEditor(*r, box);
            if (!label->buddy())
                label->setBuddy(editor);
            naast->addWidget(editor);
        }
        grid->addLayout(naast, rij, kolom + 1);
    }
    if (vullend)
        grid->setRowStretch(perKolom, 1);
    return box;
}

Dataset *TTbsVastVelden::nummerNaamLijst(const QString &tabel)
{
    auto *lijst = new Query(this);
    lijst->setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    lijst->setSql(QStringLiteral("SELECT Nummer, Naam FROM %1 ORDER BY Nummer").arg(SqlNaam(tabel)));
    lijst->setKolomBronnen({BoekhoudingTabel(tabel)});
    lijst->open();
    return lijst;
}

void TTbsVastVelden::lijstAfdrukken(const StamLijst &lijst)
{
    Rapport rapport = StamLijstRapport(lijst, LeesAdministratieKop());
    RapportPrinterInstellen(rapport);
    SqlBron bron = StamLijstBron(lijst);
    const PaginaModel model = rapport.opmaak(bron);
    toonVoorbeeld(model, rapport.instellingen);
}

#include "TbsVastVelden.moc"

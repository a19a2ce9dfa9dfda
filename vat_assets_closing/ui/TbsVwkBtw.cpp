/*
 * Runs the VAT return page: a top row with the VAT period, the booking period and its date, and
 * buttons to read, close and file the return; a middle panel of box edits; and a start button
 * below. The numbers and rules live in m_aangifte: each period edit, on a lookup or a leave, goes
 * to m_aangifte, and toonPerioden shows back what it kept. Reading fills the boxes through
 * AangifteTonen, and toonStaat locks the period row while the boxes are shown. Five boxes are
 * typed by the user; each leave feeds its box into m_aangifte and redraws every box. Definitive
 * processing asks for confirmation, and once the return is definitive the file button can make the
 * electronic return.
 */
#include "vat_assets_closing/ui/TbsVwkBtw.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "common/ui/MiddenRij.h"
#include "common/ui/TabbladActies.h"
#include "data/ui/FrmLookup.h"
#include "platform/db/NlFormaat.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "vat_assets_closing/ui/SnelKnop.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The vector index an edit shows; B5B shows the input VAT with the 4a and 4b VAT.
const QList<std::pair<const char *, int>> &Vakindices()
{
    // Built once on first call; the names match the keys m_edits gets in maakMidden, which both
    // HandmatigVakVerlaten and AangifteTonen rely on to find the edit for each index.
    static const QList<std::pair<const char *, int>> lijst = {
        {"W1A", Vak::W1A}, {"B1A", Vak::B1A}, {"W1B", Vak::W1B}, {"B1B", Vak::B1B}, {"W1C", Vak::W1C},
        {"B1C", Vak::B1C}, {"W1D", Vak::W1D}, {"B1D", Vak::B1D}, {"W1E", Vak::W1E}, {"W2A", Vak::W2A},
        {"B2A", Vak::B2A}, {"W3A", Vak::W3A}, {"W3B", Vak::W3B}, {"W3C", Vak::W3C}, {"W4A", Vak::W4A},
        {"B4A", Vak::B4A}, {"W4B", Vak::W4B}, {"B4B", Vak::B4B}, {"B5A", Vak::B5A}, {"B5B", Vak::B5B},
        {"B5C", Vak::B5C}, {"B5D", Vak::B5D}, {"B5E", Vak::B5E}, {"B5F", Vak::B5F}, {"B5G", Vak::B5G},
        {"B6A", Vak::B6A}, {"B6B", Vak::B6B},
    };
    return lijst;
}

bool isHandmatig(const QString &vak)
{
    // These five are the only boxes built as editable TQelNumDBEdit; every other box is a
    // read-only plain QLineEdit filled from the computed vector.
    return vak == u"B5D" || vak == u"B5E" || vak == u"B5F" || vak == u"B6A" || vak == u"B6B";
}

// An empty box counts as 0; a text that is no number ("-") is the user's to correct.
bool isGetal(const QLineEdit *edit)
{
    // The cast is only valid for the five manual boxes, and every caller either checks isHandmatig
    // first or is wired to those boxes only.
    return edit->text().trimmed().isEmpty() || static_cast<const TQelNumDBEdit *>(edit)->bedrag().has_value();
}

// Whole euros with thousands separators (",0;-,0").
QString heleEuros(Currency bedrag)
{
    return FormatFloat(u"#,0", bedrag);
}

// A typed box as it was typed: whole euros, or with its cents.
QString invoerTekst(Currency bedrag)
{
    // An amount with no fractional part redraws with no decimals and any other with two, so a
    // typed 250 stays 250 while an amount with cents keeps them.
    return VastePunt(bedrag, bedrag.raw() % Currency::Scale == 0 ? 0 : 2);
}

} // namespace

TTbsVwkBtw::TTbsVwkBtw(QWidget *parent) : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsVwkBtw"));
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(4, 4, 4, 4);

    auto *boven = new QWidget(this);
    boven->setObjectName(QStringLiteral("PanelBoven"));
    auto *b = new QHBoxLayout(boven);
    b->setContentsMargins(2, 2, 2, 2);
    LabelPeriodeBTW = new QLabel(QStringLiteral("BTW-aangifte Kwartaal:"), boven);
    RzButtonEditPeriodeBTW = new KnopEdit(boven);
    RzButtonEditPeriodeBTW->setObjectName(QStringLiteral("RzButtonEditPeriodeBTW"));
    RzButtonEditPeriodeBTW->setText(QStringLiteral("1"));
    RzButtonEditPeriodeBTW->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    RzButtonEditPeriodeBTW->setMaximumWidth(70);
    LabelPeriodeBTW->setBuddy(RzButtonEditPeriodeBTW);
    RzButtonEditPeriodeBoek = new KnopEdit(boven);
    RzButtonEditPeriodeBoek->setObjectName(QStringLiteral("RzButtonEditPeriodeBoek"));
    RzButtonEditPeriodeBoek->setText(QStringLiteral("1"));
    RzButtonEditPeriodeBoek->setKnopHint(QStringLiteral("Selecteren periode (F4)"));
    RzButtonEditPeriodeBoek->setMaximumWidth(70);
    JvDateEditDatumBoek = new DatumEdit(boven);
    JvDateEditDatumBoek->setObjectName(QStringLiteral("JvDateEditDatumBoek"));
    JvDateEditDatumBoek->setAccessibleName(QStringLiteral("T/m periode boekhouding"));
    JvDateEditDatumBoek->setMaximumWidth(100);
    SpdOpen = SnelKnop(boven, QStyle::SP_DialogOpenButton, QStringLiteral("Gegevens inlezen"));
    SpdSluit = SnelKnop(boven, QStyle::SP_DialogCloseButton, QStringLiteral("Gegevens afsluiten"));
    SpdButtonBTWaangifte = SnelKnop(boven, QStyle::SP_DialogSaveButton, QStringLiteral("Elektronische BTW-aangifte"));
    b->addWidget(LabelPeriodeBTW);
    b->addWidget(RzButtonEditPeriodeBTW);
    b->addSpacing(12);
    auto *boekLabel = new QLabel(QStringLiteral("T/m periode boekhouding:"), boven);
    boekLabel->setBuddy(RzButtonEditPeriodeBoek);
    b->addWidget(boekLabel);
    b->addWidget(RzButtonEditPeriodeBoek);
    b->addWidget(JvDateEditDatumBoek);
    b->addSpacing(12);
    for (QToolButton *k : {SpdOpen, SpdSluit, SpdButtonBTWaangifte})
        b->addWidget(k);
    b->addStretch();
    hoofd->addWidget(boven);

    PanelMidden = maakMidden();
    hoofd->addWidget(PanelMidden);

    PanelOnder = new QWidget(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    ButtonStart = new QPushButton(QStringLiteral("&Start verwerking"), PanelOnder);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    ButtonStart->setMinimumWidth(114);
    PanelOnder->setLayout(MiddenRij(ButtonStart));
    hoofd->addWidget(PanelOnder);
    hoofd->addStretch();

    // The VAT period lookup is owned here and deleted in FormClose, which leaves the pointer null
    // for RzButtonEditPeriodeBTWButtonClick to check.
    LookupPeriodeBTW = new TFrmLookupPeriodeNaar(this);

    BijSignaal(RzButtonEditPeriodeBTW, &KnopEdit::knopGeklikt, this, &TTbsVwkBtw::RzButtonEditPeriodeBTWButtonClick);
    BijSignaal(RzButtonEditPeriodeBTW, &QLineEdit::editingFinished, this, &TTbsVwkBtw::RzButtonEditPeriodeBTWExit);
    BijSignaal(RzButtonEditPeriodeBoek, &KnopEdit::knopGeklikt, this, &TTbsVwkBtw::RzButtonEditPeriodeBoekButtonClick);
    BijSignaal(RzButtonEditPeriodeBoek, &QLineEdit::editingFinished, this, &TTbsVwkBtw::RzButtonEditPeriodeBoekExit);
    BijSignaal(JvDateEditDatumBoek, &QLineEdit::editingFinished, this, &TTbsVwkBtw::JvDateEditDatumBoekExit);
    BijKlik(SpdOpen, this, &TTbsVwkBtw::SpdOpenClick);
    BijKlik(SpdSluit, this, &TTbsVwkBtw::SpdSluitClick);
    BijKlik(SpdButtonBTWaangifte, this, &TTbsVwkBtw::SpdButtonBTWaangifteClick);
    BijKlik(ButtonStart, this, &TTbsVwkBtw::ButtonStartClick);
    // Wired after maakMidden because m_edits is only filled there; each manual box sends its own
    // name, so one handler serves all five.
    for (const char *vak : {"B5D", "B5E", "B5F", "B6A", "B6B"}) {
        const QString naam = QLatin1String(vak);
        connect(m_edits.value(naam), &QLineEdit::editingFinished, this,
                [this, naam] { UitvoerenMetAfhandeling(this, [this, naam] { HandmatigVakVerlaten(naam); }); });
    }

    // The boxes stay hidden until a return is read; the block below then sets the period label,
    // the two tariff captions and the lookup list before toonPerioden shows the starting periods.
    toonStaat(false);
    UitvoerenMetAfhandeling(this, [this] {
        m_aangifte.Instellen();
        LabelPeriodeBTW->setText(m_aangifte.PeriodeLabel());
        Label1A->setText(m_aangifte.TariefTekst(m_aangifte.TariefHoog));
        Label1B->setText(m_aangifte.TariefTekst(m_aangifte.TariefLaag));
        MaakPeriodeLookup(this);
        LookupPeriodeBTW->VulLijst(VulBTWPeriodeLijst(m_aangifte.Soort, m_aangifte.Kalender));
        toonPerioden();
    });
}

QWidget *TTbsVwkBtw::maakMidden()
{
    auto *midden = new QWidget(this);
    midden->setObjectName(QStringLiteral("PanelMidden"));
    auto *raster = new QGridLayout(midden);
    raster->setContentsMargins(0, 0, 0, 0);

    // A box row: its number, caption and the turnover (W) and VAT (B) edits named.
    struct Rij {
        const char *nummer;
        QString tekst;
        const char *w;
        const char *b;
    };
    // Builds one group box of rows in a grid: column 0 holds the box number, 1 the caption, 2 the
    // turnover edit, 3 the VAT edit and 4 a star for rows 1A and 1B.
    const auto groep = [this, midden](const QString &titel, const QList<Rij> &rijen) {
        auto *g = new QGroupBox(titel, midden);
        auto *l = new QGridLayout(g);
        l->setVerticalSpacing(2);
        l->setColumnStretch(1, 1);
        int r = 0;
        for (const Rij &rij : rijen) {
            auto *nummer = new QLabel(QString::fromLatin1(rij.nummer), g);
            auto *tekst = new QLabel(rij.tekst, g);
            if (!rij.w && !rij.b) { // a heading: "1 Door mij verricht"
                QFont f = nummer->font();
                f.setBold(true);
                nummer->setFont(f);
                tekst->setFont(f);
            }
            l->addWidget(nummer, r, 0);
            l->addWidget(tekst, r, 1);
            int kolom = 2;
            // kolom advances also for a missing edit, so a VAT edit stays in column 3 when its row
            // has no turnover edit, as in 5A to 5G.
            for (const char *vak : {rij.w, rij.b}) {
                if (vak) {
                    const QString naam = QLatin1String(vak);
                    QLineEdit *e = isHandmatig(naam) ? new TQelNumDBEdit(g) : new QLineEdit(g);
                    e->setObjectName(QStringLiteral("RzNumericEdit") + naam);
                    if (isHandmatig(naam)) {
                        // It judges its own text at a leave and at the page's commands.
                        static_cast<TQelNumDBEdit *>(e)->setLosstaand(true);
                        e->setAccessibleName(QString::fromLatin1(rij.nummer) + u' ' + rij.tekst);
                    }
                    e->setAlignment(Qt::AlignRight);
                    e->setReadOnly(!isHandmatig(naam));
                    e->setFixedWidth(95);
                    m_edits.insert(naam, e);
                    l->addWidget(e, r, kolom);
                }
                ++kolom;
            }
            // The star stays hidden until AangifteTonen shows it by m_aangifte; the caption label
            // is kept too, so the constructor can write the tariff into it.
            if (QLatin1String(rij.nummer) == u"1A" || QLatin1String(rij.nummer) == u"1B") {
                auto *ster = new QLabel(QStringLiteral("*"), g);
                QFont f = ster->font();
                f.setBold(true);
                ster->setFont(f);
                ster->setVisible(false);
                l->addWidget(ster, r, 4);
                (QLatin1String(rij.nummer) == u"1A" ? LabelSter1A : LabelSter1B) = ster;
                (QLatin1String(rij.nummer) == u"1A" ? Label1A : Label1B) = tekst;
            }
            ++r;
        }
        l->setColumnMinimumWidth(4, 10);
        // The stretch on the row after the last pushes the rows to the top; for Berekening that
        // empty row is reused below.
        l->setRowStretch(r, 1);
        return g;
    };

    raster->addWidget(groep(QStringLiteral("Binnenland"),
                            {{"1", QStringLiteral("Door mij verricht"), nullptr, nullptr},
                             {"1A", QStringLiteral("Belast met"), "W1A", "B1A"},
                             {"1B", QStringLiteral("Belast met"), "W1B", "B1B"},
                             {"1C", QStringLiteral("Overige tarieven"), "W1C", "B1C"},
                             {"1D", QStringLiteral("Prive-gebruik"), "W1D", "B1D"},
                             {"1E", QStringLiteral("Belast met 0%"), "W1E", nullptr},
                             {"2", QStringLiteral("Aan mij verricht"), nullptr, nullptr},
                             {"2A", QStringLiteral("Heffing verlegd"), "W2A", "B2A"}}),
                      0, 0);
    raster->addWidget(groep(QStringLiteral("Buitenland"),
                            {{"3", QStringLiteral("Door mij verricht"), nullptr, nullptr},
                             {"3A", QStringLiteral("Buiten de EU"), "W3A", nullptr},
                             {"3B", QStringLiteral("Binnen de EU"), "W3B", nullptr},
                             {"3C", QStringLiteral("Inst./afst.verk. EU"), "W3C", nullptr},
                             {"4", QStringLiteral("Aan mij verricht"), nullptr, nullptr},
                             {"4A", QStringLiteral("Van buiten de EU"), "W4A", "B4A"},
                             {"4B", QStringLiteral("Verw.goed. uit de EU"), "W4B", "B4B"}}),
                      0, 1);
    QGroupBox *berekening = groep(QStringLiteral("Berekening"),
                                  {{"5", QStringLiteral("Berekening totaal"), nullptr, nullptr},
                                   {"5A", QStringLiteral("Subtotaal"), nullptr, "B5A"},
                                   {"5B", QStringLiteral("Voorbelasting"), nullptr, "B5B"},
                                   {"5C", QStringLiteral("Subtotaal"), nullptr, "B5C"},
                                   {"5D", QStringLiteral("Kleine ondernemers"), nullptr, "B5D"},
                                   {"5E", QStringLiteral("Schatting vorige aangiften"), nullptr, "B5E"},
                                   {"5F", QStringLiteral("Schatting deze aangifte"), nullptr, "B5F"},
                                   {"5G", QStringLiteral("Totaal"), nullptr, "B5G"}});
    auto *bl = static_cast<QGridLayout *>(berekening->layout());
    // Berekening has 8 rows, 0 to 7, and groep set a stretch on row 8, so rowCount is 9 and
    // volgende is 8: the two extra lines go in rows 8 and 9 in the VAT column, and the stretch
    // moves to row 10.
    const int volgende = bl->rowCount() - 1;
    for (int i = 0; i < 2; ++i) {
        auto *e = new QLineEdit(berekening);
        e->setObjectName(i == 0 ? QStringLiteral("RzNumericEditVoorgAang") : QStringLiteral("RzNumericEditSuppletie"));
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        e->setFixedWidth(95);
        bl->addWidget(new QLabel(i == 0 ? QStringLiteral("Voorgaande aangiftes") : QStringLiteral("Suppletie"), berekening),
                      volgende + i, 1);
        bl->addWidget(e, volgende + i, 3);
        (i == 0 ? RzNumericEditVoorgAang : RzNumericEditSuppletie) = e;
    }
    bl->setRowStretch(volgende, 0);
    bl->setRowStretch(volgende + 2, 1);
    raster->addWidget(berekening, 1, 0);
    raster->addWidget(groep(QStringLiteral("Verzoek bijzondere teruggave"),
                            {{"6A", QStringLiteral("Oninbare vorderingen"), nullptr, "B6A"},
                             {"6B", QStringLiteral("Correcties"), nullptr, "B6B"}}),
                      1, 1);
    return midden;
}

void TTbsVwkBtw::FormClose()
{
    SluitPeriodeLookup();
    // LookupPeriodeBTW is deleted and nulled here, unlike the shared period lookup that
    // SluitPeriodeLookup closes.
    delete LookupPeriodeBTW;
    LookupPeriodeBTW = nullptr;
}

void TTbsVwkBtw::toonPerioden(bool naVerlaten)
{
    // Shows what m_aangifte kept, which can differ from what was typed or chosen.
    RzButtonEditPeriodeBTW->setText(QString::number(m_aangifte.BTWPeriode));
    RzButtonEditPeriodeBoek->setText(QString::number(m_aangifte.Boekperiode));
    if (naVerlaten)
        AfgeleideDatumTonen(JvDateEditDatumBoek, m_aangifte.Boekingsdatum);
    else
        JvDateEditDatumBoek->setDatum(m_aangifte.Boekingsdatum);
}

void TTbsVwkBtw::RzButtonEditPeriodeBTWButtonClick()
{
    // Nothing changes on a cancel, on a deleted lookup or on a choice shorter than two characters;
    // the first two characters of the choice are the period number, so a choice starting with 03
    // gives period 3.
    if (!LookupPeriodeBTW || LookupPeriodeBTW->exec() != QDialog::Accepted || LookupPeriodeBTW->Keuze.size() < 2)
        return;
    m_aangifte.BTWPeriodeGekozen(VeiligStrToInt(LookupPeriodeBTW->Keuze.left(2)));
    toonPerioden();
}

void TTbsVwkBtw::RzButtonEditPeriodeBTWExit()
{
    // A typed period is judged by m_aangifte and the edits show back its outcome, with the date
    // shown as derived.
    m_aangifte.BTWPeriodeGetypt(RzButtonEditPeriodeBTW->text());
    toonPerioden(true);
}

void TTbsVwkBtw::RzButtonEditPeriodeBoekButtonClick()
{
    if (const std::optional<int> periode = KiesPeriode()) {
        // A chosen booking period goes to m_aangifte the same way, and the three edits are redrawn
        // from what it kept.
        m_aangifte.BoekperiodeGekozen(*periode);
        toonPerioden();
    }
}

void TTbsVwkBtw::RzButtonEditPeriodeBoekExit()
{
    m_aangifte.BoekperiodeGetypt(RzButtonEditPeriodeBoek->text());
    toonPerioden(true);
}

void TTbsVwkBtw::JvDateEditDatumBoekExit()
{
    // A text that is no date is the edit's own error; a date outside the booking
    // period, or no date, puts the kept date back.
    if (!JvDateEditDatumBoek->isGeldig())
        return;
    m_aangifte.BoekingsdatumGetypt(JvDateEditDatumBoek->datum());
    JvDateEditDatumBoek->setDatum(m_aangifte.Boekingsdatum);
}

void TTbsVwkBtw::SpdOpenClick()
{
    // A field that fails VeldenControleren stops the read before m_aangifte is touched.
    if (!VeldenControleren(this))
        return;
    m_aangifte.GegevensInlezen();
    // The periods and date the return was read for, also where reading changed them.
    toonPerioden();
    AangifteTonen();
    // Showing the boxes locks the period row and the Open button and frees Sluit, so the periods
    // cannot change under a return that has been read.
    toonStaat(true);
}

void TTbsVwkBtw::SpdSluitClick()
{
    if (!VeldenControleren(this))
        return;
    m_aangifte.GegevensAfsluiten();
    // Closing hides the boxes again and frees the period row for another read.
    toonStaat(false);
}

void TTbsVwkBtw::ButtonStartClick()
{
    if (!VeldenControleren(this))
        return;
    if (!VraagJaNee(QStringLiteral("Aangifte definitief verwerken")))
        return;
    // The start button is switched off before the processing, so it stays off also when
    // DefinitiefVerwerken fails; toonStaat only turns it back on while the return is not
    // definitive.
    ButtonStart->setEnabled(false);
    if (m_aangifte.DefinitiefVerwerken())
        SpdButtonBTWaangifte->setEnabled(!Hoofdscherm().InternetModus);
}

void TTbsVwkBtw::SpdButtonBTWaangifteClick()
{
    // The file is made for the period and booking date m_aangifte holds, not for the text in the
    // edits.
    m_bestand.maken(m_aangifte.BTWPeriode, m_aangifte.Boekingsdatum);
}

void TTbsVwkBtw::HandmatigVakVerlaten(const QString &vak)
{
    auto *edit = static_cast<TQelNumDBEdit *>(m_edits.value(vak));
    // Kept to correct, never taken as 0: the edit tells it.
    if (!isGetal(edit))
        return;
    for (const auto &[naam, index] : Vakindices()) {
        if (vak == QLatin1String(naam)) {
            // An empty box passes isGetal and has no amount, so value_or sends a default Currency;
            // the loop finds the vector index for the box name.
            m_aangifte.HandmatigVak(index, edit->bedrag().value_or(Currency()));
            break;
        }
    }
    // Redrawing all boxes shows whatever m_aangifte now holds and rewrites the typed box through
    // invoerTekst.
    AangifteTonen();
}

void TTbsVwkBtw::AangifteTonen()
{
    // Called first, before the vector and the star flags are read from m_aangifte.
    m_aangifte.AangifteTonen();
    const Boxvector &v = m_aangifte.AangifteBerekend;
    for (const auto &[naam, index] : Vakindices()) {
        const QString vak = QLatin1String(naam);
        const Currency waarde = index == Vak::B5B ? m_aangifte.Getoond5B() : v[index];
        // A box that holds a wrong number keeps it until it is corrected.
        if (isHandmatig(vak) && !isGetal(m_edits.value(vak)))
            continue;
        // Manual boxes redraw as typed through invoerTekst, all others as whole euros.
        m_edits.value(vak)->setText(isHandmatig(vak) ? invoerTekst(waarde) : heleEuros(waarde));
    }
    RzNumericEditVoorgAang->setText(heleEuros(m_aangifte.VoorgaandeAangiftes()));
    RzNumericEditSuppletie->setText(heleEuros(m_aangifte.Suppletie()));
    LabelSter1A->setVisible(m_aangifte.Ster1A);
    LabelSter1B->setVisible(m_aangifte.Ster1B);
}

void TTbsVwkBtw::toonStaat(bool getoond)
{
    // The period row and Open are enabled exactly when the boxes are hidden, and Sluit exactly
    // when they are shown.
    PanelMidden->setVisible(getoond);
    PanelOnder->setVisible(getoond);
    for (QWidget *w : std::initializer_list<QWidget *>{RzButtonEditPeriodeBTW, RzButtonEditPeriodeBoek, JvDateEditDatumBoek, SpdOpen})
        w->setEnabled(!getoond);
    SpdSluit->setEnabled(getoond);
    const bool definitief = m_aangifte.AangifteDefinitief;
    // Start needs a shown return that is not yet definitive; the file button needs a shown,
    // definitive return and no InternetModus.
    ButtonStart->setEnabled(getoond && !definitief);
    SpdButtonBTWaangifte->setEnabled(getoond && definitief && !Hoofdscherm().InternetModus);
}

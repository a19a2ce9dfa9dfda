/*
 * Edits a report layout visually, with the band list on the left, the page drawn in a graphics
 * scene measured in millimetres, and the properties of the report, the current band and the
 * current element on the right. m_layout is the only copy of the layout that counts. Element items
 * on the scene report clicks and drags back to the editor, and each change marks the layout as
 * changed and, for most changes, rebuilds the scene from m_layout. m_vullen is set while the
 * editor fills widgets itself, so their change signals do not write back. The preview and save
 * callbacks are used only when set.
 */
#include "reports/ui/FrmLayoutEditor.h"

#include "common/StandFnk.h"
#include "platform/db/Fouten.h"
#include "common/ui/StandPrt.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The view is scaled by this factor, so scene units are millimetres: 10 mm shows as 35 pixels.
constexpr double Schaal = 3.5;       // pixels per mm on the screen
constexpr double KopHoogte = 5;      // mm: the strip that names a band
// Also the smallest width, and the smallest height for anything but a line.
constexpr double Raster = 0.5;       // mm: positions snap to this
constexpr double Hoek = 1.5;         // mm: the corner that sizes an element

// Snaps to the nearest half millimetre: 7.3 gives round(14.6) = 15, and 15 × 0.5 = 7.5.
double opRaster(double waarde)
{
    return std::round(waarde / Raster) * Raster;
}

// The text an element shows in the editor: a label's own text, a field in brackets, a sum as
// "Som(...)", or the format of a print moment; lines and frames show no text.
QString weergave(const LayoutElement &e)
{
    switch (e.soort) {
    case LayoutElement::Soort::Label:
        return e.tekst;
    case LayoutElement::Soort::Veld:
        return u'[' + e.veld + u']';
    case LayoutElement::Soort::Som:
        return QStringLiteral("Som(") + e.veld + u')';
    case LayoutElement::Soort::AfdrukMoment:
        return e.tekst.isEmpty() ? QStringLiteral("dd-MM-yyyy HH:mm") : e.tekst;
    case LayoutElement::Soort::Lijn:
    case LayoutElement::Soort::Kader:
        break;
    }
    return {};
}

} // namespace

// One element on the page: dragged to move it, dragged at its lower-right corner to size it.
class LayoutElementItem : public QGraphicsRectItem {
public:
    // The item holds its own copy of the element, and a drag reaches the layout only through
    // elementVerplaatst. A point size of 0 or less falls back to the layout's point size.
    LayoutElementItem(TFrmLayoutEditor *editor, LayoutBandSleutel band, int index, const LayoutElement &e, QPointF oorsprong,
                      double bandHoogte, double breedte, double puntgrootte)
        : m_editor(editor), m_band(band), m_index(index), m_element(e), m_oorsprong(oorsprong), m_bandHoogte(bandHoogte),
          m_breedte(breedte), m_punten(e.puntgrootte > 0 ? e.puntgrootte : puntgrootte)
    {
        m_rect = e.rect;
        zetGeometrie();
        setAcceptHoverEvents(true);
        setZValue(1);
    }

    void zetGekozen(bool gekozen)
    {
        m_gekozen = gekozen;
        update();
    }
    int index() const { return m_index; }
    const LayoutBandSleutel &band() const { return m_band; }

protected:
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF r = rect();
        p->save();
        // A line runs from the top-left to the bottom-right corner of its rectangle. Lines and
        // frames are drawn with a pen of at least 0.2 mm.
        if (m_element.soort == LayoutElement::Soort::Lijn) {
            p->setPen(QPen(Qt::black, std::max(m_element.lijndikte, 0.2)));
            p->drawLine(QPointF(0, 0), QPointF(m_rect.width(), m_rect.height()));
        } else if (m_element.soort == LayoutElement::Soort::Kader) {
            p->setPen(QPen(Qt::black, std::max(m_element.lijndikte, 0.2)));
            p->drawRect(QRectF(0, 0, m_rect.width(), m_rect.height()));
        } else {
            // Hidden elements are drawn on grey instead of cream.
            p->fillRect(r, m_element.zichtbaar ? QColor(255, 255, 240) : QColor(230, 230, 230));
            p->setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
            p->drawRect(r);
            // Text in tenths of a millimetre, so the font keeps its size at any zoom.
            p->scale(0.1, 0.1);
            QFont f(QStringLiteral("DejaVu Sans"));
            // Converts points to tenths of a millimetre: one point is 0.3528 mm, so 10 points
            // gives round(35.28) = 35, which is 3.5 mm. The size is never below 1.
            f.setPixelSize(std::max(1, int(std::lround(m_punten * 0.3528 * 10))));
            f.setBold(m_element.vet);
            p->setFont(f);
            p->setPen(m_element.zichtbaar ? Qt::black : Qt::gray);
            const int uitlijning = m_element.uitlijning == Uitlijning::Rechts ? Qt::AlignRight
                : m_element.uitlijning == Uitlijning::Midden                   ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
            p->drawText(QRectF(r.x() * 10, r.y() * 10, r.width() * 10, r.height() * 10), uitlijning | Qt::AlignVCenter,
                        weergave(m_element));
        }
        p->restore();
        // The selection frame and the blue corner handle are drawn after restore, in plain
        // millimetres.
        if (m_gekozen) {
            p->setPen(QPen(QColor(0, 90, 200), 0));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
            p->fillRect(QRectF(r.right() - Hoek, r.bottom() - Hoek, Hoek, Hoek), QColor(0, 90, 200));
        }
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        const QPointF p = event->pos();
        const QRectF r = rect();
        // A press within Hoek of the lower-right corner starts resizing; a press anywhere else
        // starts moving.
        m_formaat = p.x() >= r.right() - Hoek && p.y() >= r.bottom() - Hoek;
        m_begin = event->scenePos();
        m_beginRect = m_rect;
        // The editor marks this item as chosen and fills the property panel.
        m_editor->elementAangeklikt(m_band, m_index);
        // Accepting the press makes this item receive the move and release events that follow.
        event->accept();
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        const QPointF d = event->scenePos() - m_begin;
        if (m_formaat) {
            // The width snaps to the grid and stays at least 0.5 mm. A line's height may reach
            // zero or go negative, so the line can slope either way; other kinds keep at least 0.5
            // mm.
            m_rect.setWidth(std::max(Raster, opRaster(m_beginRect.width() + d.x())));
            m_rect.setHeight(m_element.soort == LayoutElement::Soort::Lijn ? opRaster(m_beginRect.height() + d.y())
                                                                          : std::max(Raster, opRaster(m_beginRect.height() + d.y())));
        } else {
            // A move snaps to the grid and keeps the top-left corner inside the band. In a 10 mm
            // band, a drag to y 12.3 snaps to 12.5 and is then clamped to 9.5.
            const double x = std::clamp(opRaster(m_beginRect.x() + d.x()), 0.0, std::max(0.0, m_breedte - Raster));
            const double y = std::clamp(opRaster(m_beginRect.y() + d.y()), 0.0, std::max(0.0, m_bandHoogte - Raster));
            m_rect.moveTo(x, y);
        }
        zetGeometrie();
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override
    {
        // A click that changes nothing reports nothing, so it does not mark the layout as changed.
        if (m_rect != m_beginRect)
            m_editor->elementVerplaatst(m_band, m_index, m_rect);
    }

    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override
    {
        const QRectF r = rect();
        const bool hoek = event->pos().x() >= r.right() - Hoek && event->pos().y() >= r.bottom() - Hoek;
        setCursor(hoek ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    }

private:
    void zetGeometrie()
    {
        prepareGeometryChange();
        // The item sits at the band's origin plus the element's top-left corner; normalized()
        // makes this work for negative sizes.
        setPos(m_oorsprong + m_rect.normalized().topLeft());
        QRectF r(QPointF(0, 0), m_rect.normalized().size());
        // At least 1 mm in each direction, so a line of zero height can still be grabbed.
        if (r.width() < 1)
            r.setWidth(1);
        if (r.height() < 1)
            r.setHeight(1);
        setRect(r);
        // Keeps the copy that paint() draws from in step with the rectangle.
        m_element.rect = m_rect;
    }

    // Receives clicks and finished drags.
    TFrmLayoutEditor *m_editor;
    // The band this element belongs to.
    LayoutBandSleutel m_band;
    // Position of the element in that band's list.
    int m_index;
    LayoutElement m_element;
    // Top-left corner of the band body on the scene.
    QPointF m_oorsprong;
    double m_bandHoogte;
    // Band height and page width, the limits for moving.
    double m_breedte;
    // Point size used to draw the text.
    double m_punten;
    // Current rectangle, relative to the band, in millimetres.
    QRectF m_rect;
    // The rectangle at the press; the release compares against it.
    QRectF m_beginRect;
    // Scene position at the press; drag distances are measured from it.
    QPointF m_begin;
    // True while resizing, false while moving.
    bool m_formaat = false;
    bool m_gekozen = false;
};

TFrmLayoutEditor::TFrmLayoutEditor(RapportLayout layout, QList<LayoutBronVelden> bronnen, QWidget *parent)
    : QDialog(parent), m_layout(std::move(layout)), m_bronnen(std::move(bronnen))
{
    setWindowTitle(QStringLiteral("Bewerken layout rapport"));
    resize(1000, 700);
    auto *hoofd = new QVBoxLayout(this);
    Werkbalk = new QToolBar(this);
    Werkbalk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    hoofd->addWidget(Werkbalk);
    // Each toolbar action runs through UitvoerenMetAfhandeling.
    const auto actie = [this](const QString &tekst, const std::function<void()> &doe) {
        QAction *a = Werkbalk->addAction(tekst);
        connect(a, &QAction::triggered, this, [this, doe] { UitvoerenMetAfhandeling(this, doe); });
        return a;
    };
    actie(QStringLiteral("Label"), [this] { voegToe(LayoutElement::Soort::Label); });
    actie(QStringLiteral("Veld"), [this] { voegToe(LayoutElement::Soort::Veld); });
    actie(QStringLiteral("Som"), [this] { voegToe(LayoutElement::Soort::Som); });
    actie(QStringLiteral("Lijn"), [this] { voegToe(LayoutElement::Soort::Lijn); });
    actie(QStringLiteral("Kader"), [this] { voegToe(LayoutElement::Soort::Kader); });
    actie(QStringLiteral("Datum/tijd"), [this] { voegToe(LayoutElement::Soort::AfdrukMoment); });
    actie(QStringLiteral("Verwijderen"), [this] { verwijderElement(); });
    Werkbalk->addSeparator();
    actie(QStringLiteral("Groep toevoegen"), [this] {
        bool ok = false;
        // Offers the fields of the layout's own source; the field chosen becomes a new innermost
        // group.
        const QString veld = QInputDialog::getItem(this, QStringLiteral("Groep toevoegen"), QStringLiteral("Veld:"),
                                                   veldenVan(m_layout.bron), 0, false, &ok);
        if (ok && !veld.isEmpty())
            voegGroepToe(veld);
    });
    actie(QStringLiteral("Groep verwijderen"), [this] {
        // Acts only when the current band belongs to a group; all other bands have groep -1.
        if (m_band.groep >= 0)
            verwijderGroep(m_band.groep);
    });
    Werkbalk->addSeparator();
    actie(QStringLiteral("Voorbeeld"), [this] { Voorbeeld(); });
    actie(QStringLiteral("Opslaan"), [this] { Opslaan(); });
    actie(QStringLiteral("Sluiten"), [this] { reject(); });

    auto *splitter = new QSplitter(this);
    hoofd->addWidget(splitter, 1);
    ListBanden = new QListWidget(splitter);
    ListBanden->setMaximumWidth(200);
    m_scene = new QGraphicsScene(this);
    Pagina = new QGraphicsView(m_scene, splitter);
    Pagina->setBackgroundBrush(QColor(200, 200, 200));
    Pagina->scale(Schaal, Schaal);
    Pagina->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *rechts = new QWidget(splitter);
    auto *rl = new QVBoxLayout(rechts);
    auto *rapport = new QGroupBox(QStringLiteral("Rapport"), rechts);
    auto *rf = new QFormLayout(rapport);
    EditTitel = new QLineEdit(rapport);
    ComboOrientatie = new QComboBox(rapport);
    ComboOrientatie->addItems({QStringLiteral("Staand"), QStringLiteral("Liggend")});
    rf->addRow(QStringLiteral("Titel:"), EditTitel);
    rf->addRow(QStringLiteral("Papier:"), ComboOrientatie);
    rl->addWidget(rapport);
    auto *bandBox = new QGroupBox(QStringLiteral("Band"), rechts);
    auto *bf = new QFormLayout(bandBox);
    SpinBandHoogte = new QDoubleSpinBox(bandBox);
    SpinBandHoogte->setRange(0, 280);
    SpinBandHoogte->setSingleStep(0.5);
    SpinBandHoogte->setSuffix(QStringLiteral(" mm"));
    ComboGroepVeld = new QComboBox(bandBox);
    CheckNieuwePagina = new QCheckBox(QStringLiteral("Nieuwe pagina"), bandBox);
    bf->addRow(QStringLiteral("Hoogte:"), SpinBandHoogte);
    bf->addRow(QStringLiteral("Groep op:"), ComboGroepVeld);
    bf->addRow(QString(), CheckNieuwePagina);
    rl->addWidget(bandBox);

    m_elementPaneel = new QGroupBox(QStringLiteral("Element"), rechts);
    auto *ef = new QFormLayout(m_elementPaneel);
    LabelSoort = new QLabel(m_elementPaneel);
    EditTekst = new QLineEdit(m_elementPaneel);
    ComboBron = new QComboBox(m_elementPaneel);
    for (const LayoutBronVelden &b : std::as_const(m_bronnen))
        ComboBron->addItem(b.naam);
    ComboVeld = new QComboBox(m_elementPaneel);
    ComboVeld->setEditable(true);
    ComboFormaat = new QComboBox(m_elementPaneel);
    for (auto s : {Formaat::Soort::Standaard, Formaat::Soort::Bedrag, Formaat::Soort::Geheel, Formaat::Soort::Datum,
                   Formaat::Soort::DatumTijd})
        ComboFormaat->addItem(FormaatNaam(s), int(s));
    SpinDecimalen = new QSpinBox(m_elementPaneel);
    SpinDecimalen->setRange(0, 4);
    CheckLeegBijNul = new QCheckBox(QStringLiteral("Leeg bij nul"), m_elementPaneel);
    ComboUitlijning = new QComboBox(m_elementPaneel);
    for (auto u : {Uitlijning::Links, Uitlijning::Rechts, Uitlijning::Midden})
        ComboUitlijning->addItem(UitlijningNaam(u), int(u));
    SpinPunten = new QDoubleSpinBox(m_elementPaneel);
    SpinPunten->setRange(0, 72);
    // A value of 0 shows as "standaard", matching the fallback to the layout's point size.
    SpinPunten->setSpecialValueText(QStringLiteral("standaard"));
    CheckVet = new QCheckBox(QStringLiteral("Vet"), m_elementPaneel);
    CheckRekbaar = new QCheckBox(QStringLiteral("Meerdere regels"), m_elementPaneel);
    CheckZichtbaar = new QCheckBox(QStringLiteral("Zichtbaar"), m_elementPaneel);
    ef->addRow(QStringLiteral("Soort:"), LabelSoort);
    ef->addRow(QStringLiteral("Tekst:"), EditTekst);
    ef->addRow(QStringLiteral("Bron:"), ComboBron);
    ef->addRow(QStringLiteral("Veld:"), ComboVeld);
    ef->addRow(QStringLiteral("Formaat:"), ComboFormaat);
    ef->addRow(QStringLiteral("Decimalen:"), SpinDecimalen);
    ef->addRow(QString(), CheckLeegBijNul);
    ef->addRow(QStringLiteral("Uitlijning:"), ComboUitlijning);
    ef->addRow(QStringLiteral("Punten:"), SpinPunten);
    ef->addRow(QString(), CheckVet);
    ef->addRow(QString(), CheckRekbaar);
    ef->addRow(QString(), CheckZichtbaar);
    // Position and size boxes for the element, in millimetres with the grid step; negative values
    // are allowed.
    const auto maat = [this](QDoubleSpinBox *&s, const QString &tekst, QFormLayout *f) {
        s = new QDoubleSpinBox(m_elementPaneel);
        s->setRange(-300, 300);
        s->setSingleStep(Raster);
        s->setSuffix(QStringLiteral(" mm"));
        f->addRow(tekst, s);
    };
    maat(SpinX, QStringLiteral("Links:"), ef);
    maat(SpinY, QStringLiteral("Boven:"), ef);
    maat(SpinBreedte, QStringLiteral("Breedte:"), ef);
    maat(SpinHoogte, QStringLiteral("Hoogte:"), ef);
    rl->addWidget(m_elementPaneel);
    rl->addStretch();
    splitter->addWidget(ListBanden);
    splitter->addWidget(Pagina);
    splitter->addWidget(rechts);
    splitter->setStretchFactor(1, 1);

    // Called once here; Voorbeeld uses the result.
    toonVoorbeeld = VoorbeeldNaPrinterInstellen(this);

    connect(ListBanden, &QListWidget::currentRowChanged, this, [this](int rij) {
        const QList<LayoutBandSleutel> lijst = banden();
        // List rows match banden() by position. A row change made while the list is being filled
        // is ignored.
        if (!m_vullen && rij >= 0 && rij < lijst.size())
            kiesBand(lijst.at(rij));
    });
    // Every property widget writes all values back through eigenschapGewijzigd, except while the
    // editor is filling the widgets itself.
    const auto bijWijziging = [this] {
        if (!m_vullen)
            UitvoerenMetAfhandeling(this, [this] { eigenschapGewijzigd(); });
    };
    for (QLineEdit *e : {EditTekst, EditTitel})
        connect(e, &QLineEdit::textEdited, this, bijWijziging);
    for (QComboBox *c : {ComboBron, ComboFormaat, ComboUitlijning, ComboOrientatie, ComboGroepVeld})
        connect(c, &QComboBox::currentIndexChanged, this, bijWijziging);
    // The field combo is editable, so typed text counts as a change too.
    connect(ComboVeld, &QComboBox::currentTextChanged, this, bijWijziging);
    for (QCheckBox *c : {CheckLeegBijNul, CheckVet, CheckRekbaar, CheckZichtbaar, CheckNieuwePagina})
        connect(c, &QCheckBox::toggled, this, bijWijziging);
    connect(SpinDecimalen, &QSpinBox::valueChanged, this, bijWijziging);
    for (QDoubleSpinBox *s : {SpinPunten, SpinX, SpinY, SpinBreedte, SpinHoogte, SpinBandHoogte})
        connect(s, &QDoubleSpinBox::valueChanged, this, bijWijziging);

    m_splitter = splitter;
    const Instellingen instellingen;
    restoreGeometry(instellingen.OntwerperLezen(QStringLiteral("Venster")));
    splitter->restoreState(instellingen.OntwerperLezen(QStringLiteral("Panelen")));

    vulBandlijst();
    // The editor starts on the detail band.
    kiesBand({Band::Soort::Detail, -1});
}

TFrmLayoutEditor::~TFrmLayoutEditor() = default;

// Every close passes through done(), so the window and panel layout are saved whether the dialog
// is accepted or rejected.
void TFrmLayoutEditor::done(int resultaat)
{
    Instellingen instellingen;
    instellingen.OntwerperSchrijven(QStringLiteral("Venster"), saveGeometry());
    instellingen.OntwerperSchrijven(QStringLiteral("Panelen"), m_splitter->saveState());
    QDialog::done(resultaat);
}

// Bands from top to bottom, with group headers from outer to inner and group footers from inner to
// outer. With two groups this gives Paginakop, Kolomkop, GroepKop 0, GroepKop 1, Detail, GroepVoet
// 1, GroepVoet 0, Samenvatting, Paginavoet; the row in the band list is the position here.
QList<LayoutBandSleutel> TFrmLayoutEditor::banden() const
{
    QList<LayoutBandSleutel> lijst{{Band::Soort::PaginaKop, -1}, {Band::Soort::KolomKop, -1}};
    for (int g = 0; g < m_layout.groepen.size(); ++g)
        lijst.append({Band::Soort::GroepKop, g});
    lijst.append({Band::Soort::Detail, -1});
    for (int g = int(m_layout.groepen.size()) - 1; g >= 0; --g)
        lijst.append({Band::Soort::GroepVoet, g});
    lijst.append({Band::Soort::Samenvatting, -1});
    lijst.append({Band::Soort::PaginaVoet, -1});
    return lijst;
}

QString TFrmLayoutEditor::bandNaam(const LayoutBandSleutel &b) const
{
    switch (b.soort) {
    case Band::Soort::PaginaKop:
        return QStringLiteral("Paginakop");
    case Band::Soort::KolomKop:
        return QStringLiteral("Kolomkop");
    case Band::Soort::GroepKop:
        // A group band is named after its field; at() needs a valid group index.
        return QStringLiteral("Groepkop ") + m_layout.groepen.at(b.groep).veld;
    case Band::Soort::Detail:
        return QStringLiteral("Detail");
    case Band::Soort::GroepVoet:
        return QStringLiteral("Groepvoet ") + m_layout.groepen.at(b.groep).veld;
    case Band::Soort::Samenvatting:
        return QStringLiteral("Samenvatting");
    case Band::Soort::PaginaVoet:
        return QStringLiteral("Paginavoet");
    }
    return {};
}

LayoutBand &TFrmLayoutEditor::band(const LayoutBandSleutel &sleutel)
{
    return m_layout.band(sleutel.soort, sleutel.groep);
}

double TFrmLayoutEditor::paginaBreedte() const
{
    // In landscape the A4 height is used as the width. The result is the printable width, never
    // below 10 mm.
    const double papier = m_layout.orientatie == Orientatie::Liggend ? PaginaModel::A4Hoogte : PaginaModel::A4Breedte;
    return std::max(10.0, papier - m_layout.marges.links - m_layout.marges.rechts);
}

QStringList TFrmLayoutEditor::veldenVan(const QString &bron) const
{
    for (const LayoutBronVelden &b : m_bronnen) {
        // Names match without regard to case, and an empty name means the layout's own source. The
        // first match wins, and an unknown source gives no fields.
        if (b.naam.compare(bron, Qt::CaseInsensitive) == 0 || (bron.isEmpty() && b.naam == m_layout.bron))
            return b.velden;
    }
    return {};
}

void TFrmLayoutEditor::vulBandlijst()
{
    // Setting m_vullen stops setCurrentRow from calling kiesBand again.
    m_vullen = true;
    ListBanden->clear();
    const QList<LayoutBandSleutel> lijst = banden();
    for (const LayoutBandSleutel &b : lijst)
        ListBanden->addItem(bandNaam(b));
    // indexOf gives -1 for a band that is no longer listed, which leaves no row current.
    ListBanden->setCurrentRow(int(lijst.indexOf(m_band)));
    m_vullen = false;
}

void TFrmLayoutEditor::herbouw()
{
    // clear() deletes every item on the scene, element items included, so this must not run from
    // inside an item's own mouse handler.
    m_scene->clear();
    const double breedte = paginaBreedte();
    // Each band gets a 5 mm name strip, then a body of at least 2 mm, then a 1 mm gap. A band of 0
    // mm at y 0 has its strip at 0..5 and its body at 5..7, and the next strip starts at 8.
    double y = 0;
    for (const LayoutBandSleutel &sleutel : banden()) {
        const LayoutBand &b = band(sleutel);
        // Only the drawn body is at least 2 mm; the stored height stays as it was set.
        const double hoogte = std::max(b.hoogte, 2.0);
        const bool gekozen = sleutel == m_band;
        // The strip of the current band is blue, the others grey.
        auto *kop = m_scene->addRect(QRectF(0, y, breedte, KopHoogte), QPen(Qt::NoPen),
                                     gekozen ? QColor(120, 160, 220) : QColor(170, 170, 170));
        QGraphicsSimpleTextItem *naam = m_scene->addSimpleText(bandNaam(sleutel));
        QFont f;
        f.setPixelSize(3);
        naam->setFont(f);
        naam->setPos(1, y + 0.8);
        Q_UNUSED(kop);
        y += KopHoogte;
        m_scene->addRect(QRectF(0, y, breedte, hoogte), QPen(QColor(160, 160, 160), 0), QColor(Qt::white));
        for (int i = 0; i < b.elementen.size(); ++i) {
            auto *item = new LayoutElementItem(this, sleutel, i, b.elementen.at(i), QPointF(0, y), hoogte, breedte,
                                               m_layout.puntgrootte);
            // Only the current element of the current band is marked.
            item->zetGekozen(gekozen && i == m_element);
            m_scene->addItem(item);
        }
        y += hoogte + 1;
    }
    // A 2 mm margin is left around the stacked bands.
    m_scene->setSceneRect(QRectF(-2, -2, breedte + 4, y + 4));
}

void TFrmLayoutEditor::kiesBand(const LayoutBandSleutel &sleutel)
{
    m_band = sleutel;
    // Switching to a band selects its first element, or none when the band is empty.
    m_element = band(sleutel).elementen.isEmpty() ? -1 : 0;
    vulBandlijst();
    herbouw();
    toonEigenschappen();
}

void TFrmLayoutEditor::kiesElement(int index)
{
    elementAangeklikt(m_band, index);
}

void TFrmLayoutEditor::elementAangeklikt(const LayoutBandSleutel &sleutel, int index)
{
    // Called from an item's own mouse handler: the scene keeps its items here.
    const bool andereBand = !(sleutel == m_band);
    m_band = sleutel;
    // An index out of range leaves no element selected.
    m_element = index >= 0 && index < band(sleutel).elementen.size() ? index : -1;
    // The marks on the existing items are updated instead of rebuilding the scene.
    for (QGraphicsItem *i : m_scene->items()) {
        if (auto *e = dynamic_cast<LayoutElementItem *>(i))
            e->zetGekozen(e->band() == m_band && e->index() == m_element);
    }
    // The band list is refreshed only when the band changed, to move its current row.
    if (andereBand)
        vulBandlijst();
    toonEigenschappen();
}

LayoutElement *TFrmLayoutEditor::huidigElement()
{
    LayoutBand &b = band(m_band);
    // A pointer into the band's list, valid only until elements are added or removed.
    return m_element >= 0 && m_element < b.elementen.size() ? &b.elementen[m_element] : nullptr;
}

// Adds an element of the given kind with defaults for that kind to the current band, selects it
// and returns its index.
int TFrmLayoutEditor::voegToe(LayoutElement::Soort soort)
{
    LayoutElement e;
    e.soort = soort;
    switch (soort) {
    case LayoutElement::Soort::Label:
        e.rect = QRectF(0, 0, 40, 5);
        e.tekst = QStringLiteral("Tekst");
        break;
    case LayoutElement::Soort::Veld:
    case LayoutElement::Soort::Som: {
        e.rect = QRectF(0, 0, 30, 5);
        const QStringList velden = veldenVan(m_layout.bron);
        // The first field of the layout's source, or empty when the source has no fields.
        e.veld = velden.isEmpty() ? QString() : velden.first();
        if (soort == LayoutElement::Soort::Som) {
            e.formaat.soort = Formaat::Soort::Bedrag;
            e.uitlijning = Uitlijning::Rechts;
        }
        break;
    }
    case LayoutElement::Soort::Lijn:
        // A line across the full printable width, 1 mm below the top of the band, with height 0 so
        // it is horizontal.
        e.rect = QRectF(0, 1, paginaBreedte(), 0);
        break;
    case LayoutElement::Soort::Kader:
        e.rect = QRectF(0, 0, 40, 10);
        break;
    case LayoutElement::Soort::AfdrukMoment:
        e.rect = QRectF(0, 0, 35, 5);
        e.tekst = QStringLiteral("dd-MM-yyyy HH:mm");
        break;
    }
    LayoutBand &b = band(m_band);
    b.elementen.append(e);
    if (b.hoogte < e.rect.bottom())
        b.hoogte = std::max(b.hoogte, 5.0);
    m_element = int(b.elementen.size()) - 1;
    gewijzigd();
    herbouw();
    toonEigenschappen();
    return m_element;
}

// Applies a change to the current element; does nothing when no element is selected.
void TFrmLayoutEditor::wijzigElement(const std::function<void(LayoutElement &e)> &wijziging)
{
    LayoutElement *e = huidigElement();
    if (!e)
        return;
    wijziging(*e);
    gewijzigd();
    herbouw();
    toonEigenschappen();
}

void TFrmLayoutEditor::verwijderElement()
{
    LayoutBand &b = band(m_band);
    if (m_element < 0 || m_element >= b.elementen.size())
        return;
    b.elementen.removeAt(m_element);
    // The selection keeps its index or moves to the new last element: removing index 2 of 3
    // selects index 1, and removing the only element leaves -1.
    m_element = std::min(m_element, int(b.elementen.size()) - 1);
    gewijzigd();
    herbouw();
    toonEigenschappen();
}

void TFrmLayoutEditor::voegGroepToe(const QString &veld)
{
    LayoutGroep g;
    g.veld = veld;
    // Both the header and the footer start 6 mm tall.
    g.kop.hoogte = 6;
    g.voet.hoogte = 6;
    m_layout.groepen.append(g);
    gewijzigd();
    // The new group comes last and so is innermost: its header sits just above Detail.
    kiesBand({Band::Soort::GroepKop, int(m_layout.groepen.size()) - 1});
}

void TFrmLayoutEditor::verwijderGroep(int groep)
{
    if (groep < 0 || groep >= m_layout.groepen.size())
        return;
    m_layout.groepen.removeAt(groep);
    gewijzigd();
    // Group indexes after the removed group shift down, so the editor goes back to Detail rather
    // than keeping a group band.
    kiesBand({Band::Soort::Detail, -1});
}

void TFrmLayoutEditor::elementVerplaatst(const LayoutBandSleutel &sleutel, int index, const QRectF &rect)
{
    LayoutBand &b = band(sleutel);
    if (index < 0 || index >= b.elementen.size())
        return;
    // Stores the dragged rectangle without rebuilding the scene, because the item already shows
    // its new place.
    b.elementen[index].rect = rect;
    m_band = sleutel;
    m_element = index;
    gewijzigd();
    toonEigenschappen();
}

void TFrmLayoutEditor::toonEigenschappen()
{
    // Setting the widgets below fires change signals; m_vullen makes bijWijziging ignore them.
    m_vullen = true;
    EditTitel->setText(m_layout.titel);
    ComboOrientatie->setCurrentIndex(m_layout.orientatie == Orientatie::Liggend ? 1 : 0);
    const LayoutBand &b = band(m_band);
    SpinBandHoogte->setValue(b.hoogte);
    const bool groep = m_band.groep >= 0;
    ComboGroepVeld->clear();
    ComboGroepVeld->setEnabled(groep);
    // A group band shows its group's field and page break. Any other band shows its own page
    // break, which only Samenvatting can change.
    if (groep) {
        ComboGroepVeld->addItems(veldenVan(m_layout.bron));
        ComboGroepVeld->setCurrentText(m_layout.groepen.at(m_band.groep).veld);
        CheckNieuwePagina->setChecked(m_layout.groepen.at(m_band.groep).nieuwePagina);
    } else {
        CheckNieuwePagina->setChecked(b.nieuwePagina);
    }
    CheckNieuwePagina->setEnabled(groep || m_band.soort == Band::Soort::Samenvatting);

    const LayoutElement *e = huidigElement();
    m_elementPaneel->setEnabled(e != nullptr);
    if (e) {
        LabelSoort->setText(ElementSoortNaam(e->soort));
        EditTekst->setText(e->tekst);
        const bool metVeld = e->soort == LayoutElement::Soort::Veld || e->soort == LayoutElement::Soort::Som;
        EditTekst->setEnabled(e->soort == LayoutElement::Soort::Label || e->soort == LayoutElement::Soort::AfdrukMoment);
        ComboBron->setEnabled(e->soort == LayoutElement::Soort::Veld);
        ComboVeld->setEnabled(metVeld);
        const QString bron = e->bron.isEmpty() ? m_layout.bron : e->bron;
        // If the source is not found, findText gives -1 and the first source is shown;
        // MatchFixedString ignores case.
        ComboBron->setCurrentIndex(std::max(0, ComboBron->findText(bron, Qt::MatchFixedString)));
        ComboVeld->clear();
        ComboVeld->addItems(veldenVan(bron));
        ComboVeld->setCurrentText(e->veld);
        // The format and alignment combos are matched on the enum value stored as item data.
        ComboFormaat->setCurrentIndex(std::max(0, ComboFormaat->findData(int(e->formaat.soort))));
        SpinDecimalen->setValue(e->formaat.decimalen);
        CheckLeegBijNul->setChecked(e->formaat.leegBijNul);
        ComboUitlijning->setCurrentIndex(std::max(0, ComboUitlijning->findData(int(e->uitlijning))));
        SpinPunten->setValue(e->puntgrootte);
        CheckVet->setChecked(e->vet);
        CheckRekbaar->setChecked(e->rekbaar);
        CheckZichtbaar->setChecked(e->zichtbaar);
        SpinX->setValue(e->rect.x());
        SpinY->setValue(e->rect.y());
        SpinBreedte->setValue(e->rect.width());
        SpinHoogte->setValue(e->rect.height());
    } else {
        LabelSoort->clear();
    }
    m_vullen = false;
}

// Writes the value of every widget back into m_layout, then refreshes the band list (a group's
// name may have changed) and rebuilds the scene.
void TFrmLayoutEditor::eigenschapGewijzigd()
{
    m_layout.titel = EditTitel->text();
    m_layout.orientatie = ComboOrientatie->currentIndex() == 1 ? Orientatie::Liggend : Orientatie::Staand;
    LayoutBand &b = band(m_band);
    b.hoogte = SpinBandHoogte->value();
    if (m_band.groep >= 0) {
        LayoutGroep &g = m_layout.groepen[m_band.groep];
        // An empty field choice leaves the group's field as it was.
        if (!ComboGroepVeld->currentText().isEmpty())
            g.veld = ComboGroepVeld->currentText();
        g.nieuwePagina = CheckNieuwePagina->isChecked();
    } else if (m_band.soort == Band::Soort::Samenvatting) {
        b.nieuwePagina = CheckNieuwePagina->isChecked();
    }
    if (LayoutElement *e = huidigElement()) {
        e->tekst = EditTekst->text();
        if (e->soort == LayoutElement::Soort::Veld) {
            const QString bron = ComboBron->currentText();
            const QString oud = e->bron.isEmpty() ? m_layout.bron : e->bron;
            // A source equal to the layout's own, in any case, is stored as empty, which means
            // "the layout's source".
            e->bron = bron.compare(m_layout.bron, Qt::CaseInsensitive) == 0 ? QString() : bron;
            if (bron.compare(oud, Qt::CaseInsensitive) != 0) {
                // Another source: offer its fields.
                m_vullen = true;
                ComboVeld->clear();
                ComboVeld->addItems(veldenVan(bron));
                m_vullen = false;
            }
        }
        if (e->soort == LayoutElement::Soort::Veld || e->soort == LayoutElement::Soort::Som)
            e->veld = ComboVeld->currentText();
        e->formaat.soort = Formaat::Soort(ComboFormaat->currentData().toInt());
        e->formaat.decimalen = SpinDecimalen->value();
        e->formaat.leegBijNul = CheckLeegBijNul->isChecked();
        e->uitlijning = Uitlijning(ComboUitlijning->currentData().toInt());
        e->puntgrootte = SpinPunten->value();
        e->vet = CheckVet->isChecked();
        e->rekbaar = CheckRekbaar->isChecked();
        e->zichtbaar = CheckZichtbaar->isChecked();
        // The rectangle is rebuilt from the four position and size boxes.
        e->rect = QRectF(SpinX->value(), SpinY->value(), SpinBreedte->value(), SpinHoogte->value());
    }
    gewijzigd();
    vulBandlijst();
    herbouw();
}

void TFrmLayoutEditor::gewijzigd()
{
    m_gewijzigd = true;
}

// Runs maken and fills model only when it succeeds. EAbort ends quietly, EInOutError and EDAOError
// are reported and logged, and any other exception passes to the caller.
bool LayoutVoorbeeldMaken(const std::function<PaginaModel()> &maken, PaginaModel &model)
{
    try {
        model = maken();
        return true;
    } catch (const EAbort &) {
    } catch (const EInOutError &fout) {
        MeldingEnLogboek(fout.melding());
    } catch (const EDAOError &fout) {
        MeldingEnLogboek(fout.melding());
    }
    return false;
}

void TFrmLayoutEditor::Voorbeeld()
{
    // Without a preview callback nothing happens.
    if (!voorbeeld)
        return;
    PaginaModel model;
    if (!LayoutVoorbeeldMaken([this] { return voorbeeld(m_layout); }, model))
        return;
    RapportInstellingen instellingen;
    instellingen.titel = m_layout.titel;
    toonVoorbeeld(model, instellingen);
}

bool TFrmLayoutEditor::Opslaan()
{
    // The changed flag is cleared only when a save callback exists and reports success.
    if (!opslaan || !opslaan(m_layout))
        return false;
    m_gewijzigd = false;
    return true;
}

void TFrmLayoutEditor::reject()
{
    if (m_gewijzigd) {
        // Terug keeps the dialog open, Ja closes only when saving succeeds, and Nee closes and
        // drops the changes.
        switch (VraagJaNeeTerug(QStringLiteral("De layout is gewijzigd. Wilt u de wijzigingen opslaan ?"))) {
        case MeldingAfhandeling::JaNeeTerug::Terug:
            return;
        case MeldingAfhandeling::JaNeeTerug::Ja: {
            bool opgeslagen = false;
            // A save that fails or throws leaves opgeslagen false, so the dialog stays open.
            UitvoerenMetAfhandeling(this, [this, &opgeslagen] { opgeslagen = Opslaan(); });
            if (!opgeslagen)
                return;
            break;
        }
        case MeldingAfhandeling::JaNeeTerug::Nee:
            break;
        }
    }
    QDialog::reject();
}

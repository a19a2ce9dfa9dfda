#pragma once
// "Bewerken layout rapport": the layout editor. The page shows its bands one below
// the other (page header, column header, group headers, detail, group footers,
// summary, page footer); a band's elements stand where they print. The user adds
// labels, fields, sums, lines, frames and the print moment to the chosen band, drags
// them to their place, drags the lower-right corner to size them, and sets in the
// panel on the right their text, source and field, format, alignment, font size and
// exact position. "Voorbeeld" lays the layout out on the live data of the
// bookkeeping; "Opslaan" writes the layout (an ".rtm" file, or the report database
// for the report generator).
//
// The editor works on a RapportLayout; every change goes into it at once, so what is
// saved is what the screen shows.

#include "platform/report/PaginaModel.h"
#include "platform/report/RapportLayout.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QSplitter;
class QToolBar;
class LayoutElementItem;

// A source the layout may show, with its fields.
struct LayoutBronVelden {
    QString naam;
    QStringList velden;
};

// Which band: its kind and, for a group header or footer, the group's index.
struct LayoutBandSleutel {
    Band::Soort soort = Band::Soort::Detail;
    int groep = -1;
    bool operator==(const LayoutBandSleutel &) const = default;
};

// Makes the page model of a preview; a layout or query the data do not fit, and a
// report that grows too large, are told and logged (the cause named) and answer
// false, as does a run the user stopped.
bool LayoutVoorbeeldMaken(const std::function<PaginaModel()> &maken, PaginaModel &model);

class TFrmLayoutEditor : public QDialog {
    Q_OBJECT
public:
    TFrmLayoutEditor(RapportLayout layout, QList<LayoutBronVelden> bronnen, QWidget *parent = nullptr);
    ~TFrmLayoutEditor() override;

    // The page model of the layout on live data, for "Voorbeeld".
    std::function<PaginaModel(const RapportLayout &layout)> voorbeeld;
    // Shows that page model; tests put their own in.
    std::function<void(const PaginaModel &model, RapportInstellingen &instellingen)> toonVoorbeeld;
    // Stores the layout; true when stored (a failure has been told).
    std::function<bool(const RapportLayout &layout)> opslaan;

    const RapportLayout &layout() const { return m_layout; }
    bool isGewijzigd() const { return m_gewijzigd; }

    // ---- The editing operations behind the screen ----
    void kiesBand(const LayoutBandSleutel &band);
    LayoutBandSleutel gekozenBand() const { return m_band; }
    // Adds an element of the kind to the chosen band at its top-left and selects it;
    // a field or sum is bound to the first field of the layout's own source.
    int voegToe(LayoutElement::Soort soort);
    // The selected element of the chosen band; -1 when none.
    int gekozenElement() const { return m_element; }
    void kiesElement(int index);
    LayoutElement *huidigElement();
    // Changes the selected element (position, size, binding, format...) and shows it.
    void wijzigElement(const std::function<void(LayoutElement &e)> &wijziging);
    void verwijderElement();
    // Adds a group on a field of the layout's own source (inside the others).
    void voegGroepToe(const QString &veld);
    void verwijderGroep(int groep);

    void Voorbeeld();
    bool Opslaan();

    QToolBar *Werkbalk = nullptr;
    QListWidget *ListBanden = nullptr;
    QGraphicsView *Pagina = nullptr;
    // The panel of the selected element.
    QLabel *LabelSoort = nullptr;
    QLineEdit *EditTekst = nullptr;
    QComboBox *ComboBron = nullptr;
    QComboBox *ComboVeld = nullptr;
    QComboBox *ComboFormaat = nullptr;
    QSpinBox *SpinDecimalen = nullptr;
    QCheckBox *CheckLeegBijNul = nullptr;
    QComboBox *ComboUitlijning = nullptr;
    QDoubleSpinBox *SpinPunten = nullptr;
    QCheckBox *CheckVet = nullptr;
    QCheckBox *CheckRekbaar = nullptr;
    QCheckBox *CheckZichtbaar = nullptr;
    QDoubleSpinBox *SpinX = nullptr;
    QDoubleSpinBox *SpinY = nullptr;
    QDoubleSpinBox *SpinBreedte = nullptr;
    QDoubleSpinBox *SpinHoogte = nullptr;
    // The panel of the chosen band and the report.
    QDoubleSpinBox *SpinBandHoogte = nullptr;
    QComboBox *ComboGroepVeld = nullptr;
    QCheckBox *CheckNieuwePagina = nullptr;
    QLineEdit *EditTitel = nullptr;
    QComboBox *ComboOrientatie = nullptr;

    // Called by the page's items when the user clicked or dragged one.
    void elementAangeklikt(const LayoutBandSleutel &band, int index);
    void elementVerplaatst(const LayoutBandSleutel &band, int index, const QRectF &rect);

protected:
    void reject() override;
    // Keeps the window and its panels in the settings store for the next time.
    void done(int resultaat) override;

private:
    QList<LayoutBandSleutel> banden() const;
    QString bandNaam(const LayoutBandSleutel &band) const;
    LayoutBand &band(const LayoutBandSleutel &sleutel);
    double paginaBreedte() const;
    void herbouw();
    void vulBandlijst();
    void toonEigenschappen();
    void eigenschapGewijzigd();
    QStringList veldenVan(const QString &bron) const;
    void gewijzigd();

    RapportLayout m_layout;
    QList<LayoutBronVelden> m_bronnen;
    LayoutBandSleutel m_band;
    int m_element = -1;
    bool m_gewijzigd = false;
    bool m_vullen = false;
    QGraphicsScene *m_scene = nullptr;
    QGroupBox *m_elementPaneel = nullptr;
    QSplitter *m_splitter = nullptr;
};

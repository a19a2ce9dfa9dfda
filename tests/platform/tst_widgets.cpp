// The data-aware edits and the grid, driven by the keyboard as a user would. Whatever
// escapes an event handler reaches the program's own exception handler, as in the program.

#include "app/StandErr.h"
#include "common/Meldingen.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "platform/db/Fouten.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Schema.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBRaster.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/GeheelSpinEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "platform/widgets/VeldDelegate.h"
#include "support/EchteToetsen.h"
#include "support/ProgrammaAfhandeling.h"
#include "support/WerkplekProces.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDataWidgetMapper>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A table model as the table cursors offer it: stored values, Dutch display
// text, edit text in and out under EditRole, converted by the column's kind
// (text that does not convert clears the field).
class TestTabel : public QAbstractTableModel {
public:
    explicit TestTabel(std::vector<KolomDef> kolommen) : m_kolommen(std::move(kolommen)) {}

    void voegToe(QList<QVariant> rij) { m_rijen.append(std::move(rij)); }
    QVariant opgeslagen(int rij, int kolom) const { return m_rijen.at(rij).at(kolom); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rijen.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_kolommen.size());
    }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const KolomDef &kolom = m_kolommen.at(index.column());
        const QVariant &waarde = m_rijen.at(index.row()).at(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return OpslagNaarTekst(kolom, waarde);
        case Qt::EditRole:
            return OpslagNaarBewerkTekst(kolom, waarde);
        case ModelRol::Opslag:
            return waarde;
        case ModelRol::Kolomsoort:
            return int(kolom.soort);
        case ModelRol::Lengte:
            return kolom.lengte;
        case ModelRol::Veldnaam:
            return kolom.naam;
        default:
            return {};
        }
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        const auto opslag = TekstNaarOpslag(m_kolommen.at(index.column()), value.toString());
        m_rijen[index.row()][index.column()] = opslag.value_or(QVariant());
        ++schrijfacties;
        emit dataChanged(index, index);
        return true;
    }

    int schrijfacties = 0;

private:
    std::vector<KolomDef> m_kolommen;
    QList<QList<QVariant>> m_rijen;
};

enum Kolom { Omschrijving, Bedrag, Datum, Betaald, Aantal };

std::unique_ptr<TestTabel> maakTabel()
{
    auto tabel = std::make_unique<TestTabel>(std::vector<KolomDef>{
        kol::tekst(QStringLiteral("Omschrijving"), 30), kol::bedrag(QStringLiteral("Bedrag")),
        kol::datum(QStringLiteral("Datum")), kol::jaNee(QStringLiteral("Betaald")),
        kol::lang(QStringLiteral("Aantal"))});
    tabel->voegToe({QStringLiteral("Huur"), qlonglong(12345600), QStringLiteral("2024-12-31"), qlonglong(0), qlonglong(3)});
    tabel->voegToe({QStringLiteral("Kantoor"), qlonglong(-5000), QVariant(), qlonglong(1), qlonglong(7)});
    return tabel;
}

// Records what widgets hand to the exception handler.
struct Uitzonderingen {
    struct Melding {
        QObject *afzender;
        QString klasse;
    };
    QList<Melding> meldingen;
    UitzonderingAfhandelaar vorige;

    Uitzonderingen()
    {
        vorige = InstalleerUitzonderingAfhandelaar([this](QObject *afzender, const std::exception &fout) {
            const auto *eigen = dynamic_cast<const Exception *>(&fout);
            meldingen.append({afzender, eigen ? eigen->klasse() : QStringLiteral("?")});
        });
    }
    ~Uitzonderingen() { InstalleerUitzonderingAfhandelaar(vorige); }
};

// A shown, active window holding the widgets, so focus moves as with a user.
struct Venster {
    QWidget widget;
    QVBoxLayout *layout = new QVBoxLayout(&widget);

    template <typename W>
    W *voegToe(W *w)
    {
        layout->addWidget(w);
        return w;
    }
    bool toon()
    {
        widget.resize(800, 300);
        widget.show();
        QApplication::setActiveWindow(&widget);
        return QTest::qWaitForWindowActive(&widget);
    }
};

// The open editor of the grid; a closed one may linger until deleted.
template <typename T>
T *editorVan(DBRaster *raster)
{
    for (T *editor : raster->viewport()->findChildren<T *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Leaves the field by `uitweg`: a key ("Tab", "Backtab", "Return", "Escape") or a click on
// `ander` ("klik"); any other way is the form's `vastleggen`, whose answer is returned.
bool verlaat(QWidget *veld, QWidget *ander, const QString &uitweg, const std::function<bool()> &vastleggen)
{
    if (uitweg == u"Tab")
        QTest::keyClick(veld, Qt::Key_Tab);
    else if (uitweg == u"Backtab")
        QTest::keyClick(veld, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (uitweg == u"Return")
        QTest::keyClick(veld, Qt::Key_Return);
    else if (uitweg == u"Escape")
        QTest::keyClick(veld, Qt::Key_Escape);
    else if (uitweg == u"klik")
        QTest::mouseClick(ander, Qt::LeftButton);
    else
        return vastleggen();
    return true;
}

// Types `tekst` over all of an editor's text and ends with Enter.
void typOver(QLineEdit *editor, const QString &tekst)
{
    editor->selectAll();
    QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The test table in a grid in a window; shown, the grid has the focus.
struct RasterVenster {
    std::unique_ptr<TestTabel> tabel = maakTabel();
    Venster venster;
    DBRaster *raster = venster.voegToe(new DBRaster);

    RasterVenster() { raster->setModel(tabel.get()); }
    bool toon()
    {
        if (!venster.toon())
            return false;
        raster->setFocus();
        return true;
    }
    // The editor F2 opens on a cell.
    template <typename T>
    T *bewerk(int rij, int kolom)
    {
        raster->setCurrentIndex(tabel->index(rij, kolom));
        QTest::keyClick(raster, Qt::Key_F2);
        return editorVan<T>(raster);
    }
};

} // namespace

class TstWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void uitzonderingMelden();

    void numEditTypen_data();
    void numEditTypen();
    void numEditAanKolom();

    void datumEditTekst_data();
    void datumEditTekst();
    void datumEditVerlatenMetFouteDatum();
    void datumEditVerlatenMetGoedeDatum();
    void datumEditEscapeHerstelt();
    void datumEditAanKolomSchrijftGeenFouteDatum();
    void datumsControleren();
    void getallenControleren();
    void geheelSpinEdit_data();
    void geheelSpinEdit();
    void veldVerlaten_data();
    void veldVerlaten();

    void knopEdit();

    void rasterToontNederlands();
    void rasterBedragBewerken();
    void rasterEnterGaatDoor();
    void rasterFouteDatumBlijftStaan();
    void rasterJaNeeEnTekst();
    void rasterRijVanEenAndereWerkplek_data();
    void rasterRijVanEenAndereWerkplek();
    void rasterNaEenWeigering_data();
    void rasterNaEenWeigering();
    void rasterOpVerborgenPagina_data();
    void rasterOpVerborgenPagina();
    void rasterNaEenWeigeringOnderX_data();
    void rasterNaEenWeigeringOnderX();
};

void TstWidgets::uitzonderingMelden()
{
    QObject afzender;
    {
        Uitzonderingen uitzonderingen;
        UitvoerenMetAfhandeling(&afzender, [] { throw EDAOError(QStringLiteral("UNIQUE constraint failed")); });
        // The silent abort after a rule's message is dropped.
        UitvoerenMetAfhandeling(&afzender, [] { throw EAbort(QString()); });
        QCOMPARE(uitzonderingen.meldingen.size(), 1);
        QCOMPARE(uitzonderingen.meldingen.at(0).afzender, &afzender);
        QCOMPARE(uitzonderingen.meldingen.at(0).klasse, QStringLiteral("EDAOError"));
    }
    // Without a handler the message is still shown.
    MeldingScript script;
    UitvoerenMetAfhandeling(&afzender, [] { throw EConvertError(QStringLiteral("'x' is geen geldige datum")); });
    QCOMPARE(script.meldingen(), QStringList{QStringLiteral("'x' is geen geldige datum")});
}

void TstWidgets::numEditTypen_data()
{
    // soort: the column the text goes to (bedrag, geheel: a whole-number edit, reeel);
    // voor: the edit's text, all selected, before the typing; geplakt: the text is pasted
    // (Ctrl+V), else typed key by key; tekst: what the edit shows; opgeslagen: what the
    // column stores of it, "geweigerd" when the text is no number it holds; lengte: a
    // length limit, which thousands separators do not count against.
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("voor");
    QTest::addColumn<bool>("geplakt");
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("opgeslagen");
    QTest::addColumn<int>("lengte"); // the edit's length limit; 0: none
    const QString geweigerd = u"geweigerd"_s;
    const auto rij = [](const char *naam, const char *soort, const char *voor, bool geplakt, const char *getypt,
                        const char *tekst, const QString &opgeslagen, int lengte = 0) {
        QTest::newRow(naam) << QString::fromUtf8(soort) << QString::fromUtf8(voor) << geplakt << QString::fromUtf8(getypt)
                            << QString::fromUtf8(tekst) << opgeslagen << lengte;
    };

    rij("point becomes comma", "bedrag", "", false, "12.5", "12,5", "125000");
    rij("comma stays", "bedrag", "", false, "12,5", "12,5", "125000");
    rij("negative", "bedrag", "", false, "-3.75", "-3,75", "-37500");
    rij("a single point is the decimal comma", "bedrag", "", false, "2.500", "2,500", "25000");
    rij("thousands, point and comma", "bedrag", "", false, "1.234,56", "1.234,56", "12345600");
    rij("thousands, zero cents", "bedrag", "", false, "12.500,00", "12.500,00", "125000000");
    rij("thousands, millions", "bedrag", "", false, "1.234.567,89", "1.234.567,89", "12345678900");
    rij("thousands without a comma", "bedrag", "", false, "1.234.567", "1.234.567", "12345670000");
    rij("thousands typed as commas", "bedrag", "", false, "1,234,56", "1.234,56", "12345600");
    rij("thousands over a selected amount", "bedrag", "7,5", false, "1.234,56", "1.234,56", "12345600");
    rij("points not in thousands", "bedrag", "", false, "1.2.3", "1.2.3", geweigerd);
    rij("thousands of two digits", "bedrag", "", false, "12.34,5", "12.34,5", geweigerd);
    rij("a comma after the decimals", "bedrag", "", false, "12,5,", "12.5,", geweigerd);
    rij("a sign after digits", "bedrag", "", false, "1-2", "1-2", geweigerd);
    rij("letters refused", "bedrag", "", false, "a1b2", "12", "120000");
    rij("whole, a point is the decimal comma", "geheel", "", false, "12.500", "12,500", geweigerd);
    rij("whole, decimals", "geheel", "", false, "12,5", "12,5", geweigerd);
    rij("whole, thousands", "geheel", "", false, "12.500.000", "12.500.000", "12500000");
    rij("whole, thousands and zero cents", "geheel", "", false, "12.500,00", "12.500,00", "12500");
    rij("rate, thousands", "reeel", "", false, "1.234,56", "1.234,56", "1234.56");
    rij("rate, a point is the decimal comma", "reeel", "", false, "21.5", "21,5", "21.5");
    rij("pasted, thousands", "bedrag", "", true, "1.234,56", "1.234,56", "12345600");
    rij("pasted, blanks around", "bedrag", "", true, " 12.500,00 ", " 12.500,00 ", "125000000");
    rij("pasted, plain decimals", "bedrag", "", true, "1234.56", "1234.56", "12345600");
    rij("pasted, points not in thousands", "bedrag", "", true, "1.23.456", "1.23.456", geweigerd);
    rij("pasted, whole with decimals", "geheel", "", true, "12,5", "12,5", geweigerd);
    rij("pasted with a currency sign, refused whole", "bedrag", "3", true, "EUR 12", "3", "30000");
    rij("thousands within a length limit", "bedrag", "", false, "1.234.567,89", "1.234.567,89", "12345678900", 10);
    rij("pasted thousands within a length limit", "bedrag", "", true, "1.234.567,89", "1.234.567,89", "12345678900", 10);
    rij("a percentage within its length limit", "reeel", "", false, "1.234,56", "1.234,56", "1234.56", 7);
}

// What a number edit shows of typed keys and pasted text, and what its column stores
// of that: the number as typed, or, when it is no number, a refusal to tell; never
// another number.
void TstWidgets::numEditTypen()
{
    QFETCH(QString, soort);
    QFETCH(QString, voor);
    QFETCH(bool, geplakt);
    QFETCH(QString, getypt);
    QFETCH(QString, tekst);
    QFETCH(QString, opgeslagen);
    QFETCH(int, lengte);
    TQelNumDBEdit edit;
    edit.setAlleenGeheel(soort == u"geheel");
    if (lengte > 0)
        edit.setMaxLength(lengte);
    edit.setText(voor);
    edit.selectAll();
    if (geplakt) {
        QGuiApplication::clipboard()->setText(getypt);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(&edit, getypt);
    }
    QCOMPARE(edit.text(), tekst);

    const KolomDef kolom = soort == u"geheel" ? kol::geheel(u"Aantal"_s)
        : soort == u"reeel"                  ? kol::reeel(u"Percentage"_s)
                                             : kol::bedrag(u"Bedrag"_s);
    const std::optional<QVariant> waarde = TekstNaarOpslag(kolom, edit.text());
    QCOMPARE(waarde ? waarde->toString() : u"geweigerd"_s, opgeslagen);
    // Standalone, the edit judges its text as its column would.
    edit.setLosstaand(true);
    if (soort != u"reeel") {
        QCOMPARE(edit.isGeldig(), waarde.has_value());
        QCOMPARE(edit.bedrag().has_value(), waarde.has_value());
    }
    if (soort == u"bedrag" && waarde)
        QCOMPARE(edit.bedrag()->raw(), waarde->toLongLong());
}

void TstWidgets::numEditAanKolom()
{
    auto tabel = maakTabel();
    TQelNumDBEdit edit;
    QDataWidgetMapper mapper;
    mapper.setModel(tabel.get());
    mapper.addMapping(&edit, Bedrag);
    mapper.toFirst();
    QCOMPARE(edit.text(), QStringLiteral("1234,56"));
    QCOMPARE(edit.bedrag()->raw(), 12345600);

    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("12.5"));
    QVERIFY(mapper.submit());
    QCOMPARE(tabel->opgeslagen(0, Bedrag).toLongLong(), 125000);

    mapper.toNext();
    QCOMPARE(edit.text(), QStringLiteral("-0,50"));
}

void TstWidgets::datumEditTekst_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<bool>("geldig");
    QTest::addColumn<QDate>("datum");

    QTest::newRow("full") << "31-12-2024" << true << QDate(2024, 12, 31);
    QTest::newRow("short year") << "1-2-24" << true << QDate(2024, 2, 1);
    QTest::newRow("empty is no date") << "" << true << QDate();
    QTest::newRow("31 February") << "31-02-2024" << false << QDate();
    QTest::newRow("month 13") << "12-13-2024" << false << QDate();
    QTest::newRow("unfinished") << "31-1" << true << QDate(QDate::currentDate().year(), 1, 31);
    QTest::newRow("letters refused") << "1x-2-2024" << true << QDate(2024, 2, 1);
}

void TstWidgets::datumEditTekst()
{
    QFETCH(QString, getypt);
    QFETCH(bool, geldig);
    QFETCH(QDate, datum);
    DatumEdit edit;
    QTest::keyClicks(&edit, getypt);
    QCOMPARE(edit.isGeldig(), geldig);
    QCOMPARE(edit.datum(), datum);
    QCOMPARE(edit.isLeeg(), getypt.isEmpty());
}

void TstWidgets::datumEditVerlatenMetFouteDatum()
{
    Uitzonderingen uitzonderingen;
    Venster venster;
    auto *datum = venster.voegToe(new DatumEdit);
    auto *volgende = venster.voegToe(new QLineEdit);
    QVERIFY(venster.toon());
    datum->setFocus();
    QTest::keyClicks(datum, QStringLiteral("31-02-2024"));
    QTest::keyClick(datum, Qt::Key_Tab);
    QVERIFY(volgende->hasFocus());
    QCoreApplication::processEvents();

    QCOMPARE(uitzonderingen.meldingen.size(), 1);
    QCOMPARE(uitzonderingen.meldingen.at(0).afzender, datum);
    QCOMPARE(uitzonderingen.meldingen.at(0).klasse, QStringLiteral("EConvertError"));
    QVERIFY(DatumEdit::isDatumEdit(uitzonderingen.meldingen.at(0).afzender));
    QVERIFY(!DatumEdit::isDatumEdit(volgende));
    // The user is taken back to correct the text they typed.
    QCOMPARE(datum->text(), QStringLiteral("31-02-2024"));
    QVERIFY(datum->hasFocus());
    QCOMPARE(datum->selectedText(), QStringLiteral("31-02-2024"));

    // Focus moved by code or a deactivated window does not report.
    volgende->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(uitzonderingen.meldingen.size(), 1);
}

void TstWidgets::datumEditVerlatenMetGoedeDatum()
{
    Uitzonderingen uitzonderingen;
    Venster venster;
    auto *datum = venster.voegToe(new DatumEdit);
    venster.voegToe(new QLineEdit);
    QVERIFY(venster.toon());
    datum->setFocus();
    QTest::keyClicks(datum, QStringLiteral("1-2-24"));
    QTest::keyClick(datum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(uitzonderingen.meldingen.isEmpty());
    QCOMPARE(datum->text(), QStringLiteral("01-02-2024"));

    datum->setFocus();
    datum->clear();
    QTest::keyClick(datum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(uitzonderingen.meldingen.isEmpty());
    QVERIFY(!datum->datum().isValid());
}

void TstWidgets::datumEditEscapeHerstelt()
{
    Uitzonderingen uitzonderingen;
    Venster venster;
    auto *datum = venster.voegToe(new DatumEdit);
    datum->setDatum(QDate(2024, 5, 6));
    QVERIFY(venster.toon());
    datum->setFocus();
    datum->selectAll();
    QTest::keyClicks(datum, QStringLiteral("31-02"));
    QTest::keyClick(datum, Qt::Key_Escape);
    QCOMPARE(datum->text(), QStringLiteral("06-05-2024"));
    QVERIFY(uitzonderingen.meldingen.isEmpty());
}

void TstWidgets::datumEditAanKolomSchrijftGeenFouteDatum()
{
    Uitzonderingen uitzonderingen;
    auto tabel = maakTabel();
    DatumEdit edit;
    QDataWidgetMapper mapper;
    mapper.setModel(tabel.get());
    mapper.addMapping(&edit, Datum);
    mapper.toFirst();
    QCOMPARE(edit.text(), QStringLiteral("31-12-2024"));

    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("31-02-2024"));
    mapper.submit();
    QCOMPARE(tabel->opgeslagen(0, Datum).toString(), QStringLiteral("2024-12-31"));

    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("1-2-24"));
    mapper.submit();
    QCOMPARE(tabel->opgeslagen(0, Datum).toString(), QStringLiteral("2024-02-01"));

    edit.clear();
    mapper.submit();
    QVERIFY(tabel->opgeslagen(0, Datum).isNull());
}

void TstWidgets::datumsControleren()
{
    Uitzonderingen uitzonderingen;
    Venster venster;
    auto *goed = venster.voegToe(new DatumEdit);
    auto *fout = venster.voegToe(new DatumEdit);
    auto *verborgen = venster.voegToe(new DatumEdit);
    QVERIFY(venster.toon());
    goed->setText(QStringLiteral("31-12-2024"));
    verborgen->setText(QStringLiteral("99-99"));
    verborgen->hide();
    QVERIFY(DatumsControleren(&venster.widget));
    QVERIFY(uitzonderingen.meldingen.isEmpty());

    fout->setText(QStringLiteral("30-02-2023"));
    QVERIFY(!DatumsControleren(&venster.widget));
    QCOMPARE(uitzonderingen.meldingen.size(), 1);
    QCOMPARE(uitzonderingen.meldingen.at(0).afzender, fout);
    QVERIFY(fout->hasFocus());
}

// The number edits' counterpart: a standalone edit whose text is no number it can hold is
// told and focused; a bound one is its record's to judge, a hidden one is passed by.
void TstWidgets::getallenControleren()
{
    MeldingScript script;
    Venster venster;
    auto *goed = venster.voegToe(new TQelNumDBEdit);
    auto *gebonden = venster.voegToe(new TQelNumDBEdit);
    auto *verborgen = venster.voegToe(new TQelNumDBEdit);
    auto *alleenLezen = venster.voegToe(new TQelNumDBEdit);
    auto *fout = venster.voegToe(new TQelNumDBEdit);
    auto *geheel = venster.voegToe(new TQelNumDBEdit);
    for (TQelNumDBEdit *e : {goed, verborgen, alleenLezen, fout, geheel})
        e->setLosstaand(true);
    fout->setAccessibleName(u"Aanschafwaarde"_s);
    geheel->setAlleenGeheel(true);
    geheel->setAccessibleName(u"Aantal"_s);
    QVERIFY(venster.toon());
    goed->setText(QStringLiteral("1.234,56"));
    gebonden->setText(QStringLiteral("-"));
    verborgen->setText(QStringLiteral("-"));
    verborgen->hide();
    alleenLezen->setText(QStringLiteral("-"));
    alleenLezen->setReadOnly(true);
    geheel->setText(QStringLiteral("12.500.000"));
    QVERIFY(GetallenControleren(&venster.widget));
    QCOMPARE(script.meldingen(), QStringList());

    // The one message of a standalone number field names it.
    fout->setText(QStringLiteral("99999999999999999999"));
    QVERIFY(!GetallenControleren(&venster.widget));
    QCOMPARE(script.meldingen(), QStringList{u"Het ingevoerde bedrag bij Aanschafwaarde is niet correct"_s});
    QVERIFY(fout->hasFocus());
    QCOMPARE(fout->selectedText(), fout->text());

    script.wis();
    fout->setText(QStringLiteral("12,5"));
    geheel->setText(QStringLiteral("12,5"));
    QVERIFY(!GetallenControleren(&venster.widget));
    QCOMPARE(script.meldingen(), QStringList{u"Het ingevoerde getal bij Aantal is niet correct"_s});
    QVERIFY(geheel->hasFocus());
}

void TstWidgets::geheelSpinEdit_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("uitweg");
    QTest::addColumn<QString>("getoond"); // what the box shows once typed
    QTest::addColumn<int>("waarde");      // its value at the end; -1: told, the text kept
    for (const char *u : {"Tab", "klik", "Return", "controleren"}) {
        const QString uitweg = QString::fromLatin1(u);
        QTest::addRow("nul centen, %s", u) << u"2,00"_s << 0 << 99 << uitweg << u"2,00"_s << 2;
        QTest::addRow("duizendtallen, %s", u) << u"12.500,00"_s << 0 << 99999 << uitweg << u"12.500,00"_s << 12500;
        QTest::addRow("letters geweigerd, %s", u) << u"a1b"_s << 0 << 99 << uitweg << u"1"_s << 1;
        QTest::addRow("decimalen, %s", u) << u"2,5"_s << 0 << 99 << uitweg << u"2,5"_s << -1;
        QTest::addRow("een punt is de decimale komma, %s", u) << u"12.500"_s << 0 << 99999 << uitweg << u"12.500"_s << -1;
        QTest::addRow("buiten het bereik, %s", u) << u"70"_s << 61 << 66 << uitweg << u"70"_s << -1;
    }
}

// A standalone whole-number spin box reads typed text as the number edits do, and a text
// that is no whole number it holds is told, whichever way it is left, and kept to correct:
// no key dropped or text put back so that it reads as another number.
void TstWidgets::geheelSpinEdit()
{
    QFETCH(QString, tekst);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, uitweg);
    QFETCH(QString, getoond);
    QFETCH(int, waarde);
    MeldingScript script;
    Venster venster;
    auto *spin = venster.voegToe(new GeheelSpinEdit);
    auto *ander = venster.voegToe(new QLineEdit);
    spin->setRange(minimum, maximum);
    spin->setValue(minimum + 3);
    spin->setLosstaand(true);
    spin->setAccessibleName(u"Aantal"_s);
    QVERIFY(venster.toon());
    auto *regel = spin->findChild<QLineEdit *>();
    QVERIFY(regel);
    spin->setFocus(Qt::MouseFocusReason);
    spin->selectAll();
    QTest::keyClicks(spin, tekst);
    QCOMPARE(regel->text(), getoond);

    const bool genomen = verlaat(spin, ander, uitweg, [&] { return GetallenControleren(&venster.widget); });
    QTest::qWait(20);

    if (waarde >= 0) {
        QCOMPARE(script.meldingen(), QStringList());
        QVERIFY(genomen);
        QCOMPARE(spin->value(), waarde);
        return;
    }
    QCOMPARE(script.meldingen(), QStringList{u"Het ingevoerde getal bij Aantal is niet correct"_s});
    QCOMPARE(genomen, uitweg != u"controleren");
    QCOMPARE(regel->text(), tekst);
    QCOMPARE(regel->selectedText(), tekst);
    QVERIFY(spin->hasFocus());
}

void TstWidgets::veldVerlaten_data()
{
    // the edit: datum, bedrag, geheel (a number edit), regel (a plain line edit); los: a
    // standalone number edit, bound to nothing
    QTest::addColumn<QString>("soort");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("uitweg");
    QTest::addColumn<QString>("fout");       // the exception told, "melding": the edit's own message; empty when the text is taken
    QTest::addColumn<QString>("opgeslagen"); // what the record holds at the end
    const QStringList uitwegen{u"Tab"_s, u"Backtab"_s, u"Return"_s, u"klik"_s, u"vastleggen"_s};
    for (const QString &u : uitwegen) {
        const QByteArray w = u.toLatin1();
        QTest::addRow("datum cijfers, %s", w.constData()) << "datum" << "14032025" << u << "EConvertError" << "2024-12-31";
        QTest::addRow("datum 31 februari, %s", w.constData()) << "datum" << "31-02-2024" << u << "EConvertError" << "2024-12-31";
        QTest::addRow("bedrag zonder getal, %s", w.constData()) << "bedrag" << "-" << u << "EDBEditError" << "12345600";
        QTest::addRow("bedrag te groot, %s", w.constData())
            << "bedrag" << "99999999999999999999" << u << "EDBEditError" << "12345600";
        QTest::addRow("aantal te groot, %s", w.constData()) << "geheel" << "3000000000" << u << "EDBEditError" << "3";
        QTest::addRow("aantal in tekst, %s", w.constData()) << "regel" << "drie" << u << "EDBEditError" << "3";
        QTest::addRow("goede datum, %s", w.constData()) << "datum" << "1-2-24" << u << "" << "2024-02-01";
        QTest::addRow("goed bedrag, %s", w.constData()) << "bedrag" << "12,5" << u << "" << "125000";
        QTest::addRow("bedrag met duizendtallen, %s", w.constData()) << "bedrag" << "1.234,56" << u << "" << "12345600";
        QTest::addRow("bedrag met punten buiten duizendtallen, %s", w.constData())
            << "bedrag" << "1.23.4" << u << "EDBEditError" << "12345600";
        QTest::addRow("goed aantal, %s", w.constData()) << "regel" << "12" << u << "" << "12";
        // A standalone number edit judges itself; its form's check is GetallenControleren.
        if (u != u"Return") {
            QTest::addRow("los zonder getal, %s", w.constData()) << "los" << "-" << u << "melding" << "3";
            QTest::addRow("los te groot, %s", w.constData()) << "los" << "99999999999999999999" << u << "melding" << "3";
            QTest::addRow("los punten buiten duizendtallen, %s", w.constData()) << "los" << "1.23.4" << u << "melding" << "3";
            QTest::addRow("los goed, %s", w.constData()) << "los" << "12,5" << u << "" << "3";
            QTest::addRow("los met duizendtallen, %s", w.constData()) << "los" << "12.500,00" << u << "" << "3";
        }
    }
    // Escape puts back what the record holds, and tells nothing.
    QTest::newRow("datum, Escape") << "datum" << "31-02-2024" << "Escape" << "" << "2024-12-31";
    QTest::newRow("bedrag, Escape") << "bedrag" << "-" << "Escape" << "" << "12345600";
}

// An edit bound to a field by the mapper's delegate: a text its field refuses (a date
// that is no date, a number that does not convert or lies beyond what the column holds)
// is told once, with the edit as sender, whichever way it is left; the text stays,
// selected, with the focus, and the record keeps what it held. A good text goes in. A
// standalone number edit tells its own text the same way.
void TstWidgets::veldVerlaten()
{
    QFETCH(QString, soort);
    QFETCH(QString, tekst);
    QFETCH(QString, uitweg);
    QFETCH(QString, fout);
    QFETCH(QString, opgeslagen);
    Uitzonderingen uitzonderingen;
    MeldingScript script;
    auto tabel = maakTabel();
    Venster venster;
    QLineEdit *edit = nullptr;
    int kolom = Aantal;
    if (soort == u"datum") {
        edit = new DatumEdit;
        kolom = Datum;
    } else if (soort == u"bedrag") {
        edit = new TQelNumDBEdit;
        kolom = Bedrag;
    } else if (soort == u"geheel" || soort == u"los") {
        auto *getal = new TQelNumDBEdit;
        getal->setAlleenGeheel(soort == u"geheel");
        getal->setLosstaand(soort == u"los");
        edit = getal;
    } else {
        edit = new QLineEdit;
    }
    venster.voegToe(edit);
    auto *ander = venster.voegToe(new QLineEdit);
    QDataWidgetMapper mapper;
    auto *delegate = new VeldDelegate(&mapper);
    mapper.setItemDelegate(delegate);
    mapper.setModel(tabel.get());
    if (soort != u"los")
        mapper.addMapping(edit, kolom);
    mapper.toFirst();
    QVERIFY(venster.toon());
    const QString voor = edit->text();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    QCOMPARE(edit->text(), tekst);

    const bool vastgelegd = verlaat(edit, ander, uitweg, [&] {
        return soort == u"los" ? GetallenControleren(&venster.widget) : delegate->vastleggen(mapper);
    });
    QTest::qWait(20);

    QCOMPARE(tabel->opgeslagen(0, kolom).toString(), opgeslagen);
    if (fout.isEmpty()) {
        QCOMPARE(uitzonderingen.meldingen.size(), 0);
        QCOMPARE(script.meldingen(), QStringList());
        QVERIFY(vastgelegd);
        if (uitweg == u"Escape")
            QCOMPARE(edit->text(), voor);
        return;
    }
    if (fout == u"melding") {
        QCOMPARE(uitzonderingen.meldingen.size(), 0);
        QCOMPARE(script.meldingen(), QStringList{u"Het ingevoerde bedrag is niet correct !"_s});
    } else {
        QCOMPARE(uitzonderingen.meldingen.size(), 1);
        QCOMPARE(uitzonderingen.meldingen[0].klasse, fout);
        QCOMPARE(uitzonderingen.meldingen[0].afzender, edit);
    }
    QCOMPARE(vastgelegd, uitweg != u"vastleggen");
    QCOMPARE(edit->text(), tekst);
    QCOMPARE(edit->selectedText(), tekst);
    QVERIFY(edit->hasFocus());
    QCOMPARE(tabel->schrijfacties, 0);
}

void TstWidgets::knopEdit()
{
    Venster venster;
    auto *edit = venster.voegToe(new KnopEdit);
    // The form's own F4 must not take the key from the edit.
    QAction formulierToets(QStringLiteral("F4 van het formulier"));
    formulierToets.setShortcut(Qt::Key_F4);
    venster.widget.addAction(&formulierToets);
    QSignalSpy formulier(&formulierToets, &QAction::triggered);
    QVERIFY(venster.toon());
    edit->setFocus();
    QSignalSpy geklikt(edit, &KnopEdit::knopGeklikt);

    QTest::keyClicks(edit, QStringLiteral("8000"));
    QCOMPARE(edit->text(), QStringLiteral("8000"));
    QCOMPARE(geklikt.count(), 0);
    QTest::keyClick(edit, Qt::Key_F4);
    QCOMPARE(geklikt.count(), 1);
    QCOMPARE(formulier.count(), 0);

    auto *knop = edit->findChild<QToolButton *>();
    QVERIFY(knop);
    QTest::mouseClick(knop, Qt::LeftButton);
    QCOMPARE(geklikt.count(), 2);

    edit->setKnopToetsen({QKeySequence(Qt::Key_F3)});
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::keyClick(edit, Qt::Key_F3);
    QCOMPARE(geklikt.count(), 3);

    QCOMPARE(formulier.count(), 1);

    edit->setKnopZichtbaar(false);
    QTest::keyClick(edit, Qt::Key_F3);
    QCOMPARE(geklikt.count(), 3);
}

void TstWidgets::rasterToontNederlands()
{
    auto tabel = maakTabel();
    DBRaster raster;
    raster.setModel(tabel.get());
    auto *delegate = qobject_cast<DBRasterDelegate *>(raster.itemDelegate());
    QVERIFY(delegate);

    QStyleOptionViewItem optie;
    delegate->initStyleOption(&optie, tabel->index(0, Bedrag));
    QCOMPARE(optie.text, QStringLiteral("1.234,56"));
    QVERIFY(optie.displayAlignment & Qt::AlignRight);

    optie = QStyleOptionViewItem();
    delegate->initStyleOption(&optie, tabel->index(0, Datum));
    QCOMPARE(optie.text, QStringLiteral("31-12-2024"));
    QVERIFY(!(optie.displayAlignment & Qt::AlignRight));

    optie = QStyleOptionViewItem();
    delegate->initStyleOption(&optie, tabel->index(1, Aantal));
    QCOMPARE(optie.text, QStringLiteral("7"));
    QVERIFY(optie.displayAlignment & Qt::AlignRight);
}

void TstWidgets::rasterBedragBewerken()
{
    RasterVenster r;
    TestTabel *tabel = r.tabel.get();
    DBRaster *raster = r.raster;
    QVERIFY(r.toon());

    auto *editor = r.bewerk<TQelNumDBEdit>(0, Bedrag);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("1234,56"));
    typOver(editor, QStringLiteral("99.95"));

    QCOMPARE(tabel->opgeslagen(0, Bedrag).toLongLong(), 999500);
    QCOMPARE(tabel->index(0, Bedrag).data().toString(), QStringLiteral("99,95"));
    QCOMPARE(raster->currentIndex(), tabel->index(0, Datum));

    // Typing on a cell starts its editor with that key.
    raster->setCurrentIndex(tabel->index(1, Bedrag));
    QTest::keyClick(raster, Qt::Key_7);
    editor = editorVan<TQelNumDBEdit>(raster);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral(".5"));
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(tabel->opgeslagen(1, Bedrag).toLongLong(), 75000);

    // An amount with thousands separators, its first key starting the editor.
    raster->setCurrentIndex(tabel->index(1, Bedrag));
    QTest::keyClick(raster, Qt::Key_1);
    editor = editorVan<TQelNumDBEdit>(raster);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral(".234,56"));
    QCOMPARE(editor->text(), QStringLiteral("1.234,56"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(tabel->opgeslagen(1, Bedrag).toLongLong(), 12345600);
}

void TstWidgets::rasterEnterGaatDoor()
{
    RasterVenster r;
    TestTabel *tabel = r.tabel.get();
    DBRaster *raster = r.raster;
    raster->setColumnHidden(Betaald, true);
    QVERIFY(r.toon());
    QSignalSpy laatste(raster, &DBRaster::naLaatsteCel);

    raster->setCurrentIndex(tabel->index(0, Datum));
    QTest::keyClick(raster, Qt::Key_Return);
    QCOMPARE(raster->currentIndex(), tabel->index(0, Aantal)); // hidden column skipped
    QTest::keyClick(raster, Qt::Key_Return);
    QCOMPARE(raster->currentIndex(), tabel->index(1, Omschrijving));
    raster->setCurrentIndex(tabel->index(1, Aantal));
    QTest::keyClick(raster, Qt::Key_Return);
    QCOMPARE(raster->currentIndex(), tabel->index(1, Aantal));
    QCOMPARE(laatste.count(), 1);
    QCOMPARE(tabel->schrijfacties, 0);

    raster->setEnterNaarVolgendeKolom(false);
    raster->setCurrentIndex(tabel->index(0, Omschrijving));
    QTest::keyClick(raster, Qt::Key_Return);
    QCOMPARE(raster->currentIndex(), tabel->index(0, Omschrijving));
}

void TstWidgets::rasterFouteDatumBlijftStaan()
{
    Uitzonderingen uitzonderingen;
    RasterVenster r;
    TestTabel *tabel = r.tabel.get();
    DBRaster *raster = r.raster;
    QVERIFY(r.toon());

    auto *editor = r.bewerk<DatumEdit>(0, Datum);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("31-12-2024"));
    typOver(editor, QStringLiteral("31-02-2024"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();

    QCOMPARE(uitzonderingen.meldingen.size(), 2);
    QCOMPARE(uitzonderingen.meldingen.at(0).afzender, editor);
    QCOMPARE(uitzonderingen.meldingen.at(0).klasse, QStringLiteral("EConvertError"));
    QVERIFY(raster->isBezigMetBewerken());
    QCOMPARE(editor->text(), QStringLiteral("31-02-2024"));
    QCOMPARE(raster->currentIndex(), tabel->index(0, Datum));
    QCOMPARE(tabel->schrijfacties, 0);

    // A click on another cell does not take the text away either.
    const QRect vak = raster->visualRect(tabel->index(1, Datum));
    QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, vak.center());
    QCoreApplication::processEvents();
    QCOMPARE(raster->currentIndex(), tabel->index(0, Datum));
    QVERIFY(raster->isBezigMetBewerken());
    QCOMPARE(editorVan<DatumEdit>(raster), editor);
    QCOMPARE(editor->text(), QStringLiteral("31-02-2024"));
    QVERIFY(editor->hasFocus());
    QCOMPARE(uitzonderingen.meldingen.size(), 3);
    QCOMPARE(tabel->schrijfacties, 0);

    typOver(editor, QStringLiteral("28-2-24"));
    QCOMPARE(tabel->opgeslagen(0, Datum).toString(), QStringLiteral("2024-02-28"));
    QCOMPARE(raster->currentIndex(), tabel->index(0, Betaald));
}

void TstWidgets::rasterJaNeeEnTekst()
{
    RasterVenster r;
    TestTabel *tabel = r.tabel.get();
    QVERIFY(r.toon());

    auto *vak = r.bewerk<QCheckBox>(0, Betaald);
    QVERIFY(vak);
    QVERIFY(!vak->isChecked());
    QTest::keyClick(vak, Qt::Key_Space);
    QTest::keyClick(vak, Qt::Key_Return);
    QCOMPARE(tabel->opgeslagen(0, Betaald).toLongLong(), 1);
    QCOMPARE(tabel->index(0, Betaald).data().toString(), QStringLiteral("Ja"));

    auto *tekst = r.bewerk<QLineEdit>(0, Omschrijving);
    QVERIFY(tekst);
    QCOMPARE(tekst->maxLength(), 30);
    typOver(tekst, QString(40, u'x'));
    QCOMPARE(tabel->opgeslagen(0, Omschrijving).toString(), QString(30, u'x'));
}

namespace {

// Two rows of a small table, for the grids on a table cursor.
TabelDef PostenDef()
{
    TabelDef def;
    def.naam = QStringLiteral("Posten");
    def.kolommen = {kol::lang(QStringLiteral("Nummer")), kol::tekst(QStringLiteral("Omschrijving"), 30),
                    kol::lang(QStringLiteral("Aantal"))};
    def.volgorde = {QStringLiteral("Nummer")};
    return def;
}

void MaakPosten(Verbinding &db, const QString &pad)
{
    db.open(pad, true);
    db.voerUit(MaakTabelSql(PostenDef()));
    db.voerUit(QStringLiteral("INSERT INTO Posten VALUES (1, 'Huur', 3), (2, 'Kantoor', 7)"));
}

} // namespace

void TstWidgets::rasterRijVanEenAndereWerkplek_data()
{
    QTest::addColumn<QString>("wijziging");
    QTest::addColumn<QStringList>("meldingen");
    QTest::addColumn<QStringList>("opgeslagen");
    QTest::addColumn<QStringList>("getoond");
    QTest::newRow("ongewijzigd") << QString() << QStringList() << QStringList{"1:Zuid:3", "2:Kantoor:7"}
                                 << QStringList{"Zuid", "Kantoor"};
    QTest::newRow("ander veld gewijzigd") << QStringLiteral("UPDATE Posten SET Aantal = 9 WHERE Nummer = 1") << QStringList()
                                          << QStringList{"1:Zuid:9", "2:Kantoor:7"} << QStringList{"Zuid", "Kantoor"};
    QTest::newRow("zelfde veld gewijzigd")
        << QStringLiteral("UPDATE Posten SET Omschrijving = 'Andere huur' WHERE Nummer = 1")
        << QStringList{QStringLiteral("Dit record is intussen door een andere werkplek gewijzigd. De gegevens worden getoond "
                                      "zoals ze nu zijn opgeslagen; voer uw wijziging opnieuw in.")}
        << QStringList{"1:Andere huur:3", "2:Kantoor:7"} << QStringList{"Andere huur", "Kantoor"};
    QTest::newRow("verwijderd") << QStringLiteral("DELETE FROM Posten WHERE Nummer = 1")
                                << QStringList{QStringLiteral("Dit record is intussen door een andere werkplek verwijderd.")}
                                << QStringList{"2:Kantoor:7"} << QStringList{"Kantoor"};
}

// A grid on a table cursor: a cell's editor opened on what the row held, then another
// workstation changed or deleted the row, then the user's text is committed. It goes
// into the row as it now stands, or is not taken and the user is told.
void TstWidgets::rasterRijVanEenAndereWerkplek()
{
    QFETCH(QString, wijziging);
    QFETCH(QStringList, meldingen);
    QFETCH(QStringList, opgeslagen);
    QFETCH(QStringList, getoond);
    QTemporaryDir map;
    const TabelDef def = PostenDef();
    Verbinding db(QStringLiteral("raster"));
    MaakPosten(db, map.filePath(QStringLiteral("r.db")));
    Tabel tabel(def);
    tabel.setVerbinding(QStringLiteral("raster"));
    tabel.autoEdit = true;
    tabel.open();
    MeldingScript script;
    Venster venster;
    DBRaster *raster = venster.voegToe(new DBRaster);
    raster->setModel(&tabel);
    QVERIFY(venster.toon());
    raster->setFocus();
    raster->setCurrentIndex(tabel.index(0, 1));
    QTest::keyClick(raster, Qt::Key_F2);
    QLineEdit *editor = editorVan<QLineEdit>(raster);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Huur"));
    if (!wijziging.isEmpty()) {
        Verbinding ander(QStringLiteral("ander"));
        ander.open(db.bestand());
        ander.voerUit(wijziging);
    }
    typOver(editor, QStringLiteral("Zuid"));
    tabel.post();
    QCoreApplication::processEvents();
    QCOMPARE(script.meldingen(), meldingen);
    QStringList rijen;
    QSqlQuery q = db.voerUit(QStringLiteral("SELECT Nummer, Omschrijving, Aantal FROM Posten ORDER BY Nummer"));
    while (q.next())
        rijen << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    QCOMPARE(rijen, opgeslagen);
    QStringList cellen;
    for (int r = 0; r < raster->model()->rowCount(); ++r)
        cellen << raster->model()->index(r, 1).data().toString();
    QCOMPARE(cellen, getoond);
}

namespace {

// A table whose check refuses the text "fout" by raising, as a rule of the model does,
// and the text "nee" by answering no once it has told the user, as a table cursor does
// when another workstation changed the field.
class GecontroleerdeTabel : public Tabel {
public:
    using Tabel::Tabel;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (value.toString() == u"fout")
            throw EDBEditError(QStringLiteral("Omschrijving mag niet fout zijn"));
        if (value.toString() == u"nee") {
            ToonMelding(QStringLiteral("Omschrijving mag niet nee zijn."));
            return false;
        }
        return Tabel::setData(index, value, role);
    }
};

} // namespace

void TstWidgets::rasterNaEenWeigering_data()
{
    QTest::addColumn<QString>("weigering"); // wacht: another workstation holds the file past the wait; controle; nee
    QTest::addColumn<int>("toets");         // what commits the cell; 0: a click on another row's cell
    QTest::addColumn<QString>("melding");
    QTest::addColumn<bool>("editorBlijft"); // what was typed stays in the editor, to store again
    const QString bezet = QStringLiteral("een andere werkplek is ermee bezig");
    const QString fout = QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC");
    const QString nee = QStringLiteral("Omschrijving mag niet nee zijn.");
    QTest::newRow("wacht geweigerd, Tab") << "wacht" << int(Qt::Key_Tab) << bezet << true;
    QTest::newRow("wacht geweigerd, Enter") << "wacht" << int(Qt::Key_Return) << bezet << true;
    QTest::newRow("wacht geweigerd, andere cel aangeklikt") << "wacht" << 0 << bezet << true;
    QTest::newRow("controle, Enter") << "controle" << int(Qt::Key_Return) << fout << true;
    QTest::newRow("controle, Tab") << "controle" << int(Qt::Key_Tab) << fout << true;
    QTest::newRow("controle, andere cel aangeklikt") << "controle" << 0 << fout << true;
    QTest::newRow("nee, Enter") << "nee" << int(Qt::Key_Return) << nee << false;
    QTest::newRow("nee, Tab") << "nee" << int(Qt::Key_Tab) << nee << false;
    QTest::newRow("nee, andere cel aangeklikt") << "nee" << 0 << nee << false;
    QTest::newRow("wacht geweigerd, pijl omlaag") << "wacht" << int(Qt::Key_Down) << bezet << true;
    QTest::newRow("nee, pijl omlaag") << "nee" << int(Qt::Key_Down) << nee << false;
}

// A commit the model refuses - the read of the row waits for another workstation past
// the wait time, a check of the value raises or answers no - is told once; whether Enter,
// Tab, the arrow down or a click on another cell committed it, the cell stays on the refused field with
// the focus in the grid, and the grid goes on taking edits: committed again, the typed
// value is stored, and so is the next cell's. A refusal by raising leaves the typed value
// in the editor; a no shows the cell as stored.
void TstWidgets::rasterNaEenWeigering()
{
    QFETCH(QString, weigering);
    QFETCH(int, toets);
    QFETCH(QString, melding);
    QFETCH(bool, editorBlijft);
    QTemporaryDir map;
    const TabelDef def = PostenDef();
    Verbinding db(QStringLiteral("raster"));
    MaakPosten(db, map.filePath(QStringLiteral("r.db")));
    db.setWachttijd(300);
    GecontroleerdeTabel tabel(def);
    tabel.setVerbinding(QStringLiteral("raster"));
    tabel.autoEdit = true;
    tabel.open();
    ProgrammaAfhandeling afhandeling;
    MeldingScript script;
    Venster venster;
    DBRaster *raster = venster.voegToe(new DBRaster);
    raster->setModel(&tabel);
    QVERIFY(venster.toon());
    raster->setFocus();
    const QString getypt = weigering == u"wacht" ? QStringLiteral("Zuid") : weigering == u"controle" ? QStringLiteral("fout")
                                                                                                     : QStringLiteral("nee");
    const auto commit = [&](QWidget *editor) {
        if (toets != 0)
            QTest::keyClick(editor, Qt::Key(toets));
        else
            QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, raster->visualRect(tabel.index(1, 1)).center());
    };

    raster->setCurrentIndex(tabel.index(0, 1));
    QTest::keyClick(raster, Qt::Key_F2);
    QLineEdit *editor = editorVan<QLineEdit>(raster);
    QVERIFY(editor);
    std::optional<WerkplekProces> ander;
    if (weigering == u"wacht") {
        ander.emplace(db.bestand(), WerkplekProces::Slot::Exclusief);
        QVERIFY(ander->bezet());
    }
    editor->selectAll();
    QTest::keyClicks(editor, getypt);
    commit(editor);
    QCOMPARE(script.meldingen().size(), 1);
    QVERIFY2(script.meldingen().constFirst().contains(melding), qPrintable(script.meldingen().constFirst()));
    if (ander)
        QVERIFY(ander->wachtTotLos());
    script.wis();
    // What came before the refusal is dropped once the loop has run.
    QTest::qWait(50);

    // The cell stays, the focus in the grid; committed again: stored.
    QCOMPARE(raster->currentIndex(), tabel.index(0, 1));
    QVERIFY(raster->hasFocus() || raster->isAncestorOf(QApplication::focusWidget()));
    editor = editorVan<QLineEdit>(raster);
    QCOMPARE(editor != nullptr, editorBlijft);
    if (editorBlijft) {
        QCOMPARE(editor->text(), getypt);
        QVERIFY(editor->hasFocus());
    } else {
        QCOMPARE(tabel.index(0, 1).data().toString(), u"Huur"_s);
        QTest::keyClick(raster, Qt::Key_F2);
        editor = editorVan<QLineEdit>(raster);
        QVERIFY(editor);
    }
    editor->selectAll();
    QTest::keyClicks(editor, u"Zuid"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    tabel.post();
    // And the next cell too.
    raster->setCurrentIndex(tabel.index(1, 1));
    QTest::keyClick(raster, Qt::Key_F2);
    editor = editorVan<QLineEdit>(raster);
    QVERIFY(editor);
    typOver(editor, u"Noord"_s);
    tabel.post();
    QCOMPARE(script.meldingen(), QStringList());
    QStringList rijen;
    QSqlQuery q = db.voerUit(QStringLiteral("SELECT Nummer, Omschrijving FROM Posten ORDER BY Nummer"));
    while (q.next())
        rijen << QStringLiteral("%1:%2").arg(q.value(0).toString(), q.value(1).toString());
    QCOMPARE(rijen, (QStringList{u"1:Zuid"_s, u"2:Noord"_s}));
    QCOMPARE(afhandeling.gestopt, 0);
}

namespace {

} // namespace

void TstWidgets::rasterOpVerborgenPagina_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<bool>("genomen");
    QTest::newRow("geweigerd") << "fout" << false;
    QTest::newRow("goed") << "Zuid" << true;
}

// A page change takes the focus to the new page while a cell of the grid is being typed:
// nothing is committed or told then. The page's store before the change (editorAfsluiten) takes the text, or tells its
// refusal once and keeps it in the editor; nothing is lost with the hidden editor.
void TstWidgets::rasterOpVerborgenPagina()
{
    QFETCH(QString, getypt);
    QFETCH(bool, genomen);
    QTemporaryDir map;
    Verbinding db(QStringLiteral("raster"));
    MaakPosten(db, map.filePath(QStringLiteral("r.db")));
    GecontroleerdeTabel tabel(PostenDef());
    tabel.setVerbinding(QStringLiteral("raster"));
    tabel.autoEdit = true;
    tabel.open();
    ProgrammaAfhandeling afhandeling;
    MeldingScript script;
    Venster venster;
    auto *paginas = venster.voegToe(new QTabWidget);
    // A page that holds the grid, as a sheet holds it.
    auto *pagina = new QWidget;
    auto *raster = new DBRaster(pagina);
    (new QVBoxLayout(pagina))->addWidget(raster);
    raster->setModel(&tabel);
    paginas->addTab(pagina, QStringLiteral("Raster"));
    paginas->addTab(new QLineEdit, QStringLiteral("Anders"));
    QVERIFY(venster.toon());
    raster->setFocus();
    raster->setCurrentIndex(tabel.index(0, 1));
    QTest::keyClick(raster, Qt::Key_F2);
    QLineEdit *editor = editorVan<QLineEdit>(raster);
    QVERIFY(editor);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, getypt);

    paginas->setCurrentIndex(1);
    QTest::qWait(20);
    QCOMPARE(script.meldingen(), QStringList());
    QVERIFY(raster->isBezigMetBewerken());
    QCOMPARE(editor->text(), getypt);

    // As the page asks before it goes: shown again, then its typing stored.
    paginas->setCurrentIndex(0);
    QCOMPARE(raster->editorAfsluiten(), genomen);
    QCOMPARE(script.meldingen().size(), genomen ? 0 : 1);
    if (genomen) {
        QVERIFY(tabel.post());
        QCOMPARE(db.waarde(QStringLiteral("SELECT Omschrijving FROM Posten WHERE Nummer = 1")).toString(), getypt);
    } else {
        QCOMPARE(editorVan<QLineEdit>(raster), editor);
        QCOMPARE(editor->text(), getypt);
        QCOMPARE(db.waarde(QStringLiteral("SELECT Omschrijving FROM Posten WHERE Nummer = 1")).toString(), u"Huur"_s);
    }
    QCOMPARE(afhandeling.gestopt, 0);
}

void TstWidgets::rasterNaEenWeigeringOnderX_data()
{
    // controle: another workstation changed the field; wacht: it holds the file; verwijderd: it deleted the row
    QTest::addColumn<QString>("weigering");
    QTest::addColumn<QString>("commit");    // Return, Tab, klik (another row's cell) or Return+klik (clicked during the wait)
    QTest::addColumn<int>("kolom");         // the refused field
    QTest::addColumn<QString>("getypt");    // typed at 150 ms a key with a pause of a second at '|'
    QTest::addColumn<QString>("opnieuw");   // typed after the box, then Return
    QTest::addColumn<QString>("opgeslagen");
    for (const char *commit : {"Return", "Tab", "klik"}) {
        QTest::addRow("controle, %s", commit) << "controle" << commit << 1 << "Zuid| west" << "Zes" << "1:Zes:3|2:Kantoor:7";
        QTest::addRow("wacht geweigerd, %s", commit) << "wacht" << commit << 1 << "Zuid| west" << "Zes" << "1:Zes:3|2:Kantoor:7";
    }
    QTest::newRow("controle, Shift+Tab") << "controle" << "shift+Tab" << 1 << "Zuid| west" << "Zes" << "1:Zes:3|2:Kantoor:7";
    QTest::newRow("wacht geweigerd, klik tijdens de wacht") << "wacht" << "Return+klik" << 1 << "Zuid| west" << "Zes"
                                                            << "1:Zes:3|2:Kantoor:7";
    QTest::newRow("controle, laatste kolom, Tab") << "controle" << "Tab" << 2 << "4|2" << "5" << "1:Huur:5|2:Kantoor:7";
    QTest::newRow("wacht geweigerd, laatste kolom, Tab") << "wacht" << "Tab" << 2 << "4|2" << "5" << "1:Huur:5|2:Kantoor:7";
    // Typed for the deleted row: what follows the box reaches no other row.
    for (const char *commit : {"Return", "Tab", "klik"})
        QTest::addRow("verwijderd, %s", commit) << "verwijderd" << commit << 1 << "Zuid| west" << "Zes" << "2:Kantoor:7";
}

// A grid like the main window's, inside a tab widget. The user types into a cell of row 1
// for real, at a bookkeeper's pace, and commits it; the commit is refused with a box (the
// field changed by another workstation meanwhile, or the file held by it past the wait).
// Answered, the box leaves the cell on the refused field with the keyboard focus in the
// grid: what the user types next replaces the cell's value, as a new edit of the cell
// does, and is stored there; the page stays. The refusal is told once.
void TstWidgets::rasterNaEenWeigeringOnderX()
{
    QFETCH(QString, weigering);
    QFETCH(QString, commit);
    QFETCH(int, kolom);
    QFETCH(QString, getypt);
    QFETCH(QString, opnieuw);
    QFETCH(QString, opgeslagen);
    ECHTE_TOETSEN_NODIG();
    QTemporaryDir map;
    Verbinding db(QStringLiteral("raster"));
    MaakPosten(db, map.filePath(QStringLiteral("r.db")));
    db.setWachttijd(400);
    Tabel tabel(PostenDef());
    tabel.setVerbinding(QStringLiteral("raster"));
    tabel.autoEdit = true;
    tabel.open();
    ProgrammaAfhandeling afhandeling;
    QtMeldingAfhandeling dialogen;
    MeldingAfhandeling *vorige = InstalleerMeldingAfhandeling(&dialogen);
    const auto terug = qScopeGuard([vorige] { InstalleerMeldingAfhandeling(vorige); });

    QTabWidget paginas;
    auto *raster = new DBRaster;
    paginas.addTab(raster, QStringLiteral("Invoeren"));
    paginas.addTab(new QWidget, QStringLiteral("Verwerking"));
    raster->setModel(&tabel);
    paginas.setGeometry(40, 40, 600, 300);
    paginas.show();
    paginas.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&paginas));
    raster->setFocus();
    raster->setCurrentIndex(tabel.index(0, kolom));

    std::optional<WerkplekProces> ander;
    if (weigering == u"controle") {
        const QString veld = kolom == 1 ? QStringLiteral("Omschrijving = 'Collega 1'") : QStringLiteral("Aantal = 9");
        QVERIFY(WerkplekProces::wijzigt(db.bestand(), QStringList{QStringLiteral("UPDATE Posten SET %1 WHERE Nummer = 1").arg(veld)}));
    } else if (weigering == u"verwijderd") {
        QVERIFY(WerkplekProces::wijzigt(db.bestand(), QStringList{QStringLiteral("DELETE FROM Posten WHERE Nummer = 1")}));
    }

    // Each box as the user meets it: Return once the keys have paused; the other
    // workstation lets go meanwhile.
    EchteToetsen toetsen;
    BoxBeantwoorder boxen(toetsen, [&] {
        if (ander)
            ander->loslaten();
    });
    QVERIFY(TypMetPauzes(toetsen, getypt));
    if (weigering == u"wacht") {
        ander.emplace(db.bestand(), WerkplekProces::Slot::Exclusief);
        QVERIFY(ander->bezet());
    }
    const QPoint andereCel = raster->visualRect(tabel.index(1, kolom)).center();
    if (commit == u"klik")
        QVERIFY(EchteKlik(raster->viewport(), andereCel));
    else if (commit == u"Return+klik")
        QVERIFY(EchteKlik(raster->viewport(), andereCel, {u"key"_s, u"Return"_s, u"sleep"_s, u"0.2"_s}));
    else
        toetsen.druk({commit});
    QVERIFY(QTest::qWaitFor([&] { return boxen.klaar(); }, 20000));
    QTest::qWait(PauzeMs + 500);
    QVERIFY(!QApplication::activeModalWidget());
    if (ander)
        QVERIFY(ander->wachtTotLos());
    QVERIFY(VensterWeerActief(&paginas));
    const bool focusInRaster = raster->hasFocus() || raster->isAncestorOf(QApplication::focusWidget());
    const QString focusNaBox = QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "geen";
    const QModelIndex celNaBox = raster->currentIndex();
    const bool inBewerkingNaBox = raster->isBezigMetBewerken();

    toetsen.typ(opnieuw, 150);
    QVERIFY(toetsen.wachtTotKlaar());
    toetsen.druk({QStringLiteral("Return")});
    QVERIFY(toetsen.wachtTotKlaar());
    QTest::qWait(300);
    if (tabel.isBewerkend())
        afhandeling.voerUit([&] { tabel.post(); });

    QStringList rijen;
    QSqlQuery q = db.voerUit(QStringLiteral("SELECT Nummer, Omschrijving, Aantal FROM Posten ORDER BY Nummer"));
    while (q.next())
        rijen << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    QCOMPARE(boxen.teksten.size(), 1);
    QVERIFY2(focusInRaster, qPrintable(focusNaBox));
    QCOMPARE(celNaBox, tabel.index(0, kolom));
    // After a refused commit what was typed may stay in the editor to store again; after a
    // delete no cell of the row the cursor moved to is in edit.
    if (weigering == u"verwijderd")
        QVERIFY(!inBewerkingNaBox);
    QCOMPARE(paginas.currentIndex(), 0);
    QCOMPARE(rijen.join(u'|'), opgeslagen);
    QCOMPARE(afhandeling.gestopt, 0);
}

NORVEK_PROGRAMMA_TEST_MAIN(TstWidgets)
#include "tst_widgets.moc"

/*
 * Widget tests for ZetInvoerStatus and InvoerAlleenLezen. Setting an input widget read-only must
 * make it refuse keys and mouse clicks, and for the text, date and combo widgets it must paint the
 * Base role with the palette's Button colour; setting it back must undo both. The widgets are
 * never shown: QTest sends key and mouse events straight to them. A check box must keep its
 * colours, and a push button or null pointer must be left alone.
 */
#include "common/ui/ZetInvoerStatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

class TstZetInvoerStatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kleurEnAlleenLezen_data();
    void kleurEnAlleenLezen();
    void regelTyptNietAlsAlleenLezen();
    void keuzeLijstNeemtGeenInvoer();
    void vinkjeNeemtGeenInvoer();
    void andereWidgetBlijftOngemoeid();
};

namespace {

// Builds the widget named in a row of kleurEnAlleenLezen_data. Any other name falls through to a
// QComboBox, which is how the "combobox" row is served.
QWidget *maak(const QString &soort)
{
    if (soort == u"lineedit")
        return new QLineEdit;
    if (soort == u"plaintext")
        return new QPlainTextEdit;
    if (soort == u"textedit")
        return new QTextEdit;
    if (soort == u"dateedit")
        return new QDateEdit(QDate(2024, 1, 1));
    return new QComboBox;
}

} // namespace

void TstZetInvoerStatus::kleurEnAlleenLezen_data()
{
    QTest::addColumn<QString>("soort");
    for (const char *s : {"lineedit", "plaintext", "textedit", "dateedit", "combobox"})
        QTest::newRow(s) << QString::fromLatin1(s);
}

void TstZetInvoerStatus::kleurEnAlleenLezen()
{
    QFETCH(QString, soort);
    std::unique_ptr<QWidget> w(maak(soort));
    const QPalette standaard = QApplication::palette(w.get());
    // The colour checks below only prove something if Base and Button differ in the default
    // palette.
    QVERIFY(standaard.color(QPalette::Base) != standaard.color(QPalette::Button));

    ZetInvoerStatus(w.get(), false);
    QVERIFY(InvoerAlleenLezen(w.get()));
    // Read-only shows as the Button colour in the Base role, and switching back restores the
    // default Base.
    QCOMPARE(w->palette().color(QPalette::Base), standaard.color(QPalette::Button));

    ZetInvoerStatus(w.get(), true);
    QVERIFY(!InvoerAlleenLezen(w.get()));
    QCOMPARE(w->palette().color(QPalette::Base), standaard.color(QPalette::Base));
}

void TstZetInvoerStatus::regelTyptNietAlsAlleenLezen()
{
    QLineEdit e;
    ZetInvoerStatus(&e, false);
    QTest::keyClicks(&e, QStringLiteral("abc"));
    QCOMPARE(e.text(), QString());
    ZetInvoerStatus(&e, true);
    QTest::keyClicks(&e, QStringLiteral("abc"));
    QCOMPARE(e.text(), QStringLiteral("abc"));
}

void TstZetInvoerStatus::keuzeLijstNeemtGeenInvoer()
{
    QComboBox c;
    c.addItems({QStringLiteral("een"), QStringLiteral("twee"), QStringLiteral("drie")});
    ZetInvoerStatus(&c, false);
    // Key_Down would move to the next item, but while read-only the index stays 0.
    QTest::keyClick(&c, Qt::Key_Down);
    QCOMPARE(c.currentIndex(), 0);
    ZetInvoerStatus(&c, true);
    QTest::keyClick(&c, Qt::Key_Down);
    QCOMPARE(c.currentIndex(), 1);

    // An editable combo also refuses typing in its own edit.
    QComboBox bewerkbaar;
    bewerkbaar.setEditable(true);
    ZetInvoerStatus(&bewerkbaar, false);
    QVERIFY(bewerkbaar.lineEdit()->isReadOnly());
    ZetInvoerStatus(&bewerkbaar, true);
    QVERIFY(!bewerkbaar.lineEdit()->isReadOnly());
}

void TstZetInvoerStatus::vinkjeNeemtGeenInvoer()
{
    QCheckBox v(QStringLiteral("Vervallen"));
    v.resize(120, 30);
    const QColor voor = v.palette().color(QPalette::Base);
    ZetInvoerStatus(&v, false);
    QVERIFY(InvoerAlleenLezen(&v));
    // Both a mouse click on the box and the space key must be ignored while read-only.
    QTest::mouseClick(&v, Qt::LeftButton, {}, QPoint(8, 15));
    QTest::keyClick(&v, Qt::Key_Space);
    QVERIFY(!v.isChecked());
    // The check box keeps its Base colour: only its input is blocked.
    QCOMPARE(v.palette().color(QPalette::Base), voor);
    ZetInvoerStatus(&v, true);
    QTest::keyClick(&v, Qt::Key_Space);
    QVERIFY(v.isChecked());
}

void TstZetInvoerStatus::andereWidgetBlijftOngemoeid()
{
    QPushButton knop;
    const QPalette voor = knop.palette();
    ZetInvoerStatus(&knop, false);
    QVERIFY(knop.isEnabled());
    // A widget of an unhandled kind is neither disabled nor recoloured.
    QCOMPARE(knop.palette(), voor);
    // A null widget must be accepted without crashing.
    ZetInvoerStatus(nullptr, false);
}

QTEST_MAIN(TstZetInvoerStatus)
#include "tst_zetinvoerstatus.moc"

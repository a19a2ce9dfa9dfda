// The message boxes and the Ja/Nee question as the user answers them with the
// keyboard. Each modal dialog is driven from a timer that waits for it to show.

#include "common/StandFnk.h"
#include "common/ui/FrmDialoog.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "support/ModaalBestuurder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// A message box answered by a key closes at once: one still open after a second
// (100 ticks of the driver) has not taken the answer.
const int geduld = 100;

// The key goes where a user's key goes: to the widget with the focus.
std::function<void(QWidget *)> toets(Qt::Key key)
{
    return [key](QWidget *modaal) {
        QWidget *doel = modaal->focusWidget() ? modaal->focusWidget() : modaal;
        QTest::keyClick(doel, key);
    };
}

} // namespace

class TstQtMeldingen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void jaNee_data();
    void jaNee();
    void jaNeeSluitknop_data();
    void jaNeeSluitknop();
    void dialoogOpzet();
    void okAnnuleren_data();
    void okAnnuleren();
    void melding_data();
    void melding();

private:
    QtMeldingAfhandeling m_afhandeling;
    MeldingAfhandeling *m_vorige = nullptr;
};

void TstQtMeldingen::init()
{
    m_vorige = InstalleerMeldingAfhandeling(&m_afhandeling);
}

void TstQtMeldingen::cleanup()
{
    InstalleerMeldingAfhandeling(m_vorige);
}

void TstQtMeldingen::jaNee_data()
{
    QTest::addColumn<bool>("standaardNee");
    QTest::addColumn<int>("toets");
    QTest::addColumn<bool>("antwoord");

    QTest::newRow("Enter answers yes") << false << int(Qt::Key_Return) << true;
    QTest::newRow("Enter with default Nee answers no") << true << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter with default Nee answers no") << true << int(Qt::Key_Enter) << false;
    QTest::newRow("Escape answers no") << false << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape with default Nee answers no") << true << int(Qt::Key_Escape) << false;
    QTest::newRow("Space on the focused Nee answers no") << true << int(Qt::Key_Space) << false;
    QTest::newRow("Space on the focused Ja answers yes") << false << int(Qt::Key_Space) << true;
}

void TstQtMeldingen::jaNee()
{
    QFETCH(bool, standaardNee);
    QFETCH(int, toets);
    QFETCH(bool, antwoord);
    ModaalBestuurder bestuurder(::toets(Qt::Key(toets)), geduld);
    const QString vraag = QStringLiteral("Heeft u een back-up gemaakt ?");
    const bool ja = standaardNee ? VraagJaNeeStandaardNee(vraag) : VraagJaNee(vraag);
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!bestuurder.bleefOpen);
    QCOMPARE(ja, antwoord);
    QCOMPARE(bestuurder.titel, QStringLiteral("Informatie"));
    QCOMPARE(bestuurder.tekst, vraag);
}

void TstQtMeldingen::jaNeeSluitknop_data()
{
    QTest::addColumn<bool>("standaardNee");
    QTest::newRow("default Ja") << false;
    QTest::newRow("default Nee") << true;
}

void TstQtMeldingen::jaNeeSluitknop()
{
    QFETCH(bool, standaardNee);
    ModaalBestuurder bestuurder([](QWidget *modaal) { modaal->close(); }, geduld);
    QVERIFY(!m_afhandeling.vraagJaNee(QStringLiteral("Doorgaan ?"), standaardNee));
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!bestuurder.bleefOpen);
}

void TstQtMeldingen::dialoogOpzet()
{
    TFrmDialoog vraag;
    vraag.LabelMelding->setText(QStringLiteral("Bestand <a&b>.csv overschrijven ?"));
    QCOMPARE(vraag.windowTitle(), QStringLiteral("Informatie"));
    QCOMPARE(vraag.ButtonJa->text(), QStringLiteral("&Ja"));
    QCOMPARE(vraag.ButtonNee->text(), QStringLiteral("&Nee"));
    QVERIFY(vraag.ButtonJa->isDefault());
    QVERIFY(!vraag.ImageInformatie->pixmap().isNull());
    QCOMPARE(vraag.findChild<QLabel *>(QStringLiteral("LabelMelding")), vraag.LabelMelding);

    vraag.StandaardNee();
    QVERIFY(vraag.ButtonNee->isDefault());
    QVERIFY(!vraag.ButtonJa->isDefault());
    vraag.show();
    QApplication::setActiveWindow(&vraag);
    QVERIFY(QTest::qWaitForWindowActive(&vraag));
    QCOMPARE(vraag.focusWidget(), vraag.ButtonNee);
    // Alt+J still answers yes.
    QTest::keyClick(vraag.focusWidget(), Qt::Key_J, Qt::AltModifier);
    QTRY_COMPARE(vraag.result(), int(QDialog::Accepted));
}

void TstQtMeldingen::okAnnuleren_data()
{
    QTest::addColumn<int>("toets");
    QTest::addColumn<bool>("antwoord");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << false;
}

void TstQtMeldingen::okAnnuleren()
{
    QFETCH(int, toets);
    QFETCH(bool, antwoord);
    QMessageBox::Icon icoon = QMessageBox::NoIcon;
    QStringList knoppen;
    ModaalBestuurder bestuurder([&](QWidget *modaal) {
        auto *box = qobject_cast<QMessageBox *>(modaal);
        if (box) {
            icoon = box->icon();
            for (QAbstractButton *knop : box->buttons())
                knoppen << knop->text();
        }
        ::toets(Qt::Key(toets))(modaal);
    }, geduld);
    QCOMPARE(VraagOkAnnuleren(QStringLiteral("Bestand overschrijven ?")), antwoord);
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!bestuurder.bleefOpen);
    QCOMPARE(icoon, QMessageBox::Information);
    knoppen.sort();
    QCOMPARE(knoppen, (QStringList{QStringLiteral("Annuleren"), QStringLiteral("OK")}));
}

void TstQtMeldingen::melding_data()
{
    QTest::addColumn<bool>("fout");
    QTest::addColumn<int>("icoon");
    QTest::newRow("information") << false << int(QMessageBox::Information);
    QTest::newRow("error") << true << int(QMessageBox::Critical);
}

void TstQtMeldingen::melding()
{
    QFETCH(bool, fout);
    QFETCH(int, icoon);
    int getoond = -1;
    int aantalKnoppen = 0;
    Qt::TextFormat opmaak = Qt::AutoText;
    ModaalBestuurder bestuurder([&](QWidget *modaal) {
        if (auto *box = qobject_cast<QMessageBox *>(modaal)) {
            getoond = int(box->icon());
            aantalKnoppen = int(box->buttons().size());
            opmaak = box->textFormat();
        }
        toets(Qt::Key_Return)(modaal);
    }, geduld);
    // A database message may hold markup-like text; it is shown as it stands.
    const QString tekst = QStringLiteral("De database geeft de volgende foutmelding: (<b>EDAOError</b>)");
    if (fout)
        ToonFoutmelding(tekst);
    else
        ToonMelding(tekst);
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!bestuurder.bleefOpen);
    QCOMPARE(bestuurder.tekst, tekst);
    QCOMPARE(getoond, icoon);
    QCOMPARE(aantalKnoppen, 1);
    QCOMPARE(opmaak, Qt::PlainText);
}

QTEST_MAIN(TstQtMeldingen)
#include "tst_qtmeldingen.moc"

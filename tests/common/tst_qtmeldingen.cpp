// The message boxes and the Ja/Nee question as the user answers them with the
// keyboard. Each modal dialog is driven from a timer that waits for it to show. A box
// that appears while the user types is answered by no key of that typing: real keys
// under X (xdotool).

#include "common/StandFnk.h"
#include "common/ui/FrmDialoog.h"
#include "common/ui/QtMeldingAfhandeling.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DatumEdit.h"
#include "support/EchteToetsen.h"
#include "support/ModaalBestuurder.h"
#include "support/ProgrammaAfhandeling.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <optional>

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
    void jaNeeTerug_data();
    void jaNeeTerug();
    void dialoogOpzet();
    void okAnnuleren_data();
    void okAnnuleren();
    void melding_data();
    void melding();
    void toetsenVoorDeBoxOnderX_data();
    void toetsenVoorDeBoxOnderX();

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
    // A space answers only a question the user did not type into: the keys of the row
    // before have paused.
    if (toets == Qt::Key_Space)
        QTest::qWait(PauzeMs);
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

// "Wilt u de wijzigingen opslaan ?": Escape and the close button go back to the work.
void TstQtMeldingen::jaNeeTerug_data()
{
    using A = MeldingAfhandeling::JaNeeTerug;
    QTest::addColumn<int>("manier");
    QTest::addColumn<int>("antwoord");

    QTest::newRow("Enter: Ja") << 0 << int(A::Ja);
    QTest::newRow("Escape: terug") << 1 << int(A::Terug);
    QTest::newRow("close button: terug") << 2 << int(A::Terug);
    QTest::newRow("Nee clicked: Nee") << 3 << int(A::Nee);
}

void TstQtMeldingen::jaNeeTerug()
{
    QFETCH(int, manier);
    QFETCH(int, antwoord);
    ModaalBestuurder bestuurder(
        [manier](QWidget *modaal) {
            switch (manier) {
            case 0:
                toets(Qt::Key_Return)(modaal);
                break;
            case 1:
                toets(Qt::Key_Escape)(modaal);
                break;
            case 2:
                modaal->close();
                break;
            default:
                QTest::mouseClick(static_cast<TFrmDialoog *>(modaal)->ButtonNee, Qt::LeftButton);
            }
        },
        geduld);
    const auto gegeven = VraagJaNeeTerug(QStringLiteral("De layout is gewijzigd. Wilt u de wijzigingen opslaan ?"));
    QVERIFY(bestuurder.gedaan);
    QVERIFY(!bestuurder.bleefOpen);
    QCOMPARE(int(gegeven), antwoord);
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
            knoppen.clear();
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

void TstQtMeldingen::toetsenVoorDeBoxOnderX_data()
{
    QTest::addColumn<QString>("bron");     // what the keys do that brings the box
    QTest::addColumn<QString>("box");      // melding, fout, jaNee, okAnnuleren
    QTest::addColumn<QStringList>("typen"); // xdotool's keys, 150 ms apart; "pauze": a second
    QTest::addColumn<bool>("muis");        // answered by a click at once, else by the keys of antwoord
    QTest::addColumn<QStringList>("antwoord"); // pressed one by one once the keys paused; the last closes the box
    QTest::addColumn<bool>("ja");          // the answer of a question
    const QStringList kerkweg{"K", "e", "r", "k", "w", "e", "g", "space", "5", "2"};
    const QStringList enter{"Return"};
    QTest::newRow("eerste toets, melding") << "toets" << "melding" << kerkweg << false << enter << true;
    QTest::newRow("eerste toets, fout") << "toets" << "fout" << kerkweg << false << enter << true;
    QTest::newRow("eerste toets, Ja/Nee") << "toets" << "jaNee" << kerkweg << false << enter << true;
    QTest::newRow("eerste toets, OK/Annuleren") << "toets" << "okAnnuleren" << kerkweg << false << enter << true;
    QTest::newRow("eerste toets, met de muis") << "toets" << "melding" << kerkweg << true << enter << true;
    QTest::newRow("Return") << "return" << "jaNee" << QStringList{"a", "b", "Return", "space", "c", "Return", "d"} << false
                            << enter << true;
    QTest::newRow("keuzelijst") << "keuzelijst" << "melding" << QStringList{"Down", "space", "Return", "Down", "x"} << false
                                << enter << true;
    QTest::newRow("datumveld") << "datumveld" << "fout" << QStringList{"3", "1", "0", "2", "2", "4", "Tab", "5", "space", "2"}
                               << false << enter << true;
    // A bookkeeper pauses between words: the rest of the typing answers nothing.
    const QStringList pauze{"K", "e", "r", "k", "w", "e", "g", "pauze", "space", "5", "2"};
    QTest::newRow("pauze in het typen, melding") << "toets" << "melding" << pauze << false << enter << true;
    QTest::newRow("pauze in het typen, fout") << "toets" << "fout" << pauze << false << enter << true;
    QTest::newRow("pauze in het typen, Ja/Nee") << "toets" << "jaNee" << pauze << false << enter << true;
    QTest::newRow("pauze in het typen, OK/Annuleren") << "toets" << "okAnnuleren" << pauze << false << enter << true;
    QTest::newRow("pauze in het typen, met de muis") << "toets" << "jaNee" << pauze << true << enter << true;
    QTest::newRow("Return in het typen na een pauze")
        << "toets" << "okAnnuleren" << QStringList{"K", "pauze", "e", "Return", "r", "k"} << false << enter << true;
    QTest::newRow("pauze in het typen, Escape, Ja/Nee") << "toets" << "jaNee" << pauze << false << QStringList{"Escape"} << false;
    QTest::newRow("pauze in het typen, Escape, OK/Annuleren")
        << "toets" << "okAnnuleren" << pauze << false << QStringList{"Escape"} << false;
    // Once the keys paused, only Return and Escape answer: not a space on the focused
    // button, a letter, Alt with a button's letter, nor Tab moving to the other button.
    QTest::newRow("spatie na de pauze, Ja/Nee") << "toets" << "jaNee" << kerkweg << false << QStringList{"space", "Escape"} << false;
    QTest::newRow("spatie na de pauze, melding") << "toets" << "melding" << kerkweg << false << QStringList{"space", "Return"} << true;
    QTest::newRow("Alt+N na de pauze, Ja/Nee") << "toets" << "jaNee" << kerkweg << false << QStringList{"alt+n", "Return"} << true;
    QTest::newRow("Tab na de pauze, Ja/Nee") << "toets" << "jaNee" << kerkweg << false << QStringList{"Tab", "Return"} << true;
}

// A box appears on a key of the user's typing, which goes on at 150 ms a key, for real:
// xdotool under X. No key of that typing answers the box or reaches a field, also not
// after a pause in it; once the keys have paused for half a second Return or Escape
// answers it, and a click does at once. No other key answers it.
void TstQtMeldingen::toetsenVoorDeBoxOnderX()
{
    QFETCH(QString, bron);
    QFETCH(QString, box);
    QFETCH(QStringList, typen);
    QFETCH(bool, muis);
    QFETCH(QStringList, antwoord);
    QFETCH(bool, ja);
    ECHTE_TOETSEN_NODIG();
    ProgrammaAfhandeling afhandeling;
    QWidget venster;
    auto *veld = new QLineEdit(&venster);
    auto *keuze = new QComboBox(&venster);
    keuze->addItems({QStringLiteral("Kas"), QStringLiteral("Bank"), QStringLiteral("Memoriaal"), QStringLiteral("Verkoop")});
    auto *datum = new DatumEdit(&venster);
    auto *volgend = new QLineEdit(&venster);
    auto *indeling = new QVBoxLayout(&venster);
    for (QWidget *w : std::initializer_list<QWidget *>{veld, keuze, datum, volgend})
        indeling->addWidget(w);
    venster.setGeometry(40, 40, 300, 200);

    // What the box answered, and what the widgets showed when it appeared.
    int boxen = 0;
    std::optional<bool> beantwoordMet;
    QStringList getoond;
    const auto stand = [&] {
        return QStringList{veld->text(), keuze->currentText(), datum->text(), volgend->text()};
    };
    const auto toonBox = [&] {
        if (boxen++ > 0)
            return;
        getoond = stand();
        const QString tekst = QStringLiteral("Relatie 104 is intussen door een andere werkplek gewijzigd.");
        if (box == u"melding")
            ToonMelding(tekst);
        else if (box == u"fout")
            ToonFoutmelding(tekst);
        else if (box == u"jaNee")
            beantwoordMet = VraagJaNee(tekst);
        else
            beantwoordMet = VraagOkAnnuleren(tekst);
    };
    if (bron == u"toets")
        connect(veld, &QLineEdit::textEdited, &venster, toonBox);
    else if (bron == u"return")
        connect(veld, &QLineEdit::returnPressed, &venster, toonBox);
    else if (bron == u"keuzelijst")
        connect(keuze, &QComboBox::activated, &venster, toonBox);
    // The date field's box is the program's: the wrong date left by Tab.

    venster.show();
    venster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&venster));
    QWidget *begin = bron == u"keuzelijst" ? static_cast<QWidget *>(keuze) : bron == u"datumveld" ? datum : veld;
    begin->setFocus();

    EchteToetsen toetsen;
    QPointer<QWidget> open;      // the box, while it shows
    bool gezien = false;
    bool openNaTypen = false;    // still open once the typing was over
    QStringList naTypen;         // what the widgets showed then
    QElapsedTimer sindsTypen;
    bool beantwoord = false;
    qsizetype gedrukt = 0;       // keys of the answer pressed
    QTimer kijk;
    kijk.setInterval(10);
    connect(&kijk, &QTimer::timeout, &venster, [&] {
        if (QWidget *modaal = QApplication::activeModalWidget(); modaal && !gezien) {
            open = modaal;
            gezien = true;
            if (bron == u"datumveld")
                getoond = stand();
        }
        if (!open || toetsen.bezig() || beantwoord)
            return;
        if (!sindsTypen.isValid()) {
            sindsTypen.start();
            if (gedrukt == 0) {
                openNaTypen = open->isVisible();
                naTypen = stand();
            }
        }
        if (muis) {
            beantwoord = true;
            auto *knop = qobject_cast<QPushButton *>(open->focusWidget());
            QTest::mouseClick(knop ? static_cast<QWidget *>(knop) : open.data(), Qt::LeftButton);
        } else if (sindsTypen.elapsed() > PauzeMs + 300) {
            sindsTypen.invalidate();
            toetsen.druk({antwoord.at(gedrukt++)});
            beantwoord = gedrukt == antwoord.size();
        }
    });
    kijk.start();
    // A pause of a second: xdotool sleeps, and presses the rest.
    QStringList xdotool;
    for (const QString &t : std::as_const(typen)) {
        if (t == u"pauze")
            xdotool << QStringLiteral("sleep") << QStringLiteral("1") << QStringLiteral("key") << QStringLiteral("--delay")
                    << QStringLiteral("150");
        else
            xdotool << t;
    }
    toetsen.druk(xdotool, 150);
    QVERIFY(QTest::qWaitFor([&] { return gezien && !toetsen.bezig() && !open && !QApplication::activeModalWidget(); }, 20000));
    QTest::qWait(50);
    QVERIFY2(gezien, "geen box");
    QVERIFY2(openNaTypen, "de box was al beantwoord door een vooruitgetypte toets");
    QVERIFY2(muis || gedrukt == antwoord.size(),
             qPrintable(QStringLiteral("de box was al beantwoord door ") + antwoord.value(gedrukt - 1)));
    QCOMPARE(naTypen, getoond);
    QCOMPARE(stand(), getoond);
    // Return takes the default answer, as the click on the focused default button does;
    // Escape the other.
    if (box == u"jaNee" || box == u"okAnnuleren")
        QCOMPARE(beantwoordMet, std::optional<bool>(ja));
    QCOMPARE(afhandeling.gestopt, 0);
}

QTEST_MAIN(TstQtMeldingen)
#include "tst_qtmeldingen.moc"

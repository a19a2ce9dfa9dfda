// The exception handler: what each kind of exception shows and logs, whether the
// program goes on, the rollback of an open journal batch, a failing log, and
// exceptions escaping event handlers and widgets. Stopping goes through a fake
// quit so the test process survives.

#include "app/StandErr.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/meldingen/Foutvertaling.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "support/TestBoekhouding.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

#include <stdexcept>

namespace {

// DatumConvert and AnderConvert throw the same EConvertError; they differ only in the sender
// soorten passes, a date edit or a plain line edit.
enum class Soort { Dao, Edit, DatumConvert, AnderConvert, Help, InOut, Std, Abort };

// A key that exists, as SQLite reports it and the translation tells it.
Foutvertaling dubbeleSleutel()
{
    return VertaalSqliteFout(2067, QStringLiteral("UNIQUE constraint failed: Kostensoorten.Nummer"),
                             Onderwerp::boekhouding(QStringLiteral("/data/Bakkerij.mdb")));
}

// A text as the action log keeps it, in rows of 80.
QStringList rijen(const QString &tekst)
{
    // Splits into pieces of 80: a 170-character text gives rows of 80, 80 and 10, and an empty
    // text gives no rows.
    QStringList uit;
    for (qsizetype i = 0; i < tekst.size(); i += 80)
        uit << tekst.mid(i, 80);
    return uit;
}

void gooi(Soort soort)
{
    switch (soort) {
    case Soort::Dao: throw EDAOError(dubbeleSleutel());
    case Soort::Edit: throw EDBEditError(QStringLiteral("veld"));
    case Soort::DatumConvert:
    case Soort::AnderConvert: throw EConvertError(QStringLiteral("'31-02-2024' is geen datum"));
    case Soort::Help: throw EHelpSystemException(QStringLiteral("geen help"));
    case Soort::InOut: throw EInOutError(QStringLiteral("Bestand /x/y.csv kan niet geschreven worden"));
    case Soort::Std: throw std::runtime_error("boem");
    case Soort::Abort: throw EAbort(QStringLiteral("stil"));
    }
}

// Throws from event() itself, so the exception leaves through Qt's event delivery rather than
// through a direct call.
class Gooier : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw EDAOError(QStringLiteral("uit een gebeurtenis"));
        return QObject::event(e);
    }
};

} // namespace

class TstFoutafhandeling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void soorten_data();
    void soorten();
    void terugdraaienBijOpenJournaal();
    void mislukteLogboekregel();
    void gebeurtenisEnKnop();
    void widgetRoute();

private:
    // Counts calls of the fake stop action; the tests expect it at most once per fatal exception.
    int m_gestopt = 0;
};

void TstFoutafhandeling::init()
{
    m_gestopt = 0;
    ZetProgrammaGestopt(false);
    // The stop action only counts, so a fatal exception is observed without ending the test
    // process.
    InstalleerStopActie([this] { ++m_gestopt; });
}

void TstFoutafhandeling::cleanup()
{
    InstalleerStopActie({});
    InstalleerUitzonderingAfhandelaar({});
    ZetProgrammaGestopt(false);
}

void TstFoutafhandeling::soorten_data()
{
    QTest::addColumn<int>("soort");
    // Messages shown to the user, lines added to the action log, and whether the handler stops the
    // program.
    QTest::addColumn<QStringList>("getoond");
    QTest::addColumn<QStringList>("gelogd");
    QTest::addColumn<bool>("stopt");

    // The user reads the Dutch sentence; the log keeps SQLite's own text after it.
    const Foutvertaling f = dubbeleSleutel();
    const QString db = QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: ") + f.tekst + u')';
    // The shown text has the translation; the logged text adds the SQLite source in brackets and
    // is split into rows of 80.
    QTest::newRow("database") << int(Soort::Dao) << QStringList{db} << rijen(db + QStringLiteral(" [") + f.bron + u']') << false;
    QTest::newRow("edit") << int(Soort::Edit)
                          << QStringList{QStringLiteral("De ingevoerde waarde is niet correct: verander de waarde of druk op ESC")}
                          << QStringList{} << false;
    QTest::newRow("datum") << int(Soort::DatumConvert) << QStringList{QStringLiteral("De ingevoerde datum is niet correct !")}
                           << QStringList{} << false;
    const QString conv = QStringLiteral("Er is een fout opgetreden: (EConvertError: '31-02-2024' is geen datum)");
    // The same conversion error that a date edit shows harmlessly counts, from any other widget,
    // as a fault: it is logged with a stop line and the program stops.
    QTest::newRow("conversie elders") << int(Soort::AnderConvert) << QStringList{conv}
                                      << QStringList{conv, QStringLiteral("Programma wordt gestopt")} << true;
    // Help errors are neither shown nor logged, and the program goes on.
    QTest::newRow("help") << int(Soort::Help) << QStringList{} << QStringList{} << false;
    const QString io = QStringLiteral("Bestand /x/y.csv kan niet geschreven worden");
    QTest::newRow("bestand") << int(Soort::InOut) << QStringList{io} << QStringList{io} << false;
    const QString std = QStringLiteral("Er is een fout opgetreden: (std::runtime_error: boem)");
    QTest::newRow("programmeerfout") << int(Soort::Std) << QStringList{std}
                                     << QStringList{std, QStringLiteral("Programma wordt gestopt")} << true;
    QTest::newRow("stille afbreking") << int(Soort::Abort) << QStringList{} << QStringList{} << false;
}

void TstFoutafhandeling::soorten()
{
    QFETCH(int, soort);
    QFETCH(QStringList, getoond);
    QFETCH(QStringList, gelogd);
    QFETCH(bool, stopt);

    TestBoekhouding fx;
    // Only the lines added by this call are compared, whatever the fixture wrote before.
    const int logVoor = fx.logboek().size();
    MeldingScript meldingen;
    DatumEdit datum;
    QLineEdit gewoon;
    QObject *afzender = Soort(soort) == Soort::DatumConvert ? static_cast<QObject *>(&datum) : &gewoon;
    try {
        gooi(Soort(soort));
    } catch (const std::exception &e) {
        FoutAfhandeling(afzender, e);
    }
    QCOMPARE(meldingen.meldingen(), getoond);
    QCOMPARE(fx.logboek().mid(logVoor), gelogd);
    QCOMPARE(m_gestopt, stopt ? 1 : 0);
    // Both the counter and the global flag are checked, since the handler sets both when it stops.
    QCOMPARE(ProgrammaGestopt(), stopt);
}

void TstFoutafhandeling::terugdraaienBijOpenJournaal()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    QSqlDatabase db = fx.db().db();
    // A transaction is opened and a row added, with the journal marked open; the handler must roll
    // back, so the row count returns to 0.
    QVERIFY(db.transaction());
    fx.voegToe(QStringLiteral("Kostensoorten"), {{QStringLiteral("Nummer"), 7}});
    Hoofdscherm().JournaalOpen = true;
    FoutAfhandeling(nullptr, std::logic_error("onverwacht"));
    QCOMPARE(fx.aantal(QStringLiteral("Kostensoorten")), 0);
    QCOMPARE(m_gestopt, 1);
    // A rollback without an open transaction is harmless.
    FoutAfhandeling(nullptr, std::logic_error("nog eens"));
    QCOMPARE(m_gestopt, 2);
}

void TstFoutafhandeling::mislukteLogboekregel()
{
    TestBoekhouding fx;
    MeldingScript meldingen;
    // The log cannot be written: the handler still shows its message and goes on.
    fx.db().voerUit(QStringLiteral("DROP TABLE Logboek"));
    FoutAfhandeling(nullptr, EDAOError(QStringLiteral("schijf vol")));
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: schijf vol)")});
    // A fatal exception with a failing log still shows its message and stops exactly once.
    FoutAfhandeling(nullptr, std::runtime_error("boem"));
    QCOMPARE(meldingen.meldingen().size(), 2);
    QCOMPARE(m_gestopt, 1);
}

void TstFoutafhandeling::gebeurtenisEnKnop()
{
    MeldingScript meldingen;
    Gooier gooier;
    QEvent e(QEvent::User);
    // The exception escapes Gooier::event during sendEvent; the expected message shows it reached
    // the handler and the test goes on.
    QCoreApplication::sendEvent(&gooier, &e);
    QCOMPARE(meldingen.meldingen(),
             QStringList{QStringLiteral("De database geeft de volgende foutmelding: (EDAOError: uit een gebeurtenis)")});

    QPushButton knop;
    // A slot throwing from a click is handled as well; out_of_range is a standard exception, so it
    // stops the program.
    connect(&knop, &QPushButton::clicked, [] { throw std::out_of_range("index 7"); });
    knop.show();
    QTest::mouseClick(&knop, Qt::LeftButton);
    QCOMPARE(meldingen.meldingen().last(), QStringLiteral("Er is een fout opgetreden: (std::out_of_range: index 7)"));
    QCOMPARE(m_gestopt, 1);
}

void TstFoutafhandeling::widgetRoute()
{
    MeldingScript meldingen;
    // Installs the handler that MeldUitzondering reports through; a date widget as sender gives
    // the date message and no stop.
    FoutAfhandelingInstalleren();
    DatumEdit datum;
    MeldUitzondering(&datum, EConvertError(QStringLiteral("geen datum")));
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("De ingevoerde datum is niet correct !")});
    QCOMPARE(m_gestopt, 0);
}

int main(int argc, char **argv)
{
    // The program's own application class is used instead of QTEST_MAIN, so the tests run under
    // the same application object as the program.
    NorvekApplicatie app(argc, argv);
    TstFoutafhandeling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_foutafhandeling.moc"

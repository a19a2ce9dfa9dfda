#pragma once
// A second process for the tests that kill a run at a chosen moment. The test
// program starts itself again (KindStarten) with the case in its environment; its
// main() sees that (KindGeval) and runs the case instead of the tests, on the
// bookkeeping the parent made (KindBoekhouding). The child tells each step on its
// output, one line a step, so the parent waits for a line (WachtOpRegel), never for
// a time, and then kills it (QProcess::kill is SIGKILL).
//
//   // parent                                       // child, in main()
//   QProcess *kind = KindStarten(u"btw"_s, {bestand});  KindBoekhouding boek(argumenten[1]);
//   WachtOpRegel(*kind, u"MELDING"_s);                   KindMeldingen meldingen(true);
//   kind->kill();                                        ... the run ...

#include "platform/db/Verbinding.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <QProcess>
#include <QString>
#include <QStringList>


// The test program started again for `geval` with its arguments; its output and
// errors on one channel unless `kanalen` says otherwise. The caller owns the process.
QProcess *KindStarten(const QString &geval, const QStringList &argumenten,
                      QProcess::ProcessChannelMode kanalen = QProcess::MergedChannels);
// The case this process runs as a child; empty in the test run itself.
QString KindGeval();
// Reads the child's output until a line that begins with `begin` (returned), or
// until the child ends (an empty string; all it wrote is in `uitvoer`).
QString WachtOpRegel(QProcess &kind, const QString &begin, QString *uitvoer = nullptr);

// The parent's bookkeeping opened as the program opens one: the data modules, its
// tables, a user. Closed again at the end. `wachttijdMs`: how long the connection
// waits for another workstation (the program's own unless a test needs it shorter).
class KindBoekhouding {
public:
    explicit KindBoekhouding(const QString &bestand, int wachttijdMs = Verbinding::StandaardWachttijdMs);
    ~KindBoekhouding();
    KindBoekhouding(const KindBoekhouding &) = delete;
    KindBoekhouding &operator=(const KindBoekhouding &) = delete;
};

// The child's messages: each one is written as "MELDING <text>"; every question is
// answered Ja. With `blijven`, the child stays at its first message until killed.
class KindMeldingen : public MeldingAfhandeling {
public:
    explicit KindMeldingen(bool blijven);
    ~KindMeldingen() override;
    void toon(const QString &tekst, Soort soort) override;
    bool vraagOkAnnuleren(const QString &tekst) override;
    bool vraagJaNee(const QString &tekst, bool standaardNee) override;

private:
    bool m_blijven;
    MeldingAfhandeling *m_vorige;
};

// One line on the child's output, at once.
void KindMeldt(const QString &regel);

// main() of a test program whose tests start it again as a child: the child runs
// `kind(argc, argv)`, the test run its tests as QTEST_MAIN runs them.
#define NORVEK_TEST_MET_KIND_MAIN(TestKlasse, kind)                                                                  \
    int main(int argc, char **argv)                                                                                  \
    {                                                                                                                \
        if (!KindGeval().isEmpty())                                                                                  \
            return kind(argc, argv);                                                                                 \
        QApplication app(argc, argv);                                                                                \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                     \
        TestKlasse tst;                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&tst, argc, argv);                                                                       \
    }

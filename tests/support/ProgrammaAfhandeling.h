#pragma once
// Runs a test's command under the program's own exception handler, as a click in the
// window would, and counts how often that handler would have ended the program.
//
//   ProgrammaAfhandeling afhandeling;
//   afhandeling.voerUit([&] { tab.ButtonStartClick(); });
//   QCOMPARE(afhandeling.gestopt, 0);

#include "app/StandErr.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <utility>

class ProgrammaAfhandeling {
public:
    ProgrammaAfhandeling()
    {
        ZetProgrammaGestopt(false);
        m_vorigeStop = InstalleerStopActie([this] { ++gestopt; });
        m_vorige = InstalleerUitzonderingAfhandelaar(FoutAfhandeling);
    }
    ~ProgrammaAfhandeling()
    {
        InstalleerUitzonderingAfhandelaar(std::move(m_vorige));
        InstalleerStopActie(std::move(m_vorigeStop));
        ZetProgrammaGestopt(false);
    }
    ProgrammaAfhandeling(const ProgrammaAfhandeling &) = delete;
    ProgrammaAfhandeling &operator=(const ProgrammaAfhandeling &) = delete;

    template <typename F>
    void voerUit(F &&opdracht)
    {
        UitvoerenMetAfhandeling(nullptr, std::forward<F>(opdracht));
    }

    int gestopt = 0;

private:
    StopActie m_vorigeStop;
    UitzonderingAfhandelaar m_vorige;
};

// The main of a test whose widgets run under the program's own application: whatever
// escapes an event handler reaches the program's exception handler, as in the program.
#define NORVEK_PROGRAMMA_TEST_MAIN(Klasse)                                                                   \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        NorvekApplicatie app(argc, argv);                                                                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        Klasse tst;                                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tst, argc, argv);                                                               \
    }

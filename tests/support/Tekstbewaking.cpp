// Every test program checks every text it shows the user: a message, a question or
// a status that holds an engine's English (EngineTekstIn) fails the running test.
// This file is linked into each test program itself, not through the support
// library, so its check is installed before main() runs in every one of them.

#include "common/Meldingen.h"
#include "platform/meldingen/MeldingAfhandeling.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

void controleer(const QString &tekst)
{
    const QString stuk = EngineTekstIn(tekst);
    if (stuk.isEmpty())
        return;
    const QByteArray melding = QStringLiteral("De gebruiker krijgt de tekst van de engine te zien (\"%1\"): %2").arg(stuk, tekst).toUtf8();
    if (QTest::currentTestFunction()) {
        QTest::qFail(melding.constData(), __FILE__, __LINE__);
        return;
    }
    // Outside a test function there is no test to fail: stop the program instead.
    std::fprintf(stderr, "%s\n", melding.constData());
    std::abort();
}

const bool geinstalleerd = [] {
    InstalleerTekstcontrole(&controleer);
    return true;
}();

} // namespace

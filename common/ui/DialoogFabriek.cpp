/*
 * Keeps a register from class name to show-function, so the menu can open dialogs that are
 * registered elsewhere.
 */
#include "common/ui/DialoogFabriek.h"

#include "common/StandFnk.h"

#include <QHash>

namespace {

QHash<QString, DialoogTonen> &register_()
{
    // A function-local static is created on first use, so the first registration always finds it.
    // Inserting an existing name replaces the earlier entry.
    static QHash<QString, DialoogTonen> r;
    return r;
}

} // namespace

void RegistreerDialoog(const QString &klasse, DialoogTonen tonen)
{
    register_().insert(klasse, std::move(tonen));
}

bool DialoogBekend(const QString &klasse)
{
    return register_().contains(klasse);
}

void ToonDialoog(const QString &klasse, QWidget *ouder)
{
    const auto it = register_().constFind(klasse);
    if (it == register_().constEnd()) {
        ToonMelding(QStringLiteral("Deze functie is in ontwikkeling"));
        return;
    }
    it.value()(ouder);
}

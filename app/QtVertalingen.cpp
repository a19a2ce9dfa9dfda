#include "app/QtVertalingen.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *QtVertalingenLaden(QCoreApplication &app)
{
    // "qt" gathers the catalogues of every Qt module; the application owns it.
    auto *vertaling = new QTranslator(&app);
    if (!vertaling->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(vertaling)) {
        delete vertaling;
        return nullptr;
    }
    return vertaling;
}

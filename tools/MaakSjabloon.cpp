// Build step: writes the empty bookkeeping template from the schema.
#include "data/BoekhoudingSchema.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "gebruik: norvek_sjabloon <bestand>\n");
        return 2;
    }
    const QString doel = QString::fromLocal8Bit(argv[1]);
    const QString tijdelijk = TijdelijkeNaamNaast(doel);
    try {
        MaakLegeBoekhouding(tijdelijk);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.melding()));
        QFile::remove(tijdelijk);
        return 1;
    }
    QString fout;
    if (!VervangBestand(tijdelijk, doel, &fout)) {
        std::fprintf(stderr, "kan %s niet schrijven: %s\n", qPrintable(doel), qPrintable(fout));
        QFile::remove(tijdelijk);
        return 1;
    }
    return 0;
}

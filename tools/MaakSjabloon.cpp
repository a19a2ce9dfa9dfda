// Build step: writes an empty template from its schema: the bookkeeping
// ("Administratie leeg.mdb"), or with --bankafschriften the statement database
// ("NorvekBankafschriftenLeeg.mdb").
#include "banking/BankafschriftenSchema.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool bankafschriften = argc == 3 && std::strcmp(argv[1], "--bankafschriften") == 0;
    if (argc != 2 && !bankafschriften) {
        std::fprintf(stderr, "gebruik: norvek_sjabloon [--bankafschriften] <bestand>\n");
        return 2;
    }
    const QString doel = QString::fromLocal8Bit(argv[argc - 1]);
    const QString tijdelijk = TijdelijkeNaamNaast(doel);
    try {
        if (bankafschriften)
            MaakLegeBankafschriften(tijdelijk);
        else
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

// Build step: writes an empty template from its schema: the bookkeeping
// ("Administratie leeg.mdb"), with --bankafschriften the statement database
// ("NorvekBankafschriftenLeeg.mdb"), or with --rapport the report generator's
// report database ("KalvorRapport.mdb").
#include "banking/BankafschriftenSchema.h"
#include "data/BoekhoudingSchema.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "reports/DataRapport.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool bankafschriften = argc == 3 && std::strcmp(argv[1], "--bankafschriften") == 0;
    const bool rapport = argc == 3 && std::strcmp(argv[1], "--rapport") == 0;
    if (argc != 2 && !bankafschriften && !rapport) {
        std::fprintf(stderr, "gebruik: norvek_sjabloon [--bankafschriften | --rapport] <bestand>\n");
        return 2;
    }
    const QString doel = QString::fromLocal8Bit(argv[argc - 1]);
    // A build step writes its own folder alone: a fixed name beside the target will do.
    const QString tijdelijk = doel + QStringLiteral(".bouw");
    QFile::remove(tijdelijk);
    try {
        if (bankafschriften)
            MaakLegeBankafschriften(tijdelijk);
        else if (rapport)
            MaakLegeRapportdatabase(tijdelijk);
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

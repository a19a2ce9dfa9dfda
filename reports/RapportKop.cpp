/*
 * Reads the print heading's bookkeeping details from the control record and writes the
 * "Administratie:" line onto a band. It also maps a table's stored column kinds onto the field
 * kinds a report source uses, so amounts, dates and numbers keep their formatting.
 */
#include "reports/RapportKop.h"

#include "data/BoekhoudingSchema.h"
#include "journal/JournaalGenerator.h"
#include "common/StandFormaat.h"
#include "platform/report/Rapport.h"

RapportKop RapportKop::lezen()
{
    RapportKop kop;
    kop.administratienummer = Controlewaarde(QStringLiteral("Administratienummer")).toLongLong();
    kop.licentienaam = Controlewaarde(QStringLiteral("Licentienaam")).toString();
    kop.valutasoort = Controlewaarde(QStringLiteral("ValutaSoort")).toString();
    // An empty or missing currency falls back to NLG.
    if (kop.valutasoort.isEmpty())
        kop.valutasoort = QStringLiteral("NLG");
    return kop;
}

void AdministratieRegel(Band &band, double y, const RapportKop &kop)
{
    band.label(0, y, 25, 5, QStringLiteral("Administratie:"));
    // The number is formatted as a whole number without thousands separators, beside the caption
    // and before the name.
    band.label(26, y, 15, 5, FormatFloat(u"####0", double(kop.administratienummer)));
    band.label(42, y, 120, 5, kop.licentienaam);
}

QHash<QString, VeldSoort> VeldSoortenVan(const QString &tabel, const QStringList &velden)
{
    QHash<QString, VeldSoort> soorten;
    const TabelDef *def = BoekhoudingTabel(tabel);
    // An unknown table yields an empty map, so every field then prints as text.
    if (!def)
        return soorten;
    for (const KolomDef &k : def->kolommen) {
        // With a list given, only the columns it names are kept, compared without case. The keys
        // keep the spelling from the table definition.
        if (!velden.isEmpty() && !velden.contains(k.naam, Qt::CaseInsensitive))
            continue;
        VeldSoort s = VeldSoort::Tekst;
        switch (k.soort) {
        case Kolomsoort::Bedrag:
            s = VeldSoort::Bedrag;
            break;
        case Kolomsoort::Datum:
            s = VeldSoort::Datum;
            break;
        case Kolomsoort::DatumTijd:
            s = VeldSoort::DatumTijd;
            break;
        case Kolomsoort::Reeel:
            s = VeldSoort::Reeel;
            break;
        // All integer kinds, yes/no included, print as whole numbers. Text and memo columns stay
        // text.
        case Kolomsoort::Byte:
        case Kolomsoort::Short:
        case Kolomsoort::Long:
        case Kolomsoort::Geheel:
        case Kolomsoort::JaNee:
            s = VeldSoort::Geheel;
            break;
        case Kolomsoort::Tekst:
        case Kolomsoort::Memo:
            break;
        }
        soorten.insert(k.naam, s);
    }
    return soorten;
}

/*
 * Keeps the five shared data modules in one function-local instance. DataModulesAanmaken creates
 * them together, DataModulesOpruimen destroys them, and the accessors throw while they are absent.
 * TabellenActiveren and TabellenVernieuwen walk the modules' tables and queries to open, close or
 * reread them, so they need the modules to exist first.
 */
#include "data/DataModules.h"

#include "data/DataDocumenten.h"
#include "data/DataQueryOpzoeken.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "data/StandQrp.h"
#include "platform/db/Fouten.h"

#include <memory>

namespace {

struct Modules {
    std::unique_ptr<TStandJet> standJet;
    std::unique_ptr<TStandFac> standFac;
    std::unique_ptr<TStandQrp> standQrp;
    std::unique_ptr<TDataQueryOpzoeken> queryOpzoeken;
    std::unique_ptr<TDataDocumenten> documenten;
};

Modules &modules()
{
    static Modules m;
    return m;
}

template <typename T> T &nodig(const std::unique_ptr<T> &p)
{
    if (!p)
        throw Exception(QStringLiteral("Datamodules zijn niet aangemaakt"));
    return *p;
}

} // namespace

void DataModulesAanmaken()
{
    Modules &m = modules();
    // standJet stands for the whole set: a second call leaves the existing modules untouched, and
    // DataModulesBestaan tests the same pointer.
    if (m.standJet)
        return;
    m.standJet = std::make_unique<TStandJet>();
    m.standFac = std::make_unique<TStandFac>();
    m.standQrp = std::make_unique<TStandQrp>();
    m.queryOpzoeken = std::make_unique<TDataQueryOpzoeken>();
    m.documenten = std::make_unique<TDataDocumenten>();
}

void DataModulesOpruimen()
{
    Modules &m = modules();
    // Released in the reverse of the creation order, so each module is gone before the ones
    // created ahead of it.
    m.documenten.reset();
    m.queryOpzoeken.reset();
    m.standQrp.reset();
    m.standFac.reset();
    m.standJet.reset();
}

bool DataModulesBestaan()
{
    return bool(modules().standJet);
}

TStandJet &StandJet()
{
    return nodig(modules().standJet);
}

TStandFac &StandFac()
{
    return nodig(modules().standFac);
}

TStandQrp &StandQrp()
{
    return nodig(modules().standQrp);
}

TDataQueryOpzoeken &DataQueryOpzoeken()
{
    return nodig(modules().queryOpzoeken);
}

TDataDocumenten &DataDocumenten()
{
    return nodig(modules().documenten);
}

bool StandQrpBestaat()
{
    return bool(modules().standQrp);
}

void TabellenActiveren(bool openen)
{
    TStandJet &jet = StandJet();
    if (openen) {
        for (Tabel *t : jet.geopendeTabellen()) {
            t->open();
            // The log is put on its last row; every other table keeps the position that opening
            // gives it.
            if (t == &jet.TableALog)
                t->last();
        }
        for (Query *q : DataQueryOpzoeken().queries())
            q->open();
        StandFac().TableFCtr.open();
    } else {
        for (Tabel *t : jet.geopendeTabellen())
            t->close();
        // TableAClp, the StandQrp tables and the documents' queries are closed here but are not
        // opened by the branch above.
        jet.TableAClp.close();
        for (Query *q : DataQueryOpzoeken().queries())
            q->close();
        StandFac().TableFCtr.close();
        StandQrp().sluitAlle();
        TDataDocumenten &doc = DataDocumenten();
        doc.QueryDocumenten.close();
        doc.QueryDocumentenZoeken.close();
        doc.QueryDocumentenAanwezig.close();
    }
}

void TabellenVernieuwen(Vernieuwen wanneer)
{
    TStandJet &jet = StandJet();
    for (Tabel *t : jet.geopendeTabellen()) {
        if (!t->isOpen())
            continue;
        // Opening puts the cursor on the first row without reading any.
        const bool bijGebruik = wanneer == Vernieuwen::BijGebruik && !t->isBewerkend();
        if (bijGebruik) {
            t->close();
            t->open();
        } else {
            t->ververs();
        }
        if (t == &jet.TableALog)
            t->last();
        else if (!bijGebruik)
            t->first();
    }
    for (Query *q : DataQueryOpzoeken().queries()) {
        q->ververs();
        q->first();
    }
    StandFac().TableFCtr.ververs();
    StandFac().TableFCtr.first();
}

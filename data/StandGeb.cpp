/*
 * Defines the users table and a single module object for the whole process, held in a
 * function-local unique_ptr. StandGebAanmaken creates it, StandGeb reaches it and StandGebOpruimen
 * destroys it. The module opens its own connection to a given file and checks that the Gebruikers
 * table is there before opening it. It also refuses to post a row whose name is blank once its
 * edge characters are removed.
 */
#include "data/StandGeb.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "platform/db/Fouten.h"

#include <memory>

const TabelDef &GebruikersTabel()
{
    // Built once on the first call and returned by reference after that; Naam is both the key
    // column and the one indexed column.
    static const TabelDef def{QStringLiteral("Gebruikers"),
                              {kol::tekst(QStringLiteral("Naam"), 25), kol::tekst(QStringLiteral("Wachtwoord"), 255),
                               kol::tekst(QStringLiteral("Rechten"), 100)},
                              {QStringLiteral("Naam")},
                              {IndexDef{{QStringLiteral("Naam")}, false}}};
    return def;
}

// The connection and the table get the same name from verbindingsnaam, so the table runs on this
// module's own connection and not on the bookkeeping one.
TStandGeb::TStandGeb() : DAODatabaseGebruiker(verbindingsnaam()), TableGeb(GebruikersTabel())
{
    TableGeb.setVerbinding(verbindingsnaam());
    TableGeb.setVolgorde({QStringLiteral("Naam")});
    TableGeb.voorPost = [this](Tabel &t) { return TableGebBeforePost(t); };
}

TStandGeb::~TStandGeb()
{
    // Closing here means that resetting the module in StandGebOpruimen also releases the table and
    // the connection.
    Sluiten();
}

void TStandGeb::Openen(const QString &bestand)
{
    // Closing first lets Openen be called again for another file without leaving the previous
    // connection open.
    Sluiten();
    // The users database is no bookkeeping: nothing replaces it while it is open.
    DAODatabaseGebruiker.setSlot(Verbinding::Slot::Geen);
    DAODatabaseGebruiker.open(bestand);
    // When the table is missing, the connection is closed before the throw, so a failed open
    // leaves nothing connected.
    if (!DAODatabaseGebruiker.tabelBestaat(QStringLiteral("Gebruikers"))) {
        DAODatabaseGebruiker.close();
        throw EDAOError(QStringLiteral("Tabel Gebruikers ontbreekt in %1").arg(bestand));
    }
    TableGeb.open();
}

void TStandGeb::Sluiten()
{
    // The table is closed before its connection, the reverse of the order in Openen.
    TableGeb.close();
    DAODatabaseGebruiker.close();
}

bool TStandGeb::TableGebBeforePost(Tabel &t)
{
    // Blanks and control characters around the name do not make it a name.
    if (ZonderRandtekens(t.tekst(QStringLiteral("Naam"))).isEmpty()) {
        ToonMelding(QStringLiteral("Naam mag niet leeg zijn; "));
        return false;
    }
    return true;
}

namespace {

// A function-local static, created on first use; all four free functions below read and change the
// module only through this holder.
std::unique_ptr<TStandGeb> &module()
{
    static std::unique_ptr<TStandGeb> m;
    return m;
}

} // namespace

void StandGebAanmaken()
{
    // Calling it again while a module exists keeps the existing one and its open connection.
    if (!module())
        module() = std::make_unique<TStandGeb>();
}

void StandGebOpruimen()
{
    // Destroys the module, whose destructor closes table and connection; StandGebBestaat returns
    // false afterwards.
    module().reset();
}

bool StandGebBestaat()
{
    return bool(module());
}

TStandGeb &StandGeb()
{
    // Throws rather than returning null, so code that can run before creation or after cleanup
    // should ask StandGebBestaat first.
    if (!module())
        throw Exception(QStringLiteral("Gebruikersmodule is niet aangemaakt"));
    return *module();
}

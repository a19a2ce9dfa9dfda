/*
 * Sets up a main window for a test: closes the bookkeeping the test filled, creates a users file
 * with the user Alles, who holds a hundred '1' rights, makes that user current and opens fx's file
 * in a new main window. The user has to be located before the window starts work. nullptr means
 * the user was not found or the file would not open.
 */
#include "support/HoofdschermOpzet.h"

#include "app/NorvekHoofdScherm.h"
#include "data/BoekhoudingOpenen.h"
#include "data/Gebruikers.h"
#include "data/StandGeb.h"
#include "support/TestBoekhouding.h"

std::unique_ptr<TNorvekHoofdScherm> HoofdschermMetBoekhouding(TestBoekhouding &fx)
{
    const QString bestand = fx.bestand();
    BoekhoudingSluiten();
    MaakGebruikersbestand(GebruikersbestandNaam(), QStringLiteral("beheer"));
    StandGebAanmaken();
    StandGeb().Openen(GebruikersbestandNaam());
    StandGeb().DAODatabaseGebruiker.voerUit(QStringLiteral("INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (?, ?, ?)"),
                                            {QStringLiteral("Alles"), WachtwoordVersleutelen(QStringLiteral("x")), QString(100, u'1')});
    StandGeb().TableGeb.ververs();
    // locate makes Alles the current user the window then takes.
    if (!StandGeb().TableGeb.locate(QStringLiteral("Naam"), QStringLiteral("Alles")))
        return nullptr;
    auto w = std::make_unique<TNorvekHoofdScherm>(QStringList{});
    w->StartWerk();
    if (!w->BoekhoudingKiezenEnOpenen(bestand))
        return nullptr;
    return w;
}

#pragma once
// The users data module: the users database "KalvorUsers.mdc" in the data folder,
// apart from every bookkeeping, and its one table Gebruikers (name, password hash,
// rights string). The login leaves the table on the logged-in user's row; the
// main window reads name and rights from there, the users tab edits the rows.

#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QObject>

// Gebruikers: Naam text(25), Wachtwoord (an Argon2id hash, never the password
// itself), Rechten text(100).
const TabelDef &GebruikersTabel();

class TStandGeb : public QObject {
    Q_OBJECT
public:
    TStandGeb();
    ~TStandGeb() override;

    static QString verbindingsnaam() { return QStringLiteral("gebruikers"); }

    Verbinding DAODatabaseGebruiker;
    Tabel TableGeb; // sorted by Naam

    // Connects to the users file and opens the table; throws EDAOError when the file
    // is missing, no database or has no Gebruikers table.
    void Openen(const QString &bestand);
    void Sluiten();

private:
    bool TableGebBeforePost(Tabel &t);
};

void StandGebAanmaken();
void StandGebOpruimen();
bool StandGebBestaat();
TStandGeb &StandGeb();

#pragma once
// Users, passwords and rights.
//
// A rights string holds 100 characters; position n (1-based) is '1' when the user
// may open the function numbered n (23 the ledger-accounts tab, 42 the users tab).
// Anything else denies: "1101" allows 1, 2 and 4 and denies 3 and 5..100.
// The administrator "Kalvor" always has all 100 rights.
//
// Passwords are kept as Argon2id hashes. Blanks around a password are dropped when
// it is set, so " geheim " is stored as the hash of "geheim"; at login the typed
// text is checked exactly as typed ("geheim " is refused).

#include <QList>
#include <QString>

class Tabel;

inline constexpr int AantalRechten = 100;

QString BeheerderNaam(); // "Kalvor"
// The name with its trailing blanks dropped is exactly "Kalvor" ("Kalvor  " is, "kalvor" is not).
bool IsBeheerder(const QString &naam);
// The rights string filled up with '0' to 100 characters and cut to 100.
QString RechtenAanvullen(const QString &rechten);
QString AlleRechten();

// The rights string the users tab stores for a user: '1' at each position whose
// check box is ticked, '0' at every other (41 and 52..100 have no check box);
// the administrator always gets all 100, whatever the boxes show. Positions
// outside 1..100 count for nothing.
QString RechtenVanVakjes(const QString &naam, const QList<int> &aangevinkt);
// Whether the users tab stores the typed password: both edits hold the same text,
// and that text is not empty unless the user has no password yet (a new user gets
// the empty password). Empty edits keep the stored password; so does a text typed
// in the first edit only.
bool WachtwoordOpslaan(const QString &wachtwoord, const QString &bevestiging, bool heeftWachtwoord);

// Rights carried over from an older users file: an old string of at least 45
// positions that holds only '1' (an administrator of the old layout) becomes all
// 100 rights; any other is filled up with '0' and cut to 100.
QString RechtenOvernemen(const QString &oud);

// The Argon2id hash of the password with the blanks around it removed. Throws
// Exception when the hash cannot be made (out of memory).
QString WachtwoordVersleutelen(const QString &wachtwoord);
// Whether the typed text is the password of the stored hash, in constant time.
// A stored value that is not a hash never matches.
bool WachtwoordKlopt(const QString &opgeslagenHash, const QString &getypt);
bool IsWachtwoordHash(const QString &opgeslagen);

// The users database in the data folder.
QString GebruikersbestandNaam(); // DataDirectory() + "KalvorUsers.mdc"
bool GebruikersbestandAanwezig();
// Creates the users database with the administrator "Kalvor", the given password
// and all rights. It is written under a temporary name and renamed into place, so
// a failed start leaves no half-made file. Throws EDAOError or EInOutError.
void MaakGebruikersbestand(const QString &bestand, const QString &wachtwoord);

// Replaces the users database of `directory` ("KalvorUsers.mdc") by the empty one
// of the current layout ("KalvorUsers.emp") with the old users carried over: their
// passwords hashed (a hash stays as it is) and their rights by RechtenOvernemen.
// The old file is first copied to "KalvorUsers.SDB"; the new file is filled under
// a temporary name and renamed over the old one only when complete. After success
// the empty file and the backup (which holds the old passwords) are removed.
// Every failure is told (ToonMelding) and leaves the old users file as it was;
// true when the users were carried over.
bool GebruikersbestandConverteren(const QString &directory);

// The login: a failure counter over the attempts of one login form.
class Inlogpoging {
public:
    enum class Uitkomst { Gelukt, Geweigerd, Stoppen };

    // Locates the user by exact name in the users table and checks the password.
    // On success the table stays on the user's row. The fourth failure answers Stoppen.
    // A closed users table throws EDAOError.
    Uitkomst probeer(Tabel &gebruikers, const QString &naam, const QString &wachtwoord);
    int mislukt() const { return m_mislukt; }

private:
    int m_mislukt = 0;
};

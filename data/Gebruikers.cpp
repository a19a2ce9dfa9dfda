/*
 * Handles users, their rights strings and their Argon2id passwords through libsodium, and creates
 * or converts the users database file. Passwords are hashed with libsodium's interactive limits
 * and checked with its verify call, and sodium_init runs once before either. New and converted
 * files are filled under a temporary name and only then put in place. Inlogpoging counts the
 * failed logins of one form.
 */
#include "data/Gebruikers.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "data/StandGeb.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/settings/Instellingen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <sodium.h>


namespace {

void sodiumStarten()
{
    // The static runs sodium_init once; when it failed, every later call throws again and does not
    // retry.
    static const bool gestart = sodium_init() >= 0;
    if (!gestart)
        throw Exception(QStringLiteral("De versleutelbibliotheek kan niet gestart worden"));
}

void maakTabel(const Verbinding &db)
{
    db.voerUit(MaakTabelSql(GebruikersTabel()));
    for (const QString &sql : MaakIndexSql(GebruikersTabel()))
        db.voerUit(sql);
}

} // namespace

QString BeheerderNaam()
{
    return QStringLiteral("Kalvor");
}

bool IsBeheerder(const QString &naam)
{
    return TrimSpatiesRechts(naam) == BeheerderNaam();
}

QString RechtenAanvullen(const QString &rechten)
{
    // Cut first, then padded with '0': "1101" becomes "1101" followed by 96 zeros, and a
    // 120-character string loses its last 20.
    QString r = rechten.left(AantalRechten);
    return r.leftJustified(AantalRechten, u'0');
}

QString AlleRechten()
{
    return QString(AantalRechten, u'1');
}

QString RechtenVanVakjes(const QString &naam, const QList<int> &aangevinkt)
{
    if (IsBeheerder(naam))
        return AlleRechten();
    QString rechten(AantalRechten, u'0');
    // Positions are 1-based: ticked boxes {1, 2, 4} give "1101" followed by 96 zeros, while 0 or
    // 101 are ignored.
    for (int positie : aangevinkt) {
        if (positie >= 1 && positie <= AantalRechten)
            rechten[positie - 1] = u'1';
    }
    return rechten;
}

bool WachtwoordOpslaan(const QString &wachtwoord, const QString &bevestiging, bool heeftWachtwoord)
{
    return wachtwoord == bevestiging && (!wachtwoord.isEmpty() || !heeftWachtwoord);
}

QString RechtenOvernemen(const QString &oud)
{
    // An empty or shorter string always falls through: 44 ones become 44 ones and 56 zeros, while
    // 45 or more ones give all 100.
    if (oud.size() >= 45 && oud.count(u'1') == oud.size())
        return AlleRechten();
    return RechtenAanvullen(oud);
}

QString WachtwoordVersleutelen(const QString &wachtwoord)
{
    sodiumStarten();
    // Only the password being stored is trimmed; WachtwoordKlopt checks the typed text untrimmed.
    const QByteArray tekst = TrimSpaties(wachtwoord).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, tekst.constData(), static_cast<unsigned long long>(tekst.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw Exception(QStringLiteral("Het wachtwoord kan niet versleuteld worden (onvoldoende geheugen)"));
    // libsodium writes a NUL-terminated ASCII string into the buffer, so reading it as Latin-1
    // stops at that NUL.
    return QString::fromLatin1(hash);
}

bool IsWachtwoordHash(const QString &opgeslagen)
{
    // The hash must be shorter than the buffer so that it plus its terminating NUL fits what
    // libsodium expects. Any other stored value, such as a plain-text password, fails here.
    return opgeslagen.startsWith(QStringLiteral("$argon2id$")) && opgeslagen.size() < crypto_pwhash_STRBYTES;
}

bool WachtwoordKlopt(const QString &opgeslagenHash, const QString &getypt)
{
    sodiumStarten();
    if (!IsWachtwoordHash(opgeslagenHash))
        return false;
    const QByteArray hash = opgeslagenHash.toLatin1(); // NUL-terminated by QByteArray
    const QByteArray tekst = getypt.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), tekst.constData(), static_cast<unsigned long long>(tekst.size())) == 0;
}

QString GebruikersbestandNaam()
{
    return Instellingen::DataDirectory() + QStringLiteral("KalvorUsers.mdc");
}

bool GebruikersbestandAanwezig()
{
    const QFileInfo info(GebruikersbestandNaam());
    // A symbolic link counts as present even when its target is missing.
    return info.exists() || info.isSymLink();
}

void MaakGebruikersbestand(const QString &bestand, const QString &wachtwoord)
{
    // Hashed before any file is made, so a hashing failure leaves nothing behind.
    const QString hash = WachtwoordVersleutelen(wachtwoord);
    TijdelijkBestand nieuw(bestand);
    if (!nieuw.isGemaakt())
        throw EInOutError(QStringLiteral("Bestand %1 kan niet aangemaakt worden").arg(QDir::toNativeSeparators(bestand)));
    {
        Verbinding db(UniekeVerbindingsnaam(QStringLiteral("gebruikers")));
        db.open(nieuw.naam(), true);
        maakTabel(db);
        db.voerUit(QStringLiteral("INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (?, ?, ?)"),
                   {BeheerderNaam(), hash, AlleRechten()});
        // The connection is closed inside this block, before the temporary file is moved into
        // place.
        db.close();
    }
    // Never over a users file that appeared meanwhile: that one is kept.
    if (!nieuw.plaatsNieuw()) {
        throw EInOutError(QStringLiteral("Bestand %1 kan niet aangemaakt worden").arg(QDir::toNativeSeparators(bestand)));
    }
}

bool GebruikersbestandConverteren(const QString &directory)
{
    const QString map = directory.endsWith(u'/') ? directory : directory + u'/';
    const QString gebruikers = map + QStringLiteral("KalvorUsers.mdc");
    const QString leeg = map + QStringLiteral("KalvorUsers.emp");
    const QString reserve = map + QStringLiteral("KalvorUsers.SDB");

    // The users file is first copied over any earlier backup; without a regular users file, or
    // when that copy fails, nothing is changed.
    if (!QFileInfo(gebruikers).isFile() || !KopieerBestandOver(gebruikers, reserve)) {
        ToonMelding(QStringLiteral("Kopiëren bestand mislukt ") + QDir::toNativeSeparators(reserve));
        return false;
    }

    TijdelijkBestand nieuwBestand(gebruikers, 0600);
    const QString &nieuw = nieuwBestand.naam();
    try {
        // The new file starts as a copy of the empty layout file, readable and writable by its
        // owner only.
        if (!nieuwBestand.kopieerVan(leeg) || !nieuwBestand.zetModus(0600)) {
            ToonMelding(QStringLiteral("Kopiëren bestand mislukt ") + QDir::toNativeSeparators(gebruikers));
            QFile::remove(reserve);
            return false;
        }
        {
            // Files of this run alone: no lock file beside them.
            Verbinding nieuweDb(UniekeVerbindingsnaam(QStringLiteral("gebruikers-nieuw")));
            Verbinding oudeDb(UniekeVerbindingsnaam(QStringLiteral("gebruikers-oud")));
            nieuweDb.setSlot(Verbinding::Slot::Geen);
            oudeDb.setSlot(Verbinding::Slot::Geen);
            nieuweDb.open(nieuw);
            oudeDb.open(reserve);
            if (!nieuweDb.tabelBestaat(QStringLiteral("Gebruikers")))
                maakTabel(nieuweDb);
            Transactie transactie(nieuweDb);
            // Each old row keeps a stored hash as it is, gets a plain password hashed, and gets
            // its rights carried over by RechtenOvernemen. All inserts commit together.
            QSqlQuery oud = oudeDb.voerUit(QStringLiteral("SELECT Naam, Wachtwoord, Rechten FROM Gebruikers ORDER BY Naam"));
            QSqlQuery toevoegen = nieuweDb.bereid(QStringLiteral("INSERT INTO Gebruikers (Naam, Wachtwoord, Rechten) VALUES (?, ?, ?)"));
            while (oud.next()) {
                const QString wachtwoord = oud.value(1).toString();
                toevoegen.bindValue(0, oud.value(0).toString());
                toevoegen.bindValue(1, IsWachtwoordHash(wachtwoord) ? wachtwoord : WachtwoordVersleutelen(wachtwoord));
                toevoegen.bindValue(2, RechtenOvernemen(oud.value(2).toString()));
                Uitvoeren(toevoegen);
            }
            transactie.commit();
        }
        // Only a complete, committed file replaces the old users file; a failed rename is thrown
        // so the catch below cleans up.
        if (!nieuwBestand.vervang())
            throw EInOutError(QStringLiteral("Hernoemen bestand mislukt"));
    } catch (const std::exception &) {
        // On any failure the temporary file and the backup are removed, and the old users file
        // stays as it was.
        nieuwBestand.verwijder();
        QFile::remove(reserve);
        ToonMelding(QStringLiteral("Gebruikersbestand niet geconverteerd"));
        return false;
    }
    // A failure to remove the empty layout file is reported but still counts as success.
    if (!QFile::remove(leeg))
        ToonMelding(QStringLiteral("Leeggebruikersbestand kon niet verwijderd worden"));
    QFile::remove(reserve);
    return true;
}

Inlogpoging::Uitkomst Inlogpoging::probeer(Tabel &gebruikers, const QString &naam, const QString &wachtwoord)
{
    if (!gebruikers.isOpen())
        throw EDAOError(QStringLiteral("Het gebruikersbestand is niet geopend"));
    bool goed = false;
    // On success the table's cursor stays on the matched row for the caller.
    if (gebruikers.locate(QStringLiteral("Naam"), naam)) {
        goed = WachtwoordKlopt(gebruikers.tekst(QStringLiteral("Wachtwoord")), wachtwoord);
    } else {
        // An unknown name takes as long as a wrong password.
        static const QString proef = WachtwoordVersleutelen(QStringLiteral("proef"));
        WachtwoordKlopt(proef, wachtwoord);
    }
    if (goed)
        return Uitkomst::Gelukt;
    ++m_mislukt;
    // Every failure counts and success resets nothing: failures one to three answer Geweigerd, and
    // the fourth and later answer Stoppen.
    return m_mislukt > 3 ? Uitkomst::Stoppen : Uitkomst::Geweigerd;
}

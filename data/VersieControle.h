#pragma once
// The version gate: before a bookkeeping file is opened it must be a usable
// bookkeeping (a control record with a begin date of period 1) of the layout this
// program works on (Systeem.VersienummerDatabase 22). A newer file is refused; an
// older one is converted: its rows are copied table by table, by column name, into
// a copy of the empty template "Administratie leeg.mdb", which then takes the old
// file's place.
//
// Example: a file of version 15 gets its day-book bank code 2 turned into 62 and
// keeps its budgets as they are (those came with 14); its Documenten table did not
// exist yet, so nothing is copied for it.
//
// The old file is never moved or changed while converting: the new file is built
// under a temporary name beside it, checked, and only then renamed over it. Any
// failure leaves the old file as it was. A file that is open elsewhere (its lock
// file cannot be taken exclusively) is not converted: "Hernoemen bestand mislukt ".

#include <QString>
#include <functional>
#include <map>

class Exception;
class Verbinding;
class Voortgang;

// DatabaseVersie of a file whose version number exists but cannot be read.
inline constexpr int VersieOnleesbaar = -1;

// Whether the file is a usable bookkeeping: it exists and its control record's
// first row has a begin date of period 1. A file that is not a database, is
// damaged or is locked by another workstation cannot be connected: EDAOError.
bool BoekhoudingBruikbaar(const QString &bestand);

// Systeem.VersienummerDatabase of the first row; 0 when the table, the row, the
// column or the value does not exist (an older layout); VersieOnleesbaar when the
// value is there but is not a version number. A file that cannot be connected:
// EDAOError.
int DatabaseVersie(const QString &bestand);

// Why the connected file cannot be the source of a new bookkeeping: it lacks tables
// that a bookkeeping of its layout holds, as the report database "KalvorRapport.mdb"
// and the statement database "NorvekBankafschriftenLeeg.mdb" beside the template lack
// them all ("het bestand bevat geen van de tabellen van een boekhouding"). Empty when
// they are there; the empty template passes, though it has no control record yet.
QString GeenBoekhoudingReden(const Verbinding &v);

// The empty template to convert with: ProgrammaDirectory + "Bestanden/Administratie
// leeg.mdb", else "Administratie leeg.mdb" beside the file; empty when neither exists.
QString ZoekSjabloon(const QString &bestand);

// What the user reads when the bookkeeping cannot be opened because of `fout`. A
// cause the user can act on is named with the bookkeeping: another workstation holds
// it, it or its disk is read-only, no rights on its folder, the disk is full ("De
// boekhouding /data/Boek.mdb kan niet geopend worden: de schijf is vol. Maak ruimte
// vrij en probeer het opnieuw."). Otherwise the file and " kan niet geopend worden".
QString KanNietGeopendMelding(const QString &bestand, const Exception &fout);

// How long the gate's own connections wait for a file another workstation holds
// locked before they fail (milliseconds).
void ZetWachttijdVersieControle(int milliseconden);
int WachttijdVersieControle();

// One conversion run of an old bookkeeping file, as the conversion dialog starts it.
class DatabaseConversie {
public:
    DatabaseConversie(QString bestand, QString sjabloon, int oudeVersie);

    const QString &bestand() const { return m_bestand; }
    const QString &sjabloon() const { return m_sjabloon; }
    void setSjabloon(const QString &sjabloon) { m_sjabloon = sjabloon; }
    int oudeVersie() const { return m_oudeVersie; }

    // Runs the conversion once; shows its messages and reports progress per table.
    // Status texts in order: "Kopiëren bestand", "Kopiëren " + the text of each copied
    // table, "Conversie grootboekrekeningen" / "Conversie dagboeken" where they apply,
    // "Hernoemen bestand", and "Database is geconverteerd" or, after any failure,
    // "Database niet geconverteerd". True when the file now has the current layout.
    bool voerUit(Voortgang *voortgang = nullptr);
    bool geslaagd() const { return m_geslaagd; }
    // The engine's message behind a failed run, for the dialog to show.
    const QString &oorzaak() const { return m_oorzaak; }

private:
    void tabellenConverteren(Verbinding &nieuw, Voortgang &voortgang);
    void tabelKopieren(Verbinding &nieuw, const QString &statustekst, const QString &tabel, Voortgang &voortgang);
    void budgettenConverteren(Verbinding &nieuw, Voortgang &voortgang);
    void dagboekenConverteren(Verbinding &nieuw, Voortgang &voortgang);
    void nieuwBestandControleren(const QString &tijdelijk);

    QString m_bestand;
    QString m_sjabloon;
    int m_oudeVersie = 0;
    bool m_gestart = false;
    bool m_geslaagd = false;
    QString m_oorzaak;
    std::map<QString, qint64> m_verwachtAantal; // rows each copied table must hold afterwards
};

// Shows the conversion dialog for a run; returns false when the user closed it
// without running. Tests pass a function that runs voerUit directly.
using ConversieTonen = std::function<bool(DatabaseConversie &)>;

// The gate: may the file be opened? Refuses an unusable file (" kan niet geopend
// worden"), a newer one ("Programma is te oud in verhouding tot de database") and an
// older one whose conversion did not succeed. Without toonConversie the conversion
// runs at once. A file that is no database or damaged is refused with " kan niet
// geopend worden" as well; one the opening cannot write (marked read-only, on a disk
// mounted read-only) or that another workstation holds, with the cause
// (KanNietGeopendMelding). The engine's own text goes to the log of the bookkeeping
// that is open, which stays open in every case. A file without a version (no Systeem
// table, row, column or value) is of the oldest layout and is offered the conversion.
bool BoekhoudingVersieControleren(const QString &bestand, const ConversieTonen &toonConversie = {});

// The same gate without the usability check, for a new bookkeeping made as a copy
// (the empty template has no control record yet).
bool BoekhoudingVersieControlerenZonderKalender(const QString &bestand, const ConversieTonen &toonConversie = {});

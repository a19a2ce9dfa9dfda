#pragma once
// The version gate of the statement database, run once at start-up before the
// database is opened. The current version (VersienummerBankafschriften) is opened; an
// older file (2 or 1, or 0 without a Systeem row) is converted first with the empty
// template "NorvekBankafschriftenLeeg.mdb"; a newer one is refused with "Programma is
// te oud in verhouding tot de database".
//
// The conversion never moves the old file: the template is copied to a temporary
// name beside it, the three tables are copied into it by column name, the copy is
// checked (version 2, every row there) and only then renamed over the old file. Any
// failure leaves the old file as it was, with "Database niet geconverteerd".

#include <QString>
#include <functional>

class Voortgang;

// Systeem.VersienummerDatabase of the first row; 0 when the table or row is missing
// or cannot be read. A file that cannot be connected throws EDAOError.
int BankafschriftenVersie(const QString &bestand);
// Whether the file has the version; the version read goes to gelezenVersie.
bool AfschriftenVersieGelijk(const QString &bestand, int versie, int *gelezenVersie = nullptr);

// The template beside the database, else in the program's "Bestanden" folder; empty
// when neither exists.
QString ZoekBankafschriftenSjabloon(const QString &bestand);

class BankafschriftenConversie {
public:
    BankafschriftenConversie(QString bestand, QString sjabloon);

    const QString &bestand() const { return m_bestand; }
    const QString &sjabloon() const { return m_sjabloon; }
    void setSjabloon(const QString &sjabloon) { m_sjabloon = sjabloon; }

    // Runs once; shows its messages. Status texts: "Kopiëren bestand", "Kopiëren " +
    // each table, "Hernoemen bestand", then "Database is geconverteerd" or "Database
    // niet geconverteerd".
    bool voerUit(Voortgang *voortgang = nullptr);
    bool ConversieGelukt() const { return m_gelukt; }

private:
    QString m_bestand;
    QString m_sjabloon;
    bool m_gestart = false;
    bool m_gelukt = false;
};

// Shows the conversion dialog; false when it was closed without converting.
using BankafschriftenConversieTonen = std::function<bool(BankafschriftenConversie &)>;

// The gate: may the file be opened? Without toonConversie the conversion runs at once.
bool BankafschriftenVersieControleren(const QString &bestand, const BankafschriftenConversieTonen &toonConversie = {});

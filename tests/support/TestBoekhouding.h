#pragma once
// A fresh bookkeeping for a test: a copy of the built template in a temporary
// folder, the data modules created, the connection and all tables open, the
// control records filled with their defaults, and a user named "Tester".
//
//   TestBoekhouding fx;
//   fx.voegToe(u"Grootboekrekeningen"_s, {{"Nummer", 8000}, {"Naam", "Omzet"}});

#include "platform/db/Verbinding.h"

#include <QTemporaryDir>
#include <QVariantMap>

// Opens an existing bookkeeping as the program does for a user: the data modules,
// the connection (waiting `wachttijdMs` for another workstation), the main window's
// state. SluitBoekhouding undoes it, tables and all.
void OpenBoekhouding(const QString &bestand, const QString &gebruiker,
                     int wachttijdMs = Verbinding::StandaardWachttijdMs);
void SluitBoekhouding();
// The open bookkeeping copied to `naar` (on a KleineSchijf, say) and opened there in its
// place, tables and all; false when the copy failed. BoekhoudingLoslaten closes it again,
// before the disk it is on goes; the fixture's end does the rest.
bool BoekhoudingVerplaatsen(const QString &naar);
void BoekhoudingLoslaten();

class TestBoekhouding {
public:
    struct Opties {
        bool tabellenOpenen = true;
        bool controlebestandenVullen = true;
    };
    TestBoekhouding() : TestBoekhouding(Opties{}) {}
    explicit TestBoekhouding(Opties opties);
    ~TestBoekhouding();
    TestBoekhouding(const TestBoekhouding &) = delete;
    TestBoekhouding &operator=(const TestBoekhouding &) = delete;

    static QString sjabloon(); // the built "Administratie leeg.mdb"
    static QString bouwmap();  // the build folder, ending in '/'
    static QString bronmap();  // the source folder, ending in '/' (files the tests read)
    QString bestand() const { return m_bestand; }
    QString map() const { return m_dir.path(); }
    Verbinding &db();

    // Inserts a row through SQL (no rules); values in the program's form
    // (Currency for amounts, QDate for dates, bool for yes/no).
    void voegToe(const QString &tabel, const QVariantMap &waarden);
    QVariant waarde(const QString &sql, std::initializer_list<QVariant> parameters = {});
    int aantal(const QString &tabel);
    // The texts of the action log, in order.
    QStringList logboek();

private:
    QTemporaryDir m_dir;
    QString m_bestand;
};

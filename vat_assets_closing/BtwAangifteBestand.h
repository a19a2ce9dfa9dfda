#pragma once
// The electronic VAT return "QOVaang.xml": the stored return of one VAT period in
// the layout of the tax authority's schema "AangifteOB2003v2.0.xsd" (version
// "2003v2.0"), for filing through other software. Amounts are whole euros; a box
// whose whole-euro part is 0 is left out, except the total to pay. The return's row
// is stamped with the file's MessageID and creation time.
//
// Example: quarter 3 of 2024 with 1a 1.000 / 210 and 5b 50 gives, below
// <AangifteOmzetbelasting ... version="2003v2.0">, the groups
//   IdentificerendeGegevens  OBNummer 123456782B01, Valutacode EUR, Aangiftejaar 2024,
//                            Aangiftetijdvak 27, MessageID OB-xxxxxxxx, TijdstipAanmaak
//   Communicatiegegevens     SoortContactpersoon BPL, ContactpersoonID ...
//   DoorUBinnenland          OmzetHoog 1000, OmzetbelastingHoog 210
//   AanUBinnenland, DoorUBuitenland, AanUBuitenland   (empty)
//   Berekening               VerschuldigdeOmzetbelasting 210, Voorbelasting 50,
//                            TotaalTeBetalenTerugTeVragen 160
// The declaration says ISO-8859-1; every text is ASCII after XMLTekstFilter.

#include "vat_assets_closing/BtwAangifte.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The company settings the file needs (Controlebestand).
struct BtwAangifteGegevens {
    QString SoortAangifte;           // BTWSoortAangifte
    QString BTWNummer;               // "NL123456782B01"
    int SoortContactpersoonKode = 0; // 0 BPL, 1 INT, 2 SEB
    QString ContactpersoonID;
    QString NaamContactpersoon;
    QString TelefoonContactpersoon;
    QString Directory;               // BTWDirectory; empty: the data folder
};
BtwAangifteGegevens LeesBtwAangifteGegevens();

// Every failed rule of the settings and the year, in order, each ending in "; ";
// empty when all pass.
QString BTWAangifteControleren(const BtwAangifteGegevens &g, const QDate &boekingsdatum);

// "27" for quarter 3, "03" for March, "40" for a year or an earlier year.
QString Aangiftetijdvak(const QString &soortAangifte, int btwPeriode);
// The moment as the file writes it: "2024-10-15T09:30:05".
QString TijdstipAanmaakTekst(const QDateTime &moment);
// "QOVaang.xml" in the folder (a relative or empty folder: the data folder).
QString BTWAangifteBestandsnaam(const QString &directory);

struct XMLAangifte {
    QByteArray tekst;
    bool heeftBedragen = false; // an amount other than the total was written
};
XMLAangifte XMLAangifteOpbouwen(const Boxvector &rij, const BtwAangifteGegevens &g, int btwPeriode,
                                const QDate &boekingsdatum, const QString &messageId, const QString &tijdstip);

class Exception;

class BtwAangifteBestand {
public:
    enum class Uitkomst {
        Geschreven,   // file written and the row stamped (an unfinished earlier run first finished)
        GeenAangifte, // no stored return for the period: nothing happens
        NietOpnieuw,  // written before, and the user chose not to write again
        Ongeldig,     // the settings failed their rules: told and logged
        GeenBedragen, // nothing to declare: an old file removed, no new one, told
        Mislukt,      // the file could not be written: told and logged, row unchanged
    };

    // "Elektronische BTW-aangifte" for VAT period v with booking date d: the checks,
    // then XMLAangifteSchrijven.
    Uitkomst maken(int btwPeriode, const QDate &boekingsdatum);

    // The moment stamped; invalid: now. The file written.
    QDateTime moment;
    QString bestand() const { return m_bestand; }
    QString messageId() const { return m_messageId; }

private:
    // Builds the file, puts it in place of the old one and stamps the row.
    Uitkomst XMLAangifteSchrijven(int btwPeriode, const QDate &boekingsdatum, const BtwAangifteGegevens &g);
    // Finishes a file run that was cut off between its row and its file (see the
    // .cpp); false when that failed (told and logged).
    bool onafgemaaktAfmaken();
    void mislukt(const Exception &fout);

    QString m_bestand;
    QString m_messageId;
};

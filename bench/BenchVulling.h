#pragma once
// A large bookkeeping for the benchmarks, built in SQL: 1,000 accounts (1001..2000),
// 20 day books and `regels` posted journal lines in pairs (debit, credit) over
// periods 1..12, with one ledger mutation per line. The file must be new and empty.

#include "common/HoofdSchermStatus.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Verbinding.h"

#include <QString>

inline void vul(const Verbinding &v, int regels)
{
    Transactie t(v);
    v.voerUit(QStringLiteral("INSERT INTO Controlebestand (Licentienaam, Maximumperiode, Periodenummer, GrootboekDebiteur, "
                             "GrootboekCrediteur, Begindatum01, Einddatum01, Einddatum12, Administratienummer) "
                             "VALUES ('Bench', 12, 1, 1300, 1600, '2024-01-01', '2024-01-31', '2024-12-31', 1)"));
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                             "INSERT INTO Grootboekrekeningen (Nummer, Naam, RekeningSoort) "
                             "SELECT 1000 + i, 'Rekening ' || i, CASE WHEN i < 500 THEN 'B' ELSE 'W' END FROM n"));
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                             "INSERT INTO Dagboeken (Nummer, Naam, Soort, GrootboekTegen) SELECT i, 'Dagboek ' || i, 3, 0 FROM n"));
    // Pairs of lines: debit on one account, credit on another, 50 lines per batch.
    v.voerUit(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO Journaal (Dagboek, Periode, Boekingsdatum, Batchnummer, Regelnummer, SoortBoeking, "
                             "GrbDebCre, Tegenrekening, Bedrag, DebetCredit, Omschrijving, Referentienummer, Referentiedatum, "
                             "KodeVerwerkt, BTWBedrag, Afboeking, BTWBedragTegenrekening) "
                             "SELECT 1 + (i / 50) % 20, 1 + (i / 50 / 20) % 12, date('2024-01-01', '+' || ((i / 1000) % 365) || ' days'), "
                             "i / 50, i % 50 + 1, 'G', 1001 + i % 1000, 0, 10000 * (1 + i % 977), "
                             "CASE WHEN i % 2 = 0 THEN 'D' ELSE 'C' END, 'Regel ' || i, i, '2024-01-01', 'Z', 0, 0, 0 FROM n"),
              {regels - 1});
    v.voerUit(QStringLiteral("INSERT INTO Grootboekmutatie (Periode, Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, "
                             "Boekingsdatum, Referentienummer, Referentiedatum, BTWKode, Bedrag, DebetCredit, Omschrijving) "
                             "SELECT Periode, GrbDebCre, 0, 0, Dagboek, Boekingsdatum, Referentienummer, Referentiedatum, 0, "
                             "Bedrag, DebetCredit, Omschrijving FROM Journaal"));
    t.commit();
}

// Opens a bookkeeping as the program has it open, without the checks of opening it
// from the main window: the data modules made, the file open, and the main window's
// state naming the file and a user.
inline void BenchOpenen(const QString &bestand)
{
    DataModulesAanmaken();
    StandJet().DAODatabaseKalvor.open(bestand);
    Hoofdscherm().BoekhoudingOpen = true;
    Hoofdscherm().HuidigeGebruiker = QStringLiteral("Bench");
    Hoofdscherm().HuidigeBoekhouding = bestand;
}

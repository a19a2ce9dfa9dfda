#pragma once
// The shared data modules live once, from start-up to the end of the program, in
// this order: TStandJet, TStandFac, TStandQrp, TDataQueryOpzoeken, TDataDocumenten. The program
// creates them at start; tests create them per test.

class TStandJet;
class TStandFac;
class TStandQrp;
class TDataQueryOpzoeken;
class TDataDocumenten;

void DataModulesAanmaken();
void DataModulesOpruimen();
bool DataModulesBestaan();

TStandJet &StandJet();
TStandFac &StandFac();
TStandQrp &StandQrp();
TDataQueryOpzoeken &DataQueryOpzoeken();
TDataDocumenten &DataDocumenten(); // data/DataDocumenten.h
bool StandQrpBestaat();

// Opens (or closes) the bookkeeping's tables in their fixed order: the 25 tables of
// TStandJet (all but ClieOp; the log then stands on its last row), the eight lookup
// queries and the invoicing control record. Closing also closes the documents' cursors.
void TabellenActiveren(bool openen);
// Reads every opened table and lookup query again and puts each on its first row
// (the log on its last), so a screen starts on fresh data. After a run that rewrote
// large tables, BijGebruik opens each table anew instead: its rows are read only when
// they are looked at, so a table of a million rows costs nothing now.
enum class Vernieuwen { Nu, BijGebruik };
void TabellenVernieuwen(Vernieuwen wanneer = Vernieuwen::Nu);

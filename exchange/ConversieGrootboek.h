#pragma once
// Renumbers the chart of accounts and the day books of the open bookkeeping into a
// new file, leaving the open one as it is. The mapping is prepared in the open
// bookkeeping: an account's new number is its GrootboekConsolidatie, a day book's its
// VreemdeValutaKoers cut to a whole number (0 keeps the number). Accounts that get
// one number are merged: their amounts added up, their other fields those of the
// lowest of them. So 1000 and 1010 both mapped to 1100 give one account 1100, and
// every mutation and journal line of either carries 1100; a debtor line keeps its
// debtor number while its contra account is renumbered.
//
// The new file is a copy of the empty template made under a temporary name beside
// the chosen one; the tables are copied into it by column name inside one
// transaction, which also reads the open bookkeeping as one snapshot; it gets its
// name only after a quick check and the row counts, and is removed on any failure.
// Refused before anything is made: a name that is empty or exists, a mapping outside
// 1..999999 (accounts) or 1..255 (day books) or two day books on one number, and a
// bookkeeping another connection holds (it stays that of this workstation alone
// while the run lasts).

#include <QString>
#include <QStringList>
#include <vector>

class Voortgang;

struct ConversieGrootboekParameters {
    QString sjabloon;      // the empty template "Administratie leeg.mdb"
    QString nieuwBestand;  // the file to make; must not exist
    bool grootboek = true; // "Conversie grootboek"
    bool dagboek = false;  // "Conversie dagboek"
};

enum class ConversieUitkomst {
    Gereed,    // the new file exists, checked
    Geweigerd, // refused before anything was made
    Afgebroken // failed half-way: no new file, told and logged
};

// One table of the copy: its status caption and the fields that hold an account
// number and a day-book number.
struct ConversieTabelDef {
    QString tabel;
    QString titel;
    QStringList grootboekVelden;
    QStringList dagboekVelden;
};
// In copy order.
const std::vector<ConversieTabelDef> &ConversieGrootboekTabellen();

// The proposed new file: the open bookkeeping's folder and name + " Nieuw.mdb".
QString ConversieStandaardNieuwBestand(const QString &boekhouding);
// The proposed template: "Bestanden/Administratie leeg.mdb" of the install folder.
QString ConversieStandaardSjabloon();

// The run of the start button, on the open bookkeeping. Status texts: "Kopiëren
// bestand", "Bestand openen", "Kopiëren " + each caption, "Controleren bestand",
// then "Conversie grootboek en dagboek is gereed" or "... is afgebroken".
ConversieUitkomst GrootboekDagboekConverteren(const ConversieGrootboekParameters &parameters,
                                              Voortgang *voortgang = nullptr);

#pragma once
// The export of the books to a file for an outside party: the kind, the period and
// account range, the file name and the run that hands them to the kind's writer.
//
// A run covers either the current year (periods 0 up to Maximumperiode) or exactly
// one history year (61..66): with Maximumperiode 12, "1 t/m 14" becomes 1 t/m 12,
// "61 t/m 3" becomes 61 t/m 61 and "20 t/m 30" becomes 0 t/m 12.
//
// Every file is written under a temporary name beside the target, and the files of
// a run (the Clime pair, AuditAgent's set) are named together when all are whole and
// the books have committed, so a failing run leaves the older files (or none) in
// place. A run that fails logs and shows its cause, ends "Verwerking afgebroken",
// keeps the remembered kind (Controlebestand.ExporterenLaatsteKeuze) and takes back
// the rounded ledger it rebuilt.

#include "common/PeriodeKalender.h"
#include "platform/db/Currency.h"

#include <QString>
#include <array>

class Voortgang;

enum class ExportSoort { Auditfile = 0, XMLAuditfile = 1, AuditAgent = 2, Audition = 3, Clime = 4, Excel = 5 };

struct ExportPerioden {
    int van = 0;
    int tm = 0;
};

// The period range of a run, normalised against Maximumperiode.
ExportPerioden NormaliseerExportPerioden(int van, int tm, int maximumperiode);

// The file name check of the run: not empty, the kind's extension (compared upper-cased),
// for Clime "sar" in the file name itself.
bool ExportBestandsnaamCorrect(ExportSoort soort, const QString &bestand);

// Defaults of a kind: extension without dot, filter entry (1-based) and file name
// for the open bookkeeping (a bookkeeping /data/Firma.mdb gives /data/Firma.adf).
QString ExportStandaardExtensie(ExportSoort soort);
int ExportFilterIndex(ExportSoort soort);
QString ExportStandaardBestand(ExportSoort soort, const QString &boekhouding, qint64 administratienummer);
// The three-digit client code of the Clime file: 12345 gives "123", 7 gives "007".
QString ClimeKlantcode(qint64 administratienummer);
QString ExportFilter();

// One ledger account as the writers read it, from the ledger or its rounded copy.
struct GrootboekSaldi {
    qint64 Nummer = 0;
    QString Naam;
    QString RekeningSoort;
    Currency Beginbalans;
    std::array<Currency, 15> Debet{}; // index 1..14
    std::array<Currency, 15> Credit{};
    std::array<Currency, 6> Saldo{}; // 61..66 at 0..5
    // Opening balance plus every period's debit minus credit, all fourteen.
    Currency HuidigJaar() const;
};

struct ExportParameters {
    ExportSoort soort = ExportSoort::Auditfile;
    int PeriodeVan = 0; // as typed; the run normalises them
    int PeriodeTm = 0;
    qint64 GrootboekVan = 0;
    qint64 GrootboekTm = 999999;
    QString ExportBestand;
    bool BalansNul = false;
    bool VWNul = false;
    bool GrootboekAfronden = false;
    bool Kostenplaatsen = false; // the workbook's cost-centre sheets ("/EXPEXCKST")
};

// What the writers share: the normalised ranges and the period calendar.
class ExportBereik {
public:
    ExportBereik(const ExportParameters &parameters, const PeriodeKalender &kalender);
    const ExportParameters &p;
    PeriodeKalender kalender;
    int PeriodeVan = 0;
    int PeriodeTm = 0;
    bool afgerond = false; // read the rounded ledger copy

    QDate BereikBegindatum() const;
    QDate BereikEinddatum() const;
    Currency BereikSaldo(const GrootboekSaldi &rekening) const;
    // The accounts from..to of the ledger source, by number.
    void GrootboekLezen(qint64 van, qint64 tm, const std::function<void(const GrootboekSaldi &)> &per) const;
    int GrootboekAantal(qint64 van, qint64 tm) const;
};

enum class ExportUitkomst { Gereed, BestandsnaamFout, Afgebroken };

// The run of the start button after the period range was normalised: the rounded
// ledger when asked, the file name check, the log line, the writer, the remembered kind.
ExportUitkomst ExportUitvoeren(const ExportParameters &parameters, Voortgang *voortgang = nullptr);

// The kind the export tab starts with: "Audition.txt" in the data folder gives
// Audition, else "AuditAgent.mdb" gives AuditAgent, else the last kind used.
ExportSoort ExportStartSoort(const QString &dataMap, int laatsteKeuze);
// The account range that "Audition.txt" sets ("001000-008999" on its first line);
// false when the file gives none.
bool AuditionBereik(const QString &bestand, qint64 &van, qint64 &tm);

// The Clime balance file beside the chosen account file: its file name lower-cased
// with "sar" replaced by "SDF", the folder kept ("/Data/sar123.txt" gives
// "/Data/SDF123.txt"); and the company code that follows "sdf" in it ("123").
QString ClimeSaldobestand(const QString &bestand);
QString ClimeBedrijfscode(const QString &saldobestand);

#pragma once
// The journal print ("Journaal mutaties"): one batch, line by line, through the
// report scratch table Overzicht. A line prints its own account with the amount
// without VAT; its VAT and its contra account's VAT print as rows of their own on
// the VAT accounts, captioned "B.T.W.". With "Printcode bijwerken" the posted lines
// that stood on the print move from 'Z' to 'P' (printed), only once the report went
// to a printer or a file: a preview closed without output, or a print that fails,
// changes no code. No transaction is open while the preview waits for the user, so
// other workstations go on writing meanwhile.
//
// Example: a G line 2 on 8000 of 121,00 credit with 21,00 VAT on 1510 prints
//   2  G  8000  0  1100  0  31-03-2024  100,00  C  Verkoop  ...  Z
//            1510     1100  1              21,00  C  B.T.W.   ...  Z
// followed by an empty row and, unless only new lines are printed, one "V" row
// per condensed ledger mutation ("Verdichte boekingen") of the batch.
//
//   JournaalPrint print;
//   print.print(bestand, alleenNieuw, printcodeBijwerken,
//               [&](const PaginaModel &m, RapportInstellingen &i) { ...preview or printer... });

#include "data/OverzichtReservering.h"
#include "journal/Journaalbestanden.h"
#include "platform/report/Rapport.h"

#include <QDateTime>
#include <functional>
#include <vector>

// The header values of the print.
struct JournaalPrintKop {
    QString Administratie;  // Administratienummer as "####0", a blank, Licentienaam
    QString Periode;        // "3 01-03-2024 t/m 31-03-2024"
    QString Valutasoort;    // Controlebestand.ValutaSoort, "NLG" when empty
    QString Boekingsdatum;  // "31-03-2024"
    QString Dagboek;        // "2 Bank"
};

// The header of a batch as the bookkeeping holds it now.
JournaalPrintKop JournaalPrintKopVan(const Journaalbestand &bestand);

// The scratch rows of the batch (the report's twelve columns); the rowids of the
// printed lines whose code is 'Z' go to gepostRegels when asked.
OverzichtRegels JournaalOverzichtVullen(const Journaalbestand &bestand, bool alleenNieuw,
                                        std::vector<qint64> *gepostRegels = nullptr);

// Defines the report on the Overzicht rows into r.
void MaakRapportJournaal(Rapport &r, const JournaalPrintKop &kop);

class JournaalPrint {
public:
    enum class Uitkomst {
        Geprint,          // printed or saved (and the codes moved when asked)
        NietAfgedrukt,    // the preview closed without output: no code moved
        NietGereserveerd, // Overzicht is in use and the user chose not to go on
        Afgebroken,       // filling, printing or marking failed: no code moved; logged and told
    };
    // Prints the laid-out report: the printer set-up, then preview or printer.
    // Answers whether the report was printed or saved; throws when printing fails.
    using Afdrukken = std::function<bool(const PaginaModel &model, RapportInstellingen &instellingen)>;

    Uitkomst print(const Journaalbestand &bestand, bool alleenNieuw, bool printcodeBijwerken, const Afdrukken &afdrukken);

    // The print moment in the footer; invalid: now.
    QDateTime afdrukMoment;
    // Lines moved from 'Z' to 'P' by the last print.
    int aantalBijgewerkt() const { return m_bijgewerkt; }

private:
    int m_bijgewerkt = 0;
};

#pragma once
// What the whole program shares through the main window: who is logged in with
// which rights, which bookkeeping is open, the folders, the restricted mode and the
// current journal batch. The main window fills it; logic reads it through
// Hoofdscherm() without knowing any widget.

#include <QDate>
#include <QString>

class Tabel;

struct HoofdSchermStatus {
    QString HuidigeGebruiker;
    QString HuidigeRechten;          // 100 characters '0' or '1'
    QString HuidigeBoekhouding;      // full path of the open bookkeeping; empty when none
    QString BasisTitel;
    QString ProgrammaDirectory;      // install folder of the program's own files, with a trailing '/'
    QString DataDirectory;           // folder of the writable files, with a trailing '/'
    QString ScanDirectory;
    bool BoekhoudingOpen = false;
    bool JournaalOpen = false;
    bool ExportExcelKostenplaatsen = false;
    bool InternetModus = false;
    bool VerwerkingBezig = false;
    bool BankafschriftenOpen = false;
    bool SpecialModus = false;
    int HuidigDagboek = 0;
    int HuidigePeriode = 0;
    QDate HuidigeBoekingsdatum;
    int VolgordeGrbMut = 0;
    Tabel *TabelInBewerking = nullptr;

    // Name of the database connection of the open bookkeeping.
    static QString boekhoudingVerbinding() { return QStringLiteral("boekhouding"); }

    // Position n (1-based) of the rights string allows a function only when it holds '1';
    // a short, empty or garbled string denies.
    bool recht(int positie) const
    {
        return positie >= 1 && positie <= HuidigeRechten.size() && HuidigeRechten.at(positie - 1) == u'1';
    }
};

HoofdSchermStatus &Hoofdscherm();

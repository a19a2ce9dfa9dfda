#pragma once
// The page table of the main window: every sub page with its tab-sheet class, the
// position in the rights string that opens it, when it is visible and the title
// written to the log. Example: page 4.0 "Gr&ootboek" holds TTbsVastGrootboek,
// opens with right 23 and logs "Tabblad: Vaste gegevens: Grootboek geselecteerd".

#include <QList>
#include <QString>
#include <QStringList>

struct PaginaRij {
    enum class Zichtbaar {
        Recht,               // r(n)
        RechtNietBeperkt,    // r(n) and not in restricted mode
        RechtBankafschriften,// r(n) and the bank-statement database open
        Speciaal,            // "/SPECIAL" given
    };
    int hoofd;
    int sub;
    QString caption;
    QString klasse;
    int recht;
    Zichtbaar zichtbaar;
    QString titel;
};

// The nine main pages in order ("&Mutaties" ... "Rapportgenerator").
const QStringList &HoofdPaginas();
const QList<PaginaRij> &PaginaTabel();
// The row of a page; nullptr when the table has none.
const PaginaRij *ZoekPagina(int hoofd, int sub);
const PaginaRij *ZoekPaginaVanKlasse(const QString &klasse);
// Whether the sub page is visible for the current user and mode (Hoofdscherm()).
bool PaginaZichtbaar(const PaginaRij &rij);

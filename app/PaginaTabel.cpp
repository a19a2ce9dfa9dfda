/*
 * Holds the main window's fixed page layout as two function-local statics. Each is built on its
 * first call and never changed afterwards, so the row pointers the lookups return stay valid for
 * the rest of the run. ZoekPagina and ZoekPaginaVanKlasse scan the table in row order.
 * PaginaZichtbaar combines a row's rule with the rights and modes in Hoofdscherm() at the moment
 * of the call, so its answer follows the logged-in user and the current mode.
 */
#include "app/PaginaTabel.h"

#include "common/HoofdSchermStatus.h"

const QStringList &HoofdPaginas()
{
    // The rows' hoofd values run from 0 to 8 and match these entries in order; for example, rows
    // with hoofd 6 sit under "Sepa betalingen en in&casso". The '&' marks the keyboard mnemonic
    // letter.
    static const QStringList paginas{
        QStringLiteral("&Mutaties"),       QStringLiteral("&Verwerking"),
        QStringLiteral("Be&kijken"),       QStringLiteral("&Printen"),
        QStringLiteral("Vaste &gegevens"), QStringLiteral("&Diversen"),
        QStringLiteral("Sepa betalingen en in&casso"), QStringLiteral("S&ysteembeheer"),
        QStringLiteral("Rapportgenerator")};
    return paginas;
}

const QList<PaginaRij> &PaginaTabel()
{
    using Z = PaginaRij::Zichtbaar;
    // The captions hold letters such as ë; char16_t literals read through fromUtf16 keep them
    // intact, whatever charset the compiler assumes for narrow strings.
    const auto s = [](const char16_t *t) { return QString::fromUtf16(t); };
    // Rows are grouped by hoofd, with sub counting up from 0 on each page. The recht values are
    // not unique: 34 appears on the year closing and on the three Speciaal rows, and 47 on both
    // export and import. A second row with an existing klasse would never be found by
    // ZoekPaginaVanKlasse, which returns the first match.
    static const QList<PaginaRij> tabel{
        {0, 0, s(u"Invoeren m&utaties"), s(u"TTbsMutInvMut"), 1, Z::Recht, s(u"Mutaties: Invoeren mutaties")},
        {0, 1, s(u"A&fschrijvingen"), s(u"TTbsMutAfs"), 2, Z::Recht, s(u"Mutaties: Afschrijvingen")},
        {0, 2, s(u"Inlezen elektronische bankafschriften"), s(u"TTbsMutBankafschriften"), 50, Z::RechtBankafschriften,
         s(u"Mutaties: Inlezen elektronische bankafschriften")},
        {1, 0, s(u"M&utaties"), s(u"TTbsVwkBvwMut"), 3, Z::Recht, s(u"Verwerking: Mutaties")},
        {1, 1, s(u"Vaste journaalp&osten"), s(u"TTbsVwkVstJnp"), 4, Z::Recht, s(u"Verwerking: Vaste journaalposten")},
        {1, 2, s(u"A&fschrijvingen"), s(u"TTbsVwkAfsJnp"), 5, Z::Recht, s(u"Verwerking: Afschrijvingen")},
        {1, 3, s(u"BT&W"), s(u"TTbsVwkBtw"), 6, Z::Recht, s(u"Verwerking: BTW")},
        {1, 4, s(u"Kostenp&laatsen"), s(u"TTbsVwkKspJnp"), 7, Z::Recht, s(u"Verwerking: Kostenplaatsen")},
        {1, 5, s(u"Financiële &integratie"), s(u"TTbsVwkFinInt"), 8, Z::Recht, s(u"Verwerking: Financiële integratie")},
        {2, 0, s(u"Gr&ootboek: Kolommenbalans"), s(u"TTbsBekGrbKol"), 9, Z::Recht, s(u"Bekijken: Grootboek: Kolommenbalans")},
        {2, 1, s(u"Grootboek: Budge&toverzicht"), s(u"TTbsBekBudget"), 10, Z::Recht, s(u"Bekijken: Grootboek: Budgetoverzicht")},
        {2, 2, s(u"Grootboek: M&utatieoverzicht"), s(u"TTbsBekGrbMut"), 11, Z::Recht,
         s(u"Bekijken: Grootboek: Mutatieoverzicht")},
        {2, 3, s(u"Kostenp&laatsen"), s(u"TTbsBekKstPTot"), 12, Z::Recht, s(u"Bekijken: Kostenplaatsen")},
        {2, 4, s(u"D&ebiteuren"), s(u"TTbsBekDebSal"), 13, Z::Recht, s(u"Bekijken: Debiteuren")},
        {2, 5, s(u"Cred&iteuren"), s(u"TTbsBekCreSal"), 14, Z::Recht, s(u"Bekijken: Crediteuren")},
        {3, 0, s(u"&Journaal mutaties"), s(u"TTbsPrtJournaal"), 15, Z::Recht, s(u"Printen: Journaal mutaties")},
        {3, 1, s(u"Gr&ootboek: Totalen"), s(u"TTbsPrtGrbTot"), 16, Z::Recht, s(u"Printen: Grootboek: Totalen")},
        {3, 2, s(u"Grootboek: &Resultaatoverz"), s(u"TTbsPrtGrbRes"), 17, Z::Recht, s(u"Printen: Grootboek: Resultaatoverzicht")},
        {3, 3, s(u"Grootboek: M&utaties"), s(u"TTbsPrtGrbMut"), 18, Z::Recht, s(u"Printen: Grootboek: Mutaties")},
        {3, 4, s(u"Kostenp&laatsen"), s(u"TTbsPrtKostP"), 45, Z::Recht, s(u"Printen: Kostenplaatsen")},
        {3, 5, s(u"D&ebiteuren"), s(u"TTbsPrtDeb"), 19, Z::Recht, s(u"Printen: Debiteuren")},
        {3, 6, s(u"Cred&iteuren"), s(u"TTbsPrtCre"), 20, Z::Recht, s(u"Printen: Crediteuren")},
        {3, 7, s(u"A&fschrijvingen"), s(u"TTbsPrtAfs"), 21, Z::Recht, s(u"Printen: Afschrijvingen")},
        {3, 8, s(u"BT&W"), s(u"TTbsPrtBtw"), 22, Z::Recht, s(u"Printen: BTW")},
        {4, 0, s(u"Gr&ootboek"), s(u"TTbsVastGrootboek"), 23, Z::Recht, s(u"Vaste gegevens: Grootboek")},
        {4, 1, s(u"D&agboeken"), s(u"TTbsVastDagboek"), 24, Z::Recht, s(u"Vaste gegevens: Dagboeken")},
        {4, 2, s(u"S&ubtotalen"), s(u"TTbsVastSubtotalen"), 25, Z::Recht, s(u"Vaste gegevens: Subtotalen")},
        {4, 3, s(u"Budge&t"), s(u"TTbsVastBudgetten"), 26, Z::Recht, s(u"Vaste gegevens: Budget")},
        {4, 4, s(u"Koste&nsoort"), s(u"TTbsVastKostensoort"), 27, Z::Recht, s(u"Vaste gegevens: Kostensoort")},
        {4, 5, s(u"Kostenp&laatsen"), s(u"TTbsVastKostenplaats"), 28, Z::Recht, s(u"Vaste gegevens: Kostenplaatsen")},
        {4, 6, s(u"&Resultaatgroepen"), s(u"TTbsVastResultaatgroep"), 29, Z::Recht, s(u"Vaste gegevens: Resultaatgroepen")},
        {4, 7, s(u"&Stambestand"), s(u"TTbsVastStambestand"), 30, Z::Recht, s(u"Vaste gegevens: Stambestand")},
        {4, 8, s(u"D&ebiteuren"), s(u"TTbsVastDebiteuren"), 31, Z::Recht, s(u"Vaste gegevens: Debiteuren")},
        {4, 9, s(u"Cred&iteuren"), s(u"TTbsVastCrediteuren"), 32, Z::Recht, s(u"Vaste gegevens: Crediteuren")},
        {4, 10, s(u"A&fschrijvingen"), s(u"TTbsVastAfschrijvingen"), 33, Z::Recht, s(u"Vaste gegevens: Afschrijvingen")},
        {5, 0, s(u"&Jaarafsluiting"), s(u"TTbsDivJrAfsl"), 34, Z::Recht, s(u"Diversen: Jaarafsluiting")},
        {5, 1, s(u"Beginb&alans 61->0"), s(u"TTbsDivBal610"), 35, Z::Recht, s(u"Diversen: Beginbalans 61->0")},
        {5, 2, s(u"A&fletteren facturen"), s(u"TTbsDivAflFac"), 36, Z::Recht, s(u"Diversen: Afletteren facturen")},
        {5, 3, s(u"&Opschonen facturen"), s(u"TTbsDivOpsFac"), 37, Z::Recht, s(u"Diversen: Opschonen facturen")},
        {5, 4, s(u"&Afronden"), s(u"TTbsDivAfrPer"), 38, Z::Recht, s(u"Diversen: Afronden")},
        {5, 5, s(u"Kopië&ren periode"), s(u"TTbsDivOvbPer"), 39, Z::Recht, s(u"Diversen: Kopiëren perioden")},
        {5, 6, s(u"Kopiëren &uit boekhouding"), s(u"TTbsDivKopAnd"), 40, Z::RechtNietBeperkt,
         s(u"Diversen: Kopiëren uit andere boekhouding")},
        {5, 7, s(u"Conversie IBAN"), s(u"TTbsDivConvIBAN"), 51, Z::Recht, s(u"Diversen: ConversieIBAN")},
        {6, 0, s(u"&Invoeren"), s(u"TTbsClpInvoer"), 44, Z::RechtNietBeperkt, s(u"SEPA: Betalingen en incasso")},
        {7, 0, s(u"G&ebruikers"), s(u"TTbsSysteemGebr"), 42, Z::Recht, s(u"Systeembeheer: Gebruikers")},
        {7, 1, s(u"&Logboek"), s(u"TTbsSysteemLogboek"), 43, Z::Recht, s(u"Systeembeheer: Logboek")},
        {7, 2, s(u"&Archief"), s(u"TTbsSysteemArchief"), 46, Z::RechtNietBeperkt, s(u"Systeembeheer: Archief")},
        {7, 3, s(u"E&xport"), s(u"TTbsSysteemExport"), 47, Z::RechtNietBeperkt, s(u"Systeembeheer: Export")},
        {7, 4, s(u"&Import"), s(u"TTbsSysteemImport"), 47, Z::RechtNietBeperkt, s(u"Systeembeheer: Import")},
        // The report layout sheet logs the export sheet's title, as it always did.
        {7, 5, s(u"&Rapportlayout"), s(u"TTbsSysteemRapport"), 48, Z::RechtNietBeperkt, s(u"Systeembeheer: Export")},
        {7, 6, s(u"&Financiële gegevens verwijderen"), s(u"TTbsSysteemFinVerw"), 34, Z::Speciaal,
         s(u"Systeembeheer: Financiële gegevens verwijderen")},
        {7, 7, s(u"&Journaal opnieuw opbouwen"), s(u"TTbsSysteemJnlOpb"), 34, Z::Speciaal, s(u"Systeembeheer: Journaal opbouwen")},
        {7, 8, s(u"Co&nversie grootboek"), s(u"TTbsSysteemConvGrb"), 34, Z::Speciaal, s(u"Systeembeheer: Conversie grootboek")},
        {8, 0, s(u"Rapportgenerator"), s(u"TTbsRapportgenerator"), 49, Z::RechtNietBeperkt, s(u"Rapportgenerator")},
    };
    return tabel;
}

// Walks the table in order and returns the first row whose two numbers both match, as a pointer
// into the static table that must not be freed. For example, (4, 0) gives the Grootboek row, and
// (6, 1) gives nullptr because page 6 has only sub 0.
const PaginaRij *ZoekPagina(int hoofd, int sub)
{
    for (const PaginaRij &rij : PaginaTabel()) {
        if (rij.hoofd == hoofd && rij.sub == sub)
            return &rij;
    }
    return nullptr;
}

// Uses an exact, case-sensitive QString comparison: "TTbsSysteemImport" gives row 7.4, and a name
// that appears in no row gives nullptr.
const PaginaRij *ZoekPaginaVanKlasse(const QString &klasse)
{
    for (const PaginaRij &rij : PaginaTabel()) {
        if (rij.klasse == klasse)
            return &rij;
    }
    return nullptr;
}

bool PaginaZichtbaar(const PaginaRij &rij)
{
    // Reads the shared main-window state on every call instead of caching it. A change of user, of
    // InternetModus or of BankafschriftenOpen therefore counts the next time a page is tested.
    const HoofdSchermStatus &s = Hoofdscherm();
    switch (rij.zichtbaar) {
    case PaginaRij::Zichtbaar::Recht: return s.recht(rij.recht);
    // For example, Export needs right 47 and is still hidden while InternetModus is set, even when
    // the user holds that right.
    case PaginaRij::Zichtbaar::RechtNietBeperkt: return s.recht(rij.recht) && !s.InternetModus;
    // The bank-statement page (right 50) also needs the statement database to be open, so it
    // disappears while that database is closed.
    case PaginaRij::Zichtbaar::RechtBankafschriften: return s.recht(rij.recht) && s.BankafschriftenOpen;
    // Only SpecialModus decides here; the recht value of 34 stored in these rows plays no part.
    case PaginaRij::Zichtbaar::Speciaal: return s.SpecialModus;
    }
    // Reached only for a value outside the four enumerators; such a row counts as hidden.
    return false;
}

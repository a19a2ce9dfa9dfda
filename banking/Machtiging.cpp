/*
 * Lays the mandate form out on a report: page settings first, then one 250-high detail band on
 * which labels and lines are placed from top to bottom by a running vertical position.
 * MachtigingOpbouwen fills that band from the mandate data. MachtigingBron gives a source of one
 * row, so the band prints once.
 */
#include "banking/Machtiging.h"

#include "banking/DataDebiteurenMandaten.h"
#include "platform/report/Rapport.h"

void MachtigingOpbouwen(Rapport &r, const MachtigingGegevens &g)
{
    r.instellingen.titel = QStringLiteral("Machtiging");
    r.instellingen.orientatie = Orientatie::Staand;
    r.instellingen.marges = Marges{20, 20, 15, 15};
    r.instellingen.puntgrootte = 10;

    // One detail band holds the whole form.
    Band &d = r.detail(250);
    d.label(0, 0, 120, 9, g.calcSoortMachtiging).grootte(16).vet();
    d.label(130, 0, 40, 9, QStringLiteral("SEPA")).grootte(16).vet().rechts();
    d.lijn(0, 11, 170, 11);

    // Running top of the next row. Each regel call puts the title at x 0 and the value at x 50,
    // then moves down 6.5, so six rows starting at 16 end at 55.
    double y = 16;
    const auto regel = [&d, &y](const QString &titel, const QString &waarde) {
        d.label(0, y, 48, 6, titel);
        d.label(50, y, 120, 6, waarde);
        y += 6.5;
    };
    regel(QStringLiteral("Naam:"), g.Licentienaam);
    regel(QStringLiteral("Adres:"), g.Licentieadres);
    regel(QStringLiteral("Postcode:"), g.Licentiepostcode);
    regel(QStringLiteral("Woonplaats:"), g.Licentieplaats);
    regel(QStringLiteral("Land:"), QStringLiteral("Nederland"));
    regel(QStringLiteral("Incassant ID:"), g.IncassantID);

    y += 4;
    d.label(0, y, 170, 24, g.calcTekstMachtiging).rekbaar();
    // The step of 28 covers the 24-high text box and a gap of 4, however long the text is.
    y += 28;
    regel(QStringLiteral("Kenmerk machtiging:"), g.MandaatID);
    y += 4;
    d.label(0, y, 170, 14,
            QStringLiteral("Als u het niet eens bent met deze afschrijving kunt u deze laten terugboeken. Neem hiervoor binnen "
                           "8 weken na afschrijving contact op met uw bank. Vraag uw bank naar de voorwaarden."))
        .rekbaar();
    y += 18;
    d.lijn(0, y, 170, y);
    y += 5;
    regel(QStringLiteral("Naam:"), g.calcNaam);
    regel(QStringLiteral("Adres:"), g.Adres);
    regel(QStringLiteral("Postcode:"), g.Postcode);
    regel(QStringLiteral("Woonplaats:"), g.Plaats);
    regel(QStringLiteral("Land:"), g.Land);
    regel(QStringLiteral("IBAN:"), g.IBAN);
    regel(QStringLiteral("Bank Indentificatie [BIC]*:"), g.BIC);
    y += 10;
    d.label(0, y, 48, 6, QStringLiteral("Plaats en datum:"));
    // The writing line sits 5 below the top of its label, near the bottom of that 6-high row.
    d.lijn(50, y + 5, 170, y + 5);
    y += 14;
    d.label(0, y, 48, 6, QStringLiteral("Handtekening:"));
    d.lijn(50, y + 5, 170, y + 5);
    y += 16;
    d.label(0, y, 170, 6, QStringLiteral("* Geen verplicht veld bij Nederlandse IBAN")).grootte(8);
}

RijenBron MachtigingBron()
{
    RijenBron bron({QStringLiteral("Regel")});
    bron.voegToe(QVariantList{1});
    return bron;
}

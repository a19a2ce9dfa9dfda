/*
 * Every message and question goes to one process-wide handler, which starts as a fallback that
 * prints to standard error and declines each question. Each Toon/Vraag function first hands the
 * text to the optional text check and only then calls the handler Meldingen() returns, so a check
 * installed by tests sees every text before any handler acts on it. The current handler and the
 * check are plain file-level pointers that the two Installeer functions swap.
 */
#include "platform/meldingen/MeldingAfhandeling.h"

#include <cstdio>
#include <utility>

namespace {

class StandaardAfhandeling : public MeldingAfhandeling {
public:
    void toon(const QString &tekst, Soort soort) override
    {
        std::fprintf(stderr, "%s: %s\n", soort == Soort::Fout ? "Fout" : "Informatie", qPrintable(tekst));
    }
    bool vraagOkAnnuleren(const QString &tekst) override
    {
        std::fprintf(stderr, "Vraag (Annuleren): %s\n", qPrintable(tekst));
        // Declining leaves undone whatever the question guards, as if the user had chosen
        // Annuleren.
        return false;
    }
    bool vraagJaNee(const QString &tekst, bool) override
    {
        std::fprintf(stderr, "Vraag (Nee): %s\n", qPrintable(tekst));
        // The default-Nee flag is ignored here: with nobody to ask, the answer is no either way.
        return false;
    }
    // Nobody can answer: the work stays.
    JaNeeTerug vraagJaNeeTerug(const QString &tekst) override
    {
        std::fprintf(stderr, "Vraag (Terug): %s\n", qPrintable(tekst));
        return JaNeeTerug::Terug;
    }
};

StandaardAfhandeling g_standaard;
MeldingAfhandeling *g_huidige = &g_standaard;
Tekstcontrole g_controle = nullptr;

} // namespace

MeldingAfhandeling *InstalleerMeldingAfhandeling(MeldingAfhandeling *afhandeling)
{
    MeldingAfhandeling *vorige = g_huidige;
    g_huidige = afhandeling ? afhandeling : &g_standaard;
    // The fallback is returned as nullptr, so passing the returned value back to this function
    // restores exactly what was installed before, the fallback included.
    return vorige == &g_standaard ? nullptr : vorige;
}

MeldingAfhandeling &Meldingen()
{
    return *g_huidige;
}

Tekstcontrole InstalleerTekstcontrole(Tekstcontrole controle)
{
    return std::exchange(g_controle, controle);
}

void ControleerGetoondeTekst(const QString &tekst)
{
    if (g_controle)
        g_controle(tekst);
}

void ToonMelding(const QString &tekst)
{
    ControleerGetoondeTekst(tekst);
    Meldingen().toon(tekst, MeldingAfhandeling::Soort::Informatie);
}

void ToonFoutmelding(const QString &tekst)
{
    ControleerGetoondeTekst(tekst);
    Meldingen().toon(tekst, MeldingAfhandeling::Soort::Fout);
}

bool VraagOkAnnuleren(const QString &tekst)
{
    ControleerGetoondeTekst(tekst);
    return Meldingen().vraagOkAnnuleren(tekst);
}

bool VraagJaNee(const QString &tekst)
{
    ControleerGetoondeTekst(tekst);
    return Meldingen().vraagJaNee(tekst, false);
}

bool VraagJaNeeStandaardNee(const QString &tekst)
{
    ControleerGetoondeTekst(tekst);
    return Meldingen().vraagJaNee(tekst, true);
}

MeldingAfhandeling::JaNeeTerug VraagJaNeeTerug(const QString &tekst)
{
    ControleerGetoondeTekst(tekst);
    return Meldingen().vraagJaNeeTerug(tekst);
}

#include "platform/meldingen/MeldingAfhandeling.h"

#include <cstdio>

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
        return false;
    }
    bool vraagJaNee(const QString &tekst, bool) override
    {
        std::fprintf(stderr, "Vraag (Nee): %s\n", qPrintable(tekst));
        return false;
    }
};

StandaardAfhandeling g_standaard;
MeldingAfhandeling *g_huidige = &g_standaard;

} // namespace

MeldingAfhandeling *InstalleerMeldingAfhandeling(MeldingAfhandeling *afhandeling)
{
    MeldingAfhandeling *vorige = g_huidige;
    g_huidige = afhandeling ? afhandeling : &g_standaard;
    return vorige == &g_standaard ? nullptr : vorige;
}

MeldingAfhandeling &Meldingen()
{
    return *g_huidige;
}

void ToonMelding(const QString &tekst)
{
    Meldingen().toon(tekst, MeldingAfhandeling::Soort::Informatie);
}

void ToonFoutmelding(const QString &tekst)
{
    Meldingen().toon(tekst, MeldingAfhandeling::Soort::Fout);
}

bool VraagOkAnnuleren(const QString &tekst)
{
    return Meldingen().vraagOkAnnuleren(tekst);
}

bool VraagJaNee(const QString &tekst)
{
    return Meldingen().vraagJaNee(tekst, false);
}

bool VraagJaNeeStandaardNee(const QString &tekst)
{
    return Meldingen().vraagJaNee(tekst, true);
}

#include "common/Meldingen.h"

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

MeldingScript::MeldingScript()
{
    m_vorige = InstalleerMeldingAfhandeling(this);
}

MeldingScript::~MeldingScript()
{
    if (g_huidige == this)
        InstalleerMeldingAfhandeling(m_vorige);
}

void MeldingScript::antwoorden(std::initializer_list<bool> antwoorden)
{
    for (bool a : antwoorden)
        m_antwoorden.append(a);
}

QStringList MeldingScript::teksten() const
{
    QStringList t;
    for (const Regel &r : m_regels)
        t << r.tekst;
    return t;
}

QStringList MeldingScript::meldingen() const
{
    QStringList t;
    for (const Regel &r : m_regels) {
        if (r.vorm == Vorm::Melding || r.vorm == Vorm::Foutmelding)
            t << r.tekst;
    }
    return t;
}

QStringList MeldingScript::vragen() const
{
    QStringList t;
    for (const Regel &r : m_regels) {
        if (r.vorm != Vorm::Melding && r.vorm != Vorm::Foutmelding)
            t << r.tekst;
    }
    return t;
}

void MeldingScript::wis()
{
    m_regels.clear();
    m_antwoorden.clear();
    m_onbeantwoord.clear();
}

void MeldingScript::toon(const QString &tekst, Soort soort)
{
    m_regels.append({soort == Soort::Fout ? Vorm::Foutmelding : Vorm::Melding, tekst, false});
}

bool MeldingScript::volgendAntwoord(const QString &tekst)
{
    if (m_antwoorden.isEmpty()) {
        m_onbeantwoord.append(tekst);
        return false;
    }
    return m_antwoorden.takeFirst();
}

bool MeldingScript::vraagOkAnnuleren(const QString &tekst)
{
    const bool a = volgendAntwoord(tekst);
    m_regels.append({Vorm::OkAnnuleren, tekst, a});
    return a;
}

bool MeldingScript::vraagJaNee(const QString &tekst, bool standaardNee)
{
    const bool a = volgendAntwoord(tekst);
    m_regels.append({standaardNee ? Vorm::JaNeeStandaardNee : Vorm::JaNee, tekst, a});
    return a;
}

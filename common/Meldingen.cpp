#include "common/Meldingen.h"

MeldingScript::MeldingScript()
{
    m_vorige = InstalleerMeldingAfhandeling(this);
}

MeldingScript::~MeldingScript()
{
    if (&Meldingen() == this)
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

/*
 * Checks shown texts for an engine's English and gives the tests a message handler that records
 * every message and question and answers questions from a queue. A MeldingScript installs itself
 * as the handler when it is built, keeping the one before it, and puts that one back when it is
 * destroyed. Each question takes the front of the answer queue through volgendAntwoord, and every
 * box is appended to m_regels in the order it was shown.
 */
#include "common/Meldingen.h"

#include <QRegularExpression>

namespace {

// What SQLite, Qt, libzip, libxlsxwriter and the C library say in English; each
// piece is specific enough not to occur in a Dutch sentence.
const char *const EngineStukken[] = {
    "Unable to",          "No such",           "Invalid argument",     "database is locked", "not a database",
    "permission",         "No space left",     "Read-only file system", "disk I/O error",    "malformed",
    "constraint failed",  "readonly database", "disk is full",         "Not a zip archive",  "Zip archive",
    "Usually a",          "Error creating",    "Is a directory",       "File exists",        "not permitted",
    "resource busy",      "Text file busy",    "Input/output error",   "quota exceeded",     "File too large",
    "Driver not loaded",  "Parameter count",   "syntax error",         "Could not",          "Cannot ",
    "Failed to",          "Unknown error",     "out of memory",        "Wrong password",     "No password",
    "Read error",         "Write error",       "Seek error",           "Premature end",      "CRC error",
    "Can't ",             "Malloc failure",    "not supported",        "no column named",    "Error ",
};

} // namespace

// Only the part before the query lead-in is checked, so engine words after it pass. The pieces are
// tried in list order and the first one found is returned: "Unable to fetch row: database is
// locked" gives "Unable to", not "database is locked".
QString EngineTekstIn(const QString &tekst)
{
    // A query the user typed may fail with the engine's words, told after the Dutch lead-in.
    const qsizetype aanhef = tekst.indexOf(QueryFoutAanhef);
    const QString getoond = aanhef < 0 ? tekst : tekst.left(aanhef);
    for (const char *stuk : EngineStukken) {
        const QString s = QString::fromLatin1(stuk);
        if (getoond.contains(s, Qt::CaseInsensitive))
            return s;
    }
    // With no engine piece found, a temporary file name is caught by its marker and 16 lowercase
    // hex digits, and the whole match is returned.
    static const QRegularExpression tijdelijk(QStringLiteral("\\.norvek-[0-9a-f]{16}-"));
    if (const QRegularExpressionMatch m = tijdelijk.match(getoond); m.hasMatch())
        return m.captured(0);
    return {};
}

MeldingScript::MeldingScript()
{
    m_vorige = InstalleerMeldingAfhandeling(this);
}

MeldingScript::~MeldingScript()
{
    // The previous handler is put back only while this script is still the installed one; a
    // handler installed after it stays in place.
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

std::optional<bool> MeldingScript::volgendAntwoord(const QString &tekst)
{
    if (m_antwoorden.isEmpty()) {
        m_onbeantwoord.append(tekst);
        // This returns false, not nullopt, so a question with no answer left is answered no, and
        // vraagJaNeeTerug gives Nee rather than Terug. Only a nullopt queued by antwoordEscape
        // gives Terug.
        return false;
    }
    return m_antwoorden.takeFirst();
}

bool MeldingScript::vraagOkAnnuleren(const QString &tekst)
{
    const bool a = volgendAntwoord(tekst).value_or(false);
    m_regels.append({Vorm::OkAnnuleren, tekst, a});
    return a;
}

bool MeldingScript::vraagJaNee(const QString &tekst, bool standaardNee)
{
    const bool a = volgendAntwoord(tekst).value_or(false);
    m_regels.append({standaardNee ? Vorm::JaNeeStandaardNee : Vorm::JaNee, tekst, a});
    return a;
}

MeldingAfhandeling::JaNeeTerug MeldingScript::vraagJaNeeTerug(const QString &tekst)
{
    const std::optional<bool> a = volgendAntwoord(tekst);
    m_regels.append({Vorm::JaNeeTerug, tekst, a.value_or(false)});
    return !a ? JaNeeTerug::Terug : *a ? JaNeeTerug::Ja : JaNeeTerug::Nee;
}

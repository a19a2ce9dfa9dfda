#pragma once
// The scripted message handler of the tests, and the check every text shown to
// the user passes in the tests; the handler itself and where messages go:
// platform/meldingen/MeldingAfhandeling.h.

#include "platform/meldingen/MeldingAfhandeling.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

// The piece of an engine's English or of a temporary file name that the text shows
// the user, or an empty text when there is none. Engine texts belong in the log
// (platform/meldingen/Foutvertaling.h). The one exception: what follows the lead-in
// "De query is niet correct: ", the error of a query the user typed himself.
//
//   EngineTekstIn(u"Unable to fetch row: database is locked"_s) == u"Unable to"_s
//   EngineTekstIn(u"De query is niet correct: no such table: X"_s).isEmpty()
QString EngineTekstIn(const QString &tekst);
inline const QString QueryFoutAanhef = QStringLiteral("De query is niet correct: ");

// A scripted handler for tests: installs itself while it lives.
class MeldingScript : public MeldingAfhandeling {
public:
    enum class Vorm { Melding, Foutmelding, OkAnnuleren, JaNee, JaNeeStandaardNee, JaNeeTerug };
    struct Regel {
        Vorm vorm;
        QString tekst;
        bool antwoord = false;
    };

    MeldingScript();
    ~MeldingScript() override;

    // Answers for the coming questions, in order. A question without an answer
    // left is recorded in onbeantwoord() and answered no.
    void antwoorden(std::initializer_list<bool> antwoorden);
    // The next question is answered with Escape: back to the work where the question
    // offers it (vraagJaNeeTerug), else the answer Escape gives there (no).
    void antwoordEscape() { m_antwoorden.append(std::nullopt); }
    QList<Regel> regels() const { return m_regels; }
    QStringList teksten() const;           // every message and question, in order
    QStringList meldingen() const;         // the information and error boxes only
    QStringList vragen() const;            // the questions only
    QStringList onbeantwoord() const { return m_onbeantwoord; }
    int openAntwoorden() const { return int(m_antwoorden.size()); }
    void wis();

    void toon(const QString &tekst, Soort soort) override;
    bool vraagOkAnnuleren(const QString &tekst) override;
    bool vraagJaNee(const QString &tekst, bool standaardNee) override;
    JaNeeTerug vraagJaNeeTerug(const QString &tekst) override;

private:
    std::optional<bool> volgendAntwoord(const QString &tekst);

    MeldingAfhandeling *m_vorige = nullptr;
    QList<Regel> m_regels;
    QList<std::optional<bool>> m_antwoorden;
    QStringList m_onbeantwoord;
};

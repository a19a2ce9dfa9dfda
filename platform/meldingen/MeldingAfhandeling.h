#pragma once
// Where messages and questions go. Logic never shows a widget: it calls
// ToonMelding, VraagJaNee and friends, which hand the text to the installed
// MeldingAfhandeling. The program installs the dialog one; tests install a
// MeldingScript (common/Meldingen.h) that records every message and answers from
// a queue.

#include <QString>

class MeldingAfhandeling {
public:
    enum class Soort { Informatie, Fout };
    virtual ~MeldingAfhandeling() = default;
    virtual void toon(const QString &tekst, Soort soort) = 0;
    virtual bool vraagOkAnnuleren(const QString &tekst) = 0;
    virtual bool vraagJaNee(const QString &tekst, bool standaardNee) = 0;
    // A Ja/Nee question whose "Nee" throws the user's work away: Escape and the box's
    // close button take the user back to the work instead. A handler without a way back
    // answers as its Ja/Nee question.
    enum class JaNeeTerug { Ja, Nee, Terug };
    virtual JaNeeTerug vraagJaNeeTerug(const QString &tekst)
    {
        return vraagJaNee(tekst, false) ? JaNeeTerug::Ja : JaNeeTerug::Nee;
    }
};

// Installs a handler and returns the previous one; nullptr restores the fallback,
// which writes to standard error and answers every question with no.
MeldingAfhandeling *InstalleerMeldingAfhandeling(MeldingAfhandeling *afhandeling);
MeldingAfhandeling &Meldingen();

// Every text the user is shown passes here first: messages, questions, and the
// status texts of runs and screens (Voortgang, status bars). The program installs
// nothing; the tests install a check that fails a test when the text holds an
// engine's English (tests/support). Returns the previous check.
using Tekstcontrole = void (*)(const QString &tekst);
Tekstcontrole InstalleerTekstcontrole(Tekstcontrole controle);
void ControleerGetoondeTekst(const QString &tekst);

void ToonMelding(const QString &tekst);
void ToonFoutmelding(const QString &tekst);
bool VraagOkAnnuleren(const QString &tekst);
bool VraagJaNee(const QString &tekst);
bool VraagJaNeeStandaardNee(const QString &tekst);
// "Wilt u de wijzigingen opslaan ?": Ja, Nee, or back to the work (Escape).
MeldingAfhandeling::JaNeeTerug VraagJaNeeTerug(const QString &tekst);

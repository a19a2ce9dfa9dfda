#pragma once
// The message handler of the running program: ToonMelding and friends end here
// as modal boxes over the active window. Information with "OK", OK/Cancel as an
// information box with "OK" and "Annuleren", errors with "OK", and the Ja/Nee
// questions in TFrmDialoog. Texts are always shown as plain text. A box that appears
// while the user is typing is answered only by a click, or by Return or Escape once the
// keys pause; no other key answers it (BoxTegenVooruittypen).
//
//   QtMeldingAfhandeling dialogen;
//   InstalleerMeldingAfhandeling(&dialogen);

#include "common/Meldingen.h"

class QtMeldingAfhandeling : public MeldingAfhandeling {
public:
    void toon(const QString &tekst, Soort soort) override;
    bool vraagOkAnnuleren(const QString &tekst) override;
    bool vraagJaNee(const QString &tekst, bool standaardNee) override;
    JaNeeTerug vraagJaNeeTerug(const QString &tekst) override;
};

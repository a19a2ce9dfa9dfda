#pragma once
// The shared helper routines: messages, questions and the action log.

#include <QString>

// Appends the text to the action log of the open bookkeeping, in rows of 80
// characters; does nothing while no bookkeeping is open.
void SchrijfLogboek(const QString &tekst);
void ToonMelding(const QString &tekst);
void ToonFoutmelding(const QString &tekst);
void MeldingEnLogboek(const QString &tekst);
bool VraagOkAnnuleren(const QString &tekst);
bool VraagJaNee(const QString &tekst);
bool VraagJaNeeStandaardNee(const QString &tekst);

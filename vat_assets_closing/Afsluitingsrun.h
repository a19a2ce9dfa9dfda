#pragma once
// What the closing and the period runs share: the control record written through
// its rule, the check of the control accounts a run books on, the end of a failed
// run and the cursors shown again afterwards.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class Tabel;
class Voortgang;

// Edits the control record through its table and rule, inside the caller's
// transaction: the record is read again, `zet` assigns, the post runs the rule.
// A refused post (the rule has shown why) throws EAbort.
void ControlebestandBijwerken(const std::function<void(Tabel &)> &zet);

// The control-record accounts among `velden` ("GrootboekKapitaal", ...) that name
// no ledger account, as "GrootboekKapitaal 901"; empty when all exist.
QStringList OntbrekendeStamrekeningen(const QStringList &velden);
// Refuses (told and logged) when one of the accounts is missing:
// "Niet alle stambestand-grootboekrekeningen aanwezig; GrootboekKapitaal 901".
bool StamrekeningenAanwezig(const QStringList &velden);

// Makes the opening balances add up to 0: what the accounts carry into the new
// year (the year's result) is taken off the capital account's opening balance.
void BeginbalansSluitenOpKapitaal();

// After the rollback of a failed run: logs "VERWERKING IS AFGEBROKEN" and the
// cause, shows the status "Verwerking afgebroken" and tells the user why.
void AfsluitingAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang);

// The bookkeeping's cursors show the stored rows again (after a commit or a rollback).
void AfsluitingCursorsVernieuwen();

#pragma once
// What every run that changes the books shares, from its start to its end: the
// control record written through its rule, the changed pages kept in memory until
// the commit, and the end of a run that failed - its rollback done, the cursors show
// the stored rows again, the log and the user are told the cause and the status reads
// "Verwerking afgebroken". The window stays alive meanwhile through the machinery
// mapped at the head of platform/lus/BerichtenDoorlaten.h.
//
// Example: a copy of financial data fails on a full disk; after its rollback
// AfsluitingAfgebroken("Kopiëren financiële gegevens", fout, voortgang) logs
// "VERWERKING IS AFGEBROKEN" and "Kopiëren financiële gegevens afgebroken: <cause>",
// sets "Verwerking afgebroken" and shows the cause.

#include <QString>
#include <exception>
#include <functional>

class Tabel;
class Voortgang;

// Edits the control record through its table and rule, inside the caller's
// transaction: the record is read again, `zet` assigns, the post runs the rule.
// A refused post (the rule has shown why) throws EAbort.
void ControlebestandBijwerken(const std::function<void(Tabel &)> &zet);

// For the length of a run's transaction its changed pages stay in memory until the
// commit: nothing is written, and no sync waited for, in the middle of a step, and
// other workstations can still read until the commit. The commit then writes and
// syncs it all at once; the run has it done beside the window's thread
// (Transactie::commit(NaastDeLus)).
class GeenTussentijdsSchrijven {
public:
    GeenTussentijdsSchrijven();
    ~GeenTussentijdsSchrijven();
    GeenTussentijdsSchrijven(const GeenTussentijdsSchrijven &) = delete;
    GeenTussentijdsSchrijven &operator=(const GeenTussentijdsSchrijven &) = delete;
};

// The cause of a failure as the log and the message name it.
QString FoutOorzaak(const std::exception &fout);
// Ends a failed run after its rollback: logs "<run> afgebroken: <cause>", sets the
// status "Verwerking afgebroken" and tells the user the cause (a silent abort whose
// message was shown already is not shown twice).
void RunAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang,
                   const QString &status = QStringLiteral("Verwerking afgebroken"));

// After the rollback of a failed run: the cursors show the stored rows again, the
// log gets "VERWERKING IS AFGEBROKEN" and the cause, the status reads "Verwerking
// afgebroken" and the user is told why.
void AfsluitingAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang);

// The bookkeeping's cursors show the stored rows again (after a commit or a rollback).
void AfsluitingCursorsVernieuwen();

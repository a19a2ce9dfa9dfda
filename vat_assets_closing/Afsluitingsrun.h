#pragma once
// What the closing and the period runs share: the control record written through
// its rule, the check of the control accounts a run books on, the end of a failed
// run and the cursors shown again afterwards.

#include "common/Voortgang.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class Tabel;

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

// After the rollback of a failed run: the cursors show the stored rows again, the
// log gets "VERWERKING IS AFGEBROKEN" and the cause, the status reads "Verwerking
// afgebroken" and the user is told why.
void AfsluitingAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang);

// The bookkeeping's cursors show the stored rows again (after a commit or a rollback).
void AfsluitingCursorsVernieuwen();

// The steps of a run on its Voortgang (none in tests and batch use): each step
// shows its status text and moves the bar one step on, of `aantal`. A step that
// works through the rows of a table reports them to rijen(), which moves the bar
// within the step's share (part `deel` of `delen`, when the step walks several
// tables or one twice), so the bar never runs back.
class Stappen : private Voortgang {
public:
    Stappen(Voortgang *voortgang, int aantal) : m_voortgang(voortgang), m_aantal(aantal) {}
    void operator()(const QString &tekst);
    // The closing status text ("Verwerking gereed") with the bar full.
    void klaar(const QString &tekst);
    // Where the rows of the current step report; nothing without a Voortgang.
    Voortgang *rijen(int deel = 0, int delen = 1);

private:
    static constexpr int Schaal = 1000;
    void toonStatus(const QString &tekst) override;
    void positie(int waarde, int maximum) override;

    Voortgang *m_voortgang;
    int m_aantal;
    int m_stap = 0;
    int m_deel = 0;
    int m_delen = 1;
};

// The names of a run of numbered columns: Kolomnamen("Saldo", 61, 66) is Saldo61 .. Saldo66.
QStringList Kolomnamen(const QString &prefix, int van, int tot);
// Debet01, Credit01 ... Debet14, Credit14: the period columns of the ledger and the cost centres.
QStringList PeriodeKolommen();
// SaldoPeriode over van..tm as an SQL expression on those columns: Beginbalans when
// van is 0, plus Debet - Credit of the periods 1..14 from van up to tm; for a history
// year van only its Saldo column. SaldoPeriodeSql(0, 14) is the year's end balance.
QString SaldoPeriodeSql(int van, int tm);

#pragma once
// The running balance under the entry grid. In a cash or bank book with a fixed
// contra account it is that account's balance: its posted balance up to the period,
// plus the unposted lines of earlier batches, plus the lines of this batch. In a
// book without fixed contra account it is the imbalance of the lines that have no
// contra account of their own. The sign is the contra account's: a "C" line adds its
// amount, a "D" line subtracts it.
//
// Example: cash with Beginbalans 1.000,00 and 200,00 posted in periods 1 to 3; an
// unposted "D" line of 50,00 in an earlier batch makes "Saldo: 1.150,00 *" (the star
// says unposted lines of earlier batches are counted); a "C" line of 121,00 in
// this batch then gives 1.271,00.
//
// Amounts count as they will be posted: cut to whole cents.

#include "journal/JournaalInvoer.h"
#include "journal/JournaalOpzoeken.h"

struct JournaalSaldi {
    Currency JournaalSaldo;      // the balance after all lines of the batch
    Currency JournaalBeginsaldo; // the balance before the batch
    bool OnverwerktMeegeteld = false;
};

// Whether a line moves the balance: every line in a book with a fixed contra account,
// else the lines without contra account.
bool TeltMeeInSaldo(const JournaalRegel &regel, qint64 vasteTegenrekening);
// What a counting line does to the balance: + Bedrag for a line not "D", - Bedrag for "D".
Currency SaldoBijdrage(const JournaalRegel &regel);

// The balance before the batch: the fixed contra account's posted balance (in a
// foreign-currency book the book's VreemdeValutaSaldo) and, for periods 1 to 19, the
// unposted lines of the same book of periods 1 up to this one booked before this
// batch's date.
JournaalSaldi BeginsaldoBerekenen(const JournaalInvoerStatus &status, const Dagboekgegevens &dagboek,
                                  JournaalOpzoeken &opzoeken);
// From the balance before the batch to the balance after its lines: unposted lines
// move JournaalSaldo; processed lines, which the ledger already holds, move
// JournaalBeginsaldo back instead.
JournaalSaldi SaldoJournaalBerekenen(JournaalSaldi voorBatch, const QList<JournaalRegel> &regels,
                                     qint64 vasteTegenrekening);

// "Saldo: " with the balance as "%12.2n" and " *" when earlier unposted lines count.
QString SaldoTekst(const JournaalSaldi &saldi);
// A cash book below zero is shown in red.
bool SaldoRood(const JournaalSaldi &saldi, const Dagboekgegevens &dagboek);

// The national amount a line will be posted with: the amount cut to cents, in a
// foreign-currency book with a rate times the rate and cut to cents after a nudge
// of 0,009 cent (10,01 at rate 1,5 gives 15,01).
Currency NationaalBedrag(Currency bedrag, const Dagboekgegevens &dagboek);
// The imbalance of a batch as it will be posted: over its unposted lines without
// contra account, "D" amounts added and the others subtracted, each as its national
// amount. A batch is in balance when this is zero.
Currency JournaalOnbalans(const QList<JournaalRegel> &regels, const Dagboekgegevens &dagboek);

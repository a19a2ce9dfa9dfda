#pragma once
// Fixed journal entries ("Vaste journaalposten"): template lines entered as period 0
// of the fixed-entry day book (Controlebestand.VasteJnpDagboek), copied once into
// each following period as a new open batch, which is then posted like any other.
// VasteJnpPeriode remembers the last period that received them, so periods are
// served in order and never twice (one may be skipped).
//
// Example: rent 1.000,00 debit on 4100 and credit on 1100 as two templates; with
// VasteJnpPeriode 3 the tab proposes period 4 dated at its end, 30-04-2024; the
// copy adds both lines to day book VasteJnpDagboek, period 4, and sets
// VasteJnpPeriode to 4. Copying into 4 again is refused: the period holds lines
// ("Er zijn al mutaties aanwezig !!").
//
// Unlike the other generators the copy keeps every field of its template (number,
// amounts, VAT, cost centre, description); only day book, period, dates and
// Batchnummer are set.

#include <QDate>

class Voortgang;

class VasteJournaalposten {
public:
    enum class Uitkomst {
        Gekopieerd,  // the templates were copied and VasteJnpPeriode advanced
        AlMutaties,  // the target period already holds lines: told and logged
        Ongeldig,    // no day book, a period not after the last one or beyond the year,
                     // a date outside the period: refused without a message
        Afgebroken,  // the copy failed: rolled back, logged and told
    };

    // Opening the tab: numbers the templates 1..n in their order, dated on the first
    // day of the book year (one transaction), then proposes the period after
    // VasteJnpPeriode (0 beyond Maximumperiode) dated at its end.
    void voorbereiden();

    int dagboek() const { return m_dagboek; }
    int aantalSjablonen() const { return m_aantal; }
    int doelperiode() const { return m_periode; }
    QDate boekingsdatum() const { return m_datum; }
    int maximumperiode() const { return m_maximumperiode; }

    // A period picked or typed: it becomes the target, dated at its end.
    void zetPeriode(int periode);
    // A typed booking date is kept when it lies within the target period; otherwise
    // the previous date stays. Answers the date in effect.
    QDate zetBoekingsdatum(const QDate &datum);

    Uitkomst kopieren(Voortgang *voortgang = nullptr);

private:
    bool datumInPeriode(const QDate &datum) const;

    int m_dagboek = 0;
    int m_aantal = 0;
    int m_periode = 0;
    QDate m_datum;
    int m_maximumperiode = 0;
};

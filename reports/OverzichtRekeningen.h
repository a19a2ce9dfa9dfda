#pragma once
// What the ledger overviews read of the accounts and the subtotal masks, each read
// once per run: the accounts of a number range (obsolete ones left out) with their
// period columns, and the rows of Subtotalen with the figures a builder left in
// them. Every overview then computes its ranges from memory.
//
//   const std::vector<OverzichtRekening> r = LeesOverzichtRekeningen({0, 999999}, u"Notities61"_s);
//   SaldoPeriode(r[0].Bedragen, 0, 12);

#include "common/NummerBereik.h"
#include "data/StandKol.h"

#include <QString>
#include <memory>
#include <vector>

class JournaalRegels;

struct OverzichtRekening {
    qint64 Nummer = 0;
    QString Naam;
    QString RekeningSoort;   // "B", "W", "P"
    bool Verdichten = false;
    qint64 BudgetKode = 0;
    Currency BudgetBedrag;
    std::array<Currency, 6> BudgetBedragVorig{}; // BudgetBedrag61..66
    Currency Begroting;
    QString Notities;        // the notes column asked for; empty when none was
    Periodebedragen Bedragen;
};

// The notes column of a year: "Notities" for a current-year period (20 or below),
// else "Notities" followed by the period ("Notities61"). Only 61..66 name a column;
// any other earlier period gives an empty name.
QString NotitiesVeld(int periode);

// The accounts van..tm that are not obsolete, in number order. `notitiesVeld`
// (from NotitiesVeld) chooses the notes read; empty reads none.
std::vector<OverzichtRekening> LeesOverzichtRekeningen(NummerBereik bereik, const QString &notitiesVeld = {});

// One row of Subtotalen as a builder left it, in Masker order.
struct SubtotaalRij {
    QString Masker;
    QString Omschrijving;
    Currency Debet;
    Currency Credit;
    qint64 Narekening = 0;
    int Soort = 0;
    std::array<Currency, 5> Saldo{}; // Saldo, Saldo2..Saldo5
};
std::vector<SubtotaalRij> LeesSubtotalen();

// The unposted journal lines of the periods van..tm, the fixed-entry templates
// (period 0 of Controlebestand.VasteJnpDagboek) left out, in the given order of
// the line numbers (`volgorde`: "Regelnummer" or "Periode, Dagboek, Regelnummer").
JournaalRegels LeesOnverwerkteJournaalregels(int van, int tm,
                                             const QString &volgorde = QStringLiteral("Regelnummer"));

// Whether the account has a ledger mutation in the periods van..tm: one indexed
// probe, prepared once for a run over many accounts.
class MutatieAanwezig {
public:
    MutatieAanwezig();
    ~MutatieAanwezig();
    bool operator()(qint64 rekening, int van, int tm);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The control record's accounts that the column balance always lists.
struct OverzichtControlerekeningen {
    qint64 Kapitaal = 0;
    Controlerekeningen Relaties;
    bool bevat(qint64 rekening) const
    {
        return rekening == Kapitaal || rekening == Relaties.GrootboekDebiteur || rekening == Relaties.GrootboekCrediteur
            || rekening == Relaties.GrootboekDebiteurAfboeking || rekening == Relaties.GrootboekCrediteurAfboeking;
    }
    static OverzichtControlerekeningen lees();
};

#pragma once
// The column computations of the ledger overviews: what an account (or a cost
// centre) stands at over a range of periods, which share of its annual budget
// falls in that range, and the subtotals of the chart of accounts.
//
// Periods: 0 is the opening balance (Beginbalans), 1..14 the current year
// (Debet01..Debet14, Credit01..Credit14, credit stored positive) and 61..66 the
// closing balances of earlier years (Saldo61..Saldo66). A range runs from `van`
// up to and including `tm`.
//
//   Beginbalans 1.000,00; Debet01 200,00; Credit02 50,00; Debet03 10,00
//   SaldoPeriode(r, 0, 2) == 1.150,00   SaldoPeriode(r, 2, 3) == -40,00
//   SaldoPeriode(r, 62, 0) == Saldo62 alone
//
// Subtotals: a row of Subtotalen has a six-position mask of digits and 'X'. An
// account number padded to six digits (8000 -> "008000") matches when every digit
// of the mask equals its digit there. A mask whose 'X's all stand at its end
// ("008XXX", "XXXXXX", or no 'X' at all) is a prefix mask: its subtotal line is
// printed after the last account it covers (Narekening). "1X0XXX" adds up but
// has no place between the accounts.
//
// Calling order for a subtotal overview: SubtotalenLeegmaken, then one builder (or
// SubtotaalBijwerken per account), then read the Subtotalen rows.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Dataset;
class DirecteOpdracht;
class QSqlQuery;

// ---- Period balances -------------------------------------------------------

// The period columns of one record, read once: a run over thousands of accounts
// reads each row into this and computes every range from memory.
struct Periodebedragen {
    Currency Beginbalans;
    std::array<Currency, 15> Debet{};  // index 1..14; 0 unused
    std::array<Currency, 15> Credit{};
    std::array<Currency, 6> Saldo{};   // Saldo61..Saldo66 at index 0..5

    // Beginbalans, Debet01, Credit01, ..., Debet14, Credit14, Saldo61..Saldo66:
    // the names in the order uitRij reads them, for a SELECT list.
    static const QStringList &kolommen();
    // The values of those columns from column `eerste` of the query's current row on.
    static Periodebedragen uitRij(const QSqlQuery &rij, int eerste);
    static Periodebedragen uitRij(const DirecteOpdracht &rij, int eerste);
    static Periodebedragen uitDataset(const Dataset &record);
};

// The balance (debit positive) of the record over van..tm, read from its period
// columns by name, so it serves Grootboekrekeningen, Kostenplaatsen,
// ResultaatGrootboek and another bookkeeping's tables alike.
Currency SaldoPeriode(const Dataset &record, int van, int tm);
Currency SaldoPeriode(const Periodebedragen &record, int van, int tm);

struct DebetCreditSaldo {
    Currency Saldo;  // Debet - Credit
    Currency Debet;
    Currency Credit; // positive
};
// As SaldoPeriode with debit and credit apart; an opening or earlier-year balance
// goes to the debit side when it is 0 or more, else its absolute value to credit.
DebetCreditSaldo DebetCreditPeriode(const Dataset &record, int van, int tm);
DebetCreditSaldo DebetCreditPeriode(const Periodebedragen &record, int van, int tm);

// ---- Budget spread ---------------------------------------------------------

// Percentages here are Currency values (four decimals): 25,0000 is 25 %.
//
// The default share of period k in a year of n periods: 8,33 8,33 8,34 repeated
// for 12 periods; otherwise 100/n cut to two decimals for periods 1..n-1 and the
// remainder on period n (13 periods: 7,69 twelve times and 7,72; 11: 9,09 ten
// times and 9,10). Periods above n, and every period when n < 1, get 0.
Currency StandaardBudgetPercentage(int periode, int aantalPerioden);

// The share of the annual budget that falls in van..tm for the account record (a
// Grootboekrekeningen row): 100 for an earlier year (van 50 and up); else the
// periods' percentages of the account's Budgetten row (BudgetKode), or the default
// spread when it has none. Period 0 counts nothing.
Currency BudgetAandeel(const Dataset &rekening, int van, int tm, int aantalPerioden);
// Percentage01..Percentage14 of a Budgetten row, at index 1..14.
using Budgetpercentages = std::array<Currency, 15>;
// The same with the account's budget row already read: nullptr when the account has
// no BudgetKode or no row has that number.
Currency BudgetAandeel(const Budgetpercentages *budget, int van, int tm, int aantalPerioden);
// Every Budgetten row by its Nummer.
std::unordered_map<qint64, Budgetpercentages> LeesBudgetpercentages();
// The same as a floating-point percentage, as the screens take it.
double BudgetPercentage(const Dataset &rekening, int van, int tm, int aantalPerioden);
// The annual budget times the percentage / 100, cut towards zero to whole cents,
// in exact arithmetic: 1.000,00 at 7,69 % is 76,90; 100,00 at 33,3333 % is 33,33.
Currency BudgetPeriodeBedrag(Currency jaarbudget, Currency percentage);

// ---- Subtotal masks --------------------------------------------------------

// "008000" for 8000; a longer number keeps all its digits.
QString MaskerNummer(qint64 rekeningnummer);
// Whether the mask covers the account (a mask of fewer than six characters never does).
bool MaskerPast(const QString &masker, qint64 rekeningnummer);
// Whether the mask has no 'X', or only 'X's from its first 'X' on.
bool IsPrefixMasker(const QString &masker);

// Resets Debet, Credit, Narekening, Soort, Saldo and Saldo2..Saldo5 of every row.
void SubtotalenLeegmaken();

// One-column layout: Debet += a positive amount, Credit += minus a zero or
// negative one, Saldo += the amount. A prefix mask also gets Narekening = the
// account and Soort = 1 for a 'W' account, 2 for a 'P' account (others leave it).
void SubtotaalBijwerken(qint64 rekeningnummer, const QString &rekeningSoort, Currency bedrag);
// Budget layout: Debet += balance, Credit += period budget, Saldo2 += annual
// budget (Begroting); a prefix mask gets Narekening, Soort stays.
void SubtotaalBijwerkenBudget(qint64 rekeningnummer, Currency saldo, Currency periodeBudget, Currency begroting);
// Five-column layout: Saldo, Saldo2..Saldo5 += the five amounts; Narekening and
// Soort as in the one-column layout.
void SubtotaalBijwerkenKolommen(qint64 rekeningnummer, const QString &rekeningSoort,
                                const std::array<Currency, 5> &kolommen);

// The accounts fed to a builder, in ascending number order.
struct SubtotaalRekening {
    qint64 Nummer = 0;
    QString RekeningSoort;
    Currency Saldo;
};
struct SubtotaalRekeningBudget {
    qint64 Nummer = 0;
    Currency Saldo;
    Currency PeriodeBudget;
    Currency Begroting;
};
struct SubtotaalRekeningKolommen {
    qint64 Nummer = 0;
    QString RekeningSoort;
    std::array<Currency, 5> Kolom{};
};

// The builders feed every account into its layout in one write. The one- and
// five-column builders give the capital account (Controlebestand.GrootboekKapitaal)
// the balancing figure: its amount minus the total of the 'B' accounts fed, so the
// balance-sheet subtotals hold the period's result inside capital.
void SubtotalenOpbouwen(const std::vector<SubtotaalRekening> &rekeningen);
void SubtotalenOpbouwenBudget(const std::vector<SubtotaalRekeningBudget> &rekeningen);
void SubtotalenOpbouwenKolommen(const std::vector<SubtotaalRekeningKolommen> &rekeningen);

// The same over a dataset of accounts ordered by Nummer, walked from its first
// row; the filter (when given) plays the record filter: rows it refuses are not
// fed and not counted in the capital correction. Fields read: Nummer,
// RekeningSoort and DisSaldo; Nummer, DisSaldo, DisPeriodeBudget and Begroting;
// Nummer, RekeningSoort and calcBedragKolom01..calcBedragKolom05.
using RijFilter = std::function<bool(const Dataset &)>;
void SubtotalenOpbouwen(Dataset &query, const RijFilter &filter = {});
void SubtotalenOpbouwenBudget(Dataset &query, const RijFilter &filter = {});
void SubtotalenOpbouwenKolommen(Dataset &query, const RijFilter &filter = {});

// ---- Column balance totals and the capital correction ----------------------

// The six totals of a column balance. The capital change is what the
// balance-sheet columns leave over; the result is profit minus loss.
struct KolommenbalansTotalen {
    Currency Beginbalans;
    Currency Saldo;
    Currency VWDebet;
    Currency VWCredit;
    Currency BalansDebet;
    Currency BalansCredit;

    Currency Kapitaalmutatie() const { return BalansDebet - BalansCredit; }
    Currency Resultaat() const { return VWCredit - VWDebet; }
};

// The capital account's balance-sheet cells after the correction: one of them
// holds the amount, the other is 0 (printed empty).
struct KapitaalCorrectie {
    Currency BalansDebet;
    Currency BalansCredit;
};
// The capital row (balance-sheet debit d, credit c) is corrected to
// x = d - c - kapitaalmutatie, on the debit side when x >= 0, else -x on the
// credit side, and the balance-sheet totals are changed with it, after which they
// are equal. Pass the capital change taken before the correction.
KapitaalCorrectie KapitaalrekeningCorrigeren(Currency debet, Currency credit, Currency kapitaalmutatie,
                                             KolommenbalansTotalen &totalen);

// ---- Unposted journal lines ------------------------------------------------
//
// What an open journal line would do to one ledger account, in the account roles
// of the posting run. A debtor payment (kind "D", credit, Bedrag 100,00,
// Afboeking 5,00 written off, contra account the bank) gives the collective
// debtor account -105,00, the debtor write-off account +5,00 and the bank +100,00.

enum class JournaalRol {
    Hoofd,              // the line's own account (the collective account for D/C)
    Tegen,              // the contra account
    BTW,                // the VAT account of the line's side
    BTWTegen,           // the VAT account of the contra side
    AfboekingDebiteur,  // the debtor write-off account
    AfboekingCrediteur, // the creditor write-off account
};

// The collective debtor and creditor accounts and their write-off accounts.
struct Controlerekeningen {
    qint64 GrootboekDebiteur = 0;
    qint64 GrootboekCrediteur = 0;
    qint64 GrootboekDebiteurAfboeking = 0;
    qint64 GrootboekCrediteurAfboeking = 0;

    // From the open bookkeeping's control record.
    static Controlerekeningen uitControlebestand();
};

// One journal line as these computations read it (a row of Journaal).
struct JournaalEffectRegel {
    QString SoortBoeking;
    qint64 GrbDebCre = 0;
    QString DebetCredit;
    Currency Bedrag;
    Currency BTWBedrag;
    qint64 BTWGrootboek = 0;
    qint64 Tegenrekening = 0;
    Currency BTWBedragTegenrekening;
    qint64 BTWGrootboekTegenrekening = 0;
    Currency Afboeking;
    QDate Referentiedatum;
    int Dagboek = 0;
    int Periode = 0;
    QString Omschrijving;
    qint64 Referentienummer = 0;
    qint64 Kostenplaats = 0;
    qint64 Documentnummer = 0;

    static JournaalEffectRegel uitDataset(const Dataset &d);
    // The Journaal columns read here, in the order uitRij reads them.
    static const QStringList &kolommen();
    // The same from those columns of a direct statement's current row, from `eerste` on.
    static JournaalEffectRegel uitRij(const DirecteOpdracht &rij, int eerste);
};

// One role a line plays for an account: the amount on its side.
struct JournaalEffect {
    JournaalRol Rol = JournaalRol::Hoofd;
    bool Debet = true;  // the side
    Currency Bedrag;    // on that side; may be negative

    Currency getekend() const { return Debet ? Bedrag : -Bedrag; } // debit positive
};

// Whether written-off amounts count. The budget overview leaves them out: its main
// role is Bedrag - BTWBedrag and the write-off accounts get nothing.
enum class Afboekingen { Meetellen, Weglaten };

// The roles of the line for the account, in the order of JournaalRol; a line may
// play several.
std::vector<JournaalEffect> JournaalEffecten(const JournaalEffectRegel &regel, qint64 rekening,
                                             const Controlerekeningen &controle,
                                             Afboekingen afboekingen = Afboekingen::Meetellen);

// The open lines of a journal query read once, so that many accounts can be
// looked up without walking the query again.
class JournaalRegels {
public:
    JournaalRegels() = default;
    // Reads every row of the query, from its first; the cursor ends past the last.
    explicit JournaalRegels(Dataset &journaal, Controlerekeningen controle = Controlerekeningen::uitControlebestand());
    JournaalRegels(std::vector<JournaalEffectRegel> regels, Controlerekeningen controle)
        : m_regels(std::move(regels)), m_controle(controle)
    {
    }

    const std::vector<JournaalEffectRegel> &regels() const { return m_regels; }
    const Controlerekeningen &controle() const { return m_controle; }
    // The lines of the periods van..tm, in their order.
    JournaalRegels vanPerioden(int van, int tm) const;

    // The net effect on the account, debit positive.
    Currency bedragRekening(qint64 rekening, Afboekingen afboekingen = Afboekingen::Meetellen) const;
    // Whether any line touches the account (its write-off account: whether any
    // debtor or creditor line writes something off).
    bool rekeningAanwezig(qint64 rekening) const;

private:
    // Per account the summed effect and the accounts touched, built at the first
    // question: an overview asks for thousands of accounts. The sums without
    // write-offs only when asked (the budget overview).
    using Bedragen = std::unordered_map<qint64, Currency>;
    struct Index {
        Bedragen bedrag;
        std::unordered_set<qint64> aanwezig;
    };
    const Index &index() const;
    std::array<qint64, 6> kandidaten(const JournaalEffectRegel &regel) const;
    Bedragen optellen(Afboekingen afboekingen) const;

    std::vector<JournaalEffectRegel> m_regels;
    Controlerekeningen m_controle;
    mutable std::optional<Index> m_index;
    mutable std::optional<Bedragen> m_zonderAfboeking;
};

// The net effect (debit positive) of every line of the journal query on the account.
Currency JournaalBedragRekening(Dataset &journaal, qint64 rekening);
// Whether any line of the journal query touches the account.
bool JournaalRekeningAanwezig(Dataset &journaal, qint64 rekening);

// ---- An account's mutation list --------------------------------------------

// One row of an account's mutation list: the opening row "Vorig subtotaal", a
// posted mutation or an unposted journal effect (Verwerkt false).
struct MutatieLijstRegel {
    QDate Referentiedatum;
    int Dagboek = 0;
    qint64 GrootboekTegen = 0;
    qint64 Kostenplaats = 0;
    int Periode = 0;
    QString Omschrijving;
    qint64 Referentienummer = 0;
    Currency Debet;
    Currency Credit;
    bool Verwerkt = false;
    qint64 Grootboekrekening = 0;
    qint64 Documentnummer = 0;
    Currency Bedrag;
    QString DebetCredit;
    // The rowid of the Grootboekmutatie row behind a posted mutation, read from the
    // mutation query's field MutatieRowid; 0 for "Vorig subtotaal" and journal rows
    // (and for a query without that field). A document link is written through it.
    qint64 Mutatie = 0;
};
using MutatieLijst = std::vector<MutatieLijstRegel>;

// The field under which a mutation query hands MutatieLijstVullen the rowid:
// "SELECT rowid AS MutatieRowid, * FROM Grootboekmutatie ...".
inline constexpr char MutatieRowidVeld[] = "MutatieRowid";

// Fills the list (emptied first) for the account over van..tm: an opening row
// "Vorig subtotaal" with what the period columns hold beyond the listed mutations
// (left out when both figures are 0), every mutation of the query in its order,
// and, when journalenOpnemen, the effects of the journal query's lines: one row
// per role, or with verdichten two rows "Verdichte boekingen" (debit and credit
// totals, each only when above 0). The list is neither sorted nor balanced.
// `journaal` may be null when journalenOpnemen is false.
void MutatieLijstVullen(const Dataset &rekening, MutatieLijst &lijst, Dataset &mutaties, bool verdichten,
                        bool journalenOpnemen, int tm, int van, qint64 rekeningnummer, Dataset *journaal);
// The same with the journal lines already read.
void MutatieLijstVullen(const Dataset &rekening, MutatieLijst &lijst, Dataset &mutaties, bool verdichten,
                        bool journalenOpnemen, int tm, int van, qint64 rekeningnummer, const JournaalRegels &journaal);

#pragma once
// Reminders: a letter per debtor listing its open invoices, or the same selection as
// the list "Aanmaningen.csv" beside the bookkeeping.
//
// The letter's rows (QueryDebAanm) are the selected invoices with their debtor's name
// and addresses and fields computed per invoice, which a user's layout may print:
//   calcNaam             "J. van Dam" (initials, prefix, name; the letter's order)
//   calcNaamF            the invoice name when the debtor has one, else calcNaam
//   calcAdresF12 ...     the invoice address, else the address, else the second address
//   calcAdresF21 ...     the invoice address, else the second address, else the address
//   calcEerderAangemaand "*" for an invoice reminded before
//   calcBetalingstermijn the debtor's payment term in days: Betalingstermijn0..5 of the
//                        invoicing control record by the debtor's Betalingstermijn; 30
//                        for a term outside 0..5 or one that cannot be read
//   calcVervallen        due: invoice date + term on or before the reminder date (with
//                        a term of 14 an invoice of 1 March is due on a reminder of
//                        15 March, not on one of 14 March)
//   calcVervallenTekst   when due, the text "Tekst vervallen:" (e.g. "*")
//   calcVervallenSaldo   when due, Saldo, else 0
//   calcFactuurDF        "D000123F004567" for debtor 123, invoice 4567
// Which invoices: those of the debtors in the bounds (and group) dated within the two
// dates; with "Alleen met saldo" only a positive balance, or any non-zero balance with
// "Creditfacturen opnemen". Neither the due test nor a block leaves one out.
//
// Counters. With "Aanmaningsteller bijwerken" the invoices with a positive balance
// that stood on the letters get AantalAanmaningen + 1 and DatumLaatsteAanmaning1 := the
// reminder date, the earlier dates moving one place down (the fifth falls off) - only
// when the letters were printed or saved, by rowid, all in one transaction.
//
// The list "Aanmaningen.csv": one line per debtor, comma-separated, CR LF, Windows-1252:
// number, name, address, postcode, town, attention, the three totals, then per invoice
// with a balance its number, date, description and three amounts; amounts as
// "     1234.50" (12 wide, decimal point). A ',' or line break in a text becomes a blank.

#include "platform/report/Databron.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/report/RapportLayout.h"
#include "reports/RelatieSelectie.h"

#include <QDate>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The source names a reminder layout may use.
inline const QString BronDebAanm = QStringLiteral("DBPipelineDebAanm");
inline const QString BronAanmVar = QStringLiteral("DBPipelineAanmVar");
inline const QString BronControlebestand = QStringLiteral("DBPipelineControlebestand");

struct AanmaningParameters {
    RelatieSelectie selectie;           // debtors; bounds, dates, group, saldo, order
    QDate datumAanmaning;
    QDate datumAdministratie;
    bool tellerBijwerken = false;
    int vensterpositie = 0;             // 0..3, the order of VensterPosities()
    QString tekstVervallen = QStringLiteral("*");
    bool creditfacturenOpnemen = false;
};

// The debtor's name as a letter writes it: "J. van Dam".
QString AanmaningNaam(const QString &voorletters, const QString &voorvoegsels, const QString &naam);
// "D000123F004567".
QString FactuurDF(qint64 debiteur, qint64 factuur);

class TDataPrintenDebiteuren {
public:
    // The reminder date that the due test compares with.
    QDate Aanmaningsdatum;
    QString AanmaningTekstVervallen;

    // Reads the invoicing control record's payment terms once.
    TDataPrintenDebiteuren();

    // The query of the letter's rows, with its parameters.
    static QString QueryDebAanmSql(const AanmaningParameters &p);
    // The letter's rows with the computed fields; not yet opened.
    std::unique_ptr<Databron> QueryDebAanm(const AanmaningParameters &p) const;
    // The payment term of a debtor's Betalingstermijn code.
    int Betalingstermijn(const QVariant &code) const;

    // The one-row sources of a layout: the two dates, and the control record.
    static Rij AanmVar(const QDate &datumAanmaning, const QDate &datumAdministratie);
    static Rij Controlebestand();

private:
    std::array<std::optional<int>, 6> m_termijnen;
};

// The data folder's "Aanmaning.rtm" (the reminder print and the layout tab use it).
QString AanmaningLayoutBestand();

// ---- The printed letters ---------------------------------------------------

// Shows the laid-out letters (the preview, after the printer set-up); answers whether
// they were printed or saved.
using AanmaningTonen = std::function<bool(const PaginaModel &model, RapportInstellingen &instellingen)>;

struct AanmaningUitkomst {
    bool getoond = false;         // letters were laid out and shown
    bool uitgevoerd = false;      // and printed or saved
    int tellersVerhoogd = 0;      // invoices whose counter was raised
};

// The letters of a layout on the reminder's rows (read already), with the run's dates
// and the control record as its one-row sources. A layout that does not fit these
// data throws EInOutError naming `naam` and the cause.
PaginaModel AanmaningenOpmaken(Rapport &rapport, const RapportLayout &layout, const QString &naam, const AanmaningParameters &p,
                               const Databron &rijen);

// The printed run: stores "Tekst vervallen:" in the control record, reads the rows,
// lays them out with the data folder's layout or the built-in letter, shows them and,
// with the counter option, raises the counters of what was output. A layout that
// cannot be read or does not fit the data is told and logged ("Layout <bestand> kon
// niet geopend worden: <why>") and nothing prints; so is a selection with nothing to
// remind; a failed counter update is told and logged and raises nothing.
AanmaningUitkomst AanmaningenPrinten(const AanmaningParameters &p, const AanmaningTonen &tonen);

// The rowids of the invoices with a positive balance among the letter's rows.
std::vector<qint64> AanTeMakenTellers(const Databron &rijen);
// Raises the counters of these invoices in one transaction; throws on failure,
// leaving every counter as it was.
void AanmaningstellerBijwerken(const std::vector<qint64> &facturen, const QDate &datumAanmaning);

// ---- The file --------------------------------------------------------------

QStringList AanmaningenCsvRegels(const AanmaningParameters &p);
// Writes the file beside the open bookkeeping and tells the outcome (shown and
// logged); false when it could not be written, an earlier file then stays as it was.
bool AanmaningenCsvSchrijven(const AanmaningParameters &p, const QString &bestand);
// "/map/van/boekhouding/Aanmaningen.csv".
QString AanmaningenCsvBestand();

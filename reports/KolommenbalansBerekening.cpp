/*
 * Computes the column balance rows from the accounts of LeesOverzichtRekeningen. First each
 * account is filtered and given its opening balance and its balance, with unposted journal amounts
 * added when asked for. Next, when subtotals are on, the masks are rebuilt from those balances
 * through SubtotalenLeegmaken, SubtotalenOpbouwen and LeesSubtotalen, in that order. Rows are then
 * emitted in account order, with each account's subtotal rows placed right after it. Finally the
 * capital row is corrected, and the total, capital change, result and unplaced subtotal rows are
 * appended. The print and the view differ only where `print` is tested.
 */
#include "reports/KolommenbalansBerekening.h"

#include "common/StandFnk.h"
#include "reports/OverzichtRekeningen.h"

namespace {

using Regel = GrootboekOverzichtRegel;

Regel leeg()
{
    // A default row, used as a blank spacer between groups.
    return {};
}

// Opening balance of the column: Beginbalans from period 0; for a balance-sheet
// account seen from an earlier year 61..65, the closing balance of the year before it.
Currency openingsbalans(const OverzichtRekening &r, int van)
{
    if (van == 0)
        return r.Bedragen.Beginbalans;
    // van 61..65 reads Saldo[1]..Saldo[5]; for example, van 62 reads Saldo[2]. Accounts that are
    // not 'B', and any other van, get zero.
    if (r.RekeningSoort == u"B" && van >= 61 && van <= 65)
        return r.Bedragen.Saldo[size_t(van + 1 - 61)];
    return {};
}

} // namespace

Kolommenbalans KolommenbalansBerekenen(const KolommenbalansParameters &p, const JournaalRegels *journaal)
{
    const bool print = p.weergave == OverzichtWeergave::Print;
    const bool metJournaal = p.journalenOpnemen && journaal;
    const int van = p.perioden.van;
    const int tm = p.perioden.tm;
    const OverzichtControlerekeningen controle = OverzichtControlerekeningen::lees();
    // The print reads no notes (an empty field name). The view reads the notes field that belongs
    // to the starting period.
    const std::vector<OverzichtRekening> alle = LeesOverzichtRekeningen(p.rekeningen, print ? QString() : NotitiesVeld(van));

    // The filter of the query: which accounts are listed, with their balance.
    struct Gekozen {
        const OverzichtRekening *rekening;
        Currency beginbalans;
        Currency saldo;
    };
    std::vector<Gekozen> gekozen;
    gekozen.reserve(alle.size());
    MutatieAanwezig mutatieAanwezig;
    for (const OverzichtRekening &r : alle) {
        const Currency saldoZonderJournaal = SaldoPeriode(r.Bedragen, van, tm);
        // The cheap tests come first. The mutation lookup below runs only for accounts they did
        // not already admit.
        bool tonen = !saldoZonderJournaal.isZero() || !p.alleenMetMutaties || controle.bevat(r.Nummer)
            || (van == 0 && !r.Bedragen.Beginbalans.isZero()) || (metJournaal && journaal->rekeningAanwezig(r.Nummer));
        if (!tonen)
            tonen = mutatieAanwezig(r.Nummer, van, tm);
        if (!tonen && van >= 61 && van <= 65 && r.RekeningSoort == u"B")
            tonen = !r.Bedragen.Saldo[size_t(van + 1 - 61)].isZero();
        if (!tonen)
            continue;
        Currency saldo = saldoZonderJournaal;
        // Journal amounts change the listed balance but not the filter balance. The filter uses
        // journal->rekeningAanwezig instead.
        if (metJournaal)
            saldo += journaal->bedragRekening(r.Nummer);
        // The pointer goes into `alle`, which is not changed afterwards and lives until the
        // function returns.
        gekozen.push_back({&r, openingsbalans(r, van), saldo});
    }

    std::vector<SubtotaalRij> subtotalen;
    if (p.subtotalen) {
        SubtotalenLeegmaken();
        std::vector<SubtotaalRekening> invoer;
        invoer.reserve(gekozen.size());
        for (const Gekozen &g : gekozen)
            invoer.push_back({g.rekening->Nummer, g.rekening->RekeningSoort, g.saldo});
        SubtotalenOpbouwen(invoer);
        subtotalen = LeesSubtotalen();
    }
    // Subtotal rows by the account after which they stand, in Masker order.
    std::unordered_map<qint64, std::vector<const SubtotaalRij *>> naRekening;
    for (const SubtotaalRij &s : subtotalen) {
        // A Narekening of 0 means the mask closes after no account. Those rows are handled at the
        // end, after the result row.
        if (s.Narekening != 0)
            naRekening[s.Narekening].push_back(&s);
    }

    Kolommenbalans k;
    KolommenbalansTotalen &t = k.totalen;
    // This is only an estimate: each subtotal adds itself plus a blank, each group adds one
    // leading blank, and about eight closing rows follow.
    k.regels.reserve(gekozen.size() + 3 * subtotalen.size() + 8);
    for (const Gekozen &g : gekozen) {
        const OverzichtRekening &r = *g.rekening;
        // The index is taken before the push, so it points at this account's own row.
        if (r.Nummer == controle.Kapitaal)
            k.kapitaalRegel = int(k.regels.size());
        Regel regel;
        regel.soort = Regel::Soort::Rekening;
        regel.rekening = r.Nummer;
        regel.nummer = QString::number(r.Nummer);
        regel.naam = r.Naam;
        regel.notities = RegeleindenNaarSpatie(r.Notities);
        // The print keeps zero as 0,00, while NietNul leaves the view's cell empty for zero.
        regel.bedrag[KbBeginbalans] = print ? std::optional<Currency>(g.beginbalans) : NietNul(g.beginbalans);
        regel.bedrag[KbSaldo] = print ? std::optional<Currency>(g.saldo) : NietNul(g.saldo);
        t.Beginbalans += g.beginbalans;
        t.Saldo += g.saldo;
        const Currency s = g.saldo;
        // Accounts of any other kind add to the Beginbalans and Saldo totals but get no side
        // column.
        if (r.RekeningSoort == u"B" || r.RekeningSoort == u"W") {
            const bool balans = r.RekeningSoort == u"B";
            // A positive balance goes to Debet and a negative one to Credit as a positive amount;
            // zero fills neither. For example, Bank at 1.300,00 becomes BalansDebet 1.300,00, and
            // Omzet at -300,00 becomes VWCredit 300,00.
            if (s > Currency()) {
                regel.bedrag[balans ? KbBalansDebet : KbVWDebet] = s;
                (balans ? t.BalansDebet : t.VWDebet) += s;
            } else if (s < Currency()) {
                regel.bedrag[balans ? KbBalansCredit : KbVWCredit] = -s;
                (balans ? t.BalansCredit : t.VWCredit) -= s;
            }
        }
        k.regels.push_back(std::move(regel));

        const auto it = naRekening.find(r.Nummer);
        if (it == naRekening.end())
            continue;
        // One blank row comes before the account's subtotals, and one follows each subtotal.
        k.regels.push_back(leeg());
        for (const SubtotaalRij *sub : it->second) {
            Regel s;
            s.soort = Regel::Soort::Subtotaal;
            s.nummer = sub->Masker;
            s.naam = sub->Omschrijving;
            s.bedrag[KbSaldo] = NietNul(sub->Saldo[0]);
            // Soort 2 fills only Saldo. Soort 0 fills the balance-sheet columns, and any other
            // value fills the profit-and-loss columns.
            if (sub->Soort != 2) {
                const bool resultaat = sub->Soort != 0;
                s.bedrag[resultaat ? KbVWDebet : KbBalansDebet] = NietNul(sub->Debet);
                s.bedrag[resultaat ? KbVWCredit : KbBalansCredit] = NietNul(sub->Credit);
            }
            k.regels.push_back(std::move(s));
            k.regels.push_back(leeg());
        }
    }

    k.kapitaalmutatie = t.Kapitaalmutatie();
    k.resultaat = t.Resultaat();
    if (k.kapitaalRegel >= 0) {
        Regel &kapitaal = k.regels[size_t(k.kapitaalRegel)];
        const KapitaalCorrectie c =
            KapitaalrekeningCorrigeren(kapitaal.bedrag[KbBalansDebet].value_or(Currency()),
                                       kapitaal.bedrag[KbBalansCredit].value_or(Currency()), k.kapitaalmutatie, t);
        // When the corrected credit is zero the amount goes to debit, so a capital that nets to
        // zero shows as debit 0,00.
        const bool debet = c.BalansCredit.isZero();
        kapitaal.bedrag[KbBalansDebet] = debet ? std::optional<Currency>(c.BalansDebet) : std::nullopt;
        kapitaal.bedrag[KbBalansCredit] = debet ? std::nullopt : std::optional<Currency>(c.BalansCredit);
        // Seen from an earlier year the capital row takes up the other accounts'
        // opening balances (the print only).
        if (print && van >= 61 && van <= 65) {
            // t.Beginbalans already includes the capital row's own opening. With capital -1.000,00
            // and bank 1.000,00 the total is 0, so the capital row stays at -1.000,00.
            kapitaal.bedrag[KbBeginbalans] = kapitaal.bedrag[KbBeginbalans].value_or(Currency()) - t.Beginbalans;
            t.Beginbalans = Currency();
        }
    }

    k.regels.push_back(leeg());
    Regel totaal;
    totaal.soort = Regel::Soort::Totaal;
    totaal.naam = QStringLiteral("Totaal");
    // The order follows KolommenbalansKolom, from KbBeginbalans through KbBalansCredit.
    totaal.bedrag = {t.Beginbalans, t.Saldo, t.VWDebet, t.VWCredit, t.BalansDebet, t.BalansCredit};
    k.regels.push_back(std::move(totaal));
    k.regels.push_back(leeg());
    Regel mutatie;
    mutatie.soort = Regel::Soort::Kapitaalmutatie;
    mutatie.naam = QStringLiteral("Kapitaalmutatie");
    mutatie.bedrag[KbSaldo] = k.kapitaalmutatie;
    k.regels.push_back(std::move(mutatie));
    Regel resultaat;
    resultaat.soort = Regel::Soort::Resultaat;
    // A result of exactly zero counts as Voordelig, with VWCredit 0,00.
    if (k.resultaat >= Currency()) {
        resultaat.naam = QStringLiteral("Voordelig resultaat");
        resultaat.bedrag[KbVWCredit] = k.resultaat;
    } else {
        resultaat.naam = QStringLiteral("Nadelig resultaat");
        resultaat.bedrag[KbVWDebet] = -k.resultaat;
    }
    k.regels.push_back(std::move(resultaat));

    // Masks that close after no account (an 'X' inside, or nothing of theirs listed).
    if (p.subtotalen) {
        k.regels.push_back(leeg());
        for (const SubtotaalRij &sub : subtotalen) {
            // This skips masks already placed after an account, and masks whose debit and credit
            // are both zero.
            if (sub.Narekening != 0 || (sub.Debet.isZero() && sub.Credit.isZero()))
                continue;
            Regel s;
            s.soort = Regel::Soort::Subtotaal;
            s.nummer = sub.Masker;
            s.naam = sub.Omschrijving;
            s.bedrag[KbSaldo] = NietNul(sub.Saldo[0]);
            k.regels.push_back(std::move(s));
        }
    }
    return k;
}


/*
 * Fills in proposals as the user enters or leaves a column of the entry grid. Each handler gets
 * the line, the entry status and a JournaalOpzoeken for accounts, relations, invoices and VAT
 * settings, and sets only the fields it derives from them. Every handler that gets a line leaves a
 * processed line (IsVerwerkt) as it is. Most report through `zet` whether a field changed;
 * BTWVeldVerlaten instead reports whether the typed value may stand. Refusals are shown with
 * ToonMelding, and the two code checks also set the optional `geweigerd` flag.
 */
#include "journal/JournaalVoorstel.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "journal/JournaalBTW.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

namespace {

// Sets a field and tells whether that changed it.
template <typename T> bool zet(T &veld, const T &waarde)
{
    // Comparing first lets callers OR the results into one "changed" answer without a false change
    // for an equal value.
    if (veld == waarde)
        return false;
    veld = waarde;
    return true;
}

// The VAT of an account onto one set of a line's fields, as when the account's
// column is left. `nieuw` allows the proposal for code 99; `alleenBijGeenKode`
// limits that proposal to a line without a code (the contra fields).
struct BTWVelden {
    int &kode;
    qint64 &grootboek;
    Currency *bedrag; // cleared with the code for the own account only
};

bool rekeningBTWVoorstellen(BTWVelden v, const Grootboekgegevens &rekening, bool nieuw, bool alleenBijGeenKode,
                            const std::function<std::optional<qint64>()> &meestGebruikt, const JournaalInstellingen &s)
{
    bool gewijzigd = false;
    if (rekening.BTWKode >= 1 && rekening.BTWKode <= 98) {
        if (rekening.BTWKode != v.kode) {
            gewijzigd |= zet(v.kode, rekening.BTWKode);
            gewijzigd |= zet(v.grootboek, GrootboekBTWVanCode(s, v.kode));
        }
        // Code 98 gives no VAT account of its own. The most used one is then asked for, and only
        // in this case.
        if (v.kode == 98 && v.grootboek == 0) {
            if (const auto g = meestGebruikt())
                gewijzigd |= zet(v.grootboek, *g);
        }
    } else if (rekening.BTWKode == 99) {
        // Code 99 proposes the account's BTWKode99, only on a new line. For the contra fields it
        // also needs a line without a code, so a chosen code is not overwritten.
        if (nieuw && (!alleenBijGeenKode || v.kode == 0)) {
            gewijzigd |= zet(v.kode, rekening.BTWKode99);
            gewijzigd |= zet(v.grootboek, GrootboekBTWVanCode(s, v.kode));
        }
    } else if (rekening.BTWKode == 0) {
        // The own account clears code, VAT account and amount, but only when a code was set. The
        // contra fields carry no amount here and are always zeroed. Other codes, such as negative
        // ones, change nothing.
        if (v.bedrag) {
            if (v.kode != 0) {
                gewijzigd |= zet(v.kode, 0);
                gewijzigd |= zet(v.grootboek, qint64(0));
                gewijzigd |= zet(*v.bedrag, Currency());
            }
        } else {
            gewijzigd |= zet(v.kode, 0);
            gewijzigd |= zet(v.grootboek, qint64(0));
        }
    }
    return gewijzigd;
}

bool tegenrekeningVanRelatie(JournaalRegel &regel, Relatiesoort soort, const Relatiegegevens &relatie,
                             const Dagboekgegevens &dagboek, JournaalOpzoeken &opzoeken, const JournaalInstellingen &s)
{
    bool gewijzigd = false;
    // A relation with a fixed ledger account makes that account the contra account. When the
    // lookup does not find the account, nothing is set.
    if (relatie.Grootboekrekening != 0) {
        const auto rekening = opzoeken.grootboekrekening(relatie.Grootboekrekening);
        if (!rekening)
            return false;
        gewijzigd |= zet(regel.Tegenrekening, relatie.Grootboekrekening);
        if (rekening->BTWKode > 0) {
            int kode = rekening->BTWKode;
            // Code 99 takes the relation's code, else the account's BTWKode99. For example,
            // relation code 2 gives 2; relation code 0 with BTWKode99 1 gives 1.
            if (kode == 99)
                kode = relatie.BTWKode != 0 ? relatie.BTWKode : rekening->BTWKode99;
            gewijzigd |= zet(regel.BTWKodeTegenrekening, kode);
            gewijzigd |= zet(regel.BTWGrootboekTegenrekening, GrootboekBTWVanCode(s, kode));
        }
        return gewijzigd;
    }
    // Without a fixed account, the most used contra account of this relation in this kind of book
    // is proposed with its VAT, unless the book switches this search off.
    if (dagboek.InputUitschakelenZoekTegen)
        return false;
    if (const auto voorstel = opzoeken.meestGebruikteTegenrekening(soort, relatie.Nummer, dagboek.Soort)) {
        gewijzigd |= zet(regel.Tegenrekening, voorstel->Tegenrekening);
        gewijzigd |= zet(regel.BTWKodeTegenrekening, voorstel->BTWKodeTegenrekening);
        gewijzigd |= zet(regel.BTWGrootboekTegenrekening, voorstel->BTWGrootboekTegenrekening);
    }
    return gewijzigd;
}

Dagboekgegevens dagboekVan(const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    // An unknown book gives default Dagboekgegevens, so the checks on Soort below simply do not
    // match.
    return opzoeken.dagboek(status.Dagboek).value_or(Dagboekgegevens{});
}

} // namespace

bool NummerVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    if (IsVerwerkt(regel))
        return false;
    const JournaalInstellingen s = opzoeken.instellingen();
    bool gewijzigd = false;
    // A ledger line takes its VAT from the account. An unknown account leaves the line unchanged.
    // The most-used lookup runs only for code 98 without a VAT account.
    if (regel.SoortBoeking == u"G") {
        if (const auto rekening = opzoeken.grootboekrekening(regel.GrbDebCre)) {
            const qint64 nummer = regel.GrbDebCre;
            gewijzigd |= rekeningBTWVoorstellen({regel.BTWKode, regel.BTWGrootboek, &regel.BTWBedrag}, *rekening,
                                                status.NieuweRegel, false,
                                                [&] { return opzoeken.meestGebruiktBTWGrootboek(nummer); }, s);
        }
        return gewijzigd;
    }
    const auto soort = RelatiesoortVan(regel.SoortBoeking);
    if (!soort)
        return false;
    // Debtor and creditor lines carry no VAT of their own, so any code, account and amount are
    // cleared.
    if (regel.BTWKode != 0) {
        regel.BTWKode = 0;
        regel.BTWGrootboek = 0;
        regel.BTWBedrag = Currency();
        gewijzigd = true;
    }
    const Dagboekgegevens dagboek = dagboekVan(status, opzoeken);
    // A contra account is proposed only on a new line, in a book without fixed contra account, of
    // kind 3 to 5.
    if (status.NieuweRegel && status.VasteTegenrekening == 0 && dagboek.Soort >= 3 && dagboek.Soort <= 5) {
        if (const auto relatie = opzoeken.relatie(*soort, regel.GrbDebCre))
            gewijzigd |= tegenrekeningVanRelatie(regel, *soort, *relatie, dagboek, opzoeken, s);
    }
    return gewijzigd;
}

bool TegenrekeningVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    // Nothing is proposed when the book has a fixed contra account or no contra account is typed.
    if (IsVerwerkt(regel) || status.VasteTegenrekening != 0 || regel.Tegenrekening == 0)
        return false;
    const auto rekening = opzoeken.grootboekrekening(regel.Tegenrekening);
    if (!rekening) {
        ToonMelding(QStringLiteral("Tegenrekening niet aanwezig"));
        return false;
    }
    const qint64 nummer = regel.Tegenrekening;
    // With no amount pointer, a code-0 contra account clears the code and VAT account but leaves
    // BTWBedragTegenrekening. The true argument keeps an existing code when the account's code is
    // 99.
    return rekeningBTWVoorstellen({regel.BTWKodeTegenrekening, regel.BTWGrootboekTegenrekening, nullptr}, *rekening,
                                  status.NieuweRegel, true,
                                  [&] { return opzoeken.meestGebruiktBTWGrootboekTegen(nummer); }, opzoeken.instellingen());
}

bool ReferentieBinnengaan(JournaalRegel &regel, JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    if (IsVerwerkt(regel) || !status.NieuweReferentie)
        return false;
    // The flag is cleared before the check, so the proposal is tried once per new reference
    // whether or not it applies.
    status.NieuweReferentie = false;
    const int dagboekSoort = dagboekVan(status, opzoeken).Soort;
    // Example: a "D" line with reference 1041 in a book of kind 3 gets DebetCredit "D" and
    // reference 1042.
    if ((regel.SoortBoeking == u"D" && dagboekSoort == 3) || (regel.SoortBoeking == u"C" && dagboekSoort == 4)) {
        regel.DebetCredit = regel.SoortBoeking;
        regel.Referentienummer += 1;
        return true;
    }
    return false;
}

Currency OpenbedragInDagboekvaluta(const Factuurgegevens &factuur, const Dagboekgegevens &dagboek)
{
    Currency open = factuur.Saldo;
    if (!dagboek.VreemdeValuta)
        return open;
    // Rate 0 leaves the national Saldo as it is. Otherwise it is divided by the rate, nudged by
    // 0.001 in the direction of its sign, and cut toward zero.
    if (dagboek.VreemdeValutaKoers != 0.0) {
        const double s = open.isNegative() ? -1.0 : 1.0;
        const double centen = std::trunc(double(open.raw()) / 100.0 / dagboek.VreemdeValutaKoers + s * 0.001);
        open = std::isfinite(centen) ? Currency::fromCents(int64_t(centen)) : Currency();
    }
    // When the invoice has the book's foreign currency and the converted amount lies within one
    // unit of its foreign amount, the exact foreign amount is used.
    if (factuur.VreemdeValutaOmschrijving == dagboek.VreemdeValutaOmschrijving
        && (factuur.VreemdeValutaBedrag - open).abs() < Currency::fromUnits(1))
        open = factuur.VreemdeValutaBedrag;
    return open;
}

bool ReferentieVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    if (IsVerwerkt(regel))
        return false;
    const Dagboekgegevens dagboek = dagboekVan(status, opzoeken);
    const auto soort = RelatiesoortVan(regel.SoortBoeking);
    bool gewijzigd = false;

    if (soort) {
        const bool deb = *soort == Relatiesoort::Debiteur;
        const int factuurDagboek = deb ? 3 : 4;
        // Outside the book of its own invoices and outside kind 5, the line proposes what is still
        // open on the invoice: the open amount minus what unposted lines already settle.
        if (dagboek.Soort != factuurDagboek && dagboek.Soort != 5) {
            if (const auto factuur = opzoeken.factuur(*soort, regel.GrbDebCre, regel.Referentienummer)) {
                const Currency open = OpenbedragInDagboekvaluta(*factuur, dagboek);
                const Currency betaald = opzoeken.onverwerktAfgeboekt(*soort, regel.GrbDebCre, regel.Referentienummer);
                const Currency rest = open - betaald;
                // A debtor's open invoice is settled on the credit side, a creditor's on the debit side.
                const QString kant = (rest.isNegative() != deb) ? QStringLiteral("C") : QStringLiteral("D");
                gewijzigd |= zet(regel.DebetCredit, kant);
                gewijzigd |= zet(regel.Bedrag, rest.abs());
            }
        }
        // The name is cut to 37 minus the digits of the number. For example, reference 1041 keeps
        // 33 characters and adds " [1041]", 40 in all. Only creditor names are trimmed right
        // first.
        if (dagboek.InputOmschrAutomVullen && (dagboek.Soort == factuurDagboek || dagboek.Soort == 5)) {
            if (const auto relatie = opzoeken.relatie(*soort, regel.GrbDebCre)) {
                const QString nummer = QString::number(regel.Referentienummer);
                const QString naam = deb ? relatie->Naam : TrimSpatiesRechts(relatie->Naam);
                gewijzigd |= zet(regel.Omschrijving,
                                 naam.left(std::max<qsizetype>(0, 37 - nummer.size())) + QStringLiteral(" [") + nummer + u']');
            }
        }
    }
    if (regel.Documentnummer == 0 && regel.Regelnummer > 1 && status.VorigeRegel
        && regel.Referentienummer == status.VorigeRegel->Referentienummer && status.VorigeRegel->Documentnummer > 0)
        gewijzigd |= zet(regel.Documentnummer, status.VorigeRegel->Documentnummer);
    return gewijzigd;
}

bool BTWKodeVerlaten(JournaalRegel &regel, JournaalOpzoeken &opzoeken, bool *geweigerd)
{
    // Only codes 1 to 10 are checked; any other code returns without message or change.
    if (IsVerwerkt(regel) || regel.BTWKode < 1 || regel.BTWKode > 10)
        return false;
    if (regel.SoortBoeking == u"G") {
        const auto rekening = opzoeken.grootboekrekening(regel.GrbDebCre);
        // The code is allowed only on a ledger line whose account has a VAT code. The amount then
        // follows from the code and Bedrag. A refusal leaves the fields as they were.
        if (rekening && rekening->BTWKode != 0) {
            const JournaalInstellingen s = opzoeken.instellingen();
            bool gewijzigd = zet(regel.BTWBedrag, BTWBedragVanCode(s, regel.BTWKode, regel.Bedrag));
            gewijzigd |= zet(regel.BTWGrootboek, GrootboekBTWVanCode(s, regel.BTWKode));
            return gewijzigd;
        }
    }
    ToonMelding(QStringLiteral("BTW-kode niet toegestaan"));
    if (geweigerd)
        *geweigerd = true;
    return false;
}

bool BTWKodeTegenrekeningVerlaten(JournaalRegel &regel, JournaalOpzoeken &opzoeken, bool *geweigerd)
{
    if (IsVerwerkt(regel) || regel.BTWKodeTegenrekening < 1 || regel.BTWKodeTegenrekening > 10)
        return false;
    const auto rekening = opzoeken.grootboekrekening(regel.Tegenrekening);
    // The same rule applies to the contra account. A missing contra account, an unknown one, or
    // one with code 0 refuses the code.
    if (regel.Tegenrekening == 0 || !rekening || rekening->BTWKode == 0) {
        ToonMelding(QStringLiteral("BTW-kode niet toegestaan"));
        if (geweigerd)
            *geweigerd = true;
        return false;
    }
    const JournaalInstellingen s = opzoeken.instellingen();
    bool gewijzigd = zet(regel.BTWBedragTegenrekening, BTWBedragVanCode(s, regel.BTWKodeTegenrekening, regel.Bedrag));
    gewijzigd |= zet(regel.BTWGrootboekTegenrekening, GrootboekBTWVanCode(s, regel.BTWKodeTegenrekening));
    return gewijzigd;
}

bool BTWVeldVerlaten(const JournaalRegel &regel, JournaalKolom kolom, JournaalOpzoeken &opzoeken)
{
    // A processed line accepts any value.
    if (IsVerwerkt(regel))
        return true;
    // What the store's VAT step makes of the line.
    JournaalRegel opgeslagen = regel;
    // The store's VAT step runs on a copy. Only the column being left is checked, and it is
    // refused only when a nonzero typed value would become zero. For example, BTWBedrag 21,00 that
    // the store clears gives "BTW-bedrag niet toegestaan".
    BTWVanRegelBepalen(opgeslagen, opzoeken, opzoeken.instellingen());
    // A value typed that the store makes nothing (0, no account, no amount).
    const auto naarNul = [](const auto &getypt, const auto &wordt) {
        using T = std::decay_t<decltype(getypt)>;
        return getypt != T{} && wordt == T{};
    };
    const struct {
        JournaalKolom kolom;
        bool naarNul;
        const char *melding;
    } velden[] = {
        {JournaalKolom::BtwK, naarNul(regel.BTWKode, opgeslagen.BTWKode), "BTW-kode niet toegestaan"},
        {JournaalKolom::BtwKt, naarNul(regel.BTWKodeTegenrekening, opgeslagen.BTWKodeTegenrekening),
         "BTW-kode niet toegestaan"},
        {JournaalKolom::BTWBedrag, naarNul(regel.BTWBedrag, opgeslagen.BTWBedrag), "BTW-bedrag niet toegestaan"},
        {JournaalKolom::BTWRekening, naarNul(regel.BTWGrootboek, opgeslagen.BTWGrootboek), "BTW-rekening niet toegestaan"},
        {JournaalKolom::BTWBedragTr, naarNul(regel.BTWBedragTegenrekening, opgeslagen.BTWBedragTegenrekening),
         "BTW-bedrag tegenrekening niet toegestaan"},
        {JournaalKolom::BTWRekeningTr, naarNul(regel.BTWGrootboekTegenrekening, opgeslagen.BTWGrootboekTegenrekening),
         "BTW-rekening tegenrekening niet toegestaan"},
    };
    // A column outside the table is always accepted.
    for (const auto &v : velden) {
        if (v.kolom == kolom && v.naarNul) {
            ToonMelding(QString::fromUtf8(v.melding));
            return false;
        }
    }
    return true;
}

bool OpFactuurZoeken(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    if (IsVerwerkt(regel))
        return false;
    const auto soort = RelatiesoortVan(regel.SoortBoeking);
    if (!soort)
        return false;
    const int factuurDagboek = *soort == Relatiesoort::Debiteur ? 3 : 4;
    const int dagboekSoort = dagboekVan(status, opzoeken).Soort;
    // In the book of its own invoices, a new reference is the highest invoice number plus one.
    // With no invoices, the reference stays.
    if (dagboekSoort == factuurDagboek) {
        if (const auto hoogste = opzoeken.hoogsteFactuurnummer(*soort))
            return zet(regel.Referentienummer, *hoogste + 1);
        return false;
    }
    // In the other books except kind 5, the invoice with this number sets the relation of the
    // line.
    if (dagboekSoort != 5) {
        if (const auto factuur = opzoeken.factuurOpNummer(*soort, regel.Referentienummer))
            return zet(regel.GrbDebCre, factuur->Relatie);
    }
    return false;
}

void BTWMenuKiezen(JournaalRegel &regel, const QString &menutekst, bool tegenrekeningKolom)
{
    // Only the code is set from the menu text; the VAT amount and VAT account stay as they are.
    if (IsVerwerkt(regel))
        return;
    (tegenrekeningKolom ? regel.BTWKodeTegenrekening : regel.BTWKode) = BTWMenuKode(menutekst);
}

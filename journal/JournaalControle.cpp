/*
 * Checks one journal line before it is stored and answers with every refusal text joined into one
 * message plus the column to select. JournaalregelControleren runs the numbered rules in order,
 * collecting texts in a Weigeringen. Several rules run only while nothing has been refused yet, so
 * their order matters. factuurRegels adds the invoice rules of "D" and "C" lines and may ask about
 * a write-off. The smaller functions are the per-column checks that run when the user leaves a
 * grid column, and the change and delete refusals that depend on the line's processed code.
 */
#include "journal/JournaalControle.h"

#include "common/StandFnk.h"
#include "common/StandFormaat.h"
#include "journal/JournaalBTW.h"

namespace {

// The gathered refusal: every text ends in "; ", the last column named wins.
class Weigeringen {
public:
    // Appends the text as given, so each caller supplies its own "; " separator. A column only
    // replaces the stored one when it is not Geen, so a later rule without a column keeps the
    // column an earlier rule named.
    void fout(const QString &tekst, JournaalKolom kolom = JournaalKolom::Geen)
    {
        m_uitslag.melding += tekst;
        if (kolom != JournaalKolom::Geen)
            m_uitslag.kolom = kolom;
    }
    // The line has passed so far exactly when no text has been added; rules that depend on earlier
    // ones succeeding test this.
    bool geen() const { return m_uitslag.melding.isEmpty(); }
    Controleresultaat uitslag() const { return m_uitslag; }

private:
    Controleresultaat m_uitslag;
};

// Compares the nine user-entered fields only. Regelnummer, VAT, document and bank fields are
// ignored, so two lines typed with the same content count as identical even though their numbers
// differ.
bool identiek(const JournaalRegel &a, const JournaalRegel &b)
{
    return a.SoortBoeking == b.SoortBoeking && a.GrbDebCre == b.GrbDebCre && a.Tegenrekening == b.Tegenrekening
        && a.Referentienummer == b.Referentienummer && a.Referentiedatum == b.Referentiedatum && a.Bedrag == b.Bedrag
        && a.DebetCredit == b.DebetCredit && a.Omschrijving == b.Omschrijving && a.Kostenplaats == b.Kostenplaats;
}

// An account that does not exist and one marked Vervallen are treated alike as not present.
bool actief(const std::optional<Grootboekgegevens> &g)
{
    return g && !g->Vervallen;
}

bool kostenplaatsActief(JournaalOpzoeken &opzoeken, qint64 nummer)
{
    const auto k = opzoeken.kostenplaats(nummer);
    return k && !k->Vervallen;
}

// The period runs from PeriodeDatum(..., false) to PeriodeDatum(..., true), both inclusive.
bool datumBuitenPeriode(const QDate &datum, int periode, const PeriodeKalender &kalender)
{
    return datum < PeriodeDatum(kalender, periode, false) || datum > PeriodeDatum(kalender, periode, true);
}

// The invoice rules of a "D" or "C" line: a sales (purchase) or opening-balance book
// books new invoices, every other book pays existing ones.
void factuurRegels(JournaalRegel &regel, Relatiesoort soort, JournaalInvoerStatus &status, const JournaalInstellingen &s,
                   const Dagboekgegevens &dagboek, JournaalOpzoeken &opzoeken, Weigeringen &f)
{
    const bool deb = soort == Relatiesoort::Debiteur;
    // Relates the relation kind to the day book kind that issues its invoices: 3 for debtors, 4
    // for creditors, with 5 accepted for both.
    const int factuurDagboek = deb ? 3 : 4;
    const qint64 ref = regel.Referentienummer;
    const qint64 relatie = regel.GrbDebCre;

    // In an issuing book the reference is a new invoice number, so it must not already exist in
    // the invoice file or in another unprocessed line. SupplementFacturen switches both duplicate
    // checks off.
    if (dagboek.Soort == factuurDagboek || dagboek.Soort == 5) {
        if (!s.SupplementFacturen && opzoeken.factuurOpNummer(soort, ref))
            f.fout(QStringLiteral("Factuur reeds aanwezig; "), JournaalKolom::Referentienr);
        if (!s.SupplementFacturen) {
            if (const auto elders = opzoeken.factuurOnverwerktGeboekt(soort, ref, factuurDagboek, status.Dagboek, status.Periode,
                                                                       status.Boekingsdatum, regel.Regelnummer))
                f.fout(QStringLiteral("Factuur reeds onverwerkt aanwezig: dagboek %1; ").arg(*elders),
                       JournaalKolom::Referentienr);
        }
        // References above 99000000 are refused as new invoice numbers. The payment branch below
        // accepts relation number plus 99000000 without an invoice, for example 99001234 for
        // relation 1234.
        if (ref > 99000000)
            f.fout(QStringLiteral("Factuurnummer niet toegestaan; "), JournaalKolom::Referentienr);
        return;
    }

    // In a paying book the invoice is looked up by relation and number together. A number that
    // exists only for another relation therefore fails, and the message then names the relation
    // that owns it.
    const std::optional<Factuurgegevens> factuur = opzoeken.factuur(soort, relatie, ref);
    if (!factuur) {
        // Reference 0 passes without an invoice unless InputFactuurNulBlokkeren forbids it.
        const bool zonderFactuur = ref == 0 && !s.InputFactuurNulBlokkeren;
        const bool voorschot = ref == relatie + 99000000;
        if (!zonderFactuur && !voorschot) {
            QString tekst = QStringLiteral("Factuur niet aanwezig; ");
            if (const auto ander = opzoeken.factuurOpNummer(soort, ref))
                tekst += (deb ? QStringLiteral("Factuur hoort bij debiteur %1; ") : QStringLiteral("Factuur hoort bij crediteur %1; "))
                             .arg(ander->Relatie);
            f.fout(tekst, JournaalKolom::Referentienr);
        }
    }

    // No write-off question is asked when any rule has already refused the line, during a ClieOp
    // read-in, or in a foreign-currency book. After this early return Afboeking keeps its previous
    // value; on every other path it is set again at the end.
    if (!f.geen() || status.ClieOpInlezenBezig || dagboek.VreemdeValuta)
        return;
    // A payment that leaves a small remainder may write it off; the question comes at every store.
    Currency afboeking;
    if (factuur) {
        const Currency open = factuur->Saldo;
        const QString betaalkant = deb ? QStringLiteral("C") : QStringLiteral("D");
        // A payment is the side opposite the invoice: credit for a debtor, debit for a creditor. A
        // line on the other side counts negative. For example, open 100,00 with a debtor "D" line
        // of 10,00 gives betaald -10,00 and verschil 110,00.
        const Currency betaald = regel.DebetCredit == betaalkant ? regel.Bedrag : -regel.Bedrag;
        const Currency verschil = (open - betaald).abs();
        const Currency limiet = deb ? s.AfboekingsbedragDebiteuren : s.AfboekingsbedragCrediteuren;
        // For example, open 100,00 and a debtor "C" line of 99,98 give verschil 0,02. If that is
        // above fromRaw(90) and below the debtor limit and the user answers yes, Afboeking becomes
        // open minus betaald, 0,02. A "no" leaves it zero.
        if (verschil > Currency::fromRaw(90) && verschil < limiet) {
            if (VraagJaNee(QStringLiteral("Restant bedrag ad ") + FormatN(12, 2, verschil).trimmed()
                           + QStringLiteral(" afboeken ?")))
                afboeking = open - betaald;
        }
    }
    // Written even when there is no invoice or no question, so a line stored again does not keep a
    // write-off from an earlier pass.
    regel.Afboeking = afboeking;
}

} // namespace

Controleresultaat JournaalregelControleren(JournaalRegel &regel, JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    // While renumbering or inserting, the line passes unchanged and with an empty result.
    if (status.Hernummeren || status.RegelInvoegenBezig)
        return {};
    // Amounts are cut to cents before any rule compares or reuses them.
    RegelNormaliseren(regel);

    const JournaalInstellingen s = opzoeken.instellingen();
    // An unknown day book yields a default Dagboekgegevens, so the day book kind tests below
    // compare against its default Soort.
    const Dagboekgegevens dagboek = opzoeken.dagboek(status.Dagboek).value_or(Dagboekgegevens{});
    const bool G = regel.SoortBoeking == u"G";
    const bool D = regel.SoortBoeking == u"D";
    const bool C = regel.SoortBoeking == u"C";
    Weigeringen f;

    // 1: a run of identical new lines is usually a key held down too long.
    if (regel.Regelnummer > 1) {
        // A setting of 0 means the default of 2.
        const int n = s.InputAantalDezelfdeRegels == 0 ? 2 : s.InputAantalDezelfdeRegels;
        // The counter grows only while consecutive new lines equal the remembered previous line.
        // Editing an existing line resets it. With n 2, the second identical line in a row after
        // an original reaches 2 and is refused.
        if (status.NieuweRegel)
            status.AantalIdentiek =
                status.VorigeRegel && identiek(regel, *status.VorigeRegel) ? status.AantalIdentiek + 1 : 0;
        else
            status.AantalIdentiek = 0;
        // Statement read-ins legitimately produce identical lines, so they are exempt.
        if (status.AantalIdentiek >= n && !status.AfschriftenInlezenBezig)
            f.fout(QStringLiteral("Laatste %1 regels zijn identiek; ").arg(n));
    }
    // 2 to 4: the kind of line.
    if (!G && !D && !C)
        f.fout(QStringLiteral("Soort boeking niet G,D of C; "), JournaalKolom::Srt);
    // In the fixed-entry day book only "G" lines are allowed.
    if (!G && status.Dagboek == s.VasteJnpDagboek)
        f.fout(QStringLiteral("Soort boeking niet toegestaan bij vaste journaalposten; "), JournaalKolom::Srt);
    // "D" and "C" lines are refused above period 20. The column check SoortBoekingKolomVerlaten
    // already refuses them above period 14.
    if ((D || C) && status.Periode > 20)
        f.fout(QStringLiteral("Soort boeking niet toegestaan in deze periode; "), JournaalKolom::Srt);

    // 5 to 7: the ledger account of a "G" line.
    std::optional<Grootboekgegevens> eigen;
    if (G) {
        // Kept for the cost-centre rules below, which need the account's Kostensoort.
        eigen = opzoeken.grootboekrekening(regel.GrbDebCre);
        if (!actief(eigen))
            f.fout(QStringLiteral("Grootboekrekening niet aanwezig; "), JournaalKolom::Nummer);
        // The debtor and creditor collective accounts may only be booked directly in day book kind
        // 5.
        if (dagboek.Soort != 5 && (regel.GrbDebCre == s.GrootboekDebiteur || regel.GrbDebCre == s.GrootboekCrediteur))
            f.fout(QStringLiteral("Grootboekrekening is geblokkeerd; "), JournaalKolom::Nummer);
        // Only the opening balance may book on a fixed contra account: in a memorial
        // book, too, cash goes through the cash book.
        if (dagboek.Soort != 5 && f.geen() && status.GeblokkeerdeRekeningen.mid(2).contains(regel.GrbDebCre))
            f.fout(QStringLiteral("Grootboekrekening is vaste tegenrekening; "), JournaalKolom::Nummer);
    }
    // 8, 9: the relation of a "D" or "C" line.
    if (D || C) {
        // Unlike the "G" account, the relation is looked up by the relation kind that the line's
        // letter chooses.
        const auto relatie = opzoeken.relatie(D ? Relatiesoort::Debiteur : Relatiesoort::Crediteur, regel.GrbDebCre);
        if (!relatie || relatie->Vervallen)
            f.fout(D ? QStringLiteral("Debiteur niet aanwezig; ") : QStringLiteral("Crediteur niet aanwezig; "),
                   JournaalKolom::Nummer);
    }
    // 10 to 12: cost centres belong on cost accounts only.
    if (!G && regel.Kostenplaats != 0)
        f.fout(QStringLiteral("Kostenplaats niet toegestaan; "), JournaalKolom::Kostenpl);
    // A missing "G" account was refused above; the cost-centre rules then need its Kostensoort.
    // When the kind is non-zero an active cost centre is required; when it is zero any non-zero
    // cost centre is refused.
    if (G && eigen) {
        if (eigen->Kostensoort != 0) {
            if (!kostenplaatsActief(opzoeken, regel.Kostenplaats))
                f.fout(QStringLiteral("Kostenplaats niet aanwezig; "), JournaalKolom::Kostenpl);
        } else if (regel.Kostenplaats != 0) {
            f.fout(QStringLiteral("Kostenplaats niet toegestaan; "), JournaalKolom::Kostenpl);
        }
    }
    // 13 to 16: the contra account.
    if (regel.Tegenrekening != 0) {
        // The contra account is booked with the line's own cost centre. A contra account with a
        // cost type therefore needs an active cost centre on this line. The suggested remedy is to
        // swap the accounts or split the line.
        const auto tegen = opzoeken.grootboekrekening(regel.Tegenrekening);
        if (!actief(tegen))
            f.fout(QStringLiteral("Tegenrekening niet aanwezig; "));
        else if (f.geen() && tegen->Kostensoort != 0 && !kostenplaatsActief(opzoeken, regel.Kostenplaats))
            f.fout(QStringLiteral("I.v.m. kostenplaats tegenrekening boeking omdraaien of splitsen; "));
        if (dagboek.Soort != 5
            && (regel.Tegenrekening == s.GrootboekDebiteur || regel.Tegenrekening == s.GrootboekCrediteur))
            f.fout(QStringLiteral("Tegenrekening is geblokkeerd; "), JournaalKolom::Tegenr);
    } else if (dagboek.Soort == 1 || dagboek.Soort == 2) {
        f.fout(QStringLiteral("Tegenrekening moet ingevuld zijn; "));
    }
    // 17, 18: invoices.
    if (D || C)
        factuurRegels(regel, D ? Relatiesoort::Debiteur : Relatiesoort::Crediteur, status, s, dagboek, opzoeken, f);
    // 19: a warning only.
    if (status.NieuweRegel && datumBuitenPeriode(regel.Referentiedatum, status.Periode, s.Kalender))
        ToonMelding(QStringLiteral("Datum valt buiten boekingsperiode"));
    // 20, 21: amount and side.
    if (regel.Bedrag.isNegative())
        f.fout(QStringLiteral("Bedrag moet groter dan nul zijn; "), JournaalKolom::Bedrag);
    // The digits 0 and 1 are mapped to sides before the side check. Lower-case letters are not
    // mapped here; DebetCreditKolomVerlaten does that when the column is left.
    if (regel.DebetCredit == u"0")
        regel.DebetCredit = QStringLiteral("D");
    else if (regel.DebetCredit == u"1")
        regel.DebetCredit = QStringLiteral("C");
    if (regel.DebetCredit != u"D" && regel.DebetCredit != u"C")
        f.fout(QStringLiteral("DC niet D of C; "), JournaalKolom::DC);
    // 22 to 24.
    if (regel.Documentnummer != 0 && !opzoeken.documentAanwezig(regel.Documentnummer))
        f.fout(QStringLiteral("Document niet aanwezig; "), JournaalKolom::Document);
    if (!BTWKodeGeldig(regel.BTWKode))
        f.fout(QStringLiteral("BTW-kode niet correct; "), JournaalKolom::BtwK);
    if (!BTWKodeGeldig(regel.BTWKodeTegenrekening))
        f.fout(QStringLiteral("BTW-kode tegenrekening niet correct; "), JournaalKolom::BtwKt);
    // 25: the VAT of a line that passed so far.
    if (f.geen())
        BTWVanRegelBepalen(regel, opzoeken, s);
    // 26, 27: the VAT accounts.
    if ((!regel.BTWBedrag.isZero() || regel.BTWGrootboek != 0) && !opzoeken.grootboekrekening(regel.BTWGrootboek))
        f.fout(QStringLiteral("BTW-rekening niet aanwezig; "), JournaalKolom::BTWRekening);
    if ((!regel.BTWBedragTegenrekening.isZero() || regel.BTWGrootboekTegenrekening != 0)
        && !opzoeken.grootboekrekening(regel.BTWGrootboekTegenrekening))
        f.fout(QStringLiteral("BTW-Tegenrekening niet aanwezig; "), JournaalKolom::BTWRekeningTr);
    // 28 to 31: bank data of taken-over lines.
    if (regel.Rekeningnummer < 0)
        f.fout(QStringLiteral("Rekeningnummer moet groter dan nul zijn; "), JournaalKolom::Rekeningnummer);
    // The account number is passed as a double to the eleven-test.
    if (regel.Rekeningnummer > 0 && !ElfproefRekening(double(regel.Rekeningnummer)))
        f.fout(QStringLiteral("Rekeningnummer voldoet niet aan elfproef; "));
    if (!regel.IBAN.isEmpty() && !IBANGeldig(regel.IBAN))
        f.fout(QStringLiteral("IBAN niet correct; "));
    if (!regel.BIC.isEmpty() && !BICGeldig(regel.BIC))
        f.fout(QStringLiteral("BIC niet correct; "));
    // An empty melding means the line passed; kolom is then Geen.
    return f.uitslag();
}

QString RegelWijzigenGeweigerd(const QString &kodeVerwerkt)
{
    // A temporary line carries the code so that IsVerwerkt's trimmed "Z"/"P" test is reused.
    JournaalRegel r;
    r.KodeVerwerkt = kodeVerwerkt;
    return IsVerwerkt(r) ? QStringLiteral("Deze regel is reeds verwerkt en kan dus niet gewijzigd worden") : QString();
}

QString RegelVerwijderenGeweigerd(const QString &kodeVerwerkt)
{
    // Any non-blank code blocks deletion, including codes other than "Z" and "P", so deleting is
    // stricter than changing.
    return kodeVerwerkt.trimmed().isEmpty()
        ? QString()
        : QStringLiteral("Deze regel is reeds (gedeeltelijk) verwerkt en mag dus niet verwijderd worden");
}

bool RegelMagGewijzigdWorden(const JournaalRegel &regel)
{
    const QString weigering = RegelWijzigenGeweigerd(regel.KodeVerwerkt);
    if (!weigering.isEmpty())
        ToonMelding(weigering);
    return weigering.isEmpty();
}

bool SoortBoekingKolomVerlaten(JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    // The upper-cased letter is written back into the line before the tests, so "g" is stored as
    // "G".
    regel.SoortBoeking = regel.SoortBoeking.toUpper();
    const QString &soort = regel.SoortBoeking;
    const bool G = soort == u"G";
    const int dagboekSoort = opzoeken.dagboek(status.Dagboek).value_or(Dagboekgegevens{}).Soort;
    // Refusals in order: non-"G" after period 14 or in the fixed-entry book, "D" in a kind 4 book,
    // "C" in a kind 3 book, or a letter other than G, D and C.
    const bool geweigerd = (!G && status.Periode > 14) || (!G && status.Dagboek == opzoeken.instellingen().VasteJnpDagboek)
        || (soort == u"D" && dagboekSoort == 4) || (soort == u"C" && dagboekSoort == 3)
        || (!G && soort != u"D" && soort != u"C");
    if (geweigerd)
        ToonMelding(QStringLiteral("Soort boeking niet toegestaan"));
    return !geweigerd;
}

bool BedragKolomVerlaten(const JournaalRegel &regel)
{
    if (!regel.Bedrag.isNegative())
        return true;
    ToonMelding(QStringLiteral("Bedrag moet groter dan nul zijn"));
    return false;
}

bool DebetCreditKolomVerlaten(JournaalRegel &regel)
{
    // The mapped value is written back even when it is invalid. The false result alone keeps the
    // user in the column, with no message.
    QString dc = regel.DebetCredit;
    if (dc == u"d" || dc == u"0")
        dc = QStringLiteral("D");
    else if (dc == u"c" || dc == u"1")
        dc = QStringLiteral("C");
    regel.DebetCredit = dc;
    return dc == u"D" || dc == u"C";
}

void DatumKolomVerlaten(const JournaalRegel &regel, const JournaalInvoerStatus &status, JournaalOpzoeken &opzoeken)
{
    // Reads the calendar from the settings on every call. It only warns; leaving the column is
    // never blocked.
    if (datumBuitenPeriode(regel.Referentiedatum, status.Periode, opzoeken.instellingen().Kalender))
        ToonMelding(QStringLiteral("Datum valt buiten boekingsperiode"));
}

/*
 * Computes the balance shown under the entry grid and a batch's imbalance. BeginsaldoBerekenen
 * sets the balance before the batch, SaldoJournaalBerekenen carries it over the batch's lines, and
 * SaldoTekst and SaldoRood present the result. TeltMeeInSaldo and SaldoBijdrage are used by both
 * balance steps, so both select and sign lines the same way. JournaalOnbalans works apart from the
 * balance, on national amounts and with the opposite sign.
 */
#include "journal/JournaalSaldo.h"

#include "common/StandFormaat.h"
#include "common/StandStr.h"

#include <cmath>

bool TeltMeeInSaldo(const JournaalRegel &regel, qint64 vasteTegenrekening)
{
    return vasteTegenrekening != 0 || regel.Tegenrekening == 0;
}

Currency SaldoBijdrage(const JournaalRegel &regel)
{
    const Currency bedrag = regel.Bedrag.truncatedToCents();
    return regel.DebetCredit == u"D" ? -bedrag : bedrag;
}

JournaalSaldi BeginsaldoBerekenen(const JournaalInvoerStatus &status, const Dagboekgegevens &dagboek,
                                  JournaalOpzoeken &opzoeken)
{
    JournaalSaldi s;
    const int periode = status.Periode;
    const qint64 vaste = status.VasteTegenrekening;
    // The ledger balance is taken only for periods below 20 or 61 to 66; otherwise the start is
    // zero. In a foreign-currency book, VreemdeValutaSaldo replaces the lookup's value, but only
    // when the lookup found a balance.
    if (vaste != 0 && (periode < 20 || (periode >= 61 && periode <= 66))) {
        if (const auto saldo = opzoeken.grootboekSaldo(vaste, periode))
            s.JournaalSaldo = dagboek.VreemdeValuta ? dagboek.VreemdeValutaSaldo : *saldo;
    }
    // Earlier unposted batches of the same year count too, those of period 1 included.
    if (periode >= 1 && periode <= 19) {
        for (const JournaalRegel &r : opzoeken.onverwerkteRegelsVoor(status.Dagboek, periode, status.Boekingsdatum)) {
            if (!TeltMeeInSaldo(r, vaste))
                continue;
            s.JournaalSaldo += SaldoBijdrage(r);
            s.OnverwerktMeegeteld = true;
        }
    }
    s.JournaalBeginsaldo = s.JournaalSaldo;
    return s;
}

JournaalSaldi SaldoJournaalBerekenen(JournaalSaldi s, const QList<JournaalRegel> &regels, qint64 vasteTegenrekening)
{
    for (const JournaalRegel &r : regels) {
        if (!TeltMeeInSaldo(r, vasteTegenrekening))
            continue;
        // A processed line is already in the ledger balance used at the start, so it moves the
        // balance before the batch back instead of adding to the balance after it.
        if (IsVerwerkt(r))
            s.JournaalBeginsaldo -= SaldoBijdrage(r);
        else
            s.JournaalSaldo += SaldoBijdrage(r);
    }
    return s;
}

QString SaldoTekst(const JournaalSaldi &saldi)
{
    return QStringLiteral("Saldo: ") + TrimSpatiesRechts(FormatN(12, 2, saldi.JournaalSaldo))
        + (saldi.OnverwerktMeegeteld ? QStringLiteral(" *") : QString());
}

bool SaldoRood(const JournaalSaldi &saldi, const Dagboekgegevens &dagboek)
{
    return dagboek.Soort == 1 && saldi.JournaalSaldo.isNegative();
}

Currency NationaalBedrag(Currency bedrag, const Dagboekgegevens &dagboek)
{
    const Currency centen = bedrag.truncatedToCents();
    // A book without foreign currency, or with rate 0, posts the amount cut to cents. A product
    // that is not finite gives a zero Currency.
    if (!dagboek.VreemdeValuta || dagboek.VreemdeValutaKoers == 0.0)
        return centen;
    const long double geschaald = static_cast<long double>(centen.raw()) * 100.0L * dagboek.VreemdeValutaKoers + 90.0L;
    const long double n = std::trunc(geschaald / 10000.0L);
    if (!std::isfinite(double(n)))
        return Currency();
    return Currency::fromCents(static_cast<int64_t>(n));
}

Currency JournaalOnbalans(const QList<JournaalRegel> &regels, const Dagboekgegevens &dagboek)
{
    Currency som;
    for (const JournaalRegel &r : regels) {
        // Lines with their own contra account balance themselves, so only lines without one are
        // summed. Here "D" adds, the reverse of SaldoBijdrage.
        if (IsVerwerkt(r) || r.Tegenrekening != 0)
            continue;
        const Currency n = NationaalBedrag(r.Bedrag, dagboek);
        som += r.DebetCredit == u"D" ? n : -n;
    }
    return som;
}

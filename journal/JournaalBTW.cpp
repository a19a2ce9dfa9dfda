/*
 * Works out VAT codes, amounts and ledger accounts for journal lines from a bookkeeping's
 * settings. Codes 1 to 5 and 6 to 10 share the five percentages, with 1 and 6 both using the
 * first, while each of the ten codes has its own VAT ledger account. BTWVanRegelBepalen fills the
 * line's own side and its contra side through vulVanRekening. The overloads without settings read
 * them from the open bookkeeping on every call.
 */
#include "journal/JournaalBTW.h"

#include "common/StandFnk.h"
#include "data/StandJet.h"
#include "data/DataModules.h"
#include "journal/JournaalRegel.h"

#include <cmath>

namespace {

using Int128 = __int128;

// value / divisor rounded half to even (divisor > 0).
Int128 delenHalfEven(Int128 waarde, Int128 deler)
{
    // Integer division truncates toward zero, and the remainder takes the sign of waarde. For
    // 25/10, q is 2 and r is 5; twice r equals the divisor and q is even, so 2 stays. For 35/10
    // the result becomes 4, and for -35/10 it becomes -4.
    Int128 q = waarde / deler;
    const Int128 r = waarde % deler;
    if (r == 0)
        return q;
    const Int128 tweemaal = (r < 0 ? -r : r) * 2;
    if (tweemaal > deler || (tweemaal == deler && q % 2 != 0))
        q += waarde < 0 ? -1 : 1;
    return q;
}

QString percentageTekst(double p)
{
    // The percentage is written with up to 15 significant digits and a decimal comma: 21 gives
    // "21" and 5.5 gives "5,5".
    QString s = QString::number(p, 'g', 15);
    s.replace(u'.', u',');
    return s;
}

// The fields are references, so vulVanRekening writes straight into a line's own or contra fields.
struct BTWVelden {
    int &kode;
    Currency &bedrag;
    qint64 &grootboek;
};

void vulVanRekening(BTWVelden v, std::optional<Grootboekgegevens> rekening, Currency regelbedrag,
                    const JournaalInstellingen &s)
{
    const int rekeningKode = rekening ? rekening->BTWKode : 0;
    // A missing account, or an account with code 0, clears all three fields.
    if (rekeningKode == 0) {
        v.kode = 0;
        v.bedrag = Currency();
        v.grootboek = 0;
        return;
    }
    // An account code below 99 replaces the line's code, while 99 or more keeps the line's code.
    // Amount and ledger are then recomputed unless the code is 98, in which case the line keeps
    // them.
    if (rekeningKode < 99)
        v.kode = rekeningKode;
    if (v.kode != 98) {
        v.bedrag = BTWBedragVanCode(s, v.kode, regelbedrag);
        v.grootboek = GrootboekBTWVanCode(s, v.kode);
    }
}

JournaalInstellingen instellingenOpenBoekhouding()
{
    JournaalOpzoekenBoekhouding opzoeken(StandJet().DAODatabaseKalvor);
    return opzoeken.instellingen();
}

} // namespace

double BTWPercentageVanCode(const JournaalInstellingen &instellingen, int code)
{
    if (code >= 1 && code <= 5)
        return instellingen.PercentageBTW[size_t(code - 1)];
    if (code >= 6 && code <= 10)
        return instellingen.PercentageBTW[size_t(code - 6)];
    return 0.0;
}

qint64 GrootboekBTWVanCode(const JournaalInstellingen &instellingen, int code)
{
    if (code >= 1 && code <= 10)
        return instellingen.GrootboekBTW[size_t(code - 1)];
    return 0;
}

Currency BTWBedragVanCode(const JournaalInstellingen &instellingen, int code, Currency bedrag)
{
    if (code < 1 || code > 10)
        return Currency();
    const double p = BTWPercentageVanCode(instellingen, code);
    if (!std::isfinite(p))
        return Currency();
    // The percentage in ten-thousandths of a percent keeps the division exact:
    // net cents = raw / (100 + P) = raw * 10000 / (1000000 + P * 10000).
    const Int128 deler = Int128(1000000) + Int128(std::llround(p * 10000.0));
    // The divisor is zero or negative only for a percentage of -100 or below, and then there is no
    // VAT.
    if (deler <= 0)
        return Currency();
    const Int128 nettoCenten = delenHalfEven(Int128(bedrag.raw()) * 10000, deler);
    return bedrag - Currency::fromCents(int64_t(nettoCenten));
}

qint64 GrootboekBTWVanCode(int code)
{
    return GrootboekBTWVanCode(instellingenOpenBoekhouding(), code);
}

Currency BTWBedragVanCode(int code, Currency bedrag)
{
    return BTWBedragVanCode(instellingenOpenBoekhouding(), code, bedrag);
}

bool BTWKodeGeldig(int code)
{
    return (code >= 0 && code <= 10) || code == 98;
}

void BTWVanRegelBepalen(JournaalRegel &regel, JournaalOpzoeken &opzoeken, const JournaalInstellingen &instellingen)
{
    qint64 eigen = 0;
    // The own account is the line's account for kind G and the settings' debtor or creditor
    // account for D or C; for any other kind it stays 0.
    if (regel.SoortBoeking == u"G")
        eigen = regel.GrbDebCre;
    else if (regel.SoortBoeking == u"D")
        eigen = instellingen.GrootboekDebiteur;
    else if (regel.SoortBoeking == u"C")
        eigen = instellingen.GrootboekCrediteur;
    vulVanRekening({regel.BTWKode, regel.BTWBedrag, regel.BTWGrootboek}, opzoeken.grootboekrekening(eigen), regel.Bedrag,
                   instellingen);

    // The contra side is computed from the same line amount. Without a contra account, its three
    // VAT fields are cleared.
    if (regel.Tegenrekening != 0) {
        vulVanRekening({regel.BTWKodeTegenrekening, regel.BTWBedragTegenrekening, regel.BTWGrootboekTegenrekening},
                       opzoeken.grootboekrekening(regel.Tegenrekening), regel.Bedrag, instellingen);
    } else {
        regel.BTWKodeTegenrekening = 0;
        regel.BTWBedragTegenrekening = Currency();
        regel.BTWGrootboekTegenrekening = 0;
    }
}

QStringList BTWMenuTeksten(const JournaalInstellingen &instellingen)
{
    QStringList items;
    items << QStringLiteral("00 Geen BTW");
    // The item index equals the code for 0 to 10, and "98 Zelf invullen" comes last. Code 6 at 21%
    // reads "06: Voordruk 21%".
    for (int i = 1; i <= 5; ++i)
        items << QStringLiteral("%1: Afdracht %2%").arg(i, 2, 10, QLatin1Char('0')).arg(percentageTekst(instellingen.PercentageBTW[size_t(i - 1)]));
    for (int i = 6; i <= 10; ++i)
        items << QStringLiteral("%1: Voordruk %2%").arg(i, 2, 10, QLatin1Char('0')).arg(percentageTekst(instellingen.PercentageBTW[size_t(i - 6)]));
    items << QStringLiteral("98 Zelf invullen");
    return items;
}

int BTWMenuKode(const QString &menutekst)
{
    // The code is read from the first two characters: "06: Voordruk 21%" gives 6 and "98 Zelf
    // invullen" gives 98.
    return VeiligStrToInt(menutekst.left(2));
}

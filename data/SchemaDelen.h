#pragma once
// Building blocks of the bookkeeping schema, shared by the files that define its
// tables. Many tables repeat runs of numbered columns (the debit and credit of
// periods 1 to 14, the balances of history years 61 to 66); the helpers below write
// such a run once, so "Debet01, Credit01 ... Debet14, Credit14" is one call.

#include "platform/db/Schema.h"

#include <functional>
#include <vector>

namespace schema {

using Kolommen = std::vector<KolomDef>;
using Maker = std::function<KolomDef(const QString &)>;

// Appends the columns of b to a.
inline Kolommen &operator<<(Kolommen &a, const Kolommen &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Kolommen &operator<<(Kolommen &a, const KolomDef &k)
{
    a.push_back(k);
    return a;
}

// A number in two digits, as the column names carry it: 1 -> "01", 61 -> "61".
inline QString tweeCijfers(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// prefix + van .. tot in two digits, each made by maak: reeks("Saldo", 61, 66, kol::bedrag).
inline Kolommen reeks(const QString &prefix, int van, int tot, const Maker &maak)
{
    Kolommen k;
    for (int i = van; i <= tot; ++i)
        k.push_back(maak(prefix + tweeCijfers(i)));
    return k;
}

// prefix + van .. tot without padding: reeksKaal("Vrijetekst", 1, 3, ...) gives Vrijetekst1..3.
inline Kolommen reeksKaal(const QString &prefix, int van, int tot, const Maker &maak)
{
    Kolommen k;
    for (int i = van; i <= tot; ++i)
        k.push_back(maak(prefix + QString::number(i)));
    return k;
}

// Pairs per number, interleaved: paren("Debet", "Credit", 1, 14, ...) gives
// Debet01, Credit01, Debet02, Credit02 ... Debet14, Credit14.
inline Kolommen paren(const QString &eerste, const QString &tweede, int van, int tot, const Maker &maak)
{
    Kolommen k;
    for (int i = van; i <= tot; ++i) {
        k.push_back(maak(eerste + tweeCijfers(i)));
        k.push_back(maak(tweede + tweeCijfers(i)));
    }
    return k;
}

inline IndexDef sleutel(const QStringList &kolommen) { return IndexDef{kolommen, true}; }
inline IndexDef index(const QStringList &kolommen) { return IndexDef{kolommen, false}; }

// The tables of each group, in creation order.
std::vector<TabelDef> controleTabellen();    // Controlebestand
std::vector<TabelDef> stamTabellen();        // ledger, master data, relations
std::vector<TabelDef> mutatieTabellen();     // journal, mutations, history, scratch
std::vector<TabelDef> overigeTabellen();     // reached by SQL only, invoicing, dictionary

} // namespace schema

#pragma once
// The search of the debtor and creditor search dialogs: a part of a relation's name,
// address, postcode, town or attention line. The typed text is a bound LIKE pattern
// with '%', '_' and '\' escaped, so "10%" finds the text "10%" and nothing else.
// Case counts for no letter at all (UnicodeTekst.h): "école" finds "ÉCOLE DE PARIS".
//
// Example: "Gedeelte uit Plaats" with "dam" lists every debtor whose town holds
// "dam" in any case, ordered by town; "Beginstuk uit Naam" with "ja" lists the
// names that begin with "ja".

#include <QString>
#include <QStringList>
#include <QVariantList>

enum class RelatieZoekKeuze { BeginNaam, DeelNaam, DeelAdres, DeelPostcode, DeelPlaats, DeelTav };

// "Beginstuk uit Naam", "Gedeelte uit Naam", ... in the order of RelatieZoekKeuze.
const QStringList &RelatieZoekKeuzes();

struct RelatieZoekOpdracht {
    QString sql;
    QVariantList parameters;
};

// The query of a search: every relation, obsolete ones included, ordered by the
// searched column; only those matching when the trimmed text is not empty.
RelatieZoekOpdracht RelatieZoekSql(bool debiteuren, RelatieZoekKeuze keuze, const QString &tekst);


/*
 * Turns one line of a journal-line CSV file into a blank, a refusal or a checked line.
 * CSVRegelLezen splits the line with CSVVeldenSplitsen, which uses veldUit to clean each field it
 * cuts, and then checks the date, account and amount.
 */
#include "exchange/ImportCSV.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "platform/db/NlFormaat.h"

namespace {

QString veldUit(const QString &tekst)
{
    QString veld = tekst;
    // The quote is checked on the field as it was cut, before any trimming. `"Huur; maart"` gives
    // `Huur; maart`, and a lone `"` gives an empty field.
    if (veld.startsWith(u'"'))
        veld = veld.size() >= 2 ? veld.mid(1, veld.size() - 2) : QString();
    return TrimSpaties(veld);
}

} // namespace

std::optional<CSVVelden> CSVVeldenSplitsen(const QString &regel)
{
    const QString t = TrimSpatiesRechts(regel);
    CSVVelden velden;
    size_t aantal = 0;
    bool tussenQuotes = false;
    qsizetype begin = 0;
    // The loop runs one past the end, so the last field is closed at i == size. Quotes only toggle
    // the state and stay inside the cut text for veldUit to strip. Fields past the tenth are
    // dropped.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        const bool einde = i == t.size();
        if (!einde && t.at(i) == u'"') {
            tussenQuotes = !tussenQuotes;
            continue;
        }
        if (einde || (t.at(i) == u';' && !tussenQuotes)) {
            if (aantal < velden.size())
                velden[aantal++] = veldUit(t.mid(begin, i - begin));
            begin = i + 1;
        }
    }
    // A quote left open would have swallowed the separators after it.
    if (tussenQuotes)
        return std::nullopt;
    return velden;
}

CSVJournaalregel CSVRegelLezen(const QString &regel, const QDate &begin, const QDate &einde)
{
    CSVJournaalregel r;
    if (TrimSpatiesRechts(regel).isEmpty())
        return r;
    r.soort = CSVJournaalregel::Soort::Geweigerd;
    const std::optional<CSVVelden> velden = CSVVeldenSplitsen(regel);
    if (!velden)
        return r;
    const std::optional<QDate> datum = TekstNaarDatum(velden->at(0));
    const qint64 rekening = VeiligStrToInt(velden->at(1));
    QString bedragTekst = velden->at(4);
    // Thousands points are dropped before parsing: "-1.250,00" becomes "-1250,00".
    bedragTekst.remove(u'.');
    // Empty or unreadable is no amount: such a line would be booked as 0,00.
    const std::optional<Currency> bedrag = bedragTekst.isEmpty() ? std::nullopt : Currency::parseDutch(bedragTekst);
    if (!datum || !datum->isValid() || *datum < begin || *datum > einde || rekening <= 0 || !bedrag)
        return r;
    r.soort = CSVJournaalregel::Soort::Goed;
    r.Referentiedatum = *datum;
    r.Rekening = rekening;
    r.Omschrijving = velden->at(2).left(40);
    r.Bedrag = *bedrag;
    return r;
}

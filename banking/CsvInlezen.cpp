/*
 * Reads three bank statement export layouts into statements grouped by own account and date, and
 * passes them to the storage. The two csv readers go through csvRegelsLezen, which checks and
 * splits each line with CsvRegelSplitsen and hands its fields to a lambda for that layout. The
 * fixed-width asc reader walks its records itself. Each lambda or record builds an AfschriftRegel
 * and a header and calls csvRegel, which collects the lines in m_afschriften, found through
 * m_index. At the end opslaan hands them all over and clears both, so each reader call starts with
 * no statements; unreadable lines go to the report through regelOverslaan.
 */
#include "banking/CsvInlezen.h"

#include "banking/OmschrijvingOntleden.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"

QStringList CsvRegelSplitsen(const QString &regel, int *aantal)
{
    QStringList velden;
    // At most 50 fields are kept; once a comma closes the 50th, the rest of the line is ignored.
    velden.reserve(50);
    const QString tekst = TrimSpatiesRechts(regel);
    bool inAanhalingstekens = false;
    QString veld;
    for (const QChar c : tekst) {
        // A quote only switches the state and stays in the field, so the unquoting below can see
        // it.
        if (c == u'"')
            inAanhalingstekens = !inAanhalingstekens;
        if (c == u',' && !inAanhalingstekens) {
            velden << veld;
            veld.clear();
            if (velden.size() == 50)
                break;
            continue;
        }
        veld += c;
    }
    // A trailing empty field is not counted: "a,b," gives two fields, not three.
    if (velden.size() < 50 && !veld.isEmpty())
        velden << veld;
    for (QString &v : velden) {
        // Inside quotes a quote is written twice.
        if (v.startsWith(u'"'))
            v = v.mid(1, v.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        v = TrimSpaties(v);
    }
    // aantal is the number of fields found before padding, which csvRegelsLezen compares with the
    // count its layout needs.
    if (aantal)
        *aantal = int(velden.size());
    // The padding lets callers index any of the 50 fields without a bounds check.
    while (velden.size() < 50)
        velden << QString();
    return velden;
}

CsvInlezen::CsvInlezen(const AfschriftBestand &bestand, AfschriftOpslag &opslag, InleesVerslag &verslag, Voortgang &voortgang)
    : m_bestand(bestand), m_regels(bestand.regels()), m_opslag(opslag), m_verslag(verslag), m_voortgang(voortgang)
{
}

void CsvInlezen::csvRegel(const AfschriftKop &kop, AfschriftRegel &regel)
{
    // There is one statement per own account and date, so the same account on two dates gives two
    // statements.
    const QPair<qint64, QDate> sleutel{kop.rekeningnummer, kop.datum};
    auto it = m_index.constFind(sleutel);
    if (it == m_index.cend()) {
        // The index holds a position in m_afschriften, so statements keep the order in which their
        // first line was read.
        it = m_index.insert(sleutel, m_afschriften.size());
        m_afschriften.push_back({kop, {}});
    }
    // The caller's line is moved from here and must not be used again.
    m_afschriften[*it].regels.push_back(std::move(regel));
}

void CsvInlezen::opslaan()
{
    m_opslag.csvAfschriftenOpslaan(m_afschriften);
    // Clearing both containers keeps a later reader call from storing these statements a second
    // time.
    m_afschriften.clear();
    m_index.clear();
}

void CsvInlezen::regelOverslaan(int positie, const QString &reden)
{
    // The report names a line by its file line from AfschriftBestand, not by its position in
    // m_regels.
    const int regel = m_bestand.bestandsregel(positie);
    m_verslag.nietOpgeslagen << InleesVerslag::Regel{InleesVerslag::Regel::Reden::Overgeslagen, regel,
                                                     QStringLiteral("regel %1: %2").arg(regel).arg(reden)};
}

namespace {

// Why a csv line cannot be split as the banks write them: a ';' between fields
// (another layout) or a quote that is never closed. Empty when it can.
QString csvRegelOnleesbaar(const QString &regel)
{
    bool inAanhalingstekens = false;
    for (const QChar c : regel) {
        // A ';' inside quotes is text; only a ';' outside them marks the other layout.
        if (c == u'"')
            inAanhalingstekens = !inAanhalingstekens;
        else if (c == u';' && !inAanhalingstekens)
            return QStringLiteral("';' als scheidingsteken");
    }
    // A line with an odd number of quotes leaves the state open, so the line is refused.
    return inAanhalingstekens ? QStringLiteral("aanhalingsteken niet gesloten") : QString();
}

// The counter account of a csv line: an old account number, or an IBAN whose
// account is kept only when it is Dutch.
void csvTegenrekening(const QString &t, AfschriftRegel &r)
{
    r.TegenrekeningTekst = t;
    if (t.isEmpty() || (t.at(0).unicode() >= '0' && t.at(0).unicode() <= '9')) {
        r.Tegenrekening = GetalVanTekst(QString(t).remove(u'.'));
        return;
    }
    const QString iban = QString(t).remove(u' ');
    // An IBAN that fails the check keeps only TegenrekeningTekst.
    if (IBANGeldig(iban)) {
        r.TegenrekeningIBAN = iban;
        // A foreign IBAN gives account 0, because only a Dutch IBAN yields an old account number
        // here.
        r.Tegenrekening = iban.startsWith(QLatin1String("NL")) ? RekeningVanIBAN(iban) : 0;
    }
}

} // namespace

void CsvInlezen::csvRegelsLezen(int eerste, int velden, const std::function<void(int, const QStringList &)> &regel)
{
    const int aantal = m_regels.size();
    for (int p = eerste; p < aantal; ++p) {
        // The status counts positions from 0, so an ING file, whose header line is skipped, starts
        // at 1.
        m_voortgang.status(QStringLiteral("Verwerken regel %1").arg(p));
        m_voortgang.positie(p, aantal);
        // The layout is checked before splitting, because a ';' line could otherwise split into
        // too few fields and be reported as incomplete.
        if (const QString reden = csvRegelOnleesbaar(m_regels[p]); !reden.isEmpty()) {
            regelOverslaan(p, reden);
            continue;
        }
        int gevonden = 0;
        const QStringList f = CsvRegelSplitsen(m_regels[p], &gevonden);
        // A download cut short ends in a line without its last fields.
        if (gevonden < velden) {
            regelOverslaan(p, QStringLiteral("onvolledig, %1 van de %2 velden").arg(gevonden).arg(velden));
            continue;
        }
        // Only lines that pass both checks reach the layout's lambda, which can still skip them.
        regel(p, f);
    }
    // All statements of the file are handed over in one call after the last line.
    opslaan();
}

void CsvInlezen::IngCsvInlezen()
{
    // The first line holds the column names.
    csvRegelsLezen(1, 9, [this](int p, const QStringList &f) {
        QString iban;
        qint64 rekeningnummer = 0;
        // Column 3 holds the own account either as an old number starting with a digit or as an
        // IBAN, perhaps with blanks.
        if (!f[2].isEmpty() && f[2].at(0).unicode() >= '0' && f[2].at(0).unicode() <= '9') {
            rekeningnummer = GetalVanTekst(QString(f[2]).remove(u'.'));
        } else {
            const QString kandidaat = QString(f[2]).remove(u' ');
            if (!kandidaat.isEmpty() && IBANGeldig(kandidaat)) {
                iban = kandidaat;
                rekeningnummer = RekeningVanIBAN(kandidaat);
            }
        }
        // An IBAN that fails its check leaves rekeningnummer at 0 for this test to judge.
        if (!BruikbareRekening(rekeningnummer)) {
            regelOverslaan(p, QStringLiteral("geen bruikbaar rekeningnummer '%1'").arg(Citaat(f[2])));
            return;
        }
        const QDate datum = m_bestand.jjjjmmdd(f[0], p);
        // Dots are thousands separators here: "1.234,56" becomes "1234,56" before parsing. The
        // side is read from column 6, so a negative amount is refused.
        const auto bedrag = Currency::parseDutch(QString(f[6]).remove(u'.'));
        if (!bedrag || bedrag->isNegative()) {
            regelOverslaan(p, QStringLiteral("bedrag '%1' is niet te lezen").arg(Citaat(f[6])));
            return;
        }
        AfschriftRegel r;
        r.Rekeningnummer = rekeningnummer;
        r.Afschriftdatum = datum;
        r.Bedrag = *bedrag;
        // Every value other than "Af" counts as credit.
        r.DebetCredit = f[5] == u"Af" ? QStringLiteral("D") : QStringLiteral("C");
        r.Transactietype = f[4];
        r.Valutadatum = datum;
        csvTegenrekening(f[3], r);
        r.TegenrekeningNaam = f[1];
        // Three lines of at most 65 characters, cut between whole characters.
        qsizetype van = 0;
        // The description is taken in three pieces of up to 65 characters each; text beyond the
        // third piece is not kept. van moves on by the untrimmed length, so blanks trimmed
        // afterwards are not read again.
        for (int i = 0; i < 3; ++i) {
            const QString stuk = LinksHeel(f[8].mid(van), 65);
            van += stuk.size();
            r.Omschrijving[i] = TrimSpaties(stuk);
        }
        r.IBAN = iban;
        r.bestandsregel = m_bestand.bestandsregel(p);
        // Statement number 0 and zero balances, as the csv carries neither; the own account is
        // given as IBAN and as the text of column 3.
        csvRegel({0, QString(), Currency(), Currency(), iban, f[2], QStringLiteral("EUR"), datum, datum, rekeningnummer}, r);
    });
}

void CsvInlezen::RabobankCsvInlezen()
{
    csvRegelsLezen(0, 19, [this](int p, const QStringList &f) {
        // Column 1 holds the own account, as an IBAN only; blanks are removed before the check.
        QString iban = QString(f[0]).remove(u' ');
        qint64 rekeningnummer = 0;
        if (!iban.isEmpty() && IBANGeldig(iban))
            rekeningnummer = RekeningVanIBAN(iban);
        else
            iban.clear();
        if (!BruikbareRekening(rekeningnummer)) {
            regelOverslaan(p, QStringLiteral("geen bruikbaar rekeningnummer '%1'").arg(Citaat(f[0])));
            return;
        }
        const QDate datum = m_bestand.jjjjmmdd(f[7], p);
        const QDate valutadatum = m_bestand.jjjjmmdd(f[2], p);
        // Unlike ING, the side must be written out; any value other than D or C is skipped.
        if (f[3] != u"D" && f[3] != u"C") {
            regelOverslaan(p, QStringLiteral("'%1' is geen D of C").arg(Citaat(f[3])));
            return;
        }
        // Rabobank writes a decimal point, so "1234.56" becomes "1234,56" for the Dutch parser.
        const auto bedrag = Currency::parseDutch(QString(f[4]).replace(u'.', u','));
        if (!bedrag || bedrag->isNegative()) {
            regelOverslaan(p, QStringLiteral("bedrag '%1' is niet te lezen").arg(Citaat(f[4])));
            return;
        }
        AfschriftRegel r;
        r.Rekeningnummer = rekeningnummer;
        r.Afschriftdatum = datum;
        r.Bedrag = *bedrag;
        r.DebetCredit = f[3];
        r.Transactietype = f[8];
        r.Valutadatum = valutadatum;
        csvTegenrekening(f[5], r);
        r.TegenrekeningNaam = f[6];
        // Columns 11 to 16 fill all six description lines.
        for (int i = 0; i < 6; ++i)
            r.Omschrijving[i] = f[10 + i];
        r.IBAN = iban;
        r.SCT_Kenmerk = f[16];
        r.SCT_Tegenrekeninghouder = f[17];
        r.SDD_Mandaat = f[18];
        r.bestandsregel = m_bestand.bestandsregel(p);
        csvRegel({0, QString(), Currency(), Currency(), iban, f[0], QStringLiteral("EUR"), datum, datum, rekeningnummer}, r);
    });
}

void CsvInlezen::RabobankAscInlezen()
{
    const int aantal = m_regels.size();
    // gelezen lets the last-line check below tell a short line inside a record already read from a
    // stray line.
    int gelezen = -1; // the last line of the last record
    for (int p = 0; p < aantal; ++p) {
        m_voortgang.status(QStringLiteral("Verwerken regel %1").arg(p + 1));
        m_voortgang.positie(p, aantal);
        const QString &a = m_regels[p];
        // A "2" in column 24 marks an A line; B lines and further lines are read with their A line
        // and are passed over here.
        if (Tekens(a, 24, 24) != u"2") {
            // A last line of no record, too short for one: a record cut before its type.
            if (p == aantal - 1 && p > gelezen && a.size() < 24)
                regelOverslaan(p, QStringLiteral("onvolledig, de regel is afgebroken"));
            continue;
        }
        // A download cut short ends inside its last record: the file's last line is
        // shorter than its layout (A to "99" at 125-126, B to its count at 121, C1 to 120,
        // C2 to 56). That record is not stored.
        const auto afgebroken = [&](int laatste, int breedte) {
            // Only the file's last line counts as cut short; a shorter line anywhere else is read
            // as it stands.
            if (laatste != aantal - 1 || m_regels[laatste].size() >= breedte)
                return false;
            regelOverslaan(p, QStringLiteral("onvolledig, de regel is afgebroken"));
            return true;
        };
        if (afgebroken(p, 126))
            continue;
        if (p + 1 >= aantal)
            m_bestand.weiger(p, QStringLiteral("het record heeft geen B-regel"));
        const QString &b = m_regels[p + 1];
        if (afgebroken(p + 1, 121))
            continue;
        // Column 121 of the B line holds the count of further lines; a count of at least 1 or 2
        // makes the code read the first or the second of them.
        const int vervolg = VeiligStrToInt(Tekens(b, 121, 121));
        if (p + 1 + vervolg >= aantal)
            m_bestand.weiger(p, QStringLiteral("het record mist zijn vervolgregels"));
        // The width expected depends on which line comes last: a first further line runs to 120, a
        // second to 56.
        if (vervolg > 0 && afgebroken(p + 1 + vervolg, vervolg == 1 ? 120 : 56))
            continue;
        // Marks the last line of this record as read, for the last-line check at the top of the
        // loop.
        gelezen = p + 1 + vervolg;

        bool teLang = false;
        const QString rekeningTekst = Tekens(a, 1, 10);
        const qint64 rekeningnummer = CijfersVan(rekeningTekst, &teLang);
        const QString centen = TrimSpaties(Tekens(a, 74, 86));
        // The amount in columns 74 to 86 is in cents and must be digits only, after trimming; an
        // empty amount is refused.
        bool ok = !centen.isEmpty();
        for (const QChar c : centen)
            ok = ok && c.unicode() >= '0' && c.unicode() <= '9';
        if (!ok)
            m_bestand.weiger(p, QStringLiteral("'%1' is geen geldig bedrag").arg(Citaat(centen)));
        // The dates are the six characters at offsets 87 and 93 counted from 0; jjmmdd reads them
        // and is given position p for its error.
        const QDate datum = m_bestand.jjmmdd(QStringView(a).mid(87, 6), p);
        const QDate valutadatum = m_bestand.jjmmdd(QStringView(a).mid(93, 6), p);
        // A set teLang skips the line in the same way as an unusable account.
        if (!BruikbareRekening(rekeningnummer) || teLang) {
            regelOverslaan(p, QStringLiteral("geen bruikbaar rekeningnummer '%1'").arg(Citaat(rekeningTekst)));
            continue;
        }
        const QString nummerTekst = Tekens(a, 100, 103);
        AfschriftRegel r;
        r.bestandsregel = m_bestand.bestandsregel(p);
        r.Rekeningnummer = rekeningnummer;
        r.Afschriftdatum = datum;
        r.Bedrag = Currency::fromCents(centen.toLongLong());
        r.DebetCredit = Tekens(a, 87, 87);
        r.Valutadatum = valutadatum;
        r.TegenrekeningTekst = Tekens(a, 39, 48);
        // A counter account beginning with P is read without the P, so P1234567 gives 1234567.
        r.Tegenrekening = r.TegenrekeningTekst.startsWith(u'P') ? GetalVanTekst(Tekens(r.TegenrekeningTekst, 2, 10))
                                                                 : GetalVanTekst(r.TegenrekeningTekst);
        r.TegenrekeningNaam = Tekens(a, 49, 72);
        r.Betalingskenmerk = TrimSpaties(Tekens(a, 109, 124));
        r.Omschrijving[0] = TrimSpaties(Tekens(b, 57, 88));
        r.Omschrijving[1] = TrimSpaties(Tekens(b, 89, 120));
        // A count of 1 fills description lines three to five from the first further line; a count
        // of 2 also fills line six from the second.
        if (vervolg >= 1) {
            const QString &c1 = m_regels[p + 2];
            r.Omschrijving[2] = TrimSpaties(Tekens(c1, 25, 56));
            r.Omschrijving[3] = TrimSpaties(Tekens(c1, 57, 88));
            r.Omschrijving[4] = TrimSpaties(Tekens(c1, 89, 120));
        }
        if (vervolg >= 2)
            r.Omschrijving[5] = TrimSpaties(Tekens(m_regels[p + 3], 25, 56));
        // Unlike the csv files, the statement number comes from columns 100 to 103 and is also
        // kept as text; the currency comes from columns 11 to 13.
        csvRegel({VeiligStrToInt(nummerTekst), nummerTekst, Currency(), Currency(), QString(), rekeningTekst, Tekens(a, 11, 13),
                  datum, datum, rekeningnummer},
                 r);
    }
    opslaan();
}

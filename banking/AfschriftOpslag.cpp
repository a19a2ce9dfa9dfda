/*
 * Stores the statements read from a bank file in the statements database and keeps the run's
 * report (InleesVerslag). afschriftOpslaan takes one MT940 statement: a day with no stored row is
 * inserted whole; a stored day of another bank code or IBAN is deferred or reported as differing;
 * otherwise Mt940Vervolg decides whether the statement is present, named before, differing, or
 * continues the stored lines at their end or front. csvAfschriftenOpslaan groups csv statements
 * per account, lets CsvBestandSoort judge the file as a whole, and adds only the lines that are
 * not stored. m_gebruikt remembers, per account and date, which stored lines a statement of this
 * run stored or met, and the GenoemdeAfschriften column keeps fingerprints so that a statement
 * named once is named again in later runs.
 */
#include "banking/AfschriftOpslag.h"

#include "banking/BankafschriftenSchema.h"
#include "common/StandStr.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/RijenInvoegen.h"
#include "platform/db/Verbinding.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// The account number as a 64-bit integer value, as every query of this file binds it.
QVariant rekening(qint64 r)
{
    return QVariant::fromValue<qlonglong>(r);
}

// The width of each column of an insert statement (0: no text column), so a long field
// of a bank file is cut to its column instead of failing the run.
std::vector<int> kolomBreedtes(const QString &tabel, const QStringList &kolommen)
{
    const TabelDef &def = BankafschriftenTabel(tabel);
    std::vector<int> breedtes;
    for (const QString &k : kolommen) {
        const KolomDef *kolom = def.kolom(k);
        // A column the schema does not know gets 0 as well, so its text is bound uncut.
        breedtes.push_back(kolom && kolom->isTekst() ? kolom->lengte : 0);
    }
    return breedtes;
}

// Example: table "T" with columns A and B gives "INSERT INTO T (A, B) VALUES (?, ?)"; the
// placeholders are positional, so bind index i is column i of the list.
QString invoegSql(const QString &tabel, const QStringList &kolommen)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabel, kolommen.join(QStringLiteral(", ")), QStringList(kolommen.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// i must be the position in the same column list the widths were made from; a width of 0 binds the
// text as it is.
void bindTekst(QSqlQuery &q, int i, const std::vector<int> &breedtes, const QString &tekst)
{
    const int breedte = breedtes[size_t(i)];
    q.bindValue(i, breedte > 0 ? LinksHeel(tekst, breedte) : tekst);
}

// This order fixes the bind indexes in AfschriftToevoegen: 0 is Rekeningnummer, 4
// AfschriftnummerTekst, 10 Verwerkt, 12 Beginmarkering.
const QStringList AfschriftKolommen{QStringLiteral("Rekeningnummer"),      QStringLiteral("Afschriftdatum"),
                                    QStringLiteral("Bankcode"),            QStringLiteral("Afschriftnummer"),
                                    QStringLiteral("AfschriftnummerTekst"), QStringLiteral("Beginsaldo"),
                                    QStringLiteral("Eindsaldo"),           QStringLiteral("AfschriftdatumVorig"),
                                    QStringLiteral("Valutasoort"),         QStringLiteral("RekeningnummerTekst"),
                                    QStringLiteral("Verwerkt"),            QStringLiteral("IBAN"),
                                    QStringLiteral("Beginmarkering")};
// This order fixes the indexes in regelToevoegen and alsOpgeslagen: 4 is DebetCredit, 9 to 14 are
// Omschrijving1 to 6, 16 is Valutadatum and 21 is SDD_Mandaat.
const QStringList RegelKolommen{
    QStringLiteral("Rekeningnummer"),     QStringLiteral("Afschriftdatum"),     QStringLiteral("Regelnummer"),
    QStringLiteral("Bedrag"),             QStringLiteral("DebetCredit"),        QStringLiteral("Transactietype"),
    QStringLiteral("Tegenrekening"),      QStringLiteral("TegenrekeningTekst"), QStringLiteral("TegenrekeningNaam"),
    QStringLiteral("Omschrijving1"),      QStringLiteral("Omschrijving2"),      QStringLiteral("Omschrijving3"),
    QStringLiteral("Omschrijving4"),      QStringLiteral("Omschrijving5"),      QStringLiteral("Omschrijving6"),
    QStringLiteral("Betalingskenmerk"),   QStringLiteral("Valutadatum"),        QStringLiteral("IBAN"),
    QStringLiteral("TegenrekeningIBAN"),  QStringLiteral("SCT_Kenmerk"),        QStringLiteral("SCT_Tegenrekeninghouder"),
    QStringLiteral("SDD_Mandaat")};

// A line as two statements are compared: the fields the bank gives it, as stored.
QString regelSleutel(const AfschriftRegel &r)
{
    // The unit separator keeps field borders in the key, so that "ab" followed by "c" differs from
    // "a" followed by "bc", as long as no field holds this character.
    constexpr QChar Scheiding(0x1F);
    // A line without a value date starts with an empty field. The line number, account and
    // statement date are no part of the key, so equal lines match wherever they stand.
    QString s = r.Valutadatum.isValid() ? DatumNaarOpslag(r.Valutadatum) : QString();
    s += Scheiding + r.DebetCredit + Scheiding + QString::number(r.Bedrag.raw()) + Scheiding + r.TegenrekeningTekst;
    for (const QString &o : r.Omschrijving)
        s += Scheiding + o;
    return s;
}

// One key per line, in line order: key i belongs to line i.
QStringList sleutels(const std::vector<AfschriftRegel> &regels)
{
    QStringList s;
    s.reserve(qsizetype(regels.size()));
    for (const AfschriftRegel &r : regels)
        s << regelSleutel(r);
    return s;
}

// Only "D" is a debit and counts negative: a D line of 10,00 gives -10,00, any other side keeps
// its amount.
Currency getekend(const AfschriftRegel &r)
{
    return r.DebetCredit == u"D" ? -r.Bedrag : r.Bedrag;
}

std::vector<Currency> bedragen(const std::vector<AfschriftRegel> &regels)
{
    std::vector<Currency> b;
    b.reserve(regels.size());
    for (const AfschriftRegel &r : regels)
        b.push_back(getekend(r));
    return b;
}

QString saldi(Currency begin, Currency eind)
{
    return QStringLiteral("beginsaldo %1, eindsaldo %2").arg(begin.toDutch(), eind.toDutch());
}

// Bank codes 1 to 10 are treated as MT940 here; other codes have no balances, so their side is
// reported by line count and total.
bool isMt940(int bankcode)
{
    return bankcode >= 1 && bankcode <= 10;
}

// The signed sum of a statement's lines, wide enough that no file can make it wrap:
// every line may hold the largest amount.
__int128 som(const std::vector<Currency> &bedragen)
{
    // Each amount is a 64-bit raw value, so the 128-bit sum has room for far more lines than any
    // file holds.
    __int128 s = 0;
    for (const Currency b : bedragen)
        s += b.raw();
    return s;
}

// Such a sum as the report writes it.
QString somTekst(__int128 som)
{
    // Only a sum that fits a 64-bit raw value can be shown as an amount; any other is written as
    // "buiten bereik".
    const bool past = som >= std::numeric_limits<qint64>::min() && som <= std::numeric_limits<qint64>::max();
    return past ? Currency::fromRaw(qint64(som)).toDutch() : QStringLiteral("buiten bereik");
}

// One side of two statements of an account and date that differ, as the report names
// it: its bank code and IBAN where the other's differ, then its balances (MT940) or
// its number of lines and their total (csv and asc, which have no balances).
struct AfschriftKant {
    // The side's bank code; it picks between balances and line count in tekst.
    int bankcode = 0;
    QString iban;
    Currency begin;
    Currency eind;
    int regels = 0;
    // The signed sum of the side's lines, from som.
    __int128 totaal = 0;

    // Example: without bank code, with IBAN, an empty IBAN and an MT940 bank code gives "IBAN
    // (geen), beginsaldo …, eindsaldo …".
    QString tekst(bool metBankcode, bool metIban) const
    {
        QStringList delen;
        if (metBankcode)
            delen << QStringLiteral("bankcode ") + BankcodeTekst(bankcode);
        if (metIban)
            delen << QStringLiteral("IBAN ") + (iban.isEmpty() ? QStringLiteral("(geen)") : iban);
        delen << (isMt940(bankcode) ? saldi(begin, eind)
                                    : QStringLiteral("%1 regels, totaal %2").arg(regels).arg(somTekst(totaal)));
        return delen.join(QStringLiteral(", "));
    }
};

// Never across formats or accounts: a day stored from one bank code is not continued
// from a file of another, and the same ten digits at another bank (another IBAN) are
// another account.
bool andereBankcode(int opgeslagen, int bankcode)
{
    // A stored day without a bank code (0) counts as the same bank.
    return opgeslagen > 0 && opgeslagen != bankcode;
}

bool andereIban(const QString &opgeslagen, const QString &iban)
{
    // An empty IBAN on either side counts as the same account, and case is ignored, so a
    // lower-case IBAN equals its upper-case form.
    return !opgeslagen.isEmpty() && !iban.isEmpty() && opgeslagen.compare(iban, Qt::CaseInsensitive) != 0;
}

// A text as its column keeps it: cut at whole characters to the column's width, and a
// lone half of a character (no file gives one, a cut elsewhere might) as the
// replacement character that storing makes of it; so a line read again compares equal
// to its stored self.
void alsKolom(QString &t, int breedte)
{
    // The cut comes first, so a surrogate pair split by it is caught by the walk below.
    if (breedte > 0 && t.size() > breedte)
        t = LinksHeel(t, breedte);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!c.isSurrogate())
            continue;
        // A high surrogate followed by a low one is a whole character: both are kept and the low
        // one is skipped.
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate())
            ++i;
        else
            t[i] = QChar(QChar::ReplacementCharacter);
    }
}

// A line as the report names it: its date, side, amount and description, and the
// file line where it begins.
QString regelTekst(const AfschriftRegel &r)
{
    // The counter account's name, trimmed, is preferred; only without one does the first
    // description line stand in.
    const QString naam = TrimSpaties(r.TegenrekeningNaam);
    const QString omschrijving = naam.isEmpty() ? TrimSpaties(r.Omschrijving[0]) : naam;
    // An empty description leaves out its trailing space as well, giving "… 10,00 (regel 12)".
    return QStringLiteral("%1 %2 %3 %4(regel %5)")
        .arg(DatumNaarTekst(r.Valutadatum), r.DebetCredit, r.Bedrag.toDutch(),
             omschrijving.isEmpty() ? QString() : omschrijving + u' ')
        .arg(r.bestandsregel);
}

// A statement as the report's memory knows it: its number, balances, their marks and
// its lines. A statement named once is named again when it comes back, in any file:
// the bookkeeper may have booked its lines by hand meanwhile.
QString vingerafdruk(const VervolgAfschrift &a)
{
    // SHA-1 over the statement's number text, raw balances and both marks, then each line key
    // followed by 0x1E, so line borders and line order count. Nothing of the file itself goes in,
    // so the same statement in another file gives the same fingerprint.
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QString kop = QStringLiteral("%1|%2|%3|%4|%5|")
                            .arg(a.nummerTekst)
                            .arg(a.begin.raw())
                            .arg(a.eind.raw())
                            .arg(MarkeringTekst(a.beginsoort), MarkeringTekst(a.eindsoort));
    h.addData(kop.toUtf8());
    for (const QString &s : a.sleutels) {
        h.addData(s.toUtf8());
        h.addData(QByteArrayView("\x1e", 1));
    }
    // Only the first 16 hex characters (64 bits) are kept, as short text for the
    // GenoemdeAfschriften column.
    return QString::fromLatin1(h.result().toHex().left(16));
}

} // namespace

// Every query is prepared once here and reused for each statement; each use binds, runs and ends
// with finish() before the next.
AfschriftOpslag::AfschriftOpslag(Verbinding &afschriften, int bankcode, InleesVerslag &verslag)
    : m_db(afschriften), m_bankcode(bankcode), m_verslag(verslag)
{
    m_aanwezig = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT 1 FROM Afschriften WHERE Rekeningnummer = ? AND Afschriftdatum = ?")));
    // COALESCE turns a missing value into an empty text, so the QString values, MarkeringUit and
    // the split of the named statements all see empty text instead of NULL.
    m_opgeslagen = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT Beginsaldo, Eindsaldo, Verwerkt, Bankcode, COALESCE(IBAN, ''), "
                                   "COALESCE(AfschriftnummerTekst, ''), COALESCE(LaatstePagina, ''), "
                                   "COALESCE(Beginmarkering, ''), COALESCE(GenoemdeAfschriften, '') "
                                   "FROM Afschriften WHERE Rekeningnummer = ? AND Afschriftdatum = ?")));
    // The stored days of an account within the dates of a csv file, used to judge whether that
    // file covers all of them.
    m_opgeslagenDagen = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT Afschriftdatum, Bankcode, COALESCE(IBAN, '') FROM Afschriften "
                                   "WHERE Rekeningnummer = ? AND Afschriftdatum BETWEEN ? AND ?")));
    // Ordered by Regelnummer, so the keys come back in stored order and the last row read carries
    // the highest line number.
    m_opgeslagenRegels = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT Regelnummer, Valutadatum, DebetCredit, Bedrag, TegenrekeningTekst, Omschrijving1, "
                                   "Omschrijving2, Omschrijving3, Omschrijving4, Omschrijving5, Omschrijving6 "
                                   "FROM AfschriftenRegels WHERE Rekeningnummer = ? AND Afschriftdatum = ? ORDER BY Regelnummer")));
    m_afschriftInvoegen = std::make_unique<QSqlQuery>(m_db.bereid(invoegSql(QStringLiteral("Afschriften"), AfschriftKolommen)));
    // Every line of a statement goes in through this one bulk inserter, with its columns in
    // RegelKolommen order.
    m_regelInvoegen = std::make_unique<RijenInvoegen>(m_db, QStringLiteral("AfschriftenRegels"), RegelKolommen);
    m_afschriftBreedtes = kolomBreedtes(QStringLiteral("Afschriften"), AfschriftKolommen);
    m_regelBreedtes = kolomBreedtes(QStringLiteral("AfschriftenRegels"), RegelKolommen);
}

AfschriftOpslag::~AfschriftOpslag() = default;

// Returns false and writes nothing when the account already has a row for this date; note that the
// end balance comes before the begin balance in the arguments.
bool AfschriftOpslag::AfschriftToevoegen(qint64 afschriftnummer, const QString &afschriftnummerTekst,
                                         Currency eindsaldo, Currency beginsaldo, const QString &iban,
                                         const QString &rekeningnummerTekst, const QString &valutasoort,
                                         const QDate &afschriftdatumVorig, const QDate &afschriftdatum,
                                         qint64 rekeningnummer, Saldosoort beginsoort)
{
    m_aanwezig->bindValue(0, rekening(rekeningnummer));
    m_aanwezig->bindValue(1, DatumNaarOpslag(afschriftdatum));
    Uitvoeren(*m_aanwezig);
    const bool aanwezig = m_aanwezig->next();
    // finish() releases the result before the insert below, so the query can run again for the
    // next statement.
    m_aanwezig->finish();
    if (aanwezig)
        return false;
    QSqlQuery &q = *m_afschriftInvoegen;
    const std::vector<int> &b = m_afschriftBreedtes;
    q.bindValue(0, rekening(rekeningnummer));
    q.bindValue(1, DatumNaarOpslag(afschriftdatum));
    q.bindValue(2, m_bankcode);
    q.bindValue(3, QVariant::fromValue<qlonglong>(afschriftnummer));
    bindTekst(q, 4, b, afschriftnummerTekst);
    q.bindValue(5, beginsaldo.toVariant());
    q.bindValue(6, eindsaldo.toVariant());
    q.bindValue(7, DatumNaarOpslag(afschriftdatumVorig));
    bindTekst(q, 8, b, valutasoort);
    bindTekst(q, 9, b, rekeningnummerTekst);
    // A new statement is stored as not yet taken over into the books (Verwerkt 0).
    q.bindValue(10, 0);
    bindTekst(q, 11, b, iban);
    q.bindValue(12, MarkeringTekst(beginsoort));
    Uitvoeren(q);
    // Sets the cached date text that regelToevoegen reuses for the lines that follow.
    m_datum = afschriftdatum;
    m_datumTekst = DatumNaarOpslag(afschriftdatum);
    return true;
}

// Binds the 22 columns of RegelKolommen by index and adds one row; texts are not cut here.
void AfschriftOpslag::regelToevoegen(const AfschriftRegel &r, int regelnummer)
{
    // The lines are most of a file: they go in through SQLite's own interface. Their
    // texts are cut to their columns already (alsOpgeslagen).
    RijenInvoegen &in = *m_regelInvoegen;
    const auto tekst = [&in](int i, const QString &t) { in.tekst(i, t); };
    in.geheel(0, r.Rekeningnummer);
    // The lines of a statement follow it: its date text is made once.
    in.tekst(1, r.Afschriftdatum == m_datum ? m_datumTekst : DatumNaarOpslag(r.Afschriftdatum));
    in.geheel(2, regelnummer);
    in.geheel(3, r.Bedrag.raw());
    tekst(4, r.DebetCredit);
    tekst(5, r.Transactietype);
    in.geheel(6, r.Tegenrekening);
    tekst(7, r.TegenrekeningTekst);
    tekst(8, r.TegenrekeningNaam);
    for (int i = 0; i < 6; ++i)
        tekst(9 + i, r.Omschrijving[i]);
    tekst(15, r.Betalingskenmerk);
    // A line without a value date stores NULL.
    if (r.Valutadatum.isValid())
        in.tekst(16, DatumNaarOpslag(r.Valutadatum));
    else
        in.leeg(16);
    tekst(17, r.IBAN);
    tekst(18, r.TegenrekeningIBAN);
    tekst(19, r.SCT_Kenmerk);
    tekst(20, r.SCT_Tegenrekeninghouder);
    tekst(21, r.SDD_Mandaat);
    in.voegToe();
}

// A stored statement of a day as read back: its row, and per stored line, in Regelnummer order,
// its key and signed amount. laatsteRegel is the highest stored line number, 0 when the day has no
// lines.
struct AfschriftOpslag::Opgeslagen {
    Currency begin;
    Currency eind;
    bool verwerkt = false;
    int bankcode = 0;
    QString iban;
    QString nummerTekst;
    QString laatstePagina;
    Saldosoort beginsoort = Saldosoort::Onbekend;
    // The statements a read named instead of storing: "A" (differing) or "O" (maybe
    // present) and their fingerprint.
    QStringList genoemd;
    QStringList sleutels;
    std::vector<Currency> bedragen;
    int laatsteRegel = 0;

    VervolgAfschrift vervolg() const
    {
        // The stored row keeps only the begin mark, so the end mark is Onbekend.
        return {begin, eind, nummerTekst, laatstePagina, sleutels, bedragen, beginsoort, Saldosoort::Onbekend};
    }
};

// nullptr when the account has no row for that date; otherwise the row and all of its lines.
std::unique_ptr<AfschriftOpslag::Opgeslagen> AfschriftOpslag::opgeslagenAfschrift(qint64 rekeningnummer, const QDate &datum)
{
    QSqlQuery &q = *m_opgeslagen;
    q.bindValue(0, rekening(rekeningnummer));
    q.bindValue(1, DatumNaarOpslag(datum));
    Uitvoeren(q);
    if (!q.next()) {
        q.finish();
        return nullptr;
    }
    auto o = std::make_unique<Opgeslagen>();
    o->begin = Currency::fromVariant(q.value(0));
    o->eind = Currency::fromVariant(q.value(1));
    o->verwerkt = q.value(2).toInt() != 0;
    o->bankcode = q.value(3).toInt();
    o->iban = q.value(4).toString();
    o->nummerTekst = q.value(5).toString();
    o->laatstePagina = q.value(6).toString();
    o->beginsoort = MarkeringUit(q.value(7).toString());
    // The named statements are kept as space-separated entries, the form onthouden appends to.
    o->genoemd = q.value(8).toString().split(u' ', Qt::SkipEmptyParts);
    q.finish();

    QSqlQuery &qr = *m_opgeslagenRegels;
    qr.bindValue(0, rekening(rekeningnummer));
    qr.bindValue(1, DatumNaarOpslag(datum));
    Uitvoeren(qr);
    while (qr.next()) {
        // Each row overwrites it, so it ends as the number of the last and highest line.
        o->laatsteRegel = qr.value(0).toInt();
        AfschriftRegel r;
        // Only the fields the key and the signed amount need are read back.
        r.Valutadatum = DatumUitOpslag(qr.value(1));
        r.DebetCredit = qr.value(2).toString();
        r.Bedrag = Currency::fromVariant(qr.value(3));
        r.TegenrekeningTekst = qr.value(4).toString();
        for (int i = 0; i < 6; ++i)
            r.Omschrijving[i] = qr.value(5 + i).toString();
        o->sleutels << regelSleutel(r);
        o->bedragen.push_back(getekend(r));
    }
    qr.finish();
    return o;
}

// Whether the stored day comes from another bank code than this run's, or from another IBAN than
// this header's.
bool AfschriftOpslag::anderAfschrift(const Opgeslagen &o, const AfschriftKop &kop) const
{
    return andereBankcode(o.bankcode, m_bankcode) || andereIban(o.iban, kop.iban);
}

// Cuts every text field of the lines to its column width, by the indexes of RegelKolommen, so a
// key made from a file line equals the key of the same line read back from the database.
void AfschriftOpslag::alsOpgeslagen(std::vector<AfschriftRegel> &regels) const
{
    const std::vector<int> &b = m_regelBreedtes;
    const auto passend = [&b](QString &t, int kolom) { alsKolom(t, b[size_t(kolom)]); };
    for (AfschriftRegel &r : regels) {
        passend(r.DebetCredit, 4);
        passend(r.Transactietype, 5);
        passend(r.TegenrekeningTekst, 7);
        passend(r.TegenrekeningNaam, 8);
        for (int i = 0; i < 6; ++i)
            passend(r.Omschrijving[i], 9 + i);
        passend(r.Betalingskenmerk, 15);
        passend(r.IBAN, 17);
        passend(r.TegenrekeningIBAN, 18);
        passend(r.SCT_Kenmerk, 19);
        passend(r.SCT_Tegenrekeninghouder, 20);
        passend(r.SDD_Mandaat, 21);
    }
}

// Example: begin 100,00 with lines C 20,00 and D 5,00 gives 115,00; an end balance of 115,00
// passes silently, any other adds a "Telt niet op" entry to the report.
void AfschriftOpslag::teltOp(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels)
{
    // The sum cannot overflow.
    const __int128 uitkomst = kop.beginsaldo.raw() + som(bedragen(regels));
    if (uitkomst == kop.eindsaldo.raw())
        return;
    m_verslag.teltNietOp << QStringLiteral("Telt niet op: %1 %2 %3: beginsaldo + regels %4, eindsaldo %5")
                                .arg(QString::number(kop.rekeningnummer), DatumNaarTekst(kop.datum), kop.nummerTekst,
                                     somTekst(uitkomst), kop.eindsaldo.toDutch());
}

// Inserts the header, numbers the lines from 1, marks all of them as used in this run and reports
// the statement as stored; balances are checked only for MT940.
void AfschriftOpslag::nieuwAfschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, bool mt940)
{
    AfschriftToevoegen(kop.nummer, kop.nummerTekst, kop.eindsaldo, kop.beginsaldo, kop.iban, kop.rekeningTekst, kop.valuta,
                       kop.datumVorig, kop.datum, kop.rekeningnummer, kop.beginsoort);
    // An export of several pages: its last page is the last page read.
    if (PaginaNa(kop.laatstePagina, kop.nummerTekst))
        m_db.voerUit(QStringLiteral("UPDATE Afschriften SET LaatstePagina = ? WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {PastInKolom(BankafschriftenTabel(QStringLiteral("Afschriften")), QStringLiteral("LaatstePagina"),
                                  kop.laatstePagina),
                      rekening(kop.rekeningnummer), DatumNaarOpslag(kop.datum)});
    regelsToevoegen(kop, regels, AlleRegels(regels.size()), 1);
    // The day's entry is replaced: each of its stored lines is now one this run stored.
    m_gebruikt[{kop.rekeningnummer, kop.datum}] = std::vector<bool>(regels.size(), true);
    m_verslag.opgeslagen << InleesVerslag::Afschrift{kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst,
                                                     int(regels.size())};
    if (mt940)
        teltOp(kop, regels);
}

// Adds one report entry per index in welke, with the reason, the line's file line and the
// statement's name before the line's text.
void AfschriftOpslag::noemen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                             const std::vector<size_t> &welke, InleesVerslag::Regel::Reden reden)
{
    const QString afschrift =
        AfschriftNaam({kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0}) + QStringLiteral(": ");
    for (size_t i : welke)
        m_verslag.nietOpgeslagen << InleesVerslag::Regel{reden, regels[i].bestandsregel, afschrift + regelTekst(regels[i])};
}

// Reports both sides of a stored day that differs and names every line of the file's statement as
// differing; nothing is stored.
void AfschriftOpslag::afwijkendMelden(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                                      const Opgeslagen &o)
{
    const bool bankcode = andereBankcode(o.bankcode, m_bankcode);
    const bool iban = andereIban(o.iban, kop.iban);
    const std::vector<Currency> b = bedragen(regels);
    const AfschriftKant dit{m_bankcode, kop.iban, kop.beginsaldo, kop.eindsaldo, int(regels.size()), som(b)};
    // A stored day without a bank code is shown with this run's, so both sides are shown in the
    // same form.
    const AfschriftKant dat{o.bankcode > 0 ? o.bankcode : m_bankcode, o.iban, o.begin, o.eind, int(o.sleutels.size()),
                            som(o.bedragen)};
    m_verslag.afwijkend << AfschriftNaam({kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0})
            + QStringLiteral(": ") + dit.tekst(bankcode, iban) + QStringLiteral("; opgeslagen ") + dat.tekst(bankcode, iban);
    noemen(kop, regels, AlleRegels(regels.size()), InleesVerslag::Regel::Reden::Afwijkend);
}

// The statement as Mt940Vervolg compares it, built from its header and its lines' keys and signed
// amounts.
VervolgAfschrift AfschriftOpslag::mt940Afschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels) const
{
    return {kop.beginsaldo, kop.eindsaldo, kop.nummerTekst, kop.laatstePagina, sleutels(regels), bedragen(regels),
            kop.beginsoort, kop.eindsoort};
}

// Stores one MT940 statement or names it. uit.tot gives how far into the day's stored lines this
// statement reaches; uit.uitgesteld asks for a later attempt; uit.onzekerTot is set only when
// every line was named uncertain.
AfschriftOpslag::Opslag AfschriftOpslag::afschriftOpslaan(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                                                          const VervolgAfschrift *afschrift, Poging poging,
                                                          const VorigeInBestand *vorige,
                                                          const std::vector<VervolgAfschrift> *paginas)
{
    using Reden = InleesVerslag::Regel::Reden;
    using Soort = Vervolg::Soort;
    Opslag uit;
    const bool laatstePoging = poging == Poging::Laatste;
    const std::unique_ptr<Opgeslagen> o = opgeslagenAfschrift(kop.rekeningnummer, kop.datum);
    // No stored row for the day: the statement is inserted whole and reaches its own line count.
    if (!o) {
        nieuwAfschrift(kop, regels, true);
        uit.tot = regels.size();
        return uit;
    }
    // Another bank code or IBAN: deferred until the last attempt, then reported as differing;
    // nothing is stored either way.
    if (anderAfschrift(*o, kop)) {
        uit.uitgesteld = !laatstePoging;
        if (laatstePoging)
            afwijkendMelden(kop, regels, *o);
        return uit;
    }
    // Compared line by line only where a statement of that day is stored already.
    std::optional<VervolgAfschrift> berekend;
    // A statement handed in is used as given; otherwise one is built from the header and kept
    // alive in berekend.
    const VervolgAfschrift &nieuw = afschrift ? *afschrift : berekend.emplace(mt940Afschrift(kop, regels));
    Vervolg v = Mt940Vervolg(o->vervolg(), nieuw, vorige);
    const QVariant rek = rekening(kop.rekeningnummer);
    const QString datum = DatumNaarOpslag(kop.datum);
    // Named once, named again: a read may not add what an earlier one told the bookkeeper
    // to book by hand, nor an export of several pages what it told of one of its pages.
    const auto genoemdAls = [&o](const QString &afdruk) {
        // Each stored entry is one reason letter followed by a fingerprint, so mid(1) compares the
        // fingerprint alone and finds it whatever its reason.
        return std::find_if(o->genoemd.cbegin(), o->genoemd.cend(), [&afdruk](const QString &g) { return g.mid(1) == afdruk; });
    };
    const QString afdruk = vingerafdruk(nieuw);
    const auto eerder = genoemdAls(afdruk);
    // Which stored lines a statement of this run stored or was present at: another present
    // there is present through another statement of the file.
    std::vector<bool> &gebruikt = m_gebruikt[{kop.rekeningnummer, kop.datum}];
    gebruikt.resize(o->sleutels.size(), false);
    const auto alGebruikt = [&gebruikt](size_t van, size_t tot) {
        tot = std::min(tot, gebruikt.size());
        return std::any_of(gebruikt.cbegin() + qsizetype(std::min(van, tot)), gebruikt.cbegin() + qsizetype(tot), [](bool b) { return b; });
    };
    // When the statement itself was never named, any of its pages named before counts as well.
    auto eerst = eerder;
    for (size_t i = 0; paginas && eerst == o->genoemd.cend() && i < paginas->size(); ++i)
        eerst = genoemdAls(vingerafdruk((*paginas)[i]));
    // Named before and about to be added: it is treated as named again instead, "A" as differing
    // and any other as maybe present, so nothing is added.
    if (eerst != o->genoemd.cend() && (v.soort == Soort::Achteraan || v.soort == Soort::Vooraan)) {
        v = Vervolg{};
        v.soort = eerst->startsWith(u'A') ? Soort::Afwijkend : Soort::Genoemd;
    }
    // An export of pages that differs is met page by page only where its pages may be.
    const bool losVergelijken = paginas && PaginasLosVergelijken(*paginas);
    // Not for a statement already taken over. The statement's fingerprint is added unless stored
    // already, and each page's unless stored or already added in this call; example: a stored
    // "A1b2…" becomes "A1b2… O3c4…".
    const auto onthouden = [&](QChar reden) {
        if (o->verwerkt)
            return;
        QStringList erbij;
        if (eerder == o->genoemd.cend())
            erbij << reden + afdruk;
        // The pages of an export named whole are named again when they come back alone.
        for (size_t i = 0; paginas && i < paginas->size(); ++i) {
            const QString pagina = vingerafdruk((*paginas)[i]);
            if (genoemdAls(pagina) == o->genoemd.cend() && !erbij.contains(reden + pagina))
                erbij << reden + pagina;
        }
        if (erbij.isEmpty())
            return;
        // COALESCE makes a NULL column start the list without a leading space, since NULL joined
        // with a space stays NULL.
        m_db.voerUit(QStringLiteral("UPDATE Afschriften SET GenoemdeAfschriften = COALESCE(GenoemdeAfschriften || ' ', '') || ? "
                                    "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {erbij.join(u' '), rek, datum});
    };
    // A page number cut to the LaatstePagina column.
    const auto pagina = [&](const QString &nummer) {
        return PastInKolom(BankafschriftenTabel(QStringLiteral("Afschriften")), QStringLiteral("LaatstePagina"), nummer);
    };
    InleesVerslag::Afschrift verslag{kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0};
    switch (v.soort) {
    case Soort::Aanwezig:
        m_verslag.aanwezig << verslag;
        // Named before, also as pages of it, or present through lines another statement
        // added since: named again all the same.
        if ((eerst != o->genoemd.cend() || poging != Poging::Eerste || (!v.tweedeExport && alGebruikt(v.tot - regels.size(), v.tot)))
            && v.noemen.size() != regels.size()) {
            v.noemen = AlleRegels(regels.size());
            v.onzekerTot = o->sleutels.size();
        }
        // Marks the stored positions from v.tot minus the line count up to v.tot as met; both ends
        // are clamped to the known lines.
        std::fill(gebruikt.begin() + qsizetype(std::min(v.tot - regels.size(), gebruikt.size())),
                  gebruikt.begin() + qsizetype(std::min(v.tot, gebruikt.size())), true);
        noemen(kop, regels, v.noemen, Reden::Onzeker);
        // The reach is only given on when the statement's place among the stored lines is known.
        if (!v.zonderPlaats)
            uit.tot = v.tot;
        if (!regels.empty() && v.noemen.size() == regels.size())
            uit.onzekerTot = v.onzekerTot;
        return uit;
    // Named before as maybe present: all lines are named uncertain again and the fingerprint is
    // kept as "O".
    case Soort::Genoemd:
        noemen(kop, regels, AlleRegels(regels.size()), Reden::Onzeker);
        onthouden(u'O');
        return uit;
    case Soort::Afwijkend:
        // Deferred while attempts remain, when the statement has no pages or its pages may be
        // compared one by one; otherwise reported and kept as "A".
        uit.uitgesteld = !laatstePoging && (!paginas || losVergelijken);
        if (!uit.uitgesteld) {
            afwijkendMelden(kop, regels, *o);
            onthouden(u'A');
        }
        return uit;
    case Soort::Achteraan:
    case Soort::Vooraan:
        break;
    }
    // A longer export whose first lines another statement of the file met already: those
    // may as well be lines of its own.
    if (v.langer && !v.tweedeExport && v.noemen.empty() && alGebruikt(0, o->sleutels.size())) {
        std::vector<bool> erbij(regels.size(), false);
        for (const size_t i : v.opslaan)
            erbij[i] = true;
        for (size_t i = 0; i < regels.size(); ++i)
            if (!erbij[i])
                v.noemen.push_back(i);
    }
    noemen(kop, regels, v.noemen, Reden::Onzeker);
    // Nothing is stored for a day taken over: the lines it would add are named for the bookkeeper
    // to book by hand.
    if (o->verwerkt) {
        // Taken over into the books already: the bookkeeper adds these by hand. A statement
        // after it in the file follows it there.
        noemen(kop, regels, v.opslaan, Reden::Overgenomen);
        if (v.soort == Soort::Achteraan)
            uit.tot = o->sleutels.size();
        return uit;
    }
    // The stored lines move up by the number of lines added in front. Example: stored 1 to 3 with
    // 2 lines added become -1 to -3, then 2 minus those, 3 to 5; the new lines take 1 and 2. At no
    // step does a row take a number another row still holds.
    if (v.soort == Soort::Vooraan) {
        // The page before the first one read: its lines go first.
        const QVariant aantal = qlonglong(v.opslaan.size());
        m_db.voerUit(QStringLiteral("UPDATE AfschriftenRegels SET Regelnummer = -Regelnummer "
                                    "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {rek, datum});
        m_db.voerUit(QStringLiteral("UPDATE AfschriftenRegels SET Regelnummer = ? - Regelnummer "
                                    "WHERE Rekeningnummer = ? AND Afschriftdatum = ? AND Regelnummer < 0"),
                     {aantal, rek, datum});
        regelsToevoegen(kop, regels, v.opslaan, 1);
        // The new front lines are marked as used at the front, so positions keep matching the
        // stored order.
        gebruikt.insert(gebruikt.begin(), v.opslaan.size(), true);
        // The day now begins with this page: its begin balance, previous date, number and begin
        // mark. The last page stays the stored one, or the stored number when no last page was
        // stored.
        m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Beginsaldo = ?, AfschriftdatumVorig = ?, Afschriftnummer = ?, "
                                    "AfschriftnummerTekst = ?, LaatstePagina = ?, Beginmarkering = ? "
                                    "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {kop.beginsaldo.toVariant(), DatumNaarOpslag(kop.datumVorig), qlonglong(kop.nummer),
                      PastInKolom(BankafschriftenTabel(QStringLiteral("Afschriften")), QStringLiteral("AfschriftnummerTekst"),
                                  kop.nummerTekst),
                      pagina(o->laatstePagina.isEmpty() ? o->nummerTekst : o->laatstePagina), MarkeringTekst(kop.beginsoort),
                      rek, datum});
    } else {
        // Lines added at the end are numbered after the highest stored line number.
        regelsToevoegen(kop, regels, v.opslaan, o->laatsteRegel + 1);
        gebruikt.insert(gebruikt.end(), v.opslaan.size(), true);
        // A statement that ends the day sets the end balance and the last page; one that only
        // carries a newer end balance sets that alone.
        if (v.laatstePagina)
            m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Eindsaldo = ?, LaatstePagina = ? "
                                        "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                         {kop.eindsaldo.toVariant(), pagina(kop.laatstePagina.isEmpty() ? kop.nummerTekst : kop.laatstePagina),
                          rek, datum});
        else if (v.eindsaldo)
            m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Eindsaldo = ? WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                         {kop.eindsaldo.toVariant(), rek, datum});
    }
    // The report counts only the lines added; the balance check runs over this statement's own
    // lines and balances.
    verslag.regels = int(v.opslaan.size());
    m_verslag.aangevuld << verslag;
    teltOp(kop, regels);
    uit.tot = v.tot;
    return uit;
}

// Reports the statement as present, with no line count.
void AfschriftOpslag::aanwezig(const AfschriftKop &kop)
{
    m_verslag.aanwezig << InleesVerslag::Afschrift{kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0};
}

// Present, with every line named as uncertain.
void AfschriftOpslag::mogelijkAanwezig(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels)
{
    aanwezig(kop);
    noemen(kop, regels, AlleRegels(regels.size()), InleesVerslag::Regel::Reden::Onzeker);
}

void AfschriftOpslag::regelsToevoegen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                                      const std::vector<size_t> &welke, int eerste)
{
    m_datum = kop.datum;
    m_datumTekst = DatumNaarOpslag(kop.datum);
    for (size_t i = 0; i < welke.size(); ++i)
        regelToevoegen(regels[welke[i]], eerste + int(i));
}

// Groups the statements per account while keeping the accounts in the order they first appear,
// since the hash has no order; the pointers stay valid as the vector is not resized.
void AfschriftOpslag::csvAfschriftenOpslaan(std::vector<CsvAfschrift> &afschriften)
{
    std::vector<qint64> rekeningen;
    QHash<qint64, std::vector<CsvAfschrift *>> perRekening;
    for (CsvAfschrift &a : afschriften) {
        std::vector<CsvAfschrift *> &dagen = perRekening[a.kop.rekeningnummer];
        if (dagen.empty())
            rekeningen.push_back(a.kop.rekeningnummer);
        dagen.push_back(&a);
    }
    for (const qint64 r : rekeningen)
        csvRekeningOpslaan(perRekening[r]);
}

// Works in three steps: each day is cut to its columns and compared with its stored row; the
// stored days in the file's date range decide allesInBereik; CsvBestandSoort then judges the file
// before any day is stored or named.
void AfschriftOpslag::csvRekeningOpslaan(const std::vector<CsvAfschrift *> &dagen)
{
    using Reden = InleesVerslag::Regel::Reden;
    struct Dag {
        CsvAfschrift *afschrift;
        std::unique_ptr<Opgeslagen> opgeslagen;
        bool ander = false;
    };
    std::vector<Dag> te;
    std::vector<CsvDag> vergelijk;
    QSet<QDate> inBestand;
    QDate van;
    QDate tot;
    for (CsvAfschrift *a : dagen) {
        alsOpgeslagen(a->regels);
        // A day is compared by its lines only when it is stored and from the same bank code and
        // IBAN.
        Dag d{a, opgeslagenAfschrift(a->kop.rekeningnummer, a->kop.datum)};
        if (d.opgeslagen) {
            d.ander = anderAfschrift(*d.opgeslagen, a->kop);
            if (!d.ander)
                vergelijk.push_back({sleutels(a->regels), d.opgeslagen->sleutels});
        }
        inBestand.insert(a->kop.datum);
        // van and tot become the earliest and latest dates of the account's days in the file.
        van = van.isValid() ? std::min(van, a->kop.datum) : a->kop.datum;
        tot = tot.isValid() ? std::max(tot, a->kop.datum) : a->kop.datum;
        te.push_back(std::move(d));
    }
    // A longer download holds every stored day of the account within its dates.
    bool allesInBereik = true;
    if (!dagen.empty()) {
        const AfschriftKop &kop = dagen.front()->kop;
        QSqlQuery &q = *m_opgeslagenDagen;
        q.bindValue(0, rekening(kop.rekeningnummer));
        q.bindValue(1, DatumNaarOpslag(van));
        q.bindValue(2, DatumNaarOpslag(tot));
        Uitvoeren(q);
        // Stops at the first stored day of the same bank code and IBAN within the range that the
        // file lacks; stored days of another bank or account do not count.
        while (q.next() && allesInBereik) {
            const bool zelfde = !andereBankcode(q.value(1).toInt(), m_bankcode) && !andereIban(q.value(2).toString(), kop.iban);
            allesInBereik = !zelfde || inBestand.contains(DatumUitOpslag(q.value(0)));
        }
        q.finish();
    }
    // The judgement covers all days of the account, so each day below is treated the same way.
    const CsvSoort soort = CsvBestandSoort(vergelijk, allesInBereik);

    for (Dag &d : te) {
        const AfschriftKop &kop = d.afschrift->kop;
        const std::vector<AfschriftRegel> &regels = d.afschrift->regels;
        // A new day is inserted whole without a balance check, as a csv file has no balances.
        if (!d.opgeslagen) {
            nieuwAfschrift(kop, regels, false);
            continue;
        }
        // A differing day is reported at once; csv days are not deferred.
        if (d.ander) {
            afwijkendMelden(kop, regels, *d.opgeslagen);
            continue;
        }
        const std::vector<size_t> rest = NietOpgeslagen(sleutels(regels), d.opgeslagen->sleutels);
        if (soort == CsvSoort::Anders) {
            // Lines equal to stored ones in a file that neither repeats nor extends what
            // is stored: the same lines, or new ones that look alike (two equal payments).
            std::vector<size_t> gelijk;
            size_t j = 0;
            for (size_t i = 0; i < regels.size(); ++i) {
                if (j < rest.size() && rest[j] == i)
                    ++j;
                else
                    gelijk.push_back(i);
            }
            noemen(kop, regels, gelijk, Reden::Onzeker);
        }
        InleesVerslag::Afschrift verslag{kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0};
        // All lines stored already: present. Taken over into the books: the new lines are named
        // for booking by hand. Otherwise they are added after the highest stored line number.
        if (rest.empty()) {
            m_verslag.aanwezig << verslag;
        } else if (d.opgeslagen->verwerkt) {
            noemen(kop, regels, rest, Reden::Overgenomen);
        } else {
            regelsToevoegen(kop, regels, rest, d.opgeslagen->laatsteRegel + 1);
            verslag.regels = int(rest.size());
            m_verslag.aangevuld << verslag;
        }
    }
}

// The XML auditfile (CLAIR2.00.00): header, chart of accounts, debtors and
// creditors, the posted journal lines of the range as transactions per day book,
// and one composed opening journal "299" that brings every account from what the
// lines move to its balance over the range.
//
// A journal line becomes up to five lines: the main line (amount less VAT plus
// write-off), the write-off, the VAT, the contra line and the contra VAT. A sale of
// 121,00 on debtor 7 with 21,00 VAT (contra account 8000 in a day book without a
// fixed contra account) gives: 1300 debit 100.00 (custSupID d7), VAT account debit
// 21.00, 8000 credit 121.00. In a day book with a fixed contra account the contra
// lines are replaced by one "Saldoboeking" per transaction.
//
// The file is streamed in one pass over the lines: the transactions go to a file
// beside the target while the totals, the accounts and relations the lines name and
// each account's movement are gathered; then the header, the accounts and the
// relations are written, the transactions copied in after them. The opening journal takes account N's balance S over the range and
// its movement M in the written lines and writes S - M (debit when positive).

#include "common/StandFnk.h"
#include "common/StandXML.h"
#include "common/ProgInit.h"
#include "common/Voortgang.h"
#include "exchange/ExportDoelbestand.h"
#include "exchange/ExportRijen.h"
#include "exchange/ExportSchrijvers.h"
#include "exchange/ExportSysteem.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QHash>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace {

// The file's texts and numbers as bytes: the filtered texts are plain ASCII, so the
// lines need no escaping and no QString on their way out.
class Uit {
public:
    // The block is flushed only by sluit once it holds Blok bytes or more, so the buffer grows
    // past Blok by up to one closing tag. The extra 4096 bytes leave room for that overshoot.
    explicit Uit(ExportDoelbestand &bestand) : m_bestand(bestand) { m_b.reserve(Blok + 4096); }
    ~Uit() = default;

    // Bytes go in unchanged and are never escaped, so callers pass only fixed markup, digits or
    // text that has already been filtered.
    void ruw(QByteArrayView t) { m_b.append(t.data(), size_t(t.size())); }
    // Writes the integer in decimal, with a leading '-' when it is negative. 24 bytes hold any
    // 64-bit value, which takes at most 20 characters with its sign.
    void getal(qint64 g)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, g);
        m_b.append(buf, size_t(r.ptr - buf));
    }
    // As Currency::toPlain(2).
    void bedrag(Currency c)
    {
        char buf[32];
        ruw(BedragTekst(c, '.', buf));
    }
    // "yyyy-MM-dd", an empty date as the spreadsheet's day 0.
    void datum(const QDate &d)
    {
        if (!d.isValid()) {
            m_b.append("1899-12-30");
            return;
        }
        int j, m, t;
        d.getDate(&j, &m, &t);
        cijfers(j, 4);
        m_b.push_back('-');
        cijfers(m, 2);
        m_b.push_back('-');
        cijfers(t, 2);
    }
    // XMLTekstFilter(tekst).left(maximum).
    void tekst(QByteArrayView utf8, int maximum)
    {
        for (char c : utf8)
            if (uchar(c) >= 0x80) {
                ruw(XMLTekstFilter(QString::fromUtf8(utf8)).left(maximum).toLatin1());
                return;
            }
        // The table is built once, on the first call, and holds the filter's verdict for each
        // ASCII character taken alone.
        static const std::array<bool, 128> blijft = [] {
            // The filter keeps an ASCII character or drops it; ask it once for each.
            std::array<bool, 128> b{};
            for (int c = 0; c < 128; ++c)
                b[size_t(c)] = XMLTekstFilter(QString(QChar(c))) == QString(QChar(c));
            return b;
        }();
        // n counts only the characters that are kept, so maximum limits the output and not the
        // input. With maximum 3, a dropped character in the first three bytes lets the fourth kept
        // byte in.
        int n = 0;
        for (char c : utf8) {
            if (n >= maximum)
                break;
            if (blijft[size_t(uchar(c))]) {
                m_b.push_back(c);
                ++n;
            }
        }
    }
    // A QString always takes the full filter and is cut after filtering, the same order as the
    // ASCII path.
    void tekst(const QString &t, int maximum) { ruw(XMLTekstFilter(t).left(maximum).toLatin1()); }
    // The content goes in raw, like ruw, between a bare opening tag and its closing tag.
    void element(const char *naam, QByteArrayView inhoud)
    {
        open(naam);
        ruw(inhoud);
        sluit(naam);
    }
    void open(const char *naam)
    {
        m_b.push_back('<');
        m_b.append(naam);
        m_b.push_back('>');
    }
    // sluit is the only place the buffer is flushed on its own. Each block handed to the file
    // therefore ends right after a closing tag.
    void sluit(const char *naam)
    {
        m_b.append("</");
        m_b.append(naam);
        m_b.push_back('>');
        if (m_b.size() >= Blok)
            leeg();
    }
    // Hands the whole buffer to the target and empties it. The destructor does not flush, so each
    // user calls leeg after its last write.
    void leeg()
    {
        m_bestand.schrijf(QByteArrayView(m_b.data(), qsizetype(m_b.size())));
        m_b.clear();
    }

private:
    // The flush threshold: 1 MiB.
    static constexpr size_t Blok = 1 << 20;
    // Pads with zeros up to the width, so 7 at width 2 gives "07". A number wider than the width
    // is written whole, not cut.
    void cijfers(int g, int breedte)
    {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, g);
        for (qsizetype i = r.ptr - buf; i < breedte; ++i)
            m_b.push_back('0');
        m_b.append(buf, size_t(r.ptr - buf));
    }
    // Held by reference, so the target must outlive this Uit.
    ExportDoelbestand &m_bestand;
    // A standard string keeps its capacity when emptied: the block is allocated once.
    std::string m_b;
};

// One output line as handed to a Verloop. Each Verloop uses its views at once: Telling keeps only
// the numbers and XafSchrijver writes the bytes straight away.
struct XafRegel {
    qint64 rekening = 0;
    char relatie = 0; // 'd' debtor, 'c' creditor, 0 none
    qint64 relatieNummer = 0;
    QByteArrayView document;
    QDate datum;
    const char *voorvoegsel = ""; // before the description: "BTW ", "Tegen ", ...
    QByteArrayView omschrijving;
    Currency bedrag; // in cents
    bool debet = true;
};

// A day book's name, its type code (turned into text by dagboekSoort) and its fixed contra
// account, where 0 means none.
struct Dagboek {
    QString naam;
    int soort = 0;
    qint64 tegen = 0;
};

// The same date format as Uit::datum, for use with the stream writer.
QString datumTekst(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("1899-12-30");
}

QString bedragTekst(Currency c)
{
    return c.toPlain(2);
}

// Filters and cuts the text; the stream writer then does the escaping.
void tekst(QXmlStreamWriter &w, const QString &naam, const QString &waarde, int maximum)
{
    w.writeTextElement(naam, XMLTekstFilter(waarde).left(maximum));
}

// Codes 1 to 5 have names. Any other code, including the 0 given to day books missing from the
// table, becomes "Diversen".
QString dagboekSoort(int soort)
{
    switch (soort) {
    case 1: return QStringLiteral("Kas");
    case 2: return QStringLiteral("Bank/Postbank");
    case 3: return QStringLiteral("Verkoop");
    case 4: return QStringLiteral("Inkoop");
    case 5: return QStringLiteral("Beginbalans");
    default: return QStringLiteral("Diversen");
    }
}

// doorloop calls these in this order: journaal for each new day book, transactie for each new
// transaction, regel for each output line, and einde once at the end, only if any line was read.
struct Verloop {
    virtual ~Verloop() = default;
    virtual void journaal(int dagboek, const Dagboek &d) = 0;
    virtual void transactie(int dagboek, int periode, const QDate &datum) = 0;
    virtual void regel(const XafRegel &r) = 0;
    virtual void einde() = 0; // closes the last journal
};

// All fields are set before doorloop runs. vast is the day book whose period-0 lines are left out,
// or -1 when that setting is empty.
class Journaalregels {
public:
    qint64 debiteur = 0, crediteur = 0, debiteurAfb = 0, crediteurAfb = 0;
    QHash<int, Dagboek> dagboeken;
    int perVan = 0, perTm = 0, vast = -1;

    // Reads the posted lines sorted by day book, period, date and line number. A transaction is a
    // run of rows sharing day book, period and stored booking date, and a journal covers one day
    // book. aantal is only the total shown by the progress display.
    void doorloop(Verloop &v, Voortgang *voortgang, int aantal) const
    {
        ExportRijen q(
            QStringLiteral("SELECT Dagboek, Periode, Boekingsdatum, SoortBoeking, GrbDebCre, DebetCredit, Bedrag, BTWBedrag, "
                           "BTWGrootboek, Afboeking, Tegenrekening, BTWBedragTegenrekening, BTWGrootboekTegenrekening, "
                           "Referentienummer, Referentiedatum, Omschrijving FROM Journaal "
                           "WHERE Periode>=? AND Periode<=? AND KodeVerwerkt IN ('Z','P') AND NOT (Dagboek=? AND Periode=0) "
                           "ORDER BY Dagboek, Periode, Boekingsdatum, Regelnummer"),
            {perVan, perTm, vast});
        bool eerste = true;
        int dagboek = 0, periode = 0;
        QVariant datum; // the booking date as stored: a new one starts a transaction
        QDate boekdatum;
        Currency td, tc;
        qint64 tegen = 0;
        int stap = 0;
        // Only in a day book with a fixed contra account does this write anything. The difference
        // between the transaction's debit and credit goes to that account on the other side.
        // Example: td 121,00 and tc 0 give verschil 121,00, which is not negative, so the account
        // is credited 121,00.
        const auto sluitTransactie = [&] {
            if (eerste)
                return;
            const Currency verschil = td - tc;
            if (!verschil.isZero() && tegen != 0) {
                XafRegel r;
                r.rekening = tegen;
                r.document = "0";
                r.datum = boekdatum;
                r.omschrijving = "Saldoboeking";
                r.debet = verschil.isNegative();
                r.bedrag = verschil.abs();
                v.regel(r);
            }
        };
        // Two empty dates count as equal, and an empty date never equals a filled one. A date
        // stored as text is kept as a copy of its bytes and compared with the current row's UTF-8
        // bytes; any other type is compared as a QVariant.
        const auto zelfdeDatum = [&](const QVariant &vorige) {
            if (q.isLeeg(2) || vorige.isNull())
                return q.isLeeg(2) && vorige.isNull();
            return vorige.typeId() == QMetaType::QByteArray ? q.utf8(2) == vorige.toByteArray() : q.waarde(2) == vorige;
        };
        XafRegel r;
        while (q.volgende()) {
            const int db = int(q.geheel(0));
            const int per = int(q.geheel(1));
            if (eerste || db != dagboek || per != periode || !zelfdeDatum(datum)) {
                sluitTransactie();
                if (eerste || db != dagboek) {
                    // A day book missing from the table is named "Dagboek n", gets type 0 and has
                    // no contra account.
                    const Dagboek d = dagboeken.value(db, Dagboek{QStringLiteral("Dagboek %1").arg(db), 0, 0});
                    tegen = d.tegen;
                    v.journaal(db, d);
                    // Progress moves once per day book; the caller passes the count of distinct
                    // day books that have posted lines.
                    if (voortgang)
                        voortgang->positie(++stap, aantal);
                }
                eerste = false;
                dagboek = db;
                periode = per;
                // A copy of the stored value is kept so the next row can be compared with it.
                datum = q.isLeeg(2) ? QVariant() : q.waarde(2);
                if (datum.typeId() == QMetaType::QString)
                    datum = q.utf8(2).toByteArray();
                boekdatum = q.datum(2);
                // Totals restart with each transaction, because the Saldoboeking balances one
                // transaction at a time.
                td = tc = Currency();
                v.transactie(db, per, boekdatum);
            }
            const QByteArrayView soort = q.utf8(3);
            const bool debet = q.utf8(5) == "D";
            // Rounds to cents, half away from zero: 0,005 becomes 0,01 and -0,005 becomes -0,01.
            const auto cent = [&](int kolom) { return q.bedrag(kolom).roundedHalfAwayFromZero(2); };
            const Currency bedrag = cent(6), btw = cent(7), afboeking = cent(9), btwTegen = cent(11);
            const qint64 tegenrekening = q.geheel(10);
            // Document, date and description are shared by every line made from this row. The
            // other fields of r are overwritten by each schrijf.
            r.document = q.utf8(13);
            r.datum = q.datum(14);
            r.omschrijving = q.utf8(15);
            // Each line written here counts toward td or tc, so the Saldoboeking sees every line
            // of the transaction.
            const auto schrijf = [&](qint64 rekening, const char *voor, Currency b, bool d, char relatie = 0, qint64 nummer = 0) {
                r.rekening = rekening;
                r.voorvoegsel = voor;
                r.bedrag = b;
                r.debet = d;
                r.relatie = relatie;
                r.relatieNummer = nummer;
                (d ? td : tc) += b;
                v.regel(r);
            };
            // In a debtor or creditor line, GrbDebCre holds the relation number, and the line is
            // booked on the matching control account instead.
            qint64 hoofd = q.geheel(4);
            char relatie = 0;
            qint64 nummer = 0;
            if (soort == "D") {
                relatie = 'd';
                nummer = hoofd;
                hoofd = debiteur;
            } else if (soort == "C") {
                relatie = 'c';
                nummer = hoofd;
                hoofd = crediteur;
            }
            // Example: bedrag 95,00 debit with afboeking 5,00 gives a main line of 100,00 debit.
            // The positive write-off is then credited 5,00, so the pair nets to the amount less
            // VAT.
            schrijf(hoofd, "", bedrag - btw + afboeking, debet, relatie, nummer);
            // Only debtor lines use the debtor write-off account; every other kind uses the
            // creditor one. A negative write-off lowers the main line and is written as its
            // absolute value on the main line's side.
            if (!afboeking.isZero()) {
                const qint64 rek = soort == "D" ? debiteurAfb : crediteurAfb;
                if (afboeking.isNegative())
                    schrijf(rek, "AFB ", afboeking.abs(), debet);
                else
                    schrijf(rek, "AFB ", afboeking, !debet);
            }
            // Only a positive VAT amount gets its own line, on the account from column 8, on the
            // main line's side.
            if (btw > Currency())
                schrijf(q.geheel(8), "BTW ", btw, debet);
            // Contra lines are left out when the row names no contra account or names the day
            // book's fixed one; in the latter case the Saldoboeking stands for them. The contra
            // amount is bedrag less the contra VAT, on the opposite side.
            if (tegenrekening != tegen && tegenrekening != 0) {
                schrijf(tegenrekening, "Tegen ", bedrag - btwTegen, !debet);
                if (btwTegen > Currency())
                    schrijf(q.geheel(12), "BTWt ", btwTegen, !debet);
            }
        }
        // When no line was read there is no transaction to close and no einde, so an empty range
        // writes no journal.
        sluitTransactie();
        if (!eerste)
            v.einde();
    }
};

// First pass: what the file will hold.
struct Telling : Verloop {
    // Counts every line, including each Saldoboeking. The count and the side totals go into the
    // transactions header.
    qint64 regels = 0;
    Currency debet, credit;
    std::unordered_map<qint64, Currency> beweging; // per account, debit positive
    std::set<qint64> debiteuren, crediteuren;
    void journaal(int, const Dagboek &) override {}
    void transactie(int, int, const QDate &) override {}
    void regel(const XafRegel &r) override
    {
        ++regels;
        (r.debet ? debet : credit) += r.bedrag;
        // Net per account: debit 100,00 then credit 30,00 on 1300 gives 70,00.
        beweging[r.rekening] += r.debet ? r.bedrag : -r.bedrag;
        if (r.relatie == 'd')
            debiteuren.insert(r.relatieNummer);
        else if (r.relatie == 'c')
            crediteuren.insert(r.relatieNummer);
    }
    void einde() override {}
};

// Writes journals, transactions and lines as bytes through Uit. The open flags let the next
// journal or transaction close the one before it. naar moves output to another Uit while keeping
// recordID and those flags.
class XafSchrijver : public Verloop {
public:
    explicit XafSchrijver(Uit &uit) : m_u(&uit) {}
    void naar(Uit &uit) { m_u = &uit; }
    // Counts across the whole file, the opening journal included, starting at 1.
    qint64 recordID = 0;
    bool journaalOpen = false;
    bool transactieOpen = false;

    void journaal(int dagboek, const Dagboek &d) override
    {
        journaal(QString::number(dagboek), d.naam, dagboekSoort(d.soort));
    }
    // Also used directly for the composed journal 299. Any open transaction and journal are closed
    // first.
    void journaal(const QString &id, const QString &naam, const QString &soort)
    {
        sluitJournaal();
        m_u->open("journal");
        m_u->open("journalID");
        m_u->tekst(id, 20);
        m_u->sluit("journalID");
        m_u->open("description");
        m_u->tekst(naam, 50);
        m_u->sluit("description");
        m_u->open("type");
        m_u->tekst(soort, 50);
        m_u->sluit("type");
        journaalOpen = true;
    }
    void transactie(int dagboek, int periode, const QDate &datum) override
    {
        // Only the previous transaction is closed here; the journal stays open.
        if (transactieOpen)
            m_u->sluit("transaction");
        m_u->open("transaction");
        // "dagboek periode dd-mm-yyyy": digits, blanks and dashes, cut to 20.
        char id[64];
        char *p = id;
        p = std::to_chars(p, id + 24, dagboek).ptr;
        *p++ = ' ';
        p = std::to_chars(p, id + 48, periode).ptr;
        *p++ = ' ';
        if (datum.isValid()) {
            int j, m, t;
            datum.getDate(&j, &m, &t);
            p += std::snprintf(p, size_t(id + sizeof id - p), "%02d-%02d-%04d", t, m, j);
        }
        m_u->open("transactionID");
        m_u->ruw(QByteArrayView(id, std::min<qsizetype>(p - id, 20)));
        m_u->sluit("transactionID");
        char per[24];
        const auto e = std::to_chars(per, per + sizeof per, periode).ptr;
        // The period text is cut to 5 characters.
        m_u->element("period", QByteArrayView(per, std::min<qsizetype>(e - per, 5)));
        m_u->open("transactionDate");
        m_u->datum(datum);
        m_u->sluit("transactionDate");
        m_u->element("sourceID", "Norvek");
        transactieOpen = true;
    }
    void regel(const XafRegel &r) override
    {
        m_u->open("line");
        m_u->open("recordID");
        m_u->getal(++recordID);
        m_u->sluit("recordID");
        m_u->open("accountID");
        m_u->getal(r.rekening);
        m_u->sluit("accountID");
        // 'd' and relation 7 give "d7", the same id relaties writes for that debtor.
        if (r.relatie) {
            m_u->open("custSupID");
            m_u->ruw(QByteArrayView(&r.relatie, 1));
            m_u->getal(r.relatieNummer);
            m_u->sluit("custSupID");
        }
        m_u->open("documentID");
        m_u->tekst(r.document, 15);
        m_u->sluit("documentID");
        m_u->open("effectiveDate");
        m_u->datum(r.datum);
        m_u->sluit("effectiveDate");
        m_u->open("description");
        // The prefix counts toward the 50 characters, so "BTW " leaves 46 for the description.
        const int voor = int(qstrlen(r.voorvoegsel));
        m_u->ruw(r.voorvoegsel);
        m_u->tekst(r.omschrijving, 50 - voor);
        m_u->sluit("description");
        const char *soort = r.debet ? "debitAmount" : "creditAmount";
        m_u->open(soort);
        m_u->bedrag(r.bedrag);
        m_u->sluit(soort);
        m_u->sluit("line");
    }
    void einde() override { sluitJournaal(); }
    // Does nothing when nothing is open, so einde and the opening journal may both call it.
    void sluitJournaal()
    {
        if (transactieOpen)
            m_u->sluit("transaction");
        if (journaalOpen)
            m_u->sluit("journal");
        transactieOpen = journaalOpen = false;
    }

private:
    Uit *m_u;
};

// q is null for a number named in the lines but missing from the table. Every field is then empty
// and companyName falls back to the id. Field indexes follow the SELECT in relaties.
void relatie(QXmlStreamWriter &w, const QString &id, const QString &type, const QSqlQuery *q)
{
    const auto veld = [q](int i) { return q ? q->value(i).toString() : QString(); };
    w.writeStartElement(QStringLiteral("customerSupplier"));
    tekst(w, QStringLiteral("custSupID"), id, 15);
    w.writeTextElement(QStringLiteral("type"), type);
    const QString naam = XMLTekstFilter(veld(1)).left(50);
    tekst(w, QStringLiteral("companyName"), naam.isEmpty() ? id : naam, 50);
    tekst(w, QStringLiteral("contact"), veld(2), 50);
    const auto adres = [&](const QString &element, int eerste) {
        w.writeStartElement(element);
        tekst(w, QStringLiteral("address"), veld(eerste), 50);
        tekst(w, QStringLiteral("city"), veld(eerste + 1), 50);
        tekst(w, QStringLiteral("postalCode"), veld(eerste + 2), 10);
        tekst(w, QStringLiteral("country"), veld(eerste + 3), 50);
        w.writeEndElement();
    };
    adres(QStringLiteral("streetAddress"), 3);
    // A postal address is written only when its first field, Adres2, is filled.
    if (!veld(7).isEmpty())
        adres(QStringLiteral("postalAddress"), 7);
    // After filtering, cutting and trimming, an empty value leaves its element out.
    const auto optioneel = [&](const QString &element, int i, int maximum) {
        const QString t = XMLTekstFilter(veld(i)).left(maximum).trimmed();
        if (!t.isEmpty())
            w.writeTextElement(element, t);
    };
    optioneel(QStringLiteral("telephone"), 11, 30);
    optioneel(QStringLiteral("fax"), 12, 30);
    optioneel(QStringLiteral("eMail"), 13, 1000);
    optioneel(QStringLiteral("website"), 14, 1000);
    w.writeEndElement();
}

// Writes each row of the table in number order, then, in ascending order, every number named in
// the lines that the table lacks. Progress counts table rows only.
void relaties(QXmlStreamWriter &w, const QString &tabel, const QString &voorloop, const QString &type,
              const std::set<qint64> &genoemd, Voortgang *voortgang)
{
    // Table names from the two callers only.
    const int aantal = Boekhouding().waarde(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).toInt();
    QSqlQuery q = Doorlopen(QStringLiteral("SELECT Nummer, Naam, Tav, Adres, Plaats, Postcode, Land, Adres2, Plaats2, "
                                           "Postcode2, Land2, TelefoonZakelijk, Fax, Email, Website FROM %1 ORDER BY Nummer")
                                .arg(tabel));
    std::set<qint64> ontbrekend = genoemd;
    int stap = 0;
    while (q.next()) {
        const qint64 nummer = q.value(0).toLongLong();
        ontbrekend.erase(nummer);
        relatie(w, voorloop + QString::number(nummer), type, &q);
        if (voortgang)
            voortgang->positie(++stap, aantal);
    }
    for (qint64 nummer : ontbrekend)
        relatie(w, voorloop + QString::number(nummer), type, nullptr);
}

} // namespace

// The work runs in this order: gather settings and counts, stream the transactions to the side
// file while totalling, derive the opening lines and the chart, then write header, ledger and
// relations. After that come the copied transactions, the opening journal and the closing tags.
void XMLAuditfileAanmaken(const ExportBereik &bereik, ExportBestanden &bestanden, Voortgang *voortgang)
{
    const auto status = [voortgang](const QString &t) {
        if (voortgang)
            voortgang->status(t);
    };
    Journaalregels jr;
    // These are the control accounts that stand in for debtors and creditors, and their write-off
    // accounts.
    jr.debiteur = Controlewaarde(QStringLiteral("GrootboekDebiteur")).toLongLong();
    jr.crediteur = Controlewaarde(QStringLiteral("GrootboekCrediteur")).toLongLong();
    jr.debiteurAfb = Controlewaarde(QStringLiteral("GrootboekDebiteurAfboeking")).toLongLong();
    jr.crediteurAfb = Controlewaarde(QStringLiteral("GrootboekCrediteurAfboeking")).toLongLong();
    jr.perVan = bereik.PeriodeVan;
    jr.perTm = bereik.PeriodeTm;
    const QVariant vast = Controlewaarde(QStringLiteral("VasteJnpDagboek"));
    jr.vast = vast.isNull() ? -1 : vast.toInt();
    {
        QSqlQuery q = Doorlopen(QStringLiteral("SELECT Nummer, Naam, Soort, GrootboekTegen FROM Dagboeken"));
        while (q.next())
            jr.dagboeken.insert(q.value(0).toInt(), Dagboek{q.value(1).toString(), q.value(2).toInt(), q.value(3).toLongLong()});
    }

    // The unposted lines left out and the day books of the posted ones, in one scan.
    int open = 0, dagboekAantal = 0;
    {
        // This uses the same filter as doorloop except for the processed code. The first column
        // counts lines that are not posted, a missing code included. The second is the number of
        // day books with posted lines, which is the progress total for doorloop.
        ExportRijen tel(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN COALESCE(KodeVerwerkt,'') NOT IN ('Z','P') THEN 1 ELSE 0 END),0), "
                                       "COUNT(DISTINCT CASE WHEN KodeVerwerkt IN ('Z','P') THEN Dagboek END) FROM Journaal "
                                       "WHERE Periode>=? AND Periode<=? AND NOT (Dagboek=? AND Periode=0)"),
                        {jr.perVan, jr.perTm, jr.vast});
        if (tel.volgende()) {
            open = int(tel.geheel(0));
            dagboekAantal = int(tel.geheel(1));
        }
    }
    if (open > 0)
        SchrijfLogboek(QStringLiteral("XML Auditfile: %1 niet verwerkte journaalregel(s) niet opgenomen").arg(open));

    // One pass over the lines: the transactions go to a file of their own beside the
    // target while the totals are gathered; the header, which needs the totals, is
    // written next and the transactions are copied in after it.
    ExportDoelbestand &uit = bestanden.tekst(bereik.p.ExportBestand);
    ExportDoelbestand romp(bereik.p.ExportBestand);
    status(QStringLiteral("Verwerken journaal"));
    Uit rompUit(romp);
    XafSchrijver schrijver(rompUit);
    Telling telling;
    // Passes every call to telling first and to schrijver second, so both see the same lines in
    // the same order.
    struct Beide : Verloop {
        Verloop &a, &b;
        Beide(Verloop &x, Verloop &y) : a(x), b(y) {}
        void journaal(int dagboek, const Dagboek &d) override
        {
            a.journaal(dagboek, d);
            b.journaal(dagboek, d);
        }
        void transactie(int dagboek, int periode, const QDate &datum) override
        {
            a.transactie(dagboek, periode, datum);
            b.transactie(dagboek, periode, datum);
        }
        void regel(const XafRegel &r) override
        {
            a.regel(r);
            b.regel(r);
        }
        void einde() override
        {
            a.einde();
            b.einde();
        }
    } beide(telling, schrijver);
    jr.doorloop(beide, voortgang, dagboekAantal);
    // Writes the last partial block of the transactions to the side file.
    rompUit.leeg();

    // The opening journal: every account from 1 up, whatever the tab's range.
    status(QStringLiteral("Bepalen beginbalans grootboek"));
    struct Rekening {
        QString naam;
        QString soort;
    };
    std::map<qint64, Rekening> lijst;
    std::vector<std::pair<qint64, Currency>> opening; // account, debit positive
    std::set<qint64> gezien;
    // Opening amount = range balance rounded to cents less the lines' movement. A balance of
    // 500,00 debit with a movement of 300,00 gives 200,00 debit. With a movement of 700,00 it
    // gives -200,00, written as a credit of 200,00.
    bereik.GrootboekLezen(1, 999999, [&](const GrootboekSaldi &r) {
        gezien.insert(r.Nummer);
        const auto b = telling.beweging.find(r.Nummer);
        const Currency verschil = bereik.BereikSaldo(r).roundedHalfAwayFromZero(2)
            - (b == telling.beweging.end() ? Currency() : b->second);
        if (!verschil.isZero())
            opening.emplace_back(r.Nummer, verschil);
        // The chart holds the chosen range plus every account with an opening line or with
        // movement, so each line's account appears in it.
        if ((r.Nummer >= bereik.p.GrootboekVan && r.Nummer <= bereik.p.GrootboekTm) || !verschil.isZero()
            || telling.beweging.count(r.Nummer))
            lijst[r.Nummer] = Rekening{r.Naam, r.RekeningSoort};
    });
    // Account 0 is read only when the chosen range includes it.
    if (bereik.p.GrootboekVan <= 0 && bereik.p.GrootboekTm >= 0) {
        // Account 0 is no part of the opening journal but may be in the chosen list.
        bereik.GrootboekLezen(0, 0, [&](const GrootboekSaldi &r) { lijst[r.Nummer] = Rekening{r.Naam, r.RekeningSoort}; });
        gezien.insert(0);
    }
    // An account moved by the lines but missing from the ledger is listed under its number. It
    // gets the reverse of its movement unless it was read above.
    for (const auto &[nummer, beweging] : telling.beweging) {
        if (!lijst.count(nummer))
            lijst[nummer] = Rekening{QString::number(nummer), QString()};
        if (!gezien.count(nummer) && !beweging.isZero())
            opening.emplace_back(nummer, -beweging);
    }
    // Accounts not read from the ledger are appended last, so the list is sorted into account
    // order.
    std::sort(opening.begin(), opening.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // The opening lines are added to the totals, so the header matches every line written.
    Currency totaalDebet = telling.debet, totaalCredit = telling.credit;
    for (const auto &[nummer, bedrag] : opening)
        (bedrag.isNegative() ? totaalCredit : totaalDebet) += bedrag.abs();

    uit.apparaat()->write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    QXmlStreamWriter w(uit.apparaat());
    // No indentation, so the bytes Uit writes between the writer's elements sit directly in the
    // stream.
    w.setAutoFormatting(false);

    status(QStringLiteral("Aanmaken header"));
    w.writeStartElement(QStringLiteral("auditfile"));
    w.writeStartElement(QStringLiteral("header"));
    w.writeTextElement(QStringLiteral("auditfileVersion"), QStringLiteral("CLAIR2.00.00"));
    tekst(w, QStringLiteral("companyID"), Controlewaarde(QStringLiteral("Administratienummer")).toString(), 20);
    w.writeTextElement(QStringLiteral("taxRegistrationNr"), QString());
    tekst(w, QStringLiteral("companyName"), Controlewaarde(QStringLiteral("Licentienaam")).toString(), 50);
    tekst(w, QStringLiteral("companyAddress"), Controlewaarde(QStringLiteral("Licentieadres")).toString(), 50);
    tekst(w, QStringLiteral("companyCity"), Controlewaarde(QStringLiteral("Licentieplaats")).toString(), 50);
    tekst(w, QStringLiteral("companyPostalCode"), Controlewaarde(QStringLiteral("Licentiepostcode")).toString(), 10);
    // The fiscal year is the end date's year, padded to four digits.
    w.writeTextElement(QStringLiteral("fiscalYear"), GetalMetNullen(bereik.BereikEinddatum().year(), 4));
    w.writeTextElement(QStringLiteral("startDate"), datumTekst(bereik.BereikBegindatum()));
    w.writeTextElement(QStringLiteral("endDate"), datumTekst(bereik.BereikEinddatum()));
    const QString valuta = XMLTekstFilter(Controlewaarde(QStringLiteral("ValutaSoort")).toString()).left(3);
    w.writeTextElement(QStringLiteral("currencyCode"), valuta.isEmpty() ? QStringLiteral("EUR") : valuta);
    w.writeTextElement(QStringLiteral("dateCreated"), datumTekst(QDate::currentDate()));
    w.writeTextElement(QStringLiteral("productID"), QStringLiteral("Norvek"));
    tekst(w, QStringLiteral("productVersion"), ProgrammaVersie(), 20);
    w.writeEndElement();

    status(QStringLiteral("Verwerken grootboek"));
    w.writeStartElement(QStringLiteral("generalLedger"));
    w.writeTextElement(QStringLiteral("taxonomy"), QString());
    int stap = 0;
    // lijst is a std::map, so the accounts come out in ascending order.
    for (const auto &[nummer, rekening] : lijst) {
        w.writeStartElement(QStringLiteral("ledgerAccount"));
        w.writeTextElement(QStringLiteral("accountID"), QString::number(nummer));
        tekst(w, QStringLiteral("accountDesc"), rekening.naam, 50);
        tekst(w, QStringLiteral("accountType"), rekening.soort, 50);
        w.writeTextElement(QStringLiteral("leadCode"), QString());
        w.writeEndElement();
        if (voortgang)
            voortgang->positie(++stap, int(lijst.size()));
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("customersSuppliers"));
    status(QStringLiteral("Verwerken debiteuren"));
    relaties(w, QStringLiteral("Debiteuren"), QStringLiteral("d"), QStringLiteral("Debiteur"), telling.debiteuren, voortgang);
    status(QStringLiteral("Verwerken crediteuren"));
    relaties(w, QStringLiteral("Crediteuren"), QStringLiteral("c"), QStringLiteral("Crediteur"), telling.crediteuren,
             voortgang);
    w.writeEndElement();

    status(QStringLiteral("Verwerken journaal"));
    w.writeStartElement(QStringLiteral("transactions"));
    // The journal lines plus one line per opening amount.
    w.writeTextElement(QStringLiteral("numberEntries"), QString::number(telling.regels + qint64(opening.size())));
    w.writeTextElement(QStringLiteral("totalDebit"), bedragTekst(totaalDebet));
    w.writeTextElement(QStringLiteral("totalCredit"), bedragTekst(totaalCredit));
    // The lines go out as bytes on the same file, between the stream writer's elements.
    uit.leeg(); // a write the stream writer met fails here, with its cause
    // The writer's bytes are flushed just above, so the copied transactions land after the totals.
    romp.kopieerNaar(uit);
    // schrijver now writes straight into the target, and recordID carries on from the copied
    // lines.
    Uit regels(uit);
    schrijver.naar(regels);
    // One transaction in journal 299, dated at the range's first day and booked in its first
    // period.
    if (!opening.empty()) {
        const QDate begin = bereik.BereikBegindatum();
        schrijver.journaal(QStringLiteral("299"), QStringLiteral("Beginbalans samengesteld"), QStringLiteral("Beginbalans"));
        schrijver.transactie(299, bereik.PeriodeVan, begin);
        XafRegel r;
        r.document = "0";
        r.datum = begin;
        r.omschrijving = "Beginbalans samengesteld";
        for (const auto &[nummer, bedrag] : opening) {
            r.rekening = nummer;
            r.bedrag = bedrag.abs();
            r.debet = !bedrag.isNegative();
            schrijver.regel(r);
        }
        schrijver.sluitJournaal();
    }
    // The lines must reach the file before the writer adds its closing tags.
    regels.leeg();
    w.writeEndElement(); // transactions
    w.writeEndElement(); // auditfile
    w.writeEndDocument();
    status(QStringLiteral("Aanmaken bestand"));
    uit.leeg(); // on disk when the set is placed
    // Checked only after the last flush, so any write error of the stream writer is caught here.
    if (w.hasError())
        throw EInOutError(Foutzin(Foutsoort::Onbekend, Onderwerp::bestand(bereik.p.ExportBestand), Handeling::Schrijven,
                                  QStringLiteral("QXmlStreamWriter")));
}

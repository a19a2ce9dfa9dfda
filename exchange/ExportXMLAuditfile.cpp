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
// The file is streamed: a first pass over the lines gathers the totals, the
// accounts and relations the lines name and each account's movement; the second
// pass writes. The opening journal takes account N's balance S over the range and
// its movement M in the written lines and writes S - M (debit when positive).

#include "common/StandFnk.h"
#include "common/StandXML.h"
#include "common/ProgInit.h"
#include "common/Voortgang.h"
#include "exchange/ExportDoelbestand.h"
#include "exchange/ExportSchrijvers.h"
#include "exchange/ExportSysteem.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"
#include "platform/db/Schema.h"
#include "platform/db/Verbinding.h"

#include <QHash>
#include <algorithm>
#include <QSet>
#include <QXmlStreamWriter>
#include <map>
#include <set>

namespace {

struct XafRegel {
    qint64 rekening = 0;
    QString custSup;
    QString document;
    QDate datum;
    QString omschrijving;
    Currency bedrag; // in cents
    bool debet = true;
};

struct Dagboek {
    QString naam;
    int soort = 0;
    qint64 tegen = 0;
};

QString datumTekst(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("1899-12-30");
}

QString bedragTekst(Currency c)
{
    return c.toPlain(2);
}

void tekst(QXmlStreamWriter &w, const QString &naam, const QString &waarde, int maximum)
{
    w.writeTextElement(naam, XMLTekstFilter(waarde).left(maximum));
}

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

struct Verloop {
    virtual ~Verloop() = default;
    virtual void journaal(int dagboek, const Dagboek &d) = 0;
    virtual void transactie(int dagboek, int periode, const QDate &datum) = 0;
    virtual void regel(const XafRegel &r) = 0;
    virtual void einde() = 0; // closes the last journal
};

class Journaalregels {
public:
    qint64 debiteur = 0, crediteur = 0, debiteurAfb = 0, crediteurAfb = 0;
    QHash<int, Dagboek> dagboeken;
    int perVan = 0, perTm = 0, vast = -1;

    void doorloop(Verloop &v, Voortgang *voortgang, int aantal) const
    {
        QSqlQuery q = Doorlopen(
            QStringLiteral("SELECT Dagboek, Periode, Boekingsdatum, SoortBoeking, GrbDebCre, DebetCredit, Bedrag, BTWBedrag, "
                           "BTWGrootboek, Afboeking, Tegenrekening, BTWBedragTegenrekening, BTWGrootboekTegenrekening, "
                           "Referentienummer, Referentiedatum, Omschrijving FROM Journaal "
                           "WHERE Periode>=? AND Periode<=? AND KodeVerwerkt IN ('Z','P') AND NOT (Dagboek=? AND Periode=0) "
                           "ORDER BY Dagboek, Periode, Boekingsdatum, Regelnummer"),
            {perVan, perTm, vast});
        bool eerste = true;
        int dagboek = 0, periode = 0;
        QVariant datum;
        QDate boekdatum;
        Currency td, tc;
        qint64 tegen = 0;
        int stap = 0;
        const auto sluitTransactie = [&] {
            if (eerste)
                return;
            const Currency verschil = td - tc;
            if (!verschil.isZero() && tegen != 0) {
                XafRegel r;
                r.rekening = tegen;
                r.document = QStringLiteral("0");
                r.datum = boekdatum;
                r.omschrijving = QStringLiteral("Saldoboeking");
                r.debet = verschil.isNegative();
                r.bedrag = verschil.abs();
                v.regel(r);
            }
        };
        XafRegel r;
        while (q.next()) {
            const int db = q.value(0).toInt();
            const int per = q.value(1).toInt();
            const QVariant dat = q.value(2);
            if (eerste || db != dagboek || per != periode || dat != datum) {
                sluitTransactie();
                if (eerste || db != dagboek) {
                    const Dagboek d = dagboeken.value(db, Dagboek{QStringLiteral("Dagboek %1").arg(db), 0, 0});
                    tegen = d.tegen;
                    v.journaal(db, d);
                    if (voortgang)
                        voortgang->positie(++stap, aantal);
                }
                eerste = false;
                dagboek = db;
                periode = per;
                datum = dat;
                boekdatum = DatumUitOpslag(dat);
                td = tc = Currency();
                v.transactie(db, per, boekdatum);
            }
            const QString soort = q.value(3).toString();
            const bool debet = q.value(5).toString() == u"D";
            const auto cent = [](const QVariant &x) { return Currency::fromVariant(x).roundedHalfAwayFromZero(2); };
            const Currency bedrag = cent(q.value(6)), btw = cent(q.value(7)), afboeking = cent(q.value(9)),
                           btwTegen = cent(q.value(11));
            const qint64 tegenrekening = q.value(10).toLongLong();
            const QString omschrijving = q.value(15).toString();
            r.document = q.value(13).toString();
            r.datum = DatumUitOpslag(q.value(14));
            const auto schrijf = [&](qint64 rekening, const QString &oms, Currency b, bool d, const QString &cs = {}) {
                r.rekening = rekening;
                r.omschrijving = oms;
                r.bedrag = b;
                r.debet = d;
                r.custSup = cs;
                (d ? td : tc) += b;
                v.regel(r);
            };
            qint64 hoofd = q.value(4).toLongLong();
            QString custSup;
            if (soort == u"D") {
                custSup = QStringLiteral("d%1").arg(hoofd);
                hoofd = debiteur;
            } else if (soort == u"C") {
                custSup = QStringLiteral("c%1").arg(hoofd);
                hoofd = crediteur;
            }
            schrijf(hoofd, omschrijving, bedrag - btw + afboeking, debet, custSup);
            if (!afboeking.isZero()) {
                const qint64 rek = soort == u"D" ? debiteurAfb : crediteurAfb;
                if (afboeking.isNegative())
                    schrijf(rek, QStringLiteral("AFB ") + omschrijving, afboeking.abs(), debet);
                else
                    schrijf(rek, QStringLiteral("AFB ") + omschrijving, afboeking, !debet);
            }
            if (btw > Currency())
                schrijf(q.value(8).toLongLong(), QStringLiteral("BTW ") + omschrijving, btw, debet);
            if (tegenrekening != tegen && tegenrekening != 0) {
                schrijf(tegenrekening, QStringLiteral("Tegen ") + omschrijving, bedrag - btwTegen, !debet);
                if (btwTegen > Currency())
                    schrijf(q.value(12).toLongLong(), QStringLiteral("BTWt ") + omschrijving, btwTegen, !debet);
            }
        }
        sluitTransactie();
        if (!eerste)
            v.einde();
    }
};

// First pass: what the file will hold.
struct Telling : Verloop {
    qint64 regels = 0;
    Currency debet, credit;
    std::map<qint64, Currency> beweging; // per account, debit positive
    std::set<qint64> debiteuren, crediteuren;
    void journaal(int, const Dagboek &) override {}
    void transactie(int, int, const QDate &) override {}
    void regel(const XafRegel &r) override
    {
        ++regels;
        (r.debet ? debet : credit) += r.bedrag;
        beweging[r.rekening] += r.debet ? r.bedrag : -r.bedrag;
        if (r.custSup.startsWith(u'd'))
            debiteuren.insert(r.custSup.mid(1).toLongLong());
        else if (r.custSup.startsWith(u'c'))
            crediteuren.insert(r.custSup.mid(1).toLongLong());
    }
    void einde() override {}
};

class XafSchrijver : public Verloop {
public:
    explicit XafSchrijver(QXmlStreamWriter &w) : m_w(w) {}
    qint64 recordID = 0;
    bool journaalOpen = false;
    bool transactieOpen = false;

    void journaal(int dagboek, const Dagboek &d) override
    {
        sluitJournaal();
        m_w.writeStartElement(QStringLiteral("journal"));
        tekst(m_w, QStringLiteral("journalID"), QString::number(dagboek), 20);
        tekst(m_w, QStringLiteral("description"), d.naam, 50);
        tekst(m_w, QStringLiteral("type"), dagboekSoort(d.soort), 50);
        journaalOpen = true;
    }
    void transactie(int dagboek, int periode, const QDate &datum) override
    {
        if (transactieOpen)
            m_w.writeEndElement();
        m_w.writeStartElement(QStringLiteral("transaction"));
        tekst(m_w, QStringLiteral("transactionID"),
              QStringLiteral("%1 %2 %3").arg(dagboek).arg(periode).arg(datum.toString(QStringLiteral("dd-MM-yyyy"))), 20);
        tekst(m_w, QStringLiteral("period"), QString::number(periode), 5);
        m_w.writeTextElement(QStringLiteral("transactionDate"), datumTekst(datum));
        m_w.writeTextElement(QStringLiteral("sourceID"), QStringLiteral("Norvek"));
        transactieOpen = true;
    }
    void regel(const XafRegel &r) override
    {
        m_w.writeStartElement(QStringLiteral("line"));
        m_w.writeTextElement(QStringLiteral("recordID"), QString::number(++recordID));
        m_w.writeTextElement(QStringLiteral("accountID"), QString::number(r.rekening));
        if (!r.custSup.isEmpty())
            m_w.writeTextElement(QStringLiteral("custSupID"), r.custSup);
        tekst(m_w, QStringLiteral("documentID"), r.document, 15);
        m_w.writeTextElement(QStringLiteral("effectiveDate"), datumTekst(r.datum));
        tekst(m_w, QStringLiteral("description"), r.omschrijving, 50);
        m_w.writeTextElement(r.debet ? QStringLiteral("debitAmount") : QStringLiteral("creditAmount"), bedragTekst(r.bedrag));
        m_w.writeEndElement();
    }
    void einde() override { sluitJournaal(); }
    void sluitJournaal()
    {
        if (transactieOpen)
            m_w.writeEndElement();
        if (journaalOpen)
            m_w.writeEndElement();
        transactieOpen = journaalOpen = false;
    }

private:
    QXmlStreamWriter &m_w;
};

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
    if (!veld(7).isEmpty())
        adres(QStringLiteral("postalAddress"), 7);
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

void XMLAuditfileAanmaken(const ExportBereik &bereik, Voortgang *voortgang)
{
    const auto status = [voortgang](const QString &t) {
        if (voortgang)
            voortgang->status(t);
    };
    Journaalregels jr;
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

    const int open = Boekhouding()
                         .waarde(QStringLiteral("SELECT count(*) FROM Journaal WHERE Periode>=? AND Periode<=? AND "
                                                "COALESCE(KodeVerwerkt,'') NOT IN ('Z','P') AND NOT (Dagboek=? AND Periode=0)"),
                                 {jr.perVan, jr.perTm, jr.vast})
                         .toInt();
    if (open > 0)
        SchrijfLogboek(QStringLiteral("XML Auditfile: %1 niet verwerkte journaalregel(s) niet opgenomen").arg(open));

    status(QStringLiteral("Verwerken journaal"));
    const int dagboekAantal = Boekhouding()
                                  .waarde(QStringLiteral("SELECT count(DISTINCT Dagboek) FROM Journaal WHERE Periode>=? AND "
                                                         "Periode<=? AND KodeVerwerkt IN ('Z','P') AND NOT (Dagboek=? AND Periode=0)"),
                                          {jr.perVan, jr.perTm, jr.vast})
                                  .toInt();
    Telling telling;
    jr.doorloop(telling, voortgang, dagboekAantal);

    // The opening journal: every account from 1 up, whatever the tab's range.
    status(QStringLiteral("Bepalen beginbalans grootboek"));
    struct Rekening {
        QString naam;
        QString soort;
    };
    std::map<qint64, Rekening> lijst;
    std::vector<std::pair<qint64, Currency>> opening; // account, debit positive
    std::set<qint64> gezien;
    bereik.GrootboekLezen(1, 999999, [&](const GrootboekSaldi &r) {
        gezien.insert(r.Nummer);
        const auto b = telling.beweging.find(r.Nummer);
        const Currency verschil = bereik.BereikSaldo(r).roundedHalfAwayFromZero(2)
            - (b == telling.beweging.end() ? Currency() : b->second);
        if (!verschil.isZero())
            opening.emplace_back(r.Nummer, verschil);
        if ((r.Nummer >= bereik.p.GrootboekVan && r.Nummer <= bereik.p.GrootboekTm) || !verschil.isZero()
            || telling.beweging.count(r.Nummer))
            lijst[r.Nummer] = Rekening{r.Naam, r.RekeningSoort};
    });
    if (bereik.p.GrootboekVan <= 0 && bereik.p.GrootboekTm >= 0) {
        // Account 0 is no part of the opening journal but may be in the chosen list.
        bereik.GrootboekLezen(0, 0, [&](const GrootboekSaldi &r) { lijst[r.Nummer] = Rekening{r.Naam, r.RekeningSoort}; });
        gezien.insert(0);
    }
    for (const auto &[nummer, beweging] : telling.beweging) {
        if (!lijst.count(nummer))
            lijst[nummer] = Rekening{QString::number(nummer), QString()};
        if (!gezien.count(nummer) && !beweging.isZero())
            opening.emplace_back(nummer, -beweging);
    }
    std::sort(opening.begin(), opening.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Currency totaalDebet = telling.debet, totaalCredit = telling.credit;
    for (const auto &[nummer, bedrag] : opening)
        (bedrag.isNegative() ? totaalCredit : totaalDebet) += bedrag.abs();

    ExportDoelbestand uit(bereik.p.ExportBestand);
    uit.apparaat()->write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    QXmlStreamWriter w(uit.apparaat());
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
    w.writeTextElement(QStringLiteral("numberEntries"), QString::number(telling.regels + qint64(opening.size())));
    w.writeTextElement(QStringLiteral("totalDebit"), bedragTekst(totaalDebet));
    w.writeTextElement(QStringLiteral("totalCredit"), bedragTekst(totaalCredit));
    XafSchrijver schrijver(w);
    jr.doorloop(schrijver, voortgang, dagboekAantal);
    if (!opening.empty()) {
        const QDate begin = bereik.BereikBegindatum();
        w.writeStartElement(QStringLiteral("journal"));
        w.writeTextElement(QStringLiteral("journalID"), QStringLiteral("299"));
        w.writeTextElement(QStringLiteral("description"), QStringLiteral("Beginbalans samengesteld"));
        w.writeTextElement(QStringLiteral("type"), QStringLiteral("Beginbalans"));
        w.writeStartElement(QStringLiteral("transaction"));
        w.writeTextElement(QStringLiteral("transactionID"),
                           QStringLiteral("299 %1 %2").arg(bereik.PeriodeVan).arg(begin.toString(QStringLiteral("dd-MM-yyyy"))));
        w.writeTextElement(QStringLiteral("period"), QString::number(bereik.PeriodeVan));
        w.writeTextElement(QStringLiteral("transactionDate"), datumTekst(begin));
        w.writeTextElement(QStringLiteral("sourceID"), QStringLiteral("Norvek"));
        XafRegel r;
        r.document = QStringLiteral("0");
        r.datum = begin;
        r.omschrijving = QStringLiteral("Beginbalans samengesteld");
        for (const auto &[nummer, bedrag] : opening) {
            r.rekening = nummer;
            r.bedrag = bedrag.abs();
            r.debet = !bedrag.isNegative();
            schrijver.regel(r);
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement(); // transactions
    w.writeEndElement(); // auditfile
    w.writeEndDocument();
    if (w.hasError())
        throw EInOutError(QStringLiteral("Schrijven naar %1 is mislukt").arg(bereik.p.ExportBestand));
    status(QStringLiteral("Aanmaken bestand"));
    uit.voltooi();
}

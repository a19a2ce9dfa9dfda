/*
 * Shared fixture for the SEPA tests. Constructing SepaOpzet creates the mandate data, writes the
 * firm details, batch counters, creditor identifier and the twelve periods into Controlebestand,
 * and adds ledger accounts and day books; the destructor clears the mandate data again. The member
 * helpers insert creditors, debtors, invoices and mandates into the TestBoekhouding database with
 * defaults, so a test names only the columns it checks. XmllintFouten and LeesSepaBestand inspect
 * a written file from outside: the first returns xmllint's errors against a schema, and the second
 * fills a SepaInhoud with the values a test compares.
 */
#pragma once
// A small bookkeeping for the SEPA tests: the firm "Bakkerij De Korenschoof" with a
// valid creditor identifier, bank day book 2 (Rabobank, bank code 2) and day book 3
// (ABN AMRO, bank code 3), and helpers for relations, invoices and mandates. Also
// the outside checks of a written SEPA file: xmllint against the stored ISO 20022
// schema, and a reading of the file's figures back.

#include "banking/DataDebiteurenMandaten.h"
#include "common/HoofdSchermStatus.h"
#include "support/TestBoekhouding.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

// The TestBoekhouding member is built before the constructor body runs, so the database exists by
// the time its tables are filled.
struct SepaOpzet {
    TestBoekhouding fx;

    // Returned from one place, so the value bound into Controlebestand and the value a test
    // compares against are the same string.
    static QString IncassantID() { return QStringLiteral("NL79ZZZ999999990000"); }

    SepaOpzet()
    {
        // Runs before anything else, and in particular before mandaat inserts into
        // DebiteurenMandaten. The destructor's DataDebiteurenMandatenOpruimen undoes it.
        DataDebiteurenMandatenAanmaken();
        // Only IncassantID is bound as a parameter; every other field is a literal. The loop after
        // this statement fills the twelve BegindatumNN and EinddatumNN columns, with the month
        // zero-padded to two digits. For m = 2 that gives Begindatum02 and Einddatum02 as the
        // first and last day of February: addMonths(1).addDays(-1) lands on day 29 in this leap
        // year.
        fx.db().voerUit(QStringLiteral(
            "UPDATE Controlebestand SET Licentienaam = 'Bakkerij De Korenschoof', Licentieadres = 'Dorpsstraat 12', "
            "Licentiepostcode = '8471 AB', Licentieplaats = 'Wolvega', Administratienummer = 1204, ClieopNAW = 1, "
            "ClieopBatchnummerBetalingen = 12, ClieopBatchnummerIncasso = 40, IncassantID = ?, ClieopDirectory = '', "
            "ClieOpAfboekenVerschillen = 0, AfboekingsbedragDebiteuren = 10000, AfboekingsbedragCrediteuren = 10000, "
            "GrootboekDebiteur = 1300, GrootboekCrediteur = 1600, Maximumperiode = 12"),
                        {IncassantID()});
        // The year 2024 in twelve months.
        for (int m = 1; m <= 12; ++m)
            fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Begindatum%1 = ?, Einddatum%1 = ?").arg(m, 2, 10, QChar(u'0')),
                            {QDate(2024, m, 1).toString(Qt::ISODate), QDate(2024, m, 1).addMonths(1).addDays(-1).toString(Qt::ISODate)});
        // Accounts 1300 and 1600 are the GrootboekDebiteur and GrootboekCrediteur set above, and
        // 1100 is the counter account of both bank day books.
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1100}, {"Naam", "Bank"}, {"RekeningSoort", "B"}});
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1300}, {"Naam", "Debiteuren"}, {"RekeningSoort", "B"}});
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", 1600}, {"Naam", "Crediteuren"}, {"RekeningSoort", "B"}});
        fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 1}, {"Naam", "Kas"}, {"Soort", 1}});
        // Day book 2 has a BIC and day book 3 has an empty one, so tests can cover both a filled
        // and an empty bank BIC.
        fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 2}, {"Naam", "Rabobank"}, {"Soort", 2}, {"GrootboekTegen", 1100},
                                                 {"IBAN", "NL39RABO0300065264"}, {"BIC", "RABONL2U"}, {"KodeBank", 2}});
        fx.voegToe(QStringLiteral("Dagboeken"), {{"Nummer", 3}, {"Naam", "ABN AMRO"}, {"Soort", 2}, {"GrootboekTegen", 1100},
                                                 {"IBAN", "NL91ABNA0417164300"}, {"BIC", ""}, {"KodeBank", 3}});
    }
    ~SepaOpzet() { DataDebiteurenMandatenOpruimen(); }

    // By default a creditor has no BIC, a payment term of 0 and no automatic collection, and its
    // place is always "Grou".
    void crediteur(qint64 nummer, const QString &naam, const QString &iban, const QString &bic = {}, qint64 termijn = 0,
                   bool automatisch = false)
    {
        fx.voegToe(QStringLiteral("Crediteuren"), {{"Nummer", nummer}, {"Naam", naam}, {"Plaats", "Grou"}, {"IBAN", iban},
                                                   {"BIC", bic}, {"Betaaltermijn", termijn}, {"AutomatischeIncasso", automatisch}});
    }
    // By default a debtor has no BIC and payment code 5, and its place is always "Wolvega".
    void debiteur(qint64 nummer, const QString &naam, const QString &iban, const QString &bic = {}, int betaalkode = 5)
    {
        fx.voegToe(QStringLiteral("Debiteuren"), {{"Nummer", nummer}, {"Naam", naam}, {"Plaats", "Wolvega"}, {"IBAN", iban},
                                                  {"BIC", bic}, {"Betaalkode", betaalkode}});
    }
    // One helper serves both sides: debiteur chooses the table and the relation column. The
    // invoice starts unpaid, with Saldo equal to Bedrag and Betaald zero. Currency values go in
    // through QVariant::fromValue, and Periode is always 1 whatever the date.
    void factuur(bool debiteur, qint64 relatie, qint64 factuur, Currency saldo, const QString &omschrijving = {},
                 const QDate &datum = QDate(2024, 2, 1), bool geblokkeerd = false)
    {
        fx.voegToe(debiteur ? QStringLiteral("DebiteurenFacturen") : QStringLiteral("CrediteurenFacturen"),
                   {{debiteur ? "Debiteurennummer" : "Crediteurennummer", relatie}, {"Factuur", factuur},
                    {"Factuurdatum", datum}, {"Bedrag", QVariant::fromValue(saldo)}, {"Betaald", QVariant::fromValue(Currency())},
                    {"Saldo", QVariant::fromValue(saldo)}, {"Omschrijving", omschrijving}, {"Geblokkeerd", geblokkeerd},
                    {"Periode", 1}});
    }
    // Every mandate gets the same IBAN as day book 3 and an empty BIC. Status and Soort default to
    // 0, and DatumFirst and DatumLaatsteRecurrent default to a null QDate.
    void mandaat(qint64 debiteur, int volgnummer, const QString &id, int status = 0, int soort = 0,
                 const QDate &getekend = QDate(2020, 1, 15), bool actief = true, const QDate &eerste = {},
                 const QDate &recurrent = {})
    {
        fx.voegToe(QStringLiteral("DebiteurenMandaten"),
                   {{"Debiteurennummer", debiteur}, {"Volgnummer", volgnummer}, {"MandaatID", id}, {"IBAN", "NL91ABNA0417164300"},
                    {"BIC", ""}, {"Soort", soort}, {"Status", status}, {"DatumHandtekening", getekend}, {"Actief", actief},
                    {"DatumFirst", eerste}, {"DatumLaatsteRecurrent", recurrent}});
    }
    // Forwards to fx.waarde, so a test can read single values through the fixture.
    QVariant waarde(const QString &sql, std::initializer_list<QVariant> parameters = {})
    {
        return fx.waarde(sql, parameters);
    }
};

// xmllint's verdict on a file against a schema of tests/sepa/schemas: empty when valid.
inline QString XmllintFouten(const QString &bestand, const QString &schema)
{
    // With --noout xmllint prints only its diagnostics, and they go to stderr. If the program
    // cannot be started, or does not finish within 60 seconds, waitForFinished returns false and
    // the fixed text "xmllint liep niet" comes back.
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"), TestBoekhouding::bronmap() + QStringLiteral("tests/sepa/schemas/") + schema,
             bestand});
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint liep niet");
    const QString uit = QString::fromUtf8(p.readAllStandardError());
    // A crash or a nonzero exit code returns stderr. If stderr is empty, it returns the code
    // instead, for example "xmllint: code 3", so the result is never empty on failure.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return uit.isEmpty() ? QStringLiteral("xmllint: code %1").arg(p.exitCode()) : uit;
    // xmllint says "<file> validates" when it is content.
    return uit.trimmed().endsWith(QStringLiteral("validates")) ? QString() : uit;
}

// What a SEPA file says, read back with a plain XML reader.
struct SepaTransactie {
    // Every field keeps the text exactly as it stands in the file, unparsed; Bedrag holds the text
    // of InstdAmt.
    QString EndToEndId;
    QString InstrId;
    QString Bedrag;
    QString Naam;
    QString IBAN;
    QString BIC;        // the agent's BIC, "NOTPROVIDED" for Othr/Id, empty when FinInstnId is empty
    QString MndtId;
    QString DtOfSgntr;
    QString Ustrd;
};
struct SepaBlokInhoud {
    QString PmtInfId;
    QString Datum;      // ReqdExctnDt or ReqdColltnDt
    QString SeqTp;
    QString BtchBookg;
    QList<SepaTransactie> Transacties;
};
struct SepaInhoud {
    QString MsgId;
    QString NbOfTxs;
    QString CtrlSum;
    QString InitgPty;
    // Holds the namespace URI of the Document element.
    QString Namespace;
    // Counts every BtchBookg element in the file, while each block's BtchBookg field holds that
    // block's own text.
    int AantalBtchBookg = 0;
    QList<SepaBlokInhoud> Blokken;

    // Flattens the ids of all blocks in document order.
    QStringList endToEndIds() const
    {
        QStringList ids;
        for (const SepaBlokInhoud &b : Blokken)
            for (const SepaTransactie &t : b.Transacties)
                ids << t.EndToEndId;
        return ids;
    }
};

// An unreadable file gives an empty SepaInhoud. pad is a stack of open element names: a start
// element pushes its name and opens a new block record at PmtInf or a new transaction record at
// CdtTrfTxInf or DrctDbtTxInf. An end element pops it. Each text is stored by its leaf name, and
// sometimes its parent, into the header, the last block or that block's last transaction.
inline SepaInhoud LeesSepaBestand(const QString &bestand)
{
    SepaInhoud inhoud;
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        return inhoud;
    QXmlStreamReader r(&f);
    QStringList pad;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString naam = r.name().toString();
            pad << naam;
            if (naam == u"Document")
                inhoud.Namespace = r.namespaceUri().toString();
            else if (naam == u"PmtInf")
                inhoud.Blokken << SepaBlokInhoud();
            else if (naam == u"CdtTrfTxInf" || naam == u"DrctDbtTxInf")
                inhoud.Blokken.last().Transacties << SepaTransactie();
            else if (naam == u"BtchBookg")
                ++inhoud.AantalBtchBookg;
            continue;
        }
        if (r.isEndElement()) {
            pad.removeLast();
            continue;
        }
        // Whitespace between elements is skipped, so only real text values get stored.
        if (!r.isCharacters() || r.isWhitespace())
            continue;
        const QString tekst = r.text().toString();
        // QStringList::value gives an empty string for an index below 0, so text directly under
        // the root gets an empty ouder instead of failing.
        const QString blad = pad.value(pad.size() - 1);
        const QString ouder = pad.value(pad.size() - 2);
        // Any text inside GrpHdr counts as header text, so an Nm at any depth there goes into
        // InitgPty, and a later Nm overwrites an earlier one.
        if (pad.contains(QStringLiteral("GrpHdr"))) {
            if (blad == u"MsgId")
                inhoud.MsgId = tekst;
            else if (blad == u"NbOfTxs")
                inhoud.NbOfTxs = tekst;
            else if (blad == u"CtrlSum")
                inhoud.CtrlSum = tekst;
            else if (blad == u"Nm")
                inhoud.InitgPty = tekst;
            continue;
        }
        // Text outside GrpHdr that comes before the first PmtInf is dropped.
        if (inhoud.Blokken.isEmpty())
            continue;
        SepaBlokInhoud &b = inhoud.Blokken.last();
        // The whole path is searched, so elements nested deeper inside a transaction, such as
        // InstdAmt inside Amt, are still matched by their leaf name.
        const bool inTx = pad.contains(QStringLiteral("CdtTrfTxInf")) || pad.contains(QStringLiteral("DrctDbtTxInf"));
        if (!inTx) {
            if (blad == u"PmtInfId")
                b.PmtInfId = tekst;
            else if (blad == u"ReqdExctnDt" || blad == u"ReqdColltnDt")
                b.Datum = tekst;
            else if (blad == u"SeqTp")
                b.SeqTp = tekst;
            else if (blad == u"BtchBookg")
                b.BtchBookg = tekst;
            continue;
        }
        SepaTransactie &t = b.Transacties.last();
        if (blad == u"EndToEndId")
            t.EndToEndId = tekst;
        else if (blad == u"InstrId")
            t.InstrId = tekst;
        else if (blad == u"InstdAmt")
            t.Bedrag = tekst;
        else if (blad == u"Nm" && (ouder == u"Cdtr" || ouder == u"Dbtr"))
            t.Naam = tekst;
        else if (blad == u"IBAN")
            t.IBAN = tekst;
        else if (blad == u"BIC" || (blad == u"Id" && ouder == u"Othr"))
            t.BIC = tekst;
        else if (blad == u"MndtId")
            t.MndtId = tekst;
        else if (blad == u"DtOfSgntr")
            t.DtOfSgntr = tekst;
        else if (blad == u"Ustrd")
            t.Ustrd = tekst;
    }
    return inhoud;
}

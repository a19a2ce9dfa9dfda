/*
 * Checks the rows of a SEPA batch, groups them into numbered payment blocks and writes them as an
 * ISO 20022 credit-transfer (pain.001) or direct-debit (pain.008) XML file. SepaBestandIndelen
 * runs first: it keys the row positions by date, mandate status and mandate kind, drops rows with
 * a reason, numbers the remaining blocks and sums their count and total. The two writers take that
 * division as given, write only the rows it kept and rebuild the same EndToEndId from the same
 * block numbers. begin opens the Document and initiation element, the writers add one PmtInf per
 * block, and einde closes both and turns a writer error into an exception. A bad own IBAN or
 * incassant ID throws before anything is written.
 */
#include "banking/SepaBestanden.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/StandXML.h"
#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QFileDevice>
#include <QIODevice>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <tuple>

namespace {

// begin binds this namespace to the xsi prefix on the root.
const QString NsXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// regelFout accepts an amount only above zero and at most this value.
const Currency MaximumBedrag = Currency::fromCents(9999999999);

// Removes every whitespace character and upper-cases the rest, so " ab cd\t12" becomes "ABCD12".
// SepaIBAN and both BIC checks normalize through it.
QString zonderBlanco(const QString &tekst)
{
    QString uit;
    for (QChar c : tekst) {
        if (!c.isSpace())
            uit += c;
    }
    return uit.toUpper();
}

QString datumTekst(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The filtered text without blanks at its ends; what the file holds of a name.
QString schoneTekst(const QString &tekst)
{
    return TrimSpaties(XMLTekstFilter(tekst));
}

// Any kind other than "I" counts as a transfer, so the other party is then called crediteur.
QString relatieWoord(const QString &soort)
{
    return soort == u"I" ? QStringLiteral("debiteur") : QStringLiteral("crediteur");
}

// Empty when SepaKenmerkFout finds nothing; otherwise, for example, "Mandaat-ID '' niet correct
// (is leeg)".
QString kenmerkFout(const QString &soort, const QString &kenmerk)
{
    const QString fout = SepaKenmerkFout(kenmerk);
    return fout.isEmpty() ? fout : QStringLiteral("%1 '%2' niet correct (%3)").arg(soort, kenmerk, fout);
}

// Why a row cannot go into the file as part of the given block; empty when it can.
QString regelFout(const SepaBestandKop &kop, const SepaBestandRegel &r, int blok)
{
    // The checks run in a fixed order, and the first one that fails gives the only message
    // returned for the row.
    const bool incasso = kop.Soort == u"I";
    if (!r.RelatieAanwezig)
        return (incasso ? QStringLiteral("Debiteur ") : QStringLiteral("Crediteur ")) + QString::number(r.Nummer)
            + QStringLiteral(" niet aanwezig");
    // Mandate data is checked only for direct debits, because only pain.008 writes MndtId and
    // DtOfSgntr.
    if (incasso && (!r.MandaatAanwezig || !r.DatumHandtekening.isValid() || r.MandaatID.isEmpty()))
        return QStringLiteral("Mandaat debiteur ") + QString::number(r.Nummer) + QStringLiteral(" niet correct!");
    if (incasso) {
        if (QString f = kenmerkFout(QStringLiteral("Mandaat-ID"), r.MandaatID); !f.isEmpty())
            return f;
    }
    if (schoneTekst(r.RelatieNaam).isEmpty())
        return QStringLiteral("Naam ") + relatieWoord(kop.Soort) + QStringLiteral(" bevat geen tekens voor het SEPA-bestand");
    if (SepaIBAN(r.IBAN).isEmpty())
        return QStringLiteral("IBAN niet correct");
    // An empty BIC passes here; agent then writes an empty FinInstnId, or NOTPROVIDED for bank
    // code 3.
    if (!SepaBICPast(r.BIC))
        return QStringLiteral("BIC niet correct");
    if (r.Bedrag <= Currency() || r.Bedrag > MaximumBedrag)
        return QStringLiteral("Bedrag niet correct");
    // Built with the number the block will get, as the writers do, so the length check sees the
    // final text: nummer 1001, factuur 55, batch 7, blok 2 gives "1001-55-7-2".
    const QString endToEnd = SepaEndToEndId(r.Nummer, r.Factuur, kop.Batchnummer, blok);
    if (QString f = kenmerkFout(QStringLiteral("EndToEndId"), endToEnd); !f.isEmpty())
        return f;
    // InstrId is checked only for direct debits, because only the pain.008 writer writes it.
    if (incasso)
        return kenmerkFout(QStringLiteral("InstrId"), SepaInstrId(r.MandaatID, r.Factuur, endToEnd));
    return {};
}

// Prefix for a skipped row, such as "Regel 3, debiteur 1001, factuur 55: ", with the reason
// appended by the caller.
QString regelAanduiding(const SepaBestandKop &kop, const SepaBestandRegel &r)
{
    return QStringLiteral("Regel %1, %2 %3, factuur %4: ")
        .arg(r.Volgnummer)
        .arg(relatieWoord(kop.Soort))
        .arg(r.Nummer)
        .arg(r.Factuur);
}

// A bank: its BIC; without one "NOTPROVIDED" for bank code 3, else an empty FinInstnId.
void agent(QXmlStreamWriter &w, const QString &element, const QString &bic, int kodeBank)
{
    XMLKindBlok a(w, element);
    XMLKindBlok f(w, QStringLiteral("FinInstnId"));
    // SepaBIC gives empty text for a blank BIC and for one that fails the pattern, so both fall
    // through to the other branches.
    const QString b = SepaBIC(bic);
    if (!b.isEmpty()) {
        XMLKindMetTekst(w, QStringLiteral("BIC"), b);
    } else if (kodeBank == 3) {
        XMLKindBlok o(w, QStringLiteral("Othr"));
        XMLKindMetTekst(w, QStringLiteral("Id"), QStringLiteral("NOTPROVIDED"));
    }
}

void rekening(QXmlStreamWriter &w, const QString &element, const QString &iban)
{
    XMLKindBlok a(w, element);
    XMLKindBlok id(w, QStringLiteral("Id"));
    XMLKindMetTekst(w, QStringLiteral("IBAN"), SepaIBAN(iban));
}

void naam(QXmlStreamWriter &w, const QString &element, const QString &tekst)
{
    XMLKindBlok p(w, element);
    // An empty name is left out: the schema allows no empty Nm.
    const QString n = schoneTekst(tekst);
    // A name is cut at 70 characters after filtering and trimming.
    if (!n.isEmpty())
        XMLKindMetTekst(w, QStringLiteral("Nm"), n.left(70));
}

void omschrijving(QXmlStreamWriter &w, const QString &tekst)
{
    const QString o = schoneTekst(tekst);
    // An empty description leaves out the whole RmtInf element; longer text is cut at 140
    // characters.
    if (o.isEmpty())
        return;
    XMLKindBlok r(w, QStringLiteral("RmtInf"));
    XMLKindMetTekst(w, QStringLiteral("Ustrd"), o.left(140));
}

void bedrag(QXmlStreamWriter &w, const QString &element, Currency b)
{
    // Every amount is written with currency EUR.
    XMLKindMetAttribuut(w, element, SepaBedragTekst(b), {QStringLiteral("Ccy"), QStringLiteral("EUR")});
}

// The document, its initiation element and the group header; the caller writes the blocks.
void begin(QXmlStreamWriter &w, const QString &ns, const QString &initiatie, const SepaBestandKop &kop,
           const SepaBestandIndeling &indeling)
{
    // Document and the initiation element stay open for the writer's blocks and for einde. NbOfTxs
    // and CtrlSum come from the division, so they count only the rows it accepted.
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeDefaultNamespace(ns);
    w.writeNamespace(NsXsi, QStringLiteral("xsi"));
    w.writeStartElement(ns, QStringLiteral("Document"));
    w.writeStartElement(ns, initiatie);
    XMLKindBlok grp(w, QStringLiteral("GrpHdr"));
    XMLKindMetTekst(w, QStringLiteral("MsgId"), QString::number(kop.Batchnummer));
    XMLKindMetTekst(w, QStringLiteral("CreDtTm"), kop.Aanmaakmoment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    XMLKindMetTekst(w, QStringLiteral("NbOfTxs"), QString::number(indeling.Aantal));
    XMLKindMetTekst(w, QStringLiteral("CtrlSum"), SepaBedragTekst(indeling.ControleTotaal));
    naam(w, QStringLiteral("InitgPty"), kop.EigenNaam);
}

void einde(QXmlStreamWriter &w, QIODevice &uit)
{
    // These two ends close the initiation element and Document that begin opened.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (!w.hasError())
        return;
    // For a file, the error is translated with the file name and logged before the exception. Any
    // other device gets a general message.
    if (const auto *f = qobject_cast<const QFileDevice *>(&uit)) {
        const Foutvertaling fout = VertaalBestandsfout(*f, Onderwerp::bestand(f->fileName()), Handeling::Schrijven);
        SchrijfLogboek(fout.logtekst());
        throw EInOutError(fout.tekst);
    }
    throw EInOutError(QStringLiteral("Schrijven SEPA-bestand mislukt"));
}

// The writer calls this before begin, so an invalid ID throws before any output.
QString incassantID(const SepaBestandKop &kop)
{
    const QString fout = kenmerkFout(QStringLiteral("Incassant-ID"), kop.IncassantID);
    if (!fout.isEmpty())
        throw Exception(fout);
    return kop.IncassantID;
}

QString eigenIBAN(const SepaBestandKop &kop)
{
    // Called before the writer exists, so an unusable own IBAN stops the run with nothing written.
    const QString iban = SepaIBAN(kop.EigenIBAN);
    if (iban.isEmpty())
        throw Exception(QStringLiteral("IBAN van het dagboek past niet in het SEPA-bestand"));
    return iban;
}

// The own party of a payment block: the payer of a transfer ("Dbtr"), the collector
// of a direct debit ("Cdtr"), with its account and bank; the charges are shared.
void eigenPartij(QXmlStreamWriter &w, const QString &rol, const SepaBestandKop &kop, const QString &iban)
{
    // In PmtInf the own party goes name, account, bank. anderePartij writes the bank first, as
    // each transaction needs.
    naam(w, rol, kop.EigenNaam);
    rekening(w, rol + QStringLiteral("Acct"), iban);
    agent(w, rol + QStringLiteral("Agt"), kop.EigenBIC, 0); // the own bank never "NOTPROVIDED"
    // Every block is written with charge bearer SLEV.
    XMLKindMetTekst(w, QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
}

// The other party of a transaction, with its bank, and the line's description.
void anderePartij(QXmlStreamWriter &w, const QString &rol, const SepaBestandRegel &r, int kodeBank)
{
    // Per transaction the bank comes before the name and account. The description follows as the
    // transaction's last element.
    agent(w, rol + QStringLiteral("Agt"), r.BIC, kodeBank);
    naam(w, rol, r.RelatieNaam);
    rekening(w, rol + QStringLiteral("Acct"), r.IBAN);
    omschrijving(w, r.Omschrijving);
}

} // namespace

QString SepaIBAN(const QString &iban)
{
    // Two letters, two digits and 1 to 30 letters or digits, tested after whitespace is removed
    // and letters are upper-cased.
    static const QRegularExpression patroon(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}$"));
    const QString i = zonderBlanco(iban);
    return patroon.match(i).hasMatch() ? i : QString();
}

QString SepaBIC(const QString &bic)
{
    const QString b = zonderBlanco(bic);
    return SepaBICPast(b) ? b : QString();
}

bool SepaBICPast(const QString &bic)
{
    // 8 or 11 characters: six letters, then a letter or a digit from 2 to 9, then any letter
    // except O or a digit, and optionally three more letters or digits.
    static const QRegularExpression patroon(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
    const QString b = zonderBlanco(bic);
    // An empty BIC counts as fitting, so an absent BIC does not reject a row.
    return b.isEmpty() || patroon.match(b).hasMatch();
}

QString SepaKenmerkFout(const QString &kenmerk)
{
    // An empty kenmerk fails with this reason alone, before front() and back() are read.
    if (kenmerk.isEmpty())
        return QStringLiteral("is leeg");
    // Every row passes here three times: what fits is told without building a text.
    const auto rand = [](QChar c) { return c == u'/' || c == u' '; };
    if (kenmerk.size() <= 35 && !rand(kenmerk.front()) && !rand(kenmerk.back())) {
        QChar vorige;
        bool past = true;
        for (QChar c : kenmerk) {
            // A character that XMLTekenBlijft rejects, or a / right after another /, sends the
            // kenmerk to the slow path.
            if (!XMLTekenBlijft(c) || (c == u'/' && vorige == u'/')) {
                past = false;
                break;
            }
            vorige = c;
        }
        if (past)
            return {};
    }
    // The slow path collects every fault, not only the first. For a 40-character kenmerk that
    // starts with / it reports both the length and "begint met /".
    QStringList fouten;
    if (kenmerk.size() > 35)
        fouten << QStringLiteral("is langer dan 35 tekens");
    QStringList vreemd;
    for (QChar c : kenmerk) {
        // Each rejected character is listed once, in order of first appearance.
        if (!XMLTekenBlijft(c) && !vreemd.contains(QString(c)))
            vreemd << QString(c);
    }
    if (!vreemd.isEmpty())
        fouten << QStringLiteral("bevat tekens die niet in een SEPA-bestand mogen: ") + vreemd.join(u' ');
    const auto randFout = [&fouten](QChar c, const QString &plaats) {
        if (c == u'/')
            fouten << plaats + QStringLiteral(" met /");
        else if (c == u' ')
            fouten << plaats + QStringLiteral(" met een spatie");
    };
    randFout(kenmerk.front(), QStringLiteral("begint"));
    randFout(kenmerk.back(), QStringLiteral("eindigt"));
    if (kenmerk.contains(QStringLiteral("//")))
        fouten << QStringLiteral("bevat //");
    return fouten.join(QStringLiteral(", "));
}

QString SeqTp(int mandaatStatus, int mandaatSoort)
{
    // Mandate kind 1 always gives OOFF. Otherwise status 1 gives RCUR, 2 gives FNAL, and any other
    // value gives FRST.
    if (mandaatSoort == 1)
        return QStringLiteral("OOFF");
    switch (mandaatStatus) {
    case 1:
        return QStringLiteral("RCUR");
    case 2:
        return QStringLiteral("FNAL");
    default:
        return QStringLiteral("FRST");
    }
}

QString SepaBedragTekst(Currency bedrag)
{
    // CtrlSum and every InstdAmt use this text, so the header total and the amounts share one
    // format.
    return TrimSpaties(BedragNaarTekst(12, 2, bedrag));
}

QString SepaEndToEndId(qint64 nummer, qint64 factuur, int batchnummer, int blok)
{
    return QStringLiteral("%1-%2-%3-%4").arg(nummer).arg(factuur).arg(batchnummer).arg(blok);
}

QString SepaInstrId(const QString &mandaatID, qint64 factuur, const QString &endToEndId)
{
    // For example "M12-55"; when mandate ID and invoice together exceed 35 characters, the
    // EndToEndId is used instead.
    const QString id = mandaatID + u'-' + QString::number(factuur);
    return id.size() <= 35 ? id : endToEndId;
}

SepaBestandIndeling SepaBestandIndelen(const SepaBestandKop &kop, const QList<SepaBestandRegel> &regels)
{
    SepaBestandIndeling indeling;
    // Date (an invalid date first), state, kind: the order of the blocks.
    using Sleutel = std::tuple<qint64, int, int>;
    QMap<Sleutel, QList<int>> groepen;
    for (int i = 0; i < regels.size(); ++i) {
        const SepaBestandRegel &r = regels[i];
        // A row without a date gets key 0, which puts its group ahead of the dated ones.
        const qint64 dag = r.AfwijkendeDatum.isValid() ? r.AfwijkendeDatum.toJulianDay() : 0;
        // Groups hold positions in regels, so the writers must get the same list in the same
        // order.
        groepen[Sleutel(dag, r.MandaatStatus, r.MandaatSoort)] << i;
    }
    bool zonderDatum = false;
    int bloknummer = 0;
    for (auto it = groepen.cbegin(); it != groepen.cend(); ++it) {
        const SepaBestandRegel &eerste = regels[it.value().first()];
        // All rows in a group share its key, so the first row's date stands for the whole group.
        if (!eerste.AfwijkendeDatum.isValid()) {
            zonderDatum = true;
            for (int i : it.value())
                indeling.Overgeslagen << regelAanduiding(kop, regels[i]) + QStringLiteral("geen verwerkingsdatum");
            continue;
        }
        SepaBlok blok;
        blok.Datum = eerste.AfwijkendeDatum;
        blok.MandaatStatus = eerste.MandaatStatus;
        blok.MandaatSoort = eerste.MandaatSoort;
        for (int i : it.value()) {
            // Blocks are numbered as written: this one becomes the next number.
            const QString fout = regelFout(kop, regels[i], bloknummer + 1);
            if (!fout.isEmpty()) {
                indeling.Overgeslagen << regelAanduiding(kop, regels[i]) + fout;
                continue;
            }
            blok.Regels << i;
            ++indeling.Aantal;
            indeling.ControleTotaal += regels[i].Bedrag;
        }
        // A block whose rows were all rejected gets no number, so the numbers stay consecutive.
        if (blok.Regels.isEmpty())
            continue;
        // If the first dated group is fully rejected, the next one becomes block 1; its rows were
        // checked with 1 as well, so the EndToEndIds match.
        blok.Nummer = ++bloknummer;
        indeling.Blokken << blok;
    }
    if (zonderDatum)
        indeling.Overgeslagen.prepend(QStringLiteral("Er zijn regels zonder verwerkingsdatum ?!"));
    return indeling;
}

void BetalingsbestandSchrijven(QIODevice &uit, const SepaBestandKop &kop, const QList<SepaBestandRegel> &regels,
                               const SepaBestandIndeling &indeling)
{
    const QString ns = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.03");
    // Fails before the writer touches the device.
    const QString iban = eigenIBAN(kop);
    QXmlStreamWriter w(&uit);
    begin(w, ns, QStringLiteral("CstmrCdtTrfInitn"), kop, indeling);
    for (const SepaBlok &blok : indeling.Blokken) {
        XMLKindBlok pmtInf(w, QStringLiteral("PmtInf"));
        // For example, batch 7 and block 2 give "7-2".
        XMLKindMetTekst(w, QStringLiteral("PmtInfId"), QStringLiteral("%1-%2").arg(kop.Batchnummer).arg(blok.Nummer));
        XMLKindMetTekst(w, QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
        // ClieopNAW 2 gives "false"; any other value gives "true".
        XMLKindMetTekst(w, QStringLiteral("BtchBookg"), kop.ClieopNAW == 2 ? QStringLiteral("false") : QStringLiteral("true"));
        {
            XMLKindBlok tp(w, QStringLiteral("PmtTpInf"));
            XMLKindBlok svc(w, QStringLiteral("SvcLvl"));
            XMLKindMetTekst(w, QStringLiteral("Cd"), QStringLiteral("SEPA"));
        }
        XMLKindMetTekst(w, QStringLiteral("ReqdExctnDt"), datumTekst(blok.Datum));
        eigenPartij(w, QStringLiteral("Dbtr"), kop, iban);
        for (int i : blok.Regels) {
            const SepaBestandRegel &r = regels[i];
            XMLKindBlok tx(w, QStringLiteral("CdtTrfTxInf"));
            {
                XMLKindBlok pmtId(w, QStringLiteral("PmtId"));
                // The same text regelFout checked for this row and block number.
                XMLKindMetTekst(w, QStringLiteral("EndToEndId"), SepaEndToEndId(r.Nummer, r.Factuur, kop.Batchnummer, blok.Nummer));
            }
            {
                XMLKindBlok amt(w, QStringLiteral("Amt"));
                bedrag(w, QStringLiteral("InstdAmt"), r.Bedrag);
            }
            anderePartij(w, QStringLiteral("Cdtr"), r, kop.KodeBank);
        }
    }
    einde(w, uit);
}

void IncassobestandSchrijven(QIODevice &uit, const SepaBestandKop &kop, const QList<SepaBestandRegel> &regels,
                             const SepaBestandIndeling &indeling)
{
    const QString ns = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.02");
    const QString iban = eigenIBAN(kop);
    // Both the IBAN and the incassant ID are checked before writing starts, so either fault leaves
    // the device untouched.
    const QString incassant = incassantID(kop);
    QXmlStreamWriter w(&uit);
    begin(w, ns, QStringLiteral("CstmrDrctDbtInitn"), kop, indeling);
    for (const SepaBlok &blok : indeling.Blokken) {
        XMLKindBlok pmtInf(w, QStringLiteral("PmtInf"));
        XMLKindMetTekst(w, QStringLiteral("PmtInfId"), QStringLiteral("%1-%2").arg(kop.Batchnummer).arg(blok.Nummer));
        XMLKindMetTekst(w, QStringLiteral("PmtMtd"), QStringLiteral("DD"));
        {
            XMLKindBlok tp(w, QStringLiteral("PmtTpInf"));
            {
                XMLKindBlok svc(w, QStringLiteral("SvcLvl"));
                XMLKindMetTekst(w, QStringLiteral("Cd"), QStringLiteral("SEPA"));
            }
            {
                XMLKindBlok lcl(w, QStringLiteral("LclInstrm"));
                XMLKindMetTekst(w, QStringLiteral("Cd"), QStringLiteral("CORE"));
            }
            // All rows of a block share the mandate status and kind it was grouped by, so one
            // SeqTp per block fits every row.
            XMLKindMetTekst(w, QStringLiteral("SeqTp"), SeqTp(blok.MandaatStatus, blok.MandaatSoort));
        }
        XMLKindMetTekst(w, QStringLiteral("ReqdColltnDt"), datumTekst(blok.Datum));
        eigenPartij(w, QStringLiteral("Cdtr"), kop, iban);
        {
            // The incassant ID is written as a private ID with scheme name "SEPA".
            XMLKindBlok schme(w, QStringLiteral("CdtrSchmeId"));
            XMLKindBlok id(w, QStringLiteral("Id"));
            XMLKindBlok prvt(w, QStringLiteral("PrvtId"));
            XMLKindBlok othr(w, QStringLiteral("Othr"));
            XMLKindMetTekst(w, QStringLiteral("Id"), incassant);
            XMLKindBlok nm(w, QStringLiteral("SchmeNm"));
            XMLKindMetTekst(w, QStringLiteral("Prtry"), QStringLiteral("SEPA"));
        }
        for (int i : blok.Regels) {
            const SepaBestandRegel &r = regels[i];
            const QString endToEnd = SepaEndToEndId(r.Nummer, r.Factuur, kop.Batchnummer, blok.Nummer);
            XMLKindBlok tx(w, QStringLiteral("DrctDbtTxInf"));
            {
                XMLKindBlok pmtId(w, QStringLiteral("PmtId"));
                // InstrId is derived from the same EndToEndId written next, so a long mandate ID
                // falls back to that same text.
                XMLKindMetTekst(w, QStringLiteral("InstrId"), SepaInstrId(r.MandaatID, r.Factuur, endToEnd));
                XMLKindMetTekst(w, QStringLiteral("EndToEndId"), endToEnd);
            }
            bedrag(w, QStringLiteral("InstdAmt"), r.Bedrag);
            {
                XMLKindBlok dd(w, QStringLiteral("DrctDbtTx"));
                XMLKindBlok mndt(w, QStringLiteral("MndtRltdInf"));
                XMLKindMetTekst(w, QStringLiteral("MndtId"), r.MandaatID);
                // regelFout has already required a valid signature date for every row of a direct
                // debit.
                XMLKindMetTekst(w, QStringLiteral("DtOfSgntr"), datumTekst(r.DatumHandtekening));
            }
            anderePartij(w, QStringLiteral("Dbtr"), r, kop.KodeBank);
        }
    }
    einde(w, uit);
}

#include "exchange/ImportBestanden.h"

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/Runafloop.h"
#include "data/StandJet.h"
#include "exchange/ImportCSV.h"
#include "journal/JournaalGenerator.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMultiHash>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

struct Bestandsoort {
    const char *prefix;
    const char *teller; // field of the control record
    const char *status;
    const char *volgnummer; // the counter as the company settings name it
};

const Bestandsoort SID{"SID", "ImporterenVolgnummerD", "Verwerken debiteuren", "volgnummer debiteuren"};
const Bestandsoort SIC{"SIC", "ImporterenVolgnummerC", "Verwerken crediteuren", "volgnummer crediteuren"};
const Bestandsoort SIF{"SIF", "ImporterenVolgnummerF", "Verwerken debiteurenfacturen", "volgnummer debiteurenfacturen"};
const Bestandsoort SIG{"SIG", "ImporterenVolgnummerG", "Verwerken crediteurenfacturen", "volgnummer crediteurenfacturen"};
const Bestandsoort SII{"SII", "ImporterenVolgnummerI", "Verwerken incasso-informatie", "volgnummer incasso-informatie"};

// What identifies a file as read: the SHA-256 of its bytes, in hex.
QByteArray controlegetal(const QByteArray &inhoud)
{
    return QCryptographicHash::hash(inhoud, QCryptographicHash::Sha256).toHex();
}

// The lines of a Windows-1252 text file, CR LF or LF; a last line may lack its end.
// The DOS end-of-file character (^Z) that programs append, and that files joined by
// a copy carry between their parts, is no text: it goes before anything is read.
// `gelezen` gets the control number of the bytes read.
QStringList leesRegels(const QString &pad, QByteArray *gelezen = nullptr)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(VertaalBestandsfout(f, Onderwerp::bestand(pad), Handeling::Lezen));
    QByteArray inhoud = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(VertaalBestandsfout(f, Onderwerp::bestand(pad), Handeling::Lezen));
    if (gelezen)
        *gelezen = controlegetal(inhoud);
    inhoud.replace("\x1a", "");
    QStringList regels = Windows1252NaarTekst(inhoud).split(u'\n');
    if (!regels.isEmpty() && regels.constLast().isEmpty())
        regels.removeLast();
    for (QString &r : regels) {
        if (r.endsWith(u'\r'))
            r.chop(1);
    }
    return regels;
}

// Positions are 1-based; a range beyond the line's end is empty or cut short.
QString deel(const QString &regel, int van, int breedte)
{
    return regel.mid(van - 1, breedte);
}

QString veld(const QString &regel, int van, int breedte)
{
    return TrimSpatiesRechts(deel(regel, van, breedte));
}

qint64 getal(const QString &regel, int van, int breedte)
{
    return VeiligStrToInt(deel(regel, van, breedte));
}

bool overslaan(const QString &regel)
{
    return regel.startsWith(QLatin1String("#999#"));
}

// An amount of the file: '.' as decimal point, a sign character before it. Text that
// is no number reads as 0; a number beyond what an amount holds fails the run, as an
// impossible date does, rather than being booked as another amount.
Currency bedrag(const QString &regel, int tekenPositie, int van, int breedte, const QString &bestand)
{
    QString tekst = deel(regel, van, breedte);
    tekst.replace(u'.', u',');
    Currency::ParseError fout = Currency::ParseError::None;
    const std::optional<Currency> b = Currency::parseDutch(tekst, false, &fout);
    if (fout == Currency::ParseError::OutOfRange)
        throw EConvertError(QStringLiteral("Onjuist bedrag '%1' in %2").arg(deel(regel, van, breedte).trimmed(), bestand));
    const Currency waarde = b.value_or(Currency());
    return deel(regel, tekenPositie, 1) == QLatin1String("-") ? -waarde : waarde;
}

// Year, month and day at van, van + 4 and van + 6; an impossible date fails the run.
QDate datum(const QString &regel, int van, const QString &bestand, const QString &wat)
{
    const QDate d(int(getal(regel, van, 4)), int(getal(regel, van + 4, 2)), int(getal(regel, van + 6, 2)));
    if (!d.isValid())
        throw EConvertError(QStringLiteral("Onjuiste %1 '%2' in %3").arg(wat, deel(regel, van, 8), bestand));
    return d;
}

QString metScheiding(const QString &map)
{
    if (map.isEmpty() || map.endsWith(u'/'))
        return map;
    return map + u'/';
}

bool mapBruikbaar(const QString &map)
{
    const QFileInfo info(map);
    return !map.isEmpty() && info.isDir() && info.isWritable();
}

// Whether nothing stands under a name any more (a dangling link still stands).
bool weg(const QString &pad)
{
    const QFileInfo info(pad);
    return !info.exists() && !info.isSymLink();
}


QString datumOpslag(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Where the day book is marked in use, a journal entry has its batch open.
bool dagboekInGebruik(int dagboek)
{
    return Boekhouding()
        .waarde(QStringLiteral("SELECT COALESCE(InGebruik, 0) FROM Dagboeken WHERE Nummer = ?"), {dagboek})
        .toInt() != 0;
}

void tellerZetten(const char *veld, qint64 waarde)
{
    Boekhouding().voerUit(QStringLiteral("UPDATE Controlebestand SET %1 = ?").arg(QLatin1String(veld)), {waarde});
}

// The files committed runs read and have not moved yet (see ImportGelezen in the
// schema), oldest first. A bookkeeping the import never ran on since the table came
// has none: the run makes the table in its transaction.
const QString AantekeningenTabel = QStringLiteral("ImportGelezen");

void aantekeningenMaken()
{
    if (!Boekhouding().tabelBestaat(AantekeningenTabel))
        Boekhouding().voerUit(MaakTabelSql(BoekhoudingTabelDef("ImportGelezen")));
}

struct Aantekening {
    qint64 rowid = 0;
    QString naam; // in the import folder
    QByteArray controlegetal;
};

// Notes keep the file's name in the import folder, so a file is known wherever the
// folder is reached from (renamed, or by another mount path at another workstation).
// Notes of older runs hold the full path as it was read: their name counts.
QList<Aantekening> aantekeningen()
{
    QList<Aantekening> uit;
    if (!Boekhouding().tabelBestaat(AantekeningenTabel))
        return uit;
    QSqlQuery q = Boekhouding().voerUit(QStringLiteral("SELECT rowid, Bestand, Controlegetal FROM ImportGelezen ORDER BY rowid"));
    while (q.next())
        uit.append({q.value(0).toLongLong(), QFileInfo(q.value(1).toString()).fileName(), q.value(2).toString().toLatin1()});
    return uit;
}

// The files of a folder by their name in capitals: the program that writes them runs
// where case does not count, so "sid00001.txt" is SID00001.TXT.
QMultiHash<QString, QString> bestandenIn(const QString &map)
{
    QMultiHash<QString, QString> bestanden;
    for (const QString &naam : QDir(map).entryList(QDir::Files | QDir::Hidden))
        bestanden.insert(naam.toUpper(), naam);
    return bestanden;
}

// Whether the file a note is of stands in a folder, by its name and what was read.
enum class Nog { Daar, Weg, Ander, Onleesbaar };
struct Gevonden {
    Nog nog = Nog::Weg;
    QString pad;
};

Gevonden zoek(const Aantekening &a, const QString &map, const QMultiHash<QString, QString> &bestanden)
{
    Gevonden gevonden;
    for (const QString &naam : bestanden.values(a.naam.toUpper())) {
        const QString pad = map + naam;
        QFile f(pad);
        QByteArray inhoud;
        if (f.open(QIODevice::ReadOnly))
            inhoud = f.readAll();
        if (!f.isOpen() && weg(pad)) {
            // Gone since the folder was listed: another workstation moved it.
            continue;
        }
        if (!f.isOpen() || f.error() != QFileDevice::NoError) {
            gevonden = {Nog::Onleesbaar, pad};
        } else if (controlegetal(inhoud) == a.controlegetal) {
            return {Nog::Daar, pad};
        } else if (gevonden.nog == Nog::Weg) {
            gevonden = {Nog::Ander, pad};
        }
    }
    return gevonden;
}

// "A", "A en B", "A, B en C".
QString opsomming(const QStringList &namen)
{
    if (namen.size() < 2)
        return namen.join(QString());
    return namen.mid(0, namen.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" en ") + namen.last();
}

// The cursors on the tables a run writes show them as stored again, after a commit
// or a rollback.
void tabellenNaImport()
{
    if (!DataModulesBestaan())
        return;
    for (Tabel *t : {&StandJet().TableADeb, &StandJet().TableACre, &StandJet().TableAClp}) {
        if (t->isBewerkend())
            t->cancel();
        if (t->isOpen())
            t->ververs();
    }
    JournaalCursorsVernieuwen();
}

// Treats every line from `eerste` on, one progress step a line.
void elkeRegel(Voortgang *voortgang, const QStringList &regels, qsizetype eerste,
               const std::function<void(const QString &regel)> &behandel)
{
    const qsizetype aantal = regels.size();
    if (voortgang)
        voortgang->positie(0, int(aantal));
    for (qsizetype i = eerste; i < aantal; ++i) {
        // The window repaints often enough without a pass per line of a large file.
        if (voortgang && ((i + 1) % 64 == 0 || i + 1 == aantal))
            voortgang->positie(int(i + 1), int(aantal));
        behandel(regels[i]);
    }
}

} // namespace

QDate ImportBoekingsdatum(const QDate &datum, const QDate &begin, const QDate &einde)
{
    if (datum < begin)
        return begin;
    if (datum > einde)
        return einde;
    return datum;
}

bool ImportBestandVerplaatsen(const QString &bron, const QString &doel)
{
    if (::rename(QFile::encodeName(bron).constData(), QFile::encodeName(doel).constData()) == 0)
        return true;
    if (errno != EXDEV || !KopieerBestandOver(bron, doel))
        return false;
    return QFile::remove(bron);
}

QString ImportBestandsnaam(const QString &prefix, qint64 nummer)
{
    return prefix + GetalMetNullen(nummer, 5) + QStringLiteral(".TXT");
}

qint64 ImportControletotaal(qint64 som)
{
    return VeiligStrToInt(QString::number(som).rightJustified(20, u' ').mid(10, 9));
}

// The state of one run: the parameters, the current target batch and invoice, and the
// files read so far.
struct SysteemImport::Run {
    Run(SysteemImport &u, Voortgang *v) : uitkomst(u), voortgang(v) {}

    SysteemImport &uitkomst;
    Voortgang *voortgang;
    int periode = 0;
    QDate boekingsdatum;
    QString directoryImport;

    int dagboek = 0;
    qint64 tegenrekening = 0;
    qint64 regelnummer = 0;
    qint64 factuur = 0; // of the last invoice header of the run
    QDate factuurdatum;
    std::optional<JournaalSchrijver> schrijver;

    void status(const QString &tekst)
    {
        if (voortgang)
            voortgang->status(tekst);
    }

    // The files of the import folder by their name in capitals (bestandenIn).
    QMultiHash<QString, QString> bestanden;

    void bestandenLezen() { bestanden = bestandenIn(directoryImport); }

    // The names in the folder of file `nummer` of a kind (more than one only when they
    // differ in case alone).
    QStringList bestandenVan(const Bestandsoort &soort, qint64 nummer) const
    {
        QStringList namen = bestanden.values(ImportBestandsnaam(QLatin1String(soort.prefix), nummer));
        namen.sort();
        return namen;
    }

    // The files this run would read that share their number with another file.
    QStringList dubbeleBestanden(const QList<const Bestandsoort *> &soorten) const
    {
        QStringList uit;
        for (const Bestandsoort *soort : soorten) {
            for (qint64 nummer = Controlewaarde(QLatin1String(soort->teller)).toLongLong() + 1;; ++nummer) {
                const QStringList namen = bestandenVan(*soort, nummer);
                if (namen.isEmpty())
                    break;
                if (namen.size() > 1)
                    uit << namen.join(QStringLiteral(" en "));
            }
        }
        return uit;
    }

    // The files of the kinds this run read that it leaves in the import folder because
    // of their number: at or below the kind's counter (no run read them, or another
    // file has since taken a read one's name), or beyond a missing number. One line
    // per kind and cause, naming each file. A file a note knows was read, and is never
    // named here (its move has been told).
    QStringList nietIngelezen()
    {
        const QList<Aantekening> gelezen = aantekeningen();
        const auto gelezenBestand = [&](const QString &groot, const QString &naam) {
            const QMultiHash<QString, QString> dit{{groot, naam}};
            return std::any_of(gelezen.cbegin(), gelezen.cend(), [&](const Aantekening &a) {
                return a.naam.toUpper() == groot && zoek(a, directoryImport, dit).nog == Nog::Daar;
            });
        };
        bestandenLezen();
        QStringList regels;
        for (const Bestandsoort *soort : std::as_const(gelezenSoorten)) {
            const qint64 teller = Controlewaarde(QLatin1String(soort->teller)).toLongLong();
            const QString prefix = QLatin1String(soort->prefix);
            QMap<qint64, QString> laag, hoog;
            for (auto it = bestanden.cbegin(); it != bestanden.cend(); ++it) {
                const QString &groot = it.key();
                bool getal = false;
                const qint64 nummer = groot.mid(3, 5).toLongLong(&getal);
                if (groot.size() != 12 || !getal || groot != ImportBestandsnaam(prefix, nummer))
                    continue;
                // A file gone by now (another workstation's run moved it) is not left.
                if (gelezenBestand(groot, it.value()) || !QFileInfo(directoryImport + it.value()).isFile())
                    continue;
                (nummer <= teller ? laag : hoog).insert(nummer, it.value());
            }
            const auto zin = [](const QStringList &namen, const QString &reden) {
                return opsomming(namen) + (namen.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" zijn"))
                    + QStringLiteral(" niet ingelezen: ") + reden;
            };
            if (!laag.isEmpty()) {
                regels << zin(laag.values(), QStringLiteral("het nummer is niet hoger dan %1, het %2 (Stambestand, Import).")
                                                 .arg(teller)
                                                 .arg(QLatin1String(soort->volgnummer)));
            }
            if (!hoog.isEmpty())
                regels << zin(hoog.values(), ImportBestandsnaam(prefix, teller + 1) + QStringLiteral(" ontbreekt."));
        }
        return regels;
    }

    // The kinds whose files this run read, in order.
    QList<const Bestandsoort *> gelezenSoorten;
    // The control number of the file read last.
    QByteArray controle;

    QStringList regelsVan(const QString &pad)
    {
        return leesRegels(pad, &controle);
    }

    // Reads the files of one kind from counter + 1 on, until a number is missing. Each
    // file read is noted with the counter, so the run that commits them both moves
    // exactly these files, or the next run does.
    void soortLezen(const Bestandsoort &soort, const std::function<void(const QString &pad, qint64 nummer)> &lezen)
    {
        status(QLatin1String(soort.status));
        gelezenSoorten << &soort;
        qint64 nummer = Controlewaarde(QLatin1String(soort.teller)).toLongLong() + 1;
        for (;;) {
            const QStringList namen = bestandenVan(soort, nummer);
            if (namen.size() != 1)
                break;
            const QString &naam = namen.constFirst();
            const QString pad = directoryImport + naam;
            if (!QFileInfo(pad).isFile())
                break;
            status(QLatin1String(soort.status) + QStringLiteral(": ") + naam);
            controle.clear();
            lezen(pad, nummer);
            Boekhouding().voerUit(QStringLiteral("INSERT INTO ImportGelezen (Bestand, Controlegetal) VALUES (?, ?)"),
                                  {naam, QString::fromLatin1(controle)});
            tellerZetten(soort.teller, nummer);
            ++nummer;
        }
    }

    void batchOpenen(int doelDagboek, qint64 tegen)
    {
        dagboek = doelDagboek;
        tegenrekening = tegen;
        // After the highest line number, so a gap in the batch never gives two lines one number.
        regelnummer = Boekhouding()
                          .waarde(QStringLiteral("SELECT COALESCE(MAX(Regelnummer), 0) FROM Journaal WHERE Dagboek = ? "
                                                 "AND Periode = ? AND Boekingsdatum = ?"),
                                  {dagboek, periode, datumOpslag(boekingsdatum)})
                          .toLongLong();
        if (!schrijver)
            schrijver.emplace();
    }

    void regelSchrijven(const QString &soortBoeking, qint64 nummer, Currency bedragMetTeken, const QString &omschrijving,
                        qint64 referentie, const QDate &referentiedatum)
    {
        JournaalRegel r =
            GegenereerdeRegel(dagboek, periode, boekingsdatum, ++regelnummer, nummer, tegenrekening, bedragMetTeken);
        r.SoortBoeking = soortBoeking;
        r.Referentienummer = referentie;
        r.Referentiedatum = referentiedatum;
        r.Omschrijving = omschrijving;
        schrijver->schrijf(r);
    }

    // The relation line of an invoice header: "D" for a debtor, "C" for a creditor.
    void ImportRelatieregelSchrijven(bool debiteur, qint64 relatie, Currency bedragMetTeken, const QString &omschrijving)
    {
        regelSchrijven(debiteur ? QStringLiteral("D") : QStringLiteral("C"), relatie, bedragMetTeken, omschrijving,
                       factuur, factuurdatum);
    }

    void ImportJournaalregelSchrijven(qint64 rekening, Currency bedragMetTeken, const QString &omschrijving,
                                      qint64 referentie, const QDate &referentiedatum)
    {
        regelSchrijven(QStringLiteral("G"), rekening, bedragMetTeken, omschrijving, referentie, referentiedatum);
    }

    void relatiesLezen(const QString &pad, bool debiteuren)
    {
        Tabel &t = debiteuren ? StandJet().TableADeb : StandJet().TableACre;
        if (!t.isOpen())
            t.open();
        std::array<qint64, 6> termijnen{};
        if (debiteuren) {
            QSqlQuery q = Boekhouding().voerUit(
                QStringLiteral("SELECT Betalingstermijn0, Betalingstermijn1, Betalingstermijn2, Betalingstermijn3, "
                               "Betalingstermijn4, Betalingstermijn5 FROM FactuurControlebestand ORDER BY rowid LIMIT 1"));
            if (q.next()) {
                for (int i = 0; i < 6; ++i)
                    termijnen[size_t(i)] = q.value(i).toLongLong();
            }
        }
        elkeRegel(voortgang, regelsVan(pad), 0, [&](const QString &regel) {
            const qint64 nummer = getal(regel, 1, 6);
            if (overslaan(regel) || nummer <= 0)
                return;
            if (t.locate(QStringLiteral("Nummer"), nummer)) {
                t.edit();
            } else {
                t.append();
                t.zet(QStringLiteral("Nummer"), nummer);
            }
            const struct {
                const char *veld;
                int van, breedte;
            } velden[] = {{"Naam", 7, 40},         {"Adres", 47, 40},        {"Postcode", 87, 11},
                          {"Plaats", 98, 40},      {"Tav", 138, 40},         {"Vrijetekst1", 178, 60},
                          {"Vrijetekst2", 238, 60}, {"IBAN", 298, 34},       {"BIC", 332, 11},
                          {"BTWNummer", 343, 15}};
            for (const auto &v : velden)
                t.zet(QLatin1String(v.veld), veld(regel, v.van, v.breedte));
            const qint64 dagen = getal(regel, 358, 2);
            if (debiteuren) {
                const auto it = std::find(termijnen.begin(), termijnen.end(), dagen);
                t.zet(QStringLiteral("Betalingstermijn"), it == termijnen.end() ? 0 : int(it - termijnen.begin()));
            } else {
                t.zet(QStringLiteral("Betaaltermijn"), dagen);
            }
            // The table's rule has shown why it refused the relation.
            if (!t.post()) {
                t.cancel();
                throw EAbort(QStringLiteral("%1 %2 geweigerd in %3")
                                 .arg(debiteuren ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur"))
                                 .arg(nummer)
                                 .arg(QFileInfo(pad).fileName()));
            }
        });
    }

    // Invoices: the day book comes from the control record; without one the kind ends
    // and its files stay for a later run.
    void facturenSoortLezen(const Bestandsoort &soort, bool debiteuren)
    {
        const int doel = Controlewaarde(debiteuren ? QStringLiteral("ImporterenDagboekD")
                                                   : QStringLiteral("ImporterenDagboekC"))
                             .toInt();
        const std::optional<qint64> tegen = doel > 0 ? DagboekTegenrekening(doel) : std::nullopt;
        if (!tegen) {
            status(QLatin1String(soort.status));
            return;
        }
        soortLezen(soort, [&](const QString &pad, qint64) {
            batchOpenen(doel, *tegen);
            facturenLezen(pad, debiteuren);
        });
    }

    void facturenLezen(const QString &pad, bool debiteuren)
    {
        const QString naam = QFileInfo(pad).fileName();
        elkeRegel(voortgang, regelsVan(pad), 0, [&](const QString &regel) {
            if (overslaan(regel))
                return;
            const QString type = deel(regel, 1, 1);
            if (type == QLatin1String("1")) {
                // A creditor's invoice is credited to the creditor.
                const qint64 relatie = getal(regel, 2, 6);
                factuur = getal(regel, 8, 6);
                factuurdatum = datum(regel, 14, naam, QStringLiteral("factuurdatum"));
                const Currency b = bedrag(regel, 22, 23, 11, naam);
                ImportRelatieregelSchrijven(debiteuren, relatie, debiteuren ? b : -b, veld(regel, 34, 15));
            } else if (type == QLatin1String("3")) {
                const Currency b = bedrag(regel, 8, 9, 11, naam);
                ImportJournaalregelSchrijven(getal(regel, 2, 6), debiteuren ? -b : b, veld(regel, 20, 15), factuur,
                                             factuurdatum);
            }
        });
    }

    void incassoLezen(const QString &pad, qint64 batch)
    {
        const QString naam = QFileInfo(pad).fileName();
        const QStringList regels = regelsVan(pad);
        const QString kop = regels.value(0);
        if (deel(kop, 1, 1) != QLatin1String("1") || deel(kop, 5, 1) != QLatin1String("I")) {
            ToonMelding(QStringLiteral("Onjuist bestandsformaat !!"));
            throw EAbort(QStringLiteral("Onjuist bestandsformaat: ") + naam);
        }
        const QDate verwerkingsdatum = datum(kop, 6, naam, QStringLiteral("verwerkingsdatum"));
        const qint64 bankDagboek = getal(kop, 2, 3);
        const qint64 bankrekening =
            Boekhouding()
                .waarde(QStringLiteral("SELECT COALESCE(Rekeningnummer, 0) FROM Dagboeken WHERE Nummer = ?"), {bankDagboek})
                .toLongLong();
        if (bankrekening == 0) {
            ToonMelding(QStringLiteral("Onbekend dagboek !!"));
            throw EAbort(QStringLiteral("Onbekend dagboek %1 in %2").arg(bankDagboek).arg(naam));
        }

        const QVariant kopRij = Boekhouding().waarde(
            QStringLiteral("SELECT rowid FROM ClieOp WHERE Nummer = 0 AND Transactiesoort = ? AND AfwijkendeDatum = ? "
                           "AND ClieOpSoort = 'I' AND ClieOpBatchnummer = ?"),
            {bankDagboek, datumOpslag(verwerkingsdatum), batch});
        qint64 kopId = kopRij.toLongLong();
        if (!kopRij.isValid()) {
            // The file's number names the batch; rows added to a batch of another day book
            // or date would be collected under the wrong account or on the wrong day.
            if (Boekhouding()
                    .waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ClieOp WHERE ClieOpSoort = 'I' AND "
                                           "ClieOpBatchnummer = ?)"),
                            {batch})
                    .toBool())
                throw Exception(QStringLiteral("Incassobatch %1 bestaat al met een ander dagboek of een andere datum (%2)")
                                    .arg(batch)
                                    .arg(naam));
            QSqlQuery q = Boekhouding().voerUit(
                QStringLiteral("INSERT INTO ClieOp (ClieOpSoort, ClieOpDatum, AfwijkendeDatum, ClieOpBatchnummer, "
                               "Volgnummer, Nummer, Transactiesoort, Omschrijving) VALUES ('I', ?, ?, ?, 0, 0, ?, '')"),
                {datumOpslag(verwerkingsdatum), datumOpslag(verwerkingsdatum), batch, bankDagboek});
            kopId = q.lastInsertId().toLongLong();
        }
        qint64 volgnummer = Boekhouding()
                                .waarde(QStringLiteral("SELECT COALESCE(MAX(Volgnummer), 0) FROM ClieOp WHERE "
                                                       "ClieOpSoort = 'I' AND ClieOpBatchnummer = ? AND Nummer > 0"),
                                        {batch})
                                .toLongLong();
        QSqlQuery rij = Boekhouding().bereid(
            QStringLiteral("INSERT INTO ClieOp (ClieOpSoort, ClieOpBatchnummer, Volgnummer, Nummer, Factuur, "
                           "Rekeningnummer, Bedrag, Transactiesoort) VALUES ('I', ?, ?, ?, ?, ?, ?, ?)"));
        elkeRegel(voortgang, regels, 1, [&](const QString &regel) {
            const qint64 nummer = getal(regel, 2, 6);
            if (overslaan(regel) || nummer <= 0)
                return;
            const QVariantList waarden{batch,
                                       ++volgnummer,
                                       nummer,
                                       getal(regel, 8, 6),
                                       AfkappenGeheel(VeiligStrToFloat(deel(regel, 14, 10))),
                                       bedrag(regel, 24, 25, 11, naam).toVariant(),
                                       getal(regel, 36, 2)};
            for (int w = 0; w < waarden.size(); ++w)
                rij.bindValue(w, waarden[w]);
            ::Uitvoeren(rij);
        });

        QSqlQuery som = Boekhouding().voerUit(
            QStringLiteral("SELECT count(*), COALESCE(SUM(Bedrag), 0), COALESCE(SUM(Rekeningnummer), 0) FROM ClieOp "
                           "WHERE ClieOpSoort = 'I' AND ClieOpBatchnummer = ? AND Nummer > 0"),
            {batch});
        som.next();
        const qint64 aantal = som.value(0).toLongLong();
        const qint64 rekeningen = som.value(2).toLongLong() + aantal * bankrekening;
        Boekhouding().voerUit(QStringLiteral("UPDATE ClieOp SET Volgnummer = ?, Bedrag = ?, Rekeningnummer = ? WHERE rowid = ?"),
                              {aantal, som.value(1), ImportControletotaal(rekeningen), kopId});
    }

    void csvLezen(const QString &bestand, int doel, qint64 tegen, const QDate &begin, const QDate &einde)
    {
        status(QStringLiteral("Verwerken journaalregels Infine"));
        batchOpenen(doel, tegen);
        elkeRegel(voortgang, leesRegels(bestand), 0, [&](const QString &regel) {
            const CSVJournaalregel r = CSVRegelLezen(regel, begin, einde);
            if (r.soort == CSVJournaalregel::Soort::Geweigerd) {
                ++uitkomst.m_csvGeweigerd;
            } else if (r.soort == CSVJournaalregel::Soort::Goed) {
                ImportJournaalregelSchrijven(r.Rekening, r.Bedrag, r.Omschrijving, periode, r.Referentiedatum);
                ++uitkomst.m_csvGeschreven;
            }
        });
        // The folder the file dialog opens next time; a path too long for the field is not kept.
        const QString map = QFileInfo(bestand).absolutePath();
        if (map.size() <= 200)
            Boekhouding().voerUit(QStringLiteral("UPDATE Controlebestand SET ImporterenDirectory = ?"), {map});
    }
};

void SysteemImport::verplaatsen(const QString &import, const QString &verwerkt)
{
    QList<Aantekening> lijst;
    try {
        lijst = aantekeningen();
    } catch (const std::exception &fout) {
        // The notes stay; the next run moves their files.
        SchrijfLogboek(QStringLiteral("Import: gelezen bestanden niet opgezocht: ") + FoutOorzaak(fout));
        return;
    }
    if (lijst.isEmpty())
        return;
    // A copy across disks that a killed run left half is removed first.
    TijdelijkeBestandenOpruimen(verwerkt);
    const QMultiHash<QString, QString> inImport = bestandenIn(import);
    QMultiHash<QString, QString> inVerwerkt = bestandenIn(verwerkt);
    const auto mislukt = [this](const QString &pad, const QString &oorzaak) {
        m_nietVerplaatst << pad;
        MeldingEnLogboek(QStringLiteral("Kopiëren bestand is mislukt ") + pad + oorzaak);
    };
    QList<qint64> klaar;
    for (const Aantekening &a : std::as_const(lijst)) {
        const Gevonden hier = zoek(a, import, inImport);
        if (hier.nog == Nog::Onleesbaar) {
            mislukt(hier.pad, QString());
            continue;
        }
        if (hier.nog == Nog::Daar) {
            if (BestandVerplaatsen(hier.pad, verwerkt + QFileInfo(hier.pad).fileName())) {
                m_verplaatst << hier.pad;
                klaar << a.rowid;
                continue;
            }
            if (!weg(hier.pad)) {
                mislukt(hier.pad, QString());
                continue;
            }
        }
        // Not, or no longer, in the import folder as it was read. Where this run saw
        // it there, it left a moment ago.
        QString gezien = hier.pad;
        if (hier.nog == Nog::Weg && inImport.contains(a.naam.toUpper()))
            gezien = import + inImport.value(a.naam.toUpper());
        else if (hier.nog != Nog::Daar)
            gezien.clear();
        // In the processed folder as it was read, it was moved: by a run cut off
        // before it struck the note, or by another workstation's run just now.
        Nog verwerktNog = zoek(a, verwerkt, inVerwerkt).nog;
        if (verwerktNog != Nog::Daar && !gezien.isEmpty()) {
            inVerwerkt = bestandenIn(verwerkt);
            verwerktNog = zoek(a, verwerkt, inVerwerkt).nog;
        }
        if (verwerktNog == Nog::Daar)
            klaar << a.rowid;
        else if (!gezien.isEmpty())
            mislukt(gezien, QStringLiteral(" (het bestand is uit de directory import verdwenen en staat niet zoals het "
                                           "gelezen is in de directory verwerkt)"));
        // Otherwise the file is not where this run looks (another import folder, or
        // another file took its name): the note stays for the run that meets it.
    }
    if (klaar.isEmpty())
        return;
    try {
        Transactie t(Boekhouding());
        QSqlQuery q = Boekhouding().bereid(QStringLiteral("DELETE FROM ImportGelezen WHERE rowid = ?"));
        for (const qint64 rowid : std::as_const(klaar)) {
            q.bindValue(0, rowid);
            ::Uitvoeren(q);
        }
        t.commit();
    } catch (const std::exception &fout) {
        // Kept, the notes are finished by the next run: their files are gone by then.
        SchrijfLogboek(QStringLiteral("Import: verplaatste bestanden niet afgestreept: ") + FoutOorzaak(fout));
    }
}

SysteemImport::Uitkomst SysteemImport::Uitvoeren(const ImportInvoer &invoer, Voortgang *voortgang)
{
    m_periode = 0;
    m_boekingsdatum = QDate();
    m_verplaatst.clear();
    m_nietVerplaatst.clear();
    m_csvGeschreven = 0;
    m_csvGeweigerd = 0;
    if (!VraagJaNee(QStringLiteral("Heeft u een back-up gemaakt ?")))
        return Uitkomst::Gestopt;

    Run run(*this, voortgang);
    const bool csv = invoer.Soort == ImportSoort::CSV;
    QStringList fouten;
    QDate begin, einde;
    int csvDagboek = 0;
    std::optional<qint64> csvTegen;
    QString directoryVerwerkt;
    bool mappenGoed = false;
    try {
        const PeriodeKalender kalender = LeesPeriodeKalender();
        int periode = std::max(VeiligStrToInt(invoer.Periode), 0);
        if (!csv && periode > kalender.Maximumperiode)
            periode = 0;
        begin = PeriodeDatum(kalender, periode, false);
        einde = PeriodeDatum(kalender, periode, true);
        m_periode = periode;
        m_boekingsdatum = invoer.Boekingsdatum.isValid() ? ImportBoekingsdatum(invoer.Boekingsdatum, begin, einde) : QDate();
        run.periode = periode;
        run.boekingsdatum = m_boekingsdatum;
        run.directoryImport = metScheiding(invoer.DirectoryImport);
        directoryVerwerkt = metScheiding(invoer.DirectoryVerwerkt);

        // History periods only for CSV lines, and only those of the calendar.
        const bool periodeGoed = csv ? (periode >= 1 && periode <= kalender.Maximumperiode) || (periode >= 61 && periode <= 66)
                                     : periode > 0 && periode < 20;
        if (!periodeGoed)
            fouten << QStringLiteral("periode '%1'").arg(invoer.Periode);
        else if (!begin.isValid() || !einde.isValid() || einde < begin)
            fouten << QStringLiteral("periodekalender van periode %1").arg(periode);
        if (!m_boekingsdatum.isValid())
            fouten << QStringLiteral("boekingsdatum");

        // The checks on the books hold the write lock, so no workstation opens a target
        // batch between them and the run.
        Transactie transactie(Boekhouding(), Transactie::Slot::Schrijven);
        QList<int> doelDagboeken;
        if (csv) {
            if (!QFileInfo(invoer.Bestandsnaam).isFile())
                fouten << QStringLiteral("CSV-bestand '%1' niet aanwezig").arg(invoer.Bestandsnaam);
            csvDagboek = Controlewaarde(QStringLiteral("ImporterenDagboekG")).toInt();
            csvTegen = csvDagboek > 0 ? DagboekTegenrekening(csvDagboek) : std::nullopt;
            if (!csvTegen)
                fouten << QStringLiteral("dagboek journaalposten (%1) niet aanwezig").arg(csvDagboek);
            else
                doelDagboeken << csvDagboek;
        } else {
            // The files leave the import folder for the processed one after the commit.
            if (!mapBruikbaar(run.directoryImport))
                fouten << QStringLiteral("directory import '%1' niet aanwezig of niet schrijfbaar").arg(invoer.DirectoryImport);
            if (!mapBruikbaar(directoryVerwerkt))
                fouten << QStringLiteral("directory verwerkt '%1' niet aanwezig of niet schrijfbaar").arg(invoer.DirectoryVerwerkt);
            if (invoer.Soort == ImportSoort::Relaties) {
                for (const char *veld : {"ImporterenDagboekD", "ImporterenDagboekC"})
                    doelDagboeken << Controlewaarde(QLatin1String(veld)).toInt();
            }
            // Two files of one number would be read in an order nobody chose.
            run.bestandenLezen();
            const QList<const Bestandsoort *> soorten = invoer.Soort == ImportSoort::Relaties
                ? QList<const Bestandsoort *>{&SID, &SIC, &SIF, &SIG}
                : QList<const Bestandsoort *>{&SII};
            for (const QString &dubbel : run.dubbeleBestanden(soorten))
                fouten << QStringLiteral("bestanden %1 verschillen alleen in hoofdletters").arg(dubbel);
        }
        for (int d : std::as_const(doelDagboeken)) {
            if (d > 0 && dagboekInGebruik(d))
                fouten << QStringLiteral("dagboek %1 is in gebruik").arg(d);
        }
        if (!fouten.isEmpty()) {
            transactie.rollback();
            MeldingEnLogboek(QStringLiteral("Parameters niet correct: ") + fouten.join(QStringLiteral("; ")));
            return Uitkomst::Geweigerd;
        }

        mappenGoed = !csv;
        if (!csv)
            aantekeningenMaken();

        switch (invoer.Soort) {
        case ImportSoort::Relaties:
            run.soortLezen(SID, [&run](const QString &pad, qint64) { run.relatiesLezen(pad, true); });
            run.soortLezen(SIC, [&run](const QString &pad, qint64) { run.relatiesLezen(pad, false); });
            run.facturenSoortLezen(SIF, true);
            run.facturenSoortLezen(SIG, false);
            break;
        case ImportSoort::Incasso:
            run.soortLezen(SII, [&run](const QString &pad, qint64 nummer) { run.incassoLezen(pad, nummer); });
            break;
        case ImportSoort::CSV:
            run.csvLezen(invoer.Bestandsnaam, csvDagboek, *csvTegen, begin, einde);
            break;
        }
        Boekhouding().voerUit(QStringLiteral("UPDATE Controlebestand SET ImporterenLaatsteKeuze = ?"), {int(invoer.Soort)});
        transactie.commit();
    } catch (const std::exception &fout) {
        m_csvGeschreven = 0;
        m_csvGeweigerd = 0;
        RunAfgebroken(QStringLiteral("Import"), fout, voortgang);
        tabellenNaImport();
        // What earlier runs committed is moved all the same.
        if (mappenGoed)
            verplaatsen(run.directoryImport, directoryVerwerkt);
        return Uitkomst::Afgebroken;
    }
    tabellenNaImport();

    // Committed: from here on nothing can undo the run, so a failure is told and the
    // run still counts as done. What earlier runs left goes first.
    if (!csv) {
        verplaatsen(run.directoryImport, directoryVerwerkt);
        try {
            const QStringList blijven = run.nietIngelezen();
            if (!blijven.isEmpty())
                MeldingEnLogboek(blijven.join(u'\n'));
        } catch (const std::exception &fout) {
            SchrijfLogboek(QStringLiteral("Import: achtergebleven bestanden niet nagegaan: ") + FoutOorzaak(fout));
        }
    }
    if (m_csvGeweigerd > 0)
        MeldingEnLogboek(QStringLiteral("Inlezen CSV-bestand Infine, aantal fout: %1").arg(m_csvGeweigerd));
    if (voortgang)
        voortgang->status(QStringLiteral("Verwerking gereed"));
    return Uitkomst::Gereed;
}

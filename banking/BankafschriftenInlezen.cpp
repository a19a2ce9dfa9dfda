#include "banking/BankafschriftenInlezen.h"

#include "banking/BankafschriftenSchema.h"
#include "banking/DataBankafschriften.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/RijenInvoegen.h"
#include "platform/db/Verbinding.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <limits>
#include <optional>

namespace {

// A whole-file refusal: the message names the file line.
class AfschriftBestandFout : public Exception {
public:
    using Exception::Exception;
    QString klasse() const override { return QStringLiteral("EAfschriftBestand"); }
};

// Account numbers of up to ten digits; anything longer is no Dutch account.
constexpr qint64 GrootsteRekeningnummer = 9999999999LL;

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
        breedtes.push_back(kolom && kolom->isTekst() ? kolom->lengte : 0);
    }
    return breedtes;
}

QString invoegSql(const QString &tabel, const QStringList &kolommen)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabel, kolommen.join(QStringLiteral(", ")), QStringList(kolommen.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

void bindTekst(QSqlQuery &q, int i, const std::vector<int> &breedtes, const QString &tekst)
{
    const int breedte = breedtes[size_t(i)];
    q.bindValue(i, breedte > 0 && tekst.size() > breedte ? tekst.left(breedte) : tekst);
}

const QStringList AfschriftKolommen{QStringLiteral("Rekeningnummer"),      QStringLiteral("Afschriftdatum"),
                                    QStringLiteral("Bankcode"),            QStringLiteral("Afschriftnummer"),
                                    QStringLiteral("AfschriftnummerTekst"), QStringLiteral("Beginsaldo"),
                                    QStringLiteral("Eindsaldo"),           QStringLiteral("AfschriftdatumVorig"),
                                    QStringLiteral("Valutasoort"),         QStringLiteral("RekeningnummerTekst"),
                                    QStringLiteral("Verwerkt"),            QStringLiteral("IBAN")};
const QStringList RegelKolommen{
    QStringLiteral("Rekeningnummer"),     QStringLiteral("Afschriftdatum"),     QStringLiteral("Regelnummer"),
    QStringLiteral("Bedrag"),             QStringLiteral("DebetCredit"),        QStringLiteral("Transactietype"),
    QStringLiteral("Tegenrekening"),      QStringLiteral("TegenrekeningTekst"), QStringLiteral("TegenrekeningNaam"),
    QStringLiteral("Omschrijving1"),      QStringLiteral("Omschrijving2"),      QStringLiteral("Omschrijving3"),
    QStringLiteral("Omschrijving4"),      QStringLiteral("Omschrijving5"),      QStringLiteral("Omschrijving6"),
    QStringLiteral("Betalingskenmerk"),   QStringLiteral("Valutadatum"),        QStringLiteral("IBAN"),
    QStringLiteral("TegenrekeningIBAN"),  QStringLiteral("SCT_Kenmerk"),        QStringLiteral("SCT_Tegenrekeninghouder"),
    QStringLiteral("SDD_Mandaat")};

// A line that holds nothing but blanks.
bool alleenSpaties(const QString &regel)
{
    for (const QChar c : regel) {
        if (c != u' ')
            return false;
    }
    return true;
}

// All digits of a text in their order, as a number; nothing when there are more
// than eighteen.
qint64 cijfersVan(const QString &tekst, bool *teLang)
{
    qint64 n = 0;
    int aantal = 0;
    for (const QChar c : tekst) {
        if (c.unicode() < '0' || c.unicode() > '9')
            continue;
        if (n == 0 && c == u'0')
            continue;
        if (++aantal > 18) {
            *teLang = true;
            return 0;
        }
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// What a message quotes of a refused field: at most 80 characters, so that a damaged
// file with a field of a megabyte still gives a message (and log) one can read.
QString citaat(QStringView tekst)
{
    constexpr qsizetype Maximum = 80;
    return tekst.size() <= Maximum ? tekst.toString() : tekst.left(Maximum).toString() + QStringLiteral("...");
}

QString nummerTekst(int code)
{
    return code < 10 ? QStringLiteral("0%1").arg(code) : QString::number(code);
}

QString afschriftRegelTekst(const InleesVerslag::Afschrift &a)
{
    QString t = (a.rekeningnummer > 0 ? QString::number(a.rekeningnummer) : a.rekeningTekst) + QStringLiteral("  ")
        + DatumNaarTekst(a.datum);
    if (!a.nummer.isEmpty())
        t += QStringLiteral("  ") + a.nummer;
    return t;
}

// The report names at most this many items of a list.
constexpr int MaximumInLijst = 20;

// A list in the report: its title with the count, then its first items.
void lijst(QStringList &uit, const QString &titel, const QStringList &items)
{
    if (items.isEmpty())
        return;
    uit << titel + QStringLiteral(": %1").arg(items.size());
    for (int i = 0; i < items.size() && i < MaximumInLijst; ++i)
        uit << QStringLiteral("   ") + items[i];
    if (items.size() > MaximumInLijst)
        uit << QStringLiteral("   ... en nog %1").arg(items.size() - MaximumInLijst);
}

QStringList afschriftTeksten(const QList<InleesVerslag::Afschrift> &afschriften)
{
    QStringList t;
    for (const InleesVerslag::Afschrift &a : afschriften)
        t << afschriftRegelTekst(a);
    return t;
}

} // namespace

int InleesVerslag::aantalRegels() const
{
    int n = 0;
    for (const Afschrift &a : opgeslagen)
        n += a.regels;
    return n;
}

QString InleesVerslag::tekst() const
{
    QStringList t;
    if (opgeslagen.isEmpty() && aangevuld.isEmpty()) {
        t << QStringLiteral("Er zijn geen nieuwe afschriften ingelezen");
    } else {
        QString kop = QStringLiteral("Inlezen gereed: %1 afschrift(en) met %2 regel(s) opgeslagen").arg(opgeslagen.size()).arg(aantalRegels());
        if (!aangevuld.isEmpty()) {
            int toegevoegd = 0;
            for (const Afschrift &a : aangevuld)
                toegevoegd += a.regels;
            kop += QStringLiteral(", %1 regel(s) toegevoegd aan %2 afschrift(en)").arg(toegevoegd).arg(aangevuld.size());
        }
        t << kop;
    }
    const auto metRegels = [](const QList<Afschrift> &afschriften) {
        QStringList teksten;
        for (const Afschrift &a : afschriften)
            teksten << afschriftRegelTekst(a) + QStringLiteral("  (%1 regels)").arg(a.regels);
        return teksten;
    };
    lijst(t, QStringLiteral("Opgeslagen"), metRegels(opgeslagen));
    lijst(t, QStringLiteral("Aangevuld met regels die nog niet opgeslagen waren"), metRegels(aangevuld));
    lijst(t, QStringLiteral("Reeds aanwezig, overgeslagen"), afschriftTeksten(aanwezig));
    lijst(t, QStringLiteral("Regels van een afschrift dat al is overgenomen in het journaal, niet opgeslagen"), overgenomen);
    lijst(t, QStringLiteral("Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen"), afwijkend);
    lijst(t, QStringLiteral("Zonder mutaties, niet opgeslagen"), afschriftTeksten(zonderRegels));
    lijst(t, QStringLiteral("Zonder bruikbaar eigen rekeningnummer, niet opgeslagen"), afschriftTeksten(zonderRekening));
    lijst(t, QStringLiteral("Regels overgeslagen"), overgeslagenRegels);
    // Each of these stands on its own line, as the bookkeeper will look it up.
    for (int i = 0; i < teltNietOp.size() && i < MaximumInLijst; ++i)
        t << teltNietOp[i];
    if (teltNietOp.size() > MaximumInLijst)
        t << QStringLiteral("... en nog %1 die niet optellen").arg(teltNietOp.size() - MaximumInLijst);
    return t.join(u'\n');
}

QStringList BankcodeKeuzes()
{
    QStringList k;
    const QString importNaam31 = QStringLiteral("ING (csv IBAN jjjjmmdd)");
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 62})
        k << nummerTekst(code) + u' ' + (code == 31 ? importNaam31 : TDataBankafschriften::BankcodeNaam(code));
    return k;
}

QStringList CsvRegelSplitsen(const QString &regel)
{
    QStringList velden;
    velden.reserve(50);
    const QString tekst = TrimSpatiesRechts(regel);
    bool inAanhalingstekens = false;
    QString veld;
    for (const QChar c : tekst) {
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
    if (velden.size() < 50 && !veld.isEmpty())
        velden << veld;
    for (QString &v : velden) {
        if (v.startsWith(u'"'))
            v = v.mid(1, v.size() - 2);
        v = TrimSpaties(v);
    }
    while (velden.size() < 50)
        velden << QString();
    return velden;
}

namespace {

// The text of a bank file (see AfschriftBestandRegels).
QString afschriftTekst(const QByteArray &inhoud)
{
    bool ascii = true;
    for (const char b : inhoud) {
        if (static_cast<unsigned char>(b) > 127) {
            ascii = false;
            break;
        }
    }
    QString tekst;
    if (ascii) {
        tekst = QString::fromLatin1(inhoud);
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        tekst = utf8(inhoud);
        if (utf8.hasError())
            tekst = Windows1252NaarTekst(inhoud);
        else if (tekst.startsWith(QChar(0xFEFF)))
            tekst.remove(0, 1);
    }
    // Bank programs end a file with the DOS end-of-file character, and files joined by
    // a copy carry it between their parts: it is no text, and what follows it is read.
    constexpr QChar EindeBestand(26);
    if (tekst.contains(EindeBestand))
        tekst.remove(EindeBestand);
    return tekst;
}

// Calls regel(begin, length) for every line of the text; lines end at CR LF, LF or CR.
template <typename F> void perRegel(const QString &tekst, F &&regel)
{
    const QChar *d = tekst.constData();
    const qsizetype n = tekst.size();
    qsizetype begin = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        regel(begin, i - begin);
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < n)
        regel(begin, n - begin);
}

} // namespace

QStringList AfschriftBestandRegels(const QByteArray &inhoud)
{
    const QString tekst = afschriftTekst(inhoud);
    QStringList regels;
    perRegel(tekst, [&](qsizetype begin, qsizetype lengte) { regels << tekst.mid(begin, lengte); });
    return regels;
}

BankafschriftenInlezen::BankafschriftenInlezen(Verbinding &afschriften) : m_db(afschriften) {}

BankafschriftenInlezen::~BankafschriftenInlezen() = default;

void BankafschriftenInlezen::setRegels(const QStringList &bestandsregels)
{
    m_regels.clear();
    m_bestandsregels.clear();
    for (int i = 0; i < bestandsregels.size(); ++i) {
        if (alleenSpaties(bestandsregels[i]))
            continue;
        m_regels << bestandsregels[i];
        m_bestandsregels << i + 1;
    }
}

int BankafschriftenInlezen::bestandsregel(int positie) const
{
    return positie >= 0 && positie < m_bestandsregels.size() ? m_bestandsregels[positie] : positie + 1;
}

void BankafschriftenInlezen::weiger(int positie, const QString &reden) const
{
    throw AfschriftBestandFout(QStringLiteral("Fout in regel %1 van %2: %3")
                                   .arg(bestandsregel(positie))
                                   .arg(QFileInfo(Bestandsnaam).fileName(), reden));
}

bool BankafschriftenInlezen::FormaatControleren() const
{
    if (m_regels.size() < 2)
        return false;
    const QString &r1 = m_regels[0];
    const QString &r2 = m_regels[1];
    switch (Bankcode) {
    case 1: return Tekens(r1, 8, 15) == u"INGBNL2A" || Tekens(r1, 7, 15) == u"INGBNL2AB";
    case 2: return r1.startsWith(QLatin1String(":940:"));
    case 3: return r1.startsWith(QLatin1String("ABNANL2A")) || Tekens(r1, 7, 14) == u"ABNANL2A";
    case 4: return Tekens(r1, 7, 14) == u"SNSBNL2A";
    case 5: return Tekens(r1, 8, 15) == u"CEBUNL2U";
    case 6: return Tekens(r1, 8, 15) == u"PSTBNL21";
    case 7: return Tekens(r2, 5, 15) == u"TRIODOSBANK";
    case 8: return Tekens(r1, 8, 15) == u"FVLBNL22";
    case 9: return Tekens(r1, 7, 14) == u"ASNBNL21";
    case 10: return Tekens(r1, 7, 14) == u"KNABNL2H";
    case 31: return r1.startsWith(QLatin1String("\"Datum\"")) && r2.startsWith(QLatin1String("\"20"));
    case 32: return Tekens(r1, 6, 9) == u"RABO";
    case 62: return Tekens(r1, 11, 13) == u"EUR" && Tekens(r1, 125, 126) == u"99";
    default: return false;
    }
}

void BankafschriftenInlezen::bereidVoor()
{
    m_aanwezig = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT 1 FROM Afschriften WHERE Rekeningnummer = ? AND Afschriftdatum = ?")));
    m_opgeslagen = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT Beginsaldo, Eindsaldo, Verwerkt, Bankcode, COALESCE(IBAN, ''), "
                                   "COALESCE(NULLIF(LaatstePagina, ''), AfschriftnummerTekst, '') "
                                   "FROM Afschriften WHERE Rekeningnummer = ? AND Afschriftdatum = ?")));
    m_opgeslagenRegels = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT Regelnummer, Valutadatum, DebetCredit, Bedrag, TegenrekeningTekst, Omschrijving1, "
                                   "Omschrijving2, Omschrijving3, Omschrijving4, Omschrijving5, Omschrijving6 "
                                   "FROM AfschriftenRegels WHERE Rekeningnummer = ? AND Afschriftdatum = ? ORDER BY Regelnummer")));
    m_afschriftInvoegen = std::make_unique<QSqlQuery>(m_db.bereid(invoegSql(QStringLiteral("Afschriften"), AfschriftKolommen)));
    m_regelInvoegen = std::make_unique<RijenInvoegen>(m_db, QStringLiteral("AfschriftenRegels"), RegelKolommen);
    m_afschriftBreedtes = kolomBreedtes(QStringLiteral("Afschriften"), AfschriftKolommen);
    m_regelBreedtes = kolomBreedtes(QStringLiteral("AfschriftenRegels"), RegelKolommen);
}

bool BankafschriftenInlezen::BestandInlezen(Voortgang *voortgang)
{
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;
    m_voortgang = &vg;
    m_verslag = InleesVerslag{};
    m_fout.clear();
    m_csvAfschriften.clear();
    m_csvIndex.clear();
    vg.status(QStringLiteral("Inlezen bestand"));
    try {
        // The write lock from the start: an import that waits for another workstation (a
        // take-over that is marking a statement) waits instead of failing halfway.
        Transactie transactie(m_db, Transactie::Slot::Schrijven);
        bereidVoor();
        lees(vg);
        vrijgeven();
        transactie.commit();
    } catch (const Exception &e) {
        m_fout = e.melding();
    } catch (const std::exception &e) {
        m_fout = QString::fromUtf8(e.what());
    }
    vrijgeven();
    m_voortgang = nullptr;
    if (!m_fout.isEmpty()) {
        SchrijfLogboek(QStringLiteral("Inlezen afschriften afgebroken: ") + m_fout);
        ToonMelding(m_fout);
        vg.status(QStringLiteral("Inlezen afgebroken"));
        return false;
    }
    SchrijfLogboek(QStringLiteral("Inlezen afschriften: %1 (%2 afschriften opgeslagen)")
                       .arg(QDir::toNativeSeparators(Bestandsnaam))
                       .arg(m_verslag.opgeslagen.size()));
    directoryOnthouden();
    vg.status(QStringLiteral("Inlezen gereed"));
    ToonMelding(m_verslag.tekst());
    return true;
}

void BankafschriftenInlezen::lees(Voortgang &vg)
{
    QFile bestand(Bestandsnaam);
    QByteArray inhoud;
    if (bestand.open(QIODevice::ReadOnly))
        inhoud = bestand.readAll();
    if (bestand.error() != QFileDevice::NoError) {
        // The system's own words go to the log; the user reads why in Dutch.
        const Foutvertaling fout = VertaalBestandsfout(bestand, Onderwerp::bestand(Bestandsnaam), Handeling::Lezen);
        SchrijfLogboekVeilig(fout.logtekst());
        throw EInOutError(fout.tekst);
    }
    bestand.close();
    const QString tekst = afschriftTekst(inhoud);
    // One pass keeps the lines that hold more than blanks, with their line numbers, and
    // finds control characters other than the tab: those mean no text file of a bank.
    m_regels.clear();
    m_bestandsregels.clear();
    m_regels.reserve(tekst.size() / 50);
    m_bestandsregels.reserve(tekst.size() / 50);
    int nummer = 0;
    int foutRegel = 0;
    char16_t foutTeken = 0;
    perRegel(tekst, [&](qsizetype begin, qsizetype lengte) {
        ++nummer;
        const QStringView regel(tekst.constData() + begin, lengte);
        // Without branches, so the scan of a long file stays quick.
        const char16_t *d = reinterpret_cast<const char16_t *>(regel.data());
        bool gevuld = false;
        bool stuurteken = false;
        for (qsizetype i = 0; i < lengte; ++i) {
            gevuld |= d[i] != u' ';
            stuurteken |= d[i] < 0x20 && d[i] != u'\t';
        }
        if (stuurteken && foutRegel == 0) {
            foutRegel = nummer;
            for (qsizetype i = 0; i < lengte && foutTeken == 0; ++i) {
                if (d[i] < 0x20 && d[i] != u'\t')
                    foutTeken = d[i];
            }
        }
        if (gevuld) {
            m_regels << regel.toString();
            m_bestandsregels << nummer;
        }
    });
    if (foutRegel > 0)
        throw AfschriftBestandFout(QStringLiteral("Fout in regel %1 van %2: het bestand is geen tekstbestand (teken %3)")
                                       .arg(foutRegel)
                                       .arg(QFileInfo(Bestandsnaam).fileName())
                                       .arg(int(foutTeken)));
    if (m_regels.isEmpty())
        throw AfschriftBestandFout(QStringLiteral("Bestand %1 bevat geen regels").arg(QFileInfo(Bestandsnaam).fileName()));
    if (m_regels.size() < 2)
        weiger(0, QStringLiteral("het bestand heeft maar één regel"));
    if (!FormaatControleren()) {
        const int regel = Bankcode == 7 || Bankcode == 31 ? 1 : 0;
        throw AfschriftBestandFout(QStringLiteral("Bestandsformaat is niet correct: regel %1 van %2 past niet bij bankcode %3")
                                       .arg(bestandsregel(regel))
                                       .arg(QFileInfo(Bestandsnaam).fileName(), nummerTekst(Bankcode)));
    }
    if (Bankcode >= 1 && Bankcode <= 10) {
        StructuurInlezen();
        AfschriftenVerwerken();
    } else if (Bankcode == 62) {
        RabobankAscInlezen();
    } else if (Bankcode == 31) {
        IngCsvInlezen();
    } else if (Bankcode == 32) {
        RabobankCsvInlezen();
    }
    (void)vg;
}

bool BankafschriftenInlezen::AfschriftToevoegen(qint64 afschriftnummer, const QString &afschriftnummerTekst,
                                                Currency eindsaldo, Currency beginsaldo, const QString &iban,
                                                const QString &rekeningnummerTekst, const QString &valutasoort,
                                                const QDate &afschriftdatumVorig, const QDate &afschriftdatum,
                                                qint64 rekeningnummer)
{
    if (!m_aanwezig)
        bereidVoor();
    m_aanwezig->bindValue(0, rekening(rekeningnummer));
    m_aanwezig->bindValue(1, DatumNaarOpslag(afschriftdatum));
    Uitvoeren(*m_aanwezig);
    const bool aanwezig = m_aanwezig->next();
    m_aanwezig->finish();
    if (aanwezig)
        return false;
    QSqlQuery &q = *m_afschriftInvoegen;
    const std::vector<int> &b = m_afschriftBreedtes;
    q.bindValue(0, rekening(rekeningnummer));
    q.bindValue(1, DatumNaarOpslag(afschriftdatum));
    q.bindValue(2, Bankcode);
    q.bindValue(3, QVariant::fromValue<qlonglong>(afschriftnummer));
    bindTekst(q, 4, b, afschriftnummerTekst);
    q.bindValue(5, beginsaldo.toVariant());
    q.bindValue(6, eindsaldo.toVariant());
    q.bindValue(7, DatumNaarOpslag(afschriftdatumVorig));
    bindTekst(q, 8, b, valutasoort);
    bindTekst(q, 9, b, rekeningnummerTekst);
    q.bindValue(10, 0);
    bindTekst(q, 11, b, iban);
    Uitvoeren(q);
    m_datum = afschriftdatum;
    m_datumTekst = DatumNaarOpslag(afschriftdatum);
    return true;
}

void BankafschriftenInlezen::regelToevoegen(const AfschriftRegel &r, int regelnummer)
{
    // The lines are most of a file: they go in through SQLite's own interface. Their
    // texts are cut to their columns already (afschriftOpslaan).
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

namespace {

// A line as two statements are compared: the fields the bank gives it, as stored.
QString regelSleutel(const AfschriftRegel &r)
{
    constexpr QChar Scheiding(0x1F);
    QString s = r.Valutadatum.isValid() ? DatumNaarOpslag(r.Valutadatum) : QString();
    s += Scheiding + r.DebetCredit + Scheiding + QString::number(r.Bedrag.raw()) + Scheiding + r.TegenrekeningTekst;
    for (const QString &o : r.Omschrijving)
        s += Scheiding + o;
    return s;
}

// The lines of nieuw that are not in opgeslagen, counted as a multiset, in their order.
std::vector<size_t> nietOpgeslagen(const QStringList &nieuw, const QStringList &opgeslagen)
{
    QHash<QString, int> aantal;
    for (const QString &s : opgeslagen)
        ++aantal[s];
    std::vector<size_t> uit;
    for (qsizetype i = 0; i < nieuw.size(); ++i) {
        auto it = aantal.find(nieuw[i]);
        if (it != aantal.end() && *it > 0)
            --*it;
        else
            uit.push_back(size_t(i));
    }
    return uit;
}

// Where deel stands as one run in geheel, -1 when nowhere; with aanBegin it must
// start geheel, with aanEinde end it (both: the whole).
qsizetype runIn(const QStringList &deel, const QStringList &geheel, bool aanBegin, bool aanEinde)
{
    const qsizetype n = deel.size();
    const qsizetype m = geheel.size();
    if (n == 0 || n > m)
        return -1;
    for (qsizetype k = 0; k + n <= m; ++k) {
        if ((aanBegin && k != 0) || (aanEinde && k + n != m))
            continue;
        qsizetype i = 0;
        while (i < n && deel[i] == geheel[k + i])
            ++i;
        if (i == n)
            return k;
    }
    return -1;
}

QString saldi(Currency begin, Currency eind)
{
    return QStringLiteral("beginsaldo %1, eindsaldo %2").arg(begin.toDutch(), eind.toDutch());
}

bool isMt940(int bankcode)
{
    return bankcode >= 1 && bankcode <= 10;
}

// The signed sum of a statement's lines, wide enough that no file can make it wrap:
// every line may hold the largest amount.
__int128 regelsSom(const std::vector<AfschriftRegel> &regels)
{
    __int128 som = 0;
    for (const AfschriftRegel &r : regels)
        som += r.DebetCredit == u"D" ? -__int128(r.Bedrag.raw()) : __int128(r.Bedrag.raw());
    return som;
}

// Such a sum as the report writes it.
QString somTekst(__int128 som)
{
    const bool past = som >= std::numeric_limits<qint64>::min() && som <= std::numeric_limits<qint64>::max();
    return past ? Currency::fromRaw(qint64(som)).toDutch() : QStringLiteral("buiten bereik");
}

// One side of two statements of an account and date that differ, as the report names
// it: its bank code and IBAN where the other's differ, then its balances (MT940) or
// its number of lines and their total (csv and asc, which have no balances).
struct AfschriftKant {
    int bankcode = 0;
    QString iban;
    Currency begin;
    Currency eind;
    int regels = 0;
    __int128 totaal = 0;

    QString tekst(bool metBankcode, bool metIban) const
    {
        QStringList delen;
        if (metBankcode)
            delen << QStringLiteral("bankcode ") + nummerTekst(bankcode);
        if (metIban)
            delen << QStringLiteral("IBAN ") + (iban.isEmpty() ? QStringLiteral("(geen)") : iban);
        delen << (isMt940(bankcode) ? saldi(begin, eind)
                                    : QStringLiteral("%1 regels, totaal %2").arg(regels).arg(somTekst(totaal)));
        return delen.join(QStringLiteral(", "));
    }
};


// The page of a statement number as ":28C:" writes it: "00012/002" is page 2 of
// statement 12. A number without a page (":28C:00000", "00000/00") has none.
struct Pagina {
    qint64 afschrift = 0;
    qint64 pagina = 0;
};

std::optional<Pagina> paginaVan(const QString &nummerTekst)
{
    const qsizetype streep = nummerTekst.indexOf(u'/');
    if (streep <= 0)
        return std::nullopt;
    const auto getal = [](QStringView t) -> std::optional<qint64> {
        if (t.isEmpty() || t.size() > 9)
            return std::nullopt;
        qint64 n = 0;
        for (const QChar c : t) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    QStringView na = QStringView(nummerTekst).mid(streep + 1);
    qsizetype cijfers = 0;
    while (cijfers < na.size() && na[cijfers] >= u'0' && na[cijfers] <= u'9')
        ++cijfers;
    const auto afschrift = getal(QStringView(nummerTekst).left(streep));
    const auto pagina = getal(na.left(cijfers));
    if (!afschrift || !pagina || *pagina == 0)
        return std::nullopt;
    return Pagina{*afschrift, *pagina};
}

// Whether a page follows the last one read: the next page of that statement, or the
// first page of the next statement of the day.
bool volgtOp(const Pagina &laatste, const Pagina &p)
{
    return (p.afschrift == laatste.afschrift && p.pagina == laatste.pagina + 1)
        || (p.afschrift == laatste.afschrift + 1 && p.pagina == 1);
}

} // namespace

bool BankafschriftenInlezen::afschriftOpslaan(const AfschriftKop &kop, std::vector<AfschriftRegel> &regels, bool mt940)
{
    // Cut to the columns first, so that a line compares with its stored self.
    const std::vector<int> &b = m_regelBreedtes;
    const auto passend = [&b](QString &t, int kolom) {
        const int breedte = b[size_t(kolom)];
        if (breedte > 0 && t.size() > breedte)
            t.truncate(breedte);
    };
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
    InleesVerslag::Afschrift verslag{kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, int(regels.size())};
    // Whether its lines lead from its opening to its closing balance; the sum cannot overflow.
    const auto controleer = [&] {
        const __int128 som = kop.beginsaldo.raw() + regelsSom(regels);
        if (som == kop.eindsaldo.raw())
            return;
        m_verslag.teltNietOp << QStringLiteral("Telt niet op: %1 %2 %3: beginsaldo + regels %4, eindsaldo %5")
                                    .arg(QString::number(kop.rekeningnummer), DatumNaarTekst(kop.datum), kop.nummerTekst,
                                         somTekst(som), kop.eindsaldo.toDutch());
    };
    std::vector<const AfschriftRegel *> alle;
    alle.reserve(regels.size());
    for (const AfschriftRegel &r : regels)
        alle.push_back(&r);

    QSqlQuery &q = *m_opgeslagen;
    q.bindValue(0, rekening(kop.rekeningnummer));
    q.bindValue(1, DatumNaarOpslag(kop.datum));
    Uitvoeren(q);
    if (!q.next()) {
        q.finish();
        AfschriftToevoegen(kop.nummer, kop.nummerTekst, kop.eindsaldo, kop.beginsaldo, kop.iban, kop.rekeningTekst, kop.valuta,
                           kop.datumVorig, kop.datum, kop.rekeningnummer);
        regelsToevoegen(kop, alle, 1);
        m_verslag.opgeslagen << verslag;
        if (mt940)
            controleer();
        return true;
    }
    const Currency begin = Currency::fromVariant(q.value(0));
    const Currency eind = Currency::fromVariant(q.value(1));
    const bool verwerkt = q.value(2).toInt() != 0;
    const int opgeslagenBankcode = q.value(3).toInt();
    const QString opgeslagenIban = q.value(4).toString();
    const QString laatstePagina = q.value(5).toString();
    q.finish();

    QSqlQuery &qr = *m_opgeslagenRegels;
    qr.bindValue(0, rekening(kop.rekeningnummer));
    qr.bindValue(1, DatumNaarOpslag(kop.datum));
    Uitvoeren(qr);
    QStringList opgeslagen;
    std::vector<AfschriftRegel> opgeslagenRegels;
    int laatste = 0;
    while (qr.next()) {
        laatste = qr.value(0).toInt();
        AfschriftRegel r;
        r.Valutadatum = DatumUitOpslag(qr.value(1));
        r.DebetCredit = qr.value(2).toString();
        r.Bedrag = Currency::fromVariant(qr.value(3));
        r.TegenrekeningTekst = qr.value(4).toString();
        for (int i = 0; i < 6; ++i)
            r.Omschrijving[i] = qr.value(5 + i).toString();
        opgeslagen << regelSleutel(r);
        opgeslagenRegels.push_back(std::move(r));
    }
    qr.finish();
    QStringList nieuw;
    for (const AfschriftRegel &r : regels)
        nieuw << regelSleutel(r);

    // Never across formats or accounts: a day stored from one bank code is not continued
    // from a file of another, and the same ten digits at another bank (another IBAN) are
    // another account.
    const bool andereBankcode = opgeslagenBankcode > 0 && opgeslagenBankcode != Bankcode;
    const bool andereIban = !opgeslagenIban.isEmpty() && !kop.iban.isEmpty()
        && opgeslagenIban.compare(kop.iban, Qt::CaseInsensitive) != 0;
    const auto afwijkend = [&] {
        const AfschriftKant dit{Bankcode, kop.iban, kop.beginsaldo, kop.eindsaldo, int(regels.size()), regelsSom(regels)};
        const AfschriftKant dat{opgeslagenBankcode > 0 ? opgeslagenBankcode : Bankcode,
                                opgeslagenIban,
                                begin,
                                eind,
                                int(opgeslagenRegels.size()),
                                regelsSom(opgeslagenRegels)};
        m_verslag.afwijkend << afschriftRegelTekst(verslag) + QStringLiteral(": ") + dit.tekst(andereBankcode, andereIban)
                                   + QStringLiteral("; opgeslagen ") + dat.tekst(andereBankcode, andereIban);
        return false;
    };
    if (andereBankcode || andereIban)
        return afwijkend();

    // Which lines of this statement continue the stored one; none for a repeat. In this
    // order: a next page by its page number; a longer export of the day (its opening
    // balance and every stored line, also when that opening balance is the stored
    // closing one, as on a day that nets to zero); the stored lines again (a repeat only
    // with the same balances); a next page by its opening balance alone (where the page
    // numbers tell nothing); a page read before.
    std::optional<std::vector<size_t>> toe;
    bool volgendePagina = false;
    const auto alleRegels = [&] {
        std::vector<size_t> v(regels.size());
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = i;
        return v;
    };
    if (!mt940) {
        toe = nietOpgeslagen(nieuw, opgeslagen);
    } else {
        const std::vector<size_t> rest = nietOpgeslagen(nieuw, opgeslagen);
        const bool bevatAlle = nieuw.size() >= opgeslagen.size() && rest.size() == size_t(nieuw.size() - opgeslagen.size());
        const std::optional<Pagina> opgeslagenPagina = paginaVan(laatstePagina);
        const std::optional<Pagina> pagina = paginaVan(kop.nummerTekst);
        const bool paginas = opgeslagenPagina && pagina;
        if (paginas && volgtOp(*opgeslagenPagina, *pagina) && kop.beginsaldo == eind) {
            toe = alleRegels();
            volgendePagina = true;
        } else if (kop.beginsaldo == begin && bevatAlle && nieuw.size() > opgeslagen.size()) {
            toe = rest;
        } else if (bevatAlle && nieuw.size() == opgeslagen.size()) {
            if (kop.beginsaldo == begin && kop.eindsaldo == eind)
                toe.emplace();
        } else if (kop.beginsaldo == eind && !paginas) {
            toe = alleRegels();
            volgendePagina = true;
        } else if ((kop.beginsaldo == begin && runIn(nieuw, opgeslagen, true, false) >= 0)
                   || (kop.eindsaldo == eind && runIn(nieuw, opgeslagen, false, true) >= 0)
                   || runIn(nieuw, opgeslagen, false, false) >= 0) {
            toe.emplace();
        }
    }

    if (!toe)
        return afwijkend();
    if (toe->empty()) {
        m_verslag.aanwezig << verslag;
        return false;
    }
    std::vector<const AfschriftRegel *> toevoegen;
    for (size_t i : *toe)
        toevoegen.push_back(alle[i]);
    if (verwerkt) {
        // Taken over into the books already: the bookkeeper adds these by hand.
        for (const AfschriftRegel *r : toevoegen)
            m_verslag.overgenomen << afschriftRegelTekst(verslag)
                    + QStringLiteral(": %1 %2 %3").arg(DatumNaarTekst(r->Valutadatum), r->DebetCredit, r->Bedrag.toDutch());
        return false;
    }
    regelsToevoegen(kop, toevoegen, laatste + 1);
    if (volgendePagina)
        m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Eindsaldo = ?, LaatstePagina = ? "
                                    "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {kop.eindsaldo.toVariant(), PastInKolom(BankafschriftenTabel(QStringLiteral("Afschriften")),
                                                             QStringLiteral("LaatstePagina"), kop.nummerTekst),
                      rekening(kop.rekeningnummer), DatumNaarOpslag(kop.datum)});
    else if (mt940)
        m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Eindsaldo = ? WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {kop.eindsaldo.toVariant(), rekening(kop.rekeningnummer), DatumNaarOpslag(kop.datum)});
    verslag.regels = int(toevoegen.size());
    m_verslag.aangevuld << verslag;
    if (mt940)
        controleer();
    return true;
}

void BankafschriftenInlezen::regelsToevoegen(const AfschriftKop &kop, const std::vector<const AfschriftRegel *> &regels,
                                             int eerste)
{
    m_datum = kop.datum;
    m_datumTekst = DatumNaarOpslag(kop.datum);
    for (size_t i = 0; i < regels.size(); ++i)
        regelToevoegen(*regels[i], eerste + int(i));
}

void BankafschriftenInlezen::vrijgeven()
{
    m_aanwezig.reset();
    m_opgeslagen.reset();
    m_opgeslagenRegels.reset();
    m_afschriftInvoegen.reset();
    m_regelInvoegen.reset();
}

namespace {

// The number of the digits tekst[van..van+aantal); -1 when one is no digit.
int cijfers(QStringView tekst, qsizetype van, qsizetype aantal)
{
    int n = 0;
    for (qsizetype i = van; i < van + aantal; ++i) {
        const char16_t c = tekst[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + int(c - u'0');
    }
    return n;
}

} // namespace

QDate BankafschriftenInlezen::jjmmdd(QStringView tekst, int positie) const
{
    if (tekst.size() == 6) {
        const int jj = cijfers(tekst, 0, 2);
        const int mm = cijfers(tekst, 2, 2);
        const int dd = cijfers(tekst, 4, 2);
        const QDate d(jj >= 50 ? 1900 + jj : 2000 + jj, mm, dd);
        if (jj >= 0 && mm >= 0 && dd >= 0 && d.isValid())
            return d;
    }
    weiger(positie, QStringLiteral("'%1' is geen geldige datum").arg(citaat(tekst)));
}

QDate BankafschriftenInlezen::jjjjmmdd(QStringView tekst, int positie) const
{
    if (tekst.size() == 8) {
        const int jjjj = cijfers(tekst, 0, 4);
        const int mm = cijfers(tekst, 4, 2);
        const int dd = cijfers(tekst, 6, 2);
        const QDate d(jjjj, mm, dd);
        if (jjjj >= 0 && mm >= 0 && dd >= 0 && d.isValid())
            return d;
    }
    weiger(positie, QStringLiteral("'%1' is geen geldige datum").arg(citaat(tekst)));
}

Currency BankafschriftenInlezen::mt940Bedrag(QStringView tekst, int positie) const
{
    // "1234,56" and "1234.56" are the same amount; "1.234,56" cannot be read and is
    // refused rather than stored as 0.
    // The common form, digits with a decimal comma, is read at once.
    // Up to 14 whole digits the ten-thousandths cannot overflow; longer amounts go
    // through the checked parser, which refuses what the money type cannot hold.
    qint64 eenheden = 0;
    qint64 centen = 0;
    int decimalen = -1;
    int cijfers = 0;
    bool eenvoudig = !tekst.isEmpty() && tekst.size() <= 15 && tekst[0] != u',';
    for (const QChar c : tekst) {
        if (c == u',' && decimalen < 0) {
            decimalen = 0;
        } else if (c >= u'0' && c <= u'9' && decimalen < 2) {
            if (decimalen < 0) {
                eenheden = eenheden * 10 + (c.unicode() - u'0');
                eenvoudig = eenvoudig && ++cijfers <= 14;
            } else {
                centen = centen * 10 + (c.unicode() - u'0');
                ++decimalen;
            }
        } else {
            eenvoudig = false;
        }
    }
    if (eenvoudig)
        return Currency::fromCents(eenheden * 100 + (decimalen == 1 ? centen * 10 : centen));
    const qsizetype scheidingen = tekst.count(u',') + tekst.count(u'.');
    if (scheidingen <= 1 && !tekst.startsWith(u',') && !tekst.startsWith(u'.')) {
        const auto b = tekst.contains(u'.') ? Currency::parse(tekst, u'.') : Currency::parseDutch(tekst);
        if (b)
            return *b;
    }
    weiger(positie, QStringLiteral("'%1' is geen geldig bedrag").arg(citaat(tekst)));
}

// ---- MT940 ----

void BankafschriftenInlezen::StructuurInlezen()
{
    m_voortgang->status(QStringLiteral("Inlezen structuur bestand"));
    m_afschriften.clear();
    for (int p = 0; p < m_regels.size(); ++p) {
        const QString &r = m_regels[p];
        if (!r.startsWith(u':') || r.size() < 3)
            continue;
        const QChar c1 = r.at(1);
        const QChar c2 = r.at(2);
        if (!c1.isDigit() || !c2.isDigit())
            continue;
        const int tag = (c1.unicode() - '0') * 10 + (c2.unicode() - '0');
        if (tag == 20) {
            Mt940Afschrift a;
            a.p20 = p;
            m_afschriften.push_back(a);
            continue;
        }
        // Lines of a statement before the first ":20:" would belong to none and be lost
        // unseen: the file is refused as one whose statement lacks its account.
        if (m_afschriften.empty()) {
            if (tag == 25 || tag == 28 || tag == 60 || tag == 61 || tag == 62 || tag == 86)
                weiger(p, QStringLiteral("bij dit afschrift ontbreekt de :20:-regel (referentie)"));
            continue;
        }
        Mt940Afschrift &a = m_afschriften.back();
        switch (tag) {
        case 25: a.p25 = p; break;
        case 28: a.p28 = p; break;
        case 60: a.p60 = p; break;
        case 62: a.p62 = p; break;
        default: break;
        }
    }
}

void BankafschriftenInlezen::AfschriftenVerwerken()
{
    m_mt940 = Mt940Bestand{};
    m_mt940.regels = &m_regels;
    m_mt940.bankcode = Bankcode;
    m_mt940.ingVariant = Bankcode == 1 && Tekens(m_regels.value(0), 7, 15) == u"INGBNL2AB";
    if (!m_afschriften.empty())
        m_mt940.eersteRegel20 = TrimSpaties(m_regels[m_afschriften.front().p20]);

    const int aantal = int(m_afschriften.size());
    for (int n = 0; n < aantal; ++n) {
        Mt940Afschrift &a = m_afschriften[size_t(n)];
        m_voortgang->status(QStringLiteral("Verwerken afschrift %1").arg(n + 1));
        m_voortgang->positie(n, aantal);
        m_mt940.gestructureerd = Bankcode == 2 && Tekens(m_regels[a.p20], 8, 8) == u"S";

        const auto ontbreekt = [&](const char *tag, const char *wat) {
            weiger(a.p20, QStringLiteral("bij dit afschrift ontbreekt de %1-regel (%2)")
                              .arg(QLatin1String(tag), QLatin1String(wat)));
        };
        if (a.p25 < 0)
            ontbreekt(":25:", "rekeningnummer");
        if (a.p28 < 0)
            ontbreekt(":28:", "afschriftnummer");
        if (a.p60 < 0)
            ontbreekt(":60:", "beginsaldo");
        if (a.p62 < 0)
            ontbreekt(":62:", "eindsaldo");
        if (a.p62 < a.p60)
            weiger(a.p62, QStringLiteral("het eindsaldo staat voor het beginsaldo"));

        // Own account.
        QString tekst = Tekens(m_regels[a.p25], 5, 39);
        QString iban;
        qint64 rekeningnummer = 0;
        bool teLang = false;
        QString rekeningTekst;
        if (m_mt940.gestructureerd) {
            const QString kandidaat = tekst.left(tekst.indexOf(u' ') < 0 ? tekst.size() : tekst.indexOf(u' '));
            if (!kandidaat.isEmpty() && IBANGeldig(kandidaat)) {
                iban = kandidaat;
                rekeningnummer = RekeningVanIBAN(kandidaat);
            }
            rekeningTekst = tekst;
        } else {
            const qsizetype eur = tekst.indexOf(QLatin1String("EUR"), 1);
            if (eur >= 1)
                tekst.truncate(eur);
            if (Bankcode == 10 && !tekst.startsWith(QLatin1String("NL")))
                tekst.prepend(QStringLiteral("NL"));
            if (!tekst.isEmpty() && IBANGeldig(tekst)) {
                iban = tekst;
                rekeningnummer = RekeningVanIBAN(tekst);
            } else {
                rekeningnummer = cijfersVan(tekst, &teLang);
            }
            rekeningTekst = tekst;
        }

        // Statement number.
        const QString &r28 = m_regels[a.p28];
        const QString nummerTekst = TrimSpatiesRechts(Tekens(r28, 4, 4) == u":" ? Tekens(r28, 5, 24) : Tekens(r28, 6, 25));
        qsizetype cijfers = 0;
        while (cijfers < nummerTekst.size() && nummerTekst.at(cijfers).unicode() >= '0'
               && nummerTekst.at(cijfers).unicode() <= '9')
            ++cijfers;
        const qint64 afschriftnummer = VeiligStrToInt(nummerTekst.left(cijfers));

        // Balances: ":60F:C110522EUR3236,28"; the amount runs to its end.
        const auto saldo = [this](int p, QDate *datum, QString *valuta) {
            const QString &r = m_regels[p];
            const QChar dc = r.size() >= 6 ? r.at(5) : QChar();
            if (dc != u'D' && dc != u'C')
                weiger(p, QStringLiteral("het saldo heeft geen D of C"));
            *datum = jjmmdd(QStringView(r).mid(6, 6), p);
            if (valuta)
                *valuta = Tekens(r, 13, 15);
            qsizetype eind = 15;
            while (eind < r.size() && (r.at(eind).isDigit() || r.at(eind) == u',' || r.at(eind) == u'.'))
                ++eind;
            const Currency bedrag = mt940Bedrag(QStringView(r).mid(15, eind - 15), p);
            return dc == u'D' ? -bedrag : bedrag;
        };
        QDate datumVorig;
        QDate afschriftdatum;
        QString valuta;
        const Currency beginsaldo = saldo(a.p60, &datumVorig, &valuta);
        const Currency eindsaldo = saldo(a.p62, &afschriftdatum, nullptr);

        InleesVerslag::Afschrift verslag{rekeningnummer, rekeningTekst, afschriftdatum, nummerTekst, 0};
        if (a.p62 <= a.p60 + 1) {
            m_verslag.zonderRegels << verslag;
            continue;
        }
        if (rekeningnummer <= 0 || rekeningnummer > GrootsteRekeningnummer || teLang) {
            verslag.rekeningnummer = 0;
            m_verslag.zonderRekening << verslag;
            continue;
        }
        MutatiesBepalen(a.p60 + 1, a.p62 - 1);
        m_mutatieRegels.clear();
        m_mutatieRegels.reserve(m_mutaties.size());
        for (size_t k = 0; k < m_mutaties.size(); ++k)
            MutatieToevoegen(int(k) + 1, m_mutaties[k].p61, m_mutaties[k].laatste, iban, afschriftdatum, rekeningnummer);
        const AfschriftKop kop{afschriftnummer, nummerTekst, beginsaldo, eindsaldo, iban, rekeningTekst,
                               valuta,          datumVorig,  afschriftdatum, rekeningnummer};
        a.opgeslagen = afschriftOpslaan(kop, m_mutatieRegels, true);
    }
}

void BankafschriftenInlezen::MutatiesBepalen(int eerste, int laatste)
{
    m_mutaties.clear();
    for (int p = eerste; p <= laatste; ++p) {
        if (!m_regels[p].startsWith(QLatin1String(":61:")))
            continue;
        if (!m_mutaties.empty())
            m_mutaties.back().laatste = p - 1;
        m_mutaties.push_back({p, laatste});
    }
}

void BankafschriftenInlezen::MutatieToevoegen(int regelnummer, int positie61, int laatstePositie, const QString &iban,
                                              const QDate &afschriftdatum, qint64 rekeningnummer)
{
    const QString &l = m_regels[positie61];
    AfschriftRegel r;
    r.Rekeningnummer = rekeningnummer;
    r.Afschriftdatum = afschriftdatum;
    r.Regelnummer = regelnummer;
    r.IBAN = iban;
    r.Valutadatum = jjmmdd(QStringView(l).mid(4, 6), positie61);

    qsizetype markering = -1;
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (l.at(i) == u'D' || l.at(i) == u'C') {
            markering = i;
            break;
        }
    }
    if (markering < 0)
        weiger(positie61, QStringLiteral("de mutatie heeft geen D of C"));
    r.DebetCredit = l.at(markering);
    qsizetype eind = markering + 1;
    while (eind < l.size() && (l.at(eind).isDigit() || l.at(eind) == u',' || l.at(eind) == u'.'))
        ++eind;
    r.Bedrag = mt940Bedrag(QStringView(l).mid(markering + 1, eind - markering - 1), positie61);
    r.Transactietype = TrimSpaties(QStringView(l).mid(eind, 4).toString());

    const OmschrijvingVelden v = OmschrijvingOntleden(m_mt940, positie61 + 1, laatstePositie, r.Transactietype);
    if (Bankcode == 2 && !m_mt940.gestructureerd) {
        // The older Rabobank layout has the counter account on the ":61:" line itself.
        const QChar c31 = l.size() >= 31 ? l.at(30) : QChar();
        if (c31 == u'P')
            r.Tegenrekening = GetalVanTekst(Tekens(l, 32, 40).remove(u'.'));
        else if (c31.isDigit())
            r.Tegenrekening = GetalVanTekst(TrimSpaties(Tekens(l, 31, 40)));
        r.TegenrekeningTekst = TrimSpaties(Tekens(l, 31, 46));
        r.TegenrekeningNaam = TrimSpaties(Tekens(l, 47, 80));
    } else {
        r.Tegenrekening = v.Tegenrekening;
        r.TegenrekeningTekst = v.TegenrekeningTekst;
        r.TegenrekeningNaam = v.TegenrekeningNaam;
        r.TegenrekeningIBAN = v.TegenrekeningIBAN;
    }
    for (int i = 0; i < 6; ++i)
        r.Omschrijving[i] = v.Omschrijving[i];
    r.Betalingskenmerk = v.Betalingskenmerk;
    m_mutatieRegels.push_back(std::move(r));
}

// ---- csv and asc ----

void BankafschriftenInlezen::csvRegel(const AfschriftKop &kop, AfschriftRegel &regel)
{
    const QPair<qint64, QDate> sleutel{kop.rekeningnummer, kop.datum};
    auto it = m_csvIndex.constFind(sleutel);
    if (it == m_csvIndex.cend()) {
        it = m_csvIndex.insert(sleutel, m_csvAfschriften.size());
        m_csvAfschriften.push_back({kop, {}});
    }
    m_csvAfschriften[*it].regels.push_back(std::move(regel));
}

void BankafschriftenInlezen::csvAfschriftenOpslaan()
{
    for (CsvAfschrift &a : m_csvAfschriften)
        afschriftOpslaan(a.kop, a.regels, false);
    m_csvAfschriften.clear();
    m_csvIndex.clear();
}

void BankafschriftenInlezen::regelOverslaan(int positie, const QString &reden)
{
    m_verslag.overgeslagenRegels << QStringLiteral("regel %1: %2").arg(bestandsregel(positie)).arg(reden);
}

namespace {

// Why a csv line cannot be split as the banks write them: a ';' between fields
// (another layout) or a quote that is never closed. Empty when it can.
QString csvRegelOnleesbaar(const QString &regel)
{
    bool inAanhalingstekens = false;
    for (const QChar c : regel) {
        if (c == u'"')
            inAanhalingstekens = !inAanhalingstekens;
        else if (c == u';' && !inAanhalingstekens)
            return QStringLiteral("';' als scheidingsteken");
    }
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
    if (IBANGeldig(iban)) {
        r.TegenrekeningIBAN = iban;
        r.Tegenrekening = iban.startsWith(QLatin1String("NL")) ? RekeningVanIBAN(iban) : 0;
    }
}

bool bruikbareRekening(qint64 rekeningnummer)
{
    return rekeningnummer > 0 && rekeningnummer <= GrootsteRekeningnummer;
}

} // namespace

void BankafschriftenInlezen::csvRegelsLezen(int eerste, const std::function<void(int, const QStringList &)> &regel)
{
    const int aantal = m_regels.size();
    for (int p = eerste; p < aantal; ++p) {
        m_voortgang->status(QStringLiteral("Verwerken regel %1").arg(p));
        m_voortgang->positie(p, aantal);
        if (const QString reden = csvRegelOnleesbaar(m_regels[p]); !reden.isEmpty()) {
            regelOverslaan(p, reden);
            continue;
        }
        regel(p, CsvRegelSplitsen(m_regels[p]));
    }
    csvAfschriftenOpslaan();
}

void BankafschriftenInlezen::IngCsvInlezen()
{
    // The first line holds the column names.
    csvRegelsLezen(1, [this](int p, const QStringList &f) {
        QString iban;
        qint64 rekeningnummer = 0;
        if (!f[2].isEmpty() && f[2].at(0).unicode() >= '0' && f[2].at(0).unicode() <= '9') {
            rekeningnummer = GetalVanTekst(QString(f[2]).remove(u'.'));
        } else {
            const QString kandidaat = QString(f[2]).remove(u' ');
            if (!kandidaat.isEmpty() && IBANGeldig(kandidaat)) {
                iban = kandidaat;
                rekeningnummer = RekeningVanIBAN(kandidaat);
            }
        }
        if (!bruikbareRekening(rekeningnummer)) {
            regelOverslaan(p, QStringLiteral("geen bruikbaar rekeningnummer '%1'").arg(citaat(f[2])));
            return;
        }
        const QDate datum = jjjjmmdd(f[0], p);
        const auto bedrag = Currency::parseDutch(QString(f[6]).remove(u'.'));
        if (!bedrag || bedrag->isNegative()) {
            regelOverslaan(p, QStringLiteral("bedrag '%1' is niet te lezen").arg(citaat(f[6])));
            return;
        }
        AfschriftRegel r;
        r.Rekeningnummer = rekeningnummer;
        r.Afschriftdatum = datum;
        r.Bedrag = *bedrag;
        r.DebetCredit = f[5] == u"Af" ? QStringLiteral("D") : QStringLiteral("C");
        r.Transactietype = f[4];
        r.Valutadatum = datum;
        csvTegenrekening(f[3], r);
        r.TegenrekeningNaam = f[1];
        for (int i = 0; i < 3; ++i)
            r.Omschrijving[i] = TrimSpaties(f[8].mid(i * 65, 65));
        r.IBAN = iban;
        csvRegel({0, QString(), Currency(), Currency(), iban, f[2], QStringLiteral("EUR"), datum, datum, rekeningnummer}, r);
    });
}

void BankafschriftenInlezen::RabobankCsvInlezen()
{
    csvRegelsLezen(0, [this](int p, const QStringList &f) {
        QString iban = QString(f[0]).remove(u' ');
        qint64 rekeningnummer = 0;
        if (!iban.isEmpty() && IBANGeldig(iban))
            rekeningnummer = RekeningVanIBAN(iban);
        else
            iban.clear();
        if (!bruikbareRekening(rekeningnummer)) {
            regelOverslaan(p, QStringLiteral("geen bruikbaar rekeningnummer '%1'").arg(citaat(f[0])));
            return;
        }
        const QDate datum = jjjjmmdd(f[7], p);
        const QDate valutadatum = jjjjmmdd(f[2], p);
        if (f[3] != u"D" && f[3] != u"C") {
            regelOverslaan(p, QStringLiteral("'%1' is geen D of C").arg(citaat(f[3])));
            return;
        }
        const auto bedrag = Currency::parseDutch(QString(f[4]).replace(u'.', u','));
        if (!bedrag || bedrag->isNegative()) {
            regelOverslaan(p, QStringLiteral("bedrag '%1' is niet te lezen").arg(citaat(f[4])));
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
        for (int i = 0; i < 6; ++i)
            r.Omschrijving[i] = f[10 + i];
        r.IBAN = iban;
        r.SCT_Kenmerk = f[16];
        r.SCT_Tegenrekeninghouder = f[17];
        r.SDD_Mandaat = f[18];
        csvRegel({0, QString(), Currency(), Currency(), iban, f[0], QStringLiteral("EUR"), datum, datum, rekeningnummer}, r);
    });
}

void BankafschriftenInlezen::RabobankAscInlezen()
{
    const int aantal = m_regels.size();
    for (int p = 0; p < aantal; ++p) {
        m_voortgang->status(QStringLiteral("Verwerken regel %1").arg(p + 1));
        m_voortgang->positie(p, aantal);
        const QString &a = m_regels[p];
        if (Tekens(a, 24, 24) != u"2")
            continue;
        if (p + 1 >= aantal)
            weiger(p, QStringLiteral("het record heeft geen B-regel"));
        const QString &b = m_regels[p + 1];
        const int vervolg = VeiligStrToInt(Tekens(b, 121, 121));
        if (p + 1 + vervolg >= aantal)
            weiger(p, QStringLiteral("het record mist zijn vervolgregels"));

        bool teLang = false;
        const QString rekeningTekst = Tekens(a, 1, 10);
        const qint64 rekeningnummer = cijfersVan(rekeningTekst, &teLang);
        const QString centen = TrimSpaties(Tekens(a, 74, 86));
        bool ok = !centen.isEmpty();
        for (const QChar c : centen)
            ok = ok && c.unicode() >= '0' && c.unicode() <= '9';
        if (!ok)
            weiger(p, QStringLiteral("'%1' is geen geldig bedrag").arg(citaat(centen)));
        const QDate datum = jjmmdd(QStringView(a).mid(87, 6), p);
        const QDate valutadatum = jjmmdd(QStringView(a).mid(93, 6), p);
        if (!bruikbareRekening(rekeningnummer) || teLang) {
            regelOverslaan(p, QStringLiteral("geen bruikbaar rekeningnummer '%1'").arg(citaat(rekeningTekst)));
            continue;
        }
        const QString nummerTekst = Tekens(a, 100, 103);
        AfschriftRegel r;
        r.Rekeningnummer = rekeningnummer;
        r.Afschriftdatum = datum;
        r.Bedrag = Currency::fromCents(centen.toLongLong());
        r.DebetCredit = Tekens(a, 87, 87);
        r.Valutadatum = valutadatum;
        r.TegenrekeningTekst = Tekens(a, 39, 48);
        r.Tegenrekening = r.TegenrekeningTekst.startsWith(u'P') ? GetalVanTekst(Tekens(r.TegenrekeningTekst, 2, 10))
                                                                 : GetalVanTekst(r.TegenrekeningTekst);
        r.TegenrekeningNaam = Tekens(a, 49, 72);
        r.Betalingskenmerk = TrimSpaties(Tekens(a, 109, 124));
        r.Omschrijving[0] = TrimSpaties(Tekens(b, 57, 88));
        r.Omschrijving[1] = TrimSpaties(Tekens(b, 89, 120));
        if (vervolg >= 1) {
            const QString &c1 = m_regels[p + 2];
            r.Omschrijving[2] = TrimSpaties(Tekens(c1, 25, 56));
            r.Omschrijving[3] = TrimSpaties(Tekens(c1, 57, 88));
            r.Omschrijving[4] = TrimSpaties(Tekens(c1, 89, 120));
        }
        if (vervolg >= 2)
            r.Omschrijving[5] = TrimSpaties(Tekens(m_regels[p + 3], 25, 56));
        csvRegel({VeiligStrToInt(nummerTekst), nummerTekst, Currency(), Currency(), QString(), rekeningTekst, Tekens(a, 11, 13),
                  datum, datum, rekeningnummer},
                 r);
    }
    csvAfschriftenOpslaan();
}

void BankafschriftenInlezen::directoryOnthouden()
{
    if (!DataModulesBestaan() || !StandJet().TableACtr.isOpen() || StandJet().TableACtr.isLeeg())
        return;
    QString map = QFileInfo(Bestandsnaam).absolutePath();
    while (map.size() > 1 && map.endsWith(u'/'))
        map.chop(1);
    Tabel &ctr = StandJet().TableACtr;
    ctr.first();
    if (ctr.tekst(QStringLiteral("DirectoryBankafschriften")) == map)
        return;
    ctr.edit();
    ctr.zet(QStringLiteral("DirectoryBankafschriften"), map);
    if (!ctr.post())
        ctr.cancel();
}

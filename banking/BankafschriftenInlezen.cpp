#include "banking/BankafschriftenInlezen.h"

#include "banking/AfschriftVervolg.h"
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
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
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
    q.bindValue(i, breedte > 0 ? LinksHeel(tekst, breedte) : tekst);
}

const QStringList AfschriftKolommen{QStringLiteral("Rekeningnummer"),      QStringLiteral("Afschriftdatum"),
                                    QStringLiteral("Bankcode"),            QStringLiteral("Afschriftnummer"),
                                    QStringLiteral("AfschriftnummerTekst"), QStringLiteral("Beginsaldo"),
                                    QStringLiteral("Eindsaldo"),           QStringLiteral("AfschriftdatumVorig"),
                                    QStringLiteral("Valutasoort"),         QStringLiteral("RekeningnummerTekst"),
                                    QStringLiteral("Verwerkt"),            QStringLiteral("IBAN"),
                                    QStringLiteral("Beginmarkering")};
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

int InleesVerslag::aantalToegevoegd() const
{
    int n = 0;
    for (const Afschrift &a : aangevuld)
        n += a.regels;
    return n;
}

QStringList InleesVerslag::regels(Regel::Reden reden) const
{
    QStringList t;
    for (const Regel &r : nietOpgeslagen) {
        if (r.reden == reden)
            t << r.tekst;
    }
    return t;
}

QString InleesVerslag::tekst() const
{
    QStringList t;
    if (opgeslagen.isEmpty() && aangevuld.isEmpty()) {
        t << QStringLiteral("Er zijn geen nieuwe afschriften ingelezen");
    } else {
        QString kop = QStringLiteral("Inlezen gereed: %1 afschrift(en) met %2 regel(s) opgeslagen").arg(opgeslagen.size()).arg(aantalRegels());
        if (!aangevuld.isEmpty())
            kop += QStringLiteral(", %1 regel(s) toegevoegd aan %2 afschrift(en)").arg(aantalToegevoegd()).arg(aangevuld.size());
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
    using Reden = Regel::Reden;
    lijst(t, QStringLiteral("Reeds aanwezig, overgeslagen"), afschriftTeksten(aanwezig));
    lijst(t, QStringLiteral("Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn)"), regels(Reden::Onzeker));
    lijst(t, QStringLiteral("Regels van een afschrift dat al is overgenomen in het journaal, niet opgeslagen"),
          regels(Reden::Overgenomen));
    lijst(t, QStringLiteral("Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen"), afwijkend);
    lijst(t, QStringLiteral("Regels van afwijkende afschriften, niet opgeslagen"), regels(Reden::Afwijkend));
    lijst(t, QStringLiteral("Zonder mutaties, niet opgeslagen"), afschriftTeksten(zonderRegels));
    lijst(t, QStringLiteral("Zonder bruikbaar eigen rekeningnummer, niet opgeslagen"), afschriftTeksten(zonderRekening));
    lijst(t, QStringLiteral("Regels overgeslagen"), regels(Reden::Overgeslagen));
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

QStringList CsvRegelSplitsen(const QString &regel, int *aantal)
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
        // Inside quotes a quote is written twice.
        if (v.startsWith(u'"'))
            v = v.mid(1, v.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        v = TrimSpaties(v);
    }
    if (aantal)
        *aantal = int(velden.size());
    while (velden.size() < 50)
        velden << QString();
    return velden;
}

namespace {

// The bytes at the end of a text that begin a UTF-8 character without finishing it.
qsizetype afgebrokenTeken(const QByteArray &inhoud)
{
    const qsizetype n = inhoud.size();
    qsizetype volg = 0;
    while (volg < 3 && volg < n && (static_cast<unsigned char>(inhoud[n - 1 - volg]) & 0xC0) == 0x80)
        ++volg;
    if (volg == n)
        return 0;
    const unsigned char begin = static_cast<unsigned char>(inhoud[n - 1 - volg]);
    const qsizetype lengte = (begin & 0xE0) == 0xC0 ? 2 : (begin & 0xF0) == 0xE0 ? 3 : (begin & 0xF8) == 0xF0 ? 4 : 1;
    return lengte > volg + 1 ? volg + 1 : 0;
}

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
        // A download cut short may end inside a character: UTF-8 all the same.
        const qsizetype heel = inhoud.size() - afgebrokenTeken(inhoud);
        QStringDecoder utf8(QStringConverter::Utf8);
        tekst = utf8(QByteArrayView(inhoud.constData(), heel));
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
                                   "COALESCE(AfschriftnummerTekst, ''), COALESCE(LaatstePagina, ''), "
                                   "COALESCE(Beginmarkering, ''), COALESCE(GenoemdeAfschriften, '') "
                                   "FROM Afschriften WHERE Rekeningnummer = ? AND Afschriftdatum = ?")));
    m_opgeslagenDagen = std::make_unique<QSqlQuery>(
        m_db.bereid(QStringLiteral("SELECT Afschriftdatum, Bankcode, COALESCE(IBAN, '') FROM Afschriften "
                                   "WHERE Rekeningnummer = ? AND Afschriftdatum BETWEEN ? AND ?")));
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
        SchrijfLogboek(fout.logtekst());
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
                                                qint64 rekeningnummer, Saldosoort beginsoort)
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
    q.bindValue(12, MarkeringTekst(beginsoort));
    Uitvoeren(q);
    m_datum = afschriftdatum;
    m_datumTekst = DatumNaarOpslag(afschriftdatum);
    return true;
}

void BankafschriftenInlezen::regelToevoegen(const AfschriftRegel &r, int regelnummer)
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

QStringList sleutels(const std::vector<AfschriftRegel> &regels)
{
    QStringList s;
    s.reserve(qsizetype(regels.size()));
    for (const AfschriftRegel &r : regels)
        s << regelSleutel(r);
    return s;
}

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

bool isMt940(int bankcode)
{
    return bankcode >= 1 && bankcode <= 10;
}

// The signed sum of a statement's lines, wide enough that no file can make it wrap:
// every line may hold the largest amount.
__int128 som(const std::vector<Currency> &bedragen)
{
    __int128 s = 0;
    for (const Currency b : bedragen)
        s += b.raw();
    return s;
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

// Never across formats or accounts: a day stored from one bank code is not continued
// from a file of another, and the same ten digits at another bank (another IBAN) are
// another account.
bool andereBankcode(int opgeslagen, int bankcode)
{
    return opgeslagen > 0 && opgeslagen != bankcode;
}

bool andereIban(const QString &opgeslagen, const QString &iban)
{
    return !opgeslagen.isEmpty() && !iban.isEmpty() && opgeslagen.compare(iban, Qt::CaseInsensitive) != 0;
}

// A text as its column keeps it: cut at whole characters to the column's width, and a
// lone half of a character (no file gives one, a cut elsewhere might) as the
// replacement character that storing makes of it; so a line read again compares equal
// to its stored self.
void alsKolom(QString &t, int breedte)
{
    if (breedte > 0 && t.size() > breedte)
        t = LinksHeel(t, breedte);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!c.isSurrogate())
            continue;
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
    const QString naam = TrimSpaties(r.TegenrekeningNaam);
    const QString omschrijving = naam.isEmpty() ? TrimSpaties(r.Omschrijving[0]) : naam;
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
    return QString::fromLatin1(h.result().toHex().left(16));
}

} // namespace

struct BankafschriftenInlezen::Opgeslagen {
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
        return {begin, eind, nummerTekst, laatstePagina, sleutels, bedragen, beginsoort, Saldosoort::Onbekend};
    }
};

std::unique_ptr<BankafschriftenInlezen::Opgeslagen> BankafschriftenInlezen::opgeslagenAfschrift(qint64 rekeningnummer,
                                                                                               const QDate &datum)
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
    o->genoemd = q.value(8).toString().split(u' ', Qt::SkipEmptyParts);
    q.finish();

    QSqlQuery &qr = *m_opgeslagenRegels;
    qr.bindValue(0, rekening(rekeningnummer));
    qr.bindValue(1, DatumNaarOpslag(datum));
    Uitvoeren(qr);
    while (qr.next()) {
        o->laatsteRegel = qr.value(0).toInt();
        AfschriftRegel r;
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

bool BankafschriftenInlezen::anderAfschrift(const Opgeslagen &o, const AfschriftKop &kop) const
{
    return andereBankcode(o.bankcode, Bankcode) || andereIban(o.iban, kop.iban);
}

void BankafschriftenInlezen::alsOpgeslagen(std::vector<AfschriftRegel> &regels) const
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

void BankafschriftenInlezen::teltOp(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels)
{
    // The sum cannot overflow.
    const __int128 uitkomst = kop.beginsaldo.raw() + som(bedragen(regels));
    if (uitkomst == kop.eindsaldo.raw())
        return;
    m_verslag.teltNietOp << QStringLiteral("Telt niet op: %1 %2 %3: beginsaldo + regels %4, eindsaldo %5")
                                .arg(QString::number(kop.rekeningnummer), DatumNaarTekst(kop.datum), kop.nummerTekst,
                                     somTekst(uitkomst), kop.eindsaldo.toDutch());
}

void BankafschriftenInlezen::nieuwAfschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels, bool mt940)
{
    AfschriftToevoegen(kop.nummer, kop.nummerTekst, kop.eindsaldo, kop.beginsaldo, kop.iban, kop.rekeningTekst, kop.valuta,
                       kop.datumVorig, kop.datum, kop.rekeningnummer, kop.beginsoort);
    regelsToevoegen(kop, regels, AlleRegels(regels.size()), 1);
    m_verslag.opgeslagen << InleesVerslag::Afschrift{kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst,
                                                     int(regels.size())};
    if (mt940)
        teltOp(kop, regels);
}

void BankafschriftenInlezen::noemen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                                    const std::vector<size_t> &welke, InleesVerslag::Regel::Reden reden)
{
    const QString afschrift =
        afschriftRegelTekst({kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0}) + QStringLiteral(": ");
    for (size_t i : welke)
        m_verslag.nietOpgeslagen << InleesVerslag::Regel{reden, regels[i].bestandsregel, afschrift + regelTekst(regels[i])};
}

void BankafschriftenInlezen::afwijkendMelden(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                                             const Opgeslagen &o)
{
    const bool bankcode = andereBankcode(o.bankcode, Bankcode);
    const bool iban = andereIban(o.iban, kop.iban);
    const std::vector<Currency> b = bedragen(regels);
    const AfschriftKant dit{Bankcode, kop.iban, kop.beginsaldo, kop.eindsaldo, int(regels.size()), som(b)};
    const AfschriftKant dat{o.bankcode > 0 ? o.bankcode : Bankcode, o.iban, o.begin, o.eind, int(o.sleutels.size()),
                            som(o.bedragen)};
    m_verslag.afwijkend << afschriftRegelTekst({kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0})
            + QStringLiteral(": ") + dit.tekst(bankcode, iban) + QStringLiteral("; opgeslagen ") + dat.tekst(bankcode, iban);
    noemen(kop, regels, AlleRegels(regels.size()), InleesVerslag::Regel::Reden::Afwijkend);
}

VervolgAfschrift BankafschriftenInlezen::mt940Afschrift(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels) const
{
    return {kop.beginsaldo, kop.eindsaldo, kop.nummerTekst, QString(), sleutels(regels), bedragen(regels),
            kop.beginsoort, kop.eindsoort};
}

BankafschriftenInlezen::Opslag BankafschriftenInlezen::afschriftOpslaan(const AfschriftKop &kop,
                                                                       const std::vector<AfschriftRegel> &regels,
                                                                       const VervolgAfschrift *afschrift,
                                                                       bool laatstePoging, const VorigeInBestand *vorige)
{
    using Reden = InleesVerslag::Regel::Reden;
    using Soort = Vervolg::Soort;
    Opslag uit;
    const std::unique_ptr<Opgeslagen> o = opgeslagenAfschrift(kop.rekeningnummer, kop.datum);
    if (!o) {
        nieuwAfschrift(kop, regels, true);
        uit.tot = regels.size();
        return uit;
    }
    if (anderAfschrift(*o, kop)) {
        uit.uitgesteld = !laatstePoging;
        if (laatstePoging)
            afwijkendMelden(kop, regels, *o);
        return uit;
    }
    // Compared line by line only where a statement of that day is stored already.
    std::optional<VervolgAfschrift> berekend;
    const VervolgAfschrift &nieuw = afschrift ? *afschrift : berekend.emplace(mt940Afschrift(kop, regels));
    Vervolg v = Mt940Vervolg(o->vervolg(), nieuw, vorige);
    const QVariant rek = rekening(kop.rekeningnummer);
    const QString datum = DatumNaarOpslag(kop.datum);
    // Named once, named again: a read may not add what an earlier one told the bookkeeper
    // to book by hand.
    const QString afdruk = vingerafdruk(nieuw);
    const auto eerder = std::find_if(o->genoemd.cbegin(), o->genoemd.cend(),
                                     [&afdruk](const QString &g) { return g.mid(1) == afdruk; });
    if (eerder != o->genoemd.cend() && (v.soort == Soort::Achteraan || v.soort == Soort::Vooraan)) {
        v = Vervolg{};
        v.soort = eerder->startsWith(u'A') ? Soort::Afwijkend : Soort::Genoemd;
    }
    const auto onthouden = [&](QChar reden) {
        if (eerder != o->genoemd.cend() || o->verwerkt)
            return;
        m_db.voerUit(QStringLiteral("UPDATE Afschriften SET GenoemdeAfschriften = COALESCE(GenoemdeAfschriften || ' ', '') || ? "
                                    "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {reden + afdruk, rek, datum});
    };
    const auto pagina = [&](const QString &nummer) {
        return PastInKolom(BankafschriftenTabel(QStringLiteral("Afschriften")), QStringLiteral("LaatstePagina"), nummer);
    };
    InleesVerslag::Afschrift verslag{kop.rekeningnummer, kop.rekeningTekst, kop.datum, kop.nummerTekst, 0};
    switch (v.soort) {
    case Soort::Aanwezig:
        m_verslag.aanwezig << verslag;
        if (v.noemen)
            noemen(kop, regels, AlleRegels(regels.size()), Reden::Onzeker);
        uit.tot = v.tot;
        return uit;
    case Soort::Genoemd:
        noemen(kop, regels, AlleRegels(regels.size()), Reden::Onzeker);
        onthouden(u'O');
        return uit;
    case Soort::Afwijkend:
        uit.uitgesteld = !laatstePoging;
        if (laatstePoging) {
            afwijkendMelden(kop, regels, *o);
            onthouden(u'A');
        }
        return uit;
    case Soort::Achteraan:
    case Soort::Vooraan:
        break;
    }
    if (o->verwerkt) {
        // Taken over into the books already: the bookkeeper adds these by hand.
        noemen(kop, regels, v.opslaan, Reden::Overgenomen);
        return uit;
    }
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
        m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Beginsaldo = ?, AfschriftdatumVorig = ?, Afschriftnummer = ?, "
                                    "AfschriftnummerTekst = ?, LaatstePagina = ?, Beginmarkering = ? "
                                    "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                     {kop.beginsaldo.toVariant(), DatumNaarOpslag(kop.datumVorig), qlonglong(kop.nummer),
                      PastInKolom(BankafschriftenTabel(QStringLiteral("Afschriften")), QStringLiteral("AfschriftnummerTekst"),
                                  kop.nummerTekst),
                      pagina(o->laatstePagina.isEmpty() ? o->nummerTekst : o->laatstePagina), MarkeringTekst(kop.beginsoort),
                      rek, datum});
    } else {
        regelsToevoegen(kop, regels, v.opslaan, o->laatsteRegel + 1);
        if (v.laatstePagina)
            m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Eindsaldo = ?, LaatstePagina = ? "
                                        "WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                         {kop.eindsaldo.toVariant(), pagina(kop.nummerTekst), rek, datum});
        else if (v.eindsaldo)
            m_db.voerUit(QStringLiteral("UPDATE Afschriften SET Eindsaldo = ? WHERE Rekeningnummer = ? AND Afschriftdatum = ?"),
                         {kop.eindsaldo.toVariant(), rek, datum});
    }
    verslag.regels = int(v.opslaan.size());
    m_verslag.aangevuld << verslag;
    teltOp(kop, regels);
    uit.tot = v.tot;
    return uit;
}

void BankafschriftenInlezen::regelsToevoegen(const AfschriftKop &kop, const std::vector<AfschriftRegel> &regels,
                                             const std::vector<size_t> &welke, int eerste)
{
    m_datum = kop.datum;
    m_datumTekst = DatumNaarOpslag(kop.datum);
    for (size_t i = 0; i < welke.size(); ++i)
        regelToevoegen(regels[welke[i]], eerste + int(i));
}

void BankafschriftenInlezen::vrijgeven()
{
    m_aanwezig.reset();
    m_opgeslagen.reset();
    m_opgeslagenDagen.reset();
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
    struct Uitgesteld {
        AfschriftKop kop;
        std::vector<AfschriftRegel> regels;
        std::optional<VervolgAfschrift> afschrift;
    };
    std::vector<Uitgesteld> uitgesteld;
    // The statements of one day in a file are the bank's own sequence: each is met after
    // the one before it, and one written twice is one. Which days the file holds more
    // than one statement of, by the account and the closing date as the file writes them.
    QHash<QString, int> perDag;
    const auto dagVan = [this](const Mt940Afschrift &a) {
        return a.p25 < 0 || a.p62 < 0 ? QString() : Tekens(m_regels[a.p25], 5, 39) + u'|' + Tekens(m_regels[a.p62], 7, 12);
    };
    for (const Mt940Afschrift &a : m_afschriften)
        ++perDag[dagVan(a)];
    struct Bestandsdag {
        std::optional<VorigeInBestand> vorige;
        std::vector<VervolgAfschrift> afschriften;
    };
    QHash<QPair<qint64, QDate>, Bestandsdag> dagen;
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
        const auto soort = [this](int p) {
            return Tekens(m_regels[p], 4, 4) == u"M" ? Saldosoort::Tussen : Saldosoort::Definitief;
        };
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
        const AfschriftKop kop{afschriftnummer, nummerTekst,    beginsaldo,     eindsaldo,      iban,        rekeningTekst,
                               valuta,          datumVorig,     afschriftdatum, rekeningnummer, soort(a.p60), soort(a.p62)};
        alsOpgeslagen(m_mutatieRegels);
        if (perDag.value(dagVan(a)) < 2) {
            if (afschriftOpslaan(kop, m_mutatieRegels, nullptr, false).uitgesteld)
                uitgesteld.push_back({kop, std::move(m_mutatieRegels), std::nullopt});
            continue;
        }
        Bestandsdag &dag = dagen[{rekeningnummer, afschriftdatum}];
        VervolgAfschrift afschrift = mt940Afschrift(kop, m_mutatieRegels);
        if (std::find(dag.afschriften.cbegin(), dag.afschriften.cend(), afschrift) != dag.afschriften.cend()) {
            m_verslag.aanwezig << verslag;
            continue;
        }
        const Opslag opslag = afschriftOpslaan(kop, m_mutatieRegels, &afschrift, false, dag.vorige ? &*dag.vorige : nullptr);
        if (opslag.tot)
            dag.vorige = VorigeInBestand{afschrift, *opslag.tot};
        else
            dag.vorige.reset();
        dag.afschriften.push_back(std::move(afschrift));
        if (opslag.uitgesteld)
            uitgesteld.push_back({kop, std::move(m_mutatieRegels), dag.afschriften.back()});
    }
    // A statement that differed may continue the stored one once a later statement of
    // the file has: the page before the first one read comes before it in the file. So
    // the file read again changes nothing.
    for (bool verder = true; verder;) {
        verder = false;
        for (auto it = uitgesteld.begin(); it != uitgesteld.end();) {
            if (!afschriftOpslaan(it->kop, it->regels, it->afschrift ? &*it->afschrift : nullptr, false).uitgesteld) {
                it = uitgesteld.erase(it);
                verder = true;
            } else {
                ++it;
            }
        }
    }
    for (const Uitgesteld &u : uitgesteld)
        afschriftOpslaan(u.kop, u.regels, u.afschrift ? &*u.afschrift : nullptr, true);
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
    r.bestandsregel = bestandsregel(positie61);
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
    // Account by account, in the order of their first line: what the file is for an
    // account (a repeat, a longer download, or neither) is told by all its days.
    std::vector<qint64> rekeningen;
    QHash<qint64, std::vector<CsvAfschrift *>> perRekening;
    for (CsvAfschrift &a : m_csvAfschriften) {
        std::vector<CsvAfschrift *> &dagen = perRekening[a.kop.rekeningnummer];
        if (dagen.empty())
            rekeningen.push_back(a.kop.rekeningnummer);
        dagen.push_back(&a);
    }
    for (const qint64 r : rekeningen)
        csvRekeningOpslaan(perRekening[r]);
    m_csvAfschriften.clear();
    m_csvIndex.clear();
}

void BankafschriftenInlezen::csvRekeningOpslaan(const std::vector<CsvAfschrift *> &dagen)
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
        Dag d{a, opgeslagenAfschrift(a->kop.rekeningnummer, a->kop.datum)};
        if (d.opgeslagen) {
            d.ander = anderAfschrift(*d.opgeslagen, a->kop);
            if (!d.ander)
                vergelijk.push_back({sleutels(a->regels), d.opgeslagen->sleutels});
        }
        inBestand.insert(a->kop.datum);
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
        while (q.next() && allesInBereik) {
            const bool zelfde = !andereBankcode(q.value(1).toInt(), Bankcode) && !andereIban(q.value(2).toString(), kop.iban);
            allesInBereik = !zelfde || inBestand.contains(DatumUitOpslag(q.value(0)));
        }
        q.finish();
    }
    const CsvSoort soort = CsvBestandSoort(vergelijk, allesInBereik);

    for (Dag &d : te) {
        const AfschriftKop &kop = d.afschrift->kop;
        const std::vector<AfschriftRegel> &regels = d.afschrift->regels;
        if (!d.opgeslagen) {
            nieuwAfschrift(kop, regels, false);
            continue;
        }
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

void BankafschriftenInlezen::regelOverslaan(int positie, const QString &reden)
{
    const int regel = bestandsregel(positie);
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

void BankafschriftenInlezen::csvRegelsLezen(int eerste, int velden, const std::function<void(int, const QStringList &)> &regel)
{
    const int aantal = m_regels.size();
    for (int p = eerste; p < aantal; ++p) {
        m_voortgang->status(QStringLiteral("Verwerken regel %1").arg(p));
        m_voortgang->positie(p, aantal);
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
        regel(p, f);
    }
    csvAfschriftenOpslaan();
}

void BankafschriftenInlezen::IngCsvInlezen()
{
    // The first line holds the column names.
    csvRegelsLezen(1, 9, [this](int p, const QStringList &f) {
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
        // Three lines of at most 65 characters, cut between whole characters.
        qsizetype van = 0;
        for (int i = 0; i < 3; ++i) {
            const QString stuk = LinksHeel(f[8].mid(van), 65);
            van += stuk.size();
            r.Omschrijving[i] = TrimSpaties(stuk);
        }
        r.IBAN = iban;
        r.bestandsregel = bestandsregel(p);
        csvRegel({0, QString(), Currency(), Currency(), iban, f[2], QStringLiteral("EUR"), datum, datum, rekeningnummer}, r);
    });
}

void BankafschriftenInlezen::RabobankCsvInlezen()
{
    csvRegelsLezen(0, 19, [this](int p, const QStringList &f) {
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
        r.bestandsregel = bestandsregel(p);
        csvRegel({0, QString(), Currency(), Currency(), iban, f[0], QStringLiteral("EUR"), datum, datum, rekeningnummer}, r);
    });
}

void BankafschriftenInlezen::RabobankAscInlezen()
{
    const int aantal = m_regels.size();
    int gelezen = -1; // the last line of the last record
    for (int p = 0; p < aantal; ++p) {
        m_voortgang->status(QStringLiteral("Verwerken regel %1").arg(p + 1));
        m_voortgang->positie(p, aantal);
        const QString &a = m_regels[p];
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
            if (laatste != aantal - 1 || m_regels[laatste].size() >= breedte)
                return false;
            regelOverslaan(p, QStringLiteral("onvolledig, de regel is afgebroken"));
            return true;
        };
        if (afgebroken(p, 126))
            continue;
        if (p + 1 >= aantal)
            weiger(p, QStringLiteral("het record heeft geen B-regel"));
        const QString &b = m_regels[p + 1];
        if (afgebroken(p + 1, 121))
            continue;
        const int vervolg = VeiligStrToInt(Tekens(b, 121, 121));
        if (p + 1 + vervolg >= aantal)
            weiger(p, QStringLiteral("het record mist zijn vervolgregels"));
        if (vervolg > 0 && afgebroken(p + 1 + vervolg, vervolg == 1 ? 120 : 56))
            continue;
        gelezen = p + 1 + vervolg;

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
        r.bestandsregel = bestandsregel(p);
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

/*
 * Reads one bank export into the statement database and reports what it did. BestandInlezen resets
 * the report and opens a write transaction. Inside it, lees loads the file, checks its layout
 * against Bankcode, and hands it to the MT940 reader for codes 1 to 10 or to the csv/asc reader
 * for 31, 32 and 62. Both readers store through one AfschriftOpslag and fill the same
 * InleesVerslag. The shown report and the log lines are built from one ordered list of Lijst
 * entries, and the log keeps only the entries marked gelogd. An exception leaves the transaction
 * uncommitted and is logged and shown; after success the folder of the file is remembered.
 */
#include "banking/BankafschriftenInlezen.h"

#include "banking/AfschriftOpslag.h"
#include "banking/CsvInlezen.h"
#include "banking/DataBankafschriften.h"
#include "banking/Mt940Inlezen.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

// A list of the report: its title, and the items it names, every one of them.
struct Lijst {
    QString titel;
    QStringList items;
    bool gelogd = true; // also in the log: what the run did not store
};

void lijst(QStringList &uit, const Lijst &l)
{
    // An empty list writes nothing, not even its title; otherwise it writes a title with its
    // count, such as "Opgeslagen: 2", then each item indented by three spaces.
    if (l.items.isEmpty())
        return;
    uit << l.titel + QStringLiteral(": %1").arg(l.items.size());
    for (const QString &item : l.items)
        uit << QStringLiteral("   ") + item;
}

QStringList afschriftTeksten(const QList<InleesVerslag::Afschrift> &afschriften)
{
    QStringList t;
    for (const InleesVerslag::Afschrift &a : afschriften)
        t << AfschriftNaam(a);
    return t;
}

// The log keeps a text in rows of 80 characters: each line is filled to the end of its
// last row, so the next begins a row of its own.
QString alsLogboekregels(const QStringList &regels)
{
    constexpr qsizetype Breedte = 80;
    QString t;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        t += regels[i];
        if (i + 1 < regels.size())
            t += QString((Breedte - regels[i].size() % Breedte) % Breedte, u' ');
    }
    return t;
}

} // namespace

QString BankcodeTekst(int code)
{
    // Single-digit codes get a leading zero, so 7 gives "07" and 31 gives "31".
    return code < 10 ? QStringLiteral("0%1").arg(code) : QString::number(code);
}

QString AfschriftNaam(const InleesVerslag::Afschrift &a)
{
    // The account number is used when it is positive, else the account text as read; the number
    // follows the date only when there is one.
    QString t = (a.rekeningnummer > 0 ? QString::number(a.rekeningnummer) : a.rekeningTekst) + QStringLiteral("  ")
        + DatumNaarTekst(a.datum);
    if (!a.nummer.isEmpty())
        t += QStringLiteral("  ") + a.nummer;
    return t;
}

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
    // Keeps the order in which the lines were reported, filtered by one reason.
    for (const Regel &r : nietOpgeslagen) {
        if (r.reden == reden)
            t << r.tekst;
    }
    return t;
}

namespace {

// The lists of a report, in the order the user reads them.
std::vector<Lijst> lijsten(const InleesVerslag &v)
{
    using Afschrift = InleesVerslag::Afschrift;
    using Reden = InleesVerslag::Regel::Reden;
    const auto metRegels = [](const QList<Afschrift> &afschriften) {
        QStringList teksten;
        for (const Afschrift &a : afschriften)
            teksten << AfschriftNaam(a) + QStringLiteral("  (%1 regels)").arg(a.regels);
        return teksten;
    };
    // The first three lists, which name what was stored, completed or already present, are shown
    // but not logged, so the log keeps what the run did not store; afwijkend is used as it is.
    return {
        {QStringLiteral("Opgeslagen"), metRegels(v.opgeslagen), false},
        {QStringLiteral("Aangevuld met regels die nog niet opgeslagen waren"), metRegels(v.aangevuld), false},
        {QStringLiteral("Reeds aanwezig, overgeslagen"), afschriftTeksten(v.aanwezig), false},
        {QStringLiteral("Mogelijk al aanwezig, niet opgeslagen (boek ze zelf als ze nieuw zijn)"), v.regels(Reden::Onzeker)},
        {QStringLiteral("Regels van een afschrift dat al is overgenomen in het journaal, niet opgeslagen"),
         v.regels(Reden::Overgenomen)},
        {QStringLiteral("Afwijkend van het opgeslagen afschrift van die datum, niet opgeslagen"), v.afwijkend},
        {QStringLiteral("Regels van afwijkende afschriften, niet opgeslagen"), v.regels(Reden::Afwijkend)},
        {QStringLiteral("Zonder mutaties, niet opgeslagen"), afschriftTeksten(v.zonderRegels)},
        {QStringLiteral("Zonder bruikbaar eigen rekeningnummer, niet opgeslagen"), afschriftTeksten(v.zonderRekening)},
        {QStringLiteral("Regels overgeslagen"), v.regels(Reden::Overgeslagen)},
    };
}

} // namespace

QString InleesVerslag::tekst() const
{
    QStringList t;
    // A run that stored nothing and completed nothing says so in place of the count header, though
    // the lists below may still name lines.
    if (opgeslagen.isEmpty() && aangevuld.isEmpty()) {
        t << QStringLiteral("Er zijn geen nieuwe afschriften ingelezen");
    } else {
        // The header counts both statements and the lines in them; a second clause is added only
        // when existing statements were completed.
        QString kop = QStringLiteral("Inlezen gereed: %1 afschrift(en) met %2 regel(s) opgeslagen").arg(opgeslagen.size()).arg(aantalRegels());
        if (!aangevuld.isEmpty())
            kop += QStringLiteral(", %1 regel(s) toegevoegd aan %2 afschrift(en)").arg(aantalToegevoegd()).arg(aangevuld.size());
        t << kop;
    }
    for (const Lijst &l : lijsten(*this))
        lijst(t, l);
    // Each of these stands on its own line, as the bookkeeper will look it up.
    t << teltNietOp;
    return t.join(u'\n');
}

QStringList InleesVerslag::logregels() const
{
    QStringList t;
    for (const Lijst &l : lijsten(*this)) {
        if (l.gelogd)
            lijst(t, l);
    }
    // teltNietOp ends both the shown text and the log lines.
    return t << teltNietOp;
}

QStringList BankcodeKeuzes()
{
    QStringList k;
    const QString importNaam31 = QStringLiteral("ING (csv IBAN jjjjmmdd)");
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 62})
        k << BankcodeTekst(code) + u' ' + (code == 31 ? importNaam31 : TDataBankafschriften::BankcodeNaam(code));
    return k;
}

BankafschriftenInlezen::BankafschriftenInlezen(Verbinding &afschriften) : m_db(afschriften) {}

BankafschriftenInlezen::~BankafschriftenInlezen() = default;

void BankafschriftenInlezen::setRegels(const QStringList &bestandsregels)
{
    m_bestand.zetRegels(bestandsregels);
}

bool BankafschriftenInlezen::FormaatControleren() const
{
    // Rabobank's csv has no header: a download of one transaction is one line. Every
    // other layout is told by its first two lines.
    if (m_bestand.aantal() < (Bankcode == 32 ? 1 : 2))
        return false;
    // With a single line r2 stays empty, so the checks of codes 7 and 31, which read the second
    // line, fail.
    const QString &r1 = m_bestand[0];
    const QString r2 = m_bestand.aantal() > 1 ? m_bestand[1] : QString();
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
    // A code outside this list is never accepted, so lees throws before choosing a reader.
    default: return false;
    }
}

bool BankafschriftenInlezen::BestandInlezen(Voortgang *voortgang)
{
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;
    // The report and the error are reset, so a second run on the same object starts empty.
    m_verslag = InleesVerslag{};
    m_fout.clear();
    vg.status(QStringLiteral("Inlezen bestand"));
    try {
        // The write lock from the start: an import that waits for another workstation (a
        // take-over that is marking a statement) waits instead of failing halfway.
        Transactie transactie(m_db, Transactie::Slot::Schrijven);
        lees(vg);
        // The commit is reached only when lees returns without throwing.
        transactie.commit();
    } catch (const Exception &e) {
        m_fout = e.melding();
    } catch (const std::exception &e) {
        m_fout = QString::fromUtf8(e.what());
    }
    // On failure the folder is not remembered and no report is shown.
    if (!m_fout.isEmpty()) {
        SchrijfLogboek(QStringLiteral("Inlezen afschriften afgebroken: ") + m_fout);
        ToonMelding(m_fout);
        vg.status(QStringLiteral("Inlezen afgebroken"));
        return false;
    }
    // One text, so the log takes it at once: each line begins a row of its own.
    QStringList log{QStringLiteral("Inlezen afschriften: %1 (%2 afschriften opgeslagen)")
                        .arg(QDir::toNativeSeparators(Bestandsnaam))
                        .arg(m_verslag.opgeslagen.size())};
    log << m_verslag.logregels();
    SchrijfLogboek(alsLogboekregels(log));
    // The folder is remembered only after a successful read.
    directoryOnthouden();
    vg.status(QStringLiteral("Inlezen gereed"));
    const QString verslag = m_verslag.tekst();
    if (verslagTonen) {
        // With a callback the text is first passed to ControleerGetoondeTekst; without one it is
        // shown as a plain message.
        ControleerGetoondeTekst(verslag);
        verslagTonen(verslag);
    } else {
        ToonMelding(verslag);
    }
    return true;
}

void BankafschriftenInlezen::lees(Voortgang &vg)
{
    m_bestand.laden(Bestandsnaam);
    // Every code but 32 needs at least two lines; a shorter file is handed to weiger for its first
    // line with this reason.
    if (m_bestand.aantal() < 2 && Bankcode != 32)
        m_bestand.weiger(0, QStringLiteral("het bestand heeft maar één regel"));
    if (!FormaatControleren()) {
        // The message names the second line for codes 7 and 31, whose checks read it, and the
        // first otherwise; bestandsregel turns that position into a line of the file.
        const int regel = Bankcode == 7 || Bankcode == 31 ? 1 : 0;
        throw AfschriftBestandFout(QStringLiteral("Bestandsformaat is niet correct: regel %1 van %2 past niet bij bankcode %3")
                                       .arg(m_bestand.bestandsregel(regel))
                                       .arg(QFileInfo(Bestandsnaam).fileName(), BankcodeTekst(Bankcode)));
    }
    // The storage goes before the commit: its statements are finished by then.
    AfschriftOpslag opslag(m_db, Bankcode, m_verslag);
    if (Bankcode >= 1 && Bankcode <= 10) {
        Mt940Inlezen mt940(m_bestand, Bankcode, opslag, m_verslag, vg);
        // The structure is read first; the statements are processed only afterwards.
        mt940.StructuurInlezen();
        mt940.AfschriftenVerwerken();
        return;
    }
    CsvInlezen csv(m_bestand, opslag, m_verslag, vg);
    if (Bankcode == 62)
        csv.RabobankAscInlezen();
    else if (Bankcode == 31)
        csv.IngCsvInlezen();
    else if (Bankcode == 32)
        csv.RabobankCsvInlezen();
}

void BankafschriftenInlezen::directoryOnthouden()
{
    // Without the data modules or an open, non-empty ACtr table nothing is remembered; the value
    // lives in its first row only.
    if (!DataModulesBestaan() || !StandJet().TableACtr.isOpen() || StandJet().TableACtr.isLeeg())
        return;
    QString map = QFileInfo(Bestandsnaam).absolutePath();
    // Trailing slashes are removed but at least one character is kept, so a root folder "/" stays
    // as it is.
    while (map.size() > 1 && map.endsWith(u'/'))
        map.chop(1);
    Tabel &ctr = StandJet().TableACtr;
    ctr.first();
    // An unchanged folder is not written again.
    if (ctr.tekst(QStringLiteral("DirectoryBankafschriften")) == map)
        return;
    ctr.edit();
    ctr.zet(QStringLiteral("DirectoryBankafschriften"), map);
    // A failed post cancels the edit without an error: the folder is then simply not remembered.
    if (!ctr.post())
        ctr.cancel();
}

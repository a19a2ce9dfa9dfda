// Ledger balances for the outside audit and analysis programs.
//
// AuditAgent and Audition get one line per account with its seven balances (the
// current year, then 61..66), decimal comma: 1000;"101";"Kas";1234,50;0,00;... An
// account is written when a balance is not 0 or its kind's zero box is ticked.
// AuditAgent writes one file per row of its mapping database's "Exportbestanden"
// (Audit.txt with extension b01 gives Audit.b01) and takes each account's audit code
// from its "Grootboekrekeningen". Clime gets a pair: the account list (the chosen
// "sar" name) and the whole balances (the same name with "SDF" for "sar").

#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "common/Voortgang.h"
#include "exchange/ExportDoelbestand.h"
#include "exchange/ExportMappingDatabase.h"
#include "exchange/ExportSchrijvers.h"
#include "exchange/ExportSysteem.h"
#include "platform/db/Fouten.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "common/HoofdSchermStatus.h"

namespace {

// Formats at width 12 with two decimals and a decimal comma, then trims the padding on both sides,
// so 1234,5 becomes 1234,50 and zero becomes 0,00.
QString bedragKomma(Currency c)
{
    return TrimSpaties(BedragNaarTekstKomma(12, 2, c));
}

// Index 0 holds the current year and indexes 1..6 take Saldo[0]..Saldo[5], the order in which the
// lines list them.
std::array<Currency, 7> zevenSaldi(const GrootboekSaldi &r)
{
    std::array<Currency, 7> s{};
    s[0] = r.HuidigJaar();
    for (int j = 0; j < 6; ++j)
        s[j + 1] = r.Saldo[j];
    return s;
}

// Any non-zero balance includes the account. When all seven are zero, only a kind "B" account with
// BalansNul ticked or a kind "W" account with VWNul ticked is still written. An all-zero account
// of any other kind is skipped.
bool opnemen(const ExportBereik &b, const GrootboekSaldi &r)
{
    for (Currency c : zevenSaldi(r))
        if (!c.isZero())
            return true;
    return (b.p.BalansNul && r.RekeningSoort == u"B") || (b.p.VWNul && r.RekeningSoort == u"W");
}

// Each balance carries its own leading semicolon, so the text follows the closing quote of the
// name directly: ;1234,50;0,00;...
QString saldiTekst(const GrootboekSaldi &r)
{
    QString t;
    for (Currency c : zevenSaldi(r))
        t += u';' + bedragKomma(c);
    return t;
}

void status(Voortgang *v, const QString &t)
{
    if (v)
        v->status(t);
}

} // namespace

// The count is taken first so the progress bar has a total. The step advances for every account
// read, whether it is written or not.
void AuditionbestandAanmaken(const ExportBereik &bereik, const QString &bestand, ExportBestanden &bestanden,
                             Voortgang *voortgang)
{
    ExportDoelbestand &uit = bestanden.tekst(bestand);
    status(voortgang, QStringLiteral("Verwerken grootboek"));
    const int aantal = bereik.GrootboekAantal(bereik.p.GrootboekVan, bereik.p.GrootboekTm);
    int stap = 0;
    // Semicolons in the name become spaces because a semicolon separates the fields.
    bereik.GrootboekLezen(bereik.p.GrootboekVan, bereik.p.GrootboekTm, [&](const GrootboekSaldi &r) {
        if (opnemen(bereik, r))
            uit.regel(QString::number(r.Nummer) + QStringLiteral(";\"") + QString(r.Naam).replace(u';', u' ') + u'"'
                      + saldiTekst(r));
        if (voortgang)
            voortgang->positie(++stap, aantal);
    });
}

void AuditAgentbestandAanmaken(const ExportBereik &bereik, ExportBestanden &bestanden, Voortgang *voortgang)
{
    // Without the mapping database, the chosen file gets the plain Audition lines instead, with no
    // audit codes.
    const QString mappingBestand = Hoofdscherm().DataDirectory + QStringLiteral("AuditAgent.mdb");
    if (!QFileInfo::exists(mappingBestand)) {
        AuditionbestandAanmaken(bereik, bereik.p.ExportBestand, bestanden, voortgang);
        return;
    }
    const MappingDatabase mapping = LeesMappingDatabase(mappingBestand);
    int fouten = 0;
    // An extension must be one to three letters or digits. Any other extension is counted as an
    // error and logged, and no file is made for that row.
    static const QRegularExpression geldig(QStringLiteral("^[A-Za-z0-9]{1,3}$"));
    for (const MappingExport &exp : mapping.exportbestanden) {
        if (!geldig.match(exp.extensie).hasMatch()) {
            ++fouten;
            SchrijfLogboek(QStringLiteral("Extensie \"%1\" in AuditAgent.mdb is niet correct").arg(exp.extensie));
            continue;
        }
        // The chosen name loses its last three characters and takes the extension, so Audit.txt
        // with b01 gives Audit.b01.
        const QString naam = bereik.p.ExportBestand.left(bereik.p.ExportBestand.size() - 3) + exp.extensie;
        ExportDoelbestand &uit = bestanden.tekst(naam);
        // Per output file, the first description stored for a code is reused for every later
        // account with the same code. So accounts sharing a code share one description.
        QHash<QString, QString> cache;
        status(voortgang, QStringLiteral("Verwerken grootboek"));
        const int aantal = bereik.GrootboekAantal(exp.van, exp.tm);
        int stap = 0;
        bereik.GrootboekLezen(exp.van, exp.tm, [&](const GrootboekSaldi &r) {
            // Progress is counted before the inclusion check, so skipped accounts advance it too.
            if (voortgang)
                voortgang->positie(++stap, aantal);
            if (!opnemen(bereik, r))
                return;
            QString code, omschrijving;
            const auto m = mapping.grootboek.constFind(r.Nummer);
            if (m != mapping.grootboek.constEnd()) {
                code = m->mapping;
                const auto c = cache.constFind(code);
                if (c != cache.constEnd()) {
                    omschrijving = *c;
                } else {
                    omschrijving = m->omschrijving.isEmpty() ? r.Naam : m->omschrijving;
                    cache.insert(code, omschrijving);
                }
            } else {
                // An account with no mapping row is still written, with an empty code and its own
                // name, but it counts as an error.
                omschrijving = r.Naam;
                ++fouten;
                SchrijfLogboek(QStringLiteral("Grootboekrekening %1 mapping niet aanwezig").arg(r.Nummer));
            }
            uit.regel(QString::number(r.Nummer) + QStringLiteral(";\"") + code + QStringLiteral("\";\"")
                      + omschrijving.replace(u';', u' ') + u'"' + saldiTekst(r));
        });
    }
    // The errors of all files are reported together, once, after the last file.
    if (fouten > 0)
        MeldingEnLogboek(QStringLiteral("Er zijn %1 fout(en) opgetreden").arg(fouten));
}

// Only the file name is lowercased and gets SDF for sar. The folder part, up to the last slash, is
// kept as given, so /data/klant.sar gives /data/klant.SDF.
QString ClimeSaldobestand(const QString &bestand)
{
    const QFileInfo info(bestand);
    const QString naam = TekstVervangen(info.fileName().toLower(), QStringLiteral("sar"), QStringLiteral("SDF"), false, 0, 1);
    const int slash = bestand.lastIndexOf(u'/');
    return (slash < 0 ? QString() : bestand.left(slash + 1)) + naam;
}

// Lowercasing lets the SDF written by ClimeSaldobestand match. The up to three characters after it
// are left-padded with zeros, so a name ending in sdf7 gives 007, and a name without sdf gives
// 000.
QString ClimeBedrijfscode(const QString &saldobestand)
{
    const QString naam = QFileInfo(saldobestand).fileName().toLower();
    const int pos = naam.indexOf(QLatin1String("sdf"));
    if (pos < 0)
        return QStringLiteral("000");
    return naam.mid(pos + 3, 3).rightJustified(3, u'0');
}

void ClimebestandenAanmaken(const ExportBereik &bereik, ExportBestanden &bestanden, Voortgang *voortgang)
{
    const qint64 van = bereik.p.GrootboekVan, tm = bereik.p.GrootboekTm;
    const int aantal = bereik.GrootboekAantal(van, tm);
    ExportDoelbestand &rekeningen = bestanden.tekst(bereik.p.ExportBestand);
    status(voortgang, QStringLiteral("Verwerken grootboekrekening"));
    rekeningen.regel(QStringLiteral("@Accountcategory accounts"));
    int stap = 0;
    // The account list holds every account in the range, whatever its balance. Commas in names
    // become spaces because a comma separates the fields.
    bereik.GrootboekLezen(van, tm, [&](const GrootboekSaldi &r) {
        rekeningen.regel(QString::number(r.Nummer) + QStringLiteral(",DR,") + QString(r.Naam).replace(u',', u' '));
        if (voortgang)
            voortgang->positie(++stap, aantal);
    });
    rekeningen.regel(QStringLiteral("@EndFolder"));

    const QString saldoNaam = ClimeSaldobestand(bereik.p.ExportBestand);
    ExportDoelbestand &saldi = bestanden.tekst(saldoNaam);
    // A period end of 61 or higher is written as the calendar's last period, and it is padded to
    // two digits: period 3 gives 03.
    const int periode = bereik.PeriodeTm >= 61 ? bereik.kalender.Maximumperiode : bereik.PeriodeTm;
    saldi.regel(QStringLiteral("@Folder Companies.") + ClimeBedrijfscode(saldoNaam) + QStringLiteral(" Periods.")
                + GetalMetNullen(bereik.BereikEinddatum().year(), 4) + GetalMetNullen(periode, 2)
                + QStringLiteral(" Adjustments.Input Currencies.Lokaal Period_Type.CUM Versions.Aktueel"));
    status(voortgang, QStringLiteral("Verwerken grootboekrekeningsaldi"));
    stap = 0;
    bereik.GrootboekLezen(van, tm, [&](const GrootboekSaldi &r) {
        // Integer division truncates, so -1234,75 is written as -1234, and 0,99 becomes 0, which
        // leaves the account out.
        const qint64 geheel = bereik.BereikSaldo(r).raw() / Currency::Scale; // toward zero
        if (geheel != 0)
            saldi.regel(QString::number(r.Nummer) + u',' + QString::number(geheel));
        if (voortgang)
            voortgang->positie(++stap, aantal);
    });
    saldi.regel(QStringLiteral("@EndFolder"));
}

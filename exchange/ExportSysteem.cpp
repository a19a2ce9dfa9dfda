/*
 * Implements the export run and its helpers. These are period normalisation, the default file
 * names and the check on them, and ExportBereik, which holds the normalised range and reads the
 * ledger accounts from Grootboekrekeningen or GrootboekAfgerond. ExportUitvoeren builds the range
 * and checks the name. It then takes a write transaction and rebuilds the rounded ledger when
 * rounding is asked, and calls the kind's writer. Afterwards it stores the kind and names the
 * files, commits, and confirms the files in that order. Any exception resets the transaction
 * before the cause is reported.
 */
#include "exchange/ExportSysteem.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "exchange/ExportDoelbestand.h"
#include "exchange/ExportGrootboekAfgerond.h"
#include "exchange/ExportSchrijvers.h"
#include "journal/JournaalGenerator.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <optional>

// For a history year, tm is set to van before the tm < van test, so van is never lowered to a
// smaller tm. The else branch catches van below 0 or in 15..60 and above 66. Example with m 12:
// van 20 and tm 70 give 0 t/m 12.
ExportPerioden NormaliseerExportPerioden(int van, int tm, int m)
{
    if (tm <= 60 && tm > m)
        tm = m;
    if (van >= 61 && van <= 66)
        tm = van;
    if (tm < van)
        van = tm;
    if (van >= 0 && van <= 14) {
        if (m < tm)
            tm = m;
    } else if (van >= 61 && van <= 66) {
        tm = van;
    } else {
        van = 0;
        tm = m;
    }
    return {van, tm};
}

QString ExportStandaardExtensie(ExportSoort soort)
{
    switch (soort) {
    case ExportSoort::Auditfile: return QStringLiteral("adf");
    case ExportSoort::XMLAuditfile: return QStringLiteral("xaf");
    case ExportSoort::Excel: return QStringLiteral("xlsx");
    default: return QStringLiteral("txt");
    }
}

int ExportFilterIndex(ExportSoort soort)
{
    switch (soort) {
    case ExportSoort::Auditfile: return 1;
    case ExportSoort::AuditAgent: return 2;
    case ExportSoort::Audition: return 3;
    case ExportSoort::Clime: return 4;
    case ExportSoort::Excel: return 5;
    case ExportSoort::XMLAuditfile: return 6;
    }
    return 1;
}

QString ExportFilter()
{
    return QStringLiteral("Auditfile (*.adf);;AuditAgent (*.txt);;Audition (*.txt);;Clime (*.txt);;Excel (*.xlsx);;"
                          "XML Auditfile (*.xaf)");
}

QString ClimeKlantcode(qint64 nummer)
{
    while (nummer >= 1000)
        nummer /= 10;
    return GetalMetNullen(nummer, 3);
}

// Clime ignores the bookkeeping's name except for its folder. For .MDB, the test is
// case-insensitive and only three characters are cut, so the dot stays: Firma.mdb gives Firma.
// plus the extension.
QString ExportStandaardBestand(ExportSoort soort, const QString &boekhouding, qint64 administratienummer)
{
    const QFileInfo info(boekhouding);
    if (soort == ExportSoort::Clime)
        return info.absolutePath() + QStringLiteral("/sar") + ClimeKlantcode(administratienummer) + QStringLiteral(".txt");
    if (boekhouding.toUpper().endsWith(QLatin1String(".MDB")))
        return boekhouding.left(boekhouding.size() - 3) + ExportStandaardExtensie(soort);
    switch (soort) {
    case ExportSoort::Auditfile: return QStringLiteral("Auditf.adf");
    case ExportSoort::XMLAuditfile: return QStringLiteral("Auditf.xaf");
    case ExportSoort::Excel: return QStringLiteral("Export.xlsx");
    default: return QStringLiteral("Audit.txt");
    }
}

// The extension is taken after the last dot of the file name only, never of the folder; a name
// without a dot fails every kind. The "sar" test for Clime is case-sensitive.
bool ExportBestandsnaamCorrect(ExportSoort soort, const QString &bestand)
{
    if (bestand.isEmpty())
        return false;
    const QString naam = QFileInfo(bestand).fileName();
    const int punt = naam.lastIndexOf(u'.');
    const QString extensie = punt < 0 ? QString() : naam.mid(punt).toUpper();
    switch (soort) {
    case ExportSoort::Auditfile: return extensie == u".ADF";
    case ExportSoort::XMLAuditfile: return extensie == u".XAF";
    case ExportSoort::Excel: return extensie == u".XLSX";
    case ExportSoort::Clime: return extensie == u".TXT" && naam.contains(QLatin1String("sar"));
    default: return extensie == u".TXT";
    }
}

// dataMap is joined to the file names directly, so it must end with a separator. Audition.txt wins
// over AuditAgent.mdb, and a stored choice outside 0..5 gives Auditfile.
ExportSoort ExportStartSoort(const QString &dataMap, int laatsteKeuze)
{
    if (QFileInfo::exists(dataMap + QStringLiteral("Audition.txt")))
        return ExportSoort::Audition;
    if (QFileInfo::exists(dataMap + QStringLiteral("AuditAgent.mdb")))
        return ExportSoort::AuditAgent;
    if (laatsteKeuze < 0 || laatsteKeuze > 5)
        laatsteKeuze = 0;
    return ExportSoort(laatsteKeuze);
}

// van and tm are left untouched when false is returned. The first line is decoded as Windows-1252
// and must have '-' at index 6. The two six-character parts go through VeiligStrToInt.
bool AuditionBereik(const QString &bestand, qint64 &van, qint64 &tm)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString eerste = Windows1252NaarTekst(f.readLine()).remove(u'\r').remove(u'\n');
    if (eerste.size() < 7 || eerste.at(6) != u'-')
        return false;
    van = VeiligStrToInt(eerste.mid(0, 6));
    tm = VeiligStrToInt(eerste.mid(7, 6));
    return true;
}

Currency GrootboekSaldi::HuidigJaar() const
{
    Currency s = Beginbalans;
    for (int p = 1; p <= 14; ++p)
        s += Debet[p] - Credit[p];
    return s;
}

// p is a reference, so the parameters must outlive the ExportBereik.
ExportBereik::ExportBereik(const ExportParameters &parameters, const PeriodeKalender &k)
    : p(parameters), kalender(k)
{
    const ExportPerioden n = NormaliseerExportPerioden(p.PeriodeVan, p.PeriodeTm, kalender.Maximumperiode);
    PeriodeVan = n.van;
    PeriodeTm = n.tm;
    afgerond = p.GrootboekAfronden;
}

// A PeriodeTm of 0 or 1, or any value outside both ranges, gives period 1's end date.
QDate ExportBereik::BereikEinddatum() const
{
    if (PeriodeTm >= 2 && PeriodeTm <= 14)
        return kalender.Einddatum[PeriodeTm];
    if (PeriodeTm >= 61 && PeriodeTm <= 66)
        return kalender.EinddatumHistorie[PeriodeTm - 61];
    return kalender.Einddatum[1];
}

// For the current year, the start is always period 1's start, whatever PeriodeVan is.
QDate ExportBereik::BereikBegindatum() const
{
    if (PeriodeTm >= 61 && PeriodeTm <= 66)
        return kalender.BegindatumHistorie[PeriodeTm - 61];
    return kalender.Begindatum[1];
}

// The opening balance is counted only when the range starts at 0, and the periods run from
// max(van, 1) to the lesser of tm and 14. For example, 0 t/m 3 gives Beginbalans plus debit minus
// credit of periods 1 to 3, and 4 t/m 6 gives only periods 4 to 6.
Currency ExportBereik::BereikSaldo(const GrootboekSaldi &r) const
{
    if (PeriodeTm >= 61 && PeriodeTm <= 66)
        return r.Saldo[PeriodeTm - 61];
    if (PeriodeTm >= 20)
        return {};
    Currency s = PeriodeVan == 0 ? r.Beginbalans : Currency();
    for (int per = std::max(PeriodeVan, 1); per <= PeriodeTm && per <= 14; ++per)
        s += r.Debet[per] - r.Credit[per];
    return s;
}

namespace {

// Both bounds are inclusive and bound as parameters; staart follows the WHERE clause.
QString grootboekSql(bool afgerond, const QString &velden, const QString &staart)
{
    // The two sources are a fixed pair, never a name from outside.
    const QString tabel = afgerond ? QStringLiteral("GrootboekAfgerond") : QStringLiteral("Grootboekrekeningen");
    return QStringLiteral("SELECT %1 FROM %2 WHERE Nummer>=? AND Nummer<=? %3").arg(velden, tabel, staart);
}

// The column order is fixed, and GrootboekLezen reads it by index. Nummer, Naam, RekeningSoort and
// Beginbalans are at 0 to 3. Debet and Credit of period p are at 2+2p and 3+2p, so 4 to 31.
// Saldo61..66 are at 32 to 37.
QString saldoVelden()
{
    QStringList v{QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("RekeningSoort"),
                  QStringLiteral("Beginbalans")};
    for (int p = 1; p <= 14; ++p)
        v << QStringLiteral("Debet%1").arg(p, 2, 10, QChar(u'0')) << QStringLiteral("Credit%1").arg(p, 2, 10, QChar(u'0'));
    for (int j = 61; j <= 66; ++j)
        v << QStringLiteral("Saldo%1").arg(j);
    return v.join(u',');
}

} // namespace

void ExportBereik::GrootboekLezen(qint64 van, qint64 tm, const std::function<void(const GrootboekSaldi &)> &per) const
{
    QSqlQuery q = Doorlopen(grootboekSql(afgerond, saldoVelden(), QStringLiteral("ORDER BY Nummer")), {van, tm});
    // One GrootboekSaldi is reused and fully overwritten for every row. A callback that keeps an
    // account must copy it.
    GrootboekSaldi r;
    while (q.next()) {
        r.Nummer = q.value(0).toLongLong();
        r.Naam = q.value(1).toString();
        r.RekeningSoort = q.value(2).toString();
        r.Beginbalans = Currency::fromVariant(q.value(3));
        for (int p = 1; p <= 14; ++p) {
            r.Debet[p] = Currency::fromVariant(q.value(2 + 2 * p));
            r.Credit[p] = Currency::fromVariant(q.value(3 + 2 * p));
        }
        for (int j = 0; j < 6; ++j)
            r.Saldo[j] = Currency::fromVariant(q.value(32 + j));
        per(r);
    }
}

int ExportBereik::GrootboekAantal(qint64 van, qint64 tm) const
{
    // The count uses the same source and the same bounds as GrootboekLezen.
    return Boekhouding().waarde(grootboekSql(afgerond, QStringLiteral("count(*)"), QString()), {van, tm}).toInt();
}

namespace {

QString logLabel(ExportSoort soort)
{
    switch (soort) {
    case ExportSoort::Auditfile: return QStringLiteral("Auditfile: ");
    case ExportSoort::XMLAuditfile: return QStringLiteral("XML Auditfile: ");
    case ExportSoort::AuditAgent: return QStringLiteral("AuditAgent: ");
    case ExportSoort::Audition: return QStringLiteral("Audition: ");
    case ExportSoort::Clime: return QStringLiteral("Clime: ");
    case ExportSoort::Excel: return QStringLiteral("Excel: ");
    }
    return {};
}

// After the rollback: the log and the status say the run ended, the user reads why
// (nothing more when the rounding told its own message).
void afgebroken(Voortgang *voortgang, const Exception *oorzaak)
{
    SchrijfLogboek(QStringLiteral("Verwerking afgebroken"));
    if (oorzaak)
        MeldingEnLogboek(*oorzaak);
    if (voortgang)
        voortgang->status(QStringLiteral("Verwerking afgebroken"));
}

} // namespace

ExportUitkomst ExportUitvoeren(const ExportParameters &parameters, Voortgang *voortgang)
{
    ExportBereik bereik(parameters, LeesPeriodeKalender());
    if (!ExportBestandsnaamCorrect(parameters.soort, parameters.ExportBestand)) {
        MeldingEnLogboek(QStringLiteral("Bestandsnaam is niet correct"));
        return ExportUitkomst::BestandsnaamFout;
    }
    // The rounded ledger is rebuilt inside the run's transaction, so a run that fails
    // takes its rebuild back with it; that transaction holds the write lock from the
    // start. A run without the rounding writes only at its end.
    std::optional<Transactie> transactie;
    std::optional<Exception> fout;
    try {
        // The log line shows the normalised periods for the two auditfile kinds and the account
        // range for the others, for example "Audition: Audit.txt/1000/8999".
        const bool perioden = parameters.soort == ExportSoort::Auditfile || parameters.soort == ExportSoort::XMLAuditfile;
        SchrijfLogboek(logLabel(parameters.soort) + parameters.ExportBestand + u'/'
                       + QString::number(perioden ? bereik.PeriodeVan : parameters.GrootboekVan) + u'/'
                       + QString::number(perioden ? bereik.PeriodeTm : parameters.GrootboekTm));
        if (parameters.GrootboekAfronden) {
            try {
                // The write lock is taken before the rebuild. On failure, reset drops the
                // transaction before AfrondenMislukt reports. The nullptr keeps afgebroken from
                // showing a second message.
                transactie.emplace(Boekhouding(), Transactie::Slot::Schrijven);
                GrootboekAfgerondOpbouwen(voortgang);
            } catch (const std::exception &e) {
                transactie.reset();
                AfrondenMislukt(e);
                afgebroken(voortgang, nullptr);
                return ExportUitkomst::Afgebroken;
            }
        }
        ExportBestanden bestanden;
        switch (parameters.soort) {
        case ExportSoort::Auditfile: AuditfileAanmaken(bereik, bestanden, voortgang); break;
        case ExportSoort::XMLAuditfile: XMLAuditfileAanmaken(bereik, bestanden, voortgang); break;
        case ExportSoort::AuditAgent: AuditAgentbestandAanmaken(bereik, bestanden, voortgang); break;
        case ExportSoort::Audition: AuditionbestandAanmaken(bereik, parameters.ExportBestand, bestanden, voortgang); break;
        case ExportSoort::Clime: ClimebestandenAanmaken(bereik, bestanden, voortgang); break;
        case ExportSoort::Excel: ExcelbestandAanmaken(bereik, bestanden, voortgang); break;
        }
        // Without rounding, the writers ran outside any transaction, and it opens only here for
        // the final update.
        if (!transactie)
            transactie.emplace(Boekhouding(), Transactie::Slot::Schrijven);
        Boekhouding().voerUit(QStringLiteral("UPDATE Controlebestand SET ExporterenLaatsteKeuze = ?"),
                              {int(parameters.soort)});
        // The files get their names, then the books commit; a commit that fails
        // (another workstation holds the bookkeeping) takes the files back.
        bestanden.plaats();
        transactie->commit();
        bestanden.bevestig();
    } catch (const Exception &e) {
        fout = e;
    } catch (const std::exception &e) {
        fout = Exception(QString::fromUtf8(e.what()));
    }
    if (fout) {
        // The transaction is dropped before reporting, so the rollback is done before the user
        // sees the message.
        transactie.reset();
        afgebroken(voortgang, &*fout);
        return ExportUitkomst::Afgebroken;
    }
    if (voortgang)
        voortgang->status(QStringLiteral("Verwerking gereed"));
    return ExportUitkomst::Gereed;
}

/*
 * Reads the two tables of the audit program's mapping database into a MappingDatabase.
 * LeesMappingDatabase looks at the first 16 bytes of the file and picks a path. An SQLite file is
 * queried through a Verbinding. Any other file is handed to mdb-export, and its CSV output is
 * parsed by LeesCsvRijen. Both paths return rows of texts in the order of the fixed field lists,
 * so the conversion at the end reads fields by position. A missing table or field throws
 * EInOutError through fout, naming the file.
 */
#include "exchange/ExportMappingDatabase.h"

#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>

namespace {

// LeesMappingDatabase reads r.at(0), r.at(1) and r.at(2) by position, so the order of these names
// is the order it converts.
const QStringList ExportVelden{QStringLiteral("Extensie"), QStringLiteral("GrootboekrekeningVan"),
                               QStringLiteral("GrootboekrekeningTm")};
const QStringList GrootboekVelden{QStringLiteral("Grootboekrekening"), QStringLiteral("Mapping"),
                                  QStringLiteral("Omschrijving")};

// Every read error of both paths goes through here, so each message carries the file's name and
// its native path.
[[noreturn]] void fout(const QString &bestand, const QString &wat)
{
    throw EInOutError(QStringLiteral("AuditAgent.mdb (%1): %2").arg(QDir::toNativeSeparators(bestand), wat));
}

// The rows of one table as texts in the order of `velden`.
using Rijen = QList<QStringList>;

// Table and fields are checked before the SELECT, the fields case-insensitively, so a missing one
// gives a named message rather than an SQL error; ORDER BY rowid keeps the table order.
Rijen sqliteTabel(const Verbinding &db, const QString &bestand, const QString &tabel, const QStringList &velden)
{
    if (!db.tabelBestaat(tabel))
        fout(bestand, QStringLiteral("tabel %1 ontbreekt").arg(tabel));
    const QStringList aanwezig = db.kolommen(tabel);
    for (const QString &v : velden)
        if (!aanwezig.contains(v, Qt::CaseInsensitive))
            fout(bestand, QStringLiteral("veld %1.%2 ontbreekt").arg(tabel, v));
    // Table and field names come from the fixed lists above.
    QSqlQuery q = db.voerUit(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(velden.join(u','), tabel));
    Rijen rijen;
    while (q.next()) {
        QStringList rij;
        for (int i = 0; i < velden.size(); ++i)
            rij << q.value(i).toString();
        rijen << rij;
    }
    return rijen;
}

// A timeout after 60 s or a crash gets one message, and a non-zero exit code another; output
// without even a header line counts as a missing table.
Rijen jetTabel(const QString &bestand, const QString &tabel, const QStringList &velden)
{
    QProcess p;
    p.start(QStringLiteral("mdb-export"), {bestand, tabel});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        fout(bestand, QStringLiteral("mdb-export kan de tabel %1 niet lezen").arg(tabel));
    if (p.exitCode() != 0)
        fout(bestand, QStringLiteral("tabel %1 ontbreekt of kan niet worden gelezen").arg(tabel));
    const Rijen alles = LeesCsvRijen(QString::fromUtf8(p.readAllStandardOutput()));
    if (alles.isEmpty())
        fout(bestand, QStringLiteral("tabel %1 ontbreekt").arg(tabel));
    QList<int> posities;
    for (const QString &v : velden) {
        int i = -1;
        // No break: when the header holds a name twice, the last matching column is the one used.
        for (int k = 0; k < alles.first().size(); ++k)
            if (alles.first().at(k).compare(v, Qt::CaseInsensitive) == 0)
                i = k;
        if (i < 0)
            fout(bestand, QStringLiteral("veld %1.%2 ontbreekt").arg(tabel, v));
        posities << i;
    }
    Rijen rijen;
    for (qsizetype r = 1; r < alles.size(); ++r) {
        QStringList rij;
        // QStringList::value gives an empty text for a row shorter than the header, instead of
        // reading past its end.
        for (int i : posities)
            rij << alles.at(r).value(i);
        rijen << rij;
    }
    return rijen;
}

} // namespace

// This is a small state machine. quote means inside quotes; iets means the current line has seen a
// comma, a quote or a character, so a line holding only "" still yields one empty field, while an
// empty line yields no row. CR is dropped only outside quotes. Example: a,"b""c" followed by a
// newline gives the fields a and b"c.
QList<QStringList> LeesCsvRijen(const QString &tekst)
{
    QList<QStringList> rijen;
    QStringList rij;
    QString veld;
    bool quote = false, iets = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (quote) {
            if (c == u'"') {
                if (i + 1 < tekst.size() && tekst.at(i + 1) == u'"') {
                    veld += u'"';
                    ++i;
                } else {
                    quote = false;
                }
            } else {
                veld += c;
            }
        } else if (c == u'"') {
            quote = true;
            iets = true;
        } else if (c == u',') {
            rij << veld;
            veld.clear();
            iets = true;
        } else if (c == u'\n') {
            if (iets || !veld.isEmpty()) {
                rij << veld;
                rijen << rij;
            }
            rij.clear();
            veld.clear();
            iets = false;
        } else if (c != u'\r') {
            veld += c;
            iets = true;
        }
    }
    // A last line without a closing newline is still taken as a row.
    if (iets || !veld.isEmpty()) {
        rij << veld;
        rijen << rij;
    }
    return rijen;
}

MappingDatabase LeesMappingDatabase(const QString &bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(VertaalBestandsfout(f, Onderwerp::bestand(bestand), Handeling::Openen));
    // The SQLite file format starts with the 16 bytes "SQLite format 3" followed by a NUL; any
    // other start is treated as a Jet file.
    const bool sqlite = f.read(16) == QByteArray("SQLite format 3\0", 16);
    f.close();

    Rijen exp, grb;
    if (sqlite) {
        Verbinding db(UniekeVerbindingsnaam(QStringLiteral("auditagent")));
        try {
            db.open(bestand);
            exp = sqliteTabel(db, bestand, QStringLiteral("Exportbestanden"), ExportVelden);
            grb = sqliteTabel(db, bestand, QStringLiteral("Grootboekrekeningen"), GrootboekVelden);
        } catch (const EDAOError &e) {
            fout(bestand, e.melding());
        }
    } else {
        exp = jetTabel(bestand, QStringLiteral("Exportbestanden"), ExportVelden);
        grb = jetTabel(bestand, QStringLiteral("Grootboekrekeningen"), GrootboekVelden);
    }
    MappingDatabase m;
    for (const QStringList &r : exp)
        m.exportbestanden << MappingExport{r.at(0).trimmed(), r.at(1).toLongLong(), r.at(2).toLongLong()};
    for (const QStringList &r : grb)
        m.grootboek.insert(r.at(0).toLongLong(), MappingRekening{r.at(1), r.at(2)});
    return m;
}

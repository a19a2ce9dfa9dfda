/*
 * Supplies the pieces of a semicolon export: field formatting for texts, numbers, amounts and
 * dates; file writing in Windows-1252 through VeiligBestand; and CsvExporteren, which turns a
 * query into lines while reporting progress. CsvExporteren keeps every line in memory and writes
 * the file in one call at the end. Any failure, from the query or from writing, ends in the "is
 * afgebroken" status, a log line and the optional fout text.
 */
#include "masterdata/CsvBestand.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Query.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QFileInfo>

QString CsvTekst(const QString &tekst, QChar scheiding)
{
    QString uit = tekst;
    // CR LF pairs are replaced first, so a pair becomes one blank rather than two: "a\r\nb" gives
    // "a b".
    uit.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : uit) {
        if (c == scheiding || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return uit;
}

QString AlgemeenGetal(double waarde)
{
    // 'g' with 15 significant digits gives "0.1" for 0.1 and "1e+20" for 1e20.
    QString s = QString::number(waarde, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // "1e+20" -> "1E20", "1.5e-07" -> "1,5E-7"
        const int exponent = s.mid(e + 1).toInt();
        s = s.left(e) + u'E' + QString::number(exponent);
    }
    s.replace(u'.', u',');
    return s;
}

QString AlgemeenBedrag(Currency bedrag)
{
    // Four decimals, then trailing zeros and a bare point are cut: "12.5000" becomes "12.5", then
    // "12,5"; "-3.0000" becomes "-3".
    QString s = bedrag.toPlain(4);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', u',');
    // A value that trims down to "-0" is written as "0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString CsvVeld(const Dataset &dataset, const QString &veld)
{
    const KolomDef &k = dataset.kolom(veld);
    // Yes/no is tested before null, so such a field is always written as J or N.
    if (k.soort == Kolomsoort::JaNee)
        return dataset.jaNee(veld) ? QStringLiteral("J") : QStringLiteral("N");
    if (dataset.isNull(veld))
        return QString();
    switch (k.soort) {
    case Kolomsoort::Tekst:
    case Kolomsoort::Memo:
        // Uses the default ';' separator.
        return CsvTekst(dataset.waarde(veld).toString());
    case Kolomsoort::Byte:
    case Kolomsoort::Short:
    case Kolomsoort::Long:
    case Kolomsoort::Geheel:
        return QString::number(dataset.geheel(veld));
    case Kolomsoort::Bedrag:
        return AlgemeenBedrag(dataset.bedrag(veld));
    case Kolomsoort::Reeel:
        return AlgemeenGetal(dataset.reeel(veld));
    case Kolomsoort::Datum:
        return DatumNaarTekst(dataset.datum(veld));
    case Kolomsoort::DatumTijd:
        return DatumTijdNaarTekst(dataset.datumTijd(veld));
    // Already returned above; any kind not handled in the switch falls through to an empty field.
    case Kolomsoort::JaNee:
        break;
    }
    return QString();
}

bool SchrijfCsvBestand(const QString &bestand, const QStringList &regels, QString &fout)
{
    QByteArray inhoud;
    for (const QString &regel : regels) {
        // Each line is converted on its own and ended with CR LF, the last line included.
        inhoud += TekstNaarWindows1252(regel);
        inhoud += "\r\n";
    }
    VeiligBestand uit(bestand);
    // The user's sentence goes into fout, and the fuller text goes to the log.
    const auto mislukt = [&] {
        const Foutvertaling f = VertaalBestandsfout(uit, Onderwerp::bestand(bestand), Handeling::Schrijven);
        fout = f.tekst;
        // The user reads the sentence; the system's own words are kept for the log.
        SchrijfLogboek(f.logtekst());
        return false;
    };
    if (!uit.open(QIODevice::WriteOnly))
        return mislukt();
    // The message is built from uit's error before cancelWriting discards the temporary file.
    if (uit.write(inhoud) != inhoud.size()) {
        mislukt();
        uit.cancelWriting();
        return false;
    }
    // commit puts the file in place; when it fails, the earlier file stays as it was.
    if (!uit.commit())
        return mislukt();
    return true;
}

QString ExportBestandBijBoekhouding(const QString &naam)
{
    // With no bookkeeping open, the bare name is returned, relative to the working directory.
    const QString boekhouding = Hoofdscherm().HuidigeBoekhouding;
    if (boekhouding.isEmpty())
        return naam;
    // "/map/admin.db" with "ExpDeb.csv" gives "/map/ExpDeb.csv".
    return QFileInfo(boekhouding).absolutePath() + u'/' + naam;
}

bool CsvExporteren(const CsvExport &exp, Query &query, const QString &bestand, Voortgang *voortgang, QString *fout)
{
    // Without a caller's progress object, a local one takes the reports, so the code below needs
    // no null checks.
    Voortgang stil;
    Voortgang &v = voortgang ? *voortgang : stil;
    v.status(exp.status);
    QString reden;
    try {
        // Closing first makes the query run again from the start, even if it was already open.
        query.close();
        query.open();
        const int aantal = query.aantal();
        v.positie(0, aantal);
        QStringList regels;
        // Room for the header plus one line per record.
        regels.reserve(aantal + 1);
        regels << exp.kop.join(u';');
        int n = 0;
        // n counts from 1, so the first record gets running number 1.
        for (query.first(); !query.eof(); query.next()) {
            ++n;
            v.positie(n, aantal);
            regels << exp.regel(query, n).join(u';');
        }
        query.close();
        // When writing fails, reden has been filled, and control falls through to the common
        // failure path below.
        if (SchrijfCsvBestand(bestand, regels, reden)) {
            v.status(exp.einde + QStringLiteral(" is gereed"));
            return true;
        }
    } catch (const std::exception &e) {
        // The program's own Exception gives its melding; any other exception gives what() read as
        // local 8-bit text.
        const auto *eigen = dynamic_cast<const Exception *>(&e);
        reden = eigen ? eigen->melding() : QString::fromLocal8Bit(e.what());
        query.close();
    }
    const QString status = exp.einde + QStringLiteral(" is afgebroken");
    try {
        SchrijfLogboek(status + QStringLiteral(": ") + bestand + QStringLiteral(" (") + reden + u')');
    } catch (const std::exception &) {
        // The log lives on the same disk that may just have refused the file;
        // the status below still tells the user.
    }
    if (fout)
        *fout = reden;
    v.status(status);
    return false;
}

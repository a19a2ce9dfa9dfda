#pragma once
// The semicolon files the master-data tabs write for other packages ("ExpDeb.csv",
// "ExpCre.csv", "ExpVasteActiva.csv"): a header line of column names, then one line
// per record, fields separated by ';' without quoting, every line ended by CR LF,
// in Windows-1252. A text keeps its record on one line: a ';' or a line break in
// it becomes a blank, so "Dam; B.V." is written "Dam  B.V.".
//
// The file is written to a temporary name beside the target and renamed over it
// only when complete: a run that fails leaves an earlier file as it was.

#include "common/Voortgang.h"
#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

class Dataset;
class Query;

// The text with every separator (';' unless told), CR LF pair, CR and LF replaced
// by one blank.
QString CsvTekst(const QString &tekst, QChar scheiding = u';');

// The general number format with the decimal comma: 12,5 and 1000 and 1E20, as
// many digits as the value needs (at most 15 significant ones).
QString AlgemeenGetal(double waarde);
// An amount in the same form, exactly: 12,5000 gives "12,5", -3 gives "-3".
QString AlgemeenBedrag(Currency bedrag);

// A field as the relation exports write it: texts as stored (through CsvTekst),
// whole numbers as digits, yes/no as "J" or "N", reals and amounts in the general
// format, dates "dd-mm-yyyy"; a field without a value as nothing.
QString CsvVeld(const Dataset &dataset, const QString &veld);

// Writes the lines, each followed by CR LF, in Windows-1252. On failure `fout`
// says why and an existing file is untouched.
bool SchrijfCsvBestand(const QString &bestand, const QStringList &regels, QString &fout);

// The default export file beside the open bookkeeping: "/map/ExpDeb.csv".
QString ExportBestandBijBoekhouding(const QString &naam);

// One export run: opens the query, reports "<status>" and the progress, builds the
// header and one line per record (regel gets the record's running number from 1),
// writes the file and ends with "<einde> is gereed", or "<einde> is afgebroken" when
// anything fails (the cause goes to the log and to `fout`).
struct CsvExport {
    QString status;       // "Exporteren debiteuren"
    QString einde;        // "Exporteren debiteuren"
    QStringList kop;
    std::function<QStringList(const Dataset &rij, int regelnummer)> regel;
};
bool CsvExporteren(const CsvExport &exp, Query &query, const QString &bestand, Voortgang *voortgang, QString *fout);

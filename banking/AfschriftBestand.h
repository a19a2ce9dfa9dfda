#pragma once
// A bank's statement file as every reader sees it: its text, and the lines that hold
// more than blanks, untrimmed, each with the line of the file it came from, so that a
// message names the line the bookkeeper finds in the file.
//
// The text: a file that is valid UTF-8 and holds bytes above 127 is UTF-8 (a byte-order
// mark dropped; a download cut short inside its last character is UTF-8 without that
// half character), any other file Windows-1252. The DOS end-of-file character (26) is
// no part of it: bank programs end a file with it, and files joined by a copy carry it
// between their parts. Another control character than the tab means no text file.
//
// Example: "ABNANL2A\r\n\r\n940\r\n:60F:C131301EUR10,00" keeps "ABNANL2A" (file line
// 1), "940" (line 3) and the balance (line 4); the balance's date is refused as
// "Fout in regel 4 van f.sta: '131301' is geen geldige datum".

#include "platform/db/Currency.h"
#include "platform/db/Fouten.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A statement file refused whole: the message names the file line.
class AfschriftBestandFout : public Exception {
public:
    using Exception::Exception;
    QString klasse() const override { return QStringLiteral("EAfschriftBestand"); }
};

// A text file of a bank as lines (see above). Lines end at CR LF, LF or CR.
QStringList AfschriftBestandRegels(const QByteArray &inhoud);

// What a message quotes of a refused field: at most 80 characters, so that a damaged
// file with a field of a megabyte still gives a message (and log) one can read.
QString Citaat(QStringView tekst);

// Whether an own account number is a Dutch one of at most ten digits.
bool BruikbareRekening(qint64 rekeningnummer);

// All digits of a text in their order, as a number; 0 and teLang set when there are
// more than eighteen.
qint64 CijfersVan(const QString &tekst, bool *teLang);

class AfschriftBestand {
public:
    QString naam; // the file as the user named it

    // Reads the file: its kept lines, or an error that names the cause (a file that
    // cannot be read, no text file, no lines at all).
    void laden(const QString &bestandsnaam);
    // The kept lines of these lines of a file (line 1 first).
    void zetRegels(const QStringList &bestandsregels);

    const QStringList &regels() const { return m_regels; }
    int aantal() const { return int(m_regels.size()); }
    const QString &operator[](int positie) const { return m_regels[positie]; }
    // The line of the file where the kept line at positie stands.
    int bestandsregel(int positie) const;

    // Refuses the file whole, naming the file line of the kept line at positie.
    [[noreturn]] void weiger(int positie, const QString &reden) const;
    // A date written YYMMDD (two-digit years from 50 are 19YY) or YYYYMMDD, and an
    // MT940 amount ("1234,56" or "1234.56"): refused when it cannot be read.
    QDate jjmmdd(QStringView tekst, int positie) const;
    QDate jjjjmmdd(QStringView tekst, int positie) const;
    Currency mt940Bedrag(QStringView tekst, int positie) const;

private:
    QStringList m_regels;
    QList<int> m_bestandsregels;
};

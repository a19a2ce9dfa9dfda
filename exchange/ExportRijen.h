#pragma once
// The rows of one SELECT for an export that reads a whole year of lines: stepped
// straight through SQLite's interface on the bookkeeping's own connection, without a
// QVariant per value or a QString per text. Values read as the rest of the program
// reads them (Currency::fromVariant, DatumUitOpslag), with a fast path for the
// stored forms (integer ten-thousandths, "yyyy-mm-dd" text).
//
//   ExportRijen q(u"SELECT Dagboek, Bedrag, Omschrijving FROM Journaal WHERE Periode>=?"_s, {1});
//   while (q.volgende()) {
//       qint64 dagboek = q.geheel(0);
//       Currency bedrag = q.bedrag(1);
//       QByteArrayView omschrijving = q.utf8(2);   // valid until the next row
//   }

#include "platform/db/Currency.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

class ExportRijen {
public:
    // Prepares and binds on the open bookkeeping; an error throws EDAOError.
    ExportRijen(const QString &sql, const QVariantList &waarden = {});
    ~ExportRijen();
    ExportRijen(const ExportRijen &) = delete;
    ExportRijen &operator=(const ExportRijen &) = delete;

    // The next row; false after the last. A database error throws EDAOError.
    bool volgende();

    bool isLeeg(int kolom) const;
    // Stored as an integer (what an integer key compares equal to).
    bool isGeheel(int kolom) const;
    qint64 geheel(int kolom) const;
    Currency bedrag(int kolom) const;
    QDate datum(int kolom) const;
    QByteArrayView utf8(int kolom) const;
    QString tekst(int kolom) const { return QString::fromUtf8(utf8(kolom)); }
    // The value as Qt's SQLite driver gives it, for the rare stored forms.
    QVariant waarde(int kolom) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// An amount as VastePunt(bedrag, 2, decimaalteken) writes it, as bytes in `buffer`:
// rounded half away from zero to cents, "-" only before a non-zero result
// (1234,50; -0,50; -0,004 gives 0,00).
QByteArrayView BedragTekst(Currency bedrag, char decimaalteken, char (&buffer)[32]);

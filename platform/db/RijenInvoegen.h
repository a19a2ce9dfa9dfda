#pragma once
// Many rows into one table at SQLite's own pace: one prepared INSERT whose values
// are bound straight through SQLite's interface, without QVariant and without the
// detour through UTF-16 that Qt SQL takes. For the runs that store large files
// (a bank's statement file holds hundreds of thousands of lines); the rows go into
// the transaction the connection has open.
//
//   RijenInvoegen in(verbinding, u"AfschriftenRegels"_s, {u"Rekeningnummer"_s, u"Omschrijving1"_s});
//   in.geheel(0, 517852257);
//   in.tekst(1, u"KPN - DIGITENNE");
//   in.voegToe(); // the bound values go; every column is unbound again
//
// An empty text is stored as NULL, as Qt SQL stores a null QString.

#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>
#include <vector>

class Verbinding;
struct sqlite3;
struct sqlite3_stmt;

class RijenInvoegen {
public:
    // Prepares the statement; a connection that is no SQLite database, an unknown
    // table or column throws EDAOError.
    RijenInvoegen(const Verbinding &verbinding, const QString &tabel, const QStringList &kolommen);
    ~RijenInvoegen();
    RijenInvoegen(const RijenInvoegen &) = delete;
    RijenInvoegen &operator=(const RijenInvoegen &) = delete;

    void geheel(int kolom, qint64 waarde);
    void tekst(int kolom, QStringView waarde);
    void leeg(int kolom);
    // Inserts the row; a refusal of the database (a CHECK, a unique key) throws EDAOError.
    void voegToe();

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QStringEncoder m_utf8;
    std::vector<QByteArray> m_teksten; // one buffer per column, kept until the row is inserted
};

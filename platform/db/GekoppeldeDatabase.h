#pragma once
// Another database file attached to a connection under a schema name of its own, for
// as long as this lives: one statement then reads both files (copying from another
// bookkeeping with INSERT ... SELECT), or one transaction writes both (a bank
// statement's journal lines and its mark, committed together). It is detached when it
// ends, also when its owner refuses the file right after attaching it: held as a
// member, it is undone when the owner's constructor throws. A file left attached would
// keep other workstations from changing its journal mode, and in WAL from writing it.
//
//   GekoppeldeDatabase ander(Boekhouding(), u"ander"_s, bestand, Onderwerp::boekhouding(bestand),
//                            GekoppeldeDatabase::Toegang::AlleenLezen);
//   Boekhouding().voerUit(u"INSERT INTO Dagboeken SELECT * FROM ander.Dagboeken"_s);
//
// The engine attaches and detaches outside a transaction only. A failure of the
// attaching, or of a statement run through voerUit() (one that touches only the
// attached file), names the attached file: "De database .../NorvekBankafschriften.mdb
// kan niet bijgewerkt worden: het bestand is alleen-lezen.", not the connection's own.

#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class Verbinding;

class GekoppeldeDatabase {
public:
    // AlleenLezen: the engine itself refuses every write to the file.
    enum class Toegang { LezenEnSchrijven, AlleenLezen };

    GekoppeldeDatabase(const Verbinding &verbinding, QString schema, const QString &bestand, const Onderwerp &wat,
                       Toegang toegang = Toegang::LezenEnSchrijven);
    ~GekoppeldeDatabase();
    GekoppeldeDatabase(const GekoppeldeDatabase &) = delete;
    GekoppeldeDatabase &operator=(const GekoppeldeDatabase &) = delete;

    const QString &schema() const { return m_schema; }
    // A table of the attached file as SQL names it: "schema.naam".
    QString tabel(const QString &naam) const { return m_schema + u'.' + naam; }
    const Onderwerp &onderwerp() const { return m_wat; }

    // Runs one statement on the connection with its parameters bound in order; a
    // failure throws EDAOError naming the attached file.
    QSqlQuery voerUit(const QString &sql, const QVariantList &parameters = {}) const;
    // The failure of a commit over both files, naming the file it failed on. The
    // engine does not say which: a reader of either file keeps the commit waiting, and
    // either disk may be full. So each file is tried once by a connection of its own
    // that does not wait, and each disk is looked at; when only the attached file is
    // held, or only its disk is full, it is named. Any other failure comes back as it
    // was.
    EDAOError commitFout(const EDAOError &fout) const;

private:
    const Verbinding &m_verbinding;
    QString m_schema;
    QString m_bestand;
    Onderwerp m_wat;
};

/*
 * Keeps the report scratch table Overzicht and its in-use flag in Controlebestand through direct
 * SQL on the bookkeeping connection, then re-reads the cursors TableACtr and TableAOvz when they
 * are not being edited. OverzichtReservering wraps one print run: reserveren takes the flag with a
 * single conditional UPDATE, asks the user when it finds the flag held, and the destructor frees
 * the flag and runs the enable callback. OverzichtRegels collects rows in memory and checks row
 * and column numbers, which start at 1. schrijven then replaces the table's content inside a
 * savepoint.
 */
#include "data/OverzichtReservering.h"

#include "common/Bewaarpunt.h"
#include "common/StandFnk.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Fouten.h"

#include <QSqlQuery>

namespace {

// Every statement below goes through this connection, so the flag and the table are the ones that
// all workstations share.
const Verbinding &boekhouding()
{
    return StandJet().DAODatabaseKalvor;
}

// A cursor shows the database's figures again the next time it is read.
void vernieuw(Tabel &t)
{
    // A cursor in edit keeps its buffer untouched; only an open cursor that is not being edited is
    // read again.
    if (t.isOpen() && !t.isBewerkend())
        t.ververs();
}

void zetVlag(bool inGebruik)
{
    // This writes every row of Controlebestand without looking at the current value. It clears the
    // flag on release and forces it on after the user answered Ja.
    boekhouding().voerUit(QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik = ?"), {inGebruik ? 1 : 0});
    vernieuw(StandJet().TableACtr);
}

} // namespace

const QString &OverzichtInGebruikVraag()
{
    static const QString vraag = QStringLiteral(
        "Overzicht is in gebruik. Dit betekent dat een andere gebruiker op dit moment aan het printen is of dat het "
        "printen de vorige keer niet goed is afgesloten. Wilt u toch doorgaan ?");
    return vraag;
}

bool OverzichtInGebruik()
{
    // COALESCE counts a null flag as free, and ORDER BY rowid LIMIT 1 reads the first row when
    // more than one exists.
    return boekhouding()
               .waarde(QStringLiteral("SELECT COALESCE(OverzichtInGebruik, 0) FROM Controlebestand ORDER BY rowid LIMIT 1"))
               .toInt()
        != 0;
}

bool OverzichtReserveren()
{
    // Test and set in one statement, so two workstations cannot both find it free.
    QSqlQuery q = boekhouding().voerUit(
        QStringLiteral("UPDATE Controlebestand SET OverzichtInGebruik = 1 WHERE COALESCE(OverzichtInGebruik, 0) = 0"));
    // Zero affected rows means either that the flag was held or that there is no control row at
    // all. The count below tells the two apart, so a missing record throws instead of looking like
    // "in use".
    const bool genomen = q.numRowsAffected() > 0;
    if (!genomen && boekhouding().waarde(QStringLiteral("SELECT count(*) FROM Controlebestand")).toInt() == 0)
        throw EDAOError(QStringLiteral("Controlebestand ontbreekt"));
    // The cursor is refreshed on both outcomes, so TableACtr shows the flag as it now stands.
    vernieuw(StandJet().TableACtr);
    return genomen;
}

void OverzichtVrijgeven()
{
    zetVlag(false);
}

void OverzichtLeegmaken()
{
    boekhouding().voerUit(QStringLiteral("DELETE FROM Overzicht"));
    vernieuw(StandJet().TableAOvz);
}

OverzichtReservering::OverzichtReservering(std::function<void()> knopInschakelen)
    : m_knopInschakelen(std::move(knopInschakelen))
{
}

OverzichtReservering::~OverzichtReservering()
{
    // Only a flag this guard took is freed. A guard whose reserveren was refused, or never called,
    // leaves another run's flag alone.
    if (m_gereserveerd) {
        try {
            // The error is caught here because an exception must not escape a destructor.
            vrijgeven();
        } catch (const std::exception &fout) {
            // The run is over either way; the next one will ask the question.
            const QString tekst = QStringLiteral("Overzicht kon niet worden vrijgegeven: ") + QString::fromUtf8(fout.what());
            SchrijfLogboek(tekst);
            ToonFoutmelding(tekst);
        }
    }
    // This runs after the release attempt, whether that attempt failed or there was nothing to
    // release.
    if (m_knopInschakelen)
        m_knopInschakelen();
}

bool OverzichtReservering::reserveren()
{
    // A second call on the same guard changes nothing.
    if (m_gereserveerd)
        return true;
    // Only the take itself tells whether the table is free: a look before it can be
    // overtaken by another workstation taking it in between.
    if (!OverzichtReserveren()) {
        // Nee leaves m_gereserveerd false, so the destructor frees nothing.
        if (!VraagJaNeeStandaardNee(OverzichtInGebruikVraag()))
            return false;
        // Whoever holds it now, the user chose to go on.
        zetVlag(true);
    }
    m_gereserveerd = true;
    return true;
}

void OverzichtReservering::vrijgeven()
{
    if (!m_gereserveerd)
        return;
    // The flag is cleared before the state is reset. When OverzichtVrijgeven throws,
    // m_gereserveerd stays true and the destructor tries again.
    OverzichtVrijgeven();
    m_gereserveerd = false;
}

int OverzichtRegels::regel(std::initializer_list<std::pair<int, QString>> cellen)
{
    // The check comes before the append: at 32767 rows the next call throws and the list stays at
    // 32767.
    if (aantal() >= MaximumRegels) {
        ToonMelding(QStringLiteral("Het overzicht wordt te groot: meer dan %1 regels").arg(MaximumRegels));
        throw EAbort(QStringLiteral("Overzicht te groot"));
    }
    // All columns are checked before the row is added, so a bad column throws without leaving a
    // half-filled row behind.
    for (const auto &[kolom, tekst] : cellen)
        kolomControleren(kolom);
    m_regels.emplace_back();
    for (const auto &[kolom, tekst] : cellen)
        m_regels.back()[size_t(kolom - 1)] = tekst;
    // The new count is the number of the appended row: the first call gives 1, the third gives 3.
    return aantal();
}

void OverzichtRegels::zet(int regelnummer, int kolom, const QString &tekst)
{
    kolomControleren(kolom);
    regelVan(regelnummer)[size_t(kolom - 1)] = tekst;
}

QString OverzichtRegels::tekst(int regelnummer, int kolom) const
{
    kolomControleren(kolom);
    return regelVan(regelnummer)[size_t(kolom - 1)];
}

OverzichtRegels::Regel &OverzichtRegels::regelVan(int regelnummer)
{
    // Rows are numbered from 1, so 0 and any number past aantal() throw EDAOError.
    if (regelnummer < 1 || regelnummer > aantal())
        throw EDAOError(QStringLiteral("Overzicht heeft geen regel %1").arg(regelnummer));
    return m_regels[size_t(regelnummer - 1)];
}

const OverzichtRegels::Regel &OverzichtRegels::regelVan(int regelnummer) const
{
    // The const overload reuses the checked overload so both share one range check; the row is
    // only read.
    return const_cast<OverzichtRegels *>(this)->regelVan(regelnummer);
}

void OverzichtRegels::kolomControleren(int kolom)
{
    if (kolom < 1 || kolom > AantalKolommen)
        throw EDAOError(QStringLiteral("Overzicht heeft geen kolom %1").arg(kolom));
}

void OverzichtRegels::schrijven() const
{
    // This builds "Regelnummer,Kolom01,...,Kolom20" and 21 placeholders; arg with width 2 and fill
    // '0' turns 1 into "01".
    QStringList namen{QStringLiteral("Regelnummer")};
    QStringList tekens{QStringLiteral("?")};
    for (int k = 1; k <= AantalKolommen; ++k) {
        namen << QStringLiteral("Kolom%1").arg(k, 2, 10, QLatin1Char('0'));
        tekens << QStringLiteral("?");
    }
    const Verbinding &db = boekhouding();
    {
        // bewaarpunt.vrijgeven is reached only after the delete and every insert succeeded. A
        // throw leaves this scope without reaching it.
        Bewaarpunt bewaarpunt(db, QStringLiteral("overzicht"));
        db.voerUit(QStringLiteral("DELETE FROM Overzicht"));
        // Thousands of rows of 21 values: bound on SQLite's own interface.
        DirecteOpdracht q(db.db(), QStringLiteral("INSERT INTO Overzicht (%1) VALUES (%2)").arg(namen.join(u','), tekens.join(u',')));
        for (size_t r = 0; r < m_regels.size(); ++r) {
            // Parameter 0 is the Regelnummer, r + 1, so the first row gets 1; the cells take
            // parameters 1 to 20.
            q.bind(0, qint64(r + 1));
            for (int k = 0; k < AantalKolommen; ++k) {
                const QString &cel = m_regels[r][size_t(k)];
                // Empty cells stay null, as a row written field by field leaves them.
                if (cel.isEmpty())
                    q.bindNull(k + 1);
                else
                    q.bind(k + 1, cel.size() <= KolomBreedte ? cel : cel.left(KolomBreedte));
            }
            q.uitvoeren();
        }
        bewaarpunt.vrijgeven();
    }
    // TableAOvz is re-read only after the savepoint scope has closed.
    vernieuw(StandJet().TableAOvz);
}

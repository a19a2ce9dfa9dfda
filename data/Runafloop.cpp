/*
 * Gathers the steps that run code shares. ControlebestandBijwerken rereads the control cursor,
 * lets the caller assign fields and posts, cancelling and throwing when the post is refused.
 * GeenTussentijdsSchrijven switches SQLite's cache spilling off for its lifetime. FoutOorzaak,
 * RunAfgebroken and AfsluitingAfgebroken end a failed run: they refresh the cursors, write the
 * log, set the status and show the cause.
 */
#include "data/Runafloop.h"

#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Fouten.h"
#include "platform/db/Verbinding.h"

void ControlebestandBijwerken(const std::function<void(Tabel &)> &zet)
{
    Tabel &ctr = StandJet().TableACtr;
    // The cursor is read again so that zet assigns onto the stored record and not onto an older
    // buffer.
    if (ctr.isOpen())
        ctr.ververs();
    else
        ctr.open();
    ctr.first();
    if (ctr.isLeeg())
        throw EDAOError(QStringLiteral("Controlebestand is leeg"));
    ctr.edit();
    zet(ctr);
    if (!ctr.post()) {
        // The edit is cancelled before the throw, so the cursor is not left in edit mode.
        ctr.cancel();
        throw EAbort(QStringLiteral("Controlebestand niet bijgewerkt"));
    }
}

GeenTussentijdsSchrijven::GeenTussentijdsSchrijven()
{
    StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("PRAGMA cache_spill = OFF"));
}

GeenTussentijdsSchrijven::~GeenTussentijdsSchrijven()
{
    try {
        StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("PRAGMA cache_spill = ON"));
    } catch (...) {
        // Only how the next run writes: nothing to tell.
    }
}

QString FoutOorzaak(const std::exception &fout)
{
    // The program's own exceptions give their melding; any other exception gives what() decoded as
    // UTF-8.
    if (const auto *e = dynamic_cast<const Exception *>(&fout))
        return e->melding();
    return QString::fromUtf8(fout.what());
}

void RunAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang, const QString &status)
{
    const QString oorzaak = FoutOorzaak(fout);
    const auto *eigen = dynamic_cast<const Exception *>(&fout);
    // The log takes logtekst for the program's own exceptions and the cause for any other.
    SchrijfLogboek(run + QStringLiteral(" afgebroken: ") + (eigen ? eigen->logtekst() : oorzaak));
    if (voortgang)
        voortgang->status(status);
    // An EAbort is logged but not shown again.
    if (!dynamic_cast<const EAbort *>(&fout))
        ToonFoutmelding(status + QStringLiteral(": ") + oorzaak);
}

void AfsluitingAfgebroken(const QString &run, const std::exception &fout, Voortgang *voortgang)
{
    // The cursors are refreshed first, so a failure in the log write below cannot keep them stale.
    AfsluitingCursorsVernieuwen();
    try {
        SchrijfLogboek(QStringLiteral("VERWERKING IS AFGEBROKEN"));
    } catch (...) {
        // RunAfgebroken still tells the user.
    }
    RunAfgebroken(run, fout, voortgang);
}

void AfsluitingCursorsVernieuwen()
{
    // Without data modules there are no cursors to refresh.
    if (!DataModulesBestaan())
        return;
    Tabel &ctr = StandJet().TableACtr;
    // A pending edit of the control record is dropped before the tables are refreshed.
    if (ctr.isBewerkend())
        ctr.cancel();
    if (ctr.isOpen())
        TabellenVernieuwen(Vernieuwen::BijGebruik);
}

/*
 * Turns the three edit texts of "Kopiëren periode" into a checked range and fills one history year
 * from it in a single transaction. KopieerBereikNormaliseren clamps the range and zeroes a bad
 * target; start then refuses or runs. The run logs, sets the target year's dates in the control
 * file, deletes the target period's mutations and journal lines, rewrites that year's balance
 * column of accounts and cost centres, and optionally copies the range's mutations. Cursors are
 * refreshed and the progress finished only after a commit.
 */
#include "vat_assets_closing/PeriodeKopieren.h"

#include "common/PeriodeKalender.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "data/InStukken.h"
#include "platform/db/DirecteOpdracht.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "vat_assets_closing/Afsluitingsrun.h"


KopieerBereik KopieerBereikNormaliseren(const QString &van, const QString &tm, const QString &naar, int maximumperiode)
{
    KopieerBereik b{VeiligStrToInt(van), VeiligStrToInt(tm), VeiligStrToInt(naar)};
    // A history year is copied alone, e.g. van 62, tm 5 becomes 62 t/m 62.
    if (b.van >= 61 && b.van <= 66) {
        b.tm = b.van;
    } else if (b.van >= 0 && b.van <= 14 && b.tm >= 0) {
        b.tm = std::min(b.tm, maximumperiode);
        b.van = std::min(b.van, b.tm);
    } else {
        b.van = 0;
        b.tm = maximumperiode;
    }
    // A target such as 63 or 61 becomes 0, which start answers with Ongeldig.
    if (b.naar < 64 || b.naar > 66)
        b.naar = 0;
    return b;
}

PeriodeKopieren::Uitkomst PeriodeKopieren::start(const KopieerBereik &bereik, bool inclusiefMutaties, Voortgang *voortgang)
{
    if (bereik.naar == 0)
        return Uitkomst::Ongeldig;
    // The run deletes the target's mutations before it copies the source's.
    if (bereik.van == bereik.naar) {
        MeldingEnLogboek(QStringLiteral("Van periode en naar periode mogen niet gelijk zijn"));
        return Uitkomst::Geweigerd;
    }
    // Five steps, matching the five status texts below; the fifth is only reached with
    // inclusiefMutaties.
    Stappen status(voortgang, 5);
    const int n = bereik.naar;
    try {
        const GeenTussentijdsSchrijven inGeheugen;
        Transactie transactie(Boekhouding());
        SchrijfLogboek(QStringLiteral("Overboeken periode %1 t/m %2 naar %3").arg(bereik.van).arg(bereik.tm).arg(n));
        // The calendar is read before the control file is changed, so the target's new dates come
        // from the range's current begin (false) and end (true) dates.
        const PeriodeKalender kalender = LeesPeriodeKalender();
        ControlebestandBijwerken([&](Tabel &t) {
            t.zet(QStringLiteral("Begindatum%1").arg(n), PeriodeDatum(kalender, bereik.van, false));
            t.zet(QStringLiteral("Einddatum%1").arg(n), PeriodeDatum(kalender, bereik.tm, true));
        });
        // The same :n binding serves both deletes.
        const QVariantMap naar{{QStringLiteral(":n"), n}};
        status(QStringLiteral("Mutaties verwijderen"));
        InStukkenUitvoeren(Boekhouding(), QStringLiteral("Grootboekmutatie"),
                           QStringLiteral("DELETE FROM Grootboekmutatie NOT INDEXED WHERE Periode = :n AND %1"), naar, status.rijen());
        status(QStringLiteral("Journaal verwijderen"));
        InStukkenUitvoeren(Boekhouding(), QStringLiteral("Journaal"),
                           QStringLiteral("DELETE FROM Journaal NOT INDEXED WHERE Periode = :n AND %1"), naar, status.rijen());
        // The target column is one of Saldo64..66, checked above.
        const QString zet = QStringLiteral(" SET Saldo%1 = %2 WHERE %3").arg(n).arg(SaldoPeriodeSql(bereik.van, bereik.tm), QStringLiteral("%1"));
        status(QStringLiteral("Verwerken grootboek"));
        // No bindings: the target and the range are written into the statement text itself.
        InStukkenUitvoeren(Boekhouding(), QStringLiteral("Grootboekrekeningen"), QStringLiteral("UPDATE Grootboekrekeningen") + zet, {},
                           status.rijen());
        status(QStringLiteral("Verwerken kostenplaatsen"));
        InStukkenUitvoeren(Boekhouding(), QStringLiteral("Kostenplaatsen"), QStringLiteral("UPDATE Kostenplaatsen") + zet, {},
                           status.rijen());
        if (inclusiefMutaties) {
            status(QStringLiteral("Verwerken grootboekmutaties"));
            // Periode and rowid are not in the list: each copy gets the target period from the
            // first parameter and a new rowid.
            const QString velden = QStringLiteral("Grootboekrekening, Kostenplaats, GrootboekTegen, Dagboek, Boekingsdatum, "
                                                  "Referentienummer, Referentiedatum, BTWKode, Bedrag, DebetCredit, Omschrijving");
            // The copies keep the order of their dates, so the copy is one statement; it
            // runs beside the window's thread.
            DirecteOpdracht kopie(Boekhouding().db(),
                                  QStringLiteral("INSERT INTO Grootboekmutatie (Periode, %1) SELECT ?, %1 FROM Grootboekmutatie "
                                                 "WHERE Periode BETWEEN ? AND ? ORDER BY Periode, Referentiedatum, rowid")
                                      .arg(velden));
            // The three positional parameters are target, first and last period; BETWEEN includes
            // both ends.
            kopie.bind(0, qint64(n));
            kopie.bind(1, qint64(bereik.van));
            kopie.bind(2, qint64(bereik.tm));
            NaastDeLusOp(Boekhouding().db(), [&kopie] { kopie.uitvoeren(); });
        }
        transactie.commit(NaastDeLus);
    } catch (const std::exception &fout) {
        // An exception leaves the try before the commit and returns here, so neither the cursor
        // refresh nor the completion message runs.
        AfsluitingAfgebroken(QStringLiteral("Kopiëren periode"), fout, voortgang);
        return Uitkomst::Afgebroken;
    }
    AfsluitingCursorsVernieuwen();
    status.klaar(QStringLiteral("Kopiëren periode is gereed"));
    return Uitkomst::Gekopieerd;
}

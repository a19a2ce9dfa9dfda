/*
 * Decides whether the statement database may be opened at the current version and, when the file
 * is older, rebuilds it from the empty template. BankafschriftenVersieControleren reads the
 * version through BankafschriftenVersie and refuses a newer file. For an older one it builds a
 * BankafschriftenConversie whose voerUit takes an exclusive lock and copies the template to a
 * temporary file. It then attaches the old database, copies three tables by their shared column
 * names in one transaction, checks the copy on a fresh connection, and only then replaces the
 * database. Every failure after the temporary file exists leaves through Mislukt, whose handler
 * removes that file.
 */
#include "banking/BankafschriftenConversie.h"

#include "banking/BankafschriftenSchema.h"
#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/db/TabelKopie.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <map>

namespace {

const QString SjabloonNaam = QStringLiteral("NorvekBankafschriftenLeeg.mdb");

class EigenVerbinding : public Verbinding {
public:
    explicit EigenVerbinding(Verbinding::Slot slot = Verbinding::Slot::Gedeeld)
        : Verbinding(UniekeVerbindingsnaam(QStringLiteral("bankconversie")))
    {
        setSlot(slot);
    }
};

// Gives 0 for a missing Systeem table, an empty one, or any Exception while reading, so an
// unreadable schema counts as the oldest version instead of failing; with several rows, the one
// with the lowest rowid counts.
int versieVan(const Verbinding &v, const QString &schema)
{
    try {
        if (!TabelBestaat(v, schema, QStringLiteral("Systeem")))
            return 0;
        QSqlQuery q = v.voerUit(QStringLiteral("SELECT VersienummerDatabase FROM %1.Systeem ORDER BY rowid LIMIT 1").arg(schema));
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const Exception &) {
        return 0;
    }
}

// Carries the messages of a failed step out of the nested try blocks to the one cleanup handler;
// an empty list, as after a failed replacement, shows only the general message because that step
// logs its own.
struct Mislukt {
    QStringList meldingen;
};

} // namespace

int BankafschriftenVersie(const QString &bestand)
{
    // A path that is not a regular file gives 0 without opening a connection.
    if (!QFileInfo(bestand).isFile())
        return 0;
    EigenVerbinding v;
    v.open(bestand);
    return versieVan(v, QStringLiteral("main"));
}

bool AfschriftenVersieGelijk(const QString &bestand, int versie, int *gelezenVersie)
{
    const int gelezen = BankafschriftenVersie(bestand);
    // The version read is handed back even when it matches, so the caller can tell older from
    // newer.
    if (gelezenVersie)
        *gelezenVersie = gelezen;
    return gelezen == versie;
}

QString ZoekBankafschriftenSjabloon(const QString &bestand)
{
    // The template beside the database wins over the one in the program folder; an empty result
    // makes voerUit stop before it locks or copies anything.
    const QString naast = QFileInfo(bestand).absolutePath() + u'/' + SjabloonNaam;
    if (QFileInfo(naast).isFile())
        return naast;
    const QString programma = Hoofdscherm().ProgrammaDirectory;
    if (!programma.isEmpty()) {
        const QString pad = programma + QStringLiteral("Bestanden/") + SjabloonNaam;
        if (QFileInfo(pad).isFile())
            return pad;
    }
    return QString();
}

BankafschriftenConversie::BankafschriftenConversie(QString bestand, QString sjabloon)
    : m_bestand(std::move(bestand)), m_sjabloon(std::move(sjabloon))
{
}

bool BankafschriftenConversie::voerUit(Voortgang *voortgang)
{
    // A second call returns the first outcome, failure included, without trying again.
    if (m_gestart)
        return m_gelukt;
    m_gestart = true;
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;
    const QString nietGeconverteerd = QStringLiteral("Database niet geconverteerd");

    if (m_sjabloon.isEmpty() || !QFileInfo(m_sjabloon).isFile()) {
        ToonMelding(QStringLiteral("Bestand NorvekBankafschriftenLeeg.mdb niet aanwezig"));
        vg.status(nietGeconverteerd);
        return false;
    }
    // The file is replaced at the end: no other workstation may have it open, now or
    // while the run lasts.
    Bestandsslot slot;
    if (slot.neemExclusief(m_bestand) != Bestandsslot::Uitkomst::Genomen) {
        SchrijfLogboek(slot.reden());
        MeldingEnLogboek(QStringLiteral("Hernoemen bestand mislukt ") + m_bestand + slot.toelichting());
        ToonMelding(nietGeconverteerd);
        vg.status(nietGeconverteerd);
        return false;
    }
    vg.status(QStringLiteral("Kopiëren bestand"));
    TijdelijkBestand nieuwBestand(m_bestand, 0600);
    const QString &tijdelijk = nieuwBestand.naam();
    // The copy is made with mode 0600 and then given the database's own mode plus owner read and
    // write, so the file that replaces it keeps its permission bits.
    if (!nieuwBestand.kopieerVan(m_sjabloon) || !nieuwBestand.zetModus(ModusVan(m_bestand) | 0600)) {
        MeldingEnLogboek(QStringLiteral("Kopiëren bestand mislukt ") + m_bestand);
        vg.status(nietGeconverteerd);
        return false;
    }

    try {
        std::map<QString, qint64> verwacht;
        {
            EigenVerbinding nieuw(Verbinding::Slot::Geen);
            try {
                nieuw.open(tijdelijk);
                // The template's version is checked before anything is copied, because the copy
                // would otherwise carry a wrong version into the database.
                if (versieVan(nieuw, QStringLiteral("main")) != VersienummerBankafschriften)
                    throw Mislukt{{QStringLiteral("NorvekBankafschriftenLeeg.mdb heeft niet het juiste formaat"),
                                   QStringLiteral("Openen bestanden mislukt")}};
                // Attaching the old file as schema "oud" lets each table be copied by a single
                // INSERT ... SELECT within this connection.
                nieuw.voerUit(QStringLiteral("ATTACH DATABASE ? AS oud"), {m_bestand});
            } catch (const Exception &) {
                throw Mislukt{{QStringLiteral("Openen bestanden mislukt")}};
            }
            try {
                // One transaction covers all three tables: none of their rows is committed unless
                // every copy succeeds.
                Transactie t(nieuw);
                for (const char *naam : {"Afschriften", "AfschriftenRegels", "RekeningnummersAlgemeen"}) {
                    const QString tabel = QString::fromLatin1(naam);
                    vg.status(QStringLiteral("Kopiëren ") + tabel);
                    // Only the columns both layouts have; the new ones keep their defaults.
                    const QStringList oud = KolomnamenVan(nieuw, QStringLiteral("oud"), tabel);
                    if (oud.isEmpty())
                        throw EDAOError(QStringLiteral("Tabel %1 ontbreekt").arg(tabel));
                    const QStringList nieuwKolommen = KolomnamenVan(nieuw, QStringLiteral("main"), tabel);
                    QStringList gedeeld;
                    for (const QString &k : nieuwKolommen) {
                        if (oud.contains(k, Qt::CaseInsensitive))
                            gedeeld << SqlNaam(k);
                    }
                    // The row count of the old table is kept in verwacht so the check below can
                    // prove that every row arrived; ORDER BY rowid keeps the rows in their old
                    // order.
                    const qint64 aantal = AantalRijen(nieuw, QStringLiteral("oud"), tabel);
                    vg.positie(0, int(aantal));
                    nieuw.voerUit(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM oud.%1 ORDER BY rowid")
                                      .arg(SqlNaam(tabel), gedeeld.join(u',')));
                    vg.positie(int(aantal), int(aantal));
                    verwacht[tabel] = aantal;
                }
                t.commit();
                nieuw.voerUit(QStringLiteral("DETACH DATABASE oud"));
            } catch (const Exception &) {
                throw Mislukt{{QStringLiteral("Conversie tabellen mislukt")}};
            }
        }
        try {
            // A new connection checks the closed file itself: quick_check must answer "ok", the
            // version must match, and each table must hold the count read before, for example 120
            // rows in oud.AfschriftenRegels must give 120.
            EigenVerbinding controle(Verbinding::Slot::Geen);
            controle.open(tijdelijk);
            if (controle.waarde(QStringLiteral("PRAGMA quick_check")).toString() != u"ok"
                || versieVan(controle, QStringLiteral("main")) != VersienummerBankafschriften)
                throw EDAOError(QStringLiteral("controle"));
            for (const auto &[tabel, aantal] : verwacht) {
                if (AantalRijen(controle, QStringLiteral("main"), tabel) != aantal)
                    throw EDAOError(QStringLiteral("controle"));
            }
        } catch (const Exception &) {
            throw Mislukt{{QStringLiteral("Conversie tabellen mislukt")}};
        }
        vg.status(QStringLiteral("Hernoemen bestand"));
        QString fout;
        // Only here, after every check has passed, is the database replaced; until then it stays
        // where it was.
        if (!nieuwBestand.vervang(&fout)) {
            MeldingEnLogboek(QStringLiteral("Hernoemen bestand mislukt ") + m_bestand);
            throw Mislukt{};
        }
    } catch (const Mislukt &m) {
        for (const QString &melding : m.meldingen)
            ToonMelding(melding);
        // Each caught failure removes the temporary file, so the database stays as it was before
        // the run.
        nieuwBestand.verwijder();
        ToonMelding(nietGeconverteerd);
        vg.status(nietGeconverteerd);
        return false;
    }
    m_gelukt = true;
    vg.status(QStringLiteral("Database is geconverteerd"));
    return true;
}

bool BankafschriftenVersieControleren(const QString &bestand, const BankafschriftenConversieTonen &toonConversie)
{
    int versie = 0;
    // The same version opens at once; a newer one is refused; an older one, including 0, is
    // converted.
    if (AfschriftenVersieGelijk(bestand, VersienummerBankafschriften, &versie))
        return true;
    if (versie > VersienummerBankafschriften) {
        ToonMelding(QStringLiteral("Programma is te oud in verhouding tot de database"));
        return false;
    }
    BankafschriftenConversie conversie(bestand, ZoekBankafschriftenSjabloon(bestand));
    // The dialog may close without converting, so success needs both its answer and the
    // conversion's own result.
    if (toonConversie)
        return toonConversie(conversie) && conversie.ConversieGelukt();
    return conversie.voerUit();
}

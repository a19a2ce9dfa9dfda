#include "data/VersieControle.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/Voortgang.h"
#include "data/BoekhoudingSchema.h"
#include "data/BoekhoudingVersies.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Fouten.h"
#include "platform/db/TabelKopie.h"
#include "platform/db/Verbinding.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <optional>
#include <unistd.h>

namespace {

int g_wachttijd = Verbinding::StandaardWachttijdMs;

// A connection of the gate's own, apart from the open bookkeeping's. The files the
// conversion makes are its own: no lock file beside them.
class GateVerbinding : public Verbinding {
public:
    explicit GateVerbinding(Slot slot = Slot::Gedeeld)
        : Verbinding(UniekeVerbindingsnaam(QStringLiteral("versiecontrole")), Inhoud::Boekhouding)
    {
        setWachttijd(g_wachttijd);
        setSlot(slot);
    }
};

// A version number is a whole number of zero or more; anything else stored there
// cannot be trusted to say which layout the file has. No value at all is what the
// oldest layouts hold: version 0.
int versieUit(const QVariant &waarde)
{
    if (waarde.isNull())
        return 0;
    switch (waarde.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
        const qlonglong v = waarde.toLongLong();
        return v >= 0 && v <= 1000000 ? int(v) : VersieOnleesbaar;
    }
    case QMetaType::Double: {
        const double d = waarde.toDouble();
        return d >= 0 && d <= 1000000 && d == double(qlonglong(d)) ? int(d) : VersieOnleesbaar;
    }
    default:
        return VersieOnleesbaar;
    }
}

// The version of a connected file, as DatabaseVersie reads it.
int versieVan(const Verbinding &v, const QString &schema = QStringLiteral("main"))
{
    try {
        if (!TabelBestaat(v, schema, QStringLiteral("Systeem")))
            return 0;
        const bool kolom = v.waarde(QStringLiteral("SELECT count(*) FROM pragma_table_info('Systeem', ?) "
                                                   "WHERE name = 'VersienummerDatabase' COLLATE NOCASE"),
                                    {schema})
                               .toInt()
            > 0;
        if (!kolom)
            return 0;
        QSqlQuery q = v.voerUit(QStringLiteral("SELECT VersienummerDatabase FROM %1.Systeem ORDER BY rowid LIMIT 1").arg(schema));
        if (!q.next())
            return 0;
        return versieUit(q.value(0));
    } catch (const Exception &) {
        return VersieOnleesbaar;
    }
}

// The declared type of a carried column, when it is one of SQLite's plain ones;
// otherwise none, so the values are kept exactly as they were stored.
QString veiligType(const QString &type)
{
    const QString t = type.trimmed().toUpper();
    for (const char *bekend : {"INTEGER", "TEXT", "REAL", "NUMERIC", "BLOB"}) {
        if (t == QLatin1String(bekend))
            return t;
    }
    return QString();
}

constexpr int RijenPerStap = 5000;

// Thrown inside a run: the messages to show, in order, before "Database niet geconverteerd".
struct ConversieMislukt {
    QStringList meldingen;
    QString oorzaak;
    bool ookInLogboek = false;
};

// A file marked read-only is read-only to the program too, also for a user whom
// the system would let write it anyway.
bool schrijfbaar(const QString &bestand)
{
    const QFileInfo info(bestand);
    // WriteUser says what the system allows this user; the marks are the other three.
    const QFile::Permissions schrijven = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.isWritable() && (info.permissions() & schrijven);
}

// What keeps an opening from writing the file, as the file system shows it now: a
// disk mounted read-only, or a file marked read-only.
std::optional<Foutvertaling> schrijfbeletsel(const QString &bestand)
{
    const Onderwerp wat = Onderwerp::boekhouding(bestand);
    if (::access(QFile::encodeName(bestand).constData(), W_OK) != 0 && errno == EROFS)
        return VertaalSysteemfout(EROFS, wat, Handeling::Openen);
    if (!schrijfbaar(bestand))
        return Foutzin(Foutsoort::AlleenLezen, wat, Handeling::Openen);
    return std::nullopt;
}

// A file the program cannot work on: the user reads why not in words of the
// program, the engine's own text goes to the log only.
bool kanNietGeopend(const QString &bestand, const QString &oorzaak = QString(), const QString &melding = QString())
{
    if (!oorzaak.isEmpty())
        SchrijfLogboek(bestand + QStringLiteral(": ") + oorzaak);
    ToonMelding(melding.isEmpty() ? bestand + QStringLiteral(" kan niet geopend worden") : melding);
    return false;
}

bool poort(const QString &bestand, const ConversieTonen &toonConversie, bool kalenderControleren)
{
    const QFileInfo info(bestand);
    if (!info.isFile())
        return kanNietGeopend(bestand);
    // Every opening writes into the file (the log, the control records).
    if (const std::optional<Foutvertaling> beletsel = schrijfbeletsel(bestand)) {
        MeldingEnLogboek(beletsel->tekst);
        return false;
    }
    int versie = 0;
    try {
        if (kalenderControleren && !BoekhoudingBruikbaar(bestand))
            return kanNietGeopend(bestand);
        versie = DatabaseVersie(bestand);
    } catch (const Exception &fout) {
        return kanNietGeopend(bestand, fout.logtekst(), KanNietGeopendMelding(bestand, fout));
    }
    if (versie == VersieOnleesbaar)
        return kanNietGeopend(bestand, QStringLiteral("versienummer onleesbaar"));
    if (versie == VersienummerDatabase)
        return true;
    if (versie < VersienummerDatabase) {
        DatabaseConversie conversie(bestand, ZoekSjabloon(bestand), versie);
        const bool uitgevoerd = toonConversie ? toonConversie(conversie) : conversie.voerUit(nullptr);
        return uitgevoerd && conversie.geslaagd();
    }
    ToonMelding(QStringLiteral("Programma is te oud in verhouding tot de database"));
    return false;
}

} // namespace

QString KanNietGeopendMelding(const QString &bestand, const Exception &fout)
{
    switch (fout.oorzaak()) {
    case Foutsoort::Bezet:
    case Foutsoort::SchijfVol:
        return Foutzin(fout.oorzaak(), Onderwerp::boekhouding(bestand), Handeling::Openen).tekst;
    case Foutsoort::AlleenLezen:
    case Foutsoort::GeenRechten:
        // The engine's sentence says "bijgewerkt" and knows the folder; the file system
        // may tell the opening's own.
        if (const std::optional<Foutvertaling> beletsel = schrijfbeletsel(bestand))
            return beletsel->tekst;
        return fout.melding();
    default:
        return bestand + QStringLiteral(" kan niet geopend worden");
    }
}

bool BoekhoudingBruikbaar(const QString &bestand)
{
    if (!QFileInfo(bestand).isFile())
        return false;
    GateVerbinding v;
    v.open(bestand);
    try {
        QSqlQuery q = v.voerUit(QStringLiteral("SELECT Begindatum01 FROM Controlebestand ORDER BY rowid LIMIT 1"));
        if (!q.next())
            return false;
        const QDate begin = DatumUitOpslag(q.value(0));
        return begin.isValid() && begin > QDate(1899, 12, 30);
    } catch (const Exception &fout) {
        if (fout.oorzaak() == Foutsoort::Bezet)
            throw;
        return false;
    }
}

int DatabaseVersie(const QString &bestand)
{
    if (!QFileInfo(bestand).isFile())
        return 0;
    GateVerbinding v;
    v.open(bestand);
    return versieVan(v);
}

QString GeenBoekhoudingReden(const Verbinding &v)
{
    // A layout this program does not know is judged by the current one.
    const int versie = versieVan(v);
    const int layout = versie < 0 || versie > VersienummerDatabase ? VersienummerDatabase : versie;
    QStringList ontbrekend;
    int nodig = 0;
    for (const ConversieTabel &t : ConversieTabellen()) {
        if (EersteVersie(t.tabel) > layout)
            continue;
        ++nodig;
        if (!TabelBestaat(v, QStringLiteral("main"), t.tabel))
            ontbrekend << t.tabel;
    }
    if (ontbrekend.isEmpty())
        return QString();
    if (ontbrekend.size() == nodig)
        return QStringLiteral("het bestand bevat geen van de tabellen van een boekhouding");
    if (ontbrekend.size() == 1)
        return QStringLiteral("de tabel %1 ontbreekt").arg(ontbrekend.first());
    if (ontbrekend.size() <= 3)
        return QStringLiteral("de tabellen %1 en %2 ontbreken").arg(ontbrekend.mid(0, ontbrekend.size() - 1).join(QStringLiteral(", ")),
                                                                    ontbrekend.last());
    return QStringLiteral("de tabellen %1 en nog %2 andere ontbreken").arg(ontbrekend.mid(0, 3).join(QStringLiteral(", ")))
        .arg(ontbrekend.size() - 3);
}

QString ZoekSjabloon(const QString &bestand)
{
    const QString naam = QStringLiteral("Administratie leeg.mdb");
    const QString programma = Hoofdscherm().ProgrammaDirectory;
    if (!programma.isEmpty()) {
        const QString pad = programma + QStringLiteral("Bestanden/") + naam;
        if (QFileInfo(pad).isFile())
            return pad;
    }
    const QString naast = QFileInfo(bestand).absolutePath() + u'/' + naam;
    if (QFileInfo(naast).isFile())
        return naast;
    return QString();
}

void ZetWachttijdVersieControle(int milliseconden)
{
    g_wachttijd = milliseconden;
}

int WachttijdVersieControle()
{
    return g_wachttijd;
}

DatabaseConversie::DatabaseConversie(QString bestand, QString sjabloon, int oudeVersie)
    : m_bestand(std::move(bestand)), m_sjabloon(std::move(sjabloon)), m_oudeVersie(std::max(oudeVersie, 0))
{
}

bool DatabaseConversie::voerUit(Voortgang *voortgang)
{
    if (m_gestart)
        return m_geslaagd;
    m_gestart = true;
    Voortgang stil;
    Voortgang &vg = voortgang ? *voortgang : stil;

    if (m_sjabloon.isEmpty() || !QFileInfo(m_sjabloon).isFile()) {
        ToonMelding(QStringLiteral("Bestand Administratie leeg.mdb niet aanwezig"));
        return false;
    }

    // The file is replaced at the end: no other workstation may have it open, now or
    // while the run lasts.
    Bestandsslot slot;
    if (slot.neemExclusief(m_bestand) != Bestandsslot::Uitkomst::Genomen) {
        m_oorzaak = slot.reden();
        SchrijfLogboek(slot.reden());
        MeldingEnLogboek(QStringLiteral("Hernoemen bestand mislukt ") + m_bestand + slot.toelichting());
        ToonMelding(QStringLiteral("Database niet geconverteerd"));
        vg.status(QStringLiteral("Database niet geconverteerd"));
        return false;
    }

    vg.status(QStringLiteral("Kopiëren bestand"));
    TijdelijkBestand nieuwBestand(m_bestand, 0600);
    const QString &tijdelijk = nieuwBestand.naam();
    if (!nieuwBestand.kopieerVan(m_sjabloon, &m_oorzaak) || !nieuwBestand.zetModus(ModusVan(m_bestand) | 0600)) {
        MeldingEnLogboek(QStringLiteral("Kopiëren bestand mislukt ") + m_bestand);
        vg.status(QStringLiteral("Database niet geconverteerd"));
        return false;
    }

    try {
        {
            GateVerbinding nieuw(Verbinding::Slot::Geen);
            try {
                nieuw.open(tijdelijk);
                if (versieVan(nieuw) != VersienummerDatabase)
                    throw ConversieMislukt{{QStringLiteral("Administratie leeg.mdb heeft niet het juiste formaat"),
                                            QStringLiteral("Openen bestanden mislukt")},
                                           QStringLiteral("Versie van %1 is niet %2").arg(m_sjabloon).arg(VersienummerDatabase)};
                // The new file is thrown away on any failure, so its journal may stay in
                // memory; a large cache keeps the indexes of a big table from thrashing.
                nieuw.voerUit(QStringLiteral("PRAGMA main.journal_mode = MEMORY"));
                nieuw.voerUit(QStringLiteral("PRAGMA main.cache_size = -65536"));
                nieuw.voerUit(QStringLiteral("ATTACH DATABASE ? AS oud"), {m_bestand});
                nieuw.waarde(QStringLiteral("SELECT count(*) FROM oud.sqlite_master"));
            } catch (const Exception &e) {
                throw ConversieMislukt{{QStringLiteral("Openen bestanden mislukt")}, e.melding()};
            }
            try {
                tabellenConverteren(nieuw, vg);
                nieuw.voerUit(QStringLiteral("DETACH DATABASE oud"));
            } catch (const ConversieMislukt &) {
                throw;
            } catch (const Exception &e) {
                throw ConversieMislukt{{QStringLiteral("Conversie tabellen mislukt")}, e.melding()};
            } catch (const std::exception &e) {
                throw ConversieMislukt{{QStringLiteral("Conversie tabellen mislukt")}, QString::fromUtf8(e.what())};
            }
        }
        try {
            nieuwBestandControleren(tijdelijk);
        } catch (const Exception &e) {
            throw ConversieMislukt{{QStringLiteral("Conversie tabellen mislukt")}, e.melding()};
        }
        vg.status(QStringLiteral("Hernoemen bestand"));
        QString fout;
        if (!nieuwBestand.vervang(&fout))
            throw ConversieMislukt{{QStringLiteral("Hernoemen bestand mislukt ") + m_bestand}, fout, true};
    } catch (const ConversieMislukt &mislukt) {
        // The old file was never touched: only the new one has to go.
        m_oorzaak = mislukt.oorzaak;
        for (const QString &melding : mislukt.meldingen) {
            if (mislukt.ookInLogboek)
                MeldingEnLogboek(melding);
            else
                ToonMelding(melding);
        }
        nieuwBestand.verwijder();
        ToonMelding(QStringLiteral("Database niet geconverteerd"));
        vg.status(QStringLiteral("Database niet geconverteerd"));
        return false;
    }
    m_geslaagd = true;
    vg.status(QStringLiteral("Database is geconverteerd"));
    return true;
}

void DatabaseConversie::tabellenConverteren(Verbinding &nieuw, Voortgang &voortgang)
{
    m_verwachtAantal.clear();
    Transactie transactie(nieuw);
    bool gegevensGeconverteerd = false;
    const auto gegevensConverteren = [&] {
        if (gegevensGeconverteerd)
            return;
        gegevensGeconverteerd = true;
        if (m_oudeVersie < VersieBudgettenPerJaar)
            budgettenConverteren(nieuw, voortgang);
        if (m_oudeVersie < VersieKodeBankRabobankAsc)
            dagboekenConverteren(nieuw, voortgang);
    };
    for (const ConversieTabel &t : ConversieTabellen()) {
        // The two data conversions come after the invoicing tables, before the
        // tables of version 16 and later.
        if (t.tabel == u"Documenten" || t.tabel == u"Logboek")
            gegevensConverteren();
        if (m_oudeVersie < EersteVersie(t.tabel))
            continue;
        tabelKopieren(nieuw, t.statustekst, t.tabel, voortgang);
    }
    gegevensConverteren();
    transactie.commit();
}

void DatabaseConversie::tabelKopieren(Verbinding &nieuw, const QString &statustekst, const QString &tabel,
                                      Voortgang &voortgang)
{
    voortgang.status(QStringLiteral("Kopiëren ") + statustekst);
    if (!TabelBestaat(nieuw, QStringLiteral("oud"), tabel))
        throw EDAOError(QStringLiteral("Tabel %1 ontbreekt in %2").arg(tabel, m_bestand));
    if (!TabelBestaat(nieuw, QStringLiteral("main"), tabel))
        throw EDAOError(QStringLiteral("Tabel %1 ontbreekt in %2").arg(tabel, m_sjabloon));

    // Columns are matched by name. A column the old table has and the template
    // lacks is added to the new table, so no value is lost.
    const QList<OpgeslagenKolom> oud = KolommenVan(nieuw, QStringLiteral("oud"), tabel);
    QList<OpgeslagenKolom> doel = KolommenVan(nieuw, QStringLiteral("main"), tabel);
    QStringList doelKolommen;
    QStringList bronKolommen;
    for (const OpgeslagenKolom &k : oud) {
        const auto gevonden = std::find_if(doel.cbegin(), doel.cend(), [&k](const OpgeslagenKolom &d) {
            return d.naam.compare(k.naam, Qt::CaseInsensitive) == 0;
        });
        if (gevonden == doel.cend()) {
            const QString type = veiligType(k.type);
            nieuw.voerUit(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2%3")
                              .arg(SqlNaam(tabel), SqlNaam(k.naam), type.isEmpty() ? QString() : u' ' + type));
            doel.append(k);
            doelKolommen << SqlNaam(k.naam);
        } else {
            doelKolommen << SqlNaam(gevonden->naam);
        }
        bronKolommen << SqlNaam(k.naam);
    }

    const qint64 aantal = AantalRijen(nieuw, QStringLiteral("oud"), tabel);
    const qint64 voor = AantalRijen(nieuw, QStringLiteral("main"), tabel);
    voortgang.positie(0, int(std::min<qint64>(aantal, INT_MAX)));
    qint64 gekopieerd = 0;
    // A large table goes in faster without its indexes, which are built again (and
    // their unique keys checked) once its rows are in.
    const QStringList indexen = aantal >= RijenPerStap ? IndexenVerwijderen(nieuw, tabel) : QStringList();
    if (aantal > 0) {
        // In steps of rows in the old table's order, so the progress stays live. The
        // column lists are joined, not formatted: an old column name may hold '%'.
        const QString invoegen = QStringLiteral("INSERT INTO main.") + SqlNaam(tabel) + QStringLiteral(" (")
            + doelKolommen.join(u',') + QStringLiteral(") SELECT ") + bronKolommen.join(u',') + QStringLiteral(" FROM oud.")
            + SqlNaam(tabel) + QStringLiteral(" WHERE rowid > ?");
        QSqlQuery grens = nieuw.bereid(QStringLiteral("SELECT rowid FROM oud.") + SqlNaam(tabel)
                                       + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET ")
                                       + QString::number(RijenPerStap - 1));
        QSqlQuery stap = nieuw.bereid(invoegen + QStringLiteral(" AND rowid <= ? ORDER BY rowid"));
        QSqlQuery rest = nieuw.bereid(invoegen + QStringLiteral(" ORDER BY rowid"));
        qint64 vanaf = std::numeric_limits<qint64>::min();
        for (;;) {
            grens.bindValue(0, vanaf);
            Uitvoeren(grens);
            if (!grens.next()) {
                grens.finish();
                rest.bindValue(0, vanaf);
                Uitvoeren(rest);
                gekopieerd += rest.numRowsAffected();
                voortgang.positie(int(std::min<qint64>(gekopieerd, INT_MAX)), int(std::min<qint64>(aantal, INT_MAX)));
                break;
            }
            const qint64 tot = grens.value(0).toLongLong();
            grens.finish();
            stap.bindValue(0, vanaf);
            stap.bindValue(1, tot);
            Uitvoeren(stap);
            gekopieerd += stap.numRowsAffected();
            voortgang.positie(int(std::min<qint64>(gekopieerd, INT_MAX)), int(std::min<qint64>(aantal, INT_MAX)));
            vanaf = tot;
        }
    }
    for (const QString &sql : indexen)
        nieuw.voerUit(sql);
    if (gekopieerd != aantal)
        throw EDAOError(QStringLiteral("Tabel %1: %2 van %3 rijen gekopieerd").arg(tabel).arg(gekopieerd).arg(aantal));
    m_verwachtAantal[tabel] = voor + aantal;
}

void DatabaseConversie::budgettenConverteren(Verbinding &nieuw, Voortgang &voortgang)
{
    voortgang.status(QStringLiteral("Conversie grootboekrekeningen"));
    const int aantal = int(AantalRijen(nieuw, QStringLiteral("main"), QStringLiteral("Grootboekrekeningen")));
    voortgang.positie(0, aantal);
    nieuw.voerUit(QStringLiteral("UPDATE main.Grootboekrekeningen SET BudgetBedrag61 = BudgetBedrag, "
                                 "BudgetBedrag62 = BudgetBedrag, BudgetBedrag63 = BudgetBedrag, BudgetBedrag64 = BudgetBedrag, "
                                 "BudgetBedrag65 = BudgetBedrag, BudgetBedrag66 = BudgetBedrag, Begroting = BudgetBedrag "
                                 "WHERE BudgetBedrag <> 0"));
    voortgang.positie(aantal, aantal);
}

void DatabaseConversie::dagboekenConverteren(Verbinding &nieuw, Voortgang &voortgang)
{
    voortgang.status(QStringLiteral("Conversie dagboeken"));
    const int aantal = int(AantalRijen(nieuw, QStringLiteral("main"), QStringLiteral("Dagboeken")));
    voortgang.positie(0, aantal);
    nieuw.voerUit(QStringLiteral("UPDATE main.Dagboeken SET KodeBank = 62 WHERE KodeBank = 2"));
    voortgang.positie(aantal, aantal);
}

void DatabaseConversie::nieuwBestandControleren(const QString &tijdelijk)
{
    GateVerbinding v(Verbinding::Slot::Geen);
    v.open(tijdelijk);
    const QString controle = v.waarde(QStringLiteral("PRAGMA quick_check")).toString();
    if (controle != u"ok")
        throw EDAOError(controle);
    if (versieVan(v) != VersienummerDatabase)
        throw EDAOError(QStringLiteral("Versie van het nieuwe bestand is niet %1").arg(VersienummerDatabase));
    for (const auto &[tabel, verwacht] : m_verwachtAantal) {
        const qint64 aantal = AantalRijen(v, QStringLiteral("main"), tabel);
        if (aantal != verwacht)
            throw EDAOError(QStringLiteral("Tabel %1 heeft %2 rijen in plaats van %3").arg(tabel).arg(aantal).arg(verwacht));
    }
}

bool BoekhoudingVersieControleren(const QString &bestand, const ConversieTonen &toonConversie)
{
    return poort(bestand, toonConversie, true);
}

bool BoekhoudingVersieControlerenZonderKalender(const QString &bestand, const ConversieTonen &toonConversie)
{
    return poort(bestand, toonConversie, false);
}

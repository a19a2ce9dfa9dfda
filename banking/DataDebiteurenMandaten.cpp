/*
 * Keeps one module object that edits the SEPA mandates of one debtor at a time through a grid
 * query filtered on Debiteurennummer. MandatenOpenen sets the debtor and reopens the query, then
 * new rows get their number, reference and bank details from the database. A snapshot of the
 * current row (OudeWaarden) is taken on a new record, on entering edit and before a delete; the
 * post rules and the date text handler compare against it. The free functions read and update a
 * debtor's active mandate directly by rowid, outside the grid.
 */
#include "banking/DataDebiteurenMandaten.h"

#include "banking/SepaBestanden.h"
#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "common/StandStr.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Fouten.h"
#include "platform/db/NlFormaat.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>
#include <memory>

namespace {

// The three date columns whose typed text setData hands to datumTekstZetten; isDatumVeld matches
// them without regard to case.
const QString DatumVelden[] = {QStringLiteral("DatumHandtekening"), QStringLiteral("DatumFirst"),
                               QStringLiteral("DatumLaatsteRecurrent")};

bool isDatumVeld(const QString &veld)
{
    for (const QString &v : DatumVelden) {
        if (v.compare(veld, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A function-local static, so the holder exists on first call; it stays empty until
// DataDebiteurenMandatenAanmaken fills it.
std::unique_ptr<TDataDebiteurenMandaten> &module()
{
    static std::unique_ptr<TDataDebiteurenMandaten> m;
    return m;
}

// An invalid date becomes an empty QVariant, so a cleared DatumFirst or DatumLaatsteRecurrent is
// written as NULL.
QVariant datumOpslag(const QDate &d)
{
    return d.isValid() ? QVariant(DatumNaarOpslag(d)) : QVariant();
}

} // namespace

QString MandaatSoortTekst(qint64 soort)
{
    switch (soort) {
    case 0:
        return QStringLiteral("Doorlopend");
    case 1:
        return QStringLiteral("Eenmalig");
    default:
        return QStringLiteral("Onbekend");
    }
}

// Status 2 (Final) is the value DebiteurActiefMandaat excludes from being active.
QString MandaatStatusTekst(qint64 status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Eerste (First)");
    case 1:
        return QStringLiteral("Periodiek (Recurrent)");
    case 2:
        return QStringLiteral("Laatste (Final)");
    case 3:
        return QStringLiteral("Wijziging mandaat");
    default:
        return QStringLiteral("Onbekend");
    }
}

// Volgnummer is read-only because the new-record handler numbers it from the highest stored one;
// other columns keep the table's flags.
Qt::ItemFlags MandatenTabel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Tabel::flags(index);
    if (index.isValid() && index.column() < veldAantal() && kolom(index.column()).naam == u"Volgnummer")
        f &= ~Qt::ItemIsEditable;
    return f;
}

// Only string edits of the three date columns, with a handler set, bypass Tabel::setData; it
// answers true once the handler has run, since the handler has already set, restored or cleared
// the field itself.
bool MandatenTabel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && datumTekstZetten && index.isValid() && index.column() < int(definitie().kolommen.size())
        && value.typeId() == QMetaType::QString && isDatumVeld(kolom(index.column()).naam)) {
        // The cursor must stand on the edited row and that row must be in edit, so the handler's
        // writes land in its buffer; failing either refuses the edit.
        if (index.row() != rij() && !gaNaar(index.row()))
            return false;
        if (!isBewerkend() && !beginWijziging(kolom(index.column()).naam))
            return false;
        datumTekstZetten(kolom(index.column()).naam, value.toString());
        return true;
    }
    return Tabel::setData(index, value, role);
}

std::optional<ActiefMandaat> DebiteurActiefMandaat(Verbinding &db, qint64 debiteur)
{
    // Highest Volgnummer among rows that are Actief and not Final: with 01 final, 02 active and 03
    // inactive, 02 is returned.
    QSqlQuery q = db.voerUit(
        QStringLiteral("SELECT rowid, Debiteurennummer, Volgnummer, MandaatID, Soort, Status, DatumHandtekening, DatumFirst, "
                       "DatumLaatsteRecurrent FROM DebiteurenMandaten "
                       "WHERE Debiteurennummer = ? AND Status <> 2 AND Actief <> 0 ORDER BY Volgnummer DESC LIMIT 1"),
        {debiteur});
    if (!q.next())
        return std::nullopt;
    ActiefMandaat m;
    m.rowid = q.value(0).toLongLong();
    m.Debiteurennummer = q.value(1).toLongLong();
    m.Volgnummer = q.value(2).toInt();
    m.MandaatID = q.value(3).toString();
    m.Soort = q.value(4).toInt();
    m.Status = q.value(5).toInt();
    m.DatumHandtekening = DatumUitOpslag(q.value(6));
    m.DatumFirst = DatumUitOpslag(q.value(7));
    m.DatumLaatsteRecurrent = DatumUitOpslag(q.value(8));
    return m;
}

// Writes only these three fields, by rowid; MandaatID, Soort and the signature date stay as
// stored.
void ActiefMandaatBijwerken(Verbinding &db, const ActiefMandaat &m)
{
    db.voerUit(QStringLiteral("UPDATE DebiteurenMandaten SET Status = ?, DatumFirst = ?, DatumLaatsteRecurrent = ? WHERE rowid = ?"),
               {m.Status, datumOpslag(m.DatumFirst), datumOpslag(m.DatumLaatsteRecurrent), m.rowid});
}

TDataDebiteurenMandaten::TDataDebiteurenMandaten()
    : QueryMDDebiteurenMandaten(BoekhoudingTabelDef("DebiteurenMandaten"))
{
    Tabel &t = QueryMDDebiteurenMandaten;
    t.setVerbinding(HoofdSchermStatus::boekhoudingVerbinding());
    t.setVolgorde({QStringLiteral("Volgnummer")});
    t.autoEdit = true;
    t.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcSoort"), 20),
                          [](const Dataset &d) { return QVariant(MandaatSoortTekst(d.geheel(QStringLiteral("Soort")))); });
    t.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcStatus"), 25),
                          [](const Dataset &d) { return QVariant(MandaatStatusTekst(d.geheel(QStringLiteral("Status")))); });
    // The new-record handler fills the defaults; the before-post handler checks the rules and may
    // refuse the post.
    t.bijNieuwRecord = [this](Tabel &tabel) { QueryMDDebiteurenMandatenNewRecord(tabel); };
    t.voorPost = [this](Tabel &tabel) { return QueryMDDebiteurenMandatenBeforePost(tabel); };
    t.recordNaam = [](const Tabel &tabel) {
        const QString kenmerk = tabel.tekst(QStringLiteral("MandaatID"));
        return QStringLiteral("Mandaat ") + (kenmerk.isEmpty() ? tabel.tekst(QStringLiteral("Volgnummer")) : kenmerk);
    };
    // Snapshots the row about to go and always allows the delete.
    t.voorVerwijderen = [this](Tabel &) {
        oudeWaardenBewaren();
        return true;
    };
    // The snapshot of a row put into edit: the buffer then holds what the database holds.
    connect(&t, &Dataset::staatGewijzigd, this, [this] {
        if (QueryMDDebiteurenMandaten.staat() == Dataset::Staat::Wijzigen)
            oudeWaardenBewaren();
    });
    QueryMDDebiteurenMandaten.datumTekstZetten = [this](const QString &veld, const QString &tekst) {
        return QueryMDDebiteurenMandatenDatumHandtekeningSetText(veld, tekst);
    };
}

TDataDebiteurenMandaten::~TDataDebiteurenMandaten() = default;

// Lookups and the form read through this connection; the grid's rows go through the one set in the
// constructor.
Verbinding &TDataDebiteurenMandaten::db() const
{
    return StandJet().DAODatabaseKalvor;
}

void TDataDebiteurenMandaten::MandatenOpenen(qint64 debiteur)
{
    // Stored first because the new-record handler numbers rows for m_debiteur, not for the query's
    // filter.
    m_debiteur = debiteur;
    Tabel &t = QueryMDDebiteurenMandaten;
    t.close();
    t.setFilter(QStringLiteral("Debiteurennummer = ?"), {debiteur});
    t.open();
}

void TDataDebiteurenMandaten::MandatenSluiten()
{
    // A pending edit or insert is cancelled, so closing discards unposted changes.
    if (QueryMDDebiteurenMandaten.isBewerkend())
        QueryMDDebiteurenMandaten.cancel();
    QueryMDDebiteurenMandaten.close();
}

// With no mandate there is no row, and the value converts to 0, so the first mandate gets number
// 1.
int TDataDebiteurenMandaten::QueryBepaalVolgnummerDM(qint64 debiteur)
{
    return db()
        .waarde(QStringLiteral("SELECT Volgnummer FROM DebiteurenMandaten WHERE Debiteurennummer = ? "
                               "ORDER BY Volgnummer DESC LIMIT 1"),
                {debiteur})
        .toInt();
}

std::optional<ActiefMandaat> TDataDebiteurenMandaten::QueryDebiteurenMandatenDebiteurActief(qint64 debiteur)
{
    return DebiteurActiefMandaat(db(), debiteur);
}

void TDataDebiteurenMandaten::QueryMDDebiteurenMandatenNewRecord(Tabel &t)
{
    // Debtor 7 with highest number 2 gets Volgnummer 3 and MandaatID 000007-03; a deleted middle
    // number is not reused, but deleting the highest frees it again.
    const int n = QueryBepaalVolgnummerDM(m_debiteur);
    t.zet(QStringLiteral("Debiteurennummer"), m_debiteur);
    t.zet(QStringLiteral("Volgnummer"), n + 1);
    t.zet(QStringLiteral("Actief"), true);
    t.zet(QStringLiteral("MandaatID"), GetalMetNullen(m_debiteur, 6) + u'-' + GetalMetNullen(n + 1, 2));
    t.zet(QStringLiteral("DatumHandtekening"), vandaag());
    // IBAN and BIC are copied only when the debtor row exists; otherwise the IBAN stays empty and
    // the IBAN rule refuses the post.
    QSqlQuery q = db().voerUit(QStringLiteral("SELECT IBAN, BIC FROM Debiteuren WHERE Nummer = ?"), {m_debiteur});
    if (q.next()) {
        t.zet(QStringLiteral("IBAN"), q.value(0).toString());
        t.zet(QStringLiteral("BIC"), q.value(1).toString());
    }
    // Taken after the defaults, so the snapshot of a new row holds the defaults rather than the
    // previous row.
    oudeWaardenBewaren();
}

bool TDataDebiteurenMandaten::QueryMDDebiteurenMandatenBeforePost(Tabel &t)
{
    // Every broken rule is gathered into one message, each ended by "; ", instead of stopping at
    // the first.
    QString fouten;
    const QString iban = t.tekst(QStringLiteral("IBAN"));
    // A blank IBAN is refused on its own, apart from what IBANGeldig makes of it.
    if (TrimSpaties(iban).isEmpty() || !IBANGeldig(iban))
        fouten += QStringLiteral("IBAN niet correct; ");
    if (!BICGeldig(t.tekst(QStringLiteral("BIC"))))
        fouten += QStringLiteral("BIC niet correct; ");
    const QDate getekend = t.datum(QStringLiteral("DatumHandtekening"));
    if (!getekend.isValid())
        fouten += QStringLiteral("Datum handtekening ontbreekt; ");
    else if (getekend > vandaag())
        fouten += QStringLiteral("Datum handtekening mag niet in de toekomst liggen; ");
    const qint64 soort = t.geheel(QStringLiteral("Soort"));
    const qint64 status = t.geheel(QStringLiteral("Status"));
    // Only an insert is held to First; an existing mandate may move to any status from 0 to 3.
    if (t.staat() == Dataset::Staat::Toevoegen && status > 0)
        fouten += QStringLiteral("Nieuw mandaat moet altijd First zijn; ");
    if (soort < 0 || soort > 1)
        fouten += QStringLiteral("Soort niet correct; ");
    if (status < 0 || status > 3)
        fouten += QStringLiteral("Status niet correct; ");
    const QDate eerste = t.datum(QStringLiteral("DatumFirst"));
    const QDate periodiek = t.datum(QStringLiteral("DatumLaatsteRecurrent"));
    // A status past First needs a first collection date; a first date of 01-03 with a latest
    // recurrent date of 01-02 is refused.
    if (status > 0 && !eerste.isValid())
        fouten += QStringLiteral("Status>0 en datum eerste niet ingevuld; ");
    if (eerste.isValid() && periodiek.isValid() && eerste > periodiek)
        fouten += QStringLiteral("Datum periodiek mag niet voor datum eerste liggen; ");
    if (periodiek.isValid() && !eerste.isValid())
        fouten += QStringLiteral("Datum periodiek kan niet zonder datum eerste; ");
    // The reference goes into the collection file unchanged, so it must fit there. One
    // stored before this rule stays allowed while it is not changed: the mandate can
    // still be ended or set inactive.
    const QString kenmerk = t.tekst(QStringLiteral("MandaatID"));
    if (!kenmerk.isEmpty()
        && (t.staat() == Dataset::Staat::Toevoegen || kenmerk != oudeWaarde(QStringLiteral("MandaatID")).toString())) {
        if (const QString fout = SepaKenmerkFout(kenmerk); !fout.isEmpty())
            fouten += QStringLiteral("Mandaat-ID niet correct (") + fout + QStringLiteral("); ");
    }
    if (!fouten.isEmpty()) {
        ToonMelding(fouten);
        return false;
    }
    // Compared with the snapshot taken when the edit began; both former values are stored when
    // either changed, and only after the rules passed, so a refused post leaves them untouched.
    if (t.staat() == Dataset::Staat::Wijzigen) {
        const QString oudIBAN = oudeWaarde(QStringLiteral("IBAN")).toString();
        const QString oudID = oudeWaarde(QStringLiteral("MandaatID")).toString();
        if (iban != oudIBAN || t.tekst(QStringLiteral("MandaatID")) != oudID) {
            t.zet(QStringLiteral("Vorig_IBAN"), oudIBAN);
            t.zet(QStringLiteral("Vorig_MandaatID"), oudID);
        }
    }
    return true;
}

void TDataDebiteurenMandaten::oudeWaardenBewaren()
{
    const Tabel &t = QueryMDDebiteurenMandaten;
    // Values are stored in the definition's column order, which oudeWaarde relies on through
    // kolomIndex.
    OudeWaarden.clear();
    for (const KolomDef &k : t.definitie().kolommen)
        OudeWaarden << t.waarde(k.naam);
}

QVariant TDataDebiteurenMandaten::oudeWaarde(const QString &veld) const
{
    const int i = QueryMDDebiteurenMandaten.definitie().kolomIndex(veld);
    // An unknown field or a missing snapshot gives an empty QVariant, whose text is empty, so any
    // non-empty reference then counts as changed.
    return i >= 0 && i < OudeWaarden.size() ? OudeWaarden[i] : QVariant();
}

bool TDataDebiteurenMandaten::QueryMDDebiteurenMandatenDatumHandtekeningSetText(const QString &veld, const QString &tekst)
{
    Tabel &t = QueryMDDebiteurenMandaten;
    const QDate oud = DatumUitOpslag(oudeWaarde(veld));
    QString t2 = TrimSpaties(tekst);
    // A trimmed text of fewer than eight characters is taken as a partial date to be completed.
    if (t2.size() < 8) {
        // The empty mask: nothing but blanks and date separators.
        bool leeg = true;
        // The untrimmed text is scanned; blanks, '-' and '/' alone mean the mask was emptied and
        // the field is cleared.
        for (QChar c : tekst) {
            if (c != u' ' && c != u'-' && c != u'/')
                leeg = false;
        }
        if (leeg) {
            t.wis(veld);
            return true;
        }
        // A trailing separator is dropped: "12-03-" becomes "12-03".
        if (t2.endsWith(u'-') || t2.endsWith(u'/'))
            t2.chop(1);
        const QString oudTekst = DatumNaarTekst(oud);
        // The missing tail comes from the former value's text: "12-03" with former value
        // 01-01-2014 gets "-2014" and becomes 12-03-2014.
        if (t2.size() < oudTekst.size())
            t2 += oudTekst.mid(t2.size());
    }
    if (t.zetTekst(veld, t2))
        return true;
    // A text that is no date puts the former value back and answers false; with no former value
    // the field is cleared.
    if (oud.isValid()) {
        t.zet(veld, oud);
        return false;
    }
    t.wis(veld);
    return false;
}

bool TDataDebiteurenMandaten::MandaatToevoegen(qint64 debiteur, const QDate &datumHandtekening)
{
    // Opening also closes the query and sets the debtor, so append numbers the mandate for this
    // debtor.
    MandatenOpenen(debiteur);
    Tabel &t = QueryMDDebiteurenMandaten;
    t.append();
    t.zet(QStringLiteral("DatumHandtekening"), datumHandtekening);
    // The post runs the mandate rules; on refusal the insert is cancelled, and the query is closed
    // either way.
    const bool gepost = t.post();
    if (!gepost)
        t.cancel();
    MandatenSluiten();
    return gepost;
}

std::optional<MachtigingGegevens> TDataDebiteurenMandaten::QueryPrintDebiteurenMandaat(qint64 debiteur, int volgnummer)
{
    // The LEFT JOIN keeps a mandate whose debtor row is missing; its name and address fields are
    // then empty.
    QSqlQuery q = db().voerUit(
        QStringLiteral("SELECT m.MandaatID, m.IBAN, m.BIC, m.Soort, d.Naam, d.Voorletters, d.Voorvoegsels, d.Adres, "
                       "d.Postcode, d.Plaats, d.Land FROM DebiteurenMandaten m LEFT JOIN Debiteuren d "
                       "ON d.Nummer = m.Debiteurennummer WHERE m.Debiteurennummer = ? AND m.Volgnummer = ? "
                       "ORDER BY m.MandaatID"),
        {debiteur, volgnummer});
    if (!q.next())
        return std::nullopt;
    MachtigingGegevens g;
    g.MandaatID = q.value(0).toString();
    g.IBAN = q.value(1).toString();
    g.BIC = q.value(2).toString();
    const qint64 soort = q.value(3).toLongLong();
    QString naam;
    // Initials, then prefixes, each trimmed and followed by a space, then the name, cut to 80
    // characters: "J.", "van" and "Dijk" give "J. van Dijk".
    for (int i : {5, 6}) {
        const QString deel = TrimSpaties(q.value(i).toString());
        if (!deel.isEmpty())
            naam += deel + u' ';
    }
    g.calcNaam = (naam + q.value(4).toString()).left(80);
    g.Adres = q.value(7).toString();
    g.Postcode = q.value(8).toString();
    g.Plaats = q.value(9).toString();
    g.Land = q.value(10).toString();

    // The first Controlebestand row supplies the creditor; without one these fields stay empty and
    // the text names no one.
    QSqlQuery c = db().voerUit(QStringLiteral("SELECT Licentienaam, Licentieadres, Licentiepostcode, Licentieplaats, "
                                              "IncassantID FROM Controlebestand ORDER BY rowid LIMIT 1"));
    if (c.next()) {
        g.Licentienaam = c.value(0).toString();
        g.Licentieadres = c.value(1).toString();
        g.Licentiepostcode = c.value(2).toString();
        g.Licentieplaats = c.value(3).toString();
        g.IncassantID = c.value(4).toString();
    }
    const QString n = TrimSpaties(g.Licentienaam);
    // Any Soort other than 0 prints the one-off form; only 0 prints the recurring one.
    if (soort != 0) {
        g.calcSoortMachtiging = QStringLiteral("Eenmalige machtiging");
        g.calcTekstMachtiging = QStringLiteral("Door ondertekening van dit formulier geeft u toestemmming aan ") + n
            + QStringLiteral(" om een eenmalige ") + QStringLiteral("incasso-opdracht te sturen naar uw bank om een bedrag van uw ")
            + QStringLiteral("rekening af te schrijven en aan uw bank om eenmalig een bedrag ")
            + QStringLiteral("van uw rekening af te schrijven overeenkomstig de opdracht van ") + n;
    } else {
        g.calcSoortMachtiging = QStringLiteral("Doorlopende machtiging");
        g.calcTekstMachtiging = QStringLiteral("Door ondertekening van dit formulier geeft u toestemmming aan ") + n
            + QStringLiteral(" om doorlopende ") + QStringLiteral("incasso-opdrachten te sturen naar uw bank om een bedrag van uw ")
            + QStringLiteral("rekening af te schrijven en aan uw bank om doorlopend een bedrag ")
            + QStringLiteral("van uw rekening af te schrijven overeenkomstig de opdracht van ") + n;
    }
    return g;
}

TDataDebiteurenMandaten &DataDebiteurenMandaten()
{
    // Made on first use; a reference taken before DataDebiteurenMandatenOpruimen must not be used
    // after it, since the next call builds a new module.
    if (!module())
        DataDebiteurenMandatenAanmaken();
    return *module();
}

void DataDebiteurenMandatenAanmaken()
{
    if (!module())
        module() = std::make_unique<TDataDebiteurenMandaten>();
}

void DataDebiteurenMandatenOpruimen()
{
    module().reset();
}

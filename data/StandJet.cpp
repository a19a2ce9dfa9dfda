/*
 * Holds the bookkeeping data module: one connection and a Tabel for each bookkeeping table, with
 * rules that koppelRegels hangs on them. Before a post, each table's hook collects messages into
 * one text, and controleerPost shows them behind a prefix and key and refuses the post when there
 * are any. Before a delete, hooks refuse while amounts are non-zero, the row is not marked
 * Vervallen, or SQL EXISTS queries still find rows naming it. New rows get default values, debtors
 * and creditors take their next number from the invoicing module's tables when that module exists,
 * and after an insert the cursor is moved back onto the new row.
 */
#include "data/StandJet.h"

#include "common/HoofdSchermStatus.h"
#include "common/StandFnk.h"
#include "data/BoekhoudingSchema.h"
#include "data/DataModules.h"
#include "data/StandQrp.h"
#include "platform/db/Fouten.h"

namespace {


// Pads to two digits, so 3 becomes "03" and 14 stays "14"; field names such as Debet03 or Masker07
// are built with it.
QString tweeCijfers(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Debet01..Credit14 and Saldo61 (the columns that forbid marking an account obsolete).
QStringList lopendeBedragen()
{
    // Yields 28 names as pairs in period order: Debet01, Credit01, Debet02, and so on up to
    // Credit14.
    QStringList v;
    for (int p = 1; p <= 14; ++p)
        v << QStringLiteral("Debet") + tweeCijfers(p) << QStringLiteral("Credit") + tweeCijfers(p);
    return v;
}

// Beginbalans, Debet01..Credit14, Saldo61..Saldo66 (the columns that forbid a delete).
QStringList alleBedragen()
{
    // Gives 1 + 28 + 6 = 35 column names in all.
    QStringList v{QStringLiteral("Beginbalans")};
    v << lopendeBedragen();
    for (int p = 61; p <= 66; ++p)
        v << QStringLiteral("Saldo%1").arg(p);
    return v;
}

bool eenNietNul(const Tabel &t, const QStringList &velden)
{
    // Stops at the first non-zero amount; an empty list gives false.
    for (const QString &v : velden) {
        if (!t.bedrag(v).isZero())
            return true;
    }
    return false;
}

// The sum of Percentage01..n in ten-thousandths (as amounts are kept) as a whole
// number, so 12 x 7,69 + 7,72 and 33,333 + 33,333 + 33,334 make exactly 100 while
// 50,004 + 50,004 does not; nothing when a percentage lies outside 0..100.
std::optional<qint64> percentageSom(const Tabel &t, int aantal)
{
    // Every field is still added after one falls out of range, but the whole sum is then thrown
    // away; with fields of 25, 25, 25 and 25 the callers compare the sum with HonderdProcent,
    // while a single 101 makes the result nullopt.
    qint64 som = 0;
    bool binnen = true;
    for (int p = 1; p <= aantal; ++p) {
        const double pct = t.reeel(QStringLiteral("Percentage") + tweeCijfers(p));
        // Exactly 0 and exactly 100 both count as inside the range.
        if (pct < 0.0 || pct > 100.0)
            binnen = false;
        som += PercentageTienduizendsten(pct);
    }
    return binnen ? std::optional<qint64>(som) : std::nullopt;
}

QString ibanBicFouten(const Tabel &t)
{
    QString f;
    // An empty IBAN or BIC is allowed; only a filled value goes through its check, and each bad
    // one adds its own message.
    if (!t.tekst(QStringLiteral("IBAN")).isEmpty() && !IBANGeldig(t.tekst(QStringLiteral("IBAN"))))
        f += QStringLiteral("IBAN is ongeldig; ");
    if (!t.tekst(QStringLiteral("BIC")).isEmpty() && !BICGeldig(t.tekst(QStringLiteral("BIC"))))
        f += QStringLiteral("BIC is ongeldig; ");
    return f;
}

const QStringList &controleRekeningen()
{
    // The list is built once: six fixed ledger fields, GrootboekBTW01 to GrootboekBTW10 and eight
    // BTWGrootboek fields, 24 names in all.
    static const QStringList velden = [] {
        QStringList v{QStringLiteral("GrootboekVerschillen"), QStringLiteral("GrootboekKapitaal"),
                      QStringLiteral("GrootboekDebiteur"),    QStringLiteral("GrootboekDebiteurAfboeking"),
                      QStringLiteral("GrootboekCrediteur"),   QStringLiteral("GrootboekCrediteurAfboeking")};
        for (int i = 1; i <= 10; ++i)
            v << QStringLiteral("GrootboekBTW") + tweeCijfers(i);
        for (const char *s : {"4AWD", "4AWC", "4ABD", "4ABC", "4BWD", "4BWC", "4BBD", "4BBC"})
            v << QStringLiteral("BTWGrootboek") + QLatin1String(s);
        return v;
    }();
    return velden;
}

} // namespace

QString BerekenCalcNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels)
{
    // Joins the trimmed parts with single spaces and skips blank ones, so " Jansen ", "J." and ""
    // give "Jansen J."; a blank naam with voorletters "J." gives " J." with a leading space.
    QString n = naam.trimmed();
    if (!voorletters.trimmed().isEmpty())
        n += u' ' + voorletters.trimmed();
    if (!voorvoegsels.trimmed().isEmpty())
        n += u' ' + voorvoegsels.trimmed();
    return n;
}

TStandJet::TStandJet()
    : DAODatabaseKalvor(HoofdSchermStatus::boekhoudingVerbinding(), Verbinding::Inhoud::Boekhouding),
      TableAGrb(BoekhoudingTabelDef("Grootboekrekeningen")),
      TableADag(BoekhoudingTabelDef("Dagboeken")),
      TableASub(BoekhoudingTabelDef("Subtotalen")),
      TableABud(BoekhoudingTabelDef("Budgetten")),
      TableAKstS(BoekhoudingTabelDef("Kostensoorten")),
      TableAKstP(BoekhoudingTabelDef("Kostenplaatsen")),
      TableARes(BoekhoudingTabelDef("Resultaatgroepen")),
      TableAAfsG(BoekhoudingTabelDef("AfschrijvingGroepen")),
      TableAAfsA(BoekhoudingTabelDef("AfschrijvingItems")),
      TableAAfsC(BoekhoudingTabelDef("AfschrijvingControle")),
      TableACtr(BoekhoudingTabelDef("Controlebestand")),
      TableADeb(BoekhoudingTabelDef("Debiteuren")),
      TableACre(BoekhoudingTabelDef("Crediteuren")),
      TableAJrn(BoekhoudingTabelDef("Journaal")),
      TableAGrbM(BoekhoudingTabelDef("Grootboekmutatie")),
      TableADebF(BoekhoudingTabelDef("DebiteurenFacturen")),
      TableADebM(BoekhoudingTabelDef("DebiteurenMutaties")),
      TableACreF(BoekhoudingTabelDef("CrediteurenFacturen")),
      TableACreM(BoekhoudingTabelDef("CrediteurenMutaties")),
      TableABtw(BoekhoudingTabelDef("BTWtotalen")),
      TableAFin(BoekhoudingTabelDef("IntegratieSalarissen")),
      TableALog(BoekhoudingTabelDef("Logboek")),
      TableAOvz(BoekhoudingTabelDef("Overzicht")),
      TableAClp(BoekhoudingTabelDef("ClieOp")),
      TableAResC(BoekhoudingTabelDef("ResultaatControle")),
      TableAResG(BoekhoudingTabelDef("ResultaatGrootboek"))
{
    // Every table in geopendeTabellen gets the bookkeeping connection name; TableAClp is not in
    // that list, so it is set on its own here, in the destructor and in tabel.
    const QString verbinding = HoofdSchermStatus::boekhoudingVerbinding();
    for (Tabel *t : geopendeTabellen())
        t->setVerbinding(verbinding);
    TableAClp.setVerbinding(verbinding);
    // The control record and the depreciation control record are both set up as one-record tables.
    TableACtr.setEenRecord(true);
    TableAAfsC.setEenRecord(true);
    TableADebF.autoEdit = true;
    // calcNaam is a computed text column of width 50, made for each row from Naam, Voorletters and
    // Voorvoegsels through BerekenCalcNaam.
    TableADeb.voegBerekendVeldToe(kol::tekst(QStringLiteral("calcNaam"), 50), [](const Dataset &d) {
        return QVariant(BerekenCalcNaam(d.tekst(QStringLiteral("Naam")), d.tekst(QStringLiteral("Voorletters")),
                                        d.tekst(QStringLiteral("Voorvoegsels"))));
    });
    // The rule hooks are hung last, after every table has its connection and settings.
    koppelRegels();
}

TStandJet::~TStandJet()
{
    // The tables are closed before the connection they run on.
    for (Tabel *t : geopendeTabellen())
        t->close();
    TableAClp.close();
    DAODatabaseKalvor.close();
}

QList<Tabel *> TStandJet::geopendeTabellen()
{
    // Lists 25 tables; TableAClp is left out, which is why the constructor, the destructor and
    // tabel each add it on their own.
    return {&TableAGrb, &TableAAfsA, &TableAAfsC, &TableAAfsG, &TableABtw, &TableABud, &TableACre,
            &TableACreF, &TableACreM, &TableACtr, &TableADeb, &TableADebF, &TableADebM, &TableADag,
            &TableAFin, &TableAGrbM, &TableAKstP, &TableAKstS, &TableARes, &TableASub, &TableALog,
            &TableAJrn, &TableAResC, &TableAResG, &TableAOvz};
}

Tabel *TStandJet::tabel(const QString &tabelnaam)
{
    // Each table's naam() is compared with the given name without regard to case, so "journaal"
    // finds the same table as "Journaal"; a name with no match gives nullptr.
    QList<Tabel *> alle = geopendeTabellen();
    alle << &TableAClp;
    for (Tabel *t : alle) {
        if (t->naam().compare(tabelnaam, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

bool TStandJet::RecordAanwezig(const QString &tabel, const QString &veld, const QVariant &waarde)
{
    // Table and column must both be known to the schema, otherwise EDAOError is thrown. Their
    // names enter the SQL through SqlNaam, and the value is bound as a parameter after NaarOpslag
    // has put it into the column's stored form.
    const TabelDef *t = BoekhoudingTabel(tabel);
    const KolomDef *k = t ? t->kolom(veld) : nullptr;
    if (!k)
        throw EDAOError(QStringLiteral("Onbekend veld %1.%2").arg(tabel, veld));
    return DAODatabaseKalvor
               .waarde(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE %2 = ?)").arg(SqlNaam(t->naam), SqlNaam(k->naam)),
                       {NaarOpslag(*k, waarde)})
               .toInt()
        != 0;
}

void TStandJet::QuerySubLeeg()
{
    // Clears the totals in every Subtotalen row at once, since there is no WHERE clause; the rows
    // themselves stay.
    DAODatabaseKalvor.voerUit(QStringLiteral("UPDATE Subtotalen SET Debet=0, Credit=0, Narekening=0, Soort=0, Saldo=0, "
                                             "Saldo2=0, Saldo3=0, Saldo4=0, Saldo5=0"));
}

bool TStandJet::nieuwEnAanwezig(Tabel &t, const QString &sleutelVeld)
{
    // Only a row being added is checked: the && skips the database query for any other state, so
    // editing an existing row never reports it as already present.
    return t.staat() == Dataset::Staat::Toevoegen && RecordAanwezig(t.naam(), sleutelVeld, t.waarde(sleutelVeld));
}

QString TStandJet::nummerFouten(Tabel &t)
{
    QString f;
    if (nieuwEnAanwezig(t, QStringLiteral("Nummer")))
        f += QStringLiteral("Record reeds aanwezig; ");
    // Zero and negative numbers both fail, with the same message.
    if (t.geheel(QStringLiteral("Nummer")) <= 0)
        f += QStringLiteral("Nummer mag niet 0 zijn; ");
    return f;
}

QString TStandJet::ontbreekt(const Tabel &t, const QString &veld, Tabel &doel, const QString &melding)
{
    const qint64 nummer = t.geheel(veld);
    // A reference of zero means none and is accepted; any other number must be found in the target
    // table, or the given message is returned.
    return nummer != 0 && !bestaat(doel, nummer) ? melding : QString();
}

bool TStandJet::controleerPost(const QString &prefix, const std::optional<QString> &sleutel, const QString &fouten,
                               bool geweigerd)
{
    // geweigerd refuses even without messages; controleerPost("Budget ", "7", "", true) then shows
    // just "Budget 7: " and returns false.
    if (fouten.isEmpty() && !geweigerd)
        return true;
    // A key gives, for example, "Grootboek 4000: " before the messages; std::nullopt leaves only
    // the prefix.
    ToonMelding(prefix + (sleutel ? *sleutel + QStringLiteral(": ") : QString()) + fouten);
    return false;
}

bool TStandJet::bestaat(Tabel &t, qint64 nummer)
{
    // A closed target table counts as not holding the number, so ontbreekt then reports any
    // non-zero reference as missing.
    return t.isOpen() && t.locate(QStringLiteral("Nummer"), nummer);
}

void TStandJet::naInvoegenTerugvinden(Tabel &t, const QString &sleutelVeld)
{
    // StatusVoorPost gives the state from before the post; only inserts are handled here, and an
    // edit returns at once.
    if (StatusVoorPost(&t) != Dataset::Staat::Toevoegen)
        return;
    // The key is read before ververs reloads the rows, so locate can find the inserted row again
    // afterwards.
    const QVariant sleutel = t.waarde(sleutelVeld);
    t.ververs();
    t.locate(sleutelVeld, sleutel);
}

qint64 TStandJet::volgendRelatienummer(Tabel *tweedeCursor)
{
    // With no second cursor or a closed one, the result is -1 + 1 = 0. The cursor is reloaded and
    // its last row is read: an empty table gives 1, a last Nummer of 41 gives 42, and a last
    // Nummer of 999999 gives 0.
    qint64 hoogste = -1;
    if (tweedeCursor && tweedeCursor->isOpen()) {
        tweedeCursor->ververs();
        tweedeCursor->last();
        hoogste = tweedeCursor->isLeeg() ? 0 : tweedeCursor->geheel(QStringLiteral("Nummer"));
        if (hoogste == 999999)
            hoogste = -1;
    }
    return hoogste + 1;
}

void TStandJet::koppelRegels()
{
    // A null member pointer leaves that hook unset; TableASub, TableAAfsC and TableACtr get no
    // delete rule this way.
    const auto hang = [this](Tabel &t, bool (TStandJet::*voor)(Tabel &), bool (TStandJet::*verwijder)(Tabel &)) {
        if (voor)
            t.voorPost = [this, voor](Tabel &r) { return (this->*voor)(r); };
        if (verwijder)
            t.voorVerwijderen = [this, verwijder](Tabel &r) { return (this->*verwijder)(r); };
    };
    hang(TableAGrb, &TStandJet::TableAGrbBeforePost, &TStandJet::TableAGrbBeforeDelete);
    hang(TableADag, &TStandJet::TableADagBeforePost, &TStandJet::TableADagBeforeDelete);
    hang(TableASub, &TStandJet::TableASubBeforePost, nullptr);
    hang(TableABud, &TStandJet::TableABudBeforePost, &TStandJet::TableABudBeforeDelete);
    hang(TableAKstS, &TStandJet::TableAKstSBeforePost, &TStandJet::TableAKstSBeforeDelete);
    hang(TableAKstP, &TStandJet::TableAKstPBeforePost, &TStandJet::TableAKstPBeforeDelete);
    hang(TableARes, &TStandJet::TableAResBeforePost, &TStandJet::TableAResBeforeDelete);
    hang(TableAAfsG, &TStandJet::TableAAfsGBeforePost, &TStandJet::TableAAfsGBeforeDelete);
    hang(TableAAfsC, &TStandJet::TableAAfsCBeforePost, nullptr);
    hang(TableACtr, &TStandJet::TableACtrBeforePost, nullptr);
    hang(TableADeb, &TStandJet::TableADebBeforePost, &TStandJet::TableADebBeforeDelete);
    hang(TableACre, &TStandJet::TableACreBeforePost, &TStandJet::TableACreBeforeDelete);

    // A record changed or deleted by another workstation is named as its checks name it.
    const auto noem = [](Tabel &t, const char *soort, const char *sleutel) {
        // The two literals are captured as pointers to string literals; a ledger row with Nummer
        // 4000 is then named "Grootboek 4000".
        t.recordNaam = [soort, sleutel](const Tabel &r) { return QLatin1String(soort) + r.tekst(QLatin1String(sleutel)); };
    };
    noem(TableAGrb, "Grootboek ", "Nummer");
    noem(TableADag, "Dagboek ", "Nummer");
    noem(TableASub, "Subtotaal ", "Masker");
    noem(TableABud, "Budget ", "Nummer");
    noem(TableAKstS, "Kostensoort ", "Nummer");
    noem(TableAKstP, "Kostenplaats ", "Nummer");
    noem(TableARes, "Resultaatgroep ", "Nummer");
    noem(TableAAfsG, "Afschrijvingsgroep ", "Afschrijvingsgroep");
    noem(TableADeb, "Debiteur ", "Nummer");
    noem(TableACre, "Crediteur ", "Nummer");

    // New-record defaults.
    TableAGrb.bijNieuwRecord = [](Tabel &t) {
        // A new ledger account starts as not obsolete, with no automatic VAT and no compression.
        t.zet(QStringLiteral("Vervallen"), false);
        t.zet(QStringLiteral("BTWAutomatisch"), false);
        t.zet(QStringLiteral("Verdichten"), false);
    };
    TableADag.bijNieuwRecord = [](Tabel &t) {
        // Five yes/no fields of a new day book start as false, and Soort gets its default below.
        for (const char *v : {"VreemdeValuta", "InGebruik", "InputTerug1eKolom", "InputUitschakelenZoekTegen",
                              "InputOmschrAutomVullen"})
            t.zet(QLatin1String(v), false);
        t.zet(QStringLiteral("Soort"), 2);
    };
    TableAKstP.bijNieuwRecord = [](Tabel &t) { t.zet(QStringLiteral("Vervallen"), false); };
    TableAAfsG.bijNieuwRecord = [](Tabel &t) {
        // The three ledger links, the method and the percentage or amount of a new depreciation
        // group all start at zero, so the post checks then report each ledger link as missing
        // until it is filled.
        for (const char *v : {"GrootboekAfschrijving", "GrootboekKosten", "GrootboekBoekwaarde", "Methode", "PercentageBedrag"})
            t.zet(QLatin1String(v), 0);
    };
    TableADeb.bijNieuwRecord = [this](Tabel &t) {
        // The number is taken from the invoicing program's debtor table when that module exists;
        // without it volgendRelatienummer receives nullptr and the number is 0, which the post
        // check then refuses.
        t.zet(QStringLiteral("Nummer"), volgendRelatienummer(StandQrpBestaat() ? &StandQrp().TableKDeb : nullptr));
        t.zet(QStringLiteral("Vervallen"), false);
        t.zet(QStringLiteral("BTWBerekenen"), true);
        t.zet(QStringLiteral("UitgesteldFactureren"), false);
        t.zet(QStringLiteral("Betalingstermijn"), 0);
        t.zet(QStringLiteral("Betaalkode"), 0);
        t.zet(QStringLiteral("Factuurcode"), 0);
    };
    TableACre.bijNieuwRecord = [this](Tabel &t) {
        // Creditors are numbered the same way as debtors, but from the invoicing module's creditor
        // table.
        t.zet(QStringLiteral("Nummer"), volgendRelatienummer(StandQrpBestaat() ? &StandQrp().TableKCre : nullptr));
        t.zet(QStringLiteral("BTWBerekenen"), true);
        t.zet(QStringLiteral("Vervallen"), false);
        t.zet(QStringLiteral("AutomatischeIncasso"), false);
    };

    // After an insert the row is found again in the table's order.
    for (Tabel *t : {&TableAGrb, &TableADag, &TableABud, &TableAKstS, &TableAKstP, &TableADeb, &TableACre})
        t->naPost = [this](Tabel &r) { naInvoegenTerugvinden(r, QStringLiteral("Nummer")); };
    TableASub.naPost = [this](Tabel &r) { naInvoegenTerugvinden(r, QStringLiteral("Masker")); };
    TableAAfsG.naPost = [this](Tabel &r) { naInvoegenTerugvinden(r, QStringLiteral("Afschrijvingsgroep")); };
    TableARes.naPost = [this](Tabel &r) {
        // The state is read before naInvoegenTerugvinden runs. After an insert or an edit, the
        // invoicing module's result-group table is reloaded when it is open, so that it sees the
        // change.
        const bool nieuw = StatusVoorPost(&r) == Dataset::Staat::Toevoegen;
        const bool gewijzigd = StatusVoorPost(&r) == Dataset::Staat::Wijzigen;
        naInvoegenTerugvinden(r, QStringLiteral("Nummer"));
        if ((nieuw || gewijzigd) && StandQrpBestaat() && StandQrp().TableKRes.isOpen())
            StandQrp().TableKRes.ververs();
    };
}

bool TStandJet::TableAGrbBeforePost(Tabel &t)
{
    // bewaarStatus is called before any check that can refuse the post.
    bewaarStatus(t);
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    QString f;
    if (nieuwEnAanwezig(t, QStringLiteral("Nummer")))
        f += QStringLiteral("Record reeds aanwezig; ");
    // This only applies when Vervallen is set: the account may not be marked obsolete while any of
    // the 28 period columns or Saldo61 is non-zero.
    if (t.jaNee(QStringLiteral("Vervallen"))
        && eenNietNul(t, lopendeBedragen() << QStringLiteral("Saldo61")))
        f += QStringLiteral("Record mag niet vervallen; ");
    if (nummer <= 0)
        f += QStringLiteral("Nummer mag niet 0 zijn; ");
    // A reference of zero is allowed; a filled kostensoort, budget code or result group must exist
    // in its own open table.
    f += ontbreekt(t, QStringLiteral("Kostensoort"), TableAKstS, QStringLiteral("Kostensoort niet aanwezig; "));
    f += ontbreekt(t, QStringLiteral("BudgetKode"), TableABud, QStringLiteral("Budgetkode niet aanwezig; "));
    f += ontbreekt(t, QStringLiteral("Resultaatgroep"), TableARes, QStringLiteral("Resultaatgroep niet aanwezig; "));
    return controleerPost(QStringLiteral("Grootboek "), QString::number(nummer), f);
}

bool TStandJet::TableADagBeforePost(Tabel &t)
{
    bewaarStatus(t);
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    QString f = nummerFouten(t);
    // Together with nummerFouten this keeps Nummer in 1..255: that call rejects 0 and below, and
    // this line rejects 256 and above.
    if (nummer >= 256)
        f += QStringLiteral("Nummer mag niet groter dan 255 zijn; ");
    f += ontbreekt(t, QStringLiteral("GrootboekTegen"), TableAGrb, QStringLiteral("Tegenrekening niet aanwezig; "));
    f += ontbreekt(t, QStringLiteral("GrootboekOnbekend"), TableAGrb,
                   QStringLiteral("Grootboekrekening onbekend niet aanwezig; "));
    const qint64 rekening = t.geheel(QStringLiteral("Rekeningnummer"));
    // Zero means no account number and skips the test; any other number is handed to
    // ElfproefRekening as a double.
    if (rekening != 0 && !ElfproefRekening(double(rekening)))
        f += QStringLiteral("Rekeningnummer voldoet niet aan elfproef; ");
    f += ibanBicFouten(t);
    return controleerPost(QStringLiteral("Dagboek "), QString::number(nummer), f);
}

bool TStandJet::TableASubBeforePost(Tabel &t)
{
    bewaarStatus(t);
    const QString masker = t.tekst(QStringLiteral("Masker"));
    QString f;
    // The mask is only checked when the row is not a duplicate, so a duplicate gets just one
    // message.
    if (nieuwEnAanwezig(t, QStringLiteral("Masker")))
        f += QStringLiteral("Record reeds aanwezig; ");
    else if (!MaskerGeldig(masker))
        f += QStringLiteral("Masker moet 6 posities zijn en mag alleen bestaan uit (0123456789X) ");
    return controleerPost(QStringLiteral("Subtotaal "), masker, f);
}

bool TStandJet::TableABudBeforePost(Tabel &t)
{
    bewaarStatus(t);
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    QString f;
    bool geweigerd = false;
    if (nieuwEnAanwezig(t, QStringLiteral("Nummer"))) {
        f += QStringLiteral("Record reeds aanwezig; ");
    } else {
        // Percentage01 to Percentage14 must add up to exactly HonderdProcent; for a duplicate the
        // sum is not checked at all.
        const std::optional<qint64> som = percentageSom(t, 14);
        geweigerd = !som; // a percentage outside 0..100 refuses without a message of its own
        if (som && *som != HonderdProcent)
            f += QStringLiteral("Totaal percentages moet gelijk zijn aan 100 ");
    }
    if (nummer <= 0)
        f += QStringLiteral("Nummer mag niet 0 zijn; ");
    return controleerPost(QStringLiteral("Budget "), QString::number(nummer), f, geweigerd);
}

bool TStandJet::TableAKstSBeforePost(Tabel &t)
{
    bewaarStatus(t);
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    QString f = nummerFouten(t);
    // Together with nummerFouten this allows only 1..20.
    if (nummer > 20)
        f += QStringLiteral("Nummer mag niet groter dan 20 zijn; ");
    return controleerPost(QStringLiteral("Kostensoort "), QString::number(nummer), f);
}

bool TStandJet::TableAKstPBeforePost(Tabel &t)
{
    bewaarStatus(t);
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    QString f;
    bool geweigerd = false;
    if (nieuwEnAanwezig(t, QStringLiteral("Nummer"))) {
        f += QStringLiteral("Record reeds aanwezig; ");
    } else {
        // Percentage01 to Percentage24 may add up to less than 100 but not more: 60 + 30 passes,
        // while 60 + 50 fails.
        const std::optional<qint64> som = percentageSom(t, 24);
        geweigerd = !som;
        if (som && *som > HonderdProcent)
            f += QStringLiteral("Totaal percentages moet kleiner zijn dan 100 ");
    }
    if (nummer <= 0)
        f += QStringLiteral("Nummer mag niet 0 zijn; ");
    return controleerPost(QStringLiteral("Kostenplaats "), QString::number(nummer), f, geweigerd);
}

bool TStandJet::TableAResBeforePost(Tabel &t)
{
    bewaarStatus(t);
    // Result groups need only a new, unique and positive Nummer.
    return controleerPost(QStringLiteral("Resultaatgroep "), QString::number(t.geheel(QStringLiteral("Nummer"))),
                          nummerFouten(t));
}

bool TStandJet::TableAAfsGBeforePost(Tabel &t)
{
    bewaarStatus(t);
    const qint64 groep = t.geheel(QStringLiteral("Afschrijvingsgroep"));
    QString f;
    if (nieuwEnAanwezig(t, QStringLiteral("Afschrijvingsgroep")))
        f += QStringLiteral("Record reeds aanwezig; ");
    QStringList ontbrekend;
    // Each of the three ledger fields must be filled and must exist. Every missing one is listed
    // as field = value, so an unset GrootboekKosten adds "GrootboekKosten = 0" to the one message.
    for (const char *veld : {"GrootboekAfschrijving", "GrootboekKosten", "GrootboekBoekwaarde"}) {
        const qint64 rekening = t.geheel(QLatin1String(veld));
        if (rekening == 0 || !bestaat(TableAGrb, rekening))
            ontbrekend << QLatin1String(veld) + QStringLiteral(" = ") + QString::number(rekening);
    }
    if (!ontbrekend.isEmpty())
        f += QStringLiteral("Niet alle grootboekrekeningen aanwezig; ") + ontbrekend.join(QStringLiteral(", "))
            + QStringLiteral("; ");
    if (groep <= 0)
        f += QStringLiteral("Nummer mag niet 0 zijn; ");
    const Currency pb = t.bedrag(QStringLiteral("PercentageBedrag"));
    // For Methode values below 5 the value may not exceed 100; for higher values only the negative
    // check below applies.
    if (t.geheel(QStringLiteral("Methode")) < 5 && pb > Currency::fromUnits(100))
        f += QStringLiteral("Percentage moet kleiner zijn 100; ");
    if (pb.isNegative())
        f += QStringLiteral("Percentage/Bedrag moet groter dan 0 zijn; ");
    return controleerPost(QStringLiteral("Afschrijvingsgroep "), QString::number(groep), f);
}

bool TStandJet::TableAAfsCBeforePost(Tabel &t)
{
    QString f;
    // Empty masks are allowed; the first invalid one adds a single message and ends the loop.
    for (int i = 1; i <= 10; ++i) {
        const QString masker = t.tekst(QStringLiteral("Masker") + tweeCijfers(i));
        if (!masker.isEmpty() && !MaskerGeldig(masker)) {
            f += QStringLiteral("Maskers moeten 6 posities zijn en mogen alleen bestaan uit (0123456789X) ");
            break;
        }
    }
    if (t.bedrag(QStringLiteral("Afronding")).isNegative())
        f += QStringLiteral("Afronding moet groter dan nul zijn; ");
    return controleerPost(QStringLiteral("Afschrijvingcontrolebestand: "), std::nullopt, f);
}

bool TStandJet::TableACtrBeforePost(Tabel &t)
{
    const int maximum = int(t.geheel(QStringLiteral("Maximumperiode")));
    // Periods beyond the maximum are not in use: their dates go.
    for (int n = 14; n >= 2; --n) {
        if (maximum < n) {
            t.wis(QStringLiteral("Begindatum") + tweeCijfers(n));
            t.wis(QStringLiteral("Einddatum") + tweeCijfers(n));
        }
    }
    // The checks read the values through t.waarde, so they see the dates that were just cleared.
    return controleerPost(QStringLiteral("Controlebestand: "), std::nullopt,
                          ControlebestandFouten([&t](const QString &veld) { return t.waarde(veld); }));
}

QString ControlebestandFouten(const std::function<QVariant(const QString &veld)> &veld)
{
    // All date problems together add a single message, so the user is not told which pair failed.
    const int maximum = int(veld(QStringLiteral("Maximumperiode")).toLongLong());
    const auto bedrag = [&veld](const QString &naam) { return Currency::fromVariant(veld(naam)); };
    const auto begin = [&veld](int p) { return DatumUitOpslag(veld(QStringLiteral("Begindatum") + tweeCijfers(p))); };
    const auto einde = [&veld](int p) { return DatumUitOpslag(veld(QStringLiteral("Einddatum") + tweeCijfers(p))); };
    // An empty date compares as the earliest possible date, as the zero date did.
    const auto voor = [](const QDate &a, const QDate &b) {
        // Because an empty date is the earliest, an empty end with a filled begin fails, while two
        // empty dates pass.
        const qint64 ja = a.isValid() ? a.toJulianDay() : std::numeric_limits<qint64>::min();
        const qint64 jb = b.isValid() ? b.toJulianDay() : std::numeric_limits<qint64>::min();
        return ja < jb;
    };
    bool datumsFout = false;
    // For each index from 61 to 66, the end date may not lie before the begin date.
    for (int p = 61; p <= 66; ++p) {
        if (voor(einde(p), begin(p)))
            datumsFout = true;
    }
    // End 61 may not lie before begin 62, and end 62 not before begin 63; the later indexes are
    // not chained to each other here.
    if (voor(einde(62), begin(63)) || voor(einde(61), begin(62)))
        datumsFout = true;
    // With a maximum in 1..14, the end of that last period may not lie before begin 61; any other
    // maximum skips this check.
    if (maximum >= 1 && maximum <= 14 && voor(einde(maximum), begin(61)))
        datumsFout = true;
    // Period 1 is checked on its own, since the loop below starts at 2.
    if (voor(einde(1), begin(1)))
        datumsFout = true;
    // Each period from 2 up to the maximum, and never past 14, may not begin before the previous
    // one ends or end before it begins. Only a date strictly earlier fails, so a begin02 equal to
    // einde01 passes.
    for (int n = 2; n <= maximum && n <= 14; ++n) {
        if (voor(begin(n), einde(n - 1)) || voor(einde(n), begin(n)))
            datumsFout = true;
    }
    QString f;
    if (datumsFout)
        f += QStringLiteral("Datums zijn niet opeenvolgend; ");
    if (bedrag(QStringLiteral("AfboekingsbedragDebiteuren")).isNegative()
        || bedrag(QStringLiteral("AfboekingsbedragCrediteuren")).isNegative())
        f += QStringLiteral("Afboekingsbedrag moet groter dan nul zijn; ");
    if (veld(QStringLiteral("Administratienummer")).toLongLong() < 0)
        f += QStringLiteral("Kliëntnummer moet groter dan nul zijn; ");
    if (bedrag(QStringLiteral("AanmaningAdministratiekosten")).isNegative())
        f += QStringLiteral("Administratiekosten moet groter dan nul zijn; ");
    const QString id = veld(QStringLiteral("BTWContactpersoonID")).toString();
    if (!id.isEmpty()) {
        const qint64 soort = veld(QStringLiteral("BTWSoortContactpersoonKode")).toLongLong();
        if (soort == 0) {
            // Type 0 needs 12 characters: nine leading characters that pass ElfproefTienCijfers,
            // "B" at index 9 and a last two characters worth at least 1.
            const bool goed = id.size() == 12 && id.at(9) == u'B' && VeiligStrToInt(id.mid(10, 2)) >= 1
                && ElfproefTienCijfers(VeiligStrToFloat(id.left(9)));
            if (!goed)
                f += QStringLiteral("ID Contactpersoon is niet correct (123456789B01); ");
        } else if (soort == 1) {
            // Type 1 needs exactly six characters that pass ElfproefZesCijfers; any other type is
            // not checked.
            if (id.size() != 6 || !ElfproefZesCijfers(VeiligStrToFloat(id)))
                f += QStringLiteral("ID Contactpersoon is niet correct (123456); ");
        }
    }
    // Unlike the contact ID, the value is passed to IncassantIDGeldig without an emptiness test,
    // so that function alone decides about an empty value.
    if (!IncassantIDGeldig(veld(QStringLiteral("IncassantID")).toString()))
        f += QStringLiteral("IncassantID niet correct; ");
    return f;
}

QString TStandJet::relatieFouten(Tabel &t, bool debiteuren)
{
    QString f;
    if (nieuwEnAanwezig(t, QStringLiteral("Nummer")))
        f += QStringLiteral("Record reeds aanwezig; ");
    // The debtors flag is passed on so that RelatieHeeftRecenteSaldi also weighs TotaalKorting for
    // debtors.
    if (t.jaNee(QStringLiteral("Vervallen")) && RelatieHeeftRecenteSaldi(t, debiteuren))
        f += QStringLiteral("Record mag niet vervallen; ");
    if (t.geheel(QStringLiteral("Nummer")) <= 0)
        f += QStringLiteral("Nummer mag niet 0 zijn; ");
    const qint64 bank = t.geheel(QStringLiteral("Bankrekening"));
    if (bank != 0 && !ElfproefRekening(double(bank)))
        f += QStringLiteral("Bankrekening voldoet niet aan elfproef; ");
    return f + ibanBicFouten(t);
}

bool TStandJet::TableADebBeforePost(Tabel &t)
{
    bewaarStatus(t);
    QString f = relatieFouten(t, true);
    const qint64 factuurdebiteur = t.geheel(QStringLiteral("Factuurdebiteur"));
    // The invoice debtor is only checked when the invoicing module exists and its debtor table is
    // open; otherwise any number passes.
    if (factuurdebiteur != 0 && StandQrpBestaat() && StandQrp().TableKDeb.isOpen()
        && !StandQrp().TableKDeb.locate(QStringLiteral("Nummer"), factuurdebiteur))
        f += QStringLiteral("Factuurdebiteur niet aanwezig; ");
    return controleerPost(QStringLiteral("Debiteur "), QString::number(t.geheel(QStringLiteral("Nummer"))), f);
}

bool TStandJet::TableACreBeforePost(Tabel &t)
{
    bewaarStatus(t);
    return controleerPost(QStringLiteral("Crediteur "), QString::number(t.geheel(QStringLiteral("Nummer"))),
                          relatieFouten(t, false));
}

// Delete rules. Rows are never deleted while something still refers to them.

namespace {

bool weiger(const QString &tekst)
{
    // Shows the text and returns false, so a hook can refuse in a single return statement.
    ToonMelding(tekst);
    return false;
}

const QString &nietVerwijderen()
{
    static const QString t = QStringLiteral("Record mag niet verwijderd worden");
    return t;
}

const QString &inGebruik()
{
    static const QString t = QStringLiteral("Dit record wordt nog gebruikt in andere bestanden");
    return t;
}

// A journal line that is not yet posted.
QString openJournaalregel()
{
    // COALESCE lets a NULL KodeVerwerkt count as open; without it the NOT IN test would not be
    // true for such a row and the row would be skipped.
    return QStringLiteral("COALESCE(KodeVerwerkt, '') NOT IN ('Z', 'P')");
}

} // namespace

bool TStandJet::verwezen(const QString &existsSql, qint64 nummer)
{
    // existsSql is an expression over the named parameter :n, which may appear several times. It
    // is put behind SELECT, and the first column of the first row is read; no row at all counts as
    // not referenced.
    QSqlQuery q = DAODatabaseKalvor.bereid(QStringLiteral("SELECT ") + existsSql);
    q.bindValue(QStringLiteral(":n"), nummer);
    Uitvoeren(q);
    return q.next() && q.value(0).toInt() != 0;
}

bool TStandJet::ongebruikt(const QString &existsSql, qint64 nummer)
{
    // Returns true when nothing refers to the number; otherwise it shows the in-use message and
    // refuses.
    return verwezen(existsSql, nummer) ? weiger(inGebruik()) : true;
}

bool TStandJet::TableAGrbBeforeDelete(Tabel &t)
{
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    // An account can only be deleted once it is marked Vervallen and all 35 amount columns are
    // zero.
    if (eenNietNul(t, alleBedragen()) || !t.jaNee(QStringLiteral("Vervallen")))
        return weiger(nietVerwijderen());
    // Control-record links are read from the current row of TableACtr, so a closed or empty
    // control table skips this check.
    if (TableACtr.isOpen() && !TableACtr.isLeeg()) {
        for (const QString &veld : controleRekeningen()) {
            if (TableACtr.geheel(veld) == nummer)
                return weiger(nietVerwijderen());
        }
    }
    // Day books, cost-centre distributions and ledger mutations that name the account each refuse
    // with the same message.
    if (verwezen(QStringLiteral("EXISTS(SELECT 1 FROM Dagboeken WHERE GrootboekTegen = :n OR GrootboekOnbekend = :n) "
                                "OR EXISTS(SELECT 1 FROM Kostenplaatsen WHERE GrootboekVerdeling = :n) "
                                "OR EXISTS(SELECT 1 FROM Grootboekmutatie WHERE Grootboekrekening = :n)"), nummer))
        return weiger(nietVerwijderen());
    // Nor while open journal lines or depreciation groups still name the account.
    if (verwezen(QStringLiteral("EXISTS(SELECT 1 FROM AfschrijvingGroepen WHERE GrootboekAfschrijving = :n "
                                "OR GrootboekKosten = :n OR GrootboekBoekwaarde = :n) "
                                "OR EXISTS(SELECT 1 FROM Journaal WHERE %1 AND ((SoortBoeking = 'G' AND GrbDebCre = :n) "
                                "OR Tegenrekening = :n OR BTWGrootboek = :n OR BTWGrootboekTegenrekening = :n))")
                     .arg(openJournaalregel()), nummer))
        return weiger(nietVerwijderen());
    return true;
}

bool TStandJet::TableADagBeforeDelete(Tabel &t)
{
    // What still names the day book, as the user finds it on the screens. The
    // control records are read as stored, not as a screen may be editing them.
    static const std::pair<const char *, const char *> gebruikers[] = {
        {"EXISTS(SELECT 1 FROM Controlebestand WHERE VasteJnpDagboek = :n)", "Dagboek vaste journaalposten"},
        {"EXISTS(SELECT 1 FROM Controlebestand WHERE DagboekSalarissen = :n)", "Dagboek integratie salarissen"},
        {"EXISTS(SELECT 1 FROM Controlebestand WHERE ImporterenDagboekD = :n)", "Import: Dagboek debiteurenfacturen"},
        {"EXISTS(SELECT 1 FROM Controlebestand WHERE ImporterenDagboekC = :n)", "Import: Dagboek crediteurenfacturen"},
        {"EXISTS(SELECT 1 FROM Controlebestand WHERE ImporterenDagboekG = :n)", "Import: Dagboek memoriaal"},
        {"EXISTS(SELECT 1 FROM AfschrijvingControle WHERE Dagboeknummer = :n)", "Afschrijvingen: Dagboek"},
    };
    // Every match is collected so the message names all of them, such as "Record mag niet
    // verwijderd worden; in gebruik bij: Dagboek vaste journaalposten, niet verwerkte
    // journaalregels".
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    QStringList redenen;
    for (const auto &[sql, reden] : gebruikers) {
        if (verwezen(QString::fromLatin1(sql), nummer))
            redenen << QString::fromUtf8(reden);
    }
    if (verwezen(QStringLiteral("EXISTS(SELECT 1 FROM Journaal WHERE Dagboek = :n AND %1)").arg(openJournaalregel()), nummer))
        redenen << QStringLiteral("niet verwerkte journaalregels");
    if (redenen.isEmpty())
        return true;
    return weiger(nietVerwijderen() + QStringLiteral("; in gebruik bij: ") + redenen.join(QStringLiteral(", ")));
}

bool TStandJet::TableABudBeforeDelete(Tabel &t)
{
    // A budget is in use while a ledger account or a cost centre carries it as BudgetKode.
    return ongebruikt(QStringLiteral("EXISTS(SELECT 1 FROM Grootboekrekeningen WHERE BudgetKode = :n) "
                                     "OR EXISTS(SELECT 1 FROM Kostenplaatsen WHERE BudgetKode = :n)"),
                      t.geheel(QStringLiteral("Nummer")));
}

bool TStandJet::TableAKstSBeforeDelete(Tabel &t)
{
    return ongebruikt(QStringLiteral("EXISTS(SELECT 1 FROM Grootboekrekeningen WHERE Kostensoort = :n)"),
                      t.geheel(QStringLiteral("Nummer")));
}

bool TStandJet::TableAKstPBeforeDelete(Tabel &t)
{
    const qint64 nummer = t.geheel(QStringLiteral("Nummer"));
    // A cost centre, like a ledger account, must be marked Vervallen and have all 35 amount
    // columns at zero.
    if (eenNietNul(t, alleBedragen()) || !t.jaNee(QStringLiteral("Vervallen")))
        return weiger(nietVerwijderen());
    if (verwezen(QStringLiteral("EXISTS(SELECT 1 FROM Grootboekmutatie WHERE Kostenplaats = :n)"), nummer))
        return weiger(nietVerwijderen());
    // Nor while a distribution or an open journal line still names the cost centre.
    QStringList verdeling{QStringLiteral("KostenplaatsRestant = :n")};
    // The distribution columns are KostenplaatsRestant and Kostenplaats01 to Kostenplaats24; the
    // Nummer <> :n below lets a cost centre name itself without blocking its own delete.
    for (int i = 1; i <= 24; ++i)
        verdeling << QStringLiteral("Kostenplaats%1 = :n").arg(tweeCijfers(i));
    if (verwezen(QStringLiteral("EXISTS(SELECT 1 FROM Kostenplaatsen WHERE Nummer <> :n AND (%1)) "
                                "OR EXISTS(SELECT 1 FROM Journaal WHERE %2 AND Kostenplaats = :n)")
                     .arg(verdeling.join(QStringLiteral(" OR ")), openJournaalregel()), nummer))
        return weiger(nietVerwijderen());
    return true;
}

bool TStandJet::TableAResBeforeDelete(Tabel &t)
{
    return ongebruikt(QStringLiteral("EXISTS(SELECT 1 FROM Grootboekrekeningen WHERE Resultaatgroep = :n)"),
                      t.geheel(QStringLiteral("Nummer")));
}

bool TStandJet::TableAAfsGBeforeDelete(Tabel &t)
{
    return ongebruikt(QStringLiteral("EXISTS(SELECT 1 FROM AfschrijvingItems WHERE Afschrijvingsgroep = :n)"),
                      t.geheel(QStringLiteral("Afschrijvingsgroep")));
}

bool TStandJet::TableADebBeforeDelete(Tabel &t)
{
    // Any non-zero total of the previous or current year, or a debtor not marked Vervallen, blocks
    // the delete before any query runs.
    if (RelatieHeeftRecenteSaldi(t, true) || !t.jaNee(QStringLiteral("Vervallen")))
        return weiger(nietVerwijderen());
    // Nor while invoices, mandates or open journal lines still refer to the debtor.
    if (verwezen(QStringLiteral("EXISTS(SELECT 1 FROM DebiteurenFacturen WHERE Debiteurennummer = :n) "
                                "OR EXISTS(SELECT 1 FROM DebiteurenMandaten WHERE Debiteurennummer = :n) "
                                "OR EXISTS(SELECT 1 FROM Journaal WHERE %1 AND SoortBoeking = 'D' AND GrbDebCre = :n)")
                     .arg(openJournaalregel()), t.geheel(QStringLiteral("Nummer"))))
        return weiger(nietVerwijderen());
    return true;
}

bool TStandJet::TableACreBeforeDelete(Tabel &t)
{
    // Creditors follow the debtor rule, but without mandates and without the TotaalKorting totals.
    if (RelatieHeeftRecenteSaldi(t, false) || !t.jaNee(QStringLiteral("Vervallen")))
        return weiger(nietVerwijderen());
    if (verwezen(QStringLiteral("EXISTS(SELECT 1 FROM CrediteurenFacturen WHERE Crediteurennummer = :n) "
                                "OR EXISTS(SELECT 1 FROM Journaal WHERE %1 AND SoortBoeking = 'C' AND GrbDebCre = :n)")
                     .arg(openJournaalregel()), t.geheel(QStringLiteral("Nummer"))))
        return weiger(nietVerwijderen());
    return true;
}

bool MaskerGeldig(const QString &masker)
{
    // Exactly six characters, each a digit or a capital X: "40XXXX" passes, while "40xxxx" and
    // "4000" fail.
    if (masker.size() != 6)
        return false;
    for (QChar c : masker) {
        if (!((c >= u'0' && c <= u'9') || c == u'X'))
            return false;
    }
    return true;
}

bool RelatieHeeftRecenteSaldi(const Dataset &relatie, bool debiteuren)
{
    // For each of Vorig and Huidig it checks four totals, five for debtors with TotaalKorting, and
    // returns true at the first non-zero one.
    for (const char *jaar : {"Vorig", "Huidig"}) {
        const QString j = QLatin1String(jaar);
        QStringList velden{QStringLiteral("TotaalFacturen") + j, QStringLiteral("TotaalBetaald") + j, QStringLiteral("Saldo") + j,
                           QStringLiteral("TotaalAfgeboekt") + j};
        if (debiteuren)
            velden << QStringLiteral("TotaalKorting") + j;
        for (const QString &veld : velden) {
            if (!relatie.bedrag(veld).isZero())
                return true;
        }
    }
    return false;
}

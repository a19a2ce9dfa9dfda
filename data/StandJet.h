#pragma once
// The data module of the open bookkeeping: its connection and one cursor on each
// of the 26 core tables, with the rules that hold whoever edits them. A new row
// gets its defaults, every post is checked (all failed rules gathered into one
// message behind the record's kind and key, e.g. "Dagboek 300: Nummer mag niet
// groter dan 255 zijn; "), every delete of a row still in use is refused, and a
// row posted as new is found again in the table's order.

#include "platform/db/Query.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QHash>
#include <functional>
#include <QObject>
#include <optional>

class TStandJet : public QObject {
    Q_OBJECT
public:
    TStandJet();
    ~TStandJet() override;

    Verbinding DAODatabaseKalvor;

    Tabel TableAGrb;  // Grootboekrekeningen
    Tabel TableADag;  // Dagboeken
    Tabel TableASub;  // Subtotalen
    Tabel TableABud;  // Budgetten
    Tabel TableAKstS; // Kostensoorten
    Tabel TableAKstP; // Kostenplaatsen
    Tabel TableARes;  // Resultaatgroepen
    Tabel TableAAfsG; // AfschrijvingGroepen
    Tabel TableAAfsA; // AfschrijvingItems
    Tabel TableAAfsC; // AfschrijvingControle
    Tabel TableACtr;  // Controlebestand
    Tabel TableADeb;  // Debiteuren
    Tabel TableACre;  // Crediteuren
    Tabel TableAJrn;  // Journaal
    Tabel TableAGrbM; // Grootboekmutatie
    Tabel TableADebF; // DebiteurenFacturen
    Tabel TableADebM; // DebiteurenMutaties
    Tabel TableACreF; // CrediteurenFacturen
    Tabel TableACreM; // CrediteurenMutaties
    Tabel TableABtw;  // BTWtotalen
    Tabel TableAFin;  // IntegratieSalarissen
    Tabel TableALog;  // Logboek
    Tabel TableAOvz;  // Overzicht
    Tabel TableAClp;  // ClieOp
    Tabel TableAResC; // ResultaatControle
    Tabel TableAResG; // ResultaatGrootboek

    // The 25 tables opened with a bookkeeping, in their opening order (all but ClieOp).
    QList<Tabel *> geopendeTabellen();
    // The table component of a table name; nullptr when the module has none.
    Tabel *tabel(const QString &tabelnaam);

    // Whether at least one row of the table holds the value in the field. Table and
    // field must be known to the schema; the value is bound, never spliced into SQL.
    bool RecordAanwezig(const QString &tabel, const QString &veld, const QVariant &waarde);
    // Resets the scratch columns of every subtotal row.
    void QuerySubLeeg();

    // The state each table with an after-post rule had when its post began.
    Dataset::Staat StatusVoorPost(const Tabel *tabel) const { return m_statusVoorPost.value(tabel, Dataset::Staat::Bladeren); }

private:
    void koppelRegels();
    // Shows prefix, key, ": " and the failed rules once and refuses; a refusal
    // without a message of its own (geweigerd) shows just the prefix and key. A
    // one-row record has no key (its prefix ends in ": "); an empty key still
    // gets its ": ".
    bool controleerPost(const QString &prefix, const std::optional<QString> &sleutel, const QString &fouten,
                        bool geweigerd = false);
    bool nieuwEnAanwezig(Tabel &t, const QString &sleutelVeld);
    // "Record reeds aanwezig; " for a new row whose Nummer is taken, then
    // "Nummer mag niet 0 zijn; " for a Nummer of 0 or less.
    QString nummerFouten(Tabel &t);
    // `melding` when `veld` names a row that `doel` does not hold; 0 names none.
    QString ontbreekt(const Tabel &t, const QString &veld, Tabel &doel, const QString &melding);
    QString relatieFouten(Tabel &t, bool debiteuren);
    void bewaarStatus(Tabel &t) { m_statusVoorPost.insert(&t, t.staat()); }
    void naInvoegenTerugvinden(Tabel &t, const QString &sleutelVeld);
    bool bestaat(Tabel &t, qint64 nummer);
    bool verwezen(const QString &existsSql, qint64 nummer);
    // Allows the delete unless `existsSql` finds `nummer` in use ("Dit record wordt
    // nog gebruikt in andere bestanden").
    bool ongebruikt(const QString &existsSql, qint64 nummer);
    qint64 volgendRelatienummer(Tabel *tweedeCursor);

    bool TableAGrbBeforePost(Tabel &t);
    bool TableAGrbBeforeDelete(Tabel &t);
    bool TableADagBeforePost(Tabel &t);
    bool TableADagBeforeDelete(Tabel &t);
    bool TableASubBeforePost(Tabel &t);
    bool TableABudBeforePost(Tabel &t);
    bool TableABudBeforeDelete(Tabel &t);
    bool TableAKstSBeforePost(Tabel &t);
    bool TableAKstSBeforeDelete(Tabel &t);
    bool TableAKstPBeforePost(Tabel &t);
    bool TableAKstPBeforeDelete(Tabel &t);
    bool TableAResBeforePost(Tabel &t);
    bool TableAResBeforeDelete(Tabel &t);
    bool TableAAfsGBeforePost(Tabel &t);
    bool TableAAfsGBeforeDelete(Tabel &t);
    bool TableAAfsCBeforePost(Tabel &t);
    bool TableACtrBeforePost(Tabel &t);
    bool TableADebBeforePost(Tabel &t);
    bool TableADebBeforeDelete(Tabel &t);
    bool TableACreBeforePost(Tabel &t);
    bool TableACreBeforeDelete(Tabel &t);

    QHash<const Tabel *, Dataset::Staat> m_statusVoorPost;
};

// The failed rules of the control record, each ending in "; " (empty when it may be
// posted): the period calendar in order, amounts not negative, the VAT contact's
// identification and the SEPA creditor identifier. `veld` gives a column's value in
// stored form, so a run can test a record it is about to write.
QString ControlebestandFouten(const std::function<QVariant(const QString &veld)> &veld);

// The debtor's name as lists show it: "Naam Voorletters Voorvoegsels", trimmed,
// each part only when present.
QString BerekenCalcNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels);

// An account mask of subtotals and depreciation groups: six characters, each a
// digit or an upper-case 'X' (a digit position to match any digit).
//   MaskerGeldig("0080XX") == true, ("12XX") == false, ("0080xx") == false
bool MaskerGeldig(const QString &masker);

// Whether a debtor or creditor still has amounts last year or this year: invoiced,
// paid, balance, written off and, for a debtor, discount. Such a relation may not
// be marked obsolete, and an obsolete one may not be deleted.
bool RelatieHeeftRecenteSaldi(const Dataset &relatie, bool debiteuren);

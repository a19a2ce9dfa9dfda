#pragma once
// A debtor's SEPA direct-debit mandates: the permissions the debtor signed, numbered
// per debtor. Debtor 7's first mandate is 000007-01, the next 000007-02 (the number
// after the highest one there is). A mandate starts as "Eerste (First)"; the first
// collection moves it to "Periodiek (Recurrent)"; the user may end it ("Laatste
// (Final)") or mark it changed. The active mandate of a debtor is the newest one that
// is marked Actief and not final; collections are drawn under it.
//
// The maintenance query carries the mandate rules: a valid IBAN, a valid or empty
// BIC, a signature date that is not in the future, a new mandate always "First",
// consistent dates of first and latest collection, and a new or changed reference
// that a SEPA file can hold as it is. A changed IBAN or reference keeps
// the former values in Vorig_IBAN and Vorig_MandaatID.

#include "platform/db/Query.h"
#include "platform/db/Tabel.h"

#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

class Verbinding;

// The texts of a mandate's kind and sequence state ("Onbekend" for any other value).
QString MandaatSoortTekst(qint64 soort);
QString MandaatStatusTekst(qint64 status);

// The maintenance query: typed text of the three date fields goes through the
// mandates' date handler, every other field is assigned as the table does. The
// sequence number is the program's: it is shown, not typed.
class MandatenTabel : public Tabel {
    Q_OBJECT
public:
    using Tabel::Tabel;
    std::function<bool(const QString &veld, const QString &tekst)> datumTekstZetten;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
};

// A debtor's active mandate, as the SEPA rows read and move it.
struct ActiefMandaat {
    qint64 rowid = 0;
    qint64 Debiteurennummer = 0;
    int Volgnummer = 0;
    QString MandaatID;
    int Soort = 0;
    int Status = 0;
    QDate DatumHandtekening;
    QDate DatumFirst;
    QDate DatumLaatsteRecurrent;
};

// The newest mandate of the debtor that is Actief and whose Status is not 2.
std::optional<ActiefMandaat> DebiteurActiefMandaat(Verbinding &db, qint64 debiteur);
// Writes Status, DatumFirst and DatumLaatsteRecurrent of the mandate back.
void ActiefMandaatBijwerken(Verbinding &db, const ActiefMandaat &mandaat);

// What the one-page mandate form ("Machtiging") prints of one mandate.
struct MachtigingGegevens {
    QString calcSoortMachtiging;   // "Doorlopende machtiging" / "Eenmalige machtiging"
    QString calcTekstMachtiging;
    QString calcNaam;              // initials, prefixes and name of the debtor
    QString MandaatID;
    QString IBAN;
    QString BIC;
    QString Adres;
    QString Postcode;
    QString Plaats;
    QString Land;
    // The creditor: the firm of the bookkeeping.
    QString Licentienaam;
    QString Licentieadres;
    QString Licentiepostcode;
    QString Licentieplaats;
    QString IncassantID;
};

class TDataDebiteurenMandaten : public QObject {
    Q_OBJECT
public:
    TDataDebiteurenMandaten();
    ~TDataDebiteurenMandaten() override;

    // The mandates of one debtor in Volgnummer order, with the rules below.
    MandatenTabel QueryMDDebiteurenMandaten;

    // Opens the maintenance query on the debtor's mandates; the new-record defaults
    // take the debtor's IBAN and BIC.
    void MandatenOpenen(qint64 debiteur);
    void MandatenSluiten();
    qint64 Debiteur() const { return m_debiteur; }

    // The highest Volgnummer of the debtor's mandates; 0 when it has none.
    int QueryBepaalVolgnummerDM(qint64 debiteur);
    std::optional<ActiefMandaat> QueryDebiteurenMandatenDebiteurActief(qint64 debiteur);
    // The form of one mandate; nothing when the mandate does not exist.
    std::optional<MachtigingGegevens> QueryPrintDebiteurenMandaat(qint64 debiteur, int volgnummer);

    // Appends and posts a mandate for the debtor with the given signature date;
    // false when the rules refused it (they have said why).
    bool MandaatToevoegen(qint64 debiteur, const QDate &datumHandtekening);

    // The date text handler of DatumHandtekening, DatumFirst and DatumLaatsteRecurrent:
    // a short text is completed from the field's former value ("12-03" on 01-01-2014
    // gives 12-03-2014), the empty mask clears it, a text that is no date falls back to
    // the former value, else the field is cleared.
    bool QueryMDDebiteurenMandatenDatumHandtekeningSetText(const QString &veld, const QString &tekst);

    // Every field value of the current row before it was changed.
    QVector<QVariant> OudeWaarden;

    // Today, for the rule on the signature date; tests set it.
    std::function<QDate()> vandaag = [] { return QDate::currentDate(); };

private:
    void QueryMDDebiteurenMandatenNewRecord(Tabel &t);
    bool QueryMDDebiteurenMandatenBeforePost(Tabel &t);
    void oudeWaardenBewaren();
    QVariant oudeWaarde(const QString &veld) const;
    Verbinding &db() const;

    qint64 m_debiteur = 0;
};

// The module lives from the start of the program to its end; it is made on first use.
TDataDebiteurenMandaten &DataDebiteurenMandaten();
void DataDebiteurenMandatenAanmaken();
void DataDebiteurenMandatenOpruimen();

#pragma once
// The data module of the bank-statement database (BankafschriftenSchema.h): its
// connection, the queries the statement screens show, the general account-number
// list with its rules, and the line order per bank code. One instance lives from
// start-up to the end of the program; it is connected only while the database is
// open (HoofdSchermStatus::BankafschriftenOpen).
//
//   TDataBankafschriften &d = DataBankafschriften();
//   d.OpenBankafschriften(Hoofdscherm().DataDirectory + u"NorvekBankafschriften.mdb"_s);
//   d.BankrekeningenPeriodeOpenen(QDate(2024, 1, 1), QDate(2024, 12, 31));
//
// With FilterOpDagboeken ("Deze boekhouding") the account overview shows only the
// accounts that are a day book's Rekeningnummer in the open bookkeeping, each with
// that day book's number and name.

#include "platform/db/Query.h"
#include "platform/db/Tabel.h"
#include "platform/db/Verbinding.h"

#include <QDate>
#include <QHash>
#include <QObject>

class TDataBankafschriften : public QObject {
    Q_OBJECT
public:
    TDataBankafschriften();
    ~TDataBankafschriften() override;

    static QString verbindingsnaam() { return QStringLiteral("bankafschriften"); }

    Verbinding DAODatabaseBankafschriften;

    // Per account the first and last statement date in a range, with calcDagboek,
    // calcDagboekNaam and calcBankcode.
    Query QueryBankrekeningenPeriode;
    // The statements of one account in a range with TotaalDebet, TotaalCredit and
    // calcMutatieSaldo; a statement with equal balances and no line amounts is left out.
    Query QueryAfschriftenPeriode;
    // The lines of one statement in the order of its bank code, with calcDebet and calcCredit.
    Query QueryAfschriftenRegelsPeriode;
    // The general account-number list, editable, in number order.
    Tabel QueryRekeningnummersAlgemeen;

    bool FilterOpDagboeken = true;

    // Connects to the file; true when open. A file that cannot be opened throws EDAOError.
    bool OpenBankafschriften(const QString &bestand);
    void SluitBankafschriften();
    bool isOpen() const { return DAODatabaseBankafschriften.isOpen(); }

    // The ORDER BY text of a statement's lines for a bank code: ING and ABN AMRO by
    // value date, debits first, larger amounts first; C&E the same but credits with
    // smaller amounts first; every other bank in file order.
    static QString VolgordeAfschriftRegels(int bankcode);
    // The name of a bank code as the account overview shows it ("ING (Swift MT940)");
    // empty for an unknown code.
    static QString BankcodeNaam(int bankcode);

    // Whether a row of the table holds the value in the field; table and field must
    // belong to this database's layout, the value is bound.
    bool RecordAanwezig(const QString &tabel, const QString &veld, const QVariant &waarde);

    // Whether lines of this counter account are marked in journal entry.
    bool Markeren(qint64 rekeningnummer);

    // Opens the account overview for a date range (closing it first).
    void BankrekeningenPeriodeOpenen(const QDate &van, const QDate &tm);
    // Opens the statement list of one account in a date range.
    void AfschriftenPeriodeOpenen(qint64 rekeningnummer, const QDate &van, const QDate &tm);
    // Opens the lines of one statement in the order of the bank code.
    void AfschriftenRegelsPeriodeOpenen(qint64 rekeningnummer, const QDate &afschriftdatum, int bankcode);
    // (Re)opens the list, in number order.
    void RekeningnummersAlgemeenOpenen();

    // Deletes a statement with its lines in one transaction.
    void AfschriftVerwijderen(qint64 rekeningnummer, const QDate &afschriftdatum);

    // The state the list had when its last post began (insert or edit).
    Dataset::Staat StatusVoorPost = Dataset::Staat::Bladeren;

private:
    bool rekeningnummersAlgemeenVoorPost(Tabel &t);
    void rekeningnummersAlgemeenNaPost(Tabel &t);

    // Day book per account number of the open bookkeeping (the first in number order).
    struct Dagboek {
        int nummer = 0;
        QString naam;
    };
    QHash<qint64, Dagboek> m_dagboeken;
};

TDataBankafschriften &DataBankafschriften();
bool DataBankafschriftenBestaat();
void DataBankafschriftenAanmaken();
void DataBankafschriftenOpruimen();

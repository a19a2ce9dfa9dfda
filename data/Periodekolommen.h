#pragma once
// The numbered columns of the ledger and the cost centres, and their balance in SQL.
// The current year's periods 1..14 each have a Debet and a Credit column, the
// history years 61..66 a Saldo column, the opening balance Beginbalans:
//
//   Kolomnamen("Saldo", 61, 66)  Saldo61 .. Saldo66
//   PeriodeKolommen()            Debet01, Credit01 ... Debet14, Credit14
//   SaldoPeriodeSql(0, 3)        "COALESCE(Beginbalans, 0) + COALESCE(Debet01, 0) - COALESCE(Credit01, 0) + ..."

#include <QString>
#include <QStringList>

// The names of a run of numbered columns: prefix and two digits, from van to tot.
QStringList Kolomnamen(const QString &prefix, int van, int tot);
// Debet01, Credit01 ... Debet14, Credit14: the period columns of the ledger and the cost centres.
QStringList PeriodeKolommen();
// SaldoPeriode over van..tm as an SQL expression on those columns: Beginbalans when
// van is 0, plus Debet - Credit of the periods 1..14 from van up to tm; for a history
// year van only its Saldo column. SaldoPeriodeSql(0, 14) is the year's end balance.
QString SaldoPeriodeSql(int van, int tm);

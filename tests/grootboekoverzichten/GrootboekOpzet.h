#pragma once
// A small balanced book for the ledger overviews, written by SQL as the posting run
// leaves it: the year 2024 in twelve months (2023 as period 61, 2022 as 62, ...).
//
//   500  Kapitaal    B  opening -1.000,00                     61: -800  62: -600  63: -500
//   1100 Bank        B  opening  1.000,00  p1 D 500 C 50  p2 C 200  p3 C 30   61: 900  62: 700  63: 650
//   1300 Debiteuren  B  (the collective debtor account: nothing booked)
//   1900 Prive       P  p1 D 50
//   2000 Leeg        B  (nothing)
//   4000 Huur        W  p2 D 200, budget 1.200,00, Begroting 1.000,00        61: 2400 62: 2000 63: 1850
//   4100 Kantoor     W  p3 D 30, no budget
//   8000 Omzet       W  p1 C 500, budget -6.000,00 spread by budget 1       61: -2500 62: -2100 63: -2000
// Every period amount has its Grootboekmutatie rows (day book 1, contra 1100).
// Subtotal masks: 001XXX "Vlottende middelen", 008XXX "Omzet", XXXXXX "Totaal" and
// 0X1XXX "Niet aaneengesloten" (no prefix mask).

#include "journal/VerwerkingOpzet.h"

#include "data/DataModules.h"
#include "platform/db/Currency.h"

#include <QDate>

namespace grootboek {

inline Currency eur(const char *tekst)
{
    return *Currency::parseDutch(QString::fromLatin1(tekst), true);
}

inline QVariant geld(const char *tekst)
{
    return QVariant::fromValue(eur(tekst));
}

inline void rekening(TestBoekhouding &fx, qint64 nummer, const char *naam, const char *soort, QVariantMap extra = {})
{
    QVariantMap w{{QStringLiteral("Nummer"), nummer},
                  {QStringLiteral("Naam"), QString::fromUtf8(naam)},
                  {QStringLiteral("RekeningSoort"), QString::fromLatin1(soort)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        w.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("Grootboekrekeningen"), w);
}

// A posted mutation of day book 1: the amount on the account, on its side.
inline qint64 mutatie(TestBoekhouding &fx, qint64 rekening, int periode, const char *zijde, const char *bedrag,
                      const QString &omschrijving, int referentie, QVariantMap extra = {})
{
    QVariantMap w{{QStringLiteral("Dagboek"), 1},
                  {QStringLiteral("Periode"), periode},
                  {QStringLiteral("Boekingsdatum"), QDate(2024, periode <= 12 ? periode : 1, 28)},
                  {QStringLiteral("Referentiedatum"), QDate(2024, periode <= 12 ? periode : 1, 10 + referentie % 10)},
                  {QStringLiteral("Referentienummer"), referentie},
                  {QStringLiteral("Grootboekrekening"), rekening},
                  {QStringLiteral("GrootboekTegen"), rekening == 1100 ? 8000 : 1100},
                  {QStringLiteral("Bedrag"), geld(bedrag)},
                  {QStringLiteral("DebetCredit"), QString::fromLatin1(zijde)},
                  {QStringLiteral("Omschrijving"), omschrijving}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        w.insert(it.key(), it.value());
    fx.voegToe(QStringLiteral("Grootboekmutatie"), w);
    return fx.waarde(QStringLiteral("SELECT max(rowid) FROM Grootboekmutatie")).toLongLong();
}

inline void kleinBoek(TestBoekhouding &fx)
{
    opzet::kalender2024(fx);
    opzet::controle(fx, QStringLiteral("GrootboekKapitaal"), 500);
    opzet::controle(fx, QStringLiteral("GrootboekDebiteur"), 1300);
    opzet::controle(fx, QStringLiteral("Administratienummer"), 1204);
    opzet::controle(fx, QStringLiteral("Licentienaam"), QStringLiteral("Bakkerij De Korenschoof"));
    opzet::controle(fx, QStringLiteral("ValutaSoort"), QStringLiteral("EUR"));
    rekening(fx, 500, "Kapitaal", "B",
             {{"Beginbalans", geld("-1000")}, {"Saldo61", geld("-800")}, {"Saldo62", geld("-600")}, {"Saldo63", geld("-500")}});
    rekening(fx, 1100, "Bank", "B",
             {{"Beginbalans", geld("1000")}, {"Debet01", geld("500")}, {"Credit01", geld("50")}, {"Credit02", geld("200")},
              {"Credit03", geld("30")}, {"Saldo61", geld("900")}, {"Saldo62", geld("700")}, {"Saldo63", geld("650")}});
    rekening(fx, 1300, "Debiteuren", "B");
    rekening(fx, 1900, "Prive", "P", {{"Debet01", geld("50")}});
    rekening(fx, 2000, "Leeg", "B");
    rekening(fx, 4000, "Huur", "W",
             {{"Debet02", geld("200")}, {"BudgetBedrag", geld("1200")}, {"Begroting", geld("1000")},
              {"Saldo61", geld("2400")}, {"Saldo62", geld("2000")}, {"Saldo63", geld("1850")}, {"BudgetBedrag61", geld("2500")}});
    rekening(fx, 4100, "Kantoor", "W", {{"Debet03", geld("30")}});
    rekening(fx, 8000, "Omzet", "W",
             {{"Credit01", geld("500")}, {"BudgetBedrag", geld("-6000")}, {"BudgetKode", 1}, {"Saldo61", geld("-2500")},
              {"Saldo62", geld("-2100")}, {"Saldo63", geld("-2000")}});
    fx.voegToe(QStringLiteral("Budgetten"), {{"Nummer", 1}, {"Naam", "Omzet"}, {"Percentage01", 10.0}, {"Percentage02", 5.0},
                                             {"Percentage03", 5.0}, {"Percentage04", 10.0}});
    mutatie(fx, 1100, 1, "D", "500", QStringLiteral("Verkoop"), 1);
    mutatie(fx, 8000, 1, "C", "500", QStringLiteral("Verkoop"), 1);
    mutatie(fx, 1100, 1, "C", "50", QStringLiteral("Opname"), 2, {{"GrootboekTegen", 1900}});
    mutatie(fx, 1900, 1, "D", "50", QStringLiteral("Opname"), 2);
    mutatie(fx, 1100, 2, "C", "200", QStringLiteral("Huur februari"), 3, {{"GrootboekTegen", 4000}});
    mutatie(fx, 4000, 2, "D", "200", QStringLiteral("Huur februari"), 3);
    mutatie(fx, 1100, 3, "C", "30", QStringLiteral("Papier"), 4, {{"GrootboekTegen", 4100}});
    mutatie(fx, 4100, 3, "D", "30", QStringLiteral("Papier"), 4, {{"Kostenplaats", 12}});
    for (const auto &[masker, naam] : std::initializer_list<std::pair<const char *, const char *>>{
             {"001XXX", "Vlottende middelen"}, {"008XXX", "Omzet"}, {"XXXXXX", "Totaal"}, {"0X1XXX", "Niet aaneengesloten"}})
        fx.voegToe(QStringLiteral("Subtotalen"), {{"Masker", masker}, {"Omschrijving", naam}});
    TabellenVernieuwen();
}

} // namespace grootboek

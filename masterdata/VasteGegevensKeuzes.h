#pragma once
// The choice lists and small checks of the master-data screens that depend on the
// bookkeeping's own settings. A VAT code is shown with its rate from the control
// record: with PercentageBTW01 21 code 1 reads "1: Afdracht  21,00%" and code 6
// (the input VAT of rate 1) "6: Voordruk  21,00%"; a debtor's payment term 2 reads
// "2: 8 dagen" when the invoicing control record gives term 2 eight days.

#include <QList>
#include <QString>

// One entry of a choice: the stored value as the edit shows it ("5", "M") and its text.
struct Keuze {
    QString code;
    QString tekst;
};

// VAT codes 0 to 10 with the control record's rates ("%6.2n"); met9899 adds
// "98: BTW-Bedrag invullen" and "99: BTW-Kode invullen".
QList<Keuze> BtwKodeKeuzes(bool met9899);
// The caption of VAT account 1 to 10 on the settings page: the rate as plain
// text, "1: Afdracht 21%", "6: Voordruk 21%".
QString BtwRekeningTekst(int code);
// Payment terms 0 to 5 of the invoicing control record: "0: 30 dagen".
QList<Keuze> BetalingstermijnKeuzes();

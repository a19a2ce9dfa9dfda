#pragma once
// How a report prints a value: the program's Dutch forms, fixed functions without
// any global state.
//
//   Formaat::bedrag()                 Currency 1234,5    -> "1.234,50"  (the "###,###,##0.00" of the prints)
//   Formaat::bedrag().leegBijNul()    Currency 0         -> ""
//   Formaat::geheel()                 4000               -> "4000"      ("####0")
//   Formaat::datum()                  2024-12-31         -> "31-12-2024"
//   Formaat::datumTijd()              2024-12-31 23:59   -> "31-12-2024 23:59"
//   Formaat::eigen(f)                 whatever f returns
//
// Text is printed as it stands under every format, so the already formatted cells
// of the scratch table print unchanged; a null value prints as an empty text.

#include "platform/db/Currency.h"

#include <QString>
#include <QVariant>
#include <functional>

class Formaat {
public:
    enum class Soort { Standaard, Bedrag, Geheel, Datum, DatumTijd, Eigen };
    using Functie = std::function<QString(const QVariant &)>;

    // Currency as an amount with two decimals, a date as "dd-MM-yyyy", a date with
    // time as "dd-MM-yyyy HH:mm:ss", anything else as its text.
    static Formaat standaard() { return Formaat(Soort::Standaard); }
    // An amount with grouping: Currency exactly, a double through Currency's rounding.
    // A whole number is refused (see AlsBedrag).
    static Formaat bedrag(int decimalen = 2);
    static Formaat geheel() { return Formaat(Soort::Geheel); }
    static Formaat datum(const QString &masker = QStringLiteral("dd-MM-yyyy"));
    static Formaat datumTijd(const QString &masker = QStringLiteral("dd-MM-yyyy HH:mm"));
    static Formaat eigen(Functie functie);

    // A zero amount or number prints as an empty text.
    Formaat &leegBijNul(bool leeg = true)
    {
        m_leegBijNul = leeg;
        return *this;
    }

    Soort soort() const { return m_soort; }
    int decimalen() const { return m_decimalen; }
    const QString &masker() const { return m_masker; }
    bool isLeegBijNul() const { return m_leegBijNul; }
    QString toepassen(const QVariant &waarde) const;

private:
    explicit Formaat(Soort soort) : m_soort(soort) {}

    Soort m_soort;
    int m_decimalen = 2;
    bool m_leegBijNul = false;
    QString m_masker;
    Functie m_functie;
};

// A value read as an amount for the report's sums: Currency exactly, a double through
// Currency::fromDouble, Dutch text ("1.234,56") parsed; null and text that is no
// amount count as 0. A whole number throws: it is an amount column of ten-thousandths
// that its SQL source was not told about (VeldSoort::Bedrag), and printing it as
// units would be wrong by a factor of 10000.
Currency AlsBedrag(const QVariant &waarde);
// Whether AlsBedrag refuses the value: a whole number.
bool GeenBedrag(const QVariant &waarde);

/*
 * Turns report values into printed text and reads them as amounts for sums. Each Formaat factory
 * fixes a Soort and its one option (decimals, mask or function), and toepassen dispatches on that
 * Soort. AlsBedrag is the gate for amounts: it accepts Currency, doubles and Dutch text, treats
 * null as zero and throws on whole numbers, and toepassen's Bedrag case goes through it too.
 * Nothing here keeps state between calls.
 */
#include "platform/report/Formaat.h"

#include "platform/db/Fouten.h"

#include <QDate>
#include <QDateTime>

namespace {

// Every integer meta type counts, signed or unsigned, so any integral value is taken as a count
// and never as an amount; AlsBedrag and GeenBedrag both rest on this test.
bool isGeheel(const QVariant &waarde)
{
    switch (waarde.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isCurrency(const QVariant &waarde)
{
    return waarde.typeId() == QMetaType::fromType<Currency>().id();
}

// Gives up to 15 significant digits with trailing zeros dropped, then swaps the decimal point for
// a comma: 0.1 + 0.2 prints as "0,3", and there is no thousands grouping.
QString reeelAlsTekst(double waarde)
{
    QString tekst = QString::number(waarde, 'g', 15);
    tekst.replace(u'.', u',');
    return tekst;
}

} // namespace

// Checks run from null to Currency to whole number to floating point to text; any other type, and
// text that parseDutch rejects, falls through to a default Currency.
Currency AlsBedrag(const QVariant &waarde)
{
    if (waarde.isNull() || !waarde.isValid())
        return {};
    if (isCurrency(waarde))
        return waarde.value<Currency>();
    if (isGeheel(waarde)) {
        // The value goes into the message, so a ten-thousandths column holding 123400 shows
        // exactly which number needs VeldSoort::Bedrag on its source.
        throw Exception(QStringLiteral("Rapport: de waarde %1 is een geheel getal en geen bedrag; "
                                       "geef het veld in de gegevensbron op als bedrag")
                            .arg(waarde.toLongLong()));
    }
    if (waarde.typeId() == QMetaType::Double || waarde.typeId() == QMetaType::Float)
        return Currency::fromDouble(waarde.toDouble());
    if (waarde.typeId() == QMetaType::QString)
        return Currency::parseDutch(waarde.toString(), true).value_or(Currency());
    return {};
}

// Lets a caller test beforehand the one case in which AlsBedrag throws, without catching.
bool GeenBedrag(const QVariant &waarde)
{
    return isGeheel(waarde);
}

Formaat Formaat::bedrag(int decimalen)
{
    Formaat f(Soort::Bedrag);
    f.m_decimalen = decimalen;
    return f;
}

Formaat Formaat::datum(const QString &masker)
{
    Formaat f(Soort::Datum);
    f.m_masker = masker;
    return f;
}

Formaat Formaat::datumTijd(const QString &masker)
{
    Formaat f(Soort::DatumTijd);
    f.m_masker = masker;
    return f;
}

Formaat Formaat::eigen(Functie functie)
{
    Formaat f(Soort::Eigen);
    f.m_functie = std::move(functie);
    return f;
}

QString Formaat::toepassen(const QVariant &waarde) const
{
    // Eigen comes before the null test, so a custom function also receives null values and decides
    // itself what they print as.
    if (m_soort == Soort::Eigen)
        return m_functie ? m_functie(waarde) : QString();
    if (waarde.isNull() || !waarde.isValid())
        return {};
    // Text passes unchanged except under the date formats, where it is parsed below so a stored
    // "2024-12-31" still takes the mask.
    if (waarde.typeId() == QMetaType::QString && m_soort != Soort::Datum && m_soort != Soort::DatumTijd)
        return waarde.toString();

    switch (m_soort) {
    case Soort::Bedrag: {
        const Currency bedrag = AlsBedrag(waarde);
        // Tested after the conversion, so under leegBijNul a double 0.0 or text that is not an
        // amount also prints empty.
        if (m_leegBijNul && bedrag.isZero())
            return {};
        return bedrag.toDutch(m_decimalen, true);
    }
    case Soort::Geheel: {
        if (isCurrency(waarde)) {
            const Currency bedrag = waarde.value<Currency>();
            return m_leegBijNul && bedrag.isZero() ? QString() : bedrag.toDutch(0, false);
        }
        bool ok = false;
        // A value that does not convert to a whole number prints as its own text instead of a
        // zero.
        const qlonglong getal = waarde.toLongLong(&ok);
        if (!ok)
            return waarde.toString();
        return m_leegBijNul && getal == 0 ? QString() : QString::number(getal);
    }
    case Soort::Datum:
    case Soort::DatumTijd: {
        // A QDate gets midnight so that both date and date-time masks apply; text is tried first
        // as a full timestamp, then as an ISO date in its first ten characters, so
        // "2024-12-31T10:00" becomes 2024-12-31 at midnight, and text that is neither comes back
        // trimmed.
        QDateTime moment;
        if (waarde.typeId() == QMetaType::QDate)
            moment = QDateTime(waarde.toDate(), QTime(0, 0));
        else if (waarde.typeId() == QMetaType::QDateTime)
            moment = waarde.toDateTime();
        else {
            const QString tekst = waarde.toString().trimmed();
            moment = QDateTime::fromString(tekst, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!moment.isValid()) {
                const QDate datum = QDate::fromString(tekst.left(10), Qt::ISODate);
                if (!datum.isValid())
                    return tekst;
                moment = QDateTime(datum, QTime(0, 0));
            }
        }
        return moment.isValid() ? moment.toString(m_masker) : QString();
    }
    case Soort::Standaard:
        // Standaard picks the form from the value's type: Currency with two decimals, dates in
        // Dutch order, doubles through reeelAlsTekst, and only zero numbers and amounts are
        // affected by leegBijNul.
        if (isCurrency(waarde)) {
            const Currency bedrag = waarde.value<Currency>();
            return m_leegBijNul && bedrag.isZero() ? QString() : bedrag.toDutch(2, true);
        }
        if (waarde.typeId() == QMetaType::QDate)
            return waarde.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        if (waarde.typeId() == QMetaType::QDateTime)
            return waarde.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        if (waarde.typeId() == QMetaType::Double || waarde.typeId() == QMetaType::Float) {
            const double getal = waarde.toDouble();
            return m_leegBijNul && getal == 0.0 ? QString() : reeelAlsTekst(getal);
        }
        if (isGeheel(waarde) && m_leegBijNul && waarde.toLongLong() == 0)
            return {};
        return waarde.toString();
    case Soort::Eigen:
        break;
    }
    return waarde.toString();
}

/*
 * Decides whether a journal line should become a depreciation item, and appends that item.
 * IsActivaregel reads the first control row and the line's group, checks that the account is a
 * balance account, and then tries the masks through ActivaMaskerPast. The group it returns
 * provides the fallback rate that ActivaPercentage applies when AfschrijvingItemToevoegen stores
 * the item.
 */
#include "journal/JournaalActiva.h"

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/db/Verbinding.h"

#include <QSqlQuery>

bool ActivaMaskerPast(const QString &masker, qint64 rekening)
{
    // Trailing spaces are dropped first, so a mask made only of spaces counts as empty and matches
    // nothing.
    QString m = masker;
    while (m.endsWith(u' '))
        m.chop(1);
    if (m.isEmpty())
        return false;
    QString nummer = QString::number(rekening);
    // Padding goes up to six digits, so 21000 becomes "021000"; a longer number is compared only
    // on its first six digits.
    while (nummer.size() < 6)
        nummer.prepend(u'0');
    for (int i = 0; i < 6; ++i) {
        // A mask shorter than six characters after trimming never matches: "02XX" fails at
        // position 4.
        if (i >= m.size())
            return false;
        if (m[i] != u'X' && m[i] != nummer[i])
            return false;
    }
    return true;
}

std::optional<Activagroep> IsActivaregel(const JournaalRegel &regel, const Dagboekgegevens &dagboek, Verbinding &db)
{
    if (regel.SoortBoeking != u"G" || regel.DebetCredit != u"D")
        return std::nullopt;
    // Day book kinds above 4 and foreign-currency day books never qualify.
    if (dagboek.Soort > 4 || dagboek.VreemdeValuta)
        return std::nullopt;

    QSqlQuery ctr = db.voerUit(QStringLiteral("SELECT KodeVerwerking, Masker01, Masker02, Masker03, Masker04, Masker05, "
                                              "Masker06, Masker07, Masker08, Masker09, Masker10 "
                                              "FROM AfschrijvingControle ORDER BY rowid LIMIT 1"));
    // Only the first control row by rowid counts. If there is no row, or its processing code is
    // anything but B, the line does not qualify.
    if (!ctr.next() || ctr.value(0).toString() != u"B")
        return std::nullopt;
    QStringList maskers;
    for (int i = 1; i <= 10; ++i)
        maskers << ctr.value(i).toString();

    // The group is looked up under the line's own account number.
    QSqlQuery groep = db.voerUit(
        QStringLiteral("SELECT Methode, PercentageBedrag FROM AfschrijvingGroepen WHERE Afschrijvingsgroep = ?"),
        {QVariant::fromValue<qlonglong>(regel.GrbDebCre)});
    if (!groep.next())
        return std::nullopt;
    Activagroep g;
    g.Afschrijvingsgroep = regel.GrbDebCre;
    g.Methode = groep.value(0).toInt();
    g.PercentageBedrag = Currency::fromVariant(groep.value(1));

    const QVariant soort = db.waarde(QStringLiteral("SELECT RekeningSoort FROM Grootboekrekeningen WHERE Nummer = ?"),
                                     {QVariant::fromValue<qlonglong>(regel.GrbDebCre)});
    // An unknown account yields an empty value, which is not "B", so the line does not qualify.
    if (soort.toString() != u"B")
        return std::nullopt;
    // The masks are tried in their stored order, and the first match returns the group.
    for (const QString &m : std::as_const(maskers)) {
        if (ActivaMaskerPast(m, regel.GrbDebCre))
            return g;
    }
    return std::nullopt;
}

int ActivaMethodeIndex(int methode)
{
    // Method 5 becomes index 4 and other methods keep their number, so 2 stays 2;
    // AfschrijvingItemToevoegen maps it back when storing.
    return methode == 5 ? 4 : methode;
}

Currency ActivaPercentage(const ActivaInvoer &invoer, const Activagroep &groep)
{
    Currency p = invoer.PercentageBedrag;
    if (p < Currency())
        p = Currency();
    // An entered 120 with index 1 stores the group's rate; with index 4, the fixed-amount method,
    // the 120 is kept.
    if (p > Currency::fromUnits(100) && invoer.MethodeIndex < 4)
        p = groep.PercentageBedrag;
    return p;
}

void AfschrijvingItemToevoegen(qint64 afschrijvingsgroep, const ActivaInvoer &invoer, const Activagroep &groep)
{
    Tabel &items = StandJet().TableAAfsA;
    // The table is opened only if it was closed and is closed again afterwards, so a table the
    // caller left open stays open.
    const bool wasOpen = items.isOpen();
    if (!wasOpen)
        items.open();
    items.append();
    items.zet(QStringLiteral("Afschrijvingsgroep"), QVariant::fromValue<qlonglong>(afschrijvingsgroep));
    items.zet(QStringLiteral("Omschrijving"), invoer.Omschrijving);
    items.zet(QStringLiteral("Aanschafdatum"), invoer.Aanschafdatum);
    items.zetBedrag(QStringLiteral("Aanschafwaarde"), invoer.Aanschafwaarde);
    items.zet(QStringLiteral("Methode"), invoer.MethodeIndex == 4 ? 5 : invoer.MethodeIndex);
    items.zetBedrag(QStringLiteral("PercentageBedrag1"), ActivaPercentage(invoer, groep));
    items.zet(QStringLiteral("Datum1"), invoer.Aanschafdatum);
    items.zetBedrag(QStringLiteral("Restwaarde"), invoer.Restwaarde);
    items.zet(QStringLiteral("Kostenplaats"), QVariant::fromValue<qlonglong>(invoer.Kostenplaats));
    // A failed post cancels the append, so no half-filled row stays in edit.
    if (!items.post())
        items.cancel();
    if (!wasOpen)
        items.close();
}

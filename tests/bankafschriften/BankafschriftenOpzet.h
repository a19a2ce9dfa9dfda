#pragma once
// A bookkeeping with an empty statement database beside it, opened in the data
// module as the program opens it at start-up.
//
//   BankafschriftenOpzet fx;
//   BankafschriftenInlezen run(fx.afschriften());
//   fx.bestand(u"a.sta"_s, ":940:\n...");

#include "support/TestBoekhouding.h"
#include "banking/BankafschriftenSchema.h"
#include "banking/DataBankafschriften.h"
#include "common/HoofdSchermStatus.h"
#include "support/Bestanden.h"

#include <QFile>
#include <QSqlQuery>

class BankafschriftenOpzet : public TestBoekhouding {
public:
    BankafschriftenOpzet()
    {
        m_afschriften = map() + QStringLiteral("/NorvekBankafschriften.mdb");
        QFile::copy(bouwmap() + QStringLiteral("Bestanden/NorvekBankafschriftenLeeg.mdb"), m_afschriften);
        QFile::setPermissions(m_afschriften, QFile::ReadOwner | QFile::WriteOwner);
        DataBankafschriftenAanmaken();
        DataBankafschriften().OpenBankafschriften(m_afschriften);
        Hoofdscherm().BankafschriftenOpen = true;
    }
    ~BankafschriftenOpzet()
    {
        DataBankafschriftenOpruimen();
    }

    QString afschriftenBestand() const { return m_afschriften; }
    Verbinding &afschriften() { return DataBankafschriften().DAODatabaseBankafschriften; }

    using TestBoekhouding::bestand;
    // Writes a file in the test folder and returns its path.
    QString bestand(const QString &naam, const QByteArray &inhoud)
    {
        const QString pad = map() + u'/' + naam;
        SchrijfBestand(pad, inhoud);
        return pad;
    }
    QVariant afschriftWaarde(const QString &sql, const QVariantList &parameters = {})
    {
        QSqlQuery q = afschriften().voerUit(sql, parameters);
        return q.next() ? q.value(0) : QVariant();
    }
    int aantalAfschriften() { return afschriftWaarde(QStringLiteral("SELECT count(*) FROM Afschriften")).toInt(); }
    int aantalRegels() { return afschriftWaarde(QStringLiteral("SELECT count(*) FROM AfschriftenRegels")).toInt(); }

private:
    QString m_afschriften;
};

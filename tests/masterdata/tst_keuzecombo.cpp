// The choice field of the master-data screens on its own: which choice a stored
// code shows, and that a code only looked at is given back as it was stored.

#include "masterdata/ui/KeuzeCombo.h"

#include <QTest>

namespace {

QList<Keuze> betaalkodes()
{
    return {{QStringLiteral("0"), QStringLiteral("<Leeg>")},
            {QStringLiteral("1"), QStringLiteral("Accept-giro")},
            {QStringLiteral("2"), QStringLiteral("Bank")},
            {QStringLiteral("5"), QStringLiteral("Incasso SEPA")}};
}

} // namespace

class TstKeuzeCombo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opgeslagenKode_data();
    void opgeslagenKode();
    void kiezen();
    void tekstKodes();
};

void TstKeuzeCombo::opgeslagenKode_data()
{
    QTest::addColumn<QVariant>("opgeslagen");
    QTest::addColumn<QString>("getoond");
    QTest::newRow("code") << QVariant(QStringLiteral("5")) << QStringLiteral("Incasso SEPA");
    QTest::newRow("zero is a choice") << QVariant(QStringLiteral("0")) << QStringLiteral("<Leeg>");
    QTest::newRow("leading zero") << QVariant(QStringLiteral("05")) << QStringLiteral("Incasso SEPA");
    QTest::newRow("leading blank") << QVariant(QStringLiteral(" 5")) << QStringLiteral("Incasso SEPA");
    QTest::newRow("number") << QVariant::fromValue<qlonglong>(2) << QStringLiteral("Bank");
    QTest::newRow("unknown code") << QVariant(QStringLiteral("4")) << QString();
    QTest::newRow("empty") << QVariant(QString()) << QString();
    QTest::newRow("null") << QVariant() << QString();
}

void TstKeuzeCombo::opgeslagenKode()
{
    QFETCH(QVariant, opgeslagen);
    QFETCH(QString, getoond);
    KeuzeCombo keuze(betaalkodes());
    keuze.setWaarde(opgeslagen);
    QCOMPARE(keuze.currentText(), getoond);
    // Only looked at, the code goes back exactly as it came, known or not.
    QCOMPARE(keuze.waarde(), opgeslagen);
}

void TstKeuzeCombo::kiezen()
{
    KeuzeCombo keuze(betaalkodes());
    keuze.setWaarde(QStringLiteral("4"));
    const int bank = keuze.indexVan(QStringLiteral("2"));
    QCOMPARE(bank, 2);
    keuze.setCurrentIndex(bank);
    Q_EMIT keuze.activated(bank);
    QCOMPARE(keuze.waarde(), QVariant(QStringLiteral("2")));
    // Choosing the stored one again gives the stored code back.
    keuze.setWaarde(QStringLiteral("05"));
    keuze.setCurrentIndex(keuze.indexVan(QStringLiteral("5")));
    QCOMPARE(keuze.waarde(), QVariant(QStringLiteral("05")));
}

void TstKeuzeCombo::tekstKodes()
{
    KeuzeCombo keuze({{QStringLiteral("B"), QStringLiteral("Balans")}, {QStringLiteral("W"), QStringLiteral("Winst en verlies")}});
    keuze.setWaarde(QStringLiteral("W"));
    QCOMPARE(keuze.currentText(), QStringLiteral("Winst en verlies"));
    keuze.setWaarde(QStringLiteral("w"));
    QCOMPARE(keuze.currentText(), QString()); // codes are case-sensitive
    QCOMPARE(keuze.waarde(), QVariant(QStringLiteral("w")));
}

QTEST_MAIN(TstKeuzeCombo)
#include "tst_keuzecombo.moc"

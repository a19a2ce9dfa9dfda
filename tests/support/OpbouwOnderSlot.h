#pragma once
// A screen's overview built again while another workstation, a process of its own,
// holds the bookkeeping past the wait: what the screen shows stays as it was during
// the wait and after the refusal, the refusal is told once, and asked again the new
// overview takes the place of the old one.
//
//   OpbouwOnderSlot::nagaan(fx.bestand(), meldingen, tab,
//       [&] { QTest::mouseClick(tab.SpdStarten, Qt::LeftButton); },    // build
//       [&] { tab.RzButtonEditPer->Tm->setText(u"3"_s); },            // another selection
//       [&] { return OpbouwOnderSlot::beeldVan(tab.Raster, {tab.LabelPeriodeTekst}); });
//
// `beeld` says what the screen shows without reading the bookkeeping: it runs inside
// the wait's passes too. With NORVEK_SCHERMAFDRUKKEN naming a folder, the screen is
// written there as "<naam>-wacht.png" at the first pass of the wait and
// "<naam>-geweigerd.png" after the refusal.

#include "support/Paskijker.h"
#include "support/WerkplekProces.h"

#include "common/Meldingen.h"
#include "common/ui/FrmZoeken.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/widgets/DBRaster.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace OpbouwOnderSlot {

// What a screen shows: the labels' texts (or that they are hidden), then the view's
// rows cell by cell, or "(verborgen raster)".
inline QStringList beeldVan(const QAbstractItemView *raster, std::initializer_list<const QLabel *> labels)
{
    QStringList b;
    for (const QLabel *l : labels)
        b << (l->isVisible() ? l->text() : QStringLiteral("(verborgen label)"));
    if (!raster->isVisible() || !raster->model())
        return b << QStringLiteral("(verborgen raster)");
    const QAbstractItemModel *m = raster->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList rij;
        for (int c = 0; c < m->columnCount(); ++c)
            rij << m->index(r, c).data().toString();
        b << rij.join(u'|');
    }
    return b;
}

// The screen at 1024x768, built once (unless `eerder` is false: nothing shown yet);
// then `anders` and the build under the lock; last the build again.
inline void nagaan(const QString &bestand, MeldingScript &script, QWidget &scherm, const std::function<void()> &opbouwen,
                   const std::function<void()> &anders, const std::function<QStringList()> &beeld, const QString &naam,
                   bool eerder = true)
{
    scherm.resize(1024, 768);
    scherm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scherm));
    // A command that went before is over: the program waits for the user.
    QTest::qWait(50);
    if (eerder)
        opbouwen();
    QCOMPARE(script.meldingen(), QStringList());
    const QStringList voor = beeld();
    QVERIFY2(voor.contains(QStringLiteral("(verborgen raster)")) == !eerder, qPrintable(voor.join(u'\n')));
    anders();

    const QString map = qEnvironmentVariable("NORVEK_SCHERMAFDRUKKEN");
    const auto afdruk = [&](const QString &wanneer) {
        if (!map.isEmpty() && QDir().mkpath(map))
            scherm.grab().save(QDir(map).filePath(naam + u'-' + wanneer + QStringLiteral(".png")));
    };
    QStringList tijdens = voor; // the last picture of the wait that differed, if any
    int passen = 0;
    {
        WerkplekProces ander(bestand, WerkplekProces::Slot::Exclusief);
        QVERIFY(ander.bezet());
        Verbinding &v = StandJet().DAODatabaseKalvor;
        v.setWachttijd(400);
        {
            Paskijker kijker([&](int) {
                if (!WachtBezig())
                    return;
                if (passen++ == 0)
                    afdruk(QStringLiteral("wacht"));
                if (const QStringList nu = beeld(); nu != voor)
                    tijdens = nu;
            });
            opbouwen();
        }
        v.setWachttijd(Verbinding::StandaardWachttijdMs);
        QVERIFY(ander.wachtTotLos());
    }
    afdruk(QStringLiteral("geweigerd"));
    QVERIFY(passen > 0);
    QCOMPARE(script.meldingen().size(), 1);
    QVERIFY2(script.meldingen().first().contains(QStringLiteral("andere werkplek")), qPrintable(script.meldingen().first()));
    QCOMPARE(tijdens, voor);
    QCOMPARE(beeld(), voor);

    // The user looks at the screen before asking again (the program waits for the
    // user again, and takes a click as a new command).
    QTest::qWait(50);
    script.wis();
    opbouwen();
    QCOMPARE(script.meldingen(), QStringList());
    QVERIFY2(beeld() != voor, qPrintable(beeld().join(u'\n')));
    QVERIFY(!beeld().contains(QStringLiteral("(verborgen raster)")));
}

// The same for a search dialog: on the field shown as `veld`, for `waarde`, then for `anders`.
inline void zoekenNagaan(const QString &bestand, MeldingScript &script, TFrmZoeken &d, const QString &veld,
                         const QString &waarde, const QString &anders, const QString &naam)
{
    d.ComboBoxVeld->setCurrentIndex(d.ComboBoxVeld->findText(veld));
    QCOMPARE(d.ComboBoxVeld->currentText(), veld);
    d.EditWaarde->setText(waarde);
    nagaan(
        bestand, script, d, [&d] { QTest::mouseClick(d.ButtonZoeken, Qt::LeftButton); },
        [&d, anders] { d.EditWaarde->setText(anders); }, [&d] { return beeldVan(d.DBGrid, {}); }, naam);
}

} // namespace OpbouwOnderSlot

/*
 * Tests the depreciation-group tab on a bookkeeping that vul fills with an administration, five
 * ledger accounts and group 300. The tests check what the editors show, that the group number is
 * editable only while adding, and that saving is refused while the three accounts are missing.
 * They also check that the export button opens the export dialog and that printing yields one page
 * whose text is fixed. Messages are caught by MeldingScript, modal dialogs by ModaalBestuurder,
 * and the print preview by replacing toonVoorbeeld.
 */
#include "support/ModaalBestuurder.h"
#include "common/HoofdSchermStatus.h"
#include "common/Meldingen.h"
#include "data/DataModules.h"
#include "data/StandJet.h"
#include "masterdata/ui/FrmUitvoerenExportVasteActiva.h"
#include "masterdata/ui/TbsVastAfschrijvingen.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/widgets/DBNavigator.h"
#include "TabBediening.h"
#include "support/TestBoekhouding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

void vul(TestBoekhouding &fx)
{
    fx.db().voerUit(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 7, Licentienaam = 'Bakkerij Jansen'"));
    // Accounts 300, 310, 320, 4300 and 8900; group 300 uses 310, 4300 and 8900 as its three
    // accounts.
    for (const auto &[nummer, naam] : {std::pair{300, "Inventaris"}, std::pair{310, "Afschrijving inventaris"},
                                       std::pair{320, "Auto"}, std::pair{4300, "Afschrijvingskosten"},
                                       std::pair{8900, "Boekwinst"}})
        fx.voegToe(QStringLiteral("Grootboekrekeningen"), {{"Nummer", nummer}, {"Naam", QString::fromUtf8(naam)}});
    fx.voegToe(QStringLiteral("AfschrijvingGroepen"),
               {{"Afschrijvingsgroep", 300}, {"Naam", QStringLiteral("Inventaris")}, {"GrootboekAfschrijving", 310},
                {"GrootboekKosten", 4300}, {"GrootboekBoekwaarde", 8900}, {"Methode", 1},
                {"PercentageBedrag", QVariant::fromValue(Currency::fromUnits(20))}});
    TabellenVernieuwen();
}

} // namespace

class TstTbsVastAfschrijvingen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void veldenGetoond();
    void nummerAlleenBijToevoegen();
    void postGeweigerdEnGeaccepteerd();
    void exportknop();
    void printen();
};

void TstTbsVastAfschrijvingen::veldenGetoond()
{
    TestBoekhouding fx;
    vul(fx);
    // The registration is cleared first, so the check after show proves this tab sets none.
    Hoofdscherm().TabelInBewerking = nullptr;
    TTbsVastAfschrijvingen tab;
    tab.show();
    QVERIFY(!Hoofdscherm().TabelInBewerking); // this tab does not hold the page
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("Afschrijvingsgroep"))->currentText(), QStringLiteral("300  Inventaris"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("GrootboekKosten"))->currentText(), QStringLiteral("4300  Afschrijvingskosten"));
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("Methode"))->currentText(), QStringLiteral("% van de aanschafwaarde"));
    QCOMPARE(tab.editor<QLineEdit>(QStringLiteral("PercentageBedrag"))->text(), QStringLiteral("20,00"));
    for (const char *veld : {"Afschrijvingsgroep", "GrootboekAfschrijving", "GrootboekKosten", "GrootboekBoekwaarde"})
        QCOMPARE(tab.editor(QString::fromLatin1(veld))->toolTip(), QStringLiteral("Druk op F3 om een lijst op te roepen"));
    // The method list has five entries; a later test picks the last one with End, and it is stored
    // as 5.
    QCOMPARE(tab.editor<QComboBox>(QStringLiteral("Methode"))->count(), 5);
}

void TstTbsVastAfschrijvingen::nummerAlleenBijToevoegen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastAfschrijvingen tab;
    tab.show();
    // Editors are looked up by the field name they are bound to.
    QWidget *nummer = tab.editor(QStringLiteral("Afschrijvingsgroep"));
    QVERIFY(!nummer->isEnabled());
    klik(tab, TDBNavigator::Toevoegen);
    QVERIFY(nummer->isEnabled());
    klik(tab, TDBNavigator::Annuleren);
    QVERIFY(!nummer->isEnabled());
    klik(tab, TDBNavigator::Wijzigen);
    QVERIFY(!nummer->isEnabled());
}

void TstTbsVastAfschrijvingen::postGeweigerdEnGeaccepteerd()
{
    TestBoekhouding fx;
    vul(fx);
    MeldingScript meldingen;
    TTbsVastAfschrijvingen tab;
    tab.show();
    // The steps below move focus between editors, so the window is made active and awaited first.
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    klik(tab, TDBNavigator::Toevoegen);
    auto *nummer = tab.editor<QComboBox>(QStringLiteral("Afschrijvingsgroep"));
    nummer->setFocus();
    QTest::keyClick(nummer, Qt::Key_End); // the last account: 8900
    QCOMPARE(nummer->currentText(), QStringLiteral("8900  Boekwinst"));
    klik(tab, TDBNavigator::Opslaan);
    // Saving is refused with a single message naming the group and the three account fields still
    // at 0, and the record stays in the add state.
    QCOMPARE(meldingen.meldingen(), QStringList{QStringLiteral("Afschrijvingsgroep 8900: Niet alle grootboekrekeningen aanwezig; "
                                                               "GrootboekAfschrijving = 0, GrootboekKosten = 0, "
                                                               "GrootboekBoekwaarde = 0; ")});
    QCOMPARE(StandJet().TableAAfsG.staat(), Dataset::Staat::Toevoegen);

    // Each of the three account fields is set with one Down key.
    for (const char *veld : {"GrootboekAfschrijving", "GrootboekKosten", "GrootboekBoekwaarde"}) {
        auto *c = tab.editor<QComboBox>(QString::fromLatin1(veld));
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Down); // 300
    }
    auto *methode = tab.editor<QComboBox>(QStringLiteral("Methode"));
    methode->setFocus();
    QTest::keyClick(methode, Qt::Key_End); // "Vast bedrag"
    auto *bedrag = tab.editor<QLineEdit>(QStringLiteral("PercentageBedrag"));
    bedrag->setFocus();
    bedrag->selectAll();
    // The stored integer is 15005000, ten thousand times the typed 1500.50.
    QTest::keyClicks(bedrag, QStringLiteral("1500.50"));
    klik(tab, TDBNavigator::Opslaan);
    // Once the save succeeds the table leaves editing, and the group number locks again.
    QVERIFY(!StandJet().TableAAfsG.isBewerkend());
    QVERIFY(!nummer->isEnabled());
    QCOMPARE(fx.waarde(QStringLiteral("SELECT Methode FROM AfschrijvingGroepen WHERE Afschrijvingsgroep = 8900")).toInt(), 5);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT PercentageBedrag FROM AfschrijvingGroepen WHERE Afschrijvingsgroep = 8900"))
                 .toLongLong(),
             15005000LL);
    QCOMPARE(fx.waarde(QStringLiteral("SELECT GrootboekKosten FROM AfschrijvingGroepen WHERE Afschrijvingsgroep = 8900")).toInt(),
             300);
}

void TstTbsVastAfschrijvingen::exportknop()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastAfschrijvingen tab;
    tab.show();
    QCOMPARE(tab.SpdButtonExport->toolTip(), QStringLiteral("Exporteren van vaste activa"));
    QString titel;
    // The handler checks that the modal is the export dialog, records its title and rejects it, so
    // the click returns.
    ModaalBestuurder bestuurder([&titel](QWidget *modaal) {
        QVERIFY(qobject_cast<TFrmUitvoerenExportVasteActiva *>(modaal));
        titel = modaal->windowTitle();
        qobject_cast<QDialog *>(modaal)->reject();
    });
    QTest::mouseClick(tab.SpdButtonExport, Qt::LeftButton);
    QVERIFY(bestuurder.gedaan);
    QCOMPARE(titel, QStringLiteral("Exporteren vaste activa"));
}

void TstTbsVastAfschrijvingen::printen()
{
    TestBoekhouding fx;
    vul(fx);
    TTbsVastAfschrijvingen tab;
    QList<PaginaModel> modellen;
    // Page models are collected instead of opening a preview, so the printed content can be
    // compared.
    tab.toonVoorbeeld = [&modellen](const PaginaModel &m, const RapportInstellingen &) { modellen << m; };
    tab.show();
    QCOMPARE(tab.SpdPrint->toolTip(), QStringLiteral("Printen van afschrijvingsgroepen"));
    QTest::mouseClick(tab.SpdPrint, Qt::LeftButton);
    QCOMPARE(modellen.size(), 1);
    QString dump = modellen.first().tekstDump();
    // The print date and time, dd-mm-yyyy hh:mm, are masked, so the expected dump does not depend
    // on when the test runs.
    dump.replace(QRegularExpression(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d")), QStringLiteral("<moment>"));
    // The dump holds the title, the administration line, the column headings, one row for group
    // 300 with cells joined by " | ", and the footer with the page number.
    QCOMPARE(dump, QStringLiteral("--- Pagina 1 ---\nAfschrijvingen\nAdministratie: | 7 | Bakkerij Jansen\n"
                                  "Nummer | Naam | Afschrijving | Kosten | Boekwaarde | Methode | Perc/Bedrag\n"
                                  "300 | Inventaris | 310 | 4300 | 8900 | 1 | 20,00\nDatum: | <moment> | Blad: | 1\n"));
}

QTEST_MAIN(TstTbsVastAfschrijvingen)
#include "tst_tbsvastafschrijvingen.moc"

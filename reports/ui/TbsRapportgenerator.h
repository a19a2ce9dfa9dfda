#pragma once
// The report generator: "Rapportgenerator" starts the explorer of the report database
// (TFrmPrintRapportgenerator), with the user's reports in folders. A report is a
// layout with its query; the query is built from the data dictionary or typed
// (TFrmGeneratorGegevens), the layout shaped in the layout editor, and the report
// previewed on the open bookkeeping, which its query can only read.

#include "common/ui/TabSheetForm.h"
#include "platform/report/PaginaModel.h"
#include "platform/report/Rapport.h"
#include "platform/report/RapportLayout.h"
#include "reports/DataRapport.h"
#include "reports/DataRapportData.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFrmLayoutEditor;

// "Gegevens rapport": the query of a report, built from the dictionary or typed.
class TFrmGeneratorGegevens : public QDialog {
    Q_OBJECT
public:
    TFrmGeneratorGegevens(const TDataRapportData &woordenboek, const QString &sql, const QString &boekhouding,
                          QWidget *parent = nullptr);

    QComboBox *ComboTabel = nullptr;
    QComboBox *ComboGekoppeld = nullptr;
    QListWidget *ListVelden = nullptr;
    QComboBox *ComboVoorwaardeVeld = nullptr;
    QComboBox *ComboOperatie = nullptr;
    QLineEdit *EditWaarde = nullptr;
    QComboBox *ComboVolgorde = nullptr;
    QPushButton *ButtonSqlMaken = nullptr;
    QPlainTextEdit *MemoSql = nullptr;
    QPushButton *ButtonOk = nullptr;

    QString sql() const;
    // The query of the dictionary choice into the text; false (after a message) when it cannot be made.
    bool SqlMaken();
    // Accepts when the text is one read-only query the bookkeeping can run.
    void ButtonOkClick();

private:
    void tabelGekozen();
    void veldenVullen();
    GeneratorVraag vraag() const;

    const TDataRapportData &m_woordenboek;
    QString m_boekhouding;
};

class TFrmPrintRapportgenerator : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrintRapportgenerator(QWidget *parent = nullptr);
    ~TFrmPrintRapportgenerator() override;

    TDataRapport DataRapport;
    TDataRapportData Woordenboek;
    QTreeWidget *TreeMappen = nullptr;
    QListWidget *ListItems = nullptr;

    // Finds and opens the report database (its path goes into the setting
    // "Rapportbestand") and reads the dictionary; false after telling why not.
    bool Openen();
    // Openen, then the explorer, then the report database is closed again.
    void Uitvoeren();

    // Dialogs the explorer opens; tests put their own in.
    std::function<int(QDialog &dialoog)> dialoogTonen;
    std::function<QString(const QString &vraag, const QString &standaard)> naamVragen;
    std::function<void(const PaginaModel &model, RapportInstellingen &instellingen)> toonVoorbeeld;

    // The explorer's commands on the chosen folder or report.
    qint64 gekozenMap() const;
    qint64 gekozenItem() const;
    void kiesMap(qint64 map);
    void kiesItem(qint64 item);
    void NieuweMap();
    void MapVerwijderen();
    void NieuwRapport();
    void Gegevens();
    void Ontwerpen();
    void Voorbeeld();
    void RapportHernoemen();
    void RapportVerwijderen();

private:
    void mappenVullen(qint64 kies);
    void itemsVullen(qint64 kies);
    RapportLayout layoutVan(qint64 item, bool &gelukt);
    void bewaar(qint64 item, const RapportLayout &layout);
    QString boekhouding() const;
};

// "Rapport maken": shown while a report of the generator is read and laid out on a
// thread of its own, with what it does, how far it is and "&Annuleren". It is modal,
// so nothing else that uses the bookkeeping starts meanwhile, and the window keeps
// painting.
class TFrmGeneratorBezig : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGeneratorBezig(QWidget *parent = nullptr);

    QLabel *LabelStatus = nullptr;
    QProgressBar *ProgressBarStatus = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    // Pressed by "Annuleren" (and by closing the window): the run stops at its next step.
    std::function<void()> afbreken;

protected:
    void reject() override;
};

// Reads and lays out a report of the generator (GeneratorUitvoeren) off the window's
// thread. After half a second without result TFrmGeneratorBezig shows; its "Annuleren"
// stops the read (EAbort, silent). Errors of the run are thrown here, on the window's
// thread.
PaginaModel GeneratorMetVoortgang(QWidget *ouder, const RapportLayout &layout, const QString &naam, const QString &boekhouding);

class TTbsRapportgenerator : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsRapportgenerator(QWidget *parent = nullptr);

    QPushButton *ButtonStart = nullptr;
    // Runs the generator form; tests put their own in.
    std::function<void(TFrmPrintRapportgenerator &form)> generatorUitvoeren;

    void ButtonStartClick();
};

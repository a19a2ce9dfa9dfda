#pragma once
// The import tab ("Systeembeheer: Import"): the kind of import, the target period
// and booking date, the import and processed folders, the CSV file, and the start
// button that runs the import (exchange/ImportBestanden.h).

#include "common/ui/TabSheetForm.h"
#include "exchange/ImportBestanden.h"

#include <functional>

class DatumEdit;
class KnopEdit;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class StatusVerwerking;

class TTbsSysteemImport : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsSysteemImport(QWidget *parent = nullptr);

    QGroupBox *RadioGroupSoort = nullptr;
    QButtonGroup *SoortKnoppen = nullptr;
    KnopEdit *RzButtonEditPeriode = nullptr;
    DatumEdit *JvDateEditBoekingsdatum = nullptr;
    KnopEdit *RzButtonEditDirectoryImport = nullptr;
    KnopEdit *RzButtonEditDirectoryVerwerkt = nullptr;
    KnopEdit *RzButtonEditBestandsnaam = nullptr;
    StatusVerwerking *GroupBoxStatus = nullptr;
    QPushButton *ButtonStart = nullptr;

    // The folder and file dialogs (start folder in, choice out, empty when closed);
    // tests put their own in their place.
    std::function<QString(QWidget *, const QString &start)> KiesMap;
    std::function<QString(QWidget *, const QString &start)> KiesBestand;

    ImportSoort soort() const;
    void RzButtonEditPeriodeButtonClick();
    void RzButtonEditDirectoryImportButtonClick(KnopEdit *edit);
    void RzButtonEditBestandsnaamButtonClick();
    void ButtonStartClick();
    SysteemImport::Uitkomst uitkomst() const { return m_uitkomst; }
    void FormClose() override;

private:
    void periodeDatumZetten(int periode);

    SysteemImport::Uitkomst m_uitkomst = SysteemImport::Uitkomst::Gestopt;
};

#pragma once
// "Document toevoegen aan boekhouding": choose a file and its date; OK copies the
// file into the documents folder as a new document (TDataDocumenten::
// DocumentToevoegen), and with "Document verplaatsen:" ticked removes the source
// once the copy is complete. The file dialog opens by itself when the dialog
// first shows, in the scan folder; the folder of the last chosen file becomes the
// scan folder when the dialog closes. DataDocumenten().LaatsteDocumentnummer then
// holds the new number (0 when nothing was added).

#include "common/ui/FrmActie.h"

class DatumEdit;
class KnopEdit;
class QCheckBox;

class TFrmActieDocumentToevoegen : public TFrmActie {
    Q_OBJECT
public:
    explicit TFrmActieDocumentToevoegen(QWidget *parent = nullptr);

    KnopEdit *EditDocument = nullptr;
    DatumEdit *EditDatum = nullptr;
    QCheckBox *CheckBoxVerplaatsen = nullptr;
    QString StartDirectory; // where the file dialog opens

    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void KiesBestand();
    void ButtonOKClick();

    bool m_getoond = false;
};

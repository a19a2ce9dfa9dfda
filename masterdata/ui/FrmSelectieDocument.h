#pragma once
// "Selecteren document": the list of every document (DataDocumenten().
// QueryDocumentenZoeken, opened by the caller) to link one to a row. Typing a
// number in "Geef het nummer:" goes to that document when it exists; on OK the
// query stands on the chosen document.

#include "common/ui/FrmSelectie.h"

class TFrmSelectieDocument : public TFrmSelectie {
    Q_OBJECT
public:
    explicit TFrmSelectieDocument(QWidget *parent = nullptr);

    // The number of the document the list stands on; 0 when it is empty.
    qint64 GekozenDocument() const;

protected:
    void EditZoekenChange(const QString &tekst) override;
};

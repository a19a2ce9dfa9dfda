#pragma once
// "Zoeken in journaalmutaties": searches journal lines on any field, in the batch
// open in journal entry, in all batches of its day book or in all day books.

#include "common/ui/FrmZoeken.h"

class QComboBox;

class TFrmZoekenJournaal : public TFrmZoeken {
    Q_OBJECT
public:
    explicit TFrmZoekenJournaal(QWidget *parent = nullptr);
    ~TFrmZoekenJournaal() override;

    QComboBox *ComboBoxJournaal = nullptr;

protected:
    void ButtonZoekenClick() override;
};

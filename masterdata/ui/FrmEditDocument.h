#pragma once
// "Document": the row of one document in QueryDocumenten, to point it at another
// file. The button of "Document:" chooses the file; its name and folder go into
// the row (the file itself is neither copied nor moved), and OK posts.
//
//   DataDocumenten().QueryDocumentenOpenen(nummer, nummer);
//   TFrmEditDocument dlg;
//   dlg.ModusInstellen(&DataDocumenten().QueryDocumenten, TFrmEdit::Wijzigen);
//   dlg.exec();
//   DataDocumenten().QueryDocumenten.close();

#include "common/ui/FrmEdit.h"

class VeldDelegate;

class DatumEdit;
class KnopEdit;
class QDataWidgetMapper;
class QLineEdit;
class TQelNumDBEdit;

class TFrmEditDocument : public TFrmEdit {
    Q_OBJECT
public:
    explicit TFrmEditDocument(QWidget *parent = nullptr);

    void ModusInstellen(Tabel *dataset, quint8 modus) override;

    TQelNumDBEdit *EditDocumentnummer = nullptr;
    KnopEdit *EditDocument = nullptr;
    QLineEdit *EditBestandsnaam = nullptr;
    QLineEdit *EditDirectory = nullptr;
    DatumEdit *EditDatum = nullptr;

private:
    void VeldenModusInstellen();
    void KiesBestand();
    void ToonDocumentpad();
    bool bewerkbaar() const { return Modus == Toevoegen || Modus == Wijzigen; }

    QDataWidgetMapper *m_mapper = nullptr;
    VeldDelegate *m_velden = nullptr;
};

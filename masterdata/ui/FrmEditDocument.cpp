/*
 * Edits one document record through a QDataWidgetMapper bound to the Tabel given in
 * ModusInstellen, with VeldDelegate judging each field. The read-only path field shows Directory
 * and Bestandsnaam joined and is refreshed on every data or row change. Its button picks a new
 * file and rewrites both fields. ModusInstellen must be called before use; calling it again first
 * drops the previous table's connections.
 */
#include "masterdata/ui/FrmEditDocument.h"

#include "common/ui/ZetInvoerStatus.h"
#include "masterdata/ui/DocumentKiezer.h"
#include "platform/db/ModelRollen.h"
#include "platform/db/Tabel.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/KnopEdit.h"
#include "platform/widgets/QelNumDBEdit.h"
#include "platform/widgets/UitzonderingMelden.h"
#include "platform/widgets/VeldDelegate.h"

#include <QDataWidgetMapper>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TFrmEditDocument::TFrmEditDocument(QWidget *parent) : TFrmEdit(parent)
{
    setWindowTitle(QStringLiteral("Document"));
    auto *velden = new QFormLayout;
    EditDocumentnummer = new TQelNumDBEdit(this);
    EditDocumentnummer->setAlleenGeheel(true);
    EditDocument = new KnopEdit(this);
    EditDocument->setMinimumWidth(360);
    // The full path is only shown; the file is changed through the button.
    ZetInvoerStatus(EditDocument, false);
    EditBestandsnaam = new QLineEdit(this);
    EditDirectory = new QLineEdit(this);
    EditDatum = new DatumEdit(this);
    EditDatum->setAccessibleName(QStringLiteral("Datum"));
    velden->addRow(QStringLiteral("Documentnummer:"), EditDocumentnummer);
    velden->addRow(QStringLiteral("Document:"), EditDocument);
    velden->addRow(QStringLiteral("Bestandsnaam:"), EditBestandsnaam);
    velden->addRow(QStringLiteral("Directory:"), EditDirectory);
    velden->addRow(QStringLiteral("Datum:"), EditDatum);
    InhoudLayout->addLayout(velden);

    m_mapper = new QDataWidgetMapper(this);
    // AutoSubmit writes a field back when it loses focus; the velddataOphalen handler takes what
    // is still being typed.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    m_velden = new VeldDelegate(m_mapper);
    m_mapper->setItemDelegate(m_velden);
    connect(EditDocument, &KnopEdit::knopGeklikt, this, [this] { UitvoerenMetAfhandeling(this, [this] { KiesBestand(); }); });
}

void TFrmEditDocument::ModusInstellen(Tabel *dataset, quint8 modus)
{
    // Without this, a second call would also run the handlers of the first table.
    if (BewerkDataSet)
        disconnect(BewerkDataSet, nullptr, this, nullptr);
    TFrmEdit::ModusInstellen(dataset, modus);
    m_mapper->clearMapping();
    m_mapper->setModel(dataset);
    if (dataset) {
        const auto koppel = [this, dataset](QWidget *w, const char *veld) {
            const int kolom = dataset->veldIndex(QLatin1String(veld));
            m_mapper->addMapping(w, kolom);
            if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                const int lengte = dataset->kolom(kolom).lengte;
                // A field length of 0 or less sets no limit on the edit.
                if (lengte > 0)
                    edit->setMaxLength(lengte);
            }
        };
        koppel(EditDocumentnummer, "Documentnummer");
        koppel(EditBestandsnaam, "Bestandsnaam");
        koppel(EditDirectory, "Directory");
        koppel(EditDatum, "Datum");
        m_mapper->setCurrentIndex(dataset->rij());
        // Whatever stores the record - OK, Escape, the window's close button - takes what
        // the fields hold, each judged by its field's check, or is told why not.
        connect(dataset, &Tabel::velddataOphalen, this, [this, dataset] {
            // In a read-only mode nothing is taken. When a field fails its check, the table is
            // told through invoerGeweigerd.
            if (bewerkbaar() && !m_velden->vastleggen(*m_mapper))
                dataset->invoerGeweigerd();
        });
        connect(dataset, &QAbstractItemModel::dataChanged, this, &TFrmEditDocument::ToonDocumentpad);
        connect(dataset, &Dataset::huidigeRijGewijzigd, this, &TFrmEditDocument::ToonDocumentpad);
    }
    ToonDocumentpad();
    VeldenModusInstellen();
}

void TFrmEditDocument::VeldenModusInstellen()
{
    // In Verwijderen mode the button is hidden and its action disabled, so no file can be chosen
    // for a record that is about to be deleted.
    EditDocument->setKnopZichtbaar(Modus != Verwijderen);
    EditDocument->knopActie()->setEnabled(Modus != Verwijderen);
    for (QWidget *w : std::initializer_list<QWidget *>{EditDocumentnummer, EditBestandsnaam, EditDirectory, EditDatum})
        ZetInvoerStatus(w, bewerkbaar());
}

void TFrmEditDocument::ToonDocumentpad()
{
    // No table or no current row clears the path; otherwise Directory /scan and Bestandsnaam a.pdf
    // read /scan/a.pdf.
    if (!BewerkDataSet || BewerkDataSet->rij() < 0) {
        EditDocument->clear();
        return;
    }
    EditDocument->setText(BewerkDataSet->tekst(QStringLiteral("Directory")) + u'/'
                          + BewerkDataSet->tekst(QStringLiteral("Bestandsnaam")));
}

void TFrmEditDocument::KiesBestand()
{
    if (!BewerkDataSet || Modus == Verwijderen)
        return;
    const QString bestand = KiesDocument(this, BewerkDataSet->tekst(QStringLiteral("Directory")));
    const QFileInfo info(bestand);
    // A cancel, or a path that is not an existing file, changes nothing.
    if (bestand.isEmpty() || !info.isFile())
        return;
    // Typed values go into the row first, so choosing the file keeps them.
    if (bewerkbaar() && !BewerkDataSet->getyptOphalen())
        return;
    if (!BewerkDataSet->isBewerkend())
        BewerkDataSet->edit();
    // The name and the absolute folder go in separately; the dataChanged handler then refreshes
    // the shown path.
    BewerkDataSet->zet(QStringLiteral("Bestandsnaam"), info.fileName());
    BewerkDataSet->zet(QStringLiteral("Directory"), info.absolutePath());
}

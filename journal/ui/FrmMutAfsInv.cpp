/*
 * Builds the form for a new depreciation item, with the fields public so the caller can preset and
 * read them. The caller fills the cost-centre chooser through KostenplaatsInstellen and reads the
 * choice back with Kostenplaats. OK only closes the dialog when the date check passes and then the
 * number check; Annuleren rejects.
 */
#include "journal/ui/FrmMutAfsInv.h"

#include "data/DataModules.h"
#include "data/StandJet.h"
#include "platform/widgets/DatumEdit.h"
#include "platform/widgets/QelNumDBEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TFrmMutAfsInv::TFrmMutAfsInv(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mutatie afschrijvingsmodule"));
    auto *hoofd = new QVBoxLayout(this);
    auto *velden = new QFormLayout;
    EditOmschrijving = new QLineEdit(this);
    // Text longer than 40 characters cannot be typed.
    EditOmschrijving->setMaxLength(40);
    JvDateEditAanschafdatum = new DatumEdit(this);
    JvDateEditAanschafdatum->setAccessibleName(QStringLiteral("Aanschafdatum"));
    RzNumericEditAanschafwaarde = new TQelNumDBEdit(this);
    RzNumericEditRestwaarde = new TQelNumDBEdit(this);
    JvDBComboBoxMethode = new QComboBox(this);
    JvDBComboBoxMethode->addItems({QStringLiteral("<Leeg>"), QStringLiteral("% van de aanschafwaarde"),
                                   QStringLiteral("% van de boekwaarde"),
                                   QStringLiteral("% van aanschafw. (AW) - restw. (RW) - verv.reserve(VV)"),
                                   QStringLiteral("Vast bedrag")});
    RzNumericEditPercBedrag = new TQelNumDBEdit(this);
    LabelKostenplaats = new QLabel(QStringLiteral("Kostenplaats:"), this);
    JvDBLookupComboKostenplaats = new QComboBox(this);
    velden->addRow(QStringLiteral("Omschrijving:"), EditOmschrijving);
    velden->addRow(QStringLiteral("Aanschafdatum:"), JvDateEditAanschafdatum);
    velden->addRow(QStringLiteral("Aanschafwaarde:"), RzNumericEditAanschafwaarde);
    velden->addRow(QStringLiteral("Restwaarde:"), RzNumericEditRestwaarde);
    velden->addRow(QStringLiteral("Methode:"), JvDBComboBoxMethode);
    velden->addRow(QStringLiteral("Percentage/bedrag:"), RzNumericEditPercBedrag);
    velden->addRow(LabelKostenplaats, JvDBLookupComboKostenplaats);
    hoofd->addLayout(velden);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    knoppen->addWidget(ButtonOk);
    knoppen->addWidget(ButtonAnnuleren);
    hoofd->addLayout(knoppen);
    // Each judges its own text and names itself when it is told.
    RzNumericEditAanschafwaarde->setAccessibleName(QStringLiteral("Aanschafwaarde"));
    RzNumericEditRestwaarde->setAccessibleName(QStringLiteral("Restwaarde"));
    RzNumericEditPercBedrag->setAccessibleName(QStringLiteral("Percentage/bedrag"));
    for (TQelNumDBEdit *getal : {RzNumericEditAanschafwaarde, RzNumericEditRestwaarde, RzNumericEditPercBedrag})
        getal->setLosstaand(true);
    // A wrong date or number is told and kept to correct: the item is never made with
    // today's date or 0 in its place.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        // The && stops at the first failing check, so a wrong date is reported alone and the
        // numbers are only checked once the dates pass.
        if (DatumsControleren(this) && GetallenControleren(this))
            accept();
    });
    connect(ButtonAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmMutAfsInv::KostenplaatsInstellen(qint64 kostenplaats)
{
    // Clearing first keeps repeated calls from piling up entries. The empty first item carries 0,
    // so "none" is always one of the choices.
    JvDBLookupComboKostenplaats->clear();
    JvDBLookupComboKostenplaats->addItem(QString(), QVariant::fromValue<qlonglong>(0));
    const bool tonen = kostenplaats != 0;
    LabelKostenplaats->setVisible(tonen);
    JvDBLookupComboKostenplaats->setVisible(tonen);
    // Without a cost centre on the line, the chooser stays hidden and holds only the empty item,
    // so Kostenplaats() answers 0.
    if (!tonen)
        return;
    QSqlQuery q = StandJet().DAODatabaseKalvor.voerUit(QStringLiteral("SELECT Nummer, Naam FROM Kostenplaatsen ORDER BY Nummer"));
    while (q.next())
        JvDBLookupComboKostenplaats->addItem(QStringLiteral("%1 %2").arg(q.value(0).toLongLong()).arg(q.value(1).toString()),
                                             QVariant::fromValue<qlonglong>(q.value(0).toLongLong()));
    const int i = JvDBLookupComboKostenplaats->findData(QVariant::fromValue<qlonglong>(kostenplaats));
    // A number that is not among the cost centres gives -1 and falls back to the empty item. With
    // 250 unknown, for example, Kostenplaats() answers 0.
    JvDBLookupComboKostenplaats->setCurrentIndex(std::max(i, 0));
}

qint64 TFrmMutAfsInv::Kostenplaats() const
{
    // Before any KostenplaatsInstellen call the combo is empty, so currentData() is invalid and
    // the result is 0.
    return JvDBLookupComboKostenplaats->currentData().toLongLong();
}

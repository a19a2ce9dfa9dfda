#include "common/ui/FrmZoeken.h"

#include "platform/db/Query.h"
#include "platform/widgets/DBRaster.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmZoeken::TFrmZoeken(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zoeken op willekeurig veld"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    ComboBoxVeld = new QComboBox(this);
    ComboBoxVeldNaam = new QComboBox(this);
    ComboBoxVeldNaam->hide();
    EditWaarde = new QLineEdit(this);
    form->addRow(QStringLiteral("Veld:"), ComboBoxVeld);
    form->addRow(QStringLiteral("Waarde:"), EditWaarde);
    hoofd->addLayout(form);
    ButtonZoeken = new QPushButton(QStringLiteral("&Zoeken"), this);
    ButtonZoeken->setDefault(true);
    hoofd->addWidget(ButtonZoeken, 0, Qt::AlignRight);
    InhoudLayout = new QVBoxLayout;
    hoofd->addLayout(InhoudLayout);
    DBGrid = new DBRaster(this);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->hide();
    hoofd->addWidget(DBGrid, 1);
    connect(ComboBoxVeld, &QComboBox::currentIndexChanged, ComboBoxVeldNaam, &QComboBox::setCurrentIndex);
    connect(ButtonZoeken, &QPushButton::clicked, this, [this] { ButtonZoekenClick(); });
}

TFrmZoeken::~TFrmZoeken() = default;

void TFrmZoeken::voegVeldToe(const QString &getoond, const QString &kolom)
{
    ComboBoxVeldNaam->addItem(kolom);
    ComboBoxVeld->addItem(getoond);
}

QString TFrmZoeken::gekozenKolom() const
{
    return ComboBoxVeldNaam->itemText(ComboBoxVeld->currentIndex());
}

void TFrmZoeken::done(int resultaat)
{
    if (ZoekQuery)
        ZoekQuery->close();
    QDialog::done(resultaat);
}

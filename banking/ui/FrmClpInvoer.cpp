/*
 * Asks for the selection ranges of invoices: relation numbers from and to, invoice numbers from
 * and to, and the last invoice date. incasso decides whether the number fields take debtors or
 * creditors. The start button accepts only after DatumsControleren passes, and Selectie then reads
 * the fields into a ClpSelectie.
 */
#include "banking/ui/FrmClpInvoer.h"

#include "common/StandFnk.h"
#include "common/ui/FrmActie.h"
#include "masterdata/ui/RelatieNummerEdit.h"
#include "platform/widgets/DatumEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmClpInvoer::TFrmClpInvoer(bool incasso, const QDate &vandaag, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmClpInvoer"));
    setWindowTitle(QStringLiteral("Invoeren nieuwe records"));
    auto *hoofd = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const RelatieNummerEdit::Soort soort = incasso ? RelatieNummerEdit::Soort::Debiteur : RelatieNummerEdit::Soort::Crediteur;
    // Puts a from field, the text "t/m" and a to field on one form row.
    const auto bereik = [this, form](const QString &titel, QWidget *van, QWidget *tot) {
        auto *rij = new QHBoxLayout;
        rij->addWidget(van);
        rij->addWidget(new QLabel(QStringLiteral("t/m"), this));
        rij->addWidget(tot);
        rij->addStretch();
        form->addRow(titel, rij);
    };
    EditRelatieVan = new RelatieNummerEdit(soort, QStringLiteral("0"), this);
    EditRelatieTot = new RelatieNummerEdit(soort, QStringLiteral("999999"), this);
    bereik(incasso ? QStringLiteral("Debiteur:") : QStringLiteral("Crediteur:"), EditRelatieVan, EditRelatieTot);
    const auto factuurEdit = [this](const QString &tekst) {
        auto *e = new QLineEdit(tekst, this);
        e->setMaxLength(8);
        // Allows up to eight digits, which is enough for the to-default 99999999; empty text is
        // also accepted.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), e));
        e->setMaximumWidth(110);
        return e;
    };
    EditFactuurVan = factuurEdit(QStringLiteral("0"));
    EditFactuurTot = factuurEdit(QStringLiteral("99999999"));
    bereik(QStringLiteral("Factuur:"), EditFactuurVan, EditFactuurTot);
    DateEditFacturenTm = new DatumEdit(this);
    DateEditFacturenTm->setDatum(vandaag);
    DateEditFacturenTm->setMaximumWidth(110);
    DateEditFacturenTm->setAccessibleName(QStringLiteral("Facturen t/m"));
    form->addRow(QStringLiteral("Facturen t/m:"), DateEditFacturenTm);
    hoofd->addLayout(form);
    hoofd->addStretch();
    MaakStartKnoppen(this, hoofd, QStringLiteral("&Start verwerking"), ButtonStart, ButtonAnnuleren);
    connect(ButtonStart, &QPushButton::clicked, this, [this] {
        // When the date check fails the dialog stays open for the user to correct it.
        if (DatumsControleren(this))
            accept();
    });
}

// Meant to be read after the dialog is accepted; each number goes through VeiligStrToInt and the
// date is taken as the field holds it.
ClpSelectie TFrmClpInvoer::Selectie() const
{
    ClpSelectie s;
    s.RelatieVan = VeiligStrToInt(EditRelatieVan->text());
    s.RelatieTot = VeiligStrToInt(EditRelatieTot->text());
    s.FactuurVan = VeiligStrToInt(EditFactuurVan->text());
    s.FactuurTot = VeiligStrToInt(EditFactuurTot->text());
    s.FacturenTm = DateEditFacturenTm->datum();
    return s;
}

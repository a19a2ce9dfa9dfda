/*
 * Builds the debtor and creditor range group that several tabs share, and reads it back. The
 * constructor nests a titled group box in a margin-free outer layout. It puts two tick boxes, both
 * ticked and with captions ending in werkwoord, above a form holding one "van t/m tm" row of
 * number edits per kind. It leaves the empty layout extra below for the tab's own fields. keuze()
 * turns the ticks and the four texts into a RelatieKeuze.
 */
#include "vat_assets_closing/ui/RelatieBereikGroep.h"

#include "masterdata/ui/RelatieNummerEdit.h"
#include "vat_assets_closing/ui/TabbladOpmaak.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Each number edit gets its field name as object name and a maximum width of 120 pixels; the Soort
// decides whether it edits debtor or creditor numbers.
RelatieNummerEdit *nummerEdit(RelatieNummerEdit::Soort soort, const char *naam, const QString &tekst, QWidget *ouder)
{
    auto *e = new RelatieNummerEdit(soort, tekst, ouder);
    e->setObjectName(QLatin1String(naam));
    e->setMaximumWidth(120);
    return e;
}

} // namespace

RelatieBereikGroep::RelatieBereikGroep(QWidget *parent, const QString &titel, const QString &werkwoord) : QWidget(parent)
{
    auto *buiten = new QVBoxLayout(this);
    buiten->setContentsMargins(0, 0, 0, 0);
    GroupBoxGegevens = new QGroupBox(titel, this);
    buiten->addWidget(GroupBoxGegevens);
    auto *l = new QVBoxLayout(GroupBoxGegevens);
    CheckBoxDebiteuren = new QCheckBox(QStringLiteral("Debiteuren ") + werkwoord, GroupBoxGegevens);
    CheckBoxDebiteuren->setObjectName(QStringLiteral("CheckBoxDebiteuren"));
    CheckBoxDebiteuren->setChecked(true);
    CheckBoxCrediteuren = new QCheckBox(QStringLiteral("Crediteuren ") + werkwoord, GroupBoxGegevens);
    CheckBoxCrediteuren->setObjectName(QStringLiteral("CheckBoxCrediteuren"));
    CheckBoxCrediteuren->setChecked(true);
    l->addWidget(CheckBoxDebiteuren);
    l->addWidget(CheckBoxCrediteuren);
    using S = RelatieNummerEdit::Soort;
    // Both kinds start at 0 t/m 999999.
    RzButtonEditDebVan = nummerEdit(S::Debiteur, "RzButtonEditDebVan", QStringLiteral("0"), GroupBoxGegevens);
    RzButtonEditDebTm = nummerEdit(S::Debiteur, "RzButtonEditDebTm", QStringLiteral("999999"), GroupBoxGegevens);
    RzButtonEditCreVan = nummerEdit(S::Crediteur, "RzButtonEditCreVan", QStringLiteral("0"), GroupBoxGegevens);
    RzButtonEditCreTm = nummerEdit(S::Crediteur, "RzButtonEditCreTm", QStringLiteral("999999"), GroupBoxGegevens);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Debiteur:"), VanTmRij(RzButtonEditDebVan, RzButtonEditDebTm, GroupBoxGegevens));
    form->addRow(QStringLiteral("Crediteur:"), VanTmRij(RzButtonEditCreVan, RzButtonEditCreTm, GroupBoxGegevens));
    l->addLayout(form);
    // Stays empty here; a tab such as the clean-up tab adds its own rows to it after construction.
    extra = new QVBoxLayout;
    l->addLayout(extra);
}

// Each van/tm pair goes through RelatieBereikUitTekst, and the parsed numbers are written back
// into the four edits. After a start the fields show the range the run used, whatever was typed,
// so calling this has the side effect of changing the edits' text.
RelatieKeuze RelatieBereikGroep::keuze()
{
    RelatieKeuze k;
    k.debiteuren = CheckBoxDebiteuren->isChecked();
    k.crediteuren = CheckBoxCrediteuren->isChecked();
    k.debiteurBereik = RelatieBereikUitTekst(RzButtonEditDebVan->text(), RzButtonEditDebTm->text());
    k.crediteurBereik = RelatieBereikUitTekst(RzButtonEditCreVan->text(), RzButtonEditCreTm->text());
    RzButtonEditDebVan->setText(QString::number(k.debiteurBereik.van));
    RzButtonEditDebTm->setText(QString::number(k.debiteurBereik.tm));
    RzButtonEditCreVan->setText(QString::number(k.crediteurBereik.van));
    RzButtonEditCreTm->setText(QString::number(k.crediteurBereik.tm));
    return k;
}

/*
 * Maintenance dialog base: a search row, a content area and a record navigator. done is
 * overridden, so every way the dialog ends first stores the navigator's record. A refusal returns
 * without closing. Escape while a record is being edited cancels through the navigator instead of
 * closing. The search buttons follow the search text.
 */
#include "common/ui/FrmOnderhoud.h"

#include "platform/db/Tabel.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/Toetsen.h"
#include "platform/widgets/UitzonderingMelden.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFrmOnderhoud::TFrmOnderhoud(QWidget *parent) : QDialog(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *zoek = new QHBoxLayout;
    EditZoeken = new QLineEdit(this);
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    SpdBZoeken = new QToolButton(this);
    SpdBZoeken->setText(QStringLiteral("Zoeken"));
    SpdBZoeken->setToolTip(QStringLiteral("Zoek record op grond van zoektekst"));
    SpdBLeeg = new QToolButton(this);
    SpdBLeeg->setText(QStringLiteral("Leeg"));
    SpdBLeeg->setToolTip(QStringLiteral("Zoektekst leeg maken"));
    // The search starts empty, so both buttons start disabled; EditZoekenChange enables them once
    // there is text.
    SpdBZoeken->setEnabled(false);
    SpdBLeeg->setEnabled(false);
    zoek->addWidget(EditZoeken, 1);
    zoek->addWidget(SpdBZoeken);
    zoek->addWidget(SpdBLeeg);
    hoofd->addLayout(zoek);
    InhoudLayout = new QVBoxLayout;
    hoofd->addLayout(InhoudLayout, 1);
    Navigator = new TDBNavigator(this);
    hoofd->addWidget(Navigator);
    connect(EditZoeken, &QLineEdit::textChanged, this, [this] { EditZoekenChange(); });
    connect(SpdBZoeken, &QToolButton::clicked, this, [this] { SpdBZoekenClick(); });
    connect(SpdBLeeg, &QToolButton::clicked, this, [this] { SpdBLeegClick(); });
}

void TFrmOnderhoud::done(int resultaat)
{
    // accept, reject and the close button all end in done, so storing here covers each way out.
    // Returning early keeps the dialog open with the typed values.
    if (Tabel *t = Navigator->tabel(); t && t->isOpen()) {
        bool opgeslagen = false;
        UitvoerenMetAfhandeling(this, [&] { opgeslagen = t->opslaanAlsGewijzigd(); });
        if (!opgeslagen)
            return;
    }
    QDialog::done(resultaat);
}

void TFrmOnderhoud::keyPressEvent(QKeyEvent *event)
{
    if (IsEscape(event)) {
        // Escape during an edit is consumed after the navigator cancels it. Otherwise QDialog
        // handles it, which leads to reject and done, and done finds nothing typed to store.
        if (Tabel *t = Navigator->tabel(); t && t->isOpen() && t->isBewerkend()) {
            Navigator->annuleren();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TFrmOnderhoud::EditZoekenChange()
{
    const bool tekst = !EditZoeken->text().isEmpty();
    SpdBZoeken->setEnabled(tekst);
    SpdBLeeg->setEnabled(tekst);
}

void TFrmOnderhoud::SpdBLeegClick()
{
    // clear emits textChanged, so EditZoekenChange disables both buttons again.
    EditZoeken->clear();
}

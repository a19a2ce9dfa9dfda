/*
 * Sets up the dialog that moves bookkeepings: two folder edits, each with a button that opens a
 * folder picker, prefilled from the settings and the default target. OK checks both folders and,
 * when they pass, runs the move once, disables itself and relabels the cancel button to Sluiten.
 */
#include "exchange/ui/FrmUitvoerenBoekhoudingenVerplaatsen.h"

#include "exchange/BoekhoudingenVerplaatsen.h"
#include "platform/settings/Instellingen.h"
#include "platform/widgets/KnopEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Drops one trailing slash or backslash but keeps a one-character path such as "/" whole:
// "C:/data/" becomes "C:/data".
QString zonderSlash(QString map)
{
    if (map.size() > 1 && (map.endsWith(u'/') || map.endsWith(u'\\')))
        map.chop(1);
    return map;
}
} // namespace

TFrmUitvoerenBoekhoudingenVerplaatsen::TFrmUitvoerenBoekhoudingenVerplaatsen(QWidget *parent) : TFrmUitvoeren(parent)
{
    setWindowTitle(QStringLiteral("Boekhoudingen verplaatsen"));
    auto *form = new QFormLayout;
    RzButtonEditDirectoryVan = new KnopEdit(GroupBoxParameters);
    RzButtonEditDirectoryNaar = new KnopEdit(GroupBoxParameters);
    form->addRow(QStringLiteral("Van directory:"), RzButtonEditDirectoryVan);
    form->addRow(QStringLiteral("Naar directory:"), RzButtonEditDirectoryNaar);
    ParametersLayout->addLayout(form);
    setMinimumWidth(560);

    // Defaults: the last bookkeeping folder and BoekhoudingenVerplaatsenDoel(), when
    // both exist and differ; otherwise that folder twice, which OK refuses.
    const QString van = zonderSlash(Instellingen().DirectoryLezen());
    const QString naar = BoekhoudingenVerplaatsenDoel();
    const bool bruikbaar = !van.isEmpty() && !naar.isEmpty() && QFileInfo(van).isDir() && QFileInfo(naar).isDir()
        && QFileInfo(van).canonicalFilePath() != QFileInfo(naar).canonicalFilePath();
    RzButtonEditDirectoryVan->setText(bruikbaar ? van : naar);
    RzButtonEditDirectoryNaar->setText(naar);
    for (KnopEdit *e : {RzButtonEditDirectoryVan, RzButtonEditDirectoryNaar})
        connect(e, &KnopEdit::knopGeklikt, this, [this, e] {
            // The picker starts at the edit's current text; cancelling returns an empty string,
            // which leaves the edit unchanged.
            const QString map = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecteer een bestaande map"), e->text());
            if (!map.isEmpty())
                e->setText(map);
        });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFrmUitvoerenBoekhoudingenVerplaatsen::ButtonOKClick()
{
    const QString van = zonderSlash(RzButtonEditDirectoryVan->text());
    const QString naar = zonderSlash(RzButtonEditDirectoryNaar->text());
    // Returns without a message on an empty field, a missing folder, or two paths that resolve to
    // the same folder; canonicalFilePath compares them after resolving links and relative parts.
    if (van.isEmpty() || naar.isEmpty() || QFileInfo(van).canonicalFilePath() == QFileInfo(naar).canonicalFilePath()
        || !QFileInfo(van).isDir() || !QFileInfo(naar).isDir())
        return;
    // OK is disabled before the move, so one showing runs the move at most once.
    ButtonOK->setEnabled(false);
    BoekhoudingenVerplaatsen(van, naar, this);
    // After the run only closing is left, hence the new caption.
    ButtonAnnuleren->setText(QStringLiteral("Sluiten"));
}

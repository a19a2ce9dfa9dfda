/*
 * Holds one process-wide chooser, the file dialog by default, which KiesDocument calls;
 * InstalleerDocumentKiezer swaps it and hands back the one before.
 */
#include "masterdata/ui/DocumentKiezer.h"

#include <QFileDialog>

namespace {

QString bestandsdialoog(QWidget *ouder, const QString &startmap)
{
    return QFileDialog::getOpenFileName(ouder, QStringLiteral("Selecteer een document"), startmap,
                                        QStringLiteral("Alle bestanden (*)"));
}

DocumentKiezer &kiezer()
{
    static DocumentKiezer k = bestandsdialoog;
    return k;
}

} // namespace

DocumentKiezer InstalleerDocumentKiezer(DocumentKiezer nieuw)
{
    DocumentKiezer vorige = std::move(kiezer());
    // An empty function would throw on the next KiesDocument, so it is replaced by the dialog.
    kiezer() = nieuw ? std::move(nieuw) : DocumentKiezer(bestandsdialoog);
    return vorige;
}

QString KiesDocument(QWidget *ouder, const QString &startmap)
{
    return kiezer()(ouder, startmap);
}

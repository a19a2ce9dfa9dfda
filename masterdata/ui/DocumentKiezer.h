#pragma once
// The file dialog of the document dialogs: "Selecteer een document", every file,
// starting in a given folder. Tests install a chooser that answers a path (or
// nothing, as a cancelled dialog does) without showing a window.

#include <QString>
#include <functional>

class QWidget;

using DocumentKiezer = std::function<QString(QWidget *ouder, const QString &startmap)>;

// Installs a chooser and returns the previous one; an empty one restores the file dialog.
DocumentKiezer InstalleerDocumentKiezer(DocumentKiezer kiezer);
// The chosen file's full path; empty when the user cancelled.
QString KiesDocument(QWidget *ouder, const QString &startmap);

#pragma once
// Dialogs that the main window's menu opens but that other parts of the program
// bring (archive, restore, moving bookkeepings): each registers under its class
// name how it is shown. A menu item whose dialog is not registered yet says so.
//
//   RegistreerDialoog("TFrmArchiefIn", [](QWidget *ouder) { TFrmArchiefIn d(ouder); d.exec(); });

#include <QString>
#include <functional>

class QWidget;

using DialoogTonen = std::function<void(QWidget *ouder)>;

void RegistreerDialoog(const QString &klasse, DialoogTonen tonen);
bool DialoogBekend(const QString &klasse);
// Shows the registered dialog modally; without one: "Deze functie is in ontwikkeling".
void ToonDialoog(const QString &klasse, QWidget *ouder);

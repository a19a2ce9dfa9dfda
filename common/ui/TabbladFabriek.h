#pragma once
// The tab-sheet classes the main window can create, by their class name
// ("TTbsVastGrootboek"). Each subsystem registers its sheets in one function of
// its own ui folder; RegistreerAlleTabbladen() (app/TabbladFabriek.h) calls them
// all once at start-up. A page whose class is not registered shows the reserved
// placeholder.

#include <QString>
#include <functional>

class QWidget;
class TTabSheetForm;

using TabbladMaker = std::function<TTabSheetForm *(QWidget *ouder)>;

void RegistreerTabblad(const QString &klasse, TabbladMaker maker);
bool TabbladBekend(const QString &klasse);
// A new sheet of the class, or nullptr when the class is not registered.
TTabSheetForm *MaakTabblad(const QString &klasse, QWidget *ouder);

// Registers class K under its own name: Registreer<TTbsVastGrootboek>("TTbsVastGrootboek").
template <typename K> void Registreer(const QString &klasse)
{
    RegistreerTabblad(klasse, [](QWidget *ouder) -> TTabSheetForm * { return new K(ouder); });
}

// A sheet of the class for a user with the rights of Hoofdscherm(): the rights are
// checked first, so a blocked sheet is never created (TTbsGeblokkeerd instead); a
// class not registered yet gives TTbsGereserveerd. geblokkeerd tells which it was.
TTabSheetForm *MaakToegestaanTabblad(const QString &klasse, int recht, QWidget *ouder, bool *geblokkeerd = nullptr);

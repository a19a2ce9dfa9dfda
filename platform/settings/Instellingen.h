#pragma once
// The program's settings and folders.
//
// Settings are kept per user in an INI file through QSettings, organisation
// "Quellbeek Automatisering B.V.", application "Norvek": the last bookkeeping
// folder ("Directory"), the last user that logged in ("Gebruiker") and the path
// of the report database ("Rapportbestand", written only). Reading never fails:
// a missing value gives the fallback; a failed write is ignored, as it always was.
//
// The program's own files (the empty bookkeeping "Bestanden/Administratie leeg.mdb",
// help, report layouts) lie in its install folder, the folder of the executable.
// The files it writes (users database, bank-statement database, report database,
// "internet.txt") lie in the data folder: $NORVEK_HOME when set, else
// ~/.local/share/Norvek. The current directory is never used.

#include <QSettings>
#include <QString>

class Instellingen {
public:
    Instellingen();

    // The bookkeeping folder last used; empty when none was stored.
    QString DirectoryLezen() const;
    void DirectorySchrijven(const QString &directory);

    // The user who last logged in; "Kalvor" (the built-in administrator) when
    // none or an empty name was stored.
    QString GebruikerLezen() const;
    void GebruikerSchrijven(const QString &gebruiker);

    void RapportbestandSchrijven(const QString &rapportbestand);

    // The report layout editor's own settings (its window, its panels), kept where the
    // original kept them in "RBuilder.ini": under "Rapportontwerper/<sleutel>".
    QByteArray OntwerperLezen(const QString &sleutel) const;
    void OntwerperSchrijven(const QString &sleutel, const QByteArray &waarde);

    // The INI file the settings are kept in.
    QString bestandsnaam() const { return m_settings.fileName(); }

    // The data folder with a trailing '/', created when missing. Throws
    // EInOutError when it does not exist and cannot be created.
    static QString DataDirectory();
    // The folder of the executable with a trailing '/' (needs the application object).
    static QString ProgrammaDirectory();
    // The templates' folder: ProgrammaDirectory() + "Bestanden/".
    static QString SjabloonDirectory();

    // Makes sure the writable file `naam` exists in the data folder: when it is
    // missing it is copied from the template `sjabloon` in `sjabloonDirectory`
    // (SjabloonDirectory() when empty), through a temporary name in the data folder
    // renamed into place only when complete. An existing file is never touched.
    // Returns the file's full path; throws EInOutError when the template is missing
    // or the copy fails, leaving no partial file behind.
    static QString ZorgVoorDatabestand(const QString &naam, const QString &sjabloon,
                                       const QString &sjabloonDirectory = QString());

private:
    QSettings m_settings;
};

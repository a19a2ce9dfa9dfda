/*
 * Keeps the user's settings in an INI file in the user scope through QSettings, and works out the
 * folders the program uses. Each writer syncs at once, so the value is on disk before the method
 * returns. DataDirectory finds or creates the per-user data folder. ZorgVoorDatabestand fills it
 * on first use by copying a template, never over an existing file. The folder paths returned end
 * in a slash, so file names can be appended directly.
 */
#include "platform/settings/Instellingen.h"

#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString Organisatie = QStringLiteral("Quellbeek Automatisering B.V.");
const QString Applicatie = QStringLiteral("Norvek");

// Appends '/' unless the path already ends in one: "/opt/x" gives "/opt/x/".
QString metSlash(QString map)
{
    if (!map.endsWith(u'/'))
        map.append(u'/');
    return map;
}

} // namespace

// The organisation and application names determine where QSettings places the INI file.
Instellingen::Instellingen() : m_settings(QSettings::IniFormat, QSettings::UserScope, Organisatie, Applicatie)
{
}

QString Instellingen::DirectoryLezen() const
{
    return m_settings.value(QStringLiteral("Directory")).toString();
}

void Instellingen::DirectorySchrijven(const QString &directory)
{
    m_settings.setValue(QStringLiteral("Directory"), directory);
    m_settings.sync();
}

QString Instellingen::GebruikerLezen() const
{
    const QString gebruiker = m_settings.value(QStringLiteral("Gebruiker")).toString();
    // An absent or empty value gives a fixed default user name.
    return gebruiker.isEmpty() ? QStringLiteral("Kalvor") : gebruiker;
}

void Instellingen::GebruikerSchrijven(const QString &gebruiker)
{
    m_settings.setValue(QStringLiteral("Gebruiker"), gebruiker);
    m_settings.sync();
}

void Instellingen::RapportbestandSchrijven(const QString &rapportbestand)
{
    m_settings.setValue(QStringLiteral("Rapportbestand"), rapportbestand);
    m_settings.sync();
}

QByteArray Instellingen::OntwerperLezen(const QString &sleutel) const
{
    // Designer values live in their own group, under "Rapportontwerper/<sleutel>", as raw bytes.
    // An absent key gives an empty array.
    return m_settings.value(QStringLiteral("Rapportontwerper/") + sleutel).toByteArray();
}

void Instellingen::OntwerperSchrijven(const QString &sleutel, const QByteArray &waarde)
{
    m_settings.setValue(QStringLiteral("Rapportontwerper/") + sleutel, waarde);
    m_settings.sync();
}

QString Instellingen::DataDirectory()
{
    // An environment variable overrides the location. Otherwise a subfolder of the platform's
    // generic data location is used.
    QString map = qEnvironmentVariable("NORVEK_HOME");
    if (map.isEmpty()) {
        const QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (basis.isEmpty())
            throw EInOutError(QStringLiteral("De gegevensmap van de gebruiker is niet te bepalen"));
        map = basis + QStringLiteral("/Norvek");
    }
    // Made absolute and cleaned, so a relative override resolves against the current working
    // directory and "a/../b" becomes ".../b".
    map = QDir::cleanPath(QDir(map).absolutePath());
    // mkpath also succeeds for a folder that already exists, so each call confirms the folder is
    // there.
    if (!QDir().mkpath(map))
        throw EInOutError(QStringLiteral("De map %1 kan niet aangemaakt worden").arg(QDir::toNativeSeparators(map)));
    return metSlash(map);
}

QString Instellingen::ProgrammaDirectory()
{
    return metSlash(QCoreApplication::applicationDirPath());
}

QString Instellingen::SjabloonDirectory()
{
    return ProgrammaDirectory() + QStringLiteral("Bestanden/");
}

QString Instellingen::ZorgVoorDatabestand(const QString &naam, const QString &sjabloon, const QString &sjabloonDirectory)
{
    const QString doel = DataDirectory() + naam;
    // An existing data file is returned as it is and is never replaced by the template.
    if (QFileInfo::exists(doel))
        return doel;

    // A given template folder replaces the default Bestanden folder beside the program.
    const QString bronMap = sjabloonDirectory.isEmpty() ? SjabloonDirectory() : metSlash(sjabloonDirectory);
    const QString bron = bronMap + sjabloon;
    if (const QFileInfo info(bron); !info.isFile() || !info.isReadable())
        throw EInOutError(QStringLiteral("Sjabloon %1 niet aanwezig").arg(QDir::toNativeSeparators(bron)));

    const auto mislukt = [&doel](const QString &reden) {
        return EInOutError(QStringLiteral("Bestand %1 kan niet aangemaakt worden: %2")
                               .arg(QDir::toNativeSeparators(doel), reden));
    };

    // Never over an existing file: when another start made it in the meantime,
    // that one is kept.
    QString fout;
    if (!KopieerBestandNieuw(bron, doel, &fout)) {
        // A failed copy with the target now present is treated as success.
        if (QFileInfo::exists(doel))
            return doel;
        throw mislukt(fout);
    }
    // Owner read and write are added, so the copy can be written even when the template's
    // permissions did not allow it.
    QFile::setPermissions(doel, QFile::permissions(doel) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return doel;
}

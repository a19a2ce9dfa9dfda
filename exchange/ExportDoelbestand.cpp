#include "exchange/ExportDoelbestand.h"

#include "common/HoofdSchermStatus.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QDir>
#include <QFileInfo>


namespace {
constexpr qsizetype BufferGrootte = 1 << 20;

QString inhoudPad(const QString &pad)
{
    const QFileInfo info(pad);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? info.absoluteFilePath() : echt;
}
} // namespace

void ControleerExportDoel(const QString &doel)
{
    const QFileInfo info(doel);
    if (!info.absoluteDir().exists())
        throw EInOutError(QStringLiteral("De map %1 bestaat niet").arg(QDir::toNativeSeparators(info.absolutePath())));
    const QString open = Hoofdscherm().HuidigeBoekhouding;
    if (!open.isEmpty() && inhoudPad(open) == inhoudPad(doel))
        throw EInOutError(QStringLiteral("Het bestand %1 is de geopende boekhouding").arg(QDir::toNativeSeparators(doel)));
    if (info.isDir())
        throw EInOutError(QStringLiteral("%1 is een map").arg(QDir::toNativeSeparators(doel)));
}

ExportDoelbestand::ExportDoelbestand(const QString &doel) : m_doel(doel), m_bestand(doel)
{
    ControleerExportDoel(doel);
    if (!m_bestand.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Bestand %1 kan niet worden aangemaakt: %2")
                              .arg(QDir::toNativeSeparators(doel), m_bestand.errorString()));
    m_buffer.reserve(BufferGrootte + 4096);
}

// Dropped without voltooi, the temporary goes with m_bestand.
ExportDoelbestand::~ExportDoelbestand() = default;

void ExportDoelbestand::leeg()
{
    if (m_buffer.isEmpty())
        return;
    if (m_bestand.write(m_buffer) != m_buffer.size())
        throw EInOutError(QStringLiteral("Schrijven naar %1 is mislukt: %2")
                              .arg(QDir::toNativeSeparators(m_doel), m_bestand.errorString()));
    m_buffer.resize(0); // keeps the block for the next lines; clear() would free it
}

void ExportDoelbestand::regel(const QString &tekst)
{
    m_buffer += TekstNaarWindows1252(tekst);
    m_buffer += "\r\n";
    if (m_buffer.size() >= BufferGrootte)
        leeg();
}

void ExportDoelbestand::schrijf(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= BufferGrootte)
        leeg();
}

void ExportDoelbestand::overschrijf(qint64 positie, const QByteArray &bytes)
{
    leeg();
    const qint64 einde = m_bestand.pos();
    if (!m_bestand.seek(positie) || m_bestand.write(bytes) != bytes.size() || !m_bestand.seek(einde))
        throw EInOutError(QStringLiteral("Schrijven naar %1 is mislukt: %2")
                              .arg(QDir::toNativeSeparators(m_doel), m_bestand.errorString()));
}

void ExportDoelbestand::voltooi()
{
    leeg();
    // On disk before it gets its name, so a crash never leaves a short file under it.
    if (!m_bestand.commit())
        throw EInOutError(QStringLiteral("Schrijven naar %1 is mislukt: %2")
                              .arg(QDir::toNativeSeparators(m_doel), m_bestand.errorString()));
}

#include "platform/db/BestandVervangen.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

std::filesystem::path pad(const QString &bestand)
{
    return std::filesystem::path(QFile::encodeName(bestand).toStdString());
}

void meld(QString *fout, const QString &reden)
{
    if (fout)
        *fout = reden;
}

// Copies bron to a new temporary file beside doel, flushed to disk; its name, or
// nothing (the reason in fout) when the copy failed.
std::optional<QString> kopieNaast(const QString &bron, const QString &doel, QString *fout)
{
    QFile in(bron);
    if (!in.open(QIODevice::ReadOnly)) {
        meld(fout, in.errorString());
        return std::nullopt;
    }
    const QString naam = TijdelijkeNaamNaast(doel);
    QFile uit(naam);
    if (!uit.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        meld(fout, uit.errorString());
        return std::nullopt;
    }
    const auto mislukt = [&](const QString &reden) {
        meld(fout, reden);
        uit.close();
        QFile::remove(naam);
        return std::nullopt;
    };
    while (!in.atEnd()) {
        const QByteArray blok = in.read(1 << 20);
        if (blok.isEmpty() && in.error() != QFileDevice::NoError)
            return mislukt(in.errorString());
        if (uit.write(blok) != blok.size())
            return mislukt(uit.errorString());
    }
    if (!uit.flush() || ::fsync(uit.handle()) != 0)
        return mislukt(uit.errorString());
    uit.setPermissions(in.permissions());
    uit.setFileTime(QFileInfo(bron).lastModified(), QFileDevice::FileModificationTime);
    uit.close();
    return naam;
}

} // namespace

QString TijdelijkeNaamNaast(const QString &bestand)
{
    for (;;) {
        const QString naam = bestand + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (!QFileInfo::exists(naam) && !QFileInfo(naam).isSymLink())
            return naam;
    }
}

QString ZonderTijdelijkeNaam(const QString &bestand)
{
    static const QRegularExpression tijdelijk(QStringLiteral("^(.+)\\.[0-9a-f]{8}\\.tmp$"));
    const QRegularExpressionMatch m = tijdelijk.match(bestand);
    return m.hasMatch() ? m.captured(1) : bestand;
}

bool VervangBestand(const QString &nieuw, const QString &doel, QString *fout)
{
    // POSIX rename replaces the target atomically; QFile::rename would refuse it.
    std::error_code ec;
    std::filesystem::rename(pad(nieuw), pad(doel), ec);
    if (ec)
        meld(fout, QString::fromStdString(ec.message()));
    return !ec;
}

bool KopieerBestandOver(const QString &bron, const QString &doel, QString *fout)
{
    const std::optional<QString> kopie = kopieNaast(bron, doel, fout);
    if (!kopie)
        return false;
    if (!VervangBestand(*kopie, doel, fout)) {
        QFile::remove(*kopie);
        return false;
    }
    return true;
}

bool KopieerBestandNieuw(const QString &bron, const QString &doel, QString *fout)
{
    const QFileInfo doelInfo(doel);
    if (doelInfo.exists() || doelInfo.isSymLink()) {
        meld(fout, QStringLiteral("bestand bestaat al"));
        return false;
    }
    const std::optional<QString> kopie = kopieNaast(bron, doel, fout);
    if (!kopie)
        return false;
    // QFile::rename never replaces an existing file, also not one that appeared meanwhile.
    QFile nieuw(*kopie);
    if (!nieuw.rename(doel)) {
        meld(fout, nieuw.errorString());
        QFile::remove(*kopie);
        return false;
    }
    return true;
}

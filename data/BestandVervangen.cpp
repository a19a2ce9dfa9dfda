/*
 * Replaces a file by first writing the new content under a random name beside it and then renaming
 * it over the target, so the target holds either the old or the new file, never a partial one.
 */
#include "data/BestandVervangen.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path pad(const QString &bestand)
{
    return std::filesystem::path(QFile::encodeName(bestand).toStdString());
}

} // namespace

QString TijdelijkeNaamNaast(const QString &bestand)
{
    for (;;) {
        // Eight hex digits from a random 32-bit number, drawn again until no file has that name.
        const QString naam = bestand + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (!QFileInfo::exists(naam))
            return naam;
    }
}

bool VervangBestand(const QString &nieuw, const QString &doel, QString *fout)
{
    // POSIX rename replaces the target atomically; QFile::rename would refuse it.
    std::error_code ec;
    std::filesystem::rename(pad(nieuw), pad(doel), ec);
    if (ec && fout)
        *fout = QString::fromStdString(ec.message());
    return !ec;
}

bool KopieerBestandOver(const QString &bron, const QString &doel, QString *fout)
{
    const QString tijdelijk = TijdelijkeNaamNaast(doel);
    QFile invoer(bron);
    if (!invoer.copy(tijdelijk)) {
        if (fout)
            *fout = invoer.errorString();
        // A copy that fails can leave part of the temporary file behind.
        QFile::remove(tijdelijk);
        return false;
    }
    if (!VervangBestand(tijdelijk, doel, fout)) {
        QFile::remove(tijdelijk);
        return false;
    }
    return true;
}

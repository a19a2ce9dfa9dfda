#include "platform/zip/ZipArchief.h"

#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

QString pad(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

QString foutTekst(int code)
{
    switch (code) {
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("het archief bestaat uit meerdere delen (gesplitst of over diskettes verdeeld); dat wordt niet "
                              "ondersteund");
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_EOF:
        return QStringLiteral("het archief is beschadigd of geen ZIP-bestand");
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("het wachtwoord is onjuist");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("de versleuteling van het archief wordt niet ondersteund");
    case ZIP_ER_NOENT:
        return QStringLiteral("het archief bestaat niet");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("het archief kan niet worden geschreven (schijf vol of geen schrijfrechten?)");
    default: {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString t = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return t;
    }
    }
}

[[noreturn]] void gooi(const QString &archief, const QString &oorzaak)
{
    throw EInOutError(QStringLiteral("Archief %1: %2").arg(pad(archief), oorzaak));
}

struct ZipSluiter {
    void operator()(zip_t *z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipSluiter>;

ZipPtr openLezen(const QString &archief)
{
    int fout = 0;
    zip_t *z = zip_open(QFile::encodeName(archief).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &fout);
    if (!z)
        gooi(archief, foutTekst(fout));
    return ZipPtr(z);
}

// Renames without replacing: false when the target exists.
bool hernoemNieuw(const QString &van, const QString &naar, QString *fout)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(van).constData(), AT_FDCWD, QFile::encodeName(naar).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    if (fout)
        *fout = QString::fromLocal8Bit(strerror(errno));
    return false;
}

void voortgang(zip_t *, double deel, void *ud)
{
    auto *melding = static_cast<const ZipMeldingen *>(ud);
    if (melding && *melding)
        (*melding)(QStringLiteral("Archiveren: %1%").arg(int(deel * 100)));
}

} // namespace

bool ZipNaamVeilig(const QString &naam)
{
    if (naam.isEmpty() || naam.startsWith(u'/') || naam.startsWith(u'\\'))
        return false;
    if (naam.size() >= 2 && naam.at(1) == u':')
        return false;
    const QStringList delen = QString(naam).replace(u'\\', u'/').split(u'/');
    for (const QString &d : delen)
        if (d == u"..")
            return false;
    return true;
}

void ZipMaken(const QString &archief, const QList<ZipInvoer> &bestanden, const QString &wachtwoord,
              const ZipMeldingen &melding)
{
    if (QFileInfo::exists(archief))
        gooi(archief, QStringLiteral("het bestand bestaat al"));
    if (!QFileInfo(archief).absoluteDir().exists())
        gooi(archief, QStringLiteral("de map bestaat niet"));
    const QString tijdelijk = TijdelijkeNaamNaast(archief);
    int fout = 0;
    zip_t *z = zip_open(QFile::encodeName(tijdelijk).constData(), ZIP_CREATE | ZIP_EXCL, &fout);
    if (!z)
        gooi(archief, foutTekst(fout));
    ZipPtr houder(z);
    const QByteArray ww = wachtwoord.toUtf8();
    for (const ZipInvoer &in : bestanden) {
        if (melding)
            melding(QStringLiteral("Toevoegen: %1").arg(in.naam));
        zip_source_t *bron = zip_source_file(z, QFile::encodeName(in.bron).constData(), 0, -1);
        if (!bron)
            gooi(archief, QStringLiteral("%1 kan niet worden gelezen: %2").arg(pad(in.bron), QString::fromUtf8(zip_strerror(z))));
        const zip_int64_t i = zip_file_add(z, in.naam.toUtf8().constData(), bron, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(bron);
            gooi(archief, QString::fromUtf8(zip_strerror(z)));
        }
        if (zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, ZipNiveau) != 0
            || (!ww.isEmpty() && zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, ww.constData()) != 0))
            gooi(archief, QString::fromUtf8(zip_strerror(z)));
        // Permissions as a Unix archiver records them, so unzip restores them.
        struct stat st {};
        if (::stat(QFile::encodeName(in.bron).constData(), &st) == 0)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(st.st_mode) << 16);
    }
    zip_register_progress_callback_with_state(z, 0.05, voortgang, nullptr, const_cast<ZipMeldingen *>(&melding));
    if (zip_close(z) != 0) {
        const QString oorzaak = foutTekst(zip_error_code_zip(zip_get_error(z)));
        QFile::remove(tijdelijk);
        gooi(archief, oorzaak);
    }
    houder.release();
    {
        // On disk before it gets its name.
        const int fd = ::open(QFile::encodeName(tijdelijk).constData(), O_RDONLY);
        const bool ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok) {
            QFile::remove(tijdelijk);
            gooi(archief, foutTekst(ZIP_ER_WRITE));
        }
    }
    QString reden;
    if (!hernoemNieuw(tijdelijk, archief, &reden)) {
        QFile::remove(tijdelijk);
        gooi(archief, reden);
    }
}

QList<ZipItem> ZipInhoud(const QString &archief)
{
    ZipPtr z = openLezen(archief);
    QList<ZipItem> uit;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0)
            gooi(archief, foutTekst(zip_error_code_zip(zip_get_error(z.get()))));
        ZipItem item;
        item.naam = QString::fromUtf8(st.name);
        item.grootte = qint64(st.size);
        item.versleuteld = st.encryption_method != ZIP_EM_NONE;
        item.map = item.naam.endsWith(u'/');
        zip_uint8_t os = 0;
        zip_uint32_t attr = 0;
        if (zip_file_get_external_attributes(z.get(), zip_uint64_t(i), 0, &os, &attr) == 0 && os == ZIP_OPSYS_UNIX)
            item.link = ((attr >> 16) & S_IFMT) == S_IFLNK;
        uit << item;
    }
    return uit;
}

ZipUitkomst ZipUitpakken(const QString &archief, const QString &doelmap, const QString &wachtwoord,
                         const ZipMeldingen &melding)
{
    if (!QFileInfo(doelmap).isDir())
        gooi(archief, QStringLiteral("de map %1 bestaat niet").arg(pad(doelmap)));
    const QList<ZipItem> items = ZipInhoud(archief);
    for (const ZipItem &item : items) {
        if (!ZipNaamVeilig(item.naam))
            gooi(archief, QStringLiteral("de naam \"%1\" wijst buiten de doelmap; er is niets teruggeplaatst").arg(item.naam));
        if (item.link)
            gooi(archief, QStringLiteral("\"%1\" is een koppeling; er is niets teruggeplaatst").arg(item.naam));
    }
    ZipPtr z = openLezen(archief);
    const QByteArray ww = wachtwoord.toUtf8();
    const QDir doel(doelmap);
    ZipUitkomst uitkomst;
    QStringList geschreven;
    QString tijdelijk;
    try {
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < items.size(); ++i) {
            const ZipItem &item = items[i];
            const QString naam = QString(item.naam).replace(u'\\', u'/');
            const QString pad = doel.absoluteFilePath(naam);
            if (item.map) {
                QDir().mkpath(pad);
                continue;
            }
            if (QFileInfo::exists(pad) || QFileInfo(pad).isSymLink()) {
                uitkomst.overgeslagen << item.naam;
                continue;
            }
            if (melding)
                melding(QStringLiteral("Terugplaatsen: %1").arg(item.naam));
            QDir().mkpath(QFileInfo(pad).absolutePath());
            zip_file_t *f = item.versleuteld ? zip_fopen_index_encrypted(z.get(), zip_uint64_t(i), 0, ww.constData())
                                             : zip_fopen_index(z.get(), zip_uint64_t(i), 0);
            if (!f)
                gooi(archief, foutTekst(zip_error_code_zip(zip_get_error(z.get()))));
            std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> fh(f, zip_fclose);
            tijdelijk = TijdelijkeNaamNaast(pad);
            QFile uit(tijdelijk);
            if (!uit.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                gooi(archief, QStringLiteral("%1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(pad), uit.errorString()));
            for (;;) {
                const zip_int64_t n = zip_fread(f, buffer.data(), zip_uint64_t(buffer.size()));
                if (n < 0)
                    gooi(archief, item.naam + QStringLiteral(": ") + foutTekst(zip_error_code_zip(zip_file_get_error(f))));
                if (n == 0)
                    break;
                if (uit.write(buffer.constData(), n) != n)
                    gooi(archief, QStringLiteral("%1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(pad), uit.errorString()));
            }
            if (!uit.flush() || ::fsync(uit.handle()) != 0)
                gooi(archief, QStringLiteral("%1 kan niet worden geschreven").arg(QDir::toNativeSeparators(pad)));
            uit.close();
            QString reden;
            if (!hernoemNieuw(tijdelijk, pad, &reden)) {
                QFile::remove(tijdelijk);
                tijdelijk.clear();
                uitkomst.overgeslagen << item.naam; // appeared meanwhile: left alone
                continue;
            }
            tijdelijk.clear();
            geschreven << pad;
            ++uitkomst.uitgepakt;
        }
    } catch (...) {
        if (!tijdelijk.isEmpty())
            QFile::remove(tijdelijk);
        for (const QString &p : geschreven)
            QFile::remove(p);
        throw;
    }
    return uitkomst;
}

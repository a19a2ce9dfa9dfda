#include "platform/db/BestandVervangen.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systeemfout(int fout)
{
    return QString::fromLocal8Bit(std::strerror(fout));
}

void meld(QString *fout, const QString &reden)
{
    if (fout)
        *fout = reden;
}

// The mark no other program writes: a leading ".norvek-" and 16 hex digits of
// chance, then "-", the target's name and ".tmp" (so a journal beside a temporary
// never looks like a temporary of its own). Where that would not fit the disk's
// longest name with a journal beside it, "_" and as much of the target's name as
// fits take the place of "-" and the name.
constexpr QLatin1StringView Merk(".norvek-");
constexpr int Toevalscijfers = 16;
constexpr QLatin1StringView Staart(".tmp");

const char *const Bijbestanden[] = {"-journal", "-wal", "-shm"};
constexpr int LangsteBijnaam = 8; // "-journal"

const QRegularExpression &tijdelijkPatroon()
{
    static const QRegularExpression patroon(QStringLiteral("^%1[0-9a-f]{%2}(?:-(.+)|_(.*))\\.tmp(-journal|-wal|-shm)?$")
                                                .arg(QRegularExpression::escape(Merk), QString::number(Toevalscijfers)));
    return patroon;
}

// The longest name (in bytes) the file system of `map` takes.
qsizetype langsteNaam(const QString &map)
{
    const long n = ::pathconf(QFile::encodeName(map).constData(), _PC_NAME_MAX);
    return n > 0 ? qsizetype(n) : 255;
}

// The longest start of `naam`, in whole characters, that takes at most `bytes` bytes
// on disk.
QString beginVan(const QString &naam, qsizetype bytes)
{
    qsizetype lengte = naam.size();
    while (lengte > 0 && QFile::encodeName(naam.left(lengte)).size() > bytes) {
        --lengte;
        if (lengte > 0 && naam.at(lengte - 1).isHighSurrogate())
            --lengte;
    }
    return naam.left(lengte);
}

// The targets of the shortened temporaries this process named: the temporary's name
// to its target's name, so a message names the target all the same.
QHash<QString, QString> &ingekorteNamen()
{
    static QHash<QString, QString> namen;
    return namen;
}

QMutex &ingekorteNamenSlot()
{
    static QMutex slot;
    return slot;
}

bool schrijfAlles(int fd, const char *data, qint64 lengte)
{
    while (lengte > 0) {
        const ssize_t n = ::write(fd, data, size_t(lengte));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        lengte -= n;
    }
    return true;
}

bool vergrendel(int fd)
{
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

// A new file under `naam`, already locked when the name appears: made unnamed in
// the folder and linked in, so no other run can see it unlocked and take it for
// left over. Where the file system cannot (no O_TMPFILE), it is made under its name
// and locked at once. -1 with errno set when it fails; EEXIST when the name is taken.
int maakVergrendeld(const QByteArray &map, const QByteArray &naam, unsigned modus)
{
    int fd = -1;
#ifdef O_TMPFILE
    fd = ::open(map.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode_t(modus));
    if (fd >= 0) {
        vergrendel(fd);
        char proc[64];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
        if (::linkat(AT_FDCWD, proc, AT_FDCWD, naam.constData(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        const int fout = errno;
        ::close(fd);
        if (fout != ENOENT && fout != EPERM && fout != EXDEV) {
            errno = fout;
            return -1;
        }
        // No /proc to link through: the plain way below.
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
        return -1;
    }
#endif
    fd = ::open(naam.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode_t(modus));
    if (fd >= 0)
        vergrendel(fd);
    return fd;
}

void verwijderMetBijbestanden(const QByteArray &naam)
{
    ::unlink(naam.constData());
    for (const char *achter : Bijbestanden)
        ::unlink((naam + achter).constData());
}

} // namespace

bool IsTijdelijkeNaam(const QString &bestandsnaam)
{
    return tijdelijkPatroon().match(bestandsnaam).hasMatch();
}

void TijdelijkeBestandenOpruimen(const QString &map)
{
    const QDir dir(map);
    const QStringList namen =
        dir.entryList({QString(Merk) + u'*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &n : namen) {
        if (!IsTijdelijkeNaam(n))
            continue;
        const QByteArray pad = QFile::encodeName(dir.filePath(n));
        if (!n.endsWith(QLatin1String(".tmp"))) {
            // A journal whose temporary is gone belongs to no one.
            const QByteArray basis = pad.left(pad.lastIndexOf(".tmp") + 4);
            struct stat st {};
            if (::lstat(basis.constData(), &st) != 0 && errno == ENOENT)
                ::unlink(pad.constData());
            continue;
        }
        // Read-write where it can be: a lock emulated on a network file system needs it.
        int fd = ::open(pad.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0 && errno == EACCES)
            fd = ::open(pad.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat open {}, opNaam {};
        // Held: its run is still writing it.
        if (::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && vergrendel(fd) && ::lstat(pad.constData(), &opNaam) == 0
            && opNaam.st_dev == open.st_dev && opNaam.st_ino == open.st_ino)
            verwijderMetBijbestanden(pad);
        ::close(fd);
    }
}

unsigned HuidigeUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray regel = status.readLine();
            if (regel.startsWith("Umask:")) {
                bool ok = false;
                const unsigned masker = regel.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return masker;
            }
        }
    }
    // Without /proc the mask can only be read by setting it.
    const mode_t masker = ::umask(022);
    ::umask(masker);
    return unsigned(masker);
}

QString TijdelijkeNaamNaast(const QString &bestand)
{
    const QFileInfo doel(bestand);
    const QString map = doel.absolutePath();
    // Room for the mark and for the journal SQLite may write beside a temporary database.
    const qsizetype ruimte = langsteNaam(map) - LangsteBijnaam;
    for (;;) {
        const QString toeval = Merk
            + QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(Toevalscijfers, u'0');
        QString naam = toeval + u'-' + doel.fileName() + Staart;
        if (QFile::encodeName(naam).size() > ruimte) {
            const qsizetype vast = QFile::encodeName(toeval + u'_' + Staart).size();
            naam = toeval + u'_' + beginVan(doel.fileName(), ruimte - vast) + Staart;
            const QMutexLocker slot(&ingekorteNamenSlot());
            ingekorteNamen().insert(naam, doel.fileName());
        }
        const QString pad = map + u'/' + naam;
        if (!QFileInfo::exists(pad) && !QFileInfo(pad).isSymLink())
            return pad;
    }
}

QString ZonderTijdelijkeNaam(const QString &bestand)
{
    const qsizetype scheiding = bestand.lastIndexOf(u'/') + 1;
    const QString naam = bestand.mid(scheiding);
    const QRegularExpressionMatch m = tijdelijkPatroon().match(naam);
    if (!m.hasMatch() || m.capturedLength(3) > 0)
        return bestand;
    if (m.capturedStart(1) >= 0)
        return bestand.left(scheiding) + m.captured(1);
    const QMutexLocker slot(&ingekorteNamenSlot());
    const auto doel = ingekorteNamen().constFind(naam);
    return doel == ingekorteNamen().constEnd() ? bestand : bestand.left(scheiding) + *doel;
}

unsigned ModusVan(const QString &bestand, unsigned anders)
{
    struct stat st {};
    if (::stat(QFile::encodeName(bestand).constData(), &st) != 0)
        return anders;
    return unsigned(st.st_mode & 07777);
}

TijdelijkBestand::TijdelijkBestand(const QString &doel, unsigned modus) : m_doel(doel)
{
    const QFileInfo info(doel);
    const QString map = info.absolutePath();
    TijdelijkeBestandenOpruimen(map);
    const QByteArray mapNaam = QFile::encodeName(map);
    for (int poging = 0; poging < 100; ++poging) {
        const QString naam = TijdelijkeNaamNaast(doel);
        const int fd = maakVergrendeld(mapNaam, QFile::encodeName(naam), modus);
        if (fd >= 0) {
            m_fd = fd;
            m_naam = naam;
            return;
        }
        if (errno != EEXIST) {
            m_foutcode = errno;
            m_fout = systeemfout(errno);
            return;
        }
    }
    m_foutcode = EEXIST;
    m_fout = systeemfout(EEXIST);
}

TijdelijkBestand::~TijdelijkBestand()
{
    verwijder();
}

void TijdelijkBestand::loslaten()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TijdelijkBestand::verwijder()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so no other run takes it for left over meanwhile.
    verwijderMetBijbestanden(QFile::encodeName(m_naam));
    loslaten();
}

bool TijdelijkBestand::zetModus(unsigned modus)
{
    return m_fd >= 0 && ::fchmod(m_fd, mode_t(modus & 07777)) == 0;
}

bool TijdelijkBestand::schrijf(const char *data, qint64 lengte)
{
    if (m_fd >= 0 && schrijfAlles(m_fd, data, lengte))
        return true;
    m_foutcode = m_fd >= 0 ? errno : m_foutcode;
    return false;
}

bool TijdelijkBestand::kopieerVan(const QString &bron, QString *fout)
{
    if (m_fd < 0) {
        meld(fout, m_fout);
        return false;
    }
    QFile in(bron);
    if (!in.open(QIODevice::ReadOnly)) {
        meld(fout, in.errorString());
        return false;
    }
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) {
        m_foutcode = errno;
        meld(fout, systeemfout(errno));
        return false;
    }
    QByteArray blok(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(blok.data(), blok.size());
        if (n < 0) {
            meld(fout, in.errorString());
            return false;
        }
        if (n == 0)
            break;
        if (!schrijf(blok.constData(), n)) {
            meld(fout, systeemfout(m_foutcode));
            return false;
        }
    }
    return true;
}

bool TijdelijkBestand::plaats(bool over, QString *fout)
{
    if (m_fd < 0) {
        meld(fout, m_fout.isEmpty() ? systeemfout(ENOENT) : m_fout);
        return false;
    }
    // On disk before it gets its name, so a crash never leaves a short file under it.
    if (::fsync(m_fd) != 0) {
        m_foutcode = errno;
        meld(fout, systeemfout(errno));
        return false;
    }
    const QByteArray van = QFile::encodeName(m_naam), naar = QFile::encodeName(m_doel);
    int r;
    if (over) {
        r = ::rename(van.constData(), naar.constData());
    } else {
        r = ::renameat2(AT_FDCWD, van.constData(), AT_FDCWD, naar.constData(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the flag: a link never replaces either.
            r = ::link(van.constData(), naar.constData());
            if (r == 0)
                ::unlink(van.constData());
        }
    }
    if (r != 0) {
        m_foutcode = errno;
        meld(fout, systeemfout(errno));
        return false;
    }
    loslaten();
    return true;
}

bool TijdelijkBestand::vervang(QString *fout)
{
    return plaats(true, fout);
}

bool TijdelijkBestand::plaatsNieuw(QString *fout)
{
    return plaats(false, fout);
}

bool VervangBestand(const QString &nieuw, const QString &doel, QString *fout)
{
    // POSIX rename replaces the target atomically; QFile::rename would refuse it.
    if (::rename(QFile::encodeName(nieuw).constData(), QFile::encodeName(doel).constData()) == 0)
        return true;
    meld(fout, systeemfout(errno));
    return false;
}

namespace {

bool kopieer(const QString &bron, const QString &doel, bool over, QString *fout)
{
    TijdelijkBestand kopie(doel);
    if (!kopie.isGemaakt()) {
        meld(fout, kopie.fout());
        return false;
    }
    if (!kopie.kopieerVan(bron, fout))
        return false;
    const QFileInfo bronInfo(bron);
    QFile uit(kopie.naam());
    uit.setPermissions(bronInfo.permissions());
    if (uit.open(QIODevice::ReadWrite)) {
        uit.setFileTime(bronInfo.lastModified(), QFileDevice::FileModificationTime);
        uit.close();
    }
    return over ? kopie.vervang(fout) : kopie.plaatsNieuw(fout);
}

} // namespace

bool KopieerBestandOver(const QString &bron, const QString &doel, QString *fout)
{
    return kopieer(bron, doel, true, fout);
}

bool KopieerBestandNieuw(const QString &bron, const QString &doel, QString *fout)
{
    const QFileInfo doelInfo(doel);
    if (doelInfo.exists() || doelInfo.isSymLink()) {
        meld(fout, QStringLiteral("bestand bestaat al"));
        return false;
    }
    return kopieer(bron, doel, false, fout);
}

VeiligBestand::VeiligBestand(const QString &doel) : m_doel(doel) {}

VeiligBestand::~VeiligBestand()
{
    if (isOpen())
        close();
    delete m_tijdelijk;
}

bool VeiligBestand::open(OpenMode modus)
{
    delete m_tijdelijk;
    m_tijdelijk = new TijdelijkBestand(m_doel);
    if (!m_tijdelijk->isGemaakt()) {
        setErrorString(m_tijdelijk->fout());
        return false;
    }
    // A file it replaces keeps its permissions, as with QSaveFile.
    if (QFileInfo::exists(m_doel))
        m_tijdelijk->zetModus(ModusVan(m_doel));
    setFileName(m_tijdelijk->naam());
    // The temporary exists already: it is ours, new, and empty.
    return QFile::open((modus & ~QIODevice::NewOnly) | QIODevice::Truncate);
}

bool VeiligBestand::commit()
{
    if (!m_tijdelijk || !isOpen())
        return false;
    const bool geschreven = error() == QFileDevice::NoError && flush();
    const QString reden = errorString();
    close();
    QString fout;
    if (!geschreven || !m_tijdelijk->vervang(&fout)) {
        setErrorString(geschreven ? fout : reden);
        m_tijdelijk->verwijder();
        return false;
    }
    return true;
}

void VeiligBestand::cancelWriting()
{
    if (isOpen())
        close();
    if (m_tijdelijk)
        m_tijdelijk->verwijder();
}

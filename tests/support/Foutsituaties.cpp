/*
 * Builds real failure conditions for tests: a second SQLite connection holding an exclusive lock,
 * files overwritten with noise, a folder the effective user cannot write in, a full disk and
 * private mounts. Each class sets its condition up in its constructor and undoes it in its
 * destructor, so the object's scope is the time the condition holds, and gelukt or bezet reports
 * whether it could be set up. KleineSchijf and TweedeKoppeling share one private mount namespace,
 * which eigenMounts creates on its first call.
 */
#include "Foutsituaties.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>
#include <zip.h>

namespace {

// Used as both uid and gid when a test run as root drops its rights and hands its folders over.
constexpr uid_t Niemand = 65534;

QByteArray systeemnaam(const QString &pad)
{
    // encodeName gives the path in the local 8-bit encoding the system calls expect.
    return QFile::encodeName(pad);
}

// The folder and everything in it to the owner; lchown, so a link is never followed.
void geefAan(const QString &map, uid_t eigenaar)
{
    // A failure only warns, so the rest of the tree is still handed over.
    if (::lchown(systeemnaam(map).constData(), eigenaar, eigenaar) != 0)
        qWarning("lchown %s", qPrintable(map));
    QDirIterator it(map, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        if (::lchown(systeemnaam(pad).constData(), eigenaar, eigenaar) != 0)
            qWarning("lchown %s", qPrintable(pad));
    }
}

} // namespace

AndereWerkplek::AndereWerkplek(const QString &bestand)
{
    // READWRITE without CREATE: a missing file does not open, and m_bezet stays false.
    if (sqlite3_open_v2(systeemnaam(bestand).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return;
    // BEGIN EXCLUSIVE takes the write lock at once, so other connections find the database busy
    // until the ROLLBACK in the destructor; m_bezet is false when the lock could not be taken.
    m_bezet = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

AndereWerkplek::~AndereWerkplek()
{
    if (m_bezet)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
}

void BeschadigDatabase(const QString &bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadWrite))
        qFatal("BeschadigDatabase: %s", qPrintable(f.errorString()));
    // The first 100 bytes are the SQLite file header.
    const QByteArray kop = f.read(100);
    // The page size: two bytes at offset 16, big-endian; 1 stands for 65536.
    int pagina = (quint8(kop.at(16)) << 8) | quint8(kop.at(17));
    if (pagina == 1)
        pagina = 65536;
    // Everything from the second page on: a 4096-byte page in a 20480-byte file gives 16384 bytes
    // of noise.
    QByteArray ruis(int(f.size() - pagina), Qt::Uninitialized);
    // A fixed seed gives the same noise on every run, so a failing test repeats.
    QRandomGenerator generator(27);
    for (char &c : ruis)
        c = char(generator.bounded(256));
    f.seek(pagina);
    f.write(ruis);
}

void SchrijfTekstbestand(const QString &bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("SchrijfTekstbestand: %s", qPrintable(f.errorString()));
    f.write("Boodschappenlijst\nbrood\nkaas\nkoffie\n");
}

void SchrijfBeschadigdArchief(const QString &bestand, const QString &naam, const QByteArray &inhoud)
{
    int fout = 0;
    zip_t *z = zip_open(systeemnaam(bestand).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
    if (!z)
        qFatal("SchrijfBeschadigdArchief: zip %d", fout);
    zip_source_t *bron = zip_source_buffer(z, inhoud.constData(), zip_uint64_t(inhoud.size()), 0);
    // zip_source_buffer with freep 0 reads from inhoud without copying it; inhoud outlives
    // zip_close, where the data is written.
    zip_file_add(z, naam.toUtf8().constData(), bron, ZIP_FL_ENC_UTF_8);
    if (zip_close(z) != 0)
        qFatal("SchrijfBeschadigdArchief: %s", zip_strerror(z));
    QFile f(bestand);
    if (!f.open(QIODevice::ReadWrite))
        qFatal("SchrijfBeschadigdArchief: %s", qPrintable(f.errorString()));
    // The local header (30 bytes and the name) stays; its data turn to noise.
    const qint64 data = 30 + naam.toUtf8().size();
    // The end of the data is found from the back: the end record (22 bytes, no comment) and the
    // single central entry (46 bytes and the name). For the name "x.txt" in a 200-byte file,
    // taking the local header without extra field, the data runs from 35 to 127, so bytes 58 to
    // 103 are overwritten.
    const qint64 eind = f.size() - 22 - 46 - naam.toUtf8().size();
    f.seek(data + (eind - data) / 4);
    f.write(QByteArray(int((eind - data) / 2), '\x5a'));
}

MapZonderSchrijfrecht::MapZonderSchrijfrecht(const QString &map, const QStringList &eigen)
    : m_map(map), m_eigen(eigen), m_alsRoot(::geteuid() == 0)
{
    QDir().mkpath(map);
    // Read and search for everyone, write for no one, so only a user who may pass by permissions
    // can still write here.
    QFile::setPermissions(map, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                   | QFile::ReadOther | QFile::ExeOther);
    if (m_alsRoot) {
        for (const QString &m : m_eigen)
            geefAan(m, Niemand);
        // The group goes before the user: once the effective uid is no longer 0, the gid can no
        // longer be changed.
        if (::setegid(Niemand) != 0 || ::seteuid(Niemand) != 0)
            qWarning("MapZonderSchrijfrecht: cannot become nobody");
    }
    // Judged with the effective ids (AT_EACCESS): gelukt is true only when writing in the folder
    // is really refused now.
    m_gelukt = ::faccessat(AT_FDCWD, systeemnaam(map).constData(), W_OK, AT_EACCESS) != 0;
}

MapZonderSchrijfrecht::~MapZonderSchrijfrecht()
{
    if (m_alsRoot) {
        // The reverse order of the constructor: uid 0 comes back first, and only then may the gid
        // be set back.
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            qFatal("MapZonderSchrijfrecht: cannot become root again");
        for (const QString &m : m_eigen)
            geefAan(m, 0);
    }
    // Owner write comes back, so the folder and what is in it can be removed afterwards.
    QFile::setPermissions(m_map, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString SchijfVullen(const QString &map, qint64 vrij)
{
    QFile vulling(map + QStringLiteral("/vulling"));
    if (!vulling.open(QIODevice::WriteOnly))
        qFatal("SchijfVullen: %s", qPrintable(vulling.errorString()));
    const QByteArray blok(4096, 'x');
    // Writes 4 KiB blocks until a write or a flush comes up short, that is, until the disk is
    // full.
    while (vulling.write(blok) == blok.size() && vulling.flush()) {
    }
    vulling.close();
    // Then frees `vrij` bytes by shrinking the file; with `vrij` larger than the file it becomes
    // empty.
    vulling.resize(std::max<qint64>(0, vulling.size() - vrij));
    return vulling.fileName();
}

namespace {

// Once per test program: this thread gets mounts of its own, which no other process
// sees.
bool eigenMounts()
{
    // The static runs this once. unshare gives the process mounts of its own, and making / private
    // recursively keeps new mounts from propagating to the mounts outside it.
    static const bool gelukt = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return gelukt;
}

} // namespace

KleineSchijf::KleineSchijf(const QString &map, qint64 grootte) : m_map(map)
{
    QDir().mkpath(map);
    if (!eigenMounts())
        return;
    // mode=0777 lets any user, also the one MapZonderSchrijfrecht drops to, write on the small
    // disk; grootte 65536 gives "size=65536,mode=0777".
    const QByteArray opties = "size=" + QByteArray::number(grootte) + ",mode=0777";
    m_gelukt = ::mount("tmpfs", systeemnaam(map).constData(), "tmpfs", MS_NOSUID | MS_NODEV, opties.constData()) == 0;
}

KleineSchijf::~KleineSchijf()
{
    // MNT_DETACH unmounts even while files on it are still open.
    if (m_gelukt)
        ::umount2(systeemnaam(m_map).constData(), MNT_DETACH);
}

TweedeKoppeling::TweedeKoppeling(const QString &bron, const QString &map) : m_map(map)
{
    QDir().mkpath(map);
    // Needs the private namespace as well; the bind mount then shows the same files at both paths.
    m_gelukt = eigenMounts() && ::mount(systeemnaam(bron).constData(), systeemnaam(map).constData(), nullptr, MS_BIND, nullptr) == 0;
}

TweedeKoppeling::~TweedeKoppeling()
{
    if (m_gelukt)
        ::umount2(systeemnaam(m_map).constData(), MNT_DETACH);
}

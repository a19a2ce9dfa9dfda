/*
 * Holds an flock on a ".lck" file beside a database file through one descriptor, which the object
 * owns and closes on release, on a move assignment or in its destructor. neemGedeeld and
 * neemExclusief store their result for toelichting. They go through neemSlot, which repeats
 * neemEens while the locked file is no longer the one under the lock file's name. maakExclusief
 * and maakGedeeld change the lock already held in place, so a take must come first; reden keeps
 * the text of the last failure.
 */
#include "platform/db/Bestandsslot.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

} // namespace

Bestandsslot::~Bestandsslot()
{
    vrijgeven();
}

// The source is left at -1, so its destructor closes nothing; the outcome is copied and the reason
// moved.
Bestandsslot::Bestandsslot(Bestandsslot &&ander) noexcept
    : m_fd(ander.m_fd), m_uitkomst(ander.m_uitkomst), m_reden(std::move(ander.m_reden))
{
    ander.m_fd = -1;
}

Bestandsslot &Bestandsslot::operator=(Bestandsslot &&ander) noexcept
{
    if (this != &ander) {
        // The own descriptor is closed first; otherwise it would stay open and its lock would
        // never be released.
        vrijgeven();
        m_fd = ander.m_fd;
        m_uitkomst = ander.m_uitkomst;
        m_reden = std::move(ander.m_reden);
        ander.m_fd = -1;
    }
    return *this;
}

QString Bestandsslot::Slotbestand(const QString &bestand)
{
    // One lock file per database file, however the path names it.
    const QFileInfo info(bestand);
    const QString echt = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a missing "Boek.mdb" still
    // gets the absolute ".../Boek.mdb.lck".
    return (echt.isEmpty() ? info.absoluteFilePath() : echt) + QStringLiteral(".lck");
}

Bestandsslot::Uitkomst Bestandsslot::neemGedeeld(const QString &bestand)
{
    return neem(bestand, false);
}

Bestandsslot::Uitkomst Bestandsslot::neemExclusief(const QString &bestand)
{
    return neem(bestand, true);
}

Bestandsslot::Uitkomst Bestandsslot::neem(const QString &bestand, bool exclusief)
{
    m_uitkomst = neemSlot(bestand, exclusief);
    return m_uitkomst;
}

QString Bestandsslot::toelichting() const
{
    switch (m_uitkomst) {
    case Uitkomst::Genomen:
        return QString();
    case Uitkomst::InGebruik:
        return QStringLiteral(" (het bestand is nog geopend, hier of op een andere werkplek)");
    case Uitkomst::GeenSlotbestand:
        return QStringLiteral(" (er kan geen slotbestand naast worden aangemaakt)");
    }
    return QString();
}

Bestandsslot::Uitkomst Bestandsslot::neemSlot(const QString &bestand, bool exclusief)
{
    // A run that made the lock file may remove it again while it holds it: a lock
    // taken meanwhile on the removed file guards nothing, so it is taken anew.
    for (int poging = 0;; ++poging) {
        const Uitkomst u = neemEens(bestand, exclusief);
        // poging runs from 0 to 10, giving at most eleven takes; the eleventh result is returned
        // without the identity check below.
        if (u != Uitkomst::Genomen || poging == 10)
            return u;
        struct stat open {}, opNaam {};
        // The device and inode of the locked descriptor must match the file now under the name; a
        // different or missing file means the lock guards a removed file.
        if (::fstat(m_fd, &open) == 0 && ::stat(QFile::encodeName(Slotbestand(bestand)).constData(), &opNaam) == 0
            && open.st_dev == opNaam.st_dev && open.st_ino == opNaam.st_ino)
            return u;
        vrijgeven();
    }
}

Bestandsslot::Uitkomst Bestandsslot::neemEens(const QString &bestand, bool exclusief)
{
    vrijgeven();
    m_reden.clear();
    const QString pad = Slotbestand(bestand);
    const QByteArray naam = QFile::encodeName(pad);
    // Not inherited by programs this one starts, and never through a link: the
    // lock file is ours to make.
    int fd = ::open(naam.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // flock also works on a read-only descriptor, so an existing lock file that this user cannot
    // write can still be locked; a missing one on a read-only disk fails here.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(naam.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); // made by another user
    if (fd < 0) {
        m_reden = QStringLiteral("Slotbestand %1 kan niet worden aangemaakt: %2").arg(pad, systeemfout(errno));
        return Uitkomst::GeenSlotbestand;
    }
    int r;
    do {
        r = ::flock(fd, (exclusief ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int fout = errno;
        ::close(fd);
        // EWOULDBLOCK means a conflicting lock is held through another descriptor (shared against
        // exclusive, or exclusive against either).
        if (fout == EWOULDBLOCK) {
            m_reden = QStringLiteral("Bestand %1 is in gebruik (slotbestand %2)").arg(bestand, pad);
            return Uitkomst::InGebruik;
        }
        m_reden = QStringLiteral("Slotbestand %1 kan niet worden vergrendeld: %2").arg(pad, systeemfout(fout));
        return Uitkomst::GeenSlotbestand;
    }
    m_fd = fd;
    return Uitkomst::Genomen;
}

Bestandsslot::Uitkomst Bestandsslot::maakExclusief()
{
    m_reden.clear();
    if (m_fd < 0) {
        m_reden = QStringLiteral("Er is geen slotbestand genomen");
        m_uitkomst = Uitkomst::GeenSlotbestand;
        return m_uitkomst;
    }
    int r;
    do {
        r = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        m_uitkomst = Uitkomst::Genomen;
        return m_uitkomst;
    }
    const int fout = errno;
    // A refused conversion has dropped the shared lock: take it again.
    do {
        r = ::flock(m_fd, LOCK_SH | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    // When even the shared lock cannot be taken again, the descriptor is dropped and genomen()
    // turns false.
    if (r != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_reden = fout == EWOULDBLOCK ? QStringLiteral("Het slotbestand is ook door een andere verbinding genomen")
                                  : QStringLiteral("Slotbestand kan niet worden vergrendeld: %1").arg(systeemfout(fout));
    m_uitkomst = fout == EWOULDBLOCK ? Uitkomst::InGebruik : Uitkomst::GeenSlotbestand;
    return m_uitkomst;
}

void Bestandsslot::maakGedeeld()
{
    // Without a descriptor there is nothing to convert; a failing flock below is ignored and
    // leaves m_uitkomst as it was.
    if (m_fd < 0)
        return;
    int r;
    do {
        r = ::flock(m_fd, LOCK_SH | LOCK_NB);
    } while (r != 0 && errno == EINTR);
}

void Bestandsslot::vrijgeven()
{
    if (m_fd < 0)
        return;
    // Closing the descriptor releases the lock.
    ::close(m_fd);
    m_fd = -1;
}

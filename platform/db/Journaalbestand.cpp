#include "platform/db/Journaalbestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Staat = Journaal::Staat;

// A file read by offset; closed with the object.
class Lezer {
public:
    explicit Lezer(const QString &pad) : m_fd(::open(QFile::encodeName(pad).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~Lezer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Lezer(const Lezer &) = delete;
    Lezer &operator=(const Lezer &) = delete;

    bool open() const { return m_fd >= 0; }
    qint64 grootte() const
    {
        struct stat st {};
        return ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : -1;
    }
    // Exactly `n` bytes at `plek`, or nothing.
    std::optional<QByteArray> lees(qint64 plek, qint64 n) const
    {
        QByteArray uit(n, Qt::Uninitialized);
        for (qint64 gedaan = 0; gedaan < n;) {
            const ssize_t r = ::pread(m_fd, uit.data() + gedaan, size_t(n - gedaan), off_t(plek + gedaan));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return std::nullopt;
            gedaan += r;
        }
        return uit;
    }

private:
    int m_fd;
};

quint32 be32(const QByteArray &b, qsizetype plek)
{
    return qFromBigEndian<quint32>(b.constData() + plek);
}

quint32 le32(const QByteArray &b, qsizetype plek)
{
    return qFromLittleEndian<quint32>(b.constData() + plek);
}

bool machtVanTwee(quint32 n, quint32 van, quint32 tot)
{
    return n >= van && n <= tot && (n & (n - 1)) == 0;
}

// Whether another process holds a lock on the byte at `plek` of the file (SQLite's
// locks are POSIX record locks; on a network disk the server answers). The
// descriptor is opened for the question only: closing it drops this process's own
// record locks on the file, so callers ask only about a file this program does not
// have open.
bool slotGehouden(const QString &pad, off_t plek)
{
    const int fd = ::open(QFile::encodeName(pad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock vraag {};
    vraag.l_type = F_WRLCK;
    vraag.l_whence = SEEK_SET;
    vraag.l_start = plek;
    vraag.l_len = 1;
    const bool gehouden = ::fcntl(fd, F_GETLK, &vraag) == 0 && vraag.l_type != F_UNLCK;
    ::close(fd);
    return gehouden;
}

// SQLite's RESERVED lock: the byte after the pending byte (1 GiB) of the database file.
constexpr off_t ReservedByte = 0x40000000 + 1;
// In the index of a write-ahead log every connection holds a read lock on the
// "dead man switch" byte while it has the database open.
constexpr off_t IndexOpenByte = 128;

const std::array<unsigned char, 8> JournaalMagie{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

bool isMagie(const QByteArray &b, qsizetype plek)
{
    return b.size() >= plek + 8 && std::memcmp(b.constData() + plek, JournaalMagie.data(), 8) == 0;
}

// The super-journal a rollback journal names at its end (a transaction over several
// databases): its path, or empty when it names none. The name's checksum sums its
// bytes as SQLite's C code does, as signed chars.
QString superJournaal(const Lezer &l, qint64 grootte)
{
    if (grootte < 16)
        return QString();
    const std::optional<QByteArray> staart = l.lees(grootte - 16, 16);
    if (!staart || !isMagie(*staart, 8))
        return QString();
    const quint32 lengte = be32(*staart, 0);
    // SQLite reads names up to its longest path (512 on Unix).
    if (lengte == 0 || lengte > 512 || qint64(lengte) > grootte - 16)
        return QString();
    const std::optional<QByteArray> naam = l.lees(grootte - 16 - lengte, lengte);
    if (!naam)
        return QString();
    quint32 som = be32(*staart, 4);
    for (const char c : *naam)
        som -= quint32(qint32(static_cast<signed char>(c)));
    if (som != 0)
        return QString();
    const QByteArray tot = naam->left(naam->indexOf('\0') < 0 ? naam->size() : naam->indexOf('\0'));
    return QFile::decodeName(tot);
}

// A rollback journal: whether playing it back writes a page. Read as SQLite's pager
// plays it: header by header (each padded to the sector size), each followed by its
// page records (page number, the page as it was, a checksum of the header's nonce and
// every 200th byte); the first record that fails its checksum ends the playback,
// and pages past the database's size at the start are not written back.
Staat rollbackJournaal(const QString &pad)
{
    const Lezer l(pad);
    if (!l.open())
        return Staat::Wijzigingen;
    const qint64 grootte = l.grootte();
    if (grootte < 0)
        return Staat::Wijzigingen;
    const std::optional<QByteArray> kop = l.lees(0, std::min<qint64>(grootte, 28));
    if (!kop)
        return Staat::Wijzigingen;
    // Empty, or a header never synced or zeroed by a commit: SQLite passes it by.
    if (kop->isEmpty() || kop->at(0) == 0 || kop->size() < 28 || !isMagie(*kop, 0))
        return Staat::Leeg;
    // The other databases of the transaction committed when their super-journal is gone.
    if (const QString super = superJournaal(l, grootte); !super.isEmpty() && !QFileInfo::exists(super))
        return Staat::Leeg;
    const quint32 sector = be32(*kop, 20);
    const quint32 pagina = be32(*kop, 24);
    // A header SQLite cannot read makes it refuse the database: not to be passed by.
    if (!machtVanTwee(sector, 32, 65536) || !machtVanTwee(pagina, 512, 65536))
        return Staat::Wijzigingen;
    const quint32 paginas = be32(*kop, 16); // the database's size when the write began
    const quint32 slotPagina = quint32(0x40000000 / pagina) + 1;
    const qint64 record = qint64(pagina) + 8;
    for (qint64 plek = 0; plek + sector <= grootte;) {
        const std::optional<QByteArray> h = l.lees(plek, 28);
        if (!h || !isMagie(*h, 0))
            break;
        quint32 aantal = be32(*h, 8);
        const quint32 nonce = be32(*h, 12);
        qint64 r = plek + sector;
        // -1: written without syncing, every record to the end of the file.
        if (aantal == 0xffffffffu)
            aantal = quint32((grootte - r) / record);
        for (quint32 i = 0; i < aantal; ++i, r += record) {
            const std::optional<QByteArray> rec = l.lees(r, record);
            if (!rec)
                return Staat::Leeg;
            const quint32 nummer = be32(*rec, 0);
            if (nummer == 0 || nummer == slotPagina)
                return Staat::Leeg;
            quint32 som = nonce;
            for (qint64 x = qint64(pagina) - 200; x > 0; x -= 200)
                som += static_cast<unsigned char>(rec->at(4 + x));
            if (som != be32(*rec, 4 + pagina))
                return Staat::Leeg;
            if (nummer <= paginas)
                return Staat::Wijzigingen;
        }
        // The next header starts at the next sector boundary.
        plek = r == 0 ? 0 : ((r - 1) / sector + 1) * sector;
    }
    return Staat::Leeg;
}

// The running checksum of a write-ahead log over pairs of 32-bit words, read in the
// byte order the log's magic number names.
void walSom(const QByteArray &b, qsizetype van, qsizetype tot, bool bigEndian, quint32 &s1, quint32 &s2)
{
    for (qsizetype i = van; i + 8 <= tot; i += 8) {
        s1 += (bigEndian ? be32(b, i) : le32(b, i)) + s2;
        s2 += (bigEndian ? be32(b, i + 4) : le32(b, i + 4)) + s1;
    }
}

// A write-ahead log: whether a transaction in it committed. Its 32-byte header
// (magic, version, page size, salts, checksum) is followed by frames of a 24-byte
// header (page, the database's size at a commit or 0, the salts, the running
// checksum) and the page. A frame with other salts or a wrong checksum ends the log.
Staat writeAheadLog(const QString &pad)
{
    const Lezer l(pad);
    if (!l.open())
        return Staat::Wijzigingen;
    const qint64 grootte = l.grootte();
    if (grootte < 0)
        return Staat::Wijzigingen;
    if (grootte < 32)
        return Staat::Leeg;
    const std::optional<QByteArray> kop = l.lees(0, 32);
    if (!kop)
        return Staat::Wijzigingen;
    const quint32 magie = be32(*kop, 0);
    const quint32 pagina = be32(*kop, 8);
    if ((magie & 0xfffffffeu) != 0x377f0682u || be32(*kop, 4) != 3007000 || !machtVanTwee(pagina, 512, 65536))
        return Staat::Leeg;
    const bool bigEndian = (magie & 1) != 0;
    quint32 s1 = 0, s2 = 0;
    walSom(*kop, 0, 24, bigEndian, s1, s2);
    if (s1 != be32(*kop, 24) || s2 != be32(*kop, 28))
        return Staat::Leeg;
    const qint64 frame = 24 + qint64(pagina);
    for (qint64 plek = 32; plek + frame <= grootte; plek += frame) {
        const std::optional<QByteArray> f = l.lees(plek, frame);
        if (!f)
            return Staat::Wijzigingen;
        if (be32(*f, 0) == 0 || be32(*f, 8) != be32(*kop, 16) || be32(*f, 12) != be32(*kop, 20))
            break;
        walSom(*f, 0, 8, bigEndian, s1, s2);
        walSom(*f, 24, frame, bigEndian, s1, s2);
        if (s1 != be32(*f, 16) || s2 != be32(*f, 20))
            break;
        if (be32(*f, 4) != 0)
            return Staat::Wijzigingen;
    }
    return Staat::Leeg;
}

bool staatErNaast(const QString &pad)
{
    return QFileInfo::exists(pad) || QFileInfo(pad).isSymLink();
}

int gewicht(Staat s)
{
    switch (s) {
    case Staat::Geen:
        return 0;
    case Staat::Leeg:
        return 1;
    case Staat::Wijzigingen:
        return 2;
    case Staat::InGebruik:
        return 3;
    }
    return 0;
}

} // namespace

Journaal JournaalNaastBekijken(const QString &bestand, bool metIndex)
{
    Journaal uit;
    const auto weeg = [&uit](const QString &pad, Staat staat) {
        if (gewicht(staat) > gewicht(uit.staat))
            uit = Journaal{staat, pad};
    };
    const QString journal = bestand + QStringLiteral("-journal");
    const QString wal = bestand + QStringLiteral("-wal");
    const QString shm = bestand + QStringLiteral("-shm");
    const bool indexOpen = staatErNaast(shm) && slotGehouden(shm, IndexOpenByte);
    if (staatErNaast(journal)) {
        const bool schrijft = QFileInfo(bestand).isFile() && slotGehouden(bestand, ReservedByte);
        weeg(journal, schrijft ? Staat::InGebruik : rollbackJournaal(journal));
    }
    if (staatErNaast(wal))
        weeg(wal, indexOpen ? Staat::InGebruik : writeAheadLog(wal));
    if (metIndex && staatErNaast(shm))
        weeg(shm, indexOpen ? Staat::InGebruik : Staat::Leeg);
    return uit;
}

QString JournaalNaastNaam(const Journaal &journaal, const QString &bestand)
{
    const QString j = QDir::toNativeSeparators(journaal.pad);
    const QString b = QDir::toNativeSeparators(bestand);
    switch (journaal.staat) {
    case Journaal::Staat::Geen:
        return QString();
    case Journaal::Staat::Leeg:
        return QStringLiteral("naast die naam staat nog %1, achtergebleven van een onderbroken bewerking. Er staat niets meer in "
                              "dat teruggezet moet worden: u mag het verwijderen.")
            .arg(j);
    case Journaal::Staat::InGebruik:
        return QStringLiteral("naast die naam staat %1 van een boekhouding van die naam die nog geopend is, hier of op een andere "
                              "werkplek.")
            .arg(j);
    case Journaal::Staat::Wijzigingen:
        break;
    }
    return QStringLiteral("naast die naam staat nog %1, met de wijzigingen van een onderbroken bewerking op de boekhouding die zo "
                          "heette. Zet die boekhouding terug onder de naam %2 en open haar één keer: het programma maakt haar dan "
                          "met dat bestand weer heel, waarna het verdwijnt en u haar weer mag hernoemen. Verwijder of verplaats %1 "
                          "niet: die boekhouding blijft dan half bijgewerkt en beschadigd.")
        .arg(j, b);
}

QString JournaalNaastBoekhouding(const Journaal &journaal, const QString &bestand)
{
    const QString j = QDir::toNativeSeparators(journaal.pad);
    const QString b = QDir::toNativeSeparators(bestand);
    switch (journaal.staat) {
    case Journaal::Staat::Geen:
        return QString();
    case Journaal::Staat::Leeg:
        return QStringLiteral("naast %1 staat nog %2, achtergebleven van een onderbroken bewerking. Er staat niets meer in dat "
                              "teruggezet moet worden: u mag het verwijderen.")
            .arg(b, j);
    case Journaal::Staat::InGebruik:
        return QStringLiteral("de boekhouding %1 is nog geopend, hier of op een andere werkplek.").arg(b);
    case Journaal::Staat::Wijzigingen:
        break;
    }
    return QStringLiteral("naast %1 staat nog %2, met de wijzigingen van een onderbroken bewerking. Open de boekhouding die "
                          "erbij hoort één keer onder de naam %1: het programma maakt haar dan met dat bestand weer heel, waarna "
                          "het verdwijnt. Verwijder of verplaats %2 niet: de boekhouding blijft dan half bijgewerkt en beschadigd.")
        .arg(b, j);
}

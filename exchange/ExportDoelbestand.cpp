/*
 * Writes export files under temporary names and names them as one set. Text and raw bytes collect
 * in a buffer of one MiB per file and go to the temporary when it fills, before an overwrite or a
 * copy, and at klaar(), which also syncs them to disk; the first failure is kept and thrown again
 * by every later call on that file. ExportBestanden holds one Deel per target: plaats() first
 * makes every temporary whole on disk, then per target keeps the old file aside and renames the
 * new one over it, undoing in reverse order on any failure. bevestig() drops the kept files;
 * without it the destructor puts them back.
 */
#include "exchange/ExportDoelbestand.h"

#include "common/HoofdSchermStatus.h"
#include "platform/codec/Windows1252.h"
#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// One MiB: regel() and schrijf() flush once the buffer reaches it, and kopieerNaar() reads blocks
// of this size.
constexpr qsizetype BufferGrootte = 1 << 20;

// Resolves links only for a file that exists; canonicalFilePath() is empty otherwise, so a new
// target falls back to its absolute path and can still be compared.
QString inhoudPad(const QString &pad)
{
    const QFileInfo info(pad);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? info.absoluteFilePath() : echt;
}

EInOutError bestandsfout(int errnum, const QString &doel, Handeling handeling)
{
    return EInOutError(VertaalSysteemfout(errnum, Onderwerp::bestand(doel), handeling));
}
} // namespace

// The checks run in this order, so a missing folder is reported before the others; comparing
// resolved paths also catches the open bookkeeping reached through another path or a link.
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

// The file for the XML stream writer, which takes a device: its bytes go through
// the file's own buffer, in order with the raw bytes written beside them.
class ExportDoelbestand::Apparaat : public QIODevice {
public:
    // Opened at construction, write-only and unbuffered, so no QIODevice buffer sits in front of
    // the file's own.
    explicit Apparaat(ExportDoelbestand &bestand) : m_bestand(bestand) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Any failure schrijf() throws, including one stored by an earlier write, becomes -1 with its
    // message as the error string; the stored failure stays in m_fout for the file's next throwing
    // call.
    qint64 writeData(const char *data, qint64 lengte) override
    {
        try {
            m_bestand.schrijf(QByteArrayView(data, lengte));
            return lengte;
        } catch (const Exception &e) {
            setErrorString(e.melding());
            return -1;
        }
    }

private:
    ExportDoelbestand &m_bestand;
};

ExportDoelbestand::ExportDoelbestand(const QString &doel) : m_doel(doel)
{
    ControleerExportDoel(doel);
    m_tijdelijk = std::make_unique<TijdelijkBestand>(doel);
    // A refused target throws before any temporary exists.
    if (!m_tijdelijk->isGemaakt())
        throw bestandsfout(m_tijdelijk->foutcode(), doel, Handeling::Aanmaken);
    // A file it replaces keeps its permissions.
    if (QFileInfo::exists(doel))
        m_tijdelijk->zetModus(ModusVan(doel));
    // The extra 4096 bytes leave room for a line or chunk that carries the buffer past
    // BufferGrootte, so it does not grow.
    m_buffer.reserve(BufferGrootte + 4096);
}

// The device goes before the temporary, which goes unless it was placed.
ExportDoelbestand::~ExportDoelbestand() = default;

void ExportDoelbestand::faal(int errnum, bool lezen)
{
    // Translated now: once the temporary is removed a full disk looks free again.
    m_fout = std::make_unique<Foutvertaling>(
        VertaalSysteemfout(errnum, Onderwerp::bestand(m_doel), lezen ? Handeling::Lezen : Handeling::Schrijven));
    throw EInOutError(*m_fout);
}

// Once a write has failed, every later write, flush or sync on this file throws that same failure
// instead of writing past the gap.
void ExportDoelbestand::controleer() const
{
    if (m_fout)
        throw EInOutError(*m_fout);
}

void ExportDoelbestand::schrijfWeg(const char *data, qint64 lengte)
{
    if (!m_tijdelijk->schrijf(data, lengte))
        faal(m_tijdelijk->foutcode());
}

void ExportDoelbestand::leeg()
{
    controleer();
    if (m_buffer.isEmpty())
        return;
    schrijfWeg(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0); // keeps the block for the next lines; clear() would free it
}

void ExportDoelbestand::regel(const QString &tekst)
{
    controleer();
    m_buffer += TekstNaarWindows1252(tekst);
    m_buffer += "\r\n";
    // Example: at 1 048 500 buffered bytes a 98-character line plus CR LF makes 1 048 600, at
    // least 1 048 576, so the buffer is flushed.
    if (m_buffer.size() >= BufferGrootte)
        leeg();
}

void ExportDoelbestand::schrijf(QByteArrayView bytes)
{
    controleer();
    // A large block skips the copy only when nothing is buffered, so bytes reach the file in the
    // order given; otherwise it is appended and flushed with what came before.
    if (m_buffer.isEmpty() && bytes.size() >= BufferGrootte) {
        schrijfWeg(bytes.data(), bytes.size());
        return;
    }
    m_buffer.append(bytes);
    if (m_buffer.size() >= BufferGrootte)
        leeg();
}

void ExportDoelbestand::overschrijf(qint64 positie, QByteArrayView bytes)
{
    // Flushing first puts every earlier byte on disk, so `positie` counts from the file's start
    // and the range being overwritten exists.
    leeg();
    const char *data = bytes.data();
    qint64 over = bytes.size();
    while (over > 0) {
        // pwrite leaves the file offset where it is, so later appends continue at the end; a short
        // write loops for the rest, an interrupted one is retried.
        const ssize_t n = ::pwrite(m_tijdelijk->handle(), data, size_t(over), off_t(positie));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            faal(errno);
        }
        data += n;
        positie += n;
        over -= n;
    }
}

QIODevice *ExportDoelbestand::apparaat()
{
    // Made on first use and kept, so every caller gets the same device.
    if (!m_apparaat)
        m_apparaat = std::make_unique<Apparaat>(*this);
    return m_apparaat.get();
}

void ExportDoelbestand::kopieerNaar(ExportDoelbestand &doel)
{
    // Flushed first so the whole content can be read; pread from offset 0 leaves the offset that
    // later writes use untouched.
    leeg();
    QByteArray blok(BufferGrootte, Qt::Uninitialized);
    for (off_t positie = 0;;) {
        const ssize_t n = ::pread(m_tijdelijk->handle(), blok.data(), size_t(blok.size()), positie);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            faal(errno, true);
        }
        if (n == 0)
            return;
        // A full block equals BufferGrootte, so it goes straight to the target's temporary when
        // that buffer is empty; a write failure is thrown by `doel` as its own.
        doel.schrijf(QByteArrayView(blok.constData(), n));
        positie += n;
    }
}

void ExportDoelbestand::klaar()
{
    leeg();
    // Syncing before plaats() renames means a named file is whole on disk; a failing fsync is kept
    // like a write failure.
    if (::fsync(m_tijdelijk->handle()) != 0)
        faal(errno);
}

// One file of the set: the new one and, once placed, the one it replaced.
struct ExportBestanden::Deel {
    QString doel;
    std::unique_ptr<ExportDoelbestand> tekst;
    std::unique_ptr<TijdelijkBestand> ruw;
    bool geplaatst = false;
    // The replaced file kept aside: a second name of it, held locked so that no
    // clean-up takes it for left over, or a copy where the disk has no second names.
    QString bewaard;
    int slot = -1;
    std::unique_ptr<TijdelijkBestand> kopie;

    // The temporary a text part writes through, or the raw one made by tijdelijk().
    TijdelijkBestand &nieuw() { return tekst ? tekst->tijdelijk() : *ruw; }

    void bewaar()
    {
        const QByteArray pad = QFile::encodeName(doel);
        struct stat st {};
        // lstat does not follow a link, so a symlink target is kept as the link itself; ENOENT
        // means there is nothing to keep, and terug() then just removes the new file.
        if (::lstat(pad.constData(), &st) != 0) {
            if (errno == ENOENT)
                return;
            throw bestandsfout(errno, doel, Handeling::Schrijven);
        }
        const QString naam = TijdelijkeNaamNaast(doel);
        // A hard link keeps the old content under a second name without copying; the lock is best
        // effort and its failure is ignored.
        if (::link(pad.constData(), QFile::encodeName(naam).constData()) == 0) {
            bewaard = naam;
            slot = ::open(QFile::encodeName(naam).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (slot >= 0)
                ::flock(slot, LOCK_EX | LOCK_NB);
            return;
        }
        // Where link() fails, a copy beside the target holds the content and gets the old
        // permission bits (st_mode & 07777); a failed copy is dropped and thrown.
        kopie = std::make_unique<TijdelijkBestand>(doel);
        if (!kopie->isGemaakt() || !kopie->kopieerVan(doel)) {
            const int fout = kopie->foutcode();
            kopie.reset();
            throw bestandsfout(fout, doel, Handeling::Schrijven);
        }
        kopie->zetModus(unsigned(st.st_mode & 07777));
    }

    // The kept file back under its name (or, when there was none, the new one gone).
    void terug()
    {
        // A part whose rename failed or never ran keeps its target as it is; its kept file goes in
        // laatLos().
        if (!geplaatst)
            return;
        const QByteArray pad = QFile::encodeName(doel);
        if (!bewaard.isEmpty()) {
            // Should even that fail, the kept file stays under its temporary name
            // rather than be removed.
            ::rename(QFile::encodeName(bewaard).constData(), pad.constData());
            // Cleared so that laatLos() does not unlink the name just moved back.
            bewaard.clear();
        } else if (kopie) {
            kopie->vervang();
        } else {
            ::unlink(pad.constData());
        }
        geplaatst = false;
    }

    void laatLos()
    {
        if (!bewaard.isEmpty())
            ::unlink(QFile::encodeName(bewaard).constData());
        bewaard.clear();
        if (slot >= 0)
            ::close(slot);
        slot = -1;
        kopie.reset();
    }
};

ExportBestanden::ExportBestanden() = default;

ExportBestanden::~ExportBestanden()
{
    if (m_geplaatst)
        terugzetten();
}

ExportDoelbestand &ExportBestanden::tekst(const QString &doel)
{
    // Only an earlier text part for the same target is dropped; raw parts for it stay.
    std::erase_if(m_delen, [&](const std::unique_ptr<Deel> &d) { return d->tekst && d->doel == doel; });
    auto deel = std::make_unique<Deel>();
    deel->doel = doel;
    deel->tekst = std::make_unique<ExportDoelbestand>(doel);
    m_delen.push_back(std::move(deel));
    return *m_delen.back()->tekst;
}

TijdelijkBestand &ExportBestanden::tijdelijk(const QString &doel)
{
    ControleerExportDoel(doel);
    auto deel = std::make_unique<Deel>();
    deel->doel = doel;
    deel->ruw = std::make_unique<TijdelijkBestand>(doel);
    if (!deel->ruw->isGemaakt())
        throw bestandsfout(deel->ruw->foutcode(), doel, Handeling::Aanmaken);
    m_delen.push_back(std::move(deel));
    return *m_delen.back()->ruw;
}

void ExportBestanden::plaats()
{
    // First pass: every file synced before any rename, so a failure here throws with nothing
    // placed and m_geplaatst still false; a raw temporary that was dropped is skipped.
    for (const auto &d : m_delen) {
        if (d->tekst)
            d->tekst->klaar();
        else if (d->ruw->isGemaakt() && ::fsync(d->ruw->handle()) != 0)
            throw bestandsfout(errno, d->doel, Handeling::Schrijven);
    }
    // Set before renaming, so from here on the destructor undoes what was placed if bevestig()
    // never comes.
    m_geplaatst = true;
    for (const auto &d : m_delen) {
        TijdelijkBestand &nieuw = d->nieuw();
        // A raw temporary its writer removed is left out: its target is neither kept nor replaced.
        if (!nieuw.isGemaakt())
            continue;
        try {
            d->bewaar();
        } catch (...) {
            terugzetten();
            throw;
        }
        if (!nieuw.vervang()) {
            // The error is taken from the temporary before terugzetten() runs its own file
            // operations.
            const EInOutError fout = bestandsfout(nieuw.foutcode(), d->doel, Handeling::Schrijven);
            terugzetten();
            throw fout;
        }
        // Marked only after the rename succeeded, so terug() leaves a failed part's target alone.
        d->geplaatst = true;
    }
}

void ExportBestanden::terugzetten()
{
    // Backwards, so a target that two files replaced in turn gets its first one back.
    for (auto d = m_delen.rbegin(); d != m_delen.rend(); ++d) {
        (*d)->terug();
        (*d)->laatLos();
    }
    m_geplaatst = false;
}

void ExportBestanden::bewaardeWeg()
{
    for (const auto &d : m_delen)
        d->laatLos();
}

void ExportBestanden::bevestig()
{
    // With the kept files gone and the flag cleared, the destructor leaves the placed set where it
    // is.
    bewaardeWeg();
    m_geplaatst = false;
}

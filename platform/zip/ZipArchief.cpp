/*
 * Creates, lists and extracts ZIP archives through libzip. `ZipMaken` writes through
 * `ZipOpenenVoorSchrijven` into the descriptor of a TijdelijkBestand, which is placed under its
 * name only after `zip_close` has succeeded. `ZipInhoud` reads each entry's name, size, encryption
 * and recorded attributes into ZipItem. `ZipUitpakken` uses that list in two passes: first it
 * checks every entry (names, links, password, existing files, locks, journals) without writing
 * anything, then it writes. When an exception ends the writing pass, what that pass placed and the
 * folders it made are removed again. `aesControleren`, with `pbkdf2Sha1`, checks the
 * authentication code of AES entries that carry no CRC.
 */
#include "platform/zip/ZipArchief.h"

#include "platform/db/BestandVervangen.h"
#include "platform/db/Bestandsslot.h"
#include "platform/db/Journaalbestand.h"
#include "platform/lus/BerichtenDoorlaten.h"
#include "platform/meldingen/Foutvertaling.h"
#include "platform/zip/ZipSchrijven.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

// Paths in messages use the platform's separators.
QString pad(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

[[noreturn]] void gooi(const QString &archief, const QString &oorzaak, const QString &detail = {})
{
    // The message reads "Archief <path>: <cause>"; `detail` keeps the library's or system's words
    // for the log.
    throw ZipFout(QStringLiteral("Archief %1: %2").arg(pad(archief), oorzaak), detail);
}

// The translated sentence, naming the file in the archive where there is one.
[[noreturn]] void gooi(const Foutvertaling &f, const QString &wat = {})
{
    QString tekst = f.tekst;
    // E.g. a sentence "X." with `wat` "data/a.txt" becomes "X (data/a.txt).". A sentence without a
    // final period keeps its text and drops `wat`.
    if (!wat.isEmpty() && tekst.endsWith(u'.')) {
        tekst.chop(1);
        tekst += QStringLiteral(" (%1).").arg(wat);
    }
    throw ZipFout(tekst, f.bron);
}

// `zip_discard` drops the archive without writing anything. So every error path of `ZipMaken`
// leaves the temporary file unfinished, and a reading handle is simply freed.
struct ZipSluiter {
    void operator()(zip_t *z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipSluiter>;

struct BestandSluiter {
    void operator()(zip_file_t *f) const
    {
        if (f)
            zip_fclose(f);
    }
};
using BestandPtr = std::unique_ptr<zip_file_t, BestandSluiter>;

ZipPtr openLezen(const QString &archief)
{
    int code = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency on opening, so a damaged
    // package fails here with a translated Openen error.
    zip_t *z = zip_open(QFile::encodeName(archief).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
        gooi(VertaalZipFout(code, Onderwerp::archief(archief), Handeling::Openen));
    return ZipPtr(z);
}

void voortgang(zip_t *, double deel, void *ud)
{
    auto *melding = static_cast<const ZipMeldingen *>(ud);
    // `deel` runs from 0.0 to 1.0, e.g. 0.5 gives "Archiveren: 50%"; registered with a step of
    // 0.05, so about every 5%.
    if (melding && *melding)
        (*melding)(QStringLiteral("Archiveren: %1%").arg(int(deel * 100)));
}

// Called as the archive is written, a piece of data at a time.
int annuleren(zip_t *, void *ud)
{
    BerichtenDoorlaten();
    const auto *gestopt = static_cast<const std::function<bool()> *>(ud);
    // Returning 1 makes libzip stop, and `zip_close` then fails with ZIP_ER_CANCELLED, which
    // `ZipMaken` turns into EAbort.
    return gestopt && *gestopt && (*gestopt)() ? 1 : 0;
}

// PBKDF2 with HMAC-SHA1, as WinZip's AES derives its keys.
QByteArray pbkdf2Sha1(const QByteArray &wachtwoord, const QByteArray &zout, int rondes, int lengte)
{
    QByteArray uit;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha1, wachtwoord);
    // Each block i is U1 xor U2 xor … xor Urondes, with U1 = HMAC(wachtwoord, zout || i) and each
    // later U the HMAC of the one before. A block gives 20 bytes, so lengte 66 (AES-256: 2·32+2)
    // needs 4 blocks, 80 bytes cut to 66.
    for (quint32 blok = 1; uit.size() < lengte; ++blok) {
        // The block number is appended big-endian, 4 bytes.
        const char nummer[4] = {char(blok >> 24), char(blok >> 16), char(blok >> 8), char(blok)};
        mac.reset();
        mac.addData(zout);
        mac.addData(nummer, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < rondes; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        uit += t;
    }
    return uit.left(lengte);
}

// An AE-2 entry carries no CRC; its HMAC-SHA1 over the encrypted data is the check.
// libzip 1.7 compares the CRC field (0) all the same, so the code is checked here,
// over the entry as it is stored: salt, password check, data, code.
void aesControleren(zip_t *z, zip_uint64_t index, const ZipItem &item, const QByteArray &wachtwoord,
                    const QString &archief)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) != 0)
        gooi(VertaalZipFout(zip_get_error(z), Onderwerp::archief(archief), Handeling::Lezen), item.naam);
    // The key is 16, 24 or 32 bytes, and any other AES method counts as 256; the salt is half the
    // key: 8, 12 or 16 bytes.
    const int sleutel = st.encryption_method == ZIP_EM_AES_128 ? 16 : st.encryption_method == ZIP_EM_AES_192 ? 24 : 32;
    const int zout = sleutel / 2;
    // The stored size covers salt, the 2-byte password check, the encrypted data and the 10-byte
    // code, so an AES-256 entry needs at least 16+2+10 = 28 bytes.
    const qint64 opgeslagen = qint64(st.comp_size);
    constexpr int CodeLengte = 10;
    if (opgeslagen < zout + 2 + CodeLengte)
        gooi(archief, QStringLiteral("%1 is beschadigd (te kort voor een versleuteld bestand)").arg(item.naam));
    // ZIP_FL_ENCRYPTED gives the bytes as stored, neither decrypted nor inflated, which is what
    // the code is computed over.
    BestandPtr f(zip_fopen_index(z, index, ZIP_FL_ENCRYPTED));
    if (!f)
        gooi(VertaalZipFout(zip_get_error(z), Onderwerp::archief(archief), Handeling::Lezen), item.naam);
    QByteArray kop;
    QByteArray staart; // the last bytes read, held back until they are known to be the code
    std::unique_ptr<QMessageAuthenticationCode> mac;
    qint64 gelezen = 0;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    while (gelezen < opgeslagen) {
        const zip_int64_t n = zip_fread(f.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (n <= 0) {
            // For a stored entry libzip's own CRC check fails after the last byte: by then
            // everything is read, and the code below decides.
            if (gelezen == opgeslagen)
                break;
            if (n == 0)
                gooi(Foutzin(Foutsoort::Beschadigd, Onderwerp::archief(archief), Handeling::Lezen), item.naam);
            gooi(VertaalZipFout(zip_file_get_error(f.get()), Onderwerp::archief(archief), Handeling::Lezen), item.naam);
        }
        gelezen += n;
        // The bytes held back by the previous read come first, so the data keeps its order.
        QByteArray blok = staart + QByteArray(buffer.constData(), qsizetype(n));
        staart.clear();
        if (!mac) {
            // The header (salt and password check) may span reads; `kop` collects exactly `zout +
            // 2` bytes, and the rest of the block is data.
            const qsizetype nodig = zout + 2 - kop.size();
            kop += blok.left(nodig);
            blok.remove(0, std::min(nodig, blok.size()));
            if (kop.size() < zout + 2)
                continue;
            // The derived bytes are split as the encryption key (first `sleutel` bytes), the HMAC
            // key (next `sleutel` bytes) and the 2-byte password check. For AES-256 these are
            // bytes 0–31, 32–63 and 64–65.
            const QByteArray afgeleid = pbkdf2Sha1(wachtwoord, kop.left(zout), 1000, 2 * sleutel + 2);
            if (afgeleid.right(2) != kop.mid(zout, 2))
                gooi(Foutzin(Foutsoort::Wachtwoord, Onderwerp::archief(archief), Handeling::Lezen));
            mac = std::make_unique<QMessageAuthenticationCode>(QCryptographicHash::Sha1, afgeleid.mid(sleutel, sleutel));
        }
        // The last 10 bytes seen may be the code, so they are not hashed yet. E.g. a block of 25
        // bytes hashes 15 and keeps 10; a block of 6 hashes none and keeps all 6 for the next
        // read.
        const qsizetype klaar = std::max<qsizetype>(0, blok.size() - CodeLengte);
        mac->addData(blok.constData(), klaar);
        staart = blok.mid(klaar);
    }
    // HMAC-SHA1 gives 20 bytes, of which the entry stores the first 10. `mac` is still null only
    // when the header was never complete.
    if (!mac || staart.size() != CodeLengte || mac->result().left(CodeLengte) != staart)
        gooi(archief, QStringLiteral("%1 is beschadigd (de controlecode van de versleuteling klopt niet)").arg(item.naam));
}

// The permission bits a restored file gets: those the archive recorded (read-only
// for a DOS entry that says so, else rw for all), less the umask, as unzip does.
mode_t terugModus(const ZipItem &item, unsigned umask)
{
    // Without recorded bits a file gets 0666; `& 0777` drops setuid, setgid and sticky. E.g. 0666
    // with umask 027 gives 0640, and 0755 with umask 022 stays 0755.
    const unsigned modus = item.modus >= 0 ? unsigned(item.modus) : 0666u;
    return mode_t(modus & 0777 & ~umask);
}

// `index` is both the position in the list of `ZipInhoud` and the libzip index, as that list is
// read in index order; `pad` is the absolute target path.
struct Doel {
    int index;
    QString pad;
};

// The folders mkpath would make for `map`, deepest first.
QStringList ontbrekendeMappen(const QString &map)
{
    // E.g. with /a existing and `map` /a/b/c this gives [/a/b/c, /a/b]. The loop stops at the
    // root, whose parent is itself. The list lets a rollback remove only folders this extraction
    // made.
    QStringList uit;
    QString m = QDir::cleanPath(map);
    while (!m.isEmpty() && !QFileInfo::exists(m)) {
        uit << m;
        const QString boven = QFileInfo(m).absolutePath();
        if (boven == m)
            break;
        m = boven;
    }
    return uit;
}

} // namespace

bool ZipNaamVeilig(const QString &naam)
{
    // A leading slash or backslash makes the name absolute, and a colon as second character is a
    // drive letter as in "C:x".
    if (naam.isEmpty() || naam.startsWith(u'/') || naam.startsWith(u'\\'))
        return false;
    if (naam.size() >= 2 && naam.at(1) == u':')
        return false;
    // Backslashes count as separators too; only a part that is exactly ".." is refused, so "a/..b"
    // passes.
    const QStringList delen = QString(naam).replace(u'\\', u'/').split(u'/');
    for (const QString &d : delen)
        if (d == u"..")
            return false;
    return true;
}

void ZipMaken(const QString &archief, const QList<ZipInvoer> &bestanden, const QString &wachtwoord,
              const ZipMeldingen &melding, const std::function<bool()> &gestopt)
{
    // `exists` follows links, so a dangling link is caught only by `isSymLink`.
    if (QFileInfo::exists(archief) || QFileInfo(archief).isSymLink())
        gooi(archief, QStringLiteral("het bestand bestaat al"));
    if (!QFileInfo(archief).absoluteDir().exists())
        gooi(archief, QStringLiteral("de map bestaat niet"));
    if (bestanden.isEmpty())
        gooi(archief, QStringLiteral("er is geen bestand om in te pakken"));
    // The archive holds the books: its owner alone may read it, also while it is written.
    TijdelijkBestand tijdelijk(archief, 0600);
    if (!tijdelijk.isGemaakt())
        gooi(VertaalSysteemfout(tijdelijk.foutcode(), Onderwerp::archief(archief), Handeling::Aanmaken));
    zip_error_t fout;
    zip_error_init(&fout);
    // A read descriptor of -1 means there is no archive to read: libzip starts a new one.
    ZipPtr z(ZipOpenenVoorSchrijven(tijdelijk.handle(), -1, &fout));
    if (!z)
        gooi(VertaalZipFout(&fout, Onderwerp::archief(archief), Handeling::Aanmaken));
    zip_error_fini(&fout);
    const QByteArray ww = wachtwoord.toUtf8();
    for (const ZipInvoer &in : bestanden) {
        if (melding)
            melding(QStringLiteral("Toevoegen: %1").arg(in.naam));
        struct stat st {};
        // `stat` follows links and must find a regular file; when it succeeded on a folder or
        // device, errno may be 0, and ENOENT stands for it then.
        if (::stat(QFile::encodeName(in.bron).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            gooi(VertaalSysteemfout(errno ? errno : ENOENT, Onderwerp::bestand(in.bron), Handeling::Lezen));
        // The file is only read when `zip_close` writes the archive, so it must still be there
        // then.
        zip_source_t *bron = zip_source_file(z.get(), QFile::encodeName(in.bron).constData(), 0, -1);
        if (!bron)
            gooi(VertaalZipFout(zip_get_error(z.get()), Onderwerp::archief(archief), Handeling::Aanmaken), in.naam);
        const zip_int64_t i = zip_file_add(z.get(), in.naam.toUtf8().constData(), bron, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // A source that `zip_file_add` did not take stays with the caller and is freed here.
            zip_source_free(bron);
            gooi(VertaalZipFout(zip_get_error(z.get()), Onderwerp::archief(archief), Handeling::Aanmaken), in.naam);
        }
        // The compression level is ZipNiveau; encryption is set only with a non-empty password,
        // and always as AES-256.
        if (zip_set_file_compression(z.get(), zip_uint64_t(i), ZIP_CM_DEFLATE, ZipNiveau) != 0
            || (!ww.isEmpty() && zip_file_set_encryption(z.get(), zip_uint64_t(i), ZIP_EM_AES_256, ww.constData()) != 0))
            gooi(VertaalZipFout(zip_get_error(z.get()), Onderwerp::archief(archief), Handeling::Aanmaken), in.naam);
        // Permissions as a Unix archiver records them, so unzip restores them.
        const unsigned modus = in.modus >= 0 ? unsigned(in.modus) & 07777 : unsigned(st.st_mode) & 07777;
        // The upper 16 bits hold a Unix st_mode with its type: 0644 gives 0100644 shifted left 16.
        // `ZipInhoud` reads these bits back.
        zip_file_set_external_attributes(z.get(), zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | modus) << 16);
    }
    // Both callbacks receive pointers to the caller's function objects, which outlive `zip_close`.
    zip_register_progress_callback_with_state(z.get(), 0.05, voortgang, nullptr, const_cast<ZipMeldingen *>(&melding));
    zip_register_cancel_callback_with_state(z.get(), annuleren, nullptr, const_cast<std::function<bool()> *>(&gestopt));
    // All entries are compressed and written only now, so progress, cancelling and most write
    // errors happen in this call.
    if (zip_close(z.get()) != 0) {
        if (zip_error_code_zip(zip_get_error(z.get())) == ZIP_ER_CANCELLED)
            throw EAbort(QString());
        gooi(VertaalZipFout(zip_get_error(z.get()), Onderwerp::archief(archief), Handeling::Aanmaken));
    }
    // After a successful `zip_close` libzip has freed the archive itself, so the pointer must not
    // reach `zip_discard`.
    z.release();
    if (!tijdelijk.plaatsNieuw())
        gooi(VertaalSysteemfout(tijdelijk.foutcode(), Onderwerp::archief(archief), Handeling::Aanmaken));
}

QList<ZipItem> ZipInhoud(const QString &archief)
{
    ZipPtr z = openLezen(archief);
    QList<ZipItem> uit;
    // Flags 0: the entries as the archive on disk holds them.
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0)
            gooi(VertaalZipFout(zip_get_error(z.get()), Onderwerp::archief(archief), Handeling::Lezen));
        ZipItem item;
        item.naam = QString::fromUtf8(st.name);
        item.grootte = qint64(st.size);
        item.versleuteld = st.encryption_method != ZIP_EM_NONE;
        item.map = item.naam.endsWith(u'/');
        const bool aes = st.encryption_method == ZIP_EM_AES_128 || st.encryption_method == ZIP_EM_AES_192
            || st.encryption_method == ZIP_EM_AES_256;
        // An AE-2 entry stores CRC 0. An empty file has CRC 0 anyway, so `size > 0` keeps empty
        // entries out.
        item.zonderCrc = aes && st.crc == 0 && st.size > 0;
        zip_uint8_t os = 0;
        zip_uint32_t attr = 0;
        if (zip_file_get_external_attributes(z.get(), zip_uint64_t(i), 0, &os, &attr) == 0) {
            if (os == ZIP_OPSYS_UNIX) {
                // For a Unix entry the upper 16 bits hold st_mode, and its type bits mark a
                // symbolic link.
                item.link = ((attr >> 16) & S_IFMT) == S_IFLNK;
                // All-zero permission bits leave `modus` at -1, so `terugModus` uses 0666 instead
                // of 0000.
                if ((attr >> 16) & 0777)
                    item.modus = int((attr >> 16) & 07777);
            } else if (os == ZIP_OPSYS_DOS && (attr & 1)) {
                item.modus = 0444; // the DOS read-only attribute
            }
        }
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
    ZipUitkomst uitkomst;
    bool versleuteld = false;
    // This pass throws on the first bad name or link before anything is written, and counts the
    // non-folder entries.
    for (const ZipItem &item : items) {
        if (!ZipNaamVeilig(item.naam))
            gooi(archief, QStringLiteral("de naam \"%1\" wijst buiten de doelmap; er is niets teruggeplaatst").arg(item.naam));
        if (item.link)
            gooi(archief, QStringLiteral("\"%1\" is een koppeling; er is niets teruggeplaatst").arg(item.naam));
        if (!item.map) {
            ++uitkomst.bestanden;
            versleuteld = versleuteld || item.versleuteld;
        }
    }
    // libzip would only say "Invalid argument".
    if (versleuteld && wachtwoord.isEmpty())
        throw ZipWachtwoordNodig(QStringLiteral("Archief %1 is met een wachtwoord beveiligd; geef het wachtwoord op").arg(pad(archief)));

    // What is to be placed, and whether anything beside it forbids that.
    const QDir doel(doelmap);
    QList<Doel> plaatsen;
    std::vector<Bestandsslot> sloten;
    QStringList mappen;
    for (int i = 0; i < items.size(); ++i) {
        const ZipItem &item = items[i];
        if (item.map)
            continue;
        // Backslashes become slashes so that a name written on Windows maps to subfolders.
        const QString p = doel.absoluteFilePath(QString(item.naam).replace(u'\\', u'/'));
        // What an earlier restore that was killed left there goes first, also where
        // this one has nothing to place.
        const QString map = QFileInfo(p).absolutePath();
        // Each target folder is cleaned once, however many files go into it.
        if (!mappen.contains(map)) {
            mappen << map;
            TijdelijkeBestandenOpruimen(map);
        }
        // An existing file or link keeps its place: the entry is listed as skipped and never
        // overwritten.
        if (QFileInfo::exists(p) || QFileInfo(p).isSymLink()) {
            uitkomst.overgeslagen << item.naam;
            continue;
        }
        // Another workstation may still hold a file of that name open: its journal
        // would land beside the restored one.
        if (QFileInfo::exists(Bestandsslot::Slotbestand(p))) {
            Bestandsslot slot;
            if (slot.neemExclusief(p) != Bestandsslot::Uitkomst::Genomen)
                gooi(archief,
                     QStringLiteral("%1 kan niet worden teruggeplaatst%2; er is niets teruggeplaatst").arg(pad(p), slot.toelichting()),
                     slot.reden());
            // The locks are kept in `sloten` until this function returns, so they are held through
            // the whole writing pass.
            sloten.push_back(std::move(slot));
        }
        // A journal with changes belongs to a bookkeeping of that name that is
        // elsewhere now and needs it to be whole: the user is to put it back and open
        // it once, never to delete or move the journal.
        if (const Journaal journaal = JournaalNaastBekijken(p, true); journaal.staat != Journaal::Staat::Geen)
            gooi(archief, QStringLiteral("%1 kan niet worden teruggeplaatst: ").arg(pad(p)) + JournaalNaastNaam(journaal, p)
                              + QStringLiteral(" Er is niets teruggeplaatst"));
        plaatsen << Doel{i, p};
    }

    // A fresh handle; the one of `ZipInhoud` is already closed.
    ZipPtr z = openLezen(archief);
    const QByteArray ww = wachtwoord.toUtf8();
    // The umask is read once and applied to every restored file.
    const unsigned umask = HuidigeUmask();
    QStringList geschreven;
    QStringList gemaakteMappen;
    try {
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (const ZipItem &item : items) {
            if (item.map) {
                const QString p = doel.absoluteFilePath(QString(item.naam).replace(u'\\', u'/'));
                // The missing folders are taken before `mkpath`, so the list holds only what this
                // call creates. Prepending keeps later, possibly deeper folders ahead, and the
                // rollback's `rmdir` needs deepest first.
                const QStringList nieuw = ontbrekendeMappen(p);
                QDir().mkpath(p);
                gemaakteMappen = nieuw + gemaakteMappen;
            }
        }
        for (const Doel &d : std::as_const(plaatsen)) {
            const ZipItem &item = items[d.index];
            const zip_uint64_t index = zip_uint64_t(d.index);
            if (melding)
                melding(QStringLiteral("Terugplaatsen: %1").arg(item.naam));
            const QString map = QFileInfo(d.pad).absolutePath();
            const QStringList nieuw = ontbrekendeMappen(map);
            if (!QDir().mkpath(map))
                gooi(archief, QStringLiteral("de map %1 kan niet worden gemaakt").arg(pad(map)));
            gemaakteMappen = nieuw + gemaakteMappen;
            // The code is checked before the entry is opened for writing, so a damaged AE-2 entry
            // writes nothing.
            if (item.zonderCrc)
                aesControleren(z.get(), index, item, ww, archief);
            // An encrypted entry, ZipCrypto or AES, is decrypted with the password; the others are
            // only inflated.
            BestandPtr f(item.versleuteld ? zip_fopen_index_encrypted(z.get(), index, 0, ww.constData())
                                          : zip_fopen_index(z.get(), index, 0));
            if (!f)
                gooi(VertaalZipFout(zip_get_error(z.get()), Onderwerp::archief(archief), Handeling::Lezen), item.naam);
            // The file is written under a temporary name with owner-only access; it gets its
            // recorded bits just before it is placed.
            TijdelijkBestand uit(d.pad, 0600);
            if (!uit.isGemaakt())
                gooi(VertaalSysteemfout(uit.foutcode(), Onderwerp::bestand(d.pad), Handeling::Aanmaken));
            qint64 totaal = 0;
            for (;;) {
                const zip_int64_t n = zip_fread(f.get(), buffer.data(), zip_uint64_t(buffer.size()));
                if (n < 0) {
                    // The zero CRC of an AE-2 entry fails after its last byte; its code was checked above.
                    if (item.zonderCrc && totaal == item.grootte && zip_error_code_zip(zip_file_get_error(f.get())) == ZIP_ER_CRC)
                        break;
                    gooi(VertaalZipFout(zip_file_get_error(f.get()), Onderwerp::archief(archief), Handeling::Lezen), item.naam);
                }
                if (n == 0)
                    break;
                if (!uit.schrijf(buffer.constData(), n))
                    gooi(VertaalSysteemfout(uit.foutcode(), Onderwerp::bestand(d.pad), Handeling::Schrijven));
                totaal += n;
            }
            // Even a read that ended without error must have yielded exactly the recorded size.
            if (totaal != item.grootte)
                gooi(Foutzin(Foutsoort::Beschadigd, Onderwerp::archief(archief), Handeling::Lezen), item.naam);
            if (!uit.zetModus(terugModus(item, umask)) || !uit.plaatsNieuw()) {
                // When setting the mode or placing fails and the name now exists, another process
                // created that file during extraction; it is counted as skipped, not as a failure.
                if (QFileInfo::exists(d.pad)) {
                    uitkomst.overgeslagen << item.naam; // appeared meanwhile: left alone
                    continue;
                }
                gooi(VertaalSysteemfout(uit.foutcode(), Onderwerp::bestand(d.pad), Handeling::Aanmaken));
            }
            // Only placed files are listed, so a rollback never removes a file that was already
            // there.
            geschreven << d.pad;
            ++uitkomst.uitgepakt;
        }
    } catch (...) {
        // Any exception, including EInOutError and allocation failures, first undoes this
        // extraction and is then rethrown unchanged.
        for (const QString &p : std::as_const(geschreven))
            QFile::remove(p);
        for (const QString &m : std::as_const(gemaakteMappen))
            QDir().rmdir(m); // only when empty: a folder someone filled meanwhile stays
        throw;
    }
    return uitkomst;
}

/*
 * A libzip source over two plain descriptors, so libzip writes an archive into a descriptor the
 * caller already holds (the temporary file of ZipMaken) instead of a path. Reading an existing
 * archive uses `pread` on the read descriptor at the source's own position. Writing uses `write`,
 * `lseek` and `ftruncate` on the write descriptor. `Bron` holds both descriptors, that position
 * and the last error. `ZipOpenenVoorSchrijven` allocates it, and ZIP_SOURCE_FREE deletes it;
 * neither ever closes the descriptors.
 */
#include "platform/zip/ZipSchrijven.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `lees` is -1 when there is no archive to read; `positie` is the read offset, kept apart from the
// write descriptor's own offset.
struct Bron {
    int schrijf = -1;
    int lees = -1;
    zip_uint64_t positie = 0;
    zip_error_t fout;
};

zip_int64_t systeemfout(Bron *b, int code)
{
    // Stores libzip's code with the current errno as system error, so it must be called right
    // after the failing system call.
    zip_error_set(&b->fout, code, errno);
    return -1;
}

zip_int64_t leesGrootte(Bron *b, zip_uint64_t *grootte)
{
    struct stat st {};
    if (::fstat(b->lees, &st) != 0)
        return systeemfout(b, ZIP_ER_READ);
    *grootte = zip_uint64_t(st.st_size);
    return 0;
}

zip_int64_t bronOpdracht(void *ud, void *data, zip_uint64_t lengte, zip_source_cmd_t opdracht)
{
    auto *b = static_cast<Bron *>(ud);
    switch (opdracht) {
    case ZIP_SOURCE_OPEN:
        // Every opening reads from the start again.
        b->positie = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        if (b->lees < 0)
            return systeemfout(b, ZIP_ER_READ);
        ssize_t n;
        do
            n = ::pread(b->lees, data, size_t(lengte), off_t(b->positie));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            return systeemfout(b, ZIP_ER_READ);
        b->positie += zip_uint64_t(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // No archive to read yet: libzip starts a new one.
        if (b->lees < 0) {
            zip_error_set(&b->fout, ZIP_ER_READ, ENOENT);
            return -1;
        }
        // Only the size is filled in, which is what libzip needs to find the end of the archive.
        auto *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, lengte, &b->fout);
        if (!st)
            return -1;
        zip_uint64_t grootte = 0;
        if (leesGrootte(b, &grootte) < 0)
            return -1;
        zip_stat_init(st);
        st->size = grootte;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        // Hands the stored error to libzip, which asks for it after a -1.
        return zip_error_to_data(&b->fout, data, lengte);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&b->fout);
        // libzip sends FREE once, when the source goes; it is the only place `b` is deleted after
        // a successful creation.
        delete b;
        return 0;
    case ZIP_SOURCE_SEEK: {
        zip_uint64_t grootte = 0;
        if (b->lees < 0 || leesGrootte(b, &grootte) < 0)
            return -1;
        // The new offset is checked against the file size, e.g. offset -22 from the end of a
        // 1000-byte file gives 978.
        const zip_int64_t nieuw = zip_source_seek_compute_offset(b->positie, grootte, data, lengte, &b->fout);
        if (nieuw < 0)
            return -1;
        b->positie = zip_uint64_t(nieuw);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return zip_int64_t(b->positie);
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
        // Starting a write, rolling one back and removing the archive all leave an empty write
        // file with its offset at 0, so no half-written output remains.
        if (::ftruncate(b->schrijf, 0) != 0 || ::lseek(b->schrijf, 0, SEEK_SET) != 0)
            return systeemfout(b, ZIP_ER_WRITE);
        return 0;
    case ZIP_SOURCE_WRITE: {
        const char *p = static_cast<const char *>(data);
        zip_uint64_t rest = lengte;
        // `write` may take fewer bytes than asked, so it loops until all are written, retrying on
        // EINTR; the full length is reported only then.
        while (rest > 0) {
            const ssize_t n = ::write(b->schrijf, p, size_t(rest));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return systeemfout(b, ZIP_ER_WRITE);
            }
            p += n;
            rest -= zip_uint64_t(n);
        }
        return zip_int64_t(lengte);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
        auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, lengte, &b->fout);
        if (!args)
            return -1;
        if (::lseek(b->schrijf, off_t(args->offset), args->whence) < 0)
            return systeemfout(b, ZIP_ER_SEEK);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t p = ::lseek(b->schrijf, 0, SEEK_CUR);
        if (p < 0)
            return systeemfout(b, ZIP_ER_TELL);
        return p;
    }
    case ZIP_SOURCE_COMMIT_WRITE:
        // The caller flushes and places the file.
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The bitmap tells libzip the source can be read, sought and written; without the write
        // commands libzip would not write an archive through it.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                                              ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                                              ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    default:
        // Any other command fails with ZIP_ER_OPNOTSUPP.
        zip_error_set(&b->fout, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

zip_t *ZipOpenenVoorSchrijven(int schrijfFd, int leesFd, zip_error_t *fout)
{
    // `b` is owned by the source once it exists and by the archive once that is opened; the
    // descriptors remain the caller's.
    auto *b = new Bron;
    b->schrijf = schrijfFd;
    b->lees = leesFd;
    zip_error_init(&b->fout);
    zip_source_t *bron = zip_source_function_create(bronOpdracht, b, fout);
    if (!bron) {
        // No source took `b` yet, so it is freed here.
        zip_error_fini(&b->fout);
        delete b;
        return nullptr;
    }
    // ZIP_CREATE starts a new, empty archive when there is nothing to read; otherwise the existing
    // one is read through `leesFd`.
    zip_t *z = zip_open_from_source(bron, leesFd < 0 ? ZIP_CREATE : 0, fout);
    if (!z)
        zip_source_free(bron); // frees b too
    return z;
}

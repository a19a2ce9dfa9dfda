#pragma once
// A libzip archive written into a descriptor the caller holds (a TijdelijkBestand),
// so libzip makes no temporary file of its own beside it: a run that is killed while
// libzip writes leaves only the caller's temporary, which the next run clears. When
// an existing archive is changed, libzip reads it from a second descriptor and writes
// the whole new archive into the first; the existing file itself is never written.
//
//   TijdelijkBestand nieuw(doel, 0600);
//   zip_error_t fout;
//   zip_t *z = ZipOpenenVoorSchrijven(nieuw.handle(), -1, &fout);   // a new archive
//   ... zip_file_add ...; zip_close(z); nieuw.plaatsNieuw();

#include <zip.h>

// `leesFd` is the archive to change (-1 for a new one). Null (the cause in `fout`)
// when libzip refuses; the descriptors stay the caller's either way.
zip_t *ZipOpenenVoorSchrijven(int schrijfFd, int leesFd, zip_error_t *fout);

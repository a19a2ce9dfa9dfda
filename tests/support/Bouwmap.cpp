#include "TestBoekhouding.h"

// The only file that knows the build and source folders: every other test file stays
// the same in any checkout, so a second checkout compiles it from the cache.
QString TestBoekhouding::bouwmap()
{
    return QStringLiteral(NORVEK_BUILD_DIR "/");
}

QString TestBoekhouding::bronmap()
{
    return QStringLiteral(NORVEK_SOURCE_DIR "/");
}

/*
 * Sets both times of a path to the same whole second by name, following symbolic links, without
 * opening it.
 */
#include "FileTime.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace pindlo {

bool SetModificationTime(const QString& path, qint64 seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace pindlo

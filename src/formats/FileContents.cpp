#include "FileContents.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pindlo {

namespace {

// Closes a descriptor when it goes out of scope.
class OpenDescriptor {
public:
    explicit OpenDescriptor(int fd) : pFd(fd) {}
    ~OpenDescriptor() {
        if (pFd >= 0)
            ::close(pFd);
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    int Fd() const { return pFd; }

private:
    int pFd;
};

FileContents Refused(const QString& path, FileError::Cause cause, int error = 0) {
    return {.bytes = {},
            .error = FileError{.path = path,
                               .cause = cause,
                               .systemReason =
                                   error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString()}};
}

} // namespace

// It is opened without blocking and only a regular file is read: a path that turns into a pipe or
// a device after any earlier look would otherwise block or never end.
FileContents ReadFileContents(const QString& path, qint64 largest) {
    const OpenDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.Fd() < 0 || ::fstat(file.Fd(), &status) != 0)
        return Refused(path, FileError::Cause::CannotRead, errno);
    if (!S_ISREG(status.st_mode))
        return Refused(path, FileError::Cause::NotAFile);
    if (status.st_size > largest)
        return Refused(path, FileError::Cause::TooLarge);
    // Read to the end, not to the size fstat saw: the file may have grown since, and one byte
    // past the limit is enough to refuse it.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > largest)
                return Refused(path, FileError::Cause::TooLarge);
            bytes.resize(std::min<qsizetype>(largest + 1, 2 * filled));
        }
        const ssize_t got = ::read(file.Fd(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Refused(path, FileError::Cause::CannotRead, errno);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return {.bytes = std::move(bytes), .error = std::nullopt};
}

} // namespace pindlo

// Writing new link files, and putting a new address into existing ones.

#include "LinkFileWriter.h"

#include "FileContents.h"
#include "LinkFileReader.h"
#include "LinkFileText.h"
#include "NewFile.h"
#include "TextRules.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {

QByteArray LinkFileBytes(LinkFormatId format, const QString& address, const QString& title) {
    return LinkFormat::Row(format).write(address, title);
}

std::optional<FileError> WriteNewLinkFile(const QString& path, LinkFormatId format, const QString& address,
                                          const QString& title) {
    return WriteNewFile(path, LinkFileBytes(format, address, title));
}

std::optional<QByteArray> UpdatedLinkFileBytes(QStringView fileName, const QByteArray& bytes,
                                               const QString& address, const QString& title) {
    const LinkFormat& format = LinkFormat::Of(fileName, bytes);
    if (format.update == nullptr)
        return std::nullopt;
    return format.update(bytes, AddressForFile(address), Trimmed(TitleForFile(title)));
}

std::optional<FileError> UpdateLinkFile(const QString& path, const QString& address, const QString& title) {
    const FileContents read = ReadFileContents(path, kLargestLinkFile);
    if (read.error)
        return read.error;
    std::variant<QByteArray, FileError> result = UpdateReadLinkFile(path, read.bytes, address, title);
    if (auto* error = std::get_if<FileError>(&result))
        return std::move(*error);
    return std::nullopt;
}

std::variant<QByteArray, FileError> UpdateReadLinkFile(const QString& path, const QByteArray& bytes,
                                                       const QString& address, const QString& title) {
    std::optional<QByteArray> changed = UpdatedLinkFileBytes(path, bytes, address, title);
    if (!changed)
        return FileError{
            .path = path, .cause = FileError::Cause::CannotUpdateWithoutLoss, .systemReason = {}};
    if (*changed == bytes)
        return bytes;
    if (std::optional<FileError> error = ReplaceFileBytes(path, *changed))
        return std::move(*error);
    return std::move(*changed);
}

namespace {

FileError CannotWrite(const QString& path, int error) {
    return FileError{.path = path,
                     .cause = FileError::Cause::CannotWrite,
                     .systemReason = QString::fromLocal8Bit(std::strerror(error))};
}

struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
    const int fd;
};

// All of `bytes` at the start of the file; false (errno set) when the system wrote less.
bool WriteAllAt(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// The file's own inode takes the new bytes: every other name of a hard-linked file sees them, and
// the owner, group and permissions stay as they are. The room is reserved first, so a full disk
// refuses before a byte changes; a write that fails all the same puts the old bytes back. Link
// files are a few hundred bytes, written in one call.
std::optional<FileError> WriteInPlace(const QString& path, const QByteArray& bytes) {
    const OpenFile file{::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)};
    const int fd = file.fd;
    if (fd < 0)
        return CannotWrite(path, errno);
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return CannotWrite(path, errno);
    if (!S_ISREG(now.st_mode) || now.st_size > kLargestLinkFile)
        return CannotWrite(path, EINVAL);
    QByteArray old(qsizetype(now.st_size), Qt::Uninitialized);
    if (::pread(fd, old.data(), size_t(old.size()), 0) != ssize_t(old.size()))
        return CannotWrite(path, errno ? errno : EIO);
    if (bytes.size() > old.size()) {
        const int reserved = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP)
            return CannotWrite(path, reserved);
    }
    if (!WriteAllAt(fd, bytes) || ::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (WriteAllAt(fd, old) && ::ftruncate(fd, off_t(old.size())) == 0)
            ::fsync(fd);
        return CannotWrite(path, error);
    }
    return std::nullopt;
}

} // namespace

std::optional<FileError> ReplaceFileBytes(const QString& path, const QByteArray& bytes) {
    // A new file renamed into place would leave a hard link's other names with the old bytes, and
    // would belong to whoever writes it (root, run as root) rather than to the file's owner.
    struct stat before {};
    const bool known = ::stat(QFile::encodeName(path).constData(), &before) == 0;
    if (known && before.st_nlink > 1)
        return WriteInPlace(path, bytes);
    // QSaveFile keeps the file's permissions, follows a symbolic link to its file, and renames
    // the new text into place only when all of it was written.
    QSaveFile saveFile(path);
    if (!saveFile.open(QIODevice::WriteOnly))
        return FileError{
            .path = path, .cause = FileError::Cause::CannotWrite, .systemReason = saveFile.errorString()};
    if (known && (before.st_uid != ::geteuid() || before.st_gid != ::getegid()) &&
        ::fchown(saveFile.handle(), before.st_uid, before.st_gid) != 0) {
        // Not ours to give away: the file keeps its owner only when written where it is.
        saveFile.cancelWriting();
        return WriteInPlace(path, bytes);
    }
    const bool saved = saveFile.write(bytes) == bytes.size() && saveFile.flush() && saveFile.commit();
    if (!saved)
        return FileError{
            .path = path, .cause = FileError::Cause::CannotWrite, .systemReason = saveFile.errorString()};
    return std::nullopt;
}

} // namespace pindlo

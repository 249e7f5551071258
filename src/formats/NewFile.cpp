#include "NewFile.h"

#include "SafeText.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// More names than any folder holds of one link: the search for a free name ends here.
constexpr int kMostNameTries = 1000;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileError Failure(const QString& path, int error) {
    return FileError{.path = path,
                     .cause =
                         error == EEXIST ? FileError::Cause::AlreadyExists : FileError::Cause::CannotWrite,
                     .systemReason = error == EEXIST ? QString() : SystemReason(error)};
}

// A file being written: closed, and removed unless it was kept.
class PartFile {
public:
    explicit PartFile(const QByteArray& path) : pPath(path) {
        pFd = ::open(pPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        pError = pFd < 0 ? errno : 0;
        pCreated = pFd >= 0;
    }
    ~PartFile() {
        Close();
        if (!pKept && pCreated)
            ::unlink(pPath.constData());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // The error number of creating it, or 0.
    int OpenError() const { return pError; }
    // Writes all of `bytes` and puts them on the disk; the error number when that failed.
    int WriteAll(const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = ::write(pFd, bytes.constData() + done, size_t(bytes.size() - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote < 0)
                return errno;
            done += wrote;
        }
        if (::fsync(pFd) != 0)
            return errno;
        return Close() ? 0 : errno;
    }
    void Keep() { pKept = true; }

private:
    bool Close() {
        if (pFd < 0)
            return true;
        const int fd = pFd;
        pFd = -1;
        return ::close(fd) == 0;
    }

    QByteArray pPath;
    int pFd = -1;
    int pError = 0;
    bool pCreated = false;
    bool pKept = false;
};

// Moves `from` to `to` unless a file is named `to`: a rename that refuses to replace, or a hard
// link where the file system knows no such rename. The error number, or 0.
int MoveWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

std::optional<FileError> WriteNewFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    const QByteArray targetPath = QFile::encodeName(target.absoluteFilePath());
    if (target.exists() || target.isSymLink())
        return Failure(path, EEXIST);
    // A short name of its own, hidden, so that a long target name never makes it too long.
    const QString partName = u".pindlo-"_s + QString::number(QRandomGenerator::system()->generate64(), 36);
    const QByteArray partPath = QFile::encodeName(target.absolutePath() + u'/' + partName);
    PartFile part(partPath);
    if (part.OpenError() != 0)
        return FileError{.path = path,
                         .cause = FileError::Cause::CannotWrite,
                         .systemReason = SystemReason(part.OpenError())};
    if (const int error = part.WriteAll(bytes); error != 0)
        return Failure(path, error);
    if (const int error = MoveWithoutReplacing(partPath, targetPath); error != 0)
        return Failure(path, error);
    part.Keep();
    return std::nullopt;
}

NewFileWritten MakeAtFreePath(const PathForNumber& pathFor, const MakeAt& make) {
    QString first;
    int taken = 0;
    for (int number = 1; taken < kMostNameTries; ++number) {
        const std::optional<QString> path = pathFor(number);
        if (!path)
            continue;
        if (first.isEmpty())
            first = *path;
        std::optional<FileError> error = make(*path);
        if (!error || error->cause != FileError::Cause::AlreadyExists)
            return {*path, std::move(error)};
        ++taken;
    }
    return {first, FileError{.path = first, .cause = FileError::Cause::AlreadyExists, .systemReason = {}}};
}

NewFileWritten WriteNewFileBesideOthers(const QString& base, const QString& ending, const QByteArray& bytes) {
    return MakeAtFreePath([&](int number) { return NumberedFileName(base, number, ending); },
                          [&](const QString& path) { return WriteNewFile(path, bytes); });
}

} // namespace pindlo

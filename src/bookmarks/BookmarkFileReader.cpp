#include "BookmarkFileReader.h"

#include "ChromiumBookmarks.h"
#include "FirefoxBackup.h"
#include "NetscapeBookmarkReader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

#include <sys/resource.h>

namespace pindlo {

namespace {

// The peak memory of reading, for each byte of the file (bench/import_memory.py, a million
// bookmarks, docs/performance.md): a bookmarks.html of ordinary bookmarks took 3.2 times its size,
// JSON parsed into Qt's document up to 22 times (a backup without blanks).
constexpr qint64 kPeakPerHtmlByte = 4;
constexpr qint64 kPeakPerJsonByte = 24;

// A number from a "Name:   123 kB" line of a /proc file; -1 when there is none.
qint64 ProcKibibytes(const char* file, QByteArrayView name) {
    QFile proc(QString::fromLatin1(file));
    if (!proc.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = proc.readLine(); !line.isEmpty(); line = proc.readLine()) {
        if (line.startsWith(name) && line.size() > name.size() && line[name.size()] == ':') {
            bool ok = false;
            const qint64 value = line.mid(name.size() + 1).replace("kB", "").trimmed().toLongLong(&ok);
            return ok ? value * 1024 : -1;
        }
    }
    return -1;
}

// What is left below a resource limit of this process, given what it already uses; -1 = no limit.
qint64 LeftBelow(int resource, qint64 used) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return std::max<qint64>(0, qint64(limit.rlim_cur) - std::max<qint64>(used, 0));
}

} // namespace

qint64 BookmarkMemoryLeft() {
    qint64 left = ProcKibibytes("/proc/meminfo", "MemAvailable");
    for (const qint64 below : {LeftBelow(RLIMIT_AS, ProcKibibytes("/proc/self/status", "VmSize")),
                               LeftBelow(RLIMIT_DATA, ProcKibibytes("/proc/self/status", "VmData"))}) {
        if (below >= 0)
            left = left < 0 ? below : std::min(left, below);
    }
    return left < 0 ? std::numeric_limits<qint64>::max() : left;
}

namespace {

// Whether the memory left can read `size` bytes at `peakPerByte` bytes of memory each.
bool MemoryAllows(qint64 size, qint64 peakPerByte) {
    return size <= BookmarkMemoryLeft() / peakPerByte;
}

BookmarkRead ReadJson(QByteArrayView text) {
    if (text.size() > BookmarkLimits::kLargestJson)
        return BookmarkProblem::TooLarge;
    if (!MemoryAllows(text.size(), kPeakPerJsonByte))
        return BookmarkProblem::TooLittleMemory;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return error.error == QJsonParseError::DeepNesting ? BookmarkProblem::TooDeep
                                                           : BookmarkProblem::Damaged;
    const QJsonObject top = document.object();
    if (IsChromiumBookmarks(top))
        return ReadChromiumBookmarks(top);
    if (IsFirefoxBackup(top))
        return ReadFirefoxBackup(top);
    return BookmarkProblem::NotBookmarks;
}

} // namespace

BookmarkRead ReadBookmarkBytes(QByteArrayView bytes) {
    if (IsMozLz4(bytes)) {
        auto unpacked = UnpackMozLz4(bytes);
        if (const auto* problem = std::get_if<BookmarkProblem>(&unpacked))
            return *problem;
        // Blanks around the JSON are passed over as in a plain file, so both forms of one backup read alike.
        return ReadJson(QByteArrayView(std::get<QByteArray>(unpacked)).trimmed());
    }
    QByteArrayView text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const QByteArrayView start = text.trimmed();
    if (start.startsWith('{'))
        return ReadJson(start);
    if (LooksLikeNetscapeBookmarks(text))
        return ReadNetscapeBookmarks(text);
    return BookmarkProblem::NotBookmarks;
}

BookmarkRead ReadBookmarkFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return BookmarkProblem::CannotRead;
    if (info.size() > BookmarkLimits::kLargestFile)
        return BookmarkProblem::TooLarge;
    // Refused with a word rather than ended by an allocation that fails half way.
    if (!MemoryAllows(info.size(), kPeakPerHtmlByte))
        return BookmarkProblem::TooLittleMemory;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BookmarkProblem::CannotRead;
    // No more than the limit, also if the file grows while it is read.
    const QByteArray bytes = file.read(BookmarkLimits::kLargestFile + 1);
    if (file.error() != QFileDevice::NoError)
        return BookmarkProblem::CannotRead;
    if (bytes.size() > BookmarkLimits::kLargestFile)
        return BookmarkProblem::TooLarge;
    return ReadBookmarkBytes(bytes);
}

} // namespace pindlo

#include "BookmarkFileReader.h"

#include "ChromiumBookmarks.h"
#include "FirefoxBackup.h"
#include "JsonBookmarkTree.h"
#include "NetscapeBookmarkReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

#include <sys/resource.h>

namespace pindlo {

namespace {

// The peak memory of reading, for each byte of the file (bench/import_memory.py, a million
// bookmarks, docs/performance.md): 1.4 to 1.9 times the file in every format, a packed backup
// counted with its unpacked text. Four, since a file that is mostly one long title holds it for a
// moment as UTF-16 twice over while it is decoded; a file of many small entries, denser than the
// benchmark's, is looked at again as it is read (MemoryHoldsEntries).
constexpr qint64 kPeakPerByte = 4;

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

bool MemoryHoldsEntries(std::size_t entries) {
    // An entry's record (40 bytes and what its block adds) and what the import keeps for it (its
    // path, its folder's names), its texts aside: those are counted in the file's size.
    constexpr qint64 kEntryCost = 128;
    constexpr std::size_t kEntriesPerLook = 1 << 16;
    return entries % kEntriesPerLook != 0 || qint64(entries) <= BookmarkMemoryLeft() / kEntryCost;
}

namespace {

// Whether the memory left can read `size` bytes at `peakPerByte` bytes of memory each.
bool MemoryAllows(qint64 size) {
    return size <= BookmarkMemoryLeft() / kPeakPerByte;
}

BookmarkRead ReadJson(QByteArrayView text) {
    if (text.size() > BookmarkLimits::kLargestJson)
        return BookmarkProblem::TooLarge;
    if (!MemoryAllows(text.size()))
        return BookmarkProblem::TooLittleMemory;
    // Once through the whole text to see that it is JSON and what it is, then the bookmarks.
    const auto top = ReadJsonBookmarkTop(text);
    if (const auto* problem = std::get_if<BookmarkProblem>(&top))
        return *problem;
    switch (std::get<JsonBookmarkTop>(top).kind) {
    case JsonBookmarkTop::Kind::Chromium:
        return ReadChromiumBookmarks(text, std::get<JsonBookmarkTop>(top));
    case JsonBookmarkTop::Kind::Firefox:
        return ReadFirefoxBackup(text);
    case JsonBookmarkTop::Kind::Other:
        break;
    }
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
    if (!MemoryAllows(info.size()))
        return BookmarkProblem::TooLittleMemory;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BookmarkProblem::CannotRead;
    // As much as the file holds: asked for the limit, Qt would take room for all of it first,
    // which a process with little address space left (ulimit -v) cannot have. A file that grows
    // while it is read is read on, still no further than the limit.
    QByteArray bytes = file.read(std::min(info.size(), BookmarkLimits::kLargestFile) + 1);
    while (file.error() == QFileDevice::NoError && bytes.size() <= BookmarkLimits::kLargestFile) {
        constexpr qint64 kChunk = 1 << 20;
        const QByteArray more = file.read(std::min(kChunk, BookmarkLimits::kLargestFile + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return BookmarkProblem::CannotRead;
    if (bytes.size() > BookmarkLimits::kLargestFile)
        return BookmarkProblem::TooLarge;
    return ReadBookmarkBytes(bytes);
}

} // namespace pindlo

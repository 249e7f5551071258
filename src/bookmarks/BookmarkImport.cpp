#include "BookmarkImport.h"

#include "AddressRules.h"
#include "FileTime.h"
#include "Redirection.h"
#include "Tekster.h"
#include "TextRules.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// Creates `path` as a new file holding `bytes`; never opens an existing one. A write that fails
// takes its file away again, so no link document is left half written.
std::optional<QString> WriteNewFile(const QString& path, const QByteArray& bytes, bool& existed) {
    QFile file(path);
    existed = false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        existed = QFileInfo::exists(path);
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        return reason;
    }
    return std::nullopt;
}

} // namespace

BookmarkImport::BookmarkImport(BookmarkList entries, QString targetFolder, WrittenFormat format)
    : pEntries(std::move(entries)), pTarget(QDir::cleanPath(QDir(targetFolder).absolutePath())),
      pFormat(format), pPaths(pEntries.size()), pNames(pEntries.size() + 1) {}

std::optional<QString> BookmarkImport::Start() {
    if (QDir().mkpath(pTarget))
        return std::nullopt;
    // mkpath gives no reason; the system's words for the folder's own creation do.
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool BookmarkImport::Step(qsizetype count) {
    for (qsizetype i = 0; i < count && pNext < Total(); ++i, ++pNext) {
        if (pEntries[size_t(pNext)].kind == BookmarkEntry::Kind::Folder)
            WriteFolder(pNext);
        else
            WriteLink(pNext);
    }
    if (pNext < Total())
        return true;
    Finish();
    return false;
}

void BookmarkImport::Finish() {
    if (pFinished)
        return;
    pFinished = true;
    // Innermost first: dating a folder after its contents, since writing into it would move its date.
    for (qsizetype i = pNext - 1; i >= 0; --i) {
        const BookmarkEntry& entry = pEntries[size_t(i)];
        if (entry.kind == BookmarkEntry::Kind::Folder && entry.added > 0 && !pPaths[size_t(i)].isEmpty())
            SetModificationTime(pPaths[size_t(i)], entry.added);
    }
}

std::optional<QString> BookmarkImport::FolderOf(const BookmarkEntry& entry) const {
    if (entry.folder < 0)
        return pTarget;
    const QString& path = pPaths[size_t(entry.folder)];
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

FolderNames& BookmarkImport::NamesIn(int folder) {
    return folder < 0 ? pNames.back() : pNames[size_t(folder)];
}

void BookmarkImport::WriteFolder(qsizetype index) {
    const BookmarkEntry& entry = pEntries[size_t(index)];
    const std::optional<QString> parent = FolderOf(entry);
    if (!parent)
        return; // its folder was not made, and was listed as such
    const QString name =
        NamesIn(entry.folder).Take(*parent, entry.title, u"", Tekster::kBookmarksUntitledFolder());
    const QString path = *parent + u'/' + name;
    if (!QDir(*parent).mkdir(name)) {
        pSummary.skipped.push_back({entry.title, QString(), SkippedBookmark::Reason::CannotWrite,
                                    QString::fromLocal8Bit(std::strerror(errno))});
        return;
    }
    pPaths[size_t(index)] = path;
    ++pSummary.folders;
}

void BookmarkImport::WriteLink(qsizetype index) {
    const BookmarkEntry& entry = pEntries[size_t(index)];
    const QString address = Trimmed(entry.address);
    // A browser stores an address whole, scheme and all: one of another scheme (mailto:, ftp:,
    // file:, about:) is no web page, and must not become one by the "http://" that FullAddress gives
    // an address without a scheme ("mailto:a@example.org" would be user "mailto" at example.org).
    if (HasOtherScheme(address) || !AddressIsOk(address)) {
        pSummary.skipped.push_back({entry.title, entry.address, SkippedBookmark::Reason::UnsafeAddress, {}});
        return;
    }
    const std::optional<QString> folder = FolderOf(entry);
    if (!folder) {
        pSummary.skipped.push_back({entry.title, entry.address, SkippedBookmark::Reason::CannotWrite,
                                    Tekster::kBookmarksFolderNotMade()});
        return;
    }
    const QString full = FullAddress(address);
    const QString nameSource = entry.title.isEmpty() ? full : entry.title;
    const QByteArray bytes = LinkFileBytes(pFormat, full, entry.title);
    const QString ending = u'.' + FileEnding(pFormat);
    FolderNames& names = NamesIn(entry.folder);
    for (;;) {
        const QString path = *folder + u'/' + names.Take(*folder, nameSource, ending, full);
        bool existed = false;
        const std::optional<QString> failure = WriteNewFile(path, bytes, existed);
        // Someone made a file of that name since it was chosen: the next name, never theirs.
        if (failure && existed)
            continue;
        if (failure) {
            pSummary.skipped.push_back(
                {entry.title, entry.address, SkippedBookmark::Reason::CannotWrite, *failure});
            return;
        }
        if (entry.added > 0)
            SetModificationTime(path, entry.added);
        ++pSummary.links;
        return;
    }
}

} // namespace pindlo

#include "BookmarkImport.h"

#include "AddressRules.h"
#include "FileTime.h"
#include "LinkFileWriter.h"
#include "NewFile.h"
#include "Redirection.h"
#include "SafeText.h"
#include "Tekster.h"
#include "TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// Makes a new folder at `path`; AlreadyExists when a file or folder has that name.
std::optional<FileError> MakeFolder(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return std::nullopt;
    const int error = errno;
    return FileError{.path = path,
                     .cause =
                         error == EEXIST ? FileError::Cause::AlreadyExists : FileError::Cause::CannotWrite,
                     .systemReason = QString::fromLocal8Bit(std::strerror(error))};
}

// The path of `name` in `folder`, unless this import gave the name there already.
std::optional<QString> FreePath(FolderNames& names, const QString& folder, const QString& name) {
    if (!names.Claim(name))
        return std::nullopt;
    return folder + u'/' + name;
}

} // namespace

BookmarkImport::BookmarkImport(BookmarkList entries, QString targetFolder, LinkFormatId format)
    : pEntries(std::move(entries)), pTarget(QDir::cleanPath(QDir(targetFolder).absolutePath())),
      pFormat(format), pPaths(pEntries.size()), pNames(pEntries.size() + 1) {}

std::optional<QString> BookmarkImport::Start() {
    pMadeTarget = !QFileInfo::exists(pTarget);
    if (QDir().mkpath(pTarget))
        return std::nullopt;
    pMadeTarget = false;
    // mkpath gives no reason; the system's words for the folder's own creation do.
    return QString::fromLocal8Bit(std::strerror(errno));
}

std::optional<QString> BookmarkImport::StartApart(const QString& name) {
    if (QDir(pTarget).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return Start();
    const NewFileWritten made = MakeAtFreePath(
        [&](int number) -> std::optional<QString> {
            return QString(pTarget + u'/' +
                           PortableFileName(name, u"", number, Tekster::kBookmarksUntitledFolder()));
        },
        &MakeFolder);
    if (made.error)
        return made.error->systemReason;
    pTarget = made.path;
    pMadeTarget = true;
    return std::nullopt;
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
    FolderNames& names = NamesIn(entry.folder);
    const NewFileWritten made = MakeAtFreePath(
        [&](int number) {
            return FreePath(names, *parent,
                            PortableFileName(entry.title, u"", number, Tekster::kBookmarksUntitledFolder()));
        },
        &MakeFolder);
    if (made.error) {
        pSummary.skipped.push_back(
            {entry.title, QString(), SkippedBookmark::Reason::CannotWrite, made.error->systemReason});
        return;
    }
    pPaths[size_t(index)] = made.path;
    if (entry.folder < 0)
        pMadeInTarget.append(made.path);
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
    const QString ending = u'.' + LinkFormat::Row(pFormat).ending;
    FolderNames& names = NamesIn(entry.folder);
    // Someone may make a file of the name chosen before it is written: the next name, never theirs.
    const NewFileWritten written = MakeAtFreePath(
        [&](int number) {
            return FreePath(names, *folder, PortableFileName(nameSource, ending, number, full));
        },
        [&bytes](const QString& path) { return WriteNewFile(path, bytes); });
    if (written.error) {
        pSummary.skipped.push_back(
            {entry.title, entry.address, SkippedBookmark::Reason::CannotWrite, written.error->systemReason});
        return;
    }
    if (entry.folder < 0)
        pMadeInTarget.append(written.path);
    if (entry.added > 0)
        SetModificationTime(written.path, entry.added);
    ++pSummary.links;
}

} // namespace pindlo

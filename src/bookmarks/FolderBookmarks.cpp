#include "FolderBookmarks.h"

#include "AddressRules.h"
#include "LinkFileReader.h"
#include "LinkFormat.h"
#include "Tekster.h"
#include "TextRules.h"

#include <QDir>

namespace pindlo {

namespace {

// A folder's own list: folders first, then files, each by name as a person sorts them.
QFileInfoList ListOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase | QDir::DirsFirst);
}

// The name a link file shows when it carries no title of its own: a link document's file name, a
// shortcut's own name (else its file name), without the format's ending.
QString ShownName(const LinkFileReading& link, const QString& path) {
    QString name = link.format->becomesDocument ? Trimmed(QFileInfo(path).fileName()) : QString();
    if (name.isEmpty())
        name = Trimmed(link.title);
    if (name.isEmpty())
        name = Tekster::kWindowTitleUntitledLink();
    return WithoutTitleEndings(name);
}

} // namespace

FolderBookmarks::FolderBookmarks(const QString& folder, const QString& leaveOut)
    : pLeaveOut(leaveOut.isEmpty() ? QString() : QFileInfo(leaveOut).absoluteFilePath()) {
    // The top folder itself is no bookmark folder: what it holds stands at the top.
    const QFileInfoList list = ListOf(folder);
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        pWaiting.push_back({list[i], -1, 0});
}

bool FolderBookmarks::Step(qsizetype count) {
    for (qsizetype i = 0; i < count && !pWaiting.empty(); ++i) {
        const Waiting waiting = std::move(pWaiting.back());
        pWaiting.pop_back();
        ++pSeen;
        if (waiting.info.isDir())
            ReadFolder(waiting);
        else
            ReadFile(waiting);
    }
    return !pWaiting.empty();
}

void FolderBookmarks::ReadFolder(const Waiting& waiting) {
    // A link to a folder could lead back up the tree: only real folders are walked.
    if (waiting.info.isSymLink())
        return;
    if (waiting.depth >= BookmarkLimits::kDeepestFolder) {
        pSkipped.push_back({waiting.info.absoluteFilePath(), SkippedFile::Reason::TooDeep});
        return;
    }
    pEntries.push_back({BookmarkEntry::Kind::Folder,
                        waiting.info.fileName(),
                        {},
                        waiting.info.lastModified().toSecsSinceEpoch(),
                        waiting.folder});
    ++pFolders;
    const int index = int(pEntries.size() - 1);
    const QFileInfoList list = ListOf(waiting.info.absoluteFilePath());
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        pWaiting.push_back({list[i], index, waiting.depth + 1});
}

void FolderBookmarks::ReadFile(const Waiting& waiting) {
    const QString path = waiting.info.absoluteFilePath();
    if (path == pLeaveOut)
        return;
    const LinkFileReading link = ReadLinkFile(path);
    if (link.error) {
        pSkipped.push_back({path, SkippedFile::Reason::CannotRead});
        return;
    }
    if (!AddressIsOk(link.address)) {
        pSkipped.push_back({path, SkippedFile::Reason::NoAddress});
        return;
    }
    // A link document carries its own title; a shortcut only its name.
    const QString carried = link.format->becomesDocument ? link.title.trimmed() : QString();
    pEntries.push_back({BookmarkEntry::Kind::Link, carried.isEmpty() ? ShownName(link, path) : carried,
                        FullAddress(link.address), waiting.info.lastModified().toSecsSinceEpoch(),
                        waiting.folder});
    ++pLinks;
}

} // namespace pindlo

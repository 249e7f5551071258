#pragma once
// A folder tree of link files read as bookmarks: each folder a bookmark folder, each file Pindlo
// reads as a link (any format) a bookmark titled as the file is, dated by the file's time.
// Done in steps, so that a caller can show progress and stop between them.

#include "Bookmark.h"

#include <QFileInfo>
#include <QString>

#include <vector>

namespace pindlo {

struct SkippedFile {
    enum class Reason {
        NoAddress,  // nothing Pindlo reads as an acceptable web address
        CannotRead, // the system refused, or the file is larger than a link file
        TooDeep,    // in a folder nested deeper than BookmarkLimits::kDeepestFolder
    };
    QString path;
    Reason reason = Reason::NoAddress;
};

class FolderBookmarks {
public:
    // `leaveOut`: a file not to read (the bookmark file being written into the tree).
    FolderBookmarks(const QString& folder, const QString& leaveOut = {});

    // Reads up to `count` more files or folders; false once the whole tree is read.
    bool Step(qsizetype count);

    // Files and folders seen so far (the total is not known before the end).
    qsizetype Seen() const { return pSeen; }
    const BookmarkList& Entries() const { return pEntries; }
    int Links() const { return pLinks; }
    int Folders() const { return pFolders; }
    const std::vector<SkippedFile>& Skipped() const { return pSkipped; }

private:
    struct Waiting {
        QFileInfo info;
        int folder;
        int depth;
    };
    void ReadFolder(const Waiting& waiting);
    void ReadFile(const Waiting& waiting);

    QString pLeaveOut;
    std::vector<Waiting> pWaiting;
    BookmarkList pEntries;
    std::vector<SkippedFile> pSkipped;
    qsizetype pSeen = 0;
    int pLinks = 0;
    int pFolders = 0;
};

} // namespace pindlo

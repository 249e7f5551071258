#pragma once
// Bookmarks become a folder tree of link files: one folder per bookmark folder, one link
// document (or link file of the format chosen) per bookmark, named by its title
// (PortableFileName) with the format's ending, dated by the bookmark's date.
// Nothing is ever written over: a name already used gets " 2", and every file is created new,
// whole or not at all (NewFile.h).
// Done in steps, so that a caller can show progress and stop between them.

#include "Bookmark.h"
#include "FolderNames.h"
#include "LinkFormat.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pindlo {

struct SkippedBookmark {
    enum class Reason {
        UnsafeAddress, // not a web address Pindlo writes (javascript:, place:, mailto:, ftp:, ...)
        CannotWrite,   // the system refused to create the file or its folder
    };
    QString title;
    QString address;
    Reason reason = Reason::UnsafeAddress;
    QString systemReason; // the system's own words, for CannotWrite
};

struct ImportSummary {
    int links = 0;
    int folders = 0;
    std::vector<SkippedBookmark> skipped;
};

class BookmarkImport {
public:
    BookmarkImport(BookmarkList entries, QString targetFolder, LinkFormatId format = LinkFormatId::Html);

    // Makes the target folder when it is missing; the system's reason when it cannot.
    std::optional<QString> Start();
    // The same for a target that is missing or empty; one that holds anything gets a new folder
    // in it named `name` (" 2", " 3", ... when taken), which becomes the target: the import never
    // mixes its files with the user's own.
    std::optional<QString> StartApart(const QString& name);
    // Writes up to `count` more entries; false once every entry is done. The folders made are
    // given their dates when the last one is done, or at Finish.
    bool Step(qsizetype count);
    // Dates the folders made so far; for an import stopped before its end.
    void Finish();

    qsizetype Done() const { return pNext; }
    qsizetype Total() const { return qsizetype(pEntries.size()); }
    const ImportSummary& Summary() const { return pSummary; }
    const QString& Target() const { return pTarget; }
    // What to move to the trash to take the import back: the target when the import made it,
    // else what it made in the target.
    QStringList Made() const { return pMadeTarget ? QStringList{pTarget} : pMadeInTarget; }

private:
    void WriteFolder(qsizetype index);
    void WriteLink(qsizetype index);
    // The folder an entry goes into, or none when that folder could not be made.
    std::optional<QString> FolderOf(const BookmarkEntry& entry) const;
    FolderNames& NamesIn(int folder);

    BookmarkList pEntries;
    QString pTarget;
    bool pMadeTarget = false;
    QStringList pMadeInTarget;
    LinkFormatId pFormat;
    qsizetype pNext = 0;
    bool pFinished = false;
    ImportSummary pSummary;
    // The path each folder entry became ("" = not made); empty for links.
    std::vector<QString> pPaths;
    // The names given in each folder, the target's last.
    std::vector<FolderNames> pNames;
};

} // namespace pindlo

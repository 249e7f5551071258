#pragma once
// File and folder names for bookmarks that every file system and sync service accepts: made from
// the title, without <>:"/\|? and *, without control characters, a leading dot, a trailing dot or
// blank, or a reserved device name (CON, NUL, COM1, ...), and at most 255 bytes in UTF-8.

#include <QSet>
#include <QString>
#include <QStringView>

namespace pindlo {

// The name for `title` with `ending` (".html", or "" for a folder); `number` above 1 is added
// as " 2", " 3", ... before the ending. `fallback` stands in for a title with nothing left.
QString PortableFileName(QStringView title, QStringView ending, int number, QStringView fallback);

// The names given in one folder, compared as a file system that ignores case would compare them.
class FolderNames {
public:
    // The first of PortableFileName's numbered names for `title` that neither this folder's list
    // nor the disk (`folderPath`) holds; it is taken at once.
    QString Take(const QString& folderPath, QStringView title, QStringView ending, QStringView fallback);
    // Takes a name that turned out to be taken on disk after all, so that the next try moves on.
    void Mark(const QString& name) { pTaken.insert(name.toCaseFolded()); }

private:
    QSet<QString> pTaken;
};

} // namespace pindlo

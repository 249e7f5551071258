#include "BookmarkFileWriter.h"

#include "NetscapeBookmarkWriter.h"
#include "NewFile.h"

#include <QSaveFile>

namespace pindlo {

std::optional<QString> WriteBookmarkFile(const QString& path, const BookmarkList& entries) {
    const QByteArray bytes = NetscapeBookmarkText(entries);
    QSaveFile file(path);
    // The explicit flush: commit() alone misses a write the disk cut short while flushing.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return std::nullopt;
    return file.errorString();
}

std::optional<FileError> WriteNewBookmarkFile(const QString& path, const BookmarkList& entries) {
    return WriteNewFile(path, NetscapeBookmarkText(entries));
}

} // namespace pindlo

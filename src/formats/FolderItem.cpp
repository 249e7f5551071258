/*
 * Keeps only an absolute path and asks QFileInfo anew on each call, so the answers follow changes
 * on disk.
 */
#include "FolderItem.h"

#include <QDir>
#include <QFileInfo>

namespace pindlo {

FolderItem::FolderItem(const QString& path) : pPath(QFileInfo(path).absoluteFilePath()) {}

bool FolderItem::Exists() const {
    return QFileInfo::exists(pPath);
}

bool FolderItem::IsReadable() const {
    return QFileInfo(pPath).isReadable();
}

bool FolderItem::IsFolder() const {
    return QFileInfo(pPath).isDir();
}

QString FolderItem::Name() const {
    return QFileInfo(pPath).fileName();
}

QString FolderItem::Folder() const {
    return QFileInfo(pPath).absolutePath();
}

QString FolderItem::DisplayName() const {
    return Name();
}

QString FolderItem::SaveInfo() const {
    // Qt gives an empty string for a file that does not exist, so the result may change once the
    // file is created.
    const QString canonical = QFileInfo(pPath).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(pPath) : canonical;
}

} // namespace pindlo

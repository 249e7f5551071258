#pragma once
// A reference to a file: an absolute path with the questions Pindlo asks of it.

#include <QString>

namespace pindlo {

class FolderItem {
public:
    // `path` is made absolute against the current working folder.
    explicit FolderItem(const QString& path);

    QString Path() const { return pPath; } // absolute
    bool Exists() const;
    bool IsReadable() const;
    bool IsFolder() const;
    // The file name with its extension.
    QString Name() const;
    // The absolute path of the folder that holds the file.
    QString Folder() const;
    // The name as the desktop shows it (on Linux: the file name with its extension).
    QString DisplayName() const;
    // A text that is equal for two references to the same file and different otherwise
    // (the canonical path when the file exists, else the cleaned absolute path).
    QString SaveInfo() const;

    bool operator==(const FolderItem&) const = default;

private:
    QString pPath;
};

} // namespace pindlo

// The link-file reader: a file's bytes to its link, by the reader its row of the format table
// (LinkFormat.cpp) names.

#include "LinkFileReader.h"

#include "FileContents.h"
#include "FolderItem.h"
#include "LinkFormat.h"
#include "TextRules.h"

#include <QFileInfo>

#include <utility>

namespace pindlo {

namespace {

// `bytes` read by `format`; `name` is the file's name, the title of a shortcut that gives none.
LinkFileReading Read(const QString& path, const QString& name, QByteArray bytes, const LinkFormat& format) {
    const LinkFileRead found = format.read(std::move(bytes));
    if (found.refused)
        return {.address = {},
                .title = {},
                .ownName = {},
                .format = &format,
                .error =
                    FileError{.path = path, .cause = FileError::Cause::NotALinkEntry, .systemReason = {}}};
    QString title = found.title;
    // A shortcut's title is the name it gives itself, else the file's.
    if (!format.becomesDocument)
        title = Trimmed(found.ownName).isEmpty() ? name : found.ownName;
    return {
        .address = found.address, .title = title, .ownName = found.ownName, .format = &format, .error = {}};
}

// The same for a file whose format is yet to be found.
LinkFileReading Read(const QString& path, const QString& name, QByteArray bytes) {
    const LinkFormat& format = LinkFormat::Of(name, bytes);
    return Read(path, name, std::move(bytes), format);
}

} // namespace

LinkFileReading ReadLinkBytes(const QString& path, QByteArray bytes, const LinkFormat& format) {
    return Read(path, FolderItem(path).DisplayName(), std::move(bytes), format);
}

LinkFileReading ReadLinkBytes(const QString& path, QByteArray bytes) {
    return Read(path, FolderItem(path).DisplayName(), std::move(bytes));
}

LinkFileReading ReadLinkFile(const QString& path) {
    // One look at the file answers the three questions (the folder check asks for ten thousand).
    const QFileInfo file(QFileInfo(path).absoluteFilePath());
    if (!file.exists() || !file.isReadable() || file.isDir())
        return {};
    FileContents read = ReadFileContents(file.filePath(), kLargestLinkFile);
    if (read.error)
        return {.address = {}, .title = {}, .ownName = {}, .format = nullptr, .error = std::move(read.error)};
    return Read(file.filePath(), file.fileName(), std::move(read.bytes));
}

} // namespace pindlo

/*
 * Rewrites a link file's address and hands back both byte images, which the undo later compares
 * with the file on disk and writes back.
 */
#include "AddressUpdate.h"

#include "FileContents.h"
#include "LinkFileReader.h"
#include "LinkFileWriter.h"

namespace pindlo {

std::variant<AddressUpdate, FileError> UpdateAddress(const QString& path, const QString& address) {
    const FileContents before = ReadFileContents(path, kLargestLinkFile);
    if (before.error)
        return *before.error;
    // An empty title keeps the file's own.
    std::variant<QByteArray, FileError> after = UpdateReadLinkFile(path, before.bytes, address, {});
    if (auto* error = std::get_if<FileError>(&after))
        return std::move(*error);
    return AddressUpdate{
        .path = path, .before = before.bytes, .after = std::get<QByteArray>(std::move(after))};
}

bool UndoAddressUpdate(const AddressUpdate& update) {
    const FileContents now = ReadFileContents(update.path, kLargestLinkFile);
    // Evaluated left to right: a failed read or a single differing byte ends it before
    // ReplaceFileBytes can write.
    return !now.error && now.bytes == update.after && !ReplaceFileBytes(update.path, update.before);
}

} // namespace pindlo

#include "AddressUpdate.h"

#include "FileContents.h"
#include "LinkFileWriter.h"
#include "cHenvisning.h"

#include <QSaveFile>

namespace pindlo {

std::variant<AddressUpdate, FileError> UpdateAddress(const QString& path, const QString& address) {
    const FileContents before = ReadFileContents(path, cHenvisning::kLargestReadableFile);
    if (before.error)
        return *before.error;
    // An empty title keeps the file's own.
    if (const std::optional<FileError> error = UpdateLinkFile(path, address, {}))
        return *error;
    const FileContents after = ReadFileContents(path, cHenvisning::kLargestReadableFile);
    if (after.error)
        return *after.error;
    return AddressUpdate{.path = path, .before = before.bytes, .after = after.bytes};
}

bool UndoAddressUpdate(const AddressUpdate& update) {
    const FileContents now = ReadFileContents(update.path, cHenvisning::kLargestReadableFile);
    if (now.error || now.bytes != update.after)
        return false;
    // QSaveFile keeps the file's permissions and replaces it only once every byte is written.
    QSaveFile file(update.path);
    return file.open(QIODevice::WriteOnly) && file.write(update.before) == update.before.size() &&
           file.commit();
}

} // namespace pindlo

#pragma once
// Writing link files in every format Pindlo reads, by the format table's writers and updaters:
// new files, and a new address put into an existing file without disturbing anything else in it.

#include "FileError.h"
#include "LinkFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

namespace pindlo {

// The bytes of a new link file holding the address and title, by the format's writer
// (FormatWriters.h: Html is exactly the link document Save writes).
QByteArray LinkFileBytes(LinkFormatId format, const QString& address, const QString& title);

// Writes a new file at path atomically; never over an existing file (a FileError then).
std::optional<FileError> WriteNewLinkFile(const QString& path, LinkFormatId format, const QString& address,
                                          const QString& title);

// Puts a new address (and the title where the format holds one) into an existing link file of any
// format Pindlo reads, changing nothing else (byte-exact outside the changed value; a binary
// property list keeps its other entries and its binary form), atomically, keeping the file's
// permissions. A FileError (CannotUpdateWithoutLoss among others) when that cannot be done
// without loss; the file is then untouched. An empty title leaves the file's title as it is.
std::optional<FileError> UpdateLinkFile(const QString& path, const QString& address, const QString& title);
// As UpdateLinkFile, for a file whose bytes were just read: the bytes it holds afterwards (the
// same bytes when nothing had to change), or why it was left as it was.
std::variant<QByteArray, FileError> UpdateReadLinkFile(const QString& path, const QByteArray& bytes,
                                                       const QString& address, const QString& title);
// Puts `bytes` in place of the file's whole content atomically, keeping its permissions.
std::optional<FileError> ReplaceFileBytes(const QString& path, const QByteArray& bytes);

// The bytes of a link file with the new address (and title) in place of the old, as
// UpdateLinkFile would write them; none when that is not possible without loss. `fileName`
// decides the format where the content does not.
std::optional<QByteArray> UpdatedLinkFileBytes(QStringView fileName, const QByteArray& bytes,
                                               const QString& address, const QString& title);

} // namespace pindlo

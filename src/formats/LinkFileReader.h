#pragma once
// Reading a link file: from its path or its bytes to the address it holds, the title it carries,
// the name it gives itself, its format, or why it could not be read. Nothing else: no lock, no
// window's state, nothing written. The link's document (cHenvisning) reads through it, and so do
// the folder check, the bookmark export and the terminal modes.

#include "FileError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pindlo {

struct LinkFormat;

// A link file read whole.
struct LinkFileReading {
    QString address; // trimmed, as the file gives it ("" = none)
    // The title the file carries: a page's title element; a shortcut's own name, else its file name.
    QString title;
    QString ownName;                    // the name the file gives itself ("" = none)
    const LinkFormat* format = nullptr; // none when nothing was read
    std::optional<FileError> error;     // why it could not be read, or is no link file
};

// Larger files are refused at once: a link document is under a kilobyte and a saved web page a
// few megabytes; reading costs a few times the file's size and must stay quick.
inline constexpr qint64 kLargestLinkFile = 8 * 1024 * 1024;

// The file at `path`. A path that names no readable file (none, a folder, one without the right
// to read it) gives nothing and no error: the callers each tell that case their own way.
LinkFileReading ReadLinkFile(const QString& path);
// A file's bytes, read by `format` (by default the one LinkFormat::Of finds for them); `path`
// names it in the result.
LinkFileReading ReadLinkBytes(const QString& path, QByteArray bytes);
LinkFileReading ReadLinkBytes(const QString& path, QByteArray bytes, const LinkFormat& format);

} // namespace pindlo

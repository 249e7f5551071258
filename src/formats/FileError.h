#pragma once
// What went wrong when a link file was read or written. The link only reports it; the window
// tells the user, naming the file and the reason.

#include <QString>

namespace pindlo {

struct FileError {
    enum class Cause {
        CannotRead,              // the system refused to open or read it
        NotAFile,                // a pipe, a device or the like: nothing a link is kept in
        TooLarge,                // larger than any link file Pindlo reads
        NotALinkEntry,           // a desktop entry of another type than Link, which is never trusted
        NoWebAddress,            // a shortcut, property list or link entry that holds no address
        CannotWrite,             // the system refused to write it
        AlreadyExists,           // a new file was to be written where a file already is
        CannotUpdateWithoutLoss, // the file holds more than Pindlo could keep when writing it back
    };

    QString path;
    Cause cause = Cause::CannotRead;
    QString systemReason; // the system's own words for CannotRead and CannotWrite, where it gave any
};

} // namespace pindlo

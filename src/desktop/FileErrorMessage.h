#pragma once
// Telling the user that a link file could not be opened or saved: the message they know, and
// below it the file and the reason.

#include "FileError.h"

#include <QString>

#include <optional>

namespace pindlo {

// The explanation line: the file's path, then why it failed (where a reason is known).
QString FileErrorExplanation(const FileError& error);
// The reason alone, in the user's words; "" when none is known.
QString FileErrorReason(const FileError& error);

// "Error opening file." with the explanation, through the desktop.
void TellOpenFailure(const FileError& error);
// "Error saving file." with the explanation; nothing when the save went well.
void TellSaveFailure(const std::optional<FileError>& error);

} // namespace pindlo

/*
 * Builds the wording for a failed open or save and shows it as a message box on the current
 * desktop. FileErrorReason picks the reason by cause, FileErrorExplanation puts it under the path,
 * and the two Tell functions pass that below their own headline.
 */
#include "FileErrorMessage.h"

#include "Desktop.h"
#include "Tekster.h"

#include <QDir>

namespace pindlo {

QString FileErrorReason(const FileError& error) {
    // There is no default label, so a compiler can warn when a new cause lacks its text.
    switch (error.cause) {
    case FileError::Cause::CannotRead:
    case FileError::Cause::CannotWrite:
        return error.systemReason;
    case FileError::Cause::NotAFile:
        return Tekster::kErrorReasonNotAFile();
    case FileError::Cause::TooLarge:
        return Tekster::kErrorReasonTooLarge();
    case FileError::Cause::NotALinkEntry:
        return Tekster::kErrorReasonNotALinkEntry();
    case FileError::Cause::NoWebAddress:
        return Tekster::kErrorReasonNoWebAddress();
    case FileError::Cause::AlreadyExists:
        return Tekster::kErrorReasonAlreadyExists();
    case FileError::Cause::CannotUpdateWithoutLoss:
        return Tekster::kErrorReasonCannotUpdateWithoutLoss();
    }
    return QString();
}

QString FileErrorExplanation(const FileError& error) {
    const QString path = QDir::toNativeSeparators(error.path);
    const QString reason = FileErrorReason(error);
    // Without a reason the path stands alone, with no empty line after it.
    return reason.isEmpty() ? path : path + u'\n' + reason;
}

void TellOpenFailure(const FileError& error) {
    Desktop::Current().MessageBox(Tekster::kErrorFileOpen(), FileErrorExplanation(error));
}

void TellSaveFailure(const std::optional<FileError>& error) {
    if (error)
        Desktop::Current().MessageBox(Tekster::kErrorFileSave(), FileErrorExplanation(*error));
}

} // namespace pindlo

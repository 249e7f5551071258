// The link-document writer: the 14-line file and saving it.

#include "cHenvisning.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace pindlo {

QString cHenvisning::Html() const {
    return LinkDocumentText(Titel(), FuldUrl());
}

std::optional<FileError> cHenvisning::Arkiver(const std::optional<FolderItem>& file, LinkFormatId format) {
    if (file) {
        // A file the user chose for the link is the link's from now on, also if this write fails.
        pDokument = file;
        pSavesInPlace = true;
        pDocumentFormat = format;
    }
    if (!pDokument)
        return std::nullopt;
    if (!file && pDocumentFormat != LinkFormatId::Html) {
        // Its own title stays: only the address is the link's to change.
        std::optional<FileError> error = UpdateLinkFile(pDokument->Path(), FuldUrl(), QString());
        if (!error)
            pArkiveret = true;
        return error;
    }
    // QSaveFile writes beside the target and renames it into place only when all went well,
    // so a failed save leaves the old document exactly as it was. The explicit flush matters:
    // commit() does not notice a write that the disk cut short while flushing its buffer.
    QSaveFile saveFile(pDokument->Path());
    const QByteArray bytes = pDocumentFormat == LinkFormatId::Html
                                 ? Html().toUtf8()
                                 : LinkFileBytes(pDocumentFormat, FuldUrl(), Titel());
    const bool saved = saveFile.open(QIODevice::WriteOnly) && saveFile.write(bytes) == bytes.size() &&
                       saveFile.flush() && saveFile.commit();
    if (!saved)
        return FileError{.path = pDokument->Path(),
                         .cause = FileError::Cause::CannotWrite,
                         .systemReason = saveFile.errorString()};
    pArkiveret = true;
    return std::nullopt;
}

} // namespace pindlo

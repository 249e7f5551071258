// The link read from its file: the reader (LinkFileReader.cpp) finds the address and the title;
// here the link decides whether the file becomes its document.

#include "FileContents.h"
#include "LinkFileReader.h"
#include "LinkFileWriter.h"
#include "LinkFormat.h"
#include "TextRules.h"
#include "cHenvisning.h"

#include <utility>

namespace pindlo {

cHenvisning::cHenvisning(const std::optional<FolderItem>& file) {
    Url(QString());
    pTitelFraDokument.clear();
    pDokument.reset();
    pArkiveret = true;
    pFejlVedAabning = false;

    if (!file || !file->Exists() || !file->IsReadable() || file->IsFolder())
        return;

    FileContents read = ReadFileContents(file->Path(), kLargestReadableFile);
    if (read.error) {
        pFejlVedAabning = true;
        pOpenError = std::move(read.error);
        return;
    }
    const LinkFormat& format = LinkFormat::Of(file->Name(), read.bytes);
    // A shortcut is kept for the write-back test below; the reader may free its own copy early.
    const QByteArray bytes = format.becomesDocument ? QByteArray() : read.bytes;
    LinkFileReading found = ReadLinkBytes(file->Path(), std::move(read.bytes), format);
    if (found.error) {
        pFejlVedAabning = true;
        pOpenError = std::move(found.error);
        return;
    }
    Url(found.address);
    pTitelFraDokument = found.title;

    if (!format.becomesDocument) {
        pShortcutFile = file;
        // A shortcut that takes a new address without losing anything else is the document, saved
        // back in its own format; any other stays a new link that Save As writes elsewhere.
        if (!Url().isEmpty() && UpdatedLinkFileBytes(file->Name(), bytes, Url(), QString())) {
            pDokument = file;
            pArkiveret = true;
            pSavesInPlace = true;
            pDocumentFormat = format.id;
        } else {
            pDokument.reset();
            pArkiveret = false;
            if (!Url().isEmpty())
                pWriteBackRefusal = FileError{.path = file->Path(),
                                              .cause = FileError::Cause::CannotUpdateWithoutLoss,
                                              .systemReason = {}};
        }
    } else {
        pDokument = file;
        pArkiveret = true;
        // A file that gave no address is not a link document: saving must not replace it unasked.
        pSavesInPlace = !Url().isEmpty();
    }
}

} // namespace pindlo

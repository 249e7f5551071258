#pragma once
// The link a document window owns: an address (cUrl) plus its document file, its saved
// state and the title the file carried. Defined in three files: cHenvisning.cpp (the title),
// LinkDocumentReader.cpp (reading a file, through LinkFileReader) and LinkDocumentWriter.cpp
// (the file text, saving).

#include "FileError.h"
#include "FolderItem.h"
#include "LinkFileReader.h"
#include "LinkFileText.h"
#include "LinkFileWriter.h"
#include "LinkFormat.h"
#include "cUrl.h"

#include <optional>

namespace pindlo {

class cHenvisning : public cUrl {
public:
    // Larger files are refused at once (LinkFileReader.h).
    static constexpr qint64 kLargestReadableFile = kLargestLinkFile;

    // Reads `file` when given (any format of LinkFormat::All()); none makes a new, empty link.
    explicit cHenvisning(const std::optional<FolderItem>& file = std::nullopt);

    using cUrl::Url;
    void Url(const QString& value) override;

    QString Titel() const;
    bool FindesDokument() const { return pDokument.has_value(); }
    QString Navneforslag() const;
    const std::optional<FolderItem>& Dokument() const { return pDokument; }
    // Saves to `file` (which becomes the document, written whole in `format`) or, with none, to the
    // current document in its own format: a link document is written whole, any other file takes
    // the new address in place, keeping everything else it holds.
    // What went wrong, or none; Arkiveret() tells the outcome as well.
    std::optional<FileError> Arkiver(const std::optional<FolderItem>& file = std::nullopt,
                                     LinkFormatId format = LinkFormatId::Html);
    // The format the document is saved in.
    LinkFormatId DocumentFormat() const { return pDocumentFormat; }
    // Why the shortcut file the link was read from cannot be saved back into, or none.
    const std::optional<FileError>& WriteBackRefusal() const { return pWriteBackRefusal; }
    bool Arkiveret() const { return pArkiveret; }
    bool FejlVedAabning() const { return pFejlVedAabning; }
    // Why reading the file failed, when FejlVedAabning() is true.
    const std::optional<FileError>& OpenError() const { return pOpenError; }
    // True when Save may write to the document without asking for a file: the document is one
    // this link saved, or a file from which an address was read.
    bool SavesInPlace() const { return pDokument.has_value() && pSavesInPlace; }
    // The shortcut file (.webloc, .website, .url, .desktop) the link was read from, or none. It lets
    // the application find the window that shows it; it is the document too when the link can be
    // saved back into it without loss.
    const std::optional<FolderItem>& ShortcutFile() const { return pShortcutFile; }
    // The title the file itself carried (its title element, or a shortcut file's display name).
    QString TitelFraDokument() const { return pTitelFraDokument; }

    // The complete file text of the link as it stands.
    QString Html() const;

private:
    std::optional<FolderItem> pDokument;
    bool pArkiveret = true;
    bool pFejlVedAabning = false;
    std::optional<FileError> pOpenError;
    QString pTitelFraDokument;
    bool pSavesInPlace = true;
    std::optional<FolderItem> pShortcutFile;
    LinkFormatId pDocumentFormat = LinkFormatId::Html;
    std::optional<FileError> pWriteBackRefusal;
};

} // namespace pindlo

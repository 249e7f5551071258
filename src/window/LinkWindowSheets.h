#pragma once
// The questions and messages a link window puts to the user, as they are shown: texts, captions
// and icons. The window shows them and acts on the answers.

#include "Desktop.h"
#include "FolderItem.h"
#include "LinkFileWriter.h"

#include <QString>

#include <optional>

namespace pindlo {

class LinkWindowSheets {
public:
    // A message with one OK button.
    static MessageSheet Message(const QString& message, const QString& explanation);
    // Why the link cannot be saved: the address is empty or is no web address.
    static MessageSheet SaveError(bool emptyAddress);
    // Whether to save the address as typed or the one it redirects to.
    static MessageSheet Redirection(const QString& entered, const QString& redirected);
    // Whether to save before closing, for a link saved before or a new one.
    static MessageSheet SaveBeforeClose(bool existingDocument);
    // The Save As dialog: `suggestion` is the link's suggested name ("" for none); an opened file
    // that is not saved in place is offered itself, so that replacing it is the user's choice.
    // Every format Pindlo writes is a file type, the link document first; `format` is chosen at
    // first and ends the suggested name.
    static SaveDialog SaveAs(const QString& suggestion, const std::optional<FolderItem>& fileToOffer,
                             LinkFormatId format = LinkFormatId::Html);
    // The format of the dialog's type `type`; the link document for any type it does not know.
    static LinkFormatId SavedFormat(int type);
};

} // namespace pindlo

/*
 * Fills in the texts, captions and icons of message sheets and the settings of a save dialog, and
 * returns them as plain values; nothing is shown here and no state is kept between calls. SaveAs
 * and SavedFormat belong together: the first lists the file types in the order of kLinkFormatIds,
 * the second turns a position in that list back into a format, so both must follow the same order.
 */
#include "LinkWindowSheets.h"

#include "LinkFormat.h"
#include "SafeText.h"
#include "Tekster.h"

#include <QStringList>

#include <span>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// Both markers are found in the text as looked up, so an address that itself contains
// "^2" is never mistaken for the second marker.
QString FillInExplanation(QString text, const QString& entered, const QString& redirected) {
    const qsizetype first = text.indexOf(QStringLiteral("^1"));
    const qsizetype second = text.indexOf(QStringLiteral("^2"));
    // A marker that the text lacks has position -1 and is skipped.
    auto replace = [&text](qsizetype at, const QString& value) {
        if (at >= 0) {
            text.replace(at, 2, value);
        }
    };
    // The later marker is filled in first, so the earlier position stays right. In "^1 to ^2" the
    // markers are at 0 and 6; putting a ten-character address at 0 first would move the second to
    // 14.
    if (second > first) {
        replace(second, redirected);
        replace(first, entered);
    } else {
        replace(first, entered);
        replace(second, redirected);
    }
    return text;
}

} // namespace

MessageSheet LinkWindowSheets::Message(const QString& message, const QString& explanation) {
    MessageSheet sheet;
    sheet.icon = MessageIcon::Caution;
    sheet.message = message;
    sheet.explanation = explanation;
    sheet.actionCaption = Tekster::kOkCaption();
    return sheet;
}

MessageSheet LinkWindowSheets::SaveError(bool emptyAddress) {
    MessageSheet sheet;
    sheet.icon = MessageIcon::Caution;
    sheet.message = Tekster::kSaveError();
    sheet.actionCaption = Tekster::kSaveErrorButtonCaption();
    sheet.explanation =
        emptyAddress ? QStringLiteral("There is nu URL (web address). Please enter a URL to save the link.")
                     : Tekster::kSaveErrorWrongUrl();
    return sheet;
}

MessageSheet LinkWindowSheets::Redirection(const QString& entered, const QString& redirected) {
    MessageSheet sheet;
    sheet.icon = MessageIcon::Question;
    sheet.message = Tekster::kCheckUrlDialogMessage();
    sheet.explanation = FillInExplanation(Tekster::kCheckUrlDialogExplanation(), entered, redirected);
    sheet.actionCaption = Tekster::kCheckUrlDialogUseRedirectedCaption();
    sheet.cancelCaption = Tekster::kCheckUrlDialogCancelCaption();
    sheet.alternateCaption = Tekster::kCheckUrlDialogUseEnteredCaption();
    return sheet;
}

MessageSheet LinkWindowSheets::SaveBeforeClose(bool existingDocument) {
    MessageSheet sheet;
    sheet.icon = MessageIcon::Question;
    sheet.message = Tekster::kSaveDialogMessage();
    sheet.explanation = existingDocument ? Tekster::kSaveDialogExplanationExistingDocument()
                                         : Tekster::kSaveDialogExplanationNoDocument();
    sheet.actionCaption = Tekster::kSaveDialogSaveButtonCaption();
    sheet.alternateCaption = Tekster::kSaveDialogDontSaveButtonCaption();
    sheet.cancelCaption = Tekster::kSaveDialogCancelButtonCaption();
    return sheet;
}

SaveDialog LinkWindowSheets::SaveAs(const QString& suggestion, const std::optional<FolderItem>& fileToOffer,
                                    LinkFormatId format) {
    SaveDialog dialog;
    dialog.initialFolder = Desktop::Current().DesktopFolder();
    if (!suggestion.isEmpty()) {
        dialog.suggestedName = SuggestedFileName(suggestion, QString(u'.' + LinkFormat::Row(format).ending));
        dialog.prompt = Tekster::ReplaceFirst(Tekster::kSaveDialogPromptTextWithDocument(), u"^", suggestion);
    } else {
        dialog.prompt = Tekster::kSaveDialogPromptTextWithoutDocument();
    }
    // A file to offer overrides the folder and name set above, but the prompt still follows the
    // suggestion.
    if (fileToOffer) {
        dialog.initialFolder = fileToOffer->Folder();
        dialog.suggestedName = fileToOffer->Name();
    }
    dialog.title = Tekster::kSaveDialogTitle();
    QStringList types;
    for (const LinkFormatId written : kLinkFormatIds) {
        // The size before the append is this type's position: a format listed third gets 2, and
        // SavedFormat(2) gives it back.
        if (written == format)
            dialog.selectedType = int(types.size());
        types.append(LinkFormat::Row(written).SaveType());
    }
    dialog.filter = types.join(u";;"_s);
    return dialog;
}

LinkFormatId LinkWindowSheets::SavedFormat(int type) {
    const std::span<const LinkFormatId> formats(kLinkFormatIds);
    // The sign is tested before the cast, which would turn -1 into a huge index; a position
    // outside the list gives Html.
    return type >= 0 && std::size_t(type) < formats.size() ? formats[std::size_t(type)] : LinkFormatId::Html;
}

} // namespace pindlo

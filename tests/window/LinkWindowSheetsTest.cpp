// The questions a link window asks, as they are put together.

#include "LinkWindowSheets.h"
#include "Tekster.h"

#include <gtest/gtest.h>

namespace pindlo::test {
namespace {

// Checks the MessageSheet values LinkWindowSheets puts together, without showing them. The
// explanation, icon and captions are compared with the Tekster texts, so a test follows a changed
// wording by itself. The arguments choose between texts or fill in addresses: both addresses of a
// redirection, whether the address is empty on a save error, and whether a document exists on
// closing.
TEST(LinkWindowSheets, TheRedirectionQuestionNamesBothAddressesWhateverTheyHold) {
    struct Row {
        QString entered, redirected;
    };
    const Row rows[] = {
        {"http://example.org/", "https://example.org/"},
        {"http://example.org/^2", "https://example.org/^1"}, // markers inside the addresses stay
        {"", ""},
    };
    for (const Row& row : rows) {
        const MessageSheet sheet = LinkWindowSheets::Redirection(row.entered, row.redirected);
        // Fills both markers in two steps, by way of control characters the addresses do not
        // contain. Replacing ^1 directly and then ^2 would put the redirected address into the
        // second row's entered address, which itself ends in ^2.
        const QString expected = Tekster::kCheckUrlDialogExplanation()
                                     .replace(QStringLiteral("^1"), QStringLiteral("\x01"))
                                     .replace(QStringLiteral("^2"), QStringLiteral("\x02"))
                                     .replace(QChar(1), row.entered)
                                     .replace(QChar(2), row.redirected);
        EXPECT_EQ(sheet.explanation, expected) << row.entered.toStdString();
        EXPECT_EQ(sheet.icon, MessageIcon::Question);
        EXPECT_EQ(sheet.actionCaption, Tekster::kCheckUrlDialogUseRedirectedCaption());
        EXPECT_EQ(sheet.alternateCaption, Tekster::kCheckUrlDialogUseEnteredCaption());
        EXPECT_EQ(sheet.cancelCaption, Tekster::kCheckUrlDialogCancelCaption());
    }
}

TEST(LinkWindowSheets, TheSaveErrorSaysWhatIsWrongWithTheAddress) {
    const MessageSheet wrong = LinkWindowSheets::SaveError(false);
    EXPECT_EQ(wrong.message, Tekster::kSaveError());
    EXPECT_EQ(wrong.explanation, Tekster::kSaveErrorWrongUrl());
    const MessageSheet empty = LinkWindowSheets::SaveError(true);
    EXPECT_EQ(empty.message, Tekster::kSaveError());
    EXPECT_NE(empty.explanation, wrong.explanation);
    // With both captions empty the sheet leaves just the action to choose.
    EXPECT_TRUE(empty.alternateCaption.isEmpty() && empty.cancelCaption.isEmpty());
}

TEST(LinkWindowSheets, TheCloseQuestionFitsANewOrAnOpenedLink) {
    EXPECT_EQ(LinkWindowSheets::SaveBeforeClose(true).explanation,
              Tekster::kSaveDialogExplanationExistingDocument());
    EXPECT_EQ(LinkWindowSheets::SaveBeforeClose(false).explanation,
              Tekster::kSaveDialogExplanationNoDocument());
}

} // namespace
} // namespace pindlo::test

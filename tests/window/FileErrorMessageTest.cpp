// A failed open or save names the file and, where one is known, the reason.
#include "FileErrorMessage.h"
#include "Tekster.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// Builds a FileError for each table row and compares the explanation made from it. The text starts
// with the path; a second line follows with either the system's reason or a fixed Tekster text
// chosen by the cause. With no reason to give, the path stands alone, without a line break.
TEST(FileErrorMessage, ExplanationNamesTheFileAndTheReason) {
    using Cause = FileError::Cause;
    const struct {
        Cause cause;
        // Used for CannotRead and CannotWrite; the NotAFile and AlreadyExists rows set it to show
        // that it is left out.
        QString systemReason;
        QString expected;
    } cases[] = {
        {Cause::CannotRead, u"Permission denied"_s, u"/tmp/a.url\nPermission denied"_s},
        {Cause::CannotRead, QString(), u"/tmp/a.url"_s},
        {Cause::CannotWrite, u"No space left on device"_s, u"/tmp/a.url\nNo space left on device"_s},
        {Cause::NotAFile, u"ignored"_s, u"/tmp/a.url\n"_s + Tekster::kErrorReasonNotAFile()},
        {Cause::TooLarge, QString(), u"/tmp/a.url\n"_s + Tekster::kErrorReasonTooLarge()},
        {Cause::NotALinkEntry, QString(), u"/tmp/a.url\n"_s + Tekster::kErrorReasonNotALinkEntry()},
        {Cause::AlreadyExists, u"File exists"_s, u"/tmp/a.url\n"_s + Tekster::kErrorReasonAlreadyExists()},
        {Cause::CannotUpdateWithoutLoss, QString(),
         u"/tmp/a.url\n"_s + Tekster::kErrorReasonCannotUpdateWithoutLoss()},
    };
    for (const auto& c : cases) {
        const FileError error{.path = u"/tmp/a.url"_s, .cause = c.cause, .systemReason = c.systemReason};
        EXPECT_EQ(FileErrorExplanation(error), c.expected) << int(c.cause);
    }
}

} // namespace
} // namespace pindlo

#include "WebAddress.h"

#include <gtest/gtest.h>

namespace pindlo {
namespace {

TEST(WebAddress, TellsAddressesFromFileNamesAndWords) {
    struct Row {
        const char* text;
        bool address;
    };
    const Row rows[] = {
        {"https://example.org/page", true},
        {"HTTP://Example.org", true},
        {"http://127.0.0.1:8080/x?y=1#z", true},
        {"www.example.org", true},
        {"WWW.example.org/a/b", true},
        {"  https://example.org/  ", true}, // as copied, with blanks at the ends
        {"https://example.org/a b", false}, // two words
        {"https://example.org/\nhttps://example.com/", false},
        {"https://example.org/\t", true},
        {"example.org", false}, // could as well be a file name
        {"notes.html", false},
        {"/home/user/notes.html", false},
        {"file:///home/user/notes.html", false},
        {"ftp://example.org/", false},
        {"https://", false},
        {"https://localhost/", false}, // the address rules want a dotted host
        {"https://example.org:84x3/", false},
        {"www.", false},
        {"", false},
        {"   ", false},
        {"javascript:alert(1)", false},
    };
    for (const Row& row : rows) {
        // The sample is printed on failure to name the row, since EXPECT_EQ lets the loop go on.
        EXPECT_EQ(WebAddress::Is(QString::fromUtf8(row.text)), row.address) << row.text;
    }
}

TEST(WebAddress, HiddenCharactersAndHugeTextsAreNoAddress) {
    EXPECT_FALSE(WebAddress::Is(QStringLiteral("https://exa\u200Bmple.org/")));
    EXPECT_FALSE(WebAddress::Is(QStringLiteral("https://example.org/") + QChar(0)));
    // This is 20 characters over the limit; its first kMaxLength characters must pass below, so
    // the limit itself is still allowed.
    const QString huge = QStringLiteral("https://example.org/") + QString(WebAddress::kMaxLength, u'a');
    EXPECT_FALSE(WebAddress::Is(huge));
    EXPECT_TRUE(WebAddress::Is(huge.left(WebAddress::kMaxLength)));
}

} // namespace
} // namespace pindlo

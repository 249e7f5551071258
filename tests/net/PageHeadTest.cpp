// Whether the start of a page already answers the check: whenever it says so, the title and
// the encoding read from that start are those of the whole page.

#include "PageHead.h"
#include "cHtml.h"

#include <gtest/gtest.h>

#include <string>

namespace pindlo {
namespace {

struct PageCase {
    const char* name;
    // A std::string, because the UTF-16 page contains zero bytes that would end a C string.
    std::string page;
    const char* contentType;
    bool endsEarly; // some start of the page shorter than the whole already answers
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

// The 300 letters put a long stretch after the head, so a start that already answers is clearly
// shorter than the page. It stands before kPages, whose initialisers use it.
const std::string kBody = "<body><p>" + std::string(300, 'x') + "</p></body></html>";

// The comment and attribute cases hold a false "</head>" ahead of the title: a plain search for
// those bytes would stop there and lose the title. The UTF-16 case gives its length, 26 bytes for
// the 13 characters of "<head></head>", since the literal contains zeros.
const PageCase kPages[] = {
    {"Plain", "<html><head><title>Plain</title></head>" + kBody, "text/html", true},
    {"BodyWithoutEndOfHead", "<html><head><title>Open</title><body>x</body>", "text/html", true},
    {"MetaDeclaresLatin1",
     "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
     "<title>Caf\xe9</title></head>" +
         kBody,
     "text/html; charset=utf-8", true},
    {"HeaderDeclaresWindows1252", "<html><head><title>Na\xefve</title></head>" + kBody,
     "text/html; charset=windows-1252", true},
    {"Utf8LettersAroundTheEndOfHead",
     "<html><head><title>Sm\xc3\xb8rrebr\xc3\xb8\x64</title></head>\xc3\xb8\xc3\xb8" + kBody, "text/html",
     true},
    {"EndOfHeadInAComment", "<html><head><!-- </head> --><title>Late</title></head>" + kBody, "text/html",
     true},
    {"EndOfHeadInAnAttribute", "<html><head><meta content=\"</head>\"><title>Quoted</title></head>" + kBody,
     "text/html", true},
    {"DeclarationAfterTheTitle",
     "<html><head><title>Caf\xe9</title><meta http-equiv=\"Content-Type\" "
     "content=\"text/html; charset=windows-1252\"></head>" +
         kBody,
     "text/html", true},
    {"HeadNeverEnds", "<html><head><title>Endless</title>" + std::string(400, ' '), "text/html", false},
    {"NoHead", "<html><title>No head</title><body>x</body></html>", "text/html", false},
    {"Utf16IsReadWhole", std::string("<\0h\0e\0a\0d\0>\0<\0/\0h\0e\0a\0d\0>\0", 26) + kBody,
     "text/html; charset=UTF-16LE", false},
};

class PageHeadPrefixes : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageHeadPrefixes, AStartThatAnswersGivesTheWholePagesTitleAndEncoding) {
    const PageCase& c = GetParam();
    const QByteArray whole = QByteArray::fromStdString(c.page);
    const QString contentType = QString::fromLatin1(c.contentType);
    // Reading takes two passes: the first parse finds the declared encoding, the second reads the
    // title with it. The loop below does the same to each start that answers.
    const TextEncoding wholeEncoding = PageHead::Encoding(cHtml(whole, true), true, contentType);
    const QString wholeTitle = cHtml(whole, wholeEncoding, true).Titel();

    bool endedEarly = false;
    // Goes up a byte at a time, so some starts end inside a tag or halfway through a UTF-8 letter.
    // The whole page is left out, because endsEarly is about shorter starts.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QByteArray start = whole.first(size);
        if (!PageHead::IsReceived(200, contentType, start))
            continue;
        endedEarly = true;
        const TextEncoding encoding = PageHead::Encoding(cHtml(start, true), true, contentType);
        // An assertion that ends the test, so a wrong answer is told for the shortest such start
        // and not again for hundreds of longer ones.
        ASSERT_EQ(encoding, wholeEncoding) << "after " << size << " bytes";
        ASSERT_EQ(cHtml(start, encoding, true).Titel(), wholeTitle) << "after " << size << " bytes";
        ASSERT_FALSE(encoding.Decode(start).isEmpty());
    }
    // Without this check an IsReceived that never said yes would pass, as the loop would compare
    // nothing.
    EXPECT_EQ(endedEarly, c.endsEarly);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageHeadPrefixes, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.name);
                         });

// With a status other than 200 in this list the headers alone settle the check, so an empty body
// is enough; a 200 still has to wait for its title.
TEST(PageHead, OnlyAPageNeedsItsBody) {
    const QByteArray nothing;
    for (const long status : {301L, 302L, 404L, 503L, 204L})
        EXPECT_TRUE(PageHead::IsReceived(status, QStringLiteral("text/html"), nothing)) << status;
    EXPECT_FALSE(PageHead::IsReceived(200, QStringLiteral("text/html"), nothing));
}

} // namespace
} // namespace pindlo

// The folder check's one reading of an answered page gives the title the window's own check
// reads (a head-only reading of the whole page) and the words of the page's start, whatever
// the size of the page and wherever its head ends.

#include "AnsweredPage.h"

#include <gtest/gtest.h>

#include <string>

using namespace pindlo;

namespace {

HttpClient::Response Answer(const std::string& body) {
    HttpClient::Response response;
    response.failure = HttpClient::Failure::None;
    response.status = 200;
    response.hasHeaders = true;
    response.contentType = QStringLiteral("text/html");
    response.body = QByteArray::fromStdString(body);
    return response;
}

// Text that fills `bytes` and is no tag.
std::string Filler(std::size_t bytes) {
    return std::string(bytes, 'x');
}

constexpr std::size_t kStart = 64 * 1024; // what the words are read from

struct PageCase {
    const char* name;
    std::string body;
    const char16_t* title;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kWelcome = "<p>Welcome to the shop</p>";

const PageCase kPages[] = {
    {"SmallPage", "<html><head><title>Small</title></head><body>" + kWelcome + "</body></html>", u"Small"},
    // The window's check reads no title from a page without a head.
    {"NoHead", "<html><title>Bare</title><body>" + kWelcome + "</body></html>", u""},
    {"TitleInTheBodyToo",
     "<head><title>Head</title></head><body>" + kWelcome + "<svg><title>Icon</title></svg>", u"Head"},
    {"LargePage", "<head><title>Large</title></head><body>" + kWelcome + Filler(200 * 1024) + "</body>",
     u"Large"},
    {"HeadEndsPastTheStart",
     "<head><meta name=\"description\" content=\"Welcome to the shop\"><script>" + Filler(kStart + 100) +
         "</script><title>Late</title></head><body>",
     u"Late"},
    {"HeadBeginsPastTheStart", kWelcome + Filler(kStart + 100) + "<head><title>Far</title></head><body>",
     u"Far"},
    // The tag that ends the head is the last thing of the start: it might read on in the page.
    {"HeadEndsAtTheEndOfTheStart",
     [] {
         std::string page = "<head><title>Edge</title>" + kWelcome;
         page += Filler(kStart - page.size() - std::string("<body").size()) + "<body";
         return page + " class=\"wide\"><title>Not this</title>" + Filler(1000);
     }(),
     u"Edge"},
};

class AnsweredPageReading : public ::testing::TestWithParam<PageCase> {};

TEST_P(AnsweredPageReading, GivesTheWindowsTitleAndTheWordsOfItsStart) {
    const PageCase& c = GetParam();
    const AnsweredPage page = ReadAnsweredPage(Answer(c.body));
    EXPECT_EQ(page.title, QString::fromUtf16(c.title));
    EXPECT_TRUE(page.words.contains(u"welcome to the shop"_qs)) << page.words.left(200).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, AnsweredPageReading, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AnsweredPageReading, ABodyThatIsPlainlyNoPageGivesNothing) {
    HttpClient::Response response = Answer("%PDF-1.7 <head><title>No</title></head>");
    response.contentType = QStringLiteral("application/pdf");
    const AnsweredPage page = ReadAnsweredPage(response);
    EXPECT_EQ(page.title, QString());
    EXPECT_EQ(page.words, QString());
}

} // namespace

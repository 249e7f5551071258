// Inputs built to hurt: each must finish (in linear time) with the list the rules give.
#include "HtmlEntities.h"
#include "cHtml.h"

#include "ElementList.h"
#include "LiteralTokenizer.h"
#include "QStringPrinter.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::ElementList;

constexpr qsizetype kMegabyte = 1 << 20;

const cHtmlTag& TagAt(const cHtml& html, int n) {
    return dynamic_cast<const cHtmlTag&>(*html.NteElement(n));
}

TEST(HostileInput, MegabytesOfLessThanAreOneTag) {
    // The first "<" opens a tag that is never closed; every later "<" is a stray character in it.
    const cHtml html(QString(kMegabyte, u'<'), false);
    ASSERT_EQ(html.AntalElementer(), 1);
    EXPECT_EQ(TagAt(html, 1).Navn(), "");
    EXPECT_EQ(TagAt(html, 1).AttributeCount(), 0);
    EXPECT_EQ(cHtml(QString(kMegabyte, u'<'), true).AntalElementer(), 0);
}

TEST(HostileInput, ATagWithHundredsOfThousandsOfAttributes) {
    constexpr int kAttributes = 200000;
    QString distinct = "<a";
    QString repeated = "<a";
    for (int i = 0; i < kAttributes; ++i) {
        distinct += QStringLiteral(" x%1=%1").arg(i);
        repeated += (i % 2 == 0 ? u" x=" : u" X=") + QString::number(i);
    }
    const cHtml many(distinct + u">T", false);
    ASSERT_EQ(many.AntalElementer(), 2);
    EXPECT_EQ(TagAt(many, 1).AttributeCount(), kAttributes);
    EXPECT_EQ(TagAt(many, 1).Attributvaerdi(u"X199999"), "199999");

    const cHtml same(repeated + u'>', false);
    ASSERT_EQ(same.AntalElementer(), 1);
    EXPECT_EQ(TagAt(same, 1).AttributeCount(), 1);
    EXPECT_EQ(TagAt(same, 1).Attributvaerdi(u"x"), QString::number(kAttributes - 1));
}

TEST(HostileInput, UnterminatedConstructsTakeTheRest) {
    const QString filler(kMegabyte, u'-');
    EXPECT_EQ(ElementList(cHtml("<!--" + filler, false)), "text()");
    const cHtml quote("<a href=\"" + filler, false);
    ASSERT_EQ(quote.AntalElementer(), 1);
    EXPECT_EQ(TagAt(quote, 1).Attributvaerdi(u"href"), filler);
}

TEST(HostileInput, ManyCommentsAlternateBetweenSkippedAndReadAsTags) {
    constexpr int kComments = 100000;
    const cHtml html(QStringLiteral("<!-- x -->").repeated(kComments), false);
    ASSERT_EQ(html.AntalElementer(), kComments / 2);
    EXPECT_EQ(ElementList(html).left(14), "tag(! x) tag(!");
}

TEST(HostileInput, LongReferencesDecodeWithoutOverflow) {
    const QString digits(kMegabyte, u'9');
    const QString text =
        "<title>&#" + digits + ";&#x" + digits + ";" + QString(kMegabyte, u'&') + "amp;</title>";
    const QString title = cHtml(text, false).Titel();
    // The last "&" and "amp;" are a reference after stray ones.
    EXPECT_EQ(title, "&#" + digits + ";&#x" + digits + ";" + QString(kMegabyte, u'&'));
}

// A page that declares its encoding at length, or names numbers and references without end,
// is read at once.
TEST(HostileInput, LongDeclarationsAndAttributeValuesAreReadAtOnce) {
    EXPECT_FALSE(cHtml("<head><meta charset=" + QByteArray(kMegabyte, 'x') + ">", true).DeclaredEncoding());
    QByteArray manyDeclarations = "<head>";
    for (int i = 0; i < 20000; ++i)
        manyDeclarations += "<meta charset=x-bogus-" + QByteArray::number(i) + ">";
    manyDeclarations += "<meta charset=utf-8>";
    EXPECT_EQ(cHtml(manyDeclarations, true).DeclaredEncoding(), TextEncoding::Utf8());
    EXPECT_EQ(AttributeValueText(QString(u"&#" + QString(kMegabyte, u'9'))), QString(QChar(0xFFFD)));
    EXPECT_EQ(AttributeValueText(QString(QString(kMegabyte, u'&') + u"amp;")), QString(kMegabyte, u'&'));
}

// Whatever the bytes, text elements hold folded text: no leading blank, no blank but single spaces.
TEST(HostileInput, RandomBytesGiveWellFormedElements) {
    std::mt19937 random(20261216);
    const char alphabet[] = "<>!-\"'=/ \t\r\nab1&;\x00\xff\xc3";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
    for (int round = 0; round < 50; ++round) {
        const bool headOnly = round % 2 == 0;
        QByteArray bytes = headOnly ? "<head>" : "";
        for (int i = 0; i < 20000; ++i) {
            bytes.append(alphabet[pick(random)]);
        }
        const cHtml html(bytes, headOnly);
        ASSERT_GT(html.AntalElementer(), 0);
        for (int n = 1; n <= html.AntalElementer(); ++n) {
            const auto* textElement = dynamic_cast<const cHtmlTekst*>(html.NteElement(n));
            if (textElement == nullptr) {
                continue;
            }
            const QString& t = textElement->Tekst();
            EXPECT_FALSE(t.startsWith(u' ')) << round << ":" << n;
            EXPECT_FALSE(t.contains(u"  ") || t.contains(u'\t') || t.contains(u'\r') || t.contains(u'\n'));
            EXPECT_FALSE(t.contains(u'<'));
        }
        html.Titel();
        html.ContentType();
    }
}

// Random soups of the pieces that matter, read by the fast reader (as text and as raw bytes) and by
// a literal reading of the same rules: the lists must be the same.
TEST(HostileInput, FastReadingEqualsLiteralReading) {
    const QString pieces[] = {
        "<",
        ">",
        "<a ",
        "<div class=x>",
        "</div>",
        "<p id='q\"'>",
        "<!--",
        "-->",
        "<!-- c -->",
        "\"",
        "'",
        "=",
        " ",
        "  ",
        "\n\t ",
        "\r\n",
        "          ",
        "text",
        "Ærø",
        "é",
        "Ÿ",
        "😀",
        "&amp;",
        "1",
        "<head>",
        "</head>",
        "<body>",
        "</head x=1>",
        "<body class=\"a b\">",
        "<BODY",
        "</HEAD",
        "<title>",
        "</title>",
        "<td 100>",
        "/",
        "-x",
        "<br/>",
        "word word",
        "<a href=\"x\" >",
        "<meta http-equiv=Content-Type>",
        "x    \t y",
    };
    std::mt19937 random(1216);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces));
    std::uniform_int_distribution<int> length(0, 400);
    // Many short names of equal length, so that the reader's sharing of repeated names is put to work.
    const auto name = [&random] {
        const char16_t letters[] = u"abcxyzABé1";
        std::uniform_int_distribution<std::size_t> letter(0, std::size(letters) - 2);
        QString n;
        for (int i = 0; i < 3; ++i) {
            n += QChar(letters[letter(random)]);
        }
        return n;
    };
    // Head-only reading of raw bytes reads this much of a page first (and more when it must).
    constexpr qsizetype kFirstPrefix = 32 * 1024;
    std::uniform_int_distribution<qsizetype> cut(0, 12);
    for (int round = 0; round < 400; ++round) {
        QString soup;
        for (int i = length(random); i > 0; --i) {
            const std::size_t p = pick(random);
            soup += p < std::size(pieces)
                        ? pieces[p]
                        : u'<' + name() + u' ' + name() + u'=' + name() + u">" + name() + u"\t";
        }
        QString html = soup;
        if (round % 4 == 0) {
            // The end of that first prefix cuts into the first tag that may end the head.
            qsizetype stop = soup.indexOf(u"</head", 0, Qt::CaseInsensitive);
            const qsizetype body = soup.indexOf(u"<body", 0, Qt::CaseInsensitive);
            if (stop < 0 || (body >= 0 && body < stop)) {
                stop = std::max<qsizetype>(body, 0);
            }
            const QString head = u"<head>"_s;
            html = head + QString(kFirstPrefix - head.size() - stop - cut(random), u'x') + soup;
        }
        for (const bool headOnly : {false, true}) {
            const QString expected = test::LiteralElementList(html, headOnly);
            ASSERT_EQ(ElementList(cHtml(html, headOnly)), expected) << html.toStdString();
            const QByteArray latin1 = html.toLatin1(); // characters outside Latin-1 become "?"
            ASSERT_EQ(ElementList(cHtml(latin1, headOnly)),
                      test::LiteralElementList(QString::fromLatin1(latin1), headOnly))
                << latin1.toStdString();
        }
    }
}

} // namespace
} // namespace pindlo

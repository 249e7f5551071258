/*
 * Checks how a page is turned into a flat list of tags and texts, and what is then read from that
 * list. Most cases give cHtml a page, render the result with ElementList and compare it with a
 * short string such as "tag(p) text(x)". Pages come in as decoded text, as bytes read one to a
 * character, or as bytes with an encoding, and the byte forms must give the list that the decoded
 * text gives. Head-only mode stops early, which affects the title and the declared encoding as
 * well. The last tests cover access to elements, their lifetime, and the character classes.
 */
#include "cHtml.h"

#include "ElementList.h"
#include "QStringPrinter.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pindlo {
namespace {

using test::ElementList;

// One page and the list it must give. The html is a QString, so these rows involve no decoding of
// bytes.
struct TokenizerCase {
    const char* name;
    QString html;
    // Passed on to cHtml: true reads no further than the end of the head.
    bool headOnly;
    QString elements; // as ElementList renders them
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TokenizerCase. The suites below have no name generator and their tests end in a bare index,
// so this name is what identifies a failing row.
void PrintTo(const TokenizerCase& c, std::ostream* os) {
    *os << c.name;
}

class Tokenizer : public testing::TestWithParam<TokenizerCase> {};

TEST_P(Tokenizer, ReadsTheElementList) {
    const TokenizerCase& c = GetParam();
    EXPECT_EQ(ElementList(cHtml(c.html, c.headOnly)), c.elements) << c.html.toStdString();
}

// A run of blanks folds to one space, and at the start of a text it vanishes: "  a \t\r\n b" gives
// "a b", while the blank before "<br>" stays. Blanks alone still give one empty text. A "<" begins
// a tag even before a blank, so "a < b" ends in a tag with an empty name and an attribute b. A
// comment splits the text around it in two, and one at the end of the page leaves an empty text
// behind.
INSTANTIATE_TEST_SUITE_P(
    Texts, Tokenizer,
    testing::Values(TokenizerCase{"empty", "", false, ""},
                    TokenizerCase{"blanksOnly", " \r\n\t ", false, "text()"},
                    TokenizerCase{"blankRunsFold", "  a \t\r\n b  c\td e\n<br>", false,
                                  "text(a b c d e ) tag(br)"},
                    TokenizerCase{"singleSpacesKept", "a b c", false, "text(a b c)"},
                    TokenizerCase{"lessThanInText", "a < b", false, "text(a ) tag( b)"},
                    TokenizerCase{"endsInLessThan", "text <", false, "text(text ) tag()"},
                    TokenizerCase{"unclosedCommentLast", "<p>x</p> <!-- never closed", false,
                                  "tag(p) text(x) tag(/p) text()"},
                    TokenizerCase{"commentLast", "<p>x <!-- closed -->", false, "tag(p) text(x ) text()"},
                    TokenizerCase{"twoComments", "<!-- a --> <!-- b -->", false, "tag(! b)"},
                    TokenizerCase{"commentInText", "A<!-- x -->B", false, "text(A) text(B)"},
                    TokenizerCase{"surrogatePairsKept", "<b>😀 x😀</b>", false, "tag(b) text(😀 x😀) tag(/b)"}));

// Unquoted values end early: "abc/def.html" gives "abc", and the rest is dropped. Attribute names
// may hold a hyphen but tag names may not, so "<my-tag data-x=1>" becomes my with data-x. A
// repeated attribute keeps the spelling of its first name and the value of its last. A quote that
// is never closed takes the rest of the page into the value, later tags included.
INSTANTIATE_TEST_SUITE_P(
    Tags, Tokenizer,
    testing::Values(
        TokenizerCase{"doctype", "<!DOCTYPE html>", false, "tag(!DOCTYPE html)"},
        TokenizerCase{"caseKept", "<TITLE>x</TITLE>", false, "tag(TITLE) text(x) tag(/TITLE)"},
        TokenizerCase{"unquotedValueStops", "<a href=abc/def.html>", false, "tag(a href=\"abc\")"},
        TokenizerCase{"unquotedContentType", "<meta content=text/html;charset=utf-8>", false,
                      "tag(meta content=\"text\")"},
        TokenizerCase{"quotesAndBlanks", "<a x = 'say \"hi\"' y=\"it's\" z>", false,
                      "tag(a x=\"say \"hi\"\" y=\"it's\" z)"},
        TokenizerCase{"number", "<td 100>", false, "tag(td 100)"},
        TokenizerCase{"laterValueWins", "<a X=1 x=2 Id=y>", false, "tag(a X=\"2\" Id=\"y\")"},
        TokenizerCase{"nameStopsAtHyphen", "<my-tag data-x=1>", false, "tag(my data-x=\"1\")"},
        TokenizerCase{"accentedLetters", "<æble Ærø=Å1>", false, "tag(æble Ærø=\"Å1\")"},
        TokenizerCase{"strayQuotes", "<a \"\" ' b>t", false, "tag(a b) text(t)"},
        TokenizerCase{"selfClosing", "<br/>x", false, "tag(br) text(x)"},
        TokenizerCase{"unclosedTag", "<a b c", false, "tag(a b c)"},
        TokenizerCase{"unterminatedQuote", "<a href=\"abc> <b>", false, "tag(a href=\"abc> <b>\")"},
        TokenizerCase{"valueIsNotDecoded", "<a title=\"&amp;\">", false, "tag(a title=\"&amp;\")"}));

// A ">" reached after blanks or stray quotes ends the tag; nothing after it is lost.
INSTANTIATE_TEST_SUITE_P(TagEndsAtGreaterThan, Tokenizer,
                         testing::Values(TokenizerCase{"blankBeforeEnd", "<title >T</title>", false,
                                                       "tag(title) text(T) tag(/title)"},
                                         TokenizerCase{"headWithBlank", "<head ><title>T</title>", true,
                                                       "tag(head) tag(title) text(T) tag(/title)"},
                                         TokenizerCase{"afterAttribute", "<a href=\"x\" >link</a>", false,
                                                       "tag(a href=\"x\") text(link) tag(/a)"},
                                         TokenizerCase{"afterStrayQuote", "<a \" >x", false,
                                                       "tag(a) text(x)"},
                                         TokenizerCase{"blankAtEnd", "<a ", false, "tag(a)"}));

// Without a "<head" the page gives an empty list. With one, reading starts at the top of the page
// and goes on to "</head>" or "<body", whose tag is the last element kept. The "<head" is looked
// for in the plain text: "<header>" satisfies it, and so does one inside a comment, although the
// comment itself is then skipped as usual.
INSTANTIATE_TEST_SUITE_P(
    HeadOnly, Tokenizer,
    testing::Values(TokenizerCase{"noHead", "<title>T</title>", true, ""},
                    TokenizerCase{"stopsAtEndOfHead", "<head><title>T</title></head><body><title>U</title>",
                                  true, "tag(head) tag(title) text(T) tag(/title) tag(/head)"},
                    TokenizerCase{"stopsAtBody", "<HEAD><title>T</title><BODY class=x><p>", true,
                                  "tag(HEAD) tag(title) text(T) tag(/title) tag(BODY class=\"x\")"},
                    TokenizerCase{"headerCounts", "<header>x</header>", true,
                                  "tag(header) text(x) tag(/header)"},
                    TokenizerCase{"headInComment", "<!-- <head> --><title>T</title>", true,
                                  "tag(title) text(T) tag(/title)"},
                    TokenizerCase{"fullModeReadsBody", "<head></head><body>x", false,
                                  "tag(head) tag(/head) tag(body) text(x)"}));

struct TitleCase {
    QString html;
    bool headOnly;
    QString title;
};

// The title is the joined text of every element between a title tag and its end tag. Tags and
// comments inside it leave no gap, and a second title is appended to the first. Blanks are folded
// when the page is read, so "My Page " keeps one blank at its end and none in front. Character
// references are decoded in the result.
TEST(cHtml, Titel) {
    const TitleCase cases[] = {
        {"", false, ""},
        {"<title>\r\n  My   Page \n </title>", false, "My Page "},
        {"<TITLE>A &amp; B</TITLE>", false, "A & B"},
        {"<title>A<b>B</b>C</title>", false, "ABC"},
        {"<title>A<!-- x -->B</title>", false, "AB"},
        {"<title>A</title>x<title>B</title>", false, "AB"},
        {"<head><title>T</title></head><body><title>U</title>", true, "T"},
        {"<title >T</title>", false, "T"},
        {"<head ><title>T</title>", true, "T"},
        {"<title>&#x1F600; &eacute;</title>", false, "😀 é"},
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(cHtml(c.html, c.headOnly).Titel(), c.title) << c.html.toStdString();
    }
}

// The first title gives A and ends, so x is skipped. The second title is never closed, so B, C and
// D all count although the p tags stand between them: "ABCD".
TEST(cHtml, AnUnclosedTitleTakesAllLaterText) {
    EXPECT_EQ(cHtml(QStringLiteral("<title>A</title>x<title>B<p>C</p>D"), false).Titel(), "ABCD");
}

// Without an encoding, each byte becomes the character of the same number. 0x93 therefore stays
// U+0093 and does not turn into the quotation mark it is in windows-1252. The unquoted value in
// the meta tag also shows that accented letters count as part of a value.
TEST(cHtml, RawBytesAreReadOneBytePerCharacter) {
    const cHtml html(QByteArray("<title>caf\xe9 \x93</title>\xff<meta x=\xe9t\xe9>"), false);
    EXPECT_EQ(html.Titel(), QString::fromLatin1("caf\xe9 \x93"));
    EXPECT_EQ(ElementList(html), QString::fromLatin1("tag(title) text(caf\xe9 \x93) tag(/title) text(\xff) "
                                                     "tag(meta x=\"\xe9t\xe9\")"));
}

// Head-only reading of bytes decodes growing prefixes of the page, the first a little past the
// first "</head" or "<body" of the bytes; whatever the page, the list must be the one read from the
// whole text. The tag that ends the head is made to end on and around the prefixes' borders, with
// characters of several bytes, invalid bytes and false ends of the head before it.
QByteArray PageWithLongEndOfHead(const QByteArray& before, const QByteArray& filler, qsizetype tagLength,
                                 const char* ending) {
    QByteArray tag = "<body a=\"";
    // Two bytes are left for the closing quote and ">". A one-byte filler thus gives a tag of
    // exactly tagLength bytes, while a longer one can overshoot by its own size less one, so by up
    // to 3 bytes for a four-byte filler.
    while (tag.size() < tagLength - 2) {
        tag += filler;
    }
    return before + tag + "\">" + ending;
}

TEST(cHtml, HeadOnlyBytesReadAsTheWholeText) {
    const QByteArray befores[] = {
        "<head><title>T</title>",
        "<HEAD><title>\xc3\xa9</title>",
        "<!-- </head> --><head><title>T</title>",      // a false end of the head in a comment
        "<body><p>x</p><head><title>T</title></head>", // "<head" only after the first end
        "<title>no head at all</title>",
        "\xef\xbb\xbf<head><title>\xef\xbb\xbf</title>", // byte-order marks
    };
    // Characters of one to four bytes in UTF-8, then two byte pairs that are not valid UTF-8.
    // Repeated up to a border, they let a prefix end in the middle of a character.
    const QByteArray fillers[] = {"x",        "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
                                  "\xff\xc3", "\x82\xa0"};
    const char* endings[] = {"</head><p>body", "", "<a href='x></head>"};
    // In UTF-16LE the ASCII bytes of these pages pair up into other characters, so the decoded
    // text holds none of the tags the bytes seem to show. Reading the bytes must come to the same
    // result.
    const std::optional<TextEncoding> encodings[] = {
        TextEncoding::Utf8(), TextEncoding::FromInternetName(u"windows-1252"),
        TextEncoding::FromInternetName(u"Shift_JIS"), TextEncoding::FromInternetName(u"UTF-16LE")};
    for (const QByteArray& before : befores) {
        for (const QByteArray& filler : fillers) {
            for (const char* ending : endings) {
                // The first border lies 1024 bytes past the start of "<body", the next 4 times as far out.
                const qsizetype marker =
                    before.indexOf("<body") >= 0 ? before.indexOf("<body") : before.size();
                // The lengths count from the start of the long tag, but the second prefix counts
                // from the start of the page, so marker is taken off again. For the first entry of
                // befores, 22 bytes long, that prefix is 4 * (22 + 1024) = 4184 bytes, and a tag
                // that ends there is 4184 - 22 = 4162 bytes long.
                for (const qsizetype border : {qsizetype(1024), 4 * (marker + 1024) - marker}) {
                    // Thirteen lengths around each border, so that the closing quote and ">" come
                    // to lie before it, across it and after it.
                    for (qsizetype length = border - 6; length <= border + 6; ++length) {
                        const QByteArray page = PageWithLongEndOfHead(before, filler, length, ending);
                        // An ASSERT rather than an EXPECT: the loops build 6 * 6 * 3 * 2 * 13 =
                        // 2808 pages and compare each five times, so a single broken rule could
                        // otherwise print thousands of failures.
                        ASSERT_EQ(ElementList(cHtml(page, true)),
                                  ElementList(cHtml(QString::fromLatin1(page), true)))
                            << page.left(60).toStdString() << " length " << length;
                        for (const std::optional<TextEncoding>& encoding : encodings) {
                            ASSERT_TRUE(encoding.has_value());
                            // The expected list comes from decoding the whole page first, which
                            // involves no prefixes at all.
                            ASSERT_EQ(ElementList(cHtml(page, *encoding, true)),
                                      ElementList(cHtml(encoding->Decode(page), true)))
                                << encoding->InternetName().toStdString() << ": "
                                << page.left(60).toStdString() << " length " << length;
                        }
                    }
                }
            }
        }
    }
}

TEST(cHtml, BytesInAnEncodingReadWholeAsTheDecodedText) {
    const QByteArray page = "<title>caf\xc3\xa9</title><body><p>x\xe2\x82\xac</p>";
    EXPECT_EQ(ElementList(cHtml(page, TextEncoding::Utf8(), false)),
              ElementList(cHtml(QString::fromUtf8(page), false)));
    // Comparing with the literal list as well catches a fault that both ways of reading would
    // share.
    EXPECT_EQ(ElementList(cHtml(page, TextEncoding::Utf8(), false)),
              u"tag(title) text(café) tag(/title) tag(body) tag(p) text(x€) tag(/p)");
}

// Asks ContentType(), which knows only the http-equiv form, on a page given as text. The member
// function of the same name, DeclaredEncoding(), is what DeclaredByPrescan asks.
std::optional<QString> DeclaredEncoding(const QString& html) {
    const std::optional<TextEncoding> encoding = cHtml(html, true).ContentType();
    return encoding ? std::optional<QString>(encoding->InternetName()) : std::nullopt;
}

// A meta tag takes part only if it has both the http-equiv and a content attribute; one that lacks
// either is passed over and leaves the earlier answer in place. Of those that take part the last
// decides, even when it declares nothing usable: text/plain after a valid text/html gives no
// encoding. A charset attribute is not considered here, nor is anything after "</head>".
TEST(cHtml, ContentTypeIsDeclaredByTheLastMatchingMeta) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"<head>", std::nullopt},
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
         "windows-1252"},
        {"<HEAD><META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=iso-8859-1\">", "ISO-8859-1"},
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "<meta http-equiv=\"Content-Type\" content=\"text/plain; charset=utf-8\">",
         std::nullopt},
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "<meta http-equiv=\"Content-Type\"><meta content=\"text/html; charset=shift_jis\">",
         "UTF-8"},
        {"<head><meta charset=\"utf-8\">", std::nullopt},
        {"<head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">", std::nullopt},
        {"<head></head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
         std::nullopt},
    };
    for (const auto& [html, expected] : cases) {
        EXPECT_EQ(DeclaredEncoding(html), expected) << html.toStdString();
    }
}

// Reads bytes in head-only mode without naming an encoding, the position of a caller that does not
// know the encoding yet. An empty result means that the page declares none that can be used.
std::optional<QString> DeclaredByPrescan(const QByteArray& page) {
    const std::optional<TextEncoding> encoding = cHtml(page, true).DeclaredEncoding();
    return encoding ? std::optional<QString>(encoding->InternetName()) : std::nullopt;
}

// The meta element's charset attribute as browsers read it, beside the older http-equiv form.
TEST(cHtml, DeclaredEncodingReadsTheCharsetAttributeAsBrowsersDo) {
    const std::pair<QByteArray, std::optional<QString>> cases[] = {
        {"<head><meta charset=\"windows-1252\">", "windows-1252"},
        {"<head><meta charset='Shift_JIS'>", "Shift_JIS"},
        // Unquoted, the value runs on to a blank or ">", past what the tokenizer takes.
        {"<head><meta charset=iso-8859-2>", "ISO-8859-2"},
        {"<head><meta charset=iso-8859-2 >", "ISO-8859-2"},
        {"<head><meta charset = sjis/>", std::nullopt}, // "sjis/" is no label, as browsers find
        {"<head><meta charset=\" latin2 \">", "ISO-8859-2"},
        {"<head><!-- <meta charset=\"koi8-r\"> --><meta charset=\"iso-8859-5\">", "ISO-8859-5"},
        // The first usable declaration of either kind wins.
        {"<head><meta charset=\"utf-8\"><meta charset=\"windows-1251\">", "UTF-8"},
        {"<head><meta charset=\"bogus\"><meta charset=\"windows-1251\">", "windows-1251"},
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
         "<meta charset=\"utf-8\">",
         "windows-1250"},
        {"<head><meta charset=\"utf-8\">"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">",
         "UTF-8"},
        // The charset attribute speaks for its element.
        {"<head><meta charset=\"koi8-r\" http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
         "KOI8-R"},
        // Without a usable charset attribute, the older rule holds unchanged: the last one decides.
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
         "windows-1251"},
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "<meta http-equiv=\"Content-Type\" content=\"text/plain; charset=utf-8\">",
         std::nullopt},
        {"<head><meta charset=\"x-unknown\"><meta http-equiv=\"Content-Type\" "
         "content=\"text/html; charset=windows-1251\">",
         "windows-1251"},
        // Never an encoding that hides the page's own ASCII, in either form.
        {"<head><meta charset=\"utf-7\">", std::nullopt},
        {"<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-7\">", std::nullopt},
        {"<head><meta charset=\"utf-16\">", "UTF-8"},
        {"<head><meta charset=\"iso-2022-kr\">", std::nullopt},
        // Only the head speaks.
        {"<head></head><meta charset=\"windows-1252\">", std::nullopt},
        {"<meta charset=\"windows-1252\">", std::nullopt},
        {"<head><meta charset=>", std::nullopt},
    };
    // The expected names are the ones InternetName() reports, not the labels in the page: "latin2"
    // comes back as "ISO-8859-2".
    for (const auto& [page, expected] : cases) {
        EXPECT_EQ(DeclaredByPrescan(page), expected) << page.toStdString();
    }
}

// The whole value has to be text/html, a semicolon, charset, "=" and a name. Case is ignored and
// blanks may stand between the parts, but nothing may follow the name, not even a semicolon, and
// quotes are not stripped. Labels are taken more strictly than in the charset attribute: "latin1"
// is refused here, while "latin2" is accepted there.
TEST(cHtml, EncodingFromContentType) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"text/html; charset=ISO-8859-1", "ISO-8859-1"},
        {"TEXT/HTML;Charset = utf-8", "UTF-8"},
        {" text/html\t;\r\n charset=\tShift_JIS ", "Shift_JIS"},
        {"text/html", std::nullopt},
        {"text/plain; charset=utf-8", std::nullopt},
        {"text/html; charset=utf-8;", std::nullopt},
        {"text/html; charset=utf-8; x=y", std::nullopt},
        {"text/html; charset=\"utf-8\"", std::nullopt},
        {"text/html; charset utf-8", std::nullopt},
        {"text/html; charset=", std::nullopt},
        {"text/html; chars", std::nullopt},
        {"text/html; charset=latin1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        const std::optional<TextEncoding> encoding = EncodingFromContentType(QString::fromLatin1(value));
        EXPECT_EQ(encoding ? std::optional<QString>(encoding->InternetName()) : std::nullopt, expected)
            << value;
    }
}

TEST(cHtml, NteElementCountsFromOne) {
    const cHtml html(QStringLiteral("<p>x"), false);
    // Has to be an ASSERT, since the next lines dereference both elements and NteElement gives a
    // null pointer outside 1 to AntalElementer().
    ASSERT_EQ(html.AntalElementer(), 2);
    // The cast to a reference throws std::bad_cast if the element is of the other kind, which
    // GoogleTest reports as a failure of this test.
    EXPECT_EQ(dynamic_cast<const cHtmlTag&>(*html.NteElement(1)).Navn(), "p");
    EXPECT_EQ(dynamic_cast<const cHtmlTekst&>(*html.NteElement(2)).Tekst(), "x");
    EXPECT_EQ(html.NteElement(0), nullptr);
    EXPECT_EQ(html.NteElement(3), nullptr);
    EXPECT_EQ(html.NteElement(-1), nullptr);
    EXPECT_EQ(cHtml(QString(), false).NteElement(1), nullptr);
}

// The page is destroyed at the end of the inner block, so the copies must not depend on anything
// it owned. The optionals are there to carry the copies out of that block.
TEST(cHtml, CopiedElementsOutliveTheirReading) {
    std::optional<cHtmlTag> tag;
    std::optional<cHtmlTekst> text;
    {
        const cHtml html(QStringLiteral("<META Http-Equiv=refresh content='0;url=x'>caf&eacute;  au  lait"),
                         false);
        tag = dynamic_cast<const cHtmlTag&>(*html.NteElement(1));
        text = dynamic_cast<const cHtmlTekst&>(*html.NteElement(2));
    }
    EXPECT_EQ(tag->Navn(), "META");
    EXPECT_EQ(tag->Attributvaerdi(u"http-equiv"), "refresh");
    EXPECT_EQ(tag->Html(), "<meta http-equiv=\"refresh\" content=\"0;url=x\">");
    // Changing the copy replaces the value under the existing name. The entry keeps its place and
    // its first spelling, so the list still reads "content" and not "CONTENT".
    tag->NyAttribut("CONTENT", "1");
    EXPECT_EQ(tag->AttributeNames(), QStringList({"Http-Equiv", "content"}));
    EXPECT_EQ(tag->Attributvaerdi(u"content"), "1");
    // Blanks were folded when the page was read, but the reference is still in its written form;
    // it is decoded only when TekstUdenHtmlentiteter() is called.
    EXPECT_EQ(text->Tekst(), "caf&eacute; au lait");
    EXPECT_EQ(text->TekstUdenHtmlentiteter(), u"café au lait");
}

// Moving the page hands over the elements without relocating them, so a pointer taken from
// NteElement before the move still points to the same element in the new owner.
TEST(cHtml, MovedElementsStayValid) {
    cHtml first(QStringLiteral("<title>T</title>"), false);
    const cHtmlElement* tag = first.NteElement(1);
    const cHtml second(std::move(first));
    EXPECT_EQ(second.NteElement(1), tag);
    EXPECT_EQ(second.Titel(), "T");
}

// Gives the name that follows a "<" at the very start, with a leading "/" kept and the case
// unchanged. It ends at the first character that cannot be part of a tag name, so "<my-tag>" gives
// "my". Text that does not start with "<", even by one blank, gives an empty name.
TEST(cHtml, Tagtype) {
    const std::pair<const char*, const char*> cases[] = {
        {"</title>", "/title"},
        {"<a href=x>", "a"},
        {"<!x>", ""},
        {"<H1 class=x>", "H1"},
        {"<my-tag>", "my"},
        {"</", "/"},
        {"<", ""},
        {"title", ""},
        {"", ""},
        {" <b>", ""},
    };
    for (const auto& [tag, name] : cases) {
        EXPECT_EQ(cHtml::Tagtype(QString::fromLatin1(tag)), QString::fromLatin1(name)) << tag;
    }
}

TEST(CharacterClasses, BlankCharacters) {
    // The empty string counts as blank too. The failure message prints the character's code, since
    // the characters themselves would not be visible.
    for (const char* blank : {"", " ", "\t", "\r", "\n"}) {
        EXPECT_TRUE(IsBlankCharacter(QString::fromLatin1(blank))) << int(blank[0]);
    }
    // Two blanks are not a blank character, and neither is a string holding one zero character,
    // which differs from the empty string above.
    for (const QString& other : {QString("\v"), QString("\f"), QString("\u00A0"), QString(QChar(0x0200)),
                                 QString("x"), QString("  "), QString(QChar(0))}) {
        EXPECT_FALSE(IsBlankCharacter(other)) << other.toStdString();
    }
}

TEST(CharacterClasses, LettersAreExactlyTheListedOnes) {
    const QString accented = "æøåçñáàâäãéèêëíìîïóòôöõúùûüÿÆØÅÇÑÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜŸ";
    // Makes sure that each accented letter arrived as a single UTF-16 unit. Otherwise the
    // comparison below, unit by unit, would test something else.
    ASSERT_EQ(accented.size(), 56);
    int letters = 0;
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const QChar unit{char16_t(c)};
        const bool expected = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || accented.contains(unit);
        EXPECT_EQ(IsLetter(QStringView(&unit, 1)), expected) << "U+" << std::hex << unsigned(c);
        letters += IsLetter(QStringView(&unit, 1)) ? 1 : 0;
    }
    // The 52 ASCII letters and the 56 listed ones make 108, which also shows that no letter is
    // listed twice.
    EXPECT_EQ(letters, 52 + 56);
    EXPECT_FALSE(IsLetter(u""));
    EXPECT_FALSE(IsLetter(u"ab"));
    // Two UTF-16 units, and so refused just like "ab".
    EXPECT_FALSE(IsLetter(u"😀"));
}

} // namespace
} // namespace pindlo

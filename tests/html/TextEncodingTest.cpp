#include "TextEncoding.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace pindlo {
namespace {

QString Decoded(const char* internetName, const QByteArray& bytes) {
    const std::optional<TextEncoding> encoding =
        TextEncoding::FromInternetName(QString::fromLatin1(internetName));
    if (!encoding) {
        ADD_FAILURE() << "unknown encoding " << internetName;
        return QString();
    }
    return encoding->Decode(bytes);
}

TEST(TextEncoding, FindsEncodingsByInternetNameIgnoringCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"utf-8", "UTF-8"},         {"ISO-8859-1", "ISO-8859-1"},     {"iso-8859-1", "ISO-8859-1"},
        {"Shift_JIS", "Shift_JIS"}, {"WINDOWS-1252", "windows-1252"}, {"us-ascii", "US-ASCII"},
    };
    for (const auto& [name, internetName] : cases) {
        const std::optional<TextEncoding> encoding =
            TextEncoding::FromInternetName(QString::fromLatin1(name));
        ASSERT_TRUE(encoding.has_value()) << name;
        EXPECT_EQ(encoding->InternetName(), QString::fromLatin1(internetName)) << name;
    }
    EXPECT_EQ(TextEncoding::FromInternetName(u"UTF-8"), TextEncoding::Utf8());
}

TEST(TextEncoding, KnowsNoAliasesOrUnknownNames) {
    for (const char* name : {"", "bogus", "latin1", "utf8", "\"utf-8\"", " utf-8"}) {
        EXPECT_FALSE(TextEncoding::FromInternetName(QString::fromLatin1(name)).has_value()) << name;
    }
}

struct DecodeCase {
    const char* encoding;
    QByteArray bytes;
    QString expected;
};

TEST(TextEncoding, DecodesAsBrowsersDo) {
    const DecodeCase cases[] = {
        // Pages labelled Latin-1 or ASCII are windows-1252: 0x93/0x94 are curly quotes, 0x80 the euro.
        {"ISO-8859-1", "\x93quoted\x94 caf\xe9", "\u201Cquoted\u201D café"},
        {"US-ASCII", "\x80 5", "€ 5"},
        {"windows-1252", "\x96", "\u2013"},
        {"UTF-8",
         "a\xff"
         "b",
         "a\uFFFDb"},
        {"UTF-8", "caf\xc3\xa9", "café"},
        {"Shift_JIS", "\x82\xa0", "あ"},
        {"Shift_JIS", "x\x82", "x\uFFFD"}, // truncated double-byte character at the end
        {"UTF-16LE", QByteArray("a\0", 2), "a"},
        {"UTF-16LE", QByteArray("\x3d\xd8\x00\xde", 4), "😀"},
        {"UTF-8", "", ""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Decoded(c.encoding, c.bytes), c.expected)
            << c.encoding << " " << c.bytes.toHex().toStdString();
    }
}

TEST(TextEncoding, UnmappableSingleBytesBecomeReplacementCharacters) {
    // ICU's own substitute for such bytes would be the control character U+001A.
    const QString text = Decoded("ISO-8859-7", "a\xff"
                                               "b");
    EXPECT_EQ(text, "a\uFFFDb");
}

TEST(TextEncoding, DecodesLongTextsCompletely) {
    const QByteArray bytes = QByteArray("\x82\xa0", 2).repeated(100000) + "end";
    const QString text = Decoded("Shift_JIS", bytes);
    ASSERT_EQ(text.size(), 100003);
    EXPECT_TRUE(text.endsWith(u"あend"));
}

TEST(TextEncoding, DecodeUtf8DropsOnlyALeadingByteOrderMark) {
    const std::pair<QByteArray, QString> cases[] = {
        {"\xEF\xBB\xBFtitle", "title"},
        {"a\xEF\xBB\xBF"
         "b",
         "a\uFEFFb"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB", "\uFFFD\uFFFD"},
        {"ok\xc3", "ok\uFFFD"},
        {"", ""},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(TextEncoding::DecodeUtf8(bytes), expected) << bytes.toHex().toStdString();
    }
}

} // namespace
} // namespace pindlo

#include "TextEncoding.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Qt::StringLiterals;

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

// Labels as pages write them in a meta element's charset attribute, each with bytes whose text
// tells the encoding apart from its neighbours.
TEST(TextEncoding, ReadsTheLabelsBrowsersKnow) {
    const struct {
        const char* label;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"utf-8", "Sm\xc3\xb8r", u"Smør"_s},
        {" UTF8\t", "Sm\xc3\xb8r", u"Smør"_s},
        {"latin1", "\x93x\x94", u"“x”"_s},
        {"ISO-8859-1", "\x93x\x94", u"“x”"_s},
        {"us-ascii", "\x96", u"–"_s},
        {"x-user-defined", "\x96", u"–"_s},
        {"l2", "\xb1", u"ą"_s},
        {"windows-1250", "\x8a", u"Š"_s},
        {"cp1251", "\xc6", u"Ж"_s},
        {"iso-8859-9", "\xfd", u"ı"_s},
        {"iso-8859-15", "\xa4", u"€"_s},
        {"koi8-r", "\xc1", u"а"_s},
        {"koi8-u", "\xa4", u"є"_s},
        {"ibm866", "\x80", u"А"_s},
        {"macintosh", "\x8e", u"é"_s},
        {"x-mac-cyrillic", "\x80", u"А"_s},
        {"iso-8859-8-i", "\xe0", u"א"_s},
        {"tis-620", "\xa1", u"ก"_s},
        {"sjis", "\x93\x8c", u"東"_s},
        {"Shift_JIS", "\x93\x8c", u"東"_s},
        {"euc-jp", "\xc5\xec", u"東"_s},
        {"iso-2022-jp", "\x1b$BEl\x1b(B", u"東"_s},
        {"gb2312", "\xb6\xab", u"东"_s},
        {"gb18030", "\xb6\xab", u"东"_s},
        {"big5", "\xaa\x46", u"東"_s},
        {"euc-kr", "\xb5\xbf", u"동"_s},
        // A page read for its declaration is no UTF-16 page.
        {"utf-16", "Sm\xc3\xb8r", u"Smør"_s},
        {"UTF-16LE", "Sm\xc3\xb8r", u"Smør"_s},
    };
    for (const auto& c : cases) {
        const std::optional<TextEncoding> encoding = TextEncoding::FromWebLabel(QString::fromLatin1(c.label));
        ASSERT_TRUE(encoding.has_value()) << c.label;
        EXPECT_EQ(encoding->Decode(c.bytes), c.text) << c.label;
        EXPECT_TRUE(encoding->MayBeDeclaredByAPage()) << c.label;
    }
    // Unknown, or read by browsers as no text at all.
    for (const char* label : {"", "utf-7", "utf-32", "x-pindlo", "iso-2022-kr", "hz-gb-2312", "replacement",
                              "\"utf-8\"", "utf-8;", "ebcdic-cp-us", "scsu", "cesu-8"}) {
        EXPECT_FALSE(TextEncoding::FromWebLabel(QString::fromLatin1(label)).has_value()) << label;
    }
}

// What a page must not declare for itself, whichever name it gives: its ASCII is no ASCII, or
// the HTML standard forbids it.
TEST(TextEncoding, NoPageMayDeclareWhatHidesItsOwnAscii) {
    for (const char* name : {"UTF-7", "UTF-16", "UTF-16BE", "UTF-32", "SCSU", "BOCU-1", "CESU-8", "IBM037",
                             "ISO-2022-KR", "HZ-GB-2312", "IMAP-mailbox-name"}) {
        const std::optional<TextEncoding> encoding =
            TextEncoding::FromInternetName(QString::fromLatin1(name));
        if (!encoding) {
            continue; // not a name this ICU gives: nothing can declare it
        }
        EXPECT_FALSE(encoding->MayBeDeclaredByAPage()) << name;
    }
    for (const char* name :
         {"UTF-8", "windows-1252", "ISO-8859-1", "Shift_JIS", "EUC-KR", "ISO-2022-JP", "IBM437"})
        EXPECT_TRUE(TextEncoding::FromInternetName(QString::fromLatin1(name))->MayBeDeclaredByAPage())
            << name;
}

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

// A prefix is cut only where its text is the start of the whole text: in UTF-8 after an ASCII
// byte, anywhere in single-byte encodings, and not at all where a byte's meaning hangs on earlier ones.
TEST(TextEncoding, PrefixCutsOnlyWhereTheTextAgrees) {
    struct PrefixCase {
        const char* encoding;
        QByteArray bytes;
        qsizetype atLeast;
        QString expected;
    };
    const PrefixCase cases[] = {
        {"UTF-8",
         "ab\xc3\xa9\xe2\x82\xac"
         "cd",
         1, "a"},
        {"UTF-8",
         "ab\xc3\xa9\xe2\x82\xac"
         "cd",
         3, "abé€c"},
        {"UTF-8",
         "a\xff\xc3"
         "b",
         2, "a\uFFFD\uFFFDb"},
        {"UTF-8", "ab\xc3", 2, "ab"},
        {"UTF-8", "ab\xc3", 3, "ab\uFFFD"},
        {"UTF-8", "abc", 0, ""},
        {"UTF-8", "abc", 9, "abc"},
        {"ISO-8859-1",
         "ab\x93"
         "cd",
         3, "ab\u201C"},
        {"Shift_JIS",
         "a\x82\xa0"
         "b",
         1, "aあb"},
        {"UTF-16LE", QByteArray("a\0b\0", 4), 2, "ab"},
    };
    for (const PrefixCase& c : cases) {
        const std::optional<TextEncoding> encoding =
            TextEncoding::FromInternetName(QString::fromLatin1(c.encoding));
        ASSERT_TRUE(encoding.has_value()) << c.encoding;
        const QString prefix =
            encoding->Decode(QByteArrayView(c.bytes).first(encoding->PrefixEnd(c.bytes, c.atLeast)));
        EXPECT_EQ(prefix, c.expected)
            << c.encoding << " " << c.bytes.toHex().toStdString() << " " << c.atLeast;
        EXPECT_TRUE(encoding->Decode(c.bytes).startsWith(prefix)) << c.encoding;
    }
}

// Decoding into a buffer must give exactly what Decode gives, invalid and cut-off sequences and a
// byte-order mark included: byte strings built from the bytes that matter in UTF-8.
TEST(TextEncoding, DecodeIntoAgreesWithDecode) {
    const char alphabet[] = {'a',    '<',    '\x80', '\xbf', '\xc3', '\xa9', '\xe2', '\x82', '\xac',
                             '\xed', '\xa0', '\xf0', '\x9f', '\xf4', '\x90', '\xef', '\xbb', '\xff'};
    const TextEncoding utf8 = TextEncoding::Utf8();
    std::uint32_t state = 12345;
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes = round % 7 == 0 ? QByteArray("\xef\xbb\xbf") : QByteArray();
        state = state * 1103515245u + 12345u;
        const int length = int(state >> 16) % 24;
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            bytes += alphabet[(state >> 16) % sizeof alphabet];
        }
        std::vector<char16_t> buffer(std::size_t(utf8.DecodesInto(bytes.size())));
        const qsizetype written = utf8.DecodeInto(bytes, buffer.data(), qsizetype(buffer.size()));
        ASSERT_GE(written, 0);
        ASSERT_EQ(QStringView(buffer.data(), written), utf8.Decode(bytes)) << bytes.toHex().toStdString();
    }
    char16_t tooSmall[2];
    EXPECT_EQ(utf8.DecodeInto("abcdef", tooSmall, 2), -1);
    EXPECT_EQ(TextEncoding::FromInternetName(u"windows-1252")->DecodesInto(10), 0);
}

TEST(TextEncoding, DecodeUtf8DropsOnlyALeadingByteOrderMark) {
    const std::pair<QByteArray, QString> cases[] = {
        {"\xEF\xBB\xBFtitle", "title"},
        // Only the first is a byte-order mark (the expected text is not built by a UTF-8 decoder,
        // which would drop it as one).
        {"\xEF\xBB\xBF\xEF\xBB\xBFtitle", QString(QChar(0xFEFF)) + QStringLiteral("title")},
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
